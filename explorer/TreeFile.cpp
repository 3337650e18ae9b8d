#include "explorer/TreeFile.h"

#include "codecs/BitConverters.h"
#include "explorer/TreeFileUpgrade.h"
#include "platform/base/FileIo.h"
#include "treefile/TreeFileShare.h"
#include "treefile/TreeFileSource.h"
#include "treefile/TreeFileStore.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace morrik
{

namespace
{

// The file's first `size` bytes (all of them when fewer than a header).
TreeFileStatus Classify(const uint8_t* data, size_t size, TREE_FILE_HEADER* header)
{
    switch (ClassifyTreeFileHead(data, size, header)) {
    case TreeFileHead::Empty:
        return TreeFileStatus::Empty;
    case TreeFileHead::Short:
        return TreeFileStatus::Corrupt;
    case TreeFileHead::OtherFormat:
        return TreeFileStatus::OtherFormat;
    case TreeFileHead::Current:
        break;
    }
    return TreeFileStatus::Current;
}

TreeFileStatus Classify(const std::vector<uint8_t>& bytes, TREE_FILE_HEADER* header)
{
    return Classify(bytes.data(), bytes.size(), header);
}

// What a file that did not open or read is; Current for one that did.
TreeFileStatus OpenStatus(FileReadResult result)
{
    switch (result) {
    case FileReadResult::Missing:
        return TreeFileStatus::Missing;
    case FileReadResult::Unreadable:
        return TreeFileStatus::Corrupt;
    case FileReadResult::Read:
        break;
    }
    return TreeFileStatus::Current;
}

TreeFileStatus LoadTreeFile(const std::string& path, std::vector<uint8_t>& bytes, TREE_FILE_HEADER* header)
{
    const TreeFileStatus read = OpenStatus(ReadFileBytes(path, bytes));
    return read == TreeFileStatus::Current ? Classify(bytes, header) : read;
}

size_t WholeRecords(size_t size, size_t at, uint32_t count, uint32_t recordSize)
{
    return at > size ? 0 : std::min<size_t>(count, (size - at) / recordSize);
}

using namespace tree_file_source;

// Up to `count` whole records from the source into `decode`, each while
// the block it came in is still in the cache; a record cut by the end of
// the file is not read. The number of whole records goes to `whole`.
template <class Source, class Decode>
Records TakeWholeRecords(Source& source, uint32_t count, uint32_t size, size_t& whole, Decode decode)
{
    whole = 0;
    return TakeRecords(source, count, size, [&](const uint8_t* record, size_t bytes) {
        if (bytes == size) {
            ++whole;
            decode(record);
        }
        return true;
    });
}

// The lists (emptied first) from a file of `size` bytes taken from the
// source, header first.
template <class Source>
TreeFileStatus ConsistLlist(Source& source, size_t size, TreeFileLists* lists, TreeFileReading* reading)
{
    lists->nodes.clear();
    lists->yemNodes.clear();
    const uint8_t* data = nullptr;
    size_t got = 0;
    if (!source.Take(TREE_FILE_HEADER_SIZE, data, got))
        return TreeFileStatus::Corrupt;
    TREE_FILE_HEADER header {};
    const TreeFileStatus status = Classify(data, got, &header);
    if (status != TreeFileStatus::Current)
        return status;
    if (reading) {
        reading->header = header;
        reading->handed = 0;
    }
    const bool keep = !reading || reading->keepNodes;
    try {
        size_t at = TREE_FILE_HEADER_SIZE, whole = 0;
        if (keep)
            lists->nodes.reserve(WholeRecords(size, at, header.dwNodeCount, FILE_NODE_SIZE));
        FILE_NODE passing;
        Records taken
            = TakeWholeRecords(source, header.dwNodeCount, FILE_NODE_SIZE, whole, [&](const uint8_t* record) {
                  if (IsDroppedRecord(record, FILE_NODE_SIZE))
                      return;
                  FILE_NODE* node = keep ? &lists->nodes.emplace_back() : &passing;
                  DecodeFileNode(record, FILE_NODE_SIZE, node, EXPLORER_RECORDS);
                  if (reading && reading->node) {
                      reading->node(*node);
                      ++reading->handed;
                  }
              });
        if (taken == Records::Taken && whole == header.dwNodeCount) {
            at += whole * FILE_NODE_SIZE;
            lists->yemNodes.reserve(WholeRecords(size, at, header.dwYemNodeCount, FILE_YEM_NODE_SIZE));
            taken = TakeWholeRecords(
                source, header.dwYemNodeCount, FILE_YEM_NODE_SIZE, whole, [&](const uint8_t* record) {
                    lists->yemNodes.emplace_back();
                    DecodeFileYemNode(record, FILE_YEM_NODE_SIZE, &lists->yemNodes.back());
                });
        }
        if (taken == Records::Unreadable) {
            lists->nodes.clear();
            lists->yemNodes.clear();
            if (reading)
                reading->handed = 0;
            return TreeFileStatus::Corrupt;
        }
    } catch (const std::bad_alloc&) {
        return TreeFileStatus::OutOfMemory;
    }
    return TreeFileStatus::Current;
}

} // namespace

bool ResetFileIfNoFileIs(const std::string& path, std::string* movedTo)
{
    CTreeFileWriteLock lock(path);
    UpgradeTreeFile(path, movedTo);
    return WriteNewTreeFile(path);
}

TreeFileStatus ConsistLlistFromBytes(
    const std::vector<uint8_t>& bytes, TreeFileLists* lists, TreeFileReading* reading)
{
    BytesSource source(bytes);
    return ConsistLlist(source, bytes.size(), lists, reading);
}

TreeFileStatus ReadTreeFileAndConsistLlist(
    const std::string& path, TreeFileLists* lists, TreeFileReading* reading)
{
    lists->nodes.clear();
    lists->yemNodes.clear();
    CTreeFileWriteLock lock(path);
    // A file of the current version (the usual case) is decoded as it is
    // read, block by block, and needs no upgrade; any other goes through
    // the upgrade and is read again.
    TreeFileStatus status;
    {
        FileReader file;
        status = OpenStatus(file.Open(path));
        if (status != TreeFileStatus::Current)
            return status;
        FileSource source(file);
        status = ConsistLlist(source, file.Size(), lists, reading);
    }
    if (status != TreeFileStatus::OtherFormat && status != TreeFileStatus::Empty)
        return status;
    UpgradeTreeFile(path);
    std::vector<uint8_t> bytes;
    TREE_FILE_HEADER header {};
    status = LoadTreeFile(path, bytes, &header);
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
        });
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

