// Scroll bars of a window that paints itself.
#include "platform/ui/WndInternal.h"

#include <algorithm>

namespace
{

// Any bar but SB_VERT maps to WS_HSCROLL; the callers here pass only SB_HORZ or SB_VERT.
DWORD BarStyle(int nBar)
{
    return nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// A bar that came or went changes the client area: the window hears its new
// size and paints the area again, as after any resize.
void ClientAreaChanged(CWnd* wnd, SurfaceWidget* surface)
{
    // The size is read after the bar changed, so WM_SIZE carries the client area left beside the
    // bars, each side cut to 16 bits.
    surface->SetErase(true);
    surface->update();
    const QSize size = surface->ClientRect().size();
    wnd->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(size.width()), WORD(size.height())));
}

} // namespace

// Fields are merged by mask bit into the stored SCROLLINFO, then the position is clamped, and on a
// range or page change the bar is shown or hidden. The redraw flag is not read.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL)
{
    if ((nBar != SB_HORZ && nBar != SB_VERT) || !lpScrollInfo)
        return FALSE;
    auto* surface = dynamic_cast<SurfaceWidget*>(m_pWidget);
    if (!surface)
        return FALSE;
    WindowScrollBars& bars = surface->ScrollBars();
    SCROLLINFO& si = bars.Info(nBar);
    const UINT mask = lpScrollInfo->fMask;
    if (mask & SIF_RANGE) {
        si.nMin = lpScrollInfo->nMin;
        // An inverted range is lifted: nMin 10 with nMax 5 stores nMax as 10.
        si.nMax = std::max(lpScrollInfo->nMin, lpScrollInfo->nMax);
    }
    if (mask & SIF_PAGE)
        si.nPage = lpScrollInfo->nPage;
    if (mask & SIF_POS)
        si.nPos = lpScrollInfo->nPos;
    // The position stays within what the range and page allow.
    int maxPos = si.nPage > 0 ? si.nMax - int(si.nPage) + 1 : si.nMax;
    // Range 0 to 99 with page 10 gives maxPos 90, so a position of 95 becomes 90 and -3 becomes 0.
    // A page wider than the range gives a maxPos below nMin, which pins the position at nMin.
    si.nPos = std::max(si.nMin, std::min(si.nPos, std::max(si.nMin, maxPos)));
    // A new range or page shows the bar when there is something to scroll
    // and takes it away when not (or only disables it, when asked to).
    bool changed = false;
    if (mask & (SIF_RANGE | SIF_PAGE)) {
        const bool show = bars.Needed(nBar) || ((mask & SIF_DISABLENOSCROLL) != 0);
        m_dwStyle = show ? (m_dwStyle | BarStyle(nBar)) : (m_dwStyle & ~BarStyle(nBar));
        // Only a change of visibility, as Show reports it, gives the client area a new size.
        changed = bars.Show(nBar, show);
    }
    bars.Apply(nBar);
    if (changed)
        ClientAreaChanged(this, surface);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const
{
    auto* surface = dynamic_cast<SurfaceWidget*>(m_pWidget);
    if ((nBar != SB_HORZ && nBar != SB_VERT) || !lpScrollInfo || !surface)
        return FALSE;
    const SCROLLINFO& si = surface->ScrollBars().Info(nBar);
    // fMask becomes nMask, and fields outside it keep what the caller had in them.
    lpScrollInfo->fMask = nMask;
    if (nMask & SIF_RANGE) {
        lpScrollInfo->nMin = si.nMin;
        lpScrollInfo->nMax = si.nMax;
    }
    if (nMask & SIF_PAGE)
        lpScrollInfo->nPage = si.nPage;
    if (nMask & SIF_POS)
        lpScrollInfo->nPos = si.nPos;
    if (nMask & SIF_TRACKPOS)
        lpScrollInfo->nTrackPos = si.nTrackPos;
    return TRUE;
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    int old = GetScrollPos(nBar);
    SCROLLINFO si { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0 };
    SetScrollInfo(nBar, &si, bRedraw);
    return old;
}

int CWnd::GetScrollPos(int nBar) const
{
    SCROLLINFO si {};
    return GetScrollInfo(nBar, &si, SIF_POS) ? si.nPos : 0;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    // Going through SetScrollInfo, a new range also clamps the position and may show or hide the
    // bar.
    SCROLLINFO si { sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0 };
    SetScrollInfo(nBar, &si, bRedraw);
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const
{
    SCROLLINFO si {};
    GetScrollInfo(nBar, &si, SIF_RANGE);
    if (lpMinPos)
        *lpMinPos = si.nMin;
    if (lpMaxPos)
        *lpMaxPos = si.nMax;
}

int CWnd::GetScrollLimit(int nBar) const
{
    SCROLLINFO si {};
    if (!GetScrollInfo(nBar, &si, SIF_RANGE | SIF_PAGE))
        return 0;
    // This is the same bound as the clamp in SetScrollInfo: 0 to 99 with page 10 gives 90, and a
    // zero page gives nMax.
    return std::max(si.nMin, si.nPage > 0 ? si.nMax - int(si.nPage) + 1 : si.nMax);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    auto* surface = dynamic_cast<SurfaceWidget*>(m_pWidget);
    if (!surface)
        return;
    bool changed = false;
    // SB_BOTH selects both bars. Unlike SetScrollInfo, the bar follows bShow whether or not there
    // is anything to scroll.
    for (int bar : { SB_HORZ, SB_VERT }) {
        if (nBar != UINT(bar) && nBar != UINT(SB_BOTH))
            continue;
        m_dwStyle = bShow ? (m_dwStyle | BarStyle(bar)) : (m_dwStyle & ~BarStyle(bar));
        // Show stands before the ||, so it runs for both bars even after the first one changed.
        changed = surface->ScrollBars().Show(bar, bShow) || changed;
        surface->ScrollBars().Apply(bar);
    }
    if (changed)
        ClientAreaChanged(this, surface);
}
