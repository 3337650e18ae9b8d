/*
 * Loads a tree file into two linked lists (device records and server records), writes the lists
 * back, patches single record fields in place and keeps the header's last-device entries. For a
 * load, the shared reader drives LlistReading: Begin with the header, then for each block
 * NodeRoom, NextNode per record and EndNodeBlock, then NextYemNode per server record. A save
 * counts the records before handing them to the byte builder, or streams them block by block into
 * a compact image. Updates and last-device lookups find records by device key, row place or MAC,
 * and turn a record's position into its stored id.
 */
#include "devtree/TreeFile.h"

#include "codecs/BitConverters.h"
#include "platform/base/FileIo.h"
#include "treefile/TreeFileReader.h"
#include "treefile/TreeFileShare.h"
#include "treefile/TreeFileStore.h"

#include <algorithm>
#include <cstring>
#include <vector>

bool ReadTreeFileBytes(const std::string& path, std::vector<uint8_t>& bytes)
{
    return ReadWholeFile(path, bytes);
}

namespace
{

// Setup's linked list as the shared reader fills it: each block of device
// records is read into the memory of its nodes and decoded there while it
// is still in the cache. With `block`, each block is handed on and the
// list emptied.
class LlistReading
{
public:
    LlistReading(CTreeFileLists& lists, const ListBlock& block)
        : m_lists(lists)
        , m_block(block)
    {
    }
    // Called once before any record; only the header's last-device entries are kept, and the two
    // size arguments go unused.
    void Begin(const TREE_FILE_HEADER& header, size_t, size_t)
    {
        std::copy(std::begin(header.lastCam), std::end(header.lastCam), m_lists.m_lastCam);
    }
    // Free lowers `count` to what the pool's last block has left, so a reader asking for 1000
    // records with 40 nodes free gets 40 and must read no more. The records are read straight into
    // the nodes' memory.
    bool NodeRoom(size_t& count, uint8_t*& records)
    {
        m_room = m_lists.LlistRoom(count);
        m_kept = 0;
        if (m_room)
            records = LlistRoomRecords(m_room, count);
        return m_room != nullptr;
    }
    // Records are decoded into successive nodes; m_kept counts the nodes handed out since
    // NodeRoom, and only those are linked at the end of the block.
    FILE_NODE* NextNode() { return &m_room[m_kept++].node; }
    void NodeRead(FILE_NODE&) { }
    // With a block callback, the owner sees the lists holding this block alone. RestartLlist then
    // keeps only the pool's first block for reuse, so memory stays near one block's worth.
    void EndNodeBlock()
    {
        m_lists.AppendLlistRoom(m_kept);
        if (m_block) {
            m_block(m_lists);
            m_lists.RestartLlist();
        }
    }
    // Server records are appended one at a time and are never handed on. A null return is the pool
    // failing to get memory.
    FILE_YEM_NODE* NextYemNode() { return m_lists.AppendYemLlist(); }

private:
    CTreeFileLists& m_lists;
    const ListBlock& m_block;
    tagLinkedListNode* m_room = nullptr;
    size_t m_kept = 0;
};

// `From` is a path or a file's bytes, and both are read with Setup's rules. The lists are emptied
// first, so nothing from an earlier load mixes in.
template <class From>
TreeLoadResult LoadTree(const From& from, CTreeFileLists& lists, const ListBlock& block = nullptr)
{
    lists.DeleteLlist();
    LlistReading reading(lists, block);
    switch (ReadTreeFileRecords(from, reading, SETUP_READ)) {
    case TreeFileRead::Read:
        return TreeLoadResult::Loaded;
    case TreeFileRead::Miscounted:
        return TreeLoadResult::Miscounted;
    case TreeFileRead::Missing:
    case TreeFileRead::Empty:
    case TreeFileRead::Short:
        return TreeLoadResult::NoFile;
    // Read as the current layout, a file of another would give made-up
    // records, and saving them would replace what it holds.
    case TreeFileRead::OtherFormat:
        return TreeLoadResult::UnknownFormat;
    case TreeFileRead::NoMemory:
        return TreeLoadResult::OutOfMemory;
    case TreeFileRead::Unreadable:
        break;
    }
    // Whatever was appended before the read failed is dropped, so an unreadable file loads as an
    // empty tree. Miscounted and OutOfMemory keep what was read.
    lists.DeleteLlist();
    return TreeLoadResult::Unreadable;
}

} // namespace

bool ResetFileIfNoFileIs(const std::string& path)
{
    if (FileExists(path))
        return true;
    // The write lock is taken only for the creation and is held until `lock` is destroyed at
    // return.
    CTreeFileWriteLock lock(path);
    return WriteNewTreeFile(path);
}

TreeLoadResult ReadTreeFileAndConsistLlist(const std::string& path, CTreeFileLists& lists)
{
    // A null block keeps every device record in the list.
    return ReadTreeFileInBlocks(path, lists, nullptr);
}

TreeLoadResult ReadTreeFileInBlocks(const std::string& path, CTreeFileLists& lists, const ListBlock& block)
{
    return LoadTree(path, lists, block);
}

