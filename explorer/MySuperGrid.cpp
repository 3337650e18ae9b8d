// The device tree: its roots, the rows built from its tree file, the file
// written back after every change, and its answers to the tree-grid's hooks.
#include "explorer/MySuperGrid.h"

#include "explorer/ExplorerRegistry.h"
#include "explorer/MorrikResources.h"
#include "explorer/RecordStore.h"
#include "explorer/TreeBranch.h"
#include "explorer/TreeFileNotices.h"
#include "explorer/TreeFilePaths.h"
#include "explorer/TreeWalk.h"
#include "platform/base/Services.h"
#include "platform/ui/ResourceModule.h"
#include "resources/morrik/Resource.h"
#include "treefile/DeviceIdentity.h"
#include "treefile/FolderIdentity.h"
#include "treefile/SiblingName.h"
#include "treefile/TreeFileAside.h"
#include "treefile/TreeFileShare.h"
#include "treegrid/TreeGraft.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <set>

namespace morrik
{

BEGIN_MESSAGE_MAP(CMySuperGrid, CSuperGridCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_MESSAGE(WM_TREE_SAVE, OnConsistLlistAndUpdateFile)
// The context menus and their commands.
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_POPUP_INSERT, OnPopupInsert)
ON_COMMAND(ID_POPUP_DELETE, OnPopupDelete)
ON_COMMAND(ID_POPUP_DELETE_OVEL, OnPopupDeleteOvel)
ON_COMMAND(ID_POPUP_INSERT_OVEL, OnPopupInsertOvel)
ON_COMMAND(ID_POPUP_INSERT_YEM, OnPopupInsertYem)
ON_COMMAND(ID_POPUP_DELETE_YEM, OnPopupDeleteYem)
ON_COMMAND(ID_POPUP_INSERT_YEM_GROUP_ID, OnPopupInsertYemGroupId)
ON_COMMAND(ID_POPUP_DELETE_YEM_GROUP_ID, OnPopupDeleteYemGroupId)
ON_COMMAND(ID_POPUP_RENAME_OVEL, OnPopupRenameOvel)
ON_COMMAND(ID_POPUP_CHANGE_IP, OnPopupChangeIP)
ON_COMMAND(ID_POPUP_RENAME, OnPopupRename)
END_MESSAGE_MAP()

CMySuperGrid::CMySuperGrid()
{
    WatchNode(&m_pFindItem);
    FollowNode(&m_pEditCopyRow);
    for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot) {
        FollowNode(&m_pLastCamNode[slot]);
        FollowNode(&m_pPendingLastCamNode[slot]);
    }
}

CMySuperGrid::~CMySuperGrid() = default;

int CMySuperGrid::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSuperGridCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bFirstInsert = true;
    // The rows' icons come from the library's own bitmaps, whatever the
    // host's resources are.
    CResourceScope scope(MorrikModule());
    if (m_image.Create(IDB_TREE_ICONS, 16, 1, RGB(0, 255, 255)))
        SetImageList(&m_image, LVSIL_SMALL);
    if (m_stateImage.Create(IDB_TREE_STATES, 16, 1, RGB(0, 255, 255)))
        SetImageList(&m_stateImage, LVSIL_STATE);
    SetImageSizes(CSize(16, 16), CSize(16, 16));
    m_cxImage = m_cyImage = 16;
    return 0;
}

std::string CMySuperGrid::TreePath() const
{
    // Sample rows have no file.
    return m_bSampleTree ? std::string() : TreeFilePath(m_nTreeNo);
}

// --- Building the tree -------------------------------------------------------

