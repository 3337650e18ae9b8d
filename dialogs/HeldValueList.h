// A drop-down list whose entries stand for values a device holds. Only the
// entry of exactly the held value is selected; a held value that no entry
// stands for is shown as itself, in an entry of its own at the list's end,
// and is written back as it was held. The list never rounds a value to a
// neighbour, nor takes the first entry that begins with its digits.
#pragma once

#include "platform/ui/Controls.h"

#include <cstdint>

// Gives entry `index` of `list` the device value it stands for.
void SetEntryValue(CComboBox* list, int index, uint32_t value);
// Adds an entry `text` that stands for `value`; gives its index.
int AddValueEntry(CComboBox* list, const char* text, uint32_t value);
// Selects the entry that stands for exactly `held`; without one, an entry
// of its own shows `held` as a number (or as `shownAs`). An entry a
// previous held value brought is taken away first. Gives the selection.
int SelectHeldValue(CComboBox* list, uint32_t held, const char* shownAs = nullptr);
// The value the selected entry stands for; `held` when none is selected.
uint32_t SelectedValue(const CComboBox* list, uint32_t held);
