#include "treefile/TreeFileUpgrade.h"

#include "codecs/BitConverters.h"
#include "platform/base/FileIo.h"
#include "treefile/TreeFileAside.h"
#include "treefile/TreeFileRecords.h"
#include "treefile/TreeFileShare.h"
#include "treefile/TreeFileStore.h"
#include "treefile/TreeFileUpgradeSteps.h"

#include <algorithm>
#include <cstring>

const TreeFileUpgradeRules SETUP_UPGRADE { true, TreeFileOffset::Folder + 2, TreeFileOffset::YemServerAddress,
    true, true };
const TreeFileUpgradeRules EXPLORER_UPGRADE { false, TreeFileOffset::Address, TreeFileOffset::YemRegId, false,
    false };

namespace
{

// The records of one kind of an old file, each widened to `width` bytes
// (the bytes a record did not supply zero).
struct OldRecords {
    std::vector<uint8_t> bytes;
    size_t count = 0;
    uint8_t* Record(size_t i, size_t width) { return bytes.data() + i * width; }
};

// Up to `count` records of `size` bytes from `at` on (which moves past
// them), by the rules: a record cut by the file's end kept or not.
OldRecords ReadOld(const std::vector<uint8_t>& old, size_t& at, uint32_t count, uint32_t size, uint32_t width,
    const TreeFileUpgradeRules& rules)
{
    OldRecords out;
    const size_t left = at < old.size() ? old.size() - at : 0;
    if (!size)
        return out;
    out.count = std::min<size_t>(count, rules.keepShortRecord ? (left + size - 1) / size : left / size);
    out.bytes.assign(out.count * width, 0);
    for (size_t i = 0; i < out.count; ++i) {
        const size_t take = std::min<size_t>({ size, width, old.size() - at });
        std::memcpy(out.Record(i, width), old.data() + at, take);
        at += std::min<size_t>(size, old.size() - at);
    }
    return out;
}

// Keeps a damaged old file aside whole and puts `readable` (what could be
// read of it, at the current version) in its place, as a damaged file of
// the current version is kept.
bool KeepDamagedAside(
    const std::string& path, const std::vector<uint8_t>& readable, TreeFileMovedAside* moved)
{
    CSharedTreeFile shared;
    shared.BeforeRead(path);
    shared.Read(readable);
    const TREE_FILE_HEADER header = DecodeTreeFileHeader(readable.data());
    std::string aside;
    if (shared.SetDamagedAside(header.lastCam, &aside) != CSharedTreeFile::Aside::Moved)
        return false;
    moved->path = std::move(aside);
    moved->damaged = true;
    moved->devices = 0;
    for (uint32_t i = 0; i < header.dwNodeCount; ++i)
        moved->devices
            += !IsFolderRecord(readable.data() + TREE_FILE_HEADER_SIZE + size_t(i) * FILE_NODE_SIZE);
    return true;
}

} // namespace

