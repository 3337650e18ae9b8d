// The explorer pane in a host window, against simulated devices and a
// registration server on loopback: what discovery and the registration
// server bring into its one tree, adding, editing and deleting devices
// through its dialogs, what it tells the host in each mode, and its end
// while a download runs.
#include "explorer/DlgExplore.h"
#include "explorer/DvrNetInfo.h"
#include "explorer/MySuperGrid.h"
#include "explorer/TreeMessages.h"
#include "platform/base/FileIo.h"
#include "resources/morrik/Resource.h"
#include "sim/ConfigServer.h"
#include "tests/explorer/ExplorerFixture.h"
#include "tests/explorer/FileDevices.h"
#include "tests/explorer/TreeScroll.h"
#include "tests/support/PersonInput.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/TextsFit.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace morrik;
using namespace explorer_test;
using Item = CSuperGridCtrl::CTreeItem;

FILE_YEM_NODE YemFolder(uint32_t no, uint32_t parent, const char* name, const char* server, bool group)
{
    FILE_YEM_NODE node {};
    node.dwId = no;
    node.dwParentId = parent;
    std::snprintf(node.szName, sizeof node.szName, "%s", name);
    node.bServer = group ? 0 : 1;
    node.bGroupId = group ? 1 : 0;
    std::snprintf(node.szServerAddress, sizeof node.szServerAddress, "%s", server);
    if (group)
        std::memcpy(node.byRegId, name, std::strlen(name));
    return node;
}

class DlgExploreTest : public ExplorerFixture
{
protected:
    void TearDown() override
    {
        Close();
        ExplorerFixture::TearDown();
    }
    void Open(bool modeZero)
    {
        m_pane = std::make_unique<CDlgExplore>(&m_host, false, modeZero);
        ASSERT_TRUE(m_pane->Create(&m_host));
        m_pane->MoveWindow2(0, 0, 340, 460);
        m_pane->ShowWindow(SW_SHOW);
        m_grid = m_pane->CurrentGrid();
    }
    void Close()
    {
        if (!m_pane)
            return;
        m_pane->DestroyWindow();
        m_pane.reset();
    }

    // The registration server's FTP role at 127.0.0.5, knowing `device`.
    void StartRegistrationServer(const sim::RegisteredDevice& device)
    {
        m_ftp.passiveHost = "127.0.0.5";
        m_ftp.AddDevice(device);
        ASSERT_TRUE(m_ftp.Start("127.0.0.5", 21));
    }

    // The row of the recorder's copy in `folder` of "My DVR" (RecorderCopies).
    Item* CopyRow(const char* folder) const { return Child(Child(m_grid->m_pMyRoot, folder), "Rec"); }

    std::unique_ptr<CDlgExplore> m_pane;
    CMySuperGrid* m_grid = nullptr;
    sim::FtpServer m_ftp;
};

const uint8_t kShopMac[6] = { 0x00, 0x1b, 0x9e, 0x20, 0x30, 0x02 };

// The pane shows its buttons and its trees' column headings whole in
// both modes.
TEST_F(DlgExploreTest, ThePaneShowsItsTextsWhole)
{
    for (bool modeZero : { false, true }) {
        Open(modeZero);
        ExpectTextsFit(m_pane.get(), modeZero ? "explorer pane, mode 0" : "explorer pane");
        Close();
    }
}

TEST_F(DlgExploreTest, DiscoveryAndTheRegistrationServerMergeIntoOneTree)
{
    // "Shop" was saved at an address it has left; discovery finds it by its
    // MAC at its new one. The camera at .4 belongs to no tree of the pane.
    m_responder.AddDevice(SimDvr(0x7F000002, "PT-D16", 8405));
    m_responder.AddDevice(SimDvr(0x7F000003, "PT-D8", 8405));
    sim::DiscoveryDevice camera = SimDvr(0x7F000004, "NC-210", 8405);
    m_responder.AddDevice(camera);
    ASSERT_TRUE(m_responder.Start());
    // The server lists a group's devices by the name they registered with.
    sim::RegisteredDevice registered = sim::MakeRegisteredDevice("group-a", 7);
    registered.name = "group-a";
    ASSERT_NO_FATAL_FAILURE(StartRegistrationServer(registered));

    TreeFileLists lists;
    lists.nodes.push_back(SavedDvr(1, "Shop", 0x7F000009, kShopMac, "DVRSN2"));
    lists.yemNodes.push_back(YemFolder(1, 0, "127.0.0.5", "127.0.0.5", false));
    lists.yemNodes.push_back(YemFolder(2, 1, "group-a", "127.0.0.5", true));
    WriteTree(lists);
    Open(false);

    Item* shop = Child(m_grid->m_pMyRoot, "Shop");
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Pump([&] {
        return shop->m_lpNodeInfo->m_dwIp == 0x7F000002 && Child(m_grid->m_pLocalRoot, "127.0.0.3");
    }));
    EXPECT_TRUE(shop->m_lpNodeInfo->m_bOnline);
    EXPECT_STREQ(shop->m_lpNodeInfo->m_szAddress, "127.0.0.2");
    EXPECT_EQ(Child(m_grid->m_pLocalRoot, "127.0.0.2"), nullptr) << "a saved device is not listed again";
    EXPECT_EQ(Child(m_grid->m_pLocalRoot, "127.0.0.4"), nullptr) << "a camera has no place in the DVR tree";
    // The host hears of its saved device.
    bool told = false;
    for (const Notice& n : m_host.Of(WM_EXPLORE_DEVICE_SEEN))
        told = told || n.text == "Shop";
    EXPECT_TRUE(told);
    // The new address reached the tree file.
    ASSERT_TRUE(Pump(
        [&] { return ReadTree().nodes.size() == 1 && ReadTree().nodes[0].item.dwIpAddress == 0x7F000002; }));

    // The group's devices come from the registration server.
    Item* server = Child(m_grid->m_pYemRoot, "127.0.0.5");
    ASSERT_NE(server, nullptr);
    Item* group = Child(server, "group-a");
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(Pump([&] { return !group->m_listChild.empty(); }));
    const CItemInfo* listed = group->m_listChild.front()->m_lpNodeInfo;
    EXPECT_STREQ(listed->m_szAddress, registered.address.c_str());
    EXPECT_TRUE(listed->m_bLookup);
    SavePicture(m_pane->GetWidget(), "explorer_pane.png");
}

