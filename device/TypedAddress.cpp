/*
 * Walks the typed dotted text part by part, checks each part against the allowed range and builds
 * the address as it goes. It stores the address only when every part is well-formed and in range.
 */
#include "device/TypedAddress.h"

int ParseTypedAddress(const char* text, const ADDRESS_PARTS& parts, uint32_t* pAddress)
{
    const char* p = text ? text : "";
    uint32_t address = 0;
    bool outOfRange = false;
    for (int part = 0; part < 4; ++part) {
        long value = 0;
        int digits = 0;
        for (; *p >= '0' && *p <= '9'; ++p, ++digits)
            value = digits < 6 ? value * 10 + (*p - '0') : value;
        if (digits == 0 && !parts.blanks)
            return 0;
        if (digits > 0 && (value < parts.low || value > parts.high))
            outOfRange = true;
        address = (address << 8) | uint32_t(value & 0xFF);
        if (part < 3 && *p++ != '.')
            return 0;
    }
    if (*p)
        return 0;
    if (outOfRange)
        return -1;
    *pAddress = address;
    return 1;
}
