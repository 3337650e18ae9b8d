/*
 * Scroll bars that a surface widget draws for its window. Each bar turns clicks and drags into
 * WM_VSCROLL or WM_HSCROLL messages to the surface's owner, using the SCROLLINFO values the window
 * set. WindowScrollBars holds both bars' info, makes a bar on first need and lays the shown ones
 * beside the client area. After a click the thumb goes back to the stored nPos, so the window's
 * own handler decides where it lands. A gesture that acted ends with SB_ENDSCROLL on release.
 */
#include "platform/ui/WindowScrollBar.h"

#include "platform/ui/DocView.h"
#include "platform/ui/WndInternal.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

WindowScrollBar::WindowScrollBar(SurfaceWidget* surface, int nBar)
    : QScrollBar(nBar == SB_VERT ? Qt::Vertical : Qt::Horizontal, surface)
    , m_surface(surface)
    , m_nBar(nBar)
{
    // A bar is part of its window: clicking it leaves the focus where it is.
    setFocusPolicy(Qt::NoFocus);
    // Hidden until Layout shows it for a set m_shown flag.
    hide();
    QObject::connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { Acted(action); });
}

void WindowScrollBar::Acted(int action)
{
    UINT code;
    switch (action) {
    case SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case SliderToMinimum:
        code = SB_TOP;
        break;
    case SliderToMaximum:
        code = SB_BOTTOM;
        break;
    case SliderMove:
        // Only a drag of the thumb tracks; the window moves it otherwise.
        if (!isSliderDown())
            return;
        code = SB_THUMBTRACK;
        break;
    default:
        return;
    }
    m_scrolled = true;
    // The position Qt proposes is read before the thumb goes back to the window's nPos, and it
    // rides along with every code; only a drag keeps the thumb there.
    const int pos = sliderPosition();
    if (code != SB_THUMBTRACK)
        setSliderPosition(m_surface->ScrollBars().Info(m_nBar).nPos);
    Report(code, pos);
}

void WindowScrollBar::Report(UINT code, int pos)
{
    CWnd* owner = m_surface->Owner();
    if (!owner || !owner->m_hWnd)
        return;
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)
        m_surface->ScrollBars().Info(m_nBar).nTrackPos = pos;
    // The code is the low word and the position the high word, cut to 16 bits (70000 arrives as
    // 4464); nTrackPos keeps the whole value for a track.
    owner->SendMessage(m_nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(WORD(code), WORD(pos)), 0);
}

void WindowScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    const bool dragging = isSliderDown();
    const int track = sliderPosition();
    // The owner's handler may destroy the bar while messages are sent, so each step after the base
    // call checks it still exists.
    QPointer<WindowScrollBar> alive(this);
    QScrollBar::mouseReleaseEvent(event);
    if (!alive || !m_scrolled)
        return;
    m_scrolled = false;
    // A drag ends where the thumb was let go; every gesture ends with
    // SB_ENDSCROLL.
    if (dragging)
        Report(SB_THUMBPOSITION, track);
    // Sending SB_THUMBPOSITION may itself have destroyed the bar.
    if (alive)
        Report(SB_ENDSCROLL, 0);
}

bool WindowScrollBar::event(QEvent* event)
{
    // Ignored, the wheel goes on to the parent widgets, which scroll.
    if (event->type() == QEvent::Wheel) {
        event->ignore();
        return false;
    }
    return QScrollBar::event(event);
}

void WindowScrollBar::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted with no menu: neither Qt's own scroll menu nor the window under it sees the click.
    event->accept();
}

WindowScrollBars::WindowScrollBars(SurfaceWidget* surface)
    : m_surface(surface)
{
}

WindowScrollBar* WindowScrollBars::Bar(int nBar)
{
    // The vertical bar sits at index 1 and the horizontal at 0; any nBar other than SB_VERT makes
    // a horizontal bar.
    WindowScrollBar*& bar = m_bars[Index(nBar)];
    if (!bar)
        bar = new WindowScrollBar(m_surface, nBar == SB_VERT ? SB_VERT : SB_HORZ);
    return bar;
}

bool WindowScrollBars::Needed(int nBar) const
{
    const SCROLLINFO& si = m_info[Index(nBar)];
    // With nMin 0, nMax 99 and nPage 10 the last position is 90, so the bar is needed; with nPage
    // 100 it is 0 and it is not.
    const int maxPos = si.nPage > 0 ? si.nMax - int(si.nPage) + 1 : si.nMax;
    return maxPos > si.nMin;
}

bool WindowScrollBars::Show(int nBar, bool show)
{
    bool& shown = m_shown[Index(nBar)];
    // Layout runs only when the shown state changes; the return value says whether it did.
    if (shown == show)
        return false;
    shown = show;
    Layout();
    return true;
}

void WindowScrollBars::Apply(int nBar)
{
    const SCROLLINFO& si = Info(nBar);
    WindowScrollBar* bar = Bar(nBar);
    const int page = int(si.nPage);
    const int maxPos = page > 0 ? si.nMax - page + 1 : si.nMax;
    // The window hears of its own settings through its return values only.
    QSignalBlocker block(bar);
    // The range never falls below nMin, and a page of 0 becomes a step of 1.
    bar->setRange(si.nMin, std::max(si.nMin, maxPos));
    bar->setPageStep(std::max(page, 1));
    bar->setSingleStep(1);
    // During a drag the thumb stays under the mouse rather than jumping to nPos.
    if (!bar->isSliderDown())
        bar->setValue(si.nPos);
    bar->setEnabled(Needed(nBar));
}

QRect WindowScrollBars::ClientRect(const QRect& whole) const
{
    QRect r = whole;
    if (m_shown[1])
        r.setRight(r.right() - GetSystemMetrics(SM_CXVSCROLL));
    if (m_shown[0])
        r.setBottom(r.bottom() - GetSystemMetrics(SM_CYHSCROLL));
    // A window narrower or shorter than a bar gets an empty client area, not a negative one.
    if (r.width() < 0)
        r.setWidth(0);
    if (r.height() < 0)
        r.setHeight(0);
    return r;
}

void WindowScrollBars::Layout()
{
    const QRect whole = m_surface->rect();
    const QRect client = ClientRect(whole);
    // A bar once made is still placed while hidden, so showing it again needs no new geometry.
    if (m_shown[1] || m_bars[1]) {
        WindowScrollBar* v = Bar(SB_VERT);
        v->setGeometry(client.right() + 1, 0, whole.right() - client.right(), client.height());
        v->setVisible(m_shown[1]);
    }
    if (m_shown[0] || m_bars[0]) {
        WindowScrollBar* h = Bar(SB_HORZ);
        h->setGeometry(0, client.bottom() + 1, client.width(), whole.bottom() - client.bottom());
        h->setVisible(m_shown[0]);
    }
    // The square where both bars meet is the bars' colour.
    const bool corner = m_shown[0] && m_shown[1];
    if (corner && !m_corner) {
        m_corner = new QWidget(m_surface);
        m_corner->setAutoFillBackground(true);
        m_corner->setBackgroundRole(QPalette::Button);
    }
    if (m_corner) {
        m_corner->setGeometry(client.right() + 1, client.bottom() + 1, whole.right() - client.right(),
            whole.bottom() - client.bottom());
        m_corner->setVisible(corner);
    }
}
