/*
 * Builds the install paths of the per-family tree files, matches file records against tree rows by
 * serial, MAC or address, and tells a file's header apart as empty, short, of another format or
 * current. CTreeFileImage holds a whole file in memory under its write lock: Open takes the lock
 * and reads, Assign checks the header and bounds the record counts by the bytes present, and the
 * find and patch functions walk the whole records before Write stores the bytes atomically while
 * the lock is still held. RewriteTreeFile replaces a whole file under the same lock, and
 * CTreeFilePacker feeds records into a writer over a compact image.
 */
#include "treefile/TreeFileStore.h"

#include "codecs/BitConverters.h"
#include "codecs/ByteOrder.h"
#include "device/DeviceHelpers.h"
#include "treefile/DeviceIdentity.h"
#include "treefile/TreeFileShare.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

const char* const g_TreeFileNames[TREE_FAMILY_COUNT]
    = { "reg.info", "Module.info", "Z3PAL.info", "K386.info", "qarn.info" };

std::string InstallFilePath(const std::string& installDir, const char* name)
{
    if (installDir.empty())
        return {};
    // Avoids a doubled separator: "/x/" and "/x" both give "/x/reg.info".
    if (installDir.back() == '/')
        return installDir + name;
    return installDir + "/" + name;
}

std::string TreeFilePath(const std::string& installDir, int family)
{
    // Checked before indexing g_TreeFileNames, which has exactly TREE_FAMILY_COUNT entries.
    if (family < 0 || family >= TREE_FAMILY_COUNT)
        return {};
    return InstallFilePath(installDir, g_TreeFileNames[family]);
}

void CopySerial(char (&dst)[24], const char (&src)[24])
{
    CopyFullField(dst, sizeof dst, src, sizeof src);
}

bool CompareDVR(const FileItemType& item, const char* recordAddress, uint32_t recordConfigPort,
    const RowIdentity& row, bool withPort)
{
    // As used here, 1 means same and 0 means different; a negative value means neither serial nor
    // MAC settles it, and the address text decides.
    const int same = CompareSerialOrMac(item.szSerial, item.byMac, row.szSerial, row.byMac);
    if (same >= 0)
        return same == 1;
    return SameAddressText(recordAddress, row.szAddress)
        && (!withPort || recordConfigPort == row.dwConfigPort);
}

bool RecordMatchesRow(const uint8_t* record, const RowIdentity& row, bool withPort)
{
    char address[128];
    RecordAddress(record, address);
    return CompareDVR(
        RecordItemType(record), address, GetLE32(record + TreeFileOffset::ConfigPort), row, withPort);
}

std::string RecordName(const char* text)
{
    // Copies into a zeroed field no longer than NameSize, so a name that fills its field with no
    // terminator still ends inside the buffer before TextCutLength cuts it.
    char field[TreeFileOffset::NameSize] = {};
    std::memcpy(field, text, strnlen(text, sizeof field));
    return std::string(field, TextCutLength(field, sizeof field));
}

bool SameDevice(const RowIdentity& a, const RowIdentity& b)
{
    const int same = CompareSerialOrMac(a.szSerial, a.byMac, b.szSerial, b.byMac);
    if (same >= 0)
        return same == 1;
    return SameAddressText(a.szAddress, b.szAddress);
}

bool IsCurrentTreeFormat(const TREE_FILE_HEADER& header)
{
    return header.dwVersion == TREE_FILE_VERSION && header.dwNodeSize == FILE_NODE_SIZE
        && header.dwYemNodeSize == FILE_YEM_NODE_SIZE;
}

TreeFileHead ClassifyTreeFileHead(const uint8_t* data, size_t size, TREE_FILE_HEADER* header)
{
    // Empty and Short stay apart because RewriteTreeFile always writes over an empty file but over
    // a short one only with overShort; the header is decoded only when all its bytes are there.
    if (size == 0)
        return TreeFileHead::Empty;
    if (size < TREE_FILE_HEADER_SIZE)
        return TreeFileHead::Short;
    *header = DecodeTreeFileHeader(data);
    return IsCurrentTreeFormat(*header) ? TreeFileHead::Current : TreeFileHead::OtherFormat;
}

