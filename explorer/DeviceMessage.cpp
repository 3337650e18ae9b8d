/*
 * Writes the explorer's requests and reads the devices' replies, each a message header followed by
 * a body whose size is fixed by its code. EncodeDeviceMessage and DecodeDeviceMessage both work at
 * a caller's cursor. They check that the whole message fits before touching anything, advance the
 * cursor only on success, and return the bytes used or 0. Port queries send MD4 digests of the
 * user and password, while a change of address sends both fields' 16 bytes unchanged.
 * MakeDiscoverRecord turns a decoded discovery reply into the record the tree takes, with the
 * address the datagram came from.
 */
#include "explorer/DeviceMessage.h"

#include "codecs/ByteOrder.h"
#include "codecs/Md4.h"

#include <cstring>

namespace morrik
{

namespace
{

// Size of each credential field and of an MD4 digest, so a digest replaces its field byte for
// byte.
constexpr uint32_t kFieldSize = 16;

// The body a request of `code` writes; 0 for a code the explorer never sends.
uint32_t RequestBodySize(uint16_t code)
{
    // A zero here makes EncodeDeviceMessage refuse the request before anything is written.
    switch (code) {
    case MSG_DISCOVER:
        return DISCOVER_LENGTH;
    case MSG_CHANGE_IP:
        return CHANGE_IP_LENGTH;
    case MSG_PORT_PAIR:
    case MSG_EXTRA_PORT:
        return PORT_QUERY_LENGTH;
    default:
        return 0;
    }
}

// The body a reply of `code` must bring before it is read; 0 for a code the
// explorer does not read.
uint32_t ReplyBodySize(uint16_t code)
{
    switch (code) {
    case RES_DISCOVER:
        return DISCOVER_REPLY_LENGTH;
    case RES_DISCOVER_EX:
        return DISCOVER_REPLY_EX_LENGTH;
    case RES_PORT_PAIR:
    case RES_EXTRA_PORT:
        return PORT_REPLY_LENGTH;
    default:
        return 0;
    }
}

// A credential field as a text of at most 15 characters in a zeroed
// 16-byte buffer, which the port queries send as its digest.
void PutDigest(uint8_t* buffer, uint32_t* cursor, const char* field)
{
    // Only the first 15 characters count and the 16th byte stays zero. "admin" is hashed as its 5
    // bytes plus 11 zeros, and a 20-character name as its first 15 plus one zero.
    uint8_t padded[kFieldSize] = {};
    size_t n = 0;
    while (n < kFieldSize - 1 && field[n] != '\0')
        ++n;
    std::memcpy(padded, field, n);
    uint8_t digest[kFieldSize];
    MD4Digest(padded, sizeof padded, digest);
    NetPutBytes(buffer, cursor, digest, sizeof digest);
}

} // namespace

size_t EncodeDeviceMessage(uint8_t* buffer, size_t capacity, uint32_t* cursor, const DEVICE_REQUEST& request)
{
    const uint32_t body = RequestBodySize(request.wCode);
    // The cursor is compared first so the subtraction cannot wrap. With capacity 100 and cursor
    // 90, header and body must fit in 10 bytes.
    if (body == 0 || *cursor > capacity || capacity - *cursor < NET_MSG_HEADER_SIZE + body)
        return 0;
    InitNetByteOrder();
    uint32_t at = *cursor;
    // The header's length and second word are sent as the request gives them; nothing here derives
    // them from the body.
    NetPutHeader(buffer, &at, NET_MSG_HEADER { request.wCode, request.wWord2, request.dwLength });
    switch (request.wCode) {
    case MSG_DISCOVER:
        NetPutU32(buffer, &at, DISCOVERY_MAGIC);
        break;
    case MSG_CHANGE_IP:
        NetPutBytes(buffer, &at, request.szUser, kFieldSize);
        NetPutBytes(buffer, &at, request.szPassword, kFieldSize);
        NetPutU32(buffer, &at, request.dwNewAddress);
        NetPutBytes(buffer, &at, request.byMac, sizeof request.byMac);
        break;
    // Reached only for MSG_PORT_PAIR and MSG_EXTRA_PORT, since every other code was refused above.
    default: // the port queries
        PutDigest(buffer, &at, request.szUser);
        PutDigest(buffer, &at, request.szPassword);
        break;
    }
    const size_t written = at - *cursor;
    *cursor = at;
    return written;
}

size_t DecodeDeviceMessage(const uint8_t* buffer, size_t size, uint32_t* cursor, DEVICE_REPLY* reply)
{
    if (*cursor > size || size - *cursor < NET_MSG_HEADER_SIZE)
        return 0;
    WireReader in(buffer, size, WireReader::Network, *cursor);
    const NET_MSG_HEADER header = in.Header();
    const uint32_t body = ReplyBodySize(header.msgId);
    // A datagram shorter than its code's body is refused whole, before any
    // of the body is read.
    if (body == 0 || in.Remaining() < body)
        return 0;
    // Nothing of *reply is written until the size check passes, so a refused datagram leaves both
    // it and *cursor unchanged.
    reply->wCode = header.msgId;
    reply->wStatus = header.word2;
    reply->dwLength = header.length;
    switch (header.msgId) {
    case RES_DISCOVER:
    case RES_DISCOVER_EX:
        in.Bytes(reply->model, sizeof reply->model);
        in.Bytes(reply->version1, sizeof reply->version1);
        in.Bytes(reply->version2, sizeof reply->version2);
        in.Bytes(reply->serial, sizeof reply->serial);
        reply->dwAddress = in.U32();
        // Only the extended reply has a port between the address and the MAC; for the plain one
        // dwPort is not written.
        if (header.msgId == RES_DISCOVER_EX)
            reply->dwPort = in.U32();
        in.Bytes(reply->mac, sizeof reply->mac);
        in.Bytes(reply->text, sizeof reply->text);
        break;
    default: // the port replies
        reply->dwValue1 = in.U32();
        reply->dwValue2 = in.U32();
        break;
    }
    const size_t read = in.Offset() - *cursor;
    *cursor = uint32_t(in.Offset());
    return read;
}

bool MakeDiscoverRecord(const DEVICE_REPLY& reply, uint32_t sourceAddress, RES_DISCOVER_OVEL* record)
{
    if (reply.wCode != RES_DISCOVER && reply.wCode != RES_DISCOVER_EX)
        return false;
    std::memset(record, 0, sizeof *record);
    std::memcpy(record->model, reply.model, sizeof record->model);
    std::memcpy(record->version1, reply.version1, sizeof record->version1);
    std::memcpy(record->version2, reply.version2, sizeof record->version2);
    std::memcpy(record->serial, reply.serial, sizeof record->serial);
    // The record takes the datagram's source address, not the address the reply reports in
    // dwAddress.
    record->ipAddress = sourceAddress;
    std::memcpy(record->mac, reply.mac, sizeof record->mac);
    std::memcpy(record->title, reply.text, sizeof record->title);
    // A plain reply gives port 0.
    record->port = reply.wCode == RES_DISCOVER_EX ? reply.dwPort : 0;
    return true;
}

} // namespace morrik
