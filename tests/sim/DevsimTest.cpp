// devsim as a person starts it: a set of devices on 127.0.0.x addresses,
// found by the discovery socket, each with its own MAC address and serial
// number; the log of what they receive.
#include "codecs/Md4.h"
#include "device/CurrentDevice.h"
#include "link/AlarmBlocks.h"
#include "link/ConfigSession.h"
#include "link/DeviceBlocks.h"
#include "link/FtpClient.h"
#include "link/MsgSocket.h"
#include "platform/base/TestServices.h"
#include "platform/msg/WndBase.h"
#include "tests/link/MovingClock.h"
#include "tests/sim/DevsimProcess.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

class CFoundOwner : public CDiscoveryOwner
{
public:
    void ResDiscoverProc(RES_DISCOVER_OVEL* pReply) override { records.push_back(*pReply); }
    void SetChangedIp() override { }
    std::vector<RES_DISCOVER_OVEL> records;
};

// What a reply says of the device's identity.
std::string Serial(const RES_DISCOVER_OVEL& r)
{
    return std::string(r.serial, strnlen(r.serial, sizeof r.serial));
}
std::string Mac(const RES_DISCOVER_OVEL& r)
{
    char text[18];
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", r.mac[0], r.mac[1], r.mac[2], r.mac[3],
        r.mac[4], r.mac[5]);
    return text;
}
std::string Where(const RES_DISCOVER_OVEL& r)
{
    return std::to_string(r.ipAddress >> 24) + "." + std::to_string((r.ipAddress >> 16) & 0xFF) + "."
        + std::to_string((r.ipAddress >> 8) & 0xFF) + "." + std::to_string(r.ipAddress & 0xFF) + ":"
        + std::to_string(r.port);
}

// The discovery socket of a client on 127.0.0.1 that broadcasts on loopback.
struct Client {
    Client()
    {
        network.broadcastTargets = { 0x7FFFFFFF };
        created = socket.Create(0, SOCK_DGRAM, FD_ALL_EVENTS, "127.0.0.1");
        socket.Init(&owner);
    }
    // The replies so far by where they came from (address and port).
    std::map<std::string, RES_DISCOVER_OVEL> ByDevice() const
    {
        std::map<std::string, RES_DISCOVER_OVEL> found;
        for (const RES_DISCOVER_OVEL& r : owner.records)
            found[Where(r)] = r;
        return found;
    }

    FixedNetworkEnvironment network;
    ScopedService<INetworkEnvironment> installed { &network };
    CFoundOwner owner;
    CMsgSocket socket;
    bool created = false;
};

TEST(Devsim, StartsDevicesOnConsecutiveAddressesThatAnswerDiscovery)
{
    const Devsim devsim = StartDevsim({ "--address", "127.0.0.2", "--count", "3" });
    ASSERT_GE(devsim.pid, 0);
    // Its devices are up once it has said where discovery runs.
    const std::string said = ReadOutput(devsim, "discovery on UDP port 8404");
    EXPECT_NE(said.find("at 127.0.0.4:8405"), std::string::npos) << said;

    FixedNetworkEnvironment network;
    network.broadcastTargets = { 0x7FFFFFFF };
    ScopedService<INetworkEnvironment> installed(&network);
    CFoundOwner owner;
    CMsgSocket socket;
    ASSERT_TRUE(socket.Create(0, SOCK_DGRAM, FD_ALL_EVENTS, "127.0.0.1"));
    socket.Init(&owner);
    ASSERT_TRUE(socket.ReqDiscoveryMsg());
    EXPECT_TRUE(PumpMessagesUntil([&] { return owner.records.size() >= 3; }, 10000));
    Finish(devsim, true);
    ASSERT_EQ(owner.records.size(), 3u);
    for (const RES_DISCOVER_OVEL& r : owner.records) {
        EXPECT_GE(r.ipAddress, 0x7F000002u);
        EXPECT_LE(r.ipAddress, 0x7F000004u);
        EXPECT_EQ(r.port, 8405u);
    }
    // Each device has its own identity.
    EXPECT_NE(std::string(owner.records[0].serial, 24), std::string(owner.records[1].serial, 24));
}

