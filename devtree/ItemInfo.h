// CItemInfo: what one row of the tree-in-list control shows and, in the
// device tree, what it knows of its folder, device, registration server or
// group id.
#pragma once

#include "platform/base/String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// In-place control of a cell; 1 = drop-down list.
using CONTROLTYPE = int;
constexpr CONTROLTYPE CT_COMBOBOX = 1;

constexpr uint32_t DEFAULT_CONFIG_PORT = 8405;

struct ITEM_PASSWORD {
    char szUser[16];
    uint8_t byPassword[16];
};

class CItemInfo
{
public:
    CItemInfo() = default;
    CItemInfo(const CItemInfo& other);
    CItemInfo& operator=(const CItemInfo& other);
    ~CItemInfo() = default;

    void SetItemText(const CString& text) { m_strText = text; }
    const CString& GetItemText() const { return m_strText; }
    // Column k (1-based) at index k - 1; empty beyond the array.
    CString GetSubItem(int index) const;
    void AddSubItemText(const CString& text) { Cells().subItems.push_back(text); }
    void SetSubItemText(int index, const CString& text);
    int GetItemCount() const { return m_cells.Find() ? int(m_cells.Find()->subItems.size()) : 0; }

    void SetImage(int image) { m_nImage = image; }
    int GetImage() const { return m_nImage; }
    void SetSubItemImage(int index, int image) { Cells().subItemImages[index] = image; }
    int GetSubItemImage(int index) const;
    void SetCheck(int check) { Cells().check = check; }
    int GetCheck() const { return m_cells.Get().check; }
    void SetItemColor(COLORREF color) { Cells().itemColor = color; }
    COLORREF GetItemColor() const { return m_cells.Get().itemColor; }
    void SetCellColor(int index, COLORREF color) { Cells().cellColors[index] = color; }
    COLORREF GetCellColor(int index) const;
    void SetControlType(int index, CONTROLTYPE type) { Cells().controlTypes[index] = type; }
    // -1 when the cell has no in-place control.
    CONTROLTYPE GetControlType(int index) const;
    void SetListData(int index, const std::vector<CString>& choices) { Cells().listData[index] = choices; }
    const std::vector<CString>* GetListData(int index) const;

    // Fixed-width texts are copied at most to their width and always
    // terminated.
    static void SetText(char* field, size_t width, const char* text);

    // The device tree's fields.
    uint32_t m_dwFamily = 0;
    uint32_t m_dwRecordId = 0;
    uint8_t m_bKnown = 0; // a device of "My DVR"
    uint8_t m_bOnline = 0; // answered discovery this run
    uint8_t m_bFolder = 0; // folder or registration-server node
    uint8_t m_bExpanded = 0; // folder shown open
    uint8_t m_bLookup = 0; // devices: address from a server; servers: transient
    uint8_t m_bServer = 0;
    uint8_t m_bGroupId = 0;
    // The address and the image beside the flags: every discovery cycle
    // reads them of each device, and on a large site one memory line a
    // device is what its walk costs.
    uint32_t m_dwIpAddress = 0; // first octet in the most significant byte

private:
    int m_nImage = -1;

public:
    // Host name or dotted address: a text of the file's width, kept as long
    // as it is (a dotted address needs no memory of its own).
    static constexpr size_t ADDRESS_WIDTH = 128;
    const char* Address() const { return m_address.c_str(); }
    // Cut as SetText cuts a field of that width.
    void SetAddress(const char* text);
    // From a fixed-width field that may lack a terminator.
    void SetAddress(const char* field, size_t width);
    char m_szModel[16] = {};
    char m_szVersion2[32] = {};
    char m_szSerial[24] = {};
    uint8_t m_byMac[6] = {};
    char m_szUser[16] = {}; // empty: no saved login
    uint8_t m_byPassword[16] = {};
    // The record's word, kept as read; a folder's lasting identity.
    uint16_t m_wKept = 0;
    uint32_t m_dwHttpPort = 0;
    uint32_t m_dwStreamPort = 0;
    uint32_t m_dwConfigPort = 0;

