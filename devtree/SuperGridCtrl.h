// CSuperGridCtrl: a report list that shows a tree. Every visible row is one
// node of an in-memory tree, indented by its depth; expanding a node inserts
// its children's rows after it, collapsing deletes them again, and each
// row's item data points at its node.
//
// The control also knows the three roots of a device tree ("My DVR",
// "Local Area DVR", the registration-server root), builds the
// SELECTED_DEVICE records that tell the owner which device was picked and
// applies the drag-and-drop rules between the roots.
#pragma once

#include "device/CurrentDevice.h"
#include "devtree/ItemInfo.h"
#include "messages/WindowMessages.h"
#include "resources/setup/Resource.h"
#include "treegrid/TreeGrid.h"

#include <vector>

class CListInPlaceEdit;

// A device's keys for the tree's index; folders have none.
inline bool DeviceKeysOf(const CItemInfo& info, DeviceKeys* keys)
{
    return DeviceKeys::OfRow(info, info.m_dwIpAddress, keys);
}

// What the user last clicked under the registration-server root.
struct SERVER_SELECTION {
    uint8_t bInServerBranch;
    uint8_t bFolder;
    uint8_t bGroupId;
    char szServerName[64];
    uint8_t byGroupId[16];
    uint8_t byMac[6];
};

class CSuperGridCtrl : public CTreeGrid<CItemInfo>
{
public:
    CSuperGridCtrl();

    // Tree operations.
    CTreeItem* AddRoot(CItemInfo* lpInfo);
    // Null when the parent is null or a child already has the text; the
    // info then stays the caller's.
    CTreeItem* InsertNode(CTreeItem* pParent, CItemInfo* lpInfo, BOOL bUpdate = FALSE);
    void RemoveNode(CTreeItem* pItem, int nItem, BOOL bSelectNext = TRUE);
    void RemoveAllNodes();
    void HideSubtree(CTreeItem* pItem, BOOL bHide, int nItem);
    void SortAll(BOOL bRecurse) { SortRootRows(TRUE, bRecurse); }
    // Gives a node another text and puts it in its place among its siblings
    // (its row too, shown without its children).
    void SetNodeText(CTreeItem* pItem, const CString& text);
    // Next node after pItem in a depth-first walk from pStart; pItem itself
    // when none follows. With bVisible only expanded branches are walked.
    CTreeItem* NextNode(CTreeItem* pStart, CTreeItem* pItem, BOOL bInit = TRUE, BOOL bVisible = FALSE) const
    {
        (void)bInit;
        return CTreeGrid::NextNode(pStart, pItem, bVisible);
    }
    void SetItemInfo(CTreeItem* pItem, CItemInfo* lpInfo, BOOL bUpdateRow = FALSE);
    void RefreshRow(CTreeItem* pItem);
    void RepaintRow(int nRow);
    int ColumnCount() const { return GetColumnCount(); }
    int ColumnPosition(int nColumn) const
    {
        return nColumn >= 0 && nColumn < GetColumnCount() ? nColumn : -1;
    }
    int ChildCount(const CTreeItem* pItem) const { return pItem ? int(pItem->m_listChild.size()) : 0; }
    int GetIndent(const CTreeItem* pItem) const { return pItem ? pItem->m_nIndent : -1; }
    CTreeItem* GetParentItem(const CTreeItem* pItem) const { return pItem ? pItem->m_pParent : nullptr; }
    // Device-tree rules.
    BOOL IsProtectedRoot(const CTreeItem* pItem) const;
    // Group A (families 0, 3, 4) has the registration-server rules.
    BOOL IsGroupA() const { return m_nFamily == 0 || m_nFamily == 3 || m_nFamily == 4; }
    BOOL IsNameFree(const CTreeItem* pParent, const char* text) const { return !ChildByText(pParent, text); }
    BOOL IsGroupIdUsed(const CTreeItem* pParent, const char* groupId) const;
    BOOL IsServerUsed(const CTreeItem* pParent, const CItemInfo* lpInfo) const;
    CTreeItem* FindDevice(const SELECTED_DEVICE* pRecord);
    CTreeItem* FindDeviceByAddress(const char* serial, const uint8_t* mac, uint32_t ipAddress, uint32_t port);
    // The first device under "My DVR" other than `except` with that address
    // and configuration port.
    CTreeItem* FindMyDevice(uint32_t ipAddress, uint32_t port, const CTreeItem* except);
    void BuildSelectedDevice(const CItemInfo* lpInfo, SELECTED_DEVICE* pRecord) const;
    void SendDeviceSelect(CItemInfo* lpInfo);
    void NotifySelection();