// One recorder saved as "LAN/Rec" at its own address and as "Remote/Rec",
// looked up at the registration server of group-a. The server lists the
// recorder where it is now: "Remote/Rec" takes that address, in the tree
// and in its record; "LAN/Rec", the first row with the MAC, is neither
// turned into a looked-up copy nor moved.
TEST_F(DlgExploreTest, TheServersAddressGoesToTheCopyLookedUpThereAlone)
{
    constexpr uint32_t kNow = 0x7F00004D;
    sim::RegisteredDevice registered = sim::MakeRegisteredDevice("group-a", 41);
    registered.name = "group-a";
    registered.key32 = "DVRSN41";
    registered.mac = "00:1b:9e:20:30:29";
    registered.address = "127.0.0.77";
    ASSERT_NO_FATAL_FAILURE(StartRegistrationServer(registered));
    TreeFileLists lists = RecorderCopies();
    const FILE_NODE lan = lists.nodes[2];
    FILE_NODE& remote = lists.nodes[3];
    remote.bLookup = 1;
    std::snprintf(remote.szLookupHost, sizeof remote.szLookupHost, "127.0.0.5");
    std::memcpy(remote.dwLookup, "group-a", 7);
    lists.yemNodes
        = { YemFolder(1, 0, "127.0.0.5", "127.0.0.5", false), YemFolder(2, 1, "group-a", "127.0.0.5", true) };
    WriteTree(lists);
    Open(false);
    Item* remoteRow = CopyRow("Remote");
    Item* lanRow = CopyRow("LAN");
    ASSERT_TRUE(remoteRow && lanRow);

    EXPECT_TRUE(Pump([&] {
        return remoteRow->m_lpNodeInfo->m_dwIp == kNow
            && DevicesByPath(ReadTree())["Remote/Rec"].item.dwIpAddress == kNow;
    }));
    EXPECT_EQ(lanRow->m_lpNodeInfo->m_dwIp, lan.item.dwIpAddress);
    EXPECT_FALSE(lanRow->m_lpNodeInfo->m_bLookup);
    std::map<std::string, FILE_NODE> copies = DevicesByPath(ReadTree());
    EXPECT_TRUE(SameCopy(copies["LAN/Rec"], lan)) << "the copy not looked up keeps its record";
    EXPECT_FALSE(copies["LAN/Rec"].bLookup);
    EXPECT_EQ(copies["Remote/Rec"].item.dwIpAddress, kNow);
}

// One recorder saved as "Away/Rec" at its router's address with the
// forwarded ports, first in the tree, and as "LAN/Rec" at its own. Its
// discovery reply comes from its own address: "LAN/Rec" takes it, and
// "Away/Rec" keeps the router's address and ports.
TEST_F(DlgExploreTest, ADiscoveryReplyGoesToTheCopyAtTheAddressItCameFrom)
{
    m_responder.AddDevice(SimDvr(0x7F000029, "PT-D16", 8405));
    ASSERT_TRUE(m_responder.Start());
    TreeFileLists lists = RecorderCopies();
    std::snprintf(lists.nodes[1].szName, sizeof lists.nodes[1].szName, "Away");
    lists.nodes = { lists.nodes[1], lists.nodes[3], lists.nodes[0], lists.nodes[2] };
    const FILE_NODE away = lists.nodes[1];
    WriteTree(lists);
    Open(false);
    Item* lanRow = CopyRow("LAN");
    Item* awayRow = CopyRow("Away");
    ASSERT_TRUE(lanRow && awayRow);

    EXPECT_TRUE(Pump([&] { return lanRow->m_lpNodeInfo->m_bOnline; }));
    EXPECT_EQ(awayRow->m_lpNodeInfo->m_dwIp, away.item.dwIpAddress);
    EXPECT_EQ(awayRow->m_lpNodeInfo->m_dwConfigPort, away.dwConfigPort);
    std::map<std::string, FILE_NODE> copies = DevicesByPath(ReadTree());
    EXPECT_TRUE(SameCopy(copies["Away/Rec"], away)) << "the router's copy keeps its record";
}

// Fills the add/edit dialog and presses OK.
void FillDvrDialog(CDialog* dialog, const char* name, const char* address, const char* port)
{
    ASSERT_NE(dialog, nullptr);
    if (name)
        dialog->SetDlgItemText(1004, name);
    if (address)
        dialog->SetDlgItemText(1007, address);
    if (port)
        dialog->SetDlgItemText(1008, port);
    dialog->SetDlgItemText(1006, "secret");
    dialog->SendDlgItemMessage(IDOK, BM_CLICK);
}

