/*
 * Checks the wire-format helpers, each of which takes a buffer and a caller-owned offset and
 * advances the offset by the field's width. The Net functions put and get values most significant
 * byte first, and the Dir puts write least significant byte first. WireReader reads the same
 * formats from a bounded buffer and gives zeros and a Short flag past its end. WholeCharsLength
 * and CopyFixedText cut UTF-8 text only between characters.
 */
#include "codecs/ByteOrder.h"

#include "platform/base/WholeChars.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

struct PutCase {
    const char* name;
    // Each case has the same signature as the put functions: the buffer start and a pointer to the
    // offset, which the function writes at and then advances.
    void (*put)(uint8_t*, uint32_t*);
    Bytes expected;
};

class ByteOrder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test, so both families are initialised however the tests are
        // ordered.
        InitNetByteOrder();
        InitHostByteOrder();
    }
};

TEST_F(ByteOrder, PutsWriteExactBytesInBothFamilies)
{
    const PutCase cases[] = {
        { "NetPutU8", [](uint8_t* b, uint32_t* o) { NetPutU8(b, o, 0xAB); }, { 0xAB } },
        { "NetPutU16", [](uint8_t* b, uint32_t* o) { NetPutU16(b, o, 0x0104); }, { 0x01, 0x04 } },
        { "NetPutU32", [](uint8_t* b, uint32_t* o) { NetPutU32(b, o, 32); }, { 0, 0, 0, 0x20 } },
        { "NetPutI32", [](uint8_t* b, uint32_t* o) { NetPutI32(b, o, -2); }, { 0xFF, 0xFF, 0xFF, 0xFE } },
        { "NetPutU64", [](uint8_t* b, uint32_t* o) { NetPutU64(b, o, 1, 2); }, { 0, 0, 0, 2, 0, 0, 0, 1 } },
        { "DirPutU16", [](uint8_t* b, uint32_t* o) { DirPutU16(b, o, 0x0104); }, { 0x04, 0x01 } },
        { "DirPutU32", [](uint8_t* b, uint32_t* o) { DirPutU32(b, o, 32); }, { 0x20, 0, 0, 0 } },
        { "DirPutI32", [](uint8_t* b, uint32_t* o) { DirPutI32(b, o, -2); }, { 0xFE, 0xFF, 0xFF, 0xFF } },
        { "DirPutU64", [](uint8_t* b, uint32_t* o) { DirPutU64(b, o, 1, 2); }, { 1, 0, 0, 0, 2, 0, 0, 0 } },
        { "header, second word 0",
            [](uint8_t* b, uint32_t* o) {
                // The header is three values, a 16-bit value, a 16-bit second word and a 32-bit
                // value, eight bytes in all.
                NetPutHeader(b, o, { 0x0104, 0, 32 });
            },
            { 0x01, 0x04, 0, 0, 0, 0, 0, 0x20 } },
        { "header, second word 22",
            [](uint8_t* b, uint32_t* o) {
                NetPutHeader(b, o, { 0x0104, 22, 32 });
            },
            { 0x01, 0x04, 0, 22, 0, 0, 0, 0x20 } },
    };
    for (const auto& c : cases) {
        uint8_t buf[16] = {};
        // Starting at offset 3 in a zeroed buffer lets the checks catch a write before the offset
        // or past the field's width.
        uint32_t offset = 3;
        // buf + 0 is the buffer start, so the offset alone places the field.
        c.put(buf + 0, &offset);
        EXPECT_EQ(offset, 3 + c.expected.size()) << c.name;
        EXPECT_EQ(Bytes(buf + 3, buf + 3 + c.expected.size()), c.expected) << c.name;
        EXPECT_EQ(buf[2], 0) << c.name << " wrote before its offset";
        EXPECT_EQ(buf[3 + c.expected.size()], 0) << c.name << " wrote past its field";
    }
}

