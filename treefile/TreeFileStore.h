// The tree file as Setup's device tree and the explorer's both keep it:
// where it lives, which record is a row's, its header, the whole file in
// memory for the operations on single records (in-place updates and the
// last-device entries), a new empty file, and the writer of the whole file
// from a tree's lists and the packer of its compact image. Each program's
// own tree-file functions are calls into this; the two differ only where
// their lists and their readers of a damaged file do.
#pragma once

#include "platform/base/FileIo.h"
#include "treefile/DeviceIdentity.h"
#include "treefile/TreeFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCompactTreeImage;
class CSharedTreeFile;
class CTreeFileWriteLock;

// Where the files live: one per device family in the install folder.
constexpr int TREE_FAMILY_COUNT = 5;
constexpr int TREE_FAMILY_DVR = 4;
// File names indexed by family 0 to 4.
extern const char* const g_TreeFileNames[TREE_FAMILY_COUNT];
// A file of the install folder; empty when the folder is not known (a bare
// name would be a file of whatever folder the program was started in).
std::string InstallFilePath(const std::string& installDir, const char* name);
// The tree file of a family (0 to 4); empty for any other index and
// without the folder.
std::string TreeFilePath(const std::string& installDir, int family);

// What a row of either tree offers for matching a record.
struct RowIdentity {
    char szSerial[24];
    uint8_t byMac[6];
    char szAddress[128];
    uint32_t dwConfigPort;
};

// Serial numbers are compared over their whole 24-byte field, so they are
// copied whole too: a 24-character serial has no terminator.
void CopySerial(char (&dst)[24], const char (&src)[24]);
// A record against a row: serials, else MACs, else both address texts set
// and equal (with `withPort`, and the record's configuration port equal to
// the row's).
bool CompareDVR(const FileItemType& item, const char* recordAddress, uint32_t recordConfigPort,
    const RowIdentity& row, bool withPort);
// The same for a whole device or folder record as the file holds it.
bool RecordMatchesRow(const uint8_t* record, const RowIdentity& row, bool withPort);

// Where a row of a tree stands: its device, the names of the folders down
// to it from the root and its own (as the file keeps names), and which of
// that device's records in that folder it is, in order (0: the first). A
// person may save one recorder in several folders, and each copy keeps its
// own address and ports: what is done to a row is done to its copy alone.
// Names in a folder are apart, so the name tells the copy; the order does
// where the file holds the copy under another name.
struct TreeRowPlace {
    RowIdentity identity {};
    std::vector<std::string> folders;
    std::string name;
    size_t copy = 0;
};
// A name as a record keeps it (cut as the record codec cuts it).
std::string RecordName(const char* text);
// Whether two rows are one device by the rule of a record against a row.
bool SameDevice(const RowIdentity& a, const RowIdentity& b);
// The place of a device row of either tree, whose record's folders are
// those below `root` (the row of the tree that the file's records hang
// from): `identityOf` gives a row's RowIdentity.
template <class Node, class IdentityOf>
TreeRowPlace RowPlaceOf(const Node* node, const Node* root, IdentityOf identityOf)
{
    TreeRowPlace place;
    place.identity = identityOf(node->m_lpNodeInfo);
    place.name = RecordName(node->m_lpNodeInfo->GetItemText());
    for (const Node* up = node->m_pParent; up && up != root; up = up->m_pParent)
        place.folders.insert(place.folders.begin(), RecordName(up->m_lpNodeInfo->GetItemText()));
    // The copies of the device before it in its folder, in the order the
    // file keeps them.
    if (node->m_pParent)
        for (const Node* sibling : node->m_pParent->m_listChild) {
            if (sibling == node)
                break;
            if (!sibling->m_lpNodeInfo->m_bFolder
                && SameDevice(identityOf(sibling->m_lpNodeInfo), place.identity))
                ++place.copy;
        }
    return place;
}

