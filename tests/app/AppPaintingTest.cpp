// What the running program shows after a page change: the new page, its own
// background and each of its controls and panes paint all of their
// rectangles, so that nothing of the page before stays visible; a page's own
// tab row shows every tab's whole text.
#include "AppPersonFixture.h"

#include "resources/setup/Resource.h"

#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QRegion>
#include <QVariant>
#include <QWidget>

namespace
{

class AppPaintingTest : public AppPersonTest
{
protected:
    // Where the widget, with all its children, can be seen: inside each of
    // its ancestors and not under a window shown over it.
    static QRegion SeenRegion(QWidget* widget)
    {
        QRegion seen(widget->rect());
        for (QWidget* w = widget; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
            QWidget* parent = w->parentWidget();
            const QPoint origin = widget->mapTo(parent, QPoint());
            seen &= QRegion(parent->rect()).translated(-origin);
            bool above = false;
            for (QObject* o : parent->children()) {
                auto* sibling = qobject_cast<QWidget*>(o);
                if (sibling == w) {
                    above = true;
                    continue;
                }
                if (above && sibling && sibling->isVisible() && !sibling->isWindow())
                    seen -= QRegion(sibling->geometry()).translated(-origin);
            }
        }
        return seen;
    }

    // The window drawn over a colour that no control uses: wherever the
    // colour is left, the window (or a control on it) paints nothing and the
    // screen keeps what lay there before. Its drawing is what the screen
    // shows of it.
    static void ExpectWhollyPainted(CWnd* window, const QString& name)
    {
        ASSERT_NE(window, nullptr) << name.toStdString();
        QWidget* widget = window->GetWidget();
        // The screen as the windows left it, before the drawing below can
        // touch anything.
        const QImage shown = person::WindowScreen(window).convertToFormat(QImage::Format_RGB32);
        QImage drawn(widget->size(), QImage::Format_RGB32);
        const QRgb unpainted = qRgb(255, 0, 255);
        drawn.fill(unpainted);
        widget->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        ASSERT_EQ(shown.size(), drawn.size()) << name.toStdString();
        // Only where the window can be seen: not where its parent cuts it
        // off or a sibling lies over it.
        const QRegion visible = SeenRegion(widget);
        QPoint bare(-1, -1);
        QPoint differs(-1, -1);
        for (const QRect& part : visible.intersected(drawn.rect())) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                const auto* drawnRow = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
                const auto* shownRow = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
                for (int x = part.left(); x <= part.right(); ++x) {
                    if (bare.x() < 0 && drawnRow[x] == unpainted)
                        bare = QPoint(x, y);
                    if (differs.x() < 0 && shownRow[x] != drawnRow[x])
                        differs = QPoint(x, y);
                }
            }
        }
        if (bare.x() >= 0 || differs.x() >= 0) {
            drawn.save(QString("painted_%1.png").arg(name));
            shown.save(QString("shown_%1.png").arg(name));
        }
        EXPECT_EQ(bare, QPoint(-1, -1))
            << name.toStdString() << " leaves a part unpainted: " << At(widget, bare);
        EXPECT_EQ(differs, QPoint(-1, -1))
            << name.toStdString() << " shows something it did not draw there: " << At(widget, differs);
    }

    // The control of `window` that shows at `point`, by class and id.
    static std::string At(QWidget* window, QPoint point)
    {
        std::string path;
        for (QWidget* w = window->childAt(point); w && w != window; w = w->parentWidget()) {
            const QVariant owner = w->property("platformWnd");
            const CWnd* wnd = owner.isValid() ? reinterpret_cast<CWnd*>(owner.value<quintptr>()) : nullptr;
            path += std::string(w->metaObject()->className()) + " "
                + std::to_string(wnd ? wnd->GetDlgCtrlID() : -1) + " in ";
        }
        return path + "the window itself";
    }

    // Clicks row `row` of the list `id` of `page` where it shows.
    void ClickListRow(CWnd* page, int id, int row)
    {
        CWnd* list = page->GetDlgItem(id);
        auto* rows = list ? qobject_cast<QListWidget*>(list->GetWidget()) : nullptr;
        ASSERT_NE(rows, nullptr) << id;
        ASSERT_LT(row, rows->count()) << id;
        const QRect rect = rows->visualItemRect(rows->item(row));
        const QPoint at = rows->viewport()->mapTo(rows, rect.center());
        person::Click(list, CPoint(at.x(), at.y()));
        PumpWaitingMessages();
    }
};

