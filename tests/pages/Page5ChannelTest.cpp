// The channel pages and the PTZ set-up dialog against a simulated device:
// what activation shows per family, the entries an Apply writes, channel 1's
// two sources, the PTZ dialog's choices and the external devices.
#include "pages/Page5Channel.h"
#include "device/CurrentDevice.h"
#include "dialogs/PtzSetupDlg.h"
#include "pages/Page5Channel2.h"
#include "pages/SheetFactory.h"
#include "tests/pages/PageFixture.h"
#include "tests/support/ScriptedDialogRunner.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

namespace
{

// Entry i of a written channel block, as hex.
std::string Entry(const sim::Exchange& sent, int i)
{
    // Each channel entry is 12 bytes, so entry i starts at byte 12·i: entry 2 covers bytes 24 to
    // 35. Entry 0 is channel 1's internal source, entry 1 its external input, and entries 2 to 4
    // are channels 2 to 4.
    return HexOf(sent.params, size_t(i) * 12, 12);
}

class ChannelPage : public PageTest
{
protected:
    // Picks the simulated device's family profile, replaces its second version string when one is
    // given, and starts the device. Every test calls it before ShowPage, because the page reads
    // the device when it is activated.
    void Start(uint32_t family, const char* version = nullptr)
    {
        sim::DeviceProfile& profile = Profile(family);
        if (version)
            profile.version2 = version;
        StartDevice();
    }
    // dynamic_cast gives null when the window is not a CDialog.
    CDialog* Dialog(CWnd* wnd) { return dynamic_cast<CDialog*>(wnd); }
};

TEST_F(ChannelPage, CameraShowsItsChannelsAndPtzModels)
{
    Start(0);
    ShowPage<CPage5Channel>();
    EXPECT_TRUE(Checked(IDC_CHAN_SOURCE_INTERNAL));
    EXPECT_TRUE(Enabled(IDC_CHAN_TYPE1));
    // Index 1 of the type combo is PAL. It follows from the 0x10 bit of entry 0, which the None
    // case below keeps when channel 1 is turned off.
    EXPECT_EQ(ComboSelection(IDC_CHAN_TYPE1), 1) << "a European camera: PAL";
    EXPECT_TRUE(Checked(IDC_CHAN_ENABLE2));
    EXPECT_EQ(Text(IDC_CHAN_MODEL2), "Pelco-D");
    EXPECT_EQ(Text(IDC_CHAN_MODEL3), "None");
    EXPECT_FALSE(Checked(IDC_CHAN_ENABLE4));
    EXPECT_FALSE(Enabled(IDC_CHAN_SETUP4));
    EXPECT_EQ(Text(IDC_CHAN_THRESHOLD2), "1");
    EXPECT_FALSE(Shown(IDC_CHAN_ENABLE1));
    EXPECT_FALSE(Shown(IDC_CHAN_SENSOR3));
    EXPECT_FALSE(Shown(IDC_CHAN_SERIAL_GROUP));
    EXPECT_EQ(Text(IDC_CHAN_SENSOR1), "Sensor1");
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    SavePicture("page5_channel_camera.png");

    // Nothing changed: nothing is sent.
    Click(IDC_PAGE_APPLY);
    // 0x0402 carries the channel block and 0x0B02 the external devices. With no edit, neither is
    // sent.
    EXPECT_TRUE(Sent(0x0402).empty());
    EXPECT_TRUE(Sent(0x0B02).empty());
}

TEST_F(ChannelPage, EachSourceOfChannelOneKeepsItsOwnSettings)
{
    Start(0);
    ShowPage<CPage5Channel>();
    Click(IDC_CHAN_MONO1);
    // Switching the source swaps in the external input's own entry (entry 1), so the mono tick
    // made on the internal source must not carry over.
    Click(IDC_CHAN_SOURCE_EXTERNAL);
    EXPECT_FALSE(Checked(IDC_CHAN_MONO1)) << "the external input's own settings";
    EXPECT_EQ(ComboSelection(IDC_CHAN_TYPE1), 0);
    SetText(IDC_CHAN_THRESHOLD1, "55");
    Click(IDC_CHAN_SOURCE_INTERNAL);
    EXPECT_TRUE(Checked(IDC_CHAN_MONO1));
    EXPECT_EQ(Text(IDC_CHAN_THRESHOLD1), "1");
    Click(IDC_PAGE_APPLY);
    const auto sent = Sent(0x0402);
    ASSERT_EQ(sent.size(), 1u);
    // 92 bytes is the 60 of the five 12-byte entries plus 32.
    EXPECT_EQ(sent[0].length, 92u);
    EXPECT_EQ(Entry(sent[0], 0), "910000000000000000000001") << "internal: on, PAL, B&W";
    // The last two bytes of an entry are the threshold, big-endian: 0x0037 is 55.
    EXPECT_EQ(Entry(sent[0], 1), "000000000000000000000037") << "external: off, threshold 55";
    EXPECT_EQ(Entry(sent[0], 2), "900100000000000000000001");
    EXPECT_EQ(Entry(sent[0], 4), "000000000000000000000001") << "channel 4 stays off";
    EXPECT_TRUE(Sent(0x0B02).empty());
}

TEST_F(ChannelPage, NoneTakesChannelOneOff)
{
    Start(0);
    ShowPage<CPage5Channel>();
    Click(IDC_CHAN_SOURCE_NONE);
    EXPECT_FALSE(Enabled(IDC_CHAN_TYPE1));
    EXPECT_EQ(Text(IDC_CHAN_MODEL1), "None");
    EXPECT_EQ(Text(IDC_CHAN_THRESHOLD1), "0");
    Click(IDC_CHAN_ENABLE4);
    EXPECT_TRUE(Enabled(IDC_CHAN_SETUP4));
    Click(IDC_PAGE_APPLY);
    const auto sent = Sent(0x0402);
    ASSERT_EQ(sent.size(), 1u);
    // Only the 0x80 on bit of entry 0 is cleared; the 0x10 type bit stays as held.
    EXPECT_EQ(HexOf(sent[0].params, 0, 1), "10") << "internal entry kept, but off";
    EXPECT_EQ(HexOf(sent[0].params, 48, 1), "80") << "channel 4 on";
}

TEST_F(ChannelPage, SetupButtonEditsTheChannelsPtz)
{
    Start(0);
    ShowPage<CPage5Channel>();
    ScriptedDialogRunner runner([this](CDialog* dlg) {
        // The script runs inside the PTZ dialog's DoModal and decides its result by clicking OK or
        // Cancel.
        EXPECT_EQ(Text(IDOK, dlg) == "" ? 0 : 1, 1);
        EXPECT_FALSE(Enabled(IDOK, dlg));
        EXPECT_EQ(ComboSelection(IDC_PTZ_MODEL, dlg), 1);
        auto* lines = static_cast<CComboBox*>(dlg->GetDlgItem(IDC_PTZ_INTERFACE));
        EXPECT_EQ(lines->GetCount(), 2) << "232 and 485 only";
        SelectCombo(IDC_PTZ_MODEL, 2, dlg);
        SelectCombo(IDC_PTZ_BAUD_RATE, 7, dlg);
        SelectCombo(IDC_PTZ_INTERFACE, 1, dlg);
        SelectCombo(IDC_PTZ_PARITY, 2, dlg);
        SetText(IDC_PTZ_ADDRESS, "17", dlg);
        Click(IDOK, dlg);
    });
    // Installs the scripted runner for this scope, so the Setup button's modal dialog runs the
    // script instead of waiting for a person.
    ScopedService<IModalDialogRunner> use(&runner);
    Click(IDC_CHAN_SETUP2);
    EXPECT_EQ(runner.runs, 1);
    EXPECT_EQ(Text(IDC_CHAN_MODEL2), "Pelco-P");
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    Click(IDC_PAGE_APPLY);
    const auto sent = Sent(0x0402);
    ASSERT_EQ(sent.size(), 1u);
    // Model 2, address 17, 19200 baud, one stop bit, RS-485 with odd parity.
    EXPECT_EQ(Entry(sent[0], 2), "9002001100004b0000400001");
}

TEST_F(ChannelPage, ThresholdsBeyondTheRangeReadAsZeroAndStayUntilOneIsTyped)
{
    Start(0);
    sim::Bytes channels = Server().Store().Stored(0x0401);
    // 0x03E8 is 1000, above the 999 a threshold row can show.
    channels[2 * 12 + 10] = 0x03; // 1000
    channels[2 * 12 + 11] = 0xE8;
    Server().Store().Store(0x0401, 0, channels);
    ShowPage<CPage5Channel>();
    EXPECT_EQ(Text(IDC_CHAN_THRESHOLD2), "0");
    Click(IDC_CHAN_ROTATION2);
    Click(IDC_PAGE_APPLY);
    auto sent = Sent(0x0402);
    ASSERT_EQ(sent.size(), 1u);
    // 0x98 is the held 0x90 with the rotation bit 0x08 added by the click. The unshowable 1000
    // goes back unchanged.
    EXPECT_EQ(Entry(sent[0], 2), "9801000000000000000003e8") << "the threshold the row could not show";

    ClearSent();
    // Only a typed value replaces the held threshold; the "0" the row showed is never written.
    TypeAsPerson(IDC_CHAN_THRESHOLD2, "7");
    Click(IDC_PAGE_APPLY);
    sent = Sent(0x0402);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(HexOf(sent[0].params, 2 * 12 + 10, 2), "0007") << "the threshold typed";
}

TEST_F(ChannelPage, OkAfterAFailedReadWritesNoChannels)
{
    Start(0);
    sim::Fault lost;
    lost.closeWithoutReply = true;
    // The channel read (0x0401) is answered by a closed connection, so the page has no held block
    // to write back.
    Server().SetFault(0x0401, lost);
    ShowPage<CPage5Channel>();
    Click(IDC_CHAN_ENABLE2);
    Click(IDC_PAGE_OK);
    EXPECT_TRUE(Sent(0x0402).empty());
}

TEST_F(ChannelPage, CameraExternalDevicesAndTheNewestFirmware)
{
    Start(0);
    ShowPage<CPage5Channel>();
    Click(IDC_CHAN_SENSOR2);
    Click(IDC_CHAN_RELAY1);
    Click(IDC_PAGE_APPLY);
    auto sent = Sent(0x0B02);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].length, 36u);
    // Byte 0 holds 4, which sensor 1's check does not show: it stays.
    EXPECT_EQ(HexOf(sent[0].params, 0, 4), "04010100");
    EXPECT_TRUE(Sent(0x0402).empty()) << "only the changed group";

    // The newest firmware always gets its sensors off and the relay on.
    Close();
    Start(0, "2.3.0");
    // The firmware class is set on the view between starting the device and showing the page.
    view.m_nFirmwareClass = 5;
    ShowPage<CPage5Channel>();
    Click(IDC_CHAN_SENSOR1);
    Click(IDC_PAGE_APPLY);
    sent = Sent(0x0B02);
    ASSERT_EQ(sent.size(), 1u);
    // Although sensor 1 was ticked, it is written off and the relay on.
    EXPECT_EQ(HexOf(sent[0].params, 0, 4), "00000100");
}

