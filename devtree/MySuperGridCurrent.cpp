// The current device's entry in the tree: what the views change of it after
// a login, an address change or a page's settings, kept in the tree file.
#include "devtree/MySuperGrid.h"

#include "codecs/ByteOrder.h"
#include "device/DeviceHelpers.h"
#include "devtree/TreeFile.h"
#include "treefile/SiblingName.h"

#include <cstring>

// Bytes the key's fields leave unused stay zero. The address goes in as the item's fixed-width
// address text, not as the numeric IP.
TreeItemKey CMySuperGrid::ItemKey(const CItemInfo* info)
{
    TreeItemKey key {};
    CopySerial(key.szSerial, info->m_szSerial);
    std::memcpy(key.byMac, info->m_byMac, 6);
    CopyFixedText(key.szAddress, sizeof(key.szAddress), info->Address(), CItemInfo::ADDRESS_WIDTH);
    return key;
}

TreeRowPlace CMySuperGrid::RowPlace(const CTreeItem* node) const
{
    // The place is located from the key of each item as it is at the time of the call. The setters
    // below therefore take it before changing the item, while it still matches what the file
    // holds.
    return RowPlaceOf(node, m_pMyRoot, [](const CItemInfo* info) { return ItemKey(info); });
}

CSuperGridCtrl::CTreeItem* CMySuperGrid::FindCurrentItem(bool* underMyDvr)
{
    const SELECTED_DEVICE& current = g_CurrentDevice;
    // A configuration port of 0 means the default port. The same substitution applies when
    // comparing rows below, so a row saved with the default matches.
    const uint32_t port = current.dwConfigPort ? current.dwConfigPort : DEFAULT_CONFIG_PORT;
    std::vector<CTreeItem*> candidates = DeviceIndex().ByAddress(current.dwIpAddress, port);
    for (CTreeItem* node : DeviceIndex().ByMac(current.byMac))
        candidates.push_back(node);
    // "My DVR" is searched before the local area. A device present in both therefore resolves to
    // its "My DVR" copy, and underMyDvr reports which tree it came from.
    for (CTreeItem* root : { m_pMyRoot, m_pLocalRoot }) {
        CTreeItem* found = FirstUnder(root, candidates, [&](CTreeItem* node) {
            const CItemInfo* info = node->m_lpNodeInfo;
            if (info->m_bFolder)
                return false;
            // Without a serial or MAC the address and port tell the device.
            if (!info->m_szSerial[0] || !IsMacAddressSet(info->m_byMac))
                return info->m_dwIpAddress == current.dwIpAddress && info->m_dwConfigPort == port;
            // With both a serial and a MAC present, only the MAC decides. Address and port are not
            // compared, so a row whose MAC matches is found even after the device moved to another
            // address.
            return std::memcmp(info->m_byMac, current.byMac, 6) == 0;
        });
        if (found) {
            if (underMyDvr)
                *underMyDvr = root == m_pMyRoot;
            return found;
        }
    }
    return nullptr;
}

CSuperGridCtrl::CTreeItem* CMySuperGrid::FindLoggedInItem(bool* underMyDvr)
{
    // The selected row is the device of the login even when the login used
    // another port than the row knows, which the search by port would miss.
    CTreeItem* node = SelectedNode();
    // Folders and rows at another IP fall through to the search by key.
    if (node && node->m_lpNodeInfo && !node->m_lpNodeInfo->m_bFolder
        && node->m_lpNodeInfo->m_dwIpAddress == g_CurrentDevice.dwIpAddress) {
        if (underMyDvr)
            *underMyDvr = TopOfNode(node) == m_pMyRoot;
        return node;
    }
    return FindCurrentItem(underMyDvr);
}

