// The scroll bars of a window that paints itself, used with the mouse as a
// person uses them: they show while their range needs them and take their
// room from the client area, and their arrows, trough, thumb and the wheel
// reach the window as WM_VSCROLL, WM_HSCROLL and WM_MOUSEWHEEL with the
// standard codes.
#include "platform/ui/Controls.h"
#include "platform/ui/DocView.h"
#include "platform/ui/Wnd.h"
#include "tests/support/PersonInput.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct Scroll {
    UINT message;
    UINT code;
    int pos;
};

// A window that scrolls as most do: a line is 1, a page the bar's page, a
// drag goes where the thumb is.
class CScrolledWnd : public CWnd
{
public:
    std::vector<Scroll> m_scrolls;
    std::vector<std::pair<UINT, short>> m_wheels;
    std::vector<CSize> m_sizes;

    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
    {
        Scrolled(WM_VSCROLL, SB_VERT, nSBCode, int(nPos));
    }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
    {
        Scrolled(WM_HSCROLL, SB_HORZ, nSBCode, int(nPos));
    }
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint)
    {
        m_wheels.emplace_back(nFlags, zDelta);
        return TRUE;
    }
    void OnSize(UINT, int cx, int cy) { m_sizes.emplace_back(cx, cy); }

private:
    void Scrolled(UINT message, int nBar, UINT code, int pos)
    {
        m_scrolls.push_back({ message, code, pos });
        SCROLLINFO si { sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0 };
        GetScrollInfo(nBar, &si);
        int target = si.nPos;
        switch (code) {
        case SB_LINEUP:
            --target;
            break;
        case SB_LINEDOWN:
            ++target;
            break;
        case SB_PAGEUP:
            target -= int(si.nPage);
            break;
        case SB_PAGEDOWN:
            target += int(si.nPage);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            target = si.nTrackPos;
            break;
        default:
            return;
        }
        SetScrollPos(nBar, target);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScrolledWnd, CWnd)
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_SIZE()
END_MESSAGE_MAP()

class ScrollBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 240, nullptr, nullptr));
        ASSERT_TRUE(m_wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
            CRect(20, 20, 220, 180), &m_frame, 100));
        person::Settle();
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        m_frame.DestroyWindow();
    }
    CRect Client()
    {
        CRect client;
        m_wnd.GetClientRect(&client);
        return client;
    }
    void SetRange(int nBar, int max, UINT page)
    {
        SCROLLINFO si { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, max, page, 0, 0 };
        m_wnd.SetScrollInfo(nBar, &si);
        person::Settle();
    }
    // What the window heard since the last call.
    std::vector<Scroll> Heard()
    {
        std::vector<Scroll> heard;
        heard.swap(m_wnd.m_scrolls);
        return heard;
    }
    CWnd m_frame;
    CScrolledWnd m_wnd;
};

std::vector<UINT> Codes(const std::vector<Scroll>& scrolls)
{
    std::vector<UINT> codes;
    for (const Scroll& s : scrolls)
        codes.push_back(s.code);
    return codes;
}

