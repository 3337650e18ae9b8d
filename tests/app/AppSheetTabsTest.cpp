// The settings sheet's tab row in the running program, for every recorder
// class: the tabs wrap into rows that all show from the first paint, the
// pages lie below the rows, a click on any tab shows its page and the
// keyboard moves through the pages round both ends, wherever the focus is
// in the sheet; a jump from the information list draws the row as a click
// does, and the keys ask a changed page's leave question as a click does.
#include "AppPersonFixture.h"

#include "app/MainFrame.h"
#include "controls/CamInfoListCtrl.h"
#include "controls/GridCtrl.h"
#include "link/CameraBlocks.h"
#include "link/SecurityBlocks.h"
#include "resources/setup/Resource.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <functional>

namespace
{

class AppSheetTabsTest : public AppPersonTest
{
protected:
    // The lowest point of any tab.
    int RowsBottom() const
    {
        int bottom = 0;
        for (int i = 0; i < Tabs()->GetItemCount(); ++i)
            bottom = std::max<int>(bottom, TabRect(i).bottom);
        return bottom;
    }
};

class AppSheetTabsClassTest : public AppSheetTabsTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(AppSheetTabsClassTest, EveryTabShowsAndTakesAClickAndTheKeysGoRound)
{
    LoginToRecorder(GetParam());
    ASSERT_NE(Tabs(), nullptr);
    const int count = Tabs()->GetItemCount();
    ASSERT_EQ(count, Sheet()->GetPageCount());
    ASSERT_GT(count, 8);
    EXPECT_EQ(ActivePage(), 0) << "the sheet opens on the information page";

    // All tabs inside the control, on as many rows as it reports, none under
    // another, and the page below the lowest row.
    CRect control;
    Tabs()->GetClientRect(&control);
    const int rows = Tabs()->GetRowCount();
    EXPECT_GE(rows, 2) << "a recorder's tabs do not fit on one row";
    for (int i = 0; i < count; ++i) {
        const CRect tab = TabRect(i);
        EXPECT_GE(tab.left, 0) << i;
        EXPECT_LE(tab.right, control.right) << i;
        EXPECT_LE(tab.bottom, rows * SHEET_TAB_HEIGHT + 5) << i;
        for (int j = 0; j < i; ++j) {
            CRect overlap;
            EXPECT_FALSE(
                overlap.IntersectRect(TabRect(i), TabRect(j)) && i != ActivePage() && j != ActivePage())
                << "tabs " << j << " and " << i << " overlap";
        }
    }
    CRect page;
    Sheet()->GetActivePage()->GetWindowRect(&page);
    Tabs()->ScreenToClient(&page);
    EXPECT_EQ(page.top, rows * SHEET_TAB_HEIGHT + 5);
    EXPECT_GE(page.top, RowsBottom());

    // The row is painted: a tab's face differs from the empty sheet.
    const QImage screen = person::Screen(Tabs());
    const CRect last = TabRect(count - 1);
    EXPECT_NE(
        screen.pixel(last.left, last.CenterPoint().y), screen.pixel(last.left + 3, last.CenterPoint().y))
        << "the last tab's edge is drawn";

    // A click on each tab, last to first, shows its page.
    for (int i = count - 1; i >= 0; --i) {
        ClickTab(i);
        ASSERT_EQ(ActivePage(), i) << "a click on tab " << i;
        EXPECT_TRUE(Sheet()->GetActivePage()->IsWindowVisible());
        Sheet()->GetActivePage()->GetWindowRect(&page);
        Tabs()->ScreenToClient(&page);
        EXPECT_GE(page.top, RowsBottom()) << "page " << i << " leaves the rows free";
    }

