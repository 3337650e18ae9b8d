// The network page against simulated devices: what activation shows, the
// address checks that stop Apply before anything is sent, the exact network
// settings written and the program following the device to its new address,
// the registration interval, and the port assignment moving the device's
// configuration port.
#include "tests/pages/PageFixture.h"

#include "device/CurrentDevice.h"
#include "dialogs/Ipv4Checks.h"
#include "pages/Page3Network.h"
#include "pages/RebootWaitDlg.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "tests/support/ScriptedDialogRunner.h"

#include <cstring>

namespace
{

constexpr uint32_t kAddress = 0x7F000007;
constexpr uint32_t kMoved = 0x7F00000B;

// Reads a big-endian 32-bit word at at: FF FF FF 00 gives 0xFFFFFF00. at + 3 must lie inside
// bytes.
uint32_t Word(const sim::Bytes& bytes, size_t at)
{
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8)
        | bytes[at + 3];
}

TEST(BroadcastAddress, HostBitsAllSetUnderTheMask)
{
    struct Case {
        uint32_t address, mask, broadcast;
    };
    const Case cases[] = {
        { 0x0A000005, 0xFF000000, 0x0AFFFFFF }, // 10.0.0.5/8
        { 0xC0A80100, 0xFFFFFF00, 0xC0A801FF }, // 192.168.1.0/24
        { 0xC0A80114, 0xFFFFFF00, 0xC0A801FF }, // 192.168.1.20/24
        { 0xAC100A0A, 0xFFFFF000, 0xAC100FFF }, // 172.16.10.10/20
        { 0x7F000001, 0xFFFFFFFF, 0x7F000001 },
    };
    // The broadcast address keeps the network bits and sets every host bit. For example,
    // 0xC0A80114 with mask 0xFFFFFF00 gives 0xC0A801FF, and a full mask returns the address
    // itself. IsInSubnet compares the third address with the first under the mask.
    for (const Case& c : cases)
        EXPECT_EQ(BroadcastAddress(c.address, c.mask), c.broadcast) << std::hex << c.address;
    EXPECT_TRUE(IsInSubnet(0xC0A80105, 0xFFFFFF00, 0xC0A80101));
    EXPECT_FALSE(IsInSubnet(0xC0A80105, 0xFFFFFF00, 0x0A000001));
}

class Page3NetworkTest : public PageTest
{
protected:
    void SetUp() override
    {
        // The device entry is reset to the default after the base setup. Tests here move its
        // address and ports, and the next test must not start from them.
        PageTest::SetUp();
        g_CurrentDevice = SELECTED_DEVICE();
    }
    // Family 4 is the default. The log is cleared after activation, so only what Apply sends is
    // counted.
    CPage3Network* Start(uint32_t family = 4)
    {
        Profile(family);
        StartDevice();
        std::strcpy(g_CurrentDevice.szAddress, "127.0.0.7");
        CPage3Network* shown = ShowPage<CPage3Network>();
        ClearSent();
        return shown;
    }
    void Apply() { Click(IDC_PAGE_APPLY); }
    bool Shown(int id) { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }

    RecordingProcessControl process;
    ScopedService<IProcessControl> processScope { &process };
    ManualClock clock;
    ScopedService<IClock> clockScope { &clock };
};

TEST_F(Page3NetworkTest, ActivationShowsTheRecordersSettings)
{
    Start();
    EXPECT_EQ(Text(IDC_NET_ADDRESS), "127.0.0.7");
    EXPECT_EQ(Text(IDC_NET_MASK), "255.255.255.0");
    EXPECT_EQ(Text(IDC_NET_GATEWAY), "127.0.0.1");
    EXPECT_EQ(Text(IDC_NET_DNS1), "8.8.8.8");
    EXPECT_EQ(Text(IDC_NET_REG_INTERVAL), "300");
    EXPECT_EQ(Text(IDC_NET_REG_SERVER), "reg.example.net");
    EXPECT_EQ(Text(IDC_NET_GROUP_ID), "group1");
    EXPECT_EQ(Text(IDC_NET_XDSL_STATUS), "xDSL Server Status  : xDSL link down");
    EXPECT_EQ(Checked(IDC_NET_PORT_NORMAL), BST_CHECKED);
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    // For family 4 the registration is an interval edit, so the camera's interval list stays
    // hidden.
    EXPECT_FALSE(Shown(IDC_NET_REG_LIST));
    SavePicture("page3_network_recorder.png");
}

