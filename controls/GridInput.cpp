// The grid's focus and selection, its mouse and keys, and the in-place
// editors it opens over a cell.
#include "controls/GridCtrl.h"
#include "controls/GridInPlaceEdit.h"
#include "controls/GridInPlaceList.h"

#include "platform/ui/KeyState.h"

#include <algorithm>

namespace
{

// A lines-per-notch value of all ones means one wheel notch scrolls a page instead of lines.
constexpr UINT WHEEL_PAGESCROLL = 0xFFFFFFFFu;

bool Held(UINT vk)
{
    // GetKeyState sets the high bit, making the result negative, while the key is down as of the
    // message being handled.
    return GetKeyState(int(vk)) < 0;
}

} // namespace

// Focus.

CCellID CGridCtrl::SetFocusCell(int nRow, int nCol)
{
    return SetFocusCell(CCellID(nRow, nCol));
}

// Moves the focus and returns the previous focus cell; the same cell again does nothing.
// m_idCurrentCell is updated before any redraw because DrawFixedCell emphasises headings by it:
// redrawing then draws the old headings plain and the new ones bold. Headings are redrawn only on
// an axis that changed. The parent gets GVN_SELCHANGING for the old cell and GVN_SELCHANGED for
// the new. An invalid cell such as (-1, -1) just clears the focus.
CCellID CGridCtrl::SetFocusCell(CCellID cell)
{
    if (cell == m_idCurrentCell)
        return m_idCurrentCell;
    const CCellID prev = m_idCurrentCell;
    m_idCurrentCell = cell;
    if (IsValid(prev)) {
        SendMessageToParent(prev.row, prev.col, GVN_SELCHANGING);
        if (CGridCell* old = GetCell(prev.row, prev.col))
            old->state &= ~GVIS_FOCUSED;
        RedrawCell(prev);
        // The headings of the old focus lose their emphasis.
        if (prev.col != cell.col)
            for (int row = 0; row < m_nFixedRows; ++row)
                RedrawCell(row, prev.col);
        if (prev.row != cell.row)
            for (int col = 0; col < m_nFixedCols; ++col)
                RedrawCell(prev.row, col);
    }
    if (IsValid(cell)) {
        if (CGridCell* now = GetCell(cell.row, cell.col))
            now->state |= GVIS_FOCUSED;
        RedrawCell(cell);
        if (prev.col != cell.col)
            for (int row = 0; row < m_nFixedRows; ++row)
                RedrawCell(row, cell.col);
        if (prev.row != cell.row)
            for (int col = 0; col < m_nFixedCols; ++col)
                RedrawCell(cell.row, col);
        SendMessageToParent(cell.row, cell.col, GVN_SELCHANGED);
    }
    return prev;
}

// Selection.

void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint)
{
    SetSelectedRange(CCellRange(nMinRow, nMinCol, nMaxRow, nMaxCol), bForceRepaint);
}

void CGridCtrl::SetSelectedRange(const CCellRange& Range, BOOL bForceRepaint)
{
    // Makes the selection equal to the range, clipped to the grid, plus any cells kept from before
    // a Ctrl gesture. Only cells whose flag changes are redrawn, unless bForceRepaint asks for the
    // kept ones too. Nothing happens while selection is disabled.
    if (!m_bEnableSelection)
        return;
    // Only cells inside the grid can be selected.
    CCellRange range(std::max(Range.GetMinRow(), 0), std::max(Range.GetMinCol(), 0),
        std::min(Range.GetMaxRow(), m_nRows - 1), std::min(Range.GetMaxCol(), m_nCols - 1));
    // A range with a negative minimum, such as (-1, -1, -1, -1), adds no cells, so it clears
    // everything except the kept cells.
    const bool inGrid = Range.GetMinRow() >= 0 && Range.GetMinCol() >= 0 && range.IsValid();
    // A gesture begun with Ctrl keeps what was selected before it.
    std::unordered_set<long long> wanted = m_PrevSelectedCells;
    if (inGrid)
        for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row)
            for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col)
                wanted.insert(CellKey(row, col));
    // Cells that lose the flag.
    for (auto it = m_SelectedCells.begin(); it != m_SelectedCells.end();) {
        if (wanted.count(*it)) {
            ++it;
            continue;
        }
        // Keys hold the row in the upper 32 bits and the column in the lower 32. erase returns the
        // next iterator, so the walk continues.
        const int row = int(*it >> 32), col = int(unsigned(*it & 0xFFFFFFFF));
        if (CGridCell* cell = GetCell(row, col)) {
            cell->state &= ~GVIS_SELECTED;
            RedrawCell(row, col);
        }
        it = m_SelectedCells.erase(it);
    }
    // Cells that gain it.
    for (long long key : wanted) {
        const int row = int(key >> 32), col = int(unsigned(key & 0xFFFFFFFF));
        CGridCell* cell = GetCell(row, col);
        if (!cell)
            continue;
        // A cell that is already selected is redrawn only when a forced repaint is asked for.
        const bool changed = !(cell->state & GVIS_SELECTED);
        cell->state |= GVIS_SELECTED;
        m_SelectedCells.insert(key);
        if (changed || bForceRepaint)
            RedrawCell(row, col);
    }
}

