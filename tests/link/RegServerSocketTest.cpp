// The registration server's UDP socket against the simulated server on
// UDP port 6839: the one-record query and the paged listing.
#include "link/RegServerSocket.h"
#include "platform/base/TestServices.h"
#include "platform/msg/WndBase.h"
#include "sim/RegServerUdp.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr char kServer[] = "127.0.0.1";

class CCollector : public CRegServerRecordTarget
{
public:
    void OnRegServerRecord(ZPT_NODE* pNode) override
    {
        nodes.push_back(*pNode);
        answering.push_back(socket && socket->AnsweringQuery());
        tags.push_back(socket ? socket->AnswerTag() : -1);
    }
    std::vector<ZPT_NODE> nodes;
    std::vector<bool> answering;
    std::vector<int> tags;
    const CRegServerSocket* socket = nullptr;
};

class RegServerSocketTest : public ::testing::Test
{
protected:
    void StartServer(int devices, const std::string& login = "acme")
    {
        for (int i = 0; i < devices; ++i)
            server.AddDevice(sim::MakeRegisteredDevice(login, i));
        server.AddDevice(sim::MakeRegisteredDevice("someone-else", 900));
        ASSERT_TRUE(server.Start(kServer, REGSERVER_UDP_PORT));
        ASSERT_TRUE(socket.Create(0, SOCK_DGRAM, FD_ALL_EVENTS, "127.0.0.1"));
        socket.Reset(&collector);
        collector.socket = &socket;
    }
    // Sends a query and waits for what reaches the target: the answer's
    // address, or "" once the server has answered with none (or is silent).
    std::string Query(const char* mac)
    {
        const size_t before = collector.nodes.size();
        const size_t asked = server.Requests().size();
        EXPECT_TRUE(socket.SendQuery(kServer, "", "", mac));
        // The server has taken the request, and what it sends has arrived.
        EXPECT_TRUE(PumpMessagesUntil([&] { return server.Requests().size() > asked; }, 10000));
        PumpMessagesUntil([&] { return collector.nodes.size() > before; }, 300);
        if (collector.nodes.size() == before)
            return "";
        EXPECT_EQ(collector.nodes.size(), before + 1) << "one answer";
        EXPECT_STREQ(collector.nodes.back().szServer, kServer) << "named after the server asked";
        EXPECT_TRUE(collector.answering.back()) << "told as a query's answer";
        return collector.nodes.back().szAddress;
    }

    // Sends a query whose answer the server holds back; true once the
    // server has taken it.
    bool AskHeld(const char* mac, int tag = 0)
    {
        const size_t asked = server.Requests().size();
        return socket.SendQuery(kServer, "", "", mac, tag)
            && PumpMessagesUntil([&] { return server.Requests().size() > asked; }, 10000);
    }
    // Pumps until `count` nodes reached the target, and a moment more for
    // any that should not come.
    void WaitForNodes(size_t count)
    {
        EXPECT_TRUE(PumpMessagesUntil([&] { return collector.nodes.size() >= count; }, 10000));
        PumpMessagesUntil([] { return false; }, 100);
    }
    uint16_t SocketPort()
    {
        CString address;
        UINT port = 0;
        EXPECT_TRUE(socket.GetSockName(address, port));
        return uint16_t(port);
    }

    sim::RegServerUdp server;
    CCollector collector;
    CRegServerSocket socket;
};

// A socket of another host, sending one datagram from `from`:`fromPort` (0:
// any port) to the query socket on 127.0.0.1:`toPort`.
bool SendFrom(const char* from, uint16_t fromPort, uint16_t toPort, const std::vector<uint8_t>& datagram)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in at {};
    at.sin_family = AF_INET;
    at.sin_port = htons(fromPort);
    inet_pton(AF_INET, from, &at.sin_addr);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(toPort);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    const bool sent = bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0
        && sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to)
            == ssize_t(datagram.size());
    close(fd);
    return sent;
}

// A well-formed answer naming the device of `mac` at `address`, as one datagram.
std::vector<uint8_t> ForgedAnswer(const char* mac, const char* address)
{
    sim::RegisteredDevice device = sim::MakeRegisteredDevice("acme", 1);
    device.mac = mac;
    device.address = address;
    std::vector<uint8_t> datagram = sim::RegServerUdp::Header(0x21, 1, 0, 1);
    const std::vector<uint8_t> record = sim::RegServerUdp::Record(0x21, device);
    datagram.insert(datagram.end(), record.begin(), record.end());
    return datagram;
}

