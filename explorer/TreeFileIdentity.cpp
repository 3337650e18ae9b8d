/*
 * Field helpers for tree rows: cutting a text into a zero-padded fixed field, testing and
 * comparing serials, and printing a MAC as lowercase hex pairs.
 */
#include "explorer/TreeFileIdentity.h"

#include <cstring>

namespace morrik
{

void CutText(char* field, size_t size, const char* text)
{
    if (!size)
        return;
    size_t n = std::strlen(text);
    if (n >= size)
        n = TextCutLength(text, size);
    std::memcpy(field, text, n);
    std::memset(field + n, 0, size - n);
}

bool IsSerialSet(const char serial[24])
{
    return serial[0] != 0;
}

bool SameSerial(const char a[24], const char b[24])
{
    return std::strncmp(a, b, 24) == 0;
}

void FormatMac(const uint8_t mac[6], char out[18])
{
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 6; ++i) {
        out[3 * i] = digits[mac[i] >> 4];
        out[3 * i + 1] = digits[mac[i] & 15];
        // The sixth pair ends with a NUL instead of a colon, so six three-byte pairs fill out's 18
        // bytes exactly.
        out[3 * i + 2] = i < 5 ? ':' : '\0';
    }
}

} // namespace morrik
