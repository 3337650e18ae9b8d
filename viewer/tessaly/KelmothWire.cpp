/*
 * Reads and writes the viewer protocol's messages: ReadKelmothHeader and WriteKelmothHeader
 * convert the 8-byte header to and from network byte order, and the other functions build on them.
 * A session builds the login request, reads the login reply with ReadLoginReply and takes the
 * challenge from that stored reply. It then reads each stream message into a reused buffer with
 * ReadStreamMessage, and ParseMediaFrame finds the video bytes inside a media body.
 */
#include "viewer/tessaly/KelmothWire.h"

#include "codecs/ByteOrder.h"

#include <cstring>

namespace tessaly
{

KelmothHeader ReadKelmothHeader(const uint8_t* bytes)
{
    // The reader is bounded to the 8 header bytes; type (2), status (2) and length (4) are taken
    // in that order.
    WireReader reader(bytes, KELMOTH_HEADER_SIZE);
    KelmothHeader header;
    header.type = reader.U16();
    header.status = reader.U16();
    header.length = reader.U32();
    return header;
}

void WriteKelmothHeader(uint8_t* bytes, const KelmothHeader& header)
{
    uint32_t offset = 0;
    NetPutU16(bytes, &offset, header.type);
    NetPutU16(bytes, &offset, header.status);
    NetPutU32(bytes, &offset, header.length);
}

namespace
{

void PutTextField(uint8_t* field, size_t width, const char* text)
{
    std::memset(field, 0, width);
    if (text)
        std::memcpy(field, text, strnlen(text, width));
}

} // namespace

void BuildLoginRequest(uint8_t (&request)[KELMOTH_LOGIN_SIZE], const char* token, const char* name)
{
    WriteKelmothHeader(request, { KELMOTH_LOGIN, 0, KELMOTH_LOGIN_LENGTH });
    uint32_t offset = KELMOTH_HEADER_SIZE;
    PutTextField(request + offset, KELMOTH_TOKEN_FIELD, token);
    offset += KELMOTH_TOKEN_FIELD;
    PutTextField(request + offset, KELMOTH_NAME_FIELD, name);
    offset += KELMOTH_NAME_FIELD;
    // Offset is now 8 + 32 + 128 = 168, so this trailing 1 fills bytes 168 to 171 and ends exactly
    // at the 172-byte request size.
    NetPutU32(request, &offset, 1);
}

int ReadLoginReply(const ReplyReader& read, uint8_t (&reply)[KELMOTH_REPLY_ROOM], bool* closed)
{
    *closed = false;
    for (;;) {
        uint8_t header[KELMOTH_HEADER_SIZE];
        if (!read(header, sizeof header)) {
            *closed = true;
            return KELMOTH_FAILURE;
        }
        const KelmothHeader h = ReadKelmothHeader(header);
        // Media frames with a body that arrive ahead of the reply are drained; a zero-length media
        // message falls through and is taken as the reply itself.
        if (h.type == KELMOTH_MEDIA && h.length != 0) {
            if (h.length > KELMOTH_MEDIA_LIMIT)
                return KELMOTH_FAILURE;
            uint8_t scratch[4096];
            // For example, a 10000-byte body is read as 4096, 4096 and 1808 bytes into the same
            // scratch space.
            for (uint32_t left = h.length; left > 0;) {
                const uint32_t piece = left < sizeof scratch ? left : uint32_t(sizeof scratch);
                if (!read(scratch, piece))
                    return KELMOTH_FAILURE;
                left -= piece;
            }
            continue;
        }
        if (h.length > KELMOTH_REPLY_LIMIT)
            return KELMOTH_FAILURE;
        // Zeroing first makes every byte past a short body zero, so ReadChallenge then sees zeros
        // there.
        std::memset(reply, 0, sizeof reply);
        std::memcpy(reply, header, sizeof header);
        if (h.length && !read(reply + KELMOTH_HEADER_SIZE, h.length)) {
            *closed = true;
            return KELMOTH_FAILURE;
        }
        return h.status;
    }
}

void ReadChallenge(const uint8_t (&reply)[KELMOTH_REPLY_ROOM], char (&challenge)[KELMOTH_CHALLENGE_FIELD + 1])
{
    std::memset(challenge, 0, sizeof challenge);
    // The final byte of `challenge` is left zero, so the text is always terminated.
    std::memcpy(challenge, reply + KELMOTH_HEADER_SIZE, KELMOTH_CHALLENGE_FIELD);
}

bool ReadStreamMessage(const ReplyReader& read, std::vector<uint8_t>& buffer, KelmothHeader* header)
{
    uint8_t bytes[KELMOTH_HEADER_SIZE];
    if (!read(bytes, sizeof bytes))
        return false;
    *header = ReadKelmothHeader(bytes);
    if (header->length == 0)
        return true;
    // Nothing after such a length can be read in step again.
    if (header->length > KELMOTH_MEDIA_LIMIT)
        return false;
    // The buffer holds only the body. It grows to one and a half times length plus 8 unless it is
    // already larger, so a length of 1000 gives 1512 bytes, and later smaller messages reuse it.
    if (buffer.size() <= size_t(header->length) + KELMOTH_HEADER_SIZE)
        buffer.resize(size_t((size_t(header->length) + KELMOTH_HEADER_SIZE) * 3 / 2));
    return read(buffer.data(), header->length);
}

bool ParseMediaFrame(const uint8_t* body, size_t length, MediaFrameFields* fields)
{
    WireReader reader(body, length);
    fields->seconds = reader.I32();
    fields->fraction = reader.I32();
    fields->frameType = reader.U32();
    const uint64_t areaOffset = reader.U32();
    if (reader.Short())
        return false;
    // The video area starts 16 bytes into the body, X bytes on.
    const uint64_t area = 16 + areaOffset;
    // The arithmetic is 64-bit, so 16 plus a 32-bit offset plus 8 cannot wrap around.
    if (area + 8 > length)
        return false;
    WireReader areaReader(body, length, WireReader::Network, static_cast<size_t>(area));
    const uint64_t videoSize = areaReader.U32();
    const uint64_t words = areaReader.U32();
    // (words + 1) skipped words, then the video bytes.
    const uint64_t video = area + 8 + 4 * (words + 1);
    if (video > length || videoSize > length - video)
        return false;
    fields->video = body + video;
    fields->videoSize = static_cast<uint32_t>(videoSize);
    return true;
}

} // namespace tessaly
