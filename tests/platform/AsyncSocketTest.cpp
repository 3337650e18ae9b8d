/*
 * Tests the asynchronous socket wrapper and its blocking subclass on real loopback sockets. Events
 * gives each test one log of notifications with the thread each ran on, and CRecordingSocket
 * writes to it and reads whatever data arrived. Tests either pump this thread's messages until a
 * condition holds, or use CSocketThread so notifications run on a framework thread. The blocking
 * tests drive rounds through OnMessagePending, and CDatagramSink uses raw sockets with IP_PKTINFO
 * to check where each datagram of SendToEach went.
 */
#include "platform/msg/AsyncSocket.h"
#include "platform/base/Services.h"
#include "platform/base/TestServices.h"
#include "platform/msg/Sync.h"
#include "platform/msg/WinThread.h"
#include "platform/msg/WndBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace
{

// The two vectors grow together, so threads[i] is the thread that produced log[i].
struct Events {
    std::vector<CString> log;
    std::vector<DWORD> threads;
    // Entries read as the notification name and its error code, for example "connect 10061".
    void Add(const char* what, int error)
    {
        CString s;
        s.Format("%s %d", what, error);
        log.push_back(s);
        threads.push_back(GetCurrentThreadId());
    }
    // Compares whole entries, so "send 0" does not match "send 10035".
    bool Has(const char* entry) const
    {
        return std::find(log.begin(), log.end(), CString(entry)) != log.end();
    }
};

// Logs every notification into the shared Events, keeps the text and sender of the last read, and
// on accept takes the connection into acceptInto when one is set.
class CRecordingSocket : public CAsyncSocket
{
public:
    explicit CRecordingSocket(Events* events)
        : m_events(events)
    {
    }
    CString lastText;
    CString lastFrom;
    UINT lastPort = 0;
    CRecordingSocket* acceptInto = nullptr;

    void OnReceive(int e) override
    {
        m_events->Add("receive", e);
        char buf[64] = {};
        // Datagram sockets read with ReceiveFrom to capture the sender's address and port; stream
        // sockets use Receive and leave lastFrom and lastPort as they were. At most 63 bytes are
        // read.
        int n = GetSockType() == SOCK_DGRAM ? ReceiveFrom(buf, sizeof buf - 1, lastFrom, lastPort)
                                            : Receive(buf, sizeof buf - 1);
        // An error or an orderly end (n <= 0) keeps the previous lastText.
        if (n > 0)
            lastText = CString(buf, n);
    }
    void OnSend(int e) override { m_events->Add("send", e); }
    void OnConnect(int e) override { m_events->Add("connect", e); }
    void OnClose(int e) override { m_events->Add("close", e); }
    void OnAccept(int e) override
    {
        m_events->Add("accept", e);
        if (acceptInto)
            Accept(*acceptInto);
    }

private:
    int GetSockType()
    {
        // If GetSockOpt fails, type stays 0 and OnReceive takes the stream path.
        int type = 0, len = sizeof type;
        GetSockOpt(SO_TYPE, &type, &len);
        return type;
    }
    Events* m_events;
};

// Sockets are created with port 0, so the system picks the port and tests read it back here; if
// GetSockName fails the result is 0.
UINT PortOf(CAsyncSocket& s)
{
    CString addr;
    UINT port = 0;
    s.GetSockName(addr, port);
    return port;
}

// Signals `signal` after each receive, so that another thread can wait for it.
class CWatchingSocket : public CRecordingSocket
{
public:
    using CRecordingSocket::CRecordingSocket;
    // Must be set before the first datagram arrives, since OnReceive dereferences it.
    CEvent* signal = nullptr;
    void OnReceive(int e) override
    {
        CRecordingSocket::OnReceive(e);
        // Set after the base handler so lastText, lastFrom and lastPort are written before the
        // waiting thread wakes.
        signal->SetEvent();
    }
};

// A framework thread that owns a UDP socket: its notifications must run on
// this thread, not on the one that sends.
class CSocketThread : public CWinThread
{
public:
    Events events;
    CWatchingSocket socket { &events };
    // Manual reset and initially clear: once set it stays set for the test's wait.
    CEvent ready { FALSE, TRUE };
    CEvent received { FALSE, TRUE };
    // Atomic because InitInstance writes it on the socket thread while the test thread reads it.
    std::atomic<UINT> port { 0 };

    // Runs on the new thread, which therefore owns the socket. ready is set only once the port is
    // known; if Create fails it is never set and the test's wait fails after 30 s.
    BOOL InitInstance() override
    {
        socket.signal = &received;
        if (!socket.Create(0, SOCK_DGRAM, FD_READ, "127.0.0.1"))
            return FALSE;
        port = PortOf(socket);
        ready.SetEvent();
        return TRUE;
    }
    int ExitInstance() override
    {
        socket.Close();
        return CWinThread::ExitInstance();
    }
};

TEST(AsyncSockets, UdpReceiveArrivesOnTheOwningThread)
{
    auto* thread = new CSocketThread;
    // Keeps the object alive after the thread ends so the test can still read the socket and
    // events; freed by the delete at the end.
    thread->m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread->CreateThread());
    ASSERT_EQ(WaitForSingleObject(thread->ready, 30000), WAIT_OBJECT_0);

    CAsyncSocket sender;
    ASSERT_TRUE(sender.Create(0, SOCK_DGRAM, 0, "127.0.0.1"));
    ASSERT_EQ(sender.SendTo("hello", 5, thread->port, "127.0.0.1"), 5);
    EXPECT_EQ(WaitForSingleObject(thread->received, 30000), WAIT_OBJECT_0);
    // WM_QUIT ends the thread's loop; the wait on m_hThread makes the reads below happen only
    // after the thread has stopped touching the socket.
    thread->PostThreadMessage(WM_QUIT, 0, 0);
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 30000), WAIT_OBJECT_0);

    EXPECT_EQ(thread->socket.lastText, "hello");
    EXPECT_EQ(thread->socket.lastFrom, "127.0.0.1");
    EXPECT_EQ(thread->socket.lastPort, PortOf(sender));
    ASSERT_FALSE(thread->events.threads.empty());
    // The datagram was sent from the test thread, yet every notification must have run on the
    // socket's thread.
    for (DWORD t : thread->events.threads)
        EXPECT_EQ(t, thread->m_nThreadID);
    delete thread;
}

