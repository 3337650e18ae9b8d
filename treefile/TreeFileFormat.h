// The bytes of a tree file, in one place for every program that reads or
// writes it (Setup's device tree, the explorer's, the merge, the upgrade).
//
// A file is one header, then the header's count of device and folder
// records, then its count of registration-server and group-id records, all
// little-endian. Versions 0x01000000 to 0x01000002 lay the device records
// out otherwise (the Old* offsets); the upgrade brings them to the current
// version.
#pragma once

#include <algorithm>
#include <cstdint>

constexpr uint32_t TREE_FILE_VERSION = 0x01000003;
constexpr uint32_t TREE_FILE_VERSION_0 = 0x01000000;
constexpr uint32_t TREE_FILE_VERSION_1 = 0x01000001;
constexpr uint32_t TREE_FILE_VERSION_2 = 0x01000002;
constexpr uint32_t TREE_FILE_HEADER_SIZE = 132;
constexpr uint32_t FILE_NODE_SIZE = 1052;
constexpr uint32_t FILE_YEM_NODE_SIZE = 164;
// Last-device entries of the header; entries of each password table.
constexpr int LAST_CAM_SLOTS = 3;
constexpr int PASSWORD_TABLE_ENTRIES = 10;
// The configuration port that the upgrade from version 1 gives every device.
constexpr uint32_t TREE_FILE_OLD_CONFIG_PORT = 8405;

// Whether `bytes` past the records a header counts can be whole records
// that its counts left out: any number of device records of `nodeSize`
// and of registration-server records of `yemSize` bytes (a size of 0 is
// no record). Bytes that cannot (a few stray bytes, the 512 zeros a
// copying or syncing tool padded the file with) are no records: the file
// holds what its counts say, and those bytes are left as they are.
constexpr bool CanBeWholeRecords(uint64_t bytes, uint32_t nodeSize, uint32_t yemSize)
{
    const uint64_t large = std::max(nodeSize, yemSize);
    const uint64_t small = std::min(nodeSize, yemSize);
    if (!large)
        return bytes == 0;
    if (!small)
        return bytes % large == 0;
    // Of the larger records fewer than `small` are enough to try: `small`
    // of them are as many bytes as `large` of the smaller.
    for (uint64_t n = 0; n < small && n * large <= bytes; ++n)
        if ((bytes - n * large) % small == 0)
            return true;
    return false;
}

namespace TreeFileOffset
{
// The header.
constexpr uint32_t Version = 0;
constexpr uint32_t HeaderSize = 4;
constexpr uint32_t LastCam = 8; // three entries of LastCamSize bytes
constexpr uint32_t LastCamSize = 36;
constexpr uint32_t NodeSize = 116;
constexpr uint32_t NodeCount = 120;
constexpr uint32_t YemNodeSize = 124;
constexpr uint32_t YemNodeCount = 128;

// A last-device entry: record id, serial number, MAC, two bytes of padding.
constexpr uint32_t LastCamId = 0;
constexpr uint32_t LastCamSerial = 4;
constexpr uint32_t LastCamMac = 28;

// A device or folder record. A folder carries meaning up to the address
// text only.
constexpr uint32_t Id = 0;
constexpr uint32_t ParentId = 4;
constexpr uint32_t Name = 8;
constexpr uint32_t NameSize = 48;
constexpr uint32_t TreeWord = 56;
constexpr uint32_t Folder = 58;
constexpr uint32_t LookupFlag = 59;
constexpr uint32_t LookupHost = 60; // 64-byte text
constexpr uint32_t Lookup = 124; // lookup settings: the group id, four 32-bit words
constexpr uint32_t GroupRest = 140; // 16 bytes, the rest of the group settings
constexpr uint32_t Item = 156; // the key: serial, IPv4 number, MAC
constexpr uint32_t Serial = 156;
constexpr uint32_t SerialSize = 24;
constexpr uint32_t IpAddress = 180;
constexpr uint32_t Mac = 184;
constexpr uint32_t Address = 190; // 128-byte text
constexpr uint32_t AddressSize = 128;
constexpr uint32_t Login = 318; // 32 bytes: user name, masked password
constexpr uint32_t TableA = 350; // 10 entries of 32 bytes
constexpr uint32_t TableB = 670;
constexpr uint32_t HttpPort = 992;
constexpr uint32_t StreamPort = 996;
constexpr uint32_t ConfigPort = 1000;
constexpr uint32_t Model = 1004; // 16-byte text
constexpr uint32_t FirmwareVersion = 1020; // 32-byte text

// A device record of versions 0 to 2: the same up to the MAC, then a
// 24-byte address text and everything after it earlier.
constexpr uint32_t OldAddressSize = 24;
constexpr uint32_t OldLogin = 214;
constexpr uint32_t OldTableA = 246;
constexpr uint32_t OldTableB = 566;
constexpr uint32_t OldHttpPort = 888; // HTTP, streaming (and from version 2) configuration port
constexpr uint32_t OldConfigPort = 896; // version 2
constexpr uint32_t OldModel = 900; // version 2
constexpr uint32_t OldFirmwareVersion = 916; // version 2
constexpr uint32_t OldFirmwareVersionEnd = 948;

// A registration-server or group-id record.
constexpr uint32_t YemWord = 56;
constexpr uint32_t YemTransient = 58;
constexpr uint32_t YemServerFlag = 59;
constexpr uint32_t YemGroupFlag = 60;
constexpr uint32_t YemServerAddress = 61; // 64-byte text
constexpr uint32_t YemRegId = 125; // 16 bytes: registration id or group id
constexpr uint32_t YemRegPassword = 141; // 16 bytes
constexpr uint32_t YemKept = 157; // the bytes after it carry nothing the trees keep
constexpr uint32_t YemOldConfigPort = 160; // from version 2 on
}
