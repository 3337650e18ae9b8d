// The operations on an explorer tree file: create when missing, read into
// the two lists, write from them, and read or patch single records.
//
// Only a file of the current version with the current record sizes is read
// or written. A file that ends inside its header, or whose version has no
// upgrade step, gives empty lists and is never written over. Every change
// replaces the whole file atomically, so that a failed write leaves the
// previous file as it was.
#pragma once

#include "explorer/TreeFileIdentity.h"

#include "treefile/TreeFileShare.h"
#include "treefile/TreeFileStore.h"
#include "treefile/TreeFileUpgrade.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morrik
{

// The device and folder records and the registration-server records, in
// file order, passwords plain.
struct TreeFileLists {
    std::vector<FILE_NODE> nodes;
    std::vector<FILE_YEM_NODE> yemNodes;
    // For a write: the copies the last-device entries follow, by the
    // numbers of `nodes`.
    LastCamCopies lastCamCopies;
};

enum class TreeFileStatus {
    Current, // readable and writable
    Missing, // no such file
    Empty, // no byte: a write starts from a new header
    Corrupt, // ends inside its header, or cannot be read
    OtherFormat, // another version or record size
    OutOfMemory, // the lists hold what was read before memory ran out
    // A file of the current format with more or fewer bytes than its header
    // counts: the lists hold what could be read, and the file is to be kept
    // whole, never written over with that part of it.
    Miscounted,
    // An old file whose upgrade cannot account for every record its header
    // announces: the lists hold what could be read, the file stays as it
    // is and is never written.
    Damaged,
};

// Runs the upgrade, then creates the file with a new header when there is
// none. True when a file is there on return; an existing file, readable or
// not, is never replaced. With `moved`, an unreadable file is moved aside
// first, a damaged one kept aside with what could be read in its place
// (UpgradeTreeFile), and `moved` tells where.
bool ResetFileIfNoFileIs(const std::string& path, TreeFileMovedAside* moved = nullptr);

// What a read hands on besides the lists, so that what is made of the
// records is made in the same pass: the header of the file decoded, and
// each device or folder record kept, as it is decoded. Without
// `keepNodes` the records are handed on only, and the lists get none.
// `handed` counts the records of the read that stands: a read that
// empties the lists again (an unreadable file) withdraws what it handed
// on, and the caller sees that by its own count.
struct TreeFileReading {
    TREE_FILE_HEADER header {}; // of a file of the current format
    std::function<void(const FILE_NODE&)> node;
    bool keepNodes = true;
    size_t handed = 0;
};

// Runs the upgrade, then reads the file into the lists (emptied first). A
// folder record with an empty name is dropped; a file that ends inside a
// record gives the records before it (Miscounted). A file of the current version is
// read once, as it is decoded.
TreeFileStatus ReadTreeFileAndConsistLlist(
    const std::string& path, TreeFileLists* lists, TreeFileReading* reading = nullptr);
// The same from the bytes of a file, without the upgrade.
TreeFileStatus ConsistLlistFromBytes(
    const std::vector<uint8_t>& bytes, TreeFileLists* lists, TreeFileReading* reading = nullptr);

// Writes the file from the lists: the header as the file holds it (a new
// one for an empty file) with the two counts, each last camera on the copy
// the lists follow, else the first written device it matches, then every device and
// folder record and, with `withYem`, every registration-server record.
// False, with the file as it was, when the file is missing, not writable
// in this format or the write fails.
// The bytes written go to `written` when given. Every write of the file
// holds its write lock (shared with every program that keeps the file).
bool ReadLlistAndUpdateFile(const std::string& path, const TreeFileLists& lists, bool withYem,
    std::vector<uint8_t>* written = nullptr);
// The bytes such a write stores, after `header`.
std::vector<uint8_t> BuildTreeFileBytes(TREE_FILE_HEADER header, const TreeFileLists& lists, bool withYem);
// The bytes BuildTreeFileBytes gives with a new header, packed into `image`
// as the device and folder records come (each Node, in list order), so
// that they are never whole in memory; End adds the registration-server
// records (with `withYem`) and the header.
class TreeFileBasePacker
{
public:
    explicit TreeFileBasePacker(CCompactTreeImage& image);
    ~TreeFileBasePacker();
    TreeFileBasePacker(const TreeFileBasePacker&) = delete;
    TreeFileBasePacker& operator=(const TreeFileBasePacker&) = delete;
    void Node(const FILE_NODE& node);
    size_t Nodes() const;
    // Starts again, with no record.
    void Restart();
    void End(const TreeFileLists& lists, bool withYem);

private:
    std::unique_ptr<CTreeFilePacker> m_packer;
};

// Runs the upgrade and reads the file into `image` for the operations on
// single records, holding the file's write lock until the image goes;
// false unless the file is current and holds its header.
bool OpenTreeFileImage(CTreeFileImage& image, const std::string& path);

// Record number (field 0) of the first record matching the row (folders take
// part unless the row is a channel row), or of the first device record
// matching the key; -1 when none or the file cannot be read (`fileRead`,
// when given, tells which; `metLock` whether another program held it all
// the wait).
int ReadTreeFileAndFindNoOfMacAndSerial(
    const std::string& path, const RowIdentity& row, bool channelRow, bool* metLock = nullptr);
int ReadTreeFileAndFindNoOfMacAndSerial(
    const std::string& path, const CAM_SERIAL_MAC_INFO& key, bool* fileRead = nullptr);

// The devices of a header's last-device entries, as the records go by:
// for each entry, the serial and MAC of the first device record with the
// entry's MAC (as GetLastCamKey finds it in the file).
// Besides, whether the record the entry names is a device with that MAC:
// the copy of the recorder the person used, when it was saved in several
// folders.
struct LastCamKeys {
    CAM_SERIAL_MAC_INFO key[LAST_CAM_SLOTS] {};
    bool found[LAST_CAM_SLOTS] = {};
    bool named[LAST_CAM_SLOTS] = {};
    uint32_t id[LAST_CAM_SLOTS] = {};
    void See(const FILE_NODE& node, const TREE_FILE_HEADER& header);
    const CAM_SERIAL_MAC_INFO* Of(int i) const
    {
        return i >= 0 && i < LAST_CAM_SLOTS && found[i] ? &key[i] : nullptr;
    }
};

// Remembers a device as last camera i (0 to 2). `metLock` (when given)
// tells whether it failed because another program held the file all the
// wait.
bool SetLastCam(const std::string& path, int i, int32_t number, const char serial[24], const uint8_t mac[6],
    bool* metLock = nullptr);
// The same for the copy of a recorder at a row's place: its record's
// number (the first matching record's when the file holds none there).
bool SetLastCam(const std::string& path, int i, const TreeRowPlace* place, const char serial[24],
    const uint8_t mac[6], bool* metLock = nullptr);
// The device record of last camera i, by its record number, or, when the
// file ends before it, by the first device record matching the entry (whose
// number is then stored back). False for a number below 1, a folder or
// another device at that number, or no match.
bool GetLastCam(const std::string& path, int i, FILE_NODE* node);
// The serial and MAC of the first device record whose MAC is last camera
// i's MAC.
bool GetLastCamKey(const std::string& path, int i, CAM_SERIAL_MAC_INFO* key);
// The first device record matching the row (with the configuration port).
bool GetCam(const std::string& path, const RowIdentity& row, FILE_NODE* node);

} // namespace morrik
