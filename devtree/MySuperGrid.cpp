// The device tree: roots, tree file, structural commands and selection.
#include "devtree/MySuperGrid.h"

#include "device/DeviceHelpers.h"
#include "devtree/TreeFile.h"
#include "devtree/TreeFilePaths.h"
#include "devtree/TreeStrings.h"
#include "link/HostName.h"
#include "platform/base/Services.h"
#include "platform/base/WholeChars.h"
#include "resources/setup/Resource.h"
#include "treefile/DeviceIdentity.h"
#include "treefile/FolderIdentity.h"
#include "treefile/SiblingName.h"
#include "treefile/TreeFileAside.h"
#include "treegrid/TreeGraft.h"

#include <absl/container/flat_hash_map.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace
{

const char kDeleteFolderQuestion[] = "Do you really want to delete the folder?";
const char kDeleteDeviceQuestion[] = "Do you really want to delete the DVR?";

void CopyPasswords(ITEM_PASSWORD* dst, const PASSWORD_ENTRY* src)
{
    for (int i = 0; i < PASSWORD_TABLE_ENTRIES; ++i) {
        CopyFixedText(dst[i].szUser, sizeof(dst[i].szUser), src[i].szUser, sizeof src[i].szUser);
        std::memcpy(dst[i].byPassword, src[i].byPassword, 16);
    }
}

void CopyPasswords(PASSWORD_ENTRY* dst, const ITEM_PASSWORD* src)
{
    for (int i = 0; i < PASSWORD_TABLE_ENTRIES; ++i) {
        CopyFixedText(dst[i].szUser, sizeof dst[i].szUser, src[i].szUser, sizeof(src[i].szUser));
        std::memcpy(dst[i].byPassword, src[i].byPassword, 16);
    }
}

// Where a folder row keeps its lasting identity; null for other rows.
uint16_t* FolderId(CSuperGridCtrl::CTreeItem* node)
{
    CItemInfo* info = node->m_lpNodeInfo;
    return info && info->m_bFolder ? &info->m_wKept : nullptr;
}

} // namespace

int CMySuperGrid::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSuperGridCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Open folder, closed folder, device online, device offline.
    if (m_imageList.Create(IDB_TREE_IMAGES, 16, 1, RGB(255, 0, 255))) {
        SetImageList(&m_imageList, LVSIL_SMALL);
        m_cxImage = m_cyImage = 16;
        SetImageSizes(CSize(m_cxImage, m_cyImage), CSize(0, 0));
    }
    m_dragImages.Create(IDB_SMALL_ICONS, 16, 1, RGB(0, 255, 255));
    return 0;
}

CMySuperGrid::CMySuperGrid()
{
    WatchNode(&m_pCurrentItem);
    FollowNode(&m_pPendingLastCamNode);
    for (CTreeItem*& node : m_pLastCamNode)
        FollowNode(&node);
}

CMySuperGrid::~CMySuperGrid() = default;

std::string CMySuperGrid::TreeFilePath() const
{
    return ::TreeFilePath(m_strInstallFolder, int(m_nFamily));
}

void CMySuperGrid::ResetFileIfNoFileIs(int family)
{
    if (family != TREE_FAMILY_DVR)
        return;
    m_nFamily = uint32_t(family);
    if (TreeFilePath().empty())
        return;
    // A save cut by a crash leaves its temporary file beside the tree.
    RemoveStaleTemporaries(TreeFilePath());
    const std::string kept = KeptCopyInPlaceOfTreeFile(TreeFilePath());
    ::ResetFileIfNoFileIs(TreeFilePath());
    if (!kept.empty())
        ReportTreeFile(IDS_TREE_FILE_ONLY_ASIDE, kept.c_str());
}

void CMySuperGrid::InitializeGrid()
{
    InsertColumn(0, " ", LVCFMT_LEFT, 225);
    auto root = [](UINT id) {
        auto* info = new CItemInfo;
        info->SetItemText(LoadText(id));
        info->m_bFolder = 1;
        return info;
    };
    m_pMyRoot = AddRoot(root(IDS_ROOT_MY_DVR));
    if (m_bHasLocal)
        m_pLocalRoot = AddRoot(root(IDS_ROOT_LOCAL_DVR));
    if (m_bHasServer)
        m_pServerRoot = AddRoot(root(IDS_ROOT_SERVER));
    SelectRow(0);
}

LRESULT CMySuperGrid::OnSaveTree(WPARAM wParam, LPARAM)
{
    if (wParam == 1)
        FlushTreeFile();
    else
        ConsistLlistAndUpdateFile();
    return 1;
}

void CMySuperGrid::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_SAVE_AGAIN) {
        CSuperGridCtrl::OnTimer(nIDEvent);
        return;
    }
    KillTimer(TIMER_SAVE_AGAIN);
    if (FlushTreeFile() && !WritePendingLastCam() && m_pendingLastCam)
        SaveAgainLater();
}

void CMySuperGrid::OnDestroy()
{
    // A burst of replies, or a save that met the other program's lock, may
    // still wait: no later try comes, so the lock is waited for a while
    // longer.
    for (int tries = 0; tries < kExitSaveTries; ++tries) {
        const bool saved = FlushTreeFile();
        if (saved ? WritePendingLastCam() || !m_pendingLastCam : !m_sharedFile.MetLock())
            break;
    }
    CSuperGridCtrl::OnDestroy();
}

void CMySuperGrid::MarkTreeChanged()
{
    if (!m_hWnd) {
        ConsistLlistAndUpdateFile();
        return;
    }
    if (m_bTreeChangePending)
        return;
    m_bTreeChangePending = 1;
    PostMessage(WM_DEVICE_SAVE_TREE, 1, 0);
}

