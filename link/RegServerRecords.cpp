/*
 * Encodes and decodes the registration server's messages: the 40-byte header, the 580-byte reply
 * record and the 596-byte query body. Every message is XORed with one key byte. DecodeDirHeader
 * takes the key from byte 13 and returns it, and DecodeDirRecord needs that key for the records
 * that follow. kReplyTexts fixes the order and widths of the leading texts, and both record
 * decoding and query encoding walk it. ParseDirectoryReply then turns a node's address and MAC
 * texts into bytes.
 */
#include "link/RegServerRecords.h"

#include "codecs/ByteOrder.h"
#include "device/DeviceHelpers.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace
{

// Three 4-byte words come first (offsets 0 to 11), then kind at 12 and the key at 13.
constexpr size_t kKeyByte = 13;

// The texts of a reply record, in wire order, with their widths.
struct TextField {
    size_t offset; // in RegServerRecord
    size_t width;
};
// The widths add up to 548. A reply adds 16 bytes of numbers and a 16-byte text, making 580. A
// query body adds 16 zero bytes and two 16-byte texts, making 596.
const TextField kReplyTexts[] = {
    { offsetof(RegServerRecord, szName), 68 },
    { offsetof(RegServerRecord, szModel), 16 },
    { offsetof(RegServerRecord, szText128), 128 },
    { offsetof(RegServerRecord, szText256), 256 },
    { offsetof(RegServerRecord, szKey32), 32 },
    { offsetof(RegServerRecord, szMac), 24 },
    { offsetof(RegServerRecord, szAddress), 24 },
};

// A text field's length up to its terminator or its width.
size_t FieldLength(const char* field, size_t width)
{
    // A field that fills its whole width without a terminator gives width, and nothing past it is
    // read.
    size_t n = 0;
    while (n < width && field[n] != '\0')
        ++n;
    return n;
}

} // namespace

uint8_t MakeScrambleKey(time_t now)
{
    // The result always lies in 1 to 127: now=254 gives 0+1=1, and now=126 gives 127.
    return static_cast<uint8_t>(now % 127 + 1);
}

void ScrambleBytes(uint8_t* data, size_t n, uint8_t key)
{
    // XOR is its own inverse, so the same call both scrambles and unscrambles.
    for (size_t i = 0; i < n; ++i)
        data[i] ^= key;
}

void EncodeDirHeader(uint8_t* buf, const REGSERVER_MSG_HEADER& header, uint8_t key)
{
    uint32_t o = 0;
    DirPutI32(buf, &o, header.marker1);
    DirPutU32(buf, &o, header.protocol);
    DirPutI32(buf, &o, header.marker2);
    DirPutU8(buf, &o, header.kind);
    // This zero becomes the key itself after scrambling, so byte 13 carries the key in the clear.
    DirPutU8(buf, &o, 0);
    DirPutU16(buf, &o, header.reserved);
    DirPutU32(buf, &o, header.flags);
    DirPutU32(buf, &o, header.bodyLength);
    DirPutU32(buf, &o, header.total);
    DirPutU32(buf, &o, header.start);
    DirPutU32(buf, &o, header.count);
    DirPutU32(buf, &o, header.reserved2);
    ScrambleBytes(buf, REGSERVER_HEADER_SIZE, key);
}

uint8_t DecodeDirHeader(const uint8_t* buf, REGSERVER_MSG_HEADER* header)
{
    // Byte 13 is read raw, before unscrambling, because the key is needed to unscramble.
    uint8_t key = buf[kKeyByte];
    uint8_t plain[REGSERVER_HEADER_SIZE];
    // The copy leaves the caller's buffer scrambled; buf must hold at least 40 bytes.
    std::memcpy(plain, buf, sizeof plain);
    ScrambleBytes(plain, sizeof plain, key);
    WireReader in(plain, sizeof plain, WireReader::Host);
    header->marker1 = in.I32();
    header->protocol = in.U32();
    header->marker2 = in.I32();
    header->kind = in.U8();
    header->key = in.U8();
    header->reserved = in.U16();
    header->flags = in.U32();
    header->bodyLength = in.U32();
    header->total = in.U32();
    header->start = in.U32();
    header->count = in.U32();
    header->reserved2 = in.U32();
    return key;
}

