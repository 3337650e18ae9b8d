// The time-zone tables the settings pages index, copied at start-up from the
// program's own "MYTIME_ZONE" resources 172 and 173.
#include "pages/common/TimeZones.h"

#include "codecs/ByteOrder.h"
#include "platform/ui/ResourceModule.h"

#include <cstring>

MYTIME_ZONE_ENTRY g_TimeZones[TIME_ZONE_COUNT];
MYTIME_ZONE_OFFSET_ENTRY g_TimeZoneOffsets[TIME_ZONE_OFFSET_COUNT];

namespace
{

// Reads `count` entries of the resource field by field; a resource of
// another size leaves the table zero.
template <typename Entry> void Copy(UINT id, Entry* table, int count)
{
    std::memset(table, 0, sizeof(Entry) * size_t(count));
    const RawEntry* raw = FindRawResource(AfxGetInstanceHandle(), "MYTIME_ZONE", id);
    const size_t entrySize = 8 + sizeof table[0].text;
    if (!raw || raw->bytes.size() != entrySize * size_t(count))
        return;
    WireReader in(raw->bytes.data(), raw->bytes.size(), WireReader::Host);
    for (int i = 0; i < count; ++i) {
        table[i].index = in.U32();
        table[i].offset = in.I32();
        in.Bytes(table[i].text, sizeof table[i].text - 1);
        in.Skip(1);
    }
}

} // namespace

void LoadTimeZoneTables()
{
    Copy(172, g_TimeZones, TIME_ZONE_COUNT);
    Copy(173, g_TimeZoneOffsets, TIME_ZONE_OFFSET_COUNT);
}
