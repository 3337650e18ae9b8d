/*
 * Each entry's item data holds the device value it stands for. A held value that no entry matches
 * gets an entry of its own at the list's end, marked by kHeldOnly above the 32-bit value.
 * SelectHeldValue removes such entries before each selection, and SelectedValue masks the mark
 * off.
 */
#include "dialogs/HeldValueList.h"

namespace
{

// Marks the entry a held value brought, so that the next value shown can
// take it away again; the value itself is in the low 32 bits.
constexpr uint64_t kHeldOnly = uint64_t { 1 } << 40;

} // namespace

void SetEntryValue(CComboBox* list, int index, uint32_t value)
{
    if (list && index >= 0)
        list->SetItemData(index, DWORD_PTR(value));
}

int AddValueEntry(CComboBox* list, const char* text, uint32_t value)
{
    if (!list)
        return -1;
    const int index = list->AddString(text);
    SetEntryValue(list, index, value);
    return index;
}

int SelectHeldValue(CComboBox* list, uint32_t held, const char* shownAs)
{
    if (!list)
        return -1;
    // Deleting from the end keeps the indices of the entries not yet visited.
    for (int i = list->GetCount() - 1; i >= 0; --i)
        if (uint64_t(list->GetItemData(i)) & kHeldOnly)
            list->DeleteString(UINT(i));
    int found = -1;
    // The comparison is exact. For example, held 25 with entries 10, 20 and 30 adds a marked entry
    // "25" and selects it.
    for (int i = 0; i < list->GetCount() && found < 0; ++i)
        if (uint64_t(list->GetItemData(i)) == held)
            found = i;
    if (found < 0) {
        CString text;
        if (shownAs)
            text = shownAs;
        else
            text.Format("%u", unsigned(held));
        found = list->AddString(text);
        if (found >= 0)
            list->SetItemData(found, DWORD_PTR(uint64_t { held } | kHeldOnly));
    }
    list->SetCurSel(found);
    return found;
}

uint32_t SelectedValue(const CComboBox* list, uint32_t held)
{
    const int selected = list ? list->GetCurSel() : -1;
    // With no selection, the held value goes back unchanged.
    if (selected < 0)
        return held;
    return uint32_t(uint64_t(list->GetItemData(selected)) & 0xFFFFFFFFu);
}
