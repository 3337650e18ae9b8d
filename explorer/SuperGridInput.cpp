// The tree-grid towards the user: what a click on a row tells the parent,
// which rows a slow click edits, double clicks, keys, and the editors'
// results.
#include "explorer/GridCellEdit.h"
#include "explorer/MorrikResources.h"
#include "explorer/SuperGridCtrl.h"
#include "resources/morrik/Resource.h"

#include "messages/WindowMessages.h"
#include "platform/ui/KeyState.h"

#include <algorithm>
#include <cstring>

namespace morrik
{

// The label-edit start and keydown notifications are reflected back to this control.
BEGIN_MESSAGE_MAP(CSuperGridCtrl, CTreeGrid<CItemInfo>)
ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, OnBeginLabelEdit)
ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnKeydown)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CSuperGridCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The parent is recorded once the base class has created the window, and both click pointers
    // start empty.
    if (CTreeGrid::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pParentWnd = GetParent();
    m_pPrevClicked = m_pClicked = nullptr;
    return 0;
}

BOOL CSuperGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    // Only key presses aimed at this control are taken. Left and right move the current column, up
    // and down are swallowed, and Return is swallowed only when OnVkReturn handles it.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd) {
        const WPARAM key = pMsg->wParam;
        if (key == VK_LEFT || key == VK_RIGHT) {
            // The column is clamped from 0 to the last column, so at the edge the key is still
            // swallowed but nothing changes. Example: with 4 columns at column 3, Right stays at
            // 3.
            const int column = std::clamp(
                m_nCurrentColumn + (key == VK_LEFT ? -1 : 1), 0, std::max(0, GetColumnCount() - 1));
            if (column != m_nCurrentColumn) {
                m_nCurrentColumn = column;
                const int row = GetSelectedItem();
                CRect cell;
                if (row >= 0 && GetSubItemRect(row, column, LVIR_BOUNDS, cell)) {
                    CRect client;
                    GetListClientRect(&client);
                    // A cell partly outside the client area scrolls by its overhang. A cell
                    // starting 30 pixels left of the client scrolls by -30.
                    if (cell.left < client.left || cell.right > client.right)
                        Scroll(CSize(
                            cell.left < client.left ? cell.left - client.left : cell.right - client.right,
                            0));
                    RedrawItems(row, row);
                }
            }
            return TRUE;
        }
        if (key == VK_UP || key == VK_DOWN)
            return TRUE;
        if (key == VK_RETURN && OnVkReturn())
            return TRUE;
    }
    return CTreeGrid::PreTranslateMessage(pMsg);
}

