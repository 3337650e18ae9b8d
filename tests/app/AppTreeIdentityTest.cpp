// Rows of Setup's device tree stay the same rows when the file changes
// under the program: after another program's save is merged, a device is
// the same device whatever address or port the other gave it, a folder is
// the folder of that path, an open folder stays open, and no row that a
// command or the window still names is freed under it. The other program is
// the explorer pane of Morrik in a host window, on the same install folder.
#include "AppPersonFixture.h"

#include "devtree/ItemInfo.h"
#include "devtree/MySuperGrid.h"
#include "devtree/TreeFile.h"
#include "dialogs/AddDvrDlg.h"
#include "explorer/DlgExplore.h"
#include "explorer/MySuperGrid.h"
#include "explorer/TreeMessages.h"
#include "platform/base/Settings.h"
#include "platform/ui/Wnd.h"
#include "treegrid/ListInPlaceEdit.h"

#include <QLineEdit>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t kRecorderAddress = 0x7F00002B;

using MorrikItem = morrik::CSuperGridCtrl::CTreeItem;

class AppTreeIdentityTest : public AppPersonTest
{
protected:
    void SetUp() override
    {
        AppPersonTest::SetUp();
        std::filesystem::create_directories(m_dir + "/install");
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Halvern\\Pellmoor", 0, nullptr, 0,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        const std::string install = m_dir + "/install";
        RegSetValueEx(key, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(install.c_str()),
            DWORD(install.size() + 1));
        RegCloseKey(key);
    }
    void TearDown() override
    {
        if (m_pane)
            m_pane->DestroyWindow();
        m_pane.reset();
        m_host.DestroyWindow();
        AppPersonTest::TearDown();
    }
    // Setup started on the tree, then the explorer pane beside it.
    void StartBoth(const std::vector<fixture::Device>& tree)
    {
        WriteTree(tree);
        ASSERT_TRUE(Start());
        PumpWaitingMessages();
        ASSERT_TRUE(m_host.CreateEx(0, "ExplorerHost", "Host", WS_POPUP, 0, 0, 360, 480, nullptr, nullptr));
        m_pane = std::make_unique<morrik::CDlgExplore>(&m_host);
        ASSERT_TRUE(m_pane->Create(&m_host));
        m_explorer = m_pane->CurrentGrid();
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
        MorrikItem* node = m_explorer->m_pMyRoot;
        for (const char* name : path) {
            MorrikItem* found = nullptr;
            for (MorrikItem* child : node ? node->m_listChild : std::vector<MorrikItem*>())
                if (child->m_lpNodeInfo->GetItemText() == name)
                    found = child;
            node = found;
        }
        return node;
    }
    CTreeItem* SelectedNode() const { return Tree()->NodeAtRow(Tree()->SelectedRow()); }
    // A click on the row's plus/minus box.
    void ClickBox(CTreeItem* node)
    {
        person::Click(Tree(), Tree()->BoxRect(Tree()->RowOfNode(node)).CenterPoint());
        PumpWaitingMessages();
    }
    CPoint LabelPoint(CTreeItem* node) const
    {
        CRect label;
        Tree()->GetItemRect(Tree()->RowOfNode(node), &label, LVIR_LABEL);
        return CPoint(label.left + 10, label.CenterPoint().y);
    }
    // The explorer adds a folder under "My DVR" and saves.
    void ExplorerAddsFolder(const char* name)
    {
        ASSERT_NE(
            m_explorer->HowToInsertFolder(m_explorer->GetCurIndex(m_explorer->m_pMyRoot), name), nullptr);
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

    CWnd m_host;
    std::unique_ptr<morrik::CDlgExplore> m_pane;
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

} // namespace
