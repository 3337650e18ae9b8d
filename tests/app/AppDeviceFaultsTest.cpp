// The program against devices and hosts that misbehave: logins that get no
// whole answer, a recorder that answers with the reply of another request,
// address-change replies nobody asked for, and a registration server that
// answers a lookup with an empty address.
#include "AppDeviceFixture.h"
#include "PumpingBoxes.h"

#include "app/LoginBar.h"
#include "codecs/ByteOrder.h"
#include "device/CurrentDevice.h"
#include "devtree/ItemInfo.h"
#include "messages/WindowMessages.h"
#include "sim/FtpServer.h"
#include "tests/link/MovingClock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

constexpr uint32_t kDevice = 0x7F000004;
constexpr char kDeviceText[] = "127.0.0.4";

// The bytes waiting to be read in the UDP socket bound to `port`, as the
// kernel's table of this network shows them.
size_t UdpBytesWaiting(uint16_t port)
{
    std::ifstream table("/proc/net/udp");
    std::string line;
    std::getline(table, line); // the headings
    size_t waiting = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        fields >> slot >> local >> remote >> state >> queues;
        const size_t colon = local.find(':');
        const size_t split = queues.find(':');
        if (colon == std::string::npos || split == std::string::npos)
            continue;
        if (std::stoul(local.substr(colon + 1), nullptr, 16) == port)
            waiting += std::stoul(queues.substr(split + 1), nullptr, 16);
    }
    return waiting;
}

class AppDeviceFaultsTest : public AppDeviceTest
{
protected:
    void SetUp() override
    {
        AppDeviceTest::SetUp();
        m_useBoxes.reset();
        m_useBoxes = std::make_unique<ScopedService<IMessageBoxPresenter>>(&m_pumping);
        sim::DeviceProfile profile = sim::MakeProfile(4, 4);
        profile.address = kDevice;
        m_device = std::make_unique<sim::ConfigServer>(profile);
        ASSERT_TRUE(m_device->Start(kDeviceText, 0));
    }
    void TearDown() override
    {
        AppDeviceTest::TearDown();
        m_device.reset();
    }
    // The device under "My DVR", as a tree file of the install folder.
    void WriteTreeFile()
    {
        fixture::Device device;
        device.id = 1;
        device.name = "Hall";
        device.ip = kDevice;
        device.serial = "DVR16E0500102";
        device.mac[5] = 4;
        device.config = m_device->Port();
        device.http = 8001;
        device.stream = 8105;
        WriteTree({ device });
    }
    // Selects the device of the tree at `address` and logs in with the
    // device's password.
    void LogIn(uint32_t address, const char* port = nullptr)
    {
        ASSERT_NE(ClickDevice(address), nullptr);
        if (port)
            View()->GetDlgItem(IDC_PORT)->SetWindowText(port);
        Login("admin");
    }
    std::vector<std::string> BoxTexts() const { return TextsOf(m_pumping); }

    PumpingBoxes m_pumping;
    std::unique_ptr<sim::ConfigServer> m_device;
};

TEST_F(AppDeviceFaultsTest, ALoginThatGetsNoWholeAnswerSaysConnectionFailed)
{
    WriteTreeFile();
    ASSERT_TRUE(Start());
    sim::Fault cut;
    cut.cutAfter = 60;
    sim::Fault header;
    header.cutAfter = 8;
    sim::Fault oversized;
    oversized.announcedLength = 4000;
    sim::Fault silence;
    silence.silence = true;
    sim::Fault trickle; // a byte every 20 ms: four seconds for the whole reply
    trickle.pieces.assign(200, 1);
    sim::Fault confused;
    confused.answerAs = 0x0108;
    const struct {
        const char* name;
        sim::Fault fault;
    } cases[]
        = { { "cut reply", cut }, { "closed after the header", header }, { "oversized reply", oversized },
              { "silence", silence }, { "trickle", trickle }, { "reply to another request", confused } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_pumping.Clear();
        m_device->SetFault(0x0104, c.fault);
        {
            // A second of the program's clock per millisecond: the 180 s
            // of the exchange pass at once.
            MovingClock moving(m_clock, 1000);
            LogIn(kDevice);
        }
        EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Connection failed." });
        EXPECT_FALSE(View()->HasSheet());
        EXPECT_TRUE(View()->IsLoginBarShown());
        PumpWaitingMessages();
    }
    // The same device, answering properly, is logged in to.
    m_device->ClearFaults();
    m_pumping.Clear();
    LogIn(kDevice);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(View()->HasSheet());
}