TEST_F(ChannelPage, VideoServerShowsFourSensorsAndRelays)
{
    Start(3);
    // On a video server, byte 0 is the sensors' bitmask and byte 1 the relays': 0x09 ticks sensors
    // 1 and 4 (bits 0x01 and 0x08), and 0x02 ticks relay 2.
    Server().Store().Store(0x0B01, 0, sim::Bytes { 0x09, 0x02, 0, 0, 0, 0, 0, 0 });
    ShowPage<CPage5Channel>();
    EXPECT_TRUE(Shown(IDC_CHAN_ENABLE1));
    EXPECT_FALSE(Shown(IDC_CHAN_SOURCE_NONE));
    EXPECT_TRUE(Checked(IDC_CHAN_ENABLE1)) << "the external input";
    EXPECT_TRUE(Checked(IDC_CHAN_SENSOR1));
    EXPECT_TRUE(Checked(IDC_CHAN_SENSOR4));
    EXPECT_FALSE(Checked(IDC_CHAN_SENSOR2));
    EXPECT_TRUE(Checked(IDC_CHAN_RELAY2));
    SavePicture("page5_channel_video_server.png");
    const sim::Bytes held = Server().Store().Stored(0x0401);
    Click(IDC_CHAN_RELAY4);
    Click(IDC_CHAN_MONO1);
    Click(IDC_PAGE_APPLY);
    const auto ext = Sent(0x0B02);
    ASSERT_EQ(ext.size(), 1u);
    // Relay 4 adds bit 0x08 to the held relay byte: 0x02 | 0x08 = 0x0A.
    EXPECT_EQ(HexOf(ext[0].params, 0, 4), "090a0000");
    const auto channels = Sent(0x0402);
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(Entry(channels[0], 0), HexOf(held, 0, 12)) << "no internal camera: its entry as held";
    // Entry 1 is the external input, written on (0x80) with the mono bit 0x01 the click set.
    EXPECT_EQ(HexOf(channels[0].params, 12, 1), "81");
}