void CMySuperGrid::InitializeGrid()
{
    InsertColumn(0, "", LVCFMT_LEFT, GRID_COLUMN_WIDTH);
    const bool dvr = m_nTreeNo == 2;
    auto root = [&](UINT text, int image) {
        auto* info = new CItemInfo;
        info->SetItemText(MorrikString(text));
        info->m_bFolder = true;
        info->m_nTreeNo = m_nTreeNo;
        info->SetImage(image);
        return InsertRootItem(info);
    };
    m_pMyRoot = root(dvr ? IDS_TREE_MY_DVR : IDS_TREE_MY_CAMERA, IMAGE_MY_ROOT);
    m_pLocalRoot = m_pYemRoot = nullptr;
    if (!m_bMyRootOnly) {
        m_pLocalRoot = root(dvr ? IDS_TREE_LOCAL_DVR : IDS_TREE_LOCAL_CAMERA, IMAGE_LOCAL_ROOT);
        if (m_nTreeNo >= 0 && m_nTreeNo < TREE_COUNT)
            m_pYemRoot = root(IDS_TREE_ZPT, IMAGE_YEM_ROOT);
    }
    SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CMySuperGrid::CreateTreeCtrl()
{
    BuildRows();
    FollowLastCams();
}

void CMySuperGrid::BuildRows()
{
    if (m_pMyRoot) {
        // The lists of the last read are the store's records, in its order.
        const bool stored = m_bListsStored && m_store;
        uint32_t place = 0;
        const int made = BuildBranch(m_pMyRoot, m_lists.nodes, [&](CTreeItem* parent, const FILE_NODE& node) {
            const uint32_t at = place++;
            return stored ? InsertRecordRow(parent, node, at) : InsertNodeToListCtrl(parent, &node);
        });
        RefuseOrphans(size_t(made), m_lists.nodes.size());
    }
    if (m_pYemRoot)
        BuildBranch(m_pYemRoot, m_lists.yemNodes, [&](CTreeItem* parent, const FILE_YEM_NODE& node) {
            return InsertYemNodeToListCtrl(parent, &node);
        });
}

void CMySuperGrid::FollowLastCams()
{
    for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot) {
        const LastCamInfo& entry = m_builtLastCams[slot];
        m_pLastCamNode[slot] = nullptr;
        if (!entry.dwId || !m_pMyRoot)
            continue;
        auto walk = [&](auto& self, CTreeItem* parent) -> bool {
            for (CTreeItem* child : parent->m_listChild) {
                const CItemInfo* info = child->m_lpNodeInfo;
                if (info && !info->m_bFolder && !info->m_nChannel && info->m_dwRecordNo == entry.dwId
                    && CompareSerialOrMac(info->m_szSerial, info->m_byMac, entry.szSerial, entry.byMac)
                        == 1) {
                    m_pLastCamNode[slot] = child;
                    return false;
                }
                if (!self(self, child))
                    return false;
            }
            return true;
        };
        walk(walk, m_pMyRoot);
    }
}

void CMySuperGrid::RefuseOrphans(size_t made, size_t records)
{
    // Records whose folder is not there cannot be shown: a save would
    // drop them from the file.
    if (made < records && HasTreeFile() && !m_bFileRefused) {
        m_bFileRefused = true;
        m_bRefusalShown = false;
        TellUser(IDS_TREE_FILE_ORPHANS, TreePath());
    }
}

CSuperGridCtrl::CTreeItem* CMySuperGrid::InsertNodeToListCtrl(CTreeItem* pParent, const FILE_NODE* node)
{
    return InsertRow(pParent, NewRowOfFileNode(*node, m_nTreeNo));
}

CSuperGridCtrl::CTreeItem* CMySuperGrid::InsertRecordRow(
    CTreeItem* pParent, const FILE_NODE& node, uint32_t place)
{
    return InsertRow(pParent, NewRowOfFileNode(node, m_nTreeNo, m_store, place));
}

CSuperGridCtrl::CTreeItem* CMySuperGrid::InsertRow(CTreeItem* pParent, CItemInfo* info)
{
    // Older files may hold two rows of one name in a folder: the second one
    // is named as an add would name it, and stays with its devices.
    if (GetRootItem(pParent) == m_pMyRoot)
        info->SetItemText(FreeSiblingName(info->GetItemText().GetString(), [&](const std::string& text) {
            return ChildWithText(pParent, text.c_str(), nullptr) != nullptr;
        }).c_str());
    CTreeItem* item = InsertItem(pParent, info);
    if (!item)
        delete info;
    return item;
}

