// The records of a tree file as both programs hold them in memory, and
// their codec.
//
// In memory the records hold their passwords in clear; the codec masks
// them with the record's own MAC on the way to the file and unmasks them on
// the way back. Setup's device tree and the explorer's write the same
// bytes but for a few fields; what each writes and keeps of those is its
// RecordRules, below.
#pragma once

#include "treefile/TreeFileFormat.h"

#include <cstddef>
#include <cstdint>

// One remembered last device of the header.
struct LastCamInfo {
    uint32_t dwId; // record id of the device; 0 none (the explorer: -1 when none matched)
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
    char szSerial[24]; // fills the field: no terminator when 24 characters long
    uint32_t dwIpAddress; // a.b.c.d = a·2^24 + b·2^16 + c·2^8 + d
    uint8_t byMac[6];
    // Field by field: the padding after the MAC is no part of the key.
    bool operator==(const FileItemType&) const = default;
};

// A saved login: user name and password (in clear in memory). An empty
// user name marks an unused entry; in a table it ends the table.
struct PASSWORD_ENTRY {
    char szUser[16];
    uint8_t byPassword[16];
    bool operator==(const PASSWORD_ENTRY&) const = default;
};

// One folder or device of the "My DVR" branch.
struct FILE_NODE {
    uint32_t dwId; // 1-based, in save order (the explorer: pre-order number)
    uint32_t dwParentId; // 0 = directly under the branch root
    char szName[48];
    uint16_t wKept; // a folder's lasting identity (FolderIdentity.h), 0 none; a device's kept as read
    uint8_t bFolder;
    uint8_t bLookup; // address looked up by name on a registration server
    char szLookupHost[64];
    uint32_t dwLookup[4]; // lookup settings (the explorer: the group id text)
    // Device fields; a folder keeps none of them.
    FileItemType item;
    char szAddress[128]; // host name or dotted address
    PASSWORD_ENTRY login;
    PASSWORD_ENTRY tableA[PASSWORD_TABLE_ENTRIES]; // the explorer's service-1 accounts
    PASSWORD_ENTRY tableB[PASSWORD_TABLE_ENTRIES]; // the explorer's service-2 accounts
    uint32_t dwHttpPort; // the explorer's service-2 port
    uint32_t dwStreamPort; // the explorer's service-1 port
    uint32_t dwConfigPort;
    char szModel[16];
    char szVersion2[32]; // the discovery record's second version text
    // The rest of the group settings. In the file they lie before the
    // item; here they come last, so that every other field lies at or
    // before its place in the record and a record decodes in place.
    uint8_t byGroupRest[16];
    // Field by field, so that padding never reads as a change.
    bool operator==(const FILE_NODE&) const = default;
};

// One registration server or group id of the registration-server branch.
struct FILE_YEM_NODE {
    uint32_t dwId;
    uint32_t dwParentId;
    char szName[48];
    uint16_t wKept;
    uint8_t bTransient; // Setup never saves such a node; the explorer keeps its row's lookup flag here
    uint8_t bServer;
    uint8_t bGroupId;
    char szServerAddress[64];
    uint8_t byRegId[16]; // registration id (server) or group id text (group node)
    uint8_t byRegPassword[16];
};

// What a program writes and keeps of the fields where the two differ.
struct RecordRules {
    bool groupRest; // bytes 140 to 155 kept and written, else read and written as zero
    bool folderAddress; // a folder record carries its address text
    uint32_t addressRoom; // bytes of the address text written
    // Serial number, model and version as they lie, bytes after a NUL and
    // all; else texts, cut at their terminator.
    bool wholeFields;
};
constexpr RecordRules SETUP_RECORDS { false, false, TreeFileOffset::AddressSize - 1, false };
// The explorer writes only the first 24 bytes of the address text, as
// the files of version 2 held it.
constexpr RecordRules EXPLORER_RECORDS { true, true, TreeFileOffset::OldAddressSize, true };

// The header of a new, empty tree file.
TREE_FILE_HEADER NewTreeFileHeader();
void EncodeTreeFileHeader(const TREE_FILE_HEADER& header, uint8_t out[TREE_FILE_HEADER_SIZE]);
TREE_FILE_HEADER DecodeTreeFileHeader(const uint8_t in[TREE_FILE_HEADER_SIZE]);
// One last-device entry, LastCamSize bytes at `out`.
void EncodeLastCamInfo(const LastCamInfo& entry, uint8_t* out);

// Writes FILE_NODE_SIZE bytes: texts cut (the name on a character
// boundary), passwords masked, a table's entries up to the first without
// a user name; a folder without its device fields. Bytes without data are
// zero.
void EncodeFileNode(const FILE_NODE& node, uint8_t* out, const RecordRules& rules);
// Reads `size` bytes at most (missing bytes read as zero): texts come back
// terminated within their fields, passwords in clear, a folder without
// device fields. The node may lie over the record's own bytes, at or before
// them.
void DecodeFileNode(const uint8_t* data, size_t size, FILE_NODE* node, const RecordRules& rules);
void EncodeFileYemNode(const FILE_YEM_NODE& node, uint8_t out[FILE_YEM_NODE_SIZE]);
// Reads `size` bytes at most (missing bytes read as zero).
void DecodeFileYemNode(const uint8_t* data, size_t size, FILE_YEM_NODE* node);

// A folder record with an empty name, which both readers drop.
bool IsDroppedRecord(const uint8_t* record, size_t size);
inline bool IsFolderRecord(const uint8_t* record)
{
    return record[TreeFileOffset::Folder] != 0;
}
// The key fields of a record as they lie in the file (the serial up to its
// first NUL); `size` bytes of the record are there.
FileItemType RecordItemType(const uint8_t* record, size_t size = FILE_NODE_SIZE);
// A record's address text, terminated.
void RecordAddress(const uint8_t* record, char out[128], size_t size = FILE_NODE_SIZE);

// How many bytes of a text field of `size` bytes are text: up to its first
// NUL, or, when it has none, size - 1 not ending inside a character.
size_t TextCutLength(const char* text, size_t size);
