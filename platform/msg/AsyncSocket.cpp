/*
 * Emulates asynchronous and blocking sockets over POSIX descriptors. CAsyncSocket forwards each
 * call to the ws layer. When events are selected and a Qt application exists, it makes the socket
 * non-blocking and creates a Notifier on the calling thread. The Notifier arms read and write
 * QSocketNotifiers from the selected events and the connection state, turns a readiness into one
 * OnAccept, OnReceive, OnSend, OnConnect or OnClose call and then disarms; the owner's Receive,
 * Send or Accept arms it again. CSocket builds blocking calls on top: it tries the call, and on
 * WSAEWOULDBLOCK rests the notifier and polls the descriptor, a wake descriptor and its own cancel
 * eventfd, pumping messages between rounds.
 */
#include "platform/msg/AsyncSocket.h"

#include "platform/msg/ThreadState.h"
#include "platform/msg/WinSockInternal.h"
#include "platform/msg/WndBase.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace
{

// Idle covers a stream not yet connected, as well as one whose connect failed or whose peer
// closed.
enum class StreamState { Idle, Connecting, Connected, Listening };

bool ParseAddress(LPCTSTR host, UINT port, sockaddr_in& out)
{
    // A null or empty host means any address, a literal IPv4 address is used as it is, and any
    // other name resolves through getaddrinfo to its first IPv4 address; only the port's low 16
    // bits are kept.
    std::memset(&out, 0, sizeof out);
    out.sin_family = AF_INET;
    out.sin_port = htons(uint16_t(port));
    if (!host || !*host) {
        out.sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    if (inet_pton(AF_INET, host, &out.sin_addr) == 1)
        return true;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
        // A failed lookup reports WSAHOST_NOT_FOUND, whatever getaddrinfo returned.
        WSASetLastError(WSAHOST_NOT_FOUND);
        return false;
    }
    out.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

CString AddressText(const sockaddr_in& a)
{
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    return text;
}

int SocketType(SOCKET s)
{
    // Gives 0 when the query fails, which matches neither SOCK_STREAM nor SOCK_DGRAM.
    int type = 0, len = sizeof type;
    ws::getsockopt(s, SOL_SOCKET, SO_TYPE, &type, &len);
    return type;
}

} // namespace

// Watches the socket on its owner thread and turns readiness into the
// notification calls, one per event until re-armed.
class CAsyncSocket::Notifier : public QObject
{
public:
    Notifier(CAsyncSocket* owner, const ws_internal::Pinned& pin, int type, StreamState state)
        : m_owner(owner)
        , m_pin(pin)
        , m_type(type)
        , m_state(state)
        , m_read(pin.fd, QSocketNotifier::Read)
        , m_write(pin.fd, QSocketNotifier::Write)
    {
        // Both start off; Start decides which to turn on from the events and the state.
        m_read.setEnabled(false);
        m_write.setEnabled(false);
        connect(&m_read, &QSocketNotifier::activated, this, [this] { OnReadable(); });
        connect(&m_write, &QSocketNotifier::activated, this, [this] { OnWritable(); });
    }

    // Qt lets a QSocketNotifier be enabled or disabled only on its own thread, so changes asked
    // for from any other thread are ignored.
    bool OnOwnerThread() const { return QThread::currentThread() == thread(); }

    void Start(long events)
    {
        m_events = events;
        // A stream that is neither connected nor listening gets no read notification; reading
        // starts when its connect or listen does.
        if (m_type == SOCK_DGRAM || m_state == StreamState::Connected || m_state == StreamState::Listening)
            m_read.setEnabled((events & (FD_READ | FD_ACCEPT | FD_CLOSE)) != 0);
        // A datagram socket and a connected one can send from the start.
        if ((m_type == SOCK_DGRAM || m_state == StreamState::Connected) && (events & FD_WRITE))
            m_write.setEnabled(true);
    }

    void Rearm(long events)
    {
        if (!OnOwnerThread())
            return;
        // While a blocking call waits, a read re-arm is only noted; Block(false) applies it.
        if (m_blocked) {
            m_rearmRead = m_rearmRead || (events & (FD_READ | FD_ACCEPT));
            return;
        }
        if (events & (FD_READ | FD_ACCEPT)) {
            // The owner has read, so the datagram loop's unread mark is cleared and reading is
            // armed for real.
            m_unread = false;
            m_read.setEnabled(m_events & (FD_READ | FD_ACCEPT | FD_CLOSE));
        }
        if (events & FD_WRITE)
            m_write.setEnabled(m_events & FD_WRITE);
    }

    void ConnectStarted()
    {
        m_state = StreamState::Connecting;
        // Write readiness marks the end of a non-blocking connect; OnWritable reads its result.
        if (OnOwnerThread())
            m_write.setEnabled(true);
    }
    void Listening()
    {
        m_state = StreamState::Listening;
        // Turns reading on, since readiness of a listening socket means a connection to accept.
        Rearm(FD_ACCEPT);
    }

    // A blocking call waits on the descriptor itself; the notifiers rest
    // and pick up afterwards.
    void Block(bool blocked)
    {
        if (!OnOwnerThread())
            return;
        m_blocked = blocked;
        if (blocked) {
            // A read notifier left on only as unread by the datagram loop does not count as armed.
            m_wasReading = m_read.isEnabled() && !m_unread;
            m_unread = false;
            m_rearmRead = false;
            m_read.setEnabled(false);
            m_write.setEnabled(false);
        } else if (m_wasReading || m_rearmRead) {
            // Reading resumes if it was armed before the call or was re-armed during it.
            m_read.setEnabled((m_events & (FD_READ | FD_ACCEPT | FD_CLOSE)) != 0);
        }
    }

    // A blocking connect finished.
    void SetConnected()
    {
        m_state = StreamState::Connected;
        // Makes the Block(false) that follows turn reading on for the new connection.
        m_wasReading = true;
    }

    // m_owner is atomic because Close may detach from another thread while callbacks run on the
    // owner thread.
    void Detach() { m_owner = nullptr; }

private:
    void OnReadable()
    {
        // Disarmed before any callback, so each readiness gives at most one notification until
        // re-armed.
        m_read.setEnabled(false);
        // Left on by the datagram loop for an owner that has not read yet.
        if (std::exchange(m_unread, false))
            return;
        CAsyncSocket* owner = m_owner;
        if (!owner)
            return;
        // On a listening socket, readiness means a pending connection.
        if (m_state == StreamState::Listening) {
            if (m_events & FD_ACCEPT)
                owner->OnAccept(0);
            return;
        }
        if (m_type == SOCK_STREAM) {
            char byte;
            // Peeks one byte without taking it, to tell data from an end of stream: EAGAIN is a
            // spurious readiness and re-arms reading, 0 is an orderly close reported with error 0,
            // and a negative count is reported with the translated errno.
            ssize_t n = ::recv(m_pin.fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                m_read.setEnabled(true);
                return;
            }
            if (n <= 0) {
                m_state = StreamState::Idle;
                if (m_events & FD_CLOSE)
                    owner->OnClose(n == 0 ? 0 : WSAErrorFromErrno(errno));
                return;
            }
        }
        // With FD_CLOSE but not FD_READ selected, data is left unread and the notifier stays off.
        if (!(m_events & FD_READ))
            return;
        if (m_type == SOCK_DGRAM) {
            ReceiveDatagrams(owner);
            return;
        }
        owner->OnReceive(0);
    }

    // Every datagram waiting is taken in this turn of the event loop, as
    // long as the owner reads each one: a turn per datagram left a burst of
    // replies (a whole site answering a broadcast) in the queue long enough
    // for the kernel to drop the rest. A turn lasts at most a frame, so that
    // the loop's other work (painting, input) goes on under an endless
    // stream; a bound by count instead repainted the window every few dozen
    // replies of a burst, however little time they took. The owner's read arms
    // the notifier as usual, so that a message box the owner shows still
    // reads what comes meanwhile (it may hold more than this loop's turn);
    // the loop takes the notifier back when it goes on itself. Between two
    // datagrams of the loop the notifier stays on and is only marked unread:
    // turning it off and on costs the event loop a wake-up per datagram,
    // and it goes off for real only if it fires before the owner reads.
    void ReceiveDatagrams(CAsyncSocket* owner)
    {
        constexpr auto kTurn = std::chrono::milliseconds(16);
        const auto end = std::chrono::steady_clock::now() + kTurn;
        // OnReceive may close the socket and so destroy this notifier; the weak pointer tells so
        // before any member is touched.
        const std::weak_ptr<bool> alive = m_alive;
        for (;;) {
            owner->OnReceive(0);
            if (alive.expired())
                return; // the owner closed the socket
            // Set at the end of the previous round and cleared by the owner's read through Rearm;
            // still set means the owner left this datagram unread.
            if (std::exchange(m_unread, false)) {
                m_read.setEnabled(false); // the owner did not read
                return;
            }
            // Stops when the owner did not re-arm, a blocking call began, the socket was detached,
            // nothing more is queued, or the 16 ms turn is over.
            if (!m_read.isEnabled() || m_blocked || m_owner != owner || !DatagramWaiting()
                || std::chrono::steady_clock::now() >= end)
                return;
            // Reading is left on and marked unread for the next round.
            m_unread = true;
        }
    }

    bool DatagramWaiting() const
    {
        char byte;
        // A zero-length peek with MSG_TRUNC takes nothing and, with MSG_DONTWAIT, fails at once
        // when no datagram is queued.
        return ::recv(m_pin.fd, &byte, 0, MSG_PEEK | MSG_DONTWAIT | MSG_TRUNC) >= 0;
    }

    void OnWritable()
    {
        m_write.setEnabled(false);
        CAsyncSocket* owner = m_owner;
        if (!owner)
            return;
        // While connecting, write readiness ends the connect and SO_ERROR gives its result.
        if (m_state == StreamState::Connecting) {
            int error = 0;
            socklen_t len = sizeof error;
            ::getsockopt(m_pin.fd, SOL_SOCKET, SO_ERROR, &error, &len);
            m_state = error ? StreamState::Idle : StreamState::Connected;
            if (m_events & FD_CONNECT)
                owner->OnConnect(WSAErrorFromErrno(error));
            // A failed connect, or an owner that closed or moved the socket in OnConnect, gets
            // nothing more.
            if (error || m_owner != owner)
                return;
            // Reading begins only now that the stream is connected.
            m_read.setEnabled((m_events & (FD_READ | FD_CLOSE)) != 0);
        }
        if (m_events & FD_WRITE)
            owner->OnSend(0);
    }

    std::atomic<CAsyncSocket*> m_owner;
    // The pinned descriptor the notifiers watch, held for the notifier's life.
    ws_internal::Pinned m_pin;
    int m_type;
    StreamState m_state;
    long m_events = 0;
    // True between Block(true) and Block(false).
    bool m_blocked = false;
    // Whether reading was armed when the blocking call began.
    bool m_wasReading = false;
    // A read re-arm that came while the blocking call waited.
    bool m_rearmRead = false;
    // The owner was told of a datagram and has not read since, while the
    // read notifier is still on.
    bool m_unread = false;
    // Expires with the notifier: a loop that calls the owner learns that the
    // owner closed the socket meanwhile.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QSocketNotifier m_read;
    QSocketNotifier m_write;
};

CAsyncSocket::CAsyncSocket() = default;

// The qualified call runs this class's Close directly.
CAsyncSocket::~CAsyncSocket()
{
    CAsyncSocket::Close();
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent, LPCTSTR lpszSocketAddress)
{
    if (!Socket(nSocketType, lEvent))
        return FALSE;
    if (Bind(nSocketPort, lpszSocketAddress))
        return TRUE;
    // The bind error is saved across Close, which may set another.
    int error = WSAGetLastError();
    Close();
    WSASetLastError(error);
    return FALSE;
}

BOOL CAsyncSocket::Socket(int nSocketType, long lEvent, int nProtocolType, int nAddressFormat)
{
    // A socket that is already open refuses a second one with WSAEINVAL.
    if (m_hSocket != INVALID_SOCKET) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    SOCKET s = ws::socket(nAddressFormat, nSocketType, nProtocolType);
    if (s == INVALID_SOCKET)
        return FALSE;
    Attach(s, lEvent);
    return TRUE;
}

void CAsyncSocket::Attach(SOCKET s, long lEvent)
{
    m_hSocket = s;
    AsyncSelect(lEvent);
}

BOOL CAsyncSocket::AsyncSelect(long lEvent)
{
    if (m_hSocket == INVALID_SOCKET) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    // Selected events make the socket non-blocking; zero events make it blocking again.
    unsigned long nonBlocking = lEvent ? 1 : 0;
    ws::ioctlsocket(m_hSocket, FIONBIO, &nonBlocking);
    m_lEvent = lEvent;
    // Without events or without a Qt application there is nothing to watch, so any notifier is
    // dropped.
    if (!lEvent || !QCoreApplication::instance()) {
        m_notifier.reset();
        return TRUE;
    }
    // The notifier is made once, on the calling thread, which becomes the thread its callbacks run
    // on; later calls only restart it with the new events.
    if (!m_notifier) {
        ws_internal::Pinned pin;
        if (!ws_internal::Pin(m_hSocket, pin))
            return FALSE;
        msgcore::ThreadState::Current()->Queue();
        StreamState state = StreamState::Idle;
        sockaddr_in peer {};
        int len = sizeof peer;
        // A socket that already has a peer, as an accepted one does, starts as connected.
        if (ws::getpeername(m_hSocket, reinterpret_cast<sockaddr*>(&peer), &len) == 0)
            state = StreamState::Connected;
        m_notifier = std::make_unique<Notifier>(this, pin, SocketType(m_hSocket), state);
    }
    m_notifier->Start(lEvent);
    return TRUE;
}

void CAsyncSocket::Rearm(long lEvent)
{
    if (m_notifier)
        m_notifier->Rearm(lEvent);
}

void CAsyncSocket::BlockNotifications(bool blocked, bool connected)
{
    if (!m_notifier)
        return;
    if (connected)
        m_notifier->SetConnected();
    m_notifier->Block(blocked);
}

BOOL CAsyncSocket::Bind(UINT nSocketPort, LPCTSTR lpszSocketAddress)
{
    sockaddr_in a;
    if (!ParseAddress(lpszSocketAddress, nSocketPort, a))
        return FALSE;
    return Bind(reinterpret_cast<const SOCKADDR*>(&a), sizeof a);
}

BOOL CAsyncSocket::Bind(const SOCKADDR* lpSockAddr, int nSockAddrLen)
{
    return ws::bind(m_hSocket, lpSockAddr, nSockAddrLen) == 0;
}

BOOL CAsyncSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort)
{
    sockaddr_in a;
    if (!lpszHostAddress || !ParseAddress(lpszHostAddress, nHostPort, a)) {
        if (!lpszHostAddress)
            WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    return Connect(reinterpret_cast<const SOCKADDR*>(&a), sizeof a);
}

BOOL CAsyncSocket::Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen)
{
    int r = ws::connect(m_hSocket, lpSockAddr, nSockAddrLen);
    // A non-blocking connect still in progress also counts as started, so the notifier waits for
    // write readiness.
    bool started = r == 0 || WSAGetLastError() == WSAEWOULDBLOCK;
    if (started && m_notifier && ws_internal::IsNonBlocking(m_hSocket))
        m_notifier->ConnectStarted();
    // Even an immediate success on a non-blocking socket reports WSAEWOULDBLOCK, so callers always
    // learn the outcome through OnConnect.
    if (r == 0 && ws_internal::IsNonBlocking(m_hSocket)) {
        // The connection is reported through OnConnect all the same.
        WSASetLastError(WSAEWOULDBLOCK);
        return FALSE;
    }
    return r == 0;
}

