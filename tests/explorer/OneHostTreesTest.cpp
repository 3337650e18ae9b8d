// A host that shows more than one of the explorer's trees at once (the pane
// beside its camera explorer, or two panes) keeps one tree file: what a
// person saves in one tree stays through the saves of the other, and each
// shows the other's once it has saved. A tree file whose size is not what
// its header counts is kept aside whole, the person told once how many
// devices could be read; the tree goes on with those.
#include "codecs/BitConverters.h"
#include "explorer/DlgExplore.h"
#include "explorer/MySuperGrid.h"
#include "explorer/Sel2Dlg.h"
#include "platform/base/FileIo.h"
#include "resources/morrik/Resource.h"
#include "tests/devtree/TreeFileFixtures.h"
#include "tests/explorer/ExplorerFixture.h"
#include "tests/support/PersonInput.h"
#include "tests/support/RecordingMenuChooser.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace morrik;
using namespace explorer_test;

class OneHostTreesTest : public ExplorerFixture
{
protected:
    void TearDown() override
    {
        for (auto& pane : m_panes)
            pane->DestroyWindow();
        m_panes.clear();
        ExplorerFixture::TearDown();
    }
    // A pane of the host, at `x` in its window.
    CMySuperGrid* OpenPane(int x)
    {
        auto pane = std::make_unique<CDlgExplore>(&m_host);
        EXPECT_TRUE(pane->Create(&m_host));
        pane->MoveWindow2(x, 0, 340, 460);
        pane->ShowWindow(SW_SHOW);
        m_panes.push_back(std::move(pane));
        return m_panes.back()->CurrentGrid();
    }
    // The person makes a folder under "My DVR" of the tree: its menu on the
    // row with the right button, the name typed into the box, Return. In a
    // modal explorer the box comes over it.
    void NewFolder(CMySuperGrid* grid, const char* name, bool inModal = false)
    {
        RecordingMenuChooser menus;
        menus.choice = ID_POPUP_INSERT;
        ScopedService<IPopupMenuChooser> useMenus(&menus);
        bool done = false;
        auto type = [&] {
            CWnd* dialog = person::ModalWindow();
            ASSERT_NE(dialog, nullptr);
            CWnd* box = dialog->GetDlgItem(IDC_NEW_FOLDER_TEXT);
            ASSERT_NE(box, nullptr);
            person::Click(box, person::Middle(box));
            person::Type(name);
            person::Key(Qt::Key_Return);
        };
        person::Then({ inModal ? person::WhenChanged(type) : person::WhenModal(type),
            person::WhenChanged([&] { done = true; }) });
        person::Click(grid, RowPoint(grid, grid->m_pMyRoot), Qt::RightButton);
        ASSERT_TRUE(Pump([&] { return done; }));
        EXPECT_EQ(menus.shown, 1);
    }
    std::vector<uint8_t> FileBytes(const std::string& path) const
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
        return bytes;
    }

    std::vector<std::unique_ptr<CDlgExplore>> m_panes;
};

TreeFileLists Gates(int count)
{
    TreeFileLists lists;
    for (int i = 1; i <= count; ++i) {
        const std::string name = "Gate " + std::to_string(i);
        const std::string serial = "SN" + std::to_string(i);
        lists.nodes.push_back(SavedDvr(uint32_t(i), name.c_str(), serial.c_str()));
    }
    return lists;
}

// The host shows the pane and opens the camera explorer beside it: a
// folder the person makes there is still in the file after one made in the
// pane, and the pane shows it.
TEST_F(OneHostTreesTest, AFolderOfTheCameraExplorerStaysThroughTheNextSaveOfThePane)
{
    WriteTree(Gates(1));
    person::RealModalLoops realLoops;
    person::ModalWatchdog watchdog(10);
    CMySuperGrid* pane = OpenPane(0);
    CSel2Dlg camera(&m_host);
    bool made = false;
    person::Then({ [&] {
        NewFolder(camera.Grid(2), "Camera", true);
        made = true;
        person::Key(Qt::Key_Escape);
    } });
    camera.DoModal();
    ASSERT_TRUE(made);
    EXPECT_TRUE(watchdog.Closed().empty()) << "a window took no input: " << watchdog.Closed().front();
    ASSERT_TRUE(InTreeFile("Camera"));

    NewFolder(pane, "Pane");
    EXPECT_TRUE(InTreeFile("Pane"));
    EXPECT_TRUE(InTreeFile("Camera")) << "the pane's save wrote over the camera explorer's";
    EXPECT_TRUE(InTreeFile("Gate 1"));
    EXPECT_NE(Child(pane->m_pMyRoot, "Camera"), nullptr);
}