CSuperGridCtrl::CTreeItem* CMySuperGrid::InsertYemNodeToListCtrl(
    CTreeItem* pParent, const FILE_YEM_NODE* node)
{
    // Only servers and group ids are kept: the devices of a group come back
    // from the server each time the tree is filled.
    if (!node->bServer && !node->bGroupId)
        return nullptr;
    CItemInfo* info = NewRowOfYemNode(*node, m_nTreeNo);
    // A server name that does not resolve keeps its stored text, so that
    // the next write of the file still holds it.
    CString server = info->m_szLookupServer;
    GetHostByName(server, server);
    CutText(info->m_szLookupServer, server.GetString());
    CTreeItem* item = InsertItem(pParent, info);
    if (!item)
        delete info;
    return item;
}

CSuperGridCtrl::CTreeItem* CMySuperGrid::SearchPrntNoOfMyTreeCtrl(int number, CTreeItem* root) const
{
    if (number == 0 || !root)
        return root;
    for (CTreeItem* child : root->m_listChild) {
        if (child->m_lpNodeInfo && int(child->m_lpNodeInfo->m_dwRecordNo) == number)
            return child;
        if (CTreeItem* found = SearchPrntNoOfMyTreeCtrl(number, child); found && found != child)
            return found;
    }
    return nullptr;
}

// --- The tree file -------------------------------------------------------------

void CMySuperGrid::ResetFileIfNoFileIs(int tree)
{
    m_nTreeNo = tree;
    const std::string path = TreePath();
    if (path.empty())
        return;
    // A save cut by a crash leaves its temporary file beside the tree.
    if (!HasTreeFile()) {
        morrik::ResetFileIfNoFileIs(path);
        return;
    }
    RemoveStaleTemporaries(path);
    // No tree, and a damaged one kept aside: the person is told where.
    const std::string kept = KeptCopyInPlaceOfTreeFile(path);
    // A file no program can read, or an old one that is damaged, is kept
    // aside, and the person told where.
    TreeFileMovedAside moved;
    morrik::ResetFileIfNoFileIs(path, &moved);
    if (moved.damaged)
        TellOfDamagedFile(path, moved.path, moved.devices);
    else if (!moved.path.empty())
        TellUser(IDS_TREE_FILE_MOVED_ASIDE, path, moved.path);
    if (!kept.empty())
        TellUser(IDS_TREE_FILE_ONLY_ASIDE, path, kept);
}

void CMySuperGrid::TellOfDamagedFile(const std::string& path, const std::string& aside, size_t devices)
{
    std::string text = MorrikString(IDS_TREE_FILE_MISCOUNTED, path, aside);
    if (const size_t at = text.find("%3"); at != std::string::npos)
        text.replace(at, 2, std::to_string(devices));
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONWARNING);
}

void CMySuperGrid::ReadTreeFileAndConsistLlist()
{
    ReadTreeFile(false);
}

void CMySuperGrid::ReadTreeFileIntoRows()
{
    ReadTreeFile(true);
}