TEST_F(Page3NetworkTest, EachAddressFaultStopsApplyWithItsMessageAndWritesNothing)
{
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        { IDC_NET_ADDRESS, "127.0..9", "Invalid IP address. Please input correct IP address." },
        { IDC_NET_MASK, "255.255..0", "Invalid Subnet Mask. Please input correct Subnet Mask." },
        { IDC_NET_GATEWAY, "10.0.0.1", "Invalid Gateway Address" },
        { IDC_NET_DNS2, "8.8..", "Invalid DNS#2 address. Please input correct DNS#2 address." },
    };
    // A fresh page for each case, closed at the end, so each case holds just one faulty field.
    for (const Case& c : cases) {
        Start();
        SetText(c.id, c.text);
        ASSERT_TRUE(Enabled(IDC_PAGE_APPLY)) << c.text;
        Apply();
        EXPECT_EQ(TakeMessages(), std::vector<std::string> { c.message });
        EXPECT_TRUE(Sent(0x0302).empty()) << c.text;
        // The change is kept: Apply again and the leave question.
        EXPECT_TRUE(Enabled(IDC_PAGE_APPLY)) << c.text;
        EXPECT_TRUE(page->HasChange());
        Close();
    }
}

TEST_F(Page3NetworkTest, NewNameServersAreWrittenExactlyAndTheProgramFollows)
{
    Start();
    SetText(IDC_NET_DNS2, "1.1.1.1");
    Apply();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> {});
    const auto sent = Sent(0x0302);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].length, 144u);
    // The body is 144 bytes. The broadcast word at offset 8 is computed from the address and mask,
    // 0x7F000007 with the low 8 bits set, rather than taken from the device's record.
    const sim::Bytes& body = sent[0].params;
    EXPECT_EQ(Word(body, 0), kAddress);
    EXPECT_EQ(Word(body, 4), 0xFFFFFF00u);
    EXPECT_EQ(Word(body, 8), 0x7F0000FFu); // broadcast computed
    EXPECT_EQ(Word(body, 12), 0x7F000001u);
    EXPECT_EQ(Word(body, 20), 0x01010101u);
    EXPECT_EQ(Word(body, 28), 300u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&body[32])), "reg.example.net");
    // Only the changed group goes out, then the recorder's wait box.
    EXPECT_TRUE(Sent(0x0306).empty());
    EXPECT_TRUE(Sent(0x0304).empty());
    // The one process started is given the address the recorder had, 127.0.0.7.
    ASSERT_EQ(process.started.size(), 1u);
    EXPECT_EQ(process.started[0].args.back(), "127.0.0.7");
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
}

// Name servers the recorder refused were not taken: no wait for a network
// that did not change, and the page keeps them as a change.
TEST_F(Page3NetworkTest, RefusedNameServersStayAChange)
{
    Start();
    // The sibling page gives the sheet a second tab to move to, so the leave question can be
    // reached at the end.
    ShowSiblingPage<CPage3Network>();
    ClearSent();
    const sim::Bytes kept = Server().Store().Stored(0x0301);
    // With this fault set, the 0x0302 write is answered with "Invalid value". The record the
    // device holds (0x0301) must stay as it was.
    Server().SetFault(0x0302, { .status = 0xF309 });
    SetText(IDC_NET_DNS2, "1.1.1.1");
    ClickAsPerson(IDC_PAGE_APPLY);
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Invalid value" });
    EXPECT_EQ(Sent(0x0302).size(), 1u);
    EXPECT_EQ(Server().Store().Stored(0x0301), kept);
    EXPECT_TRUE(process.started.empty()) << "no wait for a network that stayed";
    EXPECT_EQ(Text(IDC_NET_DNS2), "1.1.1.1");
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    // Because the typed DNS2 is still a change, moving to the other tab asks for confirmation.
    // Cancel answers that question.
    boxes.Answer(IDCANCEL);
    EXPECT_EQ(ClickSheetTabAsPerson(1), 1);
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Do you like to confirm the new configuration?" });
}

