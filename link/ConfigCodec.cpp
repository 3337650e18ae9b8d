/*
 * Encodes configuration requests into network messages and decodes replies into fixed-size
 * records. Both directions look the command up in the catalogue. Entries whose layout text starts
 * with '!' use the hand-written codecs here, and all others go through EncodeLayout and
 * DecodeLayout. Several decoders allocate lists with calloc and store a struct holding the
 * pointers into the record. FreeConfigReplyLists releases them, and it must run before the same
 * record is decoded into again, because DecodeRecord zeroes the whole record and the pointers with
 * it. A 0x1104 reply sets the revision that later layout calls are given.
 */
#include "link/ConfigCodec.h"

#include "codecs/Md4.h"
#include "device/DeviceFamily.h"
#include "link/ConfigBlock.h"
#include "link/ConfigCatalogue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{

// The discovery request is the one command sent without the two credential digests.
constexpr uint16_t kDiscovery = 0x0101;
constexpr uint16_t kDvrSecondWord = 22;
// The revision is taken only from a 0x1104 reply of exactly this length, as the two bytes at
// kRevisionOffset.
constexpr uint32_t kRevisionReplyLength = 154;
constexpr uint32_t kRevisionOffset = 152; // after the title of 0x1104
constexpr size_t kUserFieldSize = 16;

// 0x0331 to 0x0334: groups of 0x0324 / 0x0326 records behind one count byte.
constexpr uint32_t kListEntries = 16;
// Where the groups and entries of a PTZ list lie inside the record frame. On the wire each entry
// is its value word, an optional extra word, then its 24 name bytes.
struct ListShape {
    uint32_t groupOffset; // first group, from the frame
    uint32_t groupSize;
    uint32_t entryOffset; // first entry, from the group
    uint32_t entrySize;
    bool extraWord; // an entry carries a 32-bit after its value
};
// The sizes add up: 1 + 16 × 25 = 401 bytes per group, and for the wide shape 4 + 16 × 32 = 516.
constexpr ListShape kPtzShape { 1, 401, 1, 25, false };
constexpr ListShape kPtzShapeEx { 4, 516, 4, 32, true };

void WriteCredential(WireWriter& out, const char* text)
{
    // The text is cut at 16 bytes and zero-padded, and the digest covers the whole 16-byte field.
    // So "ab" is hashed as "ab" followed by 14 zeros, and a 16-byte text needs no terminator.
    uint8_t field[kUserFieldSize] = {};
    size_t n = 0;
    while (n < kUserFieldSize && text[n] != '\0')
        ++n;
    std::memcpy(field, text, n);
    uint8_t digest[16];
    MD4Digest(field, sizeof field, digest);
    out.Bytes(digest, sizeof digest);
}

// Frames that follow the gap start at CONFIG_REQUEST_PARAMS, and the others at
// CONFIG_REPLY_FIELDS.
uint8_t* Frame(uint8_t* record, bool afterGap)
{
    return record + (afterGap ? CONFIG_REQUEST_PARAMS : CONFIG_REPLY_FIELDS);
}

uint32_t GroupRoom(const ListShape& shape, size_t frameRoom)
{
    // How many whole groups fit after the first group's offset. A frame room of 2000 holds (2000 −
    // 1) / 401 = 4 groups of the plain shape.
    return static_cast<uint32_t>((frameRoom - shape.groupOffset) / shape.groupSize);
}

void EncodeWideLists(const uint8_t* frame, size_t frameRoom, const ListShape& shape, WireWriter& out)
{
    // The group count is capped by the count byte and by the room. The entry count comes from the
    // first group's count byte, capped at 16, and is used for every group.
    uint32_t n = std::min<uint32_t>(frame[0], GroupRoom(shape, frameRoom));
    const uint8_t* group = frame + shape.groupOffset;
    uint32_t m = n ? std::min<uint32_t>(group[0], kListEntries) : 0;
    out.U32(n);
    out.U32(m);
    for (uint32_t g = 0; g < n; ++g, group += shape.groupSize) {
        for (uint32_t e = 0; e < m; ++e) {
            const uint8_t* entry = group + shape.entryOffset + e * shape.entrySize;
            // The value after the 24 name bytes goes out first on the wire.
            out.U32(entry[24]);
            if (shape.extraWord) {
                uint32_t extra;
                std::memcpy(&extra, entry + 28, 4);
                out.U32(extra);
            }
            out.Bytes(entry, 24);
        }
    }
}

