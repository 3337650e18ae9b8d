// One recorder saved in several folders of "My DVR": each copy keeps its
// own address and ports, and what the person does with one row changes
// that copy's record alone. A login to one copy leaves the others' ports as
// they were saved; the copy logged in to is the one selected at the next
// start, through every save in between. A registration server's answer of
// where the recorder is now goes to the copies looked up there, and to
// their records alone.
#include "AppPersonFixture.h"
#include "ExplorerProgram.h"

#include "device/DeviceHelpers.h"
#include "devtree/MySuperGrid.h"
#include "devtree/TreeFile.h"
#include "sim/FtpServer.h"
#include "sim/RegServerUdp.h"
#include "tests/support/ListPicture.h"
#include "tests/support/OtherTreeWriter.h"
#include "tests/support/PersonInput.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

using MorrikItem = morrik::CSuperGridCtrl::CTreeItem;

// The router in front of the recorder, whose forwarded ports reach it.
constexpr uint32_t kRouter = 0x7F000063;
// Where the registration server on 127.0.0.1 knows the recorder now.
constexpr uint32_t kMoved = 0x7F00004D;
constexpr char kRegServer[] = "127.0.0.1";

class AppTreeCopiesTest : public AppPersonTest
{
protected:
    // The recorder in folder `folder` at its own address and ports.
    fixture::Device Copy(uint32_t id, uint32_t parent, const char* name) const
    {
        fixture::Device d = Record(m_recorder, name);
        d.id = id;
        d.parent = parent;
        d.address = Dotted(d.ip);
        return d;
    }
    // The recorder behind the router: the router's address, forwarded ports.
    fixture::Device RouterCopy(uint32_t id, uint32_t parent) const
    {
        fixture::Device d = Copy(id, parent, "Rec");
        d.ip = kRouter;
        d.address = Dotted(kRouter);
        d.http = 18001;
        d.stream = 18105;
        d.config = 18405;
        return d;
    }
    static void ExpectRouterCopy(const FILE_NODE& kept)
    {
        EXPECT_EQ(kept.dwHttpPort, 18001u);
        EXPECT_EQ(kept.dwStreamPort, 18105u);
        EXPECT_EQ(kept.dwConfigPort, 18405u);
        EXPECT_EQ(kept.item.dwIpAddress, kRouter);
    }
    // The recorder in `folder` looked up at the registration server `host`,
    // last known at the router's address.
    fixture::Device LookedUp(uint32_t id, uint32_t parent, const char* host) const
    {
        fixture::Device d = Copy(id, parent, "Rec");
        d.lookup = true;
        d.lookupHost = host;
        d.ip = kRouter;
        d.address = Dotted(kRouter);
        return d;
    }
    // The recorder as the registration server knows it: at kMoved now.
    sim::RegisteredDevice Registered() const { return AppDeviceTest::Registered(m_recorder, kMoved); }
    // Starts the program on `tree` beside the recorder.
    void StartOn(const std::vector<fixture::Device>& tree)
    {
        WriteTree(tree);
        ASSERT_TRUE(m_responder.Start());
        ASSERT_TRUE(Start());
        WaitQuiet();
    }
    CTreeItem* Node(std::initializer_list<const char*> path) const
    {
        CTreeItem* node = Tree()->m_pMyRoot;
        for (const char* name : path)
            node = node ? Tree()->ChildByText(node, name) : nullptr;
        return node;
    }
    // Opens the folder at `folder` with a click on its box, when it is closed.
    void OpenFolder(const char* folder)
    {
        CTreeItem* node = Node({ folder });
        ASSERT_NE(node, nullptr) << folder;
        if (!node->m_bHideChildren)
            return;
        person::Click(Tree(), Tree()->BoxRect(Tree()->RowOfNode(node)).CenterPoint());
        PumpWaitingMessages();
    }
    // The person picks the row in `folder`, types the password (ticks "Save
    // Password" with `save`) and clicks Login; the sheet opens.
    void LoginAt(const char* folder, const char* name, bool save = false)
    {
        ASSERT_NO_FATAL_FAILURE(OpenFolder(folder));
        CTreeItem* node = Node({ folder, name });
        ASSERT_NE(node, nullptr);
        ASSERT_GE(Tree()->RowOfNode(node), 0) << "its row is shown";
        person::Click(Tree(), LabelPoint(node));
        PumpWaitingMessages();
        ASSERT_EQ(SelectedNode(), node);
        TypeInto(View(), IDC_PASSWORD, "admin");
        if (save)
            ClickControl(View(), IDC_SAVE_PASSWORD);
        ClickControl(View(), IDC_LOGIN);
        ASSERT_TRUE(WaitFor([this] { return View()->HasSheet() && Sheet() && Sheet()->GetSafeHwnd(); }))
            << "the sheet opens after the login";
        PumpWaitingMessages();
    }
    CTreeItem* SelectedNode() const { return Tree()->NodeAtRow(Tree()->SelectedRow()); }
    // The device records of the file by "<folder>/<name>".
    std::map<std::string, FILE_NODE> FileDevices() const
    {
        CTreeFileLists lists;
        EXPECT_EQ(::ReadTreeFileAndConsistLlist(InstallPath("qarn.info"), lists), TreeLoadResult::Loaded);
        std::map<uint32_t, std::string> folderOf { { 0, "" } };
        std::map<std::string, FILE_NODE> devices;
        for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext) {
            const std::string path = folderOf[n->node.dwParentId] + n->node.szName;
            if (n->node.bFolder)
                folderOf[n->node.dwId] = path + "/";
            else
                devices[path] = n->node;
        }
        return devices;
    }
};

