// The simulator's discovery responder and registration UDP role, seen from
// plain sockets: what a device sends back and from where.
#include "codecs/ByteOrder.h"
#include "codecs/Md4.h"
#include "sim/ConfigServer.h"
#include "sim/DescriptorLimit.h"
#include "sim/DiscoveryResponder.h"
#include "sim/RegServerUdp.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{

// One received datagram; `from` and `fromPort` are the sender's IPv4 address and port in host byte
// order, converted by Receive, so tests compare them with plain constants such as 0x7F000003.
struct Datagram {
    std::vector<uint8_t> bytes;
    uint32_t from = 0;
    uint16_t fromPort = 0;
};

// A bound IPv4 datagram socket that can both broadcast requests and read the replies sent back to
// its own address; its port is left at zero, so the system picks one.
class UdpClient
{
public:
    explicit UdpClient(const char* address = "127.0.0.1")
    {
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        int one = 1;
        setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
        sockaddr_in sa {};
        sa.sin_family = AF_INET;
        inet_pton(AF_INET, address, &sa.sin_addr);
        bind(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    }
    ~UdpClient() { close(m_fd); }
    void SendTo(const char* address, uint16_t port, const std::vector<uint8_t>& bytes)
    {
        sockaddr_in sa {};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        inet_pton(AF_INET, address, &sa.sin_addr);
        // A failing ASSERT inside this void member returns only from SendTo, not from the calling
        // test, so the test goes on to Receive and fails on the count instead.
        ASSERT_EQ(sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa),
            ssize_t(bytes.size()));
    }
    // Datagrams until `count` have arrived (or a time far beyond a loaded
    // machine's went by), and any that follow within a short moment.
    std::vector<Datagram> Receive(size_t count)
    {
        std::vector<Datagram> got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Until `count` datagrams are in, poll waits out whatever is left of the 20 seconds,
            // clamped at zero; after that it waits only 50 ms for extras. Receive(0) is therefore
            // a 50 ms check for silence, and an unexpected extra reply shows up as a wrong size.
            // For example, with count 4, the fifth poll waits 50 ms and returns the four on
            // timeout.
            const int wait = got.size() < count ? int(std::max<int64_t>(left.count(), 0)) : 50;
            pollfd p { m_fd, POLLIN, 0 };
            // A timeout (0) or a poll error (negative) ends the collection with what has arrived
            // so far.
            if (poll(&p, 1, wait) <= 0)
                return got;
            Datagram d;
            // The 2048-byte buffer holds the 154- and 158-byte replies seen here; a longer
            // datagram would be cut to 2048 by recvfrom.
            d.bytes.resize(2048);
            sockaddr_in from {};
            socklen_t len = sizeof from;
            ssize_t n
                = recvfrom(m_fd, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n < 0)
                return got;
            d.bytes.resize(size_t(n));
            d.from = ntohl(from.sin_addr.s_addr);
            d.fromPort = ntohs(from.sin_port);
            got.push_back(std::move(d));
        }
    }

private:
    int m_fd;
};

std::vector<uint8_t> DiscoveryRequest()
{
    return { 0x01, 0x01, 0x00, 0x16, 0x00, 0x00, 0x00, 0x04, 0x58, 0x52, 0x4F, 0x47 };
}

// mac[5] takes the low byte of the address, so up to 256 consecutive addresses get distinct MACs.
// 0x7F000003 gives 0x03. The address change test relies on this MAC to pick its device.
sim::DiscoveryDevice Device(uint32_t address, uint16_t form)
{
    sim::DiscoveryDevice d;
    d.profile = sim::MakeProfile(4);
    d.profile.address = address;
    d.profile.mac[5] = uint8_t(address);
    d.replyCommand = form;
    return d;
}