bool CMySuperGrid::SetCurrentDevicePorts(uint32_t httpPort, uint32_t streamPort, uint32_t configPort)
{
    bool mine = false;
    CTreeItem* node = FindLoggedInItem(&mine);
    if (!node)
        return false;
    const TreeRowPlace place = RowPlace(node);
    CItemInfo* info = node->m_lpNodeInfo;
    info->m_dwHttpPort = httpPort;
    info->m_dwStreamPort = streamPort;
    info->m_dwConfigPort = configPort;
    ReindexNode(node);
    // Rows outside "My DVR" change only in memory and report success. A "My DVR" row is patched in
    // the file at the place found before the change.
    return !mine
        || InPlaceDone(
            UpdateDevicePortsInFile(TreeFilePath(), place, httpPort, streamPort, configPort, &m_sharedFile));
}

bool CMySuperGrid::SetCurrentDeviceIp(uint32_t ipAddress)
{
    bool mine = false;
    CTreeItem* node = FindLoggedInItem(&mine);
    if (!node)
        return false;
    const TreeRowPlace place = RowPlace(node); // as the file knows the device
    const CString oldAddress = FormatIpAddress(node->m_lpNodeInfo->m_dwIpAddress).c_str();
    node->m_lpNodeInfo->m_dwIpAddress = ipAddress;
    ReindexNode(node);
    if (!mine)
        return true;
    // When the row's name was the old address, the name is changed as well. The whole tree is then
    // saved, since an in-place patch would not carry the new name.
    if (NameFollowsAddress(node, oldAddress))
        return ConsistLlistAndUpdateFile();
    return InPlaceDone(UpdateDeviceIpInFile(TreeFilePath(), place, ipAddress, &m_sharedFile));
}

bool CMySuperGrid::SetCurrentLookupSettings(const uint32_t lookup[4])
{
    bool mine = false;
    CTreeItem* node = FindLoggedInItem(&mine);
    if (!node)
        return false;
    for (int i = 0; i < 4; ++i)
        node->m_lpNodeInfo->SetLookupWord(i, lookup[i]);
    return !mine
        || InPlaceDone(UpdateLookupSettingsInFile(TreeFilePath(), RowPlace(node), lookup, &m_sharedFile));
}

bool CMySuperGrid::SetCurrentInfoText(const char* text)
{
    CTreeItem* node = FindLoggedInItem(nullptr);
    if (!node)
        return false;
    // Only the shown text changes; nothing is written to the file.
    CItemInfo::SetText(node->m_lpNodeInfo->SeenToWrite().m_szInfo, sizeof(CItemInfo::Seen::m_szInfo), text);
    return true;
}

void CMySuperGrid::DisconnectCurrentDevice()
{
    // This looks up by address and MAC, not by the selection. A login made from another row still
    // marks the matching device offline.
    if (CTreeItem* node = FindCurrentItem(nullptr)) {
        node->m_lpNodeInfo->m_bOnline = 0;
        node->m_lpNodeInfo->SetImage(TREE_IMAGE_OFFLINE);
        RepaintRow(RowOfNode(node));
    }
}

bool CMySuperGrid::FindConnectedDevice(uint32_t ipAddress)
{
    const auto candidates = DeviceIndex().ByIp(ipAddress);
    for (CTreeItem* root : { m_pMyRoot, m_pLocalRoot })
        if (FirstUnder(root, candidates, [&](CTreeItem* node) {
                const CItemInfo* info = node->m_lpNodeInfo;
                // A device counts as connected only when both its online flag and its online image
                // are set at this exact address.
                return !info->m_bFolder && info->m_bOnline && info->GetImage() == TREE_IMAGE_ONLINE
                    && info->m_dwIpAddress == ipAddress;
            }))
            return true;
    return false;
}

void CMySuperGrid::SetChangedIp(uint32_t ipAddress)
{
    CTreeItem* node = SelectedNode();
    if (!node || node->m_lpNodeInfo->m_bFolder)
        return;
    CItemInfo* info = node->m_lpNodeInfo;
    const CString oldAddress = FormatIpAddress(info->m_dwIpAddress).c_str();
    info->m_dwIpAddress = ipAddress;
    // Unlike SetCurrentDeviceIp, this also rewrites the address text. A "My DVR" row is then
    // always saved whole.
    info->SetAddress(FormatIpAddress(ipAddress).c_str());
    NameFollowsAddress(node, oldAddress);
    if (TopOfNode(node) == m_pMyRoot)
        ConsistLlistAndUpdateFile();
}