void CGridCtrl::ResetSelectedRange()
{
    // The kept Ctrl cells are dropped first, or they would survive the clear.
    m_PrevSelectedCells.clear();
    SetSelectedRange(-1, -1, -1, -1);
    SetFocusCell(-1, -1);
}

CCellRange CGridCtrl::GetSelectedCellRange() const
{
    if (m_SelectedCells.empty())
        return CCellRange();
    // The bounding box of the selected cells, starting from an inverted range that any cell
    // shrinks. After Ctrl selections it can enclose cells that are not selected.
    CCellRange range(m_nRows, m_nCols, -1, -1);
    for (long long key : m_SelectedCells) {
        const int row = int(key >> 32), col = int(unsigned(key & 0xFFFFFFFF));
        range.m_nMinRow = std::min(range.m_nMinRow, row);
        range.m_nMinCol = std::min(range.m_nMinCol, col);
        range.m_nMaxRow = std::max(range.m_nMaxRow, row);
        range.m_nMaxCol = std::max(range.m_nMaxCol, col);
    }
    return range;
}

CCellRange CGridCtrl::GetCellRange() const
{
    // Includes fixed rows and columns; with no rows, the maximum row is -1.
    return CCellRange(0, 0, m_nRows - 1, m_nCols - 1);
}

BOOL CGridCtrl::IsCellSelected(int nRow, int nCol) const
{
    return (GetItemState(nRow, nCol) & GVIS_SELECTED) != 0;
}

void CGridCtrl::SelectAllCells()
{
    if (!m_bEnableSelection)
        return;
    // Only the scrolled cells are selected; headings are left out.
    SetSelectedRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1);
}

void CGridCtrl::SelectColumns(CCellID currentCell)
{
    if (!m_bEnableSelection || currentCell.col < m_nFixedCols)
        return;
    // Spans the columns between the selection start and the current one, over every non-fixed row.
    SetSelectedRange(m_nFixedRows, std::min(m_SelectionStartCell.col, currentCell.col), m_nRows - 1,
        std::max(m_SelectionStartCell.col, currentCell.col));
}

void CGridCtrl::SelectRows(CCellID currentCell)
{
    if (!m_bEnableSelection || currentCell.row < m_nFixedRows)
        return;
    // In list mode with single-row selection, only the current row is selected. Otherwise the rows
    // from the start row to the current one are.
    if (m_bListMode && m_bSingleRowSelection)
        SetSelectedRange(currentCell.row, m_nFixedCols, currentCell.row, m_nCols - 1);
    else
        SetSelectedRange(std::min(m_SelectionStartCell.row, currentCell.row), m_nFixedCols,
            std::max(m_SelectionStartCell.row, currentCell.row), m_nCols - 1);
}

void CGridCtrl::SelectCells(CCellID currentCell)
{
    if (!m_bEnableSelection)
        return;
    const int row = currentCell.row, col = currentCell.col;
    // A gesture ending over a heading does nothing. The rectangle between the start and current
    // cells is clipped to the non-fixed area, so a start in a heading begins at the first scrolled
    // row or column.
    if (row < m_nFixedRows || col < m_nFixedCols)
        return;
    if (!IsValid(m_SelectionStartCell))
        return;
    SetSelectedRange(std::max(std::min(m_SelectionStartCell.row, row), m_nFixedRows),
        std::max(std::min(m_SelectionStartCell.col, col), m_nFixedCols),
        std::max(m_SelectionStartCell.row, row), std::max(m_SelectionStartCell.col, col));
}

void CGridCtrl::OnSelecting(const CCellID& currentCell)
{
    if (!m_bEnableSelection)
        return;
    // The active mouse mode decides the shape: all cells, whole columns, whole rows or a
    // rectangle.
    switch (m_MouseMode) {
    case MOUSE_SELECT_ALL:
        SelectAllCells();
        break;
    case MOUSE_SELECT_COL:
        SelectColumns(currentCell);
        break;
    case MOUSE_SELECT_ROW:
        SelectRows(currentCell);
        break;
    case MOUSE_SELECT_CELLS:
        SelectCells(currentCell);
        // The parent is told GVN_BEGINLABELEDIT for the start cell only during the first call of a
        // click selection, while OnLButtonDown holds m_bClickSelecting; later drag calls skip it.
        if (m_bClickSelecting)
            SendMessageToParent(m_SelectionStartCell.row, m_SelectionStartCell.col, GVN_BEGINLABELEDIT);
        break;
    default:
        break;
    }
}

void CGridCtrl::StartSelectionGesture(UINT nFlags)
{
    // With Ctrl, the current selection is remembered so SetSelectedRange adds the new range to it.
    // Without Ctrl, the new range replaces it.
    m_PrevSelectedCells.clear();
    if (nFlags & MK_CONTROL)
        m_PrevSelectedCells = m_SelectedCells;
}

