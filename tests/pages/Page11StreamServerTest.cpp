// The streaming server's page with its content editor, access list and
// status dialogs, against a simulated streaming server.
#include "pages/Page11StreamServer.h"
#include "device/DeviceHelpers.h"
#include "dialogs/ContentDlg.h"
#include "dialogs/DeviceStatusDlg.h"
#include "pages/ContentName.h"
#include "platform/msg/WndBase.h"
#include "platform/ui/Controls.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "sim/WireBody.h"
#include "tests/pages/PageFixture.h"
#include "tests/support/ScriptedDialogRunner.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Request codes the tests use with the simulated server. Replies are seeded under kContents,
// kAccess, kMaxConnections, kStatus and kUsers. The page's requests are looked up under
// kSetContents, kSetAccess, kMaxConnections and kStatus.
constexpr uint16_t kContents = 0x0D03, kSetContents = 0x0D04, kAccess = 0x0E03, kSetAccess = 0x0E04;
constexpr uint16_t kMaxConnections = 0x0E06, kStatus = 0x0E05, kUsers = 0x0201;

// One seeded content row. Only these fields vary per row; ContentsBody writes every other field of
// the record with fixed values.
struct Content {
    std::string name;
    std::string resolution;
    uint32_t frameRate, bitrate;
    std::string audio;
    uint32_t audioRate, minQ, maxQ;
    bool active;
};

// Builds a contents reply: a 32-bit count, then one 240-byte record per content (128 + 24 + 12 + 4
// + 4 + 24 + 7×4 + 1 + 15). Two contents therefore give 4 + 2×240 = 484 bytes. WrittenContents
// reads back the same layout.
sim::Bytes ContentsBody(const std::vector<Content>& contents)
{
    sim::Body b;
    b.U32(uint32_t(contents.size()));
    for (const Content& c : contents) {
        b.Text(c.name, 128).Text("MP4V-ES", 24).Text(c.resolution, 12).U32(c.frameRate).U32(c.bitrate);
        // After the audio name come seven words in this order: audio rate, 500, 30, minQ, maxQ, 5,
        // 100. Written::values keeps them in the same order.
        b.Text(c.audio, 24).U32(c.audioRate).U32(500).U32(30).U32(c.minQ).U32(c.maxQ).U32(5).U32(100);
        // The active flag is one byte, followed by 3 + 12 zero bytes to finish the 240-byte
        // record.
        b.U8(c.active ? 1 : 0).Zero(3 + 12);
    }
    return b.bytes;
}

// One content record of a 0x0D04 body: name, resolution and the seven numbers.
struct Written {
    std::string name, resolution, audio;
    uint32_t frameRate, bitrate;
    // The seven words after the audio name: values[0] is the audio rate, values[3] and values[4]
    // are the quantisers.
    uint32_t values[7];
    uint8_t active;
};

// Reads records up to the count in the body's first word. It stops early once the reader reports
// Short, so a cut-off body yields fewer records.
std::vector<Written> WrittenContents(const sim::Bytes& params)
{
    std::vector<Written> out;
    WireReader in(params.data(), params.size());
    const uint32_t n = in.U32();
    for (uint32_t i = 0; i < n && !in.Short(); ++i) {
        Written w {};
        // The buffer is one byte longer than the 128-byte field and starts zeroed. A name that
        // fills the whole field still ends, and the string stops at the first zero byte, so
        // padding is dropped.
        char text[129] = {};
        in.Bytes(reinterpret_cast<uint8_t*>(text), 128);
        w.name = text;
        // Skips the codec field, which ContentsBody always writes as the same text, so the tests
        // never compare it.
        in.Skip(24);
        char res[13] = {};
        in.Bytes(reinterpret_cast<uint8_t*>(res), 12);
        w.resolution = res;
        w.frameRate = in.U32();
        w.bitrate = in.U32();
        char audio[25] = {};
        in.Bytes(reinterpret_cast<uint8_t*>(audio), 24);
        w.audio = audio;
        // Reads the seven words in ContentsBody's order: audio rate first, quantisers at indices 3
        // and 4.
        for (uint32_t& v : w.values)
            v = in.U32();
        w.active = in.U8();
        // Skips the 3 + 12 zero bytes after the active flag, leaving the reader at the next
        // record.
        in.Skip(15);
        out.push_back(w);
    }
    return out;
}

