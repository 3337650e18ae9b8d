// CItemInfo: the data of one row of the tree-grid. The texts, per-column
// editors, choice lists, images and colours of the row, and what the
// device tree keeps of a folder, device, channel, registration server or
// group id.
#pragma once

#include "explorer/TreeFileIdentity.h"
#include "morrikExport.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "treefile/TreeFileFormat.h"
#include "treefile/TreeFileRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSharedTreeFile;

namespace morrik
{

class CRecordStore;

// The choices of a drop-down cell.
using CStringList = std::vector<CString>;

// How a cell other than the first is edited in place.
enum CONTROLTYPE { edit = 0, combobox = 1 };

// The accounts of a device (passwords plain): the login entry and the two
// service lists.
struct DEVICE_ACCOUNTS {
    PASSWORD_ENTRY login;
    PASSWORD_ENTRY service1[PASSWORD_TABLE_ENTRIES];
    PASSWORD_ENTRY service2[PASSWORD_TABLE_ENTRIES];
};

class MORRIK_EXPORT CItemInfo
{
public:
    CItemInfo();
    CItemInfo(const CItemInfo&) = delete;
    CItemInfo& operator=(const CItemInfo&) = delete;
    ~CItemInfo();

    void SetItemText(const CString& text) { m_strItemName = text; }
    void SetItemText(const CString& text, COLORREF color);
    const CString& GetItemText() const { return m_strItemName; }
    void AddSubItemText(const CString& text) { SetSubItemText(m_nSubItems, text); }
    void AddSubItemText(const CString& text, COLORREF color);
    // Sub-item i is the text of column i + 1; the array grows to reach it.
    void SetSubItemText(int i, const CString& text);
    void SetSubItemText(int i, const CString& text, COLORREF color);
    void SetSubItemText(int i, const CString& text, int image);
    // "" beyond the array.
    CString GetSubItem(int i) const;
    int GetItemCount() const { return m_nSubItems; }

    void SetControlType(CONTROLTYPE type, int i);
    // FALSE and type 0 when column i has no entry.
    BOOL GetControlType(int i, CONTROLTYPE& type) const;
    // Keeps a copy of the choices for column i.
    void SetListData(int i, const CStringList* list);
    BOOL GetListData(int i, const CStringList*& list) const;

    void SetCheck(int check) { m_bCheck = check; }
    int GetCheck() const { return m_bCheck; }
    void SetImage(int image) { m_iImage = image; }
    int GetImage() const { return m_iImage; }
    void SetSubItemImage(int i, int image);
    // -1 when column i has no image.
    int GetSubItemImage(int i) const;
    COLORREF GetItemClr() const { return m_clf; }
    // -1 when column i has no colour.
    COLORREF GetBkColor(int i) const;
    void SetFolder(bool folder) { m_bFolder = folder; }

    // A full copy; a container row leaves this row's device data (address,
    // ports, accounts, discovery fields) as it was.
    void CopyObjects(const CItemInfo* src);
    void CopySubItemImageList(const CItemInfo* src);
    void CopyControls(const CItemInfo* src);
    void CopyColors(const CItemInfo* src);

    // The identity by which tree-file records are matched with the row.
    RowIdentity Identity() const;

    // A row keeps what the tree shows and the place of the record it was
    // made from; its accounts are read from that record when a command
    // needs them, until the row is given accounts of its own.
    const DEVICE_ACCOUNTS& Accounts() const;
    // The row's own accounts (those of its record, at first), to change.
    DEVICE_ACCOUNTS& AccountsToChange();
    // Made from record `place` of `store`, with no accounts of its own.
    void SetRecord(std::shared_ptr<const CRecordStore> store, uint32_t place);
    const CRecordStore* Store() const { return m_store.get(); }
    uint32_t Place() const { return m_nPlace; }
    bool HasOwnAccounts() const { return m_accounts != nullptr; }