// Heading clicks.

void CGridCtrl::OnFixedRowClick(CCellID& cell)
{
    if (!IsValid(cell))
        return;
    // In list mode, a heading click sorts by its column. Clicking the same column again flips the
    // direction, a new column starts ascending, and the wait cursor shows while SortTextItems
    // runs. Outside list mode, the corner selects all and other headings select columns.
    if (m_bListMode) {
        if (!m_bSortOnClick)
            return;
        CWaitCursor wait;
        m_bAscending = cell.col == m_SortColumn ? !m_bAscending : TRUE;
        m_SortColumn = cell.col;
        SortTextItems(m_SortColumn, m_bAscending);
        Invalidate();
        return;
    }
    if (cell.col < m_nFixedCols) {
        m_MouseMode = MOUSE_SELECT_ALL;
        OnSelecting(cell);
    } else {
        m_MouseMode = MOUSE_SELECT_COL;
        OnSelecting(cell);
    }
}

void CGridCtrl::OnFixedColumnClick(CCellID& cell)
{
    if (!IsValid(cell))
        return;
    // The corner selects all; a row heading starts row selection.
    m_MouseMode = cell.row < m_nFixedRows ? MOUSE_SELECT_ALL : MOUSE_SELECT_ROW;
    OnSelecting(cell);
}

// Dividers between headings.

namespace
{

// Whether a point lies within `range` of an edge of a cell: its leading edge
// (not for the first cell) or its trailing one.
bool NearDivider(int pos, int start, int end, int index, int range)
{
    // Example: range 3 and a cell from 100 to 150. x 102 is near the leading edge, x 148 near the
    // trailing one, and x 120 near neither. The first cell has no divider before it.
    return (pos - start <= range && index != 0) || end - pos <= range;
}

} // namespace

BOOL CGridCtrl::MouseOverColumnResizeArea(CPoint point) const
{
    const CCellID cell = GetCellFromPt(point);
    CRect rect;
    // True only inside the fixed rows and only while column resizing is allowed. A point over no
    // cell fails in GetCellRect.
    return point.y < GetFixedRowHeight() && m_bAllowColumnResize && GetCellRect(cell, &rect)
        && NearDivider(point.x, rect.left, rect.right + 1, cell.col, m_nResizeCaptureRange);
}

BOOL CGridCtrl::MouseOverRowResizeArea(CPoint point) const
{
    const CCellID cell = GetCellFromPt(point);
    CRect rect;
    // The same test for row dividers, inside the fixed columns.
    return point.x < GetFixedColumnWidth() && m_bAllowRowResize && GetCellRect(cell, &rect)
        && NearDivider(point.y, rect.top, rect.bottom + 1, cell.row, m_nResizeCaptureRange);
}

void CGridCtrl::InvertSizingLine(CPoint point)
{
    // (-1, -1) means no line. A column line has y -1 and a row line has x -1, so either one passes
    // this test.
    if (point.x < 0 && point.y < 0)
        return;
    // The line spans the whole client, two pixels thick, at the given x for columns or the given y
    // for rows.
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    // Inverting twice restores what was under the line.
    CRect line = m_MouseMode == MOUSE_SIZING_COL ? CRect(point.x, client.top, point.x + 2, client.bottom)
                                                 : CRect(client.left, point.y, client.right, point.y + 2);
    dc.DrawFocusRect(&line);
}

// Mouse.

