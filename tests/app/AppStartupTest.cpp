// Start-up of the application shell: the main window, its splitter, the
// tree files and the "Version" button.
#include "AppShellFixture.h"

#include "app/CamSelView.h"
#include "app/ConfigView.h"
#include "app/MainFrame.h"
#include "devtree/ItemInfo.h"
#include "devtree/TreeFile.h"
#include "devtree/TreeFileUpgrade.h"
#include "pages/common/TimeZones.h"
#include "platform/ui/DocView.h"
#include "platform/ui/ResourceModule.h"
#include "resources/setup/Resource.h"
#include "tests/devtree/TreeFileFixtures.h"
#include "tests/support/ShownIcon.h"
#include "tests/support/TextsFit.h"

#include <QIcon>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{

// Packs a point into a mouse message's LPARAM, with x in the low word and y in the high word; the
// WORD casts keep only the low 16 bits of each coordinate.
LPARAM At(LONG x, LONG y)
{
    return MAKELPARAM(WORD(x), WORD(y));
}

// Writes the bytes exactly as given in binary mode and replaces any existing file, so a tree file
// can be put in place before the program starts.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST_F(AppShellTest, TheMainWindowIsCentredAndTitled)
{
    // The override fixes the screen size the program sees, so the expected position is exact:
    // (1024 - 800) / 2 = 112 across and (768 - 634) / 2 = 67 down.
    SetScreenSizeOverride(1024, 768);
    ASSERT_TRUE(Start());
    CWnd* main = AfxGetMainWnd();
    ASSERT_NE(main, nullptr);
    RECT window;
    main->GetWindowRect(&window);
    EXPECT_EQ(window.right - window.left, 800);
    EXPECT_EQ(window.bottom - window.top, 634);
    EXPECT_EQ(window.left, (1024 - 800) / 2);
    EXPECT_EQ(window.top, (768 - 634) / 2);
    CString title;
    main->GetWindowText(title);
    EXPECT_EQ(title, CString("Pellmoor Tarnwick"));
    // The program's icon is the window's, big and small.
    HICON icon = main->GetIcon(TRUE);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon, ::LoadIcon(AfxGetInstanceHandle(), IDR_MAINFRAME));
    EXPECT_EQ(main->GetIcon(FALSE), icon);
    const QList<QSize> sizes = main->GetWidget()->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(kIconSize, kIconSize)));
    EXPECT_TRUE(sizes.contains(QSize(kSmallIconSize, kSmallIconSize)));
    // The time-zone tables are loaded from the program's resources.
    EXPECT_STREQ(g_TimeZones[73].text, "(GMT+13:00) Nuku'alofa");
    EXPECT_EQ(g_TimeZoneOffsets[32].offset, 46800);

    // The cast fails for any other frame class, and the ASSERT then stops the test before the
    // member reads below.
    auto* frame = dynamic_cast<CMainFrame*>(main);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->m_pCamSelView, nullptr);
    ASSERT_NE(frame->m_pConfigView, nullptr);
    // Pane (0, 0) is the left column and (0, 1) the right one: the camera selection view on the
    // left and the configuration view on the right.
    EXPECT_EQ(frame->m_wndSplitter.GetPane(0, 0), frame->m_pCamSelView);
    EXPECT_EQ(frame->m_wndSplitter.GetPane(0, 1), frame->m_pConfigView);
    // Only the DVR family's button shows.
    for (int family = 0; family < FAMILY_COUNT; ++family)
        EXPECT_EQ(
            bool(frame->m_pCamSelView->GetFamilyButton(family)->IsWindowVisible()), family == FAMILY_DVR)
            << family;
}