void DecodeWideLists(uint8_t* frame, size_t frameRoom, const ListShape& shape, WireReader& in)
{
    uint32_t n = in.U32();
    uint32_t wireM = in.U32();
    uint32_t m = std::min(wireM, kListEntries);
    // Each entry takes 28 wire bytes, or 32 with the extra word.
    size_t entryWire = (shape.extraWord ? 8 : 4) + 24;
    // Capped at 255 because the count is stored back in a single byte.
    n = std::min({ n, GroupRoom(shape, frameRoom), 255u });
    // Groups are also limited to those the body still holds: with M of 3 in the plain shape, each
    // group needs 84 bytes.
    if (wireM)
        n = std::min<uint32_t>(n, static_cast<uint32_t>(in.RecordsLeft(entryWire * wireM)));
    frame[0] = static_cast<uint8_t>(n);
    uint8_t* group = frame + shape.groupOffset;
    for (uint32_t g = 0; g < n; ++g, group += shape.groupSize) {
        // Every group stores the same capped entry count.
        group[0] = static_cast<uint8_t>(m);
        for (uint32_t e = 0; e < m; ++e) {
            uint8_t* entry = group + shape.entryOffset + e * shape.entrySize;
            entry[24] = static_cast<uint8_t>(in.U32());
            if (shape.extraWord) {
                uint32_t extra = in.U32();
                std::memcpy(entry + 28, &extra, 4);
            }
            in.Bytes(entry, 24);
        }
        // Entries beyond the group's room are passed over: the next group
        // starts after all M of this one.
        in.Skip(entryWire * (wireM - m));
    }
}

// A zeroed block of count x size bytes, or null for none.
uint8_t* AllocateList(size_t count, size_t size)
{
    // A zero count yields null, and so does a failed calloc. Callers read null as no list.
    if (count == 0 || size == 0)
        return nullptr;
    return static_cast<uint8_t*>(std::calloc(count, size));
}

// Reads up to `count` records of `size` bytes into a new block; the count
// was bounded by the body before.
uint8_t* ReadList(WireReader& in, size_t count, size_t size)
{
    uint8_t* list = AllocateList(count, size);
    if (list)
        in.Bytes(list, count * size);
    return list;
}

template <typename T> void Store(uint8_t* frame, const T& value)
{
    // Copies the struct's bytes into the frame, so the frame needs no alignment.
    std::memcpy(frame, &value, sizeof value);
}

void DecodeRules(uint8_t* frame, WireReader& in)
{
    CFG_DST_RULES rules {};
    uint32_t count = in.U32();
    // On the wire, all names come first, then all rules, 64 + 15 bytes per rule. The count is
    // capped at the number of rules the remaining body can hold.
    rules.count = static_cast<uint32_t>(std::min<size_t>(count, in.RecordsLeft(64 + 15)));
    rules.names = ReadList(in, rules.count, 64);
    rules.rules = ReadList(in, rules.count, 15);
    Store(frame, rules);
}

void DecodeNameLists(uint8_t* frame, WireReader& in)
{
    CFG_NAME_LISTS lists {};
    for (int i = 0; i < 4; ++i) {
        // The fourth list is bounded at 19 bytes per item, so that its 3-byte extras, read after
        // all four lists, fit as well.
        size_t recordSize = i == 3 ? 16 + 3 : 16;
        uint8_t count = in.U8();
        lists.list[i].count = static_cast<uint8_t>(std::min<size_t>(count, in.RecordsLeft(recordSize)));
        lists.list[i].items = ReadList(in, lists.list[i].count, 16);
    }
    lists.extra = ReadList(in, lists.list[3].count, 3);
    Store(frame, lists);
}