TEST_F(ChannelPage, VideoServerOfTheNewestFirmwareHidesItsDevices)
{
    Start(3, "2.3.0");
    view.m_nFirmwareClass = 5;
    ShowPage<CPage5Channel>();
    EXPECT_FALSE(Shown(IDC_CHAN_EXT_GROUP));
    EXPECT_FALSE(Shown(IDC_CHAN_SENSOR1));
}

TEST_F(ChannelPage, StreamingServerShowsOnlyChannelOnesSource)
{
    Start(2);
    ShowPage<CPage5Channel>();
    // The read of 0x0B01 happens on every family, even one that shows no sensor or relay. The page
    // still never writes 0x0B02 for it.
    EXPECT_EQ(Sent(0x0B01).size(), 1u) << "the external devices are read though none is shown";
    EXPECT_TRUE(Shown(IDC_CHAN_SOURCE_EXTERNAL));
    EXPECT_FALSE(Shown(IDC_CHAN_SOURCE_NONE));
    EXPECT_FALSE(Shown(IDC_CHAN_ENABLE2));
    EXPECT_FALSE(Shown(IDC_CHAN_PTZ_GROUP));
    EXPECT_TRUE(Checked(IDC_CHAN_SOURCE_EXTERNAL));
    SavePicture("page5_channel_stream_server.png");
    Click(IDC_CHAN_MONO1);
    Click(IDC_PAGE_APPLY);
    const auto sent = Sent(0x0402);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(HexOf(sent[0].params, 12, 1), "91");
    EXPECT_TRUE(Sent(0x0B02).empty());
}

