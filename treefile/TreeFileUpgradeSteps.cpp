/*
 * Per-record upgrade steps that each rewrite one record in place, except RelayToVersion3, which
 * writes into a separate buffer; a folder record passes the device-only steps unchanged. The
 * version-3 relayout is table-driven: kVersion3Moves lists each block copied from its old offset
 * to its new one.
 */
#include "treefile/TreeFileUpgradeSteps.h"

#include "codecs/BitConverters.h"
#include "treefile/PasswordMask.h"
#include "treefile/TreeFileFormat.h"

#include <cstring>

namespace
{

namespace at = TreeFileOffset;

bool IsDevice(const uint8_t* record)
{
    return record[at::Folder] == 0;
}

// Entries are 32 bytes, and only the second half of each is masked: entry 2 starts at table+64, so
// bytes table+80 to table+95 are masked. The first entry whose first byte is zero ends the walk.
void MaskOldTable(uint8_t* record, uint32_t table)
{
    for (int i = 0; i < PASSWORD_TABLE_ENTRIES; ++i) {
        uint8_t* entry = record + table + 32 * i;
        if (entry[0] == 0)
            return;
        MaskWithMac(entry + 16, 16, record + at::Mac);
    }
}

// Where each field of a version-2 record moves in version 3.
struct FieldMove {
    uint32_t from, to, width;
};
constexpr FieldMove kVersion3Moves[] = {
    { 0, 0, at::Address }, // ids to MAC: same place
    { at::Address, at::Address, at::OldAddressSize }, { at::OldLogin, at::Login, 32 },
    { at::OldTableA, at::TableA, 32 * PASSWORD_TABLE_ENTRIES },
    { at::OldTableB, at::TableB, 32 * PASSWORD_TABLE_ENTRIES },
    { at::OldHttpPort, at::HttpPort, at::Model - at::HttpPort }, // HTTP, streaming, configuration port
    { at::OldModel, at::Model, FILE_NODE_SIZE - at::Model }, // model name, firmware version text
};

} // namespace

void MaskVersion0Passwords(uint8_t* record)
{
    if (!IsDevice(record))
        return;
    // A login whose first byte is zero is left unmasked.
    if (record[at::OldLogin] != 0)
        MaskWithMac(record + at::OldLogin + 16, 16, record + at::Mac);
    MaskOldTable(record, at::OldTableA);
    MaskOldTable(record, at::OldTableB);
}

void AddVersion2Fields(uint8_t* record)
{
    if (!IsDevice(record))
        return;
    PutLE32(TREE_FILE_OLD_CONFIG_PORT, record + at::OldConfigPort);
    std::memset(record + at::OldModel, 0, at::OldFirmwareVersionEnd - at::OldModel);
}

void AddVersion2YemFields(uint8_t* record)
{
    PutLE32(TREE_FILE_OLD_CONFIG_PORT, record + at::YemOldConfigPort);
}

void RelayToVersion3(const uint8_t* old, uint8_t* out)
{
    // Zeroing first leaves every gap between the moved blocks zero.
    std::memset(out, 0, FILE_NODE_SIZE);
    for (const FieldMove& move : kVersion3Moves)
        std::memcpy(out + move.to, old + move.from, move.width);
}
