/*
 * Builds synthetic device data for the tree-file benchmarks. FillLists appends one record per
 * device to a CTreeFileLists, optionally under a folder record for each group of
 * DEVICES_PER_FOLDER devices. VaryDevices then rewrites the device records with pseudo-random but
 * repeatable fields. SavedSize gives the file size those lists should occupy. KnownReply and
 * NewReply build discovery replies for a listed device or an unlisted one. TempFolder owns a
 * scratch directory for the length of its life.
 */
#include "TreeBenchData.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

namespace bench_tree
{

namespace
{

// Only the low 24 bits of n are used, so n = 0x010203 with first 0x1a gives 00:1a:2b:01:02:03.
void MacOf(uint32_t n, uint8_t first, uint8_t mac[6])
{
    const uint8_t bytes[6] = { 0x00, first, 0x2b, uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n) };
    std::memcpy(mac, bytes, 6);
}

FILE_NODE DeviceRecord(uint32_t n)
{
    FILE_NODE node {};
    std::snprintf(node.szName, sizeof node.szName, "DVR %05u", n);
    std::snprintf(node.item.szSerial, sizeof node.item.szSerial, "SN%08u", n);
    node.item.dwIpAddress = 0x0A000000 | n;
    MacOf(n, 0x1a, node.item.byMac);
    std::snprintf(
        node.szAddress, sizeof node.szAddress, "10.%u.%u.%u", (n >> 16) & 255, (n >> 8) & 255, n & 255);
    std::memcpy(node.login.szUser, "admin", 5);
    std::memcpy(node.login.byPassword, "password", 8);
    for (int i = 0; i < PASSWORD_TABLE_ENTRIES; ++i) {
        std::snprintf(node.tableA[i].szUser, sizeof node.tableA[i].szUser, "user%d", i);
        std::memcpy(node.tableA[i].byPassword, "0123456789abcdef", 16);
    }
    node.dwHttpPort = 8001;
    node.dwStreamPort = 8105;
    node.dwConfigPort = 8405;
    std::strcpy(node.szModel, "DVR-16");
    std::strcpy(node.szVersion2, "2.3.1");
    return node;
}

} // namespace

void FillLists(CTreeFileLists& lists, int devices, bool folders)
{
    uint32_t id = 0;
    uint32_t parent = 0;
    for (int n = 0; n < devices; ++n) {
        // Each folder takes the next id before its devices do, and every later device records it
        // as parent until the next folder. Without folders, parent stays 0.
        if (folders && n % DEVICES_PER_FOLDER == 0) {
            FILE_NODE folder {};
            folder.dwId = ++id;
            folder.bFolder = 1;
            std::snprintf(folder.szName, sizeof folder.szName, "Site %04d", n / DEVICES_PER_FOLDER);
            lists.AllocLlist(folder);
            parent = folder.dwId;
        }
        FILE_NODE node = DeviceRecord(uint32_t(n));
        node.dwId = ++id;
        node.dwParentId = parent;
        lists.AllocLlist(node);
    }
}

void VaryDevices(CTreeFileLists& lists)
{
    static const char* const models[] = { "DVR-4", "DVR-8", "DVR-16", "NVR-32", "HD-4S", "HD-16X", "IPC-2M" };
    static const char* const versions[] = { "2.3.1", "2.4.0", "3.0.12", "3.1.2b", "1.9.8" };
    // The fixed seed makes every run produce the same varied records.
    std::mt19937 random(20261213);
    auto text = [&](char* field, size_t size, size_t length) {
        // At most size - 1 characters are written, so the byte left zeroed by the memset before
        // each call ends the string.
        for (size_t i = 0; i < length && i + 1 < size; ++i)
            field[i] = char('a' + random() % 26);
    };
    for (tagLinkedListNode* p = lists.m_pHead; p; p = p->pNext) {
        FILE_NODE& node = p->node;
        if (node.bFolder)
            continue;
        const uint32_t r = uint32_t(random());
        std::memset(node.szName, 0, sizeof node.szName);
        text(node.szName, sizeof node.szName, 6 + r % 20);
        node.item.dwIpAddress = uint32_t(random());
        MacOf(uint32_t(random()), uint8_t(r >> 8), node.item.byMac);
        std::snprintf(node.szAddress, sizeof node.szAddress, "%u.%u.%u.%u", r & 255, (r >> 8) & 255,
            (r >> 16) & 255, r >> 24);
        std::memset(node.login.byPassword, 0, sizeof node.login.byPassword);
        text(reinterpret_cast<char*>(node.login.byPassword), sizeof node.login.byPassword, 4 + r % 11);
        node.dwHttpPort = 80 + random() % 9000;
        node.dwStreamPort = 8000 + random() % 200;
        node.dwConfigPort = 8400 + random() % 100;
        std::snprintf(node.szModel, sizeof node.szModel, "%s", models[r % 7]);
        std::snprintf(node.szVersion2, sizeof node.szVersion2, "%s", versions[(r >> 4) % 5]);
    }
}

size_t SavedSize(int devices, bool folders)
{
    // Rounds up, matching FillLists, which starts a folder at each multiple of DEVICES_PER_FOLDER,
    // including device 0.
    const int folderCount = folders ? (devices + DEVICES_PER_FOLDER - 1) / DEVICES_PER_FOLDER : 0;
    return TREE_FILE_HEADER_SIZE + size_t(devices + folderCount) * FILE_NODE_SIZE;
}

RES_DISCOVER_OVEL KnownReply(uint32_t n, const char* model)
{
    RES_DISCOVER_OVEL reply {};
    // The reply is built from DeviceRecord, so its serial, address and MAC match record n as
    // FillLists wrote it, not as VaryDevices altered it.
    const FILE_NODE rec = DeviceRecord(n);
    std::snprintf(reply.model, sizeof reply.model, "%s", model);
    std::snprintf(reply.version2, sizeof reply.version2, "%s", rec.szVersion2);
    std::memcpy(reply.serial, rec.item.szSerial, sizeof reply.serial);
    reply.ipAddress = rec.item.dwIpAddress;
    std::memcpy(reply.mac, rec.item.byMac, 6);
    return reply;
}

RES_DISCOVER_OVEL NewReply(uint32_t n)
{
    RES_DISCOVER_OVEL reply {};
    std::snprintf(reply.model, sizeof reply.model, "DVR-8");
    std::snprintf(reply.serial, sizeof reply.serial, "NW%08u", n);
    // The 0x0B prefix, the 0x2c MAC byte and the "NW" serial keep these replies apart from
    // DeviceRecord's 0x0A, 0x1a and "SN".
    reply.ipAddress = 0x0B000000 | (n & 0xFFFFFF);
    MacOf(n, 0x2c, reply.mac);
    return reply;
}

TempFolder::TempFolder()
{
    char pattern[] = "/tmp/bench-tree-XXXXXX";
    dir = mkdtemp(pattern);
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(dir, ec);
}

} // namespace bench_tree
