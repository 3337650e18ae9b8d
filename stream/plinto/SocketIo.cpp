/*
 * Blocking socket helpers for IPv4 TCP. SendAll loops over partial sends and, when the buffer is
 * full, waits in 100 ms slices up to waitMs. ConnectBefore creates and binds a socket with send
 * and receive timeouts, then connects without blocking until a deadline. Afterwards it switches
 * the socket back to blocking, so those timeouts govern later I/O. RecvExactly hands the exact
 * read to RecvExactlyBefore.
 */
#include "stream/plinto/SocketIo.h"

#include "link/Deadline.h"

#include <algorithm>
#include <cstring>
#include <netdb.h>

namespace plinto
{

namespace
{

// For example, waitMs 250 lets SendAll wait at waited 0, 100 and 200, which is three slices, about
// 300 ms.
constexpr int kSliceMs = 100;

bool Resolve(const char* host, int port, sockaddr_in* to)
{
    std::memset(to, 0, sizeof *to);
    to->sin_family = AF_INET;
    to->sin_port = htons(uint16_t(port));
    // A dotted address is used as is; only a name is looked up, and only the first IPv4 result is
    // taken.
    if (inet_pton(AF_INET, host, &to->sin_addr) == 1)
        return true;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return false;
    to->sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

} // namespace

bool SendAll(SOCKET s, const uint8_t* data, uint32_t n, int waitMs)
{
    uint32_t sent = 0;
    int waited = 0;
    while (sent < n) {
        const int r = ws::send(s, reinterpret_cast<const char*>(data + sent), int(n - sent), 0);
        if (r > 0) {
            sent += uint32_t(r);
            continue;
        }
        // A zero return, or any error other than would-block, fails at once.
        if (r == 0 || WSAGetLastError() != WSAEWOULDBLOCK || waited >= waitMs)
            return false;
        ws::SelectResult ready;
        // The select result is ignored, and each wait counts as a full slice even if the socket
        // became ready sooner.
        ws::select(s, false, true, false, kSliceMs, &ready);
        waited += kSliceMs;
    }
    return true;
}

bool RecvExactly(SOCKET s, uint8_t* data, uint32_t n, const CDeadline& deadline)
{
    return RecvExactlyBefore(s, data, n, deadline);
}

// made reports whether the socket was created and set up, so a caller can tell "no socket" apart
// from a failed connect.
SOCKET ConnectBefore(const char* host, int port, const CDeadline& deadline, DWORD ioTimeoutMs, bool* made)
{
    *made = false;
    sockaddr_in to;
    SOCKET s = ws::socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET)
        return INVALID_SOCKET;
    sockaddr_in any {};
    any.sin_family = AF_INET;
    unsigned long nonBlocking = 1;
    if (ws::bind(s, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0
        || ws::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &ioTimeoutMs, sizeof ioTimeoutMs) != 0
        || ws::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &ioTimeoutMs, sizeof ioTimeoutMs) != 0
        || ws::ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
        ws::closesocket(s);
        return INVALID_SOCKET;
    }
    *made = true;
    bool connected = false;
    if (host && Resolve(host, port, &to)) {
        if (ws::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
            connected = true;
        } else if (WSAGetLastError() == WSAEWOULDBLOCK || WSAGetLastError() == WSAEINPROGRESS) {
            // Polling in slices of at most 100 ms rechecks the deadline. SO_ERROR then tells a
            // completed connect from a refused one.
            for (DWORD left; !connected && (left = deadline.Remaining()) > 0;) {
                ws::SelectResult ready;
                const int n = ws::select(s, false, true, true, int(std::min<DWORD>(left, kSliceMs)), &ready);
                if (n == SOCKET_ERROR)
                    break;
                if (n > 0) {
                    int error = 0, len = sizeof error;
                    ws::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &len);
                    if (error)
                        break;
                    connected = true;
                }
            }
            // WSAETIMEDOUT is set only when the deadline ran out; other failures keep their own
            // error code.
            if (!connected && deadline.Remaining() == 0)
                WSASetLastError(WSAETIMEDOUT);
        }
    }
    nonBlocking = 0;
    if (!connected || ws::ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
        ws::closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

} // namespace plinto
