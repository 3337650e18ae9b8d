// The grid's cell texts as plain text: copy, cut and paste through the
// clipboard, and drag and drop between grids (off unless the owner turns
// it on).
#include "controls/GridCtrl.h"

#include "platform/base/Services.h"

#include <algorithm>
#include <cstring>

namespace
{

// The most a paste or a drop reads; what lies beyond is never split.
constexpr size_t kMaxPasteBytes = 1 << 20;

// Splits a pasted block into at most `maxLines` lines of at most `maxFields`
// fields each: lines end at newlines (an empty line followed by a newline
// counts as one space), fields at tabs, commas and newlines, and empty
// fields are skipped.
std::vector<std::vector<std::string>> SplitPaste(const std::string& text, size_t maxLines, size_t maxFields)
{
    // Each pass takes the text up to the next newline as one line. The loop test uses <= so that
    // an empty text still yields one empty line. Likewise "a\n" yields two lines, the second with
    // no fields.
    std::vector<std::vector<std::string>> lines;
    size_t start = 0;
    while (start <= text.size() && lines.size() < maxLines) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // An empty inner line keeps one space so that it still counts as a line, though a space
        // gives a field only once trimmed away later. For example, "a,b\n\nc" splits into
        // ["a","b"], [" "], ["c"].
        if (line.empty() && !last)
            line.push_back(' ');
        std::vector<std::string> fields;
        size_t from = 0;
        while (from < line.size() && fields.size() < maxFields) {
            // Runs of separators give no empty fields, so "a,,b" fills two cells with a and b,
            // side by side. A "\r" before the newline stays in the field until Trimmed removes it.
            const size_t to = line.find_first_of("\t,\n", from);
            const size_t stop = to == std::string::npos ? line.size() : to;
            if (stop > from)
                fields.push_back(line.substr(from, stop - from));
            from = stop + 1;
        }
        lines.push_back(std::move(fields));
        if (last)
            break;
        start = end + 1;
    }
    return lines;
}

// Cuts leading and trailing whitespace, so "  x \r" becomes "x". A string of only whitespace
// becomes empty.
std::string Trimmed(const std::string& s)
{
    const char* space = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

} // namespace

// Builds tab-separated rows over the selection's bounding range. Cells in that range that are not
// selected add no text but keep their tab, so columns stay aligned. An empty selected cell adds a
// space. For example, rows A,B and empty,D give "A\tB\n \tD". The source is made with new;
// StartDrag frees it through unique_ptr.
COleDataSource* CGridCtrl::CopyTextFromGrid()
{
    const CCellRange selection = GetSelectedCellRange();
    if (!IsValid(selection))
        return nullptr;
    std::string block;
    for (int row = selection.GetMinRow(); row <= selection.GetMaxRow(); ++row) {
        for (int col = selection.GetMinCol(); col <= selection.GetMaxCol(); ++col) {
            const CGridCell* cell = GetCell(row, col);
            if (cell && (cell->state & GVIS_SELECTED))
                block += cell->szText.IsEmpty() ? std::string(" ") : cell->szText.Str();
            if (col != selection.GetMaxCol())
                block += '\t';
        }
        if (row != selection.GetMaxRow())
            block += '\n';
    }
    auto* source = new COleDataSource;
    source->CacheText(block);
    return source;
}

bool CGridCtrl::ChangeCell(CGridCell* cell, int nRow, int nCol, LPCTSTR text)
{
    // The notice's answer is not consulted: it tells whether an in-place
    // editor may open, and a command opens none.
    m_bCommandEdit = TRUE;
    SendMessageToParent(nRow, nCol, GVN_BEGINLABELEDIT);
    m_bCommandEdit = FALSE;
    // A column of choices takes only one of them (the parent may have set
    // the row's choices on the notice).
    std::vector<CString> choices;
    // A null text is compared as "", so emptying a choice column is refused unless "" is one of
    // the choices.
    if (GetColumnOptions(nCol, choices) && !choices.empty()
        && std::find(choices.begin(), choices.end(), CString(text ? text : "")) == choices.end()) {
        // The first refusal of the command is told when the command ends.
        if (m_strRefusal.IsEmpty()) {
            CString allowed;
            for (const CString& choice : choices)
                allowed += (allowed.IsEmpty() ? "" : ", ") + choice;
            if (!text || !*text)
                m_strRefusal.Format(
                    "This cell cannot be left empty. It takes one of: %s.", allowed.GetString());
            else
                m_strRefusal.Format(
                    "\"%s\" cannot go into this cell. It takes one of: %s.", text, allowed.GetString());
        }
        // A refused cell keeps its text, is not marked modified and gets no GVN_ENDLABELEDIT.
        return false;
    }
    if (text)
        StoreText(cell, text);
    else
        EmptyCell(cell, nRow, nCol);
    SetModified(TRUE, nRow, nCol);
    SendMessageToParent(nRow, nCol, GVN_ENDLABELEDIT);
    return true;
}