// Saved as LAN/Rec at the recorder's address and as Remote/Rec at the
// router's address with the forwarded ports; a login on LAN/Rec stores the
// ports of that copy only.
TEST_F(AppTreeCopiesTest, ALoginToOneCopyLeavesTheOtherCopysPortsAsSaved)
{
    m_recorder = AddDvr(kRecorder, "admin");
    ASSERT_NO_FATAL_FAILURE(StartOn({ fixture::Folder(1, 0, "LAN"), Copy(2, 1, "Rec"),
        fixture::Folder(3, 0, "Remote"), RouterCopy(4, 3) }));

    ASSERT_NO_FATAL_FAILURE(LoginAt("LAN", "Rec"));

    const std::map<std::string, FILE_NODE> file = FileDevices();
    ASSERT_EQ(file.count("Remote/Rec"), 1u);
    ExpectRouterCopy(file.at("Remote/Rec"));
    ASSERT_EQ(file.count("LAN/Rec"), 1u);
    EXPECT_EQ(file.at("LAN/Rec").dwConfigPort, ConfigPort(m_recorder));
    EXPECT_EQ(file.at("LAN/Rec").item.dwIpAddress, kRecorder);
}

// The recorder saved in two sites; the person logs in to the second copy.
// Saves follow (the saved password, a new folder), and the next start
// selects the copy the person used, not the first with that MAC.
TEST_F(AppTreeCopiesTest, TheNextStartSelectsTheCopyLoggedInTo)
{
    m_recorder = AddDvr(kRecorder, "admin");
    ASSERT_NO_FATAL_FAILURE(StartOn({ fixture::Folder(1, 0, "Site A"), Copy(2, 1, "Rec"),
        fixture::Folder(3, 0, "Site B"), Copy(4, 3, "Rec") }));

    View()->SendDlgItemMessage(IDC_SAVE_PASSWORD, BM_CLICK);
    ASSERT_NO_FATAL_FAILURE(LoginAt("Site B", "Rec"));
    LastCamInfo entry {};
    ASSERT_TRUE(GetLastCamEntry(InstallPath("qarn.info"), 0, &entry));
    EXPECT_EQ(entry.dwId, 4u) << "the entry names the copy logged in to";
    // A save of the whole tree keeps the entry on that copy.
    ASSERT_TRUE(Tree()->ConsistLlistAndUpdateFile());
    ASSERT_TRUE(GetLastCamEntry(InstallPath("qarn.info"), 0, &entry));
    EXPECT_EQ(entry.dwId, 4u) << "a save does not move the entry to the first copy";

    ASSERT_TRUE(Restart());
    WaitQuiet();
    EXPECT_EQ(SelectedNode(), Node({ "Site B", "Rec" }));
}

