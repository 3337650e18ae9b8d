// Tree files that must never be lost: files this version cannot read stay
// as they are, and a save or upgrade that fails part way leaves the old
// file whole.
#include "explorer/TreeFile.h"
#include "explorer/TreeFileUpgrade.h"
#include "tests/devtree/TreeFileFixtures.h"
#include "tests/explorer/ScratchFolder.h"

#include "platform/base/FileIo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using namespace morrik;

class TreeFileFaultsTest : public ::testing::Test
{
protected:
    // Declared before path, whose initializer calls folder.Path; members are built in declaration
    // order, so swapping the two would use a folder not yet built.
    ScratchFolder folder;
    std::string path = folder.Path("qarn.info");

    // The fault hook is set through a free function, so it is cleared here after every test,
    // including one ended early by an assertion, to keep injected failures out of the next test.
    void TearDown() override { SetFileFaultHook(nullptr); }
    void Write(const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(WriteWholeFile(path, bytes.data(), bytes.size()));
    }
    std::vector<uint8_t> Bytes()
    {
        std::vector<uint8_t> bytes;
        ReadWholeFile(path, bytes);
        return bytes;
    }
    // One plain device with id 1: a list any successful write would store, so a false result from
    // a write means the file was refused.
    static TreeFileLists OneDevice()
    {
        TreeFileLists lists;
        FILE_NODE node {};
        node.dwId = 1;
        std::strcpy(node.szName, "New");
        lists.nodes.push_back(node);
        return lists;
    }
    // Every operation that could write the file, each of which must leave
    // it as it was.
    void TryEveryWrite()
    {
        TreeFileLists lists;
        // These files are never read as current, and the read leaves the list empty rather than
        // filling it from a file it refused.
        EXPECT_NE(TreeFileStatus::Current, ReadTreeFileAndConsistLlist(path, &lists));
        EXPECT_TRUE(lists.nodes.empty());
        EXPECT_FALSE(ReadLlistAndUpdateFile(path, OneDevice(), true));
        const uint8_t mac[6] = { 1, 2, 3, 4, 5, 6 };
        // Camera slot 0, number 1; the serial literal is padded with NULs to fill a fixed-width
        // serial.
        EXPECT_FALSE(SetLastCam(path, 0, 1, "S\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", mac));
        // Returns true because a file is there; callers then check that its bytes are unchanged.
        EXPECT_TRUE(ResetFileIfNoFileIs(path));
    }
};

// Version 0x01000004 is one past the current 0x01000003, so UpgradeTreeFile answers 0 for no step
// to take, unlike 1 for an upgrade or -1 for an unusable file, and every write still refuses the
// file.
TEST_F(TreeFileFaultsTest, AVersionWithoutAStepIsLeftAsItIs)
{
    fixture::Device d;
    d.id = 1;
    d.name = "Kept";
    d.serial = "SN";
    const auto bytes
        = fixture::Join({ fixture::Header(0x01000004, 1052, 1, 164, 0), fixture::Version3Record(d) });
    Write(bytes);
    EXPECT_EQ(0, UpgradeTreeFile(path));
    TryEveryWrite();
    EXPECT_EQ(bytes, Bytes());
}

TEST_F(TreeFileFaultsTest, AFileEndingInsideItsHeaderIsNeverWrittenOver)
{
    const auto header = fixture::Header(0x01000003, 1052, 0, 164, 0);
    // The header takes 132 bytes (a header and one record make 132 + 1052), so 1 and 131 are the
    // shortest and longest cuts that end inside it.
    for (size_t size : { size_t { 1 }, size_t { 131 } }) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> bytes(header.begin(), header.begin() + long(size));
        Write(bytes);
        EXPECT_EQ(-1, UpgradeTreeFile(path));
        TryEveryWrite();
        EXPECT_EQ(bytes, Bytes());
    }
}

TEST_F(TreeFileFaultsTest, RecordSizesOtherThanTheCurrentOnesAreNotRead)
{
    // Current version but a record size of 1000 instead of 1052; the file is the header alone.
    const auto bytes = fixture::Header(0x01000003, 1000, 0, 164, 0);
    Write(bytes);
    TryEveryWrite();
    EXPECT_EQ(bytes, Bytes());
}

TEST_F(TreeFileFaultsTest, AMissingFileIsNotCreatedByAWrite)
{
    // With no file at all the write fails and creates none.
    EXPECT_FALSE(ReadLlistAndUpdateFile(path, OneDevice(), true));
    EXPECT_FALSE(FileExists(path));
    // An empty file starts from a new header.
    Write({});
    // The result is a header plus one 1052-byte record; OneDevice has no server nodes, so none
    // follow despite the true flag.
    EXPECT_TRUE(ReadLlistAndUpdateFile(path, OneDevice(), true));
    EXPECT_EQ(132u + 1052, Bytes().size());
}

