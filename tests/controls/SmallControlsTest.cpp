// The small drawing controls: the video surface, the area box and the
// filtered edit, on a window of their own.
#include "controls/AreaPreviewStatic.h"
#include "controls/DoubleBufferWnd.h"
#include "controls/FilterEdit.h"
#include "tests/support/SuitePaths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <QWidget>

#include <string>

namespace
{

// IDC_AREA must match the id in FormWindow's message map, or the area box's clicks never reach the
// counter. IDC_DIGITS is the id the filter tests use to read the edit's text back through the
// form.
enum : UINT { IDC_AREA = 2105, IDC_DIGITS = 1018, IDC_VIEWER = 1300 };

// Turns a Qt pixel into a COLORREF, dropping alpha, so it can be compared with RGB values and
// GetSysColor results.
COLORREF At(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// The clicks a parent hears of.
class FormWindow : public CWnd
{
public:
    // Counts BN_CLICKED notifications from the child whose id is IDC_AREA. The click tests read it
    // after each press and release.
    int clicks = 0;

protected:
    void OnAreaClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

// Only BN_CLICKED from the IDC_AREA child is routed to OnAreaClicked. A child with any other id
// leaves clicks unchanged.
BEGIN_MESSAGE_MAP(FormWindow, CWnd)
ON_BN_CLICKED(IDC_AREA, OnAreaClicked)
END_MESSAGE_MAP()

class SmallControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test builds its controls as children of this 500 by 300 popup, so a failed create
        // stops the test before any control is made.
        ASSERT_TRUE(
            form.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr));
    }
    // Presses and releases as the mouse makes them.
    static void Mouse(QWidget* widget, QEvent::Type type, QPoint at)
    {
        // A press reports the left button as held, while a release reports no button held, as a
        // real mouse does after the button comes up.
        const bool press = type == QEvent::MouseButtonPress;
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
            press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so the widget has handled the event when Mouse returns.
        QApplication::sendEvent(widget, &event);
    }
    static void MouseClick(QWidget* widget, QPoint at)
    {
        Mouse(widget, QEvent::MouseButtonPress, at);
        Mouse(widget, QEvent::MouseButtonRelease, at);
    }
    static void Type(QWidget* widget, const std::string& keys)
    {
        for (char c : keys) {
            // Only '\b' gets a key code. Every other character is sent with key 0 and only its
            // text, so the edit's filter decides by text alone, and no key release is sent.
            const int key = c == '\b' ? Qt::Key_Backspace : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(c)));
            QApplication::sendEvent(widget, &press);
        }
    }
    FormWindow form;
};