bool CMySuperGrid::NameFollowsAddress(CTreeItem* node, const CString& oldAddress)
{
    // Rather than naming an address where the device is not.
    CItemInfo* info = node->m_lpNodeInfo;
    // A row has no parent only when it is a top row. A name the user chose, or a new address of 0,
    // keeps the name as it is.
    if (!node->m_pParent || info->GetItemText() != oldAddress || info->m_dwIpAddress == 0)
        return false;
    const std::string newAddress = FormatIpAddress(info->m_dwIpAddress);
    if (oldAddress == newAddress.c_str())
        return false;
    // The predicate returns true while a name is taken under the same parent. FreeSiblingName is
    // therefore handed every candidate until it finds one no sibling uses.
    SetNodeText(node, FreeSiblingName(newAddress, [&](const std::string& text) {
        return !IsNameFree(node->m_pParent, text.c_str());
    }).c_str());
    RefreshRow(node);
    return true;
}

void CMySuperGrid::RediscoverDevice(uint32_t ipAddress, uint8_t flag)
{
    // ResDiscoverProc reads these. The first reply from this address while the flag is set clears
    // it and is handled as the answer to the address change.
    m_dwExpectedAddress = ipAddress;
    m_bExpectChange = flag;
}

bool CMySuperGrid::SetLastCam(const char* serial, const uint8_t mac[6])
{
    CAM_SERIAL_MAC_INFO key {};
    // The serial is copied up to the field's size onto a zeroed key. A shorter serial is left
    // zero-padded.
    if (serial)
        std::memcpy(key.szSerial, serial, strnlen(serial, sizeof(key.szSerial)));
    std::memcpy(key.byMac, mac, 6);
    // The entry names the copy logged in to, when it is one of "My DVR".
    bool mine = false;
    CTreeItem* node = FindLoggedInItem(&mine);
    const CItemInfo* info = node ? node->m_lpNodeInfo : nullptr;
    PendingLastCam entry { key, false };
    // The entry is tied to a row only when that row is under "My DVR" and CompareSerialOrMac
    // reports a difference.
    if (info && mine && CompareSerialOrMac(info->m_szSerial, info->m_byMac, key.szSerial, key.byMac) != 0)
        entry.copy = true;
    m_pPendingLastCamNode = entry.copy ? node : nullptr;
    m_pendingLastCam = entry;
    if (WritePendingLastCam())
        return true;
    // If the write met the lock, the entry stays pending and a later save retries it.
    return m_pendingLastCam && SaveAgainLater();
}

bool CMySuperGrid::WritePendingLastCam()
{
    // Nothing pending counts as written.
    if (!m_pendingLastCam)
        return true;
    const PendingLastCam& entry = *m_pendingLastCam;
    // The copy where it stands now (a save may have moved it meanwhile); one
    // deleted meanwhile leaves the entry to the device's first copy.
    CTreeItem* node = entry.copy ? m_pPendingLastCamNode : nullptr;
    const std::optional<TreeRowPlace> place = node ? std::optional(RowPlace(node)) : std::nullopt;
    bool metLock = false;
    const bool written = ::SetLastCam(TreeFilePath(), 0, entry.key, place ? &*place : nullptr, &metLock);
    // A locked file leaves the entry and its node pending, so the next attempt has them.
    if (metLock)
        return false;
    m_pendingLastCam.reset();
    m_pPendingLastCamNode = nullptr;
    // The copy the entry names from now on (none known: the first copy).
    if (written)
        m_pLastCamNode[0] = node;
    return written;
}

bool CMySuperGrid::InPlaceDone(int result)
{
    // Results other than the lock are final: negative is a failure, zero or above is success.
    if (result != kPatchMetLock)
        return result >= 0;
    // The tree holds the change: the whole save writes it.
    m_bTreeChangePending = 1;
    return SaveAgainLater();
}
