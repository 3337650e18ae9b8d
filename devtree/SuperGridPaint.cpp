// What the device tree's rows show: the label being typed, the row's colour
// and drop highlight, the cells; and the first column, which grows to show
// a whole label.
#include "devtree/SuperGridCtrl.h"

#include "platform/ui/DC.h"
#include "treegrid/ListInPlaceEdit.h"

BOOL CSuperGridCtrl::GetRowLook(int nRow, TREE_ROW_LOOK& look)
{
    if (!CTreeGrid::GetRowLook(nRow, look))
        return FALSE;
    const CItemInfo* info = NodeAtRow(nRow)->m_lpNodeInfo;
    if (EditingRow() == nRow && s_pEdit && s_pEdit->GetSafeHwnd())
        s_pEdit->GetWindowText(look.strText);
    look.clrItem = info->GetItemColor();
    look.bDropTarget = (GetItemState(nRow, LVIS_DROPHILITED) & LVIS_DROPHILITED) != 0;
    return TRUE;
}

void CSuperGridCtrl::GetCellLook(int nRow, int nSubItem, TREE_CELL_LOOK& look)
{
    const CItemInfo* info = GetItemInfo(NodeAtRow(nRow));
    if (!info)
        return;
    look.strText = info->GetSubItem(nSubItem);
    look.clrBack = info->GetCellColor(nSubItem);
    look.nImage = info->GetSubItemImage(nSubItem);
    look.bDropDown = info->GetControlType(nSubItem) == CT_COMBOBOX;
}

void CSuperGridCtrl::OnLabelPainted(CDC* pDC, const CString& text, const CRect& label, const CRect& row)
{
    // The first column grows to show the whole label, until the next press.
    if (m_bResetWidth) {
        m_bResetWidth = 0;
        SetColumnWidth(0, m_nColumnWidthBase);
        m_nColumnWidth = m_nColumnWidthBase;
    }
    const int needed = label.left - row.left + pDC->GetTextExtent(text).cx + 10;
    if (needed > m_nColumnWidth) {
        m_nColumnWidth = needed;
        m_columns[0].cx = needed; // no repaint from inside the paint
    }
}

CString ShortenText(const char* text, int width, int offset, TextExtentFn extent, void* context)
{
    // The dots are measured over four characters, their terminator too.
    const CString whole(text);
    return FitText(
        whole, width - offset,
        [&](int n) { return n < 0 ? extent("...\0", 4, context) : extent(text, n, context); },
        TEXT_FIT { 1, 1 });
}