// Collects 32-bit words while at least four bytes remain, up to 11 words. That covers the access
// body compared here (a count and ten words) and the one-word limit body.
std::vector<uint32_t> Words(const sim::Bytes& params)
{
    std::vector<uint32_t> words;
    WireReader in(params.data(), params.size());
    while (in.Remaining() >= 4 && words.size() < 11)
        words.push_back(in.U32());
    return words;
}

// Fixture for the page's tests. SetUp seeds the store unless m_bDeviceContents is set. Open shows
// the page and then clears the sent log, so Sent sees only what follows activation. Modal installs
// the script the next modal dialog runs.
class StreamServerTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        Profile(2);
        StartDevice();
        // With the flag set, the simulator's own contents, access words and limit stay, and
        // nothing is stored.
        if (m_bDeviceContents)
            return;
        // Two rows that the tests below rely on: lobby is active, SIF, 150000 bps with AAC at
        // 24000, Q 2–15; yard is inactive, QCIF, 40000 bps, no audio, Q 10–31.
        Server().Store().Store(kContents, 0,
            ContentsBody({ { "lobby", "SIF", 15, 150000, "AAC", 24000, 2, 15, true },
                { "yard", "QCIF", 15, 40000, "NONE", 0, 10, 31, false } }));
        // Limit reply: a leading 0, then the limit 8 that the page shows.
        Server().Store().Store(kMaxConnections, 0, sim::Body().U32(0).U32(8).bytes);
        // Access reply: a count of 2, then lobby's 0x01 and yard's 0x18. In the access dialog
        // test, 0x01 reads as public, and user slot i maps to bit 1 << (i + 1), so 0x18 covers
        // slots 2 and 3.
        Server().Store().Store(kAccess, 0, sim::Body().U32(2).U32(0x01).U32(0x18).bytes);
        // Class 1 keeps audio and the access list enabled. The first-firmware test sets 0 to see
        // them cleared.
        view.m_nFirmwareClass = 1;
    }
    CPage11StreamServer* Open()
    {
        auto* shown = ShowPage<CPage11StreamServer>();
        // Clearing here drops the reads made on activation, so each test checks only the writes
        // its own steps cause.
        ClearSent();
        return shown;
    }
    CContentListCtrl& List() { return *static_cast<CPage11StreamServer*>(page)->ContentList(); }
    // Columns as the tests use them: 1 name, 3 resolution, 4 frame rate, 5 bitrate, 6 audio type,
    // 7 audio rate.
    std::string Cell(int row, int column) { return std::string(List().GetItemText(row, column)); }
    // A click on a row's name, as a person selects it.
    void ClickRow(int row)
    {
        CRect cell;
        // The centre of the name cell selects the row without touching the check box.
        List().GetSubItemRect(row, 1, LVIR_BOUNDS, cell);
        const CPoint at = cell.CenterPoint();
        List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        List().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    void ClickCheckBox(int row)
    {
        CRect icon;
        List().GetItemRect(row, &icon, LVIR_ICON);
        // A point 8 pixels left of the row's icon, halfway down it. The tests expect the state
        // check box there, since a click toggles GetRowState.
        const CPoint at(icon.left - 8, (icon.top + icon.bottom) / 2);
        List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        List().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    // Runs the next modal dialog with a script.
    void Modal(std::function<void(CDialog*)> script)
    {
        // The old scope goes first: it puts back the runner it replaced.
        runnerScope.reset();
        // The runner owns the script and counts its runs in runs. The scope makes it the
        // IModalDialogRunner service until replaced or destroyed.
        runner = std::make_unique<ScriptedDialogRunner>(std::move(script));
        runnerScope = std::make_unique<ScopedService<IModalDialogRunner>>(runner.get());
    }
    // Kept after the dialog closes so tests can read runner->runs.
    std::unique_ptr<ScriptedDialogRunner> runner;
    std::unique_ptr<ScopedService<IModalDialogRunner>> runnerScope;
    // The contents, access words and limit the simulated server holds of its own.
    bool m_bDeviceContents = false;
};

// The server as the simulator seeds it: the full picture at 30 frames a
// second and the small one for phones at 15.
class SeededStreamServerTest : public StreamServerTest
{
protected:
    // gtest builds the fixture before calling SetUp, so the flag is already set and SetUp leaves
    // the simulator's seeded contents in place.
    SeededStreamServerTest() { m_bDeviceContents = true; }
};

TEST_F(StreamServerTest, ActivationShowsContentsRatesAndLimit)
{
    Open();
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(Cell(0, 1), "lobby");
    EXPECT_EQ(Cell(1, 3), "QCIF");
    EXPECT_EQ(List().GetRowState(0), CONTENT_STATE_ACTIVE);
    EXPECT_EQ(List().GetRowState(1), CONTENT_STATE_INACTIVE);
    EXPECT_EQ(Text(IDC_STREAM_FRAME_RATE), "15");
    EXPECT_EQ(ComboSelection(IDC_STREAM_AAC_BITRATE), 5); // 24000
    EXPECT_EQ(ComboSelection(IDC_STREAM_AMR_BITRATE), 0); // no AMR content: 4750
    EXPECT_EQ(Text(IDC_STREAM_MAX_CONNECTIONS), "8");
    EXPECT_TRUE(Enabled(IDC_STREAM_ACCESS_LIST));
    // Nothing has changed yet, so Apply stays disabled after activation.
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    SavePicture("page11_stream_server.png");

    // Apply with nothing changed sends nothing.
    Click(IDC_PAGE_APPLY);
    EXPECT_TRUE(Sent(kSetAccess).empty());
}

TEST_F(SeededStreamServerTest, EachContentShowsAndKeepsTheRateTheDeviceHolds)
{
    Open();
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(Cell(1, 1), "live/mobile");
    EXPECT_EQ(Text(IDC_STREAM_FRAME_RATE), "30") << "the first content's rate";
    EXPECT_EQ(Cell(0, 4), "30");
    EXPECT_EQ(Cell(1, 4), "15");
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));

    // Switching the full picture off touches no rate.
    ClickCheckBox(0);
    EXPECT_EQ(List().GetRowState(0), CONTENT_STATE_INACTIVE);
    Click(IDC_PAGE_APPLY);
    auto contents = Sent(kSetContents);
    ASSERT_EQ(contents.size(), 1u);
    auto written = WrittenContents(contents[0].params);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].active, 0);
    EXPECT_EQ(written[0].frameRate, 30u);
    EXPECT_EQ(written[1].active, 1);
    EXPECT_EQ(written[1].frameRate, 15u);

    // The next activation shows both rates again; a rate typed by the user
    // still goes into every row.
    Open();
    EXPECT_EQ(Cell(0, 4), "30");
    EXPECT_EQ(Cell(1, 4), "15");
    // A typed rate is copied into the frame-rate cell of every row, whatever rate each row held.
    SetText(IDC_STREAM_FRAME_RATE, "20");
    EXPECT_EQ(Cell(0, 4), "20");
    EXPECT_EQ(Cell(1, 4), "20");
}