BOOL CAsyncSocket::Listen(int nConnectionBacklog)
{
    if (ws::listen(m_hSocket, nConnectionBacklog) != 0)
        return FALSE;
    // Reading means accepting only once listen has succeeded.
    if (m_notifier)
        m_notifier->Listening();
    return TRUE;
}

BOOL CAsyncSocket::Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr, int* lpSockAddrLen)
{
    if (rConnectedSocket.m_hSocket != INVALID_SOCKET) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    SOCKET s = ws::accept(m_hSocket, lpSockAddr, lpSockAddrLen);
    // accept's error is read before Rearm and set again afterwards, so the caller sees it.
    int error = WSAGetLastError();
    // Each attempt, successful or not, re-arms the accept notification.
    Rearm(FD_ACCEPT);
    if (s == INVALID_SOCKET) {
        WSASetLastError(error);
        return FALSE;
    }
    // The accepted socket reports the events of the listening one.
    rConnectedSocket.Attach(s, m_lEvent);
    return TRUE;
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    int n = ws::send(m_hSocket, static_cast<const char*>(lpBuf), nBufLen, nFlags);
    // A send that would block re-arms write readiness, so OnSend follows when there is room.
    if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
        Rearm(FD_WRITE);
    return n;
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    int n = ws::recv(m_hSocket, static_cast<char*>(lpBuf), nBufLen, nFlags);
    int error = WSAGetLastError();
    // Every receive re-arms reading, so the next OnReceive comes only after the owner has read.
    Rearm(FD_READ);
    WSASetLastError(error);
    return n;
}

