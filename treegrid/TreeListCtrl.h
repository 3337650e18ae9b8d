// CTreeListCtrl: the input that every tree shown in a report list shares,
// whatever its rows carry. A double click is taken where the list saw it and
// leaves the plus/minus box to the press that came before it; a right click
// selects the row under it, so that a context menu is for that row.
#pragma once

#include "platform/ui/ListCtrl.h"

class CTreeListCtrl : public CListCtrl
{
public:
    CTreeListCtrl();

    // The hit area of a row's plus/minus box.
    CRect BoxRect(int nRow) const;
    // Scrolls sideways so that the column lies inside the client area.
    void ScrollToColumn(int nColumn);
    int SelectedRow() const { return GetNextItem(-1, LVNI_SELECTED); }
    void SelectRow(int nRow)
    {
        SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    // Before any button press or double click is processed; FALSE ignores it.
    virtual BOOL OnItemLButtonDown(LVHITTESTINFO&) { return TRUE; }
    virtual BOOL OnVkReturn() { return FALSE; }

    // Indent width and row height: the size of the small images.
    int m_cxImage = 16;
    int m_cyImage = 16;
    // The column that keyboard navigation has reached.
    int m_nCurrentColumn = 0;

protected:
    // What the tree knows of a shown row.
    virtual int IndentOfRow(int nRow) const = 0;
    virtual BOOL RowHasChildren(int nRow) const = 0;
    // A double click came: a rename that a click armed must not open.
    virtual void OnDblclkArrived() { }
    // A double click on a row, away from its plus/minus box.
    virtual void OnDblclkRow(int nRow, LVHITTESTINFO& ht) = 0;
    // A right click selected the row.
    virtual void OnRowRightClicked(int nRow) { (void)nRow; }

    void OnDblclk(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};
