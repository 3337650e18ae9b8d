/*
 * Provides Winsock-style calls over POSIX sockets. Each SOCKET number maps to a shared record that
 * holds a descriptor which is always non-blocking, plus an eventfd used as a wake descriptor.
 * Blocking behaviour is emulated by polling the socket together with the wake descriptor, the
 * quit-request descriptor and, on the application thread, the abandon descriptor. Failures set a
 * thread-local Winsock error that is translated from errno. closesocket drops the map entry and
 * signals waiters; the descriptors close when the last holder of the record lets go. Unsignalled
 * wake descriptors are recycled.
 */
#include "platform/msg/WinSock.h"

#include "platform/msg/WinSockInternal.h"

#include "platform/msg/TerminationSignals.h"

#include "platform/base/Services.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace
{

// Set by every failing path through Fail, and read by WSAGetLastError on the same thread only.
thread_local int t_lastError = 0;

// Wake descriptors of closed sockets that nobody was woken through, kept
// for the next sockets: a blocking exchange (socket, connect, send,
// receive, close) then makes and closes no descriptor besides its socket.
constexpr size_t kSpareWakeFds = 16;
std::mutex g_spareMutex;
std::vector<int> g_spareWakeFds;

// Reuses a spare wake descriptor before making one; gives -1 when neither works.
int TakeWakeFd()
{
    {
        std::lock_guard<std::mutex> lock(g_spareMutex);
        if (!g_spareWakeFds.empty()) {
            const int fd = g_spareWakeFds.back();
            g_spareWakeFds.pop_back();
            return fd;
        }
    }
    return ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

// `woken`: it was signalled, and would wake a wait of the next socket.
void ReleaseWakeFd(int fd, bool woken)
{
    // A signalled eventfd stays readable, so only unsignalled ones are kept, at most 16; the rest
    // are closed.
    if (!woken) {
        std::lock_guard<std::mutex> lock(g_spareMutex);
        if (g_spareWakeFds.size() < kSpareWakeFds) {
            g_spareWakeFds.push_back(fd);
            return;
        }
    }
    ::close(fd);
}

// Every descriptor is non-blocking underneath; blocking calls wait in poll
// on the descriptor and on a wake descriptor that closesocket signals.
struct SocketRec {
    int fd = -1;
    int wakeFd = -1;
    bool woken = false; // wakeFd signalled by closesocket
    bool nonBlocking = false;
    bool broadcast = false;
    DWORD sendTimeout = 0; // ms, 0 = none
    DWORD recvTimeout = 0;
    // Runs when the last shared pointer goes: the map entry, a call's local copy, or a pinned one.
    ~SocketRec()
    {
        if (fd >= 0)
            ::close(fd);
        if (wakeFd >= 0)
            ReleaseWakeFd(wakeFd, woken);
    }
};

std::mutex g_socketMutex;
std::map<SOCKET, std::shared_ptr<SocketRec>> g_sockets;
// Numbers start at 0x100, and the counter only grows, so a closed socket's number is not handed
// out again.
SOCKET g_nextSocket = 0x100;

// Returns SOCKET_ERROR so that callers can write `return Fail(...)`.
int Fail(int wsaError)
{
    t_lastError = wsaError;
    return SOCKET_ERROR;
}

int FailErrno()
{
    return Fail(WSAErrorFromErrno(errno));
}

// The returned copy keeps the record and its descriptors alive through a concurrent closesocket.
std::shared_ptr<SocketRec> Find(SOCKET s)
{
    std::lock_guard<std::mutex> lock(g_socketMutex);
    auto it = g_sockets.find(s);
    if (it == g_sockets.end()) {
        t_lastError = WSAENOTSOCK;
        return nullptr;
    }
    return it->second;
}

// Takes a descriptor made non-blocking at its creation.
SOCKET Register(int fd)
{
    auto rec = std::make_shared<SocketRec>();
    rec->fd = fd;
    rec->wakeFd = TakeWakeFd();
    // On failure the record is dropped, and its destructor closes the new socket's descriptor.
    if (rec->wakeFd < 0) {
        t_lastError = WSAEMFILE;
        return INVALID_SOCKET;
    }
    std::lock_guard<std::mutex> lock(g_socketMutex);
    SOCKET s = g_nextSocket++;
    g_sockets[s] = rec;
    return s;
}

enum class WaitResult { Ready, TimedOut, Closed, Error };

// Atomic, because SetBlockingWaitService may run on another thread than the waits.
std::atomic<void (*)()> g_waitService { nullptr };
// How long the application's thread waits before the window layer serves
// the windows: Escape or a close ends the wait within about this.
constexpr int kServeEveryMs = 50;

// Readable, and staying so, once the person gave up the exchange that the
// application's thread waits in; drained when the thread takes input again.
const int g_abandonFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
// What the application's thread waits for (its own: no lock).
std::string g_waitText;

bool OnApplicationThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The abandon mark for a wait of this thread: only the application's
// thread waits for its person; -1 (not polled) elsewhere.
int AbandonFdOfThisThread()
{
    // poll skips negative descriptors, so waits on other threads never see the abandon mark.
    return OnApplicationThread() ? g_abandonFd : -1;
}

// poll(), which on the application's thread has the window layer serve the
// windows every so often while it waits; EINTR is waited through.
int PollServing(pollfd* fds, nfds_t count, int timeoutMs)
{
    // With timeoutMs 120 and a service set, poll waits 50, 50, then 20 ms, calls serve() after
    // each empty round, and returns 0 at the deadline. Without a limit, it waits rounds of 50 ms
    // indefinitely.
    void (*serve)() = nullptr;
    // A look that does not wait serves nothing.
    if (timeoutMs != 0 && OnApplicationThread())
        serve = g_waitService.load();
    using clock = std::chrono::steady_clock;
    // Clamped at 0, so an infinite (negative) timeout gives a harmless deadline that is never
    // consulted.
    const auto deadline = clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        int wait = timeoutMs;
        if (timeoutMs >= 0)
            wait = int(std::max<long long>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count()));
        if (serve)
            wait = wait < 0 ? kServeEveryMs : std::min(wait, kServeEveryMs);
        const int n = ::poll(fds, count, wait);
        // Retried with the remaining time recomputed, so a signal neither shortens nor extends the
        // wait.
        if (n < 0 && errno == EINTR)
            continue;
        // Without a service, a 0 from poll is the timeout itself.
        if (n != 0 || !serve)
            return n;
        // Callers that wait in short rounds are served too.
        serve();
        if (timeoutMs >= 0 && clock::now() >= deadline)
            return 0;
    }
}

