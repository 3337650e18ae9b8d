// When a record of the tree file and a tree item are the same device (the
// rules themselves: treefile/DeviceIdentity.h).
#pragma once

#include "treefile/DeviceIdentity.h"

// The identity fields of a tree item.
struct TreeItemKey {
    char szSerial[24];
    uint8_t byMac[6];
    char szAddress[128];
};

// Serial numbers are compared over their whole 24-byte field, so they are
// copied whole too: a 24-character serial has no terminator.
void CopySerial(char (&dst)[24], const char (&src)[24]);
// A record (its key fields and address text) against a tree item.
bool CompareDVR(const FileItemType& item, const char* address, const TreeItemKey& key);