// The person learns why nothing opens, and whoever started the program
// from a script learns it from the exit code.
TEST_F(AppShellTest, AScreenNarrowerThan800GivesNoWindowAndSaysWhy)
{
    // Three widths below the 800-pixel minimum, the last one pixel short, so the boundary itself
    // is covered.
    for (int width : { 640, 720, 799 }) {
        SetScreenSizeOverride(width, 600);
        // Boxes and exit codes are cleared each round, so the single box and single exit code
        // checked below belong to this width alone.
        m_boxes.Clear();
        m_process.exitCodes.clear();
        // Each width gets a new application object, separate from the fixture's, whose
        // InitInstance must fail before any main window exists.
        auto app = std::make_unique<CConfigApp>();
        EXPECT_FALSE(app->InitInstance()) << width;
        EXPECT_EQ(app->m_pMainWnd, nullptr) << width;
        ASSERT_EQ(BoxTexts().size(), 1u) << width;
        // The box must name both the required width and the actual one, for example "800" and
        // "720" in the second round.
        EXPECT_NE(BoxTexts()[0].find("800"), std::string::npos) << BoxTexts()[0];
        EXPECT_NE(BoxTexts()[0].find(std::to_string(width)), std::string::npos) << BoxTexts()[0];
        // ExitInstance is where the exit code is recorded, so it is called even though start-up
        // failed; a nonzero code marks the failure.
        app->ExitInstance();
        ASSERT_EQ(m_process.exitCodes.size(), 1u) << width;
        EXPECT_NE(m_process.exitCodes[0], 0) << width;
    }
    // On an 800 x 600 screen the window's top is asked 17 pixels above it.
    SetScreenSizeOverride(800, 600);
    // Only PreCreateWindow runs on this frame and no window is created, so a plain delete disposes
    // of it.
    CREATESTRUCT cs {};
    auto* frame = new CMainFrame;
    EXPECT_TRUE(frame->PreCreateWindow(cs));
    EXPECT_EQ(cs.x, 0);
    // Centring the 634-pixel height on a 600-pixel screen gives (600 - 634) / 2 = -17, and the
    // 800-pixel width gives x = 0.
    EXPECT_EQ(cs.y, -17);
    EXPECT_EQ(cs.cx, 800);
    EXPECT_EQ(cs.cy, 634);
    delete frame;
    // A screen exactly 800 pixels wide is enough for a full start.
    ASSERT_TRUE(Start());
}

TEST_F(AppShellTest, TheSplitterKeepsItsMinimums)
{
    SetScreenSizeOverride(1024, 768);
    ASSERT_TRUE(Start());
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    CMinSplitterWnd& splitter = frame->m_wndSplitter;
    int left = 0, leftMin = 0, right = 0, rightMin = 0;
    splitter.GetColumnInfo(0, left, leftMin);
    EXPECT_EQ(left, 250);
    EXPECT_EQ(leftMin, 220);

    // Drag the bar far left, then far right: the panes stop at 220 and 550.
    const LONG barX = 2 + left + 3;
    // The press lands inside the bar: 2 pixels of border, the 250-pixel column, then 3 pixels into
    // the 7-pixel bar, so x = 255.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(barX, 100));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(10, 100));
    splitter.SendMessage(WM_LBUTTONUP, 0, At(10, 100));
    splitter.GetColumnInfo(0, left, leftMin);
    EXPECT_EQ(left, 220);

    // The column is read again because the first drag moved the bar, so the second press is at 2 +
    // 220 + 3 = 225.
    splitter.GetColumnInfo(0, left, leftMin);
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(2 + left + 3, 100));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(790, 100));
    splitter.SendMessage(WM_LBUTTONUP, 0, At(790, 100));
    // Dragging to x = 790 would leave the right column much narrower, so it stops at its minimum
    // of 550.
    splitter.GetColumnInfo(1, right, rightMin);
    EXPECT_EQ(rightMin, 550);
    EXPECT_EQ(right, 550);

    // The frame cannot be made smaller than 800 x 634.
    MINMAXINFO info {};
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 800);
    EXPECT_EQ(info.ptMinTrackSize.y, 634);
    // Nor the splitter narrower than its columns.
    WINDOWPOS pos { splitter.GetSafeHwnd(), nullptr, 0, 0, 300, 200, 0 };
    splitter.SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    // The width is held at 2 * 2 for the borders, 220 for the left minimum, 7 for the bar and 550
    // for the right minimum, 781 in all; the height is held at 2 * 2 + 550 = 554.
    EXPECT_EQ(pos.cx, 2 * 2 + 220 + 7 + 550);
    EXPECT_EQ(pos.cy, 2 * 2 + 550);
}

