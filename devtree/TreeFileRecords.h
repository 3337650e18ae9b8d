// Records of the device tree file and their byte layout.
//
// A tree file is one TREE_FILE_HEADER, then dwNodeCount FILE_NODE records,
// then dwYemNodeCount FILE_YEM_NODE records, all little-endian. In memory the
// records hold their passwords in clear; the codecs mask them with the
// record's own MAC on the way to the file and unmask them on the way back.
#pragma once

#include "treefile/PasswordMask.h"
#include "treefile/TreeFileFormat.h"

#include <cstddef>
#include <cstdint>

// One remembered last device of the header.
struct LastCamInfo {
    uint32_t dwId; // record id of the device
    char szSerial[24];
    uint8_t byMac[6];
};

struct TREE_FILE_HEADER {
    uint32_t dwVersion;
    uint32_t dwHeaderSize;
    LastCamInfo lastCam[LAST_CAM_SLOTS];
    uint32_t dwNodeSize;
    uint32_t dwNodeCount;
    uint32_t dwYemNodeSize;
    uint32_t dwYemNodeCount;
};

// The key by which a record is matched to a device.
struct FileItemType {
    char szSerial[24];
    uint32_t dwIpAddress; // a.b.c.d = a·2^24 + b·2^16 + c·2^8 + d
    uint8_t byMac[6];
    bool operator==(const FileItemType&) const = default;
};

// A saved login: user name and password (in clear in memory).
struct PASSWORD_ENTRY {
    uint8_t byUser[16]; // text; empty (first byte 0) = no entry
    uint8_t byPassword[16];
    bool operator==(const PASSWORD_ENTRY&) const = default;
};

// One folder or device of the "My DVR" branch.
struct FILE_NODE {
    uint32_t dwId; // 1-based, in save order
    uint32_t dwParentId; // 0 = directly under the branch root
    char szName[48];
    uint16_t wTreeWord;
    uint8_t bFolder;
    uint8_t bLookup; // address looked up by name on a registration server
    char szLookupHost[64];
    uint32_t dwLookup[4];
    // Device fields; a folder is written with all of them zero.
    FileItemType item;
    char szAddress[128]; // host name or dotted address
    PASSWORD_ENTRY login;
    PASSWORD_ENTRY tableA[PASSWORD_TABLE_ENTRIES];
    PASSWORD_ENTRY tableB[PASSWORD_TABLE_ENTRIES];
    uint32_t dwHttpPort;
    uint32_t dwStreamPort;
    uint32_t dwConfigPort;
    char szModel[16];
    char szVersion[32]; // firmware version text
    // Field by field: the padding inside is no part of the record.
    bool operator==(const FILE_NODE&) const = default;
};

// One registration server or group id of the registration-server branch.
struct FILE_YEM_NODE {
    uint32_t dwId;
    uint32_t dwParentId;
    char szName[48];
    uint16_t wWord;
    uint8_t bTransient; // never saved
    uint8_t bServer;
    uint8_t bGroupId;
    char szServerAddress[64];
    uint8_t byRegId[16]; // registration id (server) or group id (group node)
    uint8_t byRegPassword[16];
};

// The header of a new, empty tree file.
TREE_FILE_HEADER NewTreeFileHeader();

// Codecs. Encoders write exactly the record's size at `out`; decoders read
// from `size` bytes at most (missing bytes read as zero).
void EncodeTreeFileHeader(const TREE_FILE_HEADER& header, uint8_t* out);
// One last-device entry, 36 bytes at `out`.
void EncodeLastCamInfo(const LastCamInfo& entry, uint8_t* out);
void DecodeTreeFileHeader(const uint8_t* data, size_t size, TREE_FILE_HEADER* header);
// Masks the passwords with the record's MAC; writes a folder's device fields
// as zero.
void EncodeFileNode(const FILE_NODE& node, uint8_t* out);
// Keeps what the load keeps: the reserved bytes are dropped, a folder's
// device fields are not read, the passwords come back in clear. The node
// may lie over the record's own bytes, at or before them.
void DecodeFileNode(const uint8_t* data, size_t size, FILE_NODE* node);
void EncodeFileYemNode(const FILE_YEM_NODE& node, uint8_t* out);
void DecodeFileYemNode(const uint8_t* data, size_t size, FILE_YEM_NODE* node);
// The key fields of a record (offsets 156 to 189) and its address text, as
// they lie in the file; `size` bytes of the record are there.
FileItemType DecodeFileItemType(const uint8_t* record, size_t size, char (*address)[128] = nullptr);
