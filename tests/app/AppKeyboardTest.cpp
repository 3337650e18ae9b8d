// The running program with the keyboard alone, as a person who uses no mouse
// works it: Tab reaches the device tree, whose keys pick a row (Home, End,
// Page Up, Page Down, the first letters of its name) and tell the login bar
// of it, and whose Return logs in; the walk from the tree to a value applied
// on the Network page; a grid takes Tab to its next cell and the check grids
// are reached by Tab and left by it; an information list selects the one row
// clicked.
#include "AppPersonFixture.h"

#include "controls/GridCtrl.h"
#include "devtree/MySuperGrid.h"
#include "link/NetworkBlocks.h"
#include "resources/setup/Resource.h"

#include <QApplication>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Whether the keyboard focus lies in `wnd` (or a part of it).
bool HasFocusIn(CWnd* wnd)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && wnd && wnd->GetWidget()
        && (focus == wnd->GetWidget() || wnd->GetWidget()->isAncestorOf(focus));
}

class AppKeyboardTest : public AppPersonTest
{
protected:
    // Presses Tab until the focus is in `wnd`; false when a round of every
    // control never gets there.
    static bool TabTo(CWnd* wnd)
    {
        for (int tabs = 0; tabs < 80 && !HasFocusIn(wnd); ++tabs) {
            person::Key(Qt::Key_Tab);
            PumpWaitingMessages();
        }
        return HasFocusIn(wnd);
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        person::Key(key, modifiers);
        PumpWaitingMessages();
    }
    std::string SelectedRow() const
    {
        const int row = Tree()->GetNextItem(-1, LVNI_SELECTED);
        return row < 0 ? "(none)" : Tree()->GetItemText(row, 0).GetString();
    }
    bool PasswordOpen() const { return View()->GetDlgItem(IDC_PASSWORD)->IsWindowEnabled(); }
    // The network settings the recorder received last, empty when none.
    std::vector<uint8_t> NetworkSettingsSent()
    {
        std::vector<uint8_t> sent;
        for (const sim::Exchange& exchange : Server(m_recorder).Log())
            if (exchange.command == SET_IP_CONFIG.command)
                sent.assign(exchange.params.begin(), exchange.params.end());
        return sent;
    }
};

// From the start of the program to a value applied and back to the login
// bar, with keys only.
TEST_F(AppKeyboardTest, TheKeyboardAloneLogsInAndAppliesANetworkValue)
{
    m_recorder = AddDevice(DvrProfile(kRecorder), "admin");
    ASSERT_TRUE(m_responder.Start());
    ASSERT_TRUE(Start());
    WaitQuiet();

    ASSERT_TRUE(TabTo(Tree())) << "Tab reaches the device tree";
    // The recorder found on the network is named by its address; the login
    // bar takes it and waits for its password.
    person::Type("1");
    PumpWaitingMessages();
    ASSERT_EQ(SelectedRow(), Dotted(kRecorder));
    ASSERT_TRUE(PasswordOpen()) << "the login bar is the recorder's";
    ASSERT_TRUE(HasFocusIn(View()->GetDlgItem(IDC_PASSWORD)));
    person::Type("admin");
    ASSERT_TRUE(TabTo(View()->GetDlgItem(IDC_LOGIN)));
    Press(Qt::Key_Space);
    ASSERT_TRUE(WaitFor([this] { return View()->HasSheet() && Sheet() && Sheet()->GetSafeHwnd(); }))
        << "the sheet opens after the login; " << (BoxTexts().empty() ? "" : BoxTexts()[0]);
    PumpWaitingMessages();

    CConfigPage* network = View()->GetPage(SLOT_Network);
    ASSERT_NE(network, nullptr);
    for (int pages = 0; pages < Sheet()->GetPageCount() && Sheet()->GetActivePage() != network; ++pages)
        Press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(Sheet()->GetActivePage(), network) << "Ctrl+Tab reaches the Network page";
    // The first DNS server, typed whole with its dots over the old one.
    ASSERT_TRUE(TabTo(network->GetDlgItem(IDC_NET_DNS1)));
    person::Type("10.1.2.3");
    ASSERT_TRUE(TabTo(network->GetDlgItem(IDC_PAGE_APPLY)));
    Server(m_recorder).ClearLog();
    Press(Qt::Key_Space);
    const std::vector<uint8_t> sent = NetworkSettingsSent();
    ASSERT_GE(sent.size(), 20u) << "Apply wrote the network settings";
    EXPECT_EQ(
        std::vector<uint8_t>(sent.begin() + 16, sent.begin() + 20), (std::vector<uint8_t> { 10, 1, 2, 3 }));

    // The wait box that Apply showed has gone and the keys are the page's.
    ASSERT_TRUE(TabTo(network->GetDlgItem(IDC_PAGE_OK)));
    Press(Qt::Key_Space);
    EXPECT_TRUE(WaitFor([this] { return !View()->HasSheet(); })) << "OK ends the session";
}

