// The steps that bring one record of an older tree file to the next
// version. Each program's upgrade reads the file, runs them over its
// records and decides how the file is replaced.
//
// A device record is handed over FILE_NODE_SIZE bytes long, whatever its
// size in the old file (the bytes past that size zero).
#pragma once

#include <cstdint>

// Version 0 to 1: the filled passwords of a device record (the saved login
// when it has a user name, each table's entries up to the first without
// one) get masked with the record's own MAC. A folder stays as it is.
void MaskVersion0Passwords(uint8_t* record);
// Version 1 to 2: a device record gets the configuration port 8405 and
// empty model and version texts; a folder stays as it is.
void AddVersion2Fields(uint8_t* record);
// Version 1 to 2: a registration-server record (FILE_YEM_NODE_SIZE bytes)
// gets 8405 at its offset 160.
void AddVersion2YemFields(uint8_t* record);
// Version 2 to 3: a device or folder record `old` laid out afresh at `out`
// (FILE_NODE_SIZE bytes, not overlapping it); every byte the old record
// did not supply is zero.
void RelayToVersion3(const uint8_t* old, uint8_t* out);