int CAsyncSocket::SendTo(const void* lpBuf, int nBufLen, UINT nHostPort, LPCTSTR lpszHostAddress, int nFlags)
{
    sockaddr_in a;
    if (!ParseAddress(lpszHostAddress, nHostPort, a))
        return SOCKET_ERROR;
    // A null host means broadcast, while an empty string keeps the any address that ParseAddress
    // gave.
    if (!lpszHostAddress)
        a.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    return SendTo(lpBuf, nBufLen, reinterpret_cast<const SOCKADDR*>(&a), sizeof a, nFlags);
}

int CAsyncSocket::SendTo(
    const void* lpBuf, int nBufLen, const SOCKADDR* lpSockAddr, int nSockAddrLen, int nFlags)
{
    int n = ws::sendto(m_hSocket, static_cast<const char*>(lpBuf), nBufLen, nFlags, lpSockAddr, nSockAddrLen);
    if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
        Rearm(FD_WRITE);
    return n;
}

int CAsyncSocket::SendToEach(
    const void* lpBuf, int nBufLen, const SOCKADDR_IN* lpAddresses, int nCount, int nFlags)
{
    // The ws layer may send to a leading part of the list at once; a negative result counts as
    // none sent.
    int sent = std::max(
        ws::sendtoeach(m_hSocket, static_cast<const char*>(lpBuf), nBufLen, nFlags, lpAddresses, nCount), 0);
    // The rest go one at a time until the first error. Example: with 5 addresses and 3 sent at
    // once, SendTo runs for the fourth and fifth, and the count returned is how many were sent.
    for (; sent < nCount; ++sent) {
        const SOCKADDR* to = reinterpret_cast<const SOCKADDR*>(&lpAddresses[sent]);
        if (SendTo(lpBuf, nBufLen, to, sizeof(SOCKADDR_IN), nFlags) == SOCKET_ERROR)
            break;
    }
    return sent;
}

