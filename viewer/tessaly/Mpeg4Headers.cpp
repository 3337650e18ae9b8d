#include "viewer/tessaly/Mpeg4Headers.h"

#include <cstring>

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
    size_t Position() const { return m_at; }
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

size_t VideoObjectLayerCount(const uint8_t* data, size_t size)
{
    size_t count = 0;
    for (size_t at = NextStartCode(data, size); at < size; at = NextStartCode(data, size, at + 1))
        count += IsVolCode(data[at + 3]) ? 1 : 0;
    return count;
}

bool IsShortHeader(const uint8_t* data, size_t size)
{
    // short_video_start_marker: 22 bits, 0000 0000 0000 0000 1000 00.
    return size >= 3 && data[0] == 0 && data[1] == 0 && (data[2] & 0xFC) == 0x80;
}

namespace
{

constexpr uint8_t kVisualObjectCode = 0xB5;
constexpr uint8_t kUserDataCode = 0xB2;

// Skips a quantiser matrix: up to 64 values, ended early by a zero.
bool SkipQuantMatrix(BitReader& bits)
{
    uint32_t value = 0;
    for (int i = 0; i < 64; ++i) {
        if (!bits.Read(8, &value))
            return false;
        if (value == 0)
            break;
    }
    return true;
}

// The complexity estimation header: which counts each VOP header carries.
bool SkipComplexityEstimation(BitReader& bits)
{
    uint32_t method = 0, off = 0;
    if (!bits.Read(2, &method))
        return false;
    if (method > 1)
        return true;
    // Each group, when not disabled, is a run of one-bit flags.
    const struct {
        int flags, marker;
    } groups[] = { { 6, 0 }, { 4, 1 }, { 4, 0 }, { 6, 1 } };
    for (const auto& group : groups) {
        if (!bits.Read(1, &off) || (!off && !bits.Skip(group.flags)) || !bits.Skip(group.marker))
            return false;
    }
    return method == 0 || (bits.Read(1, &off) && (off || bits.Skip(2)));
}

// The layer's version: its own when it names one, else that of the
// visual object before it, else 1.
int VisualObjectVersion(const uint8_t* data, size_t size, size_t layer)
{
    for (size_t at = NextStartCode(data, size); at < layer; at = NextStartCode(data, size, at + 1)) {
        if (data[at + 3] != kVisualObjectCode)
            continue;
        BitReader bits(data + at + 4, size - at - 4);
        uint32_t identified = 0, version = 0;
        if (bits.Read(1, &identified) && identified && bits.Read(4, &version) && version)
            return int(version);
    }
    return 1;
}

bool ReadLayer(const uint8_t* data, size_t size, VolFields* vol, bool tools)
{
    size_t at = NextStartCode(data, size);
    while (at < size && !IsVolCode(data[at + 3]))
        at = NextStartCode(data, size, at + 1);
    if (at >= size)
        return false;
    int version = VisualObjectVersion(data, size, at);
    BitReader bits(data + at + 4, size - at - 4);
    uint32_t flag = 0, value = 0;
    // random_accessible_vol, video_object_type_indication, then the
    // layer's version and priority when it is identified.
    if (!bits.Skip(9) || !bits.Read(1, &flag))
        return false;
    if (flag) {
        if (!bits.Read(4, &value) || !bits.Skip(3))
            return false;
        if (value)
            version = int(value);
    }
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
    if (!bits.Read(1, &marker) || !marker)
        return false;
    const size_t sizeBit = (at + 4) * 8 + bits.Position();
    if (!bits.Read(13, &w) || !bits.Read(1, &marker) || !marker || !bits.Read(13, &h)
        || !bits.Read(1, &marker) || !marker)
        return false;
    VolFields fields;
    fields.width = int(w);
    fields.height = int(h);
    fields.sizeBit = sizeBit;
    if (tools) {
        // interlaced, obmc_disable, sprite_enable (two bits from version 2 on).
        uint32_t sprite = 0;
        if (!bits.Read(1, &flag) || !bits.Skip(1) || !bits.Read(version == 1 ? 1 : 2, &sprite))
            return false;
        fields.interlaced = flag != 0;
        fields.spriteMode = int(sprite);
        if (sprite == 1 && !bits.Skip(56)) // a static sprite's size and place, with markers
            return false;
        // Warping points, accuracy, brightness change; a static sprite's low latency.
        if ((sprite == 1 || sprite == 2) && !bits.Skip(sprite == 1 ? 10 : 9))
            return false;
        // not_8_bit brings the quantiser precision and the bits per pixel.
        if (!bits.Read(1, &flag) || (flag && !bits.Skip(8)))
            return false;
        // quant_type: MPEG quantisation may bring its matrices.
        if (!bits.Read(1, &flag))
            return false;
        if (flag) {
            for (int matrix = 0; matrix < 2; ++matrix) {
                if (!bits.Read(1, &value) || (value && !SkipQuantMatrix(bits)))
                    return false;
            }
        }
        if (version != 1) {
            if (!bits.Read(1, &flag))
                return false;
            fields.quarterSample = flag != 0;
        }
        // complexity_estimation_disable, then resync_marker_disable.
        if (!bits.Read(1, &flag) || (!flag && !SkipComplexityEstimation(bits)) || !bits.Skip(1))
            return false;
        if (!bits.Read(1, &flag))
            return false;
        fields.dataPartitioned = flag != 0;
    }
    *vol = fields;
    return true;
}

// The next header of a block that is no user data, as its offset and length.
bool NextHeader(const uint8_t* data, size_t size, size_t* at, size_t* length)
{
    size_t from = NextStartCode(data, size, *at);
    while (from < size && data[from + 3] == kUserDataCode)
        from = NextStartCode(data, size, from + 4);
    if (from >= size)
        return false;
    const size_t end = NextStartCode(data, size, from + 4);
    *at = from;
    *length = (end < size ? end : size) - from;
    return true;
}

} // namespace

