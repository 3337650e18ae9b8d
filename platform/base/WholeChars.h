// Texts into fixed room. Texts are UTF-8 and devices and files count their
// fields in bytes, so a text that does not fit is cut between two
// characters, never inside one: a field never holds half a character.
// Plain C++, so that the codecs use the same rule.
#pragma once

#include <cstddef>

// How many of the `length` bytes of `text` fit in `room` bytes in whole
// characters: all of them when they fit, else `room` less the bytes of a
// character that would be cut there. Bytes that are no UTF-8 are cut at
// `room`.
inline size_t WholeCharsLength(const char* text, size_t length, size_t room)
{
    if (length <= room)
        return length;
    const auto continues
        = [text](size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
    // The byte after the room continues a character: back to where that
    // character starts (a character has at most three bytes after its first).
    size_t start = room;
    while (start > 0 && room - start < 3 && continues(start))
        --start;
    const bool leads = (static_cast<unsigned char>(text[start]) & 0xC0) == 0xC0;
    return start < room && leads ? start : room;
}
