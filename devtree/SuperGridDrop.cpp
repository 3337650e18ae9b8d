// The structural edits the user makes with the mouse: the end of a rename
// and the drop of a dragged node, with the rules between the roots.
#include "devtree/SuperGridCtrl.h"

#include "device/DeviceHelpers.h"
#include "devtree/TreeFileIdentity.h"
#include "devtree/TreeStrings.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace
{

// The image indices read and written with GetImage and SetImage on the device rows.
constexpr int IMAGE_OPEN_FOLDER = 0;
constexpr int IMAGE_CLOSED_FOLDER = 1;
constexpr int IMAGE_ONLINE = 2;
constexpr int IMAGE_OFFLINE = 3;

std::string Lower(const char* text)
{
    // A null text gives an empty string. The cast to unsigned char keeps bytes above 127 from
    // reaching tolower as negative values.
    std::string s(text ? text : "");
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string MacText(const uint8_t mac[6])
{
    char text[24];
    // The MAC as text, which is what a row that is not a lookup device is matched on in
    // MergeLookupDevice.
    FormatMacText(mac, text, sizeof(text));
    return text;
}

// What a drop brings replaces what the row knew only where it knows more:
// a row that lacks a field never blanks the saved one.
template <size_t N> void TakeKnown(char (&field)[N], const char (&brought)[N])
{
    // Only the first byte decides, and then the whole field of N bytes is copied.
    if (brought[0])
        std::memcpy(field, brought, N);
}

void TakeKnown(uint32_t& field, uint32_t brought)
{
    if (brought)
        field = brought;
}

} // namespace

BOOL CSuperGridCtrl::IsProtectedRoot(const CTreeItem* pItem) const
{
    if (!pItem)
        return FALSE;
    // "My DVR" and "Local Area DVR" are protected in every family. The registration-server root is
    // protected only in families 0, 3 and 4, and a null item never is.
    if (pItem == m_pMyRoot || pItem == m_pLocalRoot)
        return TRUE;
    return IsGroupA() && pItem == m_pServerRoot;
}

void CSuperGridCtrl::FinishStructuralChange()
{
    // Rows are renumbered and redrawing is turned back on before the save, so the owner saves a
    // tree whose rows are in step.
    RenumberRows();
    SetRedraw(TRUE);
    // The owner saves the tree file on this message.
    if (m_hWnd) {
        SendMessage(WM_DEVICE_SAVE_TREE, 0, 0);
    } else {
        LRESULT result = 0;
        // Without a window the message goes straight to the control's own message map, so its
        // handler still runs.
        OnWndMsg(WM_DEVICE_SAVE_TREE, 0, 0, &result);
    }
}

BOOL CSuperGridCtrl::EndLabelEdit(int nRow, const char* text)
{
    CNodeHold hold(*this);
    // The edit is forgotten before anything else, so painting never reads it again after this
    // call.
    s_pEdit = nullptr; // the edit deletes itself once it has reported
    CTreeItem* node = NodeAtRow(nRow);
    if (!node)
        return FALSE; // the edit's row went meanwhile: nothing changed
    BOOL taken = FALSE;
    if (text && node && node->m_lpNodeInfo) {
        CTreeItem* parent = node->m_pParent;
        // A name is refused when it is empty or equals the text of another node under the same
        // parent; for a root, another root's text is checked instead.
        bool refused = text[0] == 0; // an empty name could not be loaded again
        if (parent) {
            for (const CTreeItem* sibling : parent->m_listChild)
                if (sibling != node && std::strcmp(sibling->m_lpNodeInfo->GetItemText(), text) == 0)
                    refused = true;
        } else {
            for (const CTreeItem* root : m_RootItems)
                if (root != node && std::strcmp(root->m_lpNodeInfo->GetItemText(), text) == 0)
                    refused = true;
        }
        // A refused name leaves the row reselected and returns without FinishStructuralChange, so
        // no save is requested.
        if (refused) {
            SelectRow(nRow);
            RenumberRows();
            SetRedraw(TRUE);
            return FALSE;
        }
        LVITEM lvi {};
        lvi.mask = LVIF_TEXT;
        lvi.iItem = nRow;
        lvi.pszText = const_cast<char*>(text);
        // The new text goes through OnUpdateListViewItem, which changes the info and the cell text
        // together.
        OnUpdateListViewItem(node, &lvi);
        taken = TRUE;
        if (parent) {
            // After the sort, the parent is collapsed and expanded again so its child rows come
            // back in the new order.
            SortChildren(parent, TRUE);
            SetRedraw(FALSE);
            if (OnCollapsing(parent)) {
                CollapseNode(parent);
                OnItemCollapsed(parent);
            }
            parent->m_bHideChildren = 1;
            ExpandNode(parent, RowOfNode(parent));
            RestoreExpansion(parent);
            // A parent that is not a protected root is marked expanded with the open-folder image,
            // and the renamed node's own children are shown again if they were hidden.
            if (!IsProtectedRoot(parent)) {
                parent->m_lpNodeInfo->m_bExpanded = 1;
                parent->m_lpNodeInfo->SetImage(IMAGE_OPEN_FOLDER);
                const int row = RowOfNode(node);
                if (row >= 0 && node->m_bHideChildren)
                    ExpandNode(node, row);
            }
        }
        SelectRow(RowOfNode(node));
        RenumberRows();
    }
    // A cancelled edit, with a null text, also ends here: the save is still requested and FALSE is
    // returned.
    FinishStructuralChange();
    return taken;
}

BOOL CSuperGridCtrl::DropAllowed(
    const CTreeItem* pSource, CTreeItem* pSourceRoot, CTreeItem* pTargetRoot) const
{
    // In families other than 0, 3 and 4, the only drop forbidden is a folder from "My DVR" to
    // "Local Area DVR". In those three families, for example, a device from a server to "My DVR"
    // has fromServer true and toServer and toLocal false, so the drop is allowed.
    const bool folder = pSource->m_lpNodeInfo->m_bFolder;
    const bool fromMy = pSourceRoot == m_pMyRoot;
    const bool fromLocal = pSourceRoot == m_pLocalRoot;
    // The null check keeps a missing server root from matching a root that is also null.
    const bool fromServer = pSourceRoot == m_pServerRoot && m_pServerRoot;
    const bool toLocal = pTargetRoot == m_pLocalRoot;
    const bool toServer = pTargetRoot == m_pServerRoot && m_pServerRoot;
    if (!IsGroupA())
        return !(folder && fromMy && toLocal);
    if (folder) {
        if (fromMy)
            return !(toLocal || toServer);
        return !fromServer;
    }
    if (fromServer)
        return !(toServer || toLocal);
    if (fromMy || fromLocal)
        return !toServer;
    return FALSE;
}

BOOL CSuperGridCtrl::MergeLookupDevice(CTreeItem* pTargetRoot, CItemInfo* src)
{
    const char* srcKey = src->GetSeen().m_szKey;
    // The source key is read only up to the field's size, because the field may not be terminated,
    // and is then lowercased so case is ignored.
    const std::string key
        = Lower(std::string(srcKey, strnlen(srcKey, sizeof(CItemInfo::Seen::m_szKey))).c_str());
    // Each node under the target root is visited depth-first. NextNode returns the node itself
    // when nothing follows, which ends the loop at the break below.
    for (CTreeItem* node = NextNode(pTargetRoot, pTargetRoot); node != pTargetRoot;) {
        CItemInfo* info = node->m_lpNodeInfo;
        if (info && !info->m_bFolder) {
            // A row is matched on its seen key when it is a lookup device and on its MAC text
            // otherwise, with case ignored in both.
            const std::string own = Lower(info->m_bLookup
                    ? std::string(info->GetSeen().m_szKey, strnlen(info->GetSeen().m_szKey, 24)).c_str()
                    : MacText(info->m_byMac).c_str());
            if (own == key) {
                const CItemInfo::Lookup& from = src->GetLookup();
                CItemInfo::Lookup& lookup = info->LookupToWrite();
                // The lookup host, the lookup bytes and the server password are replaced whole by
                // the source's.
                std::memcpy(lookup.m_szLookupHost, from.m_szLookupHost, sizeof(lookup.m_szLookupHost));
                std::memcpy(lookup.m_byLookup, from.m_byLookup, sizeof(lookup.m_byLookup));
                std::memcpy(
                    lookup.m_byServerPassword, from.m_byServerPassword, sizeof(lookup.m_byServerPassword));
                const CItemInfo::Seen& seen = src->GetSeen();
                // The key and first version are touched only when the source has either one, and
                // TakeKnown then copies only the fields that are not empty.
                if (seen.m_szKey[0] || seen.m_szVersion1[0]) {
                    TakeKnown(info->SeenToWrite().m_szKey, seen.m_szKey);
                    TakeKnown(info->SeenToWrite().m_szVersion1, seen.m_szVersion1);
                }
                TakeKnown(info->m_szModel, src->m_szModel);
                TakeKnown(info->m_szVersion2, src->m_szVersion2);
                TakeKnown(info->m_szSerial, src->m_szSerial);
                if (src->Address()[0])
                    info->SetAddress(src->Address());
                TakeKnown(info->m_dwIpAddress, src->m_dwIpAddress);
                // The server tells no ports: the row's are the family's
                // defaults, which never replace the ports the device was
                // saved with.
                for (auto [port, brought] : { std::pair { &info->m_dwHttpPort, src->m_dwHttpPort },
                         std::pair { &info->m_dwStreamPort, src->m_dwStreamPort },
                         std::pair { &info->m_dwConfigPort, src->m_dwConfigPort } })
                    if (*port == 0)
                        *port = brought;
                // The matched row becomes an online lookup device. It is reindexed because its
                // address and keys may have changed.
                info->SetImage(IMAGE_ONLINE);
                info->m_bFolder = 0;
                info->m_bLookup = 1;
                ReindexNode(node);
                // A hidden parent is expanded first so the merged row has a row that can be
                // selected.
                if (node->m_pParent && node->m_pParent->m_bHideChildren)
                    ExpandNode(node->m_pParent, RowOfNode(node->m_pParent));
                SelectRow(RowOfNode(node));
                m_pCurItem = m_pPrevItem = node;
                auto rec = std::make_unique<SELECTED_DEVICE>();
                BuildSelectedDevice(info, rec.get());
                // BuildSelectedDevice leaves these texts out for an offline device with the
                // offline image, so they are set again here; the lookup fields are then cleared
                // from the record.
                CItemInfo::SetText(rec->szModel, sizeof(rec->szModel), info->m_szModel);
                CItemInfo::SetText(rec->szVersion1, sizeof(rec->szVersion1), info->GetSeen().m_szVersion1);
                CItemInfo::SetText(rec->szVersion2, sizeof(rec->szVersion2), info->m_szVersion2);
                CItemInfo::SetText(rec->szInfo, sizeof(rec->szInfo), info->GetSeen().m_szInfo);
                std::memset(rec->szLookupHost, 0, sizeof(rec->szLookupHost));
                std::memset(rec->dwLookup, 0, sizeof(rec->dwLookup));
                std::memset(rec->szKey, 0, sizeof(rec->szKey));
                SendToOwner(WM_DEVICE_SELECT, WPARAM(rec.get()), 0);
                // TRUE makes DropNode return at once, so the dragged source stays where it was and
                // no copy is made.
                FinishStructuralChange();
                return TRUE;
            }
        }
        CTreeItem* next = NextNode(pTargetRoot, node);
        if (next == node)
            break;
        node = next;
    }
    return FALSE;
}

void CSuperGridCtrl::PrepareMove(CTreeItem* pSource, CTreeItem* pTarget, CTreeItem* pTargetRoot)
{
    CItemInfo* src = pSource->m_lpNodeInfo;
    if (src->m_bFolder) {
        // A dragged folder has its folders closed. A device dropped into "Local Area DVR" is
        // renamed to its dotted address, and DropNode later gives the source its text back, so
        // only the copy keeps the address.
        CloseFolders(pSource);
    } else if (pTargetRoot == m_pLocalRoot) {
        src->SetItemText(FormatIpAddress(src->m_dwIpAddress).c_str());
    }
    if (!IsProtectedRoot(pTarget)) {
        pTarget->m_lpNodeInfo->SetImage(IMAGE_OPEN_FOLDER);
        pTarget->m_lpNodeInfo->m_bExpanded = 1;
    }
    CTreeItem* parent = pSource->m_pParent;
    // The source is still linked here, so a single child means the old parent is about to be left
    // empty and is shown closed.
    if (parent && !IsProtectedRoot(parent) && parent->m_listChild.size() == 1) {
        parent->m_lpNodeInfo->SetImage(IMAGE_CLOSED_FOLDER);
        parent->m_lpNodeInfo->m_bExpanded = 0;
    }
}

void CSuperGridCtrl::DropOnRow(int nDragRow, int nTargetRow)
{
    // A negative drag row gives a null source, and DropNode then only clears the drag state.
    DropNode(nDragRow >= 0 ? NodeAtRow(nDragRow) : nullptr, nTargetRow);
}

void CSuperGridCtrl::DropNode(CTreeItem* source, int nTargetRow)
{
    CNodeHold hold(*this);
    // The drag state and the highlight are cleared before any check, so every early return still
    // leaves no drag running.
    m_bDragBegan = 0;
    m_bIsDragging = 0;
    if (m_nDropTarget >= 0)
        SetItemState(-1, 0, LVIS_DROPHILITED);
    m_nDropTarget = -1;
    m_pDragNode = nullptr;
    CTreeItem* target = nTargetRow >= 0 ? NodeAtRow(nTargetRow) : nullptr;
    if (!source || !target || target == source || !source->m_lpNodeInfo || !target->m_lpNodeInfo)
        return;
    CTreeItem* sourceRoot = TopOfNode(source);
    CTreeItem* targetRoot = TopOfNode(target);
    // Roots are never dragged, and a drop on the source's own parent changes nothing.
    if (IsRootNode(source) || target == source->m_pParent)
        return;
    // A drop on a device goes to the device's folder.
    if (!target->m_lpNodeInfo->m_bFolder && !IsRootNode(target)) {
        // The device's folder becomes the target; if that is the source's current parent, nothing
        // happens.
        target = target->m_pParent;
        if (!target || target == source->m_pParent)
            return;
    }
    if (!DropAllowed(source, sourceRoot, targetRoot))
        return;
    CItemInfo* src = source->m_lpNodeInfo;
    // A drop from the server root into "My DVR" copies the device and keeps the source; in
    // families 0, 3 and 4 the owner is first told the device's MAC.
    const bool fromServerToMy = m_pServerRoot && sourceRoot == m_pServerRoot && targetRoot == m_pMyRoot;
    if (IsGroupA() && fromServerToMy && !src->m_bFolder)
        DeleteCamNotRoot(src->m_byMac);

    // The source keeps its text; a text changed below travels with the copy only.
    const CString keptText = src->GetItemText();
    // A lookup device that crosses roots is merged into a matching row when there is one, instead
    // of being copied.
    if (!src->m_bFolder && src->m_bLookup && sourceRoot != targetRoot && MergeLookupDevice(targetRoot, src))
        return;
    // A device that is not a lookup device is refused when its parent-to-be already has a child
    // with its text.
    if (!src->m_bLookup && ChildByText(target, src->GetItemText()))
        return;
    // A node is never dropped into its own subtree.
    if (IsInSubtree(source, target))
        return;

    SetRedraw(FALSE);
    PrepareMove(source, target, targetRoot);
    // The ports are saved here so that giveUp can undo what AskPortAssignment changes.
    const uint32_t ports[3] = { src->m_dwHttpPort, src->m_dwStreamPort, src->m_dwConfigPort };
    auto giveUp = [&]() {
        src->m_dwHttpPort = ports[0];
        src->m_dwStreamPort = ports[1];
        src->m_dwConfigPort = ports[2];
        src->SetItemText(keptText);
        ReindexNode(source);
        SetRedraw(TRUE);
    };
    // This branch runs only in families other than 0, 3 and 4, since DropAllowed refuses a device
    // from "My DVR" to the server root in the others.
    if (sourceRoot == m_pMyRoot && m_pServerRoot && targetRoot == m_pServerRoot) {
        if (!AskPortAssignment(src)) {
            giveUp();
            return;
        }
        // The source is reindexed because the assigned ports may differ from the ones it was
        // indexed under.
        ReindexNode(source);
        // The dragged device itself is still under "My DVR"; only another
        // device with the same address and port is a duplicate.
        if (FindMyDevice(src->m_dwIpAddress, src->m_dwConfigPort, source)) {
            giveUp();
            ShowAlreadyExists();
            return;
        }
    }
    const bool skipCopy = sourceRoot == m_pLocalRoot && targetRoot == m_pMyRoot && src->m_bLookup;
    if (!skipCopy) {
        // The copy is shown when its new parent is open.
        CTreeItem* copy = CopySubtree(
            target, source, !target->m_bHideChildren && RowOfNode(target) >= 0,
            [this](CItemInfo* from) {
                // The owner's CopyData makes the copy when it returns one; otherwise the info is
                // copy-constructed.
                CItemInfo* info = CopyData(from);
                return info ? info : new CItemInfo(*from);
            },
            [this](
                CTreeItem* parent, CItemInfo* info, BOOL shown) { return InsertNode(parent, info, shown); });
        // A failed copy, for example when InsertNode refuses a duplicate name, restores the
        // source's ports and text.
        if (!copy) {
            giveUp();
            return;
        }
        const int row = RowOfNode(copy);
        if (row >= 0)
            SelectRow(row);
        m_pPrevItem = m_pCurItem = copy;
        m_nDragItem = -1;
        CItemInfo* info = copy->m_lpNodeInfo;
        // For a device that is offline and was never seen, only its serial, address and MAC are
        // sent, as a request for its details.
        if (!info->m_bFolder && !info->m_bOnline && info->GetImage() == IMAGE_OFFLINE) {
            auto rec = std::make_unique<SELECTED_DEVICE>();
            std::memset(rec.get(), 0, sizeof(SELECTED_DEVICE));
            CopySerial(rec->szSerial, info->m_szSerial);
            rec->dwIpAddress = info->m_dwIpAddress;
            std::memcpy(rec->byMac, info->m_byMac, 6);
            SendToOwner(WM_DEVICE_INFO, WPARAM(rec.get()), 0);
        } else if (info->m_bFolder) {
            SendToOwner(WM_DEVICE_CLEAR, WPARAM(copy), 0);
        } else {
            // A copy under "My DVR" is marked known. Anywhere else, the copy loses its lookup and
            // known flags and its saved login before it is reported.
            if (TopOfNode(copy) == m_pMyRoot) {
                info->m_bKnown = 1;
            } else {
                info->m_bLookup = 0;
                info->m_bKnown = 0;
                std::memset(info->m_szUser, 0, sizeof(info->m_szUser));
                std::memset(info->m_byPassword, 0, sizeof(info->m_byPassword));
            }
            SendDeviceSelect(info);
        }
    }
    // The source gets back the text it had before PrepareMove.
    src->SetItemText(keptText);
    if (!fromServerToMy) {
        // The source's row and the rows of its shown descendants are deleted before the node is
        // unlinked; a copy from the server root into "My DVR" keeps its source.
        const int row = RowOfNode(source);
        if (row >= 0) {
            DeleteItem(row);
            HideSubtree(source, TRUE, row);
        }
        DeleteNodeAndRows(source);
    }
    FinishStructuralChange();
}
