// The dialogs the device tree opens, driven through their control ids inside
// DoModal. The Add New DVR probe runs in the program (tests/app).
#include "device/CurrentDevice.h"
#include "devtree/NewFolderDlg.h"
#include "dialogs/AddGroupIdDlg.h"
#include "dialogs/AddRegServerDlg.h"
#include "dialogs/IpAddressDlg.h"
#include "dialogs/PortAssignDlg.h"
#include "platform/base/TestServices.h"
#include "platform/ui/ResourceModule.h"
#include "resources/setup/SetupResources.h"
#include "tests/pages/SetupTestResources.h"
#include "tests/support/ScriptedDialogRunner.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace
{

// OK's enabled state is what the add-entry dialogs change as their text changes.
bool OkEnabled(CDialog* dlg)
{
    return dlg->GetDlgItem(IDOK)->IsWindowEnabled();
}

class TreeDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseSetupResources();
        // Each test starts from SELECTED_DEVICE() as the current device, with its family set to
        // DVR.
        g_CurrentDevice = SELECTED_DEVICE();
        g_CurrentDevice.dwFamily = DEVICE_FAMILY_DVR;
    }
    // Keeps each message box the dialogs raise, read back through Boxes().
    ScriptedMessageBoxPresenter boxes;
    ScopedService<IMessageBoxPresenter> useBoxes { &boxes };
};

TEST_F(TreeDialogs, AddEntryDialogsEnableOkOnlyWithText)
{
    // name labels failures through SCOPED_TRACE; run opens a dialog and copies its text out before
    // the dialog leaves scope; edit is the field that gates OK.
    struct Case {
        const char* name;
        // The CWnd* argument goes unused; the cases are called with nullptr.
        std::function<INT_PTR(CWnd*)> run;
        int edit;
    };
    CString folder, group, server;
    const Case cases[] = {
        { "new folder",
            [&](CWnd*) {
                CNewFolderDlg dlg;
                const INT_PTR r = dlg.DoModal();
                folder = dlg.m_strFolderName;
                return r;
            },
            IDC_FOLDER_NAME },
        { "group id",
            [&](CWnd*) {
                CAddGroupIdDlg dlg;
                const INT_PTR r = dlg.DoModal();
                group = dlg.m_strGroupId;
                return r;
            },
            IDC_GROUP_ID },
        { "registration server",
            [&](CWnd*) {
                CAddRegServerDlg dlg;
                const INT_PTR r = dlg.DoModal();
                server = dlg.m_strServer;
                return r;
            },
            IDC_REG_SERVER },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One runner per case, installed only while that case's dialog runs.
        ScriptedDialogRunner runner([&](CDialog* dlg) {
            EXPECT_FALSE(OkEnabled(dlg));
            dlg->SetDlgItemText(c.edit, "x");
            EXPECT_TRUE(OkEnabled(dlg));
            dlg->SetDlgItemText(c.edit, "");
            EXPECT_FALSE(OkEnabled(dlg));
            dlg->SetDlgItemText(c.edit, "  "); // blanks count as a name
            EXPECT_TRUE(OkEnabled(dlg));
            dlg->SetDlgItemText(c.edit, "Depot");
            // "Depot" is in the field when OK is pressed, so each result below reads "Depot".
            dlg->SendDlgItemMessage(IDOK, BM_CLICK);
        });
        ScopedService<IModalDialogRunner> use(&runner);
        EXPECT_EQ(c.run(nullptr), IDOK);
    }
    EXPECT_EQ(folder, "Depot");
    EXPECT_EQ(group, "Depot");
    EXPECT_EQ(server, "Depot");
}

TEST_F(TreeDialogs, PortAssignmentGivesTheModeAndItsPorts)
{
    // Firewall without Advanced keeps port 80.
    ScriptedDialogRunner firewall([](CDialog* dlg) {
        // Only the mode changes; without Advanced the firewall port comes back as 80.
        dlg->SendDlgItemMessage(IDC_MODE_FIREWALL, BM_CLICK);
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    });
    {
        ScopedService<IModalDialogRunner> use(&firewall);
        CPortAssignDlg dlg;
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nMode, PORT_MODE_FIREWALL);
        EXPECT_EQ(dlg.m_nFirewallPort, 80u);
    }
    // Normal with Advanced: the detail dialog's ports come back.
    int depth = 0;
    // One runner drives both the port dialog and the detail dialog; depth tells the first call
    // from the second.
    ScriptedDialogRunner normal([&](CDialog* dlg) {
        if (depth++ == 0) {
            dlg->SendDlgItemMessage(IDC_PORT_ADVANCED, BM_CLICK);
            dlg->SendDlgItemMessage(IDOK, BM_CLICK);
            return;
        }
        // The detail dialog starts with monitor port 8001.
        EXPECT_EQ(dlg->GetDlgItemInt(IDC_MONITOR_PORT), 8001u);
        dlg->SetDlgItemText(IDC_MONITOR_PORT, "9001");
        dlg->SetDlgItemText(IDC_PLAYBACK_PORT, "9105");
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    });
    ScopedService<IModalDialogRunner> use(&normal);
    CPortAssignDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Normal mode is never clicked, so it is the mode the dialog starts in.
    EXPECT_EQ(dlg.m_nMode, PORT_MODE_NORMAL);
    EXPECT_EQ(dlg.m_nMonitorPort, 9001u);
    EXPECT_EQ(dlg.m_nPlaybackPort, 9105u);
}

