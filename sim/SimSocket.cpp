/*
 * Thin wrappers over POSIX sockets that the simulator's servers build on. ListenTcp and ConnectTcp
 * open IPv4 stream sockets. Every read goes through WaitReadable, which polls the socket together
 * with a StopSignal descriptor, so raising that signal ends every blocked read at once. ReadLine
 * reads one byte at a time through ReadFull, ReadFull waits before each recv, and the send helpers
 * loop until every byte is out. StopSignal wraps an eventfd whose counter stays nonzero, and so
 * readable, from Raise until Reset drains it.
 */
#include "sim/SimSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim
{

int ListenTcp(const std::string& address, uint16_t port, uint16_t* boundPort)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int one = 1;
    // SO_REUSEADDR lets a restarted server bind the same port while connections of the previous
    // one still linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1
        || bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return -1;
    }
    socklen_t len = sizeof sa;
    // With port 0 the system picks the port, and getsockname reads back which one it chose.
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    if (boundPort)
        *boundPort = ntohs(sa.sin_port);
    return fd;
}

int ConnectTcp(const std::string& address, uint16_t port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in sa {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1
        || connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool WaitReadable(int fd, int stopFd, int timeoutMs)
{
    pollfd fds[2] = { { fd, POLLIN, 0 }, { stopFd, POLLIN, 0 } };
    for (;;) {
        // A timeout of -1 waits forever, and poll's 0 on a timeout gives false. A negative stopFd
        // polls the socket alone.
        int n = poll(fds, stopFd >= 0 ? 2 : 1, timeoutMs);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // Stop wins: when both descriptors are ready the caller still gets false, so a raised stop
        // ends reads even on a busy connection.
        if (stopFd >= 0 && fds[1].revents)
            return false;
        return true;
    }
}

bool ReadFull(int fd, void* buf, size_t n, int stopFd)
{
    auto p = static_cast<uint8_t*>(buf);
    while (n) {
        if (!WaitReadable(fd, stopFd))
            return false;
        ssize_t got = recv(fd, p, n, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // recv gives 0 when the peer has closed, which ends the read as a failure.
        if (got <= 0)
            return false;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

bool ReadLine(int fd, std::string* line, size_t room, int stopFd)
{
    line->clear();
    for (;;) {
        char c;
        if (!ReadFull(fd, &c, 1, stopFd))
            return false;
        // Example with room 4: "abcdef\n" keeps "abc" and reads on to the line feed, dropping the
        // rest, while "ab\n" keeps all three characters.
        if (line->size() + 1 < room)
            line->push_back(c);
        if (c == '\n')
            return true;
    }
}

bool SendAll(int fd, const void* buf, size_t n)
{
    auto p = static_cast<const uint8_t*>(buf);
    while (n) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the process.
        ssize_t sent = send(fd, p, n, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        p += sent;
        n -= static_cast<size_t>(sent);
    }
    return true;
}

bool SendText(int fd, const std::string& text)
{
    return SendAll(fd, text.data(), text.size());
}

void CloseSocket(int fd)
{
    if (fd >= 0)
        close(fd);
}

// When eventfd fails, m_fd is -1; Valid then reports false and the destructor closes nothing.
StopSignal::StopSignal()
    // One descriptor per server, so that thousands of devices fit the
    // descriptors a process may hold.
    : m_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

StopSignal::~StopSignal()
{
    CloseSocket(m_fd);
}

void StopSignal::Raise()
{
    const uint64_t one = 1;
    // Each raise adds 1 to the counter. Nothing but Reset reads it, so it stays readable for every
    // poller until then.
    if (write(m_fd, &one, sizeof one) < 0) {
        // Already raised as often as the counter holds: still raised.
    }
}

void StopSignal::Reset()
{
    uint64_t count;
    // The descriptor is nonblocking: the first read takes the whole count and zeroes it, and the
    // next fails with EAGAIN and ends the loop.
    while (read(m_fd, &count, sizeof count) > 0) { }
}

std::string DottedAddress(uint32_t address)
{
    return std::to_string(address >> 24) + '.' + std::to_string((address >> 16) & 0xFF) + '.'
        + std::to_string((address >> 8) & 0xFF) + '.' + std::to_string(address & 0xFF);
}

} // namespace sim