    // Ctrl+Tab goes round every page, Ctrl+Shift+Tab back; Ctrl+PageDown
    // and Ctrl+PageUp likewise.
    for (int i = 1; i <= count; ++i) {
        person::Key(Qt::Key_Tab, Qt::ControlModifier);
        PumpWaitingMessages();
        ASSERT_EQ(ActivePage(), i % count) << "Ctrl+Tab number " << i;
    }
    person::Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    PumpWaitingMessages();
    EXPECT_EQ(ActivePage(), count - 1);
    person::Key(Qt::Key_PageDown, Qt::ControlModifier);
    PumpWaitingMessages();
    EXPECT_EQ(ActivePage(), 0);
    person::Key(Qt::Key_PageUp, Qt::ControlModifier);
    PumpWaitingMessages();
    EXPECT_EQ(ActivePage(), count - 1);
    person::Screen(Frame()).save(QString("sheet_tabs_class%1.png").arg(GetParam()));
}

// Whether the keyboard focus lies in `wnd` (or a part of it).
bool HasFocusIn(CWnd* wnd)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && wnd && wnd->GetWidget()
        && (focus == wnd->GetWidget() || wnd->GetWidget()->isAncestorOf(focus));
}

std::string FocusName()
{
    QWidget* focus = QApplication::focusWidget();
    std::string name;
    for (QWidget* w = focus; w; w = w->parentWidget())
        name += std::string(w->metaObject()->className()) + (w->isVisible() ? "" : "(hidden)") + " "
            + w->windowTitle().toStdString() + " < ";
    return name.empty() ? "none" : name;
}

