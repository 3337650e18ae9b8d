/*
 * Converts bytes to standard Base64 text and back. Encoding turns each group of up to three bytes
 * into four 6-bit indexes into the alphabet, and fills a short last group with '='. Decoding
 * rebuilds each 24-bit group from four characters, checking every character and where padding
 * falls. Both give a count or a failure value instead of overrunning `room`.
 */
#include "codecs/Base64.h"

namespace
{

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the character's index in kAlphabet, or -1 for any other character, '=' included.
int DecodeChar(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

int Base64Encode(const uint8_t* input, int length, char* output, int room)
{
    if (length < 1)
        return 0;
    // Computed in long so that a length near the int limit cannot overflow; length 4 needs 4 * 2 =
    // 8 characters.
    long need = 4L * ((length + 2L) / 3);
    if (room < need)
        return 0;
    int out = 0;
    for (int i = 0; i < length; i += 3) {
        // With length 4 the second group has n = 1, giving two characters and then "==".
        int n = length - i < 3 ? length - i : 3;
        uint32_t group = static_cast<uint32_t>(input[i]) << 16;
        if (n > 1)
            group |= static_cast<uint32_t>(input[i + 1]) << 8;
        if (n > 2)
            group |= input[i + 2];
        output[out++] = kAlphabet[(group >> 18) & 63];
        output[out++] = kAlphabet[(group >> 12) & 63];
        output[out++] = n > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        output[out++] = n > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

int Base64Decode(const char* input, int length, uint8_t* output, int room)
{
    if (length < 0 || length % 4 != 0)
        return -1;
    int out = 0;
    for (int i = 0; i < length; i += 4) {
        bool last = i + 4 == length;
        int pad = 0;
        uint32_t group = 0;
        for (int k = 0; k < 4; ++k) {
            char c = input[i + k];
            int v;
            if (c == '=') {
                // Padding only in the last two places of the last group.
                if (!last || k < 2)
                    return -1;
                ++pad;
                v = 0;
            } else {
                if (pad)
                    return -1;
                v = DecodeChar(c);
                if (v < 0)
                    return -1;
            }
            // Padding adds zero bits, so the four characters always fill 24 bits.
            group = (group << 6) | static_cast<uint32_t>(v);
        }
        // One '=' leaves two bytes and two leave one; the bytes are taken from bit 16 downwards.
        int n = 3 - pad;
        // Room is checked per group, so a failure can come after earlier groups were written.
        if (out + n > room)
            return -1;
        for (int k = 0; k < n; ++k)
            output[out++] = static_cast<uint8_t>(group >> (16 - 8 * k));
    }
    return out;
}
