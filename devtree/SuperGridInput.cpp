// The tree-in-list control towards the user: button presses, double-clicks,
// keys, the plus/minus boxes, the delayed rename and drag tracking.
#include "devtree/SuperGridCtrl.h"

#include "device/DeviceHelpers.h"
#include "treegrid/ListInPlaceEdit.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

constexpr UINT kEditDelayMs = 500;

} // namespace

BEGIN_MESSAGE_MAP(CSuperGridCtrl, CTreeGrid<CItemInfo>)
ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEditNotify)
ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnKeydown)
ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
ON_WM_CREATE()
ON_MESSAGE(WM_INPLACE_EDIT_KEY, OnInPlaceEditKey)
END_MESSAGE_MAP()

int CSuperGridCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTreeGrid::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_hOwner = GetParentHandle();
    m_bFirstClick = 1;
    m_pPrevItem = m_pCurItem = nullptr;
    m_bSuppressDrag = m_bDragBegan = m_bEditPending = m_bDblclk = m_bSkipDragOnce = 0;
    m_bResetWidth = 1;
    m_bEditing = 0;
    return 0;
}

LRESULT CSuperGridCtrl::OnInPlaceEditKey(WPARAM, LPARAM)
{
    m_bDelayedEdit = 0;
    return 0;
}

int CSuperGridCtrl::ClickOnBox(CPoint point, LVHITTESTINFO& ht)
{
    m_bResetWidth = 1;
    const int row = HitTest(point);
    if (row < 0)
        return 1;
    if (GetExtendedStyle() & LVS_EX_CHECKBOXES) {
        CRect icon, label;
        GetItemRect(row, &icon, LVIR_ICON);
        GetItemRect(row, &label, LVIR_LABEL);
        if (point.x >= icon.left && point.x < label.left && (ht.flags & LVHT_ONITEM)) {
            CItemInfo* info = GetItemInfo(NodeAtRow(row));
            const BOOL check = !GetCheck(row);
            SetCheck(row, check);
            if (info)
                info->SetCheck(check);
        }
    }
    CTreeItem* node = NodeAtRow(row);
    if (node && HasChildren(node) && BoxRect(row).PtInRect(point) && ToggleNode(node, row))
        return 0;
    return 1;
}

void CSuperGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bDblclk = 0;
    m_bIsDragging = 0;
    m_bSuppressDrag = 0;
    if (m_bEditPending) {
        KillTimer(TIMER_DELAYED_EDIT);
        m_bEditPending = 0;
    }
    LVHITTESTINFO ht {};
    ht.pt = point;
    SubItemHitTest(&ht);
    if (OnItemLButtonDown(ht) && ClickOnBox(point, ht) != 0 && ht.iItem >= 0) {
        m_nCurrentColumn = ht.iSubItem;
        ScrollToColumn(m_nCurrentColumn);
        ListLButtonDown(nFlags, point);
        if (m_bFirstClick) {
            m_pPrevItem = NodeAtRow(0);
            m_bFirstClick = 0;
        }
        m_pCurItem = NodeAtRow(ht.iItem);
        CTreeItem* top = TopOfNode(m_pCurItem);
        if (m_pCurItem == m_pPrevItem) {
            const bool noEdit = m_pCurItem == m_pMyRoot || (m_pLocalRoot && top == m_pLocalRoot)
                || (IsGroupA() && m_pServerRoot && top == m_pServerRoot) || m_bDragBegan || m_bDblclk;
            if (!noEdit) {
                m_pEditItem = m_pCurItem;
                m_EditHit = ht;
                m_EditPoint = point;
                m_nEditFlags = nFlags;
                m_bEditPending = 1;
                SetTimer(TIMER_DELAYED_EDIT, kEditDelayMs);
            }
        } else {
            ReportPickedItem();
        }
        m_pPrevItem = m_pCurItem;
        WriteServerSelection(m_pCurItem);
        RepaintRow(ht.iItem);
    }
    SetRedraw(TRUE);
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
    case VK_ESCAPE:
        // Escape ends a drag without a drop.
        if (!m_bIsDragging)
            return FALSE;
        EndDrag();
        return TRUE;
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
        ProbeLookedUpDevice(info);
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

void CSuperGridCtrl::OnEndLabelEditNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(pNMHDR);
    EndLabelEdit(info->item.iItem, info->item.pszText);
    *pResult = 0;
}

void CSuperGridCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_DELAYED_EDIT) {
        KillTimer(TIMER_DELAYED_EDIT);
        m_bEditPending = 0;
        // The edit is for the row clicked: it may have gone meanwhile (a
        // delete from its menu, another program's save), or moved.
        const int row = m_pEditItem ? RowOfNode(m_pEditItem) : -1;
        m_pEditItem = nullptr;
        if (!m_bDblclk && !m_bIsDragging && row >= 0) {
            m_bDelayedEdit = 1;
            m_EditHit.iItem = row;
            StartLabelEdit(m_nEditFlags, m_EditPoint, m_EditHit);
            m_bDblclk = 0;
        }
    } else if (nIDEvent == TIMER_DRAG_SCROLL) {
        OnDragTimer();
    }
}

void CSuperGridCtrl::StartLabelEdit(UINT nFlags, CPoint point, LVHITTESTINFO& ht)
{
    (void)nFlags;
    (void)point;
    if (ht.iSubItem == 0 && !m_bDragBegan && ht.iItem >= 0 && ht.iItem < GetItemCount()) {
        CRect label;
        GetItemRect(ht.iItem, &label, LVIR_LABEL);
        if (OpenLabelEditor(ht.iItem, label)) {
            m_bEditing = 1;
            m_nEditingRow = ht.iItem;
        }
    }
    m_bDragBegan = 0;
}

BOOL CSuperGridCtrl::OpenLabelEditor(int nRow, const CRect& rect)
{
    // Without a window there is nothing to show; the edit state is kept.
    if (!GetWidget())
        return TRUE;
    auto* edit = new CListInPlaceEdit(nRow, 0, GetItemText(nRow, 0));
    s_pEdit = edit;
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, this, IDC_TREE_LABEL_EDIT)) {
        s_pEdit = nullptr;
        return FALSE;
    }
    // Shown now, the edit can take the keyboard.
    edit->SetFocus();
    return TRUE;
}

// Drag and drop.

void CSuperGridCtrl::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (m_bSkipDragOnce) {
        m_bSkipDragOnce = 0;
        return;
    }
    m_bDragBegan = 1;
    if (m_bSuppressDrag) {
        m_bSuppressDrag = 0;
        return;
    }
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    m_nDragItem = nm->iItem;
    // Rows move under a drag when discovery adds or removes devices; the
    // drop moves the node that was picked up.
    m_pDragNode = NodeAtRow(m_nDragItem);
    // The picture under the pointer is a nicety; the drag works without it.
    BeginRowDrag(m_nDragItem, CPoint(nm->ptAction), TRUE);
    // The keyboard goes with the drag, so that Escape ends it: the press that
    // selected the row may have given the login bar the focus.
    if (m_bIsDragging && GetFocus() != this)
        SetFocus();
}

int CSuperGridCtrl::DropTargetAt(CPoint point, BOOL& bLit)
{
    bLit = TRUE;
    return DropRowAt(point);
}