TEST(Devsim, HelpListsTheFaultModesAndBadFaultsAreRefused)
{
    const Devsim help = StartDevsim({ "--help" });
    const std::string text = ReadOutput(help);
    int status = Finish(help, false);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const char* mode : { "status=", "split=", "oversized=", "silence",
             "trickle=", "reply=", "cut=", "close", "delay=", "vanish", "after=" })
        EXPECT_NE(text.find(mode), std::string::npos) << mode;

    const Devsim bad = StartDevsim({ "--fault", "0104:sleep=5" });
    const std::string refused = ReadOutput(bad);
    status = Finish(bad, false);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_NE(refused.find("unknown fault mode \"sleep\""), std::string::npos) << refused;

    const Devsim faulty = StartDevsim(
        { "--address", "127.0.0.5", "--fault", "010F:reply=1104", "--fault", "0104:trickle=2000" });
    const std::string started = ReadOutput(faulty, "discovery on UDP");
    Finish(faulty, true);
    EXPECT_NE(started.find("misbehaves: 010F:reply=1104"), std::string::npos) << started;
    EXPECT_NE(started.find("misbehaves: 0104:trickle=2000"), std::string::npos) << started;
}

// Recorders of one devsim and of others, and a camera on a recorder's
// address at another port: no two share a MAC address or a serial number,
// so that a device list keeps them apart; a restarted devsim gives its
// device the identity it had.
TEST(Devsim, EveryDeviceOfEverySimulatorHasItsOwnMacAndSerial)
{
    const std::vector<std::vector<std::string>> runs = {
        { "--address", "127.0.0.2", "--count", "2" },
        { "--address", "127.0.0.4" },
        { "--address", "127.0.0.2", "--port", "9405", "--family", "0", "--stream-port", "9001" },
    };
    std::vector<Devsim> running;
    for (const std::vector<std::string>& args : runs) {
        running.push_back(StartDevsim(args));
        ASSERT_GE(running.back().pid, 0);
        const std::string said = ReadOutput(running.back(), "discovery on UDP port 8404");
        ASSERT_NE(said.find("discovery on UDP port 8404"), std::string::npos) << said;
    }
    Client client;
    ASSERT_TRUE(client.created);
    ASSERT_TRUE(client.socket.ReqDiscoveryMsg());
    const bool allFound = PumpMessagesUntil([&] { return client.ByDevice().size() >= 4; }, 10000);
    const std::map<std::string, RES_DISCOVER_OVEL> found = client.ByDevice();
    EXPECT_TRUE(allFound) << found.size();
    std::set<std::string> macs, serials;
    for (const auto& [where, reply] : found) {
        SCOPED_TRACE(where);
        EXPECT_TRUE(macs.insert(Mac(reply)).second) << Mac(reply);
        EXPECT_TRUE(serials.insert(Serial(reply)).second) << Serial(reply);
    }
    EXPECT_EQ(found.size(), 4u);

    // The lone recorder again, as a person starts it the next day.
    ASSERT_EQ(found.count("127.0.0.4:8405"), 1u);
    const RES_DISCOVER_OVEL before = found.at("127.0.0.4:8405");
    Finish(running[1], true);
    running[1] = StartDevsim(runs[1]);
    ReadOutput(running[1], "discovery on UDP port 8404");
    client.owner.records.clear();
    ASSERT_TRUE(client.socket.ReqUniQuestMsg("127.0.0.4"));
    EXPECT_TRUE(PumpMessagesUntil([&] { return !client.owner.records.empty(); }, 10000));
    for (const Devsim& d : running)
        Finish(d, true);
    ASSERT_FALSE(client.owner.records.empty());
    EXPECT_EQ(Mac(client.owner.records.front()), Mac(before));
    EXPECT_EQ(Serial(client.owner.records.front()), Serial(before));
}

