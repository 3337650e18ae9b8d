// The page frame on a small page of its own, in a sheet, driven through its
// controls against a simulated device.
#include "pages/ConfigPage.h"
#include "device/CurrentDevice.h"
#include "link/ClockBlocks.h"
#include "link/NetworkBlocks.h"
#include "pages/PropertyConfig.h"
#include "platform/base/TestServices.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/WindowStyles.h"
#include "resources/setup/SetupResources.h"
#include "sim/ConfigServer.h"
#include "tests/pages/SetupTestResources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Resource ids for a test-only page and its edit box.
constexpr UINT IDD_TEST_PAGE = 9001;
constexpr int IDC_TEST_VALUE = 9002;
// Daylight saving: one 32-bit flag.
constexpr uint16_t kGet = GET_DAYLIGHT_SAVING.command;
constexpr uint16_t kSet = SET_DAYLIGHT_SAVING.command;

// The buttons carry the frame's IDC_PAGE_OK, IDC_PAGE_CANCEL and IDC_PAGE_APPLY ids, so the tests'
// clicks reach the page frame's handlers for them.
const DialogControl kTestPageControls[] = {
    { IDC_TEST_VALUE, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 10, 60, 14 },
    { IDC_PAGE_OK, "Button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 203, 305, 46, 15 },
    { IDC_PAGE_CANCEL, "Button", "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 253, 305, 46, 15 },
    { IDC_PAGE_APPLY, "Button", "Apply", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 303, 305, 46, 15 },
};
const DialogTemplate kTestDialogs[] = {
    { IDD_TEST_PAGE, "Test", WS_CHILD | WS_CAPTION, 0, 0, 360, 380, kTestPageControls },
};
// SetUp registers these tables together with the setup resource module, so IDD_TEST_PAGE can be
// found.
const ResourceTables kTestTables { .moduleName = "PageFrameTest", .dialogs = kTestDialogs };

// A page with one value (0 or 1) kept in one device setting.
class CTestPage : public CConfigPage
{
public:
    // With `writeAll`, a second group (the port settings) is read and
    // written back on every apply, as the recorder pages do.
    explicit CTestPage(SheetSlot slot, bool writeAll = false)
        : CConfigPage(IDD_TEST_PAGE, slot)
        , m_bTwoGroups(writeAll)
    {
        // In write-all mode, group 1 (the port pair) is declared next to group 0, and every group
        // is sent back on apply where the slot's policy says so.
        if (writeAll) {
            DeclareGroups(2);
            SetWriteAllGroups(TRUE);
        }
    }
    CString m_strValue;
    // Counts calls to ReadSettings, so a test can see a page reread when it is activated again.
    int reads = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CConfigPage::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_TEST_VALUE, m_strValue);
    }
    void ReadSettings() override
    {
        ++reads;
        // Each group is marked with its own read's result. The tests that drop the port read
        // expect that group never to be written.
        MarkGroupRead(0, ReadBlock(GET_DAYLIGHT_SAVING, &m_value));
        if (m_bTwoGroups)
            MarkGroupRead(1, ReadBlock(GET_ALT_PORT, &m_ports));
    }
    // The device's flag is shown as a decimal number, so an enabled flag reads "1".
    void ShowSettings() override { m_strValue.Format("%u", m_value.dwEnabled); }
    BOOL ValidateSettings() override
    {
        // Any text other than exactly "0" or "1" puts up the message box and returns FALSE. The
        // tests see it as the box that follows the leave confirmation, or as the only box on OK.
        if (m_strValue != "0" && m_strValue != "1") {
            AfxMessageBox("Value must be 0 or 1.");
            return FALSE;
        }
        m_value.dwEnabled = m_strValue == "1" ? 1 : 0;
        return TRUE;
    }
    ConfigResult WriteGroup(int group) override
    {
        // Group 1 is the port pair; any other group number writes the daylight-saving block.
        return group == 1 ? WriteBlock(SET_ALT_PORT, m_ports) : WriteBlock(SET_DAYLIGHT_SAVING, m_value);
    }
    // EN_CHANGE, including the one from Type's SetWindowText, marks group 0 changed. That is what
    // enables Apply.
    void OnValueChange() { MarkGroupChanged(0); }

    bool m_bTwoGroups;
    CFG_DAYLIGHT_SAVING m_value {};
    CFG_PORT_PAIR m_ports {};

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestPage, CConfigPage)
ON_EN_CHANGE(IDC_TEST_VALUE, OnValueChange)
END_MESSAGE_MAP()

