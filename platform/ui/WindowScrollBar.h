// The scroll bars of a window that paints itself. They lie along the
// window's right and bottom edges, outside its client area, show while their
// range needs them (or while the window asks for them), and tell the window
// what the mouse does to them as WM_VSCROLL and WM_HSCROLL with the standard
// codes. The window moves the thumb itself (SetScrollPos, SetScrollInfo);
// only a drag moves it here, to the track position.
#pragma once

#include "platform/ui/Wnd.h"

#include <QRect>
#include <QScrollBar>

class SurfaceWidget;

class WindowScrollBar : public QScrollBar
{
public:
    WindowScrollBar(SurfaceWidget* surface, int nBar);

protected:
    // The wheel over a bar turns for the window, as over its client area.
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Acted(int action);
    void Report(UINT code, int pos);
    SurfaceWidget* m_surface;
    int m_nBar;
    bool m_scrolled = false; // since the button went down
};

// Both bars of a window, their settings and the corner between them.
class WindowScrollBars
{
public:
    explicit WindowScrollBars(SurfaceWidget* surface);
    SCROLLINFO& Info(int nBar) { return m_info[Index(nBar)]; }
    bool Shown(int nBar) const { return m_shown[Index(nBar)]; }
    // Whether the range is larger than the page, so that there is
    // something to scroll.
    bool Needed(int nBar) const;
    // Shows or hides a bar; gives whether that changed.
    bool Show(int nBar, bool show);
    // Puts the settings on the bar; a shown bar with nothing to scroll is
    // disabled.
    void Apply(int nBar);
    // The area of `whole` (the window) that the bars leave.
    QRect ClientRect(const QRect& whole) const;
    void Layout();

private:
    static int Index(int nBar) { return nBar == SB_VERT ? 1 : 0; }
    WindowScrollBar* Bar(int nBar);
    SurfaceWidget* m_surface;
    WindowScrollBar* m_bars[2] = {};
    QWidget* m_corner = nullptr;
    SCROLLINFO m_info[2] = {};
    bool m_shown[2] = {};
};
