/*
 * Keeps one time limit for a whole exchange and bounds socket receives by it. Each receive step
 * reads the deadline again before it waits, so a peer that sends in small pieces cannot stretch
 * the exchange past the limit.
 */
#include "link/Deadline.h"

#include "platform/base/Services.h"

#include <algorithm>

namespace
{

// How long one wait lasts before the clock is read again.
constexpr DWORD kSliceMs = 100;

} // namespace

CDeadline::CDeadline(DWORD milliseconds)
    : m_dwStart(GetTickCount())
    , m_dwLength(milliseconds)
{
}

DWORD CDeadline::Remaining() const
{
    // Unsigned difference: right across the wrap of the tick counter.
    const DWORD spent = GetTickCount() - m_dwStart;
    return spent >= m_dwLength ? 0 : m_dwLength - spent;
}

int RecvBefore(SOCKET s, char* buffer, int length, const CDeadline& deadline)
{
    for (;;) {
        const DWORD left = deadline.Remaining();
        if (left == 0) {
            WSASetLastError(WSAETIMEDOUT);
            return SOCKET_ERROR;
        }
        ws::SelectResult ready;
        // Waits for the smaller of 100 ms and the time left, then loops to read the clock again; a
        // zero from select only means nothing has arrived yet.
        const int n = ws::select(s, true, false, false, int(std::min(left, kSliceMs)), &ready);
        if (n == SOCKET_ERROR)
            return SOCKET_ERROR;
        if (n > 0)
            return ws::recv(s, buffer, length, 0);
    }
}

int RecvAtLeastBefore(SOCKET s, uint8_t* buffer, uint32_t least, uint32_t room, const CDeadline& deadline)
{
    uint32_t got = 0;
    while (got < least) {
        // Offers all the room that is left, so bytes beyond `least` that arrive together are kept;
        // a peer close (0) also ends in SOCKET_ERROR.
        const int r = RecvBefore(s, reinterpret_cast<char*>(buffer + got), int(room - got), deadline);
        if (r <= 0)
            return SOCKET_ERROR;
        got += uint32_t(r);
    }
    return int(got);
}

bool RecvExactlyBefore(SOCKET s, uint8_t* buffer, uint32_t length, const CDeadline& deadline)
{
    return RecvAtLeastBefore(s, buffer, length, length, deadline) != SOCKET_ERROR;
}