// Two panes of one host: each save keeps what the other saved before.
TEST_F(OneHostTreesTest, TwoPanesOfOneHostKeepEachOthersFolders)
{
    WriteTree(Gates(1));
    m_host.MoveWindow(0, 0, 720, 480);
    person::RealModalLoops realLoops;
    person::ModalWatchdog watchdog(10);
    CMySuperGrid* left = OpenPane(0);
    CMySuperGrid* right = OpenPane(360);
    NewFolder(left, "One");
    NewFolder(right, "Two");
    NewFolder(left, "Three");
    for (const char* name : { "Gate 1", "One", "Two", "Three" })
        EXPECT_TRUE(InTreeFile(name)) << name;
    EXPECT_NE(Child(left->m_pMyRoot, "Two"), nullptr);
    EXPECT_NE(Child(right->m_pMyRoot, "One"), nullptr);
    EXPECT_TRUE(watchdog.Closed().empty());
}

// A recorder as a file of an older version holds it.
fixture::Device OldGate(uint32_t id)
{
    fixture::Device d;
    d.id = id;
    d.name = "Gate " + std::to_string(id);
    d.serial = "SN" + std::to_string(id);
    d.mac[5] = uint8_t(id);
    d.ip = 0x0A000000 + id;
    return d;
}

// Bytes after the records that cannot be records (a few stray bytes, the
// zeros a copying tool padded the file with) are no damage, in a file of
// the current version or an older one: nothing is said, the pane shows
// every device, and its save keeps both registration-server records.
TEST_F(OneHostTreesTest, BytesAfterTheRecordsThatCannotBeRecordsAreNoDamage)
{
    fixture::Server reg, group;
    reg.id = 1;
    reg.name = "Reg Server";
    reg.server = true;
    reg.address = "127.0.0.1";
    reg.regId = "ID-7";
    group.id = 2;
    group.name = "Group 42";
    group.group = true;
    group.regId = "42";
    for (const uint32_t version : { 0x01000003u, 0x01000002u }) {
        for (const size_t after : { size_t(7), size_t(512) }) {
            SCOPED_TRACE(testing::Message() << std::hex << version << std::dec << ", " << after << " bytes");
            std::vector<std::vector<uint8_t>> parts { fixture::Header(version, 1052, 3, 164, 2) };
            for (uint32_t id = 1; id <= 3; ++id)
                parts.push_back(version == 0x01000003u ? fixture::Version3Record(OldGate(id))
                                                       : fixture::OldRecord(OldGate(id), version));
            parts.push_back(fixture::ServerRecord(reg, true));
            parts.push_back(fixture::ServerRecord(group, true));
            parts.push_back(std::vector<uint8_t>(after, after == 512 ? 0 : 0xEE));
            const std::vector<uint8_t> bytes = fixture::Join(parts);
            std::filesystem::remove(TreePath() + ".unreadable");
            ASSERT_TRUE(WriteWholeFile(TreePath(), bytes.data(), bytes.size()));
            m_boxes.Clear();
            CMySuperGrid* grid = OpenPane(0);
            // Nothing is said of the file (of the server, not there, it may be).
            const auto saysOfTheFile = [&] {
                for (const auto& box : m_boxes.Boxes())
                    if (std::string(box.text.GetString()).find(TreePath()) != std::string::npos)
                        return true;
                return false;
            };
            EXPECT_FALSE(saysOfTheFile());
            EXPECT_FALSE(FileExists(TreePath() + ".unreadable"));
            EXPECT_EQ(grid->m_pMyRoot->m_listChild.size(), 3u);

            // The pane's next save writes its tree whole, the servers with it.
            grid->ConsistLlistAndUpdateFile();
            EXPECT_FALSE(saysOfTheFile());
            const TreeFileLists saved = ReadTree();
            EXPECT_EQ(saved.nodes.size(), 3u);
            std::set<std::string> servers;
            for (const FILE_YEM_NODE& node : saved.yemNodes)
                servers.insert(node.szName);
            EXPECT_EQ(servers, (std::set<std::string> { "Reg Server", "Group 42" }));
            for (const FILE_YEM_NODE& node : saved.yemNodes) {
                if (std::string(node.szName) == "Reg Server") {
                    EXPECT_STREQ(node.szServerAddress, "127.0.0.1");
                }
            }
            m_panes.back()->DestroyWindow();
            m_panes.clear();
        }
    }
}

