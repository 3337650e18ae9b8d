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

} // namespace tessaly
