// The input of the tree-in-list base.
#include "treegrid/TreeListCtrl.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CTreeListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblclk)
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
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

void CTreeListCtrl::OnDblclk(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    OnDblclkArrived();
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