bool CMySuperGrid::FlushTreeFile()
{
    return !m_bTreeChangePending || ConsistLlistAndUpdateFile();
}

CSuperGridCtrl::CTreeItem* CMySuperGrid::SelectedNode() const
{
    return NodeAtRow(SelectedRow());
}

void CMySuperGrid::SelectNode(CTreeItem* pItem)
{
    const int row = RowOfNode(pItem);
    if (row < 0)
        return;
    SelectRow(row);
    EnsureVisible(row, FALSE);
    m_pCurrentItem = pItem;
    m_nCurrentItemIndex = row;
}

// Loading and saving.

void CMySuperGrid::ReadTreeFileAndConsistLlist()
{
    // No folder for the file (the user was told at start): the tree is
    // neither read from nor saved anywhere else.
    if (TreeFilePath().empty()) {
        m_bFileRefused = m_bRefusalShown = 1;
        return;
    }
    CTreeFileLists lists;
    const bool servers = m_bHasServer && m_pServerRoot;
    std::vector<RecordItem> items;
    const CItemInfo* previousDevice = nullptr;
    std::unique_ptr<CCompactTreeBuilder> base;
    size_t devices = 0;
    TreeLoadResult loaded = TreeLoadResult::NoFile;
    // A file that another wrote while it was read (a copy in place, being
    // made) is read again, a while later, until it is whole or stays as
    // it is.
    for (int read = 1;; ++read) {
        items.clear();
        previousDevice = nullptr;
        devices = 0;
        // Taken before the read: a write by another program meanwhile
        // shows as a change at the next save.
        m_sharedFile.BeforeRead(TreeFilePath());
        // The file is read a block of records at a time, each block packed
        // into the base of this program's next change and made into tree
        // items while it is in the cache: the records are never whole in
        // memory.
        base = std::make_unique<CCompactTreeBuilder>(m_sharedFile.BaseToRead());
        loaded = ::ReadTreeFileInBlocks(TreeFilePath(), lists, [&](const CTreeFileLists& block) {
            base->Nodes(block);
            for (const tagLinkedListNode* n = block.m_pHead; n; n = n->pNext)
                devices += !n->node.bFolder;
            MakeRecordItems(block, items, previousDevice);
        });
        if (loaded != TreeLoadResult::Miscounted || read == kTreeFileReads
            || !m_sharedFile.ChangedSinceRead())
            break;
        Sleep(kTreeFileReadAgainMs);
    }
    if (loaded == TreeLoadResult::OutOfMemory) {
        AfxMessageBox("The memory is full.\nCCamConfigView::ConsistLinkedList\n", MB_OK);
        PostQuitMessage(0);
    }
    if (loaded == TreeLoadResult::Unreadable || loaded == TreeLoadResult::UnknownFormat) {
        m_bFileRefused = 1;
        ReportTreeFile(
            loaded == TreeLoadResult::Unreadable ? IDS_TREE_FILE_UNREADABLE : IDS_TREE_FILE_UNKNOWN);
        // An empty tree, of nothing that was read.
        items.clear();
        base = std::make_unique<CCompactTreeBuilder>(m_sharedFile.BaseToRead());
    }
    base->End(lists, servers);
    if (loaded == TreeLoadResult::Miscounted)
        KeepDamagedFileAside(lists, devices);
    // Records that cannot be placed are not in the tree: a save would drop
    // them from the file.
    if (!PlaceRecordItems(items, lists) && !m_bFileRefused) {
        m_bFileRefused = 1;
        ReportTreeFile(IDS_TREE_FILE_ORPHANS);
    }
    FollowLastCams(lists.m_lastCam);
    lists.DeleteLlist();
}

void CMySuperGrid::KeepDamagedFileAside(const CTreeFileLists& lists, size_t devices)
{
    // The trees of the other families are never shown nor saved.
    std::string aside;
    const CSharedTreeFile::Aside kept = m_nFamily == TREE_FAMILY_DVR
        ? m_sharedFile.SetDamagedAside(lists.m_lastCam, &aside)
        : CSharedTreeFile::Aside::Failed;
    CString count;
    count.Format("%zu", devices);
    if (kept == CSharedTreeFile::Aside::Moved) {
        ReportTreeFile(IDS_TREE_FILE_MISCOUNTED, aside.c_str(), count);
    } else if (kept == CSharedTreeFile::Aside::Replaced) {
        // Still being written after every read: what shows is a part.
        ReportTreeFile(IDS_TREE_FILE_CHANGING, nullptr, count);
    } else if (kept == CSharedTreeFile::Aside::Failed) {
        m_bFileRefused = 1;
        ReportTreeFile(IDS_TREE_FILE_DAMAGED);
    }
}

void CMySuperGrid::FollowLastCams(const LastCamInfo (&entries)[LAST_CAM_SLOTS])
{
    for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot) {
        const LastCamInfo& entry = entries[slot];
        m_pLastCamNode[slot] = nullptr;
        if (!entry.dwId)
            continue;
        ForEachNode(m_pMyRoot, [&](CTreeItem* node) {
            const CItemInfo* info = node->m_lpNodeInfo;
            if (!info->m_bFolder && info->m_dwRecordId == entry.dwId
                && CompareSerialOrMac(info->m_szSerial, info->m_byMac, entry.szSerial, entry.byMac) == 1)
                m_pLastCamNode[slot] = node;
            return !m_pLastCamNode[slot];
        });
    }
}