TEST(AsyncSockets, EachReceiveNotificationWaitsForTheReceive)
{
    Events events;
    // A socket that never reads gets told once, not in a loop.
    class CIdleSocket : public CAsyncSocket
    {
    public:
        int count = 0;
        void OnReceive(int) override { ++count; }
    } idle;
    ASSERT_TRUE(idle.Create(0, SOCK_DGRAM, FD_READ, "127.0.0.1"));
    CAsyncSocket sender;
    ASSERT_TRUE(sender.Create(0, SOCK_DGRAM, 0, "127.0.0.1"));
    sender.SendTo("a", 1, PortOf(idle), "127.0.0.1");
    sender.SendTo("b", 1, PortOf(idle), "127.0.0.1");
    // After the first notification, five more rounds give any repeated notice for the unread queue
    // a chance to show up.
    PumpMessagesUntil([&] { return idle.count > 0; }, 30000);
    for (int i = 0; i < 5; ++i)
        PumpWaitingMessages();
    EXPECT_EQ(idle.count, 1);
    char buf[4];
    // Reading datagram "a" leaves "b" queued, which must re-arm the notification exactly once
    // more.
    EXPECT_EQ(idle.Receive(buf, sizeof buf), 1);
    PumpMessagesUntil([&] { return idle.count > 1; }, 30000);
    EXPECT_EQ(idle.count, 2);
}

TEST(AsyncSockets, ABurstOfDatagramsIsReadWhenTheSocketWakes)
{
    // Devices of a network answer a broadcast all at once: a socket that
    // took one datagram per turn of the loop left the rest queued until
    // the kernel had to drop them.
    constexpr int kBurst = 50;
    Events events;
    CRecordingSocket receiver(&events);
    ASSERT_TRUE(receiver.Create(0, SOCK_DGRAM, FD_READ, "127.0.0.1"));
    CAsyncSocket sender;
    ASSERT_TRUE(sender.Create(0, SOCK_DGRAM, 0, "127.0.0.1"));
    for (int i = 0; i < kBurst; ++i)
        ASSERT_EQ(sender.SendTo("reply", 5, PortOf(receiver), "127.0.0.1"), 5);
    // Waits only for the first entry and then expects all 50, so a single wake must have read the
    // whole burst.
    PumpMessagesUntil([&] { return !events.log.empty(); }, 30000);
    EXPECT_EQ(events.log.size(), size_t(kBurst));
}

