// Trees that keep one tree file, each with its own merge base: every tree
// merges what any other wrote since it last read or wrote the file (another
// program's, or another tree's of the same process, as a host that shows
// the explorer's pane beside its camera explorer has), and only its own
// writes are no reason to merge. A file damaged by a wrong count is never
// written over with the part of it that could be read.
#include "treefile/TreeFileShare.h"
#include "tests/devtree/TreeFileFixtures.h"
#include "treefile/TreeFileAside.h"
#include "treefile/TreeFileReader.h"
#include "treefile/TreeFileStore.h"

#include "codecs/BitConverters.h"
#include "platform/base/FileIo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

fixture::Device Recorder(uint32_t id, const std::string& name)
{
    fixture::Device d;
    d.id = id;
    d.name = name;
    d.serial = "SN" + std::to_string(id);
    d.mac[5] = uint8_t(id);
    d.address = "127.0.0." + std::to_string(id);
    d.http = 8001;
    d.stream = 8105;
    d.config = 8405;
    return d;
}

std::vector<uint8_t> FileOf(const std::vector<fixture::Device>& records, uint32_t count)
{
    std::vector<std::vector<uint8_t>> parts { fixture::Header(
        TREE_FILE_VERSION, FILE_NODE_SIZE, count, FILE_YEM_NODE_SIZE, 0) };
    for (const fixture::Device& d : records)
        parts.push_back(fixture::Version3Record(d));
    return fixture::Join(parts);
}

std::vector<uint8_t> FileOf(const std::vector<fixture::Device>& records)
{
    return FileOf(records, uint32_t(records.size()));
}

struct Names {
    std::set<std::string> names;
    std::deque<FILE_NODE> nodes;
    std::deque<FILE_YEM_NODE> yems;
    void Begin(const TREE_FILE_HEADER&, size_t, size_t) { }
    bool NodeRoom(size_t&, uint8_t*& records)
    {
        records = nullptr;
        return true;
    }
    FILE_NODE* NextNode() { return &nodes.emplace_back(); }
    void NodeRead(FILE_NODE& node) { names.insert(node.szName); }
    void EndNodeBlock() { }
    FILE_YEM_NODE* NextYemNode() { return &yems.emplace_back(); }
};

class TreeFileShare : public ::testing::Test
{
protected:
    // One tree as a program keeps it: its bytes, and what it knows of the
    // file.
    struct Tree {
        CSharedTreeFile shared;
        std::vector<uint8_t> bytes;
        int merges = 0;
    };
    void SetUp() override
    {
        m_dir = ::testing::TempDir() + "/share-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_path = m_dir + "/qarn.info";
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    void Write(const std::vector<uint8_t>& bytes) const
    {
        ASSERT_TRUE(WriteFileAtomic(m_path, bytes.data(), bytes.size()));
    }
    std::vector<uint8_t> Bytes(const std::string& path) const
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
        return bytes;
    }
    void Read(Tree& tree) const
    {
        tree.shared.BeforeRead(m_path);
        tree.bytes = Bytes(m_path);
        tree.shared.Read(tree.bytes);
    }
    // The tree changed to `now` and saved: a merge, when there is one, is
    // what the tree holds and writes.
    bool Save(Tree& tree, std::vector<uint8_t> now) const
    {
        tree.bytes = std::move(now);
        return tree.shared.Save(
            m_path, [&] { return tree.bytes; },
            [&](const std::vector<uint8_t>& merged) {
                ++tree.merges;
                tree.bytes = merged;
                return true;
            },
            [&](std::vector<uint8_t>* written) {
                *written = tree.bytes;
                return WriteFileAtomic(m_path, tree.bytes.data(), tree.bytes.size());
            });
    }
    std::set<std::string> FileNames() const
    {
        Names names;
        EXPECT_EQ(ReadTreeFileRecords(m_path, names, SETUP_READ), TreeFileRead::Read);
        return names.names;
    }
    static TreeRowPlace PlaceOf(const fixture::Device& d)
    {
        TreeRowPlace place;
        std::snprintf(place.identity.szSerial, sizeof place.identity.szSerial, "%s", d.serial.c_str());
        std::memcpy(place.identity.byMac, d.mac, 6);
        std::snprintf(place.identity.szAddress, sizeof place.identity.szAddress, "%s", d.address.c_str());
        place.identity.dwConfigPort = d.config;
        place.name = d.name;
        return place;
    }
    // The HTTP port of the device at `place` in the file.
    uint32_t FileHttpPort(const TreeRowPlace& place) const
    {
        CTreeFileImage image;
        EXPECT_TRUE(image.Read(m_path));
        const long at = FindRowRecord(image, place);
        return at < 0 ? 0 : GetLE32(image.Record(size_t(at)) + TreeFileOffset::HttpPort);
    }
    // A change made in place in the file and in the tree, as a program
    // makes it (the tree holds the value it writes).
    int PatchInPlace(Tree& tree, const TreeRowPlace& place, uint32_t httpPort) const
    {
        const auto patch
            = [httpPort](uint8_t* record) { PutLE32(httpPort, record + TreeFileOffset::HttpPort); };
        CTreeFileImage image;
        if (!image.Assign(tree.bytes) || FindRowRecord(image, place) < 0)
            return -1;
        patch(image.Record(size_t(FindRowRecord(image, place))));
        tree.bytes = image.Bytes();
        return PatchRowRecord(m_path, place, patch, &tree.shared);
    }