TEST_F(DlgExploreTest, AddEditAndDeleteThroughTheDialogs)
{
    m_responder.AddDevice(SimDvr(0x7F000003, "PT-D8", 8405));
    ASSERT_TRUE(m_responder.Start());
    WriteTree(TreeFileLists {});
    Open(true); // the pane runs its own dialogs
    ASSERT_TRUE(Pump([&] { return Child(m_grid->m_pLocalRoot, "127.0.0.3") != nullptr; }));

    // Added: the device answers the probe and moves under "My DVR" with
    // what the user typed; its unsaved row goes.
    ScriptedDialogRunner add([](CDialog* d) { FillDvrDialog(d, "Gate", "127.0.0.3", "8405"); });
    {
        ScopedService<IModalDialogRunner> scope(&add);
        m_pane->SendMessage(WM_TREE_INSERT_DEVICE, 0, 0); // as the grid's add command does
    }
    ASSERT_TRUE(Pump([&] { return !m_host.Of(WM_EXPLORE_DVR_ADDED).empty(); }));
    const Notice added = m_host.Of(WM_EXPLORE_DVR_ADDED).front();
    EXPECT_EQ(added.wParam, 1u);
    EXPECT_EQ(added.text, CString("Gate"));
    Item* gate = Child(m_grid->m_pMyRoot, "Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->m_lpNodeInfo->m_dwIp, 0x7F000003u);
    EXPECT_STREQ(gate->m_lpNodeInfo->m_szSerial, "DVRSN3") << "the reply's fields came with it";
    EXPECT_EQ(Child(m_grid->m_pLocalRoot, "127.0.0.3"), nullptr);
    ASSERT_EQ(ReadTree().nodes.size(), 1u);
    EXPECT_STREQ(ReadTree().nodes[0].szName, "Gate");
    EXPECT_EQ(m_pane->MyDVR().size(), 1u);

    // A device that never answers is added with its address alone once the
    // wait is over.
    ScriptedDialogRunner silent([](CDialog* d) { FillDvrDialog(d, "Depot", "127.0.0.9", "8405"); });
    {
        ScopedService<IModalDialogRunner> scope(&silent);
        m_pane->SendMessage(WM_TREE_INSERT_DEVICE, 0, 0); // as the grid's add command does
    }
    m_clock.Advance(3000);
    ASSERT_TRUE(Pump([&] { return Child(m_grid->m_pMyRoot, "Depot") != nullptr; }));
    EXPECT_EQ(Child(m_grid->m_pMyRoot, "Depot")->m_lpNodeInfo->m_dwIp, 0x7F000009u);
    EXPECT_EQ(m_pane->FindEmptyNewItemBuf(), 0) << "every buffer is free again";

    // Edited: a name another row has is refused, with the pane's message.
    auto* copy = new CItemInfo;
    copy->CopyObjects(gate->m_lpNodeInfo);
    ScriptedDialogRunner taken([](CDialog* d) { FillDvrDialog(d, "Depot", nullptr, nullptr); });
    {
        ScopedService<IModalDialogRunner> scope(&taken);
        m_pane->SendMessage(WM_TREE_EDIT_ITEM, 0, LPARAM(copy)); // the pane frees the copy
    }
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text, CString("その名前は既に使われています。他の名前を使用して下さい。"));
    EXPECT_NE(Child(m_grid->m_pMyRoot, "Gate"), nullptr);

    copy = new CItemInfo;
    copy->CopyObjects(gate->m_lpNodeInfo);
    ScriptedDialogRunner renamed([](CDialog* d) { FillDvrDialog(d, "Front gate", nullptr, nullptr); });
    {
        ScopedService<IModalDialogRunner> scope(&renamed);
        m_pane->SendMessage(WM_TREE_EDIT_ITEM, 0, LPARAM(copy));
    }
    EXPECT_EQ(gate->m_lpNodeInfo->GetItemText(), CString("Front gate"));
    EXPECT_TRUE(InTreeFile("Front gate"));

    // Deleted by the host: the row and its record go, without a question.
    m_pane->DeleteItem(gate->m_lpNodeInfo);
    EXPECT_EQ(Child(m_grid->m_pMyRoot, "Front gate"), nullptr);
    ASSERT_EQ(ReadTree().nodes.size(), 1u);
    EXPECT_STREQ(ReadTree().nodes[0].szName, "Depot");
}

// The add dialog given a name a device or a folder beside it has, or no
// name: each new row takes a name of its own, the next start shows every
// row and the file keeps every device.
TEST_F(DlgExploreTest, AnAddedDeviceNeverSharesANameWithARowBesideIt)
{
    TreeFileLists lists;
    FILE_NODE folder {};
    folder.dwId = 1;
    folder.bFolder = 1;
    std::snprintf(folder.szName, sizeof folder.szName, "Cams");
    lists.nodes = { folder, SavedDvr(2, "Yard", 0x7F000002, kShopMac, "DVRSN2") };
    WriteTree(lists);
    Open(true); // the pane runs its own dialog
    struct Case {
        const char* typed;
        const char* address;
        const char* shown;
    };
    const Case cases[] = {
        { "Yard", "127.0.0.9", "Yard(2)" },
        { "Cams", "127.0.0.10", "Cams(2)" },
        { "", "127.0.0.11", "127.0.0.11" },
        { "Yard", "127.0.0.12", "Yard(3)" },
    };
    for (const Case& c : cases) {
        ScriptedDialogRunner add([&](CDialog* d) { FillDvrDialog(d, c.typed, c.address, "8405"); });
        {
            ScopedService<IModalDialogRunner> scope(&add);
            m_pane->SendMessage(WM_TREE_INSERT_DEVICE, 0, 0); // as the grid's add command does
        }
        m_clock.Advance(3000); // none answers: added with its address
        ASSERT_TRUE(Pump([&] { return Child(m_grid->m_pMyRoot, c.shown) != nullptr; }))
            << "typed \"" << c.typed << "\"";
    }
    EXPECT_EQ(m_grid->m_pMyRoot->m_listChild.size(), 6u);
    std::vector<std::string> names;
    for (const FILE_NODE& node : ReadTree().nodes)
        names.emplace_back(node.szName);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(
        names, (std::vector<std::string> { "127.0.0.11", "Cams", "Cams(2)", "Yard", "Yard(2)", "Yard(3)" }));

    // The next start: every row, and not a word about names.
    Close();
    Open(true);
    EXPECT_EQ(m_grid->m_pMyRoot->m_listChild.size(), 6u);
    for (const Case& c : cases)
        EXPECT_NE(Child(m_grid->m_pMyRoot, c.shown), nullptr) << c.shown;
    EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Boxes()[0].text.GetString();
}