TreeLoadResult ConsistLlistFromBytes(const std::vector<uint8_t>& bytes, CTreeFileLists& lists)
{
    return LoadTree(bytes, lists);
}

CCompactTreeBuilder::CCompactTreeBuilder(CCompactTreeImage& image)
    : m_packer(std::make_unique<CTreeFilePacker>(image, SETUP_RECORDS))
{
}

CCompactTreeBuilder::~CCompactTreeBuilder() = default;

// Call once for each block a load hands on, before End; records are packed in list order.
void CCompactTreeBuilder::Nodes(const CTreeFileLists& lists)
{
    for (const tagLinkedListNode* p = lists.m_pHead; p; p = p->pNext)
        m_packer->Node(p->node);
}

// Call once after the last Nodes. Server records are packed only with the server branch, and then
// the packer is ended.
void CCompactTreeBuilder::End(const CTreeFileLists& lists, bool hasServerBranch)
{
    for (const tagLinkedYemListNode* p = lists.m_pYemHead; p && hasServerBranch; p = p->pNext)
        m_packer->YemNode(p->node);
    m_packer->End();
}

std::vector<uint8_t> BuildTreeFileBytes(
    const TREE_FILE_HEADER& old, const CTreeFileLists& lists, bool hasServerBranch)
{
    // The counts are taken before the records are put. Without the server branch, 3 device nodes
    // and 2 server nodes give counts of 3 and 0, and the second callback puts nothing, so the
    // counts agree with what is written.
    size_t nodes = 0, yemNodes = 0;
    for (const tagLinkedListNode* p = lists.m_pHead; p; p = p->pNext)
        ++nodes;
    for (const tagLinkedYemListNode* p = lists.m_pYemHead; p && hasServerBranch; p = p->pNext)
        ++yemNodes;
    return BuildTreeFileBytesOf(
        old, nodes, yemNodes, SETUP_RECORDS,
        [&](auto put) {
            for (const tagLinkedListNode* p = lists.m_pHead; p; p = p->pNext)
                put(p->node);
        },
        [&](auto put) {
            for (const tagLinkedYemListNode* p = lists.m_pYemHead; p && hasServerBranch; p = p->pNext)
                put(p->node);
        },
        lists.m_lastCamCopies);
}

bool ReadLlistAndUpdateFile(
    const std::string& path, const CTreeFileLists& lists, bool hasServerBranch, std::vector<uint8_t>* written)
{
    // The builder receives the header read from the file; `written` gets the stored bytes when the
    // caller gives it.
    return RewriteTreeFile(
        path, true,
        [&](const TREE_FILE_HEADER& old) { return BuildTreeFileBytes(old, lists, hasServerBranch); },
        written);
}

namespace
{

// Every whole device record that matches the tree item gets the patch.
int PatchDeviceRecords(
    const std::string& path, const TreeItemKey& key, const std::function<void(uint8_t*)>& patch)
{
    CTreeFileImage image;
    // The image is opened rather than read, as in SetLastCam, which writes what it opens; a failed
    // open gives -1.
    if (!image.Open(path))
        return -1;
    // Every record for which RecordMatchesRow holds is patched, not just the first, and
    // PatchTreeFileRecords's result is returned as it is.
    return PatchTreeFileRecords(
        image, PatchRecords::Every,
        [&](const uint8_t* record) { return RecordMatchesRow(record, key, false); }, patch);
}

} // namespace

namespace
{

std::function<void(uint8_t*)> PortsPatch(uint32_t httpPort, uint32_t streamPort, uint32_t configPort)
{
    return [=](uint8_t* record) {
        PutRecordU32(record, TreeFileOffset::HttpPort, httpPort);
        PutRecordU32(record, TreeFileOffset::StreamPort, streamPort);
        PutRecordU32(record, TreeFileOffset::ConfigPort, configPort);
    };
}

std::function<void(uint8_t*)> IpPatch(uint32_t ipAddress)
{
    return [=](uint8_t* record) { PutRecordAddress(record, ipAddress); };
}

std::function<void(uint8_t*)> LookupPatch(const uint32_t lookup[4])
{
    // The four words are copied into the lambda, so the returned patch no longer needs the
    // caller's array. Word i goes to Lookup + 4*i; word 2, for example, goes to Lookup + 8.
    return [words = std::vector<uint32_t>(lookup, lookup + 4)](uint8_t* record) {
        for (uint32_t i = 0; i < 4; ++i)
            PutRecordU32(record, TreeFileOffset::Lookup + 4 * i, words[i]);
    };
}

} // namespace

int UpdateDevicePortsInFile(const std::string& path, const TreeItemKey& item, uint32_t httpPort,
    uint32_t streamPort, uint32_t configPort)
{
    return PatchDeviceRecords(path, item, PortsPatch(httpPort, streamPort, configPort));
}

int UpdateDeviceIpInFile(const std::string& path, const TreeItemKey& item, uint32_t ipAddress)
{
    return PatchDeviceRecords(path, item, IpPatch(ipAddress));
}

