// How a tree file keeps the passwords of a device record: XORed with a
// 16-byte mask made from the record's own MAC.
#pragma once

#include <cstddef>
#include <cstdint>

// XORs `n` password bytes (16 in the file) with the mask made from a MAC:
// mask byte i is MAC byte i mod 6. The same call masks and unmasks.
void MaskWithMac(uint8_t* bytes, size_t n, const uint8_t mac[6]);
