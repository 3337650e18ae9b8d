#include "viewer/tessaly/Mpeg4Headers.h"

namespace tessaly
{

namespace
{

constexpr uint8_t kGroupOfVopCode = 0xB3;
constexpr uint8_t kVopCode = 0xB6;

bool IsVolCode(uint8_t code)
{
    return (code & 0xF0) == 0x20;
}

// Reads a bit string, most significant bit first; a read past the end fails.
class BitReader
{
public:
    BitReader(const uint8_t* data, size_t size)
        : m_data(data)
        , m_bits(size * 8)
    {
    }
    bool Read(int n, uint32_t* value)
    {
        if (n > 32 || m_bits - m_at < size_t(n))
            return false;
        uint32_t v = 0;
        for (int i = 0; i < n; ++i, ++m_at)
            v = v << 1 | ((m_data[m_at / 8] >> (7 - m_at % 8)) & 1u);
        *value = v;
        return true;
    }
    bool Skip(int n)
    {
        if (m_bits - m_at < size_t(n))
            return false;
        m_at += size_t(n);
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_bits;
    size_t m_at = 0;
};

} // namespace

size_t NextStartCode(const uint8_t* data, size_t size, size_t from)
{
    for (size_t at = from; size >= 4 && at <= size - 4; ++at) {
        if (data[at] == 0 && data[at + 1] == 0 && data[at + 2] == 1)
            return at;
    }
    return size;
}

size_t FindVop(const uint8_t* data, size_t size, size_t from)
{
    for (size_t at = NextStartCode(data, size, from); at < size; at = NextStartCode(data, size, at + 1)) {
        if (data[at + 3] == kVopCode)
            return at;
    }
    return size;
}

size_t StreamHeadersLength(const uint8_t* data, size_t size)
{
    bool layer = false;
    for (size_t at = NextStartCode(data, size); at < size; at = NextStartCode(data, size, at + 1)) {
        const uint8_t code = data[at + 3];
        if (code == kGroupOfVopCode || code == kVopCode)
            return layer ? at : 0;
        layer = layer || IsVolCode(code);
    }
    return 0;
}

bool IsShortHeader(const uint8_t* data, size_t size)
{
    // short_video_start_marker: 22 bits, 0000 0000 0000 0000 1000 00.
    return size >= 3 && data[0] == 0 && data[1] == 0 && (data[2] & 0xFC) == 0x80;
}

bool ReadVolPictureSize(const uint8_t* data, size_t size, int* width, int* height)
{
    size_t at = NextStartCode(data, size);
    while (at < size && !IsVolCode(data[at + 3]))
        at = NextStartCode(data, size, at + 1);
    if (at >= size)
        return false;
    BitReader bits(data + at + 4, size - at - 4);
    uint32_t flag = 0, value = 0;
    // random_accessible_vol, video_object_type_indication, then the
    // layer's version and priority when it is identified.
    if (!bits.Skip(9) || !bits.Read(1, &flag) || (flag && !bits.Skip(7)))
        return false;
    // aspect_ratio_info; 15 brings a pixel aspect ratio of its own.
    if (!bits.Read(4, &value) || (value == 15 && !bits.Skip(16)))
        return false;
    // vol_control_parameters: chroma format, low delay, and the buffer
    // parameters when present.
    if (!bits.Read(1, &flag))
        return false;
    if (flag && (!bits.Skip(3) || !bits.Read(1, &flag) || (flag && !bits.Skip(79))))
        return false;
    uint32_t shape = 0;
    if (!bits.Read(2, &shape) || shape != 0)
        return false; // only rectangular pictures carry a size here
    uint32_t resolution = 0;
    if (!bits.Skip(1) || !bits.Read(16, &resolution) || !bits.Skip(1) || !bits.Read(1, &flag))
        return false;
    if (flag) {
        // fixed_vop_time_increment takes the bits that hold resolution - 1,
        // at least one.
        int length = 1;
        while (length < 16 && ((resolution - 1) & 0xFFFFu) >> length)
            ++length;
        if (!bits.Skip(length))
            return false;
    }
    uint32_t w = 0, h = 0, marker = 0;
    if (!bits.Read(1, &marker) || !marker || !bits.Read(13, &w) || !bits.Read(1, &marker) || !marker
        || !bits.Read(13, &h) || !bits.Read(1, &marker) || !marker)
        return false;
    *width = int(w);
    *height = int(h);
    return true;
}

} // namespace tessaly
