#include "viewer/quenby/PictureScale.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenby
{

namespace
{

// Weights of the pass down are eighths of a byte, so that a weighted sum of
// 8-bit values stays within 16 bits; across, fourteen bits.
constexpr int kDownBits = 8;
constexpr int kAcrossBits = 14;

// Across with a fixed number of taps per target pixel.
template <int Taps>
void Across(const uint16_t* row, const int* first, const uint16_t* weight, int width, uint32_t* line)
{
    constexpr int shift = kDownBits + kAcrossBits;
    constexpr uint32_t half = 1u << (shift - 1);
#if defined(__SSE2__)
    // The three channels of a pixel side by side (and a fourth lane, the
    // next pixel's blue, dropped at the end), two taps in one multiply-add
    // of 16-bit pairs. It multiplies signed values: each value goes in less
    // 32768, and the weights' sum (one) times 32768 is added back, so that
    // the sums are those of the plain loop. Reads one value past the last
    // pixel's taps.
    const __m128i bias = _mm_set1_epi16(int16_t(-32768));
    const __m128i start = _mm_set1_epi32(int32_t(half + (32768u << kAcrossBits)));
    for (int x = 0; x < width; ++x, weight += Taps) {
        const uint16_t* p = row + size_t(first[x]) * 3;
        __m128i sum = start;
        for (int t = 0; t < Taps; t += 2) {
            const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + t * 3));
            const __m128i b = t + 1 < Taps ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + t * 3 + 3))
                                           : _mm_setzero_si128();
            const uint32_t w = uint32_t(weight[t]) | (t + 1 < Taps ? uint32_t(weight[t + 1]) << 16 : 0);
            const __m128i pairs = _mm_xor_si128(_mm_unpacklo_epi16(a, b), bias);
            sum = _mm_add_epi32(sum, _mm_madd_epi16(pairs, _mm_set1_epi32(int32_t(w))));
        }
        sum = _mm_srli_epi32(sum, shift);
        sum = _mm_packs_epi32(sum, sum);
        line[x] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum))) & 0xFFFFFFu;
    }
#else
    for (int x = 0; x < width; ++x, weight += Taps) {
        const uint16_t* p = row + size_t(first[x]) * 3;
        uint32_t b = 0, g = 0, r = 0;
        for (int t = 0; t < Taps; ++t) {
            b += p[t * 3] * uint32_t(weight[t]);
            g += p[t * 3 + 1] * uint32_t(weight[t]);
            r += p[t * 3 + 2] * uint32_t(weight[t]);
        }
        line[x] = ((b + half) >> shift) | ((g + half) >> shift) << 8 | ((r + half) >> shift) << 16;
    }
#endif
}

} // namespace

bool PictureScale::Shrinks(int sourceWidth, int sourceHeight, int width, int height)
{
    return sourceWidth > 0 && sourceHeight > 0 && width > 0 && height > 0 && width <= sourceWidth
        && height <= sourceHeight;
}

void PictureScale::Axis::Build(int sourceLength, int targetLength, int bits)
{
    if (from == sourceLength && to == targetLength)
        return;
    from = sourceLength;
    to = targetLength;
    // A target pixel covers at most this many source pixels, in part.
    taps = (from + to - 1) / to + 1;
    taps = std::min(taps, from);
    first.assign(size_t(to), 0);
    weight.assign(size_t(to) * size_t(taps), 0);
    const uint32_t one = 1u << bits;
    // Target pixel i covers source [i * from / to, (i + 1) * from / to); in
    // units of 1 / to of a source pixel that is [i * from, (i + 1) * from).
    for (int i = 0; i < to; ++i) {
        const int64_t begin = int64_t(i) * from, end = begin + from;
        const int s0 = int(begin / to), s1 = int((end + to - 1) / to);
        // Every target has the same number of taps: one that needs fewer
        // starts early enough to stay inside the source, with weights 0
        // where it reaches no further.
        const int start = std::min(s0, from - taps);
        first[size_t(i)] = start;
        uint16_t* w = weight.data() + size_t(i) * size_t(taps);
        // Weights from the rounded running coverage: each is at least 0 and
        // together they are exactly one.
        int64_t covered = 0;
        uint32_t given = 0;
        for (int s = s0; s < s1; ++s) {
            covered
                += std::min<int64_t>(end, int64_t(s + 1) * to) - std::max<int64_t>(begin, int64_t(s) * to);
            const uint32_t upTo = uint32_t((covered * one + from / 2) / from);
            w[s - start] = uint16_t(upTo - given);
            given = upTo;
        }
    }
}

