// The MPEG-4 targets' input: a run of media frames, each a type byte
// (0 key, 1 predicted, 2 bidirectional), a 16-bit big-endian length and the
// frame's bytes; the last frame takes what is left when the length runs past.
#pragma once

#include <cstddef>
#include <cstdint>

template <typename OnFrame> void ForEachFrame(const uint8_t* data, size_t size, OnFrame onFrame)
{
    for (size_t at = 0; size - at >= 3;) {
        const uint32_t type = data[at] % 3;
        const size_t length = size_t(data[at + 1]) << 8 | data[at + 2];
        at += 3;
        const size_t take = length < size - at ? length : size - at;
        onFrame(type, data + at, take);
        at += take;
    }
}
