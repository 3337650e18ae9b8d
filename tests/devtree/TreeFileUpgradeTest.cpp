/*
 * Checks that UpgradeTreeFile and UpgradeTreeFileAt turn tree files of versions V0 to V2 into the
 * current V3 layout: a 132-byte header, 1052-byte device records and 164-byte server records. The
 * fixture builds old files from the sample tree with Header, OldRecord and ServerRecord. It builds
 * the bytes an upgrade must produce with UpgradedRecord, so each case compares whole files. The
 * cases cover shorter old records, other device families, and unreadable files or versions moved
 * aside under numbered names. They also cover newer files left alone, damaged or hostile counts,
 * and failures injected through SetFileFaultHook that must leave the original file and nothing
 * else behind.
 */
#include "devtree/TreeFileUpgrade.h"
#include "devtree/TreeFile.h"
#include "devtree/TreeFilePaths.h"
#include "platform/base/FileIo.h"
#include "tests/devtree/TreeFileTestTree.h"
#include "treefile/TreeFileUpgrade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

using namespace fixture;

namespace
{

// Version words in ascending order; Le32At(now, 0) reads V3 from an upgraded header's first four
// bytes.
constexpr uint32_t V0 = 0x01000000, V1 = 0x01000001, V2 = 0x01000002, V3 = 0x01000003;

class TreeFileUpgrade : public TreeFileTestBase
{
protected:
    TreeFileUpgrade()
    {
        // Version-0 and version-1 records hold 24 bytes of address text.
        m_devices = m_tree.deviceRecords;
        m_devices[3].address = "lobby.example";
        // A device without a saved user name keeps its password bytes.
        m_devices[3].login = { "", "keepme" };
        // One last-camera entry, gate's id, serial and MAC, goes into every header built here, old
        // and upgraded alike, so the upgrade must carry it over unchanged.
        m_lastCams = { { 2, "SN-GATE-0001", { 0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e } } };
    }

    // A file of `version` with the sample's records, written by the old
    // layout with the given record sizes.
    std::vector<uint8_t> OldFile(uint32_t version, uint32_t nodeSize = 1052, uint32_t yemSize = 164) const
    {
        // The header counts come from the same vectors whose records follow, so the file is whole.
        // ServerRecord's flag is set only for V2, while UpgradedFile always sets it.
        std::vector<std::vector<uint8_t>> parts { Header(version, nodeSize,
            static_cast<uint32_t>(m_devices.size()), yemSize,
            static_cast<uint32_t>(m_tree.serverRecords.size()), m_lastCams) };
        for (const Device& d : m_devices)
            parts.push_back(OldRecord(d, version, nodeSize));
        for (const Server& s : m_tree.serverRecords)
            parts.push_back(ServerRecord(s, version == V2, yemSize));
        return Join(parts);
    }
    std::vector<uint8_t> UpgradedFile(uint32_t from) const
    {
        // Always uses the current sizes, and UpgradedRecord's flag depends only on whether the
        // source was V2, so the expected bytes do not change with the old record sizes.
        std::vector<std::vector<uint8_t>> parts { Header(V3, 1052, static_cast<uint32_t>(m_devices.size()),
            164, static_cast<uint32_t>(m_tree.serverRecords.size()), m_lastCams) };
        for (const Device& d : m_devices)
            parts.push_back(UpgradedRecord(d, from == V2));
        for (const Server& s : m_tree.serverRecords)
            parts.push_back(ServerRecord(s, true));
        return Join(parts);
    }
    // No temporary file is left beside the tree file.
    bool NothingButTheTreeFile() const
    {
        // Also true when the directory is empty, so callers that need the tree file check its
        // bytes separately.
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            if (entry.path() != m_path)
                return false;
        return true;
    }

