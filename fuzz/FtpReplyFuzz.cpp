// The registration server's FTP control connection: any bytes, read reply
// after reply as the client reads them, into a buffer whose size the first
// byte chooses; every reply is also read as a passive-mode reply. A reply
// stays within its buffer and ends there; every line the observer gets is
// a text.
#include "fuzz/ReplyFeed.h"
#include "fuzz/TouchBytes.h"
#include "link/FtpReplies.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

void TouchLine(void*, const char* line)
{
    Touch(line, std::strlen(line));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // From the smallest buffer the reader takes to the client's own 1024.
    const int room = data[0] < 128 ? 2 + data[0] : 1024;
    CReplyFeed feed(data + 1, size - 1);
    const ReplyReader read = feed.Reader();
    // Exactly its room on the heap, so that a write past it shows.
    std::unique_ptr<char[]> buffer(new char[size_t(room)]);
    while (feed.Left() > 0) {
        const int code = ReadFtpReply(read, buffer.get(), room, TouchLine, nullptr);
        if (code == 0 && feed.Left() == 0)
            break;
        if (!std::memchr(buffer.get(), '\0', size_t(room)))
            std::abort();
        uint16_t port = 0;
        if (ReadPassivePort(buffer.get(), &port) && std::strncmp(buffer.get(), "227", 3) != 0)
            std::abort();
    }
    return 0;
}
