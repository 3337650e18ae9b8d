/*
 * Holds one row of the tree-grid. The name is a member, and the sub-item texts sit in one string
 * as NUL-ended entries, with m_nSubItems counting them. Per-column control types, colors, choice
 * lists and images live in a CellLook that is made only when one is first set. When an entry is
 * absent, the getters give defaults: edit, -1, FALSE or empty. Accounts are read from a record
 * store at a place only when asked for, then cached; AccountsToChange gives a copy that can be
 * written, and SetRecord drops the cache.
 */
#include "explorer/ItemInfo.h"

#include "explorer/RecordStore.h"

#include <cstring>
#include <map>

namespace morrik
{

namespace
{

// Sets the entry of column i. Entries are made whole (never piecewise), so
// that no object of the standard library is exported with the class.
template <class Map, class Value> void Put(Map& map, int i, const Value& value)
{
    const auto it = map.find(i);
    if (it != map.end())
        it->second = value;
    else
        map.emplace(i, value);
}

// Where sub-item i (within the count) starts.
size_t SubItemAt(const std::string& texts, int i)
{
    // Skips i entries. For example, with "ab\0c\0" and i = 1 the first NUL is at 2, so the entry
    // starts at 3, giving "c".
    size_t at = 0;
    for (; i > 0; --i)
        at = texts.find('\0', at) + 1;
    return at;
}

} // namespace

// Maps keyed by column index, reached through m_look, so a row that never sets any of them carries
// no maps.
struct CItemInfo::CellLook {
    std::map<int, CONTROLTYPE> controlType;
    std::map<int, COLORREF> colors;
    std::map<int, CStringList> listdata;
    std::map<int, int> subItemImages;
};

CItemInfo::CItemInfo() = default;
CItemInfo::~CItemInfo() = default;

// Only setters call this; the getters test m_look instead, so reading never makes a CellLook.
CItemInfo::CellLook& CItemInfo::Look()
{
    if (!m_look)
        m_look = std::make_unique<CellLook>();
    return *m_look;
}

void CItemInfo::SetControlType(CONTROLTYPE type, int i)
{
    Put(Look().controlType, i, type);
}

void CItemInfo::SetSubItemImage(int i, int image)
{
    Put(Look().subItemImages, i, image);
}

void CItemInfo::SetItemText(const CString& text, COLORREF color)
{
    m_strItemName = text;
    m_clf = color;
}

void CItemInfo::AddSubItemText(const CString& text, COLORREF color)
{
    // The color is filed under the index the new text is about to take (the current count), and
    // SetSubItemText then appends it there.
    Put(Look().colors, m_nSubItems, color);
    SetSubItemText(m_nSubItems, text);
}

void CItemInfo::SetSubItemText(int i, const CString& text)
{
    if (i < 0)
        return;
    // Pads with empty entries up to i. With a count of 1 ("ab\0") and i = 3, three NULs are
    // appended and the count becomes 4, with entries 1 to 3 empty.
    for (; m_nSubItems <= i; ++m_nSubItems)
        m_subItems.push_back('\0');
    const size_t at = SubItemAt(m_subItems, i);
    // The length stops before the entry's NUL, so the replace keeps that terminator and the entry
    // count stays right.
    const size_t length = m_subItems.find('\0', at) - at;
    // A text ends at its first NUL, as the list's texts do.
    const std::string& value = text.Str();
    m_subItems.replace(at, length, value.c_str(), strnlen(value.c_str(), value.size()));
}

void CItemInfo::SetSubItemText(int i, const CString& text, COLORREF color)
{
    SetSubItemText(i, text);
    // A negative index sets neither text nor color.
    if (i >= 0)
        Put(Look().colors, i, color);
}

void CItemInfo::SetSubItemText(int i, const CString& text, int image)
{
    SetSubItemText(i, text);
    if (i >= 0)
        Put(Look().subItemImages, i, image);
}

CString CItemInfo::GetSubItem(int i) const
{
    // An index out of range gives an empty text; otherwise the text is read from the entry's start
    // up to its NUL.
    return i >= 0 && i < m_nSubItems ? CString(m_subItems.c_str() + SubItemAt(m_subItems, i)) : CString();
}

BOOL CItemInfo::GetControlType(int i, CONTROLTYPE& type) const
{
    // The type is set to edit even when FALSE is returned, so callers may use it either way.
    type = edit;
    if (!m_look)
        return FALSE;
    const auto it = m_look->controlType.find(i);
    if (it == m_look->controlType.end())
        return FALSE;
    type = it->second;
    return TRUE;
}

void CItemInfo::SetListData(int i, const CStringList* list)
{
    Put(Look().listdata, i, list ? *list : CStringList());
}

BOOL CItemInfo::GetListData(int i, const CStringList*& list) const
{
    if (!m_look)
        return FALSE;
    const auto it = m_look->listdata.find(i);
    if (it == m_look->listdata.end())
        return FALSE;
    // Points into this row's CellLook; it stays valid only while the row and that entry exist.
    list = &it->second;
    return TRUE;
}

int CItemInfo::GetSubItemImage(int i) const
{
    if (!m_look)
        return -1;
    const auto it = m_look->subItemImages.find(i);
    return it == m_look->subItemImages.end() ? -1 : it->second;
}

COLORREF CItemInfo::GetBkColor(int i) const
{
    // -1 means no color of its own; CopyColors skips such entries.
    if (!m_look)
        return COLORREF(-1);
    const auto it = m_look->colors.find(i);
    return it == m_look->colors.end() ? COLORREF(-1) : it->second;
}

void CItemInfo::CopySubItemImageList(const CItemInfo* src)
{
    if (!src->m_look)
        return;
    // Merges: entries of src are added or overwritten, and any other columns of this row are kept.
    for (const auto& [i, image] : src->m_look->subItemImages)
        if (image != -1)
            Put(Look().subItemImages, i, image);
}

void CItemInfo::CopyControls(const CItemInfo* src)
{
    // Only columns below src's item count are copied, unlike CopyObjects, which takes every
    // control type src has.
    for (int i = 0; i < src->GetItemCount(); ++i) {
        CONTROLTYPE type;
        if (src->GetControlType(i, type))
            Put(Look().controlType, i, type);
        const CStringList* list = nullptr;
        if (src->GetListData(i, list))
            SetListData(i, list);
    }
}

void CItemInfo::CopyColors(const CItemInfo* src)
{
    if (!src->m_look)
        return;
    for (const auto& [i, color] : src->m_look->colors)
        if (color != COLORREF(-1))
            Put(Look().colors, i, color);
}

void CItemInfo::CopyObjects(const CItemInfo* src)
{
    // A null source or a copy onto itself changes nothing.
    if (!src || src == this)
        return;
    m_strItemName = src->m_strItemName;
    m_subItems = src->m_subItems;
    m_nSubItems = src->m_nSubItems;
    // Choice lists are copied only for columns that have a control type.
    if (src->m_look)
        for (const auto& [i, type] : src->m_look->controlType) {
            Put(Look().controlType, i, type);
            const CStringList* list = nullptr;
            if (src->GetListData(i, list))
                SetListData(i, list);
        }
    CopyColors(src);
    m_bCheck = src->m_bCheck;
    m_iImage = src->m_iImage;
    m_lParam = src->m_lParam;
    m_clf = src->m_clf;
    m_strName = src->m_strName;
    m_strExtra = src->m_strExtra;
    m_bFolder = src->m_bFolder;
    m_bOnline = src->m_bOnline;
    m_bInFile = src->m_bInFile;
    m_nChannel = src->m_nChannel;
    m_bExpanded = src->m_bExpanded;
    m_bLookup = src->m_bLookup;
    m_bYemFolder = src->m_bYemFolder;
    m_bGroupFolder = src->m_bGroupFolder;
    m_nTreeNo = src->m_nTreeNo;
    m_dwRecordNo = src->m_dwRecordNo;
    m_wKept = src->m_wKept;
    std::memcpy(m_szLookupServer, src->m_szLookupServer, sizeof m_szLookupServer);
    std::memcpy(m_byGroupId, src->m_byGroupId, sizeof m_byGroupId);
    std::memcpy(m_byGroupRest, src->m_byGroupRest, sizeof m_byGroupRest);
    std::memcpy(m_szLookupText2, src->m_szLookupText2, sizeof m_szLookupText2);
    // A folder source leaves this row's device fields, ports and accounts as they were.
    if (!src->m_bFolder) {
        std::memcpy(m_szModel, src->m_szModel, sizeof m_szModel);
        std::memcpy(m_szVersion1, src->m_szVersion1, sizeof m_szVersion1);
        std::memcpy(m_szVersion2, src->m_szVersion2, sizeof m_szVersion2);
        std::memcpy(m_szSerial, src->m_szSerial, sizeof m_szSerial);
        m_dwIp = src->m_dwIp;
        std::memcpy(m_byMac, src->m_byMac, sizeof m_byMac);
        std::memcpy(m_szText, src->m_szText, sizeof m_szText);
        std::memcpy(m_szMacText, src->m_szMacText, sizeof m_szMacText);
        std::memcpy(m_szAddress, src->m_szAddress, sizeof m_szAddress);
        // The copy reads the same record, or keeps the same accounts.
        m_store = src->m_store;
        m_nPlace = src->m_nPlace;
        // A deep copy, so changes made through AccountsToChange on one row do not reach the other.
        m_accounts = src->m_accounts ? std::make_unique<DEVICE_ACCOUNTS>(*src->m_accounts) : nullptr;
        m_dwConfigPort = src->m_dwConfigPort;
        m_dwService1Port = src->m_dwService1Port;
        m_dwService2Port = src->m_dwService2Port;
    }
    CopySubItemImageList(src);
}

RowIdentity CItemInfo::Identity() const
{
    RowIdentity row {};
    std::memcpy(row.szSerial, m_szSerial, sizeof row.szSerial);
    std::memcpy(row.byMac, m_byMac, sizeof row.byMac);
    // The last byte keeps the zero from row {}, so the copied address is always terminated.
    std::memcpy(row.szAddress, m_szAddress, sizeof row.szAddress - 1);
    row.dwConfigPort = m_dwConfigPort;
    return row;
}

const DEVICE_ACCOUNTS& CItemInfo::Accounts() const
{
    // All zeros. It is returned when there is no cache, no store or a failed read, and none of
    // these results is cached, so a later call tries the store again.
    static const DEVICE_ACCOUNTS none {};
    if (m_accounts)
        return *m_accounts;
    if (!m_store)
        return none;
    FILE_NODE record {};
    if (!m_store->Read(m_nPlace, &record))
        return none;
    // Kept: a command that reads them once mostly reads them again.
    m_accounts = std::make_unique<DEVICE_ACCOUNTS>();
    m_accounts->login = record.login;
    std::memcpy(m_accounts->service1, record.tableA, sizeof m_accounts->service1);
    std::memcpy(m_accounts->service2, record.tableB, sizeof m_accounts->service2);
    return *m_accounts;
}

DEVICE_ACCOUNTS& CItemInfo::AccountsToChange()
{
    if (!m_accounts) {
        // When nothing could be read, this is the shared zero value; it is copied so that changes
        // start from zeros and never touch it.
        const DEVICE_ACCOUNTS& read = Accounts();
        if (!m_accounts)
            m_accounts = std::make_unique<DEVICE_ACCOUNTS>(read);
    }
    return *m_accounts;
}

void CItemInfo::SetRecord(std::shared_ptr<const CRecordStore> store, uint32_t place)
{
    m_store = std::move(store);
    m_nPlace = place;
    // The next Accounts call reads the new place; any accounts changed but not saved are dropped
    // with the cache.
    m_accounts.reset();
}

void CItemInfo::GetPortNo(int kind, int* out) const
{
    // Kinds other than 1 and 2 leave *out unchanged.
    if (kind == 1)
        *out = int(m_dwService1Port);
    else if (kind == 2)
        *out = int(m_dwService2Port);
}

} // namespace morrik
