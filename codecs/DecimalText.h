// A whole number in decimal digits. Written out rather than through
// std::to_string, whose digit tables a shared library that calls it would
// instantiate, with the standard library's default visibility, and export.
#pragma once

#include <string>

inline std::string DecimalText(unsigned long value)
{
    char digits[24];
    char* const end = digits + sizeof digits;
    char* first = end;
    do {
        *--first = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return std::string(first, end);
}
