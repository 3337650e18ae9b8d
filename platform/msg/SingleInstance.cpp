/*
 * Keeps one running instance per lock file and lets a second one bring the first forward. Claim
 * takes an exclusive, non-blocking flock on the file, and the open descriptor holds it until
 * Release. Listen, which needs that lock, opens a local socket whose name comes from the user id
 * and the path, and a Qt notifier calls OnConnection when a peer connects. ActivateRunning, from
 * another process, connects to that name and succeeds only when the holder answers with one 'A'
 * byte.
 */
#include "platform/msg/SingleInstance.h"

#include "platform/base/FileIo.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

// The holder listens on an abstract local socket named after the user and
// the lock file, so that nothing is left on disk when it ends.
socklen_t ActivationAddress(const CString& lockFile, sockaddr_un* address)
{
    // Each byte of the path is folded into a 64-bit hash, so each lock file of the same user gets
    // its own name.
    uint64_t hash = 1469598103934665603ull;
    for (const char* p = lockFile.GetString(); *p; ++p)
        hash = (hash ^ uint8_t(*p)) * 1099511628211ull;
    *address = {};
    address->sun_family = AF_UNIX;
    // sun_path[0] stays zero from the reset above, which makes the name abstract; the text starts
    // at index 1.
    int n = std::snprintf(address->sun_path + 1, sizeof address->sun_path - 1, "PellmoorTarnwick/%u/%016llx",
        unsigned(::getuid()), static_cast<unsigned long long>(hash));
    // The length covers the leading zero and the written text only, since an abstract name is not
    // terminated.
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + n);
}

} // namespace

struct CSingleInstance::Impl {
    int lockFd = -1;
    int listenFd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void()> activate;
    CString lockFile;

    void OnConnection()
    {
        for (;;) {
            // One notifier activation may stand for several peers, so this accepts until the
            // non-blocking accept fails.
            int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0)
                return;
            // Only the same user may bring this window up.
            ucred peer {};
            socklen_t size = sizeof peer;
            const bool sameUser
                = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
            if (sameUser) {
                const char ack = 'A';
                (void)!::send(fd, &ack, 1, MSG_NOSIGNAL);
            }
            ::close(fd);
            // The activation runs after the socket is closed, so the peer has its answer first.
            if (sameUser && activate)
                activate();
        }
    }
};

CSingleInstance::CSingleInstance()
    : m(std::make_unique<Impl>())
{
}

CSingleInstance::~CSingleInstance()
{
    Release();
}

BOOL CSingleInstance::Claim(const CString& lockFile)
{
    Release();
    // The lock file stands in the settings folder, which it may be the first
    // to need.
    const std::string path = lockFile.GetString();
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        CreateFolders(path.substr(0, slash));
    int fd = ::open(lockFile.GetString(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A lock file that cannot be opened lets this instance run unguarded rather than refuse to
    // start.
    if (fd < 0)
        return TRUE;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK means another process holds the lock; any other flock error lets this
        // one go on without it.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? FALSE : TRUE;
    }
    m->lockFd = fd;
    m->lockFile = lockFile;
    return TRUE;
}

BOOL CSingleInstance::Listen(std::function<void()> activate)
{
    if (m->lockFd < 0 || m->listenFd >= 0)
        return FALSE;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return FALSE;
    sockaddr_un address;
    socklen_t length = ActivationAddress(m->lockFile, &address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return FALSE;
    }
    m->listenFd = fd;
    m->activate = std::move(activate);
    m->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    Impl* impl = m.get();
    // The raw Impl pointer stays valid: Release destroys the notifier before closing the
    // descriptors.
    QObject::connect(m->notifier.get(), &QSocketNotifier::activated, [impl] { impl->OnConnection(); });
    return TRUE;
}

void CSingleInstance::Release()
{
    m->notifier.reset();
    if (m->listenFd >= 0)
        ::close(m->listenFd);
    if (m->lockFd >= 0)
        ::close(m->lockFd);
    m->listenFd = m->lockFd = -1;
    m->activate = nullptr;
}

BOOL CSingleInstance::ActivateRunning(const CString& lockFile, DWORD timeoutMs)
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return FALSE;
    // 2500 ms gives 2 s and 500000 µs; this bounds the wait for the answer only, not the connect.
    timeval wait { time_t(timeoutMs / 1000), suseconds_t(timeoutMs % 1000 * 1000) };
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    sockaddr_un address;
    socklen_t length = ActivationAddress(lockFile, &address);
    char ack = 0;
    const bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0
        && ::recv(fd, &ack, 1, 0) == 1 && ack == 'A';
    ::close(fd);
    return answered;
}