int CAsyncSocket::ReceiveFrom(
    void* lpBuf, int nBufLen, CString& rSocketAddress, UINT& rSocketPort, int nFlags)
{
    sockaddr_in a {};
    int len = sizeof a;
    int n = ReceiveFrom(lpBuf, nBufLen, reinterpret_cast<SOCKADDR*>(&a), &len, nFlags);
    // A datagram too large for the buffer still names its sender, so the address is filled in for
    // WSAEMSGSIZE too.
    if (n != SOCKET_ERROR || WSAGetLastError() == WSAEMSGSIZE) {
        rSocketAddress = AddressText(a);
        rSocketPort = ntohs(a.sin_port);
    }
    return n;
}

int CAsyncSocket::ReceiveFrom(void* lpBuf, int nBufLen, SOCKADDR* lpSockAddr, int* lpSockAddrLen, int nFlags)
{
    int n = ws::recvfrom(m_hSocket, static_cast<char*>(lpBuf), nBufLen, nFlags, lpSockAddr, lpSockAddrLen);
    int error = WSAGetLastError();
    Rearm(FD_READ);
    WSASetLastError(error);
    return n;
}

BOOL CAsyncSocket::SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel)
{
    return ws::setsockopt(m_hSocket, nLevel, nOptionName, lpOptionValue, nOptionLen) == 0;
}

