// Brings a tree file written by an older release to the current version.
//
// The steps from 0x01000000 run in memory, one after the other, and the
// result replaces the file atomically (temporary file beside it, flush,
// rename), so that a failure at any point leaves the old file as it was.
#pragma once

#include "treefile/TreeFileUpgrade.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morrik
{

enum class TreeFileConversion {
    Current, // already at the current version
    Converted, // `current` holds the file at the current version
    Empty, // no byte: the file is to be deleted
    Corrupt, // ends inside its header: never written, moved aside at start
    BadVersion, // below 0x01000000 (the top bit set included): as Corrupt
    NoStep, // 0x01000004 to 0x7FFFFFFF: left alone, never written
    // An old file that does not hold the records its header counts, whole
    // (a record size that cannot be, counts beyond the file's end or below
    // what it holds): `current` holds what could be read; the file is kept
    // aside whole, or left alone.
    Damaged,
};

TreeFileConversion ConvertTreeFileImage(const std::vector<uint8_t>& old, std::vector<uint8_t>* current);

// -1 when the file does not open, is empty (it is deleted), ends inside its
// header, is damaged and stays, or cannot be replaced (it stays); 0 for a
// version below 0x01000000 or one with no upgrade step (it stays, unchanged
// and unread); 1 when the file is at the current version. With `moved`, a
// file that ends inside its header or has a version below 0x01000000 is
// moved aside (MoveTreeFileAside), a damaged one kept aside whole with what
// could be read in its place, and `moved` tells where and why (see
// TreeFileMovedAside; its path empty when nothing was moved); without, it
// stays where it is.
int UpgradeTreeFile(const std::string& path, TreeFileMovedAside* moved = nullptr);

} // namespace morrik