TEST(DiscoverySim, EveryDeviceOfTheNetworkAnswersABroadcastFromItsOwnAddressAndPort8404)
{
    sim::DiscoveryResponder responder;
    for (uint32_t host = 2; host <= 5; ++host)
        responder.AddDevice(Device(0x7F000000 | host, host % 2 ? 0x1101 : 0x1111));
    ASSERT_TRUE(responder.Start());
    UdpClient client;
    client.SendTo("127.255.255.255", sim::kDiscoveryPort, DiscoveryRequest());
    auto replies = client.Receive(4);
    ASSERT_EQ(replies.size(), 4u);
    for (const Datagram& d : replies) {
        SCOPED_TRACE(d.from);
        EXPECT_EQ(d.fromPort, sim::kDiscoveryPort);
        WireReader r(d.bytes.data(), d.bytes.size());
        uint16_t id = r.U16();
        EXPECT_EQ(id, d.from % 2 ? 0x1101 : 0x1111);
        EXPECT_EQ(r.U16(), 0);
        // The third field is the reply's size minus 8: 158 − 8 = 150 and 154 − 8 = 146, which
        // matches the 2 + 2 + 4 bytes just read.
        EXPECT_EQ(r.U32(), id == 0x1111 ? 150u : 146u);
        EXPECT_EQ(d.bytes.size(), id == 0x1111 ? 158u : 154u);
    }
    // A unicast reaches one device only; a silent device reads and says nothing.
    client.SendTo("127.0.0.3", sim::kDiscoveryPort, DiscoveryRequest());
    EXPECT_EQ(client.Receive(1).size(), 1u);
    // Index 1 is taken as the second device added, host 3, which is the device the next unicast
    // goes to. The next test counts the same way when it silences index 2 and still expects
    // replies from .2 and .3 only.
    responder.Update(1, [](sim::DiscoveryDevice& d) { d.silent = true; });
    // The size is recorded before the request so the loop below can tell when the silent device
    // has logged it.
    const size_t logged = responder.Log().size();
    client.SendTo("127.0.0.3", sim::kDiscoveryPort, DiscoveryRequest());
    // A device logs a request after its answer has left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The log entry is written after the answer would have left. Once the log grows, the 50 ms
    // Receive(0) that follows cannot miss a reply that is merely late.
    while (responder.Log().size() == logged && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(responder.Log().size(), logged) << "the silent device read the request";
    EXPECT_TRUE(client.Receive(0).empty());
    EXPECT_EQ(responder.Log().back().secondWord, 22);
}

// A late reply, unasked: every answering device sends its reply again to
// each program that searched before, from its own address and port, and a
// silent one does not; nobody searched, nothing is sent.
TEST(DiscoverySim, AnAnnounceAnswersEveryProgramThatSearchedAgain)
{
    sim::DiscoveryResponder responder;
    for (uint32_t host = 2; host <= 4; ++host)
        responder.AddDevice(Device(0x7F000000 | host, 0x1111));
    ASSERT_TRUE(responder.Start());
    // No program has searched yet, so Announce sends nothing and returns 0.
    EXPECT_EQ(responder.Announce(), 0u);
    UdpClient first, second("127.0.0.9");
    first.SendTo("127.255.255.255", sim::kDiscoveryPort, DiscoveryRequest());
    second.SendTo("127.255.255.255", sim::kDiscoveryPort, DiscoveryRequest());
    ASSERT_EQ(first.Receive(3).size(), 3u);
    ASSERT_EQ(second.Receive(3).size(), 3u);
    responder.Update(2, [](sim::DiscoveryDevice& d) { d.silent = true; });
    // 4 = 2 answering devices × 2 programs that searched; the silenced third device (host 4) adds
    // none.
    EXPECT_EQ(responder.Announce(), 4u);
    for (UdpClient* client : { &first, &second }) {
        const std::vector<Datagram> again = client->Receive(2);
        ASSERT_EQ(again.size(), 2u);
        for (const Datagram& d : again) {
            EXPECT_EQ(d.fromPort, sim::kDiscoveryPort);
            EXPECT_TRUE(d.from == 0x7F000002 || d.from == 0x7F000003) << d.from;
            EXPECT_EQ(d.bytes.size(), 158u);
        }
    }
}

// The open-files soft limit, put back as it was at the end of a test.
class SoftLimit
{
public:
    // The limits are captured on construction and written back by the destructor. This also
    // happens when an ASSERT returns early from the test, so later tests see the soft limit as it
    // was.
    SoftLimit() { getrlimit(RLIMIT_NOFILE, &m_saved); }
    ~SoftLimit() { setrlimit(RLIMIT_NOFILE, &m_saved); }
    SoftLimit(const SoftLimit&) = delete;
    SoftLimit& operator=(const SoftLimit&) = delete;
    rlim_t Hard() const { return m_saved.rlim_max; }
    // Only the soft limit changes; the current hard limit is kept. setrlimit refuses a soft value
    // above the hard one, and Set then returns false.
    static bool Set(rlim_t soft)
    {
        rlimit limit {};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = soft;
        return setrlimit(RLIMIT_NOFILE, &limit) == 0;
    }
    static rlim_t Soft()
    {
        rlimit limit {};
        getrlimit(RLIMIT_NOFILE, &limit);
        return limit.rlim_cur;
    }

private:
    rlimit m_saved {};
};

TEST(DescriptorLimit, IsRaisedAsFarAsTheHardLimitAllowsAndNeverLowered)
{
    SoftLimit saved;
    // One case sets the soft limit to 4096 and expects it to stay, which needs a hard limit of at
    // least 4096.
    if (saved.Hard() != RLIM_INFINITY && saved.Hard() < 4096)
        GTEST_SKIP() << "the hard limit of open files here is " << saved.Hard();
    struct Case {
        rlim_t soft, needed;
        bool enough;
        rlim_t after; // 0: the hard limit
    };
    const Case cases[] = {
        { 1024, 2064, true, 2064 }, // Debian's default and 2,000 recorders
        { 1024, 512, true, 1024 }, // enough already: left as it is
        { 4096, 1024, true, 4096 }, // never lowered
        { 1024, RLIM_INFINITY - 1, false, 0 }, // more than the hard limit: as far as it goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "soft " << c.soft << ", needed " << c.needed);
        ASSERT_TRUE(SoftLimit::Set(c.soft));
        rlim_t allowed = 0;
        // Only the case asking beyond the hard limit expects false, and even it succeeds when the
        // hard limit is unlimited, since RLIM_INFINITY − 1 can then be granted.
        EXPECT_EQ(sim::RaiseDescriptorLimit(c.needed, &allowed), c.enough || saved.Hard() == RLIM_INFINITY);
        // An explicit `after` wins. Otherwise an unlimited hard limit grants exactly `needed`, and
        // a finite one stops at the hard limit. With a hard limit of 524288, the last case expects
        // both the soft limit and `allowed` to be 524288.
        const rlim_t after = c.after ? c.after : saved.Hard() == RLIM_INFINITY ? c.needed : saved.Hard();
        EXPECT_EQ(SoftLimit::Soft(), after);
        EXPECT_EQ(allowed, after);
    }
}

TEST(DiscoverySim, TwoThousandRecordersStartUnderADesktopSessionsOpenFilesLimit)
{
    SoftLimit saved;
    constexpr int kRecorders = 2000;
    // The responder runs on its own port, so its 2000 sockets do not share kDiscoveryPort with the
    // other tests.
    constexpr uint16_t kPort = 28404; // apart from the other tests' responders
    if (saved.Hard() != RLIM_INFINITY && saved.Hard() < kRecorders + 64)
        GTEST_SKIP() << "the hard limit of open files here is " << saved.Hard();
    // The soft limit starts at 1024, below one socket per recorder, so Start succeeds only if
    // RaiseDescriptorLimit really lifted it.
    ASSERT_TRUE(SoftLimit::Set(1024));
    sim::DiscoveryResponder responder;
    for (uint32_t i = 0; i < kRecorders; ++i)
        responder.AddDevice(Device(0x7F010001 + i, 0x1111));
    rlim_t allowed = 0;
    // 2064 asks for 64 descriptors beyond one per recorder.
    ASSERT_TRUE(sim::RaiseDescriptorLimit(kRecorders + 64, &allowed)) << allowed;
    ASSERT_TRUE(responder.Start(kPort));
    // The last recorder's own socket answers.
    UdpClient client;
    // The last recorder is 0x7F010001 + 1999 = 0x7F0107D0, which is 127.1.7.208.
    client.SendTo("127.1.7.208", kPort, DiscoveryRequest());
    const auto replies = client.Receive(1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].from, 0x7F010001u + kRecorders - 1);
    responder.Stop();
}

