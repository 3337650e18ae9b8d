// The device records of a tree file's lists by where they stand.
#pragma once

#include "explorer/TreeFile.h"

#include <cstdint>
#include <map>
#include <string>

namespace explorer_test
{

// The device records by "<folder>/<name>" (by the folders' names: a save
// numbers the records again).
inline std::map<std::string, FILE_NODE> DevicesByPath(const morrik::TreeFileLists& lists)
{
    std::map<uint32_t, std::string> folders;
    std::map<std::string, FILE_NODE> devices;
    for (const FILE_NODE& node : lists.nodes) {
        const std::string path = (node.dwParentId ? folders[node.dwParentId] + "/" : "") + node.szName;
        if (node.bFolder)
            folders[node.dwId] = path;
        else
            devices[path] = node;
    }
    return devices;
}

} // namespace explorer_test
