/*
 * Computes an MD4 digest in one call. Each whole 64-byte block of the input goes straight through
 * the compression step. The leftover bytes, the 0x80 marker and the 64-bit bit count are then laid
 * out in a zeroed buffer of one or two blocks. Each block is read as sixteen little-endian words
 * and mixed in three rounds of sixteen steps. The digest is the four state words written
 * little-endian.
 */
#include "codecs/Md4.h"

#include "codecs/BitConverters.h"

#include <cstring>

namespace
{

uint32_t MD4RotateLeft(uint32_t x, int n)
{
    // Callers pass n from 3 to 19, so neither shift reaches 32.
    return (x << n) | (x >> (32 - n));
}
uint32_t MD4F(uint32_t x, uint32_t y, uint32_t z)
{
    return (x & y) | (~x & z);
}
uint32_t MD4G(uint32_t x, uint32_t y, uint32_t z)
{
    return (x & y) | (x & z) | (y & z);
}
uint32_t MD4H(uint32_t x, uint32_t y, uint32_t z)
{
    return x ^ y ^ z;
}

void MD4Round1Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s)
{
    a = MD4RotateLeft(a + MD4F(b, c, d) + x, s);
}

void MD4Round2Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s)
{
    a = MD4RotateLeft(a + MD4G(b, c, d) + x + 0x5A827999u, s);
}

void MD4Round3Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s)
{
    a = MD4RotateLeft(a + MD4H(b, c, d) + x + 0x6ED9EBA1u, s);
}

void MD4Block(uint32_t state[4], const uint8_t* block)
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = GetLE32(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    // Round 1 takes the words in order, round 2 by columns (0, 4, 8, 12, then 1, 5, …), and round
    // 3 as 0, 8, 4, 12, 2, 10, …; the four registers change roles at each step.
    for (int i = 0; i < 16; i += 4) {
        MD4Round1Step(a, b, c, d, x[i], 3);
        MD4Round1Step(d, a, b, c, x[i + 1], 7);
        MD4Round1Step(c, d, a, b, x[i + 2], 11);
        MD4Round1Step(b, c, d, a, x[i + 3], 19);
    }
    for (int i = 0; i < 4; ++i) {
        MD4Round2Step(a, b, c, d, x[i], 3);
        MD4Round2Step(d, a, b, c, x[i + 4], 5);
        MD4Round2Step(c, d, a, b, x[i + 8], 9);
        MD4Round2Step(b, c, d, a, x[i + 12], 13);
    }
    static const int order3[4] = { 0, 2, 1, 3 };
    for (int i : order3) {
        MD4Round3Step(a, b, c, d, x[i], 3);
        MD4Round3Step(d, a, b, c, x[i + 8], 9);
        MD4Round3Step(c, d, a, b, x[i + 4], 11);
        MD4Round3Step(b, c, d, a, x[i + 12], 15);
    }
    // Each block's result is added to the running state, not assigned.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

bool MD4Digest(const uint8_t* data, size_t length, uint8_t digest[16])
{
    uint32_t state[4] = { 0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u };
    size_t whole = length / 64 * 64;
    for (size_t off = 0; off < whole; off += 64)
        MD4Block(state, data + off);

    // The tail, the 0x80 byte and the bit count fill one or two blocks.
    uint8_t tail[128] = {};
    size_t rest = length - whole;
    if (rest)
        std::memcpy(tail, data + whole, rest);
    tail[rest] = 0x80;
    // The marker and the 8-byte count need rest + 9 bytes: rest 55 fits in one block, rest 56
    // needs two. Example: length 100 gives rest 36, one tail block and a bit count of 800.
    size_t tailSize = rest < 56 ? 64 : 128;
    const uint64_t bits = static_cast<uint64_t>(length) * 8;
    PutLE32(static_cast<uint32_t>(bits), tail + tailSize - 8);
    PutLE32(static_cast<uint32_t>(bits >> 32), tail + tailSize - 4);
    MD4Block(state, tail);
    if (tailSize == 128)
        MD4Block(state, tail + 64);

    for (int i = 0; i < 4; ++i)
        PutLE32(state[i], digest + 4 * i);
    return true;
}
