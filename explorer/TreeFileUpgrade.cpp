#include "explorer/TreeFileUpgrade.h"

#include "codecs/BitConverters.h"
#include "explorer/TreeFileIdentity.h"
#include "platform/base/FileIo.h"
#include "treefile/TreeFileAside.h"
#include "treefile/TreeFileShare.h"
#include "treefile/TreeFileUpgradeSteps.h"

#include <algorithm>
#include <cstring>

namespace morrik
{

namespace
{

// The smallest registration-server record that holds its flags and texts.
constexpr uint32_t kLeastYemSize = TreeFileOffset::YemRegId;

// The records of one kind that follow `at`: at most `count` whole records
// of `size` bytes; `at` moves past them.
size_t WholeRecords(const std::vector<uint8_t>& bytes, size_t at, uint32_t count, uint32_t size)
{
    if (!size || at > bytes.size())
        return 0;
    return std::min<size_t>(count, (bytes.size() - at) / size);
}

// 0x01000000 to 0x01000001, in place: the passwords get scrambled.
void StepScramble(std::vector<uint8_t>& bytes)
{
    PutLE32(TREE_FILE_VERSION_1, bytes.data() + TreeFileOffset::Version);
    const uint32_t count = GetLE32(bytes.data() + TreeFileOffset::NodeCount);
    const size_t records = WholeRecords(bytes, TREE_FILE_HEADER_SIZE, count, FILE_NODE_SIZE);
    for (size_t i = 0; i < records; ++i)
        MaskVersion0Passwords(bytes.data() + TREE_FILE_HEADER_SIZE + FILE_NODE_SIZE * i);
}

// Copies the records of both kinds into a new image with the current record
// sizes; `device` mends each device or folder record (old record, old size,
// new record), `server` each registration-server record.
template <class Device, class Server>
std::vector<uint8_t> Relayout(
    const std::vector<uint8_t>& old, uint32_t version, Device device, Server server, bool* whole)
{
    std::vector<uint8_t> out(TREE_FILE_HEADER_SIZE);
    std::memcpy(out.data(), old.data(), TREE_FILE_HEADER_SIZE);
    uint8_t* header = out.data();
    const uint32_t nodeSize = GetLE32(header + TreeFileOffset::NodeSize);
    const uint32_t nodeCount = GetLE32(header + TreeFileOffset::NodeCount);
    const uint32_t yemSize = GetLE32(header + TreeFileOffset::YemNodeSize);
    const uint32_t yemCount = GetLE32(header + TreeFileOffset::YemNodeCount);
    PutLE32(version, header + TreeFileOffset::Version);
    PutLE32(FILE_NODE_SIZE, header + TreeFileOffset::NodeSize);
    PutLE32(FILE_YEM_NODE_SIZE, header + TreeFileOffset::YemNodeSize);

    size_t at = TREE_FILE_HEADER_SIZE;
    const size_t nodes = WholeRecords(old, at, nodeCount, nodeSize);
    out.reserve(TREE_FILE_HEADER_SIZE + nodes * FILE_NODE_SIZE);
    for (size_t i = 0; i < nodes; ++i, at += nodeSize) {
        uint8_t oldRecord[FILE_NODE_SIZE] = {};
        std::memcpy(oldRecord, old.data() + at, std::min(nodeSize, FILE_NODE_SIZE));
        const size_t end = out.size();
        out.resize(end + FILE_NODE_SIZE);
        device(oldRecord, out.data() + end);
    }
    // Registration-server records follow only a whole run of device records.
    const size_t yems = nodes == nodeCount ? WholeRecords(old, at, yemCount, yemSize) : 0;
    for (size_t i = 0; i < yems; ++i, at += yemSize) {
        const size_t end = out.size();
        out.resize(end + FILE_YEM_NODE_SIZE);
        std::memcpy(out.data() + end, old.data() + at, std::min(yemSize, FILE_YEM_NODE_SIZE));
        server(out.data() + end);
    }
    // The counts of what was read: the image is consistent in itself.
    PutLE32(static_cast<uint32_t>(nodes), out.data() + TreeFileOffset::NodeCount);
    PutLE32(static_cast<uint32_t>(yems), out.data() + TreeFileOffset::YemNodeCount);
    // Every record the header announces, each of a size that holds a
    // record, or the file is damaged.
    const auto sound = [](uint32_t count, uint32_t size, uint32_t least) { return !count || size >= least; };
    *whole = *whole && nodes == nodeCount && yems == yemCount
        && sound(nodeCount, nodeSize, TreeFileOffset::Address) && sound(yemCount, yemSize, kLeastYemSize);
    return out;
}

// 0x01000001 to 0x01000002: the configuration port and the discovery texts
// join the device records.
std::vector<uint8_t> StepPorts(const std::vector<uint8_t>& old, bool* whole)
{
    return Relayout(
        old, TREE_FILE_VERSION_2,
        [](const uint8_t* oldRecord, uint8_t* record) {
            std::memcpy(record, oldRecord, FILE_NODE_SIZE);
            AddVersion2Fields(record);
        },
        AddVersion2YemFields, whole);
}

// 0x01000002 to 0x01000003: the address text grows to 128 bytes and
// everything after it moves.
std::vector<uint8_t> StepAddress(const std::vector<uint8_t>& old, bool* whole)
{
    return Relayout(
        old, TREE_FILE_VERSION, RelayToVersion3, [](uint8_t*) {}, whole);
}

// Whether the header's version is an old one that the steps bring up.
bool HasSteps(const std::vector<uint8_t>& header)
{
    const uint32_t version = GetLE32(header.data() + TreeFileOffset::Version);
    return version >= TREE_FILE_VERSION_0 && version < TREE_FILE_VERSION;
}

} // namespace

TreeFileConversion ConvertTreeFileImage(const std::vector<uint8_t>& old, std::vector<uint8_t>* current)
{
    if (old.empty())
        return TreeFileConversion::Empty;
    if (old.size() < TREE_FILE_HEADER_SIZE)
        return TreeFileConversion::Corrupt;
    const int32_t version = static_cast<int32_t>(GetLE32(old.data() + TreeFileOffset::Version));
    if (version < static_cast<int32_t>(TREE_FILE_VERSION_0))
        return TreeFileConversion::BadVersion;
    if (static_cast<uint32_t>(version) == TREE_FILE_VERSION)
        return TreeFileConversion::Current;
    if (static_cast<uint32_t>(version) > TREE_FILE_VERSION)
        return TreeFileConversion::NoStep;

    std::vector<uint8_t> bytes = old;
    bool whole = true;
    if (static_cast<uint32_t>(version) == TREE_FILE_VERSION_0)
        StepScramble(bytes);
    if (GetLE32(bytes.data()) == TREE_FILE_VERSION_1)
        bytes = StepPorts(bytes, &whole);
    bytes = StepAddress(bytes, &whole);
    *current = std::move(bytes);
    return whole ? TreeFileConversion::Converted : TreeFileConversion::Damaged;
}

int UpgradeTreeFile(const std::string& path, std::string* movedTo)
{
    CTreeFileWriteLock lock(path);
    // The version is in the header: the records are read only when the
    // file has steps to go through, not at every start of a current one.
    std::vector<uint8_t> old;
    if (!lock.Held() || ReadFileBytes(path, old, TREE_FILE_HEADER_SIZE) != FileReadResult::Read)
        return -1;
    if (old.size() == TREE_FILE_HEADER_SIZE && HasSteps(old)
        && ReadFileBytes(path, old) != FileReadResult::Read)
        return -1;
    std::vector<uint8_t> current;
    switch (ConvertTreeFileImage(old, &current)) {
    case TreeFileConversion::Current:
        return 1;
    case TreeFileConversion::Converted:
        return WriteFileAtomic(path, current.data(), current.size()) ? 1 : -1;
    case TreeFileConversion::Empty:
        RemoveFile(path);
        return -1;
    case TreeFileConversion::Damaged:
        return -1;
    case TreeFileConversion::Corrupt:
    case TreeFileConversion::BadVersion:
        // Never deleted: kept for the person, and moved aside only where the
        // person is told of it.
        if (movedTo)
            *movedTo = MoveTreeFileAside(path);
        return old.size() < TREE_FILE_HEADER_SIZE ? -1 : 0;
    case TreeFileConversion::NoStep:
        return 0;
    }
    return -1;
}

} // namespace morrik