// The three-channel page.

TEST_F(ChannelPage, ThreeChannelPageWritesItsBitsAndNoFourthChannel)
{
    Start(1);
    sim::Bytes channels = Server().Store().Stored(0x0401);
    // Byte 48 is the start of entry 4. The three-channel page has no row for it, yet it must come
    // back byte for byte.
    channels[4 * 12] = 0x80; // a fourth channel the page does not know
    Server().Store().Store(0x0401, 0, channels);
    Server().Store().Store(0x0B01, 0, sim::Bytes { 0x02, 0, 0x08, 0, 0, 0, 0, 0 });
    ShowPage<CPage5Channel2>();
    // On this page the sensors start at bit 0x02: sensor 1 is 0x02 and sensor 3 is 0x08. The relay
    // byte is byte 2, where 0x08 is relay 3.
    EXPECT_TRUE(Checked(IDC_CHAN2_SENSOR1)) << "sensor 1 is bit 0x02";
    EXPECT_TRUE(Checked(IDC_CHAN2_RELAY3));
    EXPECT_FALSE(Checked(IDC_CHAN2_RELAY1));
    SavePicture("page5_channel_three.png");
    Click(IDC_CHAN2_SENSOR3);
    Click(IDC_CHAN_ROTATION3);
    Click(IDC_PAGE_APPLY);
    const auto ext = Sent(0x0B02);
    ASSERT_EQ(ext.size(), 1u);
    // Sensor 3's bit 0x08 is added to the held 0x02, giving 0x0A. The relay byte keeps its 0x08.
    EXPECT_EQ(HexOf(ext[0].params, 0, 4), "0a000800");
    const auto sent = Sent(0x0402);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Entry(sent[0], 4), "800000000000000000000001") << "the fourth entry goes back as held";
}

