// A tree file that no program can read is never deleted: it is moved aside,
// beside the tree file, under a name that says why, so that the person (or
// support) can still look at it; the tree then starts from a new file.
#pragma once

#include <string>

// Renames `treePath` to "<treePath>.unreadable" (or "<treePath>.unreadable-2",
// -3 ... when that is taken: an earlier one is never replaced). Gives the new
// path; empty when the file could not be moved (it then stays as it is).
std::string MoveTreeFileAside(const std::string& treePath);
