// CTreeGrid: a report list that shows a tree of nodes carrying row data of
// type Info (with GetItemText, GetCheck, GetItemCount, GetSubItem and a
// folder flag m_bFolder). Every shown node is one row, indented by its
// depth; expanding a node inserts its children's rows after it, collapsing
// deletes them again, and each row's item data points at its node.
// Siblings are kept sorted: folders first, each group in byte-wise text
// order.
#pragma once

#include "treegrid/DeviceIndex.h"
#include "treegrid/TreeListCtrl.h"
#include "treegrid/TreeNode.h"

#include <algorithm>
#include <cstring>
#include <vector>

template <class Info> class CTreeGrid : public CTreeListCtrl
{
public:
    using CTreeItem = CTreeNode<Info>;
    using CTreeListCtrl::CTreeListCtrl;

    ~CTreeGrid() override
    {
        FreeTakenNodes();
        DeleteAllRoots();
    }

    // While one lives, a node taken out of the tree (by a drop, a delete or
    // a reload after another program's save) keeps its memory: a command
    // may still hold it, or its row data, across the change it caused.
    // Nodes taken out are freed when the last one goes. Every message of
    // the window runs inside one; a command reached otherwise makes its own.
    class CNodeHold
    {
    public:
        explicit CNodeHold(CTreeGrid& grid)
            : m_grid(grid)
        {
            ++m_grid.m_nHolds;
        }
        ~CNodeHold()
        {
            if (--m_grid.m_nHolds != 0)
                return;
            m_grid.FreeTakenNodes();
            if (m_grid.m_bDeleteWhenFree)
                delete &m_grid;
        }
        CNodeHold(const CNodeHold&) = delete;
        CNodeHold& operator=(const CNodeHold&) = delete;

    private:
        CTreeGrid& m_grid;
    };
    // Deletes a tree made with new: now, or, while one of its messages or
    // commands still runs (a menu, a question or a dialog of it open, whose
    // owner is being deleted), once that ends. Its window should be
    // destroyed first: the code that still runs then acts on nothing.
    static void DeleteWhenFree(CTreeGrid* grid)
    {
        if (!grid)
            return;
        if (grid->m_nHolds == 0)
            delete grid;
        else
            grid->m_bDeleteWhenFree = true;
    }
    // A member that names a node across messages: it is cleared when its
    // node leaves the tree.
    void WatchNode(CTreeItem** slot) { m_watched.push_back(slot); }
    // The same, and the member follows its node into the copy a move makes
    // of it (CopySubtree): it names the row the person moved.
    void FollowNode(CTreeItem** slot)
    {
        WatchNode(slot);
        m_following.push_back(slot);
    }
    // The node, already unlinked, and its subtree leave the tree for good:
    // watched members that name one are cleared, and the memory goes once
    // no hold is left. A subtree whose children lists were emptied goes
    // node by node.
    void TakeOutNode(CTreeItem* pItem)
    {
        if (!pItem)
            return;
        for (CTreeItem** slot : m_watched)
            if (*slot && IsInSubtree(pItem, *slot))
                *slot = nullptr;
        if (m_pDragNode && IsInSubtree(pItem, m_pDragNode))
            m_pDragNode = nullptr;
        if (m_pEditNode && IsInSubtree(pItem, m_pEditNode)) {
            m_pEditNode = nullptr;
            EndEditOfGoneRow();
        }
        m_deviceIndex.RemoveSubtree(pItem);
        m_taken.push_back(pItem);
        if (m_nHolds == 0)
            FreeTakenNodes();
    }
    // Whether the node is still in the tree (not taken out).
    BOOL IsInTree(const CTreeItem* pItem) const
    {
        const CTreeItem* top = pItem;
        while (top && top->m_pParent) {
            const auto& siblings = top->m_pParent->m_listChild;
            if (std::find(siblings.begin(), siblings.end(), top) == siblings.end())
                return FALSE;
            top = top->m_pParent;
        }
        return top && std::find(m_RootItems.begin(), m_RootItems.end(), top) != m_RootItems.end();
    }
    // After a question or a dialog about a node (held meanwhile) that a
    // person answered: whether the answer may still act on it, the tree
    // having its window and the node being in the tree. Else it acts on
    // nothing: never on the row that took the node's place.
    BOOL StillAbout(const CTreeItem* pItem) const { return GetSafeHwnd() && pItem && IsInTree(pItem); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        CNodeHold hold(*this);
        return CTreeListCtrl::WindowProc(message, wParam, lParam);
    }

    // The devices by MAC, serial and address. Nodes are filed as they are
    // linked and taken out with the tree's own removals; re-file a node
    // after its row data's MAC, serial, address, configuration port or
    // folder flag changed.
    const CDeviceIndex<CTreeItem>& DeviceIndex() const { return m_deviceIndex; }
    void ReindexNode(CTreeItem* pItem)
    {
        if (pItem)
            m_deviceIndex.Update(pItem);
    }
    // Takes one node (not its children) out of the index, before it is
    // deleted apart from the tree's own removals.
    void UnindexNode(CTreeItem* pItem) { m_deviceIndex.Remove(pItem); }
    // Whether a comes before b in a depth-first walk of the tree.
    BOOL IsBeforeInTree(const CTreeItem* a, const CTreeItem* b) const;
    // The first of the candidates, in a depth-first walk, that lies under
    // root (not root itself) and satisfies pred; null when none.
    template <class Pred>
    CTreeItem* FirstUnder(const CTreeItem* root, const std::vector<CTreeItem*>& candidates, Pred pred) const
    {
        CTreeItem* first = nullptr;
        for (CTreeItem* node : candidates)
            if (node != root && root && node != first && IsInSubtree(root, node) && pred(node)
                && (!first || IsBeforeInTree(node, first)))
                first = node;
        return first;
    }

    // Nodes and rows.
    CTreeItem* NodeAtRow(int nRow) const { return reinterpret_cast<CTreeItem*>(GetItemData(nRow)); }
    // -1 inside a collapsed branch.
    int RowOfNode(const CTreeItem* pItem) const;
    // The rows from nFrom on moved: their nodes learn their new numbers when
    // one is asked for, so a run of inserts costs no renumbering each.
    void RenumberRows(int nFrom = 0) { m_nRowsNumbered = std::min(m_nRowsNumbered, std::max(0, nFrom)); }
    BOOL HasChildren(const CTreeItem* pItem) const
    {
        return pItem && (pItem->m_bSetChildFlag != -1 || !pItem->m_listChild.empty());
    }
    BOOL IsCollapsed(const CTreeItem* pItem) const { return pItem && pItem->m_bHideChildren; }
    Info* GetItemInfo(const CTreeItem* pItem) const { return pItem ? pItem->m_lpNodeInfo : nullptr; }
    const std::vector<CTreeItem*>& Roots() const { return m_RootItems; }
    BOOL IsRootNode(const CTreeItem* pItem) const
    {
        return pItem && !pItem->m_pParent
            && std::find(m_RootItems.begin(), m_RootItems.end(), pItem) != m_RootItems.end();
    }
    static CTreeItem* TopOfNode(CTreeItem* pItem)
    {
        while (pItem && pItem->m_pParent)
            pItem = pItem->m_pParent;
        return pItem;
    }
    // pItem is pParent or lies in its subtree.
    static BOOL IsInSubtree(const CTreeItem* pParent, const CTreeItem* pItem)
    {
        for (; pItem; pItem = pItem->m_pParent)
            if (pItem == pParent)
                return TRUE;
        return FALSE;
    }
    // Next node after pItem in a depth-first walk from pStart; pItem itself
    // when none follows. With bVisible only expanded branches are walked.
    CTreeItem* NextNode(CTreeItem* pStart, CTreeItem* pItem, BOOL bVisible = FALSE) const;
    // The last row used.
    int ExpandNode(CTreeItem* pItem, int nIndex);
    void CollapseNode(CTreeItem* pItem);
    // Opens a closed node or closes an open one, as its plus/minus box does,
    // asking the hooks; the node's expanded flag follows, and a closed
    // node's folders are all marked closed. TRUE when something changed.
    BOOL ToggleNode(CTreeItem* pItem, int nRow);
    // Clears the expanded flag of every folder under the node, shown or not.
    void MarkFoldersClosed(CTreeItem* pItem)
    {
        if (!pItem)
            return;
        for (CTreeItem* child : pItem->m_listChild) {
            if (IsFolder(child))
                child->m_lpNodeInfo->m_bExpanded = 0;
            MarkFoldersClosed(child);
        }
    }
    // The node, when a folder, and every folder under it show the closed
    // (1) image and are marked closed, as a moved folder starts.
    static void CloseFolders(CTreeItem* pItem)
    {
        if (Info* info = pItem->m_lpNodeInfo; info && info->m_bFolder) {
            info->SetImage(1);
            info->m_bExpanded = 0;
        }
        for (CTreeItem* child : pItem->m_listChild)
            CloseFolders(child);
    }
    // Opens again the folders under the node whose row data says expanded,
    // as they were before it closed; folders get the open (0) or the closed
    // (1) image.
    void RestoreExpansion(CTreeItem* pItem)
    {
        for (CTreeItem* child : pItem->m_listChild) {
            Info* info = child->m_lpNodeInfo;
            if (!info || !info->m_bFolder)
                continue;
            info->SetImage(info->m_bExpanded ? 0 : 1);
            if (!info->m_bExpanded)
                continue;
            const int row = RowOfNode(child);
            if (row >= 0)
                ExpandNode(child, row);
            RestoreExpansion(child);
        }
    }
    // Sibling order: folders before the rest, each group in byte-wise text
    // order.
    static bool SortsBefore(const CTreeItem* a, const CTreeItem* b)
    {
        const bool fa = IsFolder(a), fb = IsFolder(b);
        if (fa != fb)
            return fa;
        return std::strcmp(TextOf(a), TextOf(b)) < 0;
    }
    void SortChildren(CTreeItem* pParent, BOOL bRecurse);
    // The roots in byte-wise text order, each shown closed: with bChildren
    // each root's children are sorted first, every level below with
    // bRecurse.
    void SortRootRows(BOOL bChildren, BOOL bRecurse);
    // First child of pParent with exactly that text (other than `except`),
    // or null.
    CTreeItem* ChildByText(
        const CTreeItem* pParent, const char* text, const CTreeItem* except = nullptr) const;

    // What the derived tree is asked before and told after a change.
    virtual BOOL OnItemExpanding(CTreeItem*, int) { return TRUE; }
    virtual BOOL OnItemExpanded(CTreeItem*, int) { return TRUE; }
    virtual BOOL OnCollapsing(CTreeItem*) { return TRUE; }
    virtual BOOL OnItemCollapsed(CTreeItem*) { return TRUE; }
    virtual BOOL OnDeleteItem(CTreeItem*, int) { return TRUE; }
    // The drop of a dragged node (null: it left the tree meanwhile) on the
    // target row (-1: none), by the tree's own rules.
    virtual void DropNode(CTreeItem* pSource, int nTargetRow) = 0;

    // A copy of the source and its whole subtree under the target, the
    // copy's own row shown with bShow and the rows below it hidden: `copy`
    // makes a node's row data, `insert` links it as the tree links a new
    // node (null: refused, and the copy is freed). Null when the target
    // refuses the source's copy. A move is made by a copy: members that
    // follow a node (FollowNode) name its copy from then on.
    template <class Copy, class Insert>
    CTreeItem* CopySubtree(CTreeItem* pTarget, CTreeItem* pSource, BOOL bShow, Copy copy, Insert insert)
    {
        Info* info = copy(pSource->m_lpNodeInfo);
        CTreeItem* node = insert(pTarget, info, bShow);
        if (!node) {
            delete info;
            return nullptr;
        }
        for (CTreeItem** slot : m_following)
            if (*slot == pSource)
                *slot = node;
        for (CTreeItem* child : pSource->m_listChild)
            CopySubtree(node, child, FALSE, copy, insert);
        return node;
    }
    virtual int GetIcon(const CTreeItem* pItem)
    {
        (void)pItem;
        return 0;
    }

protected:
    static const char* TextOf(const CTreeItem* node)
    {
        return node->m_lpNodeInfo ? node->m_lpNodeInfo->GetItemText().GetString() : "";
    }
    static bool IsFolder(const CTreeItem* node)
    {
        return node->m_lpNodeInfo && node->m_lpNodeInfo->m_bFolder;
    }
    // Whether a node's children are kept in sibling order.
    virtual BOOL SortsItsChildren(const CTreeItem* pItem) const
    {
        (void)pItem;
        return TRUE;
    }

    // A new root at the end, with its row after the last one.
    CTreeItem* AppendRoot(Info* lpInfo);
    // A new node under pParent at its place among the siblings; no row yet.
    CTreeItem* LinkChild(CTreeItem* pParent, Info* lpInfo);
    // The row of a node just linked under a shown, open parent; nothing
    // when it has no place among shown rows.
    void ShowLinkedRow(CTreeItem* pItem);
    void InsertRowOf(CTreeItem* pItem, int nRow) { InsertRowsOf(&pItem, 1, nRow); }
    // The rows of several nodes at nRow, nRow + 1, ... in one step.
    void InsertRowsOf(const std::vector<CTreeItem*>& items, int nRow)
    {
        InsertRowsOf(items.data(), items.size(), nRow);
    }
    void InsertRowsOf(CTreeItem* const* items, size_t count, int nRow);
    // The rows that a shown node's expanded branches show below it.
    int ShownRowsBelow(const CTreeItem* pItem) const
    {
        if (!pItem || pItem->m_bHideChildren)
            return 0;
        int rows = 0;
        for (const CTreeItem* child : pItem->m_listChild)
            rows += 1 + ShownRowsBelow(child);
        return rows;
    }
    // Marks the expanded branches under pItem collapsed (bHide) and gives the
    // number of rows they showed.
    int HideFlags(CTreeItem* pItem, BOOL bHide = TRUE)
    {
        if (!HasChildren(pItem) || pItem->m_bHideChildren)
            return 0;
        pItem->m_bHideChildren = bHide;
        int rows = 0;
        for (CTreeItem* child : pItem->m_listChild)
            rows += 1 + HideFlags(child, bHide);
        return rows;
    }
    // Position of a node among its siblings (the roots for a root).
    typename std::vector<CTreeItem*>::iterator SiblingPosition(CTreeItem* pItem);
    // Takes the node out of its parent's children (or the roots); the
    // caller deletes it.
    void Unlink(CTreeItem* pItem)
    {
        auto& siblings = pItem->m_pParent ? pItem->m_pParent->m_listChild : m_RootItems;
        auto it = SiblingPosition(pItem);
        if (it != siblings.end())
            siblings.erase(it);
    }
    void DeleteAllRoots()
    {
        m_deviceIndex.Clear();
        m_pDragNode = nullptr;
        m_pEditNode = nullptr;
        for (CTreeItem* root : m_RootItems) {
            delete root->m_lpNodeInfo;
            delete root;
        }
        m_RootItems.clear();
    }

    int IndentOfRow(int nRow) const override
    {
        const CTreeItem* node = NodeAtRow(nRow);
        return node ? node->m_nIndent : 0;
    }
    BOOL RowHasChildren(int nRow) const override { return HasChildren(NodeAtRow(nRow)); }
    // The row's place in the tree, its icon, image and text.
    BOOL GetRowLook(int nRow, TREE_ROW_LOOK& look) override;
    BOOL RowOpensInDrag(int nRow) override
    {
        const CTreeItem* node = NodeAtRow(nRow);
        return node && HasChildren(node) && node->m_bHideChildren;
    }
    // Opens the row as its box would, asking the hooks; -1 when it stays
    // closed.
    int OpenRowInDrag(int nRow) override
    {
        CTreeItem* node = NodeAtRow(nRow);
        if (!RowOpensInDrag(nRow) || !OnItemExpanding(node, nRow))
            return -1;
        const int last = ExpandNode(node, nRow);
        OnItemExpanded(node, nRow);
        return last;
    }
    int DraggedRow() const override { return RowOfNode(m_pDragNode); }
    void KeepDragRow(int nRow) override { m_pDragNode = NodeAtRow(nRow); }
    void KeepEditRow(int nRow) override { m_pEditNode = NodeAtRow(nRow); }
    int KeptEditRow() const override { return m_pEditNode ? RowOfNode(m_pEditNode) : -1; }
    BOOL ToggleRow(int nRow) override { return ToggleNode(NodeAtRow(nRow), nRow); }
    void CheckRow(int nRow, BOOL bCheck) override
    {
        CTreeListCtrl::CheckRow(nRow, bCheck);
        if (Info* info = GetItemInfo(NodeAtRow(nRow)))
            info->SetCheck(bCheck);
    }
    void DropDragged(int nTargetRow) override
    {
        CTreeItem* source = m_pDragNode;
        EndDrag();
        DropNode(source, nTargetRow);
    }

public:
    // The node being dragged: rows move under it while it is dragged.
    CTreeItem* m_pDragNode = nullptr;

protected:
    std::vector<CTreeItem*> m_RootItems;

private:
    void FreeTakenNodes()
    {
        std::vector<CTreeItem*> taken;
        taken.swap(m_taken);
        for (CTreeItem* node : taken) {
            delete node->m_lpNodeInfo;
            delete node;
        }
    }

    // The node a delayed rename, or the open edit, is for.
    CTreeItem* m_pEditNode = nullptr;
    // The rows before this one know their numbers.
    mutable int m_nRowsNumbered = 0;
    int m_nHolds = 0;
    bool m_bDeleteWhenFree = false;
    CDeviceIndex<CTreeItem> m_deviceIndex;
    std::vector<CTreeItem*> m_taken;
    std::vector<CTreeItem**> m_watched;
    std::vector<CTreeItem**> m_following; // of them, those FollowNode gave
};

