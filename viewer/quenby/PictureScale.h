// The viewer's halftone stretch of a decoded picture onto a smaller client
// area: each target pixel is the area-weighted average of the source pixels
// it covers, as a halftone stretch gives it, in fixed point. It is done here
// rather than by a general smooth transformation of the picture because it
// runs for every frame: the weights depend only on the two sizes and are
// kept between frames.
#pragma once

#include <cstdint>
#include <vector>

namespace quenby
{

class PictureScale
{
public:
    // Whether a picture of sourceWidth x sourceHeight shrinks (or keeps its
    // size) onto width x height, the stretch this class does.
    static bool Shrinks(int sourceWidth, int sourceHeight, int width, int height);

    // Scales a bottom-up 24-bit picture (blue, green, red; rows padded to four
    // bytes) to a top-down 32-bit one of width x height (blue, green, red, 0)
    // in `out`. Nothing is done unless Shrinks holds for the sizes.
    bool Scale(const uint8_t* source, int sourceWidth, int sourceHeight, int width, int height,
        std::vector<uint32_t>& out);

private:
    // Taps of one axis: target i takes `taps` sources from first[i] on,
    // weighted by weight[i * taps ...] (which sum to 1 << bits).
    struct Axis {
        int from = 0;
        int to = 0;
        int taps = 0;
        std::vector<int> first;
        std::vector<uint16_t> weight;
        void Build(int sourceLength, int targetLength, int bits);
    };
    void AcrossAny(const uint16_t* row, int width, uint32_t* line) const;

    Axis m_x, m_y;
    std::vector<uint16_t> m_rows; // the target rows scaled down, not yet across
};

} // namespace quenby