    SampleTree m_tree;
    std::vector<Device> m_devices;
    std::vector<LastCam> m_lastCams;
};

TEST_F(TreeFileUpgrade, EveryOldVersionEndsAsTheCurrentBytes)
{
    struct Case {
        uint32_t version, nodeSize, yemSize;
    };
    // Smaller records are read with the sizes the old header gives.
    for (const Case& c : { Case { V0, 1052, 164 }, Case { V1, 1052, 164 }, Case { V2, 1052, 164 },
             Case { V1, 896, 160 }, Case { V2, 948, 164 } }) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version << " " << std::dec << c.nodeSize);
        WriteBytes(m_path, OldFile(c.version, c.nodeSize, c.yemSize));
        // 4 is the family these files belong to; 1 means the file is now current.
        EXPECT_EQ(UpgradeTreeFile(4, m_dir), 1);
        EXPECT_EQ(ReadBytes(m_path), UpgradedFile(c.version));
        EXPECT_TRUE(NothingButTheTreeFile());
        // The current version is left as it is.
        EXPECT_EQ(UpgradeTreeFile(4, m_dir), 1);
        EXPECT_EQ(ReadBytes(m_path), UpgradedFile(c.version));
    }
}

TEST_F(TreeFileUpgrade, AnUpgradedFileLoadsWithItsPasswordsInClear)
{
    WriteBytes(m_path, OldFile(V0));
    ASSERT_EQ(UpgradeTreeFile(4, m_dir), 1);
    CTreeFileLists lists;
    ASSERT_EQ(ReadTreeFileAndConsistLlist(m_path, lists), TreeLoadResult::Loaded);
    ASSERT_NE(lists.m_pHead, nullptr);
    // m_pHead is the Site A folder, first in deviceRecords, so the next node is gate.
    const FILE_NODE& gate = lists.m_pHead->pNext->node;
    EXPECT_STREQ(gate.szName, "Gate");
    EXPECT_STREQ(reinterpret_cast<const char*>(gate.login.byPassword), "s3cret");
    EXPECT_EQ(0, std::memcmp(gate.tableA[1].byPassword, "1234567890abcdef", 16));
    // Slot 3 was written as "late"; after loading it must be empty.
    EXPECT_EQ(gate.tableA[3].szUser[0], 0); // after the gap
    EXPECT_EQ(gate.dwConfigPort, 8405u);
}

TEST_F(TreeFileUpgrade, OtherFamiliesAreUntouched)
{
    const std::string reg = m_dir + "/reg.info";
    WriteBytes(reg, OldFile(V0));
    WriteBytes(m_path, OldFile(V0));
    // Only family 4 has a tree file to upgrade here. Every other value, including -1, returns 0
    // and changes neither file.
    for (int family : { 0, 1, 2, 3, 5, -1 })
        EXPECT_EQ(UpgradeTreeFile(family, m_dir), 0);
    EXPECT_EQ(ReadBytes(reg), OldFile(V0));
    EXPECT_EQ(ReadBytes(m_path), OldFile(V0));
}