TEST_F(ChannelPage, ThreeChannelPageChannelOneCheckTakesTheChannelOffAndBack)
{
    Start(1);
    ShowPage<CPage5Channel2>();
    ASSERT_TRUE(Checked(IDC_CHAN_SOURCE_INTERNAL));
    // Unticking channel 1 on this page selects None rather than hiding the source, and the next
    // tick restores the source it had.
    Click(IDC_CHAN_ENABLE1);
    EXPECT_TRUE(Checked(IDC_CHAN_SOURCE_NONE));
    EXPECT_FALSE(Enabled(IDC_CHAN_TYPE1));
    Click(IDC_PAGE_APPLY);
    auto sent = Sent(0x0402);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(HexOf(sent[0].params, 0, 1), "10") << "channel 1 written off";
    Click(IDC_CHAN_ENABLE1);
    EXPECT_TRUE(Checked(IDC_CHAN_SOURCE_INTERNAL)) << "the source it had";
    EXPECT_TRUE(Enabled(IDC_CHAN_TYPE1));
}

// What no control shows of the channel block (flag bits, a PTZ model beyond
// the list, line bits, thresholds above 999, entries no row shows) goes back
// as the device holds it; the one bit a person clicked is written.
struct HeldCase {
    // The device family to start, the control a person clicks, the channel entry that click should
    // touch, and the one bit of that entry's first byte expected to flip.
    uint32_t family;
    int click;
    size_t entry;
    uint8_t bit;
};

// Lets googletest name a failing parameter by family, control and entry instead of dumping raw
// bytes.
void PrintTo(const HeldCase& c, std::ostream* os)
{
    *os << "family " << c.family << " control " << c.click << " entry " << c.entry;
}

class ChannelHeld : public ChannelPage, public ::testing::WithParamInterface<HeldCase>
{
};

TEST_P(ChannelHeld, OneClickChangesOneBitOfTheHeldBlock)
{
    const HeldCase& c = GetParam();
    Start(c.family);
    sim::Bytes channels = Server().Store().Stored(0x0401);
    for (size_t e = 0; e < 5; ++e) {
        // Each entry gets distinct bytes no control shows: 0xC2 (0xD2 on odd entries) carries flag
        // bits, byte 3 is 0x30+e, and the threshold 0x2710+e, such as 10000 for entry 0, is beyond
        // the rows' 999.
        const sim::Bytes entry = { uint8_t(0xC2 | (e & 1 ? 0x10 : 0)), 7, 0x12, uint8_t(0x30 + e), 0x00, 0xAB,
            0xCD, 0xEF, 9, 0x96, 0x27, uint8_t(0x10 + e) };
        std::copy(entry.begin(), entry.end(), channels.begin() + long(e * 12));
    }
    Server().Store().Store(0x0401, 0, channels);
    if (c.family == 1)
        ShowPage<CPage5Channel2>();
    else
        ShowPage<CPage5Channel>();
    ShowHostForPerson();
    ClickAsPerson(c.click);
    ClickAsPerson(IDC_PAGE_APPLY);
    sim::Bytes expected = channels;
    // The whole 60-byte block must match the stored one except this single bit, so any control
    // that rewrites more than it shows fails here.
    expected[c.entry * 12] ^= c.bit;
    EXPECT_EQ(HexOf(Server().Store().Stored(0x0401), 0, 60), HexOf(expected, 0, 60));
}

// Each case clicks one control on a family's page and expects exactly one bit of one entry to
// flip.
INSTANTIATE_TEST_SUITE_P(Families, ChannelHeld,
    ::testing::Values(HeldCase { 0, IDC_CHAN_ROTATION3, 3, 0x08 }, HeldCase { 0, IDC_CHAN_ENABLE2, 2, 0x80 },
        // Both sources are on: the external one stays on, the internal one goes off.
        HeldCase { 0, IDC_CHAN_SOURCE_EXTERNAL, 0, 0x80 }, HeldCase { 2, IDC_CHAN_SOURCE_EXTERNAL, 0, 0x80 },
        HeldCase { 1, IDC_CHAN_MONO2, 2, 0x01 }, HeldCase { 2, IDC_CHAN_MONO1, 0, 0x01 },
        HeldCase { 3, IDC_CHAN_MONO1, 1, 0x01 }, HeldCase { 3, IDC_CHAN_ENABLE4, 4, 0x80 }));