// The same when the records are numbered afresh after the login: the
// person deletes the folder "Annex", which the file held before both
// copies, so every record after it takes another number.
TEST_F(AppTreeCopiesTest, TheCopyLoggedInToStaysTheLastThroughARenumberingSave)
{
    m_recorder = AddDvr(kRecorder, "admin");
    ASSERT_NO_FATAL_FAILURE(StartOn({ fixture::Folder(1, 0, "Annex"), fixture::Folder(2, 0, "Site A"),
        Copy(3, 2, "Rec"), fixture::Folder(4, 0, "Site B"), Copy(5, 4, "Rec") }));

    ASSERT_NO_FATAL_FAILURE(LoginAt("Site B", "Rec"));
    m_boxes.Answer(IDYES);
    RightClickRow(Node({ "Annex" }), ID_TREE_DELETE_FOLDER);
    PumpWaitingMessages();
    ASSERT_EQ(Node({ "Annex" }), nullptr);
    ASSERT_EQ(FileDevices().at("Site B/Rec").dwId, 4u) << "the records were numbered afresh";
    LastCamInfo entry {};
    ASSERT_TRUE(GetLastCamEntry(InstallPath("qarn.info"), 0, &entry));
    EXPECT_EQ(entry.dwId, 4u) << "the entry follows the copy logged in to";

    ASSERT_TRUE(Restart());
    WaitQuiet();
    EXPECT_EQ(SelectedNode(), Node({ "Site B", "Rec" }));
}

// The copy logged in to is moved or renamed by the very save that numbers
// the records afresh, so that neither its number nor its place in the
// file is what the entry had. The entry follows it; after a restart it is
// the row shown selected.
class AppLastCopyTest : public AppTreeCopiesTest
{
protected:
    void SetUp() override
    {
        AppTreeCopiesTest::SetUp();
        ASSERT_TRUE(UseInstallFolder(m_dir + "/install"));
    }
    void TearDown() override
    {
        m_explorerProgram.Stop();
        AppTreeCopiesTest::TearDown();
    }
    // "Site B/Rec" is logged in to, then `change` saves; the copy used is
    // then at `after`. With `explorer`, the explorer runs beside Setup from
    // the start, so that its save merges the entry Setup wrote meanwhile.
    void FollowsTheCopyUsed(
        const std::function<void()>& change, std::initializer_list<const char*> after, bool explorer = false)
    {
        m_recorder = AddDvr(kRecorder, "admin");
        fixture::Device door = Gate(9);
        door.id = 4;
        door.parent = 3;
        door.name = "Door";
        ASSERT_NO_FATAL_FAILURE(StartOn({ fixture::Folder(1, 0, "Site A"), Copy(2, 1, "Rec"),
            fixture::Folder(3, 0, "Site B"), door, Copy(5, 3, "Rec"), fixture::Folder(6, 0, "Site C") }));
        if (explorer) {
            ASSERT_TRUE(m_explorerProgram.Start(m_app->m_pMainWnd));
        }
        ASSERT_NO_FATAL_FAILURE(LoginAt("Site B", "Rec"));
        ASSERT_NO_FATAL_FAILURE(change());
        const std::map<std::string, FILE_NODE> file = FileDevices();
        const std::string used = std::string(*after.begin()) + "/" + *(after.begin() + 1);
        ASSERT_EQ(file.count(used), 1u) << "the save was made";
        ASSERT_NE(file.at(used).dwId, 5u) << "the records were numbered afresh";
        LastCamInfo entry {};
        ASSERT_TRUE(GetLastCamEntry(InstallPath("qarn.info"), 0, &entry));
        EXPECT_EQ(entry.dwId, file.at(used).dwId) << "Site A/Rec is " << file.at("Site A/Rec").dwId;

        m_explorerProgram.Stop();
        ASSERT_TRUE(Restart());
        WaitQuiet();
        CTreeItem* node = Node(after);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(SelectedNode(), node);
        const int row = Tree()->RowOfNode(node);
        ASSERT_GE(row, 0) << "its row is shown";
        const ListPicture picture(*Tree());
        const QColor selection = ListPicture::Color(Tree()->GetCellRGB());
        EXPECT_TRUE(picture.CellHas(row, 0, [&](QColor c) { return c == selection; }))
            << "the row shows in the selection's colour";
    }
    // The explorer's row at a path of names below "My DVR".
    MorrikItem* ExplorerNode(std::initializer_list<const char*> path) const
    {
        return m_explorerProgram.Node(path);
    }
    // "Site B/Rec" in the explorer, its folder opened with a double click.
    MorrikItem* ShownExplorerCopy()
    {
        MorrikItem* folder = ExplorerNode({ "Site B" });
        if (folder && folder->m_bHideChildren)
            person::DoubleClick(m_explorerProgram.Grid(), ExplorerPoint(folder));
        PumpWaitingMessages();
        MorrikItem* copy = ExplorerNode({ "Site B", "Rec" });
        return copy && m_explorerProgram.Grid()->GetCurIndex(copy) >= 0 ? copy : nullptr;
    }
    // Where a person points at the explorer's shown row.
    CPoint ExplorerPoint(MorrikItem* node) const
    {
        CRect label;
        m_explorerProgram.Grid()->GetItemRect(
            m_explorerProgram.Grid()->GetCurIndex(node), &label, LVIR_LABEL);
        return CPoint(label.left + 8, label.CenterPoint().y);
    }

