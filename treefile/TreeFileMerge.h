// The merge of one program's change into a tree file another program wrote
// meanwhile. Setup and the explorer lay out their records alike, so one
// merge serves both: it works on the bytes of whole files of the current
// format.
#pragma once

#include <cstdint>
#include <vector>

// `theirs` (the file as it is now) with the change from `base` (the tree as
// this program last read or wrote it) to `ours` (its tree now) applied.
//
// Records are matched by what they are, not by their numbers (which are
// positions): a device by its serial number, else its MAC, else its
// IPv4 number and configuration port, within its folder (copies of one
// device in one folder by their names, then by their order there; a copy
// no longer in its folder is matched, in order, among the copies left
// over); a folder, registration server or group id by the names of its
// folders from the root. A record either program removed is removed (a
// change of it by the other does not bring it back); one this program
// added is added under its parent (or the root when the parent is gone);
// in one it changed, each field it changed takes its value and every other
// field keeps theirs. The records come out in tree order, numbered afresh; the
// header is theirs with the new counts.
// Empty when an image is not a whole header.
std::vector<uint8_t> MergeTreeFileImages(
    const std::vector<uint8_t>& base, const std::vector<uint8_t>& ours, const std::vector<uint8_t>& theirs);