BOOL CAsyncSocket::GetSockOpt(int nOptionName, void* lpOptionValue, int* lpOptionLen, int nLevel)
{
    return ws::getsockopt(m_hSocket, nLevel, nOptionName, lpOptionValue, lpOptionLen) == 0;
}

namespace
{

BOOL AddressOf(int (*query)(SOCKET, sockaddr*, int*), SOCKET s, CString& rAddress, UINT& rPort)
{
    sockaddr_in a {};
    int len = sizeof a;
    if (query(s, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return FALSE;
    rAddress = AddressText(a);
    rPort = ntohs(a.sin_port);
    return TRUE;
}

} // namespace

BOOL CAsyncSocket::GetSockName(CString& rSocketAddress, UINT& rSocketPort)
{
    return AddressOf(ws::getsockname, m_hSocket, rSocketAddress, rSocketPort);
}

BOOL CAsyncSocket::GetPeerName(CString& rPeerAddress, UINT& rPeerPort)
{
    return AddressOf(ws::getpeername, m_hSocket, rPeerAddress, rPeerPort);
}

BOOL CAsyncSocket::IOCtl(long lCommand, DWORD* lpArgument)
{
    if (!lpArgument) {
        WSASetLastError(WSAEFAULT);
        return FALSE;
    }
    // Passed through an unsigned long, the type ioctlsocket takes, and copied back only on
    // success.
    unsigned long arg = *lpArgument;
    if (ws::ioctlsocket(m_hSocket, (unsigned long)lCommand, &arg) != 0)
        return FALSE;
    *lpArgument = DWORD(arg);
    return TRUE;
}

BOOL CAsyncSocket::ShutDown(int nHow)
{
    return ws::shutdown(m_hSocket, nHow) == 0;
}

void CAsyncSocket::Close()
{
    if (m_notifier) {
        // Detached first, so no callback reaches this object once Close has begun.
        m_notifier->Detach();
        // A notifier that belongs to another thread is deleted by that thread's event loop through
        // deleteLater.
        if (m_notifier->OnOwnerThread())
            m_notifier.reset();
        else
            m_notifier.release()->deleteLater();
    }
    if (m_hSocket != INVALID_SOCKET) {
        ws::closesocket(m_hSocket);
        m_hSocket = INVALID_SOCKET;
    }
}

void CAsyncSocket::OnReceive(int) { }
void CAsyncSocket::OnSend(int) { }
void CAsyncSocket::OnOutOfBandData(int) { }
void CAsyncSocket::OnAccept(int) { }
void CAsyncSocket::OnConnect(int) { }
void CAsyncSocket::OnClose(int) { }

// The eventfd that cancels a blocking wait; it is non-blocking, so draining it never waits.
CSocket::CSocket()
    : m_cancelFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

CSocket::~CSocket()
{
    CSocket::Close();
    if (m_cancelFd >= 0)
        ::close(m_cancelFd);
}

void CSocket::CancelBlockingCall()
{
    // Adds one to the counter, which makes the eventfd readable and wakes the poll in WaitRounds.
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(m_cancelFd, &one, sizeof one);
}

BOOL CSocket::OnMessagePending()
{
    PumpWaitingMessages();
    // FALSE: messages were pumped and waiting goes on.
    return FALSE;
}

bool CSocket::WaitRounds(short events)
{
    for (;;) {
        ws_internal::Pinned pin;
        // Pinned again each round, since a message handler may close the socket; a closed socket
        // ends the wait with WSAEINTR.
        if (m_hSocket == INVALID_SOCKET || !ws_internal::Pin(m_hSocket, pin)) {
            WSASetLastError(WSAEINTR);
            return false;
        }
        pollfd fds[3] = { { pin.fd, events, 0 }, { pin.wakeFd, POLLIN, 0 }, { m_cancelFd, POLLIN, 0 } };
        // Waits at most m_nPendingInterval milliseconds before messages are pumped.
        int n = ::poll(fds, 3, int(m_nPendingInterval));
        if (n < 0 && errno != EINTR) {
            WSASetLastError(WSAErrorFromErrno(errno));
            return false;
        }
        // A wake or a cancel ends the wait as interrupted.
        if (fds[1].revents || fds[2].revents) {
            WSASetLastError(WSAEINTR);
            return false;
        }
        if (n > 0 && fds[0].revents)
            return true;
        // The pin is dropped before messages are pumped, so it is not held across their handlers.
        pin = {};
        OnMessagePending();
    }
}

template <class Op> int CSocket::BlockingCall(short events, Op op)
{
    // One blocking call at a time per socket; a nested one, such as from a handler run while
    // pumping, gets WSAEINPROGRESS.
    if (m_bBlocking) {
        WSASetLastError(WSAEINPROGRESS);
        return SOCKET_ERROR;
    }
    // A call that completes at once (a datagram sent, bytes that were
    // waiting) pumps no messages, so it needs none of the preparations for
    // waiting.
    int result = op();
    if (result != SOCKET_ERROR || WSAGetLastError() != WSAEWOULDBLOCK)
        return result;
    uint64_t drained;
    // Clears cancels left from earlier, so only a cancel made during this wait ends it.
    while (::read(m_cancelFd, &drained, sizeof drained) > 0) { }
    m_bBlocking = true;
    // The notifiers rest while this call waits on the descriptor.
    BlockNotifications(true);
    for (;;) {
        if (!WaitRounds(events)) {
            result = SOCKET_ERROR;
            break;
        }
        result = op();
        if (result != SOCKET_ERROR || WSAGetLastError() != WSAEWOULDBLOCK)
            break;
    }
    // The result's error is kept across BlockNotifications, which may change it.
    int error = WSAGetLastError();
    BlockNotifications(false);
    m_bBlocking = false;
    WSASetLastError(error);
    return result;
}

BOOL CSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort)
{
    return CAsyncSocket::Connect(lpszHostAddress, nHostPort);
}

BOOL CSocket::Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen)
{
    bool started = false;
    // The first round starts the connect; later rounds, after write readiness, read SO_ERROR for
    // its outcome.
    int r = BlockingCall(POLLOUT, [&]() -> int {
        if (!started) {
            started = true;
            return ws::connect(m_hSocket, lpSockAddr, nSockAddrLen);
        }
        int error = 0, len = sizeof error;
        ws::getsockopt(m_hSocket, SOL_SOCKET, SO_ERROR, &error, &len);
        WSASetLastError(error);
        return error ? SOCKET_ERROR : 0;
    });
    if (r != 0)
        return FALSE;
    // Marks the notifier connected and resumes notifications, so reading starts.
    BlockNotifications(false, true);
    return TRUE;
}

