// The device tree's rows: folders and channels, searches, last cameras,
// selection, the column and the drop-down list of a cell.
#include "explorer/MySuperGrid.h"
#include "explorer/TreeWalk.h"

#include "explorer/GridCellEdit.h"
#include "explorer/TreeFileNotices.h"
#include "explorer/TreeFilePaths.h"
#include "link/HostName.h"
#include "platform/base/Services.h"
#include "platform/ui/DC.h"
#include "resources/morrik/Resource.h"
#include "treefile/FolderIdentity.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>

namespace morrik
{

namespace
{

using Item = CSuperGridCtrl::CTreeItem;

CString MacText(const uint8_t mac[6])
{
    char text[18];
    FormatMac(mac, text);
    return text;
}

} // namespace

// --- Folders and channels ---------------------------------------------------------

Item* CMySuperGrid::HowToInsertFolder(int item, const CString& name)
{
    // The index is resolved to a tree row first, so an index with no row yields null and nothing
    // is created or saved.
    Item* parent = GetTreeItem(item);
    if (!parent)
        return nullptr;
    // The item info passes to the tree when InsertItem succeeds; on failure it is deleted here, so
    // every path leaves it owned exactly once.
    auto* info = new CItemInfo;
    info->SetItemText(name);
    info->m_bFolder = true;
    info->m_wKept = NewFolderId(m_pMyRoot, FolderId);
    info->m_nTreeNo = m_nTreeNo;
    info->SetImage(IMAGE_CLOSED);
    Item* folder = InsertItem(parent, info, TRUE);
    if (!folder) {
        delete info;
        return nullptr;
    }
    // Roots are skipped; any other parent is marked expanded, so the new folder is recorded as
    // shown under it.
    if (!IsRoot(parent))
        parent->m_lpNodeInfo->m_bExpanded = true;
    // The tree file is rewritten after every insertion, so the folder and its new id persist at
    // once.
    ConsistLlistAndUpdateFile();
    return folder;
}

Item* CMySuperGrid::InsertToNotRoot(Item* pParent, CItemInfo* info)
{
    m_bFirstInsert = false;
    // The last argument is true only for a non-null info whose channel number is zero, so channel
    // rows are inserted with FALSE.
    Item* item = InsertItem(pParent, info, info && !info->m_nChannel);
    ConsistLlistAndUpdateFile();
    return item;
}

// Channel numbers are limited to 1..99 so the label is at most "CH99", four characters plus the
// terminator.
Item* CMySuperGrid::InsertChNodeOfListCtrl(Item* dvr, int ch, char* name)
{
    // Channel numbers fit "CH%02d" in the caller's name field.
    if (!dvr || ch < 1 || ch > 99)
        return nullptr;
    char text[8];
    std::snprintf(text, sizeof text, "CH%02d", ch);
    // An empty caller buffer gets the default label written back, e.g. ch 7 copies "CH07" and its
    // terminator, five bytes in all.
    if (name && name[0] == 0)
        std::memcpy(name, text, std::strlen(text) + 1);
    auto* info = new CItemInfo;
    info->SetItemText(name && name[0] ? name : text);
    info->m_nChannel = ch;
    info->m_nTreeNo = m_nTreeNo;
    info->m_bOnline = true;
    info->SetImage(IMAGE_CHANNEL_OFF);
    // InsertToNotRoot also rewrites the tree file; on failure the info is still ours and is freed
    // below.
    Item* row = InsertToNotRoot(dvr, info);
    if (!row)
        delete info;
    return row;
}

// Only direct children are checked: true as soon as one of them shows the channel-on icon.
BOOL CMySuperGrid::CheckOnChannel(Item* dvr) const
{
    if (!dvr)
        return FALSE;
    return std::any_of(dvr->m_listChild.begin(), dvr->m_listChild.end(), [](const Item* child) {
        return child->m_lpNodeInfo && child->m_lpNodeInfo->GetImage() == IMAGE_CHANNEL_ON;
    });
}

// Recursion counts device rows among all descendants at any depth, but never the row passed in.
int CMySuperGrid::CountDevices(const Item* row) const
{
    if (!row)
        return 0;
    int count = 0;
    for (const Item* child : row->m_listChild)
        count += (IsDeviceRow(child->m_lpNodeInfo) ? 1 : 0) + CountDevices(child);
    return count;
}

void CMySuperGrid::RemoveChannelRows(Item* dvr)
{
    // Every child row is removed, whatever kind it is, not only channel rows.
    DeleteChildren(dvr);
}

void CMySuperGrid::SetChannelIcons(Item* dvr, bool on)
{
    if (!dvr)
        return;
    // Each direct child with item info gets the same icon, then the list is repainted once.
    for (Item* child : dvr->m_listChild)
        if (child->m_lpNodeInfo)
            child->m_lpNodeInfo->SetImage(on ? IMAGE_CHANNEL_ON : IMAGE_CHANNEL_OFF);
    InvalidateList();
}

void CMySuperGrid::SetChannelStatus(Item* dvr, int ch, bool on)
{
    if (!dvr)
        return;
    // Every child with that channel number is updated, so duplicate numbers all change together.
    for (Item* child : dvr->m_listChild)
        if (child->m_lpNodeInfo && child->m_lpNodeInfo->m_nChannel == ch)
            child->m_lpNodeInfo->SetImage(on ? IMAGE_CHANNEL_ON : IMAGE_CHANNEL_OFF);
    InvalidateList();
}

void CMySuperGrid::SelectDeviceOrChannel(Item* dvr, int ch)
{
    if (!dvr)
        return;
    // A channel of -1 selects the recorder itself; any other value must match a child's channel
    // number.
    Item* target = dvr;
    if (ch != -1) {
        target = nullptr;
        // The loop does not stop at a match, so with duplicate numbers the last matching child is
        // selected.
        for (Item* child : dvr->m_listChild)
            if (child->m_lpNodeInfo && child->m_lpNodeInfo->m_nChannel == ch)
                target = child;
        // An unknown channel leaves the selection untouched.
        if (!target)
            return;
    }
    SetBar(target);
}

bool CMySuperGrid::HasSiblingNamed(const Item* row, const char* text) const
{
    if (!row || !text)
        return false;
    // Top-level rows take the list of roots as their siblings; the row itself is excluded and the
    // text match is exact.
    const auto& siblings = row->m_pParent ? row->m_pParent->m_listChild : GetRoots();
    return std::any_of(siblings.begin(), siblings.end(), [&](const Item* other) {
        return other != row && other->m_lpNodeInfo && other->m_lpNodeInfo->GetItemText() == text;
    });
}

void CMySuperGrid::DeleteCamNotRoot(BYTE* mac)
{
    // Only the first device row under the local root with this MAC is taken, and it is deleted
    // only if OnDeleteItem agrees.
    Item* row = FirstRow(m_pLocalRoot,
        [&](const CItemInfo& info) { return IsDeviceRow(&info) && std::memcmp(info.m_byMac, mac, 6) == 0; });
    if (row && OnDeleteItem(row, GetCurIndex(row)))
        DeleteItem(row, GetCurIndex(row), FALSE);
}

void CMySuperGrid::DeleteCamNotRoot(UINT ip, int port)
{
    Item* row = FirstRow(m_pLocalRoot, [&](const CItemInfo& info) {
        // The port is compared as unsigned against the stored configuration port.
        return IsDeviceRow(&info) && info.m_dwIp == ip && info.m_dwConfigPort == uint32_t(port);
    });
    if (row && OnDeleteItem(row, GetCurIndex(row)))
        DeleteItem(row, GetCurIndex(row), FALSE);
}

void CMySuperGrid::DeleteChildren(Item* row)
{
    if (!row)
        return;
    // The loop relies on DeleteItem unlinking each child from m_listChild; children go from last
    // to first until the list is empty.
    while (!row->m_listChild.empty()) {
        Item* child = row->m_listChild.back();
        DeleteItem(child, GetCurIndex(child), FALSE);
    }
}

void CMySuperGrid::DeleteRootMem(Item* root)
{
    // The root row stays; only its descendants are freed.
    DeleteChildren(root);
}

void CMySuperGrid::DeleteMem()
{
    DeleteRootMem(m_pMyRoot);
    DeleteRootMem(m_pLocalRoot);
    DeleteRootMem(m_pYemRoot);
}

// --- Last cameras --------------------------------------------------------------------

bool CMySuperGrid::GetLastCam(int i, CItemInfo* row)
{
    // A failed read or a null row returns false and leaves the row as it was.
    FILE_NODE node {};
    if (!row || !morrik::GetLastCam(TreePath(), i, &node))
        return false;
    PutData(row, node);
    return true;
}

CAM_SERIAL_MAC_INFO* CMySuperGrid::GetLastCam(int i)
{
    // The result points at the member m_CamInfo, so the next call overwrites it; null when entry i
    // is not found.
    return morrik::GetLastCamKey(TreePath(), i, &m_CamInfo) ? &m_CamInfo : nullptr;
}

bool CMySuperGrid::SetLastCam(int i, CItemInfo* row)
{
    if (!row)
        return false;
    const std::string path = TreePath();
    // The entry names the copy of the recorder the person used: a row of
    // "My DVR" by its place (a channel by its recorder's).
    Item* node = FindTreeItem(row);
    if (node && row->m_nChannel)
        node = node->m_pParent;
    // Serial and MAC are copied into arrays so the lambdas below hold their own values rather than
    // pointers into the row.
    std::array<char, 24> serial;
    std::memcpy(serial.data(), row->m_szSerial, serial.size());
    std::array<uint8_t, 6> mac;
    std::memcpy(mac.data(), row->m_byMac, mac.size());
    // Non-folder rows under "My DVR" are stored by their place in the tree; any other row is
    // looked up in the file by identity.
    if (node && node->m_lpNodeInfo && !node->m_lpNodeInfo->m_bFolder && TopOfNode(node) == m_pMyRoot) {
        return KeepLastCam(i, [path, i, place = RowPlace(node), serial, mac](bool* metLock) {
            return morrik::SetLastCam(path, i, &place, serial.data(), mac.data(), metLock);
        });
    }
    return KeepLastCam(
        i, [path, i, identity = row->Identity(), channel = row->m_nChannel != 0, serial, mac](bool* metLock) {
            const int number = ReadTreeFileAndFindNoOfMacAndSerial(path, identity, channel, metLock);
            // When the lookup reports the lock, nothing is written and false is returned.
            return !*metLock && morrik::SetLastCam(path, i, number, serial.data(), mac.data(), metLock);
        });
}

bool CMySuperGrid::SetLastCam(int i, CAM_SERIAL_MAC_INFO* key)
{
    if (!key)
        return false;
    const std::string path = TreePath();
    // The record number comes from searching the file for the key's MAC and serial.
    return morrik::SetLastCam(
        path, i, ReadTreeFileAndFindNoOfMacAndSerialTelling(path, *key), key->szSerial, key->byMac);
}

// The two text arguments are ignored; the record is found by the row's identity.
bool CMySuperGrid::GetCam(int, char*, char*, CItemInfo* row)
{
    FILE_NODE node {};
    if (!row || !morrik::GetCam(TreePath(), row->Identity(), &node))
        return false;
    // The row keeps the record's address text.
    PutData(row, node);
    std::memcpy(row->m_szAddress, node.szAddress, sizeof row->m_szAddress);
    return true;
}

bool CMySuperGrid::GetLastUser(int, CString&)
{
    // Always reports success and leaves the string untouched; the two setters below do nothing.
    return true;
}

void CMySuperGrid::SetLastUser(int, const CString&) { }

void CMySuperGrid::SetPasswd(int, BYTE*) { }

void CMySuperGrid::OpenLastCam(int i)
{
    m_pFindItem = nullptr;
    // Found as the tree was read, while the file is still as it was then;
    // else looked for in the file.
    const CAM_SERIAL_MAC_INFO* key = nullptr;
    // The record of the copy used, while the rows' record numbers are the
    // file's.
    const uint32_t* copy = nullptr;
    // The cached list is trusted only while the file's stamp equals the one taken when it was
    // read; otherwise entry i is read again.
    if (m_lastCamsRead.present && StampOfFile(TreePath()) == m_lastCamsRead) {
        key = m_lastCams.Of(i);
        if (key)
            key = &(m_CamInfo = *key);
        if (key && m_lastCams.named[i])
            copy = &m_lastCams.id[i];
    } else {
        key = GetLastCam(i);
    }
    // With no key the MAC filter is cleared and the last-camera search flag is off.
    m_strFindMac = key ? MacText(key->byMac) : CString();
    m_bLastCamSearch = key != nullptr;
    if (!m_pMyRoot)
        return;
    const int root = GetCurIndex(m_pMyRoot);
    // Only the folders on the camera's way are opened, and "My DVR" only
    // when it holds the camera: the owner opens it next, and a large tree's
    // rows are made once.
    std::vector<Item*> path;
    const auto isCopy = [&](const CItemInfo& row) {
        // Called only when copy is non-null, because the && below tests copy first; it needs both
        // the MAC and the record number.
        return std::memcmp(row.m_byMac, key->byMac, 6) == 0 && row.m_dwRecordNo == *copy;
    };
    // The exact copy is tried first; failing that, the first device row under "My DVR" with the
    // MAC is used.
    if (!key
        || !(
            (copy && FindPathOfRow(m_pMyRoot, isCopy, path)) || FindPathOfCam(m_pMyRoot, key->byMac, path))) {
        // With nothing found, "My DVR" is folded and row 0 becomes selected and clicked.
        if (root >= 0)
            Collapse(m_pMyRoot);
        SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_pClicked = GetTreeItem(0);
        InvalidateList();
        return;
    }
    if (root >= 0 && IsCollapsed(m_pMyRoot))
        Expand(m_pMyRoot, root);
    // The path lists the folders from the top down and ends with the camera row.
    Item* camera = path.back();
    path.pop_back();
    for (Item* folder : path) {
        const int row = GetCurIndex(folder);
        if (IsCollapsed(folder) && row >= 0)
            Expand(folder, row);
        // The expanded flag is kept even for a folder that has no visible index yet.
        folder->m_lpNodeInfo->m_bExpanded = true;
    }
    // The found camera is marked with the not-seen icon and remembered in m_pFindItem before it is
    // selected.
    camera->m_lpNodeInfo->SetImage(IMAGE_NOT_SEEN);
    m_pFindItem = camera;
    SetBar(camera);
    InvalidateList();
}

bool CMySuperGrid::FindPathOfCam(Item* pItem, const uint8_t mac[6], std::vector<Item*>& path) const
{
    return FindPathOfRow(
        pItem, [&](const CItemInfo& row) { return std::memcmp(row.m_byMac, mac, 6) == 0; }, path);
}

// Depth-first in child order: device rows are tested, only folders with children are entered, and
// a failed branch is popped, so the path returns to its entry state. E.g. A/B/cam gives [A, B,
// cam]. pItem must not be null.
bool CMySuperGrid::FindPathOfRow(
    Item* pItem, const std::function<bool(const CItemInfo&)>& wanted, std::vector<Item*>& path) const
{
    for (Item* child : pItem->m_listChild) {
        const CItemInfo* info = child->m_lpNodeInfo;
        if (!info)
            continue;
        if (IsDeviceRow(info) && wanted(*info)) {
            path.push_back(child);
            return true;
        }
        if (info->m_bFolder && ItemHasChildren(child)) {
            path.push_back(child);
            if (FindPathOfRow(child, wanted, path))
                return true;
            path.pop_back();
        }
    }
    return false;
}

// --- Searches ------------------------------------------------------------------------

Item* CMySuperGrid::SearchTreeItem(const CString& text) const
{
    return Search(text);
}

CItemInfo* CMySuperGrid::SearchItemOfMac(const BYTE* mac) const
{
    // Only device rows under "My DVR" are searched; the first match wins.
    Item* found = FirstRow(m_pMyRoot,
        [&](const CItemInfo& info) { return IsDeviceRow(&info) && std::memcmp(info.m_byMac, mac, 6) == 0; });
    return found ? found->m_lpNodeInfo : nullptr;
}

CItemInfo* CMySuperGrid::SearchItemOfSerialNum(const BYTE* serial) const
{
    const char* wanted = reinterpret_cast<const char*>(serial);
    Item* found = FirstRow(m_pMyRoot, [&](const CItemInfo& info) {
        // The comparison stops at the field's size or at a terminator, whichever comes first.
        return IsDeviceRow(&info) && std::strncmp(info.m_szSerial, wanted, sizeof info.m_szSerial) == 0;
    });
    return found ? found->m_lpNodeInfo : nullptr;
}

CItemInfo* CMySuperGrid::SearchItemOfIp(int ip, int port) const
{
    Item* found = FirstRow(m_pMyRoot, [&](const CItemInfo& info) {
        // Any non-folder row may match here, not only device rows as in the MAC and serial
        // searches.
        return !info.m_bFolder && info.m_dwIp == uint32_t(ip) && info.m_dwConfigPort == uint32_t(port);
    });
    return found ? found->m_lpNodeInfo : nullptr;
}

Item* CMySuperGrid::Search(const CString& text, const CStringList& subItems) const
{
    // The item text must match exactly; each wanted sub-item must equal some sub-item of the row,
    // ignoring case. An empty list checks the text alone.
    auto matches = [&](const CItemInfo& info) {
        if (info.GetItemText() != text)
            return false;
        for (const CString& wanted : subItems) {
            bool held = false;
            for (int k = 0; k < info.GetItemCount() && !held; ++k)
                held = info.GetSubItem(k).CompareNoCase(wanted) == 0;
            if (!held)
                return false;
        }
        return true;
    };
    // Each root is tested before its descendants, roots in list order.
    for (Item* root : GetRoots()) {
        if (root->m_lpNodeInfo && matches(*root->m_lpNodeInfo))
            return root;
        if (Item* found = FirstRow(root, matches))
            return found;
    }
    return nullptr;
}

Item* CMySuperGrid::SearchEx(Item* pItem, const CString& text) const
{
    if (!pItem)
        return nullptr;
    // The starting row is tested before its descendants.
    if (pItem->m_lpNodeInfo && pItem->m_lpNodeInfo->GetItemText() == text)
        return pItem;
    return FirstRow(pItem, [&](const CItemInfo& info) { return info.GetItemText() == text; });
}

void CMySuperGrid::SortData()
{
    const int answer
        = AfxMessageBox("Sort roots and all children(Yes)\nor just sort the rootitems(No)", MB_YESNO);
    // Yes sorts the roots and all children; No sorts the roots only.
    SortRoots(answer == IDYES);
}

Item* CMySuperGrid::FindTreeItem(const CItemInfo* info) const
{
    if (!info)
        return nullptr;
    for (Item* root : GetRoots()) {
        if (root->m_lpNodeInfo == info)
            return root;
        // Rows are matched by the address of their info, not by content.
        if (Item* found = FirstRow(root, [&](const CItemInfo& row) { return &row == info; }))
            return found;
    }
    return nullptr;
}

TreeRowPlace CMySuperGrid::RowPlace(const CTreeItem* node) const
{
    // The place is taken relative to "My DVR", each level named by its row's identity.
    return RowPlaceOf(node, m_pMyRoot, [](const CItemInfo* info) { return info->Identity(); });
}

// --- Selection, drawing, the column ---------------------------------------------------

void CMySuperGrid::SetBar(Item* pItem)
{
    if (!pItem)
        return;
    // Reveal the row: its ancestors open.
    std::vector<Item*> path;
    // Ancestors are gathered bottom-up and opened top-down, because a row gets a list index only
    // once its parent is open.
    for (Item* up = pItem->m_pParent; up; up = up->m_pParent)
        path.push_back(up);
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        if (IsCollapsed(*it) && GetCurIndex(*it) >= 0)
            Expand(*it, GetCurIndex(*it));
    const int row = GetCurIndex(pItem);
    // A row still without an index, e.g. under a hidden root, is left unselected.
    if (row < 0)
        return;
    // Every selected row is cleared first, so exactly one row ends up selected and focused.
    for (int selected = GetNextItem(-1, LVNI_SELECTED); selected >= 0;
         selected = GetNextItem(selected, LVNI_SELECTED))
        SetItemState(selected, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(row, FALSE);
    m_pClicked = pItem;
}

void CMySuperGrid::SetBar()
{
    Item* selected = GetTreeItem(GetSelectedItem());
    const CItemInfo* info = GetItemInfo(selected);
    // A non-folder row directly under the Yem root moves the selection to that root itself.
    if (m_pYemRoot && selected && selected->m_pParent == m_pYemRoot && info && !info->m_bFolder)
        SetBar(m_pYemRoot);
}

void CMySuperGrid::RedrawTree()
{
    SetRedraw(TRUE);
    // Repainting happens only when a change was flagged; the flag is cleared first.
    if (m_bChangePending) {
        m_bChangePending = 0;
        InvalidateList();
    }
}

void CMySuperGrid::SetFirstColumn(int width)
{
    SetColumnWidth(0, width);
}

void CMySuperGrid::UpdateColumn(int width)
{
    // Same as SetFirstColumn but also repaints the list.
    SetColumnWidth(0, width);
    InvalidateList();
}

void CMySuperGrid::GetHostByName(const CString& host, CString& out) const
{
    char resolved[128];
    // On a nonzero result the output string is left unchanged.
    if (ResolveHostName(host.GetString(), resolved) == 0)
        out = resolved;
}

int CMySuperGrid::CalcHorzExtent(CWnd* pWnd, const CStringList* list) const
{
    if (!pWnd || !list)
        return 0;
    CClientDC dc(pWnd);
    // The window's font is selected so the widths match the combo's text, and the old font is
    // restored after.
    CFont* old = dc.SelectObject(pWnd->GetFont());
    int widest = 0;
    for (const CString& text : *list)
        widest = std::max(widest, int(dc.GetTextExtent(text).cx));
    dc.SelectObject(old);
    // Six pixels are added to the widest string as a margin.
    return widest + 6;
}

void CMySuperGrid::ShowList(int item, int column, const CStringList* list)
{
    const CItemInfo* info = GetItemInfo(GetTreeItem(item));
    if (!info || !list || column < 0 || column >= GetColumnCount())
        return;
    EnsureVisible(item, FALSE);
    CRect cell, client;
    GetSubItemRect(item, column, LVIR_BOUNDS, cell);
    GetListClientRect(&client);
    // The cell is clipped to the client area; its height becomes eleven row heights to leave room
    // for the dropped list.
    cell.right = std::min(cell.right, client.right);
    cell.bottom = cell.top + GetRowHeight() * 11;
    auto* combo = new CGridCellCombo(item, column, list);
    if (!combo->Create(
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, cell, this, IDC_GRID_CELL_COMBO)) {
        // Only a combo that failed to create is deleted here.
        delete combo;
        return;
    }
    combo->SetHorizontalExtent(UINT(CalcHorzExtent(combo, list)));
    // Column 0 shows the item text; column n shows sub-item n-1, which is preselected.
    combo->SelectString(-1, column == 0 ? info->GetItemText() : info->GetSubItem(column - 1));
    combo->ShowDropDown();
}

} // namespace morrik
