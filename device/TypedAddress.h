// The one check of an address as a person types it, as dotted text: four
// parts of digits, none blank unless allowed, each within its range.
// Nothing is wrapped or clipped; a blank part is read as 0 only where
// blanks are allowed.
#pragma once

#include <cstdint>

// What each part of a typed address may hold.
struct ADDRESS_PARTS {
    int low = 0;
    int high = 255;
    // A blank part reads as 0 (fields listing up to four numbers).
    bool blanks = false;
};

// 1 valid (*pAddress set, first part most significant), 0 malformed, -1 a
// part out of range (*pAddress untouched on both).
int ParseTypedAddress(const char* text, const ADDRESS_PARTS& parts, uint32_t* pAddress);
