// CMySuperGrid: the device tree of the left pane. Its rows are folders,
// devices, registration servers and group ids under three roots; it keeps
// them in the family's tree file, rewritten after every structural change,
// and tells its owner view which device the user picked.
#pragma once

#include "devtree/DeviceTreeOwner.h"
#include "devtree/SuperGridCtrl.h"
#include "devtree/TreeFileIdentity.h"
#include "dialogs/AddDvrDlg.h"
#include "link/DiscoveryRecord.h"
#include "link/RegServerRecords.h"
#include "platform/ui/ImageList.h"
#include "resources/setup/Resource.h"
#include "treefile/TreeFileShare.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CTreeFileLists;

// "Local Area DVR" lists at most this many devices. No real site comes
// near it: it is every host address of a /20 network with nothing on it
// but recorders. Without a bound, replies made up by anyone on the network
// would grow the program without end (about 13 KB a row).
constexpr size_t LOCAL_AREA_DVR_LIMIT = 4096;

// Images of the tree's small image list.
constexpr int TREE_IMAGE_OPEN_FOLDER = 0;
constexpr int TREE_IMAGE_CLOSED_FOLDER = 1;
constexpr int TREE_IMAGE_ONLINE = 2;
constexpr int TREE_IMAGE_OFFLINE = 3;

// Which context menu a row gets and which of its commands are disabled.
struct TreeMenuChoice {
    UINT menuId = 0; // 0: no menu
    std::set<UINT> disabled;
};

// What the add-device dialog gives back when confirmed.
struct AddDeviceResult {
    bool probed = false; // a device answered the probe
    // The answer; without one, zero but the typed address and the title.
    RES_DISCOVER_OVEL reply {};
    std::string address; // the address text entered
    uint32_t httpPort = 0;
    uint32_t streamPort = 0;
    uint32_t configPort = 0;
};

class CMySuperGrid : public CSuperGridCtrl
{
public:
    CMySuperGrid();
    ~CMySuperGrid() override;

    void SetOwnerView(IDeviceTreeOwner* owner) { m_pOwnerView = owner; }
    void SetProbeView(IAddDvrProbeView* view) { m_pProbeView = view; }
    void SetInstallFolder(const std::string& folder) { m_strInstallFolder = folder; }
    // The file of this tree's family.
    std::string TreeFilePath() const;

    // Creates the DVR family's file when missing; other families keep
    // family index 0 and the first path.
    void ResetFileIfNoFileIs(int family);
    // The column and the roots; selects row 0.
    void InitializeGrid();
    // Loads the tree file into the tree. A file that is there but cannot
    // be read, or is of a format this program cannot read, leaves the tree
    // empty and is never written: the user is told so.
    void ReadTreeFileAndConsistLlist();
    // Builds the tree's items of the lists: MakeRecordItems, then
    // PlaceRecordItems.
    void CreateTreeCtrl(const CTreeFileLists& lists);
    // A tree item made of a device record, and the id of its parent record.
    struct RecordItem {
        std::unique_ptr<CItemInfo> info;
        uint32_t parentId;
    };
    // Appends the items of the device records of the lists; devices with
    // the same accounts as the one before share them.
    void MakeRecordItems(
        const CTreeFileLists& lists, std::vector<RecordItem>& items, const CItemInfo*& previousDevice) const;
    // Puts the items under their parents, then the server records of the
    // lists; an item that cannot be placed, and every item after it, is
    // dropped.
    // False when some item's parent is not there: it is not placed.
    bool PlaceRecordItems(std::vector<RecordItem>& items, const CTreeFileLists& lists);
    // Rewrites the whole tree file from the tree; false when it could not
    // (the user is told, once until a save succeeds) or must not.
    bool ConsistLlistAndUpdateFile();
    // A discovery reply changed a saved device: the file is rewritten once
    // for the whole burst, from a posted save, at the end of the discovery
    // cycle or when the window goes, whichever comes first. Without a
    // window the file is rewritten at once.
    void MarkTreeChanged();
    // Writes the tree when a change is waiting; true when nothing waits.
    bool FlushTreeFile();
    // Whether a change waits to be written.
    bool IsTreeChangePending() const { return m_bTreeChangePending != 0; }
    // Whether the tree file was refused at load, so that it is never saved.
    bool IsTreeFileRefused() const { return m_bFileRefused != 0; }

