// Rows of Setup's device tree stay the same rows when the file changes
// under the program: after another program's save is merged, a device is
// the same device whatever address or port the other gave it, a folder is
// the folder of that path, an open folder stays open, and no row that a
// command or the window still names is freed under it. The other program is
// the explorer pane of Morrik in a host window, on the same install folder.
#include "AppPersonFixture.h"
#include "ExplorerProgram.h"

#include "devtree/ItemInfo.h"
#include "devtree/MySuperGrid.h"
#include "devtree/TreeFile.h"
#include "dialogs/AddDvrDlg.h"
#include "explorer/DlgExplore.h"
#include "explorer/MySuperGrid.h"
#include "explorer/TreeMessages.h"
#include "link/DiscoveryOvel.h"
#include "platform/base/FileIo.h"
#include "platform/base/Settings.h"
#include "platform/ui/Wnd.h"
#include "sim/RegServerUdp.h"
#include "treegrid/ListInPlaceEdit.h"

#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{

constexpr uint32_t kRecorderAddress = 0x7F00002B;
// The explorer's edit and add commands, and the fields of the
// library's add and edit dialog that its host opens.
constexpr UINT kExplorerEditDevice = 33771;
constexpr UINT kExplorerAddDevice = 33776;
constexpr int kExplorerNameField = 1004;
constexpr int kExplorerPasswordField = 1006;
constexpr int kExplorerAddressField = 1007;
constexpr int kExplorerPortField = 1008;

using MorrikItem = morrik::CSuperGridCtrl::CTreeItem;

class AppTreeIdentityTest : public AppPersonTest
{
protected:
    void SetUp() override
    {
        AppPersonTest::SetUp();
        ASSERT_TRUE(UseInstallFolder(m_dir + "/install"));
    }
    void TearDown() override
    {
        SetFileFaultHook(nullptr);
        m_explorerProgram.Stop();
        AppPersonTest::TearDown();
    }
    // Setup started on the tree, then the explorer pane beside it.
    void StartBoth(const std::vector<fixture::Device>& tree)
    {
        WriteTree(tree);
        ASSERT_TRUE(Start());
        PumpWaitingMessages();
        ASSERT_TRUE(m_explorerProgram.Start(m_app->m_pMainWnd));
        m_pane = m_explorerProgram.Pane();
        m_explorer = m_explorerProgram.Grid();
    }
    // The same after both ended, when they ran.
    void StartBothAgain(const std::vector<fixture::Device>& tree)
    {
        if (m_pane) {
            m_explorerProgram.Stop();
            m_app->ExitInstance();
            PumpWaitingMessages();
            m_app = std::make_unique<CConfigApp>();
        }
        StartBoth(tree);
    }
    // The node at a path of names below "My DVR" in Setup's tree.
    CTreeItem* SetupNode(std::initializer_list<const char*> path) const
    {
        CTreeItem* node = Tree()->m_pMyRoot;
        for (const char* name : path)
            node = node ? Tree()->ChildByText(node, name) : nullptr;
        return node;
    }
    MorrikItem* ExplorerNode(std::initializer_list<const char*> path) const
    {
        return m_explorerProgram.Node(path);
    }
    CTreeItem* SelectedNode() const { return Tree()->NodeAtRow(Tree()->SelectedRow()); }
    // A click on the row's plus/minus box.
    void ClickBox(CTreeItem* node)
    {
        person::Click(Tree(), Tree()->BoxRect(Tree()->RowOfNode(node)).CenterPoint());
        PumpWaitingMessages();
    }
    // The folders of the file, each as its path.
    std::set<std::string> FileFolderPaths() const
    {
        CTreeFileLists lists;
        EXPECT_EQ(::ReadTreeFileAndConsistLlist(InstallPath("qarn.info"), lists), TreeLoadResult::Loaded);
        std::map<uint32_t, std::string> pathOfId { { 0, "" } };
        std::set<std::string> folders;
        for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext)
            if (n->node.bFolder)
                folders.insert(pathOfId[n->node.dwId] = pathOfId[n->node.dwParentId] + "/" + n->node.szName);
        return folders;
    }
    // The explorer adds a folder under "My DVR" and saves.
    void ExplorerAddsFolder(const char* name)
    {
        ASSERT_NE(
            m_explorer->HowToInsertFolder(m_explorer->GetCurIndex(m_explorer->m_pMyRoot), name), nullptr);
    }
    // The file as it is.
    std::string FileBytes() const
    {
        std::ifstream in(InstallPath("qarn.info"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The device records of the file.
    std::vector<FILE_NODE> FileDevices() const
    {
        CTreeFileLists lists;
        EXPECT_EQ(::ReadTreeFileAndConsistLlist(InstallPath("qarn.info"), lists), TreeLoadResult::Loaded);
        std::vector<FILE_NODE> devices;
        for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext)
            if (!n->node.bFolder)
                devices.push_back(n->node);
        return devices;
    }

    // Each device record of the file as "<folder path>/<name>".
    std::vector<std::string> FileDevicePaths() const
    {
        CTreeFileLists lists;
        EXPECT_EQ(::ReadTreeFileAndConsistLlist(InstallPath("qarn.info"), lists), TreeLoadResult::Loaded);
        std::map<uint32_t, std::string> pathOfId { { 0, "" } };
        std::vector<std::string> devices;
        for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext) {
            const std::string path = pathOfId[n->node.dwParentId] + "/" + n->node.szName;
            if (n->node.bFolder)
                pathOfId[n->node.dwId] = path;
            else
                devices.push_back(path);
        }
        std::sort(devices.begin(), devices.end());
        return devices;
    }
    // Folders A, B and C; one recorder saved in A and in B, written as a
    // save of either program writes it.
    static std::vector<fixture::Device> CopiesInTwoFolders()
    {
        std::vector<fixture::Device> tree { fixture::Folder(1, 0, "A"), fixture::Folder(2, 0, "B"),
            fixture::Folder(3, 0, "C") };
        for (uint32_t parent : { 1u, 2u })
            tree.push_back(AsSaved(Gate(9), 10 + parent, parent, "Twin"));
        return tree;
    }
    // A device record as a save of either program writes it: with its
    // address text and its three ports.
    static fixture::Device AsSaved(fixture::Device d, uint32_t id, uint32_t parent, const std::string& name)
    {
        d.id = id;
        d.parent = parent;
        d.name = name;
        d.address = Dotted(d.ip);
        d.http = 8001;
        d.stream = 8105;
        return d;
    }
    // The person opens the rename of Setup's row: a click on it, a second
    // on its label, and half a second.
    void OpenRenameInSetup(CTreeItem* node)
    {
        ASSERT_NE(node, nullptr);
        person::Click(Tree(), LabelPoint(node));
        PumpWaitingMessages();
        person::Click(Tree(), LabelPoint(node));
        m_clock.Advance(500);
        PumpWaitingMessages();
        ASSERT_NE(CSuperGridCtrl::s_pEdit, nullptr) << "the rename opened its edit";
    }
    // The person renames Setup's row: the rename opened, the new name typed
    // over the old.
    void RenameInSetup(CTreeItem* node, const char* text)
    {
        ASSERT_NO_FATAL_FAILURE(OpenRenameInSetup(node));
        person::Type(text);
        person::Key(Qt::Key_Return);
        PumpWaitingMessages();
    }
    // The person deletes the explorer's row with the pane's command (the
    // host's delete names a recorder, not one of its rows); the pane saves.
    void ExplorerDeletesRow(MorrikItem* row)
    {
        constexpr UINT kDeleteDevice = 33775; // the pane's menu entry for a device row
        ASSERT_NE(row, nullptr);
        m_explorer->SelectNode(row);
        ASSERT_EQ(m_explorer->GetTreeItem(m_explorer->GetSelectedItem()), row);
        m_boxes.Answer(IDYES);
        m_explorer->SendMessage(WM_COMMAND, MAKEWPARAM(kDeleteDevice, 0), 0);
    }
    // The person edits the explorer's row: the pane's edit command on the
    // selected row, which its host answers with the library's edit dialog;
    // one field typed over, OK. The pane saves.
    void EditInExplorer(MorrikItem* row, int field, const std::string& text)
    {
        ASSERT_NE(row, nullptr);
        m_explorer->SelectNode(row);
        bool edited = false;
        m_dialogs.script = [&](CDialog* dlg) {
            dlg->SetDlgItemText(field, text.c_str());
            dlg->SendDlgItemMessage(IDOK, BM_CLICK);
            edited = true;
        };
        m_explorer->SendMessage(WM_COMMAND, MAKEWPARAM(kExplorerEditDevice, 0), 0);
        m_dialogs.script = nullptr;
        ASSERT_TRUE(edited) << "the host opened its edit dialog";
    }
    // The explorer renames its row and saves.
    void RenameInExplorer(MorrikItem* row, const char* text)
    {
        ASSERT_NE(row, nullptr);
        row->m_lpNodeInfo->SetItemText(text);
        m_explorer->SendMessage(morrik::WM_TREE_SAVE, 0, 0);
    }

    void CommandsOnAFolderTheOtherDeleted(bool older);

    CExplorerProgram m_explorerProgram;
    morrik::CDlgExplore* m_pane = nullptr;
    morrik::CMySuperGrid* m_explorer = nullptr;
};

TEST_F(AppTreeIdentityTest, AddingASavedRecorderAgainAfterTheOtherMovedItsPortKeepsItsRow)
{
    // "Front" is saved, and its firmware is upgraded meanwhile. The person
    // adds the recorder again by its address; while the dialog shows the
    // probe's answer (the new firmware) the explorer saves the recorder
    // under another configuration port. Add: the save merges the
    // explorer's port, and the row added to stays the row selected.
    const size_t dvr = AddDvr(kRecorderAddress, "admin");
    ASSERT_TRUE(m_responder.Start());
    ASSERT_NO_FATAL_FAILURE(StartBoth({ Record(dvr, "Front") }));
    WaitQuiet();
    m_responder.Update(dvr, [](sim::DiscoveryDevice& d) { d.profile.version2 = "V9.9.9"; });
    CTreeItem* saved = SetupNode({ "Front" });
    ASSERT_NE(saved, nullptr);
    const uint32_t movedPort = ConfigPort(dvr) + 7;

    Click(Tree()->m_pMyRoot);
    bool replied = false;
    m_dialogs.script = [&](CDialog* dlg) {
        dlg->SetDlgItemText(IDC_DVR_ADDRESS, Dotted(kRecorderAddress).c_str());
        dlg->SendDlgItemMessage(IDC_START_PROBE, BM_CLICK);
        replied = WaitFor([&] { return static_cast<CAddDvrDlg*>(dlg)->m_bReplied != FALSE; });
        MorrikItem* row = ExplorerNode({ "Front" });
        ASSERT_NE(row, nullptr);
        row->m_lpNodeInfo->m_dwConfigPort = movedPort;
        m_explorer->SendMessage(morrik::WM_TREE_SAVE, 0, 0);
        ASSERT_EQ(FileDevices()[0].dwConfigPort, movedPort);
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    };
    TreeCommand(ID_TREE_ADD_CAM);
    m_dialogs.script = nullptr;
    ASSERT_TRUE(replied);

    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), "The DVR already exists.");
    EXPECT_EQ(SetupNode({ "Front" }), saved) << "the row stays the node the command held";
    EXPECT_EQ(SelectedNode(), saved);
    EXPECT_EQ(Tree()->m_pMyRoot->m_listChild.size(), 1u);
    const std::vector<FILE_NODE> devices = FileDevices();
    ASSERT_EQ(devices.size(), 1u) << "the recorder is in the file once";
    EXPECT_STREQ(devices[0].szVersion2, "V9.9.9");
    EXPECT_EQ(saved->m_lpNodeInfo->GetItemText(), "Front");
}

TEST_F(AppTreeIdentityTest, DeletingAFolderAfterTheLastDeviceWasDraggedIntoAnother)
{
    // The last device of the file is selected at start; it is dragged into
    // folder A, then folder B is deleted.
    fixture::Device gate = Gate(7);
    fixture::LastCam last;
    last.serial = gate.serial;
    std::memcpy(last.mac, gate.mac, 6);
    WriteTree({ fixture::Folder(1, 0, "A"), fixture::Folder(2, 0, "B"), gate }, { last });
    ASSERT_TRUE(Start());
    PumpWaitingMessages();
    CTreeItem* device = SetupNode({ "Gate 7" });
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(Tree()->m_pCurrentItem, device) << "the last device is the current one";

    person::Drag(Tree(), LabelPoint(device), LabelPoint(SetupNode({ "A" })));
    PumpWaitingMessages();
    ASSERT_EQ(SetupNode({ "Gate 7" }), nullptr) << "the device moved";
    ASSERT_NE(SetupNode({ "A", "Gate 7" }), nullptr);

    m_boxes.Answer(IDYES);
    RightClickRow(SetupNode({ "B" }), ID_TREE_DELETE_FOLDER);
    PumpWaitingMessages();
    EXPECT_EQ(SetupNode({ "B" }), nullptr);
    EXPECT_NE(SetupNode({ "A", "Gate 7" }), nullptr);
    CTreeFileLists lists;
    ASSERT_EQ(::ReadTreeFileAndConsistLlist(InstallPath("qarn.info"), lists), TreeLoadResult::Loaded);
    std::vector<std::string> names;
    for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext)
        names.push_back(n->node.szName);
    EXPECT_EQ(names, (std::vector<std::string> { "A", "Gate 7" }));
}

TEST_F(AppTreeIdentityTest, AFolderIsMatchedByItsPathNotItsName)
{
    // Site1/Cams open and selected, Site2/Cams closed; the explorer
    // deletes Site1; Setup's next save shows Site2/Cams as it was.
    fixture::Device inOne = Gate(1), inTwo = Gate(2);
    inOne.id = 5;
    inOne.parent = 3;
    inTwo.id = 6;
    inTwo.parent = 4;
    ASSERT_NO_FATAL_FAILURE(StartBoth({ fixture::Folder(1, 0, "Site1"), fixture::Folder(2, 0, "Site2"),
        fixture::Folder(3, 1, "Cams"), fixture::Folder(4, 2, "Cams"), inOne, inTwo }));
    ClickBox(SetupNode({ "Site1" }));
    ClickBox(SetupNode({ "Site1", "Cams" }));
    ClickBox(SetupNode({ "Site2" }));
    person::Click(Tree(), LabelPoint(SetupNode({ "Site1", "Cams" })));
    PumpWaitingMessages();
    ASSERT_EQ(SelectedNode(), SetupNode({ "Site1", "Cams" }));
    CTreeItem* otherCams = SetupNode({ "Site2", "Cams" });
    ASSERT_TRUE(Tree()->IsCollapsed(otherCams));

    ASSERT_NE(ExplorerNode({ "Site1" }), nullptr);
    m_explorer->SelectNode(ExplorerNode({ "Site1" }));
    m_pane->DeleteItem(ExplorerNode({ "Site1" })->m_lpNodeInfo);
    ASSERT_EQ(ExplorerNode({ "Site1" }), nullptr);
    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "New"), nullptr);

    ASSERT_EQ(SetupNode({ "Site1" }), nullptr) << "Setup merged the delete";
    ASSERT_EQ(SetupNode({ "Site2", "Cams" }), otherCams);
    EXPECT_TRUE(Tree()->IsCollapsed(otherCams));
    EXPECT_EQ(Tree()->RowOfNode(SetupNode({ "Site2", "Cams", "Gate 2" })), -1);
    EXPECT_NE(SelectedNode(), otherCams);
    EXPECT_EQ(Tree()->m_pCurrentItem == otherCams, false);
}

// One recorder saved in folders A and B: an edit of one copy by one program
// and of the other copy by the other both hold, whichever saves last.
TEST_F(AppTreeIdentityTest, TheExplorerRenamesOneCopyWhileSetupDeletesTheOther)
{
    ASSERT_NO_FATAL_FAILURE(StartBoth(CopiesInTwoFolders()));
    ASSERT_NO_FATAL_FAILURE(RenameInExplorer(ExplorerNode({ "B", "Twin" }), "Twin in B"));
    ASSERT_EQ(FileDevicePaths(), (std::vector<std::string> { "/A/Twin", "/B/Twin in B" }));

    ClickBox(SetupNode({ "A" }));
    m_boxes.Answer(IDYES);
    RightClickRow(SetupNode({ "A", "Twin" }), ID_TREE_DELETE_CAM);
    PumpWaitingMessages();
    EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/B/Twin in B" })) << "the rename survives";
    EXPECT_EQ(SetupNode({ "A", "Twin" }), nullptr);
    EXPECT_NE(SetupNode({ "B", "Twin in B" }), nullptr);
}

TEST_F(AppTreeIdentityTest, TheExplorerDeletesOneCopyWhileSetupRenamesTheOther)
{
    ASSERT_NO_FATAL_FAILURE(StartBoth(CopiesInTwoFolders()));
    ASSERT_NO_FATAL_FAILURE(ExplorerDeletesRow(ExplorerNode({ "A", "Twin" })));
    ASSERT_EQ(FileDevicePaths(), (std::vector<std::string> { "/B/Twin" }));

    ClickBox(SetupNode({ "B" }));
    ASSERT_NO_FATAL_FAILURE(RenameInSetup(SetupNode({ "B", "Twin" }), "Twin in B"));
    EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/B/Twin in B" })) << "B's copy once, renamed";
    EXPECT_EQ(SetupNode({ "A", "Twin" }), nullptr);
    EXPECT_NE(SetupNode({ "B", "Twin in B" }), nullptr);
}

TEST_F(AppTreeIdentityTest, ACopyDraggedToAnotherFolderKeepsTheExplorersRename)
{
    ASSERT_NO_FATAL_FAILURE(StartBoth(CopiesInTwoFolders()));
    ASSERT_NO_FATAL_FAILURE(RenameInExplorer(ExplorerNode({ "A", "Twin" }), "Twin from A"));

    ClickBox(SetupNode({ "A" }));
    person::Drag(Tree(), LabelPoint(SetupNode({ "A", "Twin" })), LabelPoint(SetupNode({ "C" })));
    PumpWaitingMessages();
    EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/B/Twin", "/C/Twin from A" }));
}