FileReadResult ReadTreeFileHead(const std::string& path, TreeFileHead* head, TREE_FILE_HEADER* header)
{
    std::vector<uint8_t> bytes;
    // Reads no more than a header's bytes; `head` and `header` are set only on Read and are left
    // untouched otherwise.
    const FileReadResult read = ReadFileBytes(path, bytes, TREE_FILE_HEADER_SIZE);
    if (read == FileReadResult::Read)
        *head = ClassifyTreeFileHead(bytes.data(), bytes.size(), header);
    return read;
}

bool WriteNewTreeFile(const std::string& path)
{
    uint8_t bytes[TREE_FILE_HEADER_SIZE];
    EncodeTreeFileHeader(NewTreeFileHeader(), bytes);
    // A failed create still succeeds when the file exists, whether it was already there or another
    // program made it meanwhile.
    return WriteNewFile(path, bytes, sizeof bytes) || FileExists(path);
}

CTreeFileImage::CTreeFileImage() = default;
CTreeFileImage::~CTreeFileImage() = default;

bool CTreeFileImage::Read(const std::string& path)
{
    // The path is kept even when the read fails, so a later Write with no path still targets it.
    m_path = path;
    std::vector<uint8_t> bytes;
    return ReadWholeFile(path, bytes) && Assign(std::move(bytes));
}

bool CTreeFileImage::Open(const std::string& path, const std::function<void()>& before)
{
    // Any earlier lock is released when this one replaces it; MetLock asks this lock whether it
    // gave up because the lock was busy.
    m_lock = std::make_unique<CTreeFileWriteLock>(path);
    if (!m_lock->Held())
        return false;
    // Runs after the lock and before the read, so the image holds what `before` changed.
    if (before)
        before();
    return Read(path);
}

bool CTreeFileImage::MetLock() const
{
    return m_lock && m_lock->Busy();
}

uint64_t CountedTreeFileSize(const TREE_FILE_HEADER& header)
{
    // Widened to 64 bits so that large 32-bit counts times record sizes cannot wrap.
    return uint64_t(TREE_FILE_HEADER_SIZE) + uint64_t(header.dwNodeCount) * FILE_NODE_SIZE
        + uint64_t(header.dwYemNodeCount) * FILE_YEM_NODE_SIZE;
}

bool IsMiscountedTreeFile(uint64_t size, const TREE_FILE_HEADER& header)
{
    const uint64_t counted = CountedTreeFileSize(header);
    // A file shorter than the counted size is damaged; extra bytes count as damage only when
    // CanBeWholeRecords accepts them.
    return size < counted
        || (size > counted && CanBeWholeRecords(size - counted, FILE_NODE_SIZE, FILE_YEM_NODE_SIZE));
}

bool CTreeFileImage::Assign(std::vector<uint8_t> bytes)
{
    m_bytes = std::move(bytes);
    // Counts are cleared first, so after a failed Assign the image holds the new bytes but no
    // records.
    m_count = m_whole = 0;
    if (ClassifyTreeFileHead(m_bytes.data(), m_bytes.size(), &m_header) != TreeFileHead::Current)
        return false;
    const size_t left = m_bytes.size() - TREE_FILE_HEADER_SIZE;
    // Example: with 2.5 records' worth of bytes after the header and a count of 5, m_count is 3
    // and m_whole is 2; with a count of 1, both are 1.
    m_count = std::min<size_t>(m_header.dwNodeCount, (left + FILE_NODE_SIZE - 1) / FILE_NODE_SIZE);
    m_whole = std::min<size_t>(m_header.dwNodeCount, left / FILE_NODE_SIZE);
    return true;
}

size_t CTreeFileImage::RecordBytes(size_t i) const
{
    // Only for i below Count: the last record may give fewer than FILE_NODE_SIZE bytes.
    return std::min<size_t>(FILE_NODE_SIZE, m_bytes.size() - RecordOffset(i));
}

bool CTreeFileImage::IsFolder(size_t i) const
{
    // A record cut off before its folder byte counts as a device.
    return RecordBytes(i) > TreeFileOffset::Folder && m_bytes[RecordOffset(i) + TreeFileOffset::Folder] != 0;
}

long CTreeFileImage::Find(size_t count, const std::function<bool(const uint8_t* record, size_t size)>& match)
{
    // The bound is m_count, so a caller may pass a larger count without reading past the records.
    for (size_t i = 0; i < std::min(count, m_count); ++i)
        if (match(Record(i), RecordBytes(i)))
            return static_cast<long>(i);
    return -1;
}