TEST_F(StreamServerTest, AddEditActivateAndDeleteAreWrittenAndReadBack)
{
    auto* streamPage = Open();
    // Add: a new content under the page's frame rate, access word 3.
    Modal([&](CDialog* dlg) {
        EXPECT_EQ(Text(IDC_CONTENT_PRESET, dlg), "ISDN ");
        SavePicture("content_dlg_add.png", dlg);
        SetText(IDC_CONTENT_NAME, "gate", dlg);
        SelectCombo(IDC_CONTENT_RESOLUTION, 1, dlg);
        dlg->SendMessage(WM_COMMAND, IDOK);
    });
    // The answer is queued before the click because the question appears inside the Add handling,
    // after the editor closes.
    boxes.Answer(IDYES); // the resolution goes to every content
    Click(IDC_CONTENT_ADD);
    ASSERT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(Cell(2, 1), "gate");
    // The new row takes the page's frame rate, 15, from the seeded first row.
    EXPECT_EQ(Cell(2, 4), "15");
    EXPECT_EQ(Cell(1, 3), "SIF") << "the new resolution in every row";
    EXPECT_EQ(std::string(streamPage->m_Access[2].szName), "gate");
    EXPECT_EQ(streamPage->m_Access[2].dwAccess, 3u);

    // Edit the first row: a rename keeps its access word.
    ClickRow(0);
    Modal([&](CDialog* dlg) {
        EXPECT_EQ(Text(IDC_CONTENT_NAME, dlg), "lobby");
        EXPECT_EQ(ComboSelection(IDC_CONTENT_PRESET, dlg), 2) << "150000 bps, Q 2-15, SIF, AAC";
        SetText(IDC_CONTENT_NAME, "hall", dlg);
        dlg->SendMessage(WM_COMMAND, IDOK);
    });
    Click(IDC_CONTENT_EDIT);
    EXPECT_EQ(Cell(0, 1), "hall");
    EXPECT_EQ(std::string(streamPage->m_Access[0].szName), "hall");

    // Activate the yard, delete the gate.
    ClickCheckBox(1);
    // The check box click makes yard active; together with the rename, these changes make the
    // write below non-empty.
    EXPECT_EQ(List().GetRowState(1), CONTENT_STATE_ACTIVE);
    ClickRow(2);
    Click(IDC_CONTENT_DELETE);
    ASSERT_EQ(List().GetItemCount(), 2);
    // Deleting the third row also empties its access entry's name.
    EXPECT_EQ(std::string(streamPage->m_Access[2].szName), "");

    TakeMessages();
    Click(IDC_PAGE_APPLY);
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Streaming server restarted." });
    auto contents = Sent(kSetContents);
    ASSERT_EQ(contents.size(), 1u);
    // Each recorded length here is 32 bytes more than its body. Here the body is the 4-byte count
    // plus two 240-byte records, so 32 + 4 + 480.
    EXPECT_EQ(contents[0].length, 36u + 2 * 240);
    auto written = WrittenContents(contents[0].params);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].name, "hall");
    EXPECT_EQ(written[1].active, 1);
    EXPECT_EQ(written[1].resolution, "SIF");
    EXPECT_STREQ(g_szContentName, "hall") << "the active content of the highest bit rate";
    auto access = Sent(kSetAccess);
    ASSERT_EQ(access.size(), 1u);
    // 76 = 32 + 11 four-byte words: the count 2 and ten access words, the ones Words returns
    // below.
    EXPECT_EQ(access[0].length, 76u);
    EXPECT_EQ(Words(access[0].params), (std::vector<uint32_t> { 2, 0x01, 0x18, 0, 0, 0, 0, 0, 0, 0, 0 }));
    // The limit was not changed, so no limit write is sent.
    EXPECT_TRUE(Sent(kMaxConnections).empty());

    // The next activation reads what was written.
    Open();
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(Cell(0, 1), "hall");
    EXPECT_EQ(List().GetRowState(1), CONTENT_STATE_ACTIVE);
    EXPECT_EQ(std::string(static_cast<CPage11StreamServer*>(page)->m_Access[0].szName), "hall");
}

