// Drag and drop of the tree-grid's rows: where a drag starts and a dragged
// row may go, and the move of a row's subtree by the roles of the device
// tree's three roots.
#include "explorer/MorrikResources.h"
#include "explorer/SuperGridCtrl.h"

#include "platform/base/Services.h"
#include "resources/morrik/Resource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace morrik
{

namespace
{

// The MAC text a row is known by for a look-up, lower-cased.
CString LookupMacText(const CItemInfo* info, bool fromFile)
{
    // The buffer is zeroed and lower-cased whole, so the CString returned ends at the first zero
    // byte. From a file the stored MAC text is copied as it is; otherwise the MAC bytes are
    // formatted.
    char text[25] = {};
    if (fromFile) {
        std::memcpy(text, info->m_szMacText, sizeof info->m_szMacText);
    } else {
        FormatMac(info->m_byMac, text);
    }
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// A drag may start unless the selected row is a channel row. With no selected row, or a row
// without info, it starts.
BOOL CSuperGridCtrl::DragBegins(int)
{
    const CItemInfo* selected = GetItemInfo(GetTreeItem(GetSelectedItem()));
    return !(selected && selected->m_nChannel);
}

void CSuperGridCtrl::OnDragBegun(int nRow)
{
    // The record is built as for a drag (click false) in a buffer on this stack frame. The parent
    // gets only its address, which is valid until this function returns.
    uint8_t record[TREE_DEVICE_RECORD_SIZE];
    FillDeviceRecord(GetTreeItem(nRow), record, false);
    SendToParent(WM_TREE_DRAG_BEGIN, WPARAM(record), 0);
}

// Maps a row to the row that a drop there lands on. A folder that is not a channel takes the drop
// itself. Any other row hands it to its root. Rows with no info, no root, or under m_pYemRoot take
// none (-1). Example: a device row under m_pLocalRoot gives the local root's row.
int CSuperGridCtrl::DropTargetOf(int nRow) const
{
    CTreeItem* node = GetTreeItem(nRow);
    const CItemInfo* info = GetItemInfo(node);
    if (!info)
        return -1;
    if (info->m_bFolder && !info->m_nChannel)
        return nRow;
    CTreeItem* root = GetRootItem(node);
    if (!root || root == m_pYemRoot)
        return -1;
    return GetCurIndex(root);
}

int CSuperGridCtrl::DropTargetAt(CPoint point, BOOL& bLit)
{
    const int row = HitTest(point);
    const int target = row >= 0 ? DropTargetOf(row) : -1;
    // bLit is set only when the hovered row is its own target, so a device row that passes the
    // drop to its root is not lit itself.
    bLit = target >= 0 && target == row;
    return target;
}

int CSuperGridCtrl::OpenRowInDrag(int nRow)
{
    CTreeItem* node = GetTreeItem(nRow);
    const int last = CTreeGrid::OpenRowInDrag(nRow);
    // When the base class opened the row (a non-negative result), the node's info is marked
    // expanded too, so the flag agrees with what is shown.
    if (last >= 0)
        node->m_lpNodeInfo->m_bExpanded = true;
    return last;
}

int CSuperGridCtrl::DropRowAt(CPoint)
{
    // The point is not used. The parent is told of the drop, and the target is the row kept in
    // m_nDropTarget.
    SendToParent(WM_TREE_DROP, 0, 0);
    return m_nDropTarget;
}

void CSuperGridCtrl::DropNode(CTreeItem* pSource, int nTargetRow)
{
    // A null source or a negative target row does nothing; otherwise the source's current row is
    // passed on.
    if (pSource && nTargetRow >= 0)
        DropItem(GetCurIndex(pSource), nTargetRow);
}

// Counts each descendant that is neither a folder nor a channel, walking through folders and
// devices alike. Rows without info are not counted, but their children are. Example: a folder
// holding two devices, each with one channel, counts 2.
int CSuperGridCtrl::CountDevicesUnder(const CTreeItem* pItem) const
{
    int count = 0;
    for (const CTreeItem* child : pItem->m_listChild) {
        const CItemInfo* info = child->m_lpNodeInfo;
        if (info && !info->m_bFolder && !info->m_nChannel)
            ++count;
        count += CountDevicesUnder(child);
    }
    return count;
}

// Returns TRUE to refuse the drop. The checks run in order: the row limit, the source's own
// parent, redirection of a device or channel target, then rules by the roots of source and target.
// pTarget may be changed to the folder that will receive the row.
BOOL CSuperGridCtrl::DropRefused(CTreeItem* pSource, CTreeItem*& pTarget)
{
    CTreeItem* sourceRoot = GetRootItem(pSource);
    CTreeItem* targetRoot = GetRootItem(pTarget);
    const CItemInfo* info = pSource->m_lpNodeInfo;
    // The limit applies in tree 2 when m_nRowLimit is nonzero and a row enters m_pMyRoot from
    // another root. It counts before the move, so with a limit of 3 and 3 devices already there,
    // the drop is refused.
    if (m_nTreeNo == 2 && m_nRowLimit && sourceRoot != m_pMyRoot && targetRoot == m_pMyRoot
        && CountDevicesUnder(m_pMyRoot) >= m_nRowLimit) {
        MorrikMessageBox(this, "Over limit", MB_OK);
        return TRUE;
    }
    // Dropping on the current parent would leave the row where it is.
    if (pTarget == pSource->m_pParent)
        return TRUE;
    // A device target passes the drop to its parent, and a channel target to its device's parent.
    // The drop is refused when there is no such node, or when that node is already the source's
    // parent.
    if (pTarget->m_lpNodeInfo && !pTarget->m_lpNodeInfo->m_bFolder) {
        CTreeItem* up = pTarget->m_pParent;
        if (pTarget->m_lpNodeInfo->m_nChannel && up)
            up = up->m_pParent;
        if (!up || up == pSource->m_pParent)
            return TRUE;
        pTarget = up;
    }
    // For tree numbers outside 0 to 2, only a folder moved from m_pMyRoot to m_pLocalRoot is
    // refused.
    if (m_nTreeNo < 0 || m_nTreeNo > 2)
        return info->m_bFolder && sourceRoot == m_pMyRoot && targetRoot == m_pLocalRoot;
    // Folders may not go from m_pMyRoot to m_pLocalRoot. When m_pYemRoot exists, they may neither
    // leave it nor enter it from m_pMyRoot.
    if (info->m_bFolder) {
        if (sourceRoot == m_pMyRoot && targetRoot == m_pLocalRoot)
            return TRUE;
        if (m_pYemRoot && (sourceRoot == m_pYemRoot || (sourceRoot == m_pMyRoot && targetRoot == m_pYemRoot)))
            return TRUE;
        return FALSE;
    }
    // A device may not enter m_pYemRoot, nor go from it to m_pLocalRoot.
    if (m_pYemRoot && targetRoot == m_pYemRoot)
        return TRUE;
    if (m_pYemRoot && sourceRoot == m_pYemRoot && targetRoot == m_pLocalRoot)
        return TRUE;
    // A found device saved already is refused as its add is.
    if (m_pLocalRoot && sourceRoot == m_pLocalRoot && targetRoot == m_pMyRoot && SavedAlready(pSource)) {
        if (m_nTreeNo == 2)
            MorrikMessageBox(this, IDS_TREE_DVR_EXISTS);
        return TRUE;
    }
    return FALSE;
}

// Looks for the first other plain device under the target root with the same MAC text. If found,
// the source's lookup, address and port fields are copied onto it and it is selected, while the
// source row stays. Returns FALSE when no such row exists, so the caller moves the row instead.
BOOL CSuperGridCtrl::TakeOverLookupTwin(CTreeItem* pSource, CTreeItem* pTargetRoot)
{
    const CItemInfo* info = pSource->m_lpNodeInfo;
    const CString wanted = LookupMacText(info, true);
    CTreeItem* twin = nullptr;
    // GetNext walks the target root's subtree and returns to the root at the end. A node returned
    // unchanged also ends the walk, so the loop cannot spin on one node.
    for (CTreeItem* node = GetNext(pTargetRoot, pTargetRoot); node != pTargetRoot;) {
        const CItemInfo* other = node->m_lpNodeInfo;
        if (node != pSource && other && !other->m_bFolder && !other->m_nChannel
            && LookupMacText(other, other->m_bInFile) == wanted) {
            twin = node;
            break;
        }
        CTreeItem* next = GetNext(pTargetRoot, node);
        if (next == node)
            break;
        node = next;
    }
    if (!twin)
        return FALSE;
    CItemInfo* row = twin->m_lpNodeInfo;
    row->m_bLookup = info->m_bLookup;
    std::memcpy(row->m_szLookupServer, info->m_szLookupServer, sizeof row->m_szLookupServer);
    std::memcpy(row->m_byGroupId, info->m_byGroupId, sizeof row->m_byGroupId);
    std::memcpy(row->m_byGroupRest, info->m_byGroupRest, sizeof row->m_byGroupRest);
    std::memcpy(row->m_szLookupText2, info->m_szLookupText2, sizeof row->m_szLookupText2);
    std::memcpy(row->m_szAddress, info->m_szAddress, sizeof row->m_szAddress);
    row->m_dwIp = info->m_dwIp;
    row->m_dwConfigPort = info->m_dwConfigPort;
    row->m_dwService1Port = info->m_dwService1Port;
    row->m_dwService2Port = info->m_dwService2Port;
    row->m_bFolder = false;
    row->m_bInFile = true;
    // In owner mode 2 the twin keeps its current icon.
    if (m_nOwnerMode != 2)
        row->SetImage(IMAGE_SEEN);
    // A collapsed parent that has a row of its own is expanded, so the selected twin gets a
    // visible row.
    if (CTreeItem* parent = twin->m_pParent; parent && parent->m_bHideChildren && GetCurIndex(parent) >= 0)
        Expand(parent, GetCurIndex(parent));
    SelectNode(twin);
    m_pClicked = twin;
    return TRUE;
}

// Moves a row by copying its subtree under pTarget, then usually deleting the source. Redraw is
// switched off here and switched back on only on failure; after success the caller switches it on.
// Returns FALSE when the copy cannot be made.
BOOL CSuperGridCtrl::MoveRow(CTreeItem* pSource, CTreeItem* pTarget)
{
    CTreeItem* sourceRoot = GetRootItem(pSource);
    CTreeItem* targetRoot = GetRootItem(pTarget);
    CItemInfo* info = pSource->m_lpNodeInfo;
    CWaitCursor wait;
    SetRedraw(FALSE);
    // Folders are closed before copying. A device entering m_pLocalRoot with an empty address
    // takes its dotted IP as its label.
    if (info->m_bFolder) {
        CloseFolders(pSource);
    } else if (targetRoot == m_pLocalRoot && !info->m_szAddress[0]) {
        info->SetItemText(DottedIp(info->m_dwIp));
    }
    if (!IsRoot(pTarget)) {
        pTarget->m_lpNodeInfo->SetImage(IMAGE_OPEN);
        pTarget->m_lpNodeInfo->m_bExpanded = true;
    }
    if (pSource->m_pParent && pSource->m_pParent->m_listChild.size() == 1 && !IsRoot(pSource->m_pParent))
        pSource->m_pParent->m_lpNodeInfo->SetImage(IMAGE_CLOSED);

    // The copy goes in first, so that a name the target refuses leaves the
    // row where it was. Its whole subtree comes with it, wherever it goes.
    const bool shown = GetCurIndex(pTarget) >= 0 && !pTarget->m_bHideChildren;
    // Rows are inserted visible when the target is shown and expanded, or when it has no children
    // yet. Each info is copied with CopyData, or, when that gives null, into a new CItemInfo by
    // CopyObjects.
    CTreeItem* copy = CopySubtree(
        pTarget, pSource, shown || pTarget->m_listChild.empty(),
        [this](CItemInfo* from) {
            CItemInfo* info = CopyData(from);
            if (!info) {
                info = new CItemInfo;
                info->CopyObjects(from);
            }
            return info;
        },
        [this](CTreeItem* parent, CItemInfo* info, BOOL shown) { return InsertItem(parent, info, shown); });
    if (!copy) {
        SetRedraw(TRUE);
        return FALSE;
    }
    if (!pSource->m_bHideChildren && ItemHasChildren(copy)) {
        const int row = GetCurIndex(copy);
        if (row >= 0)
            Expand(copy, row);
    }
    CItemInfo* moved = copy->m_lpNodeInfo;
    // A device copy counts as in the file only under m_pMyRoot, and it loses its lookup flag
    // anywhere else.
    if (!moved->m_bFolder) {
        moved->m_bInFile = targetRoot == m_pMyRoot;
        if (targetRoot != m_pMyRoot)
            moved->m_bLookup = 0;
    }
    // In trees 0 to 2, a row moved from m_pYemRoot to m_pMyRoot is copied and the original stays.
    // Every other move deletes the source.
    if (!(m_nTreeNo >= 0 && m_nTreeNo <= 2 && m_pYemRoot && sourceRoot == m_pYemRoot
            && targetRoot == m_pMyRoot))
        Delete(pSource);
    SelectNode(copy);
    m_pClicked = copy;

    // On entering m_pMyRoot, the icon follows the owner mode and online state. A looked-up
    // device's MAC bytes are parsed from its text and change only when all six hex fields read.
    // The parent is told with wParam 1 and the info.
    if (sourceRoot != m_pMyRoot && targetRoot == m_pMyRoot) {
        moved->SetImage(m_nOwnerMode == 2 ? IMAGE_MY_DEVICE : moved->m_bOnline ? IMAGE_SEEN : IMAGE_NOT_SEEN);
        if (moved->m_bLookup) {
            unsigned mac[6] = {};
            char text[25] = {};
            std::memcpy(text, moved->m_szMacText, sizeof moved->m_szMacText);
            if (std::sscanf(text, "%x:%x:%x:%x:%x:%x", &mac[0], &mac[1], &mac[2], &mac[3], &mac[4], &mac[5])
                == 6)
                for (int i = 0; i < 6; ++i)
                    moved->m_byMac[i] = BYTE(mac[i]);
        }
        if (m_pParentWnd)
            m_pParentWnd->PostMessage(WM_TREE_ITEM_MOVED, 1, LPARAM(moved));
    } else if (sourceRoot == m_pMyRoot && targetRoot != m_pMyRoot) {
        if (m_nOwnerMode == 2)
            moved->SetImage(moved->m_bOnline ? IMAGE_SEEN : IMAGE_NOT_SEEN);
        SendToParent(WM_TREE_ITEM_MOVED, 0, 0);
    }
    return TRUE;
}

void CSuperGridCtrl::DropItem(int nDrag, int nDrop)
{
    CTreeItem* source = GetTreeItem(nDrag);
    // The drop row is mapped again through DropTargetOf, so any row resolves to a folder or a
    // root.
    const int targetRow = nDrop >= 0 ? DropTargetOf(nDrop) : -1;
    CTreeItem* target = GetTreeItem(targetRow);
    if (!source || !target || target == source || IsRoot(source) || !source->m_lpNodeInfo)
        return;
    if (DropRefused(source, target))
        return;
    CItemInfo* info = source->m_lpNodeInfo;
    CTreeItem* sourceRoot = GetRootItem(source);
    CTreeItem* targetRoot = GetRootItem(target);
    // A device taken from m_pYemRoot into m_pMyRoot in trees 0 to 2 has its MAC passed to
    // DeleteCamNotRoot before it moves.
    if (!info->m_bFolder && m_nTreeNo >= 0 && m_nTreeNo <= 2 && m_pYemRoot && sourceRoot == m_pYemRoot
        && targetRoot == m_pMyRoot)
        DeleteCamNotRoot(info->m_byMac);
    // A looked-up device crossing roots first tries to update a twin in the target root. When that
    // succeeds, no row moves.
    const bool tookOver = !info->m_bFolder && info->m_bLookup && sourceRoot != targetRoot
        && TakeOverLookupTwin(source, targetRoot);
    // A drop into the source's own subtree is refused here, and a failed move returns without
    // saving.
    if (!tookOver && (IsAncestor(source, target) || !MoveRow(source, target)))
        return;
    SetRedraw(TRUE);
    InvalidateList();
    SendMessage(WM_TREE_SAVE);
}

} // namespace morrik