// Waits for `events` on the socket; timeoutMs 0 means no limit. `seen`
// gets the socket's events when it is ready.
WaitResult WaitFor(const SocketRec& rec, short events, DWORD timeoutMs, short* seen = nullptr)
{
    using clock = std::chrono::steady_clock;
    // A timeoutMs of 0 means no limit, unlike select, where 0 is a single look.
    auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int wait = -1;
        if (timeoutMs) {
            auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
            if (left <= 0)
                return WaitResult::TimedOut;
            // Clamped so that very long timeouts still fit poll's int.
            wait = int(std::min<long long>(left, 1 << 30));
        }
        // A quit request abandons the exchange: the thread that waits may
        // be the one whose loop is to end. So does the person's Escape.
        pollfd fds[4] = { { rec.fd, events, 0 }, { rec.wakeFd, POLLIN, 0 }, { QuitRequestFd(), POLLIN, 0 },
            { AbandonFdOfThisThread(), POLLIN, 0 } };
        int n = PollServing(fds, 4, wait);
        if (n < 0)
            return WaitResult::Error;
        // Checked before the socket's own readiness, and nothing is drained, so every later wait
        // on the same socket (or after a quit) also ends as Closed.
        if (fds[1].revents || fds[2].revents || fds[3].revents)
            return WaitResult::Closed;
        // A 0 from PollServing is a timeout round, and the loop's deadline check turns it into
        // TimedOut.
        if (n > 0) {
            if (seen)
                *seen = fds[0].revents;
            return WaitResult::Ready;
        }
    }
}

bool WouldBlock(int e)
{
    return e == EAGAIN || e == EWOULDBLOCK;
}

