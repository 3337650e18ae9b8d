// The device tree as its owner builds it: roots by tree number, the rows
// read from the tree file, and the file written back from the rows.
#include "tests/explorer/MySuperGridFixture.h"
#include "tests/support/FolderIdentities.h"

#include "platform/ui/ImageList.h"
#include "resources/morrik/Resource.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace morrik_test
{
namespace
{

TEST_F(MySuperGridTest, RootsFollowTheTreeNumberAndTheMyRootOnlyFlag)
{
    struct Case {
        int tree;
        bool myRootOnly;
        std::vector<std::string> roots;
    };
    const Case cases[] = {
        { 2, false, { "My DVR", "ローカルエリアDVR", "ZPT" } },
        { 0, false, { "マイカメラ", "ローカルエリアカメラ", "ZPT" } },
        { 1, false, { "マイカメラ", "ローカルエリアカメラ", "ZPT" } },
        { 2, true, { "My DVR" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        CMySuperGrid tree;
        CRect client;
        frame.GetClientRect(&client);
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, client, &frame, 4097));
        tree.m_bMyRootOnly = c.myRootOnly;
        tree.ResetFileIfNoFileIs(c.tree);
        tree.InitializeGrid();
        std::vector<std::string> roots;
        for (const Item* root : tree.GetRoots()) {
            roots.push_back(root->m_lpNodeInfo->GetItemText().GetString());
            EXPECT_TRUE(root->m_lpNodeInfo->m_bFolder);
        }
        EXPECT_EQ(c.roots, roots);
        EXPECT_EQ(8, tree.m_pMyRoot->m_lpNodeInfo->GetImage());
        EXPECT_EQ(c.myRootOnly, tree.m_pLocalRoot == nullptr);
        EXPECT_EQ(c.myRootOnly, tree.m_pYemRoot == nullptr);
        if (!c.myRootOnly) {
            EXPECT_EQ(6, tree.m_pLocalRoot->m_lpNodeInfo->GetImage());
            EXPECT_EQ(7, tree.m_pYemRoot->m_lpNodeInfo->GetImage());
        }
        EXPECT_EQ(1, tree.GetColumnCount());
        EXPECT_EQ(370, tree.GetColumnWidth(0));
        EXPECT_EQ(0, tree.GetSelectedItem());
        // The icons of the rows and their states, from the library's bitmaps.
        ASSERT_NE(nullptr, tree.GetImageList(LVSIL_SMALL));
        EXPECT_EQ(12, tree.GetImageList(LVSIL_SMALL)->GetImageCount());
        ASSERT_NE(nullptr, tree.GetImageList(LVSIL_STATE));
        tree.DestroyWindow();
    }
    // The DVR tree's file was created with a bare header; trees 0 and 1
    // name the folder itself and have no file.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(Path(), bytes));
    EXPECT_EQ(132u, bytes.size());
    EXPECT_EQ(0, ReadFile().nodes.size());
}

TEST_F(MySuperGridTest, TheFileBuildsBothBranchesAndTheRowsWriteItBack)
{
    OpenWith({
        FileNode(1, 0, "North site", true),
        FileNode(2, 1, "Gate", false, 1),
        FileNode(3, 1, "Inner", true),
        FileNode(4, 3, "Dock", false, 2),
        FileNode(5, 0, "Hall", false, 3),
    });

    EXPECT_EQ((std::vector<std::string> { "North site", "Hall" }), Children(grid.m_pMyRoot));
    Item* site = Find("North site");
    EXPECT_EQ((std::vector<std::string> { "Inner", "Gate" }), Children(site));
    EXPECT_EQ((std::vector<std::string> { "Dock" }), Children(Find("Inner")));
    const CItemInfo* gate = Find("Gate")->m_lpNodeInfo;
    EXPECT_EQ(11, gate->GetImage()); // saved, not seen yet
    EXPECT_TRUE(gate->m_bInFile);
    EXPECT_EQ(CString("SN-Gate"), gate->GetSubItem(0));
    EXPECT_EQ(CString("192.168.0.1"), gate->GetSubItem(1));
    EXPECT_EQ(CString("00:1b:00:00:00:01"), gate->GetSubItem(2));
    EXPECT_EQ(1, site->m_lpNodeInfo->GetImage());
    EXPECT_TRUE(site->m_lpNodeInfo->m_bFolder);

    Item* server = Find("Main server");
    ASSERT_NE(nullptr, server);
    EXPECT_EQ(grid.m_pYemRoot, server->m_pParent);
    EXPECT_TRUE(server->m_lpNodeInfo->m_bYemFolder);
    EXPECT_STREQ("127.0.0.1", server->m_lpNodeInfo->m_szLookupServer);
    const Item* group = Find("GRP-A");
    ASSERT_NE(nullptr, group);
    EXPECT_EQ(server, group->m_pParent);
    EXPECT_TRUE(group->m_lpNodeInfo->m_bGroupFolder);
    EXPECT_EQ(1, group->m_lpNodeInfo->GetImage());
    EXPECT_STREQ("GRP-A", reinterpret_cast<const char*>(group->m_lpNodeInfo->m_byGroupId));
    grid.ExpandAll(grid.m_pMyRoot);
    grid.ExpandAll(grid.m_pYemRoot);
    SavePicture("morrik_device_tree.png");

    // Channel rows of a DVR are shown but never saved; the rows write the
    // records they were read from.
    char name[24] = {};
    ASSERT_NE(nullptr, grid.InsertChNodeOfListCtrl(Find("Hall"), 1, name));
    EXPECT_STREQ("CH01", name);
    grid.SendMessage(WM_TREE_SAVE, 0, 0);
    EXPECT_TRUE(grid.LastSaveSucceeded());
    const TreeFileLists saved = ReadFile();
    ASSERT_EQ(5u, saved.nodes.size());
    std::vector<std::string> names;
    for (const FILE_NODE& node : saved.nodes)
        names.push_back(node.szName);
    EXPECT_EQ((std::vector<std::string> { "North site", "Inner", "Dock", "Gate", "Hall" }), names);
    EXPECT_EQ(2u, saved.nodes[2].dwParentId); // Dock under Inner
    EXPECT_EQ(0x00, saved.nodes[3].item.byMac[0]);
    EXPECT_EQ(1, saved.nodes[3].item.byMac[5]);
    ASSERT_EQ(2u, saved.yemNodes.size());
    EXPECT_STREQ("GRP-A", saved.yemNodes[1].szName);
    EXPECT_EQ(1u, saved.yemNodes[1].dwParentId);
    EXPECT_EQ(1, saved.yemNodes[1].bGroupId);
}

// Devices whose accounts differ from one to the next, saved in an order the
// tree does not show them in (rows are sorted by name).
std::vector<FILE_NODE> DevicesWithAccounts()
{
    // A folder as a current build writes it, with its lasting identity.
    std::vector<FILE_NODE> nodes { FileNode(1, 0, "Yard", true) };
    nodes[0].wKept = 0x2345;
    const char* const names[] = { "Zulu", "Mike", "Alpha", "Kilo", "Echo" };
    for (uint32_t i = 0; i < 5; ++i) {
        FILE_NODE node = FileNode(i + 2, i % 2 ? 1 : 0, names[i], false, uint8_t(0x10 + i));
        std::snprintf(node.login.szUser, sizeof node.login.szUser, "admin%u", i);
        std::snprintf(reinterpret_cast<char*>(node.login.byPassword), 16, "pass-%u", i);
        for (uint32_t k = 0; k < 1 + i * 2; ++k) {
            std::snprintf(node.tableA[k].szUser, sizeof node.tableA[k].szUser, "a%u-%u", i, k);
            std::snprintf(reinterpret_cast<char*>(node.tableA[k].byPassword), 16, "A%u.%u", i, k);
        }
        // A password of all sixteen bytes, none of them text.
        std::snprintf(node.tableB[0].szUser, sizeof node.tableB[0].szUser, "b%u", i);
        for (int b = 0; b < 16; ++b)
            node.tableB[0].byPassword[b] = uint8_t(0xF0 ^ (b * 17 + i));
        nodes.push_back(node);
    }
    return nodes;
}

// The row of each device, with the record it was saved as.
std::vector<std::pair<const CItemInfo*, FILE_NODE>> DeviceRows(
    const CMySuperGrid& grid, const TreeFileLists& file)
{
    std::vector<std::pair<const CItemInfo*, FILE_NODE>> rows;
    for (const FILE_NODE& node : file.nodes)
        if (!node.bFolder)
            if (const CSuperGridCtrl::CTreeItem* row = grid.SearchTreeItem(node.szName))
                rows.emplace_back(row->m_lpNodeInfo, node);
    return rows;
}

void ExpectAccountsOf(const CItemInfo& row, const FILE_NODE& record)
{
    SCOPED_TRACE(record.szName);
    const DEVICE_ACCOUNTS& accounts = row.Accounts();
    EXPECT_EQ(record.login, accounts.login);
    for (int k = 0; k < PASSWORD_TABLE_ENTRIES; ++k) {
        EXPECT_EQ(record.tableA[k], accounts.service1[k]) << "service 1, entry " << k;
        EXPECT_EQ(record.tableB[k], accounts.service2[k]) << "service 2, entry " << k;
    }
}

class RowRecordsTest : public MySuperGridTest
{
protected:
    void Fill(bool intoRows)
    {
        if (intoRows)
            grid.ReadTreeFileIntoRows();
        else
            grid.ReadTreeFileAndConsistLlist();
        grid.CreateTreeCtrl();
        grid.DeleteLlist();
    }
    void RoundTrip(bool intoRows);
};

void RowRecordsTest::RoundTrip(bool intoRows)
{
    TreeFileLists lists;
    lists.nodes = DevicesWithAccounts();
    WriteFile(lists);
    std::vector<uint8_t> before;
    ASSERT_TRUE(ReadWholeFile(Path(), before));
    Open();
    Fill(intoRows);
    const TreeFileLists read = ReadFile();
    const auto rows = DeviceRows(grid, read);
    ASSERT_EQ(5u, rows.size());
    for (const auto& [row, record] : rows) {
        EXPECT_FALSE(row->HasOwnAccounts()) << record.szName << ": the row keeps no accounts";
        ExpectAccountsOf(*row, record);
    }

    // Saved with nothing changed: each record as it was, byte for byte
    // (only numbered in the order the tree shows them), and each row still
    // reads its own record, now the one written; saved again, the same file.
    grid.SendMessage(WM_TREE_SAVE, 0, 0);
    ASSERT_TRUE(grid.LastSaveSucceeded());
    std::vector<uint8_t> after;
    ASSERT_TRUE(ReadWholeFile(Path(), after));
    ASSERT_EQ(before.size(), after.size());
    auto record = [](const std::vector<uint8_t>& file, size_t i) {
        const auto at = file.begin() + std::ptrdiff_t(TREE_FILE_HEADER_SIZE + i * FILE_NODE_SIZE);
        return std::vector<uint8_t>(at, at + std::ptrdiff_t(FILE_NODE_SIZE));
    };
    for (size_t j = 0; j < lists.nodes.size(); ++j) {
        const std::vector<uint8_t> written = record(after, j);
        size_t matched = 0;
        for (size_t i = 0; i < lists.nodes.size(); ++i) {
            const std::vector<uint8_t> was = record(before, i);
            // Past the record's number and its parent's.
            if (std::equal(was.begin() + 8, was.end(), written.begin() + 8))
                ++matched;
        }
        EXPECT_EQ(1u, matched) << "record " << j << " as it was read";
    }
    for (const auto& [row, record] : DeviceRows(grid, read)) {
        EXPECT_FALSE(row->HasOwnAccounts()) << record.szName;
        ExpectAccountsOf(*row, record);
    }
    grid.SendMessage(WM_TREE_SAVE, 0, 0);
    std::vector<uint8_t> again;
    ASSERT_TRUE(ReadWholeFile(Path(), again));
    EXPECT_EQ(after, again);
    const TreeFileLists saved = ReadFile();

    // A copy (as a drag or a host takes one) reads the record it was made
    // from.
    CItemInfo* kilo = grid.SearchTreeItem("Kilo")->m_lpNodeInfo;
    const std::unique_ptr<CItemInfo> copy(grid.CopyData(kilo));
    ASSERT_NE(nullptr, copy);
    // One password changed: that device's record alone changes.
    const BYTE user[16] = "admin3";
    const BYTE password[16] = "changed";
    kilo->SetPasswd(0, user, password);
    EXPECT_TRUE(kilo->HasOwnAccounts());
    grid.SendMessage(WM_TREE_SAVE, 0, 0);
    ASSERT_TRUE(grid.LastSaveSucceeded());
    const TreeFileLists changed = ReadFile();
    ASSERT_EQ(saved.nodes.size(), changed.nodes.size());
    FILE_NODE kiloRead {};
    for (size_t i = 0; i < saved.nodes.size(); ++i) {
        FILE_NODE expected = saved.nodes[i];
        if (std::string(expected.szName) == "Kilo") {
            kiloRead = expected;
            std::memcpy(expected.login.byPassword, password, 16);
        }
        EXPECT_EQ(expected, changed.nodes[i]) << expected.szName;
    }
    EXPECT_FALSE(kilo->HasOwnAccounts()) << "written, it reads the record again";
    EXPECT_EQ(0, std::memcmp(password, kilo->Accounts().login.byPassword, 16));

    // The copy outlives the tree's rows and the records they read.
    grid.DeleteMem();
    lists.nodes = { FileNode(1, 0, "Other", false, 0x77) };
    WriteFile(lists);
    Fill(intoRows);
    ASSERT_NE(nullptr, grid.SearchTreeItem("Other"));
    ExpectAccountsOf(*copy, kiloRead);
}

TEST_F(RowRecordsTest, RowsReadFromListsReadTheirAccountsFromTheRecords)
{
    RoundTrip(false);
}

TEST_F(RowRecordsTest, RowsMadeAsTheFileIsReadReadTheirAccountsFromTheRecords)
{
    RoundTrip(true);
}

// A folder keeps its lasting identity through every save. One of an older
// file (0), or one whose identity a folder before it holds already, gets
// one of its own at the first save and keeps it; a new folder has one at
// once. A device's word stays as read.
TEST_F(MySuperGridTest, FoldersKeepTheirIdentityThroughSaves)
{
    std::vector<FILE_NODE> nodes { FileNode(1, 0, "A old", true), FileNode(2, 0, "B kept", true),
        FileNode(3, 0, "C twice", true), FileNode(4, 1, "D", false, 4) };
    nodes[1].wKept = nodes[2].wKept = 0x4321;
    nodes[3].wKept = 0x55;
    OpenWith(nodes);
    auto words = [&] {
        std::map<std::string, uint16_t> out;
        for (const FILE_NODE& node : ReadFile().nodes)
            out[node.szName] = node.wKept;
        return out;
    };

    grid.SendMessage(WM_TREE_SAVE, 0, 0);
    ASSERT_TRUE(grid.LastSaveSucceeded());
    const std::map<std::string, uint16_t> first = words();
    ASSERT_NE(grid.HowToInsertFolder(grid.GetCurIndex(grid.m_pMyRoot), "E new"), nullptr);
    ExpectFolderIdentitiesKept(first, words());
}

TEST_F(MySuperGridTest, ARecordWhoseParentIsMissingEndsItsBranch)
{
    TreeFileLists lists;
    lists.nodes = {
        FileNode(1, 0, "Gate", false, 1),
        FileNode(2, 9, "Lost", false, 2),
        FileNode(3, 0, "After", false, 3),
    };
    lists.yemNodes = {
        YemNode(1, 0, "Server", true, "127.0.0.2"),
        // A device of a group: the server's answer, not kept.
        YemNode(2, 1, "00:1B:00:00:00:07", true, "127.0.0.2"),
        YemNode(3, 7, "Orphan group", false, "127.0.0.2"),
        YemNode(4, 1, "GRP-B", false, "127.0.0.2"),
    };
    lists.yemNodes[1].bServer = 0;
    WriteFile(lists);
    Open();
    Fill();
    EXPECT_EQ((std::vector<std::string> { "Gate" }), Children(grid.m_pMyRoot));
    EXPECT_EQ((std::vector<std::string> { "Server" }), Children(grid.m_pYemRoot));
    EXPECT_TRUE(Children(Find("Server")).empty());
}

TEST_F(MySuperGridTest, IconsFollowTheRowsRole)
{
    Open();
    Item* folder = grid.HowToInsertFolder(grid.GetCurIndex(grid.m_pMyRoot), "Site");
    ASSERT_NE(nullptr, folder);
    auto device = [&](Item* parent, const char* name) {
        auto* info = new CItemInfo;
        info->SetItemText(name);
        return grid.InsertItem(parent, info, TRUE);
    };
    Item* top = device(grid.m_pMyRoot, "Top");
    Item* inner = device(folder, "Inner");
    Item* local = device(grid.m_pLocalRoot, "10.0.0.5");
    folder->m_lpNodeInfo->SetImage(-1);
    grid.Collapse(folder);
    EXPECT_EQ(3, grid.GetIcon(top));
    EXPECT_EQ(2, grid.GetIcon(inner));
    EXPECT_EQ(2, grid.GetIcon(local));
    EXPECT_EQ(1, grid.GetIcon(folder));
    grid.Expand(folder, grid.GetCurIndex(folder));
    EXPECT_EQ(0, grid.GetIcon(folder));
    top->m_lpNodeInfo->SetImage(11);
    EXPECT_EQ(11, grid.GetIcon(top));
    EXPECT_EQ(RGB(20, 30, 112), grid.GetCellRGB());
}

} // namespace
} // namespace morrik_test