TEST_F(ScrollBarTest, BarsComeWithTheirRangeAndTakeTheirRoomFromTheClientArea)
{
    EXPECT_EQ(Client(), CRect(0, 0, 200, 160)) << "nothing to scroll, no bars";
    EXPECT_TRUE(person::ScrollBar(&m_wnd, SB_VERT).bar.IsRectEmpty());

    SetRange(SB_VERT, 99, 10);
    const int thick = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(Client(), CRect(0, 0, 200 - thick, 160));
    ASSERT_FALSE(m_wnd.m_sizes.empty());
    EXPECT_EQ(m_wnd.m_sizes.back(), CSize(200 - thick, 160)) << "the window hears of its smaller client area";
    EXPECT_EQ(person::ScrollBar(&m_wnd, SB_VERT).bar, CRect(200 - thick, 0, 200, 160));
    EXPECT_TRUE(m_wnd.GetStyle() & WS_VSCROLL);

    SetRange(SB_HORZ, 499, 100);
    EXPECT_EQ(Client(), CRect(0, 0, 200 - thick, 160 - thick));
    EXPECT_EQ(person::ScrollBar(&m_wnd, SB_HORZ).bar, CRect(0, 160 - thick, 200 - thick, 160));
    EXPECT_EQ(person::ScrollBar(&m_wnd, SB_VERT).bar, CRect(200 - thick, 0, 200, 160 - thick));

    // The bars are drawn: the thumb differs from the trough, and neither is
    // left unpainted.
    // (The screen of a window shows what lies on its client area from its
    // origin on, so the frame's picture is read at the window's offset.)
    const QImage screen = person::Screen(&m_frame);
    CRect thumb = person::ScrollBar(&m_wnd, SB_VERT).thumb;
    CRect down = person::ScrollBar(&m_wnd, SB_VERT).lineDown;
    thumb.OffsetRect(20, 20);
    down.OffsetRect(20, 20);
    const QRgb atThumb = screen.pixel(thumb.CenterPoint().x, thumb.CenterPoint().y);
    const QRgb belowThumb = screen.pixel(thumb.CenterPoint().x, thumb.bottom + 10);
    EXPECT_NE(atThumb, belowThumb);
    EXPECT_NE(belowThumb, qRgb(0, 0, 0));
    EXPECT_NE(screen.pixel(down.left + 1, down.top + 1), qRgb(0, 0, 0));

    // A range that fits takes the bar away again; ShowScrollBar shows it
    // anyway, disabled, and hides it.
    SetRange(SB_HORZ, 99, 200);
    EXPECT_EQ(Client(), CRect(0, 0, 200 - thick, 160));
    EXPECT_FALSE(m_wnd.GetStyle() & WS_HSCROLL);
    m_wnd.ShowScrollBar(SB_HORZ, TRUE);
    EXPECT_EQ(Client(), CRect(0, 0, 200 - thick, 160 - thick));
    m_wnd.ShowScrollBar(SB_BOTH, FALSE);
    EXPECT_EQ(Client(), CRect(0, 0, 200, 160));
    EXPECT_EQ(m_wnd.m_sizes.back(), CSize(200, 160));
}

TEST_F(ScrollBarTest, ArrowsTroughAndThumbSendTheStandardCodes)
{
    SetRange(SB_VERT, 99, 10);
    SetRange(SB_HORZ, 99, 20);
    const person::ScrollBarParts vert = person::ScrollBar(&m_wnd, SB_VERT);

    person::Click(&m_wnd, vert.lineDown.CenterPoint());
    std::vector<Scroll> heard = Heard();
    EXPECT_EQ(Codes(heard), (std::vector<UINT> { SB_LINEDOWN, SB_ENDSCROLL }));
    EXPECT_EQ(m_wnd.GetScrollPos(SB_VERT), 1);
    person::Click(&m_wnd, vert.lineUp.CenterPoint());
    EXPECT_EQ(Codes(Heard()), (std::vector<UINT> { SB_LINEUP, SB_ENDSCROLL }));
    EXPECT_EQ(m_wnd.GetScrollPos(SB_VERT), 0);

    // The trough below the thumb pages down.
    person::Click(&m_wnd, CPoint(vert.thumb.CenterPoint().x, vert.thumb.bottom + 5));
    EXPECT_EQ(Codes(Heard()), (std::vector<UINT> { SB_PAGEDOWN, SB_ENDSCROLL }));
    EXPECT_EQ(m_wnd.GetScrollPos(SB_VERT), 10);

    // A drag of the thumb to the end tracks on the way, ends at the last
    // position and ends the gesture.
    const person::ScrollBarParts moved = person::ScrollBar(&m_wnd, SB_VERT);
    person::Drag(
        &m_wnd, moved.thumb.CenterPoint(), CPoint(moved.thumb.CenterPoint().x, moved.bar.bottom + 40));
    heard = Heard();
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front().code, UINT(SB_THUMBTRACK));
    EXPECT_EQ(heard.front().message, UINT(WM_VSCROLL));
    EXPECT_EQ(heard[heard.size() - 2].code, UINT(SB_THUMBPOSITION));
    EXPECT_EQ(heard[heard.size() - 2].pos, 90);
    EXPECT_EQ(heard.back().code, UINT(SB_ENDSCROLL));
    EXPECT_EQ(m_wnd.GetScrollPos(SB_VERT), 90);
    EXPECT_EQ(
        person::ScrollBar(&m_wnd, SB_VERT).thumb.bottom, person::ScrollBar(&m_wnd, SB_VERT).lineDown.top)
        << "the thumb shows at the end";

    // The horizontal bar's arrows speak WM_HSCROLL.
    const person::ScrollBarParts horz = person::ScrollBar(&m_wnd, SB_HORZ);
    person::Click(&m_wnd, horz.lineDown.CenterPoint());
    heard = Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().message, UINT(WM_HSCROLL));
    EXPECT_EQ(Codes(heard), (std::vector<UINT> { SB_LINERIGHT, SB_ENDSCROLL }));
    EXPECT_EQ(m_wnd.GetScrollPos(SB_HORZ), 1);
}

