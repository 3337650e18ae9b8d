// When a record of the explorer's tree file and a device are the same
// device, and the field helpers of its rows. The records, their codec and
// the matching rules are the tree file's own (treefile/TreeFileRecords.h,
// treefile/DeviceIdentity.h, treefile/TreeFileStore.h).
#pragma once

#include "treefile/TreeFileStore.h"

#include <cstddef>
#include <cstdint>

namespace morrik
{

// Copies a text into a fixed field of `size` bytes: as much of it as the
// record codec keeps of a text (TextCutLength), the rest of the field zero.
void CutText(char* field, size_t size, const char* text);
template <size_t N> void CutText(char (&field)[N], const char* text)
{
    CutText(field, N, text);
}

using ::CAM_SERIAL_MAC_INFO;
using ::CompareCAM;
using ::CompareDVR;

inline bool IsMacSet(const uint8_t mac[6])
{
    return IsMacAddressSet(mac);
}
// Serial texts of at most 24 characters, compared over the field.
bool IsSerialSet(const char serial[24]);
bool SameSerial(const char a[24], const char b[24]);
// "%02x:%02x:%02x:%02x:%02x:%02x" into out[18].
void FormatMac(const uint8_t mac[6], char out[18]);

// What a row of the tree offers for matching, and the rule of a record
// against it (treefile/TreeFileStore.h).
using ::RowIdentity;

} // namespace morrik