TEST(AsyncSockets, AnOwnerThatRunsTheLoopBeforeReadingIsToldOnce)
{
    // Within a burst, an owner that serves its messages (a message box)
    // before it reads must not hear of the same datagram again meanwhile.
    class CLoopingSocket : public CAsyncSocket
    {
    public:
        // depth counts nested OnReceive calls; deepest staying 1 proves no notification arrived
        // while a handler was pumping before its read.
        int depth = 0, deepest = 0, received = 0;
        void OnReceive(int) override
        {
            ++depth;
            deepest = std::max(deepest, depth);
            ++received;
            for (int i = 0; i < 5; ++i)
                PumpWaitingMessages();
            char buf[8];
            ReceiveFrom(buf, sizeof buf, from, port);
            --depth;
        }
        CString from;
        UINT port = 0;
    } looping;
    ASSERT_TRUE(looping.Create(0, SOCK_DGRAM, FD_READ, "127.0.0.1"));
    CAsyncSocket sender;
    ASSERT_TRUE(sender.Create(0, SOCK_DGRAM, 0, "127.0.0.1"));
    constexpr int kBurst = 10;
    for (int i = 0; i < kBurst; ++i)
        ASSERT_EQ(sender.SendTo("reply", 5, PortOf(looping), "127.0.0.1"), 5);
    PumpMessagesUntil([&] { return looping.received >= kBurst; }, 30000);
    EXPECT_EQ(looping.received, kBurst);
    EXPECT_EQ(looping.deepest, 1);
}
TEST(AsyncSockets, TcpConnectAcceptReceiveAndClose)
{
    Events events;
    CRecordingSocket listener(&events), accepted(&events), client(&events);
    listener.acceptInto = &accepted;
    ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ACCEPT, "127.0.0.1"));
    ASSERT_TRUE(listener.Listen());
    // Expects Create to succeed.
    EXPECT_FALSE(client.Create(0, SOCK_STREAM, FD_ALL_EVENTS, "127.0.0.1") == FALSE);
    // A non-blocking connect returns FALSE with WSAEWOULDBLOCK; completion comes later through
    // OnConnect.
    EXPECT_FALSE(client.Connect("127.0.0.1", PortOf(listener)));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
    ASSERT_TRUE(PumpMessagesUntil([&] { return events.Has("connect 0") && events.Has("accept 0"); }, 30000));
    // Once connected, the client becomes writable and hears OnSend with no error.
    EXPECT_TRUE(PumpMessagesUntil([&] { return events.Has("send 0"); }, 30000));

    EXPECT_EQ(accepted.Send("status", 6), 6);
    ASSERT_TRUE(PumpMessagesUntil([&] { return client.lastText == "status"; }, 30000));
    // Closing the accepted side must reach the client as a graceful close with error 0.
    accepted.Close();
    EXPECT_TRUE(PumpMessagesUntil([&] { return events.Has("close 0"); }, 30000));
    // All notifications ran on this thread, the one pumping messages.
    for (DWORD t : events.threads)
        EXPECT_EQ(t, GetCurrentThreadId());
}

TEST(AsyncSockets, ConnectToAClosedPortReportsTheRefusal)
{
    CAsyncSocket probe;
    ASSERT_TRUE(probe.Create(0, SOCK_STREAM, 0, "127.0.0.1"));
    // Binding a probe and closing it yields a port on which nothing listens.
    UINT port = PortOf(probe);
    probe.Close();
    Events events;
    CRecordingSocket client(&events);
    ASSERT_TRUE(client.Create());
    client.Connect("127.0.0.1", port);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !events.log.empty(); }, 30000));
    // The asynchronous connect's first notification carries the refusal code, and a failed connect
    // never reports writability.
    EXPECT_EQ(events.log[0], "connect 10061");
    EXPECT_FALSE(events.Has("send 0"));
}

// Counts rounds and gives up after a few, as the registration-server
// socket does.
class CGuardedSocket : public CSocket
{
public:
    int rounds = 0;
    int limit = 3;
    // Called once per round of a blocking call. With limit 3, rounds 1 to 3 continue and round 4
    // closes the socket, which ends the call with WSAEINTR.
    BOOL OnMessagePending() override
    {
        if (++rounds > limit)
            Close();
        return CSocket::OnMessagePending();
    }
};