TEST_F(AppDeviceFaultsTest, TheInformationPageTakesNoReplyToAnotherRequest)
{
    // The page asks for the zone rules (0x010F); the recorder answers with
    // its device information (0x1104), whose bytes would be read as the
    // rules' list pointers.
    sim::Fault confused;
    confused.answerAs = 0x0104;
    m_device->SetFault(0x010F, confused);
    WriteTreeFile();
    ASSERT_TRUE(Start());
    LogIn(kDevice);
    PumpWaitingMessages();
    ASSERT_TRUE(View()->HasSheet());
    bool asked = false;
    for (const auto& exchange : m_device->Log())
        asked = asked || exchange.command == 0x010F;
    EXPECT_TRUE(asked) << "the page asked for the rules";
}

// A read of the page's values that gets no whole answer leaves the page
// showing what it had: the person is told that these are not the device's
// values, once for the page, and an answer that comes whole says nothing.
TEST_F(AppDeviceFaultsTest, APageReadThatGetsNoAnswerSaysConnectionFailed)
{
    sim::Fault cut;
    cut.cutAfter = 20;
    sim::Fault oversized;
    oversized.announcedLength = 70000;
    sim::Fault confused;
    confused.answerAs = 0x0104;
    sim::Fault closed;
    closed.closeWithoutReply = true;
    // The login's first page: told once the sheet shows. The oversized
    // length is read by its low half, as the protocol carries it: the
    // reply then comes short, as a cut one.
    const std::string failed = "Logged in, but the connection failed while the first page was read.\n"
                               "What the device did not give is shown as not read.";
    const struct {
        const char* name;
        sim::Fault fault;
        const std::string& told;
    } cases[] = { { "cut reply", cut, failed }, { "oversized reply", oversized, failed },
        { "reply to another request", confused, failed }, { "closed without a reply", closed, failed } };
    WriteTreeFile();
    ASSERT_TRUE(Start());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The zone rules, which the information page reads when it opens.
        m_device->SetFault(0x010F, c.fault);
        m_pumping.Clear();
        LogIn(kDevice);
        PumpWaitingMessages();
        ASSERT_TRUE(View()->HasSheet());
        EXPECT_EQ(BoxTexts(), std::vector<std::string> { c.told });
        View()->OnConfigCancel(); // back to the login bar for the next case
        PumpWaitingMessages();
    }
    m_device->ClearFaults();
    m_pumping.Clear();
    LogIn(kDevice);
    PumpWaitingMessages();
    EXPECT_TRUE(View()->HasSheet());
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(AppDeviceFaultsTest, AddressChangeRepliesNobodyAwaitsOpenNoBox)
{
    // A host on the network: it hears the program's discovery broadcast and
    // then sends change replies from the discovery port.
    const int host = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(host, 0);
    int on = 1;
    setsockopt(host, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(host, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons(8404);
    ASSERT_EQ(bind(host, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    timeval wait { 2, 0 };
    setsockopt(host, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);

    WriteTreeFile();
    ASSERT_TRUE(Start());
    uint8_t request[64];
    sockaddr_in program {};
    socklen_t size = sizeof program;
    ASSERT_GT(recvfrom(host, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&program), &size), 0)
        << "the program's discovery request";

    auto flood = [&](uint16_t status, int count) {
        uint8_t reply[8];
        uint32_t o = 0;
        NetPutU16(reply, &o, 0x1102);
        NetPutU16(reply, &o, status);
        NetPutU32(reply, &o, 0);
        for (int i = 0; i < count; ++i)
            sendto(host, reply, sizeof reply, 0, reinterpret_cast<sockaddr*>(&program), sizeof program);
        // Until the program has read them all (those that found its socket
        // full were dropped on the way), and handled the last.
        ASSERT_TRUE(PumpMessagesUntil([&] { return UdpBytesWaiting(ntohs(program.sin_port)) == 0; }, 30000));
        PumpWaitingMessages();
    };

    // No change pending: nothing is shown, whatever the status.
    flood(0xF301, 2000);
    flood(0, 200);
    EXPECT_TRUE(BoxTexts().empty());

    // While a change is pending, a refusal is told, but never in a box
    // inside another.
    ASSERT_NE(ClickDevice(kDevice), nullptr);
    CamSel()->SendMessage(WM_DEVICE_CHANGE_IP, 0x7F000009, reinterpret_cast<LPARAM>("admin"));
    Advance(3000); // nobody answers at the new address: the change request goes out
    auto changeRequested = [&] {
        uint8_t in[128];
        ssize_t n;
        while ((n = recv(host, in, sizeof in, MSG_DONTWAIT)) > 0)
            if (n >= 2 && in[0] == 0x01 && in[1] == 0x02)
                return true;
        return false;
    };
    ASSERT_TRUE(PumpMessagesUntil(changeRequested, 30000)) << "the change request reached the network";
    flood(0xF301, 2000);
    EXPECT_FALSE(BoxTexts().empty());
    for (const std::string& text : BoxTexts())
        EXPECT_EQ(text, "Authorization failed.");
    EXPECT_EQ(m_pumping.deepest, 1);

    // Once the change has ended, replies are dropped again.
    Advance(5000);
    m_pumping.Clear();
    flood(0xF301, 200);
    EXPECT_TRUE(BoxTexts().empty());
    close(host);
}

TEST_F(AppDeviceFaultsTest, AnEmptyLookupAnswerKeepsTheDevicesAddress)
{
    sim::FtpServer registry;
    sim::RegisteredDevice shop;
    shop.name = "shop";
    shop.model = "PT-D16";
    shop.mac = "00:1b:9e:0a:0b:04";
    shop.address = kDeviceText;
    registry.AddDevice(shop);
    ASSERT_TRUE(registry.Start("127.0.0.1", 21));
    ASSERT_TRUE(Start());
    CMySuperGrid* tree = Tree();
    CTreeItem* server = tree->InsertServer("127.0.0.1", "demo", "secret");
    ASSERT_NE(server, nullptr);
    ASSERT_NE(tree->InsertGroupId(server, "demo"), nullptr);
    Advance(1000); // the download lists the server's devices
    ASSERT_TRUE(PumpMessagesUntil([&] { return FindByAddress(server, kDevice) != nullptr; }, 10000));

    // From now on the server knows the device, but not its address.
    registry.Stop();
    sim::FtpServer blank;
    shop.address.clear();
    blank.AddDevice(shop);
    ASSERT_TRUE(blank.Start("127.0.0.1", 21));
    {
        // Ten times real speed: a lookup that hung would end in seconds.
        MovingClock moving(m_clock, 10);
        LogIn(kDevice, std::to_string(m_device->Port()).c_str());
    }
    const std::vector<std::string> macs = blank.QueriedMacs();
    EXPECT_NE(std::find(macs.begin(), macs.end(), shop.mac), macs.end()) << "the login looked the device up";
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(View()->HasSheet());
    EXPECT_EQ(g_CurrentDevice.dwIpAddress, kDevice);
    EXPECT_STREQ(g_CurrentDevice.szAddress, kDeviceText);
    // The records the download posted meanwhile reach the view before it goes.
    blank.Stop();
    PumpMessagesUntil([] { return false; }, 300);
}

} // namespace
