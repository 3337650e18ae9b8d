// What a device sends on a configuration connection, framed as the session
// frames it: the first byte picks the request (and with it the buffer its
// exchange receives into, exactly that big on the heap), the rest is the
// connection's bytes. A reply that the buffer holds and that answers the
// request is decoded from what arrived; nothing is read past the buffer or
// past the reply.
#include "fuzz/PickedRequest.h"
#include "fuzz/ReplyFeed.h"
#include "link/ConfigCatalogue.h"
#include "link/ConfigCodec.h"
#include "link/ConfigSession.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint16_t request = PickedRequest(data[0]);
    const size_t room = ConfigExchangeBuffer(request);
    CReplyFeed feed(data + 1, size - 1);
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[room]);
    if (!ReadConfigReply(feed.Reader(), buffer.get(), NET_MSG_HEADER_SIZE, room))
        return 0;
    const uint32_t replySize = ConfigReplySize(buffer.get());
    if (replySize > room || replySize != size - 1 - feed.Left())
        std::abort();
    if (!IsReplyTo(request, buffer.get(), room))
        return 0;
    auto reply = std::make_unique<ConfigReply>();
    uint32_t pos = 0;
    uint16_t revision = 0;
    DecodeConfigReply(buffer.get(), replySize, &pos, reply.get(), &revision);
    if (pos > replySize)
        std::abort();
    FreeConfigReplyLists(reply.get());
    return 0;
}