bool ReadVideoObjectLayer(const uint8_t* data, size_t size, VolFields* vol)
{
    return ReadLayer(data, size, vol, true);
}

bool ReadVolPictureSize(const uint8_t* data, size_t size, int* width, int* height)
{
    VolFields vol;
    if (!ReadLayer(data, size, &vol, false))
        return false;
    *width = vol.width;
    *height = vol.height;
    return true;
}

bool EvenVolPictureSize(uint8_t* data, size_t size)
{
    VolFields vol;
    if (!ReadLayer(data, size, &vol, false) || !PictureSizeAllowed(vol.width, vol.height))
        return false;
    auto write = [data](size_t bit, uint32_t value) {
        for (int i = 12; i >= 0; --i, ++bit) {
            const auto mask = uint8_t(0x80u >> (bit % 8));
            data[bit / 8] = uint8_t((value >> i) & 1u ? data[bit / 8] | mask : data[bit / 8] & ~mask);
        }
    };
    write(vol.sizeBit, (uint32_t(vol.width) + 1) & 0x1FFEu);
    write(vol.sizeBit + 14, (uint32_t(vol.height) + 1) & 0x1FFEu);
    return true;
}

bool SameStreamHeaders(const uint8_t* a, size_t aSize, const uint8_t* b, size_t bSize)
{
    size_t atA = 0, atB = 0, lengthA = 0, lengthB = 0;
    for (;;) {
        const bool moreA = NextHeader(a, aSize, &atA, &lengthA);
        const bool moreB = NextHeader(b, bSize, &atB, &lengthB);
        if (!moreA || !moreB)
            return moreA == moreB;
        if (lengthA != lengthB || std::memcmp(a + atA, b + atB, lengthA) != 0)
            return false;
        atA += lengthA;
        atB += lengthB;
    }
}

} // namespace tessaly
