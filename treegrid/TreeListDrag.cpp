// Dragging a row of a tree shown in a report list: its picture follows the
// pointer, the row to drop on is lit, and while the pointer rests near the
// top or bottom the rows scroll, over a closed row with children it opens.
#include "treegrid/TreeListCtrl.h"

#include "platform/ui/DC.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyState.h"

#include <algorithm>

namespace
{

constexpr UINT kDragTimerMs = 125;

} // namespace

CImageList* CTreeListCtrl::CreateDragImageEx(int nRow)
{
    // The row's image and first-column text on the window colour; white is
    // the mask.
    CRect row;
    TREE_ROW_LOOK look;
    if (!GetWidget() || !GetItemRect(nRow, &row, LVIR_BOUNDS) || !GetRowLook(nRow, look))
        return nullptr; // a list without a window shows no picture
    const int width = std::max(1, GetColumnWidth(0));
    const int height = std::max(1, row.Height());
    auto* list = new CImageList;
    CDC dc;
    CBitmap bitmap;
    if (!list->Create(width, height, ILC_COLOR24 | ILC_MASK, 1, 1) || !dc.CreateCompatibleDC(nullptr)
        || !bitmap.CreateCompatibleBitmap(&dc, width, height)) {
        delete list;
        return nullptr;
    }
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, GetSysColor(COLOR_WINDOW));
    const int image = look.nIcon != -1 ? look.nIcon : look.nImage;
    if (CImageList* images = GetImageList(LVSIL_SMALL); images && image >= 0)
        images->Draw(&dc, image, CPoint(0, 0), ILD_TRANSPARENT);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(m_cxImage + 4, 0, GetItemText(nRow, 0));
    dc.SelectObject(old);
    if (list->Add(&bitmap, RGB(255, 255, 255)) < 0) {
        delete list;
        return nullptr;
    }
    return list;
}

BOOL CTreeListCtrl::HasDragCapture()
{
    return !GetWidget() || CWnd::GetCapture() == this;
}

void CTreeListCtrl::BeginRowDrag(int nRow, CPoint point)
{
    m_nDragItem = nRow;
    // The picture under the pointer is a nicety; the drag works without it.
    CImageList* image = CreateDragImageEx(nRow);
    // The drag keeps its own copy of the picture.
    if (image && image->BeginDrag(0, CPoint(0, 0)))
        CImageList::DragEnter(this, point);
    delete image;
    if (GetWidget())
        SetCapture();
    m_bIsDragging = 1;
}

void CTreeListCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bIsDragging)
        TrackDrag(nFlags, point);
    else
        ListMouseMove(nFlags, point);
}

void CTreeListCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bIsDragging) {
        m_bDragBegan = FALSE;
        ListLButtonUp(nFlags, point);
        return;
    }
    DropDragged(DropRowAt(point));
}

int CTreeListCtrl::DropRowAt(CPoint point)
{
    UINT flags = 0;
    const int row = HitTest(point, &flags);
    return (flags & LVHT_ONITEM) ? row : -1;
}

BOOL CTreeListCtrl::NearDragEdge(CPoint point) const
{
    CRect client;
    GetListClientRect(&client);
    const int edge = DragEdge();
    return point.y < client.top + GetHeaderHeight() + edge || point.y > client.bottom - edge;
}

void CTreeListCtrl::TrackDrag(UINT nFlags, CPoint point)
{
    KillTimer(TIMER_DRAG_SCROLL);
    if (!HasDragCapture() || nFlags == MK_RBUTTON || nFlags == MK_MBUTTON || GetKeyState(VK_ESCAPE) < 0) {
        EndDrag();
        return;
    }
    m_ptDrag = point;
    CImageList::DragMove(point);
    BOOL lit = FALSE;
    const int target = DropTargetAt(point, lit);
    if (target != m_nDropTarget) {
        // Rows move under a drag when devices come and go: the lit row is
        // not always where it was lit.
        SetItemState(-1, 0, LVIS_DROPHILITED);
        if (target >= 0 && lit)
            SetItemState(target, LVIS_DROPHILITED, LVIS_DROPHILITED);
        m_nDropTarget = target;
    }
    if (NearDragEdge(point) || RowOpensInDrag(target))
        SetTimer(TIMER_DRAG_SCROLL, kDragTimerMs);
}

void CTreeListCtrl::OnDragTimer()
{
    if (!m_bIsDragging || !HasDragCapture()) {
        EndDrag();
        return;
    }
    SetTimer(TIMER_DRAG_SCROLL, kDragTimerMs);
    if (NearDragEdge(m_ptDrag)) {
        CRect client;
        GetListClientRect(&client);
        const int top = GetTopIndex();
        CImageList::DragShowNolock(FALSE); // not scrolled along with the rows
        ScrollRows(m_ptDrag.y > client.bottom - DragEdge() ? 1 : -1);
        CImageList::DragShowNolock(TRUE);
        if (GetTopIndex() != top) {
            CImageList::DragMove(m_ptDrag);
            return;
        }
        KillTimer(TIMER_DRAG_SCROLL);
    }
    if (m_nDragItem < 0 || !RowOpensInDrag(m_nDropTarget))
        return;
    CImageList::DragShowNolock(FALSE);
    SetRedraw(FALSE);
    const int last = OpenRowInDrag(m_nDropTarget);
    m_nDragItem = DraggedRow();
    SetRedraw(TRUE);
    if (last >= 0)
        EnsureVisible(last, FALSE);
    InvalidateList();
    CImageList::DragShowNolock(TRUE);
    KillTimer(TIMER_DRAG_SCROLL);
}

void CTreeListCtrl::EndDrag()
{
    KillTimer(TIMER_DRAG_SCROLL);
    CImageList::DragLeave(this);
    CImageList::EndDrag();
    if (GetWidget() && CWnd::GetCapture() == this)
        ReleaseCapture();
    // The lit row may have moved since it was lit.
    if (m_nDropTarget >= 0)
        SetItemState(-1, 0, LVIS_DROPHILITED);
    m_nDropTarget = -1;
    m_bIsDragging = 0;
    m_bDragBegan = FALSE;
    InvalidateList();
}
