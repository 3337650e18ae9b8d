/*
 * Runs one accepting thread per service. Start opens the listening socket and starts Run, which
 * waits on that socket and on the stop signal. Run accepts each connection and hands it to Serve,
 * on a worker thread of its own when m_concurrent is set. Stop raises the signal, joins the
 * accepting thread and then every worker, and closes the socket.
 */
#include "sim/TcpService.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace sim
{

TcpService::~TcpService()
{
    Stop();
}

bool TcpService::Start(const std::string& address, uint16_t port)
{
    // Stopping first lets Start be called again on a service that is already running.
    Stop();
    if (!m_stop.Valid())
        return false;
    uint16_t bound = 0;
    m_listen = ListenTcp(address, port, &bound);
    if (m_listen < 0)
        return false;
    m_port = bound;
    {
        std::lock_guard<std::mutex> guard(m_addressLock);
        m_address = address;
    }
    // Reset clears a raise left by an earlier Stop, which would otherwise end the new Run at once.
    m_stop.Reset();
    m_thread = std::thread([this] { Run(); });
    return true;
}

void TcpService::Stop()
{
    if (m_thread.joinable()) {
        m_stop.Raise();
        m_thread.join();
    }
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
    CloseSocket(m_listen);
    m_listen = -1;
}

std::string TcpService::Address() const
{
    std::lock_guard<std::mutex> guard(m_addressLock);
    return m_address;
}

bool TcpService::Rebind(const std::string& address, uint16_t port)
{
    uint16_t bound = 0;
    const int fd = ListenTcp(address, port, &bound);
    // The new socket is opened before the old one closes, so a failed rebind leaves the service
    // listening where it was.
    if (fd < 0)
        return false;
    // Run waits on m_listen afresh for every connection.
    CloseSocket(m_listen);
    m_listen = fd;
    m_port = bound;
    std::lock_guard<std::mutex> guard(m_addressLock);
    m_address = address;
    return true;
}

void TcpService::Run()
{
    while (WaitReadable(m_listen, m_stop.Fd())) {
        int fd = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        int one = 1;
        // TCP_NODELAY sends small replies at once instead of holding them back to merge with later
        // bytes.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // Workers are kept until Stop joins them. Without m_concurrent, each connection is served
        // to its end before the next one is accepted.
        if (m_concurrent) {
            m_workers.emplace_back([this, fd] {
                Serve(fd);
                CloseSocket(fd);
            });
            continue;
        }
        Serve(fd);
        CloseSocket(fd);
    }
}

} // namespace sim
