// The device tree towards the user: what a press on a row tells the owner,
// which rows a second click renames, double-clicks and keys.
#include "devtree/SuperGridCtrl.h"

#include "device/DeviceHelpers.h"
#include "treegrid/ListInPlaceEdit.h"

#include <algorithm>
#include <cstring>
#include <memory>

BEGIN_MESSAGE_MAP(CSuperGridCtrl, CTreeGrid<CItemInfo>)
ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnKeydown)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CSuperGridCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTreeGrid::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_hOwner = GetParentHandle();
    m_bFirstClick = 1;
    m_pPrevItem = m_pCurItem = nullptr;
    m_bResetWidth = 1;
    return 0;
}

BOOL CSuperGridCtrl::TakePressedRow(int nRow)
{
    if (m_bFirstClick) {
        m_pPrevItem = NodeAtRow(0);
        m_bFirstClick = 0;
    }
    m_pCurItem = NodeAtRow(nRow);
    return m_pCurItem == m_pPrevItem;
}

BOOL CSuperGridCtrl::RenamesOnSecondClick(int nRow, CPoint)
{
    CTreeItem* node = NodeAtRow(nRow);
    CTreeItem* top = TopOfNode(node);
    return !(node == m_pMyRoot || (m_pLocalRoot && top == m_pLocalRoot)
        || (IsGroupA() && m_pServerRoot && top == m_pServerRoot));
}

void CSuperGridCtrl::OnRowPressed(int nRow, CPoint, BOOL bSecond)
{
    if (!bSecond)
        ReportPickedItem();
    m_pPrevItem = m_pCurItem;
    WriteServerSelection(m_pCurItem);
    RepaintRow(nRow);
}

void CSuperGridCtrl::OnRowRightClicked(int nRow)
{
    // The login bar acts on the row the person sees selected, and a later
    // click on that row is its second.
    CTreeItem* node = NodeAtRow(nRow);
    if (!node || node == m_pCurItem)
        return;
    m_bFirstClick = 0;
    m_pCurItem = node;
    ReportPickedItem();
    m_pPrevItem = m_pCurItem;
    WriteServerSelection(m_pCurItem);
}

void CSuperGridCtrl::SendClickedDevice(CItemInfo* info)
{
    info->m_dwFamily = m_nFamily;
    auto rec = std::make_unique<SELECTED_DEVICE>();
    BuildSelectedDevice(info, rec.get());
    // The password saved in the device's file record, not the item's copy.
    std::memset(rec->byPassword, 0, sizeof(rec->byPassword));
    rec->bPasswordSaved = GetSavedPassword(info, rec->byPassword) ? 1 : 0;
    if (info->m_bLookup) {
        char key[24];
        if (info->m_bKnown)
            FormatMacText(info->m_byMac, key, sizeof(key));
        else
            CItemInfo::SetText(key, sizeof(key),
                std::string(info->GetSeen().m_szKey, strnlen(info->GetSeen().m_szKey, 24)).c_str());
        CItemInfo::SetText(rec->szKey, sizeof(rec->szKey), key);
    }
    SendToOwner(WM_DEVICE_SELECT, WPARAM(rec.get()), 0);
}

void CSuperGridCtrl::WriteServerSelection(const CTreeItem* node)
{
    std::memset(&m_ServerSelection, 0, sizeof(m_ServerSelection));
    const CItemInfo* info = GetItemInfo(node);
    if (!info || !IsGroupA() || !m_pServerRoot || TopOfNode(const_cast<CTreeItem*>(node)) != m_pServerRoot)
        return;
    m_ServerSelection.bInServerBranch = 1;
    if (info->m_bFolder) {
        m_ServerSelection.bFolder = 1;
        std::memcpy(m_ServerSelection.szServerName, info->GetLookup().m_szLookupHost,
            sizeof(m_ServerSelection.szServerName));
        if (info->m_bGroupId)
            m_ServerSelection.bGroupId = 1;
        else
            std::memcpy(m_ServerSelection.byGroupId, info->GetLookup().m_byLookup,
                sizeof(m_ServerSelection.byGroupId));
    } else {
        std::memcpy(m_ServerSelection.byMac, info->m_byMac, 6);
    }
}