// A result of 0 leaves the list view's own handling as it is.
void CSuperGridCtrl::OnKeydown(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

// A result of 0 to LVN_BEGINLABELEDIT lets the list view's label edit begin.
void CSuperGridCtrl::OnBeginLabelEdit(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

// A second click renames except in these cases: the m_pMyRoot row itself, any row under
// m_pLocalRoot or m_pYemRoot, a channel row, or, in trees up to 2, a click on the icon. The icon
// spans from its left edge to the label's left edge.
BOOL CSuperGridCtrl::RenamesOnSecondClick(int nRow, CPoint point)
{
    CTreeItem* node = GetTreeItem(nRow);
    CTreeItem* root = GetRootItem(node);
    CRect icon, label;
    GetItemRect(nRow, &icon, LVIR_ICON);
    GetItemRect(nRow, &label, LVIR_LABEL);
    const bool onIcon = point.x >= icon.left && point.x < label.left;
    const CItemInfo* info = GetItemInfo(node);
    return !(node == m_pMyRoot || (m_pLocalRoot && root == m_pLocalRoot) || (m_nTreeNo <= 2 && onIcon)
        || (info && info->m_nChannel) || (m_pYemRoot && root == m_pYemRoot));
}

// A press reports the click and records an m_pYemRoot selection. On a first click of a looked-up
// device it also asks for a lookup. Both click pointers then name the pressed row.
void CSuperGridCtrl::OnRowPressed(int nRow, CPoint point, BOOL bSecond)
{
    CTreeItem* node = GetTreeItem(nRow);
    if (!node)
        return;
    ClickRow(node, nRow, point);
    if (m_nTreeNo <= 2)
        RememberYemSelection(node);
    if (CItemInfo* info = GetItemInfo(node); !bSecond && info && !info->m_bFolder && info->m_bLookup)
        ReqFindMsg(info);
    m_pPrevClicked = node;
    m_pClicked = node;
}

void CSuperGridCtrl::ClickRow(CTreeItem* pItem, int nRow, CPoint point)
{
    CItemInfo* info = pItem->m_lpNodeInfo;
    // Folders report by icon: the closed icon gives lParam 2, the IMAGE_MY_ROOT icon gives 3, and
    // other folders report nothing.
    if (info->m_bFolder) {
        if (info->GetImage() == IMAGE_CLOSED)
            SendToParent(WM_TREE_ITEM_CLICK, 0, 2);
        else if (info->GetImage() == IMAGE_MY_ROOT)
            SendToParent(WM_TREE_ITEM_CLICK, 0, 3);
        return;
    }
    // Device and channel rows report only in tree 2, and not once a drag has begun.
    if (m_nTreeNo != 2 || m_bDragBegan)
        return;
    uint8_t record[TREE_DEVICE_RECORD_SIZE];
    FillDeviceRecord(pItem, record, true);
    if (info->m_nChannel) {
        // The channel's icon toggles, and the record's ChannelOn byte gives the new state.
        const bool on = info->GetImage() != IMAGE_CHANNEL_ON;
        info->SetImage(on ? IMAGE_CHANNEL_ON : IMAGE_CHANNEL_OFF);
        record[DeviceRecord::ChannelOn] = on ? 1 : 0;
        SendToParent(WM_TREE_ITEM_CLICK, WPARAM(record), 0);
        return;
    }
    // In owner mode 2, only rows under m_pMyRoot report.
    if (m_nOwnerMode == 2 && GetRootItem(pItem) != m_pMyRoot)
        return;
    CRect icon, label;
    GetItemRect(nRow, &icon, LVIR_ICON);
    GetItemRect(nRow, &label, LVIR_LABEL);
    const bool onIcon = point.x >= icon.left && point.x < label.left;
    // lParam is 1 when the click fell on the icon, 0 otherwise.
    SendToParent(WM_TREE_ITEM_CLICK, WPARAM(record), onIcon ? 1 : 0);
}

void CSuperGridCtrl::RememberYemSelection(const CTreeItem* pItem)
{
    // The selection is cleared on every press, so it holds data only while the last pressed row
    // lies under m_pYemRoot.
    m_yemSelection = YEM_SELECTION {};
    if (!m_pYemRoot || GetRootItem(const_cast<CTreeItem*>(pItem)) != m_pYemRoot)
        return;
    const CItemInfo* info = pItem->m_lpNodeInfo;
    m_yemSelection.bSelected = TRUE;
    m_yemSelection.bFolder = info->m_bFolder;
    std::memcpy(m_yemSelection.szServer, info->m_szLookupServer, sizeof m_yemSelection.szServer);
    // The server text is cut to fit and always ends in a zero.
    m_yemSelection.szServer[sizeof m_yemSelection.szServer - 1] = 0;
    // A folder keeps its group flag and group id; a device keeps its MAC.
    if (info->m_bFolder) {
        m_yemSelection.bGroup = info->m_bGroupFolder;
        std::memcpy(m_yemSelection.bySettings, info->m_byGroupId, sizeof m_yemSelection.bySettings);
    } else {
        std::memcpy(m_yemSelection.byMac, info->m_byMac, sizeof m_yemSelection.byMac);
    }
}

void CSuperGridCtrl::OnDblclkRow(int nRow, LVHITTESTINFO&)
{
    CTreeItem* node = GetTreeItem(nRow);
    CItemInfo* info = GetItemInfo(node);
    if (!info)
        return;
    // A folder without children ignores the double click.
    if (info->m_bFolder) {
        if (ItemHasChildren(node))
            Toggle(node, nRow);
    } else {
        IsDblclk(info);
    }
}

CWnd* CSuperGridCtrl::CreateLabelEditor(int nRow)
{
    CItemInfo* info = GetItemInfo(GetTreeItem(nRow));
    if (!info)
        return nullptr;
    EnsureVisible(nRow, FALSE);
    CRect row;
    GetItemRect(nRow, &row, LVIR_BOUNDS);
    const CTreeItem* node = GetTreeItem(nRow);
    // The editor starts past the indent's images plus the row's own image, 2 pixels further, and
    // ends at the first column's edge. With indent 2 and 16-pixel images it starts at row.left +
    // 50.
    CRect rect(
        row.left + (node->m_nIndent + 1) * m_cxImage + 2, row.top, row.left + GetColumnWidth(0), row.bottom);
    auto* edit = new CGridCellEdit(nRow, 0, info->GetItemText());
    // If the editor window cannot be made, it is deleted and no edit begins.
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, this, IDC_GRID_LABEL_EDIT)) {
        delete edit;
        return nullptr;
    }
    // The edit text is kept so that GetRowLook paints it in place of the row's label while the
    // edit runs.
    m_nEditColumn = 0;
    m_strEditText = info->GetItemText();
    return edit;
}