TEST_F(AppShellTest, TheMissingDvrTreeFileIsCreated)
{
    // No tree file is put in place first, so start-up must create one in the install folder.
    ASSERT_TRUE(Start());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadTreeFileBytes(InstallPath("qarn.info"), bytes));
    std::vector<uint8_t> current;
    // ConvertTreeFileImage must report Current for the bytes start-up wrote.
    EXPECT_EQ(ConvertTreeFileImage(bytes, &current), TreeFileConversion::Current);
}

TEST_F(AppShellTest, AnOldTreeFileIsUpgradedAtStartUp)
{
    // The install folder is created first so that the old file exists before Start runs.
    std::filesystem::create_directories(m_dir + "/install");
    fixture::Device device;
    device.id = 1;
    device.name = "Gate";
    device.ip = 0xC0A80005;
    device.serial = "SN1";
    // A header followed by one device record in the old layout; start-up must rewrite the same
    // file so that it reads back as Current.
    WriteFile(InstallPath("qarn.info"),
        fixture::Join(
            { fixture::Header(0x01000000, 1052, 1, 164, 0), fixture::OldRecord(device, 0x01000000) }));
    ASSERT_TRUE(Start());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadTreeFileBytes(InstallPath("qarn.info"), bytes));
    std::vector<uint8_t> current;
    EXPECT_EQ(ConvertTreeFileImage(bytes, &current), TreeFileConversion::Current);

    // The tree was read from the upgraded file, so its device is whole.
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    CMySuperGrid* tree = frame->m_pCamSelView->GetTree(FAMILY_DVR);
    // The single device under the root must carry the name, address and serial that were written
    // into the old record.
    ASSERT_EQ(tree->m_pMyRoot->m_listChild.size(), 1u);
    const CItemInfo* gate = tree->m_pMyRoot->m_listChild[0]->m_lpNodeInfo;
    EXPECT_EQ(gate->GetItemText(), CString("Gate"));
    EXPECT_EQ(gate->m_dwIpAddress, 0xC0A80005u);
    EXPECT_STREQ(gate->m_szSerial, "SN1");
}

TEST_F(AppShellTest, TheVersionButtonOpensAbout)
{
    ASSERT_TRUE(Start());
    CWnd* bar = AfxGetMainWnd()->GetDlgItem(IDC_CAPTION_BUTTON_BAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsWindowVisible());
    RECT rect;
    // The client rectangle gives the click point in the bar's own coordinates, which are the
    // coordinates the mouse messages sent to the bar use.
    bar->GetClientRect(&rect);
    // The button stands above the panes, not over them.
    RECT barRect, splitterRect;
    bar->GetWindowRect(&barRect);
    dynamic_cast<CMainFrame*>(AfxGetMainWnd())->m_wndSplitter.GetWindowRect(&splitterRect);
    EXPECT_LE(barRect.bottom, splitterRect.top);
    const LPARAM centre = At((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    QImage icon;
    // The script runs while the About box is open modally: it captures the shown icon, checks that
    // the texts fit, then ends the dialog so the modal call returns.
    m_dialogs.script = [&](CDialog* about) {
        icon = ShownIcon(about);
        // The version line shows whole.
        ExpectTextsFit(about, "About box");
        about->EndDialog(IDOK);
    };
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, centre);
    bar->SendMessage(WM_LBUTTONUP, 0, centre);
    // Handling the click may post messages; pumping them lets the dialog open and close before the
    // captions are counted.
    PumpWaitingMessages();
    ASSERT_EQ(m_dialogs.captions.size(), 1u);
    EXPECT_EQ(m_dialogs.captions[0], CString("About Pellmoor Tarnwick"));
    EXPECT_TRUE(IsWholeIcon(icon));

    // Another id does nothing.
    AfxGetMainWnd()->SendMessage(WM_CAPTION_BUTTON, 2, 0);
    // The count stays at the one About box opened above.
    EXPECT_EQ(m_dialogs.captions.size(), 1u);
}

TEST_F(AppShellTest, TheEndOfTheProgramEndsTheProcess)
{
    ASSERT_TRUE(Start());
    // ExitInstance clears the main window and records exactly one exit code, zero for a normal
    // end.
    m_app->ExitInstance();
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    ASSERT_EQ(m_process.exitCodes.size(), 1u);
    EXPECT_EQ(m_process.exitCodes[0], 0);
}

} // namespace