template <class Info> int CTreeGrid<Info>::RowOfNode(const CTreeItem* pItem) const
{
    if (!pItem)
        return -1;
    for (const CTreeItem* up = pItem->m_pParent; up; up = up->m_pParent)
        if (up->m_bHideChildren)
            return -1;
    // A node whose rows above have not moved still knows its row.
    if (pItem->m_nIndex >= 0 && pItem->m_nIndex < GetItemCount() && NodeAtRow(pItem->m_nIndex) == pItem)
        return pItem->m_nIndex;
    // Else the rows not numbered since the last change learn their numbers
    // up to this node's.
    while (m_nRowsNumbered < GetItemCount()) {
        const int row = m_nRowsNumbered++;
        CTreeItem* node = NodeAtRow(row);
        if (node)
            node->m_nIndex = row;
        if (node == pItem)
            return row;
    }
    // A node linked but not yet given its row: the shown rows are counted
    // in order.
    int row = 0;
    bool hidden = false;
    auto walk = [&](auto& self, const CTreeItem* node, bool visible) -> bool {
        if (node == pItem) {
            hidden = !visible;
            return true;
        }
        if (visible)
            ++row;
        const bool childrenVisible = visible && !node->m_bHideChildren;
        for (const CTreeItem* child : node->m_listChild)
            if (self(self, child, childrenVisible))
                return true;
        return false;
    };
    for (const CTreeItem* root : m_RootItems)
        if (walk(walk, root, true))
            return hidden ? -1 : row;
    return -1;
}

