// The one reading pass both programs' trees load through: the same bytes
// give each program what its rule makes of a record cut by the file's end
// (Setup keeps it, its missing bytes zero; the explorer leaves it out).
#include "treefile/TreeFileReader.h"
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

TEST(TreeFileReader, ARecordCutByTheFilesEndIsEachProgramsRule)
{
    const std::vector<uint8_t> lan = Version3Record(Folder(1, 0, "LAN"));
    const std::vector<uint8_t> rec = Version3Record(Recorder(2, "Rec"));
    const std::vector<uint8_t> reg = ServerRecord(Registration(1, "Reg"));
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::vector<std::string> setup, explorer; // device and folder names
        std::vector<std::string> setupYems, explorerYems;
    };
    const Case cases[] = {
        { "a device record cut",
            Join({ Header(TREE_FILE_VERSION, 1052, 3, 164, 1), lan, rec,
                Cut(Version3Record(Recorder(3, "Yard")), 600) }),
            { "LAN", "Rec", "Yard" }, { "LAN", "Rec" }, {}, {} },
        { "a record cut inside its name",
            Join({ Header(TREE_FILE_VERSION, 1052, 2, 164, 0), lan,
                Cut(Version3Record(Recorder(3, "Yard")), 10) }),
            { "LAN", "Ya" }, { "LAN" }, {}, {} },
        { "a server record cut",
            Join({ Header(TREE_FILE_VERSION, 1052, 2, 164, 2), lan, rec, reg,
                Cut(ServerRecord(Registration(2, "Spare")), 100) }),
            { "LAN", "Rec" }, { "LAN", "Rec" }, { "Reg", "Spare" }, { "Reg" } },
        { "counts past the file's end, a folder without a name",
            Join({ Header(TREE_FILE_VERSION, 1052, 9, 164, 4), lan, Version3Record(Folder(2, 0, "")), rec }),
            { "LAN", "Rec" }, { "LAN", "Rec" }, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordsList setup, explorer;
        ASSERT_EQ(ReadTreeFileRecords(c.file, setup, SETUP_READ), TreeFileRead::Read);
        ASSERT_EQ(ReadTreeFileRecords(c.file, explorer, EXPLORER_READ), TreeFileRead::Read);
        EXPECT_EQ(Names(setup.nodes), c.setup);
        EXPECT_EQ(Names(explorer.nodes), c.explorer);
        EXPECT_EQ(Names(setup.yemNodes), c.setupYems);
        EXPECT_EQ(Names(explorer.yemNodes), c.explorerYems);
    }
}

} // namespace
