// Where Setup's tree files live: one file per device family in the install
// folder (the names and paths are the tree file's own, treefile/TreeFileStore.h).
#pragma once

#include "treefile/TreeFileStore.h"
