// The operations on a tree file: create when missing, load, save, update
// single records in place and remember the last devices.
//
// Every operation reads the file, works in memory and, when it changes
// anything, replaces the whole file atomically, so that a crash or a failed
// write leaves the previous file as it was.
#pragma once

#include "devtree/TreeFileIdentity.h"
#include "devtree/TreeFileLists.h"
#include "platform/base/FileIo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCompactTreeImage;
class CTreeFilePacker;
class CSharedTreeFile;

// Reads a whole tree file.
bool ReadTreeFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

// When the file is missing, creates it with an empty header (version,
// 132, three zero entries, 1052, 0, 164, 0). True when the file exists on
// return. An existing file, readable or not, is never overwritten.
bool ResetFileIfNoFileIs(const std::string& path);

enum class TreeLoadResult {
    Loaded, // the lists hold what the file holds
    // Damaged: more or fewer bytes than its header counts. The lists hold
    // what could be read; the file is to be kept whole, not written over.
    Miscounted,
    NoFile, // missing or without a whole header: an empty tree
    OutOfMemory, // "The memory is full." and quit; the lists hold what was read
    Unreadable, // there but cannot be read: an empty tree, the file is not to be written
    UnknownFormat, // another version or record size: an empty tree, the file is not to be written
};

// Loads the file into the two lists (emptied first). A folder with an empty
// name is skipped; the header's counts are bounded by what the file holds.
TreeLoadResult ReadTreeFileAndConsistLlist(const std::string& path, CTreeFileLists& lists);
// The same, with the device list holding one block of records at a time, so
// that a large file's records are never whole in memory: `block` gets the
// lists after each block is read (their device list holds that block), and
// the device list is empty after it. The server list is whole at the end.
using ListBlock = std::function<void(const CTreeFileLists& lists)>;
TreeLoadResult ReadTreeFileInBlocks(const std::string& path, CTreeFileLists& lists, const ListBlock& block);
// The same from the bytes of a file.
TreeLoadResult ConsistLlistFromBytes(const std::vector<uint8_t>& bytes, CTreeFileLists& lists);

// Rewrites the file from the lists: ids and parent ids as the lists hold
// them (ConsistLlist numbers them), passwords masked, each last-device entry
// moved to the id of the first record it matches. Server records are
// written only when the tree has the registration-server branch. Does
// nothing and gives false when the file is missing, cannot be read, is not
// of the current format or cannot be written.
// The bytes written go to `written` when given. The write holds the tree
// file's write lock.
bool ReadLlistAndUpdateFile(const std::string& path, const CTreeFileLists& lists, bool hasServerBranch,
    std::vector<uint8_t>* written = nullptr);
// The bytes such a write stores, with the last-device entries of `old`.
std::vector<uint8_t> BuildTreeFileBytes(
    const TREE_FILE_HEADER& old, const CTreeFileLists& lists, bool hasServerBranch);
// The bytes of BuildTreeFileBytes with a new header, packed into a compact
// image as the records come, so that they are never whole in memory: the
// device list's records (of each block a load hands on), then End with the
// server list's and the header.
class CCompactTreeBuilder
{
public:
    explicit CCompactTreeBuilder(CCompactTreeImage& image);
    ~CCompactTreeBuilder();
    CCompactTreeBuilder(const CCompactTreeBuilder&) = delete;
    CCompactTreeBuilder& operator=(const CCompactTreeBuilder&) = delete;
    void Nodes(const CTreeFileLists& lists);
    void End(const CTreeFileLists& lists, bool hasServerBranch);

private:
    std::unique_ptr<CTreeFilePacker> m_packer;
};

// In-place updates: every device record matching the tree item gets the
// new values; every other byte of the file stays. The number of records
// changed, or -1 when the file cannot be read (or is not of the current
// format) or written.
int UpdateDevicePortsInFile(const std::string& path, const TreeItemKey& item, uint32_t httpPort,
    uint32_t streamPort, uint32_t configPort);
int UpdateDeviceIpInFile(const std::string& path, const TreeItemKey& item, uint32_t ipAddress);
int UpdateLookupSettingsInFile(const std::string& path, const TreeItemKey& item, const uint32_t lookup[4]);
// The same for the record of one row alone, found by its place (folders
// and copy): 1 when it was changed, 0 when the file holds none there, -1
// as above, kPatchMetLock when another program held the file all the
// wait. Other copies of the device keep their own values. The values a
// tree holds are its `shared` base's too (PatchRowRecord).
int UpdateDevicePortsInFile(const std::string& path, const TreeRowPlace& row, uint32_t httpPort,
    uint32_t streamPort, uint32_t configPort, CSharedTreeFile* shared = nullptr);
int UpdateDeviceIpInFile(
    const std::string& path, const TreeRowPlace& row, uint32_t ipAddress, CSharedTreeFile* shared = nullptr);
int UpdateLookupSettingsInFile(const std::string& path, const TreeRowPlace& row, const uint32_t lookup[4],
    CSharedTreeFile* shared = nullptr);

// Record id of the first device record matching the key; -1 when none or
// when the file cannot be read.
int64_t ReadTreeFileAndFindNoOfMacAndSerial(const std::string& path, const CAM_SERIAL_MAC_INFO& key);
// Remembers the device of `key` in last-device entry `slot` (0 to 2); false
// when the device is not in the file or the file cannot be written.
// With `row`, the entry names the record of that row's place (the copy the
// person used) when the file holds it there. `metLock` (when given) tells
// whether it failed because another program held the file all the wait.
bool SetLastCam(const std::string& path, int slot, const CAM_SERIAL_MAC_INFO& key,
    const TreeRowPlace* row = nullptr, bool* metLock = nullptr);
// The record id of the row's place, -1 when the file holds none there or
// cannot be read.
int64_t FindRowRecordId(const std::string& path, const TreeRowPlace& row);
// The device of last-device entry `slot`: the first device record whose MAC
// is the entry's, its serial number and MAC into `found` (IPv4 number
// left zero). False when the entry is unset or nothing matches.
bool GetLastCam(const std::string& path, int slot, CAM_SERIAL_MAC_INFO* found);
// Last-device entry `slot` as the header holds it, without reading the
// records; false when the slot is out of range or the file cannot be read.
bool GetLastCamEntry(const std::string& path, int slot, LastCamInfo* entry);
