// The camera network page against simulated cameras: what activation shows,
// the Ethernet group written with the registration the tree keeps, the
// port checks, and the ports the program keeps after the device took them.
#include "tests/pages/PageFixture.h"

#include "device/CurrentDevice.h"
#include "pages/Page3Network2.h"
#include "pages/RebootWaitDlg.h"

#include <cstring>

namespace
{

// Reads four bytes starting at at as one big-endian 32-bit word, most significant byte first: the
// bytes 00 00 0E 10 give 0x00000E10, which is 3600. Nothing checks the length, so at + 3 must
// index inside bytes.
uint32_t Word(const sim::Bytes& bytes, size_t at)
{
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8)
        | bytes[at + 3];
}

class Page3Network2Test : public PageTest
{
protected:
    // family picks the simulated profile before the device starts. The address is copied into
    // g_CurrentDevice before the page is shown because activation displays it (see the first
    // test). ClearSent comes last, so the sent log holds only what the test itself triggers and
    // not the reads made by activation.
    void Start(uint32_t family = 0)
    {
        Profile(family);
        StartDevice();
        std::strcpy(g_CurrentDevice.szAddress, "127.0.0.7");
        ShowPage<CPage3Network2>();
        ClearSent();
    }
    void Apply() { Click(IDC_PAGE_APPLY); }
    // Checks only the control's own WS_VISIBLE bit, so a control hidden by the page reads false
    // even when the page itself is visible.
    bool Shown(int id) { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }

    // Every process the page starts is recorded here, so tests can count them. processScope is
    // declared after process, so it is destroyed first and never outlives the recorder it points
    // to.
    RecordingProcessControl process;
    ScopedService<IProcessControl> processScope { &process };
};

TEST_F(Page3Network2Test, ActivationShowsTheCamerasAddressRegistrationAndPorts)
{
    Start();
    EXPECT_EQ(Text(IDC_NET_ADDRESS), "127.0.0.7");
    EXPECT_EQ(Text(IDC_NET_DNS2), "8.8.4.4");
    // Combo index 3 is the 300 s read from the camera. The network page's camera list in
    // Page3NetworkTest holds the same 300 s at index 2.
    EXPECT_EQ(ComboSelection(IDC_NET_REG_LIST), 3); // 300 s
    EXPECT_EQ(Text(IDC_NET_FIRST_PORT), "8105");
    EXPECT_EQ(Text(IDC_NET_SECOND_PORT), "8001");
    EXPECT_FALSE(Shown(IDC_NET_DHCP));
    // Activation alone must not mark the page modified.
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    SavePicture("page3_network2_camera.png");
}

TEST_F(Page3Network2Test, TheEthernetGroupKeepsTheRegistrationInTheTreeEntry)
{
    Start();
    // Index 6 must reach the device as 3600 seconds in the word at offset 28 of the 0x0302 body.
    SelectCombo(IDC_NET_REG_LIST, 6); // "1 hour"
    SetText(IDC_NET_GROUP_ID, "yard");
    Apply();
    EXPECT_TRUE(TakeMessages().empty());
    const auto sent = Sent(0x0302);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Word(sent[0].params, 28), 3600u);
    // An accepted write copies the registration into the tree entry: the flag, the host read from
    // the device and the group ID typed, kept as text in the dwLookup storage.
    EXPECT_EQ(g_CurrentDevice.bLookup, 1);
    EXPECT_STREQ(g_CurrentDevice.szLookupHost, "reg.example.net");
    EXPECT_STREQ(reinterpret_cast<const char*>(g_CurrentDevice.dwLookup), "yard");
    EXPECT_EQ(process.started.size(), 1u); // every accepted write flushes the old entry

    // Choosing Disable at once disables the server edit. After Apply the tree entry's flag is 0
    // and its host is emptied.
    SelectCombo(IDC_NET_REG_LIST, 0); // "Disable"
    EXPECT_FALSE(Enabled(IDC_NET_REG_SERVER));
    Apply();
    EXPECT_EQ(g_CurrentDevice.bLookup, 0);
    EXPECT_STREQ(g_CurrentDevice.szLookupHost, "");
}