// While a query waits, what another host sends, from another address or
// from the server's address at another port, is no answer, however well
// formed: only the server's own answer reaches the target.
TEST_F(RegServerSocketTest, WhileAQueryWaitsOnlyTheServerAskedIsHeard)
{
    StartServer(3);
    server.HoldAnswers(true);
    ASSERT_TRUE(AskHeld("00:1b:9e:00:00:01"));
    const struct {
        const char* what;
        const char* from;
        uint16_t port;
    } senders[] = { { "another address at the server's port", "127.0.0.9", REGSERVER_UDP_PORT },
        { "the server's address at another port", kServer, 0 } };
    for (const auto& s : senders)
        ASSERT_TRUE(SendFrom(s.from, s.port, SocketPort(), ForgedAnswer("00:1b:9e:00:00:01", "203.0.113.66")))
            << s.what;
    // The server's answer comes after them.
    ASSERT_EQ(server.ReleaseHeld(), 1u);
    WaitForNodes(1);
    ASSERT_EQ(collector.nodes.size(), 1u);
    EXPECT_STREQ(collector.nodes[0].szAddress, "198.51.0.1");
    EXPECT_TRUE(collector.answering[0]);
}

// Two queries in flight, answered in the other order: each answer goes to
// the query that asked, as its answer; none is taken as a listing.
TEST_F(RegServerSocketTest, OverlappingQueriesEachGetTheirOwnAnswerInAnyOrder)
{
    StartServer(3);
    server.HoldAnswers(true);
    ASSERT_TRUE(AskHeld("00:1b:9e:00:00:01", 1));
    ASSERT_TRUE(AskHeld("00:1b:9e:00:00:02", 2));
    ASSERT_EQ(server.ReleaseHeld(true), 2u);
    WaitForNodes(2);
    ASSERT_EQ(collector.nodes.size(), 2u);
    EXPECT_EQ(collector.answering, std::vector<bool>(2, true));
    EXPECT_STREQ(collector.nodes[0].szAddress, "198.51.0.2");
    EXPECT_STREQ(collector.nodes[1].szAddress, "198.51.0.1");
    EXPECT_EQ(collector.tags, (std::vector<int> { 2, 1 }));
}

// An answer that comes after its time is dropped: it is neither the
// answer nor a listing, and the next query is answered.
TEST_F(RegServerSocketTest, AnAnswerAfterItsTimeIsDropped)
{
    ManualClock clock;
    ScopedService<IClock> useClock { &clock };
    StartServer(3);
    server.HoldAnswers(true);
    ASSERT_TRUE(AskHeld("00:1b:9e:00:00:01"));
    clock.Advance(REGSERVER_ANSWER_MS);
    ASSERT_EQ(server.ReleaseHeld(), 1u);
    server.HoldAnswers(false);
    EXPECT_EQ(Query("00:1b:9e:00:00:02"), "198.51.0.2");
    PumpMessagesUntil([] { return false; }, 100);
    EXPECT_EQ(collector.nodes.size(), 1u) << "the late answer reached nobody";
}

// A query's answer is one record: a listing that comes after it is a
// listing again, named after the server that sent it.
TEST_F(RegServerSocketTest, AListingAfterAQueryIsTakenAsAListing)
{
    StartServer(3);
    EXPECT_EQ(Query("00:1b:9e:00:00:02"), "198.51.0.2");
    collector.nodes.clear();
    collector.answering.clear();
    CString address;
    UINT port = 0;
    ASSERT_TRUE(socket.GetSockName(address, port));
    ASSERT_TRUE(server.PushList("acme", kServer, uint16_t(port)));
    ASSERT_TRUE(PumpMessagesUntil([&] { return collector.nodes.size() >= 3; }, 20000));
    EXPECT_EQ(collector.answering, std::vector<bool>(3, false));
    EXPECT_STREQ(collector.nodes[0].szName, "shop-0000");
}

TEST_F(RegServerSocketTest, AListingOf250ArrivesAsPagesOf100And100And50InOrder)
{
    StartServer(250);
    for (auto split :
        { sim::RegServerUdp::Split::UnitPerDatagram, sim::RegServerUdp::Split::HeaderWithFirstRecord }) {
        SCOPED_TRACE(int(split));
        server.SetSplit(split);
        collector.nodes.clear();
        size_t requestsBefore = server.Requests().size();
        socket.ResetAll();
        ASSERT_TRUE(socket.SendListRequest(kServer, "acme"));
        ASSERT_TRUE(PumpMessagesUntil([&] { return collector.nodes.size() >= 250; }, 20000));
        PumpMessagesUntil([] { return false; }, 50); // nothing more comes
        ASSERT_EQ(collector.nodes.size(), 250u);
        for (size_t i = 0; i < collector.nodes.size(); ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "shop-%04d", int(i));
            ASSERT_STREQ(collector.nodes[i].szName, name);
        }
        std::vector<sim::RegServerRequest> requests = server.Requests();
        ASSERT_EQ(requests.size() - requestsBefore, 3u);
        for (size_t page = 0; page < 3; ++page) {
            const sim::RegServerRequest& r = requests[requestsBefore + page];
            EXPECT_EQ(r.sequence, 100 * page);
            EXPECT_EQ(r.count, 100u);
            EXPECT_EQ(r.flags, 1u);
            EXPECT_EQ(r.name, "acme");
        }
        // Back to the start for the next listing.
        EXPECT_EQ(socket.m_nSequence, 0);
        EXPECT_EQ(socket.m_bFirstPage, 1);
    }
}