TEST_F(TreeDialogs, AddressEntryRefusesIncompleteAndZeroAddresses)
{
    ScriptedDialogRunner runner([&](CDialog* dlg) {
        // An all-zero address, three parts, a part over 255 and an empty field; each OK is refused
        // with a box and the dialog stays open, four boxes in all.
        for (const char* bad : { "0.0.0.0", "10.0.0", "10.0.0.256", "" }) {
            dlg->SetDlgItemText(IDC_IP_ADDRESS, bad);
            dlg->SendDlgItemMessage(IDOK, BM_CLICK);
            EXPECT_FALSE(dlg->IsModalEnded()) << bad;
        }
        dlg->SetDlgItemText(IDC_IP_ADDRESS, "10.0.0.77");
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    });
    ScopedService<IModalDialogRunner> use(&runner);
    CIpAddressDlg dlg;
    // The second value passes through untouched to m_strSecond.
    dlg.SetValues("", "secret");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_dwAddress, 0x0A00004Du);
    EXPECT_EQ(dlg.m_strAddress, "10.0.0.77");
    EXPECT_EQ(dlg.m_strSecond, "secret");
    ASSERT_EQ(boxes.Boxes().size(), 4u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Invalid IP address. Please input correct IP address.");
}

TEST_F(TreeDialogs, TheWaitBoxShowsItsLastTextForOneSecond)
{
    // The installed manual clock lets the one-second wait pass without real waiting; GetTickCount
    // reads it here, so the gap is exactly 1000.
    ManualClock clock;
    ScopedService<IClock> useClock(&clock);
    CIpChangeWaitDlg box;
    ASSERT_TRUE(box.Create(IDD_IP_CHANGE_WAIT));
    CString text;
    box.GetDlgItemText(IDC_WAIT_MESSAGE, text);
    // Before SetMessage the box shows its own default text.
    EXPECT_EQ(text, "IP Address is being changed.");
    box.SetMessage("IP Address of the camera is being changed!");
    box.GetDlgItemText(IDC_WAIT_MESSAGE, text);
    EXPECT_EQ(text, "IP Address of the camera is being changed!");
    // Enter and Esc do nothing.
    box.SendMessage(WM_COMMAND, IDOK, 0);
    box.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(box.IsModalEnded());
    const DWORD before = GetTickCount();
    // Shows the last text, waits one second on the clock, then ends the box.
    box.SetMessageAndClose("IP change OK!");
    EXPECT_EQ(GetTickCount() - before, 1000u);
    box.GetDlgItemText(IDC_WAIT_MESSAGE, text);
    EXPECT_EQ(text, "IP change OK!");
    EXPECT_TRUE(box.IsModalEnded());
    box.DestroyWindow();
}

// The wait box as its creators show it, 530 x 38 pixels: its text centred
// across the whole box, however wide the box is made, and the thin black
// border of a pop-up with WS_BORDER all round it, over the text's line too.
TEST_F(TreeDialogs, TheWaitBoxCentresItsTextWithinItsThinBorder)
{
    CIpChangeWaitDlg box;
    ASSERT_TRUE(box.Create(IDD_IP_CHANGE_WAIT));
    box.MoveWindow(100, 100, 530, 38);
    box.SetMessage("IP Address of the camera is being changed!");
    box.ShowWindow(SW_SHOW);
    // grab() renders the box itself into an image.
    const QImage picture = box.GetWidget()->grab().toImage();
    // Written to the working directory so the picture can be looked at when a check fails.
    picture.save("ip_change_wait_box.png");
    ASSERT_EQ(picture.size(), QSize(530, 38));
    const QRgb black = qRgb(0, 0, 0);
    int unbordered = 0;
    // Each non-black pixel of the top and bottom rows and of the left and right columns adds one;
    // corners count twice, which is harmless since zero is expected.
    for (int x = 0; x < picture.width(); ++x)
        unbordered += (picture.pixel(x, 0) != black) + (picture.pixel(x, picture.height() - 1) != black);
    for (int y = 0; y < picture.height(); ++y)
        unbordered += (picture.pixel(0, y) != black) + (picture.pixel(picture.width() - 1, y) != black);
    EXPECT_EQ(unbordered, 0) << "pixels of the box's edge without its border";
    // The text: the dark pixels inside the border.
    int left = picture.width(), right = -1;
    // The scan skips the one-pixel border; a gray level below 100 marks a text pixel.
    for (int y = 1; y + 1 < picture.height(); ++y)
        for (int x = 1; x + 1 < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "the box shows its text";
    // In a 530-wide box, the midpoint of the text's dark pixels must lie within 3 pixels of 265.
    EXPECT_NEAR((left + right) / 2.0, picture.width() / 2.0, 3.0)
        << "the text runs from " << left << " to " << right << " in a box " << picture.width() << " wide";
    box.DestroyWindow();
}

} // namespace
