// CTreeListCtrl: what every tree shown in a report list shares, whatever its
// rows carry: the painting of its rows, the drag of a row, and input. A
// double click is taken where the list saw it and leaves the plus/minus box
// to the press that came before it; a right click selects the row under it,
// so that a context menu is for that row. A second click on the row clicked
// before renames it in place half a second later, unless a double click or
// a drag came meanwhile; the press that ends such an edit starts no drag.
#pragma once

#include "platform/ui/GdiObject.h"
#include "platform/ui/ListCtrl.h"
#include "treegrid/TextFit.h"

#include <vector>

// What a row shows, as its paint needs it.
struct TREE_ROW_LOOK {
    int nIndent = 1;
    // The ancestor levels whose line passes beside the row.
    std::vector<int> lineLevels;
    BOOL bParent = FALSE;
    BOOL bLaterSibling = FALSE;
    BOOL bChildren = FALSE;
    BOOL bCollapsed = FALSE;
    // What the tree asks for (-1: keep the row's), and the row data's own.
    int nIcon = -1;
    int nImage = -1;
    // The typed text while the label is edited.
    CString strText;
    COLORREF clrItem = COLORREF(-1);
    BOOL bDropTarget = FALSE;
};

struct TREE_CELL_LOOK {
    CString strText;
    COLORREF clrBack = COLORREF(-1);
    int nImage = -1;
    BOOL bDropDown = FALSE;
};

// The timer of a drag's scrolling and opening.
constexpr UINT_PTR TIMER_DRAG_SCROLL = 1;
// The timer of the rename that a second click on a row opens.
constexpr UINT_PTR TIMER_DELAYED_EDIT = 20;
// The timer of a tree's save made again after it met the lock of another
// program's write of the tree file.
constexpr UINT_PTR TIMER_SAVE_AGAIN = 21;

// Where the rows of one tree look unlike another's.
struct TREE_PAINT_STYLE {
    COLORREF clrBoxBorder = RGB(198, 198, 198);
    // A root's connector comes down from the row's top as a child's does.
    BOOL bRootConnector = TRUE;
    // Nothing is painted without small images; rows are at least an image
    // high; icon and lines only while the whole icon fits the first column.
    BOOL bWholeIcon = TRUE;
    // The label where the list lays it out, and a selected row highlighted
    // across; else the label from the indent to the first column's end,
    // highlighted only as the focus cell.
    BOOL bLabelAcrossRow = TRUE;
    // The label's cut: the dots are measured with their terminator.
    BOOL bDotsWithTerminator = TRUE;
    TEXT_FIT labelFit { 1, 1 };
};

class CTreeListCtrl : public CListCtrl
{
public:
    explicit CTreeListCtrl(const TREE_PAINT_STYLE& style = TREE_PAINT_STYLE());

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
    // Opens the rename of the hit row's label (column 0 only, and not while
    // a drag began), as the delayed second click does.
    virtual void OnControlLButtonDown(UINT nFlags, CPoint point, LVHITTESTINFO& ht)
    {
        StartLabelEdit(nFlags, point, ht);
    }
    void StartLabelEdit(UINT nFlags, CPoint point, LVHITTESTINFO& ht);
    // The rename's edit over the row's label; FALSE when it could not open.
    BOOL OpenLabelEdit(int nRow);
    // A press on the check box or the plus/minus box: 0 when a node opened
    // or closed, else 1.
    int ClickOnBox(CPoint point, LVHITTESTINFO& ht);
    virtual BOOL OnVkReturn() { return FALSE; }
    virtual COLORREF GetCellRGB() { return RGB(105, 145, 203); }

    // One row: icon, tree lines, the plus/minus box, label and cells.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    // The picture under the pointer while a row is dragged; the caller's.
    virtual CImageList* CreateDragImageEx(int nRow);

    // Indent width and row height: the size of the small images.
    int m_cxImage = 16;
    int m_cyImage = 16;
    // The column that keyboard navigation has reached.
    int m_nCurrentColumn = 0;
    // Images of the further cells; the small images when none.
    CImageList* m_pSubItemImages = nullptr;
    int m_nDragItem = -1;
    // The row a drop would go to; -1 when none.
    int m_nDropTarget = -1;
    int m_bIsDragging = 0;
    // A label edit is open, on that row when it opened.
    BOOL m_bEditing = FALSE;
    int m_nEditingRow = -1;
    // The row of the open edit now: an edit belongs to its node, which a
    // reload may have moved; -1 when none is open, or its node left the
    // tree or is not shown.
    int EditingRow() const { return m_bEditing ? KeptEditRow() : -1; }
    // The open edit moves to its node's row, after rows moved under it.
    void FollowEditRow();
    // The node of the open edit left the tree: the edit ends, taking no
    // name.
    void EndEditOfGoneRow();

protected:
    // What the tree knows of a shown row.
    virtual int IndentOfRow(int nRow) const = 0;
    virtual BOOL RowHasChildren(int nRow) const = 0;
    // What a row and a further cell (0 for column 1) show; FALSE paints
    // nothing.
    virtual BOOL GetRowLook(int nRow, TREE_ROW_LOOK& look) = 0;
    virtual void GetCellLook(int nRow, int nSubItem, TREE_CELL_LOOK& look) = 0;
    // The label was laid out with that text, before it is drawn.
    virtual void OnLabelPainted(CDC* pDC, const CString& text, const CRect& label, const CRect& row)
    {
        (void)pDC;
        (void)text;
        (void)label;
        (void)row;
    }
    // A button press or double click came, before it is processed.
    virtual void OnButtonPressed() { }
    // A double click on a row, away from its plus/minus box.
    virtual void OnDblclkRow(int nRow, LVHITTESTINFO& ht) = 0;
    // A right click selected the row.
    virtual void OnRowRightClicked(int nRow) { (void)nRow; }

