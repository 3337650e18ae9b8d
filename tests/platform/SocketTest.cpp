#include "platform/base/Services.h"
#include "platform/base/TestServices.h"
#include "platform/msg/WinSock.h"
#include "tests/support/BlockedThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    a.sin_port = htons(port);
    return a;
}

uint16_t PortOf(SOCKET s)
{
    sockaddr_in a {};
    int len = sizeof a;
    ws::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

SOCKET BoundUdp()
{
    SOCKET s = ws::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = Loopback(0);
    EXPECT_EQ(ws::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    return s;
}

TEST(BlockingSockets, ReceiveTimesOutAsSet)
{
    SOCKET s = BoundUdp();
    DWORD timeout = 150;
    ASSERT_EQ(ws::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout), 0);
    char buf[16];
    auto start = Clock::now();
    EXPECT_EQ(ws::recv(s, buf, sizeof buf, 0), SOCKET_ERROR);
    auto took = Clock::now() - start;
    EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
    // Not sooner than set (a time-out that is never reached leaves the
    // test to ctest's own limit).
    EXPECT_GE(took, std::chrono::milliseconds(140));
    ws::closesocket(s);
}

TEST(BlockingSockets, CloseFromAnotherThreadAbortsABlockedReceivePromptly)
{
    // Under load the receiver may not have reached its call before the
    // close; such a round ends with WSAENOTSOCK and is run again.
    bool aborted = false;
    for (int round = 0; round < 20 && !aborted; ++round) {
        // No time-out: only the close can end the receive.
        SOCKET s = BoundUdp();
        std::atomic<int> result { 0 }, error { 0 };
        std::atomic<pid_t> receiverId { 0 };
        std::thread receiver([&] {
            receiverId = CurrentThreadKernelId();
            char buf[16];
            result = ws::recvfrom(s, buf, sizeof buf, 0, nullptr, nullptr);
            error = WSAGetLastError();
        });
        WaitUntilBlocked(receiverId);
        ws::closesocket(s);
        receiver.join();
        EXPECT_EQ(result, SOCKET_ERROR);
        if (error == WSAENOTSOCK)
            continue;
        EXPECT_EQ(error, WSAEINTR);
        aborted = true;
        char buf[4];
        EXPECT_EQ(ws::recv(s, buf, sizeof buf, 0), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    }
    EXPECT_TRUE(aborted);
}

// A thread waiting in select on a silent socket with its wake is ended by
// another thread's signal, not by a time-out; a signal given before the
// wait ends the next wait, once; the socket still reports what it has.
TEST(BlockingSockets, ASelectWaitIsEndedByItsWakeOnce)
{
    SOCKET s = BoundUdp();
    ws::SelectWake wake;
    std::atomic<int> result { -2 };
    ws::SelectResult woken;
    std::atomic<pid_t> waiterId { 0 };
    std::thread waiter([&] {
        waiterId = CurrentThreadKernelId();
        result = ws::select(s, true, false, false, -1, &woken, &wake);
    });
    WaitUntilBlocked(waiterId);
    wake.Signal();
    waiter.join();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(woken.woken);
    EXPECT_FALSE(woken.readable);

    wake.Signal();
    ws::SelectResult first, second;
    EXPECT_EQ(ws::select(s, true, false, false, 0, &first, &wake), 1);
    EXPECT_TRUE(first.woken);
    EXPECT_EQ(ws::select(s, true, false, false, 0, &second, &wake), 0) << "the signal is used up";
    EXPECT_FALSE(second.woken);

    SOCKET sender = BoundUdp();
    sockaddr_in to = Loopback(PortOf(s));
    ASSERT_EQ(ws::sendto(sender, "x", 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 1);
    ws::SelectResult data;
    EXPECT_EQ(ws::select(s, true, false, false, 2000, &data, &wake), 1);
    EXPECT_TRUE(data.readable);
    EXPECT_FALSE(data.woken);
    ws::closesocket(sender);
    ws::closesocket(s);
}

TEST(BlockingSockets, ConnectToAClosedPortIsRefused)
{
    // Find a port nobody listens on: bind, read it back, close.
    SOCKET probe = ws::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in any = Loopback(0);
    ws::bind(probe, reinterpret_cast<sockaddr*>(&any), sizeof any);
    uint16_t port = PortOf(probe);
    ws::closesocket(probe);

    SOCKET s = ws::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to = Loopback(port);
    EXPECT_EQ(ws::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
    EXPECT_EQ(WSAECONNREFUSED, 10061);
    ws::closesocket(s);

    // In non-blocking mode the attempt is reported as started.
    SOCKET nb = ws::socket(AF_INET, SOCK_STREAM, 0);
    unsigned long on = 1;
    ws::ioctlsocket(nb, FIONBIO, &on);
    int r = ws::connect(nb, reinterpret_cast<sockaddr*>(&to), sizeof to);
    if (r == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
        ws::SelectResult sel;
        EXPECT_EQ(ws::select(nb, false, true, true, 2000, &sel) > 0, true);
        int err = 0, len = sizeof err;
        ws::getsockopt(nb, SOL_SOCKET, SO_ERROR, &err, &len);
        EXPECT_EQ(err, WSAECONNREFUSED);
    } else {
        EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
    }
    ws::closesocket(nb);
}

// A send on a blocking socket whose connection is still under way (the
// listener's queue is full, so the peer does not answer yet) waits for the
// connection, and that wait ends as every wait does: at the send time-out,
// or at a close from another thread.
TEST(BlockingSockets, ASendWaitsForAConnectionUnderWayUntilItsTimeOutOrAClose)
{
    const struct {
        const char* name;
        DWORD sendTimeout; // 0: none, a close ends the wait
        int error;
    } cases[] = {
        { "time-out", 150, WSAETIMEDOUT },
        { "close from another thread", 0, WSAEINTR },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SOCKET listener = ws::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at = Loopback(0);
        ASSERT_EQ(ws::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
        ASSERT_EQ(ws::listen(listener, 0), 0);
        at = Loopback(PortOf(listener));
        // The first connection fills the queue of a listener that accepts none.
        SOCKET first = ws::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(ws::connect(first, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
        SOCKET s = ws::socket(AF_INET, SOCK_STREAM, 0);
        unsigned long on = 1, off = 0;
        ws::ioctlsocket(s, FIONBIO, &on);
        EXPECT_EQ(ws::connect(s, reinterpret_cast<sockaddr*>(&at), sizeof at), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
        ws::ioctlsocket(s, FIONBIO, &off);
        ws::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &c.sendTimeout, sizeof c.sendTimeout);
        std::atomic<int> result { 0 }, error { 0 };
        std::atomic<pid_t> senderId { 0 };
        std::thread sender([&] {
            senderId = CurrentThreadKernelId();
            result = ws::send(s, "request", 7, 0);
            error = WSAGetLastError();
        });
        if (!c.sendTimeout) {
            WaitUntilBlocked(senderId);
            ws::closesocket(s);
        }
        sender.join();
        EXPECT_EQ(result, SOCKET_ERROR);
        EXPECT_EQ(error, c.error);
        if (c.sendTimeout)
            ws::closesocket(s);
        ws::closesocket(first);
        ws::closesocket(listener);
    }
}

TEST(BlockingSockets, TcpExchangeAndPeerClose)
{
    SOCKET server = ws::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in any = Loopback(0);
    ASSERT_EQ(ws::bind(server, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_EQ(ws::listen(server, 1), 0);
    sockaddr_in to = Loopback(PortOf(server));
    std::thread peer([&] {
        SOCKET c = ws::accept(server, nullptr, nullptr);
        char buf[8];
        int n = ws::recv(c, buf, sizeof buf, 0);
        ws::send(c, buf, n, 0);
        ws::closesocket(c);
    });
    SOCKET s = ws::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(ws::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    EXPECT_EQ(ws::send(s, "ping", 4, 0), 4);
    char buf[8] = {};
    EXPECT_EQ(ws::recv(s, buf, sizeof buf, 0), 4);
    EXPECT_STREQ(buf, "ping");
    EXPECT_EQ(ws::recv(s, buf, sizeof buf, 0), 0);
    peer.join();
    ws::closesocket(s);
    ws::closesocket(server);
}

// A connected pair on loopback: `client` connected to a socket accepted
// from a listener, which is closed again.
void ConnectedPair(SOCKET& client, SOCKET& server)
{
    SOCKET listener = ws::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in any = Loopback(0);
    ASSERT_EQ(ws::bind(listener, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_EQ(ws::listen(listener, 1), 0);
    sockaddr_in to = Loopback(PortOf(listener));
    client = ws::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(ws::connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    server = ws::accept(listener, nullptr, nullptr);
    ASSERT_NE(server, INVALID_SOCKET);
    ws::closesocket(listener);
}

TEST(BlockingSockets, AReceiveWithDontWaitTakesWhatIsThereWithoutWaiting)
{
    SOCKET client = INVALID_SOCKET, server = INVALID_SOCKET;
    ASSERT_NO_FATAL_FAILURE(ConnectedPair(client, server));
    DWORD timeout = 5000;
    ASSERT_EQ(ws::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout), 0);
    char buf[8] = {};
    EXPECT_EQ(ws::recv(client, buf, sizeof buf, MSG_DONTWAIT), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK) << "a receive that waited would have timed out";
    ASSERT_EQ(ws::send(server, "ping", 4, 0), 4);
    ws::SelectResult ready;
    ASSERT_EQ(ws::select(client, true, false, false, 2000, &ready), 1);
    EXPECT_EQ(ws::recv(client, buf, sizeof buf, MSG_DONTWAIT), 4);
    EXPECT_STREQ(buf, "ping");
    // Without the flag the socket waits as before.
    EXPECT_EQ(ws::send(server, "pong", 4, 0), 4);
    EXPECT_EQ(ws::recv(client, buf, sizeof buf, 0), 4);
    EXPECT_STREQ(buf, "pong");
    ws::closesocket(server);
    EXPECT_EQ(ws::recv(client, buf, sizeof buf, MSG_DONTWAIT), 0) << "the peer's close is seen at once";
    ws::closesocket(client);
}

// Closes `s` (which has no time-out) while another thread waits in a
// receive on it: the error the receive ended with.
int CloseDuringReceive(SOCKET s)
{
    std::atomic<int> error { 0 };
    std::atomic<pid_t> receiverId { 0 };
    std::thread receiver([&] {
        receiverId = CurrentThreadKernelId();
        char buf[4];
        ws::recv(s, buf, sizeof buf, 0);
        error = WSAGetLastError();
    });
    WaitUntilBlocked(receiverId);
    ws::closesocket(s);
    receiver.join();
    return error;
}

// Sockets come and go by the thousand in configuration exchanges: what a
// closed socket leaves for the next ones never wakes their waits, and a
// close still wakes a wait on them. (Under load the receiver may not have
// reached its call before the close: such a round ends with WSAENOTSOCK
// and is run again.)
TEST(BlockingSockets, ClosedSocketsNeverWakeTheWaitsOfLaterOnes)
{
    for (int i = 0; i < 40; ++i)
        ws::closesocket(BoundUdp());
    int woken = 0;
    for (int round = 0; round < 20 && woken != WSAEINTR; ++round)
        woken = CloseDuringReceive(BoundUdp());
    ASSERT_EQ(woken, WSAEINTR);
    for (int i = 0; i < 40; ++i) {
        SOCKET s = BoundUdp();
        DWORD timeout = 30;
        ASSERT_EQ(ws::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout), 0);
        char buf[4];
        ASSERT_EQ(ws::recv(s, buf, sizeof buf, 0), SOCKET_ERROR);
        ASSERT_EQ(WSAGetLastError(), WSAETIMEDOUT) << "socket " << i << " was woken";
        ws::closesocket(s);
    }
    // The close of a later socket still wakes its wait.
    int error = WSAENOTSOCK;
    for (int round = 0; round < 20 && error == WSAENOTSOCK; ++round)
        error = CloseDuringReceive(BoundUdp());
    EXPECT_EQ(error, WSAEINTR);
}

TEST(BlockingSockets, DatagramsLongerThanTheBufferAreTruncatedWithAnError)
{
    SOCKET rx = BoundUdp();
    SOCKET tx = ws::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to = Loopback(PortOf(rx));
    ASSERT_EQ(ws::sendto(tx, "0123456789", 10, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 10);
    char buf[4];
    sockaddr_in from {};
    int fromLen = sizeof from;
    EXPECT_EQ(
        ws::recvfrom(rx, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(ntohs(from.sin_port), PortOf(tx));
    ws::closesocket(rx);
    ws::closesocket(tx);
}

TEST(BlockingSockets, BroadcastNeedsTheOptionAndGoesToTheTargets)
{
    FixedNetworkEnvironment net;
    net.broadcastTargets = { 0x7F000001 };
    ScopedService<INetworkEnvironment> useNet(&net);
    SOCKET rx = BoundUdp();
    SOCKET tx = ws::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to = Loopback(PortOf(rx));
    to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    EXPECT_EQ(ws::sendto(tx, "hi", 2, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEACCES);
    int on = 1;
    ASSERT_EQ(ws::setsockopt(tx, SOL_SOCKET, SO_BROADCAST, &on, sizeof on), 0);
    EXPECT_EQ(ws::sendto(tx, "hi", 2, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 2);
    DWORD timeout = 2000;
    ws::setsockopt(rx, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char buf[8];
    EXPECT_EQ(ws::recv(rx, buf, sizeof buf, 0), 2);
    ws::closesocket(rx);
    ws::closesocket(tx);
}

} // namespace