// Runs `op` until it does not report EAGAIN, waiting between tries when the
// socket is in blocking mode and the call may wait (`mayWait`).
template <class Op> int Blocking(SocketRec& rec, short events, DWORD timeoutMs, Op op, bool mayWait = true)
{
    for (;;) {
        // Any non-negative result (bytes, or a descriptor) ends the loop.
        int n = op();
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        // In non-blocking mode, EAGAIN becomes WSAEWOULDBLOCK through WSAErrorFromErrno.
        if (!WouldBlock(errno) || rec.nonBlocking || !mayWait)
            return FailErrno();
        // A timeoutMs of 0 waits without limit; the send and receive timeouts are 0 until
        // setsockopt changes them.
        switch (WaitFor(rec, events, timeoutMs)) {
        case WaitResult::Ready:
            continue;
        case WaitResult::TimedOut:
            return Fail(WSAETIMEDOUT);
        case WaitResult::Closed:
            return Fail(WSAEINTR);
        case WaitResult::Error:
            return FailErrno();
        }
    }
}

bool IsBroadcast(const sockaddr* to, int tolen)
{
    return to && tolen >= int(sizeof(sockaddr_in)) && to->sa_family == AF_INET
        && reinterpret_cast<const sockaddr_in*>(to)->sin_addr.s_addr == htonl(INADDR_BROADCAST);
}

} // namespace

int WSAGetLastError()
{
    return t_lastError;
}
void WSASetLastError(int error)
{
    t_lastError = error;
}
BOOL AfxSocketInit()
{
    return TRUE;
}

int WSAErrorFromErrno(int e)
{
    switch (e) {
    // 0 maps to 0, so a clean SO_ERROR stays clean after translation.
    case 0:
        return 0;
    case EINTR:
        return WSAEINTR;
    case EBADF:
        return WSAENOTSOCK;
    case EACCES:
    case EPERM:
        return WSAEACCES;
    case EFAULT:
        return WSAEFAULT;
    case EINVAL:
        return WSAEINVAL;
    case EMFILE:
    case ENFILE:
        return WSAEMFILE;
    case EAGAIN:
        return WSAEWOULDBLOCK;
    case EINPROGRESS:
        return WSAEINPROGRESS;
    case EALREADY:
        return WSAEALREADY;
    case ENOTSOCK:
        return WSAENOTSOCK;
    case EDESTADDRREQ:
        return WSAEDESTADDRREQ;
    case EMSGSIZE:
        return WSAEMSGSIZE;
    case EPROTOTYPE:
        return WSAEPROTOTYPE;
    case ENOPROTOOPT:
        return WSAENOPROTOOPT;
    case EPROTONOSUPPORT:
        return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT:
        return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP:
        return WSAEOPNOTSUPP;
    case EAFNOSUPPORT:
        return WSAEAFNOSUPPORT;
    case EADDRINUSE:
        return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
        return WSAEADDRNOTAVAIL;
    case ENETDOWN:
        return WSAENETDOWN;
    case ENETUNREACH:
        return WSAENETUNREACH;
    case ENETRESET:
        return WSAENETRESET;
    case ECONNABORTED:
        return WSAECONNABORTED;
    case ECONNRESET:
    case EPIPE:
        return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM:
        return WSAENOBUFS;
    case EISCONN:
        return WSAEISCONN;
    case ENOTCONN:
        return WSAENOTCONN;
    case ESHUTDOWN:
        return WSAESHUTDOWN;
    case ETIMEDOUT:
        return WSAETIMEDOUT;
    case ECONNREFUSED:
        return WSAECONNREFUSED;
    case EHOSTDOWN:
        return WSAEHOSTDOWN;
    case EHOSTUNREACH:
        return WSAEHOSTUNREACH;
    // Errors that have no listed counterpart all become WSAEINVAL.
    default:
        return WSAEINVAL;
    }
}

