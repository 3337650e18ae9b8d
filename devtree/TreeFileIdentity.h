// When a record of the tree file and a tree item are the same device (the
// rules themselves: treefile/DeviceIdentity.h and treefile/TreeFileStore.h).
#pragma once

#include "treefile/TreeFileStore.h"

// The identity fields of a tree item.
using TreeItemKey = RowIdentity;

// A record (its key fields and address text) against a tree item.
inline bool CompareDVR(const FileItemType& item, const char* address, const TreeItemKey& key)
{
    return CompareDVR(item, address, 0, key, false);
}