    CExplorerProgram m_explorerProgram;
};

// Dragged into "Site C", the copy goes behind that folder.
TEST_F(AppLastCopyTest, TheCopyLoggedInToStaysTheLastWhenItsSaveMovesIt)
{
    FollowsTheCopyUsed(
        [&] {
            person::Drag(Tree(), LabelPoint(Node({ "Site B", "Rec" })), LabelPoint(Node({ "Site C" })));
            PumpWaitingMessages();
        },
        { "Site C", "Rec" });
}

// Renamed "Back", the copy goes before "Door" in its folder.
TEST_F(AppLastCopyTest, TheCopyLoggedInToStaysTheLastWhenItsSaveRenamesIt)
{
    FollowsTheCopyUsed(
        [&] {
            // The row is selected: a second click on its label opens the rename.
            person::Click(Tree(), LabelPoint(Node({ "Site B", "Rec" })));
            m_clock.Advance(500);
            PumpWaitingMessages();
            ASSERT_NE(CSuperGridCtrl::s_pEdit, nullptr) << "the rename opened its edit";
            person::Type("Back");
            person::Key(Qt::Key_Return);
            PumpWaitingMessages();
        },
        { "Site B", "Back" });
}

// The explorer, whose tree predates the login, drags the copy into "Site
// C", or renames it "Back": its save merges Setup's entry and moves or
// renames the copy in the same write.
TEST_F(AppLastCopyTest, TheCopyLoggedInToStaysTheLastWhenTheExplorersSaveMovesIt)
{
    FollowsTheCopyUsed(
        [&] {
            MorrikItem* copy = ShownExplorerCopy();
            ASSERT_NE(copy, nullptr);
            person::Drag(
                m_explorerProgram.Grid(), ExplorerPoint(copy), ExplorerPoint(ExplorerNode({ "Site C" })));
            PumpWaitingMessages();
            ASSERT_NE(ExplorerNode({ "Site C", "Rec" }), nullptr) << "the explorer took the drop";
        },
        { "Site C", "Rec" }, true);
}