void CGridCtrl::TellRefusal()
{
    if (m_strRefusal.IsEmpty())
        return;
    // The text is copied and cleared before the box shows. The next command therefore starts with
    // no refusal, and a command run while the box is open does not show this one again.
    const CString text = m_strRefusal;
    m_strRefusal.Empty();
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void CGridCtrl::CutSelectedText()
{
    if (!m_bEditable)
        return;
    // A copy: emptying a cell drops it from the selection.
    const std::vector<long long> selected(m_SelectedCells.begin(), m_SelectedCells.end());
    for (long long key : selected) {
        const int row = int(key >> 32), col = int(unsigned(key & 0xFFFFFFFF));
        CGridCell* cell = GetCell(row, col);
        if (!cell || !IsCellEditable(row, col))
            continue;
        // The key leaves the selection even when ChangeCell refuses the cell. Cells that are not
        // editable stay selected.
        m_SelectedCells.erase(key);
        ChangeCell(cell, row, col, nullptr);
    }
    if (m_hWnd)
        Invalidate();
    TellRefusal();
}

BOOL CGridCtrl::PasteTextToGrid(CCellID cell, COleDataObject* pDataObject)
{
    if (!pDataObject || !pDataObject->IsDataAvailable(CF_TEXT) || !IsValid(cell))
        return FALSE;
    std::string text;
    if (!pDataObject->GetText(text, kMaxPasteBytes))
        return FALSE;
    // Only as many lines and fields as the grid has room for are split.
    const auto lines = SplitPaste(text, size_t(m_nRows - cell.row), size_t(m_nCols - cell.col));
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t j = 0; j < lines[i].size(); ++j) {
            const int row = cell.row + int(i), col = cell.col + int(j);
            CGridCell* target = GetCell(row, col);
            if (!target)
                continue;
            ChangeCell(target, row, col, Trimmed(lines[i][j]).c_str());
            // Each pasted cell leaves the selection, refused or not. In a move within one grid,
            // the cut that StartDrag runs after the drop therefore spares target cells that
            // overlapped the dragged selection.
            target->state &= ~GVIS_SELECTED;
            m_SelectedCells.erase(CellKey(row, col));
        }
    }
    if (m_hWnd)
        Invalidate();
    TellRefusal();
    // TRUE once the text was read, even if some cells refused it.
    return TRUE;
}

void CGridCtrl::OnEditCopy()
{
    if (COleDataSource* source = CopyTextFromGrid())
        source->SetClipboard();
}

void CGridCtrl::OnEditCut()
{
    if (!m_bEditable)
        return;
    // The clipboard is filled before the cut, because CutSelectedText empties and deselects the
    // cells the copy reads.
    COleDataSource* source = CopyTextFromGrid();
    if (!source)
        return;
    source->SetClipboard();
    CutSelectedText();
}

void CGridCtrl::OnEditPaste()
{
    if (!m_bEditable)
        return;
    CCellID cell = m_idCurrentCell;
    // With no current cell, the paste starts at the first non-fixed cell. The update handler, by
    // contrast, enables Paste only for an editable current cell.
    if (!IsValid(cell))
        cell = GetTopleftNonFixedCell();
    if (!IsValid(cell))
        return;
    COleDataObject data;
    if (data.AttachClipboard())
        PasteTextToGrid(cell, &data);
}

void CGridCtrl::OnEditSelectAll()
{
    SelectAllCells();
}

void CGridCtrl::OnUpdateEditSelectAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CGridCtrl::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsValid(GetSelectedCellRange()));
}

void CGridCtrl::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bEditable && IsValid(GetSelectedCellRange()));
}

void CGridCtrl::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    COleDataObject data;
    pCmdUI->Enable(IsValid(m_idCurrentCell) && IsCellEditable(m_idCurrentCell) && data.AttachClipboard()
        && data.IsDataAvailable(CF_TEXT));
}

// Drag source.