TEST_F(ScrollBarTest, TheWheelTurnsForTheWindowOverItsBarsAndSidewaysAsShift)
{
    SetRange(SB_VERT, 99, 10);
    person::Wheel(&m_wnd, person::Middle(&m_wnd), -1);
    person::Wheel(&m_wnd, person::ScrollBar(&m_wnd, SB_VERT).thumb.CenterPoint(), 2);
    person::Wheel(&m_wnd, person::Middle(&m_wnd), 1, Qt::ShiftModifier);
    person::Wheel(&m_wnd, person::Middle(&m_wnd), -1, Qt::NoModifier, Qt::Horizontal);
    ASSERT_EQ(m_wnd.m_wheels.size(), 4u);
    EXPECT_EQ(m_wnd.m_wheels[0], std::make_pair(UINT(0), short(-120)));
    EXPECT_EQ(m_wnd.m_wheels[1], std::make_pair(UINT(0), short(240))) << "over the bar, for the window";
    EXPECT_EQ(m_wnd.m_wheels[2], std::make_pair(UINT(MK_SHIFT), short(120)));
    EXPECT_EQ(m_wnd.m_wheels[3], std::make_pair(UINT(MK_SHIFT), short(-120))) << "sideways";
    EXPECT_TRUE(Heard().empty()) << "the bar itself does not move";
    EXPECT_EQ(m_wnd.GetScrollPos(SB_VERT), 0);
}

// The wheel over a control whose value it turns (a list, a slider) is the
// window's while the control has no focus: the window around it hears it,
// through a plain window between them too, and the value stays. With the
// focus the control takes it.
TEST_F(ScrollBarTest, TheWheelTurnsAControlsValueOnlyWhenItHasTheFocus)
{
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 190, 150), &m_wnd, 101));
    CComboBox list;
    ASSERT_TRUE(list.Create(
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, CRect(10, 10, 120, 110), &pane, 102));
    for (const char* day : { "Monday", "Tuesday", "Wednesday" })
        list.AddString(day);
    list.SetCurSel(0);
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 60, 170, 90), &pane, 103));
    slider.SetRange(0, 10);
    slider.SetPos(5);
    pane.SetFocus();
    person::Settle();
    struct Case {
        const char* what;
        CWnd* control;
        std::function<int()> value;
    } cases[] = {
        { "list", &list, [&] { return list.GetCurSel(); } },
        { "slider", &slider, [&] { return slider.GetPos(); } },
        { "plain window", &pane, [] { return 0; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = c.value();
        const size_t heard = m_wnd.m_wheels.size();
        person::Wheel(c.control, CPoint(5, 5), -2);
        EXPECT_EQ(c.value(), before) << "the value stays";
        ASSERT_EQ(m_wnd.m_wheels.size(), heard + 1) << "the window around it hears the wheel";
        EXPECT_EQ(m_wnd.m_wheels.back().second, short(-240));
    }
    for (const Case& c : { cases[0], cases[1] }) {
        SCOPED_TRACE(std::string(c.what) + " with the focus");
        c.control->SetFocus();
        person::Settle();
        const int before = c.value();
        const size_t heard = m_wnd.m_wheels.size();
        person::Wheel(c.control, CPoint(5, 5), -1);
        EXPECT_NE(c.value(), before) << "the control takes the wheel";
        EXPECT_EQ(m_wnd.m_wheels.size(), heard) << "the window does not hear it";
    }
}

} // namespace
