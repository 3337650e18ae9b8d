#include "devtree/TreeFileUpgrade.h"

#include "codecs/ByteOrder.h"
#include "devtree/TreeFile.h"
#include "devtree/TreeFilePaths.h"
#include "platform/base/FileIo.h"
#include "treefile/TreeFileAside.h"
#include "treefile/TreeFileRecords.h"
#include "treefile/TreeFileShare.h"
#include "treefile/TreeFileUpgradeSteps.h"

#include <algorithm>
#include <cstring>

namespace
{

// The smallest records that still hold their flags.
constexpr uint32_t MinNodeSize = TreeFileOffset::Folder + 2;
constexpr uint32_t MinYemNodeSize = TreeFileOffset::YemServerAddress;

// The records of an old file, each widened to the current size with zeros.
struct OldTree {
    uint8_t header[TREE_FILE_HEADER_SIZE];
    uint32_t version;
    std::vector<uint8_t> nodes; // FILE_NODE_SIZE each
    std::vector<uint8_t> yemNodes; // FILE_YEM_NODE_SIZE each
    size_t NodeCount() const { return nodes.size() / FILE_NODE_SIZE; }
    size_t YemNodeCount() const { return yemNodes.size() / FILE_YEM_NODE_SIZE; }
};

// Reads `count` records of `size` bytes from `in` (a short last record has
// its missing bytes zero) into records of `width` bytes. False when a record
// would not fit the current one, or is too small to hold its flags (which
// also bounds how much a file can grow in memory).
bool ReadOldRecords(WireReader& in, uint32_t count, uint32_t size, uint32_t minSize, uint32_t width,
    std::vector<uint8_t>* out)
{
    if (count == 0)
        return true;
    if (size < minSize || size > width)
        return false;
    size_t present = (in.Remaining() + size - 1) / size;
    out->assign(std::min<size_t>(count, present) * width, 0);
    for (size_t i = 0; i < out->size() / width; ++i)
        in.Bytes(out->data() + i * width, size);
    return true;
}

// A field of a whole file header.
uint32_t U32At(const uint8_t* header, uint32_t offset)
{
    return WireReader(header, TREE_FILE_HEADER_SIZE, WireReader::Host, offset).U32();
}

void PutU32At(uint8_t* p, uint32_t offset, uint32_t value)
{
    DirPutU32(p, &offset, value);
}

void ToVersion1(OldTree& tree)
{
    for (size_t i = 0; i < tree.NodeCount(); ++i)
        MaskVersion0Passwords(tree.nodes.data() + i * FILE_NODE_SIZE);
}

void ToVersion2(OldTree& tree)
{
    for (size_t i = 0; i < tree.NodeCount(); ++i)
        AddVersion2Fields(tree.nodes.data() + i * FILE_NODE_SIZE);
    for (size_t i = 0; i < tree.YemNodeCount(); ++i)
        AddVersion2YemFields(tree.yemNodes.data() + i * FILE_YEM_NODE_SIZE);
}

void ToVersion3(OldTree& tree)
{
    uint8_t relaid[FILE_NODE_SIZE];
    for (size_t i = 0; i < tree.NodeCount(); ++i) {
        uint8_t* record = tree.nodes.data() + i * FILE_NODE_SIZE;
        RelayToVersion3(record, relaid);
        std::memcpy(record, relaid, sizeof relaid);
    }
}

} // namespace

TreeFileConversion ConvertTreeFileImage(const std::vector<uint8_t>& old, std::vector<uint8_t>* current)
{
    if (old.size() < TREE_FILE_HEADER_SIZE)
        return TreeFileConversion::Unreadable;
    OldTree tree;
    WireReader in(old.data(), old.size(), WireReader::Host);
    in.Bytes(tree.header, sizeof tree.header);
    tree.version = U32At(tree.header, TreeFileOffset::Version);
    if (static_cast<int32_t>(tree.version) < static_cast<int32_t>(TREE_FILE_VERSION_0))
        return TreeFileConversion::BadVersion;
    if (tree.version == TREE_FILE_VERSION)
        return TreeFileConversion::Current;
    if (tree.version > TREE_FILE_VERSION)
        return TreeFileConversion::Unknown;

    if (!ReadOldRecords(in, U32At(tree.header, TreeFileOffset::NodeCount),
            U32At(tree.header, TreeFileOffset::NodeSize), MinNodeSize, FILE_NODE_SIZE, &tree.nodes)
        || !ReadOldRecords(in, U32At(tree.header, TreeFileOffset::YemNodeCount),
            U32At(tree.header, TreeFileOffset::YemNodeSize), MinYemNodeSize, FILE_YEM_NODE_SIZE,
            &tree.yemNodes))
        return TreeFileConversion::Unknown;

    if (tree.version == TREE_FILE_VERSION_0)
        ToVersion1(tree);
    if (tree.version <= TREE_FILE_VERSION_1)
        ToVersion2(tree);
    ToVersion3(tree);

    PutU32At(tree.header, TreeFileOffset::Version, TREE_FILE_VERSION);
    PutU32At(tree.header, TreeFileOffset::NodeSize, FILE_NODE_SIZE);
    PutU32At(tree.header, TreeFileOffset::NodeCount, static_cast<uint32_t>(tree.NodeCount()));
    PutU32At(tree.header, TreeFileOffset::YemNodeSize, FILE_YEM_NODE_SIZE);
    PutU32At(tree.header, TreeFileOffset::YemNodeCount, static_cast<uint32_t>(tree.YemNodeCount()));
    current->assign(tree.header, tree.header + sizeof tree.header);
    current->insert(current->end(), tree.nodes.begin(), tree.nodes.end());
    current->insert(current->end(), tree.yemNodes.begin(), tree.yemNodes.end());
    return TreeFileConversion::Converted;
}

int UpgradeTreeFile(int family, const std::string& installDir, std::string* movedTo)
{
    if (family != TREE_FAMILY_DVR)
        return 0;
    const std::string path = TreeFilePath(installDir, family);
    if (path.empty())
        return 0;
    CTreeFileWriteLock lock(path);
    std::vector<uint8_t> old, current;
    if (!lock.Held())
        return -1;
    // A file of the current format is known by its header: a large tree is
    // then read once, by its loader, and not twice.
    if (ReadFileBytes(path, old, TREE_FILE_HEADER_SIZE) != FileReadResult::Read)
        return -1;
    if (old.size() == TREE_FILE_HEADER_SIZE
        && U32At(old.data(), TreeFileOffset::Version) == TREE_FILE_VERSION)
        return 1;
    if (!ReadTreeFileBytes(path, old))
        return -1;
    switch (ConvertTreeFileImage(old, &current)) {
    case TreeFileConversion::Current:
        return 1;
    case TreeFileConversion::Unknown:
        return 0;
    case TreeFileConversion::Unreadable:
    case TreeFileConversion::BadVersion: {
        bool unreadable = old.size() < TREE_FILE_HEADER_SIZE;
        // An empty file holds nothing to keep.
        if (old.empty()) {
            if (RemoveFile(path))
                ResetFileIfNoFileIs(path);
            return -1;
        }
        // Kept for the person, never deleted; the tree starts from a new file.
        std::string aside = MoveTreeFileAside(path);
        if (!aside.empty())
            ResetFileIfNoFileIs(path);
        if (movedTo)
            *movedTo = std::move(aside);
        return unreadable ? -1 : 0;
    }
    case TreeFileConversion::Converted:
        break;
    }
    return WriteFileAtomic(path, current.data(), current.size()) ? 1 : -1;
}