void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The press point and cell are kept for OnMouseMove, OnLButtonUp and the autoscroll timer. A
    // press over no cell is ignored.
    m_LeftClickDownPoint = point;
    m_LeftClickDownCell = GetCellFromPt(point);
    if (!IsValid(m_LeftClickDownCell))
        return;
    // With Shift, the selection runs from the existing focus to the clicked cell; without it, the
    // clicked cell starts it.
    m_SelectionStartCell = (nFlags & MK_SHIFT) ? m_idCurrentCell : m_LeftClickDownCell;
    SetFocus();
    // A press on the focused cell only arms editing. OnLButtonUp opens the editor if nothing else
    // happens first.
    if (m_LeftClickDownCell == m_idCurrentCell) {
        m_MouseMode = MOUSE_PREPARE_EDIT;
        return;
    }
    // Focus moves unless the press is on a divider. A heading click focuses the first scrolled
    // cell of its row or column: with one fixed row and column, a press on (0, 5) focuses (1, 5).
    if (!MouseOverColumnResizeArea(point) && !MouseOverRowResizeArea(point)) {
        SetFocusCell(-1, -1);
        SetFocusCell(
            std::max(m_LeftClickDownCell.row, m_nFixedRows), std::max(m_LeftClickDownCell.col, m_nFixedCols));
    }
    // A press on a cell that is already selected arms a drag instead of a new selection, without
    // capturing the mouse.
    if (m_bAllowDragAndDrop && IsCellSelected(m_LeftClickDownCell.row, m_LeftClickDownCell.col)) {
        m_MouseMode = MOUSE_PREPARE_DRAG;
        return;
    }
    SetCapture();
    // m_MouseMode may already be a divider mode, set by OnMouseMove while hovering; here it is set
    // if it is not.
    if (m_MouseMode == MOUSE_NOTHING) {
        if (MouseOverColumnResizeArea(point)) {
            SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
            m_MouseMode = MOUSE_OVER_COL_DIVIDE;
        } else if (MouseOverRowResizeArea(point)) {
            SetCursor(LoadCursor(nullptr, IDC_SIZENS));
            m_MouseMode = MOUSE_OVER_ROW_DIVIDE;
        }
    }
    if (m_MouseMode == MOUSE_OVER_COL_DIVIDE || m_MouseMode == MOUSE_OVER_ROW_DIVIDE) {
        CRect rect;
        GetCellRect(m_LeftClickDownCell, &rect);
        if (m_MouseMode == MOUSE_OVER_COL_DIVIDE) {
            m_MouseMode = MOUSE_SIZING_COL;
            m_nSizingIndex = m_LeftClickDownCell.col;
            // Near a cell's leading edge, the divider belongs to the previous column, which is the
            // one resized. Example: range 3, cell 5 starting at x 300, press at 302: column 4 is
            // sized.
            if (point.x - rect.left <= m_nResizeCaptureRange && m_nSizingIndex > 0)
                --m_nSizingIndex;
            m_SizingLine = CPoint(point.x, -1);
        } else {
            m_MouseMode = MOUSE_SIZING_ROW;
            m_nSizingIndex = m_LeftClickDownCell.row;
            if (point.y - rect.top <= m_nResizeCaptureRange && m_nSizingIndex > 0)
                --m_nSizingIndex;
            m_SizingLine = CPoint(-1, point.y);
        }
        // The first sizing line is drawn now; each move then erases it and draws a new one.
        InvertSizingLine(m_SizingLine);
        m_LastMousePoint = point;
        return;
    }
    // A selection gesture.
    StartSelectionGesture(nFlags);
    // A press in the fixed rows goes to OnFixedRowClick, corner included; the fixed columns are
    // checked after that.
    if (m_LeftClickDownCell.row < m_nFixedRows) {
        OnFixedRowClick(m_LeftClickDownCell);
    } else if (m_LeftClickDownCell.col < m_nFixedCols) {
        OnFixedColumnClick(m_LeftClickDownCell);
    } else {
        m_MouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
        // m_bClickSelecting marks only this first OnSelecting call.
        m_bClickSelecting = TRUE;
        OnSelecting(m_LeftClickDownCell);
        m_bClickSelecting = FALSE;
    }
    // The timer lets a drag held past the headings keep scrolling through OnTimer. OnLButtonUp and
    // OnCaptureChanged stop it.
    if (m_hWnd)
        m_nTimerID = SetTimer(AUTOSCROLL_TIMER, AUTOSCROLL_INTERVAL);
    m_LastMousePoint = point;
}

void CGridCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // Without the left button, a move only tracks hovering: the divider modes and their cursors,
    // plus a title tip for the cell under the pointer when no divider applies.
    if (!(nFlags & MK_LBUTTON)) {
        if (MouseOverColumnResizeArea(point)) {
            if (m_MouseMode != MOUSE_OVER_COL_DIVIDE) {
                SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
                m_MouseMode = MOUSE_OVER_COL_DIVIDE;
            }
        } else if (MouseOverRowResizeArea(point)) {
            if (m_MouseMode != MOUSE_OVER_ROW_DIVIDE) {
                SetCursor(LoadCursor(nullptr, IDC_SIZENS));
                m_MouseMode = MOUSE_OVER_ROW_DIVIDE;
            }
        } else if (m_MouseMode != MOUSE_NOTHING) {
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            m_MouseMode = MOUSE_NOTHING;
        }
        if (m_MouseMode == MOUSE_NOTHING && m_bTitleTips) {
            const CCellID cell = GetCellFromPt(point);
            CRect text, hover;
            if (IsValid(cell) && GetTextRect(cell.row, cell.col, &text) && GetCellRect(cell, &hover)) {
                const CString title = GetItemText(cell.row, cell.col);
                m_TitleTip.Show(text, title, 0, &hover, GetItemFont(cell.row, cell.col));
            }
        }
        m_LastMousePoint = point;
        return;
    }
    // A drag that began over no cell does nothing.
    if (!IsValid(m_LeftClickDownCell)) {
        m_LastMousePoint = point;
        return;
    }
    switch (m_MouseMode) {
    case MOUSE_SELECT_ALL:
        break;
    case MOUSE_SELECT_COL:
    case MOUSE_SELECT_ROW:
    case MOUSE_SELECT_CELLS: {
        const CCellID cell = GetCellFromPt(point);
        // The selection is extended only when the pointer enters a new cell, compared with the
        // cell under the last point.
        if (IsValid(cell) && cell != GetCellFromPt(m_LastMousePoint))
            OnSelecting(cell);
        break;
    }
    case MOUSE_SIZING_COL:
    case MOUSE_SIZING_ROW: {
        // The old line is inverted back before the new one is drawn.
        InvertSizingLine(m_SizingLine);
        m_SizingLine = m_MouseMode == MOUSE_SIZING_COL ? CPoint(point.x, -1) : CPoint(-1, point.y);
        InvertSizingLine(m_SizingLine);
        break;
    }
    case MOUSE_PREPARE_DRAG:
        // m_LastMousePoint is stored before StartDrag because this case leaves without reaching
        // the update below.
        m_LastMousePoint = point;
        StartDrag();
        return;
    default:
        break;
    }
    m_LastMousePoint = point;
}