void CMySuperGrid::ReloadTree(const CTreeFileLists& lists)
{
    // The rows that stay keep their nodes and data (the command that saved
    // may hold them); open folders, the selection and the scroll position
    // stay as they were.
    CTreeGraft<CSuperGridCtrl> graft(
        *this, { m_pMyRoot, m_pServerRoot }, FolderIdsHeldOnce(m_sharedFile.Base()));
    auto deviceKey = [](const CItemInfo* info) {
        return TreeDeviceKey(info->m_szSerial, sizeof info->m_szSerial, info->m_byMac,
            std::to_string(info->m_dwIpAddress), info->m_dwConfigPort);
    };
    graft.TakeOff(deviceKey);
    CreateTreeCtrl(lists);
    graft.Graft(deviceKey, [&](CTreeItem* node, CTreeItem* fresh) {
        // With what this run saw of the device, and a folder open as the
        // person left it.
        CItemInfo* info = node->m_lpNodeInfo;
        const uint8_t online = info->m_bOnline;
        const uint8_t expanded = info->m_bExpanded;
        const int image = info->GetImage();
        *info = *fresh->m_lpNodeInfo;
        info->m_bExpanded = expanded;
        if (!info->m_bFolder)
            info->m_bOnline = online;
        info->SetImage(image);
    });
    graft.DropUnused();
    // The merge's entries name its records.
    FollowLastCams(lists.m_lastCam);
    if (CTreeItem* selected = graft.Reopen())
        SelectNode(selected);
    graft.RestoreTop();
    // The devices the registration servers listed come again.
    SendYemMsg();
}

void CMySuperGrid::CreateTreeCtrl(const CTreeFileLists& lists)
{
    std::vector<RecordItem> items;
    const CItemInfo* previousDevice = nullptr;
    MakeRecordItems(lists, items, previousDevice);
    PlaceRecordItems(items, lists);
}

void CMySuperGrid::MakeRecordItems(
    const CTreeFileLists& lists, std::vector<RecordItem>& items, const CItemInfo*& previousDevice) const
{
    for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext) {
        const FILE_NODE& rec = n->node;
        auto info = std::make_unique<CItemInfo>();
        info->SetItemText(CString(rec.szName, int(strnlen(rec.szName, sizeof(rec.szName)))));
        info->m_dwFamily = m_nFamily;
        info->m_dwRecordId = rec.dwId;
        info->m_bFolder = rec.bFolder;
        info->m_bLookup = rec.bLookup;
        info->m_wKept = rec.wKept;
        // Only a record with a lookup host or lookup words has them.
        if (rec.szLookupHost[0])
            CopyField(info->LookupToWrite().m_szLookupHost, rec.szLookupHost);
        for (int i = 0; i < 4; ++i)
            info->SetLookupWord(i, rec.dwLookup[i]);
        if (rec.bFolder) {
            info->SetImage(TREE_IMAGE_CLOSED_FOLDER);
        } else {
            info->SetImage(TREE_IMAGE_OFFLINE);
            info->m_bKnown = 1;
            CopySerial(info->m_szSerial, rec.item.szSerial);
            info->m_dwIpAddress = rec.item.dwIpAddress;
            std::memcpy(info->m_byMac, rec.item.byMac, 6);
            CopyField(info->m_szUser, rec.login.szUser);
            std::memcpy(info->m_byPassword, rec.login.byPassword, 16);
            ITEM_PASSWORD tableA[PASSWORD_TABLE_ENTRIES], tableB[PASSWORD_TABLE_ENTRIES];
            CopyPasswords(tableA, rec.tableA);
            CopyPasswords(tableB, rec.tableB);
            info->SetPasswordTables(tableA, tableB, previousDevice);
            info->m_dwHttpPort = rec.dwHttpPort;
            info->m_dwStreamPort = rec.dwStreamPort;
            info->m_dwConfigPort = rec.dwConfigPort;
            CopyField(info->m_szModel, rec.szModel);
            CopyField(info->m_szVersion2, rec.szVersion2);
        }
        // A device's dotted address is its number's; a host name stays.
        if (rec.bFolder || IsHostNameText(rec.szAddress, sizeof(rec.szAddress)))
            info->SetAddress(rec.szAddress, sizeof(rec.szAddress));
        else
            info->SetAddress(FormatIpAddress(rec.item.dwIpAddress).c_str());
        if (!rec.bFolder)
            previousDevice = info.get();
        items.push_back({ std::move(info), rec.dwParentId });
    }
}

