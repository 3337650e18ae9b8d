// The tree operations of the tree-grid: nodes, their rows, sorting.
#include "explorer/SuperGridCtrl.h"

#include "explorer/MorrikResources.h"
#include "resources/morrik/Resource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace morrik
{

BOOL CSuperGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CListCtrl::Create(dwStyle
            | (LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_OWNERDRAWFIXED
                | LVS_NOCOLUMNHEADER),
        rect, pParentWnd, nID);
}

namespace
{

// The name a row was given, by which rows outside "My DVR" count their
// namesakes: its name text, else its row text.
CString NameOf(const CItemInfo* info)
{
    return info->m_strName.IsEmpty() ? info->GetItemText() : info->m_strName;
}

} // namespace

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::InsertRootItem(CItemInfo* lpInfo)
{
    return AppendRoot(lpInfo);
}

// Returns TRUE to refuse the row. Only "My DVR" refuses, when a sibling already shows the same row
// text, and it warns unless the row is a channel. The registration-server root takes any name as
// it is. Every other root accepts the row but numbers a namesake instead.
BOOL CSuperGridCtrl::NameRefused(CTreeItem* pParent, CItemInfo* lpInfo)
{
    CTreeItem* root = GetRootItem(pParent);
    const bool strict = root && (root == m_pMyRoot || root == m_pYemRoot);
    if (!strict) {
        // The name stays with the row, so that later namesakes count it.
        if (lpInfo->m_strName.IsEmpty())
            lpInfo->m_strName = lpInfo->GetItemText();
        // Resetting the row text to the kept name means a row shown as "Cam(2)" still counts as
        // "Cam" for later siblings.
        lpInfo->SetItemText(lpInfo->m_strName);
    } else if (root == m_pMyRoot) {
        if (!ChildByText(pParent, lpInfo->GetItemText()))
            return FALSE;
        if (!lpInfo->m_nChannel)
            MorrikMessageBox(this, IDS_TREE_NAME_USED);
        return TRUE;
    }
    if (root == m_pYemRoot)
        return FALSE;
    int count = 0;
    const CString name = NameOf(lpInfo);
    for (const CTreeItem* child : pParent->m_listChild)
        if (child->m_lpNodeInfo && NameOf(child->m_lpNodeInfo) == name)
            ++count;
    // Example: two siblings already named "Cam" give count 2, so the new row shows "Cam(3)".
    if (count) {
        CString text;
        text.Format("%s(%d)", name.GetString(), count + 1);
        lpInfo->SetItemText(text);
    }
    return FALSE;
}

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::InsertItem(CTreeItem* pParent, CItemInfo* lpInfo, BOOL bUpdate)
{
    // Set before the null check, so even a failed insert asks the owner to redraw.
    m_bChangePending = 1;
    if (!pParent)
        return nullptr;
    CItemInfo* info = lpInfo ? lpInfo : new CItemInfo;
    if (NameRefused(pParent, info)) {
        // Only the CItemInfo made here is freed. A refused caller's CItemInfo stays the caller's.
        if (!lpInfo)
            delete info;
        return nullptr;
    }
    CTreeItem* node = LinkChild(pParent, info);
    const auto& children = pParent->m_listChild;
    // A parent whose children are shown shows the new one too, so that rows
    // and nodes stay in step.
    const int parentRow = GetCurIndex(pParent);
    const bool others = children.size() > 1;
    const bool open = parentRow >= 0 && !pParent->m_bHideChildren && others;
    // Example: a shown parent on row 4 with no other children gets a row for its first child only
    // when bUpdate is set, which also opens the parent. Otherwise, a node under a closed or hidden
    // parent gets no row, and the parent is marked collapsed so its flag matches the list.
    if (!open && (!bUpdate || parentRow < 0 || others)) {
        pParent->m_bHideChildren = 1;
        return node;
    }
    pParent->m_bHideChildren = 0;
    ShowLinkedRow(node);
    return node;
}

void CSuperGridCtrl::ExpandAll(CTreeItem* pItem)
{
    const int row = GetCurIndex(pItem);
    if (!ItemHasChildren(pItem) || row < 0)
        return;
    // Every branch below opens at once: the rows shown so far go, and the
    // whole subtree's rows come back in one step, numbered once.
    std::vector<CTreeItem*> rows;
    // Walks in preorder, so the vector is already in display order. It clears the collapsed flag
    // of every node with children, so the flags agree with the rows inserted at once.
    auto open = [&](auto& self, CTreeItem* node) -> void {
        if (!ItemHasChildren(node))
            return;
        node->m_bHideChildren = 0;
        for (CTreeItem* child : node->m_listChild) {
            rows.push_back(child);
            self(self, child);
        }
    };
    SetRedraw(FALSE);
    DeleteItems(row + 1, ShownRowsBelow(pItem));
    open(open, pItem);
    InsertRowsOf(rows, row + 1);
    RenumberRows(row);
    SetRedraw(TRUE);
}

void CSuperGridCtrl::RemoveNode(CTreeItem* pItem)
{
    Unlink(pItem);
    TakeOutNode(pItem);
}

