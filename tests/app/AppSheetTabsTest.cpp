// The settings sheet's tab row in the running program, for every recorder
// class: the tabs wrap into rows that all show from the first paint, the
// pages lie below the rows, a click on any tab shows its page and the
// keyboard moves through the pages round both ends.
#include "AppPersonFixture.h"

#include "app/MainFrame.h"

#include <QImage>

namespace
{

class AppSheetTabsTest : public AppPersonTest, public ::testing::WithParamInterface<int>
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

TEST_P(AppSheetTabsTest, EveryTabShowsAndTakesAClickAndTheKeysGoRound)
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

INSTANTIATE_TEST_SUITE_P(RecorderClasses, AppSheetTabsTest, ::testing::Values(0, 1, 2, 3, 4));

} // namespace
