// What the tree-grid's rows show: the text being edited, the row's colour,
// the drop target and the cells.
#include "explorer/SuperGridCtrl.h"

namespace morrik
{

namespace
{

// Morrik's rows: the box framed as the lines are, no connector above a
// root, the icon clipped to the first column, the label from the indent to
// the column's end.
TREE_PAINT_STYLE GridStyle()
{
    TREE_PAINT_STYLE style;
    style.clrBoxBorder = RGB(192, 192, 192);
    style.bRootConnector = FALSE;
    style.bWholeIcon = FALSE;
    style.bLabelAcrossRow = FALSE;
    style.bDotsWithTerminator = FALSE;
    style.labelFit = TEXT_FIT();
    return style;
}

} // namespace

CSuperGridCtrl::CSuperGridCtrl()
    : CTreeGrid(GridStyle())
{
    for (CTreeItem** role : { &m_pMyRoot, &m_pLocalRoot, &m_pYemRoot, &m_pClicked, &m_pPrevClicked })
        WatchNode(role);
}

BOOL CSuperGridCtrl::GetRowLook(int nRow, TREE_ROW_LOOK& look)
{
    if (!CTreeGrid::GetRowLook(nRow, look))
        return FALSE;
    const CItemInfo* info = GetTreeItem(nRow)->m_lpNodeInfo;
    if (EditingRow() == nRow && m_nEditColumn == 0)
        look.strText = m_strEditText;
    look.clrItem = info->GetItemClr();
    look.bDropTarget = nRow == m_nDropTarget;
    return TRUE;
}

void CSuperGridCtrl::GetCellLook(int nRow, int nSubItem, TREE_CELL_LOOK& look)
{
    const CItemInfo* info = GetItemInfo(GetTreeItem(nRow));
    if (!info)
        return;
    look.strText = info->GetSubItem(nSubItem);
    look.clrBack = info->GetBkColor(nSubItem);
    look.nImage = info->GetSubItemImage(nSubItem);
    CONTROLTYPE type;
    look.bDropDown = info->GetControlType(nSubItem, type) && type == combobox;
}

} // namespace morrik
