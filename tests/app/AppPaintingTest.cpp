// What the running program shows after a page change: each control of the
// new page paints all of its rectangle, so that nothing of the page before
// stays visible in it; a page's own tab row shows every tab's whole text.
#include "AppPersonFixture.h"

#include "resources/setup/Resource.h"

#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QRegion>
#include <QWidget>

namespace
{

class AppPaintingTest : public AppPersonTest
{
protected:
    // The control drawn over a colour that no control uses: wherever the
    // colour is left, the control paints nothing and the screen keeps what
    // lay there before. Its drawing is what the screen shows of it.
    static void ExpectWhollyPainted(CWnd* control, const char* name)
    {
        ASSERT_NE(control, nullptr) << name;
        QWidget* widget = control->GetWidget();
        QImage drawn(widget->size(), QImage::Format_RGB32);
        const QRgb unpainted = qRgb(255, 0, 255);
        drawn.fill(unpainted);
        widget->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        drawn.save(QString("painted_%1.png").arg(name));
        const QImage shown = person::WindowScreen(control).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), drawn.size()) << name;
        // Only where the control can be seen: not where its window cuts it
        // off or a sibling lies over it.
        const QRegion visible = widget->visibleRegion();
        QPoint bare(-1, -1);
        QPoint differs(-1, -1);
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (!visible.contains(QPoint(x, y)))
                    continue;
                if (bare.x() < 0 && drawn.pixel(x, y) == unpainted)
                    bare = QPoint(x, y);
                if (differs.x() < 0 && shown.pixel(x, y) != drawn.pixel(x, y))
                    differs = QPoint(x, y);
            }
        }
        EXPECT_EQ(bare, QPoint(-1, -1)) << name << " leaves a part unpainted";
        EXPECT_EQ(differs, QPoint(-1, -1)) << name << " shows something it did not draw there";
    }
};

TEST_F(AppPaintingTest, GridsShowNothingOfThePageBefore)
{
    LoginToRecorder(2);
    const struct {
        SheetSlot before;
        SheetSlot page;
        int grid;
        const char* name;
    } cases[] = {
        { SLOT_ChannelDVR, SLOT_Ptz, IDC_PTZPAGE_GRID, "ptz_presets" },
        { SLOT_ChannelDVR, SLOT_ScheduleDVR, IDC_REC_TRIGGER_GRID, "recording_triggers" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(OpenPage(c.before), nullptr);
        CConfigPage* page = OpenPage(c.page);
        ASSERT_NE(page, nullptr);
        ExpectWhollyPainted(page->GetDlgItem(c.grid), c.name);
    }
}

// The period tabs of the recording and relay pages, each as its page shows
// them for a camera: the four tabs side by side with their whole texts, and
// no scroll arrows, read off the screen.
class AppPeriodTabsTest : public AppPaintingTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(AppPeriodTabsTest, ShowTheirWholeTextsWithoutArrows)
{
    const struct {
        int recorderClass;
        SheetSlot page;
        int cameraRow; // clicked in the page's camera list; -1: none
        const char* name;
    } cases[] = {
        { 2, SLOT_ScheduleDVR, -1, "recording" },
        { 2, SLOT_DioDVR, -1, "relay" },
        { 4, SLOT_NormalRec, 1, "normal_recording" },
        { 4, SLOT_DoutRZ4250XT, -1, "alarm_action" },
    };
    LoginToRecorder(GetParam());
    for (const auto& c : cases) {
        if (c.recorderClass != GetParam())
            continue;
        SCOPED_TRACE(c.name);
        CConfigPage* page = OpenPage(c.page);
        ASSERT_NE(page, nullptr);
        if (c.cameraRow >= 0) {
            // "Global" hides the periods; a camera shows them.
            CWnd* list = page->GetDlgItem(IDC_REC_CAMERA_LIST);
            auto* rows = list ? qobject_cast<QListWidget*>(list->GetWidget()) : nullptr;
            ASSERT_NE(rows, nullptr);
            const QRect row = rows->visualItemRect(rows->item(c.cameraRow));
            const QPoint at = rows->viewport()->mapTo(rows, row.center());
            person::Click(list, CPoint(at.x(), at.y()));
            PumpWaitingMessages();
        }
        auto* tab = static_cast<CTabCtrl*>(page->GetDlgItem(IDC_PERIOD_TAB));
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->IsWindowVisible());
        ASSERT_EQ(tab->GetItemCount(), 4);
        ASSERT_FALSE(tab->GetWidget()->hasFocus()) << "no focus frame over the texts";

        const QImage screen = person::Screen(tab).convertToFormat(QImage::Format_RGB32);
        screen.save(QString("period_tabs_%1.png").arg(c.name));
        CRect client;
        tab->GetClientRect(&client);
        const QFontMetrics metrics(tab->GetWidget()->font());
        int rowRight = 0, rowBottom = 0;
        for (int i = 0; i < 4; ++i) {
            char text[64] = {};
            TCITEM item {};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ASSERT_TRUE(tab->GetItem(i, &item));
            CRect rect;
            tab->GetItemRect(i, &rect);
            ASSERT_FALSE(rect.IsRectEmpty()) << text << " shows";
            EXPECT_LE(rect.right, client.right) << text << " lies inside the control";
            rowRight = std::max<int>(rowRight, rect.right);
            rowBottom = std::max<int>(rowBottom, rect.bottom);
            // The ink of the text, inside the tab's edges, spans the whole text.
            int left = rect.right, right = rect.left - 1;
            for (int y = rect.top + 2; y < rect.bottom - 2; ++y)
                for (int x = rect.left + 2; x < std::min<int>(rect.right - 2, screen.width()); ++x)
                    if (qGray(screen.pixel(x, y)) < 96) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            const int needs = metrics.horizontalAdvance(QString::fromUtf8(text));
            EXPECT_GE(right - left + 1, needs - 4)
                << '"' << text << "\" shows " << right - left + 1 << " px of its " << needs;
        }
        // Beside the last tab the row is empty: no arrows.
        const COLORREF faceColour = GetSysColor(COLOR_BTNFACE);
        const QRgb face = qRgb(GetRValue(faceColour), GetGValue(faceColour), GetBValue(faceColour));
        bool empty = true;
        for (int y = 0; y < rowBottom - 1 && empty; ++y)
            for (int x = rowRight + 1; x < screen.width() && empty; ++x)
                empty = screen.pixel(x, y) == face;
        EXPECT_TRUE(empty) << "something is drawn beside the tabs";
    }
}

INSTANTIATE_TEST_SUITE_P(RecorderClasses, AppPeriodTabsTest, ::testing::Values(2, 4));

} // namespace