TEST_F(StreamServerTest, AnEleventhContentIsRefusedBeforeTheEditorOpens)
{
    std::vector<Content> ten;
    for (int i = 0; i < 10; ++i) {
        std::string name = "c";
        name += std::to_string(i);
        // Ten rows, with only c0 active, fill the list so that Add hits the limit.
        ten.push_back({ name, "QCIF", 8, 40000, "NONE", 0, 10, 31, i == 0 });
    }
    Server().Store().Store(kContents, 0, ContentsBody(ten));
    Open();
    // The script fails the test if it ever runs. runs == 0 below confirms the editor never opened.
    Modal([](CDialog*) { ADD_FAILURE() << "the editor opened"; });
    Click(IDC_CONTENT_ADD);
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "You can not add content more than 10." });
    EXPECT_EQ(runner->runs, 0);
}

TEST_F(StreamServerTest, TheQuantiserCheckRunsOnEveryRowBeforeAnythingIsSent)
{
    // The second row's quantisers are equal: refused like a smaller maximum.
    Server().Store().Store(kContents, 0,
        ContentsBody({ { "lobby", "SIF", 15, 150000, "AAC", 24000, 2, 15, true },
            { "yard", "QCIF", 15, 40000, "NONE", 0, 20, 20, false } }));
    Open();
    // A changed limit enables Apply, so OK goes through the checks instead of doing nothing.
    SetText(IDC_STREAM_MAX_CONNECTIONS, "20");
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    TakeMessages();
    Click(IDC_PAGE_OK);
    EXPECT_EQ(TakeMessages(),
        std::vector<std::string> { "The yard can not apply because the Max. "
                                   "Q is smaller than the Min. Q. " });
    EXPECT_TRUE(Sent(kMaxConnections).empty()) << "nothing is sent";
    EXPECT_TRUE(Sent(kSetContents).empty());
    EXPECT_TRUE(Sent(kSetAccess).empty());
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY)) << "the change is kept";
    // The refused row is left selected, and the page stays open with its list.
    EXPECT_TRUE(List().GetItemState(1, LVIS_SELECTED) & LVIS_SELECTED);
    EXPECT_NE(static_cast<CPage11StreamServer*>(page)->ContentList(), nullptr) << "OK stayed on the page";

    // Mended, the apply writes the limit and the access words.
    Server().Store().Store(
        kContents, 0, ContentsBody({ { "lobby", "SIF", 15, 150000, "AAC", 24000, 2, 15, true } }));
    Open();
    SetText(IDC_STREAM_MAX_CONNECTIONS, "20");
    Click(IDC_PAGE_APPLY);
    auto limit = Sent(kMaxConnections);
    ASSERT_EQ(limit.size(), 1u);
    // 36 is 32 plus the single 4-byte limit word.
    EXPECT_EQ(limit[0].length, 36u);
    EXPECT_EQ(Words(limit[0].params), std::vector<uint32_t> { 20 });
    EXPECT_TRUE(Sent(kSetContents).empty()) << "the contents did not change";
    EXPECT_EQ(Sent(kSetAccess).size(), 1u);
}