    std::string m_dir, m_path;
};

// Two trees of one process read the file; each saves a folder of its own in
// turn, and patches a record in place: nothing either wrote is lost, and a
// tree merges only what the other wrote.
TEST_F(TreeFileShare, EachTreeOfOneProcessMergesWhatTheOtherWrote)
{
    const fixture::Device rec = Recorder(1, "Rec");
    Write(FileOf({ rec }));
    Tree pane, camera;
    Read(pane);
    Read(camera);

    ASSERT_TRUE(Save(camera, FileOf({ rec, fixture::Folder(2, 0, "Camera") })));
    EXPECT_EQ(camera.merges, 0);
    ASSERT_TRUE(Save(pane, FileOf({ rec, fixture::Folder(2, 0, "Pane") })));
    EXPECT_EQ(pane.merges, 1) << "the camera explorer's save was taken for the pane's own";
    EXPECT_EQ(FileNames(), (std::set<std::string> { "Rec", "Camera", "Pane" }));

    // The pane's own save and its own patch are no reason for it to merge;
    // the camera explorer merges both.
    const TreeRowPlace place = PlaceOf(rec);
    ASSERT_EQ(PatchInPlace(pane, place, 9001), 1);
    ASSERT_TRUE(Save(pane, pane.bytes));
    EXPECT_EQ(pane.merges, 1);
    EXPECT_EQ(FileHttpPort(place), 9001u);
    ASSERT_TRUE(Save(camera, camera.bytes));
    EXPECT_EQ(camera.merges, 1);
    EXPECT_EQ(FileHttpPort(place), 9001u) << "the pane's patch was written over";
    EXPECT_EQ(FileNames(), (std::set<std::string> { "Rec", "Camera", "Pane" }));

    // A patch the camera explorer makes after another's write is still no
    // change of its own: the other's write merges at its next save.
    fixture::Device patched = rec;
    patched.http = 9001;
    ASSERT_TRUE(Save(pane,
        FileOf({ patched, fixture::Folder(2, 0, "Camera"), fixture::Folder(3, 0, "Pane"),
            fixture::Folder(4, 0, "Later") })));
    ASSERT_EQ(PatchInPlace(camera, place, 9002), 1);
    ASSERT_TRUE(Save(camera, camera.bytes));
    EXPECT_EQ(camera.merges, 2);
    EXPECT_EQ(FileNames(), (std::set<std::string> { "Rec", "Camera", "Pane", "Later" }));
    EXPECT_EQ(FileHttpPort(place), 9002u);
}

// A file that another damaged since a tree read it is not merged into: the
// merge would write what the count gives over the whole.
TEST_F(TreeFileShare, ASaveNeverWritesOverAFileDamagedSinceItsRead)
{
    const std::vector<fixture::Device> three { Recorder(1, "A"), Recorder(2, "B"), Recorder(3, "C") };
    Write(FileOf(three));
    Tree tree;
    Read(tree);
    for (const std::vector<uint8_t>& damaged : { FileOf(three, 2), FileOf(three, 4) }) {
        Write(damaged);
        EXPECT_FALSE(Save(tree, FileOf({ Recorder(1, "A") })));
        EXPECT_EQ(Bytes(m_path), damaged);
    }
}