    // Structural changes; each saves the tree.
    CTreeItem* HowToInsertFolder(CTreeItem* pParent, const char* name);
    // Takes the info; a refused insertion (a repeated name) deletes it.
    CTreeItem* InsertDVR(CTreeItem* pParent, CItemInfo* lpInfo);
    CTreeItem* InsertServer(const char* address, const char* regId, const char* regPassword);
    CTreeItem* InsertGroupId(CTreeItem* pServer, const char* groupId);
    // The delete commands: ask, then remove the selected item.
    void OnDelete();
    // Adds the device the add-device dialog gave back.
    CTreeItem* AddDevice(const AddDeviceResult& result);

    // The entry of g_CurrentDevice: under "My DVR", then "Local Area DVR";
    // by address and configuration port when the entry lacks a serial or
    // MAC, else by MAC. The setters patch the device's record in place.
    CTreeItem* FindCurrentItem(bool* underMyDvr);
    // The entry of the session's device: the selected device row (of any
    // branch) when it has the address of g_CurrentDevice, else FindCurrentItem's.
    CTreeItem* FindLoggedInItem(bool* underMyDvr);
    // A device took its new address: the selected device row gets it.
    void SetChangedIp(uint32_t ipAddress);
    // The next discovery answer from this address (with the flag set) is
    // the answer of the device whose address was changed.
    void RediscoverDevice(uint32_t ipAddress, uint8_t flag);
    // Remembers a logged-in device as last-device entry 0 of the file.
    bool SetLastCam(const char* serial, const uint8_t mac[6]);
    bool SetCurrentDevicePorts(uint32_t httpPort, uint32_t streamPort, uint32_t configPort);
    bool SetCurrentDeviceIp(uint32_t ipAddress);
    bool SetCurrentLookupSettings(const uint32_t lookup[4]);
    bool SetCurrentInfoText(const char* text);
    void DisconnectCurrentDevice();
    // Whether a device of "My DVR" or "Local Area DVR" with that address is online.
    bool FindConnectedDevice(uint32_t ipAddress);

    // Saved logins. Selector 0: the saved login (only for the default user
    // name "admin"); 1 and 2: password tables A and B. GetPasswd reads the
    // device's record; SetPasswd changes the item, then its record.
    BOOL GetPasswd(const CItemInfo* info, int selector, const char* user, uint8_t password[16]);
    BOOL SetPasswd(CItemInfo* info, int selector, const char* user, const uint8_t password[16], BOOL store);
    // The identity fields of an item, as the file compares them.
    static TreeItemKey ItemKey(const CItemInfo* info);
    // Where the row of `node` stands in the file: its folders and copy.
    TreeRowPlace RowPlace(const CTreeItem* node) const;
    // The device's record in the tree file (passwords in clear).
    bool ReadRecordOf(const CItemInfo* info, FILE_NODE* record);
    // What the tree file keeps of an item, ids aside.
    static void FillFileNode(const CItemInfo* info, FILE_NODE& rec);

    // Context menu of a row: the menu (in the words of the tree's family)
    // and the entries greyed on it.
    TreeMenuChoice ContextMenuFor(const CTreeItem* pItem) const;

    // The last device remembered in the file: select it and tell the owner.
    void OpenLastCam(int slot);
    // Discovery cycle: before it, every device is offline until it answers.
    void ClearOnlineFlags();
    // Probes every device of "My DVR" at its address.
    void SendIpMsgOfMyOvel();
    // After the cycle: unanswered "My DVR" devices show offline, unanswered
    // "Local Area DVR" devices are removed.
    void EndDiscoveryCycle();
    // Asks the owner to fetch the records of every group id (of the server
    // `onlyServer` only, when given).
    void SendYemMsg(const char* onlyServer = nullptr);

