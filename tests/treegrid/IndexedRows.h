// Row data and nodes of the least kind the device index files, for its
// test and its benchmark.
#pragma once

#include "treegrid/DeviceIndex.h"

#include <cstdint>
#include <vector>

namespace indexed
{

struct Info {
    bool m_bFolder = false;
    uint8_t m_byMac[6] = {};
    char m_szSerial[24] = {};
    uint32_t m_dwIp = 0;
    uint32_t m_dwConfigPort = 0;
};

inline bool DeviceKeysOf(const Info& info, DeviceKeys* keys)
{
    return DeviceKeys::OfRow(info, info.m_dwIp, keys);
}

struct Node {
    Info* m_lpNodeInfo = nullptr;
    std::vector<Node*> m_listChild;
};

} // namespace indexed