int UpdateLookupSettingsInFile(const std::string& path, const TreeItemKey& item, const uint32_t lookup[4])
{
    return PatchDeviceRecords(path, item, LookupPatch(lookup));
}

int UpdateDevicePortsInFile(const std::string& path, const TreeRowPlace& row, uint32_t httpPort,
    uint32_t streamPort, uint32_t configPort, CSharedTreeFile* shared)
{
    // Only the record at the row's place is patched, with the optional shared base passed through.
    return PatchRowRecord(path, row, PortsPatch(httpPort, streamPort, configPort), shared);
}

int UpdateDeviceIpInFile(
    const std::string& path, const TreeRowPlace& row, uint32_t ipAddress, CSharedTreeFile* shared)
{
    return PatchRowRecord(path, row, IpPatch(ipAddress), shared);
}

int UpdateLookupSettingsInFile(
    const std::string& path, const TreeRowPlace& row, const uint32_t lookup[4], CSharedTreeFile* shared)
{
    return PatchRowRecord(path, row, LookupPatch(lookup), shared);
}

namespace
{

// The record id of the first device record matching the key, or -1.
int64_t FindDevice(CTreeFileImage& image, const CAM_SERIAL_MAC_INFO& key)
{
    // Setup reads a short last record as any other (SETUP_READ).
    const long found = image.FindDevice(image.Count(), key);
    // FindDevice gives a position in the image, and RecordId turns it into the id stored for that
    // record.
    return found < 0 ? -1 : int64_t(image.RecordId(size_t(found)));
}

} // namespace

int64_t ReadTreeFileAndFindNoOfMacAndSerial(const std::string& path, const CAM_SERIAL_MAC_INFO& key)
{
    CTreeFileImage image;
    if (!image.Read(path))
        return -1;
    return FindDevice(image, key);
}

namespace
{

int64_t RowRecordId(CTreeFileImage& image, const TreeRowPlace& row)
{
    const long at = FindRowRecord(image, row);
    // The row record's id is its first four bytes, read little-endian.
    return at < 0 ? -1 : int64_t(GetLE32(image.Record(size_t(at))));
}

} // namespace

int64_t FindRowRecordId(const std::string& path, const TreeRowPlace& row)
{
    CTreeFileImage image;
    return image.Read(path) ? RowRecordId(image, row) : -1;
}

bool SetLastCam(
    const std::string& path, int slot, const CAM_SERIAL_MAC_INFO& key, const TreeRowPlace* row, bool* metLock)
{
    CTreeFileImage image;
    // metLock is cleared first, so every false return other than a failed Open reports no lock.
    if (metLock)
        *metLock = false;
    // Slots run from 0 to LAST_CAM_SLOTS - 1 and are checked before the file is touched.
    if (slot < 0 || slot >= LAST_CAM_SLOTS)
        return false;
    if (!image.Open(path)) {
        if (metLock)
            *metLock = image.MetLock();
        return false;
    }
    // The row's own place is tried first, so a device stored twice names the copy at that row.
    // Without a row, or with no record there, the first record matching the key is used.
    int64_t id = row ? RowRecordId(image, *row) : -1;
    if (id < 0)
        id = FindDevice(image, key);
    if (id < 0)
        return false;
    LastCamInfo entry {};
    entry.dwId = static_cast<uint32_t>(id);
    CopySerial(entry.szSerial, key.szSerial);
    std::memcpy(entry.byMac, key.byMac, 6);
    image.PutLastCam(slot, entry);
    // The result is the write's, so false also means writing the image failed.
    return image.Write();
}

bool GetLastCamEntry(const std::string& path, int slot, LastCamInfo* entry)
{
    TreeFileHead head {};
    TREE_FILE_HEADER header = NewTreeFileHeader();
    // The slot is checked before the header is indexed. A failed read or a file of another format
    // gives false.
    if (slot < 0 || slot >= LAST_CAM_SLOTS || ReadTreeFileHead(path, &head, &header) != FileReadResult::Read
        || head == TreeFileHead::OtherFormat)
        return false;
    // A file without a whole header has a new one's entries.
    if (head != TreeFileHead::Current)
        header = NewTreeFileHeader();
    *entry = header.lastCam[slot];
    return true;
}

bool GetLastCam(const std::string& path, int slot, CAM_SERIAL_MAC_INFO* found)
{
    CTreeFileImage image;
    if (slot < 0 || slot >= LAST_CAM_SLOTS || !image.Read(path))
        return false;
    // An unset entry names no device, not the first device without a MAC.
    const uint8_t* mac = image.Header().lastCam[slot].byMac;
    const long at = IsMacAddressSet(mac) ? image.FindMac(image.Count(), mac) : -1;
    if (at < 0)
        return false;
    const FileItemType item = RecordItemType(image.Record(size_t(at)), image.RecordBytes(size_t(at)));
    *found = {};
    std::memcpy(found->szSerial, item.szSerial, sizeof found->szSerial);
    std::memcpy(found->byMac, item.byMac, 6);
    return true;
}