TEST_F(ByteOrder, GetsReadBackWhatPutsWrote)
{
    uint8_t buf[64] = {};
    uint32_t w = 0;
    NetPutU16(buf, &w, 0xBEEF);
    NetPutU32(buf, &w, 0xDEADBEEF);
    NetPutU64(buf, &w, 0x11223344, 0x55667788);
    DirPutU16(buf, &w, 0xCAFE);
    DirPutU32(buf, &w, 0x01020304);
    DirPutU64(buf, &w, 7, 9);
    NetPutBytes(buf, &w, "ab", 2);

    uint32_t r = 0;
    uint16_t u16;
    uint32_t u32, low, high;
    // Reads go in the order of the writes with their own offset, which must end equal to the write
    // offset.
    NetGetU16(buf, &r, &u16);
    EXPECT_EQ(u16, 0xBEEF);
    NetGetU32(buf, &r, &u32);
    EXPECT_EQ(u32, 0xDEADBEEF);
    // NetGetU64 gives the two words back as they were passed to NetPutU64, first argument first.
    NetGetU64(buf, &r, &low, &high);
    EXPECT_EQ(low, 0x11223344u);
    EXPECT_EQ(high, 0x55667788u);
    DirGetU16(buf, &r, &u16);
    EXPECT_EQ(u16, 0xCAFE);
    DirGetU32(buf, &r, &u32);
    EXPECT_EQ(u32, 0x01020304u);
    DirGetU64(buf, &r, &low, &high);
    EXPECT_EQ(low, 7u);
    EXPECT_EQ(high, 9u);
    char text[2];
    NetGetBytes(buf, &r, text, 2);
    EXPECT_EQ(std::string(text, 2), "ab");
    EXPECT_EQ(r, w);
}

TEST_F(ByteOrder, PeekReadsOnlyTheLow16BitsOfALength)
{
    const uint8_t reply[] = { 0x11, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x10 };
    uint32_t length = 0xFFFFFFFF;
    // Reads the 16 bits at offset 6, 00 10, and stores them as the whole 32-bit value, replacing
    // 0xFFFFFFFF with 0x0010. The offset is passed by value and is not advanced.
    NetPeekU16(reply, 6, &length);
    EXPECT_EQ(length, 0x0010u);
    // At offset 4 the four bytes 00 01 00 10 give 0x00010010.
    NetPeekU32(reply, 4, &length);
    EXPECT_EQ(length, 0x00010010u);
}

TEST_F(ByteOrder, EmptyCopiesSkipsAndZeroFill)
{
    uint8_t buf[8];
    std::fill(buf, buf + 8, 0x55);
    uint32_t offset = 2;
    // A zero-length copy from a null source neither moves the offset nor writes.
    NetPutBytes(buf, &offset, nullptr, 0);
    EXPECT_EQ(offset, 2u);
    // NetSkip advances the offset without writing, so the buffer keeps all its 0x55 bytes.
    NetSkip(buf, &offset, 5);
    EXPECT_EQ(offset, 7u);
    EXPECT_EQ(Bytes(buf, buf + 8), Bytes(8, 0x55));
    offset = 1;
    // Writes three zeros from offset 1 and leaves the bytes on either side as they were.
    NetZeroFill(buf, &offset, 3);
    EXPECT_EQ(Bytes(buf, buf + 5), (Bytes { 0x55, 0, 0, 0, 0x55 }));
}

TEST_F(ByteOrder, TimeTravelsYearFirstAsItStands)
{
    // Values go in the struct's order; the checks below read sec as the first, mday as the fourth,
    // year as the sixth and yday as the eighth.
    NET_TIME t { 1, 2, 3, 4, 0, 106, 5, 6, 0 };
    uint8_t buf[NET_TIME_SIZE];
    uint32_t offset = 0;
    NetPutTime(buf, &offset, t);
    EXPECT_EQ(offset, NET_TIME_SIZE);
    // The year, 106 (0x6A), goes first on the wire as a big-endian word, ahead of sec.
    EXPECT_EQ(Bytes(buf, buf + 8), (Bytes { 0, 0, 0, 0x6A, 0, 0, 0, 0 }));
    NET_TIME back {};
    offset = 0;
    NetGetTime(buf, &offset, &back);
    EXPECT_EQ(back.year, 106);
    EXPECT_EQ(back.sec, 1);
    EXPECT_EQ(back.mday, 4);
    EXPECT_EQ(back.yday, 6);
}

