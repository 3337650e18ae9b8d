// The upgrade of a tree file written by an older release, for both
// programs: versions 0x01000000 to 0x01000002 are brought to the current one
// in memory, step by step (treefile/TreeFileUpgradeSteps.h), and the result
// replaces the file atomically, so that a failure at any point leaves the
// old file as it was. The two programs differ only in what they make of a
// damaged old file and of one they cannot read, which their rules say.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TreeFileUpgradeRules {
    // A record cut by the end of the file: kept with its missing bytes zero
    // (Setup), or left out and the file counted damaged (the explorer).
    bool keepShortRecord;
    // Record sizes below these cannot be records; with `oddSizeUnknown` a
    // file with such a size, or one wider than the current, is one this
    // program cannot read (Setup); without, it is damaged (the explorer),
    // and a wider record is cut to the current size.
    uint32_t leastNodeSize;
    uint32_t leastYemSize;
    bool oddSizeUnknown;
    // A file that cannot be read or is of a version below 0x01000000 is
    // moved aside at every upgrade and an empty file (as one without a
    // byte) replaced by a new one (Setup); or it is moved aside only where
    // the caller asks where it went, and an empty file deleted (the
    // explorer).
    bool freshFile;
};

extern const TreeFileUpgradeRules SETUP_UPGRADE;
extern const TreeFileUpgradeRules EXPLORER_UPGRADE;

enum class TreeFileUpgrade {
    Current, // already at the current version
    Converted, // `current` holds the file at the current version
    Empty, // no byte
    Short, // ends inside its header
    BadVersion, // below 0x01000000 (the top bit set included)
    Unknown, // a newer version, or (by the rules) record sizes this program cannot read
    // An old file whose header announces records that are not there whole:
    // `current` holds what could be read.
    Damaged,
};

// Converts the bytes of a tree file of any version.
TreeFileUpgrade ConvertTreeFileBytes(
    const std::vector<uint8_t>& old, std::vector<uint8_t>* current, const TreeFileUpgradeRules& rules);

// Upgrades the file at `path` under its write lock. -1 when the file
// cannot be read, is empty (it is deleted; by the rules a new empty file
// takes its place), ends inside its header, is damaged or cannot be
// replaced; 0 for a version below 0x01000000 or one this program cannot
// read; 1 when the file is at the current version on return. A file moved
// aside (MoveTreeFileAside) gives where it is now in `movedTo` (empty: not
// moved); Setup's rules put a new empty file in its place.
int UpgradeTreeFileAt(const std::string& path, const TreeFileUpgradeRules& rules, std::string* movedTo);