// A file of an older writer with two sibling folders of one name: every
// record comes into the tree, the second folder named as an add names it,
// and the next save keeps them all. A record whose folder is missing from
// the file: the person is told, and the file is never saved over.
TEST_F(DlgExploreTest, SiblingsOfOneNameInAFileAllLoadAndAreSavedAgain)
{
    auto folder = [](uint32_t no, uint32_t parent, const char* name) {
        FILE_NODE node {};
        node.dwId = no;
        node.dwParentId = parent;
        node.bFolder = 1;
        std::snprintf(node.szName, sizeof node.szName, "%s", name);
        return node;
    };
    auto dvr = [](uint32_t no, uint32_t parent, const char* name) {
        const uint8_t mac[6] = { 0x00, 0x1b, 0x9e, 0x40, 0x50, uint8_t(no) };
        FILE_NODE node = SavedDvr(no, name, 0x7F000100 + no, mac, (std::string("SN") + name).c_str());
        node.dwParentId = parent;
        return node;
    };
    TreeFileLists lists;
    lists.nodes = { folder(1, 0, "Site"), folder(2, 1, "Cams"), dvr(3, 2, "Gate"), folder(4, 1, "Cams"),
        dvr(5, 4, "Yard"), dvr(6, 1, "Cams"), dvr(7, 0, "Lobby") };
    WriteTree(lists);
    Open(true);
    Item* site = Child(m_grid->m_pMyRoot, "Site");
    ASSERT_NE(site, nullptr);
    ASSERT_NE(Child(site, "Cams"), nullptr);
    ASSERT_NE(Child(site, "Cams(2)"), nullptr);
    EXPECT_NE(Child(Child(site, "Cams"), "Gate"), nullptr);
    EXPECT_NE(Child(Child(site, "Cams(2)"), "Yard"), nullptr);
    EXPECT_NE(Child(site, "Cams(3)"), nullptr);
    EXPECT_NE(Child(m_grid->m_pMyRoot, "Lobby"), nullptr);
    EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Boxes()[0].text.GetString();

    m_grid->SendMessage(WM_TREE_SAVE, 0, 0);
    std::vector<std::string> names;
    for (const FILE_NODE& node : ReadTree().nodes)
        names.emplace_back(node.szName);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(
        names, (std::vector<std::string> { "Cams", "Cams(2)", "Cams(3)", "Gate", "Lobby", "Site", "Yard" }));
    Close();

    lists.nodes = { folder(1, 0, "Site"), dvr(2, 9, "Lost"), folder(3, 0, "Depot") };
    WriteTree(lists);
    auto bytes = [&] {
        std::vector<uint8_t> read;
        EXPECT_EQ(ReadFileBytes(TreePath(), read), FileReadResult::Read);
        return read;
    };
    const std::vector<uint8_t> before = bytes();
    m_boxes.Clear();
    Open(true);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    const std::string told = m_boxes.Boxes()[0].text.GetString();
    EXPECT_NE(told.find(TreePath()), std::string::npos) << told;
    EXPECT_NE(told.find("missing"), std::string::npos) << told;
    m_grid->SendMessage(WM_TREE_SAVE, 0, 0);
    EXPECT_EQ(bytes(), before);
}

// A tree file the start cannot read is kept beside the new one and the
// person is told which file went where; the tree starts empty.
TEST_F(DlgExploreTest, AnUnreadableTreeFileIsMovedAsideAndThePersonTold)
{
    std::vector<uint8_t> badVersion(132, 0);
    badVersion[3] = 0x80; // version 0x80000000
    const std::vector<std::vector<uint8_t>> files = { badVersion, std::vector<uint8_t>(60, 0x01) };
    int kept = 0;
    for (const std::vector<uint8_t>& bytes : files) {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(WriteWholeFile(TreePath(), bytes.data(), bytes.size()));
        m_boxes.Clear();
        Open(true);
        const std::string aside = TreePath() + ".unreadable" + (kept++ ? "-" + std::to_string(kept) : "");
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        const std::string told = m_boxes.Boxes()[0].text.GetString();
        EXPECT_NE(told.find(TreePath() + " "), std::string::npos) << told;
        EXPECT_NE(told.find(aside), std::string::npos) << told;
        std::vector<uint8_t> moved;
        EXPECT_EQ(ReadFileBytes(aside, moved), FileReadResult::Read);
        EXPECT_EQ(moved, bytes);
        EXPECT_TRUE(m_grid->m_pMyRoot->m_listChild.empty());
        // The new file takes the tree's changes.
        ASSERT_NE(m_grid->HowToInsertFolder(m_grid->GetCurIndex(m_grid->m_pMyRoot), "Site"), nullptr);
        EXPECT_TRUE(InTreeFile("Site"));
        Close();
    }
}

