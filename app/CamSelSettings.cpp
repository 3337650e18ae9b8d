/*
 * Loads the install folder and the last-shown family from the settings store under
 * HKEY_LOCAL_MACHINE. From that folder it derives one tree-file path per family into fixed-size
 * global buffers. ReadCamSelSettings must run before anything reads g_szInstallDir or
 * g_TreeFilePaths. It also keeps, for MissingInstallFolder, a folder that it could neither fit nor
 * create. WriteLastTreeNo stores the family back and does nothing when the key cannot be opened
 * for writing.
 */
#include "app/CamSelSettings.h"

#include "codecs/ByteOrder.h"
#include "devtree/TreeFilePaths.h"
#include "platform/base/FileIo.h"
#include "platform/base/Settings.h"

#include <cstring>
#include <string>

char g_szInstallDir[MAX_PATH];
char g_TreeFilePaths[5][MAX_PATH];

namespace
{
// Owns the text behind MissingInstallFolder's pointer, which stays valid until the next
// ReadCamSelSettings.
std::string g_missingInstallDir;
} // namespace

namespace
{

void CopyPath(char* target, const std::string& path)
{
    CopyFixedText(target, MAX_PATH, path.c_str(), path.size());
}

} // namespace

DWORD ReadCamSelSettings()
{
    std::memset(g_szInstallDir, 0, sizeof g_szInstallDir);
    DWORD lastFamily = 0;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, CAMSEL_SETTINGS_KEY, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        DWORD size = 0;
        if (RegQueryValueEx(key, "InstallDir", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS
            && size > 0) {
            char folder[MAX_PATH] = {};
            // One byte is held back, so the zeroed buffer keeps a terminator even when the stored
            // string has none.
            DWORD read = sizeof folder - 1;
            DWORD type = 0;
            if (RegQueryValueEx(key, "InstallDir", nullptr, &type, reinterpret_cast<LPBYTE>(folder), &read)
                    == ERROR_SUCCESS
                && type == REG_SZ)
                CopyFixedText(g_szInstallDir, sizeof g_szInstallDir, folder, sizeof folder);
        }
        DWORD value = 0;
        DWORD size4 = sizeof value;
        DWORD type = 0;
        // Accepted only as a 4-byte REG_DWORD; any other type or size leaves the family at 0.
        if (RegQueryValueEx(key, "LastTreeNo", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size4)
                == ERROR_SUCCESS
            && type == REG_DWORD && size4 == sizeof value)
            lastFamily = value;
        RegCloseKey(key);
    }
    // A store that could not be written at the first start lacks the
    // value; the tree files are then still where the program keeps them,
    // never in the folder it was started from.
    std::string folder = g_szInstallDir;
    if (folder.empty())
        folder = GetInstallFolder().GetString();
    g_missingInstallDir.clear();
    std::memset(g_szInstallDir, 0, sizeof g_szInstallDir);
    // The folder must fit with its terminator (fewer than MAX_PATH characters) and exist or be
    // made. Otherwise g_szInstallDir stays zeroed and the paths below are built from an empty
    // folder.
    if (folder.size() < sizeof g_szInstallDir && CreateFolders(folder))
        CopyPath(g_szInstallDir, folder);
    else
        g_missingInstallDir = folder;
    // Every family's path is rebuilt on each call from the folder just settled.
    for (int family = 0; family < TREE_FAMILY_COUNT; ++family)
        CopyPath(g_TreeFilePaths[family], TreeFilePath(g_szInstallDir, family));
    return lastFamily;
}

const char* MissingInstallFolder()
{
    return g_missingInstallDir.c_str();
}

void WriteLastTreeNo(DWORD family)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, CAMSEL_SETTINGS_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE,
            KEY_ALL_ACCESS, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return;
    RegSetValueEx(key, "LastTreeNo", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&family), sizeof family);
    RegCloseKey(key);
}
