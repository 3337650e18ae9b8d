// What the running program shows after a page change: each control of the
// new page paints all of its rectangle, so that nothing of the page before
// stays visible in it.
#include "AppPersonFixture.h"

#include "resources/setup/Resource.h"

#include <QImage>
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

} // namespace