void CMySuperGrid::ReadTreeFile(bool rows)
{
    m_lists = {};
    m_bListsStored = false;
    m_bListsUnread = false;
    m_bFirstNode = true;
    m_lastCamsRead = {};
    std::fill(std::begin(m_builtLastCams), std::end(m_builtLastCams), LastCamInfo {});
    m_store.reset();
    const std::string path = TreePath();
    if (path.empty()) {
        // No folder for the file: the tree runs without one, and says so.
        if (m_nTreeNo == 2 && !m_bSampleTree && !MissingInstallFolder().empty())
            TellUser(IDS_INSTALL_FOLDER_MISSING, MissingInstallFolder());
        return;
    }
    // A file that is there but was not read whole is never written over
    // with what the tree holds: a read that failed once may succeed at the
    // save, which would then replace the user's tree by an empty one.
    UINT refusal = 0;
    // Taken before the read: a write by another program meanwhile shows as
    // a change at the next save.
    m_sharedFile.BeforeRead(path);
    TreeFileStamp read = StampOfFile(path);
    // What the tree is built from is the base of this program's next
    // change: packed, and the last cameras looked for, as the records are
    // decoded.
    // With `rows`, the device and folder rows are made as the records come
    // too, and the records are not kept.
    TreeFileBasePacker base(m_sharedFile.BaseToRead());
    // The rows read what they do not keep from the records as packed here.
    if (HasTreeFile())
        m_store = std::make_shared<CRecordStore>();
    m_lastCams = {};
    std::unique_ptr<BranchBuilder> branch;
    std::vector<CTreeItem*> made; // under "My DVR"
    if (rows && m_pMyRoot)
        branch = std::make_unique<BranchBuilder>(m_pMyRoot);
    TreeFileReading reading;
    reading.keepNodes = !branch;
    size_t devices = 0;
    reading.node = [&](const FILE_NODE& node) {
        devices += !node.bFolder;
        const auto place = uint32_t(base.Nodes());
        base.Node(node);
        m_lastCams.See(node, reading.header);
        if (branch) {
            CTreeItem* row = branch->Add(node, [&](CTreeItem* parent, const FILE_NODE& record) {
                return m_store ? InsertRecordRow(parent, record, place)
                               : InsertNodeToListCtrl(parent, &record);
            });
            if (row && row->m_pParent == m_pMyRoot)
                made.push_back(row);
        }
    };
    // What was made of a read that does not stand.
    auto withdraw = [&] {
        base.Restart();
        devices = 0;
        m_lastCams = {};
        for (CTreeItem* row : made)
            Delete(row);
        made.clear();
        if (branch)
            branch = std::make_unique<BranchBuilder>(m_pMyRoot);
    };
    TreeFileStatus status = ReadTreeFileAndConsistLlistTelling(path, &m_lists, &reading);
    // A file that another wrote while it was read (a copy in place, being
    // made) is read again, a while later, until it is whole or stays as it
    // is.
    for (int again = 1; status == TreeFileStatus::Miscounted && HasTreeFile() && again < kTreeFileReads
         && m_sharedFile.ChangedSinceRead();
         ++again) {
        Sleep(kTreeFileReadAgainMs);
        withdraw();
        m_lists = {};
        reading.handed = 0;
        m_sharedFile.BeforeRead(path);
        read = StampOfFile(path);
        status = ReadTreeFileAndConsistLlistTelling(path, &m_lists, &reading);
    }
    if (base.Nodes() != reading.handed) {
        // The read withdrew records it had handed on: what stands is the
        // lists.
        withdraw();
        for (const FILE_NODE& node : m_lists.nodes)
            reading.node(node);
        if (branch)
            m_lists.nodes.clear();
    }
    base.End(m_lists, HasYemBranch());
    if (m_store) {
        m_store->Keep(m_sharedFile.Base());
        m_bListsStored = !branch && base.Nodes() == m_lists.nodes.size();
    }
    // A file of more or fewer records than its header counts is kept aside
    // whole, and the tree goes on with a file of what could be read.
    std::string aside;
    CSharedTreeFile::Aside kept = CSharedTreeFile::Aside::Failed;
    if (status == TreeFileStatus::Miscounted && HasTreeFile())
        kept = m_sharedFile.SetDamagedAside(reading.header.lastCam, &aside);
    // The last cameras found hold for the file as it was read.
    m_lastCamsRead = status == TreeFileStatus::Current ? read : TreeFileStamp {};
    for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot)
        m_builtLastCams[slot]
            = status == TreeFileStatus::Current ? reading.header.lastCam[slot] : LastCamInfo {};
    switch (status) {
    case TreeFileStatus::Corrupt:
        refusal = IDS_TREE_FILE_UNREADABLE;
        break;
    case TreeFileStatus::OtherFormat:
        refusal = IDS_TREE_FILE_UNKNOWN;
        break;
    case TreeFileStatus::Damaged:
        refusal = IDS_TREE_FILE_DAMAGED;
        break;
    case TreeFileStatus::Miscounted:
        // Said as it is: a file cut short announces records that are not
        // there, one whose count is too small holds records it does not
        // announce.
        if (kept == CSharedTreeFile::Aside::Failed)
            refusal = read.size > CountedTreeFileSize(reading.header) ? IDS_TREE_FILE_UNDERCOUNTED
                                                                      : IDS_TREE_FILE_DAMAGED;
        break;
    default:
        break;
    }
    // Trees 0 and 1 name the install folder, no file: quietly empty.
    if (!HasTreeFile())
        refusal = 0;
    m_bFileRefused = refusal != 0;
    m_bRefusalShown = false;
    if (refusal)
        TellUser(refusal, path);
    if (kept == CSharedTreeFile::Aside::Replaced) {
        // Still being written after every read: what shows is a part.
        std::string text = MorrikString(IDS_TREE_FILE_CHANGING, path);
        if (const size_t at = text.find("%3"); at != std::string::npos)
            text.replace(at, 2, std::to_string(devices));
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONWARNING);
    }
    if (kept == CSharedTreeFile::Aside::Moved)
        TellOfDamagedFile(path, aside, devices);
    if (branch)
        RefuseOrphans(size_t(branch->Made()), branch->Records());
}

