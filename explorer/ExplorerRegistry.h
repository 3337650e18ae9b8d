// What the explorers keep in the registry: the install folder, which
// places their tree files, and the tree last shown.
#pragma once

#include "morrikExport.h"

#include <string>

namespace morrik
{

// Reads "InstallDir" into the tree-file paths and gives "LastTreeNo_Pb_Mon"
// (0 when absent or unreadable). Without the value the host's install
// folder is taken; a folder that is not there and cannot be made leaves
// the tree without a file.
MORRIK_EXPORT int OpenExplorerRegistry();
// The folder OpenExplorerRegistry looked for and did not find; empty when
// it found it.
MORRIK_EXPORT std::string MissingInstallFolder();
// Writes the tree number back to "LastTreeNo_Pb_Mon"; nothing when the key
// cannot be opened.
MORRIK_EXPORT void WriteLastTree(int tree);

} // namespace morrik