TEST_F(DlgExploreTest, ASixthAddWhileFiveWaitTellsTheHost)
{
    WriteTree(TreeFileLists {});
    Open(true);
    for (int i = 0; i < 6; ++i) {
        CItemInfo item;
        item.SetItemText(CString("Silent ") + char('0' + i));
        item.m_dwIp = 0x7F000010u + uint32_t(i);
        std::snprintf(item.m_szAddress, sizeof item.m_szAddress, "127.0.0.%d", 16 + i);
        item.m_dwConfigPort = 8405;
        m_pane->AddDVR(&item);
    }
    const auto full = m_host.Of(WM_TREE_INSERT_DEVICE);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].wParam, 0u);
    EXPECT_EQ(full[0].lParam, 0);
    // The five are added once the wait is over.
    m_clock.Advance(3000);
    ASSERT_TRUE(Pump([&] { return m_host.Of(WM_EXPLORE_DVR_ADDED).size() == 5; }));
}

// A host's AddDVR with the address as text alone: the device is added at
// the address the text names (on the configuration port it was made with
// when none is given); with no address, nor a MAC to look it up by,
// nothing is added and the host hears that none was. The pane says it is
// the one telling while the host handles its message.
TEST_F(DlgExploreTest, AnAddNamedByItsAddressTextIsAddedAndOneWithNoAddressIsRefused)
{
    WriteTree(TreeFileLists {});
    Open(false);
    struct Case {
        const char* name;
        const char* address;
        bool lookup;
        uint32_t port;
        uint32_t ip; // 0: refused
        uint32_t keptPort;
    };
    const Case cases[] = {
        { "Text", "127.0.0.9", false, 18405, 0x7F000009, 18405 },
        { "No port", "127.0.0.10", false, 0, 0x7F00000A, 8405 },
        { "Nothing", "", false, 8405, 0, 0 },
        { "Looked up, no MAC", "", true, 8405, 0, 0 },
    };
    bool telling = false;
    m_host.onNotice = [&](const Notice& n) {
        if (n.message == WM_EXPLORE_DVR_ADDED)
            telling = m_pane->IsTellingHost();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.notices.clear();
        telling = false;
        CItemInfo item;
        item.SetItemText(c.name);
        std::snprintf(item.m_szAddress, sizeof item.m_szAddress, "%s", c.address);
        item.m_bLookup = c.lookup;
        item.m_dwConfigPort = c.port;
        m_pane->AddDVR(&item);
        m_clock.Advance(3000);
        ASSERT_TRUE(Pump([&] { return !m_host.Of(WM_EXPLORE_DVR_ADDED).empty(); }))
            << "the host heard nothing";
        const Notice heard = m_host.Of(WM_EXPLORE_DVR_ADDED).front();
        EXPECT_TRUE(telling);
        EXPECT_FALSE(m_pane->IsTellingHost());
        Item* row = Child(m_grid->m_pMyRoot, c.name);
        if (!c.ip) {
            EXPECT_EQ(heard.wParam, 0u);
            EXPECT_EQ(heard.lParam, 0);
            EXPECT_EQ(row, nullptr);
            continue;
        }
        EXPECT_EQ(heard.wParam, 1u);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->m_lpNodeInfo->m_dwIp, c.ip);
        EXPECT_EQ(row->m_lpNodeInfo->m_dwConfigPort, c.keptPort);
        EXPECT_TRUE(InTreeFile(c.name));
    }
    m_host.onNotice = nullptr;
}

// "Shop" is saved at 127.0.0.2, where it answers; another recorder answers
// at 127.0.0.3, listed in the local area. The host's edit moves "Shop" to
// 127.0.0.3: at once the recorder there is "Shop"'s and leaves the local
// area, and the one left at 127.0.0.2 is listed there, found and not
// saved. A drag of a found recorder that "My DVR" holds already is refused
// as its add is, and saves it no second time.
TEST_F(DlgExploreTest, AnEditThatMovesARecorderListsBothAddressesAtOnceAndADropSavesItNoTwice)
{
    m_responder.AddDevice(SimDvr(0x7F000002, "PT-D16", 8405));
    m_responder.AddDevice(SimDvr(0x7F000003, "PT-D8", 8405));
    ASSERT_TRUE(m_responder.Start());
    TreeFileLists lists;
    lists.nodes.push_back(SavedDvr(1, "Shop", 0x7F000002, kShopMac, "DVRSN2"));
    const uint32_t kYard = 0x7F000009;
    const uint8_t kYardMac[6] = { 0x00, 0x1b, 0x9e, 0x20, 0x30, 0x09 };
    lists.nodes.push_back(SavedDvr(2, "Yard", kYard, kYardMac, "DVRSN9"));
    WriteTree(lists);
    Open(false);
    ASSERT_TRUE(Pump([&] {
        m_clock.Advance(300);
        return Child(m_grid->m_pLocalRoot, "127.0.0.3") != nullptr
            && Child(m_grid->m_pMyRoot, "Shop")->m_lpNodeInfo->m_bOnline;
    })) << "discovery did not find both";
    ASSERT_EQ(Child(m_grid->m_pLocalRoot, "127.0.0.2"), nullptr);

    Item* shop = Child(m_grid->m_pMyRoot, "Shop");
    CItemInfo copy;
    copy.CopyObjects(shop->m_lpNodeInfo);
    CItemInfo edited;
    edited.CopyObjects(shop->m_lpNodeInfo);
    std::snprintf(edited.m_szAddress, sizeof edited.m_szAddress, "127.0.0.3");
    edited.m_dwIp = 0x7F000003;
    ASSERT_TRUE(m_pane->ModifyDVR(&copy, &edited, false));
    EXPECT_EQ(Child(m_grid->m_pLocalRoot, "127.0.0.3"), nullptr)
        << "the new address is still listed as found";
    EXPECT_NE(Child(m_grid->m_pLocalRoot, "127.0.0.2"), nullptr) << "the old address is in neither list";
    EXPECT_STREQ(shop->m_lpNodeInfo->m_szSerial, "DVRSN3") << "the row is not the recorder it names";

    // "Yard", saved and silent now, is listed in the local area as a list
    // not yet right would show it, and dragged onto "My DVR".
    RES_DISCOVER_OVEL again {};
    again.ipAddress = kYard;
    again.port = 8405;
    std::memcpy(again.mac, kYardMac, 6);
    std::snprintf(again.serial, sizeof again.serial, "DVRSN9");
    std::snprintf(again.model, sizeof again.model, "PT-D8");
    Item* stale = m_grid->InsertOvelNodeOfListCtrl(m_grid->m_pLocalRoot, &again);
    ASSERT_NE(stale, nullptr);
    if (m_grid->GetCurIndex(stale) < 0)
        person::DoubleClick(m_grid, RowPoint(m_grid, m_grid->m_pLocalRoot));
    ASSERT_GE(m_grid->GetCurIndex(stale), 0);
    m_boxes.Clear();
    person::Drag(m_grid, RowPoint(m_grid, stale), RowPoint(m_grid, m_grid->m_pMyRoot));
    PumpWaitingMessages();
    ASSERT_EQ(m_boxes.Boxes().size(), 1u)
        << "the drop was not refused; My DVR holds " << m_grid->m_pMyRoot->m_listChild.size() << ", dragging "
        << m_grid->m_bIsDragging << " stale in local "
        << (Child(m_grid->m_pLocalRoot, "127.0.0.3") != nullptr);
    EXPECT_EQ(m_boxes.Boxes()[0].text, CString("そのDVRは既に存在します。"));
    EXPECT_EQ(m_grid->m_pMyRoot->m_listChild.size(), 2u);
    EXPECT_EQ(ReadTree().nodes.size(), 2u) << "the recorder was saved twice";
}

