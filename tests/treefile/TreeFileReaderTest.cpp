// The one reading pass both programs' trees load through: the same bytes
// give each program what its rule makes of a record cut by the file's end
// (Setup keeps it, its missing bytes zero; the explorer leaves it out), and
// a file shorter than its header's counts, or longer by bytes that can be
// records, is said to be damaged.
#include "treefile/TreeFileReader.h"
#include "platform/base/FileIo.h"
#include "tests/devtree/TreeFileFixtures.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{

using namespace fixture;

// What a reading handed on, in order.
struct RecordsList {
    std::deque<FILE_NODE> nodes;
    std::deque<FILE_YEM_NODE> yemNodes;
    void Begin(const TREE_FILE_HEADER&, size_t, size_t) { }
    bool NodeRoom(size_t&, uint8_t*& records)
    {
        records = nullptr;
        return true;
    }
    FILE_NODE* NextNode() { return &nodes.emplace_back(); }
    void NodeRead(FILE_NODE&) { }
    void EndNodeBlock() { }
    FILE_YEM_NODE* NextYemNode() { return &yemNodes.emplace_back(); }
};

template <class Records> std::vector<std::string> Names(const Records& records)
{
    std::vector<std::string> names;
    for (const auto& record : records)
        names.emplace_back(record.szName);
    return names;
}

Device Recorder(uint32_t id, const std::string& name)
{
    Device d;
    d.id = id;
    d.name = name;
    d.serial = "SN" + std::to_string(id);
    d.mac[5] = uint8_t(id);
    d.address = "10.0.0." + std::to_string(id);
    return d;
}

Server Registration(uint32_t id, const std::string& name)
{
    Server s;
    s.id = id;
    s.name = name;
    s.server = true;
    s.address = "reg.example";
    return s;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> record, size_t size)
{
    record.resize(size);
    return record;
}

// The bytes as a file on disk, read as the programs read theirs.
template <class List>
TreeFileRead ReadAsFile(const std::vector<uint8_t>& bytes, List& list, const TreeFileReadRules& rules)
{
    const std::string path = ::testing::TempDir() + "/reader-test.info";
    if (!WriteWholeFile(path, bytes.data(), bytes.size()))
        return TreeFileRead::Unreadable;
    const TreeFileRead read = ReadTreeFileRecords(path, list, rules);
    RemoveFile(path);
    return read;
}