// The tree's keys pick a row as a list's do (Up and Down are not among
// them), the login bar follows the row, and Return on a device logs in with
// its saved password.
TEST_F(AppKeyboardTest, TheTreesKeysPickARowAndReturnLogsIn)
{
    m_recorder = AddDevice(DvrProfile(kRecorder), "admin");
    fixture::Device saved = Record(m_recorder, "Till");
    saved.login = { "admin", "admin" };
    WriteTree({ saved });
    ASSERT_TRUE(m_responder.Start());
    ASSERT_TRUE(Start());
    WaitQuiet();
    ASSERT_TRUE(TabTo(Tree())) << "Tab reaches the device tree";
    const int rows = Tree()->GetItemCount();
    ASSERT_GE(rows, 3);
    const std::string first = Tree()->GetItemText(0, 0).GetString();
    const std::string last = Tree()->GetItemText(rows - 1, 0).GetString();
    const struct {
        const char* keys;
        std::function<void()> press;
        std::string row;
        bool device;
    } steps[] = {
        { "End", [] { Press(Qt::Key_End); }, last, false },
        { "Home", [] { Press(Qt::Key_Home); }, first, false },
        { "Page Down", [] { Press(Qt::Key_PageDown); }, last, false },
        { "Page Up", [] { Press(Qt::Key_PageUp); }, first, false },
        { "Down", [] { Press(Qt::Key_Down); }, first, false },
        // The login bar takes the device and the keyboard goes to its
        // password.
        { "its name's first letter", [] { person::Type("T"); }, "Till", true },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys);
        step.press();
        PumpWaitingMessages();
        EXPECT_EQ(SelectedRow(), step.row);
        EXPECT_EQ(PasswordOpen(), step.device) << "the login bar follows the row";
    }
    ASSERT_FALSE(View()->HasSheet());
    ASSERT_TRUE(TabTo(Tree()));
    Press(Qt::Key_Return);
    EXPECT_TRUE(WaitFor([this] { return View()->HasSheet(); }))
        << "Return on the device logs in; " << (BoxTexts().empty() ? "" : BoxTexts()[0]);
}

// A grid takes Tab to its next cell while it has one.
TEST_F(AppKeyboardTest, TabMovesAGridsFocusToTheNextCell)
{
    LoginToRecorder(2);
    CConfigPage* page = OpenPage(SLOT_DeviceDVR);
    ASSERT_NE(page, nullptr);
    auto* grid = static_cast<CGridCtrl*>(page->GetDlgItem(IDC_DEVICE_GRID));
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->GetColumnCount(), 2);
    CRect cell;
    ASSERT_TRUE(grid->GetCellRect(1, 1, &cell));
    person::Click(grid, cell.CenterPoint());
    PumpWaitingMessages();
    ASSERT_EQ(grid->GetFocusCell(), CCellID(1, 1));
    Press(Qt::Key_Tab);
    EXPECT_EQ(grid->GetFocusCell(), CCellID(1, 2));
    EXPECT_TRUE(HasFocusIn(grid));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetFocusCell(), CCellID(1, 1));
}

// The check grids of the user and relay pages are tab stops like the
// page's other controls, and Tab goes on from them.
TEST_F(AppKeyboardTest, TheCheckGridsAreReachedAndLeftByTab)
{
    LoginToRecorder(2);
    const struct {
        SheetSlot slot;
        int grid;
    } pages[] = { { SLOT_UserDvr, IDC_USER_GRID }, { SLOT_DioDVR, IDC_RELAY_GRID } };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.grid);
        CConfigPage* page = OpenPage(p.slot);
        ASSERT_NE(page, nullptr);
        CWnd* grid = page->GetDlgItem(p.grid);
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(TabTo(grid)) << "Tab reaches the grid";
        Press(Qt::Key_Tab);
        EXPECT_FALSE(HasFocusIn(grid)) << "Tab leaves the grid";
    }
}

// A plain click selects only the row clicked; Ctrl with a click adds one.
TEST_F(AppKeyboardTest, TheInformationListsSelectTheRowClicked)
{
    auto check = [](CListCtrl* list) {
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->GetItemCount(), 3);
        auto clickRow = [list](int row, Qt::KeyboardModifiers modifiers) {
            CRect label;
            ASSERT_TRUE(list->GetItemRect(row, &label, LVIR_LABEL));
            person::Click(list, CPoint(label.left + 10, label.CenterPoint().y), Qt::LeftButton, modifiers);
            PumpWaitingMessages();
        };
        auto selected = [list] {
            std::vector<int> rows;
            for (int i = 0; i < list->GetItemCount(); ++i)
                if (list->GetItemState(i, LVIS_SELECTED))
                    rows.push_back(i);
            return rows;
        };
        const struct {
            int row;
            Qt::KeyboardModifiers modifiers;
            std::vector<int> selected;
        } clicks[] = {
            { 1, Qt::NoModifier, { 1 } },
            { 3, Qt::NoModifier, { 3 } },
            { 1, Qt::ControlModifier, { 1, 3 } },
            { 2, Qt::NoModifier, { 2 } },
        };
        for (const auto& click : clicks) {
            clickRow(click.row, click.modifiers);
            EXPECT_EQ(selected(), click.selected) << "after a click on row " << click.row;
        }
    };
    m_recorder = AddDevice(DvrProfile(kRecorder), "admin");
    ASSERT_TRUE(m_responder.Start());
    ASSERT_TRUE(Start());
    WaitQuiet();
    ASSERT_NO_FATAL_FAILURE(EnterPassword());
    {
        SCOPED_TRACE("the login bar's list");
        check(dynamic_cast<CListCtrl*>(View()->GetDlgItem(1)));
    }
    ClickControl(View(), IDC_LOGIN);
    ASSERT_TRUE(WaitFor([this] { return View()->HasSheet() && Sheet() && Sheet()->GetSafeHwnd(); }));
    PumpWaitingMessages();
    {
        SCOPED_TRACE("the information page's list");
        check(dynamic_cast<CListCtrl*>(Sheet()->GetPage(0)->GetDlgItem(1)));
    }
}

} // namespace