TEST_F(AppLastCopyTest, TheCopyLoggedInToStaysTheLastWhenTheExplorersSaveRenamesIt)
{
    FollowsTheCopyUsed(
        [&] {
            MorrikItem* copy = ShownExplorerCopy();
            ASSERT_NE(copy, nullptr);
            // A click on the row, a second on its label, and half a second.
            for (int click = 0; click < 2; ++click) {
                person::Click(m_explorerProgram.Grid(), ExplorerPoint(copy));
                PumpWaitingMessages();
            }
            m_clock.Advance(500);
            PumpWaitingMessages();
            person::Type("Back");
            person::Key(Qt::Key_Return);
            PumpWaitingMessages();
            ASSERT_EQ(ExplorerNode({ "Site B", "Back" }), copy) << "the explorer took the rename";
        },
        { "Site B", "Back" }, true);
}

// Another program, in a process of its own, holds the tree file's lock
// past Setup's bounded wait while the person logs in to "Site B/Rec" with
// "Save Password", then writes the file again. Nothing is said, and a
// moment later the saved password and the last-device entry are written
// after the other's write: the entry names the copy logged in to.
TEST_F(AppTreeCopiesTest, ALoginThatMetTheOtherProgramsLockIsStoredLater)
{
    m_recorder = AddDvr(kRecorder, "admin");
    ASSERT_NO_FATAL_FAILURE(StartOn({ fixture::Folder(1, 0, "Site A"), Copy(2, 1, "Rec"),
        fixture::Folder(3, 0, "Site B"), Copy(4, 3, "Rec") }));
    std::vector<uint8_t> theirs;
    ASSERT_TRUE(ReadWholeFile(InstallPath("qarn.info"), theirs));
    COtherWriter other(InstallPath(""), InstallPath("qarn.info"), theirs, 60000);
    ASSERT_TRUE(other.Locked());

    ASSERT_NO_FATAL_FAILURE(LoginAt("Site B", "Rec", true));
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    EXPECT_EQ(other.End(), 0);
    Advance(1000);
    PumpWaitingMessages();

    const std::map<std::string, FILE_NODE> file = FileDevices();
    ASSERT_EQ(file.count("Site B/Rec"), 1u);
    EXPECT_STREQ(file.at("Site B/Rec").login.szUser, "admin");
    LastCamInfo entry {};
    ASSERT_TRUE(GetLastCamEntry(InstallPath("qarn.info"), 0, &entry));
    EXPECT_EQ(entry.dwId, file.at("Site B/Rec").dwId) << "Site A/Rec is " << file.at("Site A/Rec").dwId;
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
}

// The same while the other program holds the lock: the entry waits, and the
// person drags the copy into "Site C" meanwhile. Written once the other
// lets go, after the move's save, the entry names the copy where it is now.
TEST_F(AppTreeCopiesTest, ALoginStoredLaterNamesTheCopyWhereItWasMovedMeanwhile)
{
    m_recorder = AddDvr(kRecorder, "admin");
    ASSERT_NO_FATAL_FAILURE(StartOn({ fixture::Folder(1, 0, "Site A"), Copy(2, 1, "Rec"),
        fixture::Folder(3, 0, "Site B"), Copy(4, 3, "Rec"), fixture::Folder(5, 0, "Site C") }));
    std::vector<uint8_t> theirs;
    ASSERT_TRUE(ReadWholeFile(InstallPath("qarn.info"), theirs));
    COtherWriter other(InstallPath(""), InstallPath("qarn.info"), theirs, 60000);
    ASSERT_TRUE(other.Locked());

    ASSERT_NO_FATAL_FAILURE(LoginAt("Site B", "Rec"));
    person::Drag(Tree(), LabelPoint(Node({ "Site B", "Rec" })), LabelPoint(Node({ "Site C" })));
    PumpWaitingMessages();
    ASSERT_NE(Node({ "Site C", "Rec" }), nullptr) << "the drop was taken";
    EXPECT_EQ(other.End(), 0);
    Advance(1000);
    PumpWaitingMessages();

    const std::map<std::string, FILE_NODE> file = FileDevices();
    ASSERT_EQ(file.count("Site C/Rec"), 1u) << "the move was saved";
    LastCamInfo entry {};
    ASSERT_TRUE(GetLastCamEntry(InstallPath("qarn.info"), 0, &entry));
    EXPECT_EQ(entry.dwId, file.at("Site C/Rec").dwId) << "Site A/Rec is " << file.at("Site A/Rec").dwId;
}

