// The merge of one program's change into a tree file another program wrote
// meanwhile. Setup and the explorer lay out their records alike, so one
// merge serves both: it works on the bytes of whole files of the current
// format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whether a record theirs lacks was removed there. Not so when theirs was
// written anew from what could be read of a damaged file: what it lacks
// was lost to the damage, and the program that still holds it keeps it.
enum class TheirRemovals { Hold, Ignored };

// `theirs` (the file as it is now) with the change from `base` (the tree as
// this program last read or wrote it) to `ours` (its tree now) applied.
//
// Records are matched by what they are, not by their numbers (which are
// positions), so each side's records are matched to the base's. A folder
// is the base's folder of its lasting identity (FolderIdentity.h) where
// one folder on each side holds it, and two folders whose identities are
// known and differ are two folders (one deleted, the other made beside
// it). Where an identity is unknown (files of older builds hold none) a
// folder is else the base's folder of its name under its (matched)
// parent, else the one that held what it holds, else the one left over of
// its parent or of its name, else of several left over in its parent the
// one whose name is plainly its name renamed (text added to it, or more
// than half of it kept) and likest, else it is new. Renamed by one
// program and moved by the other, a folder is one folder. A device is known by
// its serial number, else its MAC, else its IPv4 number and configuration
// port, within its folder (copies of one device in one folder by their
// names, then by their order there; a copy no longer in its folder is
// matched, in order, among the copies left over); one whose serial, MAC,
// address or port a program filled in or changed is still the device it
// was when the rule by which both programs match devices says so, or when
// it keeps its name in its folder. A registration server or group id is
// known by the names of its folders from the root. A record either
// program removed is removed (a change of it by the other does not bring
// it back); one this program added is added under its parent (or the root
// when the parent is gone); in one it changed, each field it changed takes
// its value and every other field keeps theirs (saved passwords masked
// again when their record's MAC is the other side's; a folder given an
// identity on both sides keeps theirs, written first). The records come out
// in tree order, numbered afresh; the header is theirs with the new counts.
// Empty when an image is not a whole header.
//
// A folder this program deleted, renamed, moved or put a record into is
// matched in theirs only with certainty: by its identity, its path, or what
// it holds. Where only a guess would pair it with a folder of theirs
// (another name, no identity: the other program may have deleted it and
// made that one beside it), what was done to it is not done to theirs, a
// record moved into it stays where theirs has it, and its name goes to
// `undone`, for the person to be told.
std::vector<uint8_t> MergeTreeFileImages(const std::vector<uint8_t>& base, const std::vector<uint8_t>& ours,
    const std::vector<uint8_t>& theirs, TheirRemovals removals = TheirRemovals::Hold,
    std::vector<std::string>* undone = nullptr);