TEST_F(TreeFileUpgrade, UnreadableFilesAndBadVersionsAreMovedAsideForAnEmptyFile)
{
    std::vector<uint8_t> empty;
    // The file ResetFileIfNoFileIs creates at a spare path is the reference for what an emptied
    // tree file must hold.
    ASSERT_TRUE(ResetFileIfNoFileIs(m_dir + "/empty.info"));
    ReadWholeFile(m_dir + "/empty.info", empty);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int result;
        const char* aside; // null: nothing kept
    };
    std::vector<uint8_t> v0 = OldFile(V0);
    auto withVersion = [&](uint32_t version) { return Join({ Header(version, 1052, 0, 164, 0) }); };
    // The cases share one directory, so each moved file takes the next free name: .unreadable,
    // then -2, -3 and so on. An empty file returns -1 and is not kept, a short file returns -1 and
    // is kept, and a header with a bad version returns 0 and is kept.
    const Case cases[] = {
        { "empty", {}, -1, nullptr },
        { "partial header", std::vector<uint8_t>(v0.begin(), v0.begin() + 100), -1, ".unreadable" },
        { "one byte", { 0x01 }, -1, ".unreadable-2" },
        { "top bit", withVersion(0x80000000), 0, ".unreadable-3" },
        { "all bits", withVersion(0xFFFFFFFF), 0, ".unreadable-4" },
        { "below version 0", withVersion(0x00FFFFFF), 0, ".unreadable-5" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(m_path, c.bytes);
        TreeFileMovedAside moved;
        EXPECT_EQ(UpgradeTreeFile(4, m_dir, &moved), c.result);
        EXPECT_EQ(ReadBytes(m_path), empty);
        EXPECT_FALSE(moved.damaged);
        if (!c.aside) {
            EXPECT_EQ(moved.path, "");
            continue;
        }
        // Beside the new file, whole, and never over an earlier one.
        EXPECT_EQ(moved.path, m_path + c.aside);
        EXPECT_EQ(ReadBytes(m_path + c.aside), c.bytes);
    }
    // The first file moved aside was not overwritten by the later ones.
    EXPECT_EQ(ReadBytes(m_path + ".unreadable"), std::vector<uint8_t>(v0.begin(), v0.begin() + 100));
    std::filesystem::remove(m_path);
    // With no tree file present, the call fails and does not create one.
    EXPECT_EQ(UpgradeTreeFile(4, m_dir), -1);
    EXPECT_FALSE(FileExists(m_path));

    // A file that cannot be moved stays where it is, and nothing is told.
    const std::vector<uint8_t> bad = withVersion(0x80000000);
    WriteBytes(m_path, bad);
    SetFileFaultHook([](FileOp op, const std::string&) { return op == FileOp::Rename; });
    TreeFileMovedAside moved;
    EXPECT_EQ(UpgradeTreeFile(4, m_dir, &moved), 0);
    SetFileFaultHook(nullptr);
    EXPECT_TRUE(moved.path.empty());
    EXPECT_EQ(ReadBytes(m_path), bad);
}

TEST_F(TreeFileUpgrade, FilesItCannotReadAreLeftAlone)
{
    std::vector<uint8_t> v1 = OldFile(V1);
    // Writes value little-endian into four bytes at offset of a copy of v1. Offset 0 is the
    // version, 116 the device record size and 124 the server record size.
    auto patched = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> bytes = v1;
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each case is either a version above V3 or a record size the reader refuses: above 1052 or
    // 164, too small at 40 to reach the device flags, or 0 for servers.
    const Case cases[] = {
        { "next version", patched(0, 0x01000004) },
        { "largest version", patched(0, 0x7FFFFFFF) },
        { "device record too large", patched(116, 1053) },
        { "server record too large", patched(124, 165) },
        { "device record too small for its flags", patched(116, 40) },
        { "server records of no size", patched(124, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(m_path, c.bytes);
        EXPECT_EQ(UpgradeTreeFile(4, m_dir), 0);
        EXPECT_EQ(ReadBytes(m_path), c.bytes);
        EXPECT_TRUE(NothingButTheTreeFile());
    }
}

// Reads four bytes low byte first, so 03 00 00 01 gives 0x01000003, which is V3. With fewer than
// four bytes left it reads 0, so a header cut short compares as a zero count instead of reading
// past the end.
uint32_t Le32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return at + 4 > bytes.size()
        ? 0
        : uint32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
}

// Takes bytes by value and returns the patched copy; the caller must keep at + 4 within the
// vector.
std::vector<uint8_t> WithLe32(std::vector<uint8_t> bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (8 * i));
    return bytes;
}