TEST_F(Page3NetworkTest, ANewAddressMovesTheDeviceAndTheCurrentDevice)
{
    Start();
    SetText(IDC_NET_ADDRESS, "127.0.0.11");
    Apply();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> {});
    ASSERT_EQ(Sent(0x0302).size(), 1u);
    EXPECT_EQ(g_CurrentDevice.dwIpAddress, kMoved);
    EXPECT_STREQ(g_CurrentDevice.szAddress, "127.0.0.11");
    EXPECT_EQ(Server().Address(), "127.0.0.11");
    // The page reads the device at its new address.
    Click(IDC_NET_DHCP);
    Apply();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> {});
    EXPECT_EQ(Sent(0x0306).size(), 1u);
}

TEST_F(Page3NetworkTest, TheRecordersIntervalSpinsAndChecksOneLowerBound)
{
    Start();
    auto* spin = static_cast<CSpinButtonCtrl*>(page->GetDlgItem(IDC_NET_REG_SPIN));
    SetText(IDC_NET_REG_INTERVAL, "0");
    EXPECT_FALSE(Enabled(IDC_NET_REG_SERVER));
    spin->Step(true);
    EXPECT_EQ(Text(IDC_NET_REG_INTERVAL), "60");
    EXPECT_TRUE(Enabled(IDC_NET_REG_SERVER));
    spin->Step(false);
    EXPECT_EQ(Text(IDC_NET_REG_INTERVAL), "0");
    SetText(IDC_NET_REG_INTERVAL, "59");
    Apply();
    EXPECT_EQ(TakeMessages(),
        std::vector<std::string> { "Please enter an integer 0 or 60 ~ 99999 in registration interval." });
    EXPECT_TRUE(Sent(0x0302).empty());
}

TEST_F(Page3NetworkTest, TheCamerasHourIsWrittenAsAnHourAndReadInBothForms)
{
    // 3600 and 216000 both map to entry 5, 30 maps to entry 1, and 45 is not in the list. Family 0
    // shows the list, with 300 s at index 2, and entry 5 is written as 3600.
    const IntervalList& list = CPage3Network::Intervals();
    EXPECT_EQ(list.IndexOf(3600), 5);
    EXPECT_EQ(list.IndexOf(216000), 5);
    EXPECT_EQ(list.IndexOf(30), 1);
    EXPECT_EQ(list.IndexOf(45), -1);
    Start(0);
    EXPECT_TRUE(Shown(IDC_NET_REG_LIST));
    EXPECT_EQ(ComboSelection(IDC_NET_REG_LIST), 2); // 300 s
    SelectCombo(IDC_NET_REG_LIST, 5);
    Apply();
    const auto sent = Sent(0x0302);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Word(sent[0].params, 28), 3600u);
    SavePicture("page3_network_camera.png");
}

