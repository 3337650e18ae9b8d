// Tab walks every page of the settings sheet in the order a person reads
// it, for every recorder class: along a row from left to right, then down to
// the next row, or up into the next column to the right; never back to a
// control above and to the left, as the System page did when it went from
// Reboot's Start through the page's OK and Cancel into the time settings.
#include "AppPersonFixture.h"
#include "tests/support/ReadingOrder.h"

#include <QApplication>

#include <string>
#include <vector>

namespace
{

using Stop = TabStop;

bool Inside(CWnd* wnd, CWnd* ancestor)
{
    for (CWnd* w = wnd; w; w = w->GetParent())
        if (w == ancestor)
            return true;
    return false;
}

class AppTabOrderTest : public AppPersonTest, public ::testing::WithParamInterface<int>
{
protected:
    // The stops Tab reaches on the active page, from the tab row round to
    // where the focus leaves the page.
    std::vector<Stop> Walk(CWnd* page)
    {
        std::vector<Stop> stops;
        for (int presses = 0; presses < 200; ++presses) {
            person::Key(Qt::Key_Tab);
            PumpWaitingMessages();
            CWnd* focus = CWnd::GetFocus();
            if (!focus || !Inside(focus, page)) {
                if (stops.empty())
                    continue; // still on the way into the page
                break;
            }
            if (!stops.empty() && stops.back().wnd == focus)
                break;
            bool seen = false;
            for (const Stop& s : stops)
                seen = seen || s.wnd == focus;
            if (seen)
                break;
            Stop stop;
            stop.wnd = focus;
            focus->GetWindowRect(&stop.rect);
            page->ScreenToClient(&stop.rect);
            stops.push_back(stop);
        }
        return stops;
    }
};

TEST_P(AppTabOrderTest, TabFollowsTheReadingOrderOfEveryPage)
{
    LoginToRecorder(GetParam());
    ASSERT_NE(Tabs(), nullptr);
    const int count = Tabs()->GetItemCount();
    for (int index = 0; index < count; ++index) {
        ClickTab(index);
        CPropertyPage* page = Sheet()->GetActivePage();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(ActivePage(), index);
        const std::vector<Stop> stops = Walk(page);
        EXPECT_FALSE(stops.empty()) << "page " << static_cast<LPCTSTR>(page->m_strCaption);
        std::string walk;
        for (const Stop& stop : stops)
            walk += "\n  " + Describe(stop);
        for (size_t i = 1; i < stops.size(); ++i)
            EXPECT_TRUE(ReadsAfter(stops[i - 1].rect, stops[i].rect))
                << "page \"" << static_cast<LPCTSTR>(page->m_strCaption) << "\": Tab goes from "
                << Describe(stops[i - 1]) << " to " << Describe(stops[i]) << "; the whole walk:" << walk;
        // Back to the tab row for the next click.
        ClickTab(index);
    }
    EXPECT_TRUE(BoxTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(RecorderClasses, AppTabOrderTest, ::testing::Values(0, 1, 2, 3, 4));

} // namespace