// An old file of any version and shape, upgraded by either program: bytes
// after its records that cannot be records are no records (the file holds
// what its counts say, and is upgraded as a whole one); a file that does
// not hold every record its header counts, whole, or holds more, is
// damaged: where the person is told, it is kept aside whole and a file of
// what could be read takes its place; read in passing it stays as it is.
TEST_F(TreeFileUpgrade, OldFilesOfEveryShapeAreUpgradedOrKeptAsideWhole)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool damaged;
        // What Setup (a record cut short kept) and the explorer (left out)
        // read: device records, server records.
        uint32_t setupNodes, setupServers, explorerNodes, explorerServers;
    };
    const uint32_t devices = uint32_t(m_devices.size()), servers = uint32_t(m_tree.serverRecords.size());
    for (uint32_t version : { V0, V1, V2 }) {
        SCOPED_TRACE(testing::Message() << std::hex << version);
        const std::vector<uint8_t> whole = OldFile(version);
        const auto cut = [&](size_t size) {
            return std::vector<uint8_t>(whole.begin(), whole.begin() + ptrdiff_t(size));
        };
        // A 132-byte header, then 1052 bytes per device: with the sample's 5 devices, the server
        // records start at byte 5392.
        const size_t serversAt = 132 + 1052 * size_t(devices);
        const Case cases[] = {
            { "a byte after", Join({ whole, { 0x5A } }), false, devices, servers, devices, servers },
            { "7 bytes after", Join({ whole, std::vector<uint8_t>(7, 0xEE) }), false, devices, servers,
                devices, servers },
            { "512 zero bytes after", Join({ whole, std::vector<uint8_t>(512, 0) }), false, devices, servers,
                devices, servers },
            { "counts 3 of its devices", WithLe32(whole, 120, 3), true, 3, servers, 3, servers },
            { "counts 1 of its servers", WithLe32(whole, 128, 1), true, devices, 1, devices, 1 },
            { "counts more devices than it holds", WithLe32(whole, 120, devices + 4), true, devices + 1, 0,
                devices, 0 },
            { "counts more servers than it holds", WithLe32(whole, 128, servers + 2), true, devices, servers,
                devices, servers },
            { "cut inside a record's name", cut(132 + 1052 + 12), true, 2, 0, 1, 0 },
            { "cut inside a record", cut(132 + 1052 + 600), true, 2, 0, 1, 0 },
            { "cut inside the servers", cut(serversAt + 164 + 100), true, devices, 2, devices, 1 },
        };
        for (const Case& c : cases) {
            for (const bool setup : { true, false }) {
                SCOPED_TRACE(testing::Message() << c.what << (setup ? " (Setup)" : " (explorer)"));
                const TreeFileUpgradeRules& rules = setup ? SETUP_UPGRADE : EXPLORER_UPGRADE;
                // The directory is rebuilt for each pass, so the moved file is always named
                // .unreadable.
                std::filesystem::remove_all(m_dir);
                std::filesystem::create_directories(m_dir);
                WriteBytes(m_path, c.bytes);
                if (c.damaged) {
                    // In passing: never written over, nothing moved.
                    EXPECT_EQ(UpgradeTreeFileAt(m_path, rules, nullptr), -1);
                    EXPECT_EQ(ReadBytes(m_path), c.bytes);
                    EXPECT_TRUE(NothingButTheTreeFile());
                }
                TreeFileMovedAside moved;
                EXPECT_EQ(UpgradeTreeFileAt(m_path, rules, &moved), 1);
                const std::vector<uint8_t> now = ReadBytes(m_path);
                EXPECT_EQ(Le32At(now, 0), V3);
                if (!c.damaged) {
                    EXPECT_EQ(moved.path, "");
                    EXPECT_EQ(now, UpgradedFile(version));
                    EXPECT_TRUE(NothingButTheTreeFile());
                    continue;
                }
                EXPECT_TRUE(moved.damaged);
                ASSERT_EQ(moved.path, m_path + ".unreadable");
                EXPECT_EQ(ReadBytes(moved.path), c.bytes);
                const uint32_t nodes = setup ? c.setupNodes : c.explorerNodes;
                const uint32_t yems = setup ? c.setupServers : c.explorerServers;
                // The new header counts what was read, and the file holds exactly that many
                // records at current sizes. For "counts 3 of its devices" that is 132 + 3 × 1052 +
                // 3 × 164 = 3780 bytes.
                EXPECT_EQ(Le32At(now, 120), nodes);
                EXPECT_EQ(Le32At(now, 128), yems);
                ASSERT_EQ(now.size(), 132u + 1052 * size_t(nodes) + 164 * size_t(yems));
                // The records read are the ones the file holds, upgraded.
                const std::vector<uint8_t> upgraded = UpgradedFile(version);
                // Only records read whole are compared, because a record Setup kept cut short
                // differs from its upgraded form. The count is the smallest of the records read,
                // the devices the file holds and what the explorer kept: for "cut inside a record"
                // under Setup, min(2, 5, 1) = 1.
                const size_t wholeNodes = std::min(nodes, std::min(devices, c.explorerNodes));
                EXPECT_TRUE(std::equal(now.begin() + 132, now.begin() + ptrdiff_t(132 + 1052 * wholeNodes),
                    upgraded.begin() + 132));
                // moved.devices counts the records read whose folder flag is clear. It is checked
                // only when no record beyond the file's own devices was read.
                size_t folders = 0;
                for (uint32_t i = 0; i < std::min(nodes, devices); ++i)
                    folders += m_devices[i].folder;
                if (nodes <= devices)
                    EXPECT_EQ(moved.devices, nodes - folders);
            }
        }
    }
}