// B's copy, renamed so that it sorts first, is dragged into A beside A's
// copy; the explorer, which has not read that yet, renames A's copy. Each
// edit stays on the copy it was made on, and Setup's rows stay its nodes.
TEST_F(AppTreeIdentityTest, ACopyDroppedBesideAnotherKeepsItsIdentityThroughBothPrograms)
{
    ASSERT_NO_FATAL_FAILURE(StartBoth(CopiesInTwoFolders()));
    ClickBox(SetupNode({ "B" }));
    ASSERT_NO_FATAL_FAILURE(RenameInSetup(SetupNode({ "B", "Twin" }), "Sub"));
    ClickBox(SetupNode({ "A" }));
    CTreeItem* aCopy = SetupNode({ "A", "Twin" });
    ASSERT_NE(aCopy, nullptr);
    person::Drag(Tree(), LabelPoint(SetupNode({ "B", "Sub" })), LabelPoint(SetupNode({ "A" })));
    PumpWaitingMessages();
    CTreeItem* dropped = SetupNode({ "A", "Sub" });
    ASSERT_NE(dropped, nullptr) << "the drop was taken";
    ASSERT_EQ(FileDevicePaths(), (std::vector<std::string> { "/A/Sub", "/A/Twin" }));

    ASSERT_NO_FATAL_FAILURE(RenameInExplorer(ExplorerNode({ "A", "Twin" }), "Front"));
    EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/A/Front", "/A/Sub" }));

    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "New"), nullptr);
    EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/A/Front", "/A/Sub" }));
    EXPECT_EQ(SetupNode({ "A", "Front" }), aCopy) << "the explorer's rename is on A's own row";
    EXPECT_EQ(SetupNode({ "A", "Sub" }), dropped);
}

// A device saved with nothing but its IPv4 number (no serial number, MAC,
// address text or ports), deleted in Setup: the explorer's next save, whose
// tree shows it at its dotted address, does not bring it back.
TEST_F(AppTreeIdentityTest, ADeviceKnownByItsAddressStaysDeletedAfterTheOthersSave)
{
    fixture::Device bare;
    bare.id = 1;
    bare.name = "Bare";
    bare.ip = kRecorderAddress;
    ASSERT_NO_FATAL_FAILURE(StartBoth({ bare, Gate(2) }));
    ASSERT_NE(ExplorerNode({ "Bare" }), nullptr);

    m_boxes.Answer(IDYES);
    RightClickRow(SetupNode({ "Bare" }), ID_TREE_DELETE_CAM);
    PumpWaitingMessages();
    ASSERT_EQ(FileDevicePaths(), (std::vector<std::string> { "/Gate 2" }));

    ExplorerAddsFolder("From explorer");
    EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/Gate 2" })) << "the delete holds";
    EXPECT_EQ(ExplorerNode({ "Bare" }), nullptr);
    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "From Setup"), nullptr);
    EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/Gate 2" }));
    EXPECT_EQ(SetupNode({ "Bare" }), nullptr);
}

// A recorder added while it was off (saved without serial and MAC) is
// renamed in the explorer; Setup, whose view is older, then hears it answer
// discovery with its serial and MAC, and saves what it learned: the rename
// stays, and the recorder is in the file once.
TEST_F(AppTreeIdentityTest, ARecorderAddedWhileOffKeepsTheExplorersRenameWhenSetupLearnsItsSerial)
{
    const size_t dvr = AddDvr(kRecorderAddress, "admin");
    fixture::Device off = AsSaved(Record(dvr, "Front"), 1, 0, "Front");
    off.serial.clear();
    std::fill(std::begin(off.mac), std::end(off.mac), 0);
    ASSERT_NO_FATAL_FAILURE(StartBoth({ off, Gate(2) }));
    ASSERT_NO_FATAL_FAILURE(RenameInExplorer(ExplorerNode({ "Front" }), "Gate"));
    ASSERT_EQ(FileDevicePaths(), (std::vector<std::string> { "/Gate", "/Gate 2" }));
    CTreeItem* row = SetupNode({ "Front" });
    ASSERT_NE(row, nullptr) << "Setup has not read the rename";

    // The recorder is switched on; Setup's next round of discovery hears it.
    ASSERT_TRUE(m_responder.Start());
    const std::string serial = m_responder.Device(dvr).profile.serial;
    ASSERT_TRUE(WaitFor([&] {
        Step(REBROADCAST_PERIOD_MS / 10);
        const std::vector<FILE_NODE> devices = FileDevices();
        return std::any_of(
            devices.begin(), devices.end(), [&](const FILE_NODE& d) { return serial == d.item.szSerial; });
    })) << "Setup saved the serial it learned";
    EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/Gate", "/Gate 2" })) << "the rename holds";
    EXPECT_EQ(SetupNode({ "Gate" }), row) << "Setup shows the merge on its own row";
    EXPECT_STREQ(row->m_lpNodeInfo->m_szSerial, serial.c_str());
}

// The explorer's add dialog writes the new recorder as the person gave it,
// whether it answers or not: the other program, reading the file at any
// moment, finds it with the typed port and password or not at all, never a
// half-made record with the ports of a reply and no login.
TEST_F(AppTreeIdentityTest, TheExplorersAddIsWrittenOnlyAsThePersonGaveIt)
{
    const size_t dvr = AddDvr(kRecorderAddress, "admin");
    ASSERT_TRUE(m_responder.Start());
    ASSERT_NO_FATAL_FAILURE(StartBoth({ Gate(2) }));
    WaitQuiet();
    // Every version of the file written from here on: each write's
    // predecessor as the next replaces it (the writer holds the lock), and
    // the last one.
    const std::string path = InstallPath("qarn.info");
    std::vector<std::string> versions;
    SetFileFaultHook([&](FileOp op, const std::string& target) {
        if (op == FileOp::Rename && target == path)
            versions.push_back(FileBytes());
        return false;
    });
    struct Add {
        const char* name;
        uint32_t ip, port;
        const char* password;
    };
    // One at an address nobody answers, one that devsim answers.
    for (const Add& add : { Add { "Quiet", 0x7F00003D, 9000, "quiet-pw" },
             Add { "Yard", kRecorderAddress, ConfigPort(dvr), "yard-pw" } }) {
        SCOPED_TRACE(add.name);
        versions.clear();
        bool added = false;
        m_dialogs.script = [&](CDialog* dlg) {
            dlg->SetDlgItemText(kExplorerNameField, add.name);
            dlg->SetDlgItemText(kExplorerAddressField, Dotted(add.ip).c_str());
            dlg->SetDlgItemText(kExplorerPortField, std::to_string(add.port).c_str());
            dlg->SetDlgItemText(kExplorerPasswordField, add.password);
            dlg->SendDlgItemMessage(IDOK, BM_CLICK);
            added = true;
        };
        m_explorer->SendMessage(WM_COMMAND, MAKEWPARAM(kExplorerAddDevice, 0), 0);
        m_dialogs.script = nullptr;
        ASSERT_TRUE(added) << "the host opened its add dialog";
        auto inFile = [&] {
            for (const FILE_NODE& device : FileDevices())
                if (std::strcmp(device.szName, add.name) == 0)
                    return true;
            return false;
        };
        // Answered, or the wait for an answer ends.
        if (!WaitFor(inFile, 2000)) {
            m_clock.Advance(3000);
            PumpWaitingMessages();
        }
        ASSERT_TRUE(inFile());
        versions.push_back(FileBytes());
        std::vector<std::string> seen;
        for (const std::string& version : versions) {
            CTreeFileLists lists;
            ASSERT_EQ(ConsistLlistFromBytes(std::vector<uint8_t>(version.begin(), version.end()), lists),
                TreeLoadResult::Loaded);
            for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext) {
                const FILE_NODE& device = n->node;
                if (!device.bFolder && std::strcmp(device.szName, add.name) == 0) {
                    char text[96];
                    std::snprintf(text, sizeof text, "%u/%u/%u %s", device.dwHttpPort, device.dwStreamPort,
                        device.dwConfigPort, reinterpret_cast<const char*>(device.login.byPassword));
                    seen.push_back(text);
                }
            }
        }
        ASSERT_FALSE(seen.empty());
        EXPECT_NE(seen.back().find(std::to_string(add.port) + " " + add.password), std::string::npos)
            << seen.back();
        EXPECT_EQ(seen, std::vector<std::string>(seen.size(), seen.back()))
            << "every version of the file that holds it holds it alike";
    }
}