TEST_F(SmallControls, TheVideoSurfaceStartsBlack)
{
    CDoubleBufferWnd viewer;
    // The buffer DC comes into being with the window, so it is null before CreateEx.
    ASSERT_EQ(viewer.GetBufferDC(), nullptr);
    ASSERT_TRUE(viewer.CreateEx(WS_EX_CLIENTEDGE, "VIEWER", nullptr, WS_CHILD | WS_VISIBLE,
        CRect(110, 30, 440, 245), &form, IDC_VIEWER));
    ASSERT_NE(viewer.GetBufferDC(), nullptr);
    // 329, 214 is the far corner of the 330 by 215 rectangle the viewer was created with.
    EXPECT_EQ(viewer.GetBufferDC()->GetPixel(329, 214), RGB(0, 0, 0));
    // What a viewer drew into the picture shows at the next repaint.
    viewer.GetBufferDC()->FillSolidRect(10, 10, 20, 20, RGB(0, 200, 0));
    // Invalidate followed by UpdateWindow repaints at once, so the surface already holds the
    // buffer when it is copied.
    viewer.Invalidate();
    viewer.UpdateWindow();
    const QImage picture = viewer.GetSurface()->copy();
    picture.save(QString::fromStdString(suite::BuildDir() + "/double_buffer.png"));
    // The green square covers 10 to 29 on both axes. The two black points lie outside it and were
    // never drawn on.
    EXPECT_EQ(At(picture, 15, 15), RGB(0, 200, 0));
    EXPECT_EQ(At(picture, 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(At(picture, 320, 200), RGB(0, 0, 0));
}

TEST_F(SmallControls, AreaBoxScalesTheVideoFieldIntoItself)
{
    // Each case gives the field corners, the box size and the expected rectangle. In the third
    // case the corners meet, and the expected right and bottom lie before the left and top, so
    // ScaleArea does not reorder them.
    struct Case {
        int x1, y1, x2, y2, width, height;
        CRect scaled;
    } cases[] = {
        { 0, 0, 720, 243, 180, 61, CRect(1, 1, 179, 60) },
        { 360, 121, 540, 243, 180, 61, CRect(91, 31, 134, 60) },
        { 100, 50, 100, 50, 100, 40, CRect(14, 9, 12, 7) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAreaPreviewStatic::ScaleArea(c.x1, c.y1, c.x2, c.y2, c.width, c.height), c.scaled) << c.x1;
    // Modes 0 and 3 share a colour, as do 7 and -1.
    struct Mode {
        int mode;
        COLORREF color;
    } modes[] = { { 0, 0x9E9E9E }, { 3, 0x9E9E9E }, { 1, 0xB2B2B2 }, { 2, 0xA6A6A6 }, { 4, 0x8C8C8C },
        { 5, 0x848284 }, { 7, 0xCED3D6 }, { -1, 0xCED3D6 } };
    for (const Mode& m : modes)
        EXPECT_EQ(CAreaPreviewStatic::ModeColor(m.mode), m.color) << m.mode;
}

TEST_F(SmallControls, AreaBoxPaintsFaceBoxAndArea)
{
    CAreaPreviewStatic area;
    ASSERT_TRUE(area.Create(
        "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, CRect(10, 10, 190, 71), &form, IDC_AREA));
    // The fields are set directly and drawn only when Refresh is called.
    area.m_bShowArea = true;
    area.m_nMode = 7;
    area.m_nX1 = 0;
    area.m_nY1 = 0;
    area.m_nX2 = 720;
    area.m_nY2 = 243;
    area.Refresh();
    QImage picture = area.GetSurface()->copy();
    picture.save(QString::fromStdString(suite::BuildDir() + "/area_preview.png"));
    // These match the first ScaleArea case: a 720 by 243 field in a 180 by 61 box ends at 179, 60.
    EXPECT_EQ(area.m_nRight, 179);
    EXPECT_EQ(area.m_nBottom, 60);
    EXPECT_EQ(At(picture, 1, 30), GetSysColor(COLOR_3DHILIGHT)) << "a raised face's inner light line";
    EXPECT_EQ(At(picture, 0, 30), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(At(picture, 179, 30), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(At(picture, 2, 30), RGB(0, 0, 0)) << "the area's outline from scaled left + 1";
    EXPECT_EQ(At(picture, 178, 59), RGB(0, 0, 0)) << "up to the scaled right and bottom";
    EXPECT_EQ(At(picture, 3, 3), RGB(255, 255, 255)) << "the area's inside";
    EXPECT_EQ(At(picture, 90, 30), RGB(255, 255, 255));

    // Corners that meet: the coloured box only.
    area.m_nMode = 4;
    area.m_nX2 = 0;
    area.m_nY2 = 0;
    area.Refresh();
    picture = area.GetSurface()->copy();
    EXPECT_EQ(At(picture, 2, 30), COLORREF(0x8C8C8C)) << "the box's outline";
    EXPECT_EQ(At(picture, 90, 30), COLORREF(0x8C8C8C));
    EXPECT_EQ(At(picture, 177, 58), COLORREF(0x8C8C8C)) << "the box ends before right - 2, bottom - 2";
    EXPECT_EQ(At(picture, 178, 58), GetSysColor(COLOR_3DSHADOW)) << "then the face's inner shadow";

    // Without the area the box is a bare button face.
    area.m_bShowArea = false;
    area.Refresh();
    EXPECT_EQ(At(area.GetSurface()->copy(), 90, 30), GetSysColor(COLOR_BTNFACE));
}

TEST_F(SmallControls, AreaBoxPressesAndReportsItsClicks)
{
    CAreaPreviewStatic area;
    ASSERT_TRUE(area.Create(
        "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, CRect(10, 10, 190, 71), &form, IDC_AREA));
    area.m_bShowArea = true;
    area.m_nX2 = 360;
    // m_nX1 and m_nY1 stay at what the constructor leaves them.
    area.m_nY2 = 120;
    QWidget* widget = area.GetWidget();
    Mouse(widget, QEvent::MouseButtonPress, QPoint(50, 30));
    EXPECT_FALSE(area.m_bReleased);
    // While pressed, the left edge takes the shadow colour, and when released it is light again.
    EXPECT_EQ(At(*area.GetSurface(), 0, 30), GetSysColor(COLOR_3DSHADOW)) << "pressed: sunken";
    EXPECT_EQ(form.clicks, 0) << "a press alone is no click";
    Mouse(widget, QEvent::MouseButtonRelease, QPoint(50, 30));
    EXPECT_EQ(form.clicks, 1) << "the dialog hears BN_CLICKED when the button comes up";
    EXPECT_TRUE(area.m_bReleased);
    EXPECT_EQ(At(*area.GetSurface(), 0, 30), GetSysColor(COLOR_3DLIGHT)) << "released: raised";

    // A box that shows no area ignores the mouse but still reports the click.
    area.m_bShowArea = false;
    MouseClick(widget, QPoint(50, 30));
    EXPECT_TRUE(area.m_bReleased);
    EXPECT_EQ(form.clicks, 2);
}

TEST_F(SmallControls, FilterEditLetsItsModesCharactersThrough)
{
    struct Case {
        int mode;
        const char* typed;
        const char* kept;
    } cases[] = {
        { 0, "a1b2-09\t", "1209" }, { 1, "0123456", "1234" }, { 2, "Ab-(9)$#%.z ", "Ab-(9)$#z" },
        { 3, "1092 x5", "1925" }, { 4, "any #.!", "any #.!" }, { 3, "12\b3", "13" },
        { -1, "9a-", "" }, // a mode below 0 lets only backspace through
    };
    for (const Case& c : cases) {
        // Each case gets a fresh edit, so earlier text does not carry over. Destroying it at the
        // end frees IDC_DIGITS for the next case.
        CFilterEdit edit;
        ASSERT_TRUE(
            edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 100, 200, 124), &form, IDC_DIGITS));
        edit.SetFilterMode(c.mode);
        edit.SetFocus();
        Type(edit.GetWidget(), c.typed);
        CString text;
        // The text is read through the form by id, as a dialog would read it.
        form.GetDlgItemText(IDC_DIGITS, text);
        EXPECT_EQ(text, CString(c.kept)) << "mode " << c.mode << " typed " << c.typed;
        edit.DestroyWindow();
    }
    // Text set by the program is not filtered.
    CFilterEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 200, 124), &form, IDC_DIGITS));
    // SetWindowText puts "0x" in whole, although no filter mode has been set on this edit.
    edit.SetWindowText("0x");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString("0x"));
}

} // namespace