// As many recorders as "Local Area DVR" lists, on consecutive addresses
// across octets, each answering discovery with its own identity (without
// video, so that they fit the descriptors a test may hold). They are asked
// a window at a time, so that no reply is lost to a full socket.
TEST(Devsim, FourThousandNinetySixRecordersAnswerWithTheirOwnIdentities)
{
    constexpr uint32_t kFirst = 0x7F000002, kCount = 4096, kWindow = 128;
    const Devsim devsim
        = StartDevsim({ "--address", "127.0.0.2", "--count", std::to_string(kCount), "--no-video" });
    ASSERT_GE(devsim.pid, 0);
    const std::string said = ReadOutput(devsim, "discovery on UDP port 8404");
    ASSERT_NE(said.find("at 127.0.16.1:8405"), std::string::npos)
        << said.substr(said.size() > 400 ? said.size() - 400 : 0);

    Client client;
    ASSERT_TRUE(client.created);
    for (uint32_t start = 0; start < kCount; start += kWindow) {
        for (uint32_t i = start; i < start + kWindow; ++i) {
            const uint32_t a = kFirst + i;
            const std::string address = std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "."
                + std::to_string((a >> 8) & 0xFF) + "." + std::to_string(a & 0xFF);
            ASSERT_TRUE(client.socket.ReqUniQuestMsg(address.c_str()));
        }
        ASSERT_TRUE(PumpMessagesUntil([&] { return client.owner.records.size() >= start + kWindow; }, 30000))
            << "window at " << start << ": " << client.owner.records.size();
    }
    Finish(devsim, true);
    std::set<uint32_t> addresses;
    std::set<std::string> macs, serials;
    for (const RES_DISCOVER_OVEL& r : client.owner.records) {
        addresses.insert(r.ipAddress);
        macs.insert(Mac(r));
        serials.insert(Serial(r));
    }
    EXPECT_EQ(addresses.size(), kCount);
    EXPECT_EQ(*addresses.begin(), kFirst);
    EXPECT_EQ(*addresses.rbegin(), kFirst + kCount - 1);
    EXPECT_EQ(macs.size(), kCount);
    EXPECT_EQ(serials.size(), kCount);
}

TEST(Devsim, AddressesAndCountsOutOfRangeAreRefused)
{
    const std::vector<std::vector<std::string>> cases = {
        { "--count", "4097" },
        { "--address", "127.0.0.300" },
        { "--address", "127.0.0" },
        { "--address", "255.255.255.250", "--count", "7" },
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args.back());
        const Devsim d = StartDevsim(args);
        const std::string said = ReadOutput(d);
        const int status = Finish(d, false);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << said;
        EXPECT_NE(said.find("out of range"), std::string::npos) << said;
    }
}

// The hex of bytes, as the log writes a body.
std::string Hex(const uint8_t* bytes, size_t size)
{
    std::string hex;
    char two[3];
    for (size_t i = 0; i < size; ++i) {
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        hex += two;
    }
    return hex;
}

// The credential block the program sends: "admin" and the password, each
// zero-padded to 16 bytes and digested.
std::string Credentials(const std::string& password)
{
    uint8_t field[16] = {}, digest[16];
    std::string hex;
    for (const std::string& text : { std::string("admin"), password }) {
        std::memset(field, 0, sizeof field);
        std::memcpy(field, text.data(), text.size());
        MD4Digest(field, sizeof field, digest);
        hex += Hex(digest, sizeof digest);
    }
    return hex;
}

// The program's selection of the recorder at `address`, port 8405.
void SelectRecorder(uint32_t address, const char* password)
{
    g_CurrentDevice = {};
    g_CurrentDevice.dwFamily = 4;
    g_CurrentDevice.dwIpAddress = address;
    g_CurrentDevice.dwConfigPort = 8405;
    g_strDevicePassword = password;
}