bool CMySuperGrid::PlaceRecordItems(std::vector<RecordItem>& items, const CTreeFileLists& lists)
{
    // Children of the roots are shown; what lies inside folders starts closed.
    // The rows of a root's children are added in one step at the end.
    std::vector<CTreeItem*> reopen;
    for (CTreeItem* root : { m_pMyRoot, m_pServerRoot })
        if (root && RowOfNode(root) >= 0 && (!root->m_bHideChildren || !HasChildren(root))) {
            CollapseNode(root);
            reopen.push_back(root);
        }
    // Parents by record id, in load order: a record names an earlier one.
    // One block for all of them, made once: a node each would lie between
    // the rows' own and stay behind as holes once the load is done.
    absl::flat_hash_map<uint32_t, CTreeItem*> byId;
    byId.reserve(items.size());
    auto insert = [&](CTreeItem* parent, CItemInfo* info) {
        // Older files may hold two rows of one name in a folder: the second
        // one is named as an add would name it, and stays with its devices.
        info->SetItemText(FreeSiblingName(info->GetItemText().GetString(), [&](const std::string& text) {
            return !IsNameFree(parent, text.c_str());
        }).c_str());
        CTreeItem* node = InsertNode(parent, info, FALSE);
        if (!node)
            delete info;
        else if (info->m_dwRecordId)
            byId.emplace(info->m_dwRecordId, node);
        return node;
    };
    auto findParent = [&](CTreeItem* root, uint32_t id) -> CTreeItem* {
        if (id == 0)
            return root;
        auto it = byId.find(id);
        return it != byId.end() && TopOfNode(it->second) == root ? it->second : nullptr;
    };
    size_t placed = 0;
    for (; placed < items.size() && m_pMyRoot; ++placed) {
        CTreeItem* parent = findParent(m_pMyRoot, items[placed].parentId);
        if (!parent)
            break; // the rest of the items cannot be placed either
        insert(parent, items[placed].info.release());
    }
    bool whole = !m_pMyRoot || placed == items.size();
    items.clear(); // and with them what could not be placed
    byId.clear();
    for (const tagLinkedYemListNode* n = lists.m_pYemHead; n && m_bHasServer && m_pServerRoot; n = n->pNext) {
        const FILE_YEM_NODE& rec = n->node;
        CTreeItem* parent = findParent(m_pServerRoot, rec.dwParentId);
        if (!parent) {
            whole = false;
            break;
        }
        auto* info = new CItemInfo;
        info->SetItemText(CString(rec.szName, int(strnlen(rec.szName, sizeof(rec.szName)))));
        info->m_dwFamily = m_nFamily;
        info->m_dwRecordId = rec.dwId;
        info->m_bFolder = 1;
        info->m_bServer = rec.bServer;
        info->m_bGroupId = rec.bGroupId;
        info->m_bLookup = rec.bTransient;
        CItemInfo::Lookup& lookup = info->LookupToWrite();
        lookup.m_wServerWord = rec.wKept;
        CopyField(lookup.m_szServerName, rec.szName);
        char address[128] = {};
        char host[65] = {};
        CopyFixedText(host, sizeof(host), rec.szServerAddress, sizeof(rec.szServerAddress));
        ResolveHostName(host, address);
        CItemInfo::SetText(lookup.m_szLookupHost, sizeof(lookup.m_szLookupHost), address);
        std::memcpy(lookup.m_byLookup, rec.byRegId, 16);
        std::memcpy(lookup.m_byServerPassword, rec.byRegPassword, 16);
        info->SetImage(TREE_IMAGE_CLOSED_FOLDER);
        insert(parent, info);
    }
    for (CTreeItem* root : reopen)
        if (root->m_bHideChildren && HasChildren(root))
            ExpandNode(root, RowOfNode(root));
    return whole;
}

void CMySuperGrid::FillFileNode(const CItemInfo* info, FILE_NODE& rec)
{
    CItemInfo::SetText(rec.szName, sizeof(rec.szName), info->GetItemText());
    rec.wKept = info->m_wKept;
    rec.bFolder = info->m_bFolder;
    rec.bLookup = info->m_bLookup;
    CopyField(rec.szLookupHost, info->GetLookup().m_szLookupHost);
    for (int i = 0; i < 4; ++i)
        rec.dwLookup[i] = info->LookupWord(i);
    CopyFixedText(rec.szAddress, sizeof(rec.szAddress), info->Address(), CItemInfo::ADDRESS_WIDTH);
    if (info->m_bFolder)
        return;
    CopySerial(rec.item.szSerial, info->m_szSerial);
    rec.item.dwIpAddress = info->m_dwIpAddress;
    std::memcpy(rec.item.byMac, info->m_byMac, 6);
    CopyFixedText(rec.login.szUser, sizeof rec.login.szUser, info->m_szUser, sizeof(info->m_szUser));
    std::memcpy(rec.login.byPassword, info->m_byPassword, 16);
    CopyPasswords(rec.tableA, info->PasswordTable(1));
    CopyPasswords(rec.tableB, info->PasswordTable(2));
    rec.dwHttpPort = info->m_dwHttpPort;
    rec.dwStreamPort = info->m_dwStreamPort;
    rec.dwConfigPort = info->m_dwConfigPort;
    CopyField(rec.szModel, info->m_szModel);
    CopyField(rec.szVersion2, info->m_szVersion2);
}