namespace ws
{

SOCKET socket(int af, int type, int protocol)
{
    // Always non-blocking underneath; FIONBIO changes only whether calls wait in poll.
    int fd = ::socket(af, type | SOCK_CLOEXEC | SOCK_NONBLOCK, protocol);
    if (fd < 0) {
        FailErrno();
        return INVALID_SOCKET;
    }
    return Register(fd);
}

int closesocket(SOCKET s)
{
    std::shared_ptr<SocketRec> rec;
    {
        std::lock_guard<std::mutex> lock(g_socketMutex);
        auto it = g_sockets.find(s);
        if (it == g_sockets.end())
            return Fail(WSAENOTSOCK);
        // Once erased, Find fails for this number, and only calls already holding the record can
        // still use it.
        rec = std::move(it->second);
        g_sockets.erase(it);
    }
    // Wakes every call blocked on the socket; the descriptor itself closes
    // when the last of them has let go of it.
    // Nobody else holding the record means nobody waits on it, and nobody
    // can find it any more.
    if (rec.use_count() > 1) {
        // Marked woken so the destructor closes this wake descriptor instead of recycling a
        // readable one.
        rec->woken = true;
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(rec->wakeFd, &one, sizeof one);
    }
    return 0;
}

int bind(SOCKET s, const sockaddr* name, int namelen)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    return ::bind(rec->fd, name, socklen_t(namelen)) == 0 ? 0 : FailErrno();
}

int listen(SOCKET s, int backlog)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    return ::listen(rec->fd, backlog) == 0 ? 0 : FailErrno();
}

SOCKET accept(SOCKET s, sockaddr* addr, int* addrlen)
{
    auto rec = Find(s);
    if (!rec)
        return INVALID_SOCKET;
    socklen_t len = addrlen ? socklen_t(*addrlen) : 0;
    // A timeout of 0 makes accept wait without limit for a connection; the address length is
    // copied in and back out.
    int fd = Blocking(*rec, POLLIN, 0,
        [&] { return ::accept4(rec->fd, addr, addrlen ? &len : nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK); });
    if (fd < 0)
        return INVALID_SOCKET;
    if (addrlen)
        *addrlen = int(len);
    // The accepted descriptor becomes its own SOCKET; if that fails, the result is INVALID_SOCKET.
    return Register(fd);
}

int connect(SOCKET s, const sockaddr* name, int namelen)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    if (::connect(rec->fd, name, socklen_t(namelen)) == 0)
        return 0;
    // EINPROGRESS is the normal answer for a non-blocking descriptor.
    if (errno != EINPROGRESS)
        return FailErrno();
    // Non-blocking mode returns at once, while the system continues the attempt.
    if (rec->nonBlocking)
        return Fail(WSAEWOULDBLOCK);
    // No time-out of our own: the system gives up on an unanswered attempt.
    short seen = 0;
    switch (WaitFor(*rec, POLLOUT, 0, &seen)) {
    case WaitResult::Closed:
        return Fail(WSAEINTR);
    case WaitResult::Error:
        return FailErrno();
    // Ready falls through, and TimedOut cannot occur because the wait has no limit.
    default:
        break;
    }
    // Writable with no error or hang-up: connected; otherwise the socket
    // tells why not.
    if ((seen & POLLOUT) && !(seen & (POLLERR | POLLHUP)))
        return 0;
    int error = 0;
    socklen_t len = sizeof error;
    ::getsockopt(rec->fd, SOL_SOCKET, SO_ERROR, &error, &len);
    // An SO_ERROR of 0 counts as connected.
    return error ? Fail(WSAErrorFromErrno(error)) : 0;
}

int send(SOCKET s, const char* buf, int len, int flags)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    if (len < 0 || (!buf && len))
        return Fail(WSAEFAULT);
    // MSG_NOSIGNAL turns a broken connection into EPIPE, which is reported as WSAECONNRESET,
    // instead of a signal; the count sent may be less than len.
    return Blocking(*rec, POLLOUT, rec->sendTimeout,
        [&] { return int(::send(rec->fd, buf, size_t(len), flags | MSG_NOSIGNAL)); });
}

int recv(SOCKET s, char* buf, int len, int flags)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    if (len < 0 || (!buf && len))
        return Fail(WSAEFAULT);
    // MSG_DONTWAIT takes what is there, as on any POSIX socket: a blocking
    // socket does not wait for it either.
    return Blocking(
        *rec, POLLIN, rec->recvTimeout, [&] { return int(::recv(rec->fd, buf, size_t(len), flags)); },
        !(flags & MSG_DONTWAIT));
}