namespace
{

bool IsDeviceRecord(const uint8_t* record, size_t size)
{
    // The same test as IsFolder, applied to the bytes handed to a match, so a record too short to
    // hold the flag is no device.
    return size > TreeFileOffset::Folder && !record[TreeFileOffset::Folder];
}

} // namespace

long CTreeFileImage::FindMac(size_t count, const uint8_t mac[6])
{
    return Find(count, [&](const uint8_t* record, size_t size) {
        return IsDeviceRecord(record, size) && std::memcmp(RecordItemType(record, size).byMac, mac, 6) == 0;
    });
}

long CTreeFileImage::FindDevice(size_t count, const CAM_SERIAL_MAC_INFO& key)
{
    return Find(count, [&](const uint8_t* record, size_t size) {
        return IsDeviceRecord(record, size) && CompareDVR(RecordItemType(record, size), key);
    });
}

uint32_t CTreeFileImage::RecordId(size_t i)
{
    uint8_t id[4] = {};
    // Example: a record with only 2 bytes gives those bytes as the low half and zeros above.
    std::memcpy(id, Record(i), std::min<size_t>(sizeof id, RecordBytes(i)));
    return GetLE32(id);
}

void CTreeFileImage::PutLastCam(int slot, const LastCamInfo& entry)
{
    // Both the decoded header and the raw bytes change, so Header() and Write agree; `slot` must
    // index header.lastCam.
    m_header.lastCam[slot] = entry;
    EncodeLastCamInfo(entry, m_bytes.data() + TreeFileOffset::LastCam + slot * TreeFileOffset::LastCamSize);
}

bool CTreeFileImage::Write(const std::string& path) const
{
    return WriteFileAtomic(path.empty() ? m_path : path, m_bytes.data(), m_bytes.size());
}

int PatchTreeFileRecords(CTreeFileImage& image, PatchRecords which,
    const std::function<bool(const uint8_t* record)>& match,
    const std::function<void(uint8_t* record)>& patch)
{
    int changed = 0;
    // Folders and the short last record are never patched. The file is written only when something
    // changed, and -1 means the write failed after the records had already changed in memory.
    for (size_t i = 0; i < image.WholeCount(); ++i) {
        if (image.IsFolder(i) || !match(image.Record(i)))
            continue;
        patch(image.Record(i));
        ++changed;
        if (which == PatchRecords::First)
            break;
    }
    if (changed && !image.Write())
        return -1;
    return changed;
}

long FindRowRecord(CTreeFileImage& image, const TreeRowPlace& place)
{
    // Each folder's path of names, by its id; "" is the root.
    std::string wanted;
    for (const std::string& name : place.folders)
        wanted.append(name).push_back('\0');
    std::unordered_map<uint32_t, std::string> pathOf;
    size_t seen = 0;
    long byOrder = -1;
    for (size_t i = 0; i < image.WholeCount(); ++i) {
        const uint8_t* record = image.Record(i);
        const uint32_t parent = GetLE32(record + TreeFileOffset::ParentId);
        const auto up = pathOf.find(parent);
        const std::string& path = up != pathOf.end() ? up->second : std::string();
        // Parent 0 is the root. A parent folder is known only if it appears earlier in the file,
        // so records under a later or missing folder are skipped.
        if (parent && up == pathOf.end())
            continue; // under no folder the file holds: not shown by either tree
        if (image.IsFolder(i)) {
            std::string mine = path;
            mine.append(RecordName(reinterpret_cast<const char*>(record + TreeFileOffset::Name)))
                .push_back('\0');
            // With duplicate ids, the first folder keeps its path.
            pathOf.insert({ GetLE32(record + TreeFileOffset::Id), std::move(mine) });
            continue;
        }
        // The port is not compared, since copies of one device may keep their own addresses and
        // ports.
        if (path != wanted || !RecordMatchesRow(record, place.identity, false))
            continue;
        // A matching name settles it at once. Otherwise `seen` counts the name-mismatched records
        // of the device in order: with copy 1 and two such records, the second is chosen.
        if (RecordName(reinterpret_cast<const char*>(record + TreeFileOffset::Name)) == place.name)
            return static_cast<long>(i);
        if (seen++ == place.copy)
            byOrder = static_cast<long>(i);
    }
    return byOrder;
}