// A recorder known by its address and port alone, given another port in
// the explorer's edit dialog: Setup's next save keeps the port, and its row
// stays the row it was (a command, or the selection, may hold it).
TEST_F(AppTreeIdentityTest, ARecorderGivenAnotherPortByTheExplorerKeepsSetupsRow)
{
    fixture::Device bare = AsSaved(Gate(7), 1, 0, "Bare");
    bare.serial.clear();
    std::fill(std::begin(bare.mac), std::end(bare.mac), 0);
    ASSERT_NO_FATAL_FAILURE(StartBoth({ bare, Gate(2) }));
    CTreeItem* row = SetupNode({ "Bare" });
    ASSERT_NE(row, nullptr);
    person::Click(Tree(), LabelPoint(row));
    PumpWaitingMessages();
    ASSERT_EQ(SelectedNode(), row);

    ASSERT_NO_FATAL_FAILURE(EditInExplorer(ExplorerNode({ "Bare" }), kExplorerPortField, "9000"));
    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "From Setup"), nullptr);
    std::vector<uint32_t> ports;
    for (const FILE_NODE& device : FileDevices())
        if (std::strcmp(device.szName, "Bare") == 0)
            ports.push_back(device.dwConfigPort);
    EXPECT_EQ(ports, std::vector<uint32_t> { 9000 }) << "the explorer's port, once";
    ASSERT_EQ(SetupNode({ "Bare" }), row) << "Setup's row stays";
    EXPECT_EQ(row->m_lpNodeInfo->m_dwConfigPort, 9000u);
}

// Folders keep their identity through a rename in one program and a move
// in the other, and a device dropped into a folder the other program
// renamed lands in it.
TEST_F(AppTreeIdentityTest, AFolderRenamedInOneProgramAndMovedInTheOtherIsOneFolder)
{
    fixture::Device inA = Gate(1), loose = Gate(5);
    inA.id = 3;
    inA.parent = 1;
    loose.id = 4;
    ASSERT_NO_FATAL_FAILURE(
        StartBoth({ fixture::Folder(1, 0, "A"), fixture::Folder(2, 0, "B"), inA, loose }));

    // The explorer renames A; Setup, which still shows A (open), drops
    // Gate 5 on it.
    MorrikItem* explorerA = ExplorerNode({ "A" });
    ASSERT_NO_FATAL_FAILURE(RenameInExplorer(explorerA, "Renamed"));
    CTreeItem* setupA = SetupNode({ "A" });
    ClickBox(setupA);
    CTreeItem* gate1 = SetupNode({ "A", "Gate 1" });
    ASSERT_NE(gate1, nullptr);
    person::Drag(Tree(), LabelPoint(SetupNode({ "Gate 5" })), LabelPoint(setupA));
    PumpWaitingMessages();
    EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/Renamed/Gate 1", "/Renamed/Gate 5" }));
    EXPECT_EQ(FileFolderPaths(), (std::set<std::string> { "/B", "/Renamed" }));
    EXPECT_EQ(SetupNode({ "Renamed" }), setupA) << "Setup's folder row took the explorer's name";
    EXPECT_EQ(SetupNode({ "Renamed", "Gate 1" }), gate1);
    ASSERT_NE(SetupNode({ "Renamed" }), nullptr);
    EXPECT_FALSE(Tree()->IsCollapsed(SetupNode({ "Renamed" }))) << "and stays open";

    // Setup moves the folder into B; the explorer, which still shows it
    // under "My DVR", renames it again.
    person::Drag(Tree(), LabelPoint(SetupNode({ "Renamed" })), LabelPoint(SetupNode({ "B" })));
    PumpWaitingMessages();
    ASSERT_EQ(FileFolderPaths(), (std::set<std::string> { "/B", "/B/Renamed" })) << "the folder moved";
    ASSERT_EQ(ExplorerNode({ "Renamed" }), explorerA) << "the explorer has not read the move";
    ASSERT_NO_FATAL_FAILURE(RenameInExplorer(explorerA, "Final"));
    EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/B/Final/Gate 1", "/B/Final/Gate 5" }));
    EXPECT_EQ(FileFolderPaths(), (std::set<std::string> { "/B", "/B/Final" }));
    EXPECT_EQ(ExplorerNode({ "B", "Final" }), explorerA) << "the explorer's folder row moved";
}

// The explorer renames a folder to a name that shares nothing with its old
// one and adds a folder beside it; Setup, which has not read either, gets a
// device dropped on the folder. The device lands in the renamed folder,
// which keeps its new name and stays Setup's row. The file both started on
// is of an older build, whose folders have no identity: Setup's first save
// gives them theirs, and the explorer takes them over at its next save.
TEST_F(AppTreeIdentityTest, ADeviceDroppedOnAFolderTheOtherRenamedBesideANewOneLandsInIt)
{
    fixture::Device first = Gate(5), second = Gate(6);
    first.id = 3;
    second.id = 4;
    ASSERT_NO_FATAL_FAILURE(
        StartBoth({ fixture::Folder(1, 0, "A"), fixture::Folder(2, 0, "Kitchen"), first, second }));
    person::Drag(Tree(), LabelPoint(SetupNode({ "Gate 5" })), LabelPoint(SetupNode({ "A" })));
    PumpWaitingMessages();
    ASSERT_EQ(FileDevicePaths(), (std::vector<std::string> { "/A/Gate 5", "/Gate 6" }));

    MorrikItem* explorerKitchen = ExplorerNode({ "Kitchen" });
    ASSERT_NO_FATAL_FAILURE(RenameInExplorer(explorerKitchen, "Zeta"));
    ExplorerAddsFolder("N");
    ASSERT_EQ(FileFolderPaths(), (std::set<std::string> { "/A", "/N", "/Zeta" }));

    CTreeItem* setupKitchen = SetupNode({ "Kitchen" });
    ASSERT_NE(setupKitchen, nullptr) << "Setup has not read the explorer's saves";
    person::Drag(Tree(), LabelPoint(SetupNode({ "Gate 6" })), LabelPoint(setupKitchen));
    PumpWaitingMessages();
    EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/A/Gate 5", "/Zeta/Gate 6" }));
    EXPECT_EQ(FileFolderPaths(), (std::set<std::string> { "/A", "/N", "/Zeta" }));
    EXPECT_EQ(SetupNode({ "Zeta" }), setupKitchen) << "Setup's folder row took the explorer's name";
    EXPECT_NE(SetupNode({ "Zeta", "Gate 6" }), nullptr);

    // The explorer's next save reads the drop into its own folder row.
    ExplorerAddsFolder("O");
    EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/A/Gate 5", "/Zeta/Gate 6" }));
    EXPECT_EQ(ExplorerNode({ "Zeta" }), explorerKitchen);
    EXPECT_NE(ExplorerNode({ "Zeta", "Gate 6" }), nullptr);
}

// "Site", open in Setup, holds "Gate 3"; the explorer deletes it and makes
// "Mike" beside it, with a folder in it. Setup, which has not read that,
// gets a command on "Site" from the person. None lands on "Mike" or on
// what it holds, and Setup's "Site" row does not become "Mike". In a file
// of an older build (no folder identities) nothing tells "Mike" from
// "Site" renamed: the person is told that the command was not carried out.
TEST_F(AppTreeIdentityTest, ACommandOnAFolderTheOtherDeletedLeavesTheFolderItMadeBesideIt)
{
    for (const bool older : { false, true }) {
        SCOPED_TRACE(older ? "a file of an older build" : "each folder with its lasting identity");
        ASSERT_NO_FATAL_FAILURE(CommandsOnAFolderTheOtherDeleted(older));
    }
}

void AppTreeIdentityTest::CommandsOnAFolderTheOtherDeleted(bool older)
{
    // As a current build writes the file: each folder with its lasting
    // identity; an older build's file has none.
    auto folder = [older](uint32_t id, const char* name, uint16_t word) {
        fixture::Device f = fixture::Folder(id, 0, name);
        f.treeWord = older ? 0 : word;
        return f;
    };
    fixture::Device inSite = Gate(3), rec = Gate(4);
    inSite.parent = 2;
    rec.name = "Rec";
    const std::vector<fixture::Device> tree { folder(1, "Other", 0x1111), folder(2, "Site", 0x2222), inSite,
        rec };
    struct Command {
        const char* what;
        std::function<void(CTreeItem* site)> act;
        bool rowStays; // Setup's own command keeps the row until its save
    };
    const Command commands[] = {
        { "deleted",
            [&](CTreeItem* site) {
                m_boxes.Answer(IDYES);
                RightClickRow(site, ID_TREE_DELETE_FOLDER);
            },
            false },
        { "Rec dropped on it",
            [&](CTreeItem* site) {
                person::Drag(Tree(), LabelPoint(SetupNode({ "Rec" })), LabelPoint(site));
            },
            true },
        { "renamed", [&](CTreeItem* site) { RenameInSetup(site, "Garage"); }, true },
        { "moved into Other",
            [&](CTreeItem* site) {
                person::Drag(Tree(), LabelPoint(site), LabelPoint(SetupNode({ "Other" })));
            },
            true },
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.what);
        ASSERT_NO_FATAL_FAILURE(StartBothAgain(tree));
        CTreeItem* site = SetupNode({ "Site" });
        ClickBox(site);
        ASSERT_GE(Tree()->RowOfNode(SetupNode({ "Site", "Gate 3" })), 0) << "Site is open";
        m_explorer->SelectNode(ExplorerNode({ "Site" }));
        m_pane->DeleteItem(ExplorerNode({ "Site" })->m_lpNodeInfo);
        ASSERT_EQ(ExplorerNode({ "Site" }), nullptr);
        ExplorerAddsFolder("Mike");
        ASSERT_NE(
            m_explorer->HowToInsertFolder(m_explorer->GetCurIndex(ExplorerNode({ "Mike" })), "Lot"), nullptr);
        ASSERT_EQ(FileFolderPaths(), (std::set<std::string> { "/Mike", "/Mike/Lot", "/Other" }));
        ASSERT_EQ(SetupNode({ "Site" }), site) << "Setup has not read the explorer's saves";

        m_boxes.Clear();
        command.act(site);
        PumpWaitingMessages();
        // Setup's own question is the first box of a delete.
        std::vector<std::string> told = BoxTexts();
        if (!told.empty() && told[0].find("not done to another folder") == std::string::npos)
            told.erase(told.begin());
        if (older) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find("\"Site\""), std::string::npos) << told[0];
        } else {
            EXPECT_TRUE(told.empty()) << told[0];
        }
        EXPECT_EQ(FileFolderPaths(), (std::set<std::string> { "/Mike", "/Mike/Lot", "/Other" }));
        EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/Rec" }));
        CTreeItem* mike = SetupNode({ "Mike" });
        ASSERT_NE(mike, nullptr) << "Setup merged the explorer's saves";
        EXPECT_EQ(SetupNode({ "Site" }), nullptr);
        EXPECT_EQ(SetupNode({ "Garage" }), nullptr);
        EXPECT_NE(SetupNode({ "Rec" }), nullptr);
        if (command.rowStays) {
            EXPECT_NE(mike, site) << "Setup's row of Site did not become Mike";
        }
        EXPECT_EQ(Tree()->RowOfNode(SetupNode({ "Mike", "Lot" })), -1) << "Mike is closed, as it was made";
    }
}

// The file is of an older build (no folder identities). The explorer
// renames "Site" to "Zulu" and makes "Mike" beside it; Setup, which has not
// read either, gets "Rec" dropped on "Site". Nothing tells which folder
// "Site" became: "Rec" stays under "My DVR", never in "Mike", and the
// person is told that the drop was not carried out.
TEST_F(AppTreeIdentityTest, ADropOnAFolderOfAnOlderFileRenamedBesideANewOneStaysWhereItWas)
{
    fixture::Device rec = Gate(3);
    rec.name = "Rec";
    ASSERT_NO_FATAL_FAILURE(
        StartBoth({ fixture::Folder(1, 0, "Other"), fixture::Folder(2, 0, "Site"), rec }));
    ASSERT_NO_FATAL_FAILURE(RenameInExplorer(ExplorerNode({ "Site" }), "Zulu"));
    ExplorerAddsFolder("Mike");
    ASSERT_EQ(FileFolderPaths(), (std::set<std::string> { "/Mike", "/Other", "/Zulu" }));
    ASSERT_NE(SetupNode({ "Site" }), nullptr) << "Setup has not read the explorer's saves";

    m_boxes.Clear();
    person::Drag(Tree(), LabelPoint(SetupNode({ "Rec" })), LabelPoint(SetupNode({ "Site" })));
    PumpWaitingMessages();
    EXPECT_EQ(FileDevicePaths(), (std::vector<std::string> { "/Rec" }));
    EXPECT_EQ(FileFolderPaths(), (std::set<std::string> { "/Mike", "/Other", "/Zulu" }));
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("\"Site\""), std::string::npos) << BoxTexts()[0];
    EXPECT_NE(SetupNode({ "Rec" }), nullptr) << "Setup shows it where it was";
    EXPECT_EQ(SetupNode({ "Mike", "Rec" }), nullptr);
}

TEST_F(AppTreeIdentityTest, AFolderKeptByAMergeStaysOpenWhenASiblingIsRenamed)
{
    fixture::Device inside = Gate(1);
    inside.id = 3;
    inside.parent = 1;
    ASSERT_NO_FATAL_FAILURE(StartBoth({ fixture::Folder(1, 0, "A"), fixture::Folder(2, 0, "B"), inside }));
    ClickBox(SetupNode({ "A" }));
    ASSERT_FALSE(Tree()->IsCollapsed(SetupNode({ "A" })));

    // The explorer saves a folder; Setup saves one and merges the
    // explorer's: "A" is still open.
    ExplorerAddsFolder("From explorer");
    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "From Setup"), nullptr);
    ASSERT_NE(SetupNode({ "From explorer" }), nullptr) << "Setup merged";
    ASSERT_FALSE(Tree()->IsCollapsed(SetupNode({ "A" })));

    // "B" renamed by the person: a click on its row, a second on its label.
    person::Click(Tree(), LabelPoint(SetupNode({ "B" })));
    PumpWaitingMessages();
    person::Click(Tree(), LabelPoint(SetupNode({ "B" })));
    m_clock.Advance(500);
    PumpWaitingMessages();
    ASSERT_NE(CSuperGridCtrl::s_pEdit, nullptr) << "the rename opened its edit";
    auto* edit = qobject_cast<QLineEdit*>(CSuperGridCtrl::s_pEdit->GetWidget());
    ASSERT_NE(edit, nullptr);
    person::Type("C");
    person::Key(Qt::Key_Return);
    PumpWaitingMessages();
    ASSERT_NE(SetupNode({ "C" }), nullptr);
    EXPECT_FALSE(Tree()->IsCollapsed(SetupNode({ "A" }))) << "the open folder beside it stays open";
    EXPECT_GE(Tree()->RowOfNode(SetupNode({ "A", "Gate 1" })), 0);
}

// The person opens the rename of "Charlie" and types a new name. Meanwhile
// the explorer saves, and a recorder's answer makes Setup save, merging
// the explorer's change. When that brings a folder in above the rows,
// Return renames "Charlie", the row the edit was opened on, not the row
// now at its place; when it deleted "Charlie", the edit ends with it and
// no row takes the name.
TEST_F(AppTreeIdentityTest, ARenameTypedWhileAMergeRunsBelongsToItsRow)
{
    const size_t dvr = AddDvr(kRecorderAddress, "admin");
    ASSERT_TRUE(m_responder.Start());
    std::vector<fixture::Device> tree;
    for (const char* name : { "Alpha", "Bravo", "Charlie" }) {
        fixture::Device d = Gate(uint32_t(tree.size() + 1));
        d.name = name;
        tree.push_back(d);
    }
    // Saved before the recorder moved: its answer is a change to save.
    fixture::Device delta = Record(dvr, "Delta");
    delta.id = 4;
    delta.ip = kRecorderAddress + 100;
    tree.push_back(delta);
    for (const bool deleted : { false, true }) {
        SCOPED_TRACE(deleted ? "the explorer deleted the row" : "the explorer added a folder");
        m_responder.Update(dvr, [](sim::DiscoveryDevice& d) { d.silent = true; });
        ASSERT_NO_FATAL_FAILURE(StartBothAgain(tree));
        CTreeItem* charlie = SetupNode({ "Charlie" });
        CTreeItem* bravo = SetupNode({ "Bravo" });
        ASSERT_NO_FATAL_FAILURE(OpenRenameInSetup(charlie));
        person::Type("Carol");
        PumpWaitingMessages();

        if (deleted)
            ExplorerDeletesRow(ExplorerNode({ "Charlie" }));
        else
            ExplorerAddsFolder("Aaa");
        m_responder.Update(dvr, [](sim::DiscoveryDevice& d) { d.silent = false; });
        ASSERT_TRUE(WaitFor([&] {
            m_clock.Advance(1000);
            return (SetupNode({ "Aaa" }) != nullptr) != deleted
                && (SetupNode({ "Charlie" }) == nullptr) == deleted;
        })) << "Setup merged the explorer's save";
        const std::set<std::string> kept = deleted
            ? std::set<std::string> { "Alpha", "Bravo", "Delta" }
            : std::set<std::string> { "Alpha", "Bravo", "Carol", "Delta" };
        if (deleted) {
            EXPECT_EQ(CSuperGridCtrl::s_pEdit, nullptr) << "the edit ended with its row";
        } else {
            ASSERT_LT(Tree()->RowOfNode(SetupNode({ "Aaa" })), Tree()->RowOfNode(charlie))
                << "the folder came above";
            ASSERT_NE(CSuperGridCtrl::s_pEdit, nullptr) << "the edit is still open";
        }

        person::Key(Qt::Key_Return);
        PumpWaitingMessages();
        if (!deleted) {
            EXPECT_EQ(SetupNode({ "Carol" }), charlie);
        }
        EXPECT_EQ(SetupNode({ "Bravo" }), bravo);
        EXPECT_EQ(SetupNode({ "Charlie" }), nullptr);
        std::set<std::string> names;
        for (const FILE_NODE& device : FileDevices())
            names.insert(device.szName);
        EXPECT_EQ(names, kept);
    }
}

} // namespace

TEST_F(AppTreeIdentityTest, TheExplorersRowStaysTheRowWhenSetupSavedItUnderAnotherAddress)
{
    // A host of the explorer holds a row's data; Setup saves the device
    // under a new address. The explorer's next save merges it: the row is
    // the one the host holds, with the new address.
    fixture::Device gate = Gate(1);
    gate.address = Dotted(gate.ip);
    ASSERT_NO_FATAL_FAILURE(StartBoth({ gate }));
    MorrikItem* held = ExplorerNode({ "Gate 1" });
    ASSERT_NE(held, nullptr);
    morrik::CItemInfo* heldInfo = held->m_lpNodeInfo;

    CTreeItem* row = SetupNode({ "Gate 1" });
    ASSERT_NE(row, nullptr);
    const uint32_t moved = gate.ip + 50;
    row->m_lpNodeInfo->m_dwIpAddress = moved;
    row->m_lpNodeInfo->SetAddress(Dotted(moved).c_str());
    Tree()->ReindexNode(row);
    ASSERT_TRUE(Tree()->ConsistLlistAndUpdateFile());
    ASSERT_EQ(FileDevices()[0].item.dwIpAddress, moved);

    ExplorerAddsFolder("From explorer");
    ASSERT_EQ(FileDevices().size(), 1u);
    EXPECT_EQ(FileDevices()[0].item.dwIpAddress, moved);
    EXPECT_EQ(ExplorerNode({ "Gate 1" }), held);
    EXPECT_EQ(held->m_lpNodeInfo, heldInfo) << "the data the host holds";
    EXPECT_STREQ(heldInfo->m_szAddress, Dotted(moved).c_str());
}

// Setup writes a registration server's answer into the recorder's record
// in place; the explorer then saves another address for it. Setup's next
// save, made for a new folder, keeps the explorer's address: what Setup
// wrote in place is no change of its own to make again.
TEST_F(AppTreeIdentityTest, AnAddressSetupWroteInPlaceGivesWayToTheExplorersLaterOne)
{
    constexpr uint32_t kRouter = 0x7F000063, kMoved = 0x7F00004D, kLater = 0x7F000058;
    const size_t dvr = AddDvr(kRecorderAddress, "admin");
    sim::RegServerUdp server;
    server.AddDevice(Registered(dvr, kMoved));
    ASSERT_TRUE(server.Start("127.0.0.1"));
    fixture::Device remote = AsSaved(Record(dvr, "Rec"), 1, 0, "Rec");
    remote.lookup = true;
    remote.lookupHost = "127.0.0.1";
    remote.ip = kRouter;
    remote.address = Dotted(kRouter);
    ASSERT_NO_FATAL_FAILURE(StartBoth({ remote, Gate(2) }));
    // The number, and the text beside it, which must never say another
    // address than the number.
    auto savedAddress = [&] {
        for (const FILE_NODE& d : FileDevices())
            if (std::strcmp(d.szName, "Rec") == 0) {
                EXPECT_EQ(std::string(d.szAddress), Dotted(d.item.dwIpAddress));
                return d.item.dwIpAddress;
            }
        return 0u;
    };

    CTreeItem* row = SetupNode({ "Rec" });
    ASSERT_NE(row, nullptr);
    person::Click(Tree(), LabelPoint(row));
    ASSERT_TRUE(WaitFor([&] { return row->m_lpNodeInfo->m_dwIpAddress == kMoved; }));
    ASSERT_EQ(savedAddress(), kMoved) << "written in place";

    ASSERT_NO_FATAL_FAILURE(EditInExplorer(ExplorerNode({ "Rec" }), kExplorerAddressField, Dotted(kLater)));
    ASSERT_EQ(savedAddress(), kLater);
    ASSERT_NE(Tree()->HowToInsertFolder(Tree()->m_pMyRoot, "From Setup"), nullptr);
    EXPECT_EQ(savedAddress(), kLater) << "the explorer's address holds";
    server.Stop();
}

// The model of the tree file: folders by path, devices by key (serial, or
// the address when a device has none), each with its folder, name and
// saved password.
struct ModelDevice {
    std::string key, folder, name, password;
    uint32_t port = 8405;
    auto Fields() const { return std::tie(key, folder, name, password, port); }
    bool operator<(const ModelDevice& o) const { return Fields() < o.Fields(); }
    bool operator==(const ModelDevice& o) const { return Fields() == o.Fields(); }
};
std::ostream& operator<<(std::ostream& out, const ModelDevice& d)
{
    return out << d.key << " in '" << d.folder << "' named '" << d.name << "' pw '" << d.password << "' port "
               << d.port;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + "/" + name;
}