void DecodeParamReply(uint8_t* frame, uint32_t bodyLength, WireReader& in)
{
    CFG_PARAM_REPLY reply {};
    // A 16-bit size that must fit both the declared body after the size word and the bytes
    // actually present.
    uint32_t n = in.U16();
    // A size the body cannot hold reads as none.
    if (bodyLength < 2 || n > bodyLength - 2 || n > in.Remaining())
        n = 0;
    reply.size = static_cast<uint16_t>(n);
    reply.data = ReadList(in, n, 1);
    Store(frame, reply);
}

void DecodeStatusText(uint8_t* frame, WireReader& in)
{
    CFG_STATUS_TEXT status {};
    status.value = in.U32();
    uint32_t size = in.U32();
    // The size is capped by the bytes left. The block is one byte longer and zeroed, so the text
    // is always terminated, and a size of 0 still allocates one byte.
    status.size = static_cast<uint32_t>(std::min<size_t>(size, in.Remaining()));
    status.text = static_cast<char*>(std::calloc(status.size + 1, 1));
    if (status.text)
        in.Bytes(status.text, status.size);
    else
        status.size = 0;
    Store(frame, status);
}

void DecodeStreamList(uint8_t* frame, WireReader& in)
{
    // An id of all ones marks an entry that is skipped: its other 12 bytes are passed over and no
    // entry is stored, so list.count can end below n. Each wire entry is 4 + 2 + 2 + 1 + 1 + 2 + 4
    // = 16 bytes.
    constexpr uint32_t kSkipped = 0xFFFFFFFF;
    CFG_STREAM_LIST list {};
    uint32_t count = in.U32();
    size_t n = std::min<size_t>(count, in.RecordsLeft(16));
    list.entries = reinterpret_cast<CFG_STREAM_ENTRY*>(AllocateList(n, sizeof(CFG_STREAM_ENTRY)));
    if (!list.entries)
        n = 0;
    for (size_t i = 0; i < n; ++i) {
        uint32_t id = in.U32();
        if (id == kSkipped) {
            in.Skip(12);
            continue;
        }
        CFG_STREAM_ENTRY& e = list.entries[list.count++];
        e.id = id;
        e.a = in.U16();
        e.b = in.U16();
        e.c = in.U8();
        e.d = in.U8();
        e.e = in.U16();
        e.f = in.U32();
    }
    Store(frame, list);
}

// Returns false for a command with no special encoding; the caller does not check the result.
bool EncodeSpecial(uint16_t command, const uint8_t* params, size_t room, WireWriter& out)
{
    switch (command) {
    case 0x0332:
        EncodeWideLists(params, room, kPtzShape, out);
        return true;
    case 0x0334:
        EncodeWideLists(params, room, kPtzShapeEx, out);
        return true;
    case 0x0B06: {
        CFG_PARAM_REQUEST request;
        // The request struct is copied out of the parameter bytes, which may be unaligned. A null
        // data pointer sends `size` zero bytes instead.
        std::memcpy(&request, params, sizeof request);
        out.U16(request.group);
        out.U16(request.item);
        out.U16(request.size);
        if (request.data)
            out.Bytes(request.data, request.size);
        else
            out.Zero(request.size);
        return true;
    }
    default:
        return false;
    }
}

bool DecodeSpecial(uint16_t replyId, uint8_t* frame, size_t room, uint32_t bodyLength, WireReader& in)
{
    switch (replyId) {
    case 0x110F:
        DecodeRules(frame, in);
        return true;
    case 0x1331:
        DecodeWideLists(frame, room, kPtzShape, in);
        return true;
    case 0x1333:
        DecodeWideLists(frame, room, kPtzShapeEx, in);
        return true;
    case 0x1705:
        DecodeNameLists(frame, in);
        return true;
    case 0x1B06:
        DecodeParamReply(frame, bodyLength, in);
        return true;
    case 0x1E05:
        DecodeStatusText(frame, in);
        return true;
    case 0x1E07:
        DecodeStreamList(frame, in);
        return true;
    default:
        return false;
    }
}