// Each copy of the recorder saved with its own login; a click on
// "Remote/Rec" fills the login bar with that copy's saved password, not
// with the first copy's.
TEST_F(AppTreeCopiesTest, ARowPickedFillsTheLoginBarWithItsCopysSavedPassword)
{
    m_recorder = AddDvr(kRecorder, "admin");
    fixture::Device lan = Copy(2, 1, "Rec");
    lan.login = { "admin", "lan-pw" };
    fixture::Device remote = RouterCopy(4, 3);
    remote.login = { "admin", "remote-pw" };
    ASSERT_NO_FATAL_FAILURE(
        StartOn({ fixture::Folder(1, 0, "LAN"), lan, fixture::Folder(3, 0, "Remote"), remote }));

    ASSERT_NO_FATAL_FAILURE(OpenFolder("Remote"));
    person::Click(Tree(), LabelPoint(Node({ "Remote", "Rec" })));
    PumpWaitingMessages();
    EXPECT_EQ(Text(View(), IDC_PASSWORD), "remote-pw");
    EXPECT_EQ(Text(View(), IDC_PORT), "18405");
}

// Two copies at the recorder's own address and ports, "Site A/Rec" with a
// saved login and "Site B/Rec" without: a click on each shows that copy's
// saved login, or none, in the login bar.
TEST_F(AppTreeCopiesTest, ACopyAtTheSameAddressShowsItsOwnSavedLoginWhenPicked)
{
    m_recorder = AddDvr(kRecorder, "admin");
    fixture::Device saved = Copy(2, 1, "Rec");
    saved.login = { "admin", "site-a-pw" };
    ASSERT_NO_FATAL_FAILURE(StartOn(
        { fixture::Folder(1, 0, "Site A"), saved, fixture::Folder(3, 0, "Site B"), Copy(4, 3, "Rec") }));

    const struct {
        const char* folder;
        const char* password;
        UINT saveChecked;
    } picks[] = { { "Site B", "", BST_UNCHECKED }, { "Site A", "site-a-pw", BST_CHECKED },
        { "Site B", "", BST_UNCHECKED } };
    for (const auto& pick : picks) {
        ASSERT_NO_FATAL_FAILURE(OpenFolder(pick.folder));
        person::Click(Tree(), LabelPoint(Node({ pick.folder, "Rec" })));
        PumpWaitingMessages();
        EXPECT_EQ(Text(View(), IDC_PASSWORD), pick.password) << pick.folder;
        EXPECT_EQ(View()->IsDlgButtonChecked(IDC_SAVE_PASSWORD), pick.saveChecked) << pick.folder;
    }
}

// The recorder saved as "Away/Rec" at the router's address with the
// forwarded ports, and as "LAN/Rec" at its own. Its discovery reply comes
// from its own address: "LAN/Rec" takes it, "Away/Rec" (first in the
// tree) keeps the router's address and ports, on the screen and in the file.
TEST_F(AppTreeCopiesTest, ADiscoveryReplyGoesToTheCopyAtTheAddressItCameFrom)
{
    m_recorder = AddDvr(kRecorder, "admin");
    ASSERT_NO_FATAL_FAILURE(StartOn({ fixture::Folder(1, 0, "Away"), RouterCopy(2, 1),
        fixture::Folder(3, 0, "LAN"), Copy(4, 3, "Rec") }));
    ASSERT_TRUE(WaitFor([&] { return Node({ "LAN", "Rec" })->m_lpNodeInfo->m_bOnline != 0; }));
    WaitQuiet();

    const CItemInfo* shown = Node({ "Away", "Rec" })->m_lpNodeInfo;
    EXPECT_EQ(shown->m_dwIpAddress, kRouter);
    EXPECT_EQ(shown->m_dwConfigPort, 18405u);
    const std::map<std::string, FILE_NODE> file = FileDevices();
    ExpectRouterCopy(file.at("Away/Rec"));
    EXPECT_EQ(file.at("LAN/Rec").item.dwIpAddress, kRecorder);
}

