// The input of the tree-in-list base: presses, double clicks, the delayed
// rename and the ends of edits.
#include "treegrid/TreeListCtrl.h"

#include "messages/WindowMessages.h"
#include "platform/ui/KeyState.h"
#include "treegrid/ListInPlaceEdit.h"

#include <algorithm>

namespace
{

constexpr UINT kEditDelayMs = 500;

} // namespace

BEGIN_MESSAGE_MAP(CTreeListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblclk)
ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_MESSAGE(WM_INPLACE_EDIT_KEY, OnInPlaceEditKey)
END_MESSAGE_MAP()

CTreeListCtrl::CTreeListCtrl(const TREE_PAINT_STYLE& style)
    : m_style(style)
    , m_boxPen(PS_SOLID, 1, style.clrBoxBorder)
{
    ModifyListStyle(0,
        LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_OWNERDRAWFIXED
            | LVS_NOCOLUMNHEADER);
}

CRect CTreeListCtrl::BoxRect(int nRow) const
{
    CRect row;
    if (nRow < 0 || nRow >= GetItemCount() || !GetItemRect(nRow, &row, LVIR_BOUNDS))
        return CRect();
    return BoxAt(m_cxImage * IndentOfRow(nRow) - m_cxImage / 2 + row.left, RowMiddle(row));
}

CRect CTreeListCtrl::BoxAt(int x, int y) const
{
    const int w = m_cxImage / 2 + 3;
    const int h = m_cyImage / 2 + 3;
    return CRect(CPoint(x - w / 2, y - h / 2), CSize(w, h));
}

void CTreeListCtrl::ScrollToColumn(int nColumn)
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return;
    CRect client;
    GetListClientRect(&client);
    const int left = ColumnLeft(nColumn);
    const int right = left + GetColumnWidth(nColumn);
    if (left < 0)
        Scroll(CSize(left, 0));
    else if (right > client.right)
        Scroll(CSize(std::min(left, right - client.right), 0));
}

LRESULT CTreeListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Escape ends a drag at once, without a drop, even when tapped between
    // two moves.
    if (message == WM_KEYDOWN && WORD(wParam) == VK_ESCAPE && m_bIsDragging) {
        EndDrag();
        return 0;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}

int CTreeListCtrl::ClickOnBox(CPoint point, LVHITTESTINFO& ht)
{
    const int row = HitTest(point);
    if (row < 0)
        return 1;
    if (GetExtendedStyle() & LVS_EX_CHECKBOXES) {
        // The check box of this owner-drawn list lies between the icon and
        // the label.
        CRect icon, label;
        GetItemRect(row, &icon, LVIR_ICON);
        GetItemRect(row, &label, LVIR_LABEL);
        if (point.x >= icon.left && point.x < label.left && (ht.flags & LVHT_ONITEM))
            CheckRow(row, !GetCheck(row));
    }
    if (RowHasChildren(row) && BoxRect(row).PtInRect(point) && ToggleRow(row))
        return 0;
    return 1;
}

void CTreeListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    OnButtonPressed();
    // The end of an edit keeps the press that ended it from dragging, not a
    // later press. The press may have ended it as it brought the focus here,
    // or does so as it takes the focus below.
    if (!m_bEditEndedByPress)
        m_bIgnoreNextDrag = FALSE;
    m_bDragBegan = FALSE;
    m_bDblclk = FALSE;
    if (m_bIsDragging)
        EndDrag();
    CancelDelayedEdit();
    if (GetWidget() && GetFocus() != this)
        SetFocus();
    m_bEditEndedByPress = FALSE;
    // Hit-tested after the focus came: an edit it ended may have moved rows.
    LVHITTESTINFO ht {};
    ht.pt = point;
    SubItemHitTest(&ht);
    if (ht.iItem >= 0 && OnItemLButtonDown(ht) && ClickOnBox(point, ht) != 0) {
        m_nCurrentColumn = std::max(0, ht.iSubItem);
        ScrollToColumn(m_nCurrentColumn);
        ListLButtonDown(nFlags, point);
        const BOOL second = TakePressedRow(ht.iItem);
        if (second && !m_bDragBegan && !m_bDblclk && !m_bEditing && !m_bIsDragging
            && RenamesOnSecondClick(ht.iItem, point)) {
            KeepEditRow(ht.iItem);
            m_EditHit = ht;
            m_EditPoint = point;
            m_nEditFlags = nFlags;
            m_bEditPending = TRUE;
            SetTimer(TIMER_DELAYED_EDIT, kEditDelayMs);
        }
        OnRowPressed(ht.iItem, point, second);
    }
    SetRedraw(TRUE);
    InvalidateList();
}

void CTreeListCtrl::CancelDelayedEdit()
{
    if (!m_bEditPending)
        return;
    KillTimer(TIMER_DELAYED_EDIT);
    m_bEditPending = FALSE;
}

void CTreeListCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_DELAYED_EDIT)
        OnDelayedEdit();
    else if (nIDEvent == TIMER_DRAG_SCROLL)
        OnDragTimer();
    else
        CListCtrl::OnTimer(nIDEvent);
}

void CTreeListCtrl::OnDelayedEdit()
{
    KillTimer(TIMER_DELAYED_EDIT);
    if (!m_bEditPending)
        return;
    m_bEditPending = FALSE;
    // The edit is for the row clicked: it may have gone meanwhile (a delete
    // from its menu, another program's save), or moved.
    const int row = KeptEditRow();
    if (m_bDblclk || m_bIsDragging || row < 0)
        return;
    m_bDelayedEdit = TRUE;
    m_EditHit.iItem = row;
    // The base's edit over the label, whatever a derived tree does on its
    // own controls.
    CTreeListCtrl::OnControlLButtonDown(m_nEditFlags, m_EditPoint, m_EditHit);
    m_bDblclk = FALSE;
}