bool PictureScale::Scale(const uint8_t* source, int sourceWidth, int sourceHeight, int width, int height,
    std::vector<uint32_t>& out)
{
    if (!source || !Shrinks(sourceWidth, sourceHeight, width, height))
        return false;
    const size_t stride = (size_t(sourceWidth) * 3 + 3) & ~size_t(3);
    if (width == sourceWidth && height == sourceHeight) {
        // At the picture's own size each pixel is its own average: copied,
        // the rows turned top-down, with no weighing at all.
        out.resize(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = source + size_t(sourceHeight - 1 - y) * stride;
            uint32_t* line = out.data() + size_t(y) * size_t(width);
            // Four bytes at a time, the fourth (the next pixel's) dropped;
            // the row's last pixel by its three, which may end the picture.
            for (int x = 0; x + 1 < width; ++x, in += 3) {
                uint32_t pixel;
                std::memcpy(&pixel, in, 4);
                line[x] = pixel & 0xFFFFFFu;
            }
            line[width - 1] = uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16;
        }
        return true;
    }
    m_x.Build(sourceWidth, width, kAcrossBits);
    m_y.Build(sourceHeight, height, kDownBits);
    const size_t down = size_t(sourceWidth) * 3;
    // One value more: the pass across may read one past the last pixel.
    m_rows.resize(down * size_t(height) + 1);
    // Down first, over whole rows (the bottom-up rows read top-down), so
    // that the pass across has only the target's rows to do.
    for (int y = 0; y < height; ++y) {
        uint16_t* row = m_rows.data() + size_t(y) * down;
        std::fill(row, row + down, 0);
        const uint16_t* w = m_y.weight.data() + size_t(y) * size_t(m_y.taps);
        for (int t = 0; t < m_y.taps; ++t) {
            const uint16_t weight = w[t];
            if (!weight)
                continue;
            const uint8_t* in = source + size_t(sourceHeight - 1 - (m_y.first[size_t(y)] + t)) * stride;
            for (size_t i = 0; i < down; ++i)
                row[i] = uint16_t(row[i] + in[i] * weight);
        }
    }
    out.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uint16_t* row = m_rows.data() + size_t(y) * down;
        uint32_t* line = out.data() + size_t(y) * size_t(width);
        switch (m_x.taps) {
        case 1:
            Across<1>(row, m_x.first.data(), m_x.weight.data(), width, line);
            break;
        case 2:
            Across<2>(row, m_x.first.data(), m_x.weight.data(), width, line);
            break;
        case 3:
            Across<3>(row, m_x.first.data(), m_x.weight.data(), width, line);
            break;
        case 4:
            Across<4>(row, m_x.first.data(), m_x.weight.data(), width, line);
            break;
        default:
            AcrossAny(row, width, line);
            break;
        }
    }
    return true;
}

void PictureScale::AcrossAny(const uint16_t* row, int width, uint32_t* line) const
{
    constexpr int shift = kDownBits + kAcrossBits;
    constexpr uint32_t half = 1u << (shift - 1);
    const uint16_t* weight = m_x.weight.data();
    for (int x = 0; x < width; ++x, weight += m_x.taps) {
        const uint16_t* p = row + size_t(m_x.first[size_t(x)]) * 3;
        uint32_t b = 0, g = 0, r = 0;
        for (int t = 0; t < m_x.taps; ++t) {
            b += p[t * 3] * uint32_t(weight[t]);
            g += p[t * 3 + 1] * uint32_t(weight[t]);
            r += p[t * 3 + 2] * uint32_t(weight[t]);
        }
        line[x] = ((b + half) >> shift) | ((g + half) >> shift) << 8 | ((r + half) >> shift) << 16;
    }
}

} // namespace quenby