int sendto(SOCKET s, const char* buf, int len, int flags, const sockaddr* to, int tolen)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    if (len < 0 || (!buf && len))
        return Fail(WSAEFAULT);
    auto sendOne = [&](const sockaddr* dest, socklen_t destLen) {
        return Blocking(*rec, POLLOUT, rec->sendTimeout,
            [&] { return int(::sendto(rec->fd, buf, size_t(len), flags | MSG_NOSIGNAL, dest, destLen)); });
    };
    if (!IsBroadcast(to, tolen))
        return sendOne(to, socklen_t(tolen));
    // Like any broadcast socket, the SO_BROADCAST option must have been set through setsockopt
    // first.
    if (!rec->broadcast)
        return Fail(WSAEACCES);
    // The result stays at this error when there are no targets.
    int result = Fail(WSAENETUNREACH);
    bool first = true;
    for (uint32_t target : Service<INetworkEnvironment>().BroadcastTargets(INADDR_BROADCAST)) {
        sockaddr_in dest = *reinterpret_cast<const sockaddr_in*>(to);
        dest.sin_addr.s_addr = htonl(target);
        int n = sendOne(reinterpret_cast<const sockaddr*>(&dest), sizeof dest);
        // With targets A and B both taking 100 bytes, the result is 100; if B fails, the result is
        // SOCKET_ERROR and later targets are skipped.
        if (first || n < 0)
            result = n;
        first = false;
        if (n < 0)
            break;
    }
    return result;
}

int sendtoeach(SOCKET s, const char* buf, int len, int flags, const sockaddr_in* to, int count)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    if (len < 0 || (!buf && len) || count < 0 || (!to && count))
        return Fail(WSAEFAULT);
    int run = 0;
    // Only the leading run of non-broadcast addresses is sent, at most UIO_MAXIOV of them. With 5
    // addresses and a broadcast at index 2, only 2 are sent; the caller compares the result with
    // count.
    while (run < std::min(count, UIO_MAXIOV)
        && !IsBroadcast(reinterpret_cast<const sockaddr*>(&to[run]), sizeof to[run]))
        ++run;
    // A first address that is broadcast, or a count of 0, gives 0 without an error.
    if (run == 0)
        return 0;
    iovec iov { const_cast<char*>(buf), size_t(len) };
    std::vector<mmsghdr> msgs(static_cast<size_t>(run));
    for (int i = 0; i < run; ++i) {
        msghdr& m = msgs[size_t(i)].msg_hdr;
        m.msg_name = const_cast<sockaddr_in*>(&to[i]);
        m.msg_namelen = sizeof(sockaddr_in);
        m.msg_iov = &iov;
        m.msg_iovlen = 1;
    }
    int n;
    do
        n = ::sendmmsg(rec->fd, msgs.data(), unsigned(run), flags | MSG_NOSIGNAL | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    return n < 0 ? FailErrno() : n;
}

int recvfrom(SOCKET s, char* buf, int len, int flags, sockaddr* from, int* fromlen)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    if (len < 0 || (!buf && len))
        return Fail(WSAEFAULT);
    sockaddr_storage source {};
    msghdr msg {};
    iovec iov { buf, size_t(len) };
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    int n = Blocking(*rec, POLLIN, rec->recvTimeout, [&] {
        // Reset on each try because recvmsg overwrites the name length.
        msg.msg_name = &source;
        msg.msg_namelen = sizeof source;
        return int(::recvmsg(rec->fd, &msg, flags));
    });
    if (n < 0)
        return n;
    if (from && fromlen) {
        // The address is cut to the caller's buffer, while fromlen reports its full length.
        int copy = std::min(*fromlen, int(msg.msg_namelen));
        std::memcpy(from, &source, size_t(std::max(copy, 0)));
        *fromlen = int(msg.msg_namelen);
    }
    // A truncated datagram still fills buf and the address, but is reported as WSAEMSGSIZE.
    if (msg.msg_flags & MSG_TRUNC)
        return Fail(WSAEMSGSIZE);
    return n;
}

