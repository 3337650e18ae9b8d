// What the tests of the recorder pages with a text pane share: a text
// record the pane cannot show whole.
#pragma once

#include "sim/WireBody.h"

#include <cstdint>
#include <string>

// A text record a recorder may hold that the pane cannot show whole: flag
// bits no box shows and the flag word's low byte, a channel beyond the
// list, a header with bytes of no character, a delimiter that is no
// hexadecimal number with a byte behind its end, the largest time-out; of
// `device`.
inline sim::Bytes OddTextRecord(uint8_t device)
{
    return sim::Body()
        .U8(0x0F)
        .U8(0x5A)
        .U8(device)
        .U8(0x33)
        .Text(std::string { '\xFF', '\xFE', 'A' }, 64)
        .Text("HEAD", 64)
        .Text(std::string("ZZ\0Q", 4), 9)
        .U16(0xFFFF)
        .U16(7)
        .bytes;
}
