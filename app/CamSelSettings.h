// What the device-selection view keeps in the settings store under
// "SOFTWARE\Halvern\Pellmoor": the install folder with the tree-file paths
// formed from it, and the last family shown.
#pragma once

#include "platform/base/Types.h"

constexpr const char* CAMSEL_SETTINGS_KEY = "SOFTWARE\\Halvern\\Pellmoor";

// The install folder: "InstallDir", or the program's own install folder
// when the store could not record it; empty when the folder is not there
// and cannot be made.
extern char g_szInstallDir[MAX_PATH];
// One path per family: the install folder and the family's file name, or
// empty (no file) when there is no folder.
extern char g_TreeFilePaths[5][MAX_PATH];

// Reads "InstallDir" into the globals above and gives "LastTreeNo" (0 when
// absent).
DWORD ReadCamSelSettings();
// The folder ReadCamSelSettings looked for and did not find, empty when it
// found it.
const char* MissingInstallFolder();
// Stores the family shown as "LastTreeNo".
void WriteLastTreeNo(DWORD family);