TEST(DiscoverySim, AddressChangeChecksTheCredentialsAndMovesTheDevice)
{
    sim::DiscoveryResponder responder;
    sim::DiscoveryDevice device = Device(0x7F000002, 0x1111);
    device.profile.password = "1234";
    responder.AddDevice(device);
    ASSERT_TRUE(responder.Start());
    UdpClient client;
    auto request = [&](const char* password) {
        std::vector<uint8_t> out(50);
        uint32_t pos = 0;
        NetPutHeader(out.data(), &pos, { 0x0102, 0, 42 });
        uint8_t field[16] = { 'a', 'd', 'm', 'i', 'n' };
        uint8_t digest[16];
        MD4Digest(field, 16, digest);
        NetPutBytes(out.data(), &pos, digest, 16);
        // The buffer still holds "admin". "wrong" overwrites all five bytes, but "1234" would
        // leave the trailing 'n' and digest a different field, so it must be cleared first.
        std::memset(field, 0, 16);
        std::memcpy(field, password, std::strlen(password));
        MD4Digest(field, 16, digest);
        NetPutBytes(out.data(), &pos, digest, 16);
        NetPutU32(out.data(), &pos, 0x7F000009);
        // The request is broadcast, and the MAC selects which device acts on it.
        NetPutBytes(out.data(), &pos, device.profile.mac, 6);
        return out;
    };
    client.SendTo("127.255.255.255", sim::kDiscoveryPort, request("wrong"));
    auto refused = client.Receive(1);
    ASSERT_EQ(refused.size(), 1u);
    // The refusal and the grant are both 8 bytes and differ only in their second 16-bit word.
    EXPECT_EQ(refused[0].bytes, (std::vector<uint8_t> { 0x11, 0x02, 0xF3, 0x01, 0, 0, 0, 0 }));

    client.SendTo("127.255.255.255", sim::kDiscoveryPort, request("1234"));
    auto granted = client.Receive(1);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].bytes, (std::vector<uint8_t> { 0x11, 0x02, 0, 0, 0, 0, 0, 0 }));
    client.SendTo("127.0.0.9", sim::kDiscoveryPort, DiscoveryRequest());
    auto moved = client.Receive(1);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].from, 0x7F000009u);
}

