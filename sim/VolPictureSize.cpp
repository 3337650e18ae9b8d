/*
 * Finds the first video object layer header in an MPEG-4 stream and walks it bit by bit with Bits,
 * skipping the fields that come before the picture size. It then overwrites
 * video_object_layer_width and video_object_layer_height in place. Every read and write is bounded
 * by the data, so a header cut short gives false instead of running past the end.
 */
#include "sim/VolPictureSize.h"

namespace sim
{

namespace
{

// Reads and writes a bit string, most significant bit first.
class Bits
{
public:
    Bits(uint8_t* data, size_t size)
        : m_data(data)
        , m_bits(size * 8)
    {
    }
    bool Get(int n, uint32_t* value)
    {
        // The position advances only on success. n must stay at most 32 for the value to fit,
        // which Skip keeps by reading in 16-bit pieces.
        if (m_at + size_t(n) > m_bits)
            return false;
        uint32_t v = 0;
        for (int i = 0; i < n; ++i, ++m_at)
            v = v << 1 | ((m_data[m_at / 8] >> (7 - m_at % 8)) & 1u);
        *value = v;
        return true;
    }
    bool Skip(int n)
    {
        uint32_t ignored;
        for (; n > 16; n -= 16)
            if (!Get(16, &ignored))
                return false;
        return Get(n, &ignored);
    }
    bool Put(int n, uint32_t value)
    {
        if (m_at + size_t(n) > m_bits)
            return false;
        for (int i = n - 1; i >= 0; --i, ++m_at) {
            // Only the written bits change; the other bits of each byte, such as the marker bits
            // beside the size fields, stay as they were.
            const uint8_t mask = uint8_t(0x80u >> (m_at % 8));
            if ((value >> i) & 1u)
                m_data[m_at / 8] |= mask;
            else
                m_data[m_at / 8] &= uint8_t(~mask);
        }
        return true;
    }

private:
    uint8_t* m_data;
    size_t m_bits;
    size_t m_at = 0;
};

} // namespace

bool WriteVolPictureSize(uint8_t* data, size_t size, int width, int height)
{
    size_t at = 0;
    // Scans for 00 00 01 followed by a byte from 0x20 to 0x2F, the range of
    // video_object_layer_start_code.
    while (at + 4 <= size
        && !(data[at] == 0 && data[at + 1] == 0 && data[at + 2] == 1 && (data[at + 3] & 0xF0) == 0x20))
        ++at;
    // The size fields are 13 bits wide, so 8191 is the largest width or height they hold.
    if (at + 4 > size || width <= 0 || height <= 0 || width >= 8192 || height >= 8192)
        return false;
    Bits bits(data + at + 4, size - at - 4);
    uint32_t flag = 0, value = 0, verid = 1;
    // random_accessible_vol, video_object_type_indication
    if (!bits.Skip(9) || !bits.Get(1, &flag))
        return false;
    // is_object_layer_identifier: the verid and priority fields come only when this flag is set.
    if (flag && (!bits.Get(4, &verid) || !bits.Skip(3)))
        return false;
    // aspect_ratio_info, with an extended pixel aspect ratio
    if (!bits.Get(4, &value) || (value == 15 && !bits.Skip(16)))
        return false;
    // vol_control_parameters: chroma_format, low_delay, vbv_parameters
    if (!bits.Get(1, &flag))
        return false;
    if (flag) {
        // chroma_format and low_delay, then the vbv_parameters flag and, when it is set, their 79
        // bits.
        if (!bits.Skip(3) || !bits.Get(1, &flag) || (flag && !bits.Skip(79)))
            return false;
    }
    uint32_t shape = 0;
    if (!bits.Get(2, &shape) || shape != 0)
        return false;
    // marker, vop_time_increment_resolution, marker, fixed_vop_rate
    uint32_t resolution = 0;
    if (!bits.Skip(1) || !bits.Get(16, &resolution) || !bits.Skip(1) || !bits.Get(1, &flag))
        return false;
    if (flag) {
        int length = 1;
        // Counts the bits needed for values up to resolution - 1: a resolution of 30 gives 29,
        // which needs five bits. The loop stops at 16.
        while (length < 16 && (resolution - 1) >> length)
            ++length;
        if (!bits.Skip(length))
            return false;
    }
    // A marker bit, the width, a marker bit, then the height.
    return bits.Skip(1) && bits.Put(13, uint32_t(width)) && bits.Skip(1) && bits.Put(13, uint32_t(height));
}

} // namespace sim