void CGridCtrl::OnLButtonUp(UINT, CPoint point)
{
    // Capture and the autoscroll timer end with every release.
    ReleaseCapture();
    if (m_nTimerID) {
        KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }
    // An armed edit opens the editor on the focused cell, passing VK_LBUTTON as the key that began
    // it.
    if (m_MouseMode == MOUSE_PREPARE_EDIT) {
        m_MouseMode = MOUSE_NOTHING;
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, VK_LBUTTON);
    } else if (m_MouseMode == MOUSE_SIZING_COL || m_MouseMode == MOUSE_SIZING_ROW) {
        InvertSizingLine(m_SizingLine);
        m_SizingLine = CPoint(-1, -1);
        CRect start;
        // Compared as a POINT, so that C++20 finds one operator and not also its reverse.
        if (point != POINT(m_LeftClickDownPoint)) {
            // The new size is the release position minus the sized cell's origin: origin x 200 and
            // release at 260 give a width of 60. The clicked row (or column), clamped to the grid,
            // supplies the other coordinate GetCellOrigin needs.
            if (m_MouseMode == MOUSE_SIZING_COL) {
                CPoint origin;
                if (GetCellOrigin(std::min(m_LeftClickDownCell.row, m_nRows - 1), m_nSizingIndex, &origin))
                    SetColumnWidth(m_nSizingIndex, point.x - origin.x);
            } else {
                CPoint origin;
                if (GetCellOrigin(m_nSizingIndex, std::min(m_LeftClickDownCell.col, m_nCols - 1), &origin))
                    SetRowHeight(m_nSizingIndex, point.y - origin.y);
            }
            ResetScrollBars();
            Invalidate();
        }
    }
    m_MouseMode = MOUSE_NOTHING;
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (!m_hWnd || !IsValid(m_LeftClickDownCell))
        return;
    // The owner is told of every release over a cell with a WM_COMMAND carrying the control ID,
    // notification code 0 and this window's handle. It is posted, so it arrives after this
    // handler.
    if (CWnd* owner = GetOwner())
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    // A double click on a divider fits the column or row before it, using the same leading-edge
    // rule as OnLButtonDown. AutoSizeColumn does not repaint, so Invalidate follows.
    if (MouseOverColumnResizeArea(point)) {
        CCellID cell = GetCellFromPt(point);
        CRect rect;
        if (GetCellRect(cell, &rect) && point.x - rect.left <= m_nResizeCaptureRange && cell.col > 0)
            --cell.col;
        AutoSizeColumn(cell.col);
        Invalidate();
    } else if (MouseOverRowResizeArea(point)) {
        CCellID cell = GetCellFromPt(point);
        CRect rect;
        if (GetCellRect(cell, &rect) && point.y - rect.top <= m_nResizeCaptureRange && cell.row > 0)
            --cell.row;
        AutoSizeRow(cell.row);
        Invalidate();
    } else if (m_MouseMode == MOUSE_NOTHING || m_MouseMode == MOUSE_PREPARE_EDIT) {
        const CCellID cell = GetCellFromPt(point);
        if (!IsValid(cell))
            return;
        // The first click of the pair already moved the focus, so a double click on a scrolled
        // cell edits the focus cell. In list mode, a double click on a row heading edits that
        // heading.
        if (cell.row >= m_nFixedRows && cell.col >= m_nFixedCols && IsValid(m_idCurrentCell))
            OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, VK_LBUTTON);
        else if (m_bListMode && cell.row >= m_nFixedRows && cell.col < m_nFixedCols)
            OnEditCell(cell.row, cell.col, VK_LBUTTON);
    }
    m_MouseMode = MOUSE_NOTHING;
}

void CGridCtrl::OnRButtonDown(UINT, CPoint point)
{
    (void)GetCellFromPt(point);
}