template <class Info> BOOL CTreeGrid<Info>::IsBeforeInTree(const CTreeItem* a, const CTreeItem* b) const
{
    if (!a || !b || a == b)
        return FALSE;
    auto path = [](const CTreeItem* node) {
        std::vector<const CTreeItem*> up;
        for (; node; node = node->m_pParent)
            up.push_back(node);
        return std::vector<const CTreeItem*>(up.rbegin(), up.rend());
    };
    const auto pa = path(a), pb = path(b);
    size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i])
        ++i;
    if (i == pa.size())
        return TRUE; // a is an ancestor of b
    if (i == pb.size())
        return FALSE;
    const auto& siblings = i == 0 ? m_RootItems : pa[i - 1]->m_listChild;
    for (const CTreeItem* node : siblings) {
        if (node == pa[i])
            return TRUE;
        if (node == pb[i])
            return FALSE;
    }
    return FALSE;
}

template <class Info> BOOL CTreeGrid<Info>::GetRowLook(int nRow, TREE_ROW_LOOK& look)
{
    CTreeItem* node = NodeAtRow(nRow);
    if (!node || !node->m_lpNodeInfo)
        return FALSE;
    look.nIndent = node->m_nIndent;
    for (const CTreeItem* up = node->m_pParent; up && up->m_pParent; up = up->m_pParent)
        if (up->m_pParent->m_listChild.back() != up)
            look.lineLevels.push_back(up->m_nIndent);
    look.bParent = node->m_pParent != nullptr;
    look.bLaterSibling = node->m_pParent && node->m_pParent->m_listChild.back() != node;
    look.bChildren = HasChildren(node);
    look.bCollapsed = node->m_bHideChildren;
    look.nIcon = GetIcon(node);
    look.nImage = node->m_lpNodeInfo->GetImage();
    look.strText = node->m_lpNodeInfo->GetItemText();
    return TRUE;
}