void CMySuperGrid::ReportTreeFile(UINT textId, const char* second, const char* third)
{
    // The trees of the other families are never shown and share one path.
    if (m_nFamily != TREE_FAMILY_DVR)
        return;
    CString text;
    AfxFormatString1(text, textId, TreeFilePath().c_str());
    if (second)
        text.Replace("%2", second);
    if (third)
        text.Replace("%3", third);
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

bool CMySuperGrid::ConsistLlistAndUpdateFile()
{
    // The whole tree goes to the file: nothing waits any more.
    m_bTreeChangePending = 0;
    if (!m_pMyRoot)
        return false;
    if (m_bFileRefused) {
        // Marked before the box: its message loop takes the next replies,
        // whose saves would open one more box each.
        if (!m_bRefusalShown) {
            m_bRefusalShown = 1;
            ReportTreeFile(IDS_TREE_SAVE_REFUSED);
        }
        return false;
    }
    CTreeFileLists lists;
    const bool ok = BuildLlists(lists);
    if (!ok) {
        AfxMessageBox("The memory is full.\nCCamConfigView::ConsistLinkedList\n", MB_OK);
        PostQuitMessage(0);
        return false;
    }
    if (!SaveSharedTreeFile(lists)) {
        // The other program held the file all the wait (a large tree takes
        // a while to merge and write): the change waits and is saved again
        // shortly. Only a lock that stays held that long is worth a word.
        if (m_sharedFile.MetLock() && m_hWnd) {
            m_bTreeChangePending = 1;
            SaveAgainLater();
            if (++m_nSavesMetLock < kSavesMetLockUntold)
                return false;
        }
        // Otherwise the change shows in the tree and is gone at the next start.
        if (!m_bSaveFailureShown) {
            m_bSaveFailureShown = 1;
            ReportTreeFile(IDS_TREE_SAVE_FAILED);
        }
        return false;
    }
    m_bSaveFailureShown = 0;
    m_nSavesMetLock = 0;
    if (m_hWnd)
        KillTimer(TIMER_SAVE_AGAIN);
    return true;
}

bool CMySuperGrid::SaveNowOrLater()
{
    return ConsistLlistAndUpdateFile()
        || (m_bTreeChangePending && m_sharedFile.MetLock() && m_nSavesMetLock < kSavesMetLockUntold);
}

bool CMySuperGrid::SaveAgainLater()
{
    if (!m_hWnd)
        return false;
    SetTimer(TIMER_SAVE_AGAIN, kSaveAgainMs);
    return true;
}

bool CMySuperGrid::BuildLlists(CTreeFileLists& lists)
{
    auto children = [](CTreeItem* item) -> const std::vector<CTreeItem*>& { return item->m_listChild; };
    auto fill = [](CTreeItem* item, FILE_NODE& rec) { FillFileNode(item->m_lpNodeInfo, rec); };
    KeepFolderIds(m_pMyRoot, FolderId);
    lists.m_lastCamCopies = { true, {} };
    auto numbered = [&](CTreeItem* item, uint32_t id) {
        for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot)
            if (item == m_pLastCamNode[slot])
                lists.m_lastCamCopies.id[slot] = id;
    };
    bool ok = ConsistLlist(m_pMyRoot, children, fill, lists, numbered);
    if (ok && m_bHasServer && m_pServerRoot) {
        auto fillYem = [](CTreeItem* item, FILE_YEM_NODE& rec) {
            const CItemInfo* info = item->m_lpNodeInfo;
            CItemInfo::SetText(rec.szName, sizeof(rec.szName), info->GetItemText());
            const CItemInfo::Lookup& lookup = info->GetLookup();
            rec.wKept = lookup.m_wServerWord;
            rec.bTransient = info->m_bLookup;
            rec.bServer = info->m_bServer;
            rec.bGroupId = info->m_bGroupId;
            CopyField(rec.szServerAddress, lookup.m_szLookupHost);
            std::memcpy(rec.byRegId, lookup.m_byLookup, 16);
            std::memcpy(rec.byRegPassword, lookup.m_byServerPassword, 16);
        };
        auto transient = [](CTreeItem* item) { return item->m_lpNodeInfo->m_bLookup != 0; };
        ok = ConsistYemLlist(m_pServerRoot, children, fillYem, transient, lists);
    }
    return ok;
}

bool CMySuperGrid::SaveSharedTreeFile(CTreeFileLists& lists)
{
    const bool servers = m_bHasServer && m_pServerRoot;
    const bool saved = m_sharedFile.Save(
        TreeFilePath(), [&] { return BuildTreeFileBytes(NewTreeFileHeader(), lists, servers); },
        [&](const std::vector<uint8_t>& image) {
            // Another program wrote the file meanwhile: the tree shows the
            // merge, and what is written is built from it.
            CTreeFileLists merged;
            if (ConsistLlistFromBytes(image, merged) != TreeLoadResult::Loaded)
                return false;
            ReloadTree(merged);
            lists.DeleteLlist();
            return BuildLlists(lists);
        },
        [&](std::vector<uint8_t>* written) {
            return ReadLlistAndUpdateFile(TreeFilePath(), lists, servers, written);
        });
    // What the merge did not carry out, for want of a folder surely the
    // one it was done to.
    if (!m_sharedFile.Undone().empty()) {
        std::string names;
        for (const std::string& name : m_sharedFile.Undone())
            names.append(names.empty() ? "" : "\", \"").append(name);
        ReportTreeFile(IDS_TREE_CHANGE_UNDONE, names.c_str());
    }
    return saved;
}

bool CMySuperGrid::LocalAreaHasRoom()
{
    if (!m_pLocalRoot || m_pLocalRoot->m_listChild.size() < m_nLocalAreaLimit)
        return true;
    if (!m_bLocalAreaFullShown) {
        m_bLocalAreaFullShown = 1;
        CString text;
        AfxFormatString1(text, IDS_LOCAL_AREA_FULL, std::to_string(m_nLocalAreaLimit).c_str());
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    }
    return false;
}

// Structural commands.

void CMySuperGrid::ClosedFolderLook(CTreeItem* pItem)
{
    if (pItem && !IsProtectedRoot(pItem) && pItem->m_lpNodeInfo->m_bFolder) {
        pItem->m_lpNodeInfo->SetImage(TREE_IMAGE_CLOSED_FOLDER);
        pItem->m_lpNodeInfo->m_bExpanded = 0;
    }
}

CSuperGridCtrl::CTreeItem* CMySuperGrid::InsertAndSave(CTreeItem* pParent, std::unique_ptr<CItemInfo> info)
{
    // The parent is opened so that the new row shows.
    const int parentRow = RowOfNode(pParent);
    if (parentRow >= 0 && pParent->m_bHideChildren)
        ExpandNode(pParent, parentRow);
    CTreeItem* node = InsertNode(pParent, info.get(), parentRow >= 0);
    if (!node)
        return nullptr;
    (void)info.release(); // the tree owns it now
    FinishStructuralChange();
    return node;
}