// Each step of an atomic replacement failing in turn: the result says so
// and the file holds its old bytes.
TEST_F(TreeFileFaultsTest, FailedWritesLeaveTheOldFile)
{
    fixture::Device d;
    d.id = 1;
    d.name = "Old";
    d.serial = "SN";
    d.login = { "admin", "pw" };
    const auto current
        = fixture::Join({ fixture::Header(0x01000003, 1052, 1, 164, 0), fixture::Version3Record(d) });
    const auto old
        = fixture::Join({ fixture::Header(0x01000000, 1052, 1, 164, 0), fixture::OldRecord(d, 0x01000000) });
    const uint8_t mac[6] = { 1, 2, 3, 4, 5, 6 };

    // Open, write, flush and rename each fail in turn while the others succeed.
    for (FileOp failing : { FileOp::Open, FileOp::Write, FileOp::Flush, FileOp::Rename }) {
        SCOPED_TRACE(int(failing));
        SetFileFaultHook([failing](FileOp op, const std::string&) { return op == failing; });

        // Cleared so the setup write meets no fault; only the calls under test do.
        SetFileFaultHook(nullptr);
        Write(current);
        SetFileFaultHook([failing](FileOp op, const std::string&) { return op == failing; });
        EXPECT_FALSE(ReadLlistAndUpdateFile(path, OneDevice(), true));
        EXPECT_FALSE(SetLastCam(path, 1, 1, "SN\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", mac));
        SetFileFaultHook(nullptr);
        // Read back with the hook cleared, so the check itself cannot fail.
        EXPECT_EQ(current, Bytes());

        // An oldest-version file: the upgrade must fail, report -1, and keep the old bytes.
        Write(old);
        SetFileFaultHook([failing](FileOp op, const std::string&) { return op == failing; });
        EXPECT_EQ(-1, UpgradeTreeFile(path));
        SetFileFaultHook(nullptr);
        EXPECT_EQ(old, Bytes());
        // Nothing is left beside it.
        EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.Dir()), {}));
    }
}

} // namespace

// An old file whose header announces records it does not hold whole: the
// upgrade leaves it as it is, and the read shows what could be read of it.
TEST_F(TreeFileFaultsTest, ADamagedOldFileStaysAndShowsWhatCouldBeRead)
{
    std::vector<fixture::Device> devices(4);
    for (uint32_t i = 0; i < 4; ++i) {
        devices[i].id = i + 1;
        devices[i].name = "Dvr" + std::to_string(i + 1);
        devices[i].serial = "SN" + std::to_string(i + 1);
    }
    fixture::Server server;
    server.id = 1;
    server.name = "Dir";
    server.server = true;
    server.address = "dir.example";
    // Four old-format device records, then two server records, whatever counts the header claims.
    auto records = [&](uint32_t version) {
        std::vector<std::vector<uint8_t>> parts;
        for (const fixture::Device& d : devices)
            parts.push_back(fixture::OldRecord(d, version));
        parts.push_back(fixture::ServerRecord(server));
        parts.push_back(fixture::ServerRecord(server));
        return parts;
    };
    // devicesShown and serversShown are how many of each the read still returns.
    struct Case {
        const char* what;
        uint32_t version, nodeSize, nodeCount, yemCount;
        size_t devicesShown, serversShown;
    } cases[] = {
        { "a device record size of 0", 0x01000000, 0, 4, 2, 0, 0 },
        { "a device count of 0xFFFFFFFF", 0x01000000, 1052, 0xFFFFFFFF, 2, 4, 0 },
        { "more servers than the file holds", 0x01000002, 1052, 4, 3, 4, 2 },
        { "a record size of 0 after version 1", 0x01000001, 0, 4, 2, 0, 0 },
    };
    // With record size 0 nothing is read; a device count of 0xFFFFFFFF yields the four devices
    // held and no servers; three servers claimed against two held yields all four devices and both
    // servers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<uint8_t>> parts = records(c.version);
        parts.insert(parts.begin(), fixture::Header(c.version, c.nodeSize, c.nodeCount, 164, c.yemCount));
        const std::vector<uint8_t> old = fixture::Join(parts);
        Write(old);
        EXPECT_EQ(-1, UpgradeTreeFile(path));
        EXPECT_EQ(old, Bytes());

        TreeFileLists lists;
        // Damaged, yet the lists hold what could be read.
        EXPECT_EQ(TreeFileStatus::Damaged, ReadTreeFileAndConsistLlist(path, &lists));
        EXPECT_EQ(c.devicesShown, lists.nodes.size());
        EXPECT_EQ(c.serversShown, lists.yemNodes.size());
        // Writes are refused, and the reset finds a file and keeps it as it is.
        EXPECT_FALSE(ReadLlistAndUpdateFile(path, OneDevice(), true));
        EXPECT_TRUE(ResetFileIfNoFileIs(path));
        EXPECT_EQ(old, Bytes());
    }
}