// One device, one description and one administrator password: what its
// configuration server was last told is what discovery says and checks.
TEST(DiscoverySim, ADeviceAnswersWithTheSettingsItHasNow)
{
    sim::DiscoveryDevice device = Device(0x7F000002, 0x1111);
    // Discovery reads this store through device.settings. `settings` is declared before
    // `responder`, so the store outlives it.
    sim::ConfigServer settings(device.profile);
    sim::SimReply reply;
    sim::Bytes title(32, 0);
    std::memcpy(title.data(), "Front office", 12);
    // The 32-byte, zero-padded title goes in through the same Answer path a client request would
    // take.
    ASSERT_TRUE(settings.Store().Answer(0x0106, title, &reply));
    settings.Store().SetAdminPassword("5678");
    device.settings = &settings.Store();
    sim::DiscoveryResponder responder;
    responder.AddDevice(device);
    ASSERT_TRUE(responder.Start());
    UdpClient client;
    client.SendTo("127.0.0.2", sim::kDiscoveryPort, DiscoveryRequest());
    auto replies = client.Receive(1);
    ASSERT_EQ(replies.size(), 1u);
    // The title fills the last 32 bytes of the 158-byte reply; its zero padding ends the string
    // that EXPECT_STREQ compares.
    EXPECT_STREQ(reinterpret_cast<const char*>(replies[0].bytes.data() + 158 - 32), "Front office");

    auto change = [&](const char* password) {
        std::vector<uint8_t> out(50);
        uint32_t pos = 0;
        NetPutHeader(out.data(), &pos, { 0x0102, 0, 42 });
        for (const char* text : { "admin", password }) {
            uint8_t field[16] = {}, digest[16];
            std::memcpy(field, text, std::strlen(text));
            MD4Digest(field, 16, digest);
            NetPutBytes(out.data(), &pos, digest, 16);
        }
        NetPutU32(out.data(), &pos, 0x7F000009);
        NetPutBytes(out.data(), &pos, device.profile.mac, 6);
        client.SendTo("127.255.255.255", sim::kDiscoveryPort, out);
        auto answer = client.Receive(1);
        return answer.size() == 1 ? answer[0].bytes : std::vector<uint8_t> {};
    };
    EXPECT_EQ(change("admin"), (std::vector<uint8_t> { 0x11, 0x02, 0xF3, 0x01, 0, 0, 0, 0 }))
        << "the password it started with no longer opens it";
    EXPECT_EQ(change("5678"), (std::vector<uint8_t> { 0x11, 0x02, 0, 0, 0, 0, 0, 0 }));
}