// Whether this program can read and write a file of this header: the
// current version with the current record sizes. Any other file is never
// written.
bool IsCurrentTreeFormat(const TREE_FILE_HEADER& header);
enum class TreeFileHead {
    Empty, // no byte
    Short, // ends inside its header
    OtherFormat, // another version or record size
    Current,
};
// The first `size` bytes of a file (all of them when fewer than a header).
TreeFileHead ClassifyTreeFileHead(const uint8_t* data, size_t size, TREE_FILE_HEADER* header);
// The size of a file of this header: the header and the records it counts.
uint64_t CountedTreeFileSize(const TREE_FILE_HEADER& header);
// Whether a file of `size` bytes with this header is damaged
// (TreeFileRead::Miscounted): shorter than what it counts, or longer by
// bytes that can be whole records its counts left out. Bytes past the
// records that cannot be records are no damage.
bool IsMiscountedTreeFile(uint64_t size, const TREE_FILE_HEADER& header);
// The header of a file without reading its records: Read with `head` set,
// or why the file could not be read.
FileReadResult ReadTreeFileHead(const std::string& path, TreeFileHead* head, TREE_FILE_HEADER* header);

// Creates the file with an empty header (version, 132, three zero entries,
// 1052, 0, 164, 0) unless a file is there, readable or not. True when a
// file is there on return: another program may create it at the same
// moment.
bool WriteNewTreeFile(const std::string& path);

// A tree file read whole, with its records located. The header's counts
// are bounded by the bytes that are there; the last device or folder record
// may be short (its missing bytes read as zero), and only the records
// before it are whole.
class CTreeFileImage
{
public:
    CTreeFileImage();
    ~CTreeFileImage();
    CTreeFileImage(const CTreeFileImage&) = delete;
    CTreeFileImage& operator=(const CTreeFileImage&) = delete;

    // Reads the file; false unless it holds a header of the current format
    // (so that a file of another is never written back).
    bool Read(const std::string& path);
    // Takes the file's write lock, runs `before` under it (an upgrade) and
    // reads the file; the lock is held until the image goes, so that what
    // Write stores changes the file as another program last wrote it.
    bool Open(const std::string& path, const std::function<void()>& before = nullptr);
    // Open failed because another program held the lock all the wait: the
    // change may be made again later.
    bool MetLock() const;

    const TREE_FILE_HEADER& Header() const { return m_header; }
    // The device and folder records the header counts that are there, the
    // last perhaps short; WholeCount of them are whole.
    size_t Count() const { return m_count; }
    size_t WholeCount() const { return m_whole; }
    uint8_t* Record(size_t i) { return m_bytes.data() + RecordOffset(i); }
    size_t RecordBytes(size_t i) const;
    bool IsFolder(size_t i) const;
    // Index of the first of the first `count` records that `match` accepts,
    // -1 when none.
    long Find(size_t count, const std::function<bool(const uint8_t* record, size_t size)>& match);
    // The first device record with this MAC, -1 when none.
    long FindMac(size_t count, const uint8_t mac[6]);
    // The first device record matching the remembered device, -1 when none.
    long FindDevice(size_t count, const CAM_SERIAL_MAC_INFO& key);
    // The id (its first field) of record i; bytes a short record lacks read
    // as zero.
    uint32_t RecordId(size_t i);
    // Last-device entry `slot` in the header, its other bytes as they are.
    void PutLastCam(int slot, const LastCamInfo& entry);
    // Writes the file back atomically; the path is the one read unless given.
    bool Write(const std::string& path = {}) const;
    // Takes bytes already in memory as Read takes the file's.
    bool Assign(std::vector<uint8_t> bytes);
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    static size_t RecordOffset(size_t i) { return TREE_FILE_HEADER_SIZE + i * FILE_NODE_SIZE; }

    std::string m_path;
    std::vector<uint8_t> m_bytes;
    TREE_FILE_HEADER m_header {};
    size_t m_count = 0;
    size_t m_whole = 0;
    std::unique_ptr<CTreeFileWriteLock> m_lock;
};

// Which records an in-place update changes.
enum class PatchRecords { First, Every };
// Applies `patch` to the whole device records that `match` accepts (the
// first or every one) in an image opened by the caller, and writes it back
// when any was. The number changed, -1 when the write failed.
int PatchTreeFileRecords(CTreeFileImage& image, PatchRecords which,
    const std::function<bool(const uint8_t* record)>& match,
    const std::function<void(uint8_t* record)>& patch);