std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// A discovery request and configuration requests of the program: each is a
// line with its protocol, where it came in, its code, its body and the
// status answered ("none" for the connection a fault closed unanswered).
TEST(Devsim, ItsLogHasALinePerRequestWithTheStatusAnswered)
{
    const std::string path = ::testing::TempDir() + "devsim-requests.log";
    std::remove(path.c_str());
    const Devsim devsim = StartDevsim(
        { "--address", "127.0.0.6", "--password", "4321", "--fault", "0108:close", "--log", path });
    ASSERT_GE(devsim.pid, 0);
    const std::string said = ReadOutput(devsim, "discovery on UDP port 8404");
    ASSERT_NE(said.find("discovery on UDP port 8404"), std::string::npos) << said;

    Client client;
    ASSERT_TRUE(client.created);
    ASSERT_TRUE(client.socket.ReqUniQuestMsg("127.0.0.6"));
    ASSERT_TRUE(PumpMessagesUntil([&] { return !client.owner.records.empty(); }, 10000));

    ScriptedMessageBoxPresenter boxes;
    ScopedService<IMessageBoxPresenter> shown(&boxes);
    SelectRecorder(0x7F000006, "4321");
    CConfigSession session;
    auto reply = std::make_unique<ConfigReply>();
    CFG_DEVICE_INFO info {};
    EXPECT_EQ(session.Request(GET_DEVICE_INFO, {}, &info, *reply), CONFIG_DONE);
    CFG_DESCRIPTION description {};
    std::strcpy(description.szText, "Back office");
    EXPECT_EQ(session.Request(SET_DESCRIPTION, description, nullptr, *reply), CONFIG_DONE);
    g_strDevicePassword = "1234";
    EXPECT_EQ(session.Request(GET_DEVICE_INFO, {}, &info, *reply), CONFIG_REFUSED);
    g_strDevicePassword = "4321";
    EXPECT_FALSE(session.GetTimeZone(reply.get()));

    const std::string config = "config 127.0.0.6:8405 command ";
    const std::vector<std::string> expected = {
        "discovery 127.0.0.6:8404 command 0101 body 58524f47 status 0000",
        config + "0104 body " + Credentials("4321") + " status 0000",
        config + "0106 body " + Credentials("4321")
            + Hex(reinterpret_cast<const uint8_t*>(description.szText), sizeof description.szText)
            + " status 0000",
        config + "0104 body " + Credentials("1234") + " status F301",
        config + "0108 body " + Credentials("4321") + " status none",
    };
    // The discovery line may follow its reply by a moment; the others come before theirs.
    PumpMessagesUntil([&] { return Lines(path).size() >= expected.size(); }, 10000);
    Finish(devsim, true);
    EXPECT_EQ(Lines(path), expected);
}

} // namespace