// A message window counting posts of WM_USER + 7, to show the blocking rounds serve the thread's
// messages.
class CPostTarget : public CWndBase
{
public:
    int posts = 0;

private:
    LRESULT OnPost(WPARAM, LPARAM)
    {
        ++posts;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPostTarget, CWndBase)
ON_MESSAGE(WM_USER + 7, OnPost)
END_MESSAGE_MAP()

TEST(BlockingSocketObjects, RoundsServeMessagesAndAGuardEndsTheCall)
{
    CPostTarget target;
    ASSERT_TRUE(target.CreateMessageWindow());
    target.PostMessage(WM_USER + 7);
    CGuardedSocket s;
    s.m_nPendingInterval = 20;
    ASSERT_TRUE(s.Create(0, SOCK_DGRAM, FD_ALL_EVENTS, "127.0.0.1"));
    char buf[8];
    // Nothing is sent, so the receive blocks until the guard closes the socket on its fourth round
    // of 20 ms. The post queued beforehand must be handled exactly once during the wait.
    EXPECT_EQ(s.Receive(buf, sizeof buf), SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEINTR);
    EXPECT_EQ(s.rounds, 4);
    EXPECT_EQ(target.posts, 1);
    target.DestroyWindow();
}

TEST(BlockingSocketObjects, ReceiveCompletesWhenADatagramArrives)
{
    CGuardedSocket s;
    s.m_nPendingInterval = 20;
    // 1500 rounds of 20 ms each.
    s.limit = 1500; // 30 s: a loaded machine may start the sender late
    ASSERT_TRUE(s.Create(0, SOCK_DGRAM, FD_ALL_EVENTS, "127.0.0.1"));
    UINT port = PortOf(s);
    // The datagram comes while the receive waits for it.
    std::thread sender([&s, port] {
        // Sends only after the receive is waiting, so the datagram arrives during the blocking
        // call rather than before it.
        while (!s.IsBlocking())
            std::this_thread::yield();
        CAsyncSocket out;
        out.Create(0, SOCK_DGRAM, 0, "127.0.0.1");
        out.SendTo("0123456789", 10, port, "127.0.0.1");
    });
    char buf[16] = {};
    CString from;
    UINT fromPort = 0;
    EXPECT_EQ(s.ReceiveFrom(buf, sizeof buf, from, fromPort), 10);
    EXPECT_STREQ(buf, "0123456789");
    EXPECT_EQ(fromPort != 0, true);
    sender.join();
}

TEST(BlockingSocketObjects, AnotherThreadCancelsABlockedReceivePromptly)
{
    // A round far longer than any test run: the call ends through the
    // cancel, or not before the round is over.
    CGuardedSocket s;
    // With an hour per round, rounds staying 0 shows the cancel woke the wait itself and did not
    // wait for OnMessagePending.
    s.m_nPendingInterval = 3600000;
    ASSERT_TRUE(s.Create(0, SOCK_DGRAM, FD_ALL_EVENTS, "127.0.0.1"));
    std::thread canceller([&] {
        while (!s.IsBlocking())
            std::this_thread::yield();
        s.CancelBlockingCall();
    });
    char buf[8];
    EXPECT_EQ(s.Receive(buf, sizeof buf), SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEINTR);
    EXPECT_EQ(s.rounds, 0) << "the cancel waited for the end of a round";
    canceller.join();
}

TEST(BlockingSocketObjects, BlockingConnectAndExchange)
{
    CAsyncSocket listener;
    ASSERT_TRUE(listener.Create(0, SOCK_STREAM, 0, "127.0.0.1"));
    ASSERT_TRUE(listener.Listen());
    UINT port = PortOf(listener);
    // Accepts one connection and echoes back whatever its first receive returns.
    std::thread server([&] {
        CAsyncSocket conn;
        listener.Accept(conn);
        char buf[8];
        int n = conn.Receive(buf, sizeof buf);
        conn.Send(buf, n);
    });
    CSocket s;
    ASSERT_TRUE(s.Create());
    ASSERT_TRUE(s.Connect("127.0.0.1", port));
    EXPECT_EQ(s.Send("ping", 4), 4);
    char buf[8] = {};
    EXPECT_EQ(s.Receive(buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "ping");
    server.join();

    CSocket refused;
    ASSERT_TRUE(refused.Create());
    listener.Close();
    // The listener has been closed, so the blocking Connect fails with WSAECONNREFUSED.
    EXPECT_FALSE(refused.Connect("127.0.0.1", port));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAECONNREFUSED);
}

// Takes datagrams to any loopback address at one port, each with the
// address it was sent to.
class CDatagramSink
{
public:
    CDatagramSink()
    {
        // Bound to any address at a system-chosen port, so datagrams to every 127.x.y.z address at
        // that port land here. IP_PKTINFO attaches each one's destination, and the large receive
        // buffer lets a batch of over a thousand wait unread; the setsockopt results are not
        // checked.
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        int on = 1, room = 8 << 20;
        setsockopt(m_fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
        setsockopt(m_fd, SOL_SOCKET, SO_RCVBUFFORCE, &room, sizeof room);
        sockaddr_in any {};
        any.sin_family = AF_INET;
        socklen_t len = sizeof any;
        bind(m_fd, reinterpret_cast<sockaddr*>(&any), sizeof any);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&any), &len);
        port = ntohs(any.sin_port);
    }
    ~CDatagramSink() { close(m_fd); }
    // The destinations of the next `count` datagrams (host order), as they
    // come; fewer when no more come within a generous bound.
    std::vector<uint32_t> Take(size_t count)
    {
        // Waits up to 10 s for each next datagram and stops at count or on a timeout; a failed
        // recvmsg is skipped. Each IP_PKTINFO ipi_addr is the address the datagram was sent to.
        std::vector<uint32_t> to;
        pollfd ready { m_fd, POLLIN, 0 };
        while (to.size() < count && poll(&ready, 1, 10000) == 1) {
            char data[64], control[64];
            iovec iov { data, sizeof data };
            msghdr msg {};
            msg.msg_iov = &iov;
            msg.msg_iovlen = 1;
            msg.msg_control = control;
            msg.msg_controllen = sizeof control;
            if (recvmsg(m_fd, &msg, 0) < 0)
                continue;
            for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c))
                if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO)
                    to.push_back(ntohl(reinterpret_cast<in_pktinfo*>(CMSG_DATA(c))->ipi_addr.s_addr));
        }
        return to;
    }
    uint16_t port = 0;

