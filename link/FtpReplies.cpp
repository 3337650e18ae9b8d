#include "link/FtpReplies.h"

#include <algorithm>
#include <cstdio>

namespace
{

// A server sending without end cannot hold the caller: a reply line ends
// after this many bytes, a reply after this many continuation lines.
constexpr int kLongestLine = 8192;
constexpr int kMostLines = 100;

} // namespace

int ReadFtpReply(const ReplyReader& read, char* buffer, int size, FtpReplyObserver observer, void* userData)
{
    if (!buffer || size < 2)
        return 0;
    for (int line = 0; line < kMostLines; ++line) {
        int used = 0;
        for (int count = 0;; ++count) {
            if (count == kLongestLine)
                return 0;
            uint8_t c;
            if (!read(&c, 1))
                return 0;
            // A long line is cut to the buffer; the rest is read and dropped.
            if (used < size - 1)
                buffer[used++] = char(c);
            if (c == '\n')
                break;
        }
        buffer[used] = '\0';
        if (observer)
            observer(userData, buffer);
        int code = 0;
        std::sscanf(buffer, "%d", &code);
        if (used < 4 || buffer[3] != '-')
            return code;
    }
    return 0;
}

bool ReadPassivePort(const char* reply, uint16_t* port)
{
    int h[4] = {}, p1 = -1, p2 = -1;
    // The host part is read but not used: the data connection goes to the
    // control connection's host, whatever host the reply names.
    if (std::sscanf(
            reply, "227 Entering Passive Mode (%d,%d,%d,%d,%d,%d)", &h[0], &h[1], &h[2], &h[3], &p1, &p2)
            != 6
        || p1 < 0 || p1 > 255 || p2 < 0 || p2 > 255)
        return false;
    *port = static_cast<uint16_t>(p1 * 256 + p2);
    return true;
}

int ReadRetrievedRecords(
    const ReplyReader& read, uint32_t count, bool refuseSurplus, RegServerRecord* records, uint32_t* total)
{
    uint8_t head[REGSERVER_HEADER_SIZE];
    if (!read(head, sizeof head))
        return -1;
    REGSERVER_MSG_HEADER answer;
    const uint8_t key = DecodeDirHeader(head, &answer);
    if (total)
        *total = answer.total;
    if (refuseSurplus && answer.count > count)
        return -1;
    // Only as many as the caller has room for are kept; a bounded rest is
    // drained.
    uint32_t stored = 0;
    uint8_t wire[REGSERVER_RECORD_WIRE_SIZE];
    const uint32_t toRead = std::min<uint64_t>(answer.count, uint64_t(count) + FTP_DRAIN_REST);
    for (uint32_t i = 0; i < toRead; ++i) {
        if (!read(wire, sizeof wire))
            return -1;
        if (stored < count && records)
            DecodeDirRecord(wire, key, &records[stored++]);
    }
    return static_cast<int>(stored);
}