TEST_F(Page3NetworkTest, FirewallModeMovesTheConfigurationPort)
{
    Start();
    Click(IDC_NET_PORT_FIREWALL);
    // Fills in the firewall dialog's port and presses OK. The runner is in place only inside the
    // block around the Advanced click.
    ScriptedDialogRunner runner([](CDialog* dlg) {
        dlg->SetDlgItemText(IDC_FIREWALL_DLG_PORT, "9123");
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    });
    {
        ScopedService<IModalDialogRunner> use(&runner);
        Click(IDC_NET_PORT_ADVANCED);
    }
    Apply();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> {});
    const auto sent = Sent(0x0A04);
    ASSERT_EQ(sent.size(), 1u);
    // Word 0 is 1 after the firewall mode click; normal mode read 0 in the streaming server test.
    // Word 4 is the new port. The program's configuration port and the server's port both become
    // 9123.
    EXPECT_EQ(Word(sent[0].params, 0), 1u);
    EXPECT_EQ(Word(sent[0].params, 4), 9123u);
    EXPECT_EQ(g_CurrentDevice.dwConfigPort, 9123u);
    EXPECT_EQ(Server().Port(), 9123);
    // The page goes on talking to the device on its new port.
    Click(IDC_NET_DHCP);
    Apply();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> {});
    EXPECT_EQ(Sent(0x0306).size(), 1u);
    // A recorder takes new ports without a restart.
    EXPECT_TRUE(Sent(0x0103).empty());
}

TEST_F(Page3NetworkTest, ACamerasNewPortsRebootItWithoutAQuestionWhereItListensNow)
{
    Start(0);
    // This runner handles both the reboot wait box and the firewall dialog, because for family 0
    // Apply opens the wait box with no question first.
    ScriptedDialogRunner runner([](CDialog* dlg) {
        if (auto* wait = dynamic_cast<CRebootWaitDlg*>(dlg)) {
            wait->OnDeviceReturned();
            return;
        }
        dlg->SetDlgItemText(IDC_FIREWALL_DLG_PORT, "9124");
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    });
    ScopedService<IModalDialogRunner> use(&runner);
    Click(IDC_NET_PORT_FIREWALL);
    Click(IDC_NET_PORT_ADVANCED);
    Apply();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "The camera is booted." });
    EXPECT_EQ(Sent(0x0A04).size(), 1u);
    // The reboot request reached the camera on its new configuration port.
    EXPECT_EQ(Sent(0x0103).size(), 1u);
    EXPECT_EQ(Server().Port(), 9124);
    EXPECT_EQ(g_CurrentDevice.dwConfigPort, 9124u);
}

TEST_F(Page3NetworkTest, AClickedPortModeRebootsACameraEvenWithNothingSent)
{
    Start(0);
    // Clicking the mode already checked at activation still enables Apply and reboots the camera,
    // even though no port record is sent.
    Click(IDC_NET_PORT_NORMAL);
    ASSERT_TRUE(Enabled(IDC_PAGE_APPLY));
    Apply();
    EXPECT_TRUE(Sent(0x0A02).empty());
    EXPECT_TRUE(Sent(0x0A04).empty());
    EXPECT_EQ(Sent(0x0103).size(), 1u);
    // The wait box here ends without the camera answering discovery.
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Booting failed." });
}

TEST_F(Page3NetworkTest, AStreamingServersEqualPortsAreRefusedAndTakenPortsAnnounced)
{
    // Family 2 has the streaming server.
    Start(2);
    // Activation puts the server in normal mode on port 80.
    const sim::Bytes alt = Server().Store().Stored(0x0A03);
    EXPECT_EQ(Word(alt, 0), 0u);
    EXPECT_EQ(Word(alt, 4), 80u);
    SetText(IDC_NET_FIRST_PORT, "8080");
    SetText(IDC_NET_SECOND_PORT, "8080");
    Apply();
    EXPECT_EQ(TakeMessages(),
        std::vector<std::string> {
            "Streaming server port is the same as HTTP port. Please use another port number." });
    EXPECT_TRUE(Sent(0x0A02).empty());
    // After the equal ports are refused, the first port becomes the program's stream port and the
    // second its HTTP port.
    SetText(IDC_NET_SECOND_PORT, "8081");
    Apply();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Streaming server and HTTP restarted." });
    EXPECT_EQ(g_CurrentDevice.dwStreamPort, 8080u);
    EXPECT_EQ(g_CurrentDevice.dwHttpPort, 8081u);
    SavePicture("page3_network_stream_server.png");
}