BOOL CGridCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    // With the page value, each notch posts one page code. Otherwise the count is zDelta times
    // lines over 120, where 120 is one notch. Example: zDelta 240 and 3 lines give 240 * 3 / 120 =
    // 6 SB_LINEUP codes. Lines are capped at 100, and the count at the number of rows or columns.
    const UINT lines = UINT(m_nRowsPerWheelNotch);
    // With Shift held the wheel moves the columns, as a sideways turn does.
    const bool sideways = (nFlags & MK_SHIFT) != 0;
    const UINT message = sideways ? WM_HSCROLL : WM_VSCROLL;
    const int most = std::max(sideways ? m_nCols : m_nRows, 1);
    // A wheel turn never asks for more lines than the grid has rows or columns.
    auto post = [&](int count, UINT up, UINT down) {
        count = std::clamp(count, -most, most);
        // The codes are posted, so scrolling happens after this handler returns, one line per
        // message.
        for (int i = 0; i < std::abs(count); ++i)
            PostMessage(message, count > 0 ? up : down, 0);
    };
    if (lines == WHEEL_PAGESCROLL)
        post(zDelta / 120, SB_PAGEUP, SB_PAGEDOWN);
    else
        post(int(static_cast<long long>(zDelta) * std::min<UINT>(lines, 100) / 120), SB_LINEUP, SB_LINEDOWN);
    return TRUE;
}

void CGridCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != AUTOSCROLL_TIMER)
        return;
    CRect client;
    GetClientRect(&client);
    const CPoint pt = m_LastMousePoint;
    // Acts only while the last mouse point is inside the client or to its left or above it. Below
    // or to the right, the timer does nothing.
    if (!client.PtInRect(pt) && pt.y >= 0 && pt.x >= 0)
        return;
    // Over the fixed rows, or above the window, the focus moves up one row through the key
    // handler, which may scroll. The selection is then extended to the cell just below the
    // headings at the pointer's column, clamped into the client. The same happens leftwards over
    // the fixed columns.
    if (pt.y < GetFixedRowHeight()) {
        SendMessage(WM_KEYDOWN, VK_UP, 0);
        const CCellID cell
            = GetCellFromPt(CPoint(std::clamp<LONG>(pt.x, 0, client.right - 1), GetFixedRowHeight() + 1));
        if (IsValid(cell))
            OnSelecting(cell);
    }
    if (pt.x < GetFixedColumnWidth()) {
        SendMessage(WM_KEYDOWN, VK_LEFT, 0);
        const CCellID cell
            = GetCellFromPt(CPoint(GetFixedColumnWidth() + 1, std::clamp<LONG>(pt.y, 0, client.bottom - 1)));
        if (IsValid(cell))
            OnSelecting(cell);
    }
}

BOOL CGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Outside the client area, the default cursor applies. Inside, the divider modes keep their
    // sizing cursors, a drag leaves the cursor as it is, and every other mode shows the arrow.
    // Returning TRUE stops further cursor handling.
    if (nHitTest != HTCLIENT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    switch (m_MouseMode) {
    case MOUSE_OVER_ROW_DIVIDE:
        SetCursor(LoadCursor(nullptr, IDC_SIZENS));
        break;
    case MOUSE_OVER_COL_DIVIDE:
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        break;
    case MOUSE_DRAGGING:
        break;
    default:
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        break;
    }
    return TRUE;
}

void CGridCtrl::OnCaptureChanged(CWnd* pWnd)
{
    // Losing capture to another window stops the autoscroll timer and ends a drag; a change to
    // this window keeps both.
    if (pWnd == this)
        return;
    if (m_nTimerID) {
        KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }
    if (m_MouseMode == MOUSE_DRAGGING)
        m_MouseMode = MOUSE_NOTHING;
}

// Keys.

UINT CGridCtrl::OnGetDlgCode()
{
    // The dialog manager gives the grid its arrow keys and characters, and Tab too when
    // m_bHandleTabKey is set, except while Ctrl is held.
    UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (m_bHandleTabKey && !Held(VK_CONTROL))
        code |= DLGC_WANTTAB;
    return code;
}

BOOL CGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