template <class Info>
typename std::vector<typename CTreeGrid<Info>::CTreeItem*>::iterator CTreeGrid<Info>::SiblingPosition(
    CTreeItem* pItem)
{
    auto& siblings = pItem->m_pParent ? pItem->m_pParent->m_listChild : m_RootItems;
    if (pItem->m_pParent && SortsItsChildren(pItem->m_pParent)) {
        // Sorted children are searched by halves.
        auto it = std::lower_bound(siblings.begin(), siblings.end(), pItem,
            [](const CTreeItem* a, const CTreeItem* b) { return SortsBefore(a, b); });
        // Among siblings of the same text.
        for (; it != siblings.end() && !SortsBefore(pItem, *it); ++it)
            if (*it == pItem)
                return it;
    }
    // A text changed in place and not yet re-placed: look the slow way.
    return std::find(siblings.begin(), siblings.end(), pItem);
}

template <class Info>
typename CTreeGrid<Info>::CTreeItem* CTreeGrid<Info>::NextNode(
    CTreeItem* pStart, CTreeItem* pItem, BOOL bVisible) const
{
    if (!pStart || !pItem)
        return pItem;
    // Down into the children first.
    if (!pItem->m_listChild.empty() && !(bVisible && pItem->m_bHideChildren))
        return pItem->m_listChild.front();
    // Else the next sibling of the node or of its nearest ancestor, without
    // leaving pStart's subtree.
    for (CTreeItem* node = pItem; node && node != pStart && node->m_pParent; node = node->m_pParent) {
        auto& siblings = node->m_pParent->m_listChild;
        auto it = const_cast<CTreeGrid*>(this)->SiblingPosition(node);
        if (it != siblings.end() && ++it != siblings.end())
            return *it;
    }
    return pItem;
}