TEST_F(ChannelPage, ThreeChannelPageChannelOneTickedWithoutASourceTakesItsCamera)
{
    Start(1);
    sim::Bytes channels = Server().Store().Stored(0x0401);
    // Clearing the 0x80 bit of both channel 1 entries (internal at byte 0, external at byte 12)
    // leaves the page with no source, so it shows None.
    channels[0] = 0x10;
    channels[12] = 0x00;
    Server().Store().Store(0x0401, 0, channels);
    ShowPage<CPage5Channel2>();
    ASSERT_TRUE(Checked(IDC_CHAN_SOURCE_NONE));
    ClickAsPerson(IDC_CHAN_ENABLE1);
    EXPECT_TRUE(Checked(IDC_CHAN_SOURCE_INTERNAL));
    // Ticking the channel back picks the internal camera and shows its own type, PAL from the 0x10
    // bit, not a default.
    EXPECT_EQ(ComboSelection(IDC_CHAN_TYPE1), 1) << "the internal camera's own type";
    ClickAsPerson(IDC_PAGE_APPLY);
    sim::Bytes expected = channels;
    // Only the on bit 0x80 is added to the held 0x10.
    expected[0] = 0x90;
    EXPECT_EQ(HexOf(Server().Store().Stored(0x0401), 0, 60), HexOf(expected, 0, 60));
}

TEST_F(ChannelPage, ThreeChannelPageAsksBeforeEditsAreLeft)
{
    Start(1);
    ShowPage<CPage5Channel2>();
    Click(IDC_CHAN_MONO2);
    // Answers the confirmation box with Cancel. Leaving the page is still allowed, but the edit is
    // dropped unwritten.
    boxes.Answer(IDCANCEL);
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Do you like to confirm the new configuration?" });
    EXPECT_TRUE(Sent(0x0402).empty());
}

// The PTZ set-up dialog on its own.

class PtzSetup : public ChannelPage
{
protected:
    // One dialog object is reused across the cases of a test, so each case sets the family and
    // setting before Run.
    CPtzSetupDlg dialog;
    void SetUp() override
    {
        ChannelPage::SetUp();
        dialog.m_Models.count = 2;
        std::snprintf(dialog.m_Models.names[0], 32, "Pelco-D");
        std::snprintf(dialog.m_Models.names[1], 32, "Pelco-P");
        // Channel 3 gives the dialog's title "PTZ - CH3", checked below.
        dialog.m_nChannel = 3;
    }
    // DoModal's result is the button the script clicked: IDOK or IDCANCEL.
    INT_PTR Run(std::function<void(CDialog*)> script)
    {
        ScriptedDialogRunner runner(std::move(script));
        ScopedService<IModalDialogRunner> use(&runner);
        return dialog.DoModal();
    }
    std::vector<std::string> Lines(CDialog* dlg)
    {
        // Gathers the interface combo's item texts in list order.
        auto* lines = static_cast<CComboBox*>(dlg->GetDlgItem(IDC_PTZ_INTERFACE));
        std::vector<std::string> texts;
        for (int i = 0; i < lines->GetCount(); ++i) {
            CString text;
            lines->GetLBText(i, text);
            texts.emplace_back(static_cast<LPCTSTR>(text));
        }
        return texts;
    }
};

TEST_F(PtzSetup, Rs422IsOfferedToVideoServersOnly)
{
    struct Case {
        uint32_t family;
        BYTE serialUsed;
        std::vector<std::string> lines;
    } cases[] = {
        { 3, FALSE, { "232", "422", "485" } },
        { 0, FALSE, { "232", "485" } },
        { 1, FALSE, { "232", "485" } },
        { 3, TRUE, { "422", "485" } },
    };
    for (const Case& c : cases) {
        // The dialog decides the lines it offers from the global device family, so the family is
        // switched on g_CurrentDevice directly.
        g_CurrentDevice.dwFamily = c.family;
        dialog.m_bSerialDeviceUsed = c.serialUsed;
        // The held interface is always RS-485, which every case offers, so the shown text must be
        // "485".
        dialog.m_PtzSetting = { 1, PTZ_RS485, 9600, 0, 0, 1, 0 };
        Run([&](CDialog* dlg) {
            EXPECT_EQ(Lines(dlg), c.lines) << c.family;
            CString shown;
            dlg->GetDlgItemText(IDC_PTZ_INTERFACE, shown);
            EXPECT_EQ(std::string(shown), "485") << c.family;
            Click(IDCANCEL, dlg);
        });
    }
}

