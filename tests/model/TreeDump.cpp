// Prints the records of a tree file, one a line, for the two-process model
// test to compare with what a person did: each record's path of folder
// names from the branch root, then its fields, tab-separated. The texts
// are printed with their bytes as they are (tabs and line ends escaped).
//
// With --write it makes a new file of the device lines on its input, in
// the fields it prints (name, ip, serial, mac, ports, login, a, b; one
// account a table), and of its folder lines (a name), each directly under
// the branch root: a person's saved tree that the programs start on, its
// folders without identities, as older builds wrote them.
//
// usage: tree_dump FILE | tree_dump --write FILE < LINES
// exit 0 with the lines; 2 when the file is missing, 3 when it cannot be
// read or is not of the current format; 4 when it could not be written.
#include "platform/base/FileIo.h"
#include "treefile/TreeFileRecords.h"
#include "treefile/TreeFileStore.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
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

void PutAccount(PASSWORD_ENTRY& entry, const std::string& text)
{
    const size_t colon = text.find(':');
    const std::string user = text.substr(0, colon);
    const std::string password = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    std::snprintf(entry.szUser, sizeof entry.szUser, "%s", user.c_str());
    std::memcpy(entry.byPassword, password.data(), std::min(password.size(), sizeof entry.byPassword - 1));
}

int Write(const char* path)
{
    std::vector<FILE_NODE> nodes;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        std::string field;
        if (!std::getline(fields, field, '\t') || (field != "device" && field != "folder"))
            continue;
        FILE_NODE node {};
        node.bFolder = field == "folder";
        node.dwId = uint32_t(nodes.size() + 1);
        std::getline(fields, field, '\t');
        std::snprintf(node.szName, sizeof node.szName, "%s", field.c_str());
        while (std::getline(fields, field, '\t')) {
            const std::string key = field.substr(0, field.find('=')), value = field.substr(key.size() + 1);
            unsigned a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
            if (key == "ip" && std::sscanf(value.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d) == 4) {
                node.item.dwIpAddress = a << 24 | b << 16 | c << 8 | d;
                std::snprintf(node.szAddress, sizeof node.szAddress, "%s", value.c_str());
            } else if (key == "serial") {
                std::snprintf(node.item.szSerial, sizeof node.item.szSerial, "%s", value.c_str());
            } else if (key == "mac"
                && std::sscanf(value.c_str(), "%x:%x:%x:%x:%x:%x", &a, &b, &c, &d, &e, &f) == 6) {
                const unsigned mac[6] = { a, b, c, d, e, f };
                for (int i = 0; i < 6; ++i)
                    node.item.byMac[i] = uint8_t(mac[i]);
            } else if (key == "ports") {
                std::sscanf(
                    value.c_str(), "%u/%u/%u", &node.dwHttpPort, &node.dwStreamPort, &node.dwConfigPort);
            } else if (key == "login") {
                PutAccount(node.login, value);
            } else if (key == "a") {
                PutAccount(node.tableA[0], value);
            } else if (key == "b") {
                PutAccount(node.tableB[0], value);
            }
        }
        nodes.push_back(node);
    }
    const std::vector<uint8_t> bytes = BuildTreeFileBytesOf(
        NewTreeFileHeader(), nodes.size(), 0, SETUP_RECORDS,
        [&](const auto& put) {
            for (const FILE_NODE& node : nodes)
                put(node);
        },
        [](const auto&) {});
    return WriteNewFile(path, bytes.data(), bytes.size()) ? 0 : 4;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0)
        return Write(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tree_dump FILE | tree_dump --write FILE < LINES\n");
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