template <class Info> int CTreeGrid<Info>::ExpandNode(CTreeItem* pItem, int nIndex)
{
    if (!HasChildren(pItem) || !pItem->m_bHideChildren)
        return nIndex;
    LVITEM lvi {};
    lvi.mask = LVIF_INDENT;
    lvi.iItem = nIndex;
    lvi.iIndent = pItem->m_nIndent;
    SetItem(&lvi);
    pItem->m_bHideChildren = 0;
    // Grandchildren stay hidden, whatever their own flags say.
    for (CTreeItem* child : pItem->m_listChild)
        if (HasChildren(child))
            child->m_bHideChildren = 1;
    InsertRowsOf(pItem->m_listChild, nIndex + 1);
    RenumberRows(nIndex);
    return nIndex + int(pItem->m_listChild.size());
}

template <class Info> void CTreeGrid<Info>::CollapseNode(CTreeItem* pItem)
{
    const int row = RowOfNode(pItem);
    if (!HasChildren(pItem) || pItem->m_bHideChildren || row < 0)
        return;
    SetRedraw(FALSE);
    // The rows of every shown descendant follow the node's; they go in one
    // step.
    DeleteItems(row + 1, HideFlags(pItem, TRUE));
    RenumberRows(row);
    SetRedraw(TRUE);
}

template <class Info> BOOL CTreeGrid<Info>::ToggleNode(CTreeItem* pItem, int nRow)
{
    if (!HasChildren(pItem))
        return FALSE;
    BOOL changed = FALSE;
    int last = nRow;
    SetRedraw(FALSE);
    if (pItem->m_bHideChildren) {
        if (OnItemExpanding(pItem, nRow)) {
            last = ExpandNode(pItem, nRow);
            OnItemExpanded(pItem, nRow);
            pItem->m_lpNodeInfo->m_bExpanded = 1;
            changed = TRUE;
        }
    } else if (OnCollapsing(pItem)) {
        CollapseNode(pItem);
        OnItemCollapsed(pItem);
        pItem->m_lpNodeInfo->m_bExpanded = 0;
        MarkFoldersClosed(pItem);
        changed = TRUE;
    }
    SetRedraw(TRUE);
    if (changed) {
        RedrawItems(nRow, nRow);
        EnsureVisible(last, FALSE);
    }
    return changed;
}

template <class Info> void CTreeGrid<Info>::SortChildren(CTreeItem* pParent, BOOL bRecurse)
{
    if (!pParent)
        return;
    auto& children = pParent->m_listChild;
    // Over the nodes' own memory: no code of the standard library is made
    // for a library's exported types.
    if (children.size() >= 2 && SortsItsChildren(pParent))
        std::stable_sort(children.data(), children.data() + children.size(),
            [](const CTreeItem* a, const CTreeItem* b) { return SortsBefore(a, b); });
    if (bRecurse)
        for (CTreeItem* child : children)
            SortChildren(child, TRUE);
}

template <class Info> void CTreeGrid<Info>::SortRootRows(BOOL bChildren, BOOL bRecurse)
{
    SetRedraw(FALSE);
    for (CTreeItem* root : m_RootItems) {
        // Every row goes below; only the flags need setting.
        HideFlags(root, TRUE);
        if (bChildren)
            SortChildren(root, bRecurse);
    }
    DeleteAllItems();
    std::stable_sort(m_RootItems.data(), m_RootItems.data() + m_RootItems.size(),
        [](const CTreeItem* a, const CTreeItem* b) { return std::strcmp(TextOf(a), TextOf(b)) < 0; });
    InsertRowsOf(m_RootItems, 0);
    RenumberRows();
    SetRedraw(TRUE);
}

template <class Info>
typename CTreeGrid<Info>::CTreeItem* CTreeGrid<Info>::ChildByText(
    const CTreeItem* pParent, const char* text, const CTreeItem* except) const
{
    if (!pParent || !text)
        return nullptr;
    const auto& children = pParent->m_listChild;
    auto same = [&](const CTreeItem* child) {
        return child != except && child->m_lpNodeInfo && std::strcmp(TextOf(child), text) == 0;
    };
    if (!SortsItsChildren(pParent)) {
        auto it = std::find_if(children.begin(), children.end(), same);
        return it == children.end() ? nullptr : *it;
    }
    // Sorted children are searched by halves, in each group.
    for (bool folder : { true, false }) {
        auto it = std::lower_bound(
            children.begin(), children.end(), text, [folder](const CTreeItem* child, const char* key) {
                const bool f = IsFolder(child);
                return f != folder ? f : std::strcmp(TextOf(child), key) < 0;
            });
        for (; it != children.end() && IsFolder(*it) == folder && std::strcmp(TextOf(*it), text) == 0; ++it)
            if (same(*it))
                return *it;
    }
    return nullptr;
}

template <class Info> typename CTreeGrid<Info>::CTreeItem* CTreeGrid<Info>::AppendRoot(Info* lpInfo)
{
    auto* root = new CTreeItem;
    root->m_lpNodeInfo = lpInfo ? lpInfo : new Info;
    root->m_nIndent = 1;
    m_RootItems.push_back(root);
    m_deviceIndex.Add(root);
    InsertRowOf(root, GetItemCount());
    RenumberRows(GetItemCount() - 1);
    return root;
}

template <class Info>
typename CTreeGrid<Info>::CTreeItem* CTreeGrid<Info>::LinkChild(CTreeItem* pParent, Info* lpInfo)
{
    auto* node = new CTreeItem;
    node->m_lpNodeInfo = lpInfo ? lpInfo : new Info;
    node->m_nIndent = pParent->m_nIndent + 1;
    node->m_pParent = pParent;
    // The children are in order already: the new one goes to its place,
    // after any equal key, as a stable sort would put it.
    auto& children = pParent->m_listChild;
    children.insert(std::upper_bound(children.begin(), children.end(), node,
                        [](const CTreeItem* a, const CTreeItem* b) { return SortsBefore(a, b); }),
        node);
    m_deviceIndex.Add(node);
    return node;
}

template <class Info> void CTreeGrid<Info>::ShowLinkedRow(CTreeItem* pItem)
{
    CTreeItem* parent = pItem->m_pParent;
    auto& children = parent->m_listChild;
    const auto at = SiblingPosition(pItem);
    // The new row takes the place of the next sibling's row, else follows
    // the rows of the previous sibling, else its parent's row.
    int row = -1;
    if (at + 1 != children.end()) {
        row = RowOfNode(*(at + 1));
    } else if (at != children.begin()) {
        const int before = RowOfNode(*(at - 1));
        row = before < 0 ? -1 : before + 1 + ShownRowsBelow(*(at - 1));
    } else {
        const int parentRow = RowOfNode(parent);
        row = parentRow < 0 || parent->m_bHideChildren ? -1 : parentRow + 1;
    }
    if (row < 0)
        return;
    InsertRowOf(pItem, row);
    RenumberRows(row);
    // A new last child changes the lines of the rows from its previous
    // sibling down, a first child its parent's box; rows out of sight cost
    // no paint.
    if (at == children.begin() || at + 1 == children.end())
        RedrawItems(RowOfNode(at == children.begin() ? parent : *(at - 1)), row);
}

template <class Info> void CTreeGrid<Info>::InsertRowsOf(CTreeItem* const* items, size_t count, int nRow)
{
    // One row, the common case of a device coming in, needs no list built.
    LVITEM one {};
    std::vector<LVITEM> many(count > 1 ? count : 0);
    LVITEM* rows = count > 1 ? many.data() : &one;
    for (size_t i = 0; i < count; ++i) {
        LVITEM& lvi = rows[i];
        lvi.mask = LVIF_TEXT | LVIF_PARAM | LVIF_INDENT;
        lvi.pszText = const_cast<char*>(TextOf(items[i]));
        lvi.lParam = LPARAM(items[i]);
        lvi.iIndent = items[i]->m_nIndent;
    }
    const int first = InsertItems(nRow, rows, int(count));
    if (first < 0)
        return;
    for (size_t i = 0; i < count; ++i) {
        const Info* info = items[i]->m_lpNodeInfo;
        const int row = first + int(i);
        if (info->GetCheck())
            SetCheck(row, TRUE);
        // The list keeps no text of a column it does not have: the row data
        // holds it, and a long tree would hold it twice.
        for (int k = 0; k < info->GetItemCount() && k + 1 < GetColumnCount(); ++k)
            SetItemText(row, k + 1, info->GetSubItem(k));
    }
}