long FindCopyRecord(CTreeFileImage& image, const RowIdentity& row, bool withPort)
{
    long first = -1;
    for (size_t i = 0; i < image.WholeCount(); ++i) {
        const uint8_t* record = image.Record(i);
        if (image.IsFolder(i) || !RecordMatchesRow(record, row, withPort))
            continue;
        char address[128];
        RecordAddress(record, address);
        // An exact address and port picks the row's own copy; otherwise the first record of the
        // device is returned.
        if (SameAddressText(address, row.szAddress)
            && GetLE32(record + TreeFileOffset::ConfigPort) == row.dwConfigPort)
            return static_cast<long>(i);
        if (first < 0)
            first = static_cast<long>(i);
    }
    return first;
}

int PatchRowRecord(const std::string& path, const TreeRowPlace& place,
    const std::function<void(uint8_t* record)>& patch, CSharedTreeFile* shared)
{
    CTreeFileImage image;
    if (!image.Open(path))
        return image.MetLock() ? kPatchMetLock : -1;
    const long at = FindRowRecord(image, place);
    if (at < 0)
        return 0;
    patch(image.Record(size_t(at)));
    if (!image.Write())
        return -1;
    // The shared tree is updated only after the write succeeded.
    if (shared)
        shared->PatchedInPlace(place, patch);
    return 1;
}

void PutRecordU32(uint8_t* record, uint32_t offset, uint32_t value)
{
    PutLE32(value, record + offset);
}

void PutRecordAddress(uint8_t* record, uint32_t ipAddress)
{
    PutRecordU32(record, TreeFileOffset::IpAddress, ipAddress);
    char* text = reinterpret_cast<char*>(record + TreeFileOffset::Address);
    // A host name is kept as it is; otherwise the whole field is cleared before the dotted text is
    // written, so no longer address leaves bytes behind.
    if (IsHostNameText(text, TreeFileOffset::AddressSize))
        return;
    std::memset(text, 0, TreeFileOffset::AddressSize);
    const std::string dotted = FormatIpAddress(ipAddress);
    std::memcpy(text, dotted.data(), dotted.size());
}

bool RewriteTreeFile(const std::string& path, bool overShort,
    const std::function<std::vector<uint8_t>(const TREE_FILE_HEADER& header)>& build,
    std::vector<uint8_t>* written)
{
    // The lock is held across reading the header and the atomic write, so no other program writes
    // in between.
    CTreeFileWriteLock lock(path);
    if (!lock.Held())
        return false;
    TreeFileHead head {};
    TREE_FILE_HEADER header {};
    if (ReadTreeFileHead(path, &head, &header) != FileReadResult::Read)
        return false;
    switch (head) {
    case TreeFileHead::Current:
        break;
    case TreeFileHead::Short:
        if (!overShort)
            return false;
        [[fallthrough]];
    case TreeFileHead::Empty:
        header = NewTreeFileHeader();
        break;
    case TreeFileHead::OtherFormat:
        return false;
    }
    // A build that runs out of memory leaves the file untouched and gives false.
    try {
        std::vector<uint8_t> bytes = build(header);
        if (!WriteFileAtomic(path, bytes.data(), bytes.size()))
            return false;
        if (written)
            *written = std::move(bytes);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// `pieces` is declared before `writer`, so it is built first, as the writer is constructed over
// it.
struct CTreeFilePacker::Impl {
    Impl(CCompactTreeImage& image, const RecordRules& rules)
        : pieces(image)
        , writer(NewTreeFileHeader(), pieces, rules)
    {
    }
    CompactTreePieces pieces;
    TreeFileWriter<CompactTreePieces> writer;
};

CTreeFilePacker::CTreeFilePacker(CCompactTreeImage& image, const RecordRules& rules)
    : m_image(image)
    , m_rules(rules)
    , m_impl(std::make_unique<Impl>(image, rules))
{
}

CTreeFilePacker::~CTreeFilePacker() = default;

void CTreeFilePacker::Node(const FILE_NODE& node)
{
    m_impl->writer.Node(node);
    // Counts device and folder nodes only; YemNode does not add to it.
    ++m_nodes;
}

void CTreeFilePacker::YemNode(const FILE_YEM_NODE& node)
{
    m_impl->writer.YemNode(node);
}

void CTreeFilePacker::End()
{
    m_impl->writer.End();
}

void CTreeFilePacker::Restart()
{
    // The image and a copy of the rules are kept as members, so a new writer can be built after
    // the constructor's arguments are gone; all the old writer's state is dropped.
    m_impl = std::make_unique<Impl>(m_image, m_rules);
    m_nodes = 0;
}