// The host's end of a session, counted instead of carried out.
class CCountingHost : public IConfigPageHost
{
public:
    // Only the ends of a session are counted; the host's other calls do nothing.
    void OnConfigOK() override { ++ok; }
    void OnConfigCancel() override { ++cancel; }
    void SetDevicePorts(DWORD, DWORD, DWORD) override { }
    void UpdateSelectedDevice() override { }
    void UpdateDeviceInfo(const char*) override { }
    void RediscoverDevice(DWORD) override { }
    int FirmwareKind() const override { return 0; }
    int ok = 0;
    int cancel = 0;
};

class PageFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseSetupResources();
        AfxSetResourceHandle(RegisterResourceModule(&kTestTables, SetupResourceModule()));
        // Port 0 lets the server take a free port, which is read back through Port().
        ASSERT_TRUE(server.Start("127.0.0.3", 0));
        g_CurrentDevice = SELECTED_DEVICE();
        g_CurrentDevice.dwIpAddress = 0x7F000003;
        g_CurrentDevice.dwConfigPort = server.Port();
        g_CurrentDevice.dwFamily = 0;
        g_strDevicePassword = "admin";
    }
    void TearDown() override
    {
        // The sheet is a child of host, so it is destroyed first. The server stops only after both
        // windows are gone.
        if (sheet.GetSafeHwnd())
            sheet.DestroyWindow();
        if (host.GetSafeHwnd())
            host.DestroyWindow();
        server.Stop();
    }
    // Builds the sheet with two pages; the first one is active.
    void Open(SheetSlot firstSlot = SLOT_Security, bool writeAll = false)
    {
        // Daylight saving on, whatever the season.
        server.Store().Store(kGet, 0, { 0, 0, 0, 1 });
        // The four stored bytes 0,0,0,1 read back as dwEnabled 1, which the first test sees as
        // "1".
        first = std::make_unique<CTestPage>(firstSlot, writeAll);
        second = std::make_unique<CTestPage>(SLOT_Security);
        // Both pages report OK and Cancel to the counting host.
        first->SetConfigView(&view);
        second->SetConfigView(&view);
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 700, nullptr, nullptr));
        sheet.AddPage(first.get());
        sheet.AddPage(second.get());
        ASSERT_TRUE(sheet.Create(&host, WS_CHILD | WS_VISIBLE | WS_DLGFRAME | WS_TABSTOP, 0));
        // Drops the reads made while the first page activated, so Sets and Count see only what the
        // test itself causes.
        server.ClearLog();
    }
    void Click(CWnd* page, int id)
    {
        CWnd* button = page->GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        // Sends the same WM_COMMAND a real click would, and returns only after the page has
        // handled it.
        page->SendMessage(
            WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    }
    void Type(const char* text) { first->GetDlgItem(IDC_TEST_VALUE)->SetWindowText(text); }
    BOOL ApplyEnabled() { return first->GetDlgItem(IDC_PAGE_APPLY)->IsWindowEnabled(); }
    // Counts the daylight-saving writes the server received since the log was last cleared.
    int Sets() const
    {
        int n = 0;
        for (const sim::Exchange& e : server.Log())
            n += e.command == kSet;
        return n;
    }
    int Count(uint16_t command) const
    {
        int n = 0;
        for (const sim::Exchange& e : server.Log())
            n += e.command == command;
        return n;
    }

    sim::ConfigServer server { sim::MakeProfile(0) };
    ScriptedMessageBoxPresenter boxes;
    // Installs the scripted presenter for the fixture's lifetime; boxes is declared first, so it
    // exists before the scope takes it.
    ScopedService<IMessageBoxPresenter> boxScope { &boxes };
    CCountingHost view;
    CWnd host;
    CPropertyConfig sheet { "Configuration" };
    std::unique_ptr<CTestPage> first, second;
};

TEST_F(PageFrameTest, ApplyWithoutAChangeSendsNothing)
{
    Open();
    EXPECT_EQ(first->m_strValue, "1"); // the device's value was read on activation
    EXPECT_FALSE(ApplyEnabled());
    // Apply with nothing changed sends no write and puts up no box.
    Click(first.get(), IDC_PAGE_APPLY);
    EXPECT_EQ(Sets(), 0);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PageFrameTest, AnEditIsAppliedOnce)
{
    Open();
    Type("0");
    EXPECT_TRUE(ApplyEnabled());
    Click(first.get(), IDC_PAGE_APPLY);
    EXPECT_EQ(Sets(), 1);
    EXPECT_FALSE(ApplyEnabled());
    // A second Apply after a successful one finds no change and sends nothing more.
    Click(first.get(), IDC_PAGE_APPLY);
    EXPECT_EQ(Sets(), 1);
}