// The keys move between pages wherever the focus is in the sheet: right
// after the login, before any click, and in a page's edit, combo box, grid
// or list.
TEST_F(AppSheetTabsTest, TheKeysMovePagesWhereverTheFocusIs)
{
    LoginToRecorder(2);
    const int count = Sheet()->GetPageCount();
    ASSERT_GT(count, 8);
    struct Move {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    };
    const Move moves[] = {
        { "Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1 },
        { "Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1 },
        { "Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, 1 },
        { "Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, -1 },
    };
    auto press = [](const Move& move) {
        person::Key(move.key, move.modifiers);
        PumpWaitingMessages();
    };

    // Right after the login, the sheet on its first page. The moves come in
    // pairs, each the other's way back.
    for (const Move& move : moves) {
        SCOPED_TRACE(std::string("after the login: ") + move.name);
        ASSERT_EQ(ActivePage(), 0);
        press(move);
        EXPECT_EQ(ActivePage(), (move.step + count) % count) << "focus: " << FocusName();
        // And back by the opposite key.
        press(moves[(&move - moves) ^ 1]);
        ASSERT_EQ(ActivePage(), 0) << "focus: " << FocusName();
    }

    // With the focus in a control of a page, put there by a click.
    const struct {
        const char* name;
        SheetSlot page;
        int id;
        std::function<CPoint(CWnd*)> where;
        bool dropsDown; // a click opens its list, Escape closes it
    } places[] = {
        { "information list", SLOT_CamInfo, 1,
            [](CWnd* list) {
                CRect row;
                static_cast<CListCtrl*>(list)->GetItemRect(0, &row, LVIR_LABEL);
                return row.CenterPoint();
            },
            false },
        { "user grid", SLOT_UserDvr, IDC_USER_GRID,
            [](CWnd* grid) {
                CRect cell;
                static_cast<CGridCtrl*>(grid)->GetCellRect(0, 0, &cell);
                return cell.CenterPoint();
            },
            false },
        { "camera name edit", SLOT_ChannelDVR, IDC_CAMDVR_NAME, person::Middle, false },
        { "zone combo box", SLOT_ScheduleZone, IDC_ZONE_WEEKDAY_START, person::Middle, true },
    };
    for (const auto& place : places) {
        for (const Move& move : moves) {
            SCOPED_TRACE(std::string(place.name) + ": " + move.name);
            CConfigPage* page = OpenPage(place.page);
            ASSERT_NE(page, nullptr);
            const int index = ActivePage();
            CWnd* control = page->GetDlgItem(place.id);
            ASSERT_NE(control, nullptr);
            person::Click(control, place.where(control));
            PumpWaitingMessages();
            if (place.dropsDown) {
                person::Key(Qt::Key_Escape);
                PumpWaitingMessages();
            }
            ASSERT_TRUE(HasFocusIn(control)) << "focus: " << FocusName();
            ASSERT_FALSE(page->IsPageModified());
            press(move);
            EXPECT_EQ(ActivePage(), (index + move.step + count) % count) << "focus: " << FocusName();
            // The focus stays in the sheet: the opposite key goes back.
            press(moves[(&move - moves) ^ 1]);
            EXPECT_EQ(ActivePage(), index) << "focus: " << FocusName();
        }
    }
}

// A double-click on a line of the information list jumps to its page; the
// tab row then looks as it does when that tab is clicked, and back on the
// first page as at its first paint: every tab in its place.
TEST_F(AppSheetTabsTest, AJumpFromTheInformationListDrawsTheWholeRow)
{
    LoginToRecorder(2);
    const int rows = Tabs()->GetRowCount();
    // The tab rows above the page, as the screen shows them.
    auto row = [this, rows] {
        EXPECT_TRUE(HasFocusIn(Tabs())) << "focus: " << FocusName();
        return person::Screen(Tabs()).copy(0, 0, Tabs()->GetWidget()->width(), rows * SHEET_TAB_HEIGHT + 5);
    };
    const QImage first = row();
    first.save("sheet_row_first.png");
    auto* list = static_cast<CListCtrl*>(Sheet()->GetPage(0)->GetDlgItem(1));
    ASSERT_NE(list, nullptr);
    for (int line : { CAMINFO_ROW_IP, CAMINFO_ROW_CHANNELS, CAMINFO_ROW_TIME }) {
        SCOPED_TRACE(line);
        const int page = CCamInfoListCtrl::PageOfRow(line, 4);
        ASSERT_GT(page, 0);
        ClickTab(0);
        CRect label;
        ASSERT_TRUE(list->GetItemRect(line, &label, LVIR_LABEL));
        person::DoubleClick(list, label.CenterPoint());
        PumpWaitingMessages();
        ASSERT_EQ(ActivePage(), page);
        EXPECT_EQ(Tabs()->GetRowCount(), rows);
        const QImage jumped = row();
        jumped.save(QString("sheet_row_jump%1.png").arg(line));
        // Every tab inside the control and each row from its left end.
        CRect control;
        Tabs()->GetClientRect(&control);
        int leftmost = control.right;
        for (int i = 0; i < Tabs()->GetItemCount(); ++i) {
            const CRect tab = TabRect(i);
            EXPECT_FALSE(tab.IsRectEmpty()) << "tab " << i;
            EXPECT_GE(tab.left, 0) << "tab " << i;
            EXPECT_LE(tab.right, control.right) << "tab " << i;
            leftmost = std::min<int>(leftmost, tab.left);
        }
        EXPECT_LE(leftmost, 2);
        ClickTab(0);
        ClickTab(page);
        EXPECT_TRUE(jumped == row()) << "the row differs from the one a click on tab " << page << " shows";
        ClickTab(0);
        EXPECT_TRUE(first == row()) << "back on the first page the row differs from its first paint";
    }
}

// Ctrl+Tab and the other keys leave a changed page as a click on a tab does:
// the page asks whether to keep the change; OK writes it to the device before
// the next page shows, Cancel drops it.
TEST_F(AppSheetTabsTest, TheKeysAskTheLeaveQuestionOfAChangedPage)
{
    LoginToRecorder(2);
    person::RealModalLoops realLoops;
    CString question;
    question.LoadString(IDS_CONFIRM_CONFIGURATION);
    const struct {
        const char* name;
        std::function<void(int)> leave; // from page index
        int step;
        const char* answer;
    } cases[] = {
        { "click", [this](int from) { ClickTab(from + 1); }, 1, "OK" },
        { "Ctrl+Tab", [](int) { person::Key(Qt::Key_Tab, Qt::ControlModifier); }, 1, "OK" },
        { "Ctrl+Tab", [](int) { person::Key(Qt::Key_Tab, Qt::ControlModifier); }, 1, "Cancel" },
        { "Ctrl+Shift+Tab",
            [](int) { person::Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }, -1, "OK" },
        { "Ctrl+PageDown", [](int) { person::Key(Qt::Key_PageDown, Qt::ControlModifier); }, 1, "Cancel" },
        { "Ctrl+PageUp", [](int) { person::Key(Qt::Key_PageUp, Qt::ControlModifier); }, -1, "OK" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + c.answer);
        CConfigPage* page = OpenPage(SLOT_ChannelDVR);
        ASSERT_NE(page, nullptr);
        const int index = ActivePage();
        ClickControl(page, IDC_CAMDVR_NAME);
        person::Key(Qt::Key_End);
        person::Type("x");
        PumpWaitingMessages();
        Server(m_recorder).ClearLog();

        person::ModalWatchdog watchdog(10);
        std::string box;
        // The question opens however many events run before it (a key with
        // Ctrl held lets the loop run between the Ctrl and the key).
        person::Then({ person::WhenModal([&] {
            box = person::BoxText();
            EXPECT_TRUE(person::PressButton(c.answer));
        }) });
        c.leave(index);
        PumpWaitingMessages();
        person::Settle();

        EXPECT_EQ(box, static_cast<LPCTSTR>(question));
        EXPECT_TRUE(watchdog.Closed().empty());
        EXPECT_FALSE(person::ModalOpen());
        EXPECT_EQ(ActivePage(), index + c.step);
        EXPECT_TRUE(HasFocusIn(Tabs())) << "focus: " << FocusName();
        size_t writes = 0;
        for (const sim::Exchange& exchange : Server(m_recorder).Log())
            writes += exchange.command == SET_CAMERA.command;
        EXPECT_EQ(writes, std::string(c.answer) == "OK" ? 1u : 0u);
    }
}

// Apply pressed by the keyboard disables itself while it has the focus; the
// focus passes on to the page's next control, so that the keys still reach
// the sheet. Apply is the last control of the Security page, where the focus
// went out of the sheet.
TEST_F(AppSheetTabsTest, ApplyPressedByTheKeyboardLeavesTheKeysInThePage)
{
    LoginToRecorder(2);
    CConfigPage* page = OpenPage(SLOT_Security);
    ASSERT_NE(page, nullptr);
    const int index = ActivePage();
    CWnd* apply = page->GetDlgItem(IDC_PAGE_APPLY);
    ASSERT_NE(apply, nullptr);
    // The filter switched on and off again: the page is changed.
    ClickControl(page, IDC_SECURITY_FILTER);
    ClickControl(page, IDC_SECURITY_FILTER);
    ASSERT_TRUE(apply->IsWindowEnabled());
    // Tab goes round the page's controls to Apply.
    for (int tabs = 0; tabs < 50 && !HasFocusIn(apply); ++tabs) {
        person::Key(Qt::Key_Tab);
        PumpWaitingMessages();
    }
    ASSERT_TRUE(HasFocusIn(apply)) << "focus: " << FocusName();
    Server(m_recorder).ClearLog();

    person::Key(Qt::Key_Space);
    PumpWaitingMessages();
    size_t writes = 0;
    for (const sim::Exchange& exchange : Server(m_recorder).Log())
        writes += exchange.command == SET_SECURITY.command;
    EXPECT_GT(writes, 0u) << "Space on Apply writes the page";
    EXPECT_FALSE(apply->IsWindowEnabled());
    EXPECT_TRUE(HasFocusIn(page)) << "focus: " << FocusName();
    person::Key(Qt::Key_Tab, Qt::ControlModifier);
    PumpWaitingMessages();
    EXPECT_EQ(ActivePage(), (index + 1) % Sheet()->GetPageCount()) << "focus: " << FocusName();
}

INSTANTIATE_TEST_SUITE_P(RecorderClasses, AppSheetTabsClassTest, ::testing::Values(0, 1, 2, 3, 4));

} // namespace