TEST_F(DlgExploreTest, WhatTheHostHearsInEachMode)
{
    WriteTree(TreeFileLists {});
    struct Case {
        bool modeZero;
        int mode; // set after creation: the camera explorer's mode 1
        UINT message;
        LPARAM lParam;
        UINT heard; // 0: nothing
    };
    const Case cases[] = {
        { false, 2, WM_TREE_ITEM_CLICK, 0, WM_TREE_ITEM_CLICK },
        { false, 2, WM_TREE_ITEM_CLICK, 2, WM_TREE_ITEM_CLICK },
        { true, 0, WM_TREE_ITEM_CLICK, 0, WM_EXPLORE_ITEM_CLICK },
        { true, 0, WM_TREE_ITEM_CLICK, 2, 0 },
        { true, 1, WM_TREE_ITEM_CLICK, 2, WM_EXPLORE_ITEM_CLICK },
        { false, 2, WM_TREE_ITEM_MOVED, 0, WM_TREE_ITEM_MOVED },
        { true, 0, WM_TREE_ITEM_MOVED, 0, 0 },
        { false, 2, WM_TREE_DELETE_ITEM, 0, WM_TREE_DELETE_ITEM },
        { true, 0, WM_TREE_DELETE_ITEM, 0, 0 },
        { false, 2, WM_TREE_DRAG_BEGIN, 0, WM_TREE_DRAG_BEGIN },
        { true, 0, WM_TREE_DRAG_BEGIN, 0, 0 },
        { true, 0, WM_TREE_DROP, 0, WM_TREE_DROP },
        { false, 2, WM_TREE_INSERT_DEVICE, 0, WM_TREE_INSERT_DEVICE },
    };
    for (const Case& c : cases) {
        Open(c.modeZero);
        m_pane->m_nMode = c.mode;
        m_host.notices.clear();
        m_pane->SendMessage(c.message, 0, c.lParam);
        std::vector<UINT> heard;
        for (const Notice& n : m_host.notices)
            if (n.message != WM_EXPLORE_DEVICE_SEEN)
                heard.push_back(n.message);
        EXPECT_EQ(heard, c.heard ? std::vector<UINT> { c.heard } : std::vector<UINT> {})
            << std::hex << c.message << " mode " << c.mode << " lParam " << c.lParam;
        Close();
    }

    // 0x475 from the host switches renaming, which the grid asks.
    Open(false);
    m_pane->SendMessage(WM_EXPLORE_RENAME_ENABLE, 0, 0);
    EXPECT_FALSE(m_pane->IsRenameEnabled());
    m_pane->SendMessage(WM_EXPLORE_RENAME_ENABLE, 1, 0);
    EXPECT_TRUE(m_pane->IsRenameEnabled());
}

TEST_F(DlgExploreTest, ThePaneEndsWhileADownloadHangs)
{
    // The server sends nothing after the header: the download thread sits
    // in a receive when the pane goes.
    m_ftp.passiveHost = "127.0.0.5";
    m_ftp.stallAfterRecords = 0;
    m_ftp.AddDevice(sim::MakeRegisteredDevice("group-a", 1));
    ASSERT_TRUE(m_ftp.Start("127.0.0.5", 21));
    TreeFileLists lists;
    lists.yemNodes.push_back(YemFolder(1, 0, "127.0.0.5", "127.0.0.5", false));
    lists.yemNodes.push_back(YemFolder(2, 1, "group-a", "127.0.0.5", true));
    WriteTree(lists);
    Open(false);
    ASSERT_TRUE(Pump([&] {
        for (const std::string& command : m_ftp.Commands())
            if (command.rfind("RETR", 0) == 0)
                return true;
        return false;
    }));
    ASSERT_NE(m_pane->m_pThreadZpt, nullptr);
    Close(); // stops the thread cooperatively and joins it
    EXPECT_EQ(m_pane, nullptr);
}

