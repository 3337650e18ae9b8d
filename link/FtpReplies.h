// What the registration server's FTP service sends, read from bytes: the
// control connection's replies, the passive-mode address and the records a
// retrieve delivers on the data connection.
#pragma once

#include "link/RegServerRecords.h"
#include "link/ReplyReader.h"

#include <cstdint>

using FtpReplyObserver = void (*)(void* userData, const char* line);

// Reads one (multi-line) reply into `buffer` (`size` bytes, at least 2),
// each line to the observer when there is one: the code of its last line,
// 0 on failure. A line longer than the buffer is cut and read on to its
// line feed; a line without end or a reply of endless continuation lines
// fails.
int ReadFtpReply(const ReplyReader& read, char* buffer, int size, FtpReplyObserver observer, void* userData);

// The data port of a "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)" reply;
// false when the reply does not name one (a port byte missing or outside
// 0 to 255).
bool ReadPassivePort(const char* reply, uint16_t* port);

// Records beyond those asked for are read and dropped up to this many, so
// that the control connection stays in step.
constexpr uint32_t FTP_DRAIN_REST = 100;

// Reads what a retrieve sends on its data connection: the scrambled header,
// then its records, keeping at most `count` in `records` (none when null)
// and reading a bounded rest. Gives the records stored, or -1 when the
// header or a record does not come whole, or when `refuseSurplus` and the
// header announces more than `count`. `*total` (when given) is the
// server's total as soon as the header is read.
int ReadRetrievedRecords(
    const ReplyReader& read, uint32_t count, bool refuseSurplus, RegServerRecord* records, uint32_t* total);
