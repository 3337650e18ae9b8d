// A tree file that no program can read is never deleted: it is moved aside,
// beside the tree file, under a name that says why, so that the person (or
// support) can still look at it; the tree then starts from a new file.
// A tree file that is a symbolic link stays one: the file it links to is
// kept aside, beside that file, and later saves go on through the link.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Renames the file `treePath` names to "<file>.unreadable" (or
// "<file>.unreadable-2", -3 ... when that is taken: an earlier one is never
// replaced). Gives the new path; empty when the file could not be moved (it
// then stays as it is).
std::string MoveTreeFileAside(const std::string& treePath);

// The same keeping aside, with `readable` (what could be read of the file)
// in its place: a tree file is there at every moment (ReplaceFileKeeping),
// so that a program ended between the two steps leaves the damaged file,
// not none. Gives where the damaged file is kept; empty when nothing
// changed.
std::string KeepTreeFileAside(const std::string& treePath, const std::vector<uint8_t>& readable);

// The copies kept aside beside the file `treePath` names, by path.
std::set<std::string> KeptTreeFileCopies(const std::string& treePath);
// When no tree file is there but copies of it were kept aside (the program
// ended as it kept one, or the person moved the file away): the copy kept
// last, for the person to be told at start. Else empty.
std::string KeptCopyInPlaceOfTreeFile(const std::string& treePath);
