/*
 * Out-of-line members of CItemInfo. They cover cell extras read from a part made on first write,
 * with -1 or empty as defaults, and fixed-width texts and the address string. They also cover
 * password tables that items share until one of them writes, and the lookup words kept in the
 * lazily made Lookup part.
 */
#include "devtree/ItemInfo.h"

#include "codecs/ByteOrder.h"
#include "platform/base/WholeChars.h"

#include <cstring>

// The defaulted copy deep-copies each CPart but shares m_passwords, so a copied item uses the same
// tables until PasswordTableToWrite gives it its own.
CItemInfo::CItemInfo(const CItemInfo& other) = default;
CItemInfo& CItemInfo::operator=(const CItemInfo& other) = default;

CString CItemInfo::GetSubItem(int index) const
{
    const CellExtras* cells = m_cells.Find();
    return cells && index >= 0 && index < int(cells->subItems.size()) ? cells->subItems[size_t(index)]
                                                                      : CString();
}

void CItemInfo::SetSubItemText(int index, const CString& text)
{
    if (index < 0)
        return;
    std::vector<CString>& subItems = Cells().subItems;
    // Setting index 3 on a row with one sub-item grows the array to four and leaves indexes 1 and
    // 2 empty.
    if (index >= int(subItems.size()))
        subItems.resize(size_t(index) + 1);
    subItems[size_t(index)] = text;
}

int CItemInfo::GetSubItemImage(int index) const
{
    const int* image = Cell(&CellExtras::subItemImages, index);
    return image ? *image : -1;
}

COLORREF CItemInfo::GetCellColor(int index) const
{
    const COLORREF* color = Cell(&CellExtras::cellColors, index);
    return color ? *color : COLORREF(-1);
}

CONTROLTYPE CItemInfo::GetControlType(int index) const
{
    const CONTROLTYPE* type = Cell(&CellExtras::controlTypes, index);
    return type ? *type : -1;
}

const std::vector<CString>* CItemInfo::GetListData(int index) const
{
    return Cell(&CellExtras::listData, index);
}

void CItemInfo::SetText(char* field, size_t width, const char* text)
{
    if (width == 0)
        return;
    // Zeroing the whole field first clears any earlier text, and the copy limit of width - 1 keeps
    // the last byte as the terminator.
    std::memset(field, 0, width);
    if (text)
        std::memcpy(field, text, WholeCharsLength(text, std::strlen(text), width - 1));
}

void CItemInfo::SetAddress(const char* text)
{
    char field[ADDRESS_WIDTH];
    // Going through a field of ADDRESS_WIDTH cuts the address the same way a fixed-width field of
    // the file is cut.
    SetText(field, sizeof(field), text);
    m_address = field;
}

void CItemInfo::SetAddress(const char* field, size_t width)
{
    char text[ADDRESS_WIDTH];
    CopyFixedText(text, sizeof(text), field, width);
    m_address = text;
}

const CItemInfo::PasswordTables CItemInfo::kNoPasswords;

const ITEM_PASSWORD* CItemInfo::PasswordTable(int selector) const
{
    // An item with no tables reads kNoPasswords, whose entries are all zero.
    const PasswordTables* tables = m_passwords ? m_passwords.get() : &kNoPasswords;
    // Selector 1 picks tableA; any other value picks tableB.
    return selector == 1 ? tables->tableA : tables->tableB;
}

ITEM_PASSWORD* CItemInfo::PasswordTableToWrite(int selector)
{
    // Tables shared with another item are copied first.
    std::shared_ptr<PasswordTables> own = m_passwords && m_passwords.use_count() == 1
        ? std::const_pointer_cast<PasswordTables>(m_passwords)
        : std::make_shared<PasswordTables>(m_passwords ? *m_passwords : PasswordTables {});
    // Tables held by this item alone are written in place. Otherwise a copy of them, or fresh
    // empty tables, becomes this item's own, and other items' tables stay unchanged.
    m_passwords = own;
    return selector == 1 ? own->tableA : own->tableB;
}

void CItemInfo::SetPasswordTables(
    const ITEM_PASSWORD* tableA, const ITEM_PASSWORD* tableB, const CItemInfo* like)
{
    auto same = [&](const PasswordTables& tables) {
        return std::memcmp(tables.tableA, tableA, sizeof tables.tableA) == 0
            && std::memcmp(tables.tableB, tableB, sizeof tables.tableB) == 0;
    };
    // All-empty tables keep no memory, and tables equal to like's share its block.
    if (same(kNoPasswords)) {
        m_passwords = nullptr;
    } else if (like && like->m_passwords && same(*like->m_passwords)) {
        m_passwords = like->m_passwords;
    } else {
        auto tables = std::make_shared<PasswordTables>();
        std::memcpy(tables->tableA, tableA, sizeof tables->tableA);
        std::memcpy(tables->tableB, tableB, sizeof tables->tableB);
        m_passwords = std::move(tables);
    }
}

uint32_t CItemInfo::LookupWord(int i) const
{
    uint32_t value = 0;
    // Word i is bytes 4i to 4i+3 of m_byLookup in memory order, so i runs from 0 to 3; with no
    // Lookup part it reads 0.
    std::memcpy(&value, GetLookup().m_byLookup + 4 * i, 4);
    return value;
}

void CItemInfo::SetLookupWord(int i, uint32_t value)
{
    // A zero word leaves a row without lookup part as it is.
    if (value == 0 && !m_lookup.Find())
        return;
    // A nonzero word, or a row that already has a lookup part, makes or reuses the part and writes
    // the word into it.
    std::memcpy(LookupToWrite().m_byLookup + 4 * i, &value, 4);
}