void DecodeDirRecord(const uint8_t* buf, uint8_t key, RegServerRecord* record)
{
    uint8_t plain[REGSERVER_RECORD_WIRE_SIZE];
    std::memcpy(plain, buf, sizeof plain);
    ScrambleBytes(plain, sizeof plain, key);
    // Clearing first leaves the fields a reply does not carry at zero, such as szKey16 and
    // szServerAddress.
    std::memset(record, 0, sizeof *record);
    WireReader in(plain, sizeof plain, WireReader::Host);
    char* base = reinterpret_cast<char*>(record);
    for (const TextField& f : kReplyTexts)
        in.Text(base + f.offset, f.width, f.width);
    // Each number is four bytes on the wire; these three keep only their low 16 bits.
    record->wNumber1 = static_cast<uint16_t>(in.U32());
    record->wNumber2 = static_cast<uint16_t>(in.U32());
    record->wNumber3 = static_cast<uint16_t>(in.U32());
    record->dwNumber4 = in.U32();
    in.Text(record->szText16, sizeof record->szText16, 16);
}

uint32_t EncodeDirQueryBody(uint8_t* buf, const RegServerRecord& query)
{
    uint32_t o = 0;
    const char* base = reinterpret_cast<const char*>(&query);
    for (const TextField& f : kReplyTexts) {
        size_t n = FieldLength(base + f.offset, f.width);
        DirPutBytes(buf, &o, base + f.offset, static_cast<uint32_t>(n));
        DirZeroFill(buf, &o, static_cast<uint32_t>(f.width - n));
    }
    // This is the 16 bytes where a reply record carries its four numbers.
    DirZeroFill(buf, &o, 16);
    size_t n = FieldLength(query.szText16, 16);
    DirPutBytes(buf, &o, query.szText16, static_cast<uint32_t>(n));
    DirZeroFill(buf, &o, static_cast<uint32_t>(16 - n));
    n = FieldLength(query.szKey16, 16);
    DirPutBytes(buf, &o, query.szKey16, static_cast<uint32_t>(n));
    DirZeroFill(buf, &o, static_cast<uint32_t>(16 - n));

    // Only these five texts set bits. Example: with a name and a MAC given, flags is
    // 0x01|0x20=0x21.
    uint32_t flags = 0;
    if (query.szName[0])
        flags |= REGSERVER_FLAG_NAME;
    if (query.szKey32[0])
        flags |= REGSERVER_FLAG_KEY32;
    if (query.szMac[0])
        flags |= REGSERVER_FLAG_MAC;
    if (query.szKey16[0])
        flags |= REGSERVER_FLAG_KEY16;
    if (query.szText16[0])
        flags |= REGSERVER_FLAG_TEXT16;
    return flags;
}

void UpperCaseText(char* text, size_t width)
{
    for (size_t i = 0; i < width && text[i]; ++i)
        text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
}

void ParseDirectoryReply(ZPT_NODE* node)
{
    // The extra byte leaves room for a terminator after a text that fills all 24 bytes.
    char address[sizeof node->szAddress + 1];
    CopyFixedText(address, sizeof address, node->szAddress, sizeof node->szAddress);
    const uint32_t value = ParseDottedAddress(address);
    for (int i = 0; i < 4; ++i)
        node->byAddress[i] = static_cast<uint8_t>(value >> (24 - 8 * i));

    // A MAC text that fills all 24 bytes loses its last character here.
    node->szMac[sizeof node->szMac - 1] = '\0';
    for (char* p = node->szMac; *p; ++p)
        *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    unsigned mac[6] = {};
    // Parts that sscanf cannot read stay 0, and values above 255 are cut to their low byte.
    std::sscanf(node->szMac, "%x:%x:%x:%x:%x:%x", &mac[0], &mac[1], &mac[2], &mac[3], &mac[4], &mac[5]);
    for (int i = 0; i < 6; ++i)
        node->byMac[i] = static_cast<uint8_t>(mac[i]);
}
