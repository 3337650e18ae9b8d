// The socket of a stream object: its connect, read and close events are
// posted to the object's hidden window as WM_SOCKET_NOTIFY, wParam the
// socket and lParam the event (low word, FD_*) and its WSA error (high
// word), as a socket under asynchronous selection reports them. They are
// posted, so that a handler may close or replace the socket; a report of a
// socket closed since names a handle that is no longer the owner's (handles
// are not reused).
#pragma once

#include "messages/WindowMessages.h"
#include "platform/msg/AsyncSocket.h"
#include "platform/msg/WndBase.h"

#include <functional>
#include <memory>

inline long SelectEvent(LPARAM lParam)
{
    return LOWORD(uintptr_t(lParam));
}
inline int SelectError(LPARAM lParam)
{
    return HIWORD(uintptr_t(lParam));
}

class CNotifySocket : public CAsyncSocket
{
public:
    explicit CNotifySocket(CWndBase* target)
        : m_target(target)
    {
    }

    // A TCP socket bound to any local address that reports `events`, with
    // the given receive buffer (0 keeps the system's); false when it cannot
    // be made.
    bool Open(long events, int receiveBuffer = 0)
    {
        Close();
        if (!Create(0, SOCK_STREAM, events))
            return false;
        return receiveBuffer == 0 || SetSockOpt(SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }

    // Opens the socket and starts connecting to host:port (port 1..65535);
    // false, with the socket closed, when it cannot be made or the connect
    // failed at once.
    bool StartConnect(const char* host, int port, long events, int receiveBuffer = 0)
    {
        if (!host || port <= 0 || port > 0xFFFF || !Open(events, receiveBuffer)
            || (!Connect(host, UINT(port)) && WSAGetLastError() != WSAEWOULDBLOCK)) {
            Close();
            return false;
        }
        return true;
    }

    bool IsOpen() const { return m_hSocket != INVALID_SOCKET; }
    // True when a report's wParam names this socket as it is open now.
    bool Reports(WPARAM wParam) const { return IsOpen() && SOCKET(wParam) == m_hSocket; }

    void OnConnect(int nErrorCode) override { Report(FD_CONNECT, nErrorCode); }
    void OnReceive(int nErrorCode) override { Report(FD_READ, nErrorCode); }
    void OnClose(int nErrorCode) override { Report(FD_CLOSE, nErrorCode); }

private:
    void Report(long event, int error)
    {
        if (m_target->GetSafeHwnd())
            m_target->PostMessage(
                WM_SOCKET_NOTIFY, WPARAM(m_hSocket), MAKELPARAM(WORD(event), WORD(error & 0xFFFF)));
    }

    CWndBase* m_target;
};

// A socket of the target's that has started connecting, or null (see
// StartConnect).
inline std::unique_ptr<CNotifySocket> ConnectNotifySocket(
    CWndBase* target, const char* host, int port, long events, int receiveBuffer = 0)
{
    auto socket = std::make_unique<CNotifySocket>(target);
    if (!socket->StartConnect(host, port, events, receiveBuffer))
        return nullptr;
    return socket;
}

// The handlers of a socket's events.
struct SocketHandlers {
    std::function<void()> received, connected, closed;
    std::function<void(WORD code)> error;
};

// Hands one reported event (a report's lParam) to its handler; a read or
// connect that carries an error becomes error(0xF403) or error(0xF401).
inline void DispatchSocketEvent(LPARAM lParam, const SocketHandlers& h)
{
    const bool failed = SelectError(lParam) != 0;
    switch (SelectEvent(lParam)) {
    case FD_READ:
        failed ? h.error(0xF403) : h.received();
        break;
    case FD_CONNECT:
        failed ? h.error(0xF401) : h.connected();
        break;
    case FD_CLOSE:
        h.closed();
        break;
    }
}