TEST_F(PageFrameTest, LeavingWithAChangeAndDecliningDropsItAndRereadsNextTime)
{
    Open();
    Type("0");
    // The leave confirmation is answered with Cancel: the change is dropped, and the sheet still
    // moves to the second page.
    boxes.Answer(IDCANCEL);
    sheet.SetActivePage(1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(std::string(boxes.Boxes()[0].text), "Do you like to confirm the new configuration?");
    EXPECT_EQ(boxes.Boxes()[0].type & MB_TYPEMASK, MB_OKCANCEL);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(Sets(), 0);

    const int readsBefore = first->reads;
    // Returning to the page rereads the device, so the dropped edit is replaced by the device's
    // "1".
    sheet.SetActivePage(0);
    EXPECT_EQ(first->reads, readsBefore + 1);
    EXPECT_EQ(first->m_strValue, "1");
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(PageFrameTest, AnInvalidValueKeepsThePageAndItsChange)
{
    Open();
    Type("7");
    boxes.Answer(IDOK); // confirm the change when leaving
    sheet.SetActivePage(1);
    // The confirmed change fails validation, so the first page stays active. The boxes are the
    // confirmation, then the validation message.
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(std::string(boxes.Boxes()[1].text), "Value must be 0 or 1.");
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_TRUE(first->HasChange());
    EXPECT_EQ(Sets(), 0);

    // Leaving again asks again.
    boxes.Clear();
    // With the old boxes cleared, leaving asks once more; Cancel now drops the change and lets the
    // page change.
    boxes.Answer(IDCANCEL);
    sheet.SetActivePage(1);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
}

TEST_F(PageFrameTest, OkWithAnInvalidValueStaysOnThePage)
{
    Open();
    Type("x");
    // "x" fails validation, so OK never reaches the host.
    Click(first.get(), IDC_PAGE_OK);
    EXPECT_EQ(view.ok, 0);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_EQ(Sets(), 0);
}

// What OK does once the device refused what it wrote: the refusal was told,
// and the session ends, on the streaming server's page as on every other.
struct RefusedOkCase {
    SheetSlot slot;
    bool endsAtOnce;
};

class PageFrameRefusedOkTest : public PageFrameTest, public ::testing::WithParamInterface<RefusedOkCase>
{
};

TEST_P(PageFrameRefusedOkTest, OkWithARefusedValueShowsTheDeviceMessageOnceAndEndsByThePagesPolicy)
{
    const RefusedOkCase c = GetParam();
    Open(c.slot);
    // The server answers each daylight-saving write with status 0xF309, and the page shows
    // "Invalid value" once.
    sim::Fault refuse;
    refuse.status = 0xF309;
    server.SetFault(kSet, refuse);
    Type("0");
    Click(first.get(), IDC_PAGE_OK);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(std::string(boxes.Boxes()[0].text), "Invalid value");
    EXPECT_EQ(Sets(), 1);
    // For a case that ends at once, the refused OK still reaches the host once.
    EXPECT_EQ(view.ok, c.endsAtOnce ? 1 : 0);
    if (c.endsAtOnce)
        return;

    // The refused change was given up: a second OK ends without writing it again.
    EXPECT_FALSE(ApplyEnabled());
    Click(first.get(), IDC_PAGE_OK);
    EXPECT_EQ(view.ok, 1);
    EXPECT_EQ(Sets(), 1);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// Both cases end at once; each test name comes from SlotClassName.
INSTANTIATE_TEST_SUITE_P(Slots, PageFrameRefusedOkTest,
    ::testing::Values(RefusedOkCase { SLOT_Security, true }, RefusedOkCase { SLOT_StreamServer, true }),
    [](const ::testing::TestParamInfo<RefusedOkCase>& info) {
        return std::string(SlotClassName(info.param.slot));
    });

TEST_F(PageFrameTest, CancelSendsNothingAndEnds)
{
    Open();
    Type("0");
    Click(first.get(), IDC_PAGE_CANCEL);
    EXPECT_EQ(Sets(), 0);
    // Cancel ends the session through OnConfigCancel and leaves the page with no pending change.
    EXPECT_EQ(view.cancel, 1);
    EXPECT_FALSE(first->HasChange());
}

TEST_F(PageFrameTest, PageCancelActsOnPagesThatTakeIt)
{
    Open(SLOT_Security);
    Type("0");
    // WM_PAGE_CANCEL is sent straight to the page, and the Security slot ends the session on it.
    first->SendMessage(WM_PAGE_CANCEL, 0, 0);
    EXPECT_EQ(view.cancel, 1);
    EXPECT_EQ(Sets(), 0);
}

TEST_F(PageFrameTest, PageCancelIsIgnoredByOtherPages)
{
    Open(SLOT_Channel2);
    Type("0");
    // The Channel2 slot ignores the same message, so the session goes on and the edit is still
    // pending.
    first->SendMessage(WM_PAGE_CANCEL, 0, 0);
    EXPECT_EQ(view.cancel, 0);
    EXPECT_TRUE(first->HasChange());
}

TEST_F(PageFrameTest, ALostConnectionKeepsTheChange)
{
    Open();
    Type("0");
    server.Stop();
    // With the server stopped and port 1 set, the apply's connection fails: OnButtonApply returns
    // false, one "Connection failed." box appears, and the change stays pending.
    g_CurrentDevice.dwConfigPort = 1; // nothing listens there
    EXPECT_FALSE(first->OnButtonApply());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(std::string(boxes.Boxes()[0].text), "Connection failed.");
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_TRUE(first->HasChange());

    // OK does not end the session over a change that never arrived.
    boxes.Clear();
    // OK tries the pending change again, fails the same way with one new box, and does not end the
    // session.
    Click(first.get(), IDC_PAGE_OK);
    EXPECT_EQ(view.ok, 0);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// A page that writes every group it read sends, where its policy says so,
// only what differs from what it read: another program's change to the
// other group stays.
struct WriteAllCase {
    SheetSlot slot;
    int portWrites;
};

class PageFrameWriteAllTest : public PageFrameTest, public ::testing::WithParamInterface<WriteAllCase>
{
};

TEST_P(PageFrameWriteAllTest, EveryGroupThatWasReadIsWrittenBackOrOnlyWhatChanged)
{
    Open(GetParam().slot, true);
    Type("0");
    // Drops the reads from opening, so the counts below cover only the apply.
    server.ClearLog();
    Click(first.get(), IDC_PAGE_APPLY);
    EXPECT_EQ(Sets(), 1);
    // The Security slot writes the unchanged port group back once, while the DeviceDVR slot writes
    // only the changed group.
    EXPECT_EQ(Count(0x0A04), GetParam().portWrites);
}

INSTANTIATE_TEST_SUITE_P(Slots, PageFrameWriteAllTest,
    ::testing::Values(WriteAllCase { SLOT_Security, 1 }, WriteAllCase { SLOT_DeviceDVR, 0 }),
    [](const ::testing::TestParamInfo<WriteAllCase>& info) {
        return std::string(SlotClassName(info.param.slot));
    });

TEST_F(PageFrameTest, AGroupThatWasNeitherReadNorEditedIsNotWritten)
{
    sim::Fault drop;
    drop.closeWithoutReply = true;
    // The server closes each 0x0A03 exchange without a reply. On the DeviceDVR slot in write-all
    // mode, OK then sends the daylight-saving write but no 0x0A04, and still ends.
    server.SetFault(0x0A03, drop);
    Open(SLOT_DeviceDVR, true);
    Type("0");
    Click(first.get(), IDC_PAGE_OK);
    EXPECT_EQ(Sets(), 1);
    EXPECT_EQ(Count(0x0A04), 0); // no zeros over the device's ports
    EXPECT_EQ(view.ok, 1);
}

// A page whose OK goes through every group it read writes nothing without
// a change, and never a group whose read failed.
TEST_F(PageFrameTest, OkThatGoesThroughEveryGroupWritesNothingUnchanged)
{
    sim::Fault drop;
    drop.closeWithoutReply = true;
    // With the same dropped exchange and no edit at all, OK on the Miscell slot sends no write of
    // either kind and still ends the session.
    server.SetFault(0x0A03, drop);
    Open(SLOT_Miscell, true);
    server.ClearLog();
    Click(first.get(), IDC_PAGE_OK);
    EXPECT_EQ(Sets(), 0);
    EXPECT_EQ(Count(0x0A04), 0);
    EXPECT_EQ(view.ok, 1);
}

} // namespace