// A header that counts fewer records than the file holds, and a file cut
// short: the pane shows what could be read, the file is kept aside byte for
// byte and the person is told once, with how many devices were read; saves
// go to a new file, and the next start reads it without a word.
TEST_F(OneHostTreesTest, ADamagedTreeFileIsKeptAsideAndThePersonToldOnce)
{
    const std::vector<uint8_t> five = BuildTreeFileBytes(NewTreeFileHeader(), Gates(5), true);
    std::vector<uint8_t> undercounted = five;
    PutLE32(3, undercounted.data() + TreeFileOffset::NodeCount);
    const std::vector<uint8_t> cut(
        five.begin(), five.begin() + TREE_FILE_HEADER_SIZE + 3 * FILE_NODE_SIZE + 500);
    // The same of an older version, which the pane upgrades as it opens.
    std::vector<std::vector<uint8_t>> oldParts { fixture::Header(0x01000002, 1052, 5, 164, 0) };
    for (uint32_t id = 1; id <= 5; ++id)
        oldParts.push_back(fixture::OldRecord(OldGate(id), 0x01000002));
    const std::vector<uint8_t> oldFive = fixture::Join(oldParts);
    oldParts[0] = fixture::Header(0x01000002, 1052, 3, 164, 0);
    const std::vector<uint8_t> oldUndercounted = fixture::Join(oldParts);
    const std::vector<uint8_t> oldCut(oldFive.begin(), oldFive.begin() + 132 + 3 * 1052 + 500);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* aside;
    };
    const Case cases[] = {
        { "a count smaller than the records", undercounted, ".unreadable" },
        { "cut short", cut, ".unreadable-2" },
        { "an older version counting fewer records", oldUndercounted, ".unreadable-3" },
        { "an older version cut short", oldCut, ".unreadable-4" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteWholeFile(TreePath(), c.bytes.data(), c.bytes.size()));
        m_boxes.Clear();
        CMySuperGrid* grid = OpenPane(0);
        const std::string aside = TreePath() + c.aside;
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        const std::string told = m_boxes.Boxes()[0].text.GetString();
        for (const std::string& part :
            { TreePath() + " ", aside, std::string("damaged"), std::string(" 3 devices") })
            EXPECT_NE(told.find(part), std::string::npos) << told;
        EXPECT_EQ(FileBytes(aside), c.bytes);
        EXPECT_EQ(grid->m_pMyRoot->m_listChild.size(), 3u);
        EXPECT_EQ(ReadTree().nodes.size(), 3u);

        person::RealModalLoops realLoops;
        NewFolder(grid, "Site");
        EXPECT_TRUE(InTreeFile("Site"));
        EXPECT_TRUE(InTreeFile("Gate 3"));
        EXPECT_EQ(FileBytes(aside), c.bytes);
        EXPECT_EQ(m_boxes.Boxes().size(), 1u);
        m_panes.back()->DestroyWindow();
        m_panes.clear();

        OpenPane(0);
        EXPECT_EQ(m_boxes.Boxes().size(), 1u);
        m_panes.back()->DestroyWindow();
        m_panes.clear();
    }
}