    // Input (keys, label edit, drag and drop).
    // The keys the control takes before the list sees them; TRUE when taken.
    BOOL PreTranslateKey(UINT message, WPARAM wParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A drop of the dragged row on the target row, as the mouse would do
    // it; for tests and for the button-up handler.
    void DropOnRow(int nDragRow, int nTargetRow);
    // The drop of a dragged node (null: it was deleted meanwhile) on the row
    // under the pointer.
    void DropNode(CTreeItem* pSource, int nTargetRow) override;
    // The end of a label edit: the text typed, null when cancelled. TRUE
    // when the name was taken.
    BOOL EndLabelEdit(int nRow, const char* text);

    // The owner's overridable operations.
    virtual void DeleteCamNotRoot(const uint8_t* mac) { (void)mac; }
    virtual void DeleteCamNotRoot(uint32_t ipAddress) { (void)ipAddress; }
    virtual void IsDblclk() { }
    virtual void OnDeviceDblclk(SELECTED_DEVICE* pRecord) { (void)pRecord; }
    virtual void ReqFindMsg(CItemInfo* lpInfo) { (void)lpInfo; }
    virtual CItemInfo* CopyData(CItemInfo* lpSrc)
    {
        (void)lpSrc;
        return nullptr;
    }
    virtual void OnUpdateListViewItem(CTreeItem* pItem, LVITEM* plvItem);
    // The dialogs and messages a drop may need; the device tree fills them.
    virtual BOOL AskPortAssignment(CItemInfo* lpInfo)
    {
        (void)lpInfo;
        return FALSE;
    }
    virtual void ShowAlreadyExists() { }
    // A click on a device whose address a registration server knows: the
    // owner probes its address.
    virtual void ProbeLookedUpDevice(CTreeItem* node) { (void)node; }
    // Whether a device is in the password tables: selector 0, the saved
    // login of the device's file record.
    virtual BOOL GetSavedPassword(const CItemInfo* lpInfo, uint8_t password[16])
    {
        (void)lpInfo;
        (void)password;
        return FALSE;
    }

    uint32_t m_nFamily = 0;
    uint8_t m_bModified = 0;
    SERVER_SELECTION m_ServerSelection {};
    int m_nColumnWidthBase = 225;
    int m_nColumnWidth = 225;
    uint8_t m_bResetWidth = 1;
    HWND m_hOwner = nullptr;
    uint8_t m_bFirstClick = 1;
    CTreeItem* m_pPrevItem = nullptr;
    CTreeItem* m_pCurItem = nullptr;
    CTreeItem* m_pLocalRoot = nullptr; // "Local Area DVR"
    CTreeItem* m_pMyRoot = nullptr; // "My DVR"
    CTreeItem* m_pServerRoot = nullptr; // registration servers

    // The edit opened for a rename; read while painting the typed text.
    static CListInPlaceEdit* s_pEdit;

protected:
    LRESULT SendToOwner(UINT message, WPARAM wParam, LPARAM lParam);
    void DeleteNodeAndRows(CTreeItem* pItem);
    void PrepareMove(CTreeItem* pSource, CTreeItem* pTarget, CTreeItem* pTargetRoot);
    BOOL DropAllowed(const CTreeItem* pSource, CTreeItem* pSourceRoot, CTreeItem* pTargetRoot) const;
    BOOL MergeLookupDevice(CTreeItem* pTargetRoot, CItemInfo* lpSource);
    void FinishStructuralChange();
    void SendClickedDevice(CItemInfo* info);
    void ReportPickedItem();
    void WriteServerSelection(const CTreeItem* node);
    // A press or double click starts the first column from its base width
    // again.
    void OnButtonPressed() override { m_bResetWidth = 1; }
    void OnDblclkRow(int nRow, LVHITTESTINFO& ht) override;
    void OnKeydown(NMHDR* pNMHDR, LRESULT* pResult);
    // The press: the first one takes row 0 as the row clicked before.
    BOOL TakePressedRow(int nRow) override;
    // No rename for "My DVR", the rows of "Local Area DVR" and, in families
    // 0, 3 and 4, those of the registration servers.
    BOOL RenamesOnSecondClick(int nRow, CPoint point) override;
    void OnRowPressed(int nRow, CPoint point, BOOL bSecond) override;
    // The row a right click selected is reported as a click on it is.
    void OnRowRightClicked(int nRow) override;
    CWnd* CreateLabelEditor(int nRow) override;
    BOOL OnLabelEditEnded(int nRow, int nColumn, const char* text) override
    {
        (void)nColumn;
        return EndLabelEdit(nRow, text);
    }
    int DropTargetAt(CPoint point, BOOL& bLit) override;

    BOOL GetRowLook(int nRow, TREE_ROW_LOOK& look) override;
    void GetCellLook(int nRow, int nSubItem, TREE_CELL_LOOK& look) override;
    void OnLabelPainted(CDC* pDC, const CString& text, const CRect& label, const CRect& row) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()

private:
};

// Shortens text to fit width pixels (measured by extent), with "...".
using TextExtentFn = int (*)(const char* text, int length, void* context);
CString ShortenText(const char* text, int width, int offset, TextExtentFn extent, void* context);