TEST_F(StreamServerTest, NoActiveContentAsksFirstAndNoKeepsTheChange)
{
    Server().Store().Store(
        kContents, 0, ContentsBody({ { "yard", "QCIF", 15, 40000, "NONE", 0, 10, 31, false } }));
    Open();
    SetText(IDC_STREAM_MAX_CONNECTIONS, "9");
    TakeMessages();
    // The answer is queued before Apply asks. No cancels the whole apply, so nothing is sent and
    // Apply stays enabled.
    boxes.Answer(IDNO);
    Click(IDC_PAGE_APPLY);
    EXPECT_EQ(TakeMessages(),
        std::vector<std::string> { "There is no activated content. Are you sure you want to continue?" });
    EXPECT_TRUE(Sent(kMaxConnections).empty());
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    // Yes lets the same apply go through and send the limit.
    boxes.Answer(IDYES);
    Click(IDC_PAGE_APPLY);
    EXPECT_EQ(Sent(kMaxConnections).size(), 1u);
}

TEST_F(StreamServerTest, FrameRateAndConnectionsStayInRange)
{
    Open();
    SetText(IDC_STREAM_FRAME_RATE, "25");
    EXPECT_EQ(Cell(0, 4), "25");
    EXPECT_EQ(Cell(1, 4), "25");
    SetText(IDC_STREAM_FRAME_RATE, "31");
    // 31 is refused and the field goes back to 25.
    EXPECT_EQ(Text(IDC_STREAM_FRAME_RATE), "25") << "the last accepted rate";
    auto* spin = static_cast<CSpinButtonCtrl*>(page->GetDlgItem(IDC_STREAM_FRAME_RATE_SPIN));
    // One step up from 25 gives 26, which reaches every row.
    spin->Step(true);
    EXPECT_EQ(Cell(1, 4), "26");
    SetText(IDC_STREAM_MAX_CONNECTIONS, "51");
    // 51 is refused; the field returns to the value read from the device, not a clamped one.
    EXPECT_EQ(Text(IDC_STREAM_MAX_CONNECTIONS), "8") << "the value last read";
    // Index 7 is 32000, and index 5 is 24000 as in the first test. Only rows whose audio is AAC
    // take the new rate.
    SelectCombo(IDC_STREAM_AAC_BITRATE, 7);
    EXPECT_EQ(Cell(0, 7), "32000");
    EXPECT_EQ(Cell(1, 7), "0") << "only AAC rows";
}