int setsockopt(SOCKET s, int level, int optname, const void* optval, int optlen)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    if (!optval || optlen < 0)
        return Fail(WSAEFAULT);
    // Timeouts are stored in the record, not given to the system, because the waits happen in
    // poll.
    if (level == SOL_SOCKET && (optname == SO_RCVTIMEO || optname == SO_SNDTIMEO)) {
        if (optlen < int(sizeof(DWORD)))
            return Fail(WSAEFAULT);
        DWORD ms;
        std::memcpy(&ms, optval, sizeof ms);
        (optname == SO_RCVTIMEO ? rec->recvTimeout : rec->sendTimeout) = ms;
        return 0;
    }
    // Converted from WSALINGER to the system's linger layout only when the size matches exactly;
    // other sizes are passed through unchanged.
    if (level == SOL_SOCKET && optname == SO_LINGER && optlen == int(sizeof(WSALINGER))) {
        WSALINGER w;
        std::memcpy(&w, optval, sizeof w);
        linger l { w.l_onoff, w.l_linger };
        return ::setsockopt(rec->fd, level, optname, &l, sizeof l) == 0 ? 0 : FailErrno();
    }
    if (::setsockopt(rec->fd, level, optname, optval, socklen_t(optlen)) != 0)
        return FailErrno();
    // The broadcast flag is recorded only after the system accepted the option.
    if (level == SOL_SOCKET && optname == SO_BROADCAST && optlen >= int(sizeof(int))) {
        int on;
        std::memcpy(&on, optval, sizeof on);
        rec->broadcast = on != 0;
    }
    return 0;
}

int getsockopt(SOCKET s, int level, int optname, void* optval, int* optlen)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    if (!optval || !optlen)
        return Fail(WSAEFAULT);
    if (level == SOL_SOCKET && (optname == SO_RCVTIMEO || optname == SO_SNDTIMEO)) {
        if (*optlen < int(sizeof(DWORD)))
            return Fail(WSAEFAULT);
        DWORD ms = optname == SO_RCVTIMEO ? rec->recvTimeout : rec->sendTimeout;
        std::memcpy(optval, &ms, sizeof ms);
        *optlen = sizeof ms;
        return 0;
    }
    socklen_t len = socklen_t(*optlen);
    if (::getsockopt(rec->fd, level, optname, optval, &len) != 0)
        return FailErrno();
    *optlen = int(len);
    // The pending error is translated to a Winsock code in place.
    if (level == SOL_SOCKET && optname == SO_ERROR && len >= sizeof(int)) {
        int e;
        std::memcpy(&e, optval, sizeof e);
        e = WSAErrorFromErrno(e);
        std::memcpy(optval, &e, sizeof e);
    }
    return 0;
}

namespace
{

template <class Query> int AddressQuery(SOCKET s, sockaddr* name, int* namelen, Query query)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    if (!name || !namelen)
        return Fail(WSAEFAULT);
    // namelen is the buffer size going in and the address length coming out.
    socklen_t len = socklen_t(*namelen);
    if (query(rec->fd, name, &len) != 0)
        return FailErrno();
    *namelen = int(len);
    return 0;
}

} // namespace

int getsockname(SOCKET s, sockaddr* name, int* namelen)
{
    return AddressQuery(s, name, namelen, ::getsockname);
}

int getpeername(SOCKET s, sockaddr* name, int* namelen)
{
    return AddressQuery(s, name, namelen, ::getpeername);
}

int shutdown(SOCKET s, int how)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    return ::shutdown(rec->fd, how) == 0 ? 0 : FailErrno();
}

int ioctlsocket(SOCKET s, unsigned long cmd, unsigned long* argp)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    if (!argp)
        return Fail(WSAEFAULT);
    if (cmd == FIONBIO) {
        // Only the emulation flag changes; the descriptor stays non-blocking.
        rec->nonBlocking = *argp != 0;
        return 0;
    }
    if (cmd == FIONREAD) {
        int n = 0;
        if (::ioctl(rec->fd, FIONREAD, &n) != 0)
            return FailErrno();
        *argp = unsigned(n);
        return 0;
    }
    return Fail(WSAEINVAL);
}