    // The height of a row's tree lines, and the box centred at a point.
    int RowMiddle(const CRect& row) const
    {
        return row.top + (row.bottom - m_cyImage - row.top) / 2 + m_cxImage / 2;
    }
    CRect BoxAt(int x, int y) const;
    void DrawTreeLines(CDC* pDC, const TREE_ROW_LOOK& look, const CRect& row, int nFirstRight);
    int DrawStateImage(CDC* pDC, int nRow, const CRect& row, int nLeft, int nFirstRight);
    void DrawCells(CDC* pDC, int nRow, BOOL bSelected, COLORREF background);
    CString FitLabel(CDC* pDC, const CString& text, int width) const;

    // What a tree decides of a press that selected a row: it takes the row
    // as the one clicked and says whether it was the one clicked before (a
    // second click); whether a second click on it, at the point, renames it;
    // and what it tells of the press.
    virtual BOOL TakePressedRow(int nRow) = 0;
    virtual BOOL RenamesOnSecondClick(int nRow, CPoint point) = 0;
    virtual void OnRowPressed(int nRow, CPoint point, BOOL bSecond) = 0;
    // The row a delayed rename is for, kept by its node: -1 once that left
    // the tree.
    virtual void KeepEditRow(int nRow) = 0;
    virtual int KeptEditRow() const = 0;
    virtual BOOL ToggleRow(int nRow) = 0;
    virtual void CheckRow(int nRow, BOOL bCheck) { SetCheck(nRow, bCheck); }
    // The tree's own editor over a row's label, created; null when it could
    // not be.
    virtual CWnd* CreateLabelEditor(int nRow) = 0;
    // The end of an edit (text null: cancelled); TRUE when the tree took a
    // name from it.
    virtual BOOL OnLabelEditEnded(int nRow, int nColumn, const char* text) = 0;
    // Whether the row may be dragged, and what the tree does once it is.
    virtual BOOL DragBegins(int nRow)
    {
        (void)nRow;
        return TRUE;
    }
    virtual void OnDragBegun(int nRow) { (void)nRow; }
    // The dragged row's node is kept, as rows move under a drag.
    virtual void KeepDragRow(int nRow) = 0;

    // A drag of the row from the point, with its picture when one can be
    // made.
    void BeginRowDrag(int nRow, CPoint point);
    // A move while dragging; the drag ends when the capture is gone, a
    // button other than the left one alone is held, or Escape is down.
    void TrackDrag(UINT nFlags, CPoint point);
    void OnDragTimer();
    void EndDrag();
    BOOL HasDragCapture();
    BOOL NearDragEdge(CPoint point) const;
    // What a tree decides while one of its rows is dragged: the row a drop
    // at the point goes to (bLit: it is that row and is lit), the band at
    // the top and bottom that scrolls, whether a row opens when the pointer
    // rests over it, the last row that opening it shows, the dragged row.
    virtual int DropTargetAt(CPoint point, BOOL& bLit) = 0;
    virtual int DragEdge() const { return m_cyImage; }
    virtual BOOL RowOpensInDrag(int nRow) = 0;
    virtual int OpenRowInDrag(int nRow) = 0;
    virtual int DraggedRow() const = 0;
    // Where a drop at the point goes: the row under the pointer, -1 when
    // none; a tree may take the lit target instead.
    virtual int DropRowAt(CPoint point);
    // The drop of the dragged row on the target row; the tree ends the drag
    // first.
    virtual void DropDragged(int nTargetRow) = 0;

    void CancelDelayedEdit();
    void OnDelayedEdit();
    // An editor opened over a cell of the row: the edit is its node's.
    void BeginCellEdit(int nRow, CWnd* editor);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnInPlaceEditKey(WPARAM, LPARAM);
    void OnDblclk(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // While dragging: the drag follows the pointer, the release drops.
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

    CPoint m_ptDrag { 0, 0 };
    // The press that ends an edit starts no drag; an edit that a second
    // click opened and that ended by leaving it, without a name taken,
    // costs the drag after that one too.
    BOOL m_bIgnoreNextDrag = FALSE;
    BOOL m_bSkipDragOnce = FALSE;
    // The edit ended as a press on this list took the focus, before the
    // press itself arrived: that press is the one that ended it.
    BOOL m_bEditEndedByPress = FALSE;
    // A drag began since the last press; no rename opens meanwhile.
    BOOL m_bDragBegan = FALSE;
    // The delayed rename: armed, the click that armed it, and whether the
    // edit it opened is still without a key that ended or cancelled it.
    BOOL m_bEditPending = FALSE;
    HWND m_hEditor = nullptr; // the open edit's window
    BOOL m_bDblclk = FALSE;
    BOOL m_bDelayedEdit = FALSE;
    LVHITTESTINFO m_EditHit {};
    CPoint m_EditPoint { 0, 0 };
    UINT m_nEditFlags = 0;
    TREE_PAINT_STYLE m_style;
    CPen m_linePen { PS_SOLID, 1, RGB(192, 192, 192) };
    CPen m_boxPen;
    CPen m_signPen { PS_SOLID, 1, RGB(0, 0, 0) };
    CBrush m_boxBrush { RGB(255, 255, 255) };

    DECLARE_MESSAGE_MAP()
};