void CSuperGridCtrl::DeleteItem(CTreeItem* pItem, int nItem, BOOL bSelect)
{
    if (!pItem)
        return;
    SetRedraw(FALSE);
    const int row = GetCurIndex(pItem);
    if (row >= 0)
        DeleteItems(row, 1 + HideFlags(pItem));
    RemoveNode(pItem);
    // A hidden node has row -1, so renumbering then starts from the top.
    RenumberRows(std::max(0, row));
    if (bSelect && GetItemCount()) {
        // The selection goes to the row above nItem, clamped to the list. Example: nItem 0 selects
        // row 0; nItem 7 with five rows left selects row 4.
        const int select = std::min(std::max(0, nItem - 1), GetItemCount() - 1);
        SetItemState(select, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_pClicked = GetTreeItem(select);
    }
    SetRedraw(TRUE);
}

void CSuperGridCtrl::NotifyDeleted(const CTreeItem* pItem)
{
    const CItemInfo* info = GetItemInfo(pItem);
    if (m_bDeleteNotify && info && !info->m_bFolder && !info->m_nChannel) {
        CItemInfo copy;
        copy.CopyObjects(info);
        // The copy lives on the stack, so SendMessage must return before it goes. The parent has
        // to copy whatever it keeps.
        SendToParent(WM_TREE_DELETE_ITEM, 0, LPARAM(&copy));
    }
}

void CSuperGridCtrl::Delete(CTreeItem* pItem)
{
    // Roots have no parent and are never deleted here.
    if (!pItem || !pItem->m_pParent)
        return;
    // Reported before unlinking, while the node's data still exists.
    NotifyDeleted(pItem);
    const int row = GetCurIndex(pItem);
    if (row >= 0) {
        DeleteItems(row, 1 + HideFlags(pItem));
        RemoveNode(pItem);
        RenumberRows(row);
    } else {
        RemoveNode(pItem);
    }
}

void CSuperGridCtrl::SelectNode(CTreeItem* pItem)
{
    if (!pItem)
        return;
    if (IsRoot(pItem)) {
        SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
    CWaitCursor wait;
    // Every collapsed ancestor is opened, from the root down.
    std::vector<CTreeItem*> up;
    for (CTreeItem* p = pItem->m_pParent; p; p = p->m_pParent)
        up.push_back(p);
    // Goes from the topmost ancestor down, because a node has a row only once its parent is
    // expanded. Ancestors still without a row are skipped.
    for (size_t i = up.size(); i-- > 0;) {
        const int row = GetCurIndex(up[i]);
        if (row >= 0 && up[i]->m_bHideChildren)
            Expand(up[i], row);
    }
    const int row = GetCurIndex(pItem);
    // Still -1 when some ancestor could not be expanded.
    if (row < 0)
        return;
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(row, FALSE);
}

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::GetPrev(
    CTreeItem* pStart, CTreeItem* pNode, BOOL bVisibleOnly) const
{
    // A root, pStart itself or a null argument comes back unchanged.
    if (!pStart || !pNode || pNode == pStart || !pNode->m_pParent)
        return pNode;
    auto& siblings = pNode->m_pParent->m_listChild;
    auto it = std::find(siblings.begin(), siblings.end(), pNode);
    if (it == siblings.begin())
        return pNode->m_pParent;
    // The last shown descendant of the previous sibling.
    CTreeItem* node = *(it - 1);
    // Descends through last children. With bVisibleOnly it stops at a collapsed node, since the
    // rows below it are not shown.
    while (!node->m_listChild.empty() && !(bVisibleOnly && node->m_bHideChildren))
        node = node->m_listChild.back();
    return node;
}

int CSuperGridCtrl::NumberOfItems() const
{
    // Counts every node, roots and collapsed branches included, not only the shown rows.
    int count = 0;
    auto walk = [&](auto& self, const CTreeItem* node) -> void {
        ++count;
        for (const CTreeItem* child : node->m_listChild)
            self(self, child);
    };
    for (const CTreeItem* root : m_RootItems)
        walk(walk, root);
    return count;
}

void CSuperGridCtrl::RemoveAllNodes()
{
    SetRedraw(FALSE);
    DeleteAllItems();
    DeleteAllRoots();
    // The role pointers would dangle once the roots are freed.
    m_pMyRoot = m_pLocalRoot = m_pYemRoot = nullptr;
    m_pClicked = m_pPrevClicked = m_pDragNode = nullptr;
    SetRedraw(TRUE);
}

void CSuperGridCtrl::OnUpdateListViewItem(CTreeItem* pItem, LVITEM* plvItem)
{
    // A null text, as a cancelled edit gives, changes nothing.
    if (!plvItem || !plvItem->pszText)
        return;
    if (CItemInfo* info = GetItemInfo(pItem)) {
        // Column 0 is the label. List column n maps to the row data's sub-item n-1.
        if (plvItem->iSubItem == 0)
            info->SetItemText(plvItem->pszText);
        else
            info->SetSubItemText(plvItem->iSubItem - 1, plvItem->pszText);
    }
    SetItemText(plvItem->iItem, plvItem->iSubItem, plvItem->pszText);
}

LRESULT CSuperGridCtrl::SendToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An explicitly set parent wins over the window's parent. With neither, the result is 0.
    CWnd* parent = m_pParentWnd ? m_pParentWnd : GetParent();
    return parent ? parent->SendMessage(message, wParam, lParam) : 0;
}

} // namespace morrik