CCellID CGridCtrl::NextCellForKey(UINT nChar, BOOL bShift, BOOL* pbWrapped, BOOL* pbHandled)
{
    // Works out the cell a navigation key moves the focus to. pbHandled is cleared for unknown
    // keys and for Tab at either end of the grid, so the caller lets the base class have them.
    // pbWrapped is set when Tab moves to another row. Arrow keys at an edge are handled but return
    // the same cell.
    CCellID next = m_idCurrentCell;
    *pbWrapped = FALSE;
    *pbHandled = TRUE;
    switch (nChar) {
    case VK_TAB:
        if (bShift) {
            // Shift+Tab from the first scrolled column goes to the last column of the row above:
            // with one fixed column, (3, 1) goes to (2, m_nCols - 1).
            if (next.col > m_nFixedCols) {
                --next.col;
            } else if (next.col == m_nFixedCols && next.row > m_nFixedRows) {
                --next.row;
                next.col = m_nCols - 1;
                *pbWrapped = TRUE;
            } else {
                *pbHandled = FALSE;
            }
        } else {
            // Tab from the last column goes to the first scrolled column of the next row.
            if (next.col < m_nCols - 1) {
                ++next.col;
            } else if (next.row < m_nRows - 1) {
                ++next.row;
                next.col = m_nFixedCols;
                *pbWrapped = TRUE;
            } else {
                *pbHandled = FALSE;
            }
        }
        break;
    case VK_DOWN:
        if (next.row < m_nRows - 1)
            ++next.row;
        break;
    case VK_UP:
        if (next.row > m_nFixedRows)
            --next.row;
        break;
    case VK_RIGHT:
        if (next.col < m_nCols - 1)
            ++next.col;
        break;
    case VK_LEFT:
        if (next.col > m_nFixedCols)
            --next.col;
        break;
    case VK_NEXT:
    case VK_PRIOR: {
        // Page keys scroll first, then move the focus by as many rows as the top-left row moved.
        // Example: the top row goes from 5 to 25, so a focus on row 8 goes to row 28. When nothing
        // scrolled, the focus jumps to the last or first scrolled row.
        const CCellID before = GetTopleftNonFixedCell();
        SendMessage(WM_VSCROLL, nChar == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP, 0);
        const int moved = GetTopleftNonFixedCell().row - before.row;
        if (moved != 0)
            next.row = std::clamp(next.row + moved, m_nFixedRows, m_nRows - 1);
        else
            next.row = nChar == VK_NEXT ? m_nRows - 1 : m_nFixedRows;
        break;
    }
    case VK_HOME:
        // Home and End scroll to the top or bottom and keep the column.
        SendMessage(WM_VSCROLL, SB_TOP, 0);
        next.row = m_nFixedRows;
        break;
    case VK_END:
        SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
        next.row = m_nRows - 1;
        break;
    default:
        *pbHandled = FALSE;
        break;
    }
    return next;
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Without a focus cell, every key goes to the default handler.
    if (!IsValid(m_idCurrentCell)) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const BOOL shift = Held(VK_SHIFT);
    // Ctrl+A, C, V and X map to the edit commands before any navigation.
    if (Held(VK_CONTROL)) {
        switch (nChar) {
        case 'A':
            OnEditSelectAll();
            return;
        case 'C':
            OnEditCopy();
            return;
        case 'V':
            OnEditPaste();
            return;
        case 'X':
            OnEditCut();
            return;
        default:
            break;
        }
    }
    if (nChar == VK_DELETE) {
        const CCellID cell = m_idCurrentCell;
        // Delete empties the focus cell through ChangeCell when it is editable, and redraws it if
        // that succeeds. TellRefusal is called either way.
        if (CGridCell* target = GetCell(cell.row, cell.col);
            target && IsCellEditable(cell) && ChangeCell(target, cell.row, cell.col, ""))
            RedrawCell(cell);
        TellRefusal();
        return;
    }
    BOOL wrapped = FALSE, handled = FALSE;
    const CCellID next = NextCellForKey(nChar, shift, &wrapped, &handled);
    if (!handled) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // Keys at an edge return the same cell and change nothing.
    if (next == m_idCurrentCell || !IsValid(next))
        return;
    // Outside a mouse gesture, the selection follows the key; the mode is set just long enough for
    // OnSelecting to pick cell or row selection. Shift extends from the existing start, except
    // with Tab, which always starts anew.
    if (m_MouseMode == MOUSE_NOTHING) {
        m_PrevSelectedCells.clear();
        m_MouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
        if (!shift || nChar == VK_TAB)
            m_SelectionStartCell = next;
        OnSelecting(next);
        m_MouseMode = MOUSE_NOTHING;
    }
    SetFocusCell(next);
    // A cell whose inclusive rectangle lies fully inside the client needs no scrolling.
    if (IsCellVisible(next)) {
        CRect rect, client;
        GetClientRect(&client);
        if (GetCellRect(next, &rect) && rect.right < client.right && rect.bottom < client.bottom)
            return;
    }
    // After EnsureVisible, the view scrolls one more line in the key's direction. A wrapped Tab
    // scrolls one row and puts the horizontal bar at its start, or with Shift at its end, matching
    // the column the focus wrapped to.
    EnsureVisible(next);
    switch (nChar) {
    case VK_RIGHT:
        SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
        break;
    case VK_LEFT:
        SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
        break;
    case VK_DOWN:
        SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        break;
    case VK_UP:
        SendMessage(WM_VSCROLL, SB_LINEUP, 0);
        break;
    case VK_TAB:
        if (!wrapped) {
            SendMessage(WM_HSCROLL, shift ? SB_LINELEFT : SB_LINERIGHT, 0);
        } else if (shift) {
            SendMessage(WM_VSCROLL, SB_LINEUP, 0);
            SetScrollPos32(SB_HORZ, m_nHScrollMax);
        } else {
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
            SetScrollPos32(SB_HORZ, 0);
        }
        break;
    default:
        break;
    }
    // Focus, selection and scrolling may all have changed, so the whole window is repainted.
    Invalidate();
}

void CGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A typed character opens the editor on the focus cell and is passed to it as the first key.
    // With Ctrl held, during a mouse gesture, or without a focus cell, the default handler gets
    // the character. So does Tab when the grid handles Tab itself.
    if (!Held(VK_CONTROL) && m_MouseMode == MOUSE_NOTHING) {
        if (nChar == VK_TAB && m_bHandleTabKey) {
            CWnd::OnChar(nChar, nRepCnt, nFlags);
            return;
        }
        if (IsValid(m_idCurrentCell)) {
            OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, nChar);
            return;
        }
    }
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

// In-place editing.

void CGridCtrl::OnEditCell(int nRow, int nCol, UINT nChar)
{
    // The cell is scrolled into view first so its rectangle is on screen. A cell that is invalid,
    // not editable or still not visible gets no editor.
    EnsureVisible(nRow, nCol);
    if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol) || !IsCellVisible(nRow, nCol))
        return;
    CRect rect;
    if (!GetCellRect(nRow, nCol, &rect))
        return;
    // A nonzero reply to GVN_BEGINLABELEDIT vetoes the edit. The window is checked after it
    // because the parent's handler runs in between.
    if (SendMessageToParent(nRow, nCol, GVN_BEGINLABELEDIT) != 0)
        return;
    if (!m_hWnd)
        return;
    const CString text = GetItemText(nRow, nCol);
    const UINT format = GetItemFormat(nRow, nCol);
    // The cell's horizontal alignment becomes the edit box's, with right checked before centre.
    DWORD style = 0;
    if (format & DT_RIGHT)
        style = ES_RIGHT;
    else if (format & DT_CENTER)
        style = ES_CENTER;
    std::vector<CString> options;
    // A column without options gets a text editor; a column with options gets a drop-down list.
    if (!GetColumnOptions(nCol, options)) {
        CreateInPlaceEditControl(rect, style, IDC_GRID_INPLACE_EDITOR, nRow, nCol, text, int(nChar));
        return;
    }
    // In a GRID_KIND_FIXED_CHOICE grid, cells (1, 2) and (2, 2) get no list.
    if (m_nGridKind == GRID_KIND_FIXED_CHOICE && nCol == 2 && (nRow == 1 || nRow == 2))
        return;
    // The current text is matched against the options ignoring case, and a match starts on the
    // option's own spelling. No match, or an empty text, puts the text first. Example: with
    // options Yes and No, text yes starts on Yes, while text maybe gives the list maybe, Yes, No.
    auto found = std::find_if(
        options.begin(), options.end(), [&](const CString& o) { return o.CompareNoCase(text) == 0; });
    CString initial;
    if (found != options.end() && !text.IsEmpty()) {
        initial = *found;
    } else {
        options.insert(options.begin(), text);
        initial = text;
    }
    auto* list = new CInPlaceList(
        this, rect, CBS_DROPDOWNLIST, IDC_GRID_INPLACE_EDITOR, nRow, nCol, options, initial, nChar);
    // The list object is kept only when its window was created; otherwise it is deleted here.
    if (!list->m_hWnd)
        delete list;
}

void CGridCtrl::CreateInPlaceEditControl(
    CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol, LPCTSTR szText, int nChar)
{
    // Password display is used only for m_nPasswordColumn, and only while m_bPasswordColumn is
    // set.
    const BOOL password = m_bPasswordColumn && nCol == m_nPasswordColumn;
    auto* edit = new CInPlaceEdit(this, rect, dwStyle, nID, nRow, nCol, szText, UINT(nChar), password);
    // As with the list, the edit object is deleted at once when its window was not created.
    if (!edit->m_hWnd)
        delete edit;
}

void CGridCtrl::OnEndInPlaceEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    // Runs when an in-place editor reports its end. The text is stored, the cell is redrawn and
    // the parent is told GVN_ENDLABELEDIT.
    auto* info = reinterpret_cast<GV_DISPINFO*>(pNMHDR);
    *pResult = 0;
    const GV_ITEM& item = info->item;
    if (!IsValid(item.row, item.col))
        return;
    OnEndEditCell(item.row, item.col, item.szText);
    RedrawCell(item.row, item.col);
    SendMessageToParent(item.row, item.col, GVN_ENDLABELEDIT);
    // lParam carries the key that ended the edit. Tab and the keys from VK_PRIOR to VK_DOWN (page
    // keys, End, Home and the arrows) are replayed through OnKeyDown, so the focus moves on as if
    // the key were pressed in the grid.
    const UINT key = UINT(item.lParam);
    if (key == VK_TAB || (key >= VK_PRIOR && key <= VK_DOWN))
        OnKeyDown(key, 0, 0);
}

void CGridCtrl::OnEndEditCell(int nRow, int nCol, const CString& str)
{
    // Text equal to the current text leaves the cell and its modified flag alone.
    if (GetItemText(nRow, nCol) == str)
        return;
    SetItemText(nRow, nCol, str);
    SetModified(TRUE, nRow, nCol);
}