TEST_F(TreeFileUpgrade, HostileOldFilesReadOnlyWhatIsThere)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t nodes, servers;
    };
    // Huge counts with one record read 1 device and nothing more. With 60- and 61-byte records,
    // 250 bytes give 180 to three devices and leave 70: one whole server record and 9 bytes of a
    // second, and both are counted.
    const Case cases[] = {
        { "huge counts", Join({ Header(V1, 1052, 0xFFFFFFFF, 164, 0xFFFFFFFF), OldRecord(m_devices[1], V1) }),
            1, 0 },
        { "smallest records", Join({ Header(V0, 60, 3, 61, 2), std::vector<uint8_t>(250, 0xFF) }), 3, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        WriteBytes(m_path, c.bytes);
        TreeFileMovedAside moved;
        EXPECT_EQ(UpgradeTreeFile(4, m_dir, &moved), 1);
        EXPECT_TRUE(moved.damaged);
        EXPECT_EQ(ReadBytes(moved.path), c.bytes);
        std::vector<uint8_t> bytes = ReadBytes(m_path);
        // Whatever the old sizes, the new file uses current ones: 132 + 3 × 1052 + 2 × 164 = 3616
        // bytes in the second case.
        ASSERT_EQ(bytes.size(), 132u + 1052 * c.nodes + 164 * c.servers);
        EXPECT_EQ(Le32At(bytes, 120), c.nodes);
        EXPECT_EQ(Le32At(bytes, 128), c.servers);
    }
}

TEST_F(TreeFileUpgrade, AFailedStepLeavesTheOriginalFile)
{
    const std::vector<uint8_t> v0 = OldFile(V0);
    // The new file is written beside the old one (Open, Write, Flush of a
    // path other than the tree file's), then renamed over it.
    for (FileOp failing : { FileOp::Open, FileOp::Write, FileOp::Flush, FileOp::Rename }) {
        SCOPED_TRACE(static_cast<int>(failing));
        WriteBytes(m_path, v0);
        // (op == Rename) == (path == m_path) fails Open, Write or Flush on any path but the tree
        // file's, and fails Rename only when its path is the tree file's. Each single failure must
        // return -1 and leave neither a changed file nor a leftover one.
        SetFileFaultHook([&](FileOp op, const std::string& path) {
            return op == failing && (op == FileOp::Rename) == (path == m_path);
        });
        EXPECT_EQ(UpgradeTreeFile(4, m_dir), -1);
        SetFileFaultHook(nullptr);
        EXPECT_EQ(ReadBytes(m_path), v0);
        EXPECT_TRUE(NothingButTheTreeFile());
    }
    // A file that cannot be deleted stays as it is.
    WriteBytes(m_path, {});
    SetFileFaultHook([](FileOp op, const std::string&) { return op == FileOp::Remove; });
    EXPECT_EQ(UpgradeTreeFile(4, m_dir), -1);
    SetFileFaultHook(nullptr);
    EXPECT_EQ(ReadBytes(m_path), std::vector<uint8_t> {});
}

} // namespace