    // A discovery reply: updates the device of "My DVR" or "Local Area DVR"
    // it belongs to, or adds it to "Local Area DVR".
    void ResDiscoverProc(const RES_DISCOVER_OVEL* reply);
    // The reply of the device whose address was changed.
    void ChangedIpReply(const RES_DISCOVER_OVEL* reply);
    // WM_DEVICE_UPDATE for a device row of "My DVR" (lParam: setAddress).
    void SendDeviceUpdate(CTreeItem* node, LPARAM setAddress);
    // A record of a registration server: its device under the server node,
    // or the answer to a lookup while one waits.
    void RetYemMsg(ZPT_NODE* record);
    // A server's answer of where a looked-up device is now: into every
    // row looked up there for it, their records and the login bar.
    void TakeLookupAnswer(const ZPT_NODE& record);
    // The address a registration server gave for a looked-up device row,
    // into the row and its own record; the caller re-files the node.
    void StoreLookupAnswer(CTreeItem* node, const char* address);
    // Whether an item is the device of a reply: by serial, MAC, or address
    // and configuration port.
    static bool MatchesReply(const CItemInfo* info, const RES_DISCOVER_OVEL& reply);
    CTreeItem* SearchReply(CTreeItem* root, const RES_DISCOVER_OVEL& reply);
    // Explicit ports (not 0) override the reply's.
    void ModifyNodeOfTreeCtrl(CTreeItem* node, const RES_DISCOVER_OVEL& reply, int known,
        uint32_t httpPort = 0, uint32_t streamPort = 0, uint32_t configPort = 0);
    CTreeItem* InsertOvelNodeOfListCtrl(const RES_DISCOVER_OVEL& reply);
    // Whether "Local Area DVR" may take another device; when it is full the
    // user is told, once.
    bool LocalAreaHasRoom();
    CTreeItem* SearchYemParent(const ZPT_NODE& record);
    // The looked-up device rows of "My DVR" that a registration record
    // answers (TakesLookupAnswer): every copy looked up at that server.
    std::vector<CTreeItem*> LookedUpDevices(const ZPT_NODE& record);

    // Overrides of the tree-in-list control.
    void DeleteCamNotRoot(const uint8_t* mac) override;
    void DeleteCamNotRoot(uint32_t ipAddress) override;
    void IsDblclk() override;
    void OnDeviceDblclk(SELECTED_DEVICE* pRecord) override;
    void ReqFindMsg(CItemInfo* lpInfo) override;
    CItemInfo* CopyData(CItemInfo* lpSrc) override;
    int GetIcon(const CTreeItem* pItem) override;
    BOOL OnItemExpanded(CTreeItem* pItem, int nRow) override;
    BOOL OnItemCollapsed(CTreeItem* pItem) override;
    void ShowAlreadyExists() override;
    BOOL AskPortAssignment(CItemInfo* lpInfo) override;
    BOOL GetSavedPassword(const CItemInfo* lpInfo, uint8_t password[16]) override;
    // A click on a looked-up device: its registration server tells where it
    // is, and discovery probes it there.
    void ProbeLookedUpDevice(CTreeItem* node) override;

    // Commands.
    void OnNewFolder();
    void OnAddCam();
    void OnAddZpt();
    void OnAddGroupId();
    void OnRename();
    void OnChangeIp();
    void OnDialUp();
    void OnHangUp();
    void OnContextMenu(CWnd* pWnd, CPoint pos);