// Returns the bytes consumed and advances *pos by the same amount. It returns 0 without moving
// *pos when the header is short or the reply id is unknown. The record is zeroed first in every
// case, and the three header words take its first 8 bytes.
uint32_t DecodeRecord(const uint8_t* buf, size_t size, uint32_t* pos, uint8_t* record, uint16_t* revision)
{
    InitNetByteOrder();
    std::memset(record, 0, CONFIG_RECORD_SIZE);
    // *pos is checked against size first, so the subtraction cannot wrap.
    if (*pos > size || size - *pos < NET_MSG_HEADER_SIZE)
        return 0;
    const uint8_t* msg = buf + *pos;
    WireReader head(msg, NET_MSG_HEADER_SIZE);
    uint16_t replyId = head.U16();
    uint16_t status = head.U16();
    uint32_t length = head.U32();
    std::memcpy(record, &replyId, 2);
    std::memcpy(record + 2, &status, 2);
    std::memcpy(record + 4, &length, 4);

    // A reply id is its request id plus CONFIG_REPLY_OFFSET. Ids below the offset have no entry.
    const ConfigCommand* entry = replyId >= CONFIG_REPLY_OFFSET
        ? FindConfigCommand(static_cast<uint16_t>(replyId - CONFIG_REPLY_OFFSET))
        : nullptr;
    if (!entry || !entry->reply)
        return 0;

    // The reader sees the declared length clipped to the bytes present, while the decoders still
    // get the declared length as the body length.
    size_t available = std::min<size_t>(length, size - *pos - NET_MSG_HEADER_SIZE);
    WireReader in(msg + NET_MSG_HEADER_SIZE, available);
    uint8_t* recordEnd = record + CONFIG_RECORD_SIZE;
    // Special replies always start at the reply fields, never after the gap.
    if (entry->reply[0] == '!') {
        uint8_t* frame = Frame(record, false);
        DecodeSpecial(replyId, frame, static_cast<size_t>(recordEnd - frame), length, in);
    } else {
        uint8_t* frame = Frame(record, entry->replyLayout.afterGap);
        DecodeLayout(entry->replyLayout, frame, recordEnd, length, revision ? *revision : 0, in);
        // The revision becomes 0 unless the reply has exactly the revision length.
        if (replyId == 0x1104 && revision) {
            uint16_t told = 0;
            if (length == kRevisionReplyLength)
                std::memcpy(&told, frame + kRevisionOffset, 2);
            *revision = told;
        }
    }
    // Only what the decoders actually read counts, so if a layout reads 100 of 120 declared body
    // bytes, *pos moves past the header plus 100.
    uint32_t consumed = static_cast<uint32_t>(NET_MSG_HEADER_SIZE + std::min<size_t>(in.Offset(), available));
    *pos += consumed;
    return consumed;
}

} // namespace

// Writes the header at *pos and then, for a nonzero length, the credentials and parameters. It
// returns the bytes written and advances *pos, or returns 0 and leaves *pos. For a recorder it
// changes request->secondWord as a side effect.
uint32_t EncodeConfigRequest(
    uint8_t* buf, size_t capacity, uint32_t* pos, ConfigRequest* request, uint32_t family, uint16_t revision)
{
    InitNetByteOrder();
    // Requests to a recorder carry 22 in the header's second word.
    if (family == DEVICE_FAMILY_DVR)
        request->secondWord = kDvrSecondWord;
    NET_MSG_HEADER header { request->command, request->secondWord, request->length };

    WireWriter out(buf, capacity, *pos);
    out.U16(header.msgId);
    out.U16(header.word2);
    out.U32(header.length);
    if (request->length != 0) {
        const ConfigCommand* entry = FindConfigCommand(request->command);
        if (!entry || !entry->request)
            return 0;
        if (request->command != kDiscovery) {
            WriteCredential(out, request->user);
            WriteCredential(out, request->password);
        }
        const uint8_t* params = request->params;
        const uint8_t* recordEnd = reinterpret_cast<const uint8_t*>(request) + CONFIG_RECORD_SIZE;
        // Special encoders are bounded by the size of the params array, and layouts by the end of
        // the record.
        if (entry->request[0] == '!')
            EncodeSpecial(request->command, params, sizeof request->params, out);
        else
            EncodeLayout(entry->requestLayout, params, recordEnd, request->length, revision, out);
    }
    // The writer reports an overflow of `capacity` here, and nothing is committed to *pos.
    if (out.Failed())
        return 0;
    uint32_t written = out.Offset() - *pos;
    *pos = out.Offset();
    return written;
}