bool CMySuperGrid::ConsistLlist()
{
    m_bListsStored = false;
    KeepFolderIds(m_pMyRoot, FolderId);
    m_bListsUnread = !morrik::ConsistLlist(*this, m_pMyRoot, &m_lists, m_pLastCamNode);
    return !m_bListsUnread;
}

void CMySuperGrid::ConsistYemLlist()
{
    morrik::ConsistYemLlist(*this, m_pYemRoot, &m_lists);
}

void CMySuperGrid::ConsistLlistAndUpdateFile()
{
    ConsistLlist();
    if (HasYemBranch())
        ConsistYemLlist();
    ReadLlistAndUpdateFile();
    DeleteLlist();
}

void CMySuperGrid::ReadLlistAndUpdateFile()
{
    const std::string path = TreePath();
    if (path.empty()) {
        m_bLastSaveOk = false; // trees without a file and the samples: quietly
        return;
    }
    if (m_bFileRefused) {
        m_bLastSaveOk = false;
        if (!m_bRefusalShown) {
            m_bRefusalShown = true;
            TellUser(IDS_TREE_SAVE_REFUSED, path);
            TellHostOfSave(path, true);
        }
        return;
    }
    // Lists whose saved accounts could not be read would write every such
    // recorder without them: that save is not made.
    const bool listsRead = !m_bListsUnread;
    m_bLastSaveOk = listsRead
        && (HasTreeFile() ? SaveSharedTreeFile(path)
                          : morrik::ReadLlistAndUpdateFile(path, m_lists, HasYemBranch()));
    if (m_bLastSaveOk && HasTreeFile())
        ReferToWrittenRecords();
    if (m_bLastSaveOk || (!HasTreeFile() && listsRead)) {
        m_bSaveFailureShown = false;
        m_nSavesMetLock = 0;
        m_bSaveOwed = false;
        if (m_hWnd && !HasPendingLastCam())
            KillTimer(TIMER_SAVE_AGAIN);
        return;
    }
    // The other program held the file all the wait (a large tree takes a
    // while to merge and write): the tree keeps the change, and it is saved
    // again shortly. Only a lock that stays held that long is worth a word.
    if (listsRead && HasTreeFile() && m_sharedFile.MetLock() && m_hWnd) {
        SetTimer(TIMER_SAVE_AGAIN, kSaveAgainMs);
        if (++m_nSavesMetLock < kSavesMetLockUntold)
            return;
    }
    // Otherwise the change shows in the tree and is gone at the next start.
    if (!m_bSaveFailureShown) {
        m_bSaveFailureShown = true;
        TellUser(IDS_TREE_SAVE_FAILED, path);
    }
    TellHostOfSave(path, false);
}