private:
    int m_fd = -1;
};

TEST(DatagramBatches, EachDestinationGetsTheDatagramUpToTheFirstThatFails)
{
    constexpr uint32_t kBroadcast = INADDR_BROADCAST;
    constexpr uint32_t kPortZero = 1; // marks a destination with port 0
    auto hosts = [](int n) {
        std::vector<uint32_t> h;
        for (int i = 0; i < n; ++i)
            h.push_back(0x7F010000 + uint32_t(i / 250) * 256 + uint32_t(1 + i % 250));
        return h;
    };
    const struct {
        const char* name;
        std::vector<uint32_t> to;
        bool broadcastAllowed;
        // The count SendToEach returns.
        int sent; // before the first that fails
        int error;
    } cases[] = {
        { "a slice of a sweep", hosts(256), false, 256, 0 },
        { "more than one system call takes", hosts(1100), false, 1100, 0 },
        { "the system refuses one in the middle", { 0x7F010001, 0x7F010002, kPortZero, 0x7F010003 }, false, 2,
            WSAEINVAL },
        { "a broadcast without the option", { 0x7F010001, kBroadcast, 0x7F010003 }, false, 1, WSAEACCES },
        { "a broadcast goes to its targets and the rest after it", { 0x7F010001, kBroadcast, 0x7F010003 },
            true, 3, 0 },
    };
    FixedNetworkEnvironment net;
    net.broadcastTargets = { 0x7F000001 };
    ScopedService<INetworkEnvironment> useNet(&net);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDatagramSink sink;
        CSocket sender;
        ASSERT_TRUE(sender.Create(0, SOCK_DGRAM, FD_ALL_EVENTS, "127.0.0.1"));
        int on = c.broadcastAllowed ? 1 : 0;
        // Set explicitly in every case, so no case depends on the previous socket's setting.
        sender.SetSockOpt(SO_BROADCAST, &on, sizeof on);
        std::vector<SOCKADDR_IN> to;
        std::vector<uint32_t> expected;
        for (uint32_t host : c.to) {
            SOCKADDR_IN a {};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(host == kPortZero ? 0x7F010009 : host);
            a.sin_port = htons(host == kPortZero ? 0 : sink.port);
            to.push_back(a);
            // Only the first sent destinations are expected, in send order, with a broadcast
            // replaced by its target.
            if (int(expected.size()) < c.sent)
                expected.push_back(host == kBroadcast ? net.broadcastTargets[0] : host);
        }
        // Cleared first so a leftover code cannot pass for this call's error; the error is checked
        // only where a case names one.
        WSASetLastError(0);
        EXPECT_EQ(sender.SendToEach("sweep", 5, to.data(), int(to.size())), c.sent);
        if (c.error) {
            EXPECT_EQ(CAsyncSocket::GetLastError(), c.error);
        }
        EXPECT_EQ(sink.Take(expected.size()), expected);
    }
}

} // namespace
