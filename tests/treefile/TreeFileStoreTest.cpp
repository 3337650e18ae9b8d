// Which record of the tree file is a row's, when one recorder is saved in
// several folders (and twice in one): the row's folders and name tell its
// copy, its order among the copies does when the file holds it under
// another name. A whole-file write keeps each last-device entry on the copy
// it names.
#include "treefile/TreeFileStore.h"
#include "tests/devtree/TreeFileFixtures.h"

#include "codecs/BitConverters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// Every recorder copy gets the same serial, MAC, address and ports, so they share one identity.
// Only the id, the parent and the row name tell the copies apart.
fixture::Device Recorder(uint32_t id, uint32_t parent, const std::string& name)
{
    fixture::Device d;
    d.id = id;
    d.parent = parent;
    d.name = name;
    d.serial = "SN41";
    d.ip = 0x7F000029;
    const uint8_t mac[6] = { 0x00, 0x1c, 0x27, 0x00, 0x00, 0x29 };
    std::memcpy(d.mac, mac, 6);
    d.address = "127.0.0.41";
    d.http = 8001;
    d.stream = 8105;
    d.config = 8405;
    return d;
}

// LAN/Rec, LAN/Spare (the same recorder again), Remote/Rec; another
// recorder "Other" under the root.
std::vector<fixture::Device> Copies()
{
    // "Other" differs in its serial and in the last byte of its MAC, so it is a different recorder
    // from the copies.
    fixture::Device other = Recorder(6, 0, "Other");
    other.serial = "SN77";
    other.mac[5] = 0x77;
    // The file records follow this order: 0 LAN, 1 LAN/Rec (id 2), 2 LAN/Spare (id 3), 3 Remote
    // (id 4), 4 Remote/Rec (id 5), 5 Other (id 6).
    return { fixture::Folder(1, 0, "LAN"), Recorder(2, 1, "Rec"), Recorder(3, 1, "Spare"),
        fixture::Folder(4, 0, "Remote"), Recorder(5, 4, "Rec"), other };
}

// The header counts every device and holds the given last-device entries. One version-3 record per
// device follows, so record i starts at TREE_FILE_HEADER_SIZE + i * FILE_NODE_SIZE.
std::vector<uint8_t> FileOf(
    const std::vector<fixture::Device>& devices, const std::vector<fixture::LastCam>& last)
{
    std::vector<std::vector<uint8_t>> parts { fixture::Header(
        TREE_FILE_VERSION, FILE_NODE_SIZE, uint32_t(devices.size()), FILE_YEM_NODE_SIZE, 0, last) };
    for (const fixture::Device& d : devices)
        parts.push_back(fixture::Version3Record(d));
    return fixture::Join(parts);
}

class TreeFileStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The seed and the test name keep each test's folder apart, and TearDown removes the
        // folder with the file in it.
        m_dir = std::filesystem::temp_directory_path()
            / ("tree-store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / "qarn.info").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    void Write(const std::vector<uint8_t>& bytes) const
    {
        // Each call truncates the file and replaces it with the given bytes.
        std::ofstream(m_path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // A place names a row by the recorder's serial and MAC, its folder path from the root, its row
    // name and its order among the copies.
    static TreeRowPlace Place(std::vector<std::string> folders, const char* name, size_t copy)
    {
        TreeRowPlace place;
        const fixture::Device d = Recorder(0, 0, name);
        // Only the serial's characters are copied, with no terminator added.
        std::memcpy(place.identity.szSerial, d.serial.c_str(), d.serial.size());
        std::memcpy(place.identity.byMac, d.mac, 6);
        place.folders = std::move(folders);
        place.name = name;
        place.copy = copy;
        return place;
    }

    std::filesystem::path m_dir;
    std::string m_path;
};

TEST_F(TreeFileStore, ARowsPlaceFindsItsOwnCopy)
{
    Write(FileOf(Copies(), {}));
    struct Case {
        const char* what;
        TreeRowPlace place;
        long record; // index in the file, -1: none
    };
    // No LAN record is named "Renamed", so order decides: copy 1 is the second LAN copy, record 2,
    // and LAN holds no copy 2.
    for (const Case& c : {
             Case { "the copy in its folder", Place({ "Remote" }, "Rec", 0), 4 },
             Case { "the same name elsewhere is another copy", Place({ "LAN" }, "Rec", 0), 1 },
             Case { "a second copy in one folder by its name", Place({ "LAN" }, "Spare", 1), 2 },
             Case { "renamed in the file: by its order", Place({ "LAN" }, "Renamed", 1), 2 },
             Case { "no such copy", Place({ "LAN" }, "Renamed", 2), -1 },
             Case { "a folder the file does not hold", Place({ "Gone" }, "Rec", 0), -1 },
             Case { "under the root the recorder is not", Place({}, "Rec", 0), -1 },
         }) {
        CTreeFileImage image;
        ASSERT_TRUE(image.Read(m_path));
        EXPECT_EQ(FindRowRecord(image, c.place), c.record) << c.what;
    }
}

TEST_F(TreeFileStore, AnUpdateOfOneCopyLeavesTheOthersAsSaved)
{
    const std::vector<uint8_t> before = FileOf(Copies(), {});
    Write(before);
    // The patch reaches exactly one record, so the call is expected to return 1.
    EXPECT_EQ(PatchRowRecord(m_path, Place({ "Remote" }, "Rec", 0),
                  [](uint8_t* record) { PutRecordU32(record, TreeFileOffset::HttpPort, 18001); }),
        1);
    CTreeFileImage image;
    ASSERT_TRUE(image.Read(m_path));
    for (size_t i = 0; i < image.WholeCount(); ++i) {
        // The saved bytes of record i, taken from the file as it was before the patch.
        const uint8_t* was = before.data() + TREE_FILE_HEADER_SIZE + i * FILE_NODE_SIZE;
        // Record 4 is Remote/Rec. Only its HTTP port may change, and every other record must keep
        // its bytes exactly.
        if (i == 4)
            EXPECT_EQ(GetLE32(image.Record(i) + TreeFileOffset::HttpPort), 18001u);
        else
            EXPECT_EQ(std::memcmp(image.Record(i), was, FILE_NODE_SIZE), 0) << "record " << i;
    }
    // A place that matches no record returns 0, and the callback must never run.
    EXPECT_EQ(PatchRowRecord(m_path, Place({ "Gone" }, "Rec", 0), [](uint8_t*) { FAIL() << "patched"; }), 0);
}

// A whole-file write from a tree's nodes, as either program's save makes it.
TEST_F(TreeFileStore, AWriteKeepsTheLastDeviceEntryOnTheCopyItNames)
{
    struct Case {
        const char* what;
        uint32_t entryId; // the entry as the file held it
        uint32_t written; // the entry as the write leaves it
        LastCamCopies copies = {}; // as the writing program followed them
    };
    // Ids 2 and 5 name copies of the recorder and are kept. Ids 4 (a folder), 6 (Other) and 40
    // (past all six records) fall back to id 2, the first copy. A followed copy 5 wins over an old
    // id 2, and a followed 0 also falls back to 2.
    for (const Case& c : {
             Case { "the second copy stays named", 5, 5 },
             Case { "the first copy stays named", 2, 2 },
             Case { "an id now of a folder: the first copy", 4, 2 },
             Case { "an id now of another device: the first copy", 6, 2 },
             Case { "an id past the records: the first copy", 40, 2 },
             Case { "the copy followed, whatever the old id", 2, 5, { true, { 5 } } },
             Case { "the copy followed is gone: the first copy", 5, 2, { true, { 0 } } },
         }) {
        fixture::LastCam last;
        last.id = c.entryId;
        last.serial = "SN41";
        // The entry's serial and MAC match the recorder's, so the entry points at that recorder.
        std::memcpy(last.mac, Recorder(0, 0, "").mac, 6);
        const std::vector<uint8_t> file = FileOf(Copies(), { last });
        const TREE_FILE_HEADER old = DecodeTreeFileHeader(file.data());
        std::vector<FILE_NODE> nodes;
        // Each record is decoded in file order into a node, giving the writer the same list a
        // program's tree would.
        for (size_t i = 0; i < Copies().size(); ++i) {
            nodes.emplace_back();
            DecodeFileNode(file.data() + TREE_FILE_HEADER_SIZE + i * FILE_NODE_SIZE, FILE_NODE_SIZE,
                &nodes.back(), SETUP_RECORDS);
        }
        // The old header goes in so the write starts from the entry as the file held it. The put
        // callback hands over every node, and the second callback adds nothing.
        const std::vector<uint8_t> written = BuildTreeFileBytesOf(
            old, nodes.size(), 0, SETUP_RECORDS,
            [&](auto put) {
                for (const FILE_NODE& node : nodes)
                    put(node);
            },
            [](auto) {}, c.copies);
        // Only the first last-device entry is checked, against the id the case expects.
        EXPECT_EQ(DecodeTreeFileHeader(written.data()).lastCam[0].dwId, c.written) << c.what;
    }
}

} // namespace