TEST_F(StreamServerTest, TheFirstFirmwareClearsAudioAndSaysSoHalfASecondLater)
{
    ManualClock clock;
    // The manual clock is the IClock service while the scope lives, so the delayed message can
    // only come once Advance moves time.
    ScopedService<IClock> clockScope { &clock };
    view.m_nFirmwareClass = 0;
    Open();
    EXPECT_EQ(Cell(0, 6), "NONE");
    EXPECT_EQ(Text(IDC_STREAM_MAX_CONNECTIONS), "50");
    EXPECT_FALSE(Enabled(IDC_STREAM_AAC_BITRATE));
    EXPECT_FALSE(Enabled(IDC_STREAM_ACCESS_LIST));
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    // After 500 ms the message box is due. WaitFor polls up to 2000 ms for it to appear.
    clock.Advance(500);
    WaitFor([&] { return !boxes.Boxes().empty(); }, 2000);
    ASSERT_EQ(TakeMessages().size(), 1u);
    // Clearing the audio counts as a change, so Apply is enabled once the message is shown.
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    Click(IDC_PAGE_APPLY);
    auto contents = Sent(kSetContents);
    ASSERT_EQ(contents.size(), 1u);
    auto written = WrittenContents(contents[0].params);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].audio, "NONE");
    // values[0] is the audio rate, cleared to 0 together with the audio type.
    EXPECT_EQ(written[0].values[0], 0u);
}

TEST_F(StreamServerTest, TheContentEditorChecksItsValues)
{
    Open();
    ClickRow(1);
    std::vector<std::string> seen;
    Modal([&](CDialog* dlg) {
        // Each refused OK shows one message box and leaves the dialog open, so the script can try
        // the next value.
        auto ok = [&] { dlg->SendMessage(WM_COMMAND, IDOK); };
        // The name of another row is refused; the row's own is not.
        SetText(IDC_CONTENT_NAME, "lobby", dlg);
        ok();
        SetText(IDC_CONTENT_NAME, "a.b", dlg);
        ok();
        SetText(IDC_CONTENT_NAME, "yard", dlg);
        // Sends BN_CLICKED with the button's window handle as lParam, as a real click does, so the
        // advanced quantiser controls are shown.
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONTENT_ADVANCED, BN_CLICKED),
            LPARAM(dlg->GetDlgItem(IDC_CONTENT_ADVANCED)->GetSafeHwnd()));
        SavePicture("content_dlg_advanced.png", dlg);
        SetText(IDC_CONTENT_MIN_Q, "40", dlg);
        // 40 is out of range; the field is set back to 31, the nearer bound, which seen records.
        ok();
        seen.push_back(Text(IDC_CONTENT_MIN_Q, dlg));
        SetText(IDC_CONTENT_MIN_Q, "20", dlg);
        SetText(IDC_CONTENT_MAX_Q, "20", dlg);
        // Equal quantisers are refused with their own message, and both fields keep 20.
        ok();
        seen.push_back(Text(IDC_CONTENT_MAX_Q, dlg));
        // After the last refused OK the dialog is still modal, so only Cancel ends it.
        EXPECT_FALSE(dlg->IsModalEnded());
        dlg->SendMessage(WM_COMMAND, IDCANCEL);
    });
    Click(IDC_CONTENT_EDIT);
    EXPECT_EQ(TakeMessages(),
        (std::vector<std::string> { "The name is already used! Use another name.",
            "The unknown character(.) is contained in the content "
            "name.\nPlease rename it again.",
            "The Min. Q is invalid. Please use value from 2 to 31.",
            "The Max. Q must be bigger than the Min. Q." }));
    EXPECT_EQ(seen, (std::vector<std::string> { "31", "20" }))
        << "clamped to the nearer bound; equal not clamped";
    EXPECT_EQ(Cell(1, 1), "yard") << "Cancel leaves the row";
}

