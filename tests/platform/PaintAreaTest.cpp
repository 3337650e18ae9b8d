// While a window paints, every device context of it reaches only the area
// being painted, as a paint's DC on the desktop does: its erase, and a client
// DC that its paint makes (even one that selects no clip region), leave the
// rest of the window as it was.
#include "platform/ui/Wnd.h"
#include "tests/support/PersonInput.h"

#include <gtest/gtest.h>

#include <QImage>

namespace
{

constexpr COLORREF kBase = RGB(0, 0, 200);
constexpr COLORREF kErase = RGB(0, 160, 0);
constexpr COLORREF kPaint = RGB(200, 0, 0);

// Once armed, erases its whole client area through the DC it is given, and
// paints its whole right half through a client DC of its own.
class CPaintsEverywhereWnd : public CWnd
{
public:
    bool m_bArmed = false;
    void Fill(COLORREF color)
    {
        CClientDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, color);
    }
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        if (!m_bArmed)
            return TRUE;
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, kErase);
        return TRUE;
    }
    void OnPaint()
    {
        CPaintDC paint(this);
        if (!m_bArmed)
            return;
        CClientDC dc(this);
        dc.SelectClipRgn(nullptr);
        CRect client;
        GetClientRect(&client);
        client.left = client.Width() / 2;
        dc.FillSolidRect(&client, kPaint);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintsEverywhereWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

QRgb Rgb(COLORREF color)
{
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

TEST(PaintArea, TheEraseAndAClientDcOfAPaintReachOnlyThePaintedArea)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 240, nullptr, nullptr));
    CPaintsEverywhereWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 160), &frame, 100));
    person::Settle();
    // Outside a paint a client DC reaches the whole window.
    wnd.Fill(kBase);
    person::Settle();
    QImage screen = person::Screen(&wnd);
    ASSERT_EQ(screen.pixel(10, 10), Rgb(kBase));
    ASSERT_EQ(screen.pixel(190, 150), Rgb(kBase));

    // An area across the middle is painted again: its left part shows the
    // erase, its right part the paint, and nothing else changes.
    wnd.m_bArmed = true;
    wnd.InvalidateRect(CRect(80, 20, 120, 60));
    person::Settle();
    screen = person::Screen(&wnd);
    EXPECT_EQ(screen.pixel(90, 40), Rgb(kErase));
    EXPECT_EQ(screen.pixel(110, 40), Rgb(kPaint));
    const struct {
        int x, y;
        const char* where;
    } outside[] = {
        { 50, 40, "left of the area, where the erase filled" },
        { 150, 40, "right of the area, where the paint filled" },
        { 110, 100, "below the area" },
        { 110, 5, "above the area" },
        { 190, 150, "the far corner" },
    };
    // The screen shows only the area painted; the window's surface, which
    // shows wherever the window is next presented, must be untouched too.
    ASSERT_NE(wnd.GetSurface(), nullptr);
    const QImage surface = wnd.GetSurface()->copy();
    for (const auto& at : outside) {
        EXPECT_EQ(screen.pixel(at.x, at.y), Rgb(kBase)) << at.where;
        EXPECT_EQ(surface.pixel(at.x, at.y), Rgb(kBase)) << at.where << ", on the surface";
    }
    wnd.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace
