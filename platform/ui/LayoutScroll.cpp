// Content laid out for more room than the screen gives its window: the main
// window's panes on a small screen, a dialog wider or taller than the screen
// at a large scale. The window shows what fits and scrolls the rest in.
#include "platform/ui/WndInternal.h"

#include "platform/ui/ListCtrl.h"
#include "platform/ui/TabCtrl.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

SurfaceWidget* SurfaceOf(const CWnd* wnd)
{
    return wnd ? dynamic_cast<SurfaceWidget*>(wnd->GetWidget()) : nullptr;
}

QSize LayoutOf(const CWnd* wnd)
{
    const SurfaceWidget* surface = SurfaceOf(wnd);
    return surface ? surface->LayoutSize() : QSize();
}

void Scroll(CWnd* wnd, int nBar, UINT code, bool* moved)
{
    SCROLLINFO si {};
    if (!wnd->GetScrollInfo(nBar, &si, SIF_ALL))
        return;
    constexpr int kLine = 20;
    int pos = si.nPos;
    switch (code) {
    case SB_LINEUP:
        pos -= kLine;
        break;
    case SB_LINEDOWN:
        pos += kLine;
        break;
    case SB_PAGEUP:
        pos -= int(si.nPage);
        break;
    case SB_PAGEDOWN:
        pos += int(si.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        pos = si.nTrackPos;
        break;
    case SB_TOP:
        pos = si.nMin;
        break;
    case SB_BOTTOM:
        pos = si.nMax;
        break;
    default:
        return;
    }
    if (wnd->SetScrollPos(nBar, pos) != wnd->GetScrollPos(nBar))
        *moved = true;
}

} // namespace

void FitLayoutScrollBars(CWnd* wnd)
{
    const QSize layout = LayoutOf(wnd);
    if (layout.isEmpty())
        return;
    QWidget* widget = wnd->GetWidget();
    // At a fractional scale the desktop rounds the window to the screen's
    // pixels by where it lies, and may give it a pixel less than it asked
    // for: it asks for a pixel more, or the layout ends a pixel short and
    // shows a bar it does not need (whether it does depends on where and
    // when the window manager places the window).
    const qreal ratio = widget->devicePixelRatioF();
    const int spare = ratio != std::floor(ratio) ? 1 : 0;
    // A size the desktop gave (the person drags the frame) is kept: the
    // bars are laid out inside it. Grown, the window would fight the drag,
    // which the window manager holds, and show what it no longer has.
    const SurfaceWidget* surface = SurfaceOf(wnd);
    const bool grow = widget->isWindow() && !(surface && surface->SizeGiven());
    // Two rounds: the one bar takes room that the other may then need.
    for (int round = 0; round < 2; ++round) {
        RECT client;
        wnd->GetClientRect(&client);
        // A bar is given its room beside the layout where the screen has
        // it, so that it costs no scrolling the other way.
        if (grow && (wnd->GetStyle() & WS_VSCROLL) && client.right < layout.width()) {
            GrowTopLevel(
                widget, QSize(layout.width() + widget->width() - client.right + spare, widget->height()));
            wnd->GetClientRect(&client);
        }
        if (grow && (wnd->GetStyle() & WS_HSCROLL) && client.bottom < layout.height()) {
            GrowTopLevel(
                widget, QSize(widget->width(), layout.height() + widget->height() - client.bottom + spare));
            wnd->GetClientRect(&client);
        }
        SCROLLINFO vertical { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, layout.height() - 1,
            UINT(std::max<LONG>(client.bottom, 0)), 0, 0 };
        wnd->SetScrollInfo(SB_VERT, &vertical);
        SCROLLINFO horizontal { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, layout.width() - 1,
            UINT(std::max<LONG>(client.right, 0)), 0, 0 };
        wnd->SetScrollInfo(SB_HORZ, &horizontal);
    }
}

QSize LayoutShort(const CWnd* wnd)
{
    const QSize layout = LayoutOf(wnd);
    if (layout.isEmpty())
        return {};
    RECT client;
    wnd->GetClientRect(&client);
    return { std::max<int>(0, layout.width() - client.right),
        std::max<int>(0, layout.height() - client.bottom) };
}

QPoint LayoutScrolled(const CWnd* wnd)
{
    const QSize shortBy = LayoutShort(wnd);
    return { shortBy.width() ? wnd->GetScrollPos(SB_HORZ) : 0,
        shortBy.height() ? wnd->GetScrollPos(SB_VERT) : 0 };
}

bool LayoutScrollMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, bool* moved)
{
    *moved = false;
    if (LayoutOf(wnd).isEmpty())
        return false;
    if ((message == WM_VSCROLL || message == WM_HSCROLL) && lParam == 0) {
        Scroll(wnd, message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam), moved);
        return true;
    }
    if (message == WM_MOUSEWHEEL && (wnd->GetStyle() & WS_VSCROLL)) {
        const int notches = SHORT(HIWORD(wParam)) / 120;
        for (int i = 0; i < 3 * std::abs(notches); ++i)
            Scroll(wnd, SB_VERT, notches > 0 ? SB_LINEUP : SB_LINEDOWN, moved);
        return true;
    }
    return false;
}

void ShowLayoutPart(CWnd* wnd)
{
    SurfaceWidget* surface = SurfaceOf(wnd);
    if (!surface)
        return;
    const QPoint scrolled = LayoutScrolled(wnd);
    const QPoint by = surface->LayoutShown() - scrolled;
    if (by.isNull())
        return;
    surface->LayoutShown() = scrolled;
    // The window's controls, not its scroll bars nor what the layer draws
    // over it.
    for (QObject* o : surface->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        const CWnd* control = child ? WndOfWidget(child) : nullptr;
        if (!control || control == wnd || control->GetWidget() != child || child->isWindow())
            continue;
        child->move(child->pos() + by);
    }
    surface->SetErase(true);
    surface->update();
}

namespace
{

// The part of a control that shows where its focus is: the focused row of
// a list (a tree is one), the selected tab of a tab control; else the whole
// control. In the control's own coordinates.
QRect FocusPart(CWnd* control)
{
    QWidget* widget = control->GetWidget();
    const QRect whole(QPoint(0, 0), widget->size());
    RECT part {};
    bool found = false;
    if (auto* list = dynamic_cast<CListCtrl*>(control)) {
        int row = list->GetNextItem(-1, LVNI_FOCUSED);
        if (row < 0)
            row = list->GetNextItem(-1, LVNI_SELECTED);
        found = row >= 0 && list->GetItemRect(row, &part, LVIR_BOUNDS);
    } else if (KindOf(control) == WndKind::TabCtrl) {
        const int tab = int(control->SendMessage(TCM_GETCURSEL));
        found
            = tab >= 0 && control->SendMessage(TCM_GETITEMRECT, WPARAM(tab), reinterpret_cast<LPARAM>(&part));
    }
    if (!found)
        return whole;
    const QRect shown = QRect(QPoint(part.left, part.top), QPoint(part.right - 1, part.bottom - 1)) & whole;
    return shown.isEmpty() ? whole : shown;
}

} // namespace

void ShowInLayout(CWnd* control)
{
    QWidget* widget = control->GetWidget();
    auto* surface = widget ? dynamic_cast<SurfaceWidget*>(widget->window()) : nullptr;
    CWnd* window = surface ? surface->Owner() : nullptr;
    if (!window || window == control || LayoutShort(window).isNull())
        return;
    // A control the person clicks stays where they clicked it: moved under
    // the mouse, it would lose the click's release.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    // Where the control shows: within the client area and within what each
    // window around it lets show (the main window's panes only below the
    // strip above them). The control may sit at any depth in the layout.
    QRect shown = surface->ClientRect();
    for (QWidget* around = widget->parentWidget(); around && around != surface;
         around = around->parentWidget())
        if (!around->mask().isEmpty())
            shown &= around->mask().boundingRect().translated(around->mapTo(surface, QPoint(0, 0)));
    // What is to show: the control whole, or, of one larger than what
    // shows (a tree, a tab control with its pages), the part that shows its
    // focus (the selected row, the selected tab).
    QRect at(widget->mapTo(surface, QPoint(0, 0)), widget->size());
    if (at.width() > shown.width() || at.height() > shown.height()) {
        const QRect part = FocusPart(control).translated(at.topLeft());
        if (at.width() > shown.width())
            at.setLeft(part.left()), at.setRight(part.right());
        if (at.height() > shown.height())
            at.setTop(part.top()), at.setBottom(part.bottom());
    }
    // The least scrolling that shows it whole; one still larger than what
    // shows scrolls only when none of it shows, to its start.
    auto by = [](int start, int end, int shownStart, int shownEnd) {
        if (end - start > shownEnd - shownStart) {
            if (end < shownStart || start > shownEnd)
                return start - shownStart;
            return 0;
        }
        if (start < shownStart)
            return start - shownStart;
        if (end > shownEnd)
            return end - shownEnd;
        return 0;
    };
    const int bars[] = { SB_HORZ, SB_VERT };
    const int moves[] = { by(at.left(), at.right(), shown.left(), shown.right()),
        by(at.top(), at.bottom(), shown.top(), shown.bottom()) };
    for (int i = 0; i < 2; ++i) {
        if (!moves[i] || !surface->ScrollBars().Shown(bars[i]))
            continue;
        const int pos = window->GetScrollPos(bars[i]) + moves[i];
        surface->ScrollBars().Info(bars[i]).nTrackPos = pos;
        window->SendMessage(
            bars[i] == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(WORD(SB_THUMBPOSITION), WORD(pos)), 0);
    }
}