TEST_F(StreamServerTest, AnUnknownAudioTypeKeepsItsText)
{
    Server().Store().Store(
        kContents, 0, ContentsBody({ { "lobby", "SIF", 15, 150000, "G.711", 64, 2, 15, true } }));
    Open();
    ClickRow(0);
    Modal([&](CDialog* dlg) {
        // An audio type not in the combo leaves no selection, but its text and rate stay on the
        // row.
        EXPECT_EQ(ComboSelection(IDC_CONTENT_AUDIO_TYPE, dlg), -1);
        SetText(IDC_CONTENT_BITRATE, "160000", dlg);
        // 160000 bps matches no preset, so the preset combo moves to index 4.
        EXPECT_EQ(ComboSelection(IDC_CONTENT_PRESET, dlg), 4) << "no preset";
        dlg->SendMessage(WM_COMMAND, IDOK);
    });
    Click(IDC_CONTENT_EDIT);
    EXPECT_EQ(Cell(0, 6), "G.711");
    EXPECT_EQ(Cell(0, 7), "64");
    EXPECT_EQ(Cell(0, 5), "160000");
}

TEST_F(StreamServerTest, TheAccessListOffersTheUsersAndStoresTheEntries)
{
    // Users 1 and 2 exist, user 3 does not, user 4 does.
    sim::Body users;
    users.U8(0x80).U8(0x80).U8(0x80).U8(0).U8(0x80);
    for (const char* name : { "admin", "anna", "ben", "", "dora" }) {
        uint8_t field[16] = {};
        std::memcpy(field, name, strnlen(name, sizeof field)); // a full field has no end mark
        // Each name field is stored in the form ScramblePassword gives.
        ScramblePassword(field);
        users.Raw(field, 16).Zero(16);
    }
    users.Zero(5);
    Server().Store().Store(kUsers, 0, users.bytes);
    auto* streamPage = Open();
    Modal([&](CDialog* dlg) {
        auto* registered = static_cast<CListBox*>(dlg->GetDlgItem(IDC_ACCESS_REGISTERED));
        auto* granted = static_cast<CListBox*>(dlg->GetDlgItem(IDC_ACCESS_GRANTED));
        EXPECT_EQ(registered->GetCount(), 3) << "anna, ben, dora: never the administrator nor an empty slot";
        EXPECT_EQ(granted->GetCount(), 0) << "lobby: public, nobody granted";
        EXPECT_EQ(Checked(IDC_ACCESS_PUBLIC, dlg), 1);
        SelectCombo(IDC_ACCESS_CONTENT, 1, dlg);
        EXPECT_EQ(Checked(IDC_ACCESS_PUBLIC, dlg), 0);
        // Of 0x18, only bit 0x08 (slot 2, ben) has a listed user; bit 0x10 belongs to empty slot
        // 3.
        EXPECT_EQ(granted->GetCount(), 1) << "yard: 0x18 grants ben, and user 3 who has no name";
        SavePicture("access_list_dlg.png", dlg);
        // Grant everybody on the yard, then make all contents public.
        Click(IDC_ACCESS_ADD_ALL, dlg);
        // Add-all grants every listed user on yard. All-public then sets bit 0x01 on every entry
        // and keeps the grants.
        Click(IDC_ACCESS_ALL_PUBLIC, dlg);
        dlg->SendMessage(WM_COMMAND, IDOK);
    });
    Click(IDC_STREAM_ACCESS_LIST);
    EXPECT_EQ(streamPage->m_Access[0].dwAccess, 0x01u);
    // Users 1, 2 and 4; the empty user 3 loses its grant.
    EXPECT_EQ(streamPage->m_Access[1].dwAccess, 0x01u | 0x04 | 0x08 | 0x20);
    for (int i = 2; i < CONTENT_ACCESS_ENTRIES; ++i)
        EXPECT_EQ(streamPage->m_Access[i].dwAccess, 0x01u) << i;
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    Click(IDC_PAGE_APPLY);
    auto access = Sent(kSetAccess);
    ASSERT_EQ(access.size(), 1u);
    // Only the first count entries are sent with their words. The entries past the two contents go
    // out as zeros, though the page holds 0x01 for them.
    EXPECT_EQ(Words(access[0].params), (std::vector<uint32_t> { 2, 0x01, 0x2D, 0, 0, 0, 0, 0, 0, 0, 0 }));

    // Cancel leaves the page's block as it was.
    Modal([&](CDialog* dlg) {
        // Toggling public and then cancelling must leave the page's access block unchanged.
        Click(IDC_ACCESS_PUBLIC, dlg);
        dlg->SendMessage(WM_COMMAND, IDCANCEL);
    });
    Click(IDC_STREAM_ACCESS_LIST);
    EXPECT_EQ(streamPage->m_Access[0].dwAccess, 0x01u);
}