BOOL CSocket::Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr, int* lpSockAddrLen)
{
    return BlockingCall(POLLIN, [&] {
        return CAsyncSocket::Accept(rConnectedSocket, lpSockAddr, lpSockAddrLen) ? 0 : SOCKET_ERROR;
    }) == 0;
}

int CSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    // Sends everything, as a blocking send does.
    int sent = 0;
    // Example: for 10000 bytes where the first send takes 4096, the next call sends the 5904 left
    // from offset 4096; a zero length sends nothing and gives 0.
    while (sent < nBufLen) {
        int n = BlockingCall(POLLOUT, [&] {
            return ws::send(m_hSocket, static_cast<const char*>(lpBuf) + sent, nBufLen - sent, nFlags);
        });
        if (n == SOCKET_ERROR)
            return SOCKET_ERROR;
        sent += n;
    }
    return sent;
}

int CSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    // Goes through the base call, so every try re-arms reading.
    return BlockingCall(POLLIN, [&] { return CAsyncSocket::Receive(lpBuf, nBufLen, nFlags); });
}

int CSocket::SendTo(const void* lpBuf, int nBufLen, const SOCKADDR* lpSockAddr, int nSockAddrLen, int nFlags)
{
    return BlockingCall(
        POLLOUT, [&] { return CAsyncSocket::SendTo(lpBuf, nBufLen, lpSockAddr, nSockAddrLen, nFlags); });
}

int CSocket::ReceiveFrom(void* lpBuf, int nBufLen, SOCKADDR* lpSockAddr, int* lpSockAddrLen, int nFlags)
{
    return BlockingCall(
        POLLIN, [&] { return CAsyncSocket::ReceiveFrom(lpBuf, nBufLen, lpSockAddr, lpSockAddrLen, nFlags); });
}

void CSocket::Close()
{
    // A call waiting in WaitRounds returns WSAEINTR, and WaitRounds also finds the socket invalid
    // on its next round.
    if (m_bBlocking)
        CancelBlockingCall();
    CAsyncSocket::Close();
}