TEST_F(Page3NetworkTest, AStreamingServersRefusedPortsStayTheProgramsOld)
{
    Start(2);
    const DWORD stream = g_CurrentDevice.dwStreamPort;
    // This fault status leads to "The port is already used!". The program then keeps the stream
    // port it had before Apply.
    Server().SetFault(0x0A02, sim::Fault { 0xF30E });
    SetText(IDC_NET_FIRST_PORT, "8080");
    Apply();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "The port is already used!" });
    EXPECT_EQ(g_CurrentDevice.dwStreamPort, stream);
}

} // namespace

// Texts the device holds with bytes that are no character (an edit shows
// them as U+FFFD) and bytes behind their end, a flag neither 0 nor 1 and a
// broadcast address of the device's own: what the person left alone goes
// back byte for byte, what the person changed is written.
TEST_F(Page3NetworkTest, WhatThePersonLeftAloneGoesBackAsTheDeviceHoldsIt)
{
    // The explicit length keeps the embedded NUL and the bytes after it, which a plain C string
    // would cut off at the NUL.
    const std::string user("pp\xC3(oe\0behind", 13);
    const std::string password("se\xFF\xFEret", 7);
    // Builds an xDSL record as a 32-bit flag followed by the user, the password and "up", each
    // padded to 128 bytes.
    const auto xdsl = [&](uint32_t flag, const std::string& typedUser) {
        return sim::Body().U32(flag).Text(typedUser, 128).Text(password, 128).Text("up", 128).bytes;
    };
    // Builds a network record the way the device holds it: eight words, then the server name
    // padded to 64 bytes and the group ID padded to 16.
    const auto ip = [](const std::string& group) {
        return sim::Body()
            .U32(kAddress)
            .U32(0xFFFFFF00u)
            .U32(0x01020304) // no broadcast of the address and mask
            .U32(0x7F000001)
            .U32(0x08080808)
            .U32(0x08080404)
            .U32(0)
            .U32(300)
            .Text(std::string("reg\x80.example\0old", 16), 64)
            .Text(group, 16)
            .bytes;
    };
    struct Case {
        const char* what;
        uint32_t flag; // of the xDSL record held
        int edit; // typed into, else the xDSL box clicked
        const char* typed;
        uint16_t get;
        sim::Bytes expected;
    };
    // Each case touches one thing: the xDSL box, the user, or the group ID. It expects the record
    // read back from the device to differ only there, with the untouched user and server bytes
    // intact.
    const Case cases[] = {
        { "the box", 7, 0, nullptr, 0x0303, xdsl(1, user) },
        { "the user", 1, IDC_NET_XDSL_USER, "dsl", 0x0303, xdsl(1, "dsl") },
        { "the group ID", 7, IDC_NET_GROUP_ID, "north", 0x0301, ip("north") },
    };
    Start();
    ShowHostForPerson();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The records are stored again before each case and the page is shown again, so each case
        // reads the device's odd bytes afresh and not what the previous case wrote.
        Server().Store().Store(0x0303, 0, xdsl(c.flag, user));
        sim::Bytes held = ip("gr\xE9");
        held.push_back(0); // the connectivity page's byte, which this page does not write
        Server().Store().Store(0x0301, 0, held);
        ShowPage<CPage3Network>();
        if (c.edit)
            TypeAsPerson(c.edit, c.typed);
        else
            ClickAsPerson(IDC_NET_XDSL);
        ClickAsPerson(IDC_PAGE_APPLY);
        EXPECT_EQ(TakeMessages(), std::vector<std::string> {});
        const sim::Bytes stored = Server().Store().Stored(c.get);
        // Only the length of the expected record is compared, because the stored network record
        // carries one more byte. Hex text makes a mismatch readable.
        ASSERT_GE(stored.size(), c.expected.size());
        EXPECT_EQ(HexOf(stored, 0, c.expected.size()), HexOf(c.expected, 0, c.expected.size()));
    }
}