// "LAN/Rec" at the recorder's own address; "Remote/Rec" looked up at the
// registration server, which the person's click on it asks where the
// recorder is. The answer is that copy's: "LAN/Rec" keeps its address.
TEST_F(AppTreeCopiesTest, TheServersAnswerForAPickedCopyChangesThatCopysRecordAlone)
{
    m_recorder = AddDvr(kRecorder, "admin");
    sim::RegServerUdp server;
    server.AddDevice(Registered());
    ASSERT_TRUE(server.Start(kRegServer));
    ASSERT_NO_FATAL_FAILURE(StartOn({ fixture::Folder(1, 0, "LAN"), Copy(2, 1, "Rec"),
        fixture::Folder(3, 0, "Remote"), LookedUp(4, 3, kRegServer) }));

    ASSERT_NO_FATAL_FAILURE(OpenFolder("Remote"));
    CTreeItem* remote = Node({ "Remote", "Rec" });
    ASSERT_NE(remote, nullptr);
    person::Click(Tree(), LabelPoint(remote));
    ASSERT_TRUE(WaitFor([&] { return remote->m_lpNodeInfo->m_dwIpAddress == kMoved; }));
    EXPECT_FALSE(server.Requests().empty());

    const std::map<std::string, FILE_NODE> file = FileDevices();
    EXPECT_EQ(file.at("Remote/Rec").item.dwIpAddress, kMoved);
    EXPECT_EQ(file.at("LAN/Rec").item.dwIpAddress, kRecorder) << "the copy not looked up keeps its address";
    EXPECT_EQ(Node({ "LAN", "Rec" })->m_lpNodeInfo->m_dwIpAddress, kRecorder);
    server.Stop();
}

// The program asks the registration servers where every looked-up copy is.
// The answer of 127.0.0.1 goes to both copies looked up there, in the tree
// and in each one's record; the copy at the recorder's own address and the
// copy looked up at another server keep theirs.
TEST_F(AppTreeCopiesTest, TheServersAnswerGoesToEveryCopyLookedUpThereAndNoOther)
{
    m_recorder = AddDvr(kRecorder, "admin");
    sim::FtpServer ftp;
    ftp.AddDevice(Registered());
    ASSERT_TRUE(ftp.Start(kRegServer, 21));
    ASSERT_NO_FATAL_FAILURE(StartOn({ fixture::Folder(1, 0, "Away"), LookedUp(2, 1, "127.0.0.2"),
        fixture::Folder(3, 0, "LAN"), Copy(4, 3, "Rec"), fixture::Folder(5, 0, "Remote"),
        LookedUp(6, 5, kRegServer), fixture::Folder(7, 0, "Remote 2"), LookedUp(8, 7, kRegServer) }));

    const std::map<std::string, uint32_t> expected { { "Away/Rec", kRouter }, { "LAN/Rec", kRecorder },
        { "Remote/Rec", kMoved }, { "Remote 2/Rec", kMoved } };
    auto shown = [&] {
        std::map<std::string, uint32_t> rows;
        for (const auto& [path, address] : expected) {
            const std::string folder = path.substr(0, path.find('/'));
            CTreeItem* node = Node({ folder.c_str(), "Rec" });
            rows[path] = node ? node->m_lpNodeInfo->m_dwIpAddress : 0;
        }
        return rows;
    };
    EXPECT_TRUE(WaitFor([&] { return shown() == expected; }));
    EXPECT_EQ(shown(), expected);
    std::map<std::string, uint32_t> saved;
    for (const auto& [path, record] : FileDevices())
        saved[path] = record.item.dwIpAddress;
    EXPECT_EQ(saved, expected);
    ftp.Stop();
}

} // namespace
