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
constexpr UINT_PTR TIMER_SLOW_CLICK = 20;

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
    void EditLabel(int nRow);
    void EditCell(int nRow, int nColumn);
    // Enter, Escape or Delete in an editor: the edit is no longer one that a
    // slow click opened.
    void OnEditorKey();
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
    virtual void ReqFindMsg(CItemInfo* lpInfo) { (void)lpInfo; }
    virtual CItemInfo* CopyData(CItemInfo* lpInfo)
    {
        (void)lpInfo;
        return nullptr;
    }
    virtual void OnUpdateListViewItem(CTreeItem* pItem, LVITEM* plvItem);
    virtual void OnControlLButtonDown(UINT nFlags, CPoint point, LVHITTESTINFO& ht);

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
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDblclkArrived() override;
    void OnDblclkRow(int nRow, LVHITTESTINFO& ht) override;
    void OnRowRightClicked(int nRow) override { m_pClicked = GetTreeItem(nRow); }
    BOOL GetRowLook(int nRow, TREE_ROW_LOOK& look) override;
    void GetCellLook(int nRow, int nSubItem, TREE_CELL_LOOK& look) override;
    BOOL SortsItsChildren(const CTreeItem* pItem) const override
    {
        return pItem->m_lpNodeInfo && pItem->m_lpNodeInfo->m_bFolder;
    }
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnKeydown(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnEditorKeyMessage(WPARAM, LPARAM);

    LRESULT SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
    void RemoveNode(CTreeItem* pItem);
    BOOL NameRefused(CTreeItem* pParent, CItemInfo* lpInfo);
    CTreeItem* ChildWithText(const CTreeItem* pParent, const CString& text, const CTreeItem* except) const
    {
        return ChildByText(pParent, text, except);
    }
    void ClickRow(CTreeItem* pItem, int nRow, CPoint point);
    void RememberYemSelection(const CTreeItem* pItem);
    int DropTargetAt(CPoint point, BOOL& bLit) override;
    int DragEdge() const override { return GetRowHeight(); }
    int OpenRowInDrag(int nRow) override;
    void OnDragEnded() override { m_bDragStarting = FALSE; }
    void OnReleasedWithoutDrag() override { m_bDragStarting = FALSE; }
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
    BOOL m_bEditing = FALSE;
    int m_nEditRow = -1;
    int m_nEditColumn = 0;
    CString m_strEditText; // the edit's text while it is open
    BOOL m_bSlowClickPending = FALSE;
    BOOL m_bSlowClickMark = FALSE;
    BOOL m_bIgnoreDrag = FALSE;
    BOOL m_bIgnoreDragAfterSlowClick = FALSE;
    BOOL m_bDragStarting = FALSE;
    LVHITTESTINFO m_slowClickHit {};
    CPoint m_slowClickPoint { 0, 0 };
    UINT m_slowClickFlags = 0;

    DECLARE_MESSAGE_MAP()
};

} // namespace morrik
