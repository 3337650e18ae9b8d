// What a streaming server sends a viewer client from the connect on: the
// challenge reply and the login's answer (media frames may come ahead of
// either), then the stream's messages, read as the client reads them. The
// challenge is a text within its field and makes a token that fits the
// login request; every media frame taken lies inside its message.
#include "fuzz/ReplyFeed.h"
#include "fuzz/TouchBytes.h"
#include "viewer/tessaly/KelmothWire.h"
#include "viewer/tessaly/LoginToken.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CReplyFeed feed(data, size);
    const ReplyReader read = feed.Reader();
    uint8_t reply[KELMOTH_REPLY_ROOM];
    bool closed = false;
    if (ReadLoginReply(read, reply, &closed) == KELMOTH_FAILURE)
        return 0;
    char challenge[KELMOTH_CHALLENGE_FIELD + 1];
    ReadChallenge(reply, challenge);
    if (std::strlen(challenge) > KELMOTH_CHALLENGE_FIELD)
        std::abort();
    const std::string token = MakeLoginToken(challenge, "4321");
    if (token.size() > KELMOTH_TOKEN_FIELD)
        std::abort();
    uint8_t request[KELMOTH_LOGIN_SIZE];
    BuildLoginRequest(request, token.c_str(), "live");
    if (ReadLoginReply(read, reply, &closed) == KELMOTH_FAILURE)
        return 0;
    std::vector<uint8_t> buffer(8192);
    KelmothHeader header;
    while (ReadStreamMessage(read, buffer, &header)) {
        if (header.length == 0 || header.type != KELMOTH_MEDIA)
            continue;
        if (header.length > buffer.size())
            std::abort();
        MediaFrameFields fields;
        if (!ParseMediaFrame(buffer.data(), header.length, &fields))
            continue;
        if (fields.video < buffer.data() || fields.videoSize > header.length
            || size_t(fields.video - buffer.data()) > header.length - fields.videoSize)
            std::abort();
        Touch(fields.video, fields.videoSize);
    }
    return 0;
}
