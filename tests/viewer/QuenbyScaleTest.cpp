// The viewer's halftone stretch against the exact area average of the
// source pixels, worked out here in floating point: sizes of the settings
// pages and of the test window, the turn from bottom-up to top-down, and the
// sizes it leaves to the general stretch.
#include "viewer/quenby/PictureScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace quenby;

namespace
{

// A bottom-up 24-bit picture with rows padded to four bytes.
struct Source {
    int width, height;
    size_t stride;
    std::vector<uint8_t> bytes;
    Source(int w, int h)
        : width(w)
        , height(h)
        , stride((size_t(w) * 3 + 3) & ~size_t(3))
        , bytes(stride * size_t(h), 0xEE) // padding that must not show
    {
    }
    // Channel c of the pixel at (x, y), y counted from the top.
    uint8_t& At(int x, int y, int c)
    {
        return bytes[size_t(height - 1 - y) * stride + size_t(x) * 3 + size_t(c)];
    }
};

// The exact area average of channel c over target pixel (x, y).
double Reference(Source& s, int width, int height, int x, int y, int c)
{
    const double sx = double(s.width) / width, sy = double(s.height) / height;
    const double x0 = x * sx, x1 = x0 + sx, y0 = y * sy, y1 = y0 + sy;
    double sum = 0;
    for (int j = int(y0); j < std::min(s.height, int(std::ceil(y1))); ++j)
        for (int i = int(x0); i < std::min(s.width, int(std::ceil(x1))); ++i) {
            const double wx = std::min(x1, i + 1.0) - std::max(x0, double(i));
            const double wy = std::min(y1, j + 1.0) - std::max(y0, double(j));
            sum += wx * wy * s.At(i, j, c);
        }
    return sum / (sx * sy);
}

uint8_t Channel(uint32_t pixel, int c)
{
    return uint8_t(pixel >> (8 * c));
}

TEST(QuenbyScale, EveryPixelIsTheAreaAverageOfWhatItCovers)
{
    const struct {
        int sw, sh, w, h;
    } sizes[] = { { 360, 243, 266, 180 }, { 720, 486, 360, 243 }, { 720, 243, 266, 180 },
        { 360, 243, 360, 243 }, { 7, 5, 3, 2 }, { 5, 3, 1, 1 } };
    for (const auto& z : sizes) {
        // Edges, a gradient and noise: everything a camera shows.
        Source s(z.sw, z.sh);
        for (int y = 0; y < z.sh; ++y)
            for (int x = 0; x < z.sw; ++x) {
                s.At(x, y, 0) = uint8_t((x / 9 + y / 7) % 2 ? 250 : 5);
                s.At(x, y, 1) = uint8_t(x * 255 / z.sw);
                s.At(x, y, 2) = uint8_t((x * 131 + y * 71) * 2654435761u >> 24);
            }
        PictureScale scale;
        std::vector<uint32_t> out;
        ASSERT_TRUE(scale.Scale(s.bytes.data(), z.sw, z.sh, z.w, z.h, out));
        ASSERT_EQ(size_t(z.w) * size_t(z.h), out.size());
        double worst = 0;
        for (int y = 0; y < z.h; ++y)
            for (int x = 0; x < z.w; ++x) {
                const uint32_t pixel = out[size_t(y) * size_t(z.w) + size_t(x)];
                EXPECT_EQ(0u, pixel >> 24);
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(Channel(pixel, c) - Reference(s, z.w, z.h, x, y, c)));
            }
        // Within rounding of the fixed-point weights.
        EXPECT_LE(worst, 1.5) << z.sw << "x" << z.sh << " onto " << z.w << "x" << z.h;
    }
}

TEST(QuenbyScale, SameSizeKeepsEveryPixelAndTurnsThePictureUpright)
{
    Source s(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 3; ++c)
                s.At(x, y, c) = uint8_t(x * 40 + y * 10 + c);
    PictureScale scale;
    std::vector<uint32_t> out;
    ASSERT_TRUE(scale.Scale(s.bytes.data(), 5, 3, 5, 3, out));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(uint32_t(s.At(x, y, 0) | s.At(x, y, 1) << 8 | s.At(x, y, 2) << 16),
                out[size_t(y) * 5 + size_t(x)])
                << x << "," << y;
}

TEST(QuenbyScale, OnlyShrinkingIsDoneHere)
{
    std::vector<uint8_t> picture(size_t(12) * 3, 0);
    std::vector<uint32_t> out;
    PictureScale scale;
    EXPECT_TRUE(PictureScale::Shrinks(360, 243, 266, 180));
    const struct {
        int w, h;
    } others[] = { { 361, 243 }, { 360, 244 }, { 0, 180 }, { 266, 0 }, { 720, 486 } };
    for (const auto& o : others)
        EXPECT_FALSE(PictureScale::Shrinks(360, 243, o.w, o.h)) << o.w << "x" << o.h;
    EXPECT_FALSE(scale.Scale(nullptr, 4, 3, 2, 2, out));
    EXPECT_FALSE(scale.Scale(picture.data(), 4, 3, 5, 2, out));
}

} // namespace