void CTreeListCtrl::StartLabelEdit(UINT nFlags, CPoint point, LVHITTESTINFO& ht)
{
    (void)nFlags;
    (void)point;
    if (ht.iSubItem == 0 && !m_bDragBegan && ht.iItem >= 0 && ht.iItem < GetItemCount())
        OpenLabelEdit(ht.iItem);
    m_bDragBegan = FALSE;
}

BOOL CTreeListCtrl::OpenLabelEdit(int nRow)
{
    if (nRow < 0 || nRow >= GetItemCount())
        return FALSE;
    // Without a window there is nothing to show; the edit state is kept.
    CWnd* edit = nullptr;
    if (GetWidget()) {
        edit = CreateLabelEditor(nRow);
        if (!edit)
            return FALSE;
        // Shown now, the edit can take the keyboard.
        edit->SetFocus();
    }
    BeginCellEdit(nRow, edit);
    return TRUE;
}

void CTreeListCtrl::BeginCellEdit(int nRow, CWnd* editor)
{
    m_bEditing = TRUE;
    m_nEditingRow = nRow;
    m_hEditor = editor ? editor->GetSafeHwnd() : nullptr;
    KeepEditRow(nRow);
}

void CTreeListCtrl::FollowEditRow()
{
    const int row = EditingRow();
    CWnd* editor = m_bEditing ? CWnd::FromHandle(m_hEditor) : nullptr;
    CRect bounds, edit;
    if (row < 0 || !editor || !GetItemRect(row, &bounds, LVIR_BOUNDS))
        return;
    m_nEditingRow = row;
    editor->GetWindowRect(&edit);
    ScreenToClient(&edit);
    edit.OffsetRect(0, bounds.top - edit.top);
    editor->MoveWindow(&edit);
}

void CTreeListCtrl::EndEditOfGoneRow()
{
    CWnd* editor = m_bEditing ? CWnd::FromHandle(m_hEditor) : nullptr;
    if (!editor)
        return;
    if (auto* edit = dynamic_cast<CListInPlaceEdit*>(editor))
        edit->m_bESC = TRUE;
    // The editor reports as it loses the keyboard: cancelled, for no row.
    if (GetWidget() && GetFocus() == editor)
        SetFocus();
}

LRESULT CTreeListCtrl::OnInPlaceEditKey(WPARAM, LPARAM)
{
    // Return, Escape or Delete in the edit: it no longer ends by leaving it.
    m_bDelayedEdit = FALSE;
    return 0;
}

void CTreeListCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(pNMHDR);
    // The text goes to the edit's node wherever rows moved meanwhile (a
    // reload after another program's save); none when it went.
    const BOOL ours = m_bEditing;
    const int row = ours ? KeptEditRow() : info->item.iItem;
    const char* text = row >= 0 ? info->item.pszText : nullptr;
    m_bEditing = FALSE;
    m_hEditor = nullptr;
    m_bIgnoreNextDrag = TRUE;
    m_bEditEndedByPress = GetKeyState(VK_LBUTTON) < 0 && GetWidget() && GetFocus() == this;
    const BOOL delayed = m_bDelayedEdit;
    m_bDelayedEdit = FALSE;
    if (!OnLabelEditEnded(row, info->item.iSubItem, text) && delayed)
        m_bSkipDragOnce = TRUE;
}

void CTreeListCtrl::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Whatever comes of it, a drag is no second click.
    CancelDelayedEdit();
    if (m_bSkipDragOnce) {
        m_bSkipDragOnce = FALSE;
        return;
    }
    m_bDragBegan = TRUE;
    if (m_bIgnoreNextDrag) {
        m_bIgnoreNextDrag = FALSE;
        return;
    }
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    if (!DragBegins(nm->iItem))
        return;
    KeepDragRow(nm->iItem);
    BeginRowDrag(nm->iItem, CPoint(nm->ptAction));
    // The keyboard goes with the drag, so that Escape ends it: the press that
    // selected the row may have given another window the focus.
    if (m_bIsDragging && GetWidget() && GetFocus() != this)
        SetFocus();
    OnDragBegun(nm->iItem);
}

void CTreeListCtrl::OnDblclk(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    OnButtonPressed();
    // A rename that the press before armed does not open.
    m_bDblclk = TRUE;
    CancelDelayedEdit();
    // Where the list saw the double click, not where the pointer is by the
    // time the notification is handled. The press before it already opened
    // or closed a box it fell on.
    const CPoint point = reinterpret_cast<const NMLISTVIEW*>(pNMHDR)->ptAction;
    LVHITTESTINFO ht {};
    ht.pt = point;
    SubItemHitTest(&ht);
    if (ht.iItem < 0 || !OnItemLButtonDown(ht))
        return;
    if (RowHasChildren(ht.iItem) && BoxRect(ht.iItem).PtInRect(point))
        return;
    OnDblclkRow(ht.iItem, ht);
}

// Scrolling by the bars brings the focus to the tree, so that the keys go on
// where the person is looking.
void CTreeListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (GetFocus() != this)
        SetFocus();
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CTreeListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (GetFocus() != this)
        SetFocus();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CTreeListCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    LVHITTESTINFO ht {};
    ht.pt = point;
    SubItemHitTest(&ht);
    if (ht.iItem >= 0)
        m_nCurrentColumn = std::max(0, ht.iSubItem);
    CListCtrl::OnRButtonDown(nFlags, point);
    if (ht.iItem >= 0) {
        SelectRow(ht.iItem);
        OnRowRightClicked(ht.iItem);
    }
}
