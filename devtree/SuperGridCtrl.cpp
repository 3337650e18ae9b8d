// The tree operations of the tree-in-list control: nodes, rows and sorting.
#include "devtree/SuperGridCtrl.h"

#include <algorithm>
#include <cstring>

CListInPlaceEdit* CSuperGridCtrl::s_pEdit = nullptr;

CSuperGridCtrl::CSuperGridCtrl()
{
    WatchNode(&m_pCurItem);
    WatchNode(&m_pPrevItem);
}

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::AddRoot(CItemInfo* lpInfo)
{
    return AppendRoot(lpInfo);
}

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::InsertNode(CTreeItem* pParent, CItemInfo* lpInfo, BOOL bUpdate)
{
    m_bModified = 1;
    if (!pParent)
        return nullptr;
    // A name is never used twice under one parent.
    if (lpInfo && ChildByText(pParent, lpInfo->GetItemText()))
        return nullptr;
    // A parent whose children are shown gets the new row too, so that rows
    // and nodes stay in step.
    if (!bUpdate && !pParent->m_listChild.empty() && !pParent->m_bHideChildren && RowOfNode(pParent) >= 0)
        bUpdate = TRUE;
    CTreeItem* node = LinkChild(pParent, lpInfo);
    if (!bUpdate) {
        pParent->m_bHideChildren = 1;
        return node;
    }
    ShowLinkedRow(node);
    return node;
}

void CSuperGridCtrl::SetNodeText(CTreeItem* pItem, const CString& text)
{
    if (!pItem || !pItem->m_lpNodeInfo)
        return;
    if (!pItem->m_pParent) {
        pItem->m_lpNodeInfo->SetItemText(text);
        return;
    }
    // Found by halves under the text it has, before that changes.
    auto& siblings = pItem->m_pParent->m_listChild;
    auto it = SiblingPosition(pItem);
    pItem->m_lpNodeInfo->SetItemText(text);
    if (it == siblings.end())
        return;
    const bool inOrder = (it == siblings.begin() || !SortsBefore(pItem, *(it - 1)))
        && (it + 1 == siblings.end() || !SortsBefore(*(it + 1), pItem));
    if (inOrder)
        return;
    const int row = RowOfNode(pItem);
    if (row >= 0)
        DeleteItems(row, 1 + HideFlags(pItem, TRUE));
    siblings.erase(it);
    siblings.insert(std::upper_bound(siblings.begin(), siblings.end(), pItem, SortsBefore), pItem);
    if (row < 0)
        return;
    const int newRow = RowOfNode(pItem);
    if (newRow >= 0)
        InsertRowOf(pItem, newRow);
    RenumberRows(newRow >= 0 ? std::min(row, newRow) : row);
}

void CSuperGridCtrl::SetItemInfo(CTreeItem* pItem, CItemInfo* lpInfo, BOOL bUpdateRow)
{
    if (!pItem)
        return;
    pItem->m_lpNodeInfo = lpInfo;
    ReindexNode(pItem);
    if (bUpdateRow)
        RefreshRow(pItem);
}

void CSuperGridCtrl::RefreshRow(CTreeItem* pItem)
{
    const int row = RowOfNode(pItem);
    if (row < 0 || !pItem->m_lpNodeInfo)
        return;
    // Each text repaints its row only when the row is in sight.
    SetItemText(row, 0, pItem->m_lpNodeInfo->GetItemText());
    for (int i = 0; i < pItem->m_lpNodeInfo->GetItemCount(); ++i)
        SetItemText(row, i + 1, pItem->m_lpNodeInfo->GetSubItem(i));
}

void CSuperGridCtrl::RepaintRow(int nRow)
{
    RedrawItems(nRow, nRow);
}

void CSuperGridCtrl::HideSubtree(CTreeItem* pItem, BOOL bHide, int nItem)
{
    // The rows of every shown descendant follow nItem; they go in one step.
    DeleteItems(nItem, HideFlags(pItem, bHide));
}

void CSuperGridCtrl::DeleteNodeAndRows(CTreeItem* pItem)
{
    Unlink(pItem);
    TakeOutNode(pItem);
}

void CSuperGridCtrl::RemoveNode(CTreeItem* pItem, int nItem, BOOL bSelectNext)
{
    SetRedraw(FALSE);
    if (pItem) {
        // The row and the rows of its shown descendants, in one step.
        DeleteItems(nItem, 1 + HideFlags(pItem, TRUE));
        DeleteNodeAndRows(pItem);
    } else {
        DeleteItem(nItem);
    }
    RenumberRows(nItem);
    if (nItem == 0) {
        SetRedraw(TRUE);
        return;
    }
    if (bSelectNext) {
        const int row = nItem < GetItemCount() ? nItem : nItem - 1;
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    m_pPrevItem = m_pCurItem = NodeAtRow(SelectedRow());
    SetRedraw(TRUE);
    // The row selected now is the one the login bar acts on, and a click
    // on it is its second.
    if (bSelectNext)
        NotifySelection();
}

void CSuperGridCtrl::RemoveAllNodes()
{
    DeleteAllItems();
    DeleteAllRoots();
    m_pDragNode = nullptr;
    m_pPrevItem = m_pCurItem = nullptr;
    m_pMyRoot = m_pLocalRoot = m_pServerRoot = nullptr;
}

void CSuperGridCtrl::OnUpdateListViewItem(CTreeItem* pItem, LVITEM* plvItem)
{
    if (!plvItem || !plvItem->pszText)
        return;
    const CString text = plvItem->pszText;
    if (CItemInfo* info = GetItemInfo(pItem)) {
        if (plvItem->iSubItem == 0)
            info->SetItemText(text);
        else
            info->SetSubItemText(plvItem->iSubItem - 1, text);
        SetItemInfo(pItem, info, FALSE);
    }
    SetItemText(plvItem->iItem, plvItem->iSubItem, text);
}
