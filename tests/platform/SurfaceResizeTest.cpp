// What a window that paints itself shows where it drew nothing (its
// background), and after it shrinks and grows again:
// what it drew stays where it was, and the area it gets back shows its
// background until it paints there, never what it had before it shrank.
#include "platform/ui/Wnd.h"
#include "tests/support/PersonInput.h"

#include <gtest/gtest.h>

#include <QImage>

namespace
{

// Draws only when told, with a client DC; its paint and erase leave the
// surface as it is.
class CMarkedWnd : public CWnd
{
public:
    void Mark(const CRect& area, COLORREF color)
    {
        CClientDC dc(this);
        dc.FillSolidRect(&area, color);
    }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint() { CPaintDC dc(this); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMarkedWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

constexpr COLORREF kMark = RGB(200, 0, 0);

TEST(SurfaceResize, DrawingStaysAndTheAreaGotBackShowsTheBackground)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 240, nullptr, nullptr));
    CMarkedWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 160), &frame, 100));
    person::Settle();
    // Nothing painted it: the window shows its background colour.
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const QRgb background = qRgb(GetRValue(window), GetGValue(window), GetBValue(window));
    ASSERT_EQ(person::Screen(&wnd).pixel(100, 80), background);

    // Marks at the origin and over the whole far corner.
    wnd.Mark(CRect(0, 0, 20, 20), kMark);
    wnd.Mark(CRect(100, 80, 200, 160), kMark);
    person::Settle();

    auto resizeTo = [&](int cx, int cy) {
        wnd.MoveWindow(0, 0, cx, cy);
        person::Settle();
        return person::Screen(&wnd);
    };
    QImage screen = resizeTo(150, 120);
    EXPECT_EQ(screen.pixel(5, 5), qRgb(200, 0, 0));
    EXPECT_EQ(screen.pixel(105, 85), qRgb(200, 0, 0)) << "what is left of the far mark stays";

    // Back within the first size, across and then down: the part of the far
    // mark the window gave up comes back as background.
    screen = resizeTo(120, 150);
    EXPECT_EQ(screen.pixel(5, 5), qRgb(200, 0, 0));
    EXPECT_EQ(screen.pixel(110, 140), background);
    screen = resizeTo(200, 160);
    EXPECT_EQ(screen.pixel(5, 5), qRgb(200, 0, 0));
    EXPECT_EQ(screen.pixel(190, 150), background);
    EXPECT_EQ(screen.pixel(170, 100), background);

    // Larger than ever.
    screen = resizeTo(260, 200);
    EXPECT_EQ(screen.pixel(5, 5), qRgb(200, 0, 0));
    EXPECT_EQ(screen.pixel(170, 100), background);
    EXPECT_EQ(screen.pixel(255, 195), background);
    wnd.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace
