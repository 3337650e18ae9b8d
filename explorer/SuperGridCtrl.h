// CSuperGridCtrl: a tree shown in a report list. Every visible node is one
// row; the first column is drawn by the control (indent, tree lines, the
// +/- box, the row's image and text), the other columns hold the row's
// sub-item texts. The tree lives in the control's own nodes, each holding a
// CItemInfo; the list mirrors only the expanded part.
//
// The control already knows the device tree's three roots ("My DVR", the
// local area, the registration servers), its tree number and owner mode:
// its clicks and drops follow their roles.
#pragma once

#include "explorer/ItemInfo.h"
#include "explorer/TreeMessages.h"
#include "morrikExport.h"
#include "platform/ui/GdiObject.h"
#include "treegrid/TreeGrid.h"

#include <cstdint>
#include <vector>

class CImageList;

namespace morrik
{

constexpr UINT_PTR TIMER_DRAG = TIMER_DRAG_SCROLL;

// The registration-server row a click selected last, which the tree's
// server and group commands act on.
struct YEM_SELECTION {
    BOOL bSelected = FALSE; // the row clicked last lies under the registration-server root
    BOOL bFolder = FALSE;
    char szServer[64] = {}; // its server text
    BOOL bGroup = FALSE; // folders: a group id rather than a server
    uint8_t bySettings[16] = {}; // folders: the group settings
    uint8_t byMac[6] = {}; // devices
};

// A row's keys for the tree's device index; folders have none.
inline bool DeviceKeysOf(const CItemInfo& info, DeviceKeys* keys)
{
    return DeviceKeys::OfRow(info, info.m_dwIp, keys);
}

class MORRIK_EXPORT CSuperGridCtrl : public CTreeGrid<CItemInfo>
{
public:
    CSuperGridCtrl();
    // A child list with the control's own styles added to the caller's.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Tree operations.
    CTreeItem* InsertRootItem(CItemInfo* lpInfo);
    // Null for a null parent or a name the parent's root refuses; the row
    // data then stays the caller's.
    CTreeItem* InsertItem(CTreeItem* pParent, CItemInfo* lpInfo, BOOL bUpdate = FALSE);
    using CListCtrl::InsertItem;
    // The row of the last child shown; nothing unless nIndex is the node's
    // row.
    int Expand(CTreeItem* pItem, int nIndex)
    {
        return RowOfNode(pItem) == nIndex ? ExpandNode(pItem, nIndex) : nIndex;
    }
    void ExpandAll(CTreeItem* pItem);
    void Collapse(CTreeItem* pItem) { CollapseNode(pItem); }
    // Expands or collapses as the +/- box does, asking the hooks.
    BOOL Toggle(CTreeItem* pItem, int nIndex) { return ToggleNode(pItem, nIndex); }
    void DeleteItem(CTreeItem* pItem, int nItem, BOOL bSelect = TRUE);
    using CListCtrl::DeleteItem;
    // Deletes a node below the roots without list work.
    void Delete(CTreeItem* pItem);
    // While deletions are reported: tells the parent of a device row about
    // to go (WM_TREE_DELETE_ITEM with a copy of its data).
    void NotifyDeleted(const CTreeItem* pItem);
    void SelectNode(CTreeItem* pItem);
    // -1 when hidden.
    int GetCurIndex(const CTreeItem* pItem) const { return RowOfNode(pItem); }
    CTreeItem* GetNext(CTreeItem* pStart, CTreeItem* pNode, BOOL bVisibleOnly = FALSE) const
    {
        return NextNode(pStart, pNode, bVisibleOnly);
    }
    CTreeItem* GetPrev(CTreeItem* pStart, CTreeItem* pNode, BOOL bVisibleOnly = FALSE) const;
    CTreeItem* GetRootItem(CTreeItem* pNode) const { return TopOfNode(pNode); }
    // b is a or lies in a's subtree.
    BOOL IsAncestor(const CTreeItem* a, const CTreeItem* b) const { return IsInSubtree(a, b); }
    int NumberOfItems() const;
    CTreeItem* GetTreeItem(int nRow) const { return NodeAtRow(nRow); }
    BOOL ItemHasChildren(const CTreeItem* pItem) const { return HasChildren(pItem); }
    BOOL IsRoot(const CTreeItem* pItem) const { return IsRootNode(pItem); }
    const std::vector<CTreeItem*>& GetRoots() const { return m_RootItems; }
    void SortRoots(BOOL bRecursive) { SortRootRows(bRecursive, TRUE); }
    void Sort(CTreeItem* pParent, BOOL bRecursive) { SortChildren(pParent, bRecursive); }
    void RemoveAllNodes();
    int GetCurrentColumn() const { return m_nCurrentColumn; }
    int GetSelectedItem() const { return SelectedRow(); }

    // In-place editing: the label of a row, or any other cell.
    void EditLabel(int nRow) { OpenLabelEdit(nRow); }
    void EditCell(int nRow, int nColumn);
    // The end of an edit: the typed text, null when cancelled.
    void EndEdit(int nRow, int nColumn, const char* text);

    // The device record of a row (Part of a click or a drag start).
    void FillDeviceRecord(const CTreeItem* pItem, uint8_t record[TREE_DEVICE_RECORD_SIZE], bool click) const;

    // The drop of the row nDrag on the row nDrop, as the mouse does it.
    void DropItem(int nDrag, int nDrop);
    // The target a dragged row would go to over row nRow: the row itself
    // when it is a container other than a channel, else its root (none under
    // the registration-server root); -1 for none.
    int DropTargetOf(int nRow) const;

    // Overridable operations.
    virtual void DeleteCamNotRoot(BYTE* mac) { (void)mac; }
    virtual void DeleteCamNotRoot(UINT ip, int port)
    {
        (void)ip;
        (void)port;
    }
    virtual void IsDblclk(CItemInfo* lpInfo) { (void)lpInfo; }
    // Whether "My DVR" holds the device of this row already, by the rule
    // an add is refused by.
    virtual BOOL SavedAlready(const CTreeItem* pItem) const
    {
        (void)pItem;
        return FALSE;
    }
    virtual void ReqFindMsg(CItemInfo* lpInfo) { (void)lpInfo; }
    virtual CItemInfo* CopyData(CItemInfo* lpInfo)
    {
        (void)lpInfo;
        return nullptr;
    }
    virtual void OnUpdateListViewItem(CTreeItem* pItem, LVITEM* plvItem);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Roles the device tree gives the control.
    CTreeItem* m_pMyRoot = nullptr; // "My DVR"
    CTreeItem* m_pLocalRoot = nullptr; // devices found and not saved
    CTreeItem* m_pYemRoot = nullptr; // registration servers
    int m_nTreeNo = 0;
    int m_nOwnerMode = 0; // 2 keeps device images as they are
    int m_nRowLimit = 0; // devices under "My DVR"; 0 = no limit
    BOOL m_bDeleteNotify = FALSE;
    BYTE m_bChangePending = 0; // set by InsertItem, for the owner's redraw

    YEM_SELECTION m_yemSelection;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDblclkRow(int nRow, LVHITTESTINFO& ht) override;
    BOOL TakePressedRow(int nRow) override { return GetTreeItem(nRow) == m_pPrevClicked; }
    // No slow-click edit for the "My DVR" row, the rows of the local area
    // and of the registration servers, channel rows and, in trees 0 to 2,
    // a click on the row's icon.
    BOOL RenamesOnSecondClick(int nRow, CPoint point) override;
    void OnRowPressed(int nRow, CPoint point, BOOL bSecond) override;
    CWnd* CreateLabelEditor(int nRow) override;
    // A name is taken when the edit was not cancelled.
    BOOL OnLabelEditEnded(int nRow, int nColumn, const char* text) override
    {
        EndEdit(nRow, nColumn, text);
        return text != nullptr;
    }
    void OnRowRightClicked(int nRow) override { m_pClicked = GetTreeItem(nRow); }
    BOOL GetRowLook(int nRow, TREE_ROW_LOOK& look) override;
    void GetCellLook(int nRow, int nSubItem, TREE_CELL_LOOK& look) override;
    BOOL SortsItsChildren(const CTreeItem* pItem) const override
    {
        return pItem->m_lpNodeInfo && pItem->m_lpNodeInfo->m_bFolder;
    }
    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnKeydown(NMHDR* pNMHDR, LRESULT* pResult);

    LRESULT SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
    void RemoveNode(CTreeItem* pItem);
    BOOL NameRefused(CTreeItem* pParent, CItemInfo* lpInfo);
    CTreeItem* ChildWithText(const CTreeItem* pParent, const CString& text, const CTreeItem* except) const
    {
        return ChildByText(pParent, text, except);
    }
    void ClickRow(CTreeItem* pItem, int nRow, CPoint point);
    void RememberYemSelection(const CTreeItem* pItem);
    // A channel row is not dragged; the parent hears of a drag's row.
    BOOL DragBegins(int nRow) override;
    void OnDragBegun(int nRow) override;
    int DropTargetAt(CPoint point, BOOL& bLit) override;
    int DragEdge() const override { return GetRowHeight(); }
    int OpenRowInDrag(int nRow) override;
    // The parent hears of the drop first; it goes to the lit target.
    int DropRowAt(CPoint point) override;
    void DropNode(CTreeItem* pSource, int nTargetRow) override;
    BOOL MoveRow(CTreeItem* pSource, CTreeItem* pTarget);
    BOOL DropRefused(CTreeItem* pSource, CTreeItem*& pTarget);
    BOOL TakeOverLookupTwin(CTreeItem* pSource, CTreeItem* pTargetRoot);
    int CountDevicesUnder(const CTreeItem* pItem) const;

    CWnd* m_pParentWnd = nullptr;
    CTreeItem* m_pPrevClicked = nullptr;
    CTreeItem* m_pClicked = nullptr;
    int m_nEditColumn = 0;
    CString m_strEditText; // the edit's text while it is open

    DECLARE_MESSAGE_MAP()
};

} // namespace morrik
