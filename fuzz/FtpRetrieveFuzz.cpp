// The data connection of a registration-server retrieve: the first byte
// chooses how many records the caller has room for (low 7 bits) and whether
// a surplus is refused (bit 7); the rest is what the server sent. At most
// the room is stored, each record's texts end within their fields, and no
// more than a bounded rest is read.
#include "fuzz/ReplyFeed.h"
#include "link/FtpReplies.h"

#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint32_t count = data[0] & 0x7F;
    const bool refuseSurplus = (data[0] & 0x80) != 0;
    CReplyFeed feed(data + 1, size - 1);
    // Exactly the room asked for, so that a record stored past it shows.
    std::unique_ptr<RegServerRecord[]> records(count ? new RegServerRecord[count] : nullptr);
    uint32_t total = 0;
    const int stored = ReadRetrievedRecords(feed.Reader(), count, refuseSurplus, records.get(), &total);
    if (stored > int(count))
        std::abort();
    const size_t read = size - 1 - feed.Left();
    if (read > REGSERVER_HEADER_SIZE + (size_t(count) + FTP_DRAIN_REST) * REGSERVER_RECORD_WIRE_SIZE)
        std::abort();
    for (int i = 0; i < stored; ++i) {
        const RegServerRecord& r = records[size_t(i)];
        if (strnlen(r.szName, sizeof r.szName) == sizeof r.szName
            || strnlen(r.szAddress, sizeof r.szAddress) == sizeof r.szAddress)
            std::abort();
    }
    return 0;
}