    // The tree-file operations of a row (each works only when the row is in
    // the file). Those that change a record change the record of the row's
    // place in its tree when it is given (CMySuperGrid::RowPlace): a
    // recorder saved in several folders keeps each copy's own address,
    // ports and accounts. Without it, the first record matching the row.
    // Kind 0: the login entry, 1 and 2: the first entry of the service-1 and
    // service-2 lists. True with the password when the user name is the
    // record's; out = "" when it is not.
    bool GetPasswd(int kind, const CString& user, CString& out);
    // Stores the user and password in the row and in its record of tree 2.
    void SetPasswd(int kind, const BYTE* user, const BYTE* password, const TreeRowPlace* place = nullptr);
    void GetPortNo(int kind, int* out) const;
    bool SetPortNo(int kind, int port, const TreeRowPlace* place = nullptr);
    // The first 24 bytes of `text` become the record's address text.
    bool SetFile(const BYTE* mac, const BYTE* text, UINT ip, const TreeRowPlace* place = nullptr);
    // With the place and the `shared` file of the tree that holds the row,
    // the values written are that tree's base too (PatchRowRecord).
    bool SetIp(int tree, const TreeRowPlace* place = nullptr, CSharedTreeFile* shared = nullptr);
    bool SetYem(int tree, const TreeRowPlace* place = nullptr, CSharedTreeFile* shared = nullptr);
    // The last of those changes found the file held by another program all
    // its wait: the row keeps the change, which a whole save of the tree
    // may write later.
    bool m_bPatchMetLock = false;
    // For a row whose address is looked up: asks the row's registration
    // server for the device's current address by the row's MAC (as its
    // "xx:xx:xx:xx:xx:xx" text, kept in the row) and serial; the row's
    // address text and IPv4 and the record's address text take the answer.
    // False, with the address unchanged, when the login fails or no address
    // comes. `text` is not used.
    bool GetAddress(BYTE* text);

    // Row text and sub-items.
    uint32_t m_lParam = 0; // a value copied with the row
    CString m_strName; // the name it was inserted with; empty: the row text
    CString m_strExtra;

    // What the device tree keeps per row.
    bool m_bFolder = false; // container: root or folder
    bool m_bOnline = false;
    bool m_bInFile = false;
    int m_nChannel = 0; // 0: not a channel row
    bool m_bExpanded = false;
    uint8_t m_bLookup = 0; // address looked up on a registration server
    uint8_t m_bYemFolder = 0; // registration server
    uint8_t m_bGroupFolder = 0; // group id
    int m_nTreeNo = 0;
    uint32_t m_dwRecordNo = 0; // number of the record the row was built from
    uint16_t m_wKept = 0; // the record's word, kept as read; a folder's lasting identity

    // Discovery fields.
    char m_szModel[16] = {};
    char m_szVersion1[32] = {};
    char m_szVersion2[32] = {};
    char m_szSerial[24] = {};
    uint32_t m_dwIp = 0; // first octet in the most significant byte
    uint8_t m_byMac[6] = {};
    char m_szText[32] = {};

    char m_szLookupServer[64] = {};
    uint8_t m_byGroupId[16] = {}; // lookup group id text
    uint8_t m_byGroupRest[16] = {};
    char m_szLookupText2[64] = {}; // second lookup text
    char m_szMacText[24] = {};
    char m_szAddress[128] = {};
    uint32_t m_dwConfigPort = 0;
    uint32_t m_dwService1Port = 0;
    uint32_t m_dwService2Port = 0;

private:
    // Editors, choices, colours and images of single cells, which few rows
    // have: made when the first is set.
    struct CellLook;
    CellLook& Look();

    CString m_strItemName;
    // The sub-item texts, each ended by a NUL, in one string: a row of the
    // tree has three short ones, and a long tree has many rows.
    std::string m_subItems;
    int m_nSubItems = 0;
    std::unique_ptr<CellLook> m_look;
    // Read from the record and kept once a command asked for them.
    mutable std::unique_ptr<DEVICE_ACCOUNTS> m_accounts;
    std::shared_ptr<const CRecordStore> m_store;
    uint32_t m_nPlace = 0;
    int m_bCheck = 0;
    int m_iImage = -1;
    COLORREF m_clf = COLORREF(-1);
};

} // namespace morrik

namespace morrik
{

// A row from a record as the reader gives it (passwords plain): lookup data,
// address text, row text, the sub-items serial, address (or the dotted
// IPv4) and MAC text, key, accounts and ports; the row is then in the file
// and its address text is the dotted IPv4. Without `withAccounts` the row's
// accounts are left as they are (a row that reads them from its record).
MORRIK_EXPORT void PutData(CItemInfo* row, const FILE_NODE& node, bool withAccounts = true);
// A record from a row, as the writer's list builder fills it (numbers
// aside): name, folder and lookup data, address text and, for a device,
// the discovery texts, key, ports and the accounts (with `withAccounts`;
// else the caller reads them, as ConsistLlist does for many rows at once).
MORRIK_EXPORT void FillFileNode(const CItemInfo& row, FILE_NODE* node, bool withAccounts = true);
// "%u.%u.%u.%u" of an address whose first octet is most significant.
MORRIK_EXPORT CString DottedIp(uint32_t ip);

} // namespace morrik
