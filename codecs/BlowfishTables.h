/*
 * Declares the 18-word initial P-array and the four 256-word initial S-boxes of Blowfish.
 */
#pragma once
#include <cstdint>
extern const uint32_t kBlowfishInitP[18];
extern const uint32_t kBlowfishInitS[4][256];