    // What only registration-server nodes and the devices looked up through
    // one have. A large site's saved devices have none of it, so a row
    // makes it when something is first written in.
    struct Lookup {
        char m_szServerName[48] = {};
        uint16_t m_wServerWord = 0;
        char m_szLookupHost[64] = {}; // devices: lookup host; servers: dotted address
        uint8_t m_byLookup[16] = {}; // devices: four lookup words; servers: registration id
        uint8_t m_byServerPassword[16] = {};
    };
    // What a device told of itself when it answered this run; the tree file
    // keeps none of it.
    struct Seen {
        char m_szKey[24] = {}; // "xx:xx:xx:xx:xx:xx" of a discovered device
        char m_szVersion1[32] = {};
        char m_szInfo[32] = {};
    };
    // All empty where the row has none.
    const Lookup& GetLookup() const { return m_lookup.Get(); }
    Lookup& LookupToWrite() { return m_lookup.Make(); }
    const Seen& GetSeen() const { return m_seen.Get(); }
    Seen& SeenToWrite() { return m_seen.Make(); }

    // Password table 1 or 2 of a device (selector as SetPasswd takes it),
    // all empty entries until one is written.
    const ITEM_PASSWORD* PasswordTable(int selector) const;
    // The same to write in: made on first use, and this item's own.
    ITEM_PASSWORD* PasswordTableToWrite(int selector);
    // Both tables as a tree file gives them: none kept when all their
    // entries are empty, and those of `like` when they are the same (the
    // devices of a site mostly share their accounts).
    void SetPasswordTables(const ITEM_PASSWORD* tableA, const ITEM_PASSWORD* tableB, const CItemInfo* like);

    // The four lookup words of a device.
    uint32_t LookupWord(int i) const;
    void SetLookupWord(int i, uint32_t value);

private:
    CString m_strText;
    std::string m_address;
    // A part of the row that most rows of a large site never have: made on
    // first write, copied with the item, read as its empty value when absent.
    template <class Part> class CPart
    {
    public:
        CPart() = default;
        CPart(const CPart& other) { *this = other; }
        CPart& operator=(const CPart& other)
        {
            if (this != &other)
                m_p = other.m_p ? std::make_unique<Part>(*other.m_p) : nullptr;
            return *this;
        }
        const Part* Find() const { return m_p.get(); }
        const Part& Get() const
        {
            static const Part empty {};
            return m_p ? *m_p : empty;
        }
        Part& Make()
        {
            if (!m_p)
                m_p = std::make_unique<Part>();
            return *m_p;
        }

    private:
        std::unique_ptr<Part> m_p;
    };

    // The columns after the first, and what single cells have of their own.
    // Rows of the device tree have none of it.
    struct CellExtras {
        std::vector<CString> subItems; // column k (1-based) at k - 1
        int check = 0;
        COLORREF itemColor = COLORREF(-1);
        std::map<int, int> subItemImages;
        std::map<int, COLORREF> cellColors;
        std::map<int, CONTROLTYPE> controlTypes;
        std::map<int, std::vector<CString>> listData;
    };
    CellExtras& Cells() { return m_cells.Make(); }
    // A cell's value in one of the maps, or null.
    template <class T> const T* Cell(std::map<int, T> CellExtras::*map, int index) const
    {
        const CellExtras* cells = m_cells.Find();
        if (!cells)
            return nullptr;
        const auto it = (cells->*map).find(index);
        return it == (cells->*map).end() ? nullptr : &it->second;
    }

    CPart<CellExtras> m_cells;
    CPart<Lookup> m_lookup;
    CPart<Seen> m_seen;
    // The saved accounts of a device's services, shared by the items that
    // have the same ones until one of them writes.
    struct PasswordTables {
        ITEM_PASSWORD tableA[10] = {};
        ITEM_PASSWORD tableB[10] = {};
    };
    static const PasswordTables kNoPasswords;
    std::shared_ptr<const PasswordTables> m_passwords;
};