CSuperGridCtrl::CTreeItem* CMySuperGrid::HowToInsertFolder(CTreeItem* pParent, const char* name)
{
    // An empty name would end the next load of the file at this folder.
    if (!pParent || !name || !name[0])
        return nullptr;
    auto info = std::make_unique<CItemInfo>();
    char text[48];
    CItemInfo::SetText(text, sizeof(text), name);
    // A name its folder already has is numbered as an added device's is,
    // "Lager(2)", and the number stays whole within the file's bytes.
    const std::string wanted = text;
    std::string free = wanted;
    for (int n = 2; !IsNameFree(pParent, free.c_str()); ++n) {
        const std::string number = "(" + std::to_string(n) + ")";
        const size_t room = sizeof(text) - 1 - number.size();
        free.assign(wanted, 0, WholeCharsLength(wanted.data(), wanted.size(), room));
        free.append(number);
    }
    info->SetItemText(free.c_str());
    info->m_bFolder = 1;
    info->m_wKept = NewFolderId(m_pMyRoot, FolderId);
    info->m_dwFamily = m_nFamily;
    info->SetImage(TREE_IMAGE_CLOSED_FOLDER);
    if (!IsRootNode(pParent)) {
        pParent->m_lpNodeInfo->SetImage(TREE_IMAGE_OPEN_FOLDER);
        pParent->m_lpNodeInfo->m_bExpanded = 1;
    }
    return InsertAndSave(pParent, std::move(info));
}

CSuperGridCtrl::CTreeItem* CMySuperGrid::InsertDVR(CTreeItem* pParent, CItemInfo* lpInfo)
{
    lpInfo->m_bKnown = 1;
    lpInfo->m_dwFamily = m_nFamily;
    std::unique_ptr<CItemInfo> info(lpInfo);
    CTreeItem* node = InsertAndSave(pParent, std::move(info));
    return node;
}

CSuperGridCtrl::CTreeItem* CMySuperGrid::InsertServer(
    const char* address, const char* regId, const char* regPassword)
{
    if (!m_pServerRoot || !address || !address[0])
        return nullptr;
    auto info = std::make_unique<CItemInfo>();
    char text[48];
    CItemInfo::SetText(text, sizeof(text), address);
    info->SetItemText(text);
    if (IsServerUsed(m_pServerRoot, info.get()))
        return nullptr;
    info->m_bFolder = 1;
    info->m_bServer = 1;
    info->m_dwFamily = m_nFamily;
    info->SetImage(TREE_IMAGE_CLOSED_FOLDER);
    CItemInfo::Lookup& lookup = info->LookupToWrite();
    CopyField(lookup.m_szServerName, text);
    char resolved[128] = {};
    ResolveHostName(text, resolved);
    CItemInfo::SetText(lookup.m_szLookupHost, sizeof(lookup.m_szLookupHost), resolved);
    CopyFixedText(reinterpret_cast<char*>(lookup.m_byLookup), 16, regId ? regId : "", 16);
    CopyFixedText(reinterpret_cast<char*>(lookup.m_byServerPassword), 16, regPassword ? regPassword : "", 16);
    return InsertAndSave(m_pServerRoot, std::move(info));
}

CSuperGridCtrl::CTreeItem* CMySuperGrid::InsertGroupId(CTreeItem* pServer, const char* groupId)
{
    if (!pServer || !groupId || !groupId[0] || !pServer->m_lpNodeInfo->m_bServer)
        return nullptr;
    if (IsGroupIdUsed(pServer, groupId))
        return nullptr;
    const CItemInfo* server = pServer->m_lpNodeInfo;
    auto info = std::make_unique<CItemInfo>();
    char text[17];
    CItemInfo::SetText(text, sizeof(text), groupId);
    info->SetItemText(text);
    info->m_bFolder = 1;
    info->m_bGroupId = 1;
    info->m_dwFamily = m_nFamily;
    info->SetImage(TREE_IMAGE_CLOSED_FOLDER);
    const CItemInfo::Lookup& of = server->GetLookup();
    CItemInfo::Lookup& lookup = info->LookupToWrite();
    CopyField(lookup.m_szServerName, of.m_szServerName);
    CopyField(lookup.m_szLookupHost, of.m_szLookupHost);
    CopyFixedText(reinterpret_cast<char*>(lookup.m_byLookup), 16, text, sizeof(text));
    std::memcpy(lookup.m_byServerPassword, of.m_byServerPassword, 16);
    return InsertAndSave(pServer, std::move(info));
}

void CMySuperGrid::OnDelete()
{
    CNodeHold hold(*this);
    CTreeItem* node = SelectedNode();
    if (!node)
        return;
    const bool device = !node->m_lpNodeInfo->m_bFolder;
    // While the question is open a save may take the row out of the tree.
    if (AfxMessageBox(device ? kDeleteDeviceQuestion : kDeleteFolderQuestion, MB_YESNO | MB_ICONHAND) != IDYES
        || !IsInTree(node))
        return;
    if (IsRootNode(node))
        return;
    CTreeItem* parent = node->m_pParent;
    if (parent && parent->m_listChild.size() == 1)
        ClosedFolderLook(parent);
    if (!OnDeleteItem(node, RowOfNode(node)))
        return;
    RemoveNode(node, RowOfNode(node), TRUE);
    FinishStructuralChange();
}