// The same beside a recorder of the class that the test is given.
class AppClassPaintingTest : public AppPaintingTest, public ::testing::WithParamInterface<int>
{
protected:
    // Logs in and runs `check` on the page of each case of the test's class,
    // shown by a click on its tab.
    template <class Case, size_t N, class Check> void ForEachPage(const Case (&cases)[N], Check check)
    {
        LoginToRecorder(GetParam());
        for (const Case& c : cases) {
            if (c.recorderClass != GetParam())
                continue;
            SCOPED_TRACE(c.name);
            CConfigPage* page = OpenPage(c.page);
            ASSERT_NE(page, nullptr);
            check(c, page);
            if (HasFatalFailure())
                return;
        }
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

// Every page of each recorder class and of each camera family, reached by a
// click on its tab after the page to its left and again after the page to
// its right.
struct PaintedDevice {
    uint32_t family;
    int recorderClass;
};

std::string DeviceName(const PaintedDevice& device)
{
    return device.family == 4 ? "Recorder" + std::to_string(device.recorderClass)
                              : "Camera" + std::to_string(device.family);
}

void PrintTo(const PaintedDevice& device, std::ostream* out)
{
    *out << DeviceName(device);
}

class AppPagePaintingTest : public AppPaintingTest, public ::testing::WithParamInterface<PaintedDevice>
{
};

TEST_P(AppPagePaintingTest, EveryPageShowsNothingOfThePageBefore)
{
    const PaintedDevice device = GetParam();
    LoginToDevice(device.family, device.recorderClass);
    // A window larger than the pages, as a person makes it: the sheet
    // shows its own background beside and below the page.
    CRect window;
    Frame()->GetWindowRect(&window);
    Frame()->MoveWindow(window.left, window.top, window.Width() + 300, window.Height() + 200);
    PumpWaitingMessages();
    const int count = Sheet()->GetPageCount();
    ASSERT_GT(count, 6);
    std::vector<int> order;
    for (int i = 1; i < count; ++i)
        order.push_back(i);
    for (int i = count - 2; i >= 0; --i)
        order.push_back(i);
    int before = 0;
    for (int i : order) {
        ASSERT_NO_FATAL_FAILURE(ClickTab(i));
        ASSERT_EQ(ActivePage(), i);
        const QString name = QString("family%1_class%2_page%3_after%4")
                                 .arg(device.family)
                                 .arg(device.recorderClass)
                                 .arg(i)
                                 .arg(before);
        ExpectWhollyPainted(Sheet()->GetActivePage(), name);
        ExpectWhollyPainted(Sheet(), "sheet_" + name);
        before = i;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, AppPagePaintingTest,
    ::testing::Values(PaintedDevice { 4, 0 }, PaintedDevice { 4, 1 }, PaintedDevice { 4, 2 },
        PaintedDevice { 4, 3 }, PaintedDevice { 4, 4 }, PaintedDevice { 0, 2 }, PaintedDevice { 1, 2 },
        PaintedDevice { 2, 2 }, PaintedDevice { 3, 2 }),
    [](const ::testing::TestParamInfo<PaintedDevice>& info) { return DeviceName(info.param); });

// The PTZ and recording pages as a person goes through them: another camera
// picked in the page's list, then each period of the recording pages by a
// click on its tab; each time the whole page shows only itself.
using AppPageChangesPaintingTest = AppClassPaintingTest;

TEST_P(AppPageChangesPaintingTest, PtzAndRecordingPagesShowOnlyThemselvesThroughCamerasAndPeriods)
{
    const struct {
        int recorderClass;
        SheetSlot page;
        int cameras; // the page's camera list
        const char* name;
    } cases[] = {
        { 2, SLOT_Ptz, IDC_PTZPAGE_CAMERAS, "ptz" },
        { 2, SLOT_ScheduleDVR, IDC_REC_CAMERA_LIST, "recording" },
        { 4, SLOT_Ptz, IDC_PTZPAGE_CAMERAS, "ptz4" },
        { 4, SLOT_NormalRec, IDC_REC_CAMERA_LIST, "normal_recording" },
        { 4, SLOT_AlarmRec, IDC_REC_CAMERA_LIST, "alarm_recording" },
    };
    ForEachPage(cases, [this](const auto& c, CConfigPage* page) {
        for (int row : { 1, 0, 2 }) {
            ASSERT_NO_FATAL_FAILURE(ClickListRow(page, c.cameras, row));
            ExpectWhollyPainted(page, QString("%1_camera%2").arg(c.name).arg(row));
        }
        auto* periods = static_cast<CTabCtrl*>(page->GetDlgItem(IDC_PERIOD_TAB));
        if (!periods || !periods->IsWindowVisible())
            return;
        for (int i = periods->GetItemCount() - 1; i >= 0; --i) {
            CRect tab;
            periods->GetItemRect(i, &tab);
            person::Click(periods, tab.CenterPoint());
            PumpWaitingMessages();
            ASSERT_EQ(periods->GetCurSel(), i);
            ExpectWhollyPainted(page, QString("%1_period%2").arg(c.name).arg(i));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(RecorderClasses, AppPageChangesPaintingTest, ::testing::Values(2, 4));

// The period tabs of the recording and relay pages, each as its page shows
// them for a camera: the four tabs side by side with their whole texts, and
// no scroll arrows, read off the screen.
using AppPeriodTabsTest = AppClassPaintingTest;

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
        { 4, SLOT_DoutVelgar, -1, "alarm_action" },
    };
    ForEachPage(cases, [this](const auto& c, CConfigPage* page) {
        // "Global" hides the periods; a camera shows them.
        if (c.cameraRow >= 0) {
            ASSERT_NO_FATAL_FAILURE(ClickListRow(page, IDC_REC_CAMERA_LIST, c.cameraRow));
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
    });
}

INSTANTIATE_TEST_SUITE_P(RecorderClasses, AppPeriodTabsTest, ::testing::Values(2, 4));

} // namespace