TEST(WireReader, MissingBytesReadAsZeroAndNothingPastTheEnd)
{
    // Heap data of exactly five bytes, so that AddressSanitizer sees any overread.
    std::vector<uint8_t> data { 0x12, 0x34, 0x56, 0x78, 0x9A };
    WireReader r(data.data(), data.size());
    // The first four of the five bytes read as a whole word.
    EXPECT_EQ(r.U32(), 0x12345678u);
    EXPECT_FALSE(r.Short());
    // Only 0x9A is left, so the missing low byte reads as 0 and the reader turns Short.
    EXPECT_EQ(r.U16(), 0x9A00);
    EXPECT_TRUE(r.Short());
    // Past the end every read gives zero and Text gives an empty string, so no 4-byte record is
    // left.
    EXPECT_EQ(r.U32(), 0u);
    char text[8];
    r.Text(text, sizeof text, 16);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(r.RecordsLeft(4), 0u);

    WireReader host(data.data(), data.size(), WireReader::Host);
    // In Host order the same first two bytes read as 0x3412, low byte first.
    EXPECT_EQ(host.U16(), 0x3412);
}

TEST(WireReader, TextWithoutTerminatorIsCutToItsWidth)
{
    std::vector<uint8_t> data { 'A', 'B', 'C', 'D', 'E', 'F' };
    WireReader r(data.data(), data.size());
    char text[16];
    // Four bytes with no terminator fill the text up to its width, and the result is terminated.
    r.Text(text, sizeof text, 4);
    EXPECT_STREQ(text, "ABCD");
    char small[2];
    // A 2-byte field into two chars of room keeps one byte and the terminator, and the reader
    // still moves past both bytes, to offset 6.
    r.Text(small, sizeof small, 2);
    EXPECT_STREQ(small, "E");
    EXPECT_EQ(r.Offset(), 6u);
    EXPECT_FALSE(r.Short());
}

// A text longer than its room keeps whole characters: "東" is three bytes,
// "é" two, "😀" four.
TEST(WholeChars, ATextIsCutBetweenCharacters)
{
    struct Case {
        const char* text;
        size_t room;
        const char* kept;
    };
    const Case cases[] = {
        { "abc", 5, "abc" },
        { "abc", 3, "abc" },
        { "abcd", 3, "abc" },
        { "", 0, "" },
        { "abc", 0, "" },
        { "東京本社", 12, "東京本社" },
        { "東京本社", 11, "東京本" },
        { "東京本社", 10, "東京本" },
        { "東京本社", 9, "東京本" },
        { "東京本社", 2, "" },
        { "aオペレーター", 15, "aオペレー" },
        { "café!", 4, "caf" },
        { "café!", 5, "café" },
        { "x😀y", 4, "x" },
        { "x😀y", 5, "x😀" },
        { "x😀y", 2, "x" },
        // No UTF-8: cut where the room ends.
        { "ab\x80\x80\x80\x80\x80z", 6, "ab\x80\x80\x80\x80" },
        { "ab\x80z", 3, "ab\x80" },
    };
    for (const Case& c : cases) {
        const size_t length = std::strlen(c.text);
        // WholeCharsLength counts how many of the first length bytes fit in room without splitting
        // a character. For "東京本社" in 11, three characters take 9 bytes and a fourth would need 12.
        EXPECT_EQ(std::string(c.text, WholeCharsLength(c.text, length, c.room)), c.kept)
            << c.text << " in " << c.room;
        // The same into a field of that room and a terminator, from a field
        // as wide as the text.
        std::vector<char> field(c.room + 1, 'X');
        // The source length is the whole text, so only the room decides the cut.
        CopyFixedText(field.data(), field.size(), c.text, length);
        EXPECT_STREQ(field.data(), c.kept) << c.text << " in " << c.room;
        EXPECT_EQ(field.back(), '\0');
    }
}

TEST(WireReader, AFieldWiderThanItsRoomIsReadInWholeCharacters)
{
    const std::string name = "東京本社ビル";
    std::vector<uint8_t> data(name.begin(), name.end());
    WireReader r(data.data(), data.size());
    char text[11];
    // The field spans all 18 bytes, but 11 chars of room hold ten bytes. Three characters take
    // nine bytes, so the fourth, which would end at byte 12, is dropped.
    r.Text(text, sizeof text, data.size());
    EXPECT_STREQ(text, "東京本");
    EXPECT_FALSE(r.Short());
}

} // namespace