TreeFileUpgrade ConvertTreeFileBytes(
    const std::vector<uint8_t>& old, std::vector<uint8_t>* current, const TreeFileUpgradeRules& rules)
{
    if (old.empty())
        return TreeFileUpgrade::Empty;
    if (old.size() < TREE_FILE_HEADER_SIZE)
        return TreeFileUpgrade::Short;
    const uint32_t version = GetLE32(old.data() + TreeFileOffset::Version);
    if (static_cast<int32_t>(version) < static_cast<int32_t>(TREE_FILE_VERSION_0))
        return TreeFileUpgrade::BadVersion;
    if (version == TREE_FILE_VERSION)
        return TreeFileUpgrade::Current;
    if (version > TREE_FILE_VERSION)
        return TreeFileUpgrade::Unknown;

    const uint32_t nodeSize = GetLE32(old.data() + TreeFileOffset::NodeSize);
    const uint32_t nodeCount = GetLE32(old.data() + TreeFileOffset::NodeCount);
    const uint32_t yemSize = GetLE32(old.data() + TreeFileOffset::YemNodeSize);
    const uint32_t yemCount = GetLE32(old.data() + TreeFileOffset::YemNodeCount);
    // Every record the header announces, each of a size that holds a
    // record, or the file is damaged (or, by the rules, unknown).
    const auto sound = [&](uint32_t count, uint32_t size, uint32_t least, uint32_t width) {
        return !count || (size >= least && (!rules.oddSizeUnknown || size <= width));
    };
    const bool soundSizes = sound(nodeCount, nodeSize, rules.leastNodeSize, FILE_NODE_SIZE)
        && sound(yemCount, yemSize, rules.leastYemSize, FILE_YEM_NODE_SIZE);
    if (rules.oddSizeUnknown && !soundSizes)
        return TreeFileUpgrade::Unknown;

    // As the reader of the current version reads: bytes past the counted
    // records that can be whole records are records the counts left out
    // (the registration-server records then are the file's last); bytes
    // that cannot be are no records.
    const uint64_t counted
        = uint64_t(TREE_FILE_HEADER_SIZE) + uint64_t(nodeCount) * nodeSize + uint64_t(yemCount) * yemSize;
    const uint64_t past = old.size() > counted ? old.size() - counted : 0;
    const bool uncounted = past && CanBeWholeRecords(past, nodeSize, yemSize);

    size_t at = TREE_FILE_HEADER_SIZE;
    OldRecords nodes = ReadOld(old, at, nodeCount, nodeSize, FILE_NODE_SIZE, rules);
    // Registration-server records follow only a whole run of device records.
    OldRecords yems;
    if (rules.keepShortRecord || nodes.count == nodeCount) {
        if (uncounted)
            at += size_t(past);
        yems = ReadOld(old, at, yemCount, yemSize, FILE_YEM_NODE_SIZE, rules);
    }

    for (size_t i = 0; i < nodes.count; ++i) {
        uint8_t* record = nodes.Record(i, FILE_NODE_SIZE);
        if (version == TREE_FILE_VERSION_0)
            MaskVersion0Passwords(record);
        if (version <= TREE_FILE_VERSION_1)
            AddVersion2Fields(record);
        uint8_t relaid[FILE_NODE_SIZE];
        RelayToVersion3(record, relaid);
        std::memcpy(record, relaid, sizeof relaid);
    }
    if (version <= TREE_FILE_VERSION_1)
        for (size_t i = 0; i < yems.count; ++i)
            AddVersion2YemFields(yems.Record(i, FILE_YEM_NODE_SIZE));

    current->assign(old.begin(), old.begin() + TREE_FILE_HEADER_SIZE);
    uint8_t* header = current->data();
    PutLE32(TREE_FILE_VERSION, header + TreeFileOffset::Version);
    PutLE32(FILE_NODE_SIZE, header + TreeFileOffset::NodeSize);
    PutLE32(FILE_YEM_NODE_SIZE, header + TreeFileOffset::YemNodeSize);
    // The counts of what was read: the image is consistent in itself.
    PutLE32(static_cast<uint32_t>(nodes.count), header + TreeFileOffset::NodeCount);
    PutLE32(static_cast<uint32_t>(yems.count), header + TreeFileOffset::YemNodeCount);
    current->insert(current->end(), nodes.bytes.begin(), nodes.bytes.end());
    current->insert(current->end(), yems.bytes.begin(), yems.bytes.end());
    // Whatever a program keeps of a record cut short, a file that does not
    // hold every record its header counts, whole, is damaged.
    const bool whole = old.size() >= counted && !uncounted && soundSizes;
    return whole ? TreeFileUpgrade::Converted : TreeFileUpgrade::Damaged;
}

int UpgradeTreeFileAt(const std::string& path, const TreeFileUpgradeRules& rules, TreeFileMovedAside* moved)
{
    if (moved)
        *moved = {};
    CTreeFileWriteLock lock(path);
    // The version is in the header: the records are read only when the
    // file has steps to go through, not at every start of a current one.
    std::vector<uint8_t> old;
    if (!lock.Held() || ReadFileBytes(path, old, TREE_FILE_HEADER_SIZE) != FileReadResult::Read)
        return -1;
    if (old.size() == TREE_FILE_HEADER_SIZE) {
        const uint32_t version = GetLE32(old.data() + TreeFileOffset::Version);
        if (version >= TREE_FILE_VERSION_0 && version < TREE_FILE_VERSION
            && ReadFileBytes(path, old) != FileReadResult::Read)
            return -1;
    }
    std::vector<uint8_t> current;
    switch (ConvertTreeFileBytes(old, &current, rules)) {
    case TreeFileUpgrade::Current:
        return 1;
    case TreeFileUpgrade::Converted:
        return WriteFileAtomic(path, current.data(), current.size()) ? 1 : -1;
    case TreeFileUpgrade::Empty:
        // An empty file holds nothing to keep.
        if (RemoveFile(path) && rules.freshFile)
            WriteNewTreeFile(path);
        return -1;
    case TreeFileUpgrade::Damaged:
        // Never written over with the part read: kept aside whole where the
        // person is told, else left as it is.
        return moved && KeepDamagedAside(path, current, moved) ? 1 : -1;
    case TreeFileUpgrade::Short:
    case TreeFileUpgrade::BadVersion: {
        // Never deleted: kept for the person, and the tree starts from a new
        // file.
        if (!rules.freshFile && !moved)
            return old.size() < TREE_FILE_HEADER_SIZE ? -1 : 0;
        std::string aside = MoveTreeFileAside(path);
        if (!aside.empty() && rules.freshFile)
            WriteNewTreeFile(path);
        if (moved)
            moved->path = std::move(aside);
        return old.size() < TREE_FILE_HEADER_SIZE ? -1 : 0;
    }
    case TreeFileUpgrade::Unknown:
        return 0;
    }
    return -1;
}