void CSuperGridCtrl::EditCell(int nRow, int nColumn)
{
    CItemInfo* info = GetItemInfo(GetTreeItem(nRow));
    // Column 0 is edited as the label. Other columns index the info's subitems from 0, one less
    // than the column.
    if (!info || nColumn < 0 || nColumn >= GetColumnCount())
        return;
    if (nColumn == 0) {
        EditLabel(nRow);
        return;
    }
    EnsureVisible(nRow, FALSE);
    CRect cell, client;
    GetSubItemRect(nRow, nColumn, LVIR_BOUNDS, cell);
    GetListClientRect(&client);
    // The cell is scrolled into view and then measured again, since the scroll moves it.
    if (cell.right > client.right)
        Scroll(CSize(cell.right - client.right, 0));
    else if (cell.left < client.left)
        Scroll(CSize(cell.left - client.left, 0));
    GetSubItemRect(nRow, nColumn, LVIR_BOUNDS, cell);
    // A cell image pushes the editor right by one image width, so the image stays visible.
    if (info->GetSubItemImage(nColumn - 1) >= 0)
        cell.left += m_cxImage;
    LVCOLUMN lvc {};
    lvc.mask = LVCF_FMT;
    GetColumn(nColumn, &lvc);
    // The editor aligns its text the way the column does.
    const DWORD align = (lvc.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? ES_RIGHT
        : (lvc.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER              ? ES_CENTER
                                                                       : ES_LEFT;
    auto* edit = new CGridCellEdit(nRow, nColumn, info->GetSubItem(nColumn - 1));
    if (!edit->Create(
            WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | align, cell, this, IDC_GRID_CELL_EDIT)) {
        delete edit;
        return;
    }
    BeginCellEdit(nRow, edit);
    m_nEditColumn = nColumn;
    edit->SetFocus();
}

void CSuperGridCtrl::EndEdit(int nRow, int nColumn, const char* text)
{
    CTreeItem* node = GetTreeItem(nRow);
    CItemInfo* info = GetItemInfo(node);
    if (!info)
        return; // the edit's row went meanwhile: nothing changed
    if (text && info) {
        CTreeItem* parent = node->m_pParent;
        // A label equal to a sibling's is refused with a message, and the editor reopens on the
        // same row.
        if (nColumn == 0 && parent && ChildByText(parent, text, node)) {
            MorrikMessageBox(this, IDS_TREE_NAME_USED);
            EditLabel(nRow);
            return;
        }
        LVITEM lvi {};
        lvi.iItem = nRow;
        lvi.iSubItem = nColumn;
        lvi.pszText = const_cast<char*>(text);
        OnUpdateListViewItem(node, &lvi);
        if (parent && nColumn == 0) {
            // The new text sorts the row among its siblings; the parent is
            // shown again in the new order.
            Sort(parent, FALSE);
            // The parent is collapsed and re-expanded only where each notification allows it.
            // RestoreExpansion then puts back the open rows of its subtree.
            const int parentRow = GetCurIndex(parent);
            if (parentRow >= 0 && OnCollapsing(parent)) {
                Collapse(parent);
                OnItemCollapsed(parent);
                if (OnItemExpanding(parent, parentRow)) {
                    Expand(parent, parentRow);
                    OnItemExpanded(parent, parentRow);
                }
                RestoreExpansion(parent);
            }
            if (!IsRoot(parent))
                parent->m_lpNodeInfo->m_bExpanded = true;
            const int row = GetCurIndex(node);
            if (row >= 0) {
                EnsureVisible(row, FALSE);
                RedrawItems(row, row);
            }
        }
        // A copy is sent so that a channel row can carry its device's serial, MAC, address and
        // config port without changing the row. The pointer is to this stack frame.
        CItemInfo copy;
        copy.CopyObjects(info);
        if (info->m_nChannel && parent && parent->m_lpNodeInfo) {
            // A channel row speaks for its device.
            const CItemInfo* device = parent->m_lpNodeInfo;
            std::memcpy(copy.m_szSerial, device->m_szSerial, sizeof copy.m_szSerial);
            std::memcpy(copy.m_byMac, device->m_byMac, sizeof copy.m_byMac);
            std::memcpy(copy.m_szAddress, device->m_szAddress, sizeof copy.m_szAddress);
            copy.m_dwConfigPort = device->m_dwConfigPort;
        }
        SendToParent(WM_TREE_RENAME_CHANNEL, WPARAM(&copy), 0);
    }
    // The save is asked for even when text is null and nothing changed.
    SendMessage(WM_TREE_SAVE);
}

// Fills a fixed-size record from a row after zeroing every byte, so a row without info gives all
// zeros. For a drag (click false) only the shared fields go in. A click adds the in-file flag and
// config port, or, for a channel row, its channel number.
void CSuperGridCtrl::FillDeviceRecord(
    const CTreeItem* pItem, uint8_t record[TREE_DEVICE_RECORD_SIZE], bool click) const
{
    std::memset(record, 0, TREE_DEVICE_RECORD_SIZE);
    const CItemInfo* info = GetItemInfo(pItem);
    if (!info)
        return;
    const CItemInfo* device = info;
    // On a click on a channel, the name and service ports come from the parent device; every other
    // field comes from the row itself.
    if (click && info->m_nChannel && pItem->m_pParent && pItem->m_pParent->m_lpNodeInfo)
        device = pItem->m_pParent->m_lpNodeInfo;
    auto text = [&](size_t offset, const char* src, size_t srcSize, size_t width) {
        // Text fields take at most width - 1 bytes, so the zeroing leaves each one terminated. A
        // 60-character name keeps 49.
        std::memcpy(record + offset, src, std::min(strnlen(src, srcSize), width - 1));
    };
    const CString& name = device->GetItemText();
    text(DeviceRecord::Name, name.GetString(), size_t(name.GetLength()), 50);
    text(DeviceRecord::Model, info->m_szModel, sizeof info->m_szModel, 32);
    text(DeviceRecord::Version, info->m_szVersion2, sizeof info->m_szVersion2, 32);
    std::memcpy(record + DeviceRecord::Serial, info->m_szSerial, 24);
    std::memcpy(record + DeviceRecord::Ip, &info->m_dwIp, 4);
    text(DeviceRecord::Address, info->m_szAddress, sizeof info->m_szAddress, 128);
    std::memcpy(record + DeviceRecord::Mac, info->m_byMac, 6);
    text(DeviceRecord::LookupServer, info->m_szLookupServer, sizeof info->m_szLookupServer, 32);
    const bool lookupText = info->m_szLookupText2[0] != 0;
    // A click copies the group id up to its first zero byte, at most 16. A drag copies all 16
    // bytes only when lookup text is present, and flags that in HasLookupText.
    if (click)
        std::memcpy(record + DeviceRecord::LookupSettings, info->m_byGroupId,
            strnlen(reinterpret_cast<const char*>(info->m_byGroupId), 16));
    else if (lookupText)
        std::memcpy(record + DeviceRecord::LookupSettings, info->m_byGroupId, 16);
    record[DeviceRecord::HasLookupText] = !click && lookupText ? 1 : 0;
    const uint32_t service1 = device->m_dwService1Port, service2 = device->m_dwService2Port;
    std::memcpy(record + DeviceRecord::Service1Port, &service1, 4);
    std::memcpy(record + DeviceRecord::Service2Port, &service2, 4);
    if (!click)
        return;
    if (info->m_nChannel) {
        const int32_t channel = info->m_nChannel;
        std::memcpy(record + DeviceRecord::Channel, &channel, 4);
        return;
    }
    record[DeviceRecord::InFile] = info->m_bInFile ? 1 : 0;
    std::memcpy(record + DeviceRecord::ConfigPort, &info->m_dwConfigPort, 4);
    // An offline row with the my-device icon has two spans blanked: from Discovery to Serial and
    // from LookupServer to LookupSettings.
    if (!info->m_bOnline && info->GetImage() == IMAGE_MY_DEVICE) {
        std::memset(record + DeviceRecord::Discovery, 0, DeviceRecord::Serial - DeviceRecord::Discovery);
        std::memset(record + DeviceRecord::LookupServer, 0,
            DeviceRecord::LookupSettings - DeviceRecord::LookupServer);
    }
    // The device's own name, key and ports, and its address as a dotted text.
    text(DeviceRecord::Name, name.GetString(), size_t(name.GetLength()), 50);
    std::memcpy(record + DeviceRecord::Serial, info->m_szSerial, 24);
    std::memcpy(record + DeviceRecord::Mac, info->m_byMac, 6);
    std::memcpy(record + DeviceRecord::Ip, &info->m_dwIp, 4);
    // The whole address field is cleared before the dotted IP goes in, since it held the row's
    // address text.
    std::memset(record + DeviceRecord::Address, 0, 128);
    const CString dotted = DottedIp(info->m_dwIp);
    std::memcpy(record + DeviceRecord::Address, dotted.GetString(), size_t(dotted.GetLength()));
}

} // namespace morrik
