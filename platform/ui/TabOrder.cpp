#include "platform/ui/TabOrder.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WndInternal.h"

#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{

// A dialog inside a window (a property sheet, its pages, a page's pane) is
// a holder of controls even when it is made with WS_TABSTOP, as is a window
// that is no tab stop and holds windows: the walk goes into it, and it is
// no stop itself.
bool HoldsControls(const CWnd* wnd)
{
    return (wnd->GetExStyle() & WS_EX_CONTROLPARENT) || !(wnd->GetStyle() & WS_TABSTOP)
        || dynamic_cast<const CDialog*>(wnd) || dynamic_cast<const CPropertySheet*>(wnd);
}

bool IsTabStop(const CWnd* wnd)
{
    return (wnd->GetStyle() & WS_TABSTOP) && wnd->IsWindowEnabled() && !HoldsControls(wnd);
}

// Whether a person reading a window meets `next` after `window` (places in
// their parent): along a row to the right, down to a later row, or, where
// `columns`, up into a column right of it.
bool ReadsAfter(const QRect& window, const QRect& next, bool columns)
{
    const int overlap = std::min(window.bottom(), next.bottom()) - std::max(window.top(), next.top()) + 1;
    if (2 * overlap >= std::min(window.height(), next.height()))
        return next.left() > window.left();
    return next.top() > window.top() || (columns && next.left() > window.right());
}

// The windows of one parent in the order a person reads them: in the order
// of their windows (a template's order) where that reads on, row by row or
// column by column, and a window that would go back (a pane made after the
// template, a control the code moved) before the first window that lies
// after it row by row.
void ReadingOrder(std::vector<std::pair<CWnd*, QRect>>& windows)
{
    std::vector<std::pair<CWnd*, QRect>> ordered;
    ordered.reserve(windows.size());
    for (const auto& window : windows) {
        auto at = ordered.end();
        if (!ordered.empty() && !ReadsAfter(ordered.back().second, window.second, true))
            at = std::find_if(ordered.begin(), ordered.end(),
                [&](const auto& placed) { return ReadsAfter(window.second, placed.second, false); });
        ordered.insert(at, window);
    }
    windows = std::move(ordered);
}

// The shown windows inside `parent`, each before the windows it holds.
// Windows of their own (pop-ups an inner window owns) are not inside.
void Collect(const CWnd* parent, std::vector<const CWnd*>& out)
{
    if (!parent->GetWidget())
        return;
    std::vector<std::pair<CWnd*, QRect>> windows;
    for (QObject* object : parent->GetWidget()->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        CWnd* child = widget ? WndOfWidget(widget) : nullptr;
        if (!child || child == parent || child->GetWidget() != widget || widget->isWindow()
            || widget->isHidden())
            continue;
        windows.emplace_back(child, widget->geometry());
    }
    ReadingOrder(windows);
    for (const auto& [child, place] : windows) {
        out.push_back(child);
        if (HoldsControls(child) && child->IsWindowEnabled())
            Collect(child, out);
    }
}

CWnd* TopLevelOf(CWnd* wnd)
{
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    if (!widget)
        return nullptr;
    CWnd* top = WndOfWidget(widget->window());
    return top && top->GetWidget() == widget->window() ? top : nullptr;
}

} // namespace

CWnd* NextTabStop(const CWnd* root, const CWnd* from, bool previous)
{
    if (!root)
        return nullptr;
    std::vector<const CWnd*> windows;
    Collect(root, windows);
    const int count = int(windows.size());
    // The focus may be in a part of a control, or in a window that is no
    // stop (an in-place editor): it counts from the nearest window of the
    // walk that holds it.
    int at = count;
    for (const CWnd* w = from; w && w != root && at == count; w = w->GetParent())
        at = int(std::find(windows.begin(), windows.end(), w) - windows.begin());
    for (int step = 1; step <= count; ++step) {
        const int i = at == count ? (previous ? count - step : step - 1)
                                  : ((at + (previous ? -step : step)) % count + count) % count;
        if (IsTabStop(windows[size_t(i)]))
            return const_cast<CWnd*>(windows[size_t(i)]);
    }
    return nullptr;
}

void FocusTabStop(CWnd* control, bool previous)
{
    const Qt::FocusReason reason = previous ? Qt::BacktabFocusReason : Qt::TabFocusReason;
    SetFocusFrom(control, reason);
    switch (KindOf(control)) {
    case WndKind::IpAddress:
        // Into its first part, that part's number selected.
        control->SendMessage(IPM_SETFOCUS, 0);
        break;
    case WndKind::Edit:
        control->SendMessage(EM_SETSEL, 0, -1);
        break;
    default:
        break;
    }
}

bool MoveFocusByTab(CWnd* from, bool previous)
{
    CWnd* next = NextTabStop(TopLevelOf(from), from, previous);
    if (!next)
        return false;
    FocusTabStop(next, previous);
    return true;
}

void DialogTabKey(CWnd* focus, bool previous)
{
    MSG msg { focus->m_hWnd, WM_KEYDOWN, VK_TAB, 1, 0, { 0, 0 } };
    const UINT code = UINT(focus->SendMessage(WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&msg)));
    if (!focus->m_hWnd)
        return;
    if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))
        focus->SendMessage(WM_KEYDOWN, VK_TAB, 1);
    else
        MoveFocusByTab(focus, previous);
}