    // Whether the tree has the registration-server branch.
    uint8_t m_bHasLocal = 1;
    uint8_t m_bHasServer = 1;
    CTreeItem* m_pCurrentItem = nullptr;
    int m_nCurrentItemIndex = 0;
    uint8_t m_bWaitSelection = 0;
    char m_szWaitMac[24] = {};
    uint8_t m_bLookupPending = 0;
    uint8_t m_bRedrawNeeded = 0;
    uint32_t m_dwExpectedAddress = 0;
    uint8_t m_bExpectChange = 0;
    // The file could not be read at load: saves are refused, and the user
    // is told so at the first.
    uint8_t m_bFileRefused = 0;
    uint8_t m_bRefusalShown = 0;
    // A failed save was reported; the next failures are not, until a save
    // succeeds.
    uint8_t m_bSaveFailureShown = 0;
    // Saves in a row that found the tree file's lock held by another
    // program; they are made again on TIMER_SAVE_AGAIN, and the person
    // hears of it once the lock stays held through kSavesMetLockUntold.
    int m_nSavesMetLock = 0;
    // The whole save; true also when it met the other program's lock and is
    // made again later, as long as the person has not been told it fails.
    bool SaveNowOrLater();
    // A write met the other program's lock: it is made again on
    // TIMER_SAVE_AGAIN. False when the tree has no window to time it.
    bool SaveAgainLater();
    // What an in-place change of the file gave (kPatchMetLock: the lock was
    // not had). The tree holds the change, so one that met the lock waits
    // for the whole save made again later, which writes it; true then.
    bool InPlaceDone(int result);
    // The last-device entry of the latest login, kept until it is written:
    // one that met the lock is written on TIMER_SAVE_AGAIN.
    // `copy`: it names the copy logged in to, which the write finds at its
    // place as the tree has it then.
    struct PendingLastCam {
        CAM_SERIAL_MAC_INFO key;
        bool copy = false;
    };
    std::optional<PendingLastCam> m_pendingLastCam;
    CTreeItem* m_pPendingLastCamNode = nullptr; // the copy of a pending entry
    // Writes it; false when it met the lock again (it stays pending).
    bool WritePendingLastCam();
    // The copy of "My DVR" each last-device entry names, followed through
    // moves, renames, saves and merges (null: none, or one not known): a
    // whole save writes its new number into the entry.
    CTreeItem* m_pLastCamNode[LAST_CAM_SLOTS] = {};
    // After the tree was built from records (ids as they number them):
    // each entry's copy is the device of its id.
    void FollowLastCams(const LastCamInfo (&entries)[LAST_CAM_SLOTS]);
    size_t m_nLocalAreaLimit = LOCAL_AREA_DVR_LIMIT;
    // The tree file as this program last read or wrote it.
    CSharedTreeFile m_sharedFile;
    uint8_t m_bLocalAreaFullShown = 0;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    // wParam 1: the posted save of a burst of replies, only when one waits.
    LRESULT OnSaveTree(WPARAM, LPARAM);
    // Removes a device of "Local Area DVR" after OnDeleteItem agrees.
    void RemoveLocalDevice(CTreeItem* pItem);
    // Depth-first over a branch, each node before its children.
    template <class Fn> void ForEachNode(CTreeItem* root, Fn fn);
    CTreeItem* SelectedNode() const;
    // Sends the selected device to the owner for Dial Up or Hang Up.
    bool SelectForLine();
    // A name that is the device's address `oldAddress`, as Add DVR names a
    // device, follows it to its new one; true when it did.
    bool NameFollowsAddress(CTreeItem* node, const CString& oldAddress);
    // Inserts under the parent, shown, and saves; null when the name is taken.
    CTreeItem* InsertAndSave(CTreeItem* pParent, std::unique_ptr<CItemInfo> info);
    // The row is selected, scrolled to and becomes the current item.
    void SelectNode(CTreeItem* pItem);
    void ClosedFolderLook(CTreeItem* pItem);
    // The two lists of the tree as a save writes them; false when memory
    // runs out.
    bool BuildLlists(CTreeFileLists& lists);
    // Writes the lists under the tree file's lock; when another program
    // wrote the file since this one last read or wrote it, this program's
    // change (from the base to the lists) is merged into the file as it is,
    // the tree shows the result and the lists are built again from it.
    bool SaveSharedTreeFile(CTreeFileLists& lists);
    // The branches kept in the file built again from the lists; devices that
    // stay keep their online look, and the selected row stays selected.
    void ReloadTree(const CTreeFileLists& lists);
    // A message about the tree file, naming it.
    void ReportTreeFile(UINT textId, const char* second = nullptr, const char* third = nullptr);
    // A file read with more or fewer records than its header counts: kept
    // aside whole and the person told how many devices could be read; or,
    // when it cannot be, never written.
    void KeepDamagedFileAside(const CTreeFileLists& lists, size_t devices);

    uint8_t m_bTreeChangePending = 0;
    IDeviceTreeOwner* m_pOwnerView = nullptr;
    IAddDvrProbeView* m_pProbeView = nullptr;
    std::string m_strInstallFolder;
    CImageList m_imageList;
    CImageList m_dragImages;

    DECLARE_MESSAGE_MAP()
};

template <class Fn> void CMySuperGrid::ForEachNode(CTreeItem* root, Fn fn)
{
    if (!root)
        return;
    auto walk = [&](auto& self, CTreeItem* node) -> bool {
        for (size_t i = 0; i < node->m_listChild.size(); ++i) {
            CTreeItem* child = node->m_listChild[i];
            if (!fn(child) || !self(self, child))
                return false;
        }
        return true;
    };
    walk(walk, root);
}
