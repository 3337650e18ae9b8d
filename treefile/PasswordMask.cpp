/*
 * XORs byte i with MAC byte i mod 6, so byte 7 takes MAC byte 1.
 */
#include "treefile/PasswordMask.h"

void MaskWithMac(uint8_t* bytes, size_t n, const uint8_t mac[6])
{
    for (size_t i = 0; i < n; ++i)
        bytes[i] ^= mac[i % 6];
}