bool CMySuperGrid::SaveSharedTreeFile(const std::string& path)
{
    const bool saved = m_sharedFile.Save(
        path, [&] { return BuildTreeFileBytes(NewTreeFileHeader(), m_lists, HasYemBranch()); },
        [&](const std::vector<uint8_t>& image) {
            // Another program wrote the file meanwhile: the tree shows the
            // merge, and what is written is built from it.
            TreeFileLists merged;
            TreeFileReading reading;
            if (ConsistLlistFromBytes(image, &merged, &reading) != TreeFileStatus::Current)
                return false;
            std::copy(std::begin(reading.header.lastCam), std::end(reading.header.lastCam), m_builtLastCams);
            ReloadTree(merged);
            m_lists = {};
            const bool read = ConsistLlist();
            if (HasYemBranch())
                ConsistYemLlist();
            return read;
        },
        [&](std::vector<uint8_t>* written) {
            return morrik::ReadLlistAndUpdateFile(path, m_lists, HasYemBranch(), written);
        });
    // What the merge did not carry out, for want of a folder surely the
    // one it was done to.
    if (!m_sharedFile.Undone().empty()) {
        std::string names;
        for (const std::string& name : m_sharedFile.Undone())
            names.append(names.empty() ? "" : "\", \"").append(name);
        TellUser(IDS_TREE_CHANGE_UNDONE, path, names);
    }
    return saved;
}

bool CMySuperGrid::HasYemBranch() const
{
    return m_nTreeNo >= 0 && m_nTreeNo < TREE_COUNT;
}

void CMySuperGrid::ReloadTree(const TreeFileLists& lists)
{
    // The rows that stay keep their nodes and their data (a host, and the
    // command that saved, may hold either); open folders, the selection and
    // the scroll position stay as the person left them. Channel rows are
    // always new.
    CTreeGraft<CSuperGridCtrl> graft(
        *this, { m_pMyRoot, m_pYemRoot }, FolderIdsHeldOnce(m_sharedFile.Base()));
    auto deviceKey = [](const CItemInfo* info) {
        return info->m_nChannel
            ? std::string()
            : TreeDeviceKey(info->m_szSerial, sizeof info->m_szSerial, info->m_byMac,
                std::string(info->m_szAddress, strnlen(info->m_szAddress, sizeof info->m_szAddress)),
                info->m_dwConfigPort);
    };
    graft.TakeOff(deviceKey);
    TreeFileLists saved = std::move(m_lists);
    m_lists = lists;
    // The merged records are no store's: their rows keep them.
    m_bListsStored = false;
    // The rows built here are the graft's to keep or free: the entries
    // follow the rows that stay, once it is done.
    BuildRows();
    m_lists = std::move(saved);
    graft.Graft(deviceKey, [](CTreeItem* row, CTreeItem* fresh) {
        CItemInfo* info = row->m_lpNodeInfo;
        const bool online = info->m_bOnline;
        const bool expanded = info->m_bExpanded;
        const int image = info->GetImage();
        info->CopyObjects(fresh->m_lpNodeInfo);
        info->m_bOnline = online;
        info->m_bExpanded = expanded;
        info->SetImage(image);
    });
    graft.DropUnused();
    // The rows kept have the merge's record numbers now.
    FollowLastCams();
    if (CTreeItem* selected = graft.Reopen(); selected && GetCurIndex(selected) >= 0)
        SelectRow(GetCurIndex(selected));
    graft.RestoreTop();
    RedrawTree();
    // The devices the registration servers listed come again.
    SendYemMsg();
    if (m_pOwner)
        m_pOwner->TreeReloaded();
}

void CMySuperGrid::TellUser(UINT textId, const std::string& argument, const std::string& second)
{
    MorrikMessageBox(this, MorrikString(textId, argument, second).c_str(), MB_OK | MB_ICONWARNING);
}

void CMySuperGrid::TellHostOfSave(const std::string& path, bool refused)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_TREE_SAVE_FAILED, refused ? 1 : 0, LPARAM(path.c_str()));
}