// The whole device record of the row's place, -1 when the file holds none
// there (the row's copy is not in the file as it stands).
long FindRowRecord(CTreeFileImage& image, const TreeRowPlace& place);
// The whole device record of a copy of a device known only by what a row
// holds (a host's item, a row whose place is not at hand): the first
// record of the device (RecordMatchesRow) that is also at the row's
// address text and configuration port, so that of copies saved at their
// own addresses the row's is read; else the first of the device. -1 when
// none.
long FindCopyRecord(CTreeFileImage& image, const RowIdentity& row, bool withPort);
// What an in-place change gives when another program held the file's lock
// all the wait: nothing was read or written, and the change may be made
// again later.
constexpr int kPatchMetLock = -2;
// Applies `patch` to the record of the row's place alone, under the file's
// write lock. 1 when it was changed, 0 when the file holds none there, -1
// when the file cannot be read (or is not of the current format) or
// written, kPatchMetLock when the lock was not had. A change made, whose
// values the tree of `shared` holds, is its base's too (PatchedInPlace).
int PatchRowRecord(const std::string& path, const TreeRowPlace& place,
    const std::function<void(uint8_t* record)>& patch, CSharedTreeFile* shared = nullptr);
// A 32-bit field of a record, as the file holds it.
void PutRecordU32(uint8_t* record, uint32_t offset, uint32_t value);
// A device record's IPv4 number, and its address text with it unless the
// text names a host: a dotted text left behind would say the old address.
void PutRecordAddress(uint8_t* record, uint32_t ipAddress);

// The bytes of a whole file written from a tree's lists: `nodes` calls
// its argument with each device or folder node, `yemNodes` with each
// registration-server node; each last-device entry of `old` names the copy
// of `copies`, else the first record of its device (TreeFileWriter).
template <class Nodes, class YemNodes>
std::vector<uint8_t> BuildTreeFileBytesOf(const TREE_FILE_HEADER& old, size_t nodeCount, size_t yemCount,
    const RecordRules& rules, Nodes nodes, YemNodes yemNodes, const LastCamCopies& copies = {})
{
    TreeFileBytes file;
    file.bytes.resize(TREE_FILE_HEADER_SIZE + nodeCount * FILE_NODE_SIZE + yemCount * FILE_YEM_NODE_SIZE);
    TreeFileWriter<TreeFileBytes> writer(old, file, rules, copies);
    nodes([&](const FILE_NODE& node) { writer.Node(node); });
    yemNodes([&](const FILE_YEM_NODE& node) { writer.YemNode(node); });
    writer.End();
    return std::move(file.bytes);
}

// Writes a whole file under its write lock: the header is read first, and
// a file missing, unreadable or of another format is never written; one
// without a byte, or (with `overShort`) ending inside its header, is
// written after a new header. `build` makes the bytes after the header
// (and names the copies the last-device entries follow). The bytes written
// go to `written` when given.
bool RewriteTreeFile(const std::string& path, bool overShort,
    const std::function<std::vector<uint8_t>(const TREE_FILE_HEADER& header)>& build,
    std::vector<uint8_t>* written);

// The bytes a whole-file write stores with a new header, packed into a
// compact image as the records come (Node, in list order), so that they
// are never whole in memory; End adds the registration-server records and
// the header.
class CTreeFilePacker
{
public:
    CTreeFilePacker(CCompactTreeImage& image, const RecordRules& rules);
    ~CTreeFilePacker();
    CTreeFilePacker(const CTreeFilePacker&) = delete;
    CTreeFilePacker& operator=(const CTreeFilePacker&) = delete;
    void Node(const FILE_NODE& node);
    void YemNode(const FILE_YEM_NODE& node);
    void End();
    size_t Nodes() const { return m_nodes; }
    // Starts again, with no record.
    void Restart();

private:
    struct Impl;
    CCompactTreeImage& m_image;
    RecordRules m_rules;
    std::unique_ptr<Impl> m_impl;
    size_t m_nodes = 0;
};