// A registration server that is silent, refuses or garbles its answer: the
// person is told once (two groups ask it, and a refresh asks again), in the
// server's own words when it said no, else that the connection failed.
TEST_F(DlgExploreTest, AServerThatListsNothingSaysWhyOnce)
{
    const struct {
        const char* what;
        void (*arrange)(sim::FtpServer&); // null: nothing listens
        const char* told;
    } cases[] = {
        { "nothing listens", nullptr, "Connection failed." },
        { "silent after the connection", [](sim::FtpServer& s) { s.greeting = ""; }, "Connection failed." },
        { "a reply cut in its first record", [](sim::FtpServer& s) { s.cutAfterBytes = 40 + 100; },
            "Connection failed." },
        { "a reply announcing a million records", [](sim::FtpServer& s) { s.announcedCount = 1000000; },
            "Connection failed." },
        { "a greeting without a code", [](sim::FtpServer& s) { s.greeting = "HELLO\r\n"; },
            "Connection failed." },
        { "the login refused", [](sim::FtpServer& s) { s.passReply = "530 Licence of Grüne Aue ended\r\n"; },
            "The registration server 127.0.0.5 answered: 530 Licence of Grüne Aue ended" },
        { "the query refused",
            [](sim::FtpServer& s) { s.retrieveReply = "550-Group locked\r\n550 Ask the administrator\r\n"; },
            "The registration server 127.0.0.5 answered: 550 Ask the administrator" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim::FtpServer server;
        server.passiveHost = "127.0.0.5";
        for (const char* group : { "group-a", "group-b" }) {
            sim::RegisteredDevice device = sim::MakeRegisteredDevice(group, 1);
            device.name = group;
            server.AddDevice(device);
        }
        if (c.arrange) {
            c.arrange(server);
            ASSERT_TRUE(server.Start("127.0.0.5", 21));
        }
        TreeFileLists lists;
        lists.yemNodes.push_back(YemFolder(1, 0, "127.0.0.5", "127.0.0.5", false));
        lists.yemNodes.push_back(YemFolder(2, 1, "group-a", "127.0.0.5", true));
        lists.yemNodes.push_back(YemFolder(3, 1, "group-b", "127.0.0.5", true));
        WriteTree(lists);
        m_boxes.Clear();
        Open(false);
        // The download's own time limit runs on the program's clock.
        auto told = [&] { return !m_boxes.Boxes().empty(); };
        for (int second = 0; second < 100 && !Pump(told, 50); ++second)
            m_clock.Advance(1000);
        // Both groups' downloads are over, and a refresh asks once more.
        for (int second = 0; second < 70; ++second) {
            m_clock.Advance(1000);
            Pump([] { return false; }, 20);
        }
        m_pane->JobTree(2);
        for (int second = 0; second < 70; ++second) {
            m_clock.Advance(1000);
            Pump([] { return false; }, 20);
        }
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.Boxes())
            texts.emplace_back(box.text.GetString());
        EXPECT_EQ(texts, std::vector<std::string> { c.told });
        Item* group = Child(Child(m_grid->m_pYemRoot, "127.0.0.5"), "group-a");
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->m_listChild.empty());
        Close();
        server.Stop();
    }
}

// The save after an add merges what another program wrote meanwhile: when
// that took away the folder the device went into, the row goes to "My
// DVR" and the host is told of a row it can still read.
TEST_F(DlgExploreTest, AnAddIntoAFolderAnotherProgramDeletedTellsTheHostOfItsRow)
{
    m_responder.AddDevice(SimDvr(0x7F000003, "PT-D8", 8405));
    ASSERT_TRUE(m_responder.Start());
    TreeFileLists lists;
    FILE_NODE site {};
    site.dwId = 1;
    site.bFolder = 1;
    std::snprintf(site.szName, sizeof site.szName, "Site");
    lists.nodes.push_back(site);
    WriteTree(lists);
    Open(true);
    Item* folder = Child(m_grid->m_pMyRoot, "Site");
    ASSERT_NE(folder, nullptr);
    m_grid->SelectNode(folder);
    WriteTree(TreeFileLists {}); // the other program deleted the folder

    ScriptedDialogRunner add([](CDialog* d) { FillDvrDialog(d, "Gate", "127.0.0.3", "8405"); });
    {
        ScopedService<IModalDialogRunner> scope(&add);
        m_pane->SendMessage(WM_TREE_INSERT_DEVICE, 0, 0); // as the grid's add command does
    }
    ASSERT_TRUE(Pump([&] { return !m_host.Of(WM_EXPLORE_DVR_ADDED).empty(); }));
    EXPECT_EQ(m_host.Of(WM_EXPLORE_DVR_ADDED).front().text, CString("Gate"));
    EXPECT_EQ(Child(m_grid->m_pMyRoot, "Site"), nullptr);
    EXPECT_NE(Child(m_grid->m_pMyRoot, "Gate"), nullptr);
    ASSERT_EQ(ReadTree().nodes.size(), 1u);
    EXPECT_STREQ(ReadTree().nodes[0].szName, "Gate");
}

TEST_F(DlgExploreTest, AnAddedDeviceOfARegistrationServerIsLookedUpByItsMacText)
{
    sim::RegisteredDevice registered = sim::MakeRegisteredDevice("group-a", 3);
    ASSERT_NO_FATAL_FAILURE(StartRegistrationServer(registered));
    WriteTree(TreeFileLists {});
    Open(true);
    CItemInfo item;
    item.SetItemText("Remote");
    item.m_bLookup = 1;
    std::snprintf(item.m_szLookupServer, sizeof item.m_szLookupServer, "127.0.0.5");
    std::memcpy(item.m_byGroupId, "group-a", 7);
    const uint8_t mac[6] = { 0x00, 0x1b, 0x9e, 0x00, 0x00, 0x03 };
    std::memcpy(item.m_byMac, mac, 6);
    item.m_dwConfigPort = 8405;
    m_pane->AddDVR(&item);
    // The MAC goes to the server as the text it keeps, never as raw bytes.
    ASSERT_TRUE(Pump([&] { return !m_ftp.QueriedMacs().empty(); }));
    EXPECT_EQ(m_ftp.QueriedMacs().front(), "00:1b:9e:00:00:03");
}