TreeMenuChoice CMySuperGrid::ContextMenuFor(const CTreeItem* pItem) const
{
    TreeMenuChoice choice;
    if (!pItem)
        return choice;
    const CTreeItem* root = pItem;
    while (root->m_pParent)
        root = root->m_pParent;
    const CItemInfo* info = pItem->m_lpNodeInfo;
    if (root == m_pMyRoot) {
        // The tree's own words, whatever device was picked last.
        choice.menuId = m_nFamily == DEVICE_FAMILY_DVR ? IDR_TREE_MENU_DVR : IDR_TREE_MENU_CAM;
        if (pItem == m_pMyRoot)
            choice.disabled = { ID_TREE_DELETE_FOLDER, ID_TREE_DELETE_CAM, ID_TREE_RENAME };
        else if (info->m_bFolder)
            choice.disabled = { ID_TREE_DELETE_CAM, ID_TREE_RENAME };
        else
            choice.disabled = { ID_TREE_NEW_FOLDER, ID_TREE_DELETE_FOLDER, ID_TREE_ADD_CAM };
    } else if (m_pServerRoot && root == m_pServerRoot) {
        const std::set<UINT> all
            = { ID_TREE_ADD_ZPT, ID_TREE_DELETE_ZPT, ID_TREE_ADD_GROUP_ID, ID_TREE_DELETE_GROUP_ID };
        auto allBut = [&](const std::set<UINT>& enabled) {
            std::set<UINT> disabled;
            for (UINT id : all)
                if (!enabled.count(id))
                    disabled.insert(id);
            return disabled;
        };
        if (pItem == m_pServerRoot) {
            choice.menuId = IDR_TREE_MENU_SERVER;
            choice.disabled = allBut({ ID_TREE_ADD_ZPT });
        } else if (info->m_bServer && !info->m_bGroupId && !info->m_bLookup) {
            choice.menuId = IDR_TREE_MENU_SERVER;
            choice.disabled = { ID_TREE_ADD_ZPT, ID_TREE_DELETE_GROUP_ID };
        } else if (info->m_bGroupId && !info->m_bLookup) {
            choice.menuId = IDR_TREE_MENU_SERVER;
            choice.disabled = allBut({ ID_TREE_DELETE_GROUP_ID });
        }
    }
    return choice;
}

// Selection at start and the discovery cycle.

void CMySuperGrid::OpenLastCam(int slot)
{
    // The tree was just loaded from the file, so the entry's device is
    // looked up in the tree by its MAC rather than in the file's records.
    LastCamInfo last {};
    CTreeItem* found = nullptr;
    if (GetLastCamEntry(TreeFilePath(), slot, &last) && IsMacAddressSet(last.byMac)) {
        FormatMacText(last.byMac, m_szWaitMac, sizeof(m_szWaitMac));
        const auto isCopy = [&](CTreeItem* node) {
            return !node->m_lpNodeInfo->m_bFolder
                && std::memcmp(node->m_lpNodeInfo->m_byMac, last.byMac, 6) == 0;
        };
        const std::vector<CTreeItem*> candidates = DeviceIndex().ByMac(last.byMac);
        found = FirstUnder(m_pMyRoot, candidates, isCopy);
        // Of several copies, the one the entry's id names: the copy used.
        if (found && std::count_if(candidates.begin(), candidates.end(), isCopy) > 1)
            for (CTreeItem* node : candidates)
                if (isCopy(node) && TopOfNode(node) == m_pMyRoot
                    && FindRowRecordId(TreeFilePath(), RowPlace(node)) == int64_t(last.dwId)) {
                    found = node;
                    break;
                }
    }
    if (!found) {
        m_bWaitSelection = 0;
        m_pCurrentItem = NodeAtRow(0);
        m_nCurrentItemIndex = 0;
        SetRedraw(TRUE);
        return;
    }
    // Open the folders on the way, from the top.
    std::vector<CTreeItem*> path;
    for (CTreeItem* up = found->m_pParent; up; up = up->m_pParent)
        path.insert(path.begin(), up);
    for (CTreeItem* folder : path) {
        if (!IsRootNode(folder)) {
            folder->m_lpNodeInfo->SetImage(TREE_IMAGE_OPEN_FOLDER);
            folder->m_lpNodeInfo->m_bExpanded = 1;
        }
        const int row = RowOfNode(folder);
        if (row >= 0 && folder->m_bHideChildren && OnItemExpanding(folder, row))
            ExpandNode(folder, row);
    }
    CItemInfo* info = found->m_lpNodeInfo;
    info->SetImage(TREE_IMAGE_OFFLINE);
    info->m_bOnline = 0;
    SelectNode(found);
    m_bWaitSelection = 1;
    auto rec = std::make_unique<SELECTED_DEVICE>();
    BuildSelectedDevice(info, rec.get());
    SendToOwner(WM_DEVICE_SELECT_IN_FAMILY, WPARAM(rec.get()), 0);
    SetRedraw(TRUE);
}

void CMySuperGrid::ClearOnlineFlags()
{
    for (CTreeItem* root : { m_pMyRoot, m_pLocalRoot })
        ForEachNode(root, [](CTreeItem* node) {
            node->m_lpNodeInfo->m_bOnline = 0;
            return true;
        });
}

void CMySuperGrid::SendIpMsgOfMyOvel()
{
    if (!m_pOwnerView)
        return;
    ForEachNode(m_pMyRoot, [&](CTreeItem* node) {
        CItemInfo* info = node->m_lpNodeInfo;
        if (info->m_bFolder)
            return true;
        if (info->m_bLookup) {
            ReqFindMsg(info);
            m_pOwnerView->ReqUniQuestMsg(info->Address(), false);
        } else {
            m_pOwnerView->ReqUniQuestMsg(FormatIpAddress(info->m_dwIpAddress).c_str(), false);
        }
        return true;
    });
}