int select(SOCKET s, bool read, bool write, bool except, int timeoutMs, SelectResult* result)
{
    return select(s, read, write, except, timeoutMs, result, nullptr);
}

SelectWake::SelectWake()
    : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

SelectWake::~SelectWake()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void SelectWake::Signal()
{
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(m_fd, &one, sizeof one);
}

int select(
    SOCKET s, bool read, bool write, bool except, int timeoutMs, SelectResult* result, SelectWake* wake)
{
    auto rec = Find(s);
    if (!rec)
        return SOCKET_ERROR;
    short events = short((read ? POLLIN : 0) | (write ? POLLOUT : 0) | (except ? POLLPRI : 0));
    pollfd fds[5]
        = { { rec->fd, events, 0 }, { rec->wakeFd, POLLIN, 0 }, { wake ? wake->m_fd : -1, POLLIN, 0 },
              { QuitRequestFd(), POLLIN, 0 }, { AbandonFdOfThisThread(), POLLIN, 0 } };
    // A negative timeoutMs waits without limit, and 0 takes one look.
    const int n = PollServing(fds, 5, timeoutMs < 0 ? -1 : timeoutMs);
    if (n < 0)
        return FailErrno();
    // The socket was closed while waiting.
    if (fds[1].revents)
        return Fail(WSAENOTSOCK);
    // Asked to quit, or given up by the person: the exchange that waits is
    // abandoned, as a blocking call is.
    if (fds[3].revents || fds[4].revents)
        return Fail(WSAEINTR);
    SelectResult r;
    short ev = fds[0].revents;
    // A hang-up or error counts as readable so that the next read reports it; poll reports these
    // even when they were not asked for.
    r.readable = read && (ev & (POLLIN | POLLHUP | POLLERR));
    r.writable = write && (ev & POLLOUT) && !(ev & POLLERR);
    r.failed = except && (ev & (POLLERR | POLLPRI));
    if (fds[2].revents) {
        // Used up: the next wait waits again.
        uint64_t count = 0;
        // eventfd returns and clears its whole counter, so several Signal calls before one wait
        // give one wake.
        [[maybe_unused]] ssize_t drained = ::read(fds[2].fd, &count, sizeof count);
        r.woken = true;
    }
    if (result)
        *result = r;
    // The number of true conditions, 0 to 4.
    return int(r.readable) + int(r.writable) + int(r.failed) + int(r.woken);
}

void SetBlockingWaitService(void (*serve)())
{
    g_waitService = serve;
}

void AbandonBlockingWaits()
{
    // Callable from any thread; it marks waits on the application thread only.
    if (g_abandonFd < 0)
        return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_abandonFd, &one, sizeof one);
}

void SetBlockingWaitText(const std::string& text)
{
    // Text given on other threads is ignored, and BlockingWaitText gives them an empty string.
    if (OnApplicationThread())
        g_waitText = text;
}

std::string BlockingWaitText()
{
    return OnApplicationThread() ? g_waitText : std::string();
}

void ResumeBlockingWaits()
{
    uint64_t count = 0;
    // Reads until the descriptor is empty, so the next wait on the application thread blocks
    // again.
    while (g_abandonFd >= 0 && ::read(g_abandonFd, &count, sizeof count) > 0) { }
}

int NativeHandle(SOCKET s)
{
    auto rec = Find(s);
    // -1 also sets WSAENOTSOCK through Find.
    return rec ? rec->fd : -1;
}

} // namespace ws

namespace ws_internal
{

bool Pin(SOCKET s, Pinned& out)
{
    auto rec = Find(s);
    if (!rec)
        return false;
    out.fd = rec->fd;
    out.wakeFd = rec->wakeFd;
    // The kept record holds the descriptors open even after closesocket, until the pin is dropped.
    out.keep = rec;
    return true;
}

bool IsNonBlocking(SOCKET s)
{
    auto rec = Find(s);
    // An unknown socket also gives false.
    return rec && rec->nonBlocking;
}

} // namespace ws_internal