void CMySuperGrid::ReferToWrittenRecords()
{
    // What was written is the new base: the rows written read their records
    // there, and let go of the accounts they held. A row is known by its
    // record; one that is not what was written for it (the tree changed
    // since the lists were built) keeps what it has, which stays readable.
    auto store = std::make_shared<CRecordStore>();
    store->Keep(m_sharedFile.Base());
    const std::vector<CItemInfo*> rows = RecordRows(*this, m_pMyRoot);
    if (rows.size() == m_lists.nodes.size())
        for (size_t i = 0; i < rows.size(); ++i) {
            const FILE_NODE& node = m_lists.nodes[i];
            CItemInfo* info = rows[i];
            char name[sizeof node.szName] = {};
            CutText(name, info->GetItemText().GetString());
            if (!info->m_bFolder && !node.bFolder && std::memcmp(info->m_byMac, node.item.byMac, 6) == 0
                && std::strncmp(info->m_szSerial, node.item.szSerial, sizeof node.item.szSerial) == 0
                && std::strncmp(name, node.szName, sizeof name) == 0)
                info->SetRecord(store, uint32_t(i));
        }
    m_store = std::move(store);
}

void CMySuperGrid::DeleteLlist()
{
    m_lists = {};
    m_bListsStored = false;
    m_bListsUnread = false;
    m_bFirstNode = true;
}

LRESULT CMySuperGrid::OnConsistLlistAndUpdateFile(WPARAM, LPARAM)
{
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
    if (m_nSavesMetLock > 0 || m_bSaveOwed) {
        ConsistLlistAndUpdateFile();
        if (!m_bLastSaveOk)
            return;
    }
    if (!WritePendingLastCams())
        SaveAgainLater();
}

void CMySuperGrid::OnDestroy()
{
    // A save or a last-device entry that met the other program's lock may
    // still wait: no later try comes, so the lock is waited for a while
    // longer.
    for (int tries = 0; tries < kExitSaveTries && (m_nSavesMetLock > 0 || m_bSaveOwed || HasPendingLastCam());
         ++tries) {
        KillTimer(TIMER_SAVE_AGAIN);
        if (m_nSavesMetLock > 0 || m_bSaveOwed) {
            ConsistLlistAndUpdateFile();
            if (!m_bLastSaveOk && !m_sharedFile.MetLock())
                break;
            if (!m_bLastSaveOk)
                continue;
        }
        if (WritePendingLastCams())
            break;
    }
    CSuperGridCtrl::OnDestroy();
}

bool CMySuperGrid::SaveAgainLater()
{
    if (!m_hWnd)
        return false;
    SetTimer(TIMER_SAVE_AGAIN, kSaveAgainMs);
    return true;
}

void CMySuperGrid::InPlaceMetLock()
{
    m_bSaveOwed = true;
    SaveAgainLater();
}

bool CMySuperGrid::HasPendingLastCam() const
{
    for (const auto& write : m_pendingLastCam)
        if (write)
            return true;
    return false;
}

bool CMySuperGrid::WritePendingLastCams()
{
    bool done = true;
    for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot) {
        auto& write = m_pendingLastCam[slot];
        if (!write)
            continue;
        bool metLock = false;
        const bool written = write(&metLock);
        if (metLock) {
            done = false;
            continue;
        }
        write = nullptr;
        if (written)
            m_pLastCamNode[slot] = m_pPendingLastCamNode[slot];
        m_pPendingLastCamNode[slot] = nullptr;
    }
    return done;
}

bool CMySuperGrid::KeepLastCam(int i, CTreeItem* copy, std::function<bool(bool* metLock)> write)
{
    if (i < 0 || i >= LAST_CAM_SLOTS)
        return false;
    bool metLock = false;
    if (const bool written = write(&metLock); !metLock) {
        // The copy the entry names from now on (none known: the first copy).
        if (written)
            m_pLastCamNode[i] = copy;
        return written;
    }
    // Counts as stored: it is written once the other program lets go.
    m_pendingLastCam[i] = std::move(write);
    m_pPendingLastCamNode[i] = copy;
    return SaveAgainLater();
}

const CStringList* CMySuperGrid::ComboChoices(int nRow, int nColumn) const
{
    // Column k shows sub-item k - 1, whose editor the row data names.
    const CItemInfo* info = nRow >= 0 ? GetItemInfo(GetTreeItem(nRow)) : nullptr;
    CONTROLTYPE type;
    const CStringList* list = nullptr;
    if (!info || nColumn < 1 || !info->GetControlType(nColumn - 1, type) || type != combobox
        || !info->GetListData(nColumn - 1, list))
        return nullptr;
    return list;
}