// A held value no list offers (a baud rate, a line the device kind is not
// offered, both parity bits, a stop-bit code) is shown as itself and goes
// back unchanged when the person changes another field.
struct HeldLine {
    uint32_t family;
    BYTE serialUsed;
    tagPtzSetting held;
    std::vector<std::string> shown; // interface, baud rate, parity, stop bits
};

TEST_F(PtzSetup, HeldValuesNoListOffersShowAsThemselvesAndGoBack)
{
    // Each case holds values the dialog would not offer. RS-422 is held on a camera, and RS-232 on
    // a video server whose serial device is in use. A baud of 0 and stop-bit code 7 appear too.
    const HeldLine cases[] = {
        { 0, FALSE, { 2, PTZ_RS422, 38400, PTZ_PARITY_EVEN | PTZ_PARITY_ODD, 7, 5, 1 },
            { "422", "38400", "96", "7" } },
        { 3, TRUE, { 1, PTZ_RS232, 115200, PTZ_PARITY_ODD, 2, 5, 0 }, { "232", "115200", "Odd", "2" } },
        { 1, FALSE, { 1, PTZ_RS485, 0, 0, 1, 5, 0 }, { "485", "0", "None", "1.5" } },
    };
    for (const HeldLine& c : cases) {
        g_CurrentDevice.dwFamily = c.family;
        dialog.m_bSerialDeviceUsed = c.serialUsed;
        dialog.m_PtzSetting = c.held;
        const INT_PTR result = Run([&](CDialog* dlg) {
            std::vector<std::string> shown;
            for (int id : { IDC_PTZ_INTERFACE, IDC_PTZ_BAUD_RATE, IDC_PTZ_PARITY, IDC_PTZ_STOP_BITS }) {
                CString text;
                dlg->GetDlgItemText(id, text);
                shown.emplace_back(static_cast<LPCTSTR>(text));
            }
            EXPECT_EQ(shown, c.shown) << c.family;
            // OK stays disabled until a field changes, so the address edit is what enables it.
            EXPECT_FALSE(Enabled(IDOK, dlg));
            SetText(IDC_PTZ_ADDRESS, "6", dlg);
            EXPECT_TRUE(Enabled(IDOK, dlg));
            Click(IDOK, dlg);
        });
        EXPECT_EQ(result, IDOK);
        // Only the address may differ from what was held; every other field must come back
        // unchanged.
        tagPtzSetting expected = c.held;
        expected.nAddress = 6;
        const tagPtzSetting& got = dialog.m_PtzSetting;
        EXPECT_EQ(std::vector<int>({ got.nModel, got.nInterface, got.nBaudRate, got.nParity, got.nStopBits,
                      got.nAddress, got.nDataBits7 }),
            std::vector<int>({ expected.nModel, expected.nInterface, expected.nBaudRate, expected.nParity,
                expected.nStopBits, expected.nAddress, expected.nDataBits7 }))
            << c.family;
    }
}

TEST_F(PtzSetup, AnOfferedValueChosenOverAHeldOneIsTaken)
{
    g_CurrentDevice.dwFamily = 0;
    dialog.m_PtzSetting = { 2, PTZ_RS422, 38400, PTZ_PARITY_EVEN | PTZ_PARITY_ODD, 7, 5, 1 };
    Run([&](CDialog* dlg) {
        EXPECT_EQ(std::string(static_cast<LPCTSTR>([&] {
            CString title;
            dlg->GetWindowText(title);
            return title;
        }())),
            "PTZ - CH3");
        // On a camera, baud index 1 is 600, interface index 0 is 232, parity index 2 is Odd and
        // stop-bit index 2 is 2. The data-bits field is not touched, so its held 1 stays.
        SelectCombo(IDC_PTZ_BAUD_RATE, 1, dlg);
        SelectCombo(IDC_PTZ_INTERFACE, 0, dlg);
        SelectCombo(IDC_PTZ_PARITY, 2, dlg);
        SelectCombo(IDC_PTZ_STOP_BITS, 2, dlg);
        Click(IDOK, dlg);
    });
    EXPECT_EQ(dialog.m_PtzSetting.nBaudRate, 600);
    EXPECT_EQ(dialog.m_PtzSetting.nInterface, PTZ_RS232);
    EXPECT_EQ(dialog.m_PtzSetting.nParity, PTZ_PARITY_ODD);
    EXPECT_EQ(dialog.m_PtzSetting.nStopBits, 2);
    EXPECT_EQ(dialog.m_PtzSetting.nDataBits7, 1);
}