TEST_F(Page3Network2Test, FamilyOneHasNoRegistrationAndKeepsTheIntervalItRead)
{
    Start(1);
    EXPECT_FALSE(Shown(IDC_NET_REG_LIST));
    SetText(IDC_NET_DNS1, "9.9.9.9");
    Apply();
    const auto sent = Sent(0x0302);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Word(sent[0].params, 16), 0x09090909u);
    EXPECT_EQ(Word(sent[0].params, 28), 300u);
    SavePicture("page3_network2_family1.png");
}

TEST_F(Page3Network2Test, PortChecksStopApplyBeforeAnythingIsSent)
{
    struct Case {
        const char* playback;
        const char* monitor;
        const char* message;
    };
    const Case cases[] = {
        { "8001", "8001", "Streaming server port is the same as HTTP port. Please use another port number." },
        { "0", "8001", "Playback port is invalid. Please use value from 1 to 65535." },
        { "8105", "70000", "Monitor port is invalid. Please use value from 1 to 65535." },
    };
    // Each case starts a fresh page and closes it, so a refused value cannot carry into the next
    // case. The cases are equal ports, a port of 0, and 70000, which is above 65535. None of them
    // may send 0x0A02, and Apply stays enabled so the entry can be corrected.
    for (const Case& c : cases) {
        Start();
        SetText(IDC_NET_FIRST_PORT, c.playback);
        SetText(IDC_NET_SECOND_PORT, c.monitor);
        Apply();
        EXPECT_EQ(TakeMessages(), std::vector<std::string> { c.message });
        EXPECT_TRUE(Sent(0x0A02).empty());
        EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
        Close();
    }
}

TEST_F(Page3Network2Test, NewPortsTheCameraTookBecomeTheProgramsPorts)
{
    Start();
    // The default ports equal what the camera holds, so the click leaves Apply disabled.
    Click(IDC_PORT_DEFAULT);
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY)); // the defaults are what the camera has
    SetText(IDC_NET_SECOND_PORT, "8002");
    // The answer is queued before Apply so that the reboot question gets No. The test then checks
    // that the ports are still written, with playback at offset 0 and monitor at offset 4, and
    // that no 0x0103 follows.
    boxes.Answer(IDNO);
    Apply();
    const auto asked = boxes.Boxes();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text,
        "The new Port Assignment will be applied only after rebooting the unit.\nDo you want to reboot now?");
    EXPECT_EQ(asked[0].type, UINT(MB_YESNO | MB_ICONSTOP));
    const auto sent = Sent(0x0A02);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Word(sent[0].params, 0), 8105u);
    EXPECT_EQ(Word(sent[0].params, 4), 8002u);
    // No: the ports are the program's all the same, the camera runs on.
    EXPECT_TRUE(Sent(0x0103).empty());
    // The second (monitor) port becomes the program's HTTP port and the first (playback) port its
    // stream port.
    EXPECT_EQ(g_CurrentDevice.dwHttpPort, 8002u);
    EXPECT_EQ(g_CurrentDevice.dwStreamPort, 8105u);
}

TEST_F(Page3Network2Test, YesToTheQuestionRebootsTheCamera)
{
    Start();
    // Ends each reboot wait box at once, as though the camera came back. Other dialogs pass
    // through the script untouched.
    dialogs.script = [](CDialog* dlg) {
        if (auto* wait = dynamic_cast<CRebootWaitDlg*>(dlg))
            wait->OnDeviceReturned();
    };
    SetText(IDC_NET_FIRST_PORT, "8106");
    boxes.Answer(IDYES);
    Apply();
    // Yes sends 0x0103 once and shows both the question and the booted message. The first port,
    // 8106, then becomes the stream port.
    EXPECT_EQ(TakeMessages(),
        (std::vector<std::string> { "The new Port Assignment will be applied only after rebooting the "
                                    "unit.\nDo you want to reboot now?",
            "The camera is booted." }));
    EXPECT_EQ(Sent(0x0103).size(), 1u);
    EXPECT_EQ(g_CurrentDevice.dwStreamPort, 8106u);
    // Unchanged ports ask nothing.
    ClearSent();
    Click(IDC_PORT_DEFAULT);
    SetText(IDC_NET_FIRST_PORT, "8106");
    Apply();
    EXPECT_TRUE(TakeMessages().empty());
}

} // namespace
