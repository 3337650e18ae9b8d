// The string table of the live viewer library Quenby.
#include "resources/quenby/QuenbyTables.h"
#include "resources/quenby/Resource.h"

std::span<const StringEntry> QuenbyStrings()
{
    static const StringEntry strings[] = {
        { IDS_NOTICE_LOST, "The connection to the recorder was lost." },
        { IDS_NOTICE_STALLED, "No picture from the recorder." },
        { IDS_NOTICE_REFUSED, "The recorder refused the picture." },
    };
    return strings;
}
