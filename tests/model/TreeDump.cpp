// Prints the records of a tree file, one a line, for the two-process model
// test to compare with what a person did: each record's path of folder
// names from the branch root, then its fields, tab-separated. The texts
// are printed with their bytes as they are (tabs and line ends escaped).
//
// usage: tree_dump FILE
// exit 0 with the lines; 2 when the file is missing, 3 when it cannot be
// read or is not of the current format.
#include "platform/base/FileIo.h"
#include "treefile/TreeFileRecords.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{

std::string Escaped(const char* text, size_t room)
{
    std::string out;
    for (size_t i = 0; i < room && text[i]; ++i) {
        const char c = text[i];
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string Password(const PASSWORD_ENTRY& entry)
{
    return Escaped(entry.szUser, sizeof entry.szUser) + ":"
        + Escaped(reinterpret_cast<const char*>(entry.byPassword), sizeof entry.byPassword);
}

std::string Dotted(uint32_t address)
{
    char text[20];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, (address >> 16) & 255,
        (address >> 8) & 255, address & 255);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tree_dump FILE\n");
        return 1;
    }
    std::vector<uint8_t> bytes;
    switch (ReadFileBytes(argv[1], bytes)) {
    case FileReadResult::Read:
        break;
    case FileReadResult::Missing:
        return 2;
    case FileReadResult::Unreadable:
        return 3;
    }
    if (bytes.size() < TREE_FILE_HEADER_SIZE) {
        std::printf("header\tempty\n");
        return 0;
    }
    const TREE_FILE_HEADER header = DecodeTreeFileHeader(bytes.data());
    if (header.dwVersion != TREE_FILE_VERSION || header.dwNodeSize != FILE_NODE_SIZE)
        return 3;
    std::printf("header\tnodes=%u\tyem=%u\n", header.dwNodeCount, header.dwYemNodeCount);
    for (int slot = 0; slot < LAST_CAM_SLOTS; ++slot)
        std::printf("last\t%d\t%u\t%s\n", slot, header.lastCam[slot].dwId,
            Escaped(header.lastCam[slot].szSerial, sizeof header.lastCam[slot].szSerial).c_str());
    std::map<uint32_t, std::string> paths; // by record id
    size_t at = TREE_FILE_HEADER_SIZE;
    for (uint32_t i = 0; i < header.dwNodeCount && at < bytes.size(); ++i, at += FILE_NODE_SIZE) {
        const size_t size = std::min<size_t>(FILE_NODE_SIZE, bytes.size() - at);
        if (IsDroppedRecord(bytes.data() + at, size))
            continue;
        FILE_NODE node;
        DecodeFileNode(bytes.data() + at, size, &node, SETUP_RECORDS);
        const auto parent = paths.find(node.dwParentId);
        const std::string path = (node.dwParentId == 0           ? std::string()
                                         : parent == paths.end() ? std::string("?orphan?/")
                                                                 : parent->second + "/")
            + Escaped(node.szName, sizeof node.szName);
        paths[node.dwId] = path;
        if (node.bFolder) {
            std::printf("folder\t%s\n", path.c_str());
            continue;
        }
        std::string tableA, tableB;
        for (int e = 0; e < PASSWORD_TABLE_ENTRIES; ++e) {
            if (node.tableA[e].szUser[0])
                tableA += (tableA.empty() ? "" : ",") + Password(node.tableA[e]);
            if (node.tableB[e].szUser[0])
                tableB += (tableB.empty() ? "" : ",") + Password(node.tableB[e]);
        }
        char mac[20];
        std::snprintf(mac, sizeof mac, "%02x:%02x:%02x:%02x:%02x:%02x", node.item.byMac[0],
            node.item.byMac[1], node.item.byMac[2], node.item.byMac[3], node.item.byMac[4],
            node.item.byMac[5]);
        std::printf(
            "device\t%s\tip=%s\taddress=%s\tserial=%s\tmac=%s\tports=%u/%u/%u\tlogin=%s\ta=%s\tb=%s\tid=%u\n",
            path.c_str(), Dotted(node.item.dwIpAddress).c_str(),
            Escaped(node.szAddress, sizeof node.szAddress).c_str(),
            Escaped(node.item.szSerial, sizeof node.item.szSerial).c_str(), mac, node.dwHttpPort,
            node.dwStreamPort, node.dwConfigPort, Password(node.login).c_str(), tableA.c_str(),
            tableB.c_str(), node.dwId);
    }
    return 0;
}