void CGridCtrl::StartDrag()
{
    if (!m_bAllowDragAndDrop)
        return;
    std::unique_ptr<COleDataSource> source(CopyTextFromGrid());
    if (!source)
        return;
    const CCellRange selection = GetSelectedCellRange();
    SendMessageToParent(selection.GetMinRow(), selection.GetMinCol(), GVN_BEGINDRAG);
    m_MouseMode = MOUSE_DRAGGING;
    // DoDragDrop blocks until the drag ends and the grid may be destroyed meanwhile, so the handle
    // is kept and checked before members are touched again.
    const HWND self = m_hWnd;
    const DROPEFFECT effect = source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    if (!::IsWindow(self))
        return;
    // A move empties the source cells after the target took the text. A copy (Ctrl held during the
    // drag) leaves them.
    if (effect & DROPEFFECT_MOVE)
        CutSelectedText();
    m_MouseMode = MOUSE_NOTHING;
}

// Drop target.

DROPEFFECT CGridCtrl::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!m_bAllowDragAndDrop || !IsEditable() || !pDataObject || !pDataObject->IsDataAvailable(CF_TEXT))
        return DROPEFFECT_NONE;
    const CCellID cell = GetCellFromPt(point);
    // Leaving the cells clears the highlight and forgets the last cell, so re-entering the same
    // cell highlights it again.
    if (!IsValid(cell)) {
        OnDragLeave();
        m_LastDragOverCell = CCellID();
        return DROPEFFECT_NONE;
    }
    if (!IsCellEditable(cell))
        return DROPEFFECT_NONE;
    // The highlight moves only when the hovered cell changes, which avoids a redraw on every mouse
    // move.
    if (cell != m_LastDragOverCell) {
        if (CGridCell* last = GetCell(m_LastDragOverCell.row, m_LastDragOverCell.col)) {
            last->state &= ~GVIS_DROPHILITED;
            RedrawCell(m_LastDragOverCell);
        }
        m_LastDragOverCell = cell;
        if (CGridCell* now = GetCell(cell.row, cell.col)) {
            now->state |= GVIS_DROPHILITED;
            RedrawCell(cell);
        }
    }
    // Ctrl asks for a copy. Otherwise the drag is a move, which makes StartDrag in the source grid
    // cut the cells.
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DROPEFFECT CGridCtrl::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return OnDragOver(pDataObject, dwKeyState, point);
}

void CGridCtrl::OnDragLeave()
{
    if (CGridCell* last = GetCell(m_LastDragOverCell.row, m_LastDragOverCell.col)) {
        last->state &= ~GVIS_DROPHILITED;
        RedrawCell(m_LastDragOverCell);
    }
}

BOOL CGridCtrl::OnDrop(COleDataObject* pDataObject, DROPEFFECT, CPoint point)
{
    // The drop effect is not used. The text always pastes at the cell under the point.
    m_MouseMode = MOUSE_NOTHING;
    const CCellID cell = GetCellFromPt(point);
    if (!IsValid(cell) || !IsCellEditable(cell)) {
        OnDragLeave();
        return FALSE;
    }
    // The highlight is cleared and the last cell reset before pasting, so a later drag starts with
    // no highlighted cell.
    OnDragLeave();
    m_LastDragOverCell = CCellID();
    return PasteTextToGrid(cell, pDataObject);
}

BOOL CGridDropTarget::Register(CGridCtrl* pGridCtrl)
{
    // Refuses a second registration and a null grid. m_pGridCtrl is set only on the call that
    // passes this test.
    if (m_bRegistered || !pGridCtrl || !dynamic_cast<CGridCtrl*>(static_cast<CWnd*>(pGridCtrl)))
        return FALSE;
    m_pGridCtrl = pGridCtrl;
    m_bRegistered = COleDropTarget::Register(pGridCtrl);
    return m_bRegistered;
}

DROPEFFECT CGridDropTarget::OnDragEnter(
    CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Drag events are forwarded only for the window this target was registered with. Any other
    // window gets DROPEFFECT_NONE.
    if (!m_pGridCtrl || pWnd != m_pGridCtrl)
        return DROPEFFECT_NONE;
    return m_pGridCtrl->OnDragEnter(pDataObject, dwKeyState, point);
}

DROPEFFECT CGridDropTarget::OnDragOver(
    CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!m_pGridCtrl || pWnd != m_pGridCtrl)
        return DROPEFFECT_NONE;
    return m_pGridCtrl->OnDragOver(pDataObject, dwKeyState, point);
}

void CGridDropTarget::OnDragLeave(CWnd* pWnd)
{
    // Only the registered grid clears its highlight.
    if (m_pGridCtrl && pWnd == m_pGridCtrl)
        m_pGridCtrl->OnDragLeave();
}

BOOL CGridDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    // A drop on any other window is refused with FALSE.
    if (!m_pGridCtrl || pWnd != m_pGridCtrl)
        return FALSE;
    return m_pGridCtrl->OnDrop(pDataObject, dropEffect, point);
}