void CMySuperGrid::EndDiscoveryCycle()
{
    ForEachNode(m_pMyRoot, [](CTreeItem* node) {
        if (!node->m_lpNodeInfo->m_bFolder && !node->m_lpNodeInfo->m_bOnline)
            node->m_lpNodeInfo->SetImage(TREE_IMAGE_OFFLINE);
        return true;
    });
    // The replies of this cycle that changed saved devices are written now.
    FlushTreeFile();
    if (!m_pLocalRoot)
        return;
    std::vector<CTreeItem*> gone;
    for (CTreeItem* node : m_pLocalRoot->m_listChild)
        if (!node->m_lpNodeInfo->m_bFolder && !node->m_lpNodeInfo->m_bOnline)
            gone.push_back(node);
    if (gone.empty())
        return; // every row keeps its number
    for (CTreeItem* node : gone)
        RemoveLocalDevice(node);
    RenumberRows();
}

void CMySuperGrid::RemoveLocalDevice(CTreeItem* node)
{
    if (!OnDeleteItem(node, RowOfNode(node)))
        return;
    const int row = RowOfNode(node);
    if (row >= 0)
        RemoveNode(node, row, FALSE);
    else
        DeleteNodeAndRows(node);
}

void CMySuperGrid::SendYemMsg(const char* onlyServer)
{
    ForEachNode(m_pServerRoot, [&](CTreeItem* node) {
        const CItemInfo* info = node->m_lpNodeInfo;
        // The server as a query names it, which may be cut to its field.
        const char* host = info->GetLookup().m_szLookupHost;
        if (info->m_bGroupId
            && (!onlyServer || std::strncmp(host, onlyServer, std::strlen(onlyServer)) == 0)) {
            m_bLookupPending = 0;
            char group[17] = {};
            std::memcpy(group, info->GetLookup().m_byLookup, 16);
            if (m_pOwnerView)
                m_pOwnerView->FetchGroup(info->GetLookup().m_szLookupHost, group);
        }
        return true;
    });
}

// Overrides.

void CMySuperGrid::DeleteCamNotRoot(const uint8_t* mac)
{
    if (!m_pLocalRoot || !mac)
        return;
    auto sameMac = [&](CTreeItem* node) {
        return !node->m_lpNodeInfo->m_bFolder && std::memcmp(node->m_lpNodeInfo->m_byMac, mac, 6) == 0;
    };
    CTreeItem* found = nullptr;
    if (IsMacAddressSet(mac)) {
        found = FirstUnder(m_pLocalRoot, DeviceIndex().ByMac(mac), sameMac);
    } else {
        // Devices without a MAC are not filed by it.
        ForEachNode(m_pLocalRoot, [&](CTreeItem* node) {
            if (sameMac(node))
                found = node;
            return !found;
        });
    }
    if (found)
        RemoveLocalDevice(found);
}

void CMySuperGrid::DeleteCamNotRoot(uint32_t ipAddress)
{
    if (!m_pLocalRoot)
        return;
    CTreeItem* found = FirstUnder(m_pLocalRoot, DeviceIndex().ByIp(ipAddress), [&](CTreeItem* node) {
        return !node->m_lpNodeInfo->m_bFolder && node->m_lpNodeInfo->m_dwIpAddress == ipAddress;
    });
    if (found)
        RemoveLocalDevice(found);
}

void CMySuperGrid::IsDblclk()
{
    CTreeItem* node = SelectedNode();
    if (node && !node->m_lpNodeInfo->m_bFolder && m_pOwnerView)
        m_pOwnerView->DoLogin();
}

void CMySuperGrid::OnDeviceDblclk(SELECTED_DEVICE*)
{
    if (m_pOwnerView)
        m_pOwnerView->RequestLogin();
}

void CMySuperGrid::ReqFindMsg(CItemInfo* lpInfo)
{
    if (!lpInfo)
        return;
    m_bLookupPending = 1;
    char key[24];
    if (lpInfo->m_bKnown)
        FormatMacText(lpInfo->m_byMac, key, sizeof(key));
    else
        CopyField(key, lpInfo->GetSeen().m_szKey);
    if (m_pOwnerView)
        m_pOwnerView->RequestLookup(
            lpInfo->GetLookup().m_szLookupHost, lpInfo->GetLookup().m_byLookup, lpInfo->m_szSerial, key);
}

CItemInfo* CMySuperGrid::CopyData(CItemInfo* lpSrc)
{
    return lpSrc ? new CItemInfo(*lpSrc) : nullptr;
}

int CMySuperGrid::GetIcon(const CTreeItem* pItem)
{
    if (!pItem || !pItem->m_lpNodeInfo)
        return 0;
    if (pItem->m_lpNodeInfo->GetImage() != -1)
        return pItem->m_lpNodeInfo->GetImage();
    if (!HasChildren(pItem))
        return 2;
    return pItem->m_bHideChildren ? 1 : 0;
}

BOOL CMySuperGrid::OnItemExpanded(CTreeItem* pItem, int)
{
    if (pItem && !IsRootNode(pItem) && pItem->m_lpNodeInfo->m_bFolder) {
        pItem->m_lpNodeInfo->SetImage(TREE_IMAGE_OPEN_FOLDER);
        pItem->m_lpNodeInfo->m_bExpanded = 1;
    }
    return TRUE;
}

BOOL CMySuperGrid::OnItemCollapsed(CTreeItem* pItem)
{
    if (pItem && !IsRootNode(pItem) && pItem->m_lpNodeInfo->m_bFolder) {
        pItem->m_lpNodeInfo->SetImage(TREE_IMAGE_CLOSED_FOLDER);
        for (CTreeItem* child : pItem->m_listChild)
            if (child->m_lpNodeInfo->m_bFolder)
                child->m_lpNodeInfo->SetImage(TREE_IMAGE_CLOSED_FOLDER);
    }
    return TRUE;
}

void CMySuperGrid::ShowAlreadyExists()
{
    AfxMessageBox(LoadText(IDS_DVR_EXISTS), MB_OK);
}