void CSuperGridCtrl::OnDblclkRow(int row, LVHITTESTINFO&)
{
    CTreeItem* node = NodeAtRow(row);
    CItemInfo* info = GetItemInfo(node);
    if (!info)
        return;
    if (info->m_bFolder) {
        if (HasChildren(node))
            ToggleNode(node, row);
        return;
    }
    SELECTED_DEVICE rec;
    BuildSelectedDevice(info, &rec);
    std::memset(rec.byPassword, 0, sizeof(rec.byPassword));
    rec.bPasswordSaved = GetSavedPassword(info, rec.byPassword) ? 1 : 0;
    rec.dwHttpPort = rec.dwStreamPort = rec.dwConfigPort = 0;
    OnDeviceDblclk(&rec);
}

void CSuperGridCtrl::OnKeydown(NMHDR* pNMHDR, LRESULT* pResult)
{
    const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR)->wVKey;
    if (key == VK_RETURN)
        IsDblclk();
    *pResult = 0;
}

BOOL CSuperGridCtrl::PreTranslateKey(UINT message, WPARAM wParam)
{
    if (message != WM_KEYDOWN)
        return FALSE;
    switch (WORD(wParam)) {
    case VK_LEFT:
    case VK_RIGHT:
        // The arrows move the current column; rows change only by the mouse.
        m_nCurrentColumn = WORD(wParam) == VK_LEFT ? std::max(0, m_nCurrentColumn - 1)
                                                   : std::min(GetColumnCount() - 1, m_nCurrentColumn + 1);
        ScrollToColumn(m_nCurrentColumn);
        RepaintRow(SelectedRow());
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        return TRUE;
    default:
        return FALSE;
    }
}

// Tells the owner which device or folder the person picked, by a click or
// by the keys: a device looked up at a registration server is asked for
// first.
void CSuperGridCtrl::ReportPickedItem()
{
    CItemInfo* info = GetItemInfo(m_pCurItem);
    if (!info)
        return;
    if (m_pServerRoot && !info->m_bFolder && info->m_bLookup) {
        m_pPrevItem = m_pCurItem;
        ProbeLookedUpDevice(m_pCurItem);
        ReqFindMsg(info);
    }
    if (info->m_bFolder)
        SendToOwner(WM_DEVICE_CLEAR, WPARAM(m_pCurItem), 0);
    else
        SendClickedDevice(info);
}

LRESULT CSuperGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (PreTranslateKey(message, wParam))
        return 0;
    if (message != WM_KEYDOWN && message != WM_CHAR)
        return CTreeGrid::WindowProc(message, wParam, lParam);
    // A row picked by the keys (Home, End, Page Up, Page Down, its first
    // letters) is reported to the owner as a click on it is, so that the
    // login bar and Return act on the row the person sees selected.
    const HWND self = m_hWnd;
    const int before = SelectedRow();
    const LRESULT result = CTreeGrid::WindowProc(message, wParam, lParam);
    const int row = ::IsWindow(self) ? SelectedRow() : -1;
    if (row < 0 || row == before)
        return result;
    m_bFirstClick = 0;
    m_pCurItem = NodeAtRow(row);
    ReportPickedItem();
    m_pPrevItem = m_pCurItem;
    WriteServerSelection(m_pCurItem);
    return result;
}

CWnd* CSuperGridCtrl::CreateLabelEditor(int nRow)
{
    CRect label;
    GetItemRect(nRow, &label, LVIR_LABEL);
    auto* edit = new CListInPlaceEdit(nRow, 0, GetItemText(nRow, 0));
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, label, this, IDC_TREE_LABEL_EDIT)) {
        delete edit;
        return nullptr;
    }
    // The painter shows the text being typed.
    s_pEdit = edit;
    return edit;
}

int CSuperGridCtrl::DropTargetAt(CPoint point, BOOL& bLit)
{
    bLit = TRUE;
    return DropRowAt(point);
}