TEST_F(RegServerSocketTest, ANodeCarriesTheServerAndTheParsedAddressAndMac)
{
    StartServer(3);
    ASSERT_TRUE(socket.SendListRequest(kServer, "acme"));
    ASSERT_TRUE(PumpMessagesUntil([&] { return collector.nodes.size() >= 3; }, 20000));
    const ZPT_NODE& node = collector.nodes[2];
    EXPECT_STREQ(node.szServer, kServer);
    EXPECT_STREQ(node.szModel, "PT-D16");
    EXPECT_STREQ(node.szText256, "Unit 2");
    EXPECT_STREQ(node.szAddress, "198.51.0.2");
    const uint8_t address[4] = { 198, 51, 0, 2 };
    EXPECT_EQ(std::memcmp(node.byAddress, address, 4), 0);
    const uint8_t mac[6] = { 0x00, 0x1b, 0x9e, 0x00, 0x00, 0x02 };
    EXPECT_EQ(std::memcmp(node.byMac, mac, 6), 0);
}

TEST_F(RegServerSocketTest, AHeaderWithAnotherSequenceNumberIsIgnored)
{
    StartServer(150);
    server.SendStaleHeaderOnce(); // arrives before the real first page
    ASSERT_TRUE(socket.SendListRequest(kServer, "acme"));
    ASSERT_TRUE(PumpMessagesUntil([&] { return collector.nodes.size() >= 150; }, 20000));
    PumpMessagesUntil([] { return false; }, 50);
    EXPECT_EQ(collector.nodes.size(), 150u);
    EXPECT_STREQ(collector.nodes.front().szName, "shop-0000");
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(RegServerSocketTest, AnUnknownLoginListsNothing)
{
    StartServer(3);
    ASSERT_TRUE(socket.SendListRequest(kServer, "nobody"));
    ASSERT_TRUE(
        PumpMessagesUntil([&] { return socket.m_nFillPos == 0 && !server.Requests().empty(); }, 30000));
    PumpMessagesUntil([] { return false; }, 50);
    EXPECT_TRUE(collector.nodes.empty());
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(RegServerMessage, EncodesByKindAndScramblesAllButTheKeyByte)
{
    REGSERVER_MESSAGE message;
    std::memset(&message, 0, sizeof message);
    message.header.marker1 = -1;
    message.header.marker2 = -1;
    message.header.protocol = REGSERVER_UDP_PROTOCOL;
    message.header.key = 0x5A;
    message.header.total = 7;
    std::strcpy(message.record.szName, "acme");
    uint8_t buf[700];
    uint32_t pos = 0;
    message.header.kind = 5;
    EXPECT_EQ(EncodeRegServerMessage(buf, &pos, message), 0u);
    EXPECT_EQ(pos, 0u);
    message.header.kind = REGSERVER_KIND_REGISTRATION;
    EXPECT_EQ(EncodeRegServerMessage(buf, &pos, message), 620u);
    pos = 0;
    message.header.kind = REGSERVER_KIND_QUERY;
    ASSERT_EQ(EncodeRegServerMessage(buf, &pos, message), 632u);
    EXPECT_EQ(pos, 632u);
    EXPECT_EQ(buf[13], 0x5A);
    EXPECT_EQ(buf[0], 0xFF ^ 0x5A);
    EXPECT_EQ(buf[40], 'a' ^ 0x5A);
    EXPECT_EQ(buf[44], 0x5A); // the name's zero padding
    REGSERVER_MSG_HEADER header;
    EXPECT_EQ(DecodeDirHeader(buf, &header), 0x5A);
    EXPECT_EQ(header.kind, REGSERVER_KIND_QUERY);
    EXPECT_EQ(header.total, 7u);
    EXPECT_EQ(header.protocol, REGSERVER_UDP_PROTOCOL);
}

} // namespace
