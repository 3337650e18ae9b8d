/*
 * Builds the camera's requests and reads its replies as byte-level functions. A request's body is
 * written from offset HEADER_SIZE first, and PutHeader then fills the header with the body length
 * the write cursor reached. Credentials travel as MD4 digests of 16-byte zero-padded fields made
 * by DigestField. Replies come whole through ReadWholeReply, and their bodies go to ParseFrame,
 * ParseVersion or ParsePtzInfo, which read through WireReader within the length given. The record
 * from ParsePtzInfo belongs to the caller until FreePtzInfo.
 */
#include "stream/plinto/StreamCodec.h"

#include "codecs/ByteOrder.h"
#include "codecs/Md4.h"
#include "device/DeviceHelpers.h"

#include <algorithm>
#include <cstring>

namespace plinto
{

namespace
{

// Frame information in a frame reply: the 16-bit length L, then 32 bytes.
constexpr uint32_t kFrameInfoEnd = 2 + 32;

// Writes the digest of the user name and then the digest of the password, 32 bytes in all, so *at
// advances by 32.
void PutDigestPair(uint8_t* out, uint32_t* at, const char* user, const char* password)
{
    uint8_t digest[16];
    DigestField(user, digest);
    NetPutBytes(out, at, digest, 16);
    DigestField(password, digest);
    NetPutBytes(out, at, digest, 16);
}

// The stream-parameter block, the same in the start and the change
// request; its second byte never goes out.
template <class Parm> void PutParameters(uint8_t* out, uint32_t* at, const Parm& p)
{
    // Fourteen bytes in all: four single bytes, two 32-bit values and one 16-bit value.
    NetPutU8(out, at, p.byChannel);
    NetPutU8(out, at, 0);
    NetPutU8(out, at, p.byParm1);
    NetPutU8(out, at, p.byParm2);
    NetPutU32(out, at, p.dwParm3);
    NetPutU32(out, at, p.dwParm4);
    NetPutU16(out, at, p.wParm5);
}

} // namespace

// Writes id, status and length at offsets 0, 2 and 4, always from the start of out, so it can run
// after the body is already in place.
void PutHeader(uint8_t* out, WORD id, WORD status, uint32_t length)
{
    uint32_t at = 0;
    NetPutU16(out, &at, id);
    NetPutU16(out, &at, status);
    NetPutU32(out, &at, length);
}

MsgHeader GetHeader(const uint8_t* in)
{
    // Reads the fields back in the order PutHeader writes them.
    WireReader r(in, HEADER_SIZE);
    MsgHeader h;
    h.id = r.U16();
    h.status = r.U16();
    h.length = r.U32();
    return h;
}

void DigestField(const char* text, uint8_t digest[16])
{
    // Zeroing first pads a short text, and strnlen stops at 16, so a 20-character text is digested
    // by its first 16 characters and a null text by the zeroed field.
    uint8_t field[16] = {};
    if (text)
        std::memcpy(field, text, strnlen(text, sizeof field));
    MD4Digest(field, sizeof field, digest);
}

uint32_t MarshalRequest(const tagOnLineMsgType& msg, uint8_t* out)
{
    // The body starts at offset 8 and the header is written last, once the length is known. The
    // body sizes are 32 for version and channel information, 46 for start, 14 for change, 0 for
    // stop and install, 4 for output control and PTZ information, and 2 for the frame
    // acknowledgement.
    uint32_t at = HEADER_SIZE;
    const auto& p = msg.parm;
    switch (msg.wMsgId) {
    case MSG_VERSION:
    case MSG_CHANNEL_INFO:
        PutDigestPair(out, &at, p.user.szUserName, p.user.szPassword);
        break;
    case MSG_START_SERVICE:
        // The texts may fill their fields without a terminator.
        {
            // Copying 16 bytes into zeroed 17-byte buffers always leaves a zero byte at the end.
            char user[17] = {}, password[17] = {};
            std::memcpy(user, p.service.szUserName, 16);
            std::memcpy(password, p.service.szPassword, 16);
            PutDigestPair(out, &at, user, password);
        }
        PutParameters(out, &at, p.service);
        break;
    case MSG_CHANGE_SERVICE:
        PutParameters(out, &at, p.change);
        break;
    case MSG_STOP_SERVICE:
    case MSG_INSTALL_INFO:
        break;
    case MSG_OUTPUT_CONTROL:
    case MSG_PTZ_INFO:
        NetPutU32(out, &at, p.dwValue);
        break;
    case MSG_FRAME_ACK:
        NetPutU16(out, &at, p.wValue);
        break;
    default:
        // An unlisted id returns 0 without writing a header.
        return 0;
    }
    // A request's status is always 0.
    PutHeader(out, msg.wMsgId, 0, at - HEADER_SIZE);
    return at;
}

uint32_t MarshalPasswordRequest(const tagReqPasswordParm& parm, uint8_t* out)
{
    // The body is 48 bytes: the digests of the name and the old password, then the new password as
    // 16 scrambled bytes rather than a digest. With the header that is 56 bytes.
    uint32_t at = HEADER_SIZE;
    char user[17] = {}, old[17] = {};
    std::memcpy(user, parm.szUserName, 16);
    std::memcpy(old, parm.szOldPassword, 16);
    PutDigestPair(out, &at, user, old);
    uint8_t scrambled[16];
    std::memcpy(scrambled, parm.szNewPassword, 16);
    ScramblePassword(scrambled);
    NetPutBytes(out, &at, scrambled, 16);
    PutHeader(out, MSG_CHANGE_PASSWORD, 0, at - HEADER_SIZE);
    return at;
}

bool FrameSize(BYTE kind, bool ntsc, WORD* width, WORD* height)
{
    static constexpr WORD kWidth[] = { 92, 180, 360, 720, 720 };
    static constexpr WORD kPal[] = { 72, 144, 288, 288, 576 };
    static constexpr WORD kNtsc[] = { 60, 121, 243, 243, 486 };
    // Kinds 0 to 4 index the tables, and NTSC selects the second height table. For example, kind 2
    // gives 360 x 243 under NTSC and 360 x 288 under PAL.
    if (kind > 4)
        return false;
    *width = kWidth[kind];
    *height = ntsc ? kNtsc[kind] : kPal[kind];
    return true;
}

bool ParseFrame(const uint8_t* body, uint32_t length, tagONLINEFRAME* slot)
{
    // The 34 bytes cover every field read below, so those reads stay inside the body.
    if (length < kFrameInfoEnd)
        return false;
    WireReader r(body, length);
    const uint32_t infoLength = r.U16();
    r.Skip(4);
    const BYTE info0 = r.U8();
    const BYTE kind = r.U8();
    r.Skip(2);
    const BYTE info16 = r.U8();
    r.Skip(2);
    const BYTE info17 = r.U8();
    const DWORD info20 = r.U32();
    r.Skip(8);
    const uint32_t payloadLength = r.U32();
    r.Skip(2);
    const WORD info36 = r.U16();
    // The payload follows the information its length announces, or the
    // fields read, whichever ends later.
    const uint32_t payloadStart = std::max<uint32_t>(2 + infoLength, kFrameInfoEnd);
    // With infoLength 40 the payload starts at 42, and with infoLength 10 it starts at 34. The
    // subtraction runs only once payloadStart is at most length, so it cannot wrap. Together the
    // checks keep the copy within the slot's room and within the body.
    if (payloadLength > FRAME_PAYLOAD_ROOM || payloadStart > length || payloadLength > length - payloadStart)
        return false;
    // Slot fields are written only after every check has passed.
    slot->byInfo0 = info0;
    slot->byKind = kind;
    slot->byInfo16 = info16;
    slot->byInfo17 = info17;
    slot->dwInfo20 = info20;
    slot->dwPayloadLength = payloadLength;
    slot->wInfo36 = info36;
    std::memcpy(slot->byPayload, body + payloadStart, payloadLength);
    // The flag word: little-endian at payload bytes 12-15, as stored.
    DWORD flags = 0;
    // Bytes past the payload count as zero. A 14-byte payload supplies only bytes 12 and 13, so
    // bit 19 is clear and the frame counts as NTSC.
    for (uint32_t i = 0; i < 4 && 12 + i < payloadLength; ++i)
        flags |= DWORD(slot->byPayload[12 + i]) << (8 * i);
    const bool ntsc = (flags & (1u << 19)) == 0;
    slot->nNtsc = ntsc ? 1 : 0;
    // Rotated only when bits 24-25 hold 2, as in flags 0x02000000.
    slot->nRotated = ((flags >> 24) & 3) == 2 ? 1 : 0;
    // The result is not checked, so a kind above 4 leaves the slot's width and height as they
    // were.
    FrameSize(kind, ntsc, &slot->wWidth, &slot->wHeight);
    return true;
}

bool ReadWholeReply(const ReplyReader& read, MsgHeader* header, uint8_t* body, uint32_t room)
{
    uint8_t head[HEADER_SIZE];
    // The header is read first so that its length decides how much body to read. A body larger
    // than room is not read, and the function returns false.
    if (!read(head, HEADER_SIZE))
        return false;
    *header = GetHeader(head);
    return header->length <= room && read(body, header->length);
}

void ParseVersion(const uint8_t* body, uint32_t length, tagONLINEVERSION2* version)
{
    WireReader r(body, length);
    // The second text comes first in the body.
    r.Bytes(version->szText2, sizeof version->szText2);
    r.Bytes(version->szText1, sizeof version->szText1);
}

tagPTZINFO* ParsePtzInfo(const uint8_t* body, uint32_t length)
{
    constexpr size_t kEntry1 = 28, kEntry2 = 32;
    WireReader r(body, length);
    const uint32_t count1 = r.U32();
    // Each count is checked against the records left (28 bytes per first entry, 32 per second)
    // before anything sized by it is allocated. For example, a count1 of 2 needs 56 bytes after
    // the count.
    if (r.Short() || count1 > r.RecordsLeft(kEntry1))
        return nullptr;
    auto* info = new tagPTZINFO {};
    info->nCount1 = int(count1);
    if (count1) {
        info->pList1 = new tagPTZINFOENTRY1[count1] {};
        for (uint32_t i = 0; i < count1; ++i) {
            info->pList1[i].dwValue = r.U32();
            r.Bytes(info->pList1[i].szName, sizeof info->pList1[i].szName);
        }
    }
    const uint32_t count2 = r.U32();
    if (r.Short() || count2 > r.RecordsLeft(kEntry2)) {
        // A bad second count frees the record together with its first list.
        FreePtzInfo(info);
        return nullptr;
    }
    info->nCount2 = int(count2);
    if (count2) {
        info->pList2 = new tagPTZINFOENTRY2[count2] {};
        for (uint32_t i = 0; i < count2; ++i) {
            info->pList2[i].dwValue1 = r.U32();
            info->pList2[i].dwValue2 = r.U32();
            r.Bytes(info->pList2[i].szName, sizeof info->pList2[i].szName);
        }
    }
    return info;
}

void FreePtzInfo(tagPTZINFO* info)
{
    // Null is accepted. A list with count 0 stays null in the zero-initialized record, and
    // delete[] of null does nothing.
    if (!info)
        return;
    delete[] info->pList1;
    delete[] info->pList2;
    delete info;
}

} // namespace plinto