// --- Hooks of the tree-grid ------------------------------------------------------

void CMySuperGrid::IsDblclk(CItemInfo* lpInfo)
{
    if (m_pOwner)
        m_pOwner->GetConnectCamAndCloseDlg(lpInfo);
}

void CMySuperGrid::ReqFindMsg(CItemInfo* lpInfo)
{
    if (!lpInfo)
        return;
    m_bYemQuery = true;
    char mac[24] = {};
    if (lpInfo->m_bInFile)
        FormatMac(lpInfo->m_byMac, mac);
    else
        std::memcpy(mac, lpInfo->m_szMacText, sizeof mac - 1);
    if (m_pOwner)
        m_pOwner->ReqFindMsg(lpInfo->m_szLookupServer,
            CString(reinterpret_cast<const char*>(lpInfo->m_byGroupId),
                int(strnlen(reinterpret_cast<const char*>(lpInfo->m_byGroupId), sizeof lpInfo->m_byGroupId))),
            CString(lpInfo->m_szSerial, int(strnlen(lpInfo->m_szSerial, sizeof lpInfo->m_szSerial))), mac);
}

CItemInfo* CMySuperGrid::CopyData(CItemInfo* lpInfo)
{
    auto* copy = new CItemInfo;
    if (lpInfo)
        copy->CopyObjects(lpInfo);
    return copy;
}

int CMySuperGrid::GetIcon(const CTreeItem* pItem)
{
    const CItemInfo* info = GetItemInfo(pItem);
    if (!info)
        return IMAGE_SEEN;
    if (info->GetImage() != -1)
        return info->GetImage();
    if (info->m_bFolder && ItemHasChildren(pItem))
        return IsCollapsed(pItem) ? IMAGE_CLOSED : IMAGE_OPEN;
    return pItem->m_pParent && pItem->m_pParent == m_pMyRoot ? IMAGE_MY_DEVICE : IMAGE_SEEN;
}

COLORREF CMySuperGrid::GetCellRGB()
{
    return RGB(20, 30, 112);
}

void CMySuperGrid::OnControlLButtonDown(UINT, CPoint, LVHITTESTINFO& ht)
{
    if (const CStringList* list = ComboChoices(ht.iItem, ht.iSubItem))
        ShowList(ht.iItem, ht.iSubItem, list);
}

CImageList* CMySuperGrid::CreateDragImageEx(int nRow)
{
    return m_bDragEnabled ? CSuperGridCtrl::CreateDragImageEx(nRow) : nullptr;
}

BOOL CMySuperGrid::OnItemExpanding(CTreeItem*, int)
{
    return TRUE;
}

BOOL CMySuperGrid::OnItemExpanded(CTreeItem* pItem, int)
{
    if (CItemInfo* info = GetItemInfo(pItem); info && info->m_bFolder && !IsRoot(pItem))
        info->m_bExpanded = true;
    return TRUE;
}

BOOL CMySuperGrid::OnCollapsing(CTreeItem*)
{
    return TRUE;
}

BOOL CMySuperGrid::OnItemCollapsed(CTreeItem* pItem)
{
    if (!pItem || IsRoot(pItem))
        return TRUE;
    // A folder opened again shows its subfolders closed.
    auto close = [&](auto& self, CTreeItem* node) -> void {
        for (CTreeItem* child : node->m_listChild)
            if (ItemHasChildren(child)) {
                child->m_bHideChildren = 1;
                self(self, child);
            }
    };
    close(close, pItem);
    return TRUE;
}

BOOL CMySuperGrid::OnDeleteItem(CTreeItem*, int)
{
    return TRUE;
}

BOOL CMySuperGrid::OnVkReturn()
{
    const int row = GetSelectedItem();
    const CStringList* list = ComboChoices(row, GetCurrentColumn());
    if (!list)
        return FALSE;
    ShowList(row, GetCurrentColumn(), list);
    return TRUE;
}

BOOL CMySuperGrid::OnItemLButtonDown(LVHITTESTINFO&)
{
    return TRUE;
}

} // namespace morrik
