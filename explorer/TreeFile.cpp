/*
 * Carries out the tree-file operations. Whole-file reads go through the shared reader, and
 * ListsReading adapts that reader's callbacks to the two vectors and to the caller's
 * TreeFileReading hook. Writes are built by BuildTreeFileBytes, or packed record by record, and
 * stored through RewriteTreeFile. Single-record lookups and last-camera updates go through a
 * CTreeFileImage opened by OpenTreeFileImage, which runs the upgrade under the image's lock. A
 * last-camera entry stores a record number with the device's serial and MAC, and GetLastCam
 * replaces a number that lies past the file's end with that of the first matching device.
 */
#include "explorer/TreeFile.h"

#include "codecs/BitConverters.h"
#include "explorer/TreeFileUpgrade.h"
#include "platform/base/FileIo.h"
#include "treefile/TreeFileReader.h"
#include "treefile/TreeFileShare.h"
#include "treefile/TreeFileStore.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace morrik
{

namespace
{

// What the explorer calls a reading that ended so.
TreeFileStatus StatusOf(TreeFileRead read)
{
    // Short and Unreadable both become Corrupt, and so does any value the switch does not list.
    switch (read) {
    case TreeFileRead::Read:
        return TreeFileStatus::Current;
    case TreeFileRead::Miscounted:
        return TreeFileStatus::Miscounted;
    case TreeFileRead::Missing:
        return TreeFileStatus::Missing;
    case TreeFileRead::Empty:
        return TreeFileStatus::Empty;
    case TreeFileRead::OtherFormat:
        return TreeFileStatus::OtherFormat;
    case TreeFileRead::NoMemory:
        return TreeFileStatus::OutOfMemory;
    case TreeFileRead::Short:
    case TreeFileRead::Unreadable:
        break;
    }
    return TreeFileStatus::Corrupt;
}

// The whole file, and what its header says of it.
TreeFileStatus LoadTreeFile(const std::string& path, std::vector<uint8_t>& bytes, TREE_FILE_HEADER* header)
{
    // The header is classified only once the bytes were read. An open failure such as Missing or
    // Empty is reported as it is.
    const TreeFileRead open = OpenRead(ReadFileBytes(path, bytes));
    return StatusOf(open != TreeFileRead::Read
            ? open
            : HeadRead(ClassifyTreeFileHead(bytes.data(), bytes.size(), header)));
}

// The explorer's lists as the shared reader fills them: the records
// decoded from the source's buffer into the vectors, each device or folder
// record handed on as it is decoded.
class ListsReading
{
public:
    ListsReading(TreeFileLists* lists, TreeFileReading* reading)
        : m_lists(lists)
        , m_reading(reading)
        , m_keep(!reading || reading->keepNodes)
    {
    }
    void Begin(const TREE_FILE_HEADER& header, size_t nodes, size_t yemNodes)
    {
        if (m_reading) {
            m_reading->header = header;
            m_reading->handed = 0;
        }
        if (m_keep)
            m_lists->nodes.reserve(nodes);
        m_lists->yemNodes.reserve(yemNodes);
    }
    bool NodeRoom(size_t&, uint8_t*& records)
    {
        records = nullptr;
        return true;
    }
    // Without m_keep, every record is decoded into the one m_passing member and overwritten by the
    // next, so only the hook sees it.
    FILE_NODE* NextNode() { return m_keep ? &m_lists->nodes.emplace_back() : &m_passing; }
    // `handed` counts only the records actually given to a hook.
    void NodeRead(FILE_NODE& node)
    {
        if (m_reading && m_reading->node) {
            m_reading->node(node);
            ++m_reading->handed;
        }
    }
    void EndNodeBlock() { }
    // Registration-server records are kept whatever keepNodes says.
    FILE_YEM_NODE* NextYemNode() { return &m_lists->yemNodes.emplace_back(); }

private:
    TreeFileLists* m_lists;
    TreeFileReading* m_reading;
    bool m_keep;
    FILE_NODE m_passing {};
};

// The lists (emptied first) from the file at a path or from its bytes.
template <class From>
TreeFileStatus ConsistLlist(const From& from, TreeFileLists* lists, TreeFileReading* reading)
{
    lists->nodes.clear();
    lists->yemNodes.clear();
    ListsReading list(lists, reading);
    TreeFileRead read = TreeFileRead::Read;
    // On bad_alloc, the lists keep whatever was decoded up to that point.
    try {
        read = ReadTreeFileRecords(from, list, EXPLORER_READ);
    } catch (const std::bad_alloc&) {
        return TreeFileStatus::OutOfMemory;
    }
    const TreeFileStatus status = StatusOf(read);
    // Only Corrupt empties the lists and sets `handed` back to 0, so the caller's own count shows
    // that what it was handed no longer stands. Miscounted keeps the records read before the short
    // record.
    if (status == TreeFileStatus::Corrupt) {
        lists->nodes.clear();
        lists->yemNodes.clear();
        if (reading)
            reading->handed = 0;
    }
    return status;
}

} // namespace

bool ResetFileIfNoFileIs(const std::string& path, TreeFileMovedAside* moved)
{
    // The lock is held across both the upgrade and the creation, so no other holder of the lock
    // writes between them. It is released when `lock` goes at return.
    CTreeFileWriteLock lock(path);
    UpgradeTreeFile(path, moved);
    return WriteNewTreeFile(path);
}

TreeFileStatus ConsistLlistFromBytes(
    const std::vector<uint8_t>& bytes, TreeFileLists* lists, TreeFileReading* reading)
{
    return ConsistLlist(bytes, lists, reading);
}

TreeFileStatus ReadTreeFileAndConsistLlist(
    const std::string& path, TreeFileLists* lists, TreeFileReading* reading)
{
    CTreeFileWriteLock lock(path);
    // A file of the current version (the usual case) is decoded as it is
    // read, block by block, and needs no upgrade; any other goes through
    // the upgrade and is read again.
    TreeFileStatus status = ConsistLlist(path, lists, reading);
    // Only another format or an empty file goes through the upgrade. Every other status, including
    // Corrupt and Miscounted, is returned from the first read.
    if (status != TreeFileStatus::OtherFormat && status != TreeFileStatus::Empty)
        return status;
    UpgradeTreeFile(path);
    std::vector<uint8_t> bytes;
    TREE_FILE_HEADER header {};
    status = LoadTreeFile(path, bytes, &header);
    // When the file is still in another format after the upgrade and its conversion reports
    // Damaged, the part that could be read fills the lists. A successful read is then returned as
    // Damaged, so the caller never writes the file.
    if (status == TreeFileStatus::OtherFormat) {
        // A damaged old file was left as it is: what could be read shows.
        std::vector<uint8_t> readable;
        if (ConvertTreeFileImage(bytes, &readable) == TreeFileConversion::Damaged) {
            const TreeFileStatus read = ConsistLlistFromBytes(readable, lists, reading);
            return read == TreeFileStatus::Current ? TreeFileStatus::Damaged : read;
        }
    }
    if (status != TreeFileStatus::Current)
        return status;
    return ConsistLlistFromBytes(bytes, lists, reading);
}

std::vector<uint8_t> BuildTreeFileBytes(TREE_FILE_HEADER header, const TreeFileLists& lists, bool withYem)
{
    // Without withYem, the header counts no registration-server record and none is put.
    const size_t yems = withYem ? lists.yemNodes.size() : 0;
    return BuildTreeFileBytesOf(
        header, lists.nodes.size(), yems, EXPLORER_RECORDS,
        [&](auto put) {
            for (const FILE_NODE& node : lists.nodes)
                put(node);
        },
        [&](auto put) {
            for (size_t i = 0; i < yems; ++i)
                put(lists.yemNodes[i]);
        },
        lists.lastCamCopies);
}

TreeFileBasePacker::TreeFileBasePacker(CCompactTreeImage& image)
    : m_packer(std::make_unique<CTreeFilePacker>(image, EXPLORER_RECORDS))
{
}

TreeFileBasePacker::~TreeFileBasePacker() = default;

void TreeFileBasePacker::Node(const FILE_NODE& node)
{
    m_packer->Node(node);
}

size_t TreeFileBasePacker::Nodes() const
{
    return m_packer->Nodes();
}

void TreeFileBasePacker::Restart()
{
    m_packer->Restart();
}

// The registration-server records follow every Node, so End must come after the last Node.
void TreeFileBasePacker::End(const TreeFileLists& lists, bool withYem)
{
    if (withYem)
        for (const FILE_YEM_NODE& node : lists.yemNodes)
            m_packer->YemNode(node);
    m_packer->End();
}

bool ReadLlistAndUpdateFile(
    const std::string& path, const TreeFileLists& lists, bool withYem, std::vector<uint8_t>* written)
{
    // RewriteTreeFile passes the header the file holds, so the bytes are built on that header with
    // the new counts.
    return RewriteTreeFile(
        path, false,
        [&](const TREE_FILE_HEADER& header) { return BuildTreeFileBytes(header, lists, withYem); }, written);
}

bool OpenTreeFileImage(CTreeFileImage& image, const std::string& path)
{
    // The upgrade runs under the lock the image holds to its write.
    return image.Open(path, [&] { UpgradeTreeFile(path); });
}

namespace
{

bool OpenTelling(CTreeFileImage& image, const std::string& path, bool* metLock)
{
    // metLock is true only when the open failed and the image met the lock.
    const bool read = OpenTreeFileImage(image, path);
    if (metLock)
        *metLock = !read && image.MetLock();
    return read;
}

} // namespace

namespace
{

bool IsDevice(const uint8_t* record)
{
    return !IsFolderRecord(record);
}

int NumberOf(CTreeFileImage& image, long index)
{
    // Field 0 of the record is read as a little-endian 32-bit value. An index of -1 (not found)
    // gives -1.
    return index < 0 ? -1 : static_cast<int>(GetLE32(image.Record(static_cast<size_t>(index))));
}

long FindWhole(CTreeFileImage& image, const std::function<bool(const uint8_t* record)>& match)
{
    // The search covers every record of the image (WholeCount), and the match sees only the record
    // bytes.
    return image.Find(image.WholeCount(), [&](const uint8_t* record, size_t) { return match(record); });
}

} // namespace

int ReadTreeFileAndFindNoOfMacAndSerial(
    const std::string& path, const RowIdentity& row, bool channelRow, bool* metLock)
{
    CTreeFileImage image;
    if (!OpenTelling(image, path, metLock))
        return -1;
    return NumberOf(image, FindWhole(image, [&](const uint8_t* record) {
        // For a channel row, folder records never match.
        return (!channelRow || IsDevice(record)) && RecordMatchesRow(record, row, true);
    }));
}

int ReadTreeFileAndFindNoOfMacAndSerial(
    const std::string& path, const CAM_SERIAL_MAC_INFO& key, bool* fileRead)
{
    CTreeFileImage image;
    // Here the flag tells only whether the open succeeded, without the lock detail the other
    // overload gives.
    const bool read = OpenTreeFileImage(image, path);
    if (fileRead)
        *fileRead = read;
    if (!read)
        return -1;
    return NumberOf(image, image.FindDevice(image.WholeCount(), key));
}

namespace
{

// Exactly 24 serial bytes and 6 MAC bytes are copied, so both arguments must point to that many.
// The image is written at once, and its result is returned.
bool PutLastCam(CTreeFileImage& image, int i, int32_t number, const char serial[24], const uint8_t mac[6])
{
    LastCamInfo entry {};
    entry.dwId = static_cast<uint32_t>(number);
    std::memcpy(entry.szSerial, serial, 24);
    std::memcpy(entry.byMac, mac, 6);
    image.PutLastCam(i, entry);
    return image.Write();
}

} // namespace

bool SetLastCam(const std::string& path, int i, int32_t number, const char serial[24], const uint8_t mac[6],
    bool* metLock)
{
    CTreeFileImage image;
    // metLock is cleared first, so a slot outside 0 to 2 fails with metLock false.
    if (metLock)
        *metLock = false;
    if (i < 0 || i >= LAST_CAM_SLOTS || !OpenTelling(image, path, metLock))
        return false;
    return PutLastCam(image, i, number, serial, mac);
}

bool SetLastCam(const std::string& path, int i, const TreeRowPlace* place, const char serial[24],
    const uint8_t mac[6], bool* metLock)
{
    CTreeFileImage image;
    if (metLock)
        *metLock = false;
    if (!place || i < 0 || i >= LAST_CAM_SLOTS || !OpenTelling(image, path, metLock))
        return false;
    long at = FindRowRecord(image, *place);
    if (at < 0)
        at = FindWhole(image, [&](const uint8_t* record) {
            return IsDevice(record) && RecordMatchesRow(record, place->identity, true);
        });
    // When neither the place nor the search finds a record, NumberOf gives -1, which is stored as
    // 0xFFFFFFFF. GetLastCam reads that back as -1 and refuses it.
    return PutLastCam(image, i, NumberOf(image, at), serial, mac);
}

bool GetLastCam(const std::string& path, int i, FILE_NODE* node)
{
    CTreeFileImage image;
    if (i < 0 || i >= LAST_CAM_SLOTS || !OpenTreeFileImage(image, path))
        return false;
    LastCamInfo entry = image.Header().lastCam[i];
    const auto matches = [&](const uint8_t* record) {
        return IsDevice(record) && CompareCAM(RecordItemType(record), entry);
    };
    // The number is signed: -1 when no record matched.
    const int32_t number = static_cast<int32_t>(entry.dwId);
    // Numbers start at 1 and give the record's position: number 5 is looked up at index 4.
    if (number < 1)
        return false;
    const size_t at = static_cast<size_t>(number) - 1;
    // A number inside the file is trusted as a position. If that record does not match the entry,
    // the result is false, with no search.
    if (at < image.WholeCount()) {
        if (!matches(image.Record(at)))
            return false;
        DecodeFileNode(image.Record(at), FILE_NODE_SIZE, node, EXPLORER_RECORDS);
        return true;
    }
    // Only a number past the file's end is searched again. The new number is written back, the
    // write's result is ignored, and the node is returned either way.
    const long found = FindWhole(image, matches);
    if (found < 0)
        return false;
    entry.dwId = static_cast<uint32_t>(NumberOf(image, found));
    image.PutLastCam(i, entry);
    image.Write();
    DecodeFileNode(image.Record(static_cast<size_t>(found)), FILE_NODE_SIZE, node, EXPLORER_RECORDS);
    return true;
}

void LastCamKeys::See(const FILE_NODE& node, const TREE_FILE_HEADER& header)
{
    // Each device record is offered in file order. `named` and `id` follow every record with the
    // entry's own number and MAC, while `key` keeps only the first record with the MAC.
    if (node.bFolder)
        return;
    for (int i = 0; i < LAST_CAM_SLOTS; ++i) {
        if (node.dwId == header.lastCam[i].dwId
            && std::memcmp(node.item.byMac, header.lastCam[i].byMac, 6) == 0) {
            named[i] = true;
            id[i] = node.dwId;
        }
        if (!found[i] && std::memcmp(node.item.byMac, header.lastCam[i].byMac, 6) == 0) {
            found[i] = true;
            std::memcpy(key[i].szSerial, node.item.szSerial, sizeof key[i].szSerial);
            std::memcpy(key[i].byMac, node.item.byMac, 6);
        }
    }
}

bool GetLastCamKey(const std::string& path, int i, CAM_SERIAL_MAC_INFO* key)
{
    CTreeFileImage image;
    if (i < 0 || i >= LAST_CAM_SLOTS || !OpenTreeFileImage(image, path))
        return false;
    // Only the MAC is matched, so the serial returned is the one stored in the first such record.
    const long found = image.FindMac(image.WholeCount(), image.Header().lastCam[i].byMac);
    if (found < 0)
        return false;
    const FileItemType item = RecordItemType(image.Record(static_cast<size_t>(found)));
    std::memcpy(key->szSerial, item.szSerial, 24);
    std::memcpy(key->byMac, item.byMac, 6);
    return true;
}

bool GetCam(const std::string& path, const RowIdentity& row, FILE_NODE* node)
{
    CTreeFileImage image;
    if (!OpenTreeFileImage(image, path))
        return false;
    // The copy the host's item is, of copies saved at their own addresses.
    const long found = FindCopyRecord(image, row, true);
    if (found < 0)
        return false;
    // The record is decoded at the fixed FILE_NODE_SIZE with the explorer's record layout, as in
    // GetLastCam.
    DecodeFileNode(image.Record(static_cast<size_t>(found)), FILE_NODE_SIZE, node, EXPLORER_RECORDS);
    return true;
}

} // namespace morrik