// Through the channel page: the address changed in the set-up, every other
// byte of the entry as the device holds it.
TEST_F(ChannelPage, PtzSetupKeepsTheHeldLineItsListsDoNotOffer)
{
    Start(0);
    sim::Bytes channels = Server().Store().Stored(0x0401);
    // Channel 2's entry holds a baud rate of 0x9600 (38400) in bytes 6 and 7, and a byte 9 of 0x7F
    // that no list offers.
    const sim::Bytes entry = { 0x80, 0x01, 0x00, 0x05, 0x00, 0x00, 0x96, 0x00, 0x07, 0x7F, 0x00, 0x05 };
    std::copy(entry.begin(), entry.end(), channels.begin() + 2 * 12);
    Server().Store().Store(0x0401, 0, channels);
    ShowPage<CPage5Channel>();
    ScriptedDialogRunner runner([this](CDialog* dlg) {
        CString baud;
        dlg->GetDlgItemText(IDC_PTZ_BAUD_RATE, baud);
        EXPECT_EQ(baud, CString("38400"));
        SetText(IDC_PTZ_ADDRESS, "17", dlg);
        Click(IDOK, dlg);
    });
    ScopedService<IModalDialogRunner> use(&runner);
    ShowHostForPerson();
    ClickAsPerson(IDC_CHAN_SETUP2);
    EXPECT_EQ(runner.runs, 1);
    ClickAsPerson(IDC_PAGE_APPLY);
    sim::Bytes expected = channels;
    // Byte 3 is the address, and it is the only byte of the block that may change.
    expected[2 * 12 + 3] = 17;
    EXPECT_EQ(HexOf(Server().Store().Stored(0x0401), 0, 60), HexOf(expected, 0, 60));
}

TEST_F(PtzSetup, ModelNoneLocksTheLine)
{
    g_CurrentDevice.dwFamily = 0;
    dialog.m_PtzSetting = { 1, PTZ_RS485, 4800, 0, 0, 1, 0 };
    Run([&](CDialog* dlg) {
        EXPECT_TRUE(Enabled(IDC_PTZ_BAUD_RATE, dlg));
        // Model 0 is "None". Choosing it disables every line field, but their values are kept as
        // they were.
        SelectCombo(IDC_PTZ_MODEL, 0, dlg);
        for (int id : { IDC_PTZ_STOP_BITS, IDC_PTZ_PARITY, IDC_PTZ_INTERFACE, IDC_PTZ_BAUD_RATE,
                 IDC_PTZ_ADDRESS, IDC_PTZ_DATA_BITS })
            EXPECT_FALSE(Enabled(id, dlg)) << id;
        Click(IDOK, dlg);
    });
    EXPECT_EQ(dialog.m_PtzSetting.nModel, 0);
    // The disabled baud rate still goes back as 4800 rather than being cleared.
    EXPECT_EQ(dialog.m_PtzSetting.nBaudRate, 4800) << "the other fields as selected";
}

TEST(ChannelPages, SheetSlotsCreateThePages)
{
    // A sheet slot and a class name are two routes to a page. Each must build the concrete page
    // class, which dynamic_cast checks.
    std::unique_ptr<CConfigPage> channel(CreateSheetPage(SLOT_Channel));
    EXPECT_NE(dynamic_cast<CPage5Channel*>(channel.get()), nullptr);
    std::unique_ptr<CConfigPage> three(CreatePageByClassName("CPage5Channel2"));
    EXPECT_NE(dynamic_cast<CPage5Channel2*>(three.get()), nullptr);
}

} // namespace