TEST_F(StreamServerTest, TheStatusDialogShowsTheDevicesTextAndKeepsItWhenRefreshFails)
{
    // Status reply: a leading 0, the text length 24, then 24 bytes of text.
    Server().Store().Store(kStatus, 0, sim::Body().U32(0).U32(24).Raw("Clients: 2\r\nUptime: 3 h", 24).bytes);
    Open();
    std::string first, after;
    Modal([&](CDialog* dlg) {
        first = Text(IDC_DEVICE_STATUS_TEXT, dlg);
        SavePicture("device_status_dlg.png", dlg);
        // The fault is set inside the script so that the first fetch, made when the dialog opens,
        // still succeeds.
        sim::Fault drop;
        drop.closeWithoutReply = true;
        Server().SetFault(kStatus, drop);
        Click(IDC_DEVICE_STATUS_REFRESH, dlg);
        after = Text(IDC_DEVICE_STATUS_TEXT, dlg);
        dlg->SendMessage(WM_COMMAND, IDCANCEL);
    });
    Click(IDC_STREAM_STATUS);
    EXPECT_EQ(first, "Clients: 2\r\nUptime: 3 h");
    EXPECT_EQ(after, first);
    // Two requests: one when the dialog opened and the failed refresh. The failure keeps the old
    // text and shows no message.
    EXPECT_EQ(Sent(kStatus).size(), 2u);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(StreamServerTest, ARefusedWriteEndsOkButALostConnectionDoesNot)
{
    // A connection that drops: "Connection failed." once, the change kept, OK
    // stays.
    auto* streamPage = Open();
    sim::Fault drop;
    drop.closeWithoutReply = true;
    // The server closes the limit write without replying. The page reports one failure, keeps the
    // change, and sends no access write after it.
    Server().SetFault(kMaxConnections, drop);
    SetText(IDC_STREAM_MAX_CONNECTIONS, "12");
    TakeMessages();
    Click(IDC_PAGE_OK);
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Connection failed." });
    EXPECT_NE(streamPage->ContentList(), nullptr) << "OK stayed on the page";
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    EXPECT_TRUE(Sent(kSetAccess).empty()) << "nothing after the lost write";

    // The device refuses: its message, and OK ends the session.
    Server().ClearFaults();
    sim::Fault refuse;
    // The device answers the write with this status. The page shows the device's message, and OK
    // still ends the page.
    refuse.status = 0xF309;
    Server().SetFault(kMaxConnections, refuse);
    Click(IDC_PAGE_OK);
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Invalid value" });
    // A null list shows that OK closed the page this time.
    EXPECT_EQ(streamPage->ContentList(), nullptr) << "the page ended its list for the view";
}

} // namespace