bool IsDevice(const uint8_t* record)
{
    return !IsFolderRecord(record);
}

int NumberOf(CTreeFileImage& image, long index)
{
    return index < 0 ? -1 : static_cast<int>(GetLE32(image.Record(static_cast<size_t>(index))));
}

long FindWhole(CTreeFileImage& image, const std::function<bool(const uint8_t* record)>& match)
{
    return image.Find(image.WholeCount(), [&](const uint8_t* record, size_t) { return match(record); });
}

} // namespace

int ReadTreeFileAndFindNoOfMacAndSerial(const std::string& path, const RowIdentity& row, bool channelRow)
{
    CTreeFileImage image;
    if (!OpenTreeFileImage(image, path))
        return -1;
    return NumberOf(image, FindWhole(image, [&](const uint8_t* record) {
        return (!channelRow || IsDevice(record)) && RecordMatchesRow(record, row, true);
    }));
}

int ReadTreeFileAndFindNoOfMacAndSerial(
    const std::string& path, const CAM_SERIAL_MAC_INFO& key, bool* fileRead)
{
    CTreeFileImage image;
    const bool read = OpenTreeFileImage(image, path);
    if (fileRead)
        *fileRead = read;
    if (!read)
        return -1;
    return NumberOf(image, FindWhole(image, [&](const uint8_t* record) {
        return IsDevice(record) && CompareDVR(RecordItemType(record), key);
    }));
}

namespace
{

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

bool SetLastCam(const std::string& path, int i, int32_t number, const char serial[24], const uint8_t mac[6])
{
    CTreeFileImage image;
    if (i < 0 || i >= LAST_CAM_SLOTS || !OpenTreeFileImage(image, path))
        return false;
    return PutLastCam(image, i, number, serial, mac);
}

bool SetLastCam(
    const std::string& path, int i, const TreeRowPlace* place, const char serial[24], const uint8_t mac[6])
{
    CTreeFileImage image;
    if (!place || i < 0 || i >= LAST_CAM_SLOTS || !OpenTreeFileImage(image, path))
        return false;
    long at = FindRowRecord(image, *place);
    if (at < 0)
        at = FindWhole(image, [&](const uint8_t* record) {
            return IsDevice(record) && RecordMatchesRow(record, place->identity, true);
        });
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
    if (number < 1)
        return false;
    const size_t at = static_cast<size_t>(number) - 1;
    if (at < image.WholeCount()) {
        if (!matches(image.Record(at)))
            return false;
        DecodeFileNode(image.Record(at), FILE_NODE_SIZE, node, EXPLORER_RECORDS);
        return true;
    }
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
    const long found = FindWhole(image,
        [&](const uint8_t* record) { return IsDevice(record) && RecordMatchesRow(record, row, true); });
    if (found < 0)
        return false;
    DecodeFileNode(image.Record(static_cast<size_t>(found)), FILE_NODE_SIZE, node, EXPLORER_RECORDS);
    return true;
}

} // namespace morrik