// Both programs change one tree at random, each saving over the other's
// stale tree: Setup with its commands (add by hand and by probe of a new
// recorder or of one saved already, through its Add DVR dialog; rename in
// place; drag into and between folders, also beside another copy of the
// recorder; delete from the row's menu; "Save Password" at a login to the
// simulated recorder; a new folder), the explorer in its host's window
// (adds by its host's dialog and as discovery reports them, deletes of
// devices and of folders, folders; renames, passwords and configuration
// ports changed in the host's edit dialog). The tree holds one recorder
// copied into two folders and folders of one name in several places. After
// every step the file holds exactly the model, Setup's tree shows the file
// after a save of Setup's, every row that stays in Setup's tree is still the
// node it was (a command or the window may hold it), and the sanitizers see
// nothing.
TEST_F(AppTreeIdentityTest, RandomCommandsOfBothProgramsKeepTheFileAsTheModel)
{
    // Recorders the simulator plays, each with its own password: two saved
    // among the devices, one saved in both sites (the twin), one that only
    // an add by probe brings in. They answer discovery only while probed.
    const char* const simPasswords[] = { "pw-front", "pw-yard", "pw-twin", "pw-new" };
    std::vector<size_t> sims;
    std::map<std::string, std::string> passwordOf; // of each simulated recorder, by serial
    for (uint32_t i = 0; i < 4; ++i) {
        sims.push_back(AddDvr(0x7F000060 + i, simPasswords[i]));
        m_responder.Update(sims.back(), [](sim::DiscoveryDevice& d) { d.silent = true; });
        passwordOf[m_responder.Device(sims.back()).profile.serial] = simPasswords[i];
    }
    ASSERT_TRUE(m_responder.Start());
    for (const uint32_t seed : { 52u, 7301u, 90210u }) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<fixture::Device> tree { fixture::Folder(1, 0, "Site1"), fixture::Folder(2, 0, "Site2"),
            fixture::Folder(3, 1, "Cams"), fixture::Folder(4, 2, "Cams") };
        std::vector<ModelDevice> model;
        std::set<std::string> folders { "Site1", "Site2", "Site1/Cams", "Site2/Cams" };
        const std::map<uint32_t, std::string> folderOfId { { 0, "" }, { 1, "Site1" }, { 2, "Site2" },
            { 3, "Site1/Cams" }, { 4, "Site2/Cams" } };
        for (uint32_t i = 0; i < 12; ++i) {
            const std::string gate = "Gate " + std::to_string(10 + i);
            const fixture::Device d
                = AsSaved(i < 2 ? Record(sims[i], "") : Gate(10 + i), 10 + i, i % 5, gate);
            tree.push_back(d);
            model.push_back({ d.serial, folderOfId.at(d.parent), d.name, "", d.config });
        }
        // One recorder saved in both sites: each copy a target of its own.
        for (uint32_t parent : { 1u, 2u }) {
            const fixture::Device twin = AsSaved(Record(sims[2], ""), 40 + parent, parent, "Twin");
            tree.push_back(twin);
            model.push_back({ twin.serial, folderOfId.at(parent), "Twin", "", twin.config });
        }
        ASSERT_NO_FATAL_FAILURE(StartBothAgain(tree));

        // The folder path of a node of either tree.
        auto pathOf = [](auto* node) {
            std::string path;
            for (auto* up = node->m_pParent; up && up->m_pParent; up = up->m_pParent)
                path = path.empty() ? std::string(up->m_lpNodeInfo->GetItemText().GetString())
                                    : JoinPath(up->m_lpNodeInfo->GetItemText().GetString(), path);
            return path;
        };
        auto setupKey = [](const CItemInfo* info) {
            return info->m_szSerial[0] ? std::string(info->m_szSerial) : "A" + Dotted(info->m_dwIpAddress);
        };
        auto explorerKey = [](const morrik::CItemInfo* info) {
            return info->m_szSerial[0] ? std::string(info->m_szSerial) : "A" + std::string(info->m_szAddress);
        };
        // The node of a model device, or of a folder path, in either tree.
        auto find = [&](auto* root, auto key, const std::string& wantKey, const std::string& folder,
                        bool wantFolder) -> decltype(root) {
            decltype(root) found = nullptr;
            auto walk = [&](auto& self, decltype(root) node) -> void {
                for (auto* child : node->m_listChild) {
                    const auto* info = child->m_lpNodeInfo;
                    if (wantFolder ? info->m_bFolder
                                && JoinPath(pathOf(child), info->GetItemText().GetString()) == folder
                                   : !info->m_bFolder && key(info) == wantKey && pathOf(child) == folder)
                        found = found ? found : child;
                    self(self, child);
                }
            };
            if (wantFolder && folder.empty())
                return root;
            walk(walk, root);
            return found;
        };
        auto setupNode = [&](const std::string& key, const std::string& folder, bool isFolder) {
            return find(Tree()->m_pMyRoot, setupKey, key, folder, isFolder);
        };
        auto explorerNode = [&](const std::string& key, const std::string& folder, bool isFolder) {
            return find(m_explorer->m_pMyRoot, explorerKey, key, folder, isFolder);
        };
        // Setup's node shown: the folders above it opened.
        auto show = [&](CTreeItem* node) {
            std::vector<CTreeItem*> up;
            for (CTreeItem* at = node->m_pParent; at; at = at->m_pParent)
                up.insert(up.begin(), at);
            for (CTreeItem* at : up)
                if (Tree()->RowOfNode(at) >= 0 && Tree()->IsCollapsed(at))
                    Tree()->ExpandNode(at, Tree()->RowOfNode(at));
            return Tree()->RowOfNode(node);
        };

        // Whether a row shows whole in the tree's window.
        auto shown = [&](int row) {
            CRect client, label;
            Tree()->GetClientRect(&client);
            return row >= 0 && Tree()->GetItemRect(row, &label, LVIR_LABEL) && label.top >= client.top
                && label.bottom <= client.bottom;
        };
        std::mt19937 random(seed);
        auto below = [&](size_t n) { return size_t(random() % n); };
        int made = 0;
        std::map<std::string, CTreeItem*> nodes; // Setup's node of each model entry
        for (int round = 0; round < 70; ++round) {
            const std::vector<std::string> places = [&] {
                std::vector<std::string> p(folders.begin(), folders.end());
                p.push_back("");
                return p;
            }();
            // Targets: every device, each copy of the twin on its own.
            std::vector<size_t> targets;
            for (size_t i = 0; i < model.size(); ++i)
                targets.push_back(i);
            const int op = int(below(14));
            const std::string fileBefore = FileBytes();
            std::string dragged; // the device whose node a drag replaces
            std::string what;
            const std::string place = places[below(places.size())];
            const std::string name = "N-" + std::to_string(made++);
            if (op == 0 || op == 12) { // Setup: add by hand, or by probe
                CTreeItem* parent = setupNode("", place, true);
                if (!parent)
                    continue;
                // The person selects the folder (or "My DVR") and adds with
                // the tree's command: by hand an address where nothing
                // answers, by probe the recorder that only a probe brings
                // in, or one saved already.
                Tree()->SelectRow(show(parent) >= 0 ? Tree()->RowOfNode(parent) : 0);
                const bool probed = op == 12;
                const size_t dvr = sims[below(2) ? 3 : below(3)];
                const std::string serial = m_responder.Device(dvr).profile.serial;
                const uint32_t ip
                    = probed ? m_responder.Device(dvr).profile.address : 0x7F010000u + uint32_t(made);
                // Saved as Setup shows it (the explorer may have deleted
                // it meanwhile: then Setup's save leaves it deleted).
                bool saved = false;
                auto seek = [&](auto& self, CTreeItem* at) -> void {
                    for (CTreeItem* child : at->m_listChild) {
                        saved = saved
                            || (!child->m_lpNodeInfo->m_bFolder && setupKey(child->m_lpNodeInfo) == serial);
                        self(self, child);
                    }
                };
                seek(seek, Tree()->m_pMyRoot);
                if (probed)
                    m_responder.Update(dvr, [](sim::DiscoveryDevice& d) { d.silent = false; });
                bool answered = false;
                m_dialogs.script = [&](CDialog* dlg) {
                    dlg->SetDlgItemText(IDC_DVR_ADDRESS, Dotted(ip).c_str());
                    dlg->SendDlgItemMessage(IDC_START_PROBE, BM_CLICK);
                    if (probed) {
                        answered
                            = WaitFor([&] { return static_cast<CAddDvrDlg*>(dlg)->m_bReplied != FALSE; });
                    } else {
                        for (int i = 0; i < 3 && !dlg->GetDlgItem(IDOK)->IsWindowEnabled(); ++i) {
                            WaitFor([] { return false; }, 20);
                            m_clock.Advance(3000);
                            PumpWaitingMessages();
                        }
                    }
                    dlg->SendDlgItemMessage(IDOK, BM_CLICK);
                };
                TreeCommand(ID_TREE_ADD_CAM);
                m_dialogs.script = nullptr;
                if (probed) {
                    m_responder.Update(dvr, [](sim::DiscoveryDevice& d) { d.silent = true; });
                    ASSERT_TRUE(answered);
                }
                if (probed && saved) {
                    what = "Setup adds " + serial + " again by probe";
                } else if (probed) {
                    model.push_back({ serial, place, Dotted(ip), "", ConfigPort(dvr) });
                    what = "Setup adds " + serial + " by probe to '" + place + "'";
                } else {
                    model.push_back({ "A" + Dotted(ip), place, Dotted(ip), "" });
                    what = "Setup adds " + Dotted(ip) + " by hand to '" + place + "'";
                }
            } else if (op <= 4 && !targets.empty()) {
                ModelDevice& d = model[targets[below(targets.size())]];
                CTreeItem* node = setupNode(d.key, d.folder, false);
                if (!node)
                    continue; // Setup has not seen it yet
                const int row = show(node);
                ASSERT_GE(row, 0);
                Tree()->EnsureVisible(row, FALSE);
                if (op == 1) { // rename, as a person renames
                    bool taken = false;
                    for (const ModelDevice& other : model)
                        taken = taken || (other.folder == d.folder && other.name == name);
                    if (taken)
                        continue;
                    // A click elsewhere first: a second click on the
                    // selected row is the one that opens the edit.
                    Tree()->SelectRow(0);
                    ASSERT_NO_FATAL_FAILURE(RenameInSetup(node, name.c_str()));
                    what = "Setup renames " + d.key + " to " + name;
                    d.name = name;
                } else if (op == 2) { // drag into a folder, beside another copy or not
                    CTreeItem* target = setupNode("", place, true);
                    if (!target || place == d.folder)
                        continue;
                    bool taken = false;
                    for (const ModelDevice& other : model)
                        taken = taken || (other.folder == place && other.name == d.name);
                    if (taken)
                        continue;
                    const int targetRow = show(target);
                    // The person drags where both rows show at once; the
                    // drop itself where they are apart.
                    Tree()->EnsureVisible(Tree()->RowOfNode(node), FALSE);
                    if (shown(Tree()->RowOfNode(node)) && shown(targetRow))
                        person::Drag(Tree(), LabelPoint(node), LabelPoint(target));
                    else
                        Tree()->DropOnRow(Tree()->RowOfNode(node), targetRow);
                    dragged = d.key;
                    what = "Setup drags " + d.key + " from '" + d.folder + "' into '" + place + "'";
                    d.folder = place;
                } else if (op == 3) { // delete with the row's menu
                    m_boxes.Answer(IDYES);
                    RightClickRow(node, ID_TREE_DELETE_CAM);
                    what = "Setup deletes " + d.key + " in '" + d.folder + "'";
                    model.erase(model.begin() + std::ptrdiff_t(&d - model.data()));
                } else { // "Save Password" at a login to the simulated recorder
                    auto known = passwordOf.find(d.key);
                    if (known == passwordOf.end())
                        continue;
                    // A click elsewhere first, then on the row: the login
                    // bar shows the device.
                    person::Click(Tree(), LabelPoint(Tree()->m_pMyRoot));
                    PumpWaitingMessages();
                    person::Click(Tree(), LabelPoint(node));
                    PumpWaitingMessages();
                    ASSERT_EQ(SelectedNode(), node);
                    if (View()->IsDlgButtonChecked(IDC_SAVE_PASSWORD) != BST_CHECKED)
                        ClickControl(View(), IDC_SAVE_PASSWORD);
                    TypeInto(View(), IDC_PASSWORD, known->second.c_str());
                    ClickControl(View(), IDC_LOGIN);
                    ASSERT_TRUE(WaitFor([this] {
                        return View()->HasSheet() && Sheet() && Sheet()->GetSafeHwnd();
                    })) << "the login to "
                        << d.key;
                    PumpWaitingMessages();
                    // The session ends with the page's Cancel.
                    CPropertyPage* page = Sheet()->GetActivePage();
                    ASSERT_NE(page, nullptr);
                    ClickControl(page, IDC_PAGE_CANCEL);
                    ASSERT_FALSE(View()->HasSheet());
                    what = "Setup saves the password of " + d.key + " in '" + d.folder + "' at a login";
                    d.password = known->second;
                }
            } else if (op == 5) { // Setup: a new folder, with the row's menu
                CTreeItem* parent = setupNode("", place, true);
                // Now and then one more folder of a name used elsewhere.
                const std::string folder = below(3) == 0 ? "Cams" : name;
                if (!parent || folders.count(JoinPath(place, folder)) || show(parent) < 0)
                    continue;
                Tree()->EnsureVisible(Tree()->RowOfNode(parent), FALSE);
                m_dialogs.script = [&](CDialog* dlg) {
                    dlg->SetDlgItemText(IDC_FOLDER_NAME, folder.c_str());
                    dlg->SendDlgItemMessage(IDOK, BM_CLICK);
                };
                RightClickRow(parent, ID_TREE_NEW_FOLDER);
                m_dialogs.script = nullptr;
                folders.insert(JoinPath(place, folder));
                what = "Setup makes folder " + JoinPath(place, folder);
            } else if (op == 6) { // the explorer adds a recorder
                MorrikItem* parent = explorerNode("", place, true);
                if (!parent)
                    continue;
                m_explorer->SelectNode(parent);
                if (below(2)) {
                    // With the pane's add command: its host's dialog, an
                    // address where nothing answers; added when the wait
                    // for an answer ends.
                    const uint32_t ip = 0x7F020000u + uint32_t(made);
                    bool added = false;
                    m_dialogs.script = [&](CDialog* dlg) {
                        dlg->SetDlgItemText(kExplorerNameField, name.c_str());
                        dlg->SetDlgItemText(kExplorerAddressField, Dotted(ip).c_str());
                        dlg->SetDlgItemText(kExplorerPortField, "8405");
                        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
                        added = true;
                    };
                    m_explorer->SendMessage(WM_COMMAND, MAKEWPARAM(kExplorerAddDevice, 0), 0);
                    m_dialogs.script = nullptr;
                    ASSERT_TRUE(added) << "the host opened its add dialog";
                    WaitFor([] { return false; }, 20);
                    m_clock.Advance(3000);
                    PumpWaitingMessages();
                    model.push_back({ "A" + Dotted(ip), place, name, "" });
                    what = "the explorer adds " + Dotted(ip) + " by hand to '" + place + "'";
                } else {
                    // A recorder as discovery reports it.
                    RES_DISCOVER_OVEL rec {};
                    std::snprintf(rec.serial, sizeof rec.serial, "SN-%s", name.c_str());
                    rec.ipAddress = 0x0A020000u + uint32_t(made);
                    rec.mac[0] = 0x02;
                    rec.mac[4] = uint8_t(made >> 8);
                    rec.mac[5] = uint8_t(made);
                    rec.port = 8405;
                    ASSERT_NE(m_explorer->InsertDVR(&rec, name.c_str()), nullptr);
                    model.push_back({ rec.serial, place, name, "" });
                    what = "the explorer adds " + name + " to '" + place + "'";
                }
            } else if (op == 7 && !targets.empty()) { // the explorer deletes
                const size_t at = targets[below(targets.size())];
                MorrikItem* row = explorerNode(model[at].key, model[at].folder, false);
                if (!row)
                    continue;
                ExplorerDeletesRow(row);
                what = "the explorer deletes " + model[at].key + " in '" + model[at].folder + "'";
                model.erase(model.begin() + std::ptrdiff_t(at));
            } else if (op == 9 && !targets.empty()) { // the explorer moves a port
                ModelDevice& d = model[targets[below(targets.size())]];
                MorrikItem* row = explorerNode(d.key, d.folder, false);
                // A device without a serial number or MAC is known by its
                // address and port: another port makes it another device.
                // A simulated recorder answers a probe at its own port.
                if (!row || d.key[0] == 'A' || passwordOf.count(d.key))
                    continue;
                d.port = 9000 + uint32_t(round);
                ASSERT_NO_FATAL_FAILURE(EditInExplorer(row, kExplorerPortField, std::to_string(d.port)));
                what = "the explorer moves " + d.key + " to port " + std::to_string(d.port);
            } else if (op == 11 && !targets.empty()) { // the explorer renames
                ModelDevice& d = model[targets[below(targets.size())]];
                MorrikItem* row = explorerNode(d.key, d.folder, false);
                if (!row)
                    continue;
                bool taken = false;
                for (const ModelDevice& other : model)
                    taken = taken || (other.folder == d.folder && other.name == name);
                if (taken)
                    continue;
                ASSERT_NO_FATAL_FAILURE(EditInExplorer(row, kExplorerNameField, name));
                what = "the explorer renames " + d.key + " in '" + d.folder + "' to " + name;
                d.name = name;
            } else if (op == 10) { // the explorer deletes a folder of one name
                const std::string path = below(2) ? "Site1/Cams" : "Site2/Cams";
                MorrikItem* folder = explorerNode("", path, true);
                if (!folder || !folders.count(path))
                    continue;
                // Only what the explorer sees whole: a delete beside the
                // other's adds inside is not this test's question.
                std::vector<ModelDevice> inside, seen;
                for (const ModelDevice& d : model)
                    if (d.folder.rfind(path, 0) == 0)
                        inside.push_back({ d.key, d.folder, "", "" });
                bool foldersSeen = true;
                for (const std::string& f : folders)
                    if (f.rfind(path + "/", 0) == 0)
                        foldersSeen = foldersSeen && explorerNode("", f, true);
                auto walk = [&](auto& self, MorrikItem* node) -> void {
                    for (MorrikItem* child : node->m_listChild) {
                        if (!child->m_lpNodeInfo->m_bFolder)
                            seen.push_back({ explorerKey(child->m_lpNodeInfo), pathOf(child), "", "" });
                        self(self, child);
                    }
                };
                walk(walk, folder);
                std::sort(inside.begin(), inside.end());
                std::sort(seen.begin(), seen.end());
                if (inside != seen || !foldersSeen)
                    continue;
                m_explorer->SelectNode(folder);
                m_pane->DeleteItem(folder->m_lpNodeInfo);
                std::erase_if(model, [&](const ModelDevice& d) { return d.folder.rfind(path, 0) == 0; });
                std::erase_if(
                    folders, [&](const std::string& f) { return f == path || f.rfind(path + "/", 0) == 0; });
                what = "the explorer deletes folder " + path;
            } else if (op == 13 && !targets.empty()) { // the explorer changes a saved password
                ModelDevice& d = model[targets[below(targets.size())]];
                MorrikItem* row = explorerNode(d.key, d.folder, false);
                if (!row)
                    continue;
                const std::string password = "pw-" + name;
                ASSERT_NO_FATAL_FAILURE(EditInExplorer(row, kExplorerPasswordField, password));
                what = "the explorer changes the password of " + d.key + " in '" + d.folder + "'";
                d.password = password;
            } else if (op == 8) { // the explorer makes a folder
                ASSERT_NE(m_explorer->HowToInsertFolder(m_explorer->GetCurIndex(m_explorer->m_pMyRoot), name),
                    nullptr);
                folders.insert(name);
                what = "the explorer makes folder " + name;
            } else {
                continue;
            }
            SCOPED_TRACE("round " + std::to_string(round) + ": " + what);
            PumpWaitingMessages();

            // The file holds the model.
            CTreeFileLists lists;
            ASSERT_EQ(::ReadTreeFileAndConsistLlist(InstallPath("qarn.info"), lists), TreeLoadResult::Loaded);
            std::map<uint32_t, std::string> pathOfId { { 0, "" } };
            std::set<std::string> fileFolders;
            std::vector<ModelDevice> fileDevices;
            for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext) {
                const FILE_NODE& r = n->node;
                const std::string folder = pathOfId.count(r.dwParentId) ? pathOfId[r.dwParentId] : "?";
                if (r.bFolder) {
                    pathOfId[r.dwId] = JoinPath(folder, r.szName);
                    fileFolders.insert(pathOfId[r.dwId]);
                    continue;
                }
                fileDevices.push_back({ r.item.szSerial[0] ? std::string(r.item.szSerial)
                                                           : "A" + Dotted(r.item.dwIpAddress),
                    folder, r.szName, reinterpret_cast<const char*>(r.login.byPassword), r.dwConfigPort });
            }
            std::vector<ModelDevice> expected = model;
            std::sort(expected.begin(), expected.end());
            std::sort(fileDevices.begin(), fileDevices.end());
            EXPECT_EQ(fileFolders, folders);
            EXPECT_EQ(fileDevices, expected);
            // Setup shows the file after its own save (a command that
            // changed nothing saves nothing).
            if (what.rfind("Setup", 0) == 0 && FileBytes() != fileBefore) {
                std::vector<ModelDevice> shown;
                auto walk = [&](auto& self, CTreeItem* node) -> void {
                    for (CTreeItem* child : node->m_listChild) {
                        if (!child->m_lpNodeInfo->m_bFolder)
                            shown.push_back({ setupKey(child->m_lpNodeInfo), pathOf(child),
                                child->m_lpNodeInfo->GetItemText().GetString(), "",
                                child->m_lpNodeInfo->m_dwConfigPort });
                        self(self, child);
                    }
                };
                walk(walk, Tree()->m_pMyRoot);
                for (ModelDevice& d : expected)
                    d.password.clear();
                std::sort(expected.begin(), expected.end());
                std::sort(shown.begin(), shown.end());
                EXPECT_EQ(shown, expected);
            }
            // Rows that stay are the nodes they were.
            std::map<std::string, CTreeItem*> now;
            for (const ModelDevice& d : model)
                if (CTreeItem* node = setupNode(d.key, d.folder, false))
                    now[d.key + "@" + d.folder] = node;
            for (const std::string& f : folders)
                if (CTreeItem* node = setupNode("", f, true))
                    now["/" + f] = node;
            for (const auto& [id, node] : now) {
                auto before = nodes.find(id);
                if (before != nodes.end() && (dragged.empty() || id.rfind(dragged + "@", 0) != 0)) {
                    EXPECT_EQ(node, before->second) << id;
                }
            }
            nodes = std::move(now);
            if (HasFailure())
                return;
        }
    }
}