// A file read damaged is moved aside whole, and one of what was read, with
// the file's last-device entries, takes its place; the tree's next save
// writes there without a merge. A file another wrote since is not moved:
// that one is what the next save merges into.
TEST_F(TreeFileShare, ADamagedFileIsKeptAsideAndTheReadPartTakesItsPlace)
{
    const std::vector<fixture::Device> four { Recorder(1, "A"), Recorder(2, "B"), Recorder(3, "C"),
        Recorder(4, "D") };
    const std::vector<uint8_t> damaged = FileOf(four, 2);
    const std::vector<uint8_t> read = FileOf({ Recorder(1, "A"), Recorder(2, "B") });
    Write(damaged);
    Tree tree;
    tree.shared.BeforeRead(m_path);
    tree.shared.Read(read);
    LastCamInfo last[LAST_CAM_SLOTS] {};
    last[1].dwId = 2;
    last[1].byMac[5] = 2;
    std::string aside;
    ASSERT_EQ(tree.shared.SetDamagedAside(last, &aside), CSharedTreeFile::Aside::Moved);
    EXPECT_EQ(aside, m_path + ".unreadable");
    EXPECT_EQ(Bytes(aside), damaged);
    CTreeFileImage image;
    ASSERT_TRUE(image.Read(m_path));
    EXPECT_EQ(image.Count(), 2u);
    EXPECT_EQ(image.Header().lastCam[1].dwId, 2u);
    EXPECT_EQ(image.Header().lastCam[1].byMac[5], 2);
    ASSERT_TRUE(Save(tree, FileOf({ Recorder(1, "A"), Recorder(2, "B"), fixture::Folder(3, 0, "Site") })));
    EXPECT_EQ(tree.merges, 0);
    EXPECT_EQ(FileNames(), (std::set<std::string> { "A", "B", "Site" }));
    EXPECT_EQ(Bytes(aside), damaged);

    // Another tree read the same damaged file before that: it finds the
    // file replaced, moves nothing, and merges into it at its save.
    Tree late;
    Write(damaged);
    late.shared.BeforeRead(m_path);
    late.shared.Read(read);
    Write(FileOf({ Recorder(1, "A"), Recorder(2, "B"), fixture::Folder(3, 0, "Site") }));
    EXPECT_EQ(late.shared.SetDamagedAside(last, &aside), CSharedTreeFile::Aside::Replaced);
    EXPECT_TRUE(aside.empty());
    EXPECT_FALSE(std::filesystem::exists(m_path + ".unreadable-2"));
    ASSERT_TRUE(Save(late, FileOf({ Recorder(1, "A"), Recorder(2, "B"), fixture::Folder(3, 0, "Yard") })));
    EXPECT_EQ(late.merges, 1);
    EXPECT_EQ(FileNames(), (std::set<std::string> { "A", "B", "Site", "Yard" }));
}

