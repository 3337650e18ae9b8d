// One recorder saved in several folders of "My DVR": each copy keeps its
// own address and ports, and what the person does with one row changes
// that copy's record alone. A login to one copy leaves the others' ports as
// they were saved; the copy logged in to is the one selected at the next
// start, through every save in between.
#include "AppPersonFixture.h"

#include "devtree/MySuperGrid.h"
#include "devtree/TreeFile.h"
#include "tests/support/PersonInput.h"

#include <map>
#include <string>
#include <vector>

namespace
{

// The router in front of the recorder, whose forwarded ports reach it.
constexpr uint32_t kRouter = 0x7F000063;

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
    // The person picks the row in `folder`, types the password and clicks
    // Login; the sheet opens.
    void LoginAt(const char* folder, const char* name)
    {
        ASSERT_NO_FATAL_FAILURE(OpenFolder(folder));
        CTreeItem* node = Node({ folder, name });
        ASSERT_NE(node, nullptr);
        ASSERT_GE(Tree()->RowOfNode(node), 0) << "its row is shown";
        person::Click(Tree(), LabelPoint(node));
        PumpWaitingMessages();
        ASSERT_EQ(SelectedNode(), node);
        TypeInto(View(), IDC_PASSWORD, "admin");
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
    fixture::Device remote = Copy(4, 3, "Rec");
    remote.ip = kRouter;
    remote.address = Dotted(kRouter);
    remote.http = 18001;
    remote.stream = 18105;
    remote.config = 18405;
    ASSERT_NO_FATAL_FAILURE(StartOn(
        { fixture::Folder(1, 0, "LAN"), Copy(2, 1, "Rec"), fixture::Folder(3, 0, "Remote"), remote }));

    ASSERT_NO_FATAL_FAILURE(LoginAt("LAN", "Rec"));

    const std::map<std::string, FILE_NODE> file = FileDevices();
    ASSERT_EQ(file.count("Remote/Rec"), 1u);
    const FILE_NODE& kept = file.at("Remote/Rec");
    EXPECT_EQ(kept.dwHttpPort, 18001u);
    EXPECT_EQ(kept.dwStreamPort, 18105u);
    EXPECT_EQ(kept.dwConfigPort, 18405u);
    EXPECT_EQ(kept.item.dwIpAddress, kRouter);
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

} // namespace