TEST(RegServerSim, PagesOfTheListArriveWithTheirSequenceNumbers)
{
    sim::RegServerUdp server;
    for (int i = 0; i < 5; ++i)
        server.AddDevice(sim::MakeRegisteredDevice("acme", i));
    server.AddDevice(sim::MakeRegisteredDevice("other", 9));
    // Port 0 lets the system choose; Port() reads back the port actually bound.
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    UdpClient client;
    std::vector<uint8_t> list(40 + 592, 0);
    uint32_t pos = 0;
    // Every byte is XORed with the key, then byte 13 carries the key itself. That byte was written
    // as 0, so XOR has already left the key there; the reply carries its own key at byte 13 the
    // same way.
    const uint8_t key = 0x21;
    DirPutI32(list.data(), &pos, -1);
    DirPutU32(list.data(), &pos, 0x05010000);
    DirPutI32(list.data(), &pos, -1);
    DirPutU8(list.data(), &pos, 32);
    DirPutU8(list.data(), &pos, 0);
    DirPutU16(list.data(), &pos, 0);
    DirPutU32(list.data(), &pos, 1);
    DirPutU32(list.data(), &pos, 592);
    DirPutU32(list.data(), &pos, 0);
    // With five "acme" devices and sequence 3, the expected page holds records 3 and 4 after a
    // 40-byte header. The "other" device is not in that name's list.
    DirPutU32(list.data(), &pos, 3); // sequence
    DirPutU32(list.data(), &pos, 100);
    DirPutU32(list.data(), &pos, 0);
    DirPutBytes(list.data(), &pos, "acme", 4);
    for (size_t i = 0; i < list.size(); ++i)
        list[i] ^= key;
    list[13] = key;
    client.SendTo("127.0.0.1", server.Port(), list);
    auto got = client.Receive(3);
    ASSERT_EQ(got.size(), 3u); // header, records 3 and 4
    EXPECT_EQ(got[0].bytes.size(), 40u);
    uint8_t replyKey = got[0].bytes[13];
    for (auto& b : got[0].bytes)
        b ^= replyKey;
    // The header is read in host order from offset 24: total, sequence and the record count of
    // this page. After the reply is XORed with its key, byte 13 itself reads 0.
    WireReader header(got[0].bytes.data(), 40, WireReader::Host, 24);
    EXPECT_EQ(header.U32(), 5u); // total
    EXPECT_EQ(header.U32(), 3u); // sequence
    EXPECT_EQ(header.U32(), 2u); // records in this page
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].name, "acme");
}

} // namespace