uint32_t DecodeConfigReply(
    const uint8_t* buf, size_t size, uint32_t* pos, ConfigReply* reply, uint16_t* revision)
{
    // Both overloads decode into the same CONFIG_RECORD_SIZE bytes and differ only in how the
    // caller views the record.
    return DecodeRecord(buf, size, pos, reinterpret_cast<uint8_t*>(reply), revision);
}

uint32_t DecodeConfigReply(
    const uint8_t* buf, size_t size, uint32_t* pos, ConfigRequest* record, uint16_t* revision)
{
    return DecodeRecord(buf, size, pos, reinterpret_cast<uint8_t*>(record), revision);
}

void PrepareConfigRequest(ConfigRequest* request, uint16_t command, uint32_t length, const char* password)
{
    std::memset(request, 0, CONFIG_RECORD_SIZE);
    request->command = command;
    request->length = length;
    std::memcpy(request->user, CONFIG_ADMIN_USER, sizeof CONFIG_ADMIN_USER);
    // A null password leaves the field zeroed from the memset.
    if (password)
        CopyFixedText(request->password, sizeof request->password, password, std::strlen(password));
}

const uint8_t* ConfigReplyFields(const ConfigReply& reply)
{
    const ConfigCommand* entry = reply.command >= CONFIG_REPLY_OFFSET
        ? FindConfigCommand(static_cast<uint16_t>(reply.command - CONFIG_REPLY_OFFSET))
        : nullptr;
    // An unknown command falls back to the reply fields offset.
    const bool afterGap = entry && entry->replyLayout.afterGap;
    return reinterpret_cast<const uint8_t*>(&reply)
        + (afterGap ? CONFIG_REQUEST_PARAMS : CONFIG_REPLY_FIELDS);
}

void FreeConfigReplyLists(ConfigReply* reply)
{
    uint8_t* frame = reply->body;
    // Each case copies the stored struct out, frees its blocks and stores it back zeroed, so a
    // second call finds null pointers and frees nothing twice. Replies without lists are left as
    // they are.
    switch (reply->command) {
    case 0x110F: {
        CFG_DST_RULES rules;
        std::memcpy(&rules, frame, sizeof rules);
        std::free(rules.names);
        std::free(rules.rules);
        rules = {};
        Store(frame, rules);
        break;
    }
    case 0x1705: {
        CFG_NAME_LISTS lists;
        std::memcpy(&lists, frame, sizeof lists);
        for (auto& l : lists.list)
            std::free(l.items);
        std::free(lists.extra);
        lists = {};
        Store(frame, lists);
        break;
    }
    case 0x1B06: {
        CFG_PARAM_REPLY p;
        std::memcpy(&p, frame, sizeof p);
        std::free(p.data);
        p = {};
        Store(frame, p);
        break;
    }
    case 0x1E05: {
        CFG_STATUS_TEXT s;
        std::memcpy(&s, frame, sizeof s);
        std::free(s.text);
        s = {};
        Store(frame, s);
        break;
    }
    case 0x1E07: {
        CFG_STREAM_LIST l;
        std::memcpy(&l, frame, sizeof l);
        std::free(l.entries);
        l = {};
        Store(frame, l);
        break;
    }
    default:
        break;
    }
}

bool ReadConfigReply(const ReplyReader& read, uint8_t* buf, size_t headerSize, size_t capacity)
{
    if (headerSize > capacity || !read(buf, uint32_t(headerSize)))
        return false;
    // A header size below the message header is read and accepted without looking for a body.
    if (headerSize < NET_MSG_HEADER_SIZE)
        return true;
    // A header whose length word has 40 in its low half gives a body of 40 bytes.
    const uint32_t length = ConfigReplySize(buf) - NET_MSG_HEADER_SIZE;
    // The header and body together must fit in the buffer, or nothing more is read.
    if (headerSize + length > capacity)
        return false;
    return read(buf + headerSize, length);
}

// Only the low 16 bits of the 32-bit length word count, so a declared 0x00010010 gives a body of
// 16 bytes.
uint32_t ConfigReplySize(const uint8_t* buf)
{
    // The low half of the header's length word.
    return NET_MSG_HEADER_SIZE + WireReader(buf + 6, 2).U16();
}