// The tree file is being copied in place (a backup put back) as the pane
// opens: the read finds part of it. The part is no damage to keep aside:
// it is read again once the copy is whole, without a word. A file still
// being written at every read shows what was read, and the person is told
// that it is a part.
TEST_F(OneHostTreesTest, ATreeFileCopiedInPlaceAsThePaneOpensIsReadAgainWhole)
{
    const std::vector<uint8_t> whole = BuildTreeFileBytes(NewTreeFileHeader(), Gates(5), true);
    const std::vector<uint8_t> copied(
        whole.begin(), whole.begin() + TREE_FILE_HEADER_SIZE + 3 * FILE_NODE_SIZE);
    // The copy goes on under the reader: the file it opened stays as it
    // was, and the name holds what the copy has made by then.
    auto copyOn = [&](const std::vector<uint8_t>& bytes) {
        const std::string next = TreePath() + ".copying";
        std::ofstream(next, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::filesystem::rename(next, TreePath());
    };
    struct Case {
        const char* what;
        bool endsWhole; // the copy ends while the pane opens
        size_t shown;
    };
    const Case cases[] = { { "the copy ends during the read", true, 5 }, { "the copy goes on", false, 3 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteWholeFile(TreePath(), copied.data(), copied.size()));
        m_boxes.Clear();
        int reads = 0;
        SetFileFaultHook([&](FileOp op, const std::string& path) {
            // Each read opens what the copy has made so far; the copy
            // ends after the first (a look at the header may come before
            // the read of the records).
            if (op == FileOp::Read && path == TreePath())
                copyOn(c.endsWhole && reads++ > 0 ? whole : copied);
            return false;
        });
        CMySuperGrid* grid = OpenPane(0);
        SetFileFaultHook(nullptr);
        EXPECT_EQ(grid->m_pMyRoot->m_listChild.size(), c.shown);
        EXPECT_FALSE(std::filesystem::exists(TreePath() + ".unreadable")) << "a copy is no damage";
        if (c.endsWhole) {
            EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Boxes()[0].text.GetString();
        } else {
            ASSERT_EQ(m_boxes.Boxes().size(), 1u);
            const std::string told = m_boxes.Boxes()[0].text.GetString();
            EXPECT_NE(told.find(TreePath() + " "), std::string::npos) << told;
            EXPECT_NE(told.find("the 3 devices read"), std::string::npos) << told;
        }
        m_panes.back()->DestroyWindow();
        m_panes.clear();
    }
}

// A damaged file that cannot be kept aside stays as it is, and the box says
// what is wrong with it: one cut short announces records that are not
// there, one whose count is too small holds more than it announces.
TEST_F(OneHostTreesTest, ADamagedFileThatCannotBeKeptAsideIsSaidAsItIs)
{
    const std::vector<uint8_t> five = BuildTreeFileBytes(NewTreeFileHeader(), Gates(5), true);
    std::vector<uint8_t> undercounted = five;
    PutLE32(3, undercounted.data() + TreeFileOffset::NodeCount);
    const std::vector<uint8_t> cut(
        five.begin(), five.begin() + TREE_FILE_HEADER_SIZE + 3 * FILE_NODE_SIZE + 500);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* said;
        const char* notSaid;
    };
    const Case cases[] = {
        { "a count smaller than the records", undercounted, "holds more records than it announces",
            "announces records that are not there" },
        { "cut short", cut, "announces records that are not there", "holds more records" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteWholeFile(TreePath(), c.bytes.data(), c.bytes.size()));
        m_boxes.Clear();
        SetFileFaultHook([&](FileOp op, const std::string& path) {
            return op == FileOp::Rename && path.rfind(TreePath() + ".unreadable", 0) == 0;
        });
        CMySuperGrid* grid = OpenPane(0);
        SetFileFaultHook(nullptr);
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        const std::string told = m_boxes.Boxes()[0].text.GetString();
        EXPECT_NE(told.find(c.said), std::string::npos) << told;
        EXPECT_EQ(told.find(c.notSaid), std::string::npos) << told;
        EXPECT_EQ(grid->m_pMyRoot->m_listChild.size(), 3u);
        EXPECT_EQ(FileBytes(TreePath()), c.bytes);
        m_panes.back()->DestroyWindow();
        m_panes.clear();
    }
}

// No tree file, and a damaged one kept aside beside its place (the program
// ended as it kept it, or the person moved the tree away): the pane says
// where the kept copy is, and starts empty.
TEST_F(OneHostTreesTest, APaneThatFindsOnlyAKeptCopyOfTheTreeSaysSo)
{
    const std::vector<uint8_t> three = BuildTreeFileBytes(NewTreeFileHeader(), Gates(3), true);
    std::filesystem::remove(TreePath());
    ASSERT_TRUE(WriteWholeFile(TreePath() + ".unreadable", three.data(), three.size()));
    m_boxes.Clear();
    CMySuperGrid* grid = OpenPane(0);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    const std::string told = m_boxes.Boxes()[0].text.GetString();
    EXPECT_NE(told.find(TreePath() + " "), std::string::npos) << told;
    EXPECT_NE(told.find(TreePath() + ".unreadable"), std::string::npos) << told;
    EXPECT_TRUE(grid->m_pMyRoot->m_listChild.empty());
    EXPECT_EQ(FileBytes(TreePath() + ".unreadable"), three);
}

} // namespace