namespace
{

// A device that refuses a write keeps what it had: a re-read shows the old
// value, never the refused one.
TEST(Devsim, ARefusedWriteChangesNothingOnTheDevice)
{
    const Devsim devsim
        = StartDevsim({ "--address", "127.0.0.7", "--no-discovery", "--fault", "0106:status=F309" });
    ASSERT_GE(devsim.pid, 0);
    const std::string said = ReadOutput(devsim, "each device misbehaves");
    ASSERT_NE(said.find("each device misbehaves: 0106:status=F309"), std::string::npos) << said;

    ScriptedMessageBoxPresenter boxes;
    ScopedService<IMessageBoxPresenter> shown(&boxes);
    SelectRecorder(0x7F000007, "admin");
    CConfigSession session;
    auto reply = std::make_unique<ConfigReply>();
    CFG_DEVICE_INFO before {};
    ASSERT_EQ(session.Request(GET_DEVICE_INFO, {}, &before, *reply), CONFIG_DONE);
    CFG_DESCRIPTION description {};
    std::strcpy(description.szText, "Refused title");
    EXPECT_EQ(session.Request(SET_DESCRIPTION, description, nullptr, *reply), CONFIG_REFUSED);
    CFG_DEVICE_INFO after {};
    ASSERT_EQ(session.Request(GET_DEVICE_INFO, {}, &after, *reply), CONFIG_DONE);
    Finish(devsim, true);
    EXPECT_STREQ(after.szTitle, before.szTitle);
    EXPECT_STRNE(after.szTitle, "Refused title");
}

// --random-values: the settings a device holds are the seed's, the same at
// every start and another seed's elsewhere; a seed that is no number from 1
// up is refused.
TEST(Devsim, RandomValuesFollowTheSeed)
{
    for (const char* bad : { "0", "x", "4294967296" }) {
        const Devsim d = StartDevsim({ "--random-values", bad });
        const std::string said = ReadOutput(d);
        const int status = Finish(d, false);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << bad << ": " << said;
        EXPECT_NE(said.find("--random-values"), std::string::npos) << said;
    }
    ScriptedMessageBoxPresenter boxes;
    ScopedService<IMessageBoxPresenter> shown(&boxes);
    // The relay durations as the device at 127.0.0.8 holds them, started
    // with `args`.
    const auto held = [](std::vector<std::string> args) {
        args.insert(args.begin(), { "--address", "127.0.0.8", "--no-discovery", "--no-video" });
        const Devsim devsim = StartDevsim(args);
        ReadOutput(devsim, "device");
        SelectRecorder(0x7F000008, "admin");
        CConfigSession session;
        auto reply = std::make_unique<ConfigReply>();
        CFG_RELAY_DURATIONS durations {};
        EXPECT_EQ(session.Request(GET_RELAY_DURATIONS, {}, &durations, *reply), CONFIG_DONE);
        Finish(devsim, true);
        return Hex(durations.byRelays, sizeof durations.byRelays)
            + Hex(durations.byReserved, sizeof durations.byReserved);
    };
    const std::string plain = held({});
    const std::string seeded = held({ "--random-values", "1234" });
    EXPECT_NE(seeded, plain);
    EXPECT_EQ(held({ "--random-values", "1234" }), seeded);
    EXPECT_NE(held({ "--random-values", "1235" }), seeded);
}

} // namespace