// A file shorter than its header counts, or longer by bytes that can be
// whole records, is damaged: what could be read is read (a record cut by the file's end by each program's
// rule; records past the count taken for none, the registration-server records from the file's end), and the
// reading says so, so that the programs keep the file whole.
TEST(TreeFileReader, AFileOfAnotherSizeThanItsCountsIsReadAsFarAsItCanAndSaidDamaged)
{
    const std::vector<uint8_t> lan = Version3Record(Folder(1, 0, "LAN"));
    const std::vector<uint8_t> rec = Version3Record(Recorder(2, "Rec"));
    const std::vector<uint8_t> yard = Version3Record(Recorder(3, "Yard"));
    const std::vector<uint8_t> reg = ServerRecord(Registration(1, "Reg"));
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        TreeFileRead read;
        std::vector<std::string> setup, explorer; // device and folder names
        std::vector<std::string> setupYems, explorerYems;
    };
    const Case cases[] = {
        { "whole", Join({ Header(TREE_FILE_VERSION, 1052, 3, 164, 1), lan, rec, yard, reg }),
            TreeFileRead::Read, { "LAN", "Rec", "Yard" }, { "LAN", "Rec", "Yard" }, { "Reg" }, { "Reg" } },
        { "a device record cut",
            Join({ Header(TREE_FILE_VERSION, 1052, 3, 164, 1), lan, rec, Cut(yard, 600) }),
            TreeFileRead::Miscounted, { "LAN", "Rec", "Yard" }, { "LAN", "Rec" }, {}, {} },
        { "a record cut inside its name",
            Join({ Header(TREE_FILE_VERSION, 1052, 2, 164, 0), lan, Cut(yard, 10) }),
            TreeFileRead::Miscounted, { "LAN", "Ya" }, { "LAN" }, {}, {} },
        { "a server record cut",
            Join({ Header(TREE_FILE_VERSION, 1052, 2, 164, 2), lan, rec, reg,
                Cut(ServerRecord(Registration(2, "Spare")), 100) }),
            TreeFileRead::Miscounted, { "LAN", "Rec" }, { "LAN", "Rec" }, { "Reg", "Spare" }, { "Reg" } },
        { "counts past the file's end, a folder without a name",
            Join({ Header(TREE_FILE_VERSION, 1052, 9, 164, 4), lan, Version3Record(Folder(2, 0, "")), rec }),
            TreeFileRead::Miscounted, { "LAN", "Rec" }, { "LAN", "Rec" }, {}, {} },
        { "more device records than counted",
            Join({ Header(TREE_FILE_VERSION, 1052, 2, 164, 1), lan, rec, yard,
                Version3Record(Recorder(4, "Gate")), reg }),
            TreeFileRead::Miscounted, { "LAN", "Rec" }, { "LAN", "Rec" }, { "Reg" }, { "Reg" } },
        { "fewer server records than counted",
            Join({ Header(TREE_FILE_VERSION, 1052, 2, 164, 1), lan, rec,
                ServerRecord(Registration(2, "Spare")), reg }),
            TreeFileRead::Miscounted, { "LAN", "Rec" }, { "LAN", "Rec" }, { "Reg" }, { "Reg" } },
        // Bytes after the records that cannot be records are no records:
        // every record is where the counts put it, and the file is whole.
        { "a byte past the records", Join({ Header(TREE_FILE_VERSION, 1052, 2, 164, 0), lan, rec, { 0 } }),
            TreeFileRead::Read, { "LAN", "Rec" }, { "LAN", "Rec" }, {}, {} },
        { "7 bytes past the servers",
            Join({ Header(TREE_FILE_VERSION, 1052, 3, 164, 1), lan, rec, yard, reg,
                std::vector<uint8_t>(7, 0xA5) }),
            TreeFileRead::Read, { "LAN", "Rec", "Yard" }, { "LAN", "Rec", "Yard" }, { "Reg" }, { "Reg" } },
        { "512 zero bytes past the servers",
            Join({ Header(TREE_FILE_VERSION, 1052, 3, 164, 2), lan, rec, yard, reg,
                ServerRecord(Registration(2, "Group 42")), std::vector<uint8_t>(512, 0) }),
            TreeFileRead::Read, { "LAN", "Rec", "Yard" }, { "LAN", "Rec", "Yard" }, { "Reg", "Group 42" },
            { "Reg", "Group 42" } },
        { "a record and a byte past the records",
            Join(
                { Header(TREE_FILE_VERSION, 1052, 2, 164, 1), lan, rec, reg, std::vector<uint8_t>(1053, 0) }),
            TreeFileRead::Read, { "LAN", "Rec" }, { "LAN", "Rec" }, { "Reg" }, { "Reg" } },
        // As many bytes as whole records can be ones the counts left out.
        { "as many zero bytes as a device and a server record",
            Join({ Header(TREE_FILE_VERSION, 1052, 2, 164, 1), lan, rec, reg,
                std::vector<uint8_t>(1052 + 164, 0) }),
            TreeFileRead::Miscounted, { "LAN", "Rec" }, { "LAN", "Rec" }, { "" }, { "" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordsList setup, explorer, setupFile, explorerFile;
        ASSERT_EQ(ReadTreeFileRecords(c.file, setup, SETUP_READ), c.read);
        ASSERT_EQ(ReadTreeFileRecords(c.file, explorer, EXPLORER_READ), c.read);
        ASSERT_EQ(ReadAsFile(c.file, setupFile, SETUP_READ), c.read);
        ASSERT_EQ(ReadAsFile(c.file, explorerFile, EXPLORER_READ), c.read);
        for (const RecordsList* list : { &setup, &setupFile }) {
            EXPECT_EQ(Names(list->nodes), c.setup);
            EXPECT_EQ(Names(list->yemNodes), c.setupYems);
        }
        for (const RecordsList* list : { &explorer, &explorerFile }) {
            EXPECT_EQ(Names(list->nodes), c.explorer);
            EXPECT_EQ(Names(list->yemNodes), c.explorerYems);
        }
    }
}

} // namespace
