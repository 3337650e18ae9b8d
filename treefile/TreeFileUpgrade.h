// The upgrade of a tree file written by an older release, for both
// programs: versions 0x01000000 to 0x01000002 are brought to the current one
// in memory, step by step (treefile/TreeFileUpgradeSteps.h), and the result
// replaces the file atomically, so that a failure at any point leaves the
// old file as it was. A damaged old file is kept aside whole as a damaged
// file of the current version is, where the person is told. The two
// programs differ only in what they read of a damaged old file and in what
// they make of one they cannot read, which their rules say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TreeFileUpgradeRules {
    // A record cut by the end of the file: kept with its missing bytes zero
    // (Setup), or left out (the explorer); the file is damaged either way.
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

// Where an upgrade put a file it could not bring over whole, so that the
// caller tells the person.
struct TreeFileMovedAside {
    std::string path; // where the file is now; empty: it was not moved
    // The file was damaged (its header counts records that are not there
    // whole, or fewer than it holds): it is kept at `path` whole, and a file
    // of what could be read, `devices` devices among its records, took its
    // place. Otherwise nothing could be read, and a tree starts empty.
    bool damaged = false;
    size_t devices = 0;
};

enum class TreeFileUpgrade {
    Current, // already at the current version
    Converted, // `current` holds the file at the current version
    Empty, // no byte
    Short, // ends inside its header
    BadVersion, // below 0x01000000 (the top bit set included)
    Unknown, // a newer version, or (by the rules) record sizes this program cannot read
    // An old file that does not hold the records its header counts, whole
    // (some are missing or cut short, or it holds more than it counts):
    // `current` holds what could be read, counted as read.
    Damaged,
};

// Converts the bytes of a tree file of any version.
TreeFileUpgrade ConvertTreeFileBytes(
    const std::vector<uint8_t>& old, std::vector<uint8_t>* current, const TreeFileUpgradeRules& rules);

// Upgrades the file at `path` under its write lock. -1 when the file
// cannot be read, is empty (it is deleted; by the rules a new empty file
// takes its place), ends inside its header, is damaged and stays, or cannot
// be replaced; 0 for a version below 0x01000000 or one this program cannot
// read; 1 when the file is at the current version on return. With `moved`
// (a caller that tells the person), a damaged file is kept aside whole as
// a damaged file of the current version is (CSharedTreeFile::
// SetDamagedAside), with what could be read in its place; without, it
// stays as it is, never written over. A file moved aside gives where it is
// now in `moved` (its path empty: not moved); Setup's rules put a new empty
// file in the place of one that could not be read.
int UpgradeTreeFileAt(const std::string& path, const TreeFileUpgradeRules& rules, TreeFileMovedAside* moved);