namespace
{

// A connection to a recorder's live port, spoken to as its clients do.
struct LiveLink {
    explicit LiveLink(const char* address, uint16_t port)
    {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        inet_pton(AF_INET, address, &to.sin_addr);
        timeval wait { 10, 0 };
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        connected = connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~LiveLink() { close(fd); }
    void Send(uint16_t id, const std::vector<uint8_t>& body)
    {
        std::vector<uint8_t> m
            = { uint8_t(id >> 8), uint8_t(id), 0, 0, 0, 0, uint8_t(body.size() >> 8), uint8_t(body.size()) };
        m.insert(m.end(), body.begin(), body.end());
        ASSERT_EQ(send(fd, m.data(), m.size(), MSG_NOSIGNAL), ssize_t(m.size()));
    }
    // Everything until the device closes the connection (or ten seconds pass).
    std::vector<uint8_t> ReadToEnd()
    {
        std::vector<uint8_t> all;
        uint8_t buffer[65536];
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
            all.insert(all.end(), buffer, buffer + n);
        return all;
    }
    int fd = -1;
    bool connected = false;
};

// The messages in a stream of bytes: their ids, and what is left of a cut one.
std::vector<uint16_t> MessageIds(const std::vector<uint8_t>& bytes, size_t* rest)
{
    std::vector<uint16_t> ids;
    size_t at = 0;
    while (bytes.size() - at >= 8) {
        const size_t length = size_t(bytes[at + 4]) << 24 | size_t(bytes[at + 5]) << 16
            | size_t(bytes[at + 6]) << 8 | bytes[at + 7];
        if (bytes.size() - at - 8 < length)
            break;
        ids.push_back(uint16_t(bytes[at] << 8 | bytes[at + 1]));
        at += 8 + length;
    }
    *rest = bytes.size() - at;
    return ids;
}

// devsim's --fault reaches a recorder's live stream too: after the frames
// it lets through, the next frame message is cut and the connection ends.
TEST(Devsim, ARecordersLiveStreamFailsAsTold)
{
    const Devsim devsim = StartDevsim({ "--address", "127.0.0.8", "--no-discovery", "--stream-port", "0",
        "--fault", "2203:after=3:cut=20" });
    ASSERT_GE(devsim.pid, 0);
    const std::string said = ReadOutput(devsim, "each device misbehaves");
    const size_t at = said.find("its live video and PTZ at 127.0.0.8:");
    ASSERT_NE(at, std::string::npos) << said;
    const uint16_t port
        = uint16_t(std::stoi(said.substr(at + std::strlen("its live video and PTZ at 127.0.0.8:"))));

    LiveLink link("127.0.0.8", port);
    ASSERT_TRUE(link.connected);
    std::vector<uint8_t> login;
    for (const std::string& text : { std::string("admin"), std::string("admin") }) {
        uint8_t field[16] = {}, digest[16];
        std::memcpy(field, text.data(), text.size());
        MD4Digest(field, sizeof field, digest);
        login.insert(login.end(), digest, digest + 16);
    }
    link.Send(0x2016, login);
    // Channel 1, then an acknowledgement for each frame to come.
    link.Send(0x2013, { 0, 0, 0, 1, 0x02, 0x01, 0, 0 });
    for (int i = 0; i < 6; ++i)
        link.Send(0x2302, { 0x22, 0x02 });
    size_t rest = 0;
    const std::vector<uint16_t> ids = MessageIds(link.ReadToEnd(), &rest);
    Finish(devsim, true);
    EXPECT_EQ(ids, (std::vector<uint16_t> { 0x2116, 0x2113, 0x2203, 0x2203, 0x2203 }));
    EXPECT_EQ(rest, 20u) << "the fourth frame message cut after 20 bytes";
}

} // namespace

namespace
{

// A recorder that answers its first request and then hangs (its port still
// takes connections), and a registration server that never says a word:
// the client's waits end only at their time-outs, which a moving clock
// brings at once, and the log says the request got no answer.
TEST(Devsim, SilentPeersTakeConnectionsAndNeverAnswer)
{
    const std::string path = ::testing::TempDir() + "devsim-silent.log";
    std::remove(path.c_str());
    const Devsim devsim = StartDevsim({ "--address", "127.0.0.8", "--no-discovery", "--silent-after", "1",
        "--regserver", "127.0.0.9", "--regserver-silent", "--log", path });
    ASSERT_GE(devsim.pid, 0);
    const std::string said = ReadOutput(devsim, "FTP port 21");
    ASSERT_NE(said.find("FTP port 21"), std::string::npos) << said;

    ManualClock clock;
    ScopedService<IClock> useClock(&clock);
    ScriptedMessageBoxPresenter boxes;
    ScopedService<IMessageBoxPresenter> shown(&boxes);
    SelectRecorder(0x7F000008, "admin");
    CConfigSession session;
    auto reply = std::make_unique<ConfigReply>();
    CFG_DEVICE_INFO info {};
    EXPECT_EQ(session.Request(GET_DEVICE_INFO, {}, &info, *reply), CONFIG_DONE);
    CFG_DESCRIPTION description {};
    std::strcpy(description.szText, "Hung");
    {
        MovingClock moving(clock, 1000);
        EXPECT_EQ(session.Request(SET_DESCRIPTION, description, nullptr, *reply), CONFIG_NO_CONNECTION);
        CFtpClient ftp;
        EXPECT_FALSE(ftp.ConnectToRegServer("127.0.0.9"));
    }
    PumpMessagesUntil([&] { return Lines(path).size() >= 2; }, 10000);
    Finish(devsim, true);
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("command 0106"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("status none"), std::string::npos) << lines[1];
}

} // namespace