TEST_F(DlgExploreTest, AHostsNetworkRecordTakesTheAddressTheServerHolds)
{
    sim::RegisteredDevice registered = sim::MakeRegisteredDevice("group-a", 3);
    registered.address = "198.51.100.23";
    registered.key32 = "DVR16E0500102-SHOP-FRONT"; // all 24 characters of the field
    ASSERT_NO_FATAL_FAILURE(StartRegistrationServer(registered));
    WriteTree(TreeFileLists {});
    Open(true);
    // The host's fields are full to their ends; the serial has no end.
    tagDVrNetInfo info;
    std::memset(&info, 'x', sizeof info);
    std::memcpy(info.szSerial, registered.key32.c_str(), sizeof info.szSerial);
    std::snprintf(info.szMacText, sizeof info.szMacText, "%s", registered.mac.c_str());
    std::snprintf(info.szServer, sizeof info.szServer, "127.0.0.5");
    ASSERT_TRUE(m_pane->GetAddress(&info));
    EXPECT_STREQ(info.szAddress, "198.51.100.23");
    EXPECT_EQ(m_ftp.QueriedMacs().back(), registered.mac);

    // A device the server does not know leaves the address as it was.
    std::snprintf(info.szMacText, sizeof info.szMacText, "00:00:00:00:00:01");
    EXPECT_FALSE(m_pane->GetAddress(&info));
    EXPECT_STREQ(info.szAddress, "198.51.100.23");
}

TEST_F(DlgExploreTest, PortsAskedOfTheDevice)
{
    sim::DeviceProfile profile = sim::MakeProfile(4);
    profile.password = "4321";
    profile.address = 0x7F000002;
    sim::ConfigServer device(profile);
    ASSERT_TRUE(device.Start("127.0.0.2", 0));
    WriteTree(TreeFileLists {});
    Open(true);
    const BYTE user[16] = "admin";
    struct Case {
        const char* password;
        uint32_t config, service1, service2;
    };
    // The extra-port flag is 0 on this device, so the pair is asked too;
    // a refused login changes nothing.
    const Case cases[] = {
        { "4321", device.Port(), 8105, 8001 },
        { "wrong", device.Port(), 1, 2 },
    };
    for (const Case& c : cases) {
        CItemInfo item;
        std::snprintf(item.m_szAddress, sizeof item.m_szAddress, "127.0.0.2");
        item.m_dwConfigPort = device.Port();
        item.m_dwService1Port = 1;
        item.m_dwService2Port = 2;
        BYTE password[16] = {};
        std::memcpy(password, c.password, std::strlen(c.password));
        m_pane->GetPort(&item, user, password);
        EXPECT_EQ(item.m_dwConfigPort, c.config) << c.password;
        EXPECT_EQ(item.m_dwService1Port, c.service1) << c.password;
        EXPECT_EQ(item.m_dwService2Port, c.service2) << c.password;
    }
}

TEST_F(DlgExploreTest, ChannelRowsAndTheSelectionTheHostReads)
{
    TreeFileLists lists;
    lists.nodes.push_back(SavedDvr(1, "Shop", 0x7F000002, kShopMac, "DVRSN2"));
    WriteTree(lists);
    Open(false);
    Item* shop = Child(m_grid->m_pMyRoot, "Shop");
    ASSERT_NE(shop, nullptr);
    CItemInfo key;
    key.CopyObjects(shop->m_lpNodeInfo);
    // Channels 1, 3 and 18 of 20 are on; 3 has a name of its own.
    const DWORD masks[1] = { (1u << 0) | (1u << 2) | (1u << 17) };
    char names[20][24] = {};
    std::snprintf(names[2], sizeof names[2], "Till");
    m_pane->SetChannel(&key, masks, 20, &names[0][0]);
    std::vector<std::string> channels;
    for (Item* child : shop->m_listChild)
        channels.push_back(child->m_lpNodeInfo->GetItemText().GetString());
    EXPECT_EQ(channels, (std::vector<std::string> { "CH01", "Till" })) << "a DVR has at most 16 channels";
    EXPECT_EQ(ReadTree().nodes.size(), 1u) << "channel rows are never saved";

    // A channel row selected: the host reads its DVR.
    m_pane->SetSelectedDVR(&key, 3);
    CItemInfo selected;
    m_pane->GetSelectedCam(&selected);
    EXPECT_EQ(selected.GetItemText(), CString("Shop"));
    EXPECT_EQ(selected.m_dwIp, 0x7F000002u);
    EXPECT_EQ(selected.m_lParam, 0u);
    EXPECT_EQ(m_pane->GetMyItemCount(), 1);
}

// A long tree is reached whole with the pane's scroll bars and the wheel,
// as a person reaches it; the rows are read at positions of the grid.
TEST_F(DlgExploreTest, EveryRowAndTheWholeColumnAreReachedThroughTheBarsAndTheWheel)
{
    WriteTree(ManyBranches(40));
    Open(false);
    person::Settle();
    ASSERT_GT(m_grid->GetItemCount(), 40);
    EXPECT_TRUE(ExpectEveryRowAndTheColumnReached(m_grid)) << "the column is wider than the pane";
}

} // namespace
