// A camera's answer to the one-shot version request: the reply read as the
// exchange reads it (header, then the body it announces, within the
// exchange's room), and a body read into the version record. The body is
// exactly its room, so that a read or write past it shows.
#include "fuzz/ReplyFeed.h"
#include "fuzz/TouchBytes.h"
#include "stream/plinto/StreamCodec.h"

#include <cstdlib>
#include <memory>

using namespace plinto;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CReplyFeed feed(data, size);
    auto body = std::make_unique<uint8_t[]>(ONESHOT_REPLY_ROOM);
    MsgHeader header;
    if (!ReadWholeReply(feed.Reader(), &header, body.get(), ONESHOT_REPLY_ROOM))
        return 0;
    if (header.length > ONESHOT_REPLY_ROOM || size - feed.Left() != HEADER_SIZE + header.length)
        std::abort();
    if (header.length == 0)
        return 0;
    tagONLINEVERSION2 version;
    ParseVersion(body.get(), header.length, &version);
    Touch(&version, sizeof version);
    return 0;
}