// A program ended at any step of keeping a damaged file aside leaves a tree
// file: the damaged one, whole, until what could be read is in its place.
// A start that then finds only the kept copy (the person moved the tree
// away) is given it, to say so.
TEST_F(TreeFileShare, AProgramEndedWhileKeepingAFileAsideLeavesATreeFile)
{
    const std::vector<fixture::Device> four { Recorder(1, "A"), Recorder(2, "B"), Recorder(3, "C"),
        Recorder(4, "D") };
    const std::vector<uint8_t> damaged = FileOf(four, 2);
    const std::vector<uint8_t> read = FileOf({ Recorder(1, "A"), Recorder(2, "B") });
    struct Step {
        const char* what;
        std::string endsAt; // the rename at which the program ends
        bool kept; // the damaged file kept aside by then
    };
    const Step steps[] = {
        { "ended as it keeps the file aside", m_path + ".unreadable", false },
        { "ended as it puts the part read in place", m_path, true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        std::filesystem::remove(m_path + ".unreadable");
        Write(damaged);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SetFileFaultHook([&](FileOp op, const std::string& path) {
                if (op == FileOp::Rename && path == step.endsAt)
                    ::_exit(0);
                return false;
            });
            Tree tree;
            tree.shared.BeforeRead(m_path);
            tree.shared.Read(read);
            LastCamInfo last[LAST_CAM_SLOTS] {};
            std::string aside;
            tree.shared.SetDamagedAside(last, &aside);
            ::_exit(3); // the seam was never met
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the program ended at that step";
        EXPECT_EQ(Bytes(m_path), damaged) << "the tree file is there, whole";
        EXPECT_EQ(std::filesystem::exists(m_path + ".unreadable"), step.kept);
        if (step.kept) {
            EXPECT_EQ(Bytes(m_path + ".unreadable"), damaged);
        }
        EXPECT_TRUE(KeptCopyInPlaceOfTreeFile(m_path).empty()) << "a tree is there";
    }
    std::filesystem::remove(m_path);
    EXPECT_EQ(KeptCopyInPlaceOfTreeFile(m_path), m_path + ".unreadable");
}

// The tree file is a link to a file the person keeps elsewhere: keeping the
// damaged file aside leaves the link, keeps the file beside itself, and
// every later save goes on through the link.
TEST_F(TreeFileShare, ADamagedFileBehindALinkIsKeptAsideBesideWhatItLinksTo)
{
    const std::vector<fixture::Device> four { Recorder(1, "A"), Recorder(2, "B"), Recorder(3, "C"),
        Recorder(4, "D") };
    const std::vector<uint8_t> damaged = FileOf(four, 2);
    const std::string elsewhere = m_dir + "/elsewhere", target = elsewhere + "/trees.info";
    std::filesystem::create_directories(elsewhere);
    ASSERT_TRUE(WriteFileAtomic(target, damaged.data(), damaged.size()));
    std::filesystem::create_symlink(target, m_path);
    Tree tree;
    tree.shared.BeforeRead(m_path);
    tree.shared.Read(FileOf({ Recorder(1, "A"), Recorder(2, "B") }));
    LastCamInfo last[LAST_CAM_SLOTS] {};
    std::string aside;
    ASSERT_EQ(tree.shared.SetDamagedAside(last, &aside), CSharedTreeFile::Aside::Moved);
    EXPECT_EQ(aside, target + ".unreadable");
    EXPECT_EQ(Bytes(aside), damaged);
    EXPECT_TRUE(std::filesystem::is_symlink(m_path)) << "the link stays";
    EXPECT_EQ(std::filesystem::read_symlink(m_path), target);
    EXPECT_EQ(FileNames(), (std::set<std::string> { "A", "B" }));

    ASSERT_TRUE(Save(tree, FileOf({ Recorder(1, "A"), Recorder(2, "B"), fixture::Folder(3, 0, "Site") })));
    EXPECT_TRUE(std::filesystem::is_symlink(m_path));
    EXPECT_EQ(FileNames(), (std::set<std::string> { "A", "B", "Site" }));
    CTreeFileImage image;
    ASSERT_TRUE(image.Read(target));
    EXPECT_EQ(image.Count(), 3u) << "the save went to the file linked to";
    // Nothing beside the link: no local file took the tree's place.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir))
        EXPECT_TRUE(entry.path() == m_path || entry.path() == elsewhere) << entry.path();
}

// One program holds ten recorders; the file is damaged from outside, and
// another program keeps it aside and writes the six it could read. At the
// first program's next save the four it still holds are no deletion: they
// stay, and the other program's next save keeps them too.
TEST_F(TreeFileShare, AFileRewrittenFromADamagedReadLosesNothingAnotherTreeHolds)
{
    std::vector<fixture::Device> ten;
    std::set<std::string> names;
    for (uint32_t id = 1; id <= 10; ++id) {
        ten.push_back(Recorder(id, std::string("R").append(std::to_string(id))));
        names.insert(ten.back().name);
    }
    const std::vector<fixture::Device> six(ten.begin(), ten.begin() + 6);
    Write(FileOf(ten));
    Tree explorer;
    Read(explorer);
    // Cut after six records from outside.
    Write(FileOf(six, 10));
    Tree setup;
    setup.shared.BeforeRead(m_path);
    setup.shared.Read(FileOf(six));
    LastCamInfo last[LAST_CAM_SLOTS] {};
    std::string aside;
    ASSERT_EQ(setup.shared.SetDamagedAside(last, &aside), CSharedTreeFile::Aside::Moved);
    setup.bytes = FileOf(six);
    ASSERT_EQ(FileNames().size(), 6u);

    std::vector<fixture::Device> changed = ten;
    changed.push_back(fixture::Folder(11, 0, "Site"));
    ASSERT_TRUE(Save(explorer, FileOf(changed)));
    EXPECT_EQ(explorer.merges, 1);
    names.insert("Site");
    EXPECT_EQ(FileNames(), names) << "the four the explorer holds are kept";

    std::vector<fixture::Device> setupChanged = six;
    setupChanged.push_back(fixture::Folder(7, 0, "Yard"));
    ASSERT_TRUE(Save(setup, FileOf(setupChanged)));
    names.insert("Yard");
    EXPECT_EQ(FileNames(), names);
    // A later removal by one is a removal again.
    std::vector<fixture::Device> fewer(ten.begin(), ten.begin() + 9);
    fewer.push_back(fixture::Folder(11, 0, "Site"));
    ASSERT_TRUE(Save(explorer, FileOf(fewer)));
    names.erase("R10");
    EXPECT_EQ(FileNames(), names);
}

} // namespace
