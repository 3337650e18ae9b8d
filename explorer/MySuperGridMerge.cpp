// The device tree kept in step with the network: discovery replies matched
// to saved and found rows, devices added from a reply, the rows of the
// registration servers' groups, and the rounds of queries the owner sends.
#include "explorer/MySuperGrid.h"
#include "explorer/TreeWalk.h"

#include "device/DeviceHelpers.h"
#include "explorer/MorrikResources.h"
#include "explorer/ZptNode.h"
#include "link/DiscoveryRecord.h"
#include "platform/base/Services.h"
#include "resources/morrik/Resource.h"
#include "treefile/DeviceIdentity.h"
#include "treefile/SiblingName.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace morrik
{

namespace
{

using Item = CSuperGridCtrl::CTreeItem;

// A reply that names no port (0) stands for the default configuration port. Rows keep the port
// they were filled with, so replies and rows are compared through this: a reply with port 0
// matches a row whose m_dwConfigPort is DEFAULT_CONFIG_PORT.
uint32_t PortOrDefault(uint32_t port)
{
    return port ? port : DEFAULT_CONFIG_PORT;
}

// A text field of `N` bytes as a CString, whether or not it is terminated.
template <size_t N> CString FieldText(const char (&field)[N])
{
    // strnlen stops at N, so a field that fills all N bytes with no terminator gives exactly N
    // characters and nothing past the array is read.
    return CString(field, int(strnlen(field, N)));
}

// The group id bytes are read as text up to the first zero or the field's end.
// HowToInsertYemIdFolder copies at most the field's size with no terminator, so an id as long as
// the field is read in full this way.
CString GroupIdText(const CItemInfo& info)
{
    const auto* id = reinterpret_cast<const char*>(info.m_byGroupId);
    return CString(id, int(strnlen(id, sizeof info.m_byGroupId)));
}

// FormatMac writes into a fixed 18-byte buffer, and the returned CString copies it before the
// buffer goes out of scope.
CString MacText(const uint8_t mac[6])
{
    char text[18];
    FormatMac(mac, text);
    return text;
}

// Copies a field into another, cut to the target and terminated.
template <size_t N, size_t M> void CopyText(char (&to)[N], const char (&from)[M])
{
    // The source goes through FieldText first, so a source of M bytes without a terminator is
    // bounded before CutText cuts it to N.
    CutText(to, FieldText(from).GetString());
}

// The discovery rule: a row without a serial or a MAC by address and
// configuration port, any row by an equal (set) MAC.
bool MatchesReply(const CItemInfo& row, const RES_DISCOVER_OVEL& rec, bool keyOfRow)
{
    // keyOfRow chooses whose completeness decides. Saved rows use the row's own serial and MAC,
    // and local-area rows use the reply's. For example, a saved row with serial and MAC both set
    // is never matched by address and port, only by MAC. A reply whose MAC is unset never matches
    // by MAC.
    const bool partial = keyOfRow ? (!IsSerialSet(row.m_szSerial) || !IsMacSet(row.m_byMac))
                                  : (!rec.serial[0] || !IsMacSet(rec.mac));
    if (partial && row.m_dwIp == rec.ipAddress && row.m_dwConfigPort == PortOrDefault(rec.port))
        return true;
    return IsMacSet(rec.mac) && std::memcmp(row.m_byMac, rec.mac, 6) == 0;
}

// The row text of a registration server's device: its name and MAC text.
CString YemRowText(const ZPT_NODE& node)
{
    // Example: name "Cam" and MAC text "00:11:22:33:44:55" give "Cam-00:11:22:33:44:55". An empty
    // name gives the MAC text alone.
    const CString name = FieldText(node.szName);
    const CString mac = FieldText(node.szMac);
    return name.IsEmpty() ? mac : name + "-" + mac;
}

// The address and MAC of a registered device: the datagram path gives them
// as values, the FTP download only as texts.
void ZptKey(const ZPT_NODE& node, uint32_t* ip, uint8_t mac[6])
{
    *ip = node.dwIp ? node.dwIp : ParseDottedAddress(FieldText(node.szAddress).GetString());
    // The MAC value is taken first. Only when it is unset is the MAC text parsed.
    std::memcpy(mac, node.byMac, 6);
    if (IsMacSet(mac))
        return;
    // The text must give all six parts. With fewer, mac keeps the unset value copied above, and
    // callers such as LookedUpCopies then find nothing.
    CString lower = FieldText(node.szMac);
    lower.MakeLower();
    unsigned parts[6] = {};
    if (std::sscanf(lower.GetString(), "%x:%x:%x:%x:%x:%x", &parts[0], &parts[1], &parts[2], &parts[3],
            &parts[4], &parts[5])
        == 6)
        for (int i = 0; i < 6; ++i)
            mac[i] = uint8_t(parts[i]);
}

// The rows filed under that address or MAC.
std::vector<Item*> Candidates(const CSuperGridCtrl& grid, uint32_t ip, uint32_t port, const uint8_t mac[6])
{
    // The two index lookups are appended, so a row filed under both the address and the MAC
    // appears twice. Callers use FirstUnder, which returns the first row that matches, so the
    // duplicate does not change the result.
    std::vector<Item*> candidates = grid.DeviceIndex().ByAddress(ip, port);
    for (Item* row : grid.DeviceIndex().ByMac(mac))
        candidates.push_back(row);
    return candidates;
}

// The first device row under root that the discovery rule matches to the
// reply.
Item* SearchReply(const CSuperGridCtrl& grid, Item* root, const RES_DISCOVER_OVEL* rec, bool keyOfRow)
{
    // A null reply matches nothing. Otherwise the candidates from the index are tested under root
    // in FirstUnder's order. Each one must be a device row, pass the check that CopyAnsweringReply
    // supplies for its address, and meet the discovery rule.
    if (!rec)
        return nullptr;
    const std::vector<Item*> candidates
        = Candidates(grid, rec->ipAddress, PortOrDefault(rec->port), rec->mac);
    return CopyAnsweringReply(rec->ipAddress, [&](auto at) {
        return grid.FirstUnder(root, candidates, [&](Item* row) {
            return IsDeviceRow(row->m_lpNodeInfo) && at(row->m_lpNodeInfo->m_dwIp)
                && MatchesReply(*row->m_lpNodeInfo, *rec, keyOfRow);
        });
    });
}

// The saved copies under root that take a registration server's answer
// (TakesLookupAnswer): those looked up at that server for that device.
std::vector<Item*> LookedUpCopies(const CSuperGridCtrl& grid, const Item* root, const ZPT_NODE& node)
{
    // Only the MAC is needed here. The address that ZptKey fills is not read.
    uint32_t ip = 0;
    uint8_t mac[6];
    ZptKey(node, &ip, mac);
    std::vector<Item*> copies;
    // With no MAC, neither as a value nor as text, no saved row can be tied to the node.
    if (!IsMacSet(mac))
        return copies;
    // The buffer is one byte longer than szServer and zeroed, so the server name is terminated
    // even when it fills its field.
    char server[sizeof node.szServer + 1] = {};
    std::memcpy(server, node.szServer, sizeof node.szServer);
    const CString key = MacText(mac);
    // The MAC index covers every root, so IsInSubtree keeps only the rows under root.
    for (Item* row : grid.DeviceIndex().ByMac(mac)) {
        const CItemInfo* info = row->m_lpNodeInfo;
        if (IsDeviceRow(info) && CSuperGridCtrl::IsInSubtree(root, row)
            && std::memcmp(info->m_byMac, mac, 6) == 0
            && TakesLookupAnswer(info->m_bLookup, info->m_szLookupServer, MacText(info->m_byMac).GetString(),
                server, key.GetString()))
            copies.push_back(row);
    }
    return copies;
}

CString Upper(const CString& text)
{
    // Both sides of ExistYemItem's MAC comparison go through this, so the comparison ignores case.
    CString upper = text;
    upper.MakeUpper();
    return upper;
}

} // namespace

// --- Rows from discovery -------------------------------------------------------------

void CMySuperGrid::FillFromDiscovery(CItemInfo* info, const RES_DISCOVER_OVEL* rec) const
{
    // The serial is copied raw over the whole field. The texts are cut and terminated.
    CopyText(info->m_szModel, rec->model);
    CopyText(info->m_szVersion1, rec->version1);
    CopyText(info->m_szVersion2, rec->version2);
    std::memcpy(info->m_szSerial, rec->serial, sizeof info->m_szSerial);
    info->m_dwIp = rec->ipAddress;
    std::memcpy(info->m_byMac, rec->mac, 6);
    CopyText(info->m_szText, rec->title);
    CutText(info->m_szAddress, DottedIp(rec->ipAddress).GetString());
    FormatMac(rec->mac, info->m_szMacText);
    // A device as discovery reports it has no accounts.
    info->SetRecord(nullptr, 0);
    // A reply port that is set becomes all three ports. Zero gives each port its own default.
    info->m_dwConfigPort = rec->port ? rec->port : DEFAULT_CONFIG_PORT;
    info->m_dwService1Port = rec->port ? rec->port : DEFAULT_SERVICE1_PORT;
    info->m_dwService2Port = rec->port ? rec->port : DEFAULT_SERVICE2_PORT;
    info->m_nTreeNo = m_nTreeNo;
    // ShowKey comes last so that the serial, address and MAC columns show the values just written.
    ShowKey(info);
}

void CMySuperGrid::ShowKey(CItemInfo* info) const
{
    // Subitems 0, 1 and 2 hold serial, address and MAC text. RefreshRow shows subitem k in column
    // k+1.
    info->SetSubItemText(0, FieldText(info->m_szSerial));
    info->SetSubItemText(1, FieldText(info->m_szAddress));
    info->SetSubItemText(2, FieldText(info->m_szMacText));
}

void CMySuperGrid::RefreshRow(Item* row)
{
    // A row shown anew may have new keys.
    ReindexNode(row);
    // Reindexing comes before this check, so a row hidden under a collapsed folder still gets its
    // new keys.
    const int shown = GetCurIndex(row);
    const CItemInfo* info = GetItemInfo(row);
    if (shown < 0 || !info)
        return;
    SetItemText(shown, 0, info->GetItemText());
    // The loop stops at the grid's column count. For example, with 3 subitems and 3 columns, k
    // takes 0 and 1, and subitem 2 is not shown.
    for (int k = 0; k < info->GetItemCount() && k + 1 < GetColumnCount(); ++k)
        SetItemText(shown, k + 1, info->GetSubItem(k));
    RedrawItems(shown, shown);
}

void CMySuperGrid::ShowKeysAgain(Item* row)
{
    if (CItemInfo* info = GetItemInfo(row)) {
        ShowKey(info);
        RefreshRow(row);
    }
}

// The new CItemInfo is deleted here when InsertItem fails. Otherwise it stays with the row. Owner
// mode 2 leaves the image unset here.
Item* CMySuperGrid::InsertDevice(Item* parent, const CString& name, const RES_DISCOVER_OVEL* rec,
    const std::function<void(CItemInfo&)>& complete)
{
    if (!parent || !rec)
        return nullptr;
    auto* info = new CItemInfo;
    FillFromDiscovery(info, rec);
    info->SetItemText(name);
    if (m_nOwnerMode != 2)
        info->SetImage(IMAGE_NOT_SEEN);
    info->m_bOnline = true;
    info->m_bInFile = true;
    info->m_bLookup = 0;
    Item* row = InsertItem(parent, info, TRUE);
    if (!row) {
        delete info;
        return nullptr;
    }
    // The roots' expanded state is not kept in a node info, so only a folder is marked expanded.
    // This keeps the new row visible.
    if (parent != m_pMyRoot && parent != m_pLocalRoot)
        parent->m_lpNodeInfo->m_bExpanded = true;
    if (IsCollapsed(parent) && GetCurIndex(parent) >= 0)
        Expand(parent, GetCurIndex(parent));
    // complete runs after insertion, so the caller can fill fields the person typed. Those fields
    // can change the address or port, so the row is indexed again before the single file write.
    if (complete) {
        complete(*info);
        ReindexNode(row); // the typed address and port
    }
    ConsistLlistAndUpdateFile();
    return row;
}

Item* CMySuperGrid::HowToInsertItemsAfterTheGridHasBeenInitialized(
    int item, const CString& name, const RES_DISCOVER_OVEL* rec)
{
    // An index with no row gives a null parent, and InsertDevice then returns nullptr.
    return InsertDevice(GetTreeItem(item), name, rec);
}

// The row is named by its dotted address and shown as seen. It goes in without
// ConsistLlistAndUpdateFile, because found rows are not written to the file.
Item* CMySuperGrid::InsertOvelNodeOfListCtrl(Item* pParent, const RES_DISCOVER_OVEL* rec)
{
    if (!pParent || !rec)
        return nullptr;
    auto* info = new CItemInfo;
    FillFromDiscovery(info, rec);
    info->SetItemText(DottedIp(rec->ipAddress));
    info->SetImage(IMAGE_SEEN);
    info->m_bOnline = true;
    // Found, not saved: the file does not change.
    Item* row = InsertItem(pParent, info, TRUE);
    if (!row)
        delete info;
    return row;
}

bool CMySuperGrid::LocalAreaHasRoom()
{
    // Only the local area's direct children are counted. For example, with a limit of 50 and 50
    // found rows, nothing more is added, and the first refusal shows the limit "50".
    if (m_pLocalRoot->m_listChild.size() < m_nLocalAreaLimit)
        return true;
    // m_bLocalAreaFullShown is not cleared here, so the message appears once however many replies
    // are refused.
    if (!m_bLocalAreaFullShown) {
        m_bLocalAreaFullShown = true;
        CString limit;
        limit.Format("%zu", m_nLocalAreaLimit);
        TellUser(IDS_LOCAL_AREA_FULL, limit.GetString());
    }
    return false;
}

CItemInfo* CMySuperGrid::InsertDVR(
    const RES_DISCOVER_OVEL* rec, const CString& name, const std::function<void(CItemInfo&)>& complete)
{
    if (!rec || !m_pMyRoot)
        return nullptr;
    // A device already saved is refreshed as saved instead of being added twice. Only tree 2 tells
    // the person.
    if (Item* same = CheckSameItem(rec)) {
        ModifyNodeOfTreeCtrl(same, rec, true, false);
        if (m_nTreeNo == 2)
            MorrikMessageBox(this, IDS_TREE_DVR_EXISTS);
        return nullptr;
    }
    // The selected folder of "My DVR", else its root: a saved device never
    // goes under the local area or a registration server.
    Item* parent = m_pMyRoot;
    Item* selected = GetTreeItem(GetSelectedItem());
    if (selected && selected->m_lpNodeInfo && selected->m_lpNodeInfo->m_bFolder
        && !selected->m_lpNodeInfo->m_nChannel && GetRootItem(selected) == m_pMyRoot)
        parent = selected;
    const CString base = name.IsEmpty() ? DottedIp(rec->ipAddress) : name;
    // FreeSiblingName is given a test for a child of parent with that text, so the new row gets a
    // name that none of its siblings has.
    const CString unique = FreeSiblingName(base.GetString(), [&](const std::string& text) {
        return ChildWithText(parent, text.c_str(), nullptr) != nullptr;
    }).c_str();
    Item* row = InsertDevice(parent, unique, rec, complete);
    if (!row)
        return nullptr;
    // This uses the address, and the port with the same default, that the duplicate check used.
    DeleteCamNotRoot(rec->ipAddress, int(PortOrDefault(rec->port)));
    SetBar(row);
    CItemInfo* info = row->m_lpNodeInfo;
    info->m_bFolder = false;
    // InsertDevice marked the row online. Here it starts offline until a discovery reply marks it
    // again through ModifyNodeOfTreeCtrl.
    info->m_bOnline = false;
    info->m_bYemFolder = 0;
    info->m_bGroupFolder = 0;
    info->m_bInFile = true;
    return info;
}

// --- Matching -----------------------------------------------------------------------

Item* CMySuperGrid::SearchMacOfMyTreeCtrl(const RES_DISCOVER_OVEL* rec) const
{
    // keyOfRow is true, so a saved row's own serial and MAC decide whether it may match by address
    // and port.
    return SearchReply(*this, m_pMyRoot, rec, true);
}

Item* CMySuperGrid::SearchMacOfMyTreeCtrl(const Item* other) const
{
    const CItemInfo* key = GetItemInfo(other);
    if (!key)
        return nullptr;
    // The row the key comes from is skipped by its info pointer. Unlike MatchesReply, an equal
    // address and port match whether or not a serial is set.
    return FirstUnder(
        m_pMyRoot, Candidates(*this, key->m_dwIp, key->m_dwConfigPort, key->m_byMac), [&](Item* item) {
            const CItemInfo& row = *item->m_lpNodeInfo;
            if (!IsDeviceRow(&row) || &row == key)
                return false;
            return (row.m_dwIp == key->m_dwIp && row.m_dwConfigPort == key->m_dwConfigPort)
                || (IsMacSet(key->m_byMac) && std::memcmp(row.m_byMac, key->m_byMac, 6) == 0);
        });
}

Item* CMySuperGrid::SearchMacOfNotTreeCtrl(const RES_DISCOVER_OVEL* rec) const
{
    // Local-area rows were made from replies, so the reply's serial and MAC decide.
    return SearchReply(*this, m_pLocalRoot, rec, false);
}

Item* CMySuperGrid::SearchMacOfYemTreeCtrl(const RES_DISCOVER_OVEL* rec) const
{
    return SearchReply(*this, m_pYemRoot, rec, true);
}

Item* CMySuperGrid::CheckSameItem(const RES_DISCOVER_OVEL* rec) const
{
    if (!rec)
        return nullptr;
    // When the reply has a serial and the row has a MAC, only the MAC counts. For example, such a
    // row still matches after the device moves to a new address. A reply without a serial matches
    // only by address and port.
    return FirstUnder(
        m_pMyRoot, Candidates(*this, rec->ipAddress, PortOrDefault(rec->port), rec->mac), [&](Item* item) {
            const CItemInfo& row = *item->m_lpNodeInfo;
            if (!IsDeviceRow(&row))
                return false;
            if (rec->serial[0] && IsMacSet(row.m_byMac))
                return std::memcmp(row.m_byMac, rec->mac, 6) == 0;
            return row.m_dwIp == rec->ipAddress && row.m_dwConfigPort == PortOrDefault(rec->port);
        });
}

BOOL CMySuperGrid::SavedAlready(const Item* pItem) const
{
    // A row under "My DVR" matches itself, so the answer is TRUE for any saved device row. It
    // tells something only for rows elsewhere.
    const CItemInfo* info = GetItemInfo(pItem);
    if (!IsDeviceRow(info))
        return FALSE;
    // The row as the reply that found it.
    RES_DISCOVER_OVEL rec {};
    rec.ipAddress = info->m_dwIp;
    rec.port = info->m_dwConfigPort;
    std::memcpy(rec.mac, info->m_byMac, sizeof rec.mac);
    std::memcpy(rec.serial, info->m_szSerial, std::min(sizeof rec.serial, sizeof info->m_szSerial));
    return CheckSameItem(&rec) != nullptr;
}

void CMySuperGrid::PlaceAfterEdit(Item* row, const CItemInfo& before)
{
    // Only a saved, not looked-up device row is placed. A local-area row at its new address and
    // port gives it the discovery fields and is removed, so the device is listed once.
    CItemInfo* info = GetItemInfo(row);
    if (!IsDeviceRow(info) || info->m_bLookup || !m_pLocalRoot)
        return;
    Item* found = nullptr;
    for (Item* child : m_pLocalRoot->m_listChild)
        if (IsDeviceRow(child->m_lpNodeInfo) && child->m_lpNodeInfo->m_dwIp == info->m_dwIp
            && child->m_lpNodeInfo->m_dwConfigPort == info->m_dwConfigPort) {
            found = child;
            break;
        }
    if (found) {
        const CItemInfo& seen = *found->m_lpNodeInfo;
        std::memcpy(info->m_szModel, seen.m_szModel, sizeof info->m_szModel);
        std::memcpy(info->m_szVersion1, seen.m_szVersion1, sizeof info->m_szVersion1);
        std::memcpy(info->m_szVersion2, seen.m_szVersion2, sizeof info->m_szVersion2);
        std::memcpy(info->m_szSerial, seen.m_szSerial, sizeof info->m_szSerial);
        std::memcpy(info->m_byMac, seen.m_byMac, sizeof info->m_byMac);
        std::memcpy(info->m_szMacText, seen.m_szMacText, sizeof info->m_szMacText);
        std::memcpy(info->m_szText, seen.m_szText, sizeof info->m_szText);
        info->m_bOnline = seen.m_bOnline;
        if (m_nOwnerMode != 2)
            info->SetImage(IMAGE_SEEN);
        if (OnDeleteItem(found, GetCurIndex(found)))
            DeleteItem(found, GetCurIndex(found), FALSE);
        ShowKeysAgain(row);
    }
    // The old device goes back to the local area only if it was online, not looked up, had an
    // address, and the edit changed that address.
    if (!before.m_bOnline || before.m_bLookup || !before.m_dwIp || before.m_dwIp == info->m_dwIp)
        return;
    // Saved still as another copy of "My DVR": not found alone.
    bool savedElsewhere = false;
    EachRow(m_pMyRoot, [&](Item* other) {
        const CItemInfo* kept = other->m_lpNodeInfo;
        if (other != row && IsDeviceRow(kept)
            && ((IsMacSet(before.m_byMac) && std::memcmp(kept->m_byMac, before.m_byMac, 6) == 0)
                || (kept->m_dwIp == before.m_dwIp && kept->m_dwConfigPort == before.m_dwConfigPort)))
            savedElsewhere = true;
    });
    if (savedElsewhere || !LocalAreaHasRoom())
        return;
    // The row as it was before the edit is turned back into a reply, so InsertOvelNodeOfListCtrl
    // lists it as found at its old address.
    RES_DISCOVER_OVEL left {};
    std::memcpy(left.model, before.m_szModel, std::min(sizeof left.model, sizeof before.m_szModel));
    std::memcpy(
        left.version1, before.m_szVersion1, std::min(sizeof left.version1, sizeof before.m_szVersion1));
    std::memcpy(
        left.version2, before.m_szVersion2, std::min(sizeof left.version2, sizeof before.m_szVersion2));
    std::memcpy(left.serial, before.m_szSerial, std::min(sizeof left.serial, sizeof before.m_szSerial));
    std::memcpy(left.title, before.m_szText, std::min(sizeof left.title, sizeof before.m_szText));
    std::memcpy(left.mac, before.m_byMac, sizeof left.mac);
    left.ipAddress = before.m_dwIp;
    left.port = before.m_dwConfigPort;
    InsertOvelNodeOfListCtrl(m_pLocalRoot, &left);
}

Item* CMySuperGrid::CheckSameIp(UINT ip, int* answer)
{
    // answer must point to writable storage. It is set to 2 when no saved row has the address, 0
    // when the person says yes and the row is returned, and 1 when the person says no.
    Item* row = FirstUnder(m_pMyRoot, DeviceIndex().ByIp(ip),
        [&](Item* item) { return IsDeviceRow(item->m_lpNodeInfo) && item->m_lpNodeInfo->m_dwIp == ip; });
    if (!row) {
        *answer = 2;
        return nullptr;
    }
    const UINT text = m_nTreeNo == 2 ? IDS_TREE_DVR_EXISTS : IDS_TREE_CAMERA_EXISTS;
    if (MorrikMessageBox(this, text, MB_YESNO) == IDYES) {
        *answer = 0;
        return row;
    }
    *answer = 1;
    return nullptr;
}

// --- Discovery replies ------------------------------------------------------------------

void CMySuperGrid::ModifyNodeOfTreeCtrl(Item* row, const RES_DISCOVER_OVEL* rec, bool saved, bool)
{
    CItemInfo* info = GetItemInfo(row);
    if (!info || !rec)
        return;
    // changed counts only a real difference in a field. The address text, MAC text and online
    // state do not count, so a repeated identical reply does not rewrite the file.
    bool changed = false;
    // The whole field is compared bytewise and copied only on difference. For example, an
    // unchanged 6-byte MAC leaves changed false.
    auto take = [&](auto& field, const auto& value) {
        if (std::memcmp(field, value, sizeof field) != 0) {
            std::memcpy(field, value, sizeof field);
            changed = true;
        }
    };
    auto takeText = [&](auto& field, const auto& value) {
        // The reply's text is cut into a buffer the size of the row's field first, so the
        // comparison is between like-sized fields.
        char fresh[sizeof field];
        CutText(fresh, sizeof fresh, FieldText(value).GetString());
        take(field, fresh);
    };
    takeText(info->m_szModel, rec->model);
    takeText(info->m_szVersion1, rec->version1);
    takeText(info->m_szVersion2, rec->version2);
    take(info->m_szSerial, rec->serial);
    takeText(info->m_szText, rec->title);
    take(info->m_byMac, rec->mac);
    if (info->m_dwIp != rec->ipAddress) {
        info->m_dwIp = rec->ipAddress;
        changed = true;
    }
    // A looked-up address, or a host name the person gave, stays.
    if (!(info->m_bLookup && info->m_szAddress[0])
        && !IsHostNameText(info->m_szAddress, sizeof info->m_szAddress))
        CutText(info->m_szAddress, DottedIp(rec->ipAddress).GetString());
    FormatMac(rec->mac, info->m_szMacText);
    // The reply's port is the one the device takes its configuration on;
    // its HTTP and streaming ports stay as the device or the person gave them.
    if (rec->port && rec->port != info->m_dwConfigPort) {
        info->m_dwConfigPort = rec->port;
        changed = true;
    }
    info->m_bOnline = true;
    // An unsaved row is reset to a found device. It is named by its address, and its lookup
    // server, group id and lookup flag are cleared.
    if (saved) {
        if (m_nOwnerMode != 2)
            info->SetImage(IMAGE_SEEN);
        info->m_bInFile = true;
    } else {
        info->SetImage(IMAGE_SEEN);
        info->m_bInFile = false;
        info->m_bLookup = 0;
        info->SetItemText(DottedIp(rec->ipAddress));
        info->m_szLookupServer[0] = 0;
        std::memset(info->m_byGroupId, 0, sizeof info->m_byGroupId);
    }
    ShowKey(info);
    RefreshRow(row);
    // Only saved rows are in the file.
    if (changed && saved)
        ConsistLlistAndUpdateFile();
}

void CMySuperGrid::ResDiscoverProc(const RES_DISCOVER_OVEL* rec)
{
    if (!rec || m_bSampleTree)
        return;
    // m_bChangePending is set for every reply, matched or not.
    m_bChangePending = 1;
    Item* saved = SearchMacOfMyTreeCtrl(rec);
    // An unsaved device updates its local-area row, or adds one while the area has room.
    if (!saved) {
        if (Item* found = SearchMacOfNotTreeCtrl(rec))
            ModifyNodeOfTreeCtrl(found, rec, false, false);
        else if (m_pLocalRoot && LocalAreaHasRoom())
            InsertOvelNodeOfListCtrl(m_pLocalRoot, rec);
        return;
    }
    // The registration server owns the address of a device looked up there.
    if (saved->m_lpNodeInfo->m_bLookup)
        return;
    ModifyNodeOfTreeCtrl(saved, rec, true, false);
    // A device found before it was saved (or before an edit gave a row its
    // address) is listed once, as saved.
    if (Item* found = SearchMacOfNotTreeCtrl(rec))
        if (OnDeleteItem(found, GetCurIndex(found)))
            DeleteItem(found, GetCurIndex(found), FALSE);
    // The reply's MAC text is compared with m_strFindMac as text, so both must be in FormatMac's
    // form.
    if (m_bLastCamSearch && MacText(rec->mac) == m_strFindMac)
        m_bLastCamSearch = false;
}

BOOL CMySuperGrid::SelectIpChange(const RES_DISCOVER_OVEL* rec)
{
    // The reply's dotted address must equal m_strWaitIp exactly. The wait then ends, and later
    // replies return FALSE.
    if (!rec || !m_bWaitIpChange || DottedIp(rec->ipAddress) != m_strWaitIp)
        return FALSE;
    m_bWaitIpChange = false;
    return TRUE;
}

void CMySuperGrid::SendIpMsgOfMyOvel()
{
    // A looked-up device is asked at m_szAddress, which may be a host name. Other devices are
    // asked at their dotted address.
    if (m_bMyRootOnly || !m_pOwner)
        return;
    EachRow(m_pMyRoot, [&](Item* row) {
        CItemInfo* info = row->m_lpNodeInfo;
        if (!IsDeviceRow(info))
            return;
        // ReqFindMsg is sent only while m_bLookupDone is false.
        if (!info->m_bLookup) {
            m_pOwner->ReqUniQuestMsg(DottedIp(info->m_dwIp));
            return;
        }
        // A looked-up device is asked at the address the lookup gave last.
        if (!m_bLookupDone)
            ReqFindMsg(info);
        m_pOwner->ReqUniQuestMsg(FieldText(info->m_szAddress));
    });
}

void CMySuperGrid::ResetCamOfRoots()
{
    // Each round starts from the keys the rows have now, whoever changed
    // them since.
    for (Item* root : { m_pMyRoot, m_pLocalRoot })
        EachRow(root, [this](Item* row) {
            ReindexNode(row);
            if (row->m_lpNodeInfo && !row->m_lpNodeInfo->m_bFolder)
                row->m_lpNodeInfo->m_bOnline = false;
        });
}

void CMySuperGrid::ConfirmCamOfRoots()
{
    // Owner mode 2 keeps its own images.
    if (m_nOwnerMode != 2)
        EachRow(m_pMyRoot, [](Item* row) {
            if (IsDeviceRow(row->m_lpNodeInfo) && !row->m_lpNodeInfo->m_bOnline)
                row->m_lpNodeInfo->SetImage(IMAGE_NOT_SEEN);
        });
    // Found devices that no longer answer leave the local area.
    if (!m_pLocalRoot)
        return;
    // The rows are collected first and deleted after the walk, so EachRow never walks a list that
    // is being changed.
    std::vector<Item*> gone;
    EachRow(m_pLocalRoot, [&](Item* row) {
        if (IsDeviceRow(row->m_lpNodeInfo) && !row->m_lpNodeInfo->m_bOnline)
            gone.push_back(row);
    });
    for (Item* row : gone)
        if (OnDeleteItem(row, GetCurIndex(row)))
            DeleteItem(row, GetCurIndex(row), FALSE);
    InvalidateList();
}

// --- The registration servers --------------------------------------------------------------

Item* CMySuperGrid::SearchYemParent(const ZPT_NODE* node) const
{
    if (!node)
        return nullptr;
    const CString server = FieldText(node->szServer);
    // A group id keeps the first 16 bytes of the group's name.
    const CString group(node->szName, int(strnlen(node->szName, sizeof(CItemInfo::m_byGroupId))));
    // For example, a group named with 20 bytes is looked up by its first sizeof m_byGroupId bytes.
    // The server must also be equal, so the same id at two servers gives two folders.
    return FirstRow(m_pYemRoot, [&](const CItemInfo& row) {
        return row.m_bGroupFolder && FieldText(row.m_szLookupServer) == server && GroupIdText(row) == group;
    });
}

Item* CMySuperGrid::ExistYemItem(const ZPT_NODE* node, const Item* folder) const
{
    if (!node || !folder)
        return nullptr;
    const CString mac = Upper(FieldText(node->szMac));
    // Only the folder's direct children are searched.
    for (Item* child : folder->m_listChild)
        if (child->m_lpNodeInfo && Upper(FieldText(child->m_lpNodeInfo->m_szMacText)) == mac)
            return child;
    return nullptr;
}

void CMySuperGrid::ModifyYem(Item* row, const ZPT_NODE* node)
{
    CItemInfo* info = row->m_lpNodeInfo;
    // A name already given stays. Only an empty name takes the server's name and MAC.
    if (info->GetItemText().IsEmpty())
        info->SetItemText(YemRowText(*node));
    CopyText(info->m_szModel, node->szModel);
    CopyText(info->m_szSerial, node->szKey32);
    CopyText(info->m_szAddress, node->szAddress);
    CopyText(info->m_szMacText, node->szMac);
    CopyText(info->m_szText, node->szText256);
    ZptKey(*node, &info->m_dwIp, info->m_byMac);
    // A node without a port gives all three ports 80 here, whereas HowToInsertYemItem gives each
    // port its own default.
    const uint32_t port = node->dwPort ? node->dwPort : 80;
    info->m_dwConfigPort = info->m_dwService1Port = info->m_dwService2Port = port;
    ShowKey(info);
    RefreshRow(row);
}

Item* CMySuperGrid::HowToInsertYemItem(Item* folder, const ZPT_NODE* node)
{
    // folder must be non-null with a node info. RetYemMsg passes only a folder that
    // SearchYemParent found. The row inherits the folder's server and group id.
    const CItemInfo* group = folder->m_lpNodeInfo;
    auto* info = new CItemInfo;
    info->SetItemText(YemRowText(*node));
    info->SetImage(IMAGE_SEEN);
    info->m_bLookup = 1;
    std::memcpy(info->m_szLookupServer, group->m_szLookupServer, sizeof info->m_szLookupServer);
    std::memcpy(info->m_byGroupId, group->m_byGroupId, sizeof info->m_byGroupId);
    CopyText(info->m_szAddress, node->szAddress);
    CopyText(info->m_szMacText, node->szMac);
    CopyText(info->m_szModel, node->szModel);
    CopyText(info->m_szSerial, node->szKey32);
    ZptKey(*node, &info->m_dwIp, info->m_byMac);
    info->m_dwConfigPort = node->dwPort ? node->dwPort : DEFAULT_CONFIG_PORT;
    info->m_dwService1Port = node->dwPort ? node->dwPort : DEFAULT_SERVICE1_PORT;
    info->m_dwService2Port = node->dwPort ? node->dwPort : DEFAULT_SERVICE2_PORT;
    info->m_bOnline = true;
    info->m_nTreeNo = m_nTreeNo;
    ShowKey(info);
    // When InsertItem fails, the info is deleted and nullptr is returned.
    Item* row = InsertItem(folder, info, TRUE);
    if (!row)
        delete info;
    return row;
}

void CMySuperGrid::ModifyYemNodeOfMyTreeCtrl(Item* saved, const CItemInfo& yem)
{
    CItemInfo* info = saved->m_lpNodeInfo;
    info->m_bLookup = 1;
    // The saved row becomes a looked-up device and stops being a server or group folder, so the
    // context menu treats it as a device.
    info->m_bYemFolder = info->m_bGroupFolder = 0;
    std::memcpy(info->m_szLookupServer, yem.m_szLookupServer, sizeof info->m_szLookupServer);
    std::memcpy(info->m_byGroupId, yem.m_byGroupId, sizeof info->m_byGroupId);
    std::memcpy(info->m_byGroupRest, yem.m_byGroupRest, sizeof info->m_byGroupRest);
    std::memcpy(info->m_szAddress, yem.m_szAddress, sizeof info->m_szAddress);
    std::memcpy(info->m_szMacText, yem.m_szMacText, sizeof info->m_szMacText);
    info->m_dwIp = yem.m_dwIp;
    std::memcpy(info->m_byMac, yem.m_byMac, 6);
    std::memcpy(info->m_szText, yem.m_szText, sizeof info->m_szText);
    // Ports the person or a reply already set stay. Only a zero port takes the group row's.
    for (auto [mine, theirs] : { std::pair { &info->m_dwConfigPort, yem.m_dwConfigPort },
             std::pair { &info->m_dwService1Port, yem.m_dwService1Port },
             std::pair { &info->m_dwService2Port, yem.m_dwService2Port } })
        if (*mine == 0)
            *mine = theirs;
    // The model is cleared. The server's row does not set one in HowToInsertYemItem.
    std::memset(info->m_szModel, 0, sizeof info->m_szModel);
    ShowKey(info);
    RefreshRow(saved);
}

void CMySuperGrid::RetYemMsg(const ZPT_NODE* node)
{
    // Lists are ignored while m_bYemQuery is set. SendYemMsg and a newly added group id clear it.
    if (!node || m_bYemQuery || m_bSampleTree)
        return;
    Item* folder = SearchYemParent(node);
    if (!folder)
        return;
    if (Item* row = ExistYemItem(node, folder)) {
        ModifyYem(row, node);
    } else if (Item* added = HowToInsertYemItem(folder, node)) {
        // A saved device the server lists is looked up there from now on,
        // unless a copy of it already is: then the other copies (the
        // recorder on the LAN, a router's address) are the person's own.
        Item* saved
            = LookedUpCopies(*this, m_pMyRoot, *node).empty() ? SearchMacOfMyTreeCtrl(added) : nullptr;
        if (saved) {
            ModifyYemNodeOfMyTreeCtrl(saved, *added->m_lpNodeInfo);
            ConsistLlistAndUpdateFile();
        } else {
            RedrawTree();
        }
    }
    // Every answer, whether new or known, passes its address on to the saved copies looked up
    // there.
    ModifyCamIp(node);
}

void CMySuperGrid::ModifyCamIp(const ZPT_NODE* node)
{
    if (!node)
        return;
    uint32_t ip = 0;
    uint8_t mac[6];
    // ZptKey is run again here, so the address written to the rows is the one it derives, whether
    // from the value or from the text.
    ZptKey(*node, &ip, mac);
    for (Item* row : LookedUpCopies(*this, m_pMyRoot, *node)) {
        CItemInfo* info = row->m_lpNodeInfo;
        // The record of this row's copy, as the file knows it before the change.
        const TreeRowPlace place = RowPlace(row);
        info->m_dwIp = ip;
        std::memset(info->m_szAddress, 0, sizeof info->m_szAddress);
        // The address field is zeroed first, so the node's text, bounded by its own field, leaves
        // no older characters behind it.
        std::memcpy(info->m_szAddress, node->szAddress, strnlen(node->szAddress, sizeof node->szAddress));
        CopyText(info->m_szLookupServer, node->szServer);
        // The group id takes the first bytes of the node's name, the same key SearchYemParent
        // compares.
        std::memcpy(info->m_byGroupId, node->szName, sizeof info->m_byGroupId);
        // SetIp gets the place taken before the change. When it fails and the row has
        // m_bPatchMetLock set, InPlaceMetLock is called.
        if (!info->SetIp(m_nTreeNo, &place, &m_sharedFile) && info->m_bPatchMetLock)
            InPlaceMetLock();
        ShowKey(info);
        RefreshRow(row);
    }
}

void CMySuperGrid::ModifyYemNodeOfTreeCtrl(Item* row, const RES_DISCOVER_OVEL* rec)
{
    // This serves both a saved row and a registration-server row that answered a discovery reply.
    // Unlike ModifyNodeOfTreeCtrl, it always takes the reply's address text and marks nothing for
    // the file.
    CItemInfo* info = row->m_lpNodeInfo;
    info->m_bOnline = true;
    if (m_nOwnerMode != 2)
        info->SetImage(IMAGE_SEEN);
    CopyText(info->m_szModel, rec->model);
    CopyText(info->m_szVersion1, rec->version1);
    CopyText(info->m_szVersion2, rec->version2);
    std::memcpy(info->m_szSerial, rec->serial, sizeof info->m_szSerial);
    CopyText(info->m_szText, rec->title);
    info->m_dwIp = rec->ipAddress;
    std::memcpy(info->m_byMac, rec->mac, 6);
    CutText(info->m_szAddress, DottedIp(rec->ipAddress).GetString());
    FormatMac(rec->mac, info->m_szMacText);
    // As for any reply: its port is the configuration port, and the other
    // two are only filled where the row has none. A reply that names no
    // port changes none.
    if (rec->port)
        info->m_dwConfigPort = rec->port;
    else if (!info->m_dwConfigPort)
        info->m_dwConfigPort = DEFAULT_CONFIG_PORT;
    if (!info->m_dwService1Port)
        info->m_dwService1Port = DEFAULT_SERVICE1_PORT;
    if (!info->m_dwService2Port)
        info->m_dwService2Port = DEFAULT_SERVICE2_PORT;
    ShowKey(info);
    RefreshRow(row);
}

void CMySuperGrid::SetYemItem(const RES_DISCOVER_OVEL* rec)
{
    if (!rec || m_bSampleTree)
        return;
    if (Item* saved = SearchMacOfMyTreeCtrl(rec)) {
        // The row's place is taken before the reply changes its keys, so SetIp can still find its
        // record.
        const TreeRowPlace place = RowPlace(saved);
        ModifyYemNodeOfTreeCtrl(saved, rec);
        if (!saved->m_lpNodeInfo->SetIp(m_nTreeNo, &place, &m_sharedFile)
            && saved->m_lpNodeInfo->m_bPatchMetLock)
            InPlaceMetLock();
    }
    // A registration-server row for the same device is updated too. This does not depend on a
    // saved row being found.
    if (Item* yem = SearchMacOfYemTreeCtrl(rec))
        ModifyYemNodeOfTreeCtrl(yem, rec);
}

void CMySuperGrid::SendYemMsg()
{
    // A new round of lists: what the server sends now is wanted.
    m_bYemQuery = false;
    if (!m_pOwner)
        return;
    // One list request is sent for each group folder at any depth under the registration root.
    EachRow(m_pYemRoot, [&](Item* row) {
        const CItemInfo* info = row->m_lpNodeInfo;
        if (info && info->m_bGroupFolder)
            m_pOwner->ReqListMsg(FieldText(info->m_szLookupServer), GroupIdText(*info));
    });
}

void CMySuperGrid::DeleteYemItem(Item* folder)
{
    // Only the group's devices go. The folder itself stays for the next round of lists.
    DeleteChildren(folder);
}

void CMySuperGrid::DeleteYem()
{
    // The groups are collected first, so deleting their children does not disturb the walk.
    std::vector<Item*> groups;
    EachRow(m_pYemRoot, [&](Item* row) {
        if (row->m_lpNodeInfo && row->m_lpNodeInfo->m_bGroupFolder)
            groups.push_back(row);
    });
    for (Item* group : groups)
        DeleteYemItem(group);
}

void CMySuperGrid::OpenYemServer()
{
    // The root is expanded only when m_bYemExpand is set, the root is collapsed, and it is shown
    // (its index is 0 or more).
    if (m_bYemExpand && m_pYemRoot && IsCollapsed(m_pYemRoot) && GetCurIndex(m_pYemRoot) >= 0)
        Expand(m_pYemRoot, GetCurIndex(m_pYemRoot));
}

void CMySuperGrid::SetYemCam() { }

} // namespace morrik
