// The explorer pane and its tree file under faults, as a host runs it: a
// read that fails at the start, a save that fails, a damaged old file, and
// a network that answers discovery from more devices than the local area
// holds.
#include "codecs/BitConverters.h"
#include "explorer/DlgExplore.h"
#include "explorer/MySuperGrid.h"
#include "explorer/TreeMessages.h"
#include "platform/base/FileIo.h"
#include "resources/morrik/Resource.h"
#include "tests/devtree/TreeFileFixtures.h"
#include "tests/explorer/ExplorerFixture.h"
#include "tests/support/FileModes.h"
#include "tests/support/PersonInput.h"
#include "tests/support/RecordingMenuChooser.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "treefile/ZstdFrame.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>

namespace
{

using namespace morrik;
using namespace explorer_test;
using Item = CSuperGridCtrl::CTreeItem;

// A tree of `folders` folders holding `perFolder` devices each.
TreeFileLists FoldersOfDevices(int folders, int perFolder)
{
    TreeFileLists lists;
    uint32_t no = 0;
    for (int f = 0; f < folders; ++f) {
        FILE_NODE folder {};
        folder.dwId = ++no;
        folder.bFolder = 1;
        std::snprintf(folder.szName, sizeof folder.szName, "Site %d", f + 1);
        lists.nodes.push_back(folder);
        const uint32_t parent = folder.dwId;
        for (int d = 0; d < perFolder; ++d) {
            FILE_NODE device {};
            device.dwId = ++no;
            device.dwParentId = parent;
            std::snprintf(device.szName, sizeof device.szName, "Dvr %d-%d", f + 1, d + 1);
            std::snprintf(device.item.szSerial, sizeof device.item.szSerial, "SN%u", no);
            device.item.byMac[4] = uint8_t(no >> 8);
            device.item.byMac[5] = uint8_t(no);
            device.dwConfigPort = 8405;
            lists.nodes.push_back(device);
        }
    }
    return lists;
}

class DlgExploreFileTest : public ExplorerFixture
{
protected:
    void TearDown() override
    {
        if (m_pane)
            m_pane->DestroyWindow();
        m_pane.reset();
        SetFileFaultHook(nullptr);
        ExplorerFixture::TearDown();
    }
    void Open()
    {
        m_pane = std::make_unique<CDlgExplore>(&m_host);
        ASSERT_TRUE(m_pane->Create(&m_host));
        m_pane->MoveWindow2(0, 0, 340, 460);
        m_pane->ShowWindow(SW_SHOW);
        m_grid = m_pane->CurrentGrid();
    }
    std::vector<uint8_t> FileBytes() const
    {
        std::vector<uint8_t> bytes;
        ReadWholeFile(TreePath(), bytes);
        return bytes;
    }
    // A new folder under "My DVR", through its context menu and the
    // one-line text dialog.
    void AddFolder(const char* name)
    {
        ScriptedDialogRunner runner([&](CDialog* dlg) {
            dlg->SetDlgItemText(IDC_NEW_FOLDER_TEXT, name);
            dlg->SendDlgItemMessage(IDOK, BM_CLICK);
        });
        ScopedService<IModalDialogRunner> useRunner(&runner);
        RecordingMenuChooser chooser;
        chooser.choice = ID_POPUP_INSERT;
        ScopedService<IPopupMenuChooser> useChooser(&chooser);
        m_grid->SetBar(m_grid->m_pMyRoot);
        m_grid->SendMessage(WM_CONTEXTMENU, WPARAM(m_grid->m_hWnd), MAKELPARAM(10, 10));
        PumpWaitingMessages();
    }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.Boxes())
            texts.push_back(box.text.GetString());
        return texts;
    }
    static bool Says(const std::string& text, const char* what)
    {
        return text.find(what) != std::string::npos;
    }

    std::unique_ptr<CDlgExplore> m_pane;
    CMySuperGrid* m_grid = nullptr;
};

TEST_F(DlgExploreFileTest, ATreeFileUnreadableAtTheStartIsNeverWrittenOver)
{
    WriteTree(FoldersOfDevices(10, 100));
    const std::vector<uint8_t> saved = FileBytes();
    // The first three reads of the file fail, the later ones succeed.
    std::atomic<int> failing { 3 };
    const std::string path = TreePath();
    SetFileFaultHook(
        [&](FileOp op, const std::string& p) { return op == FileOp::Read && p == path && failing-- > 0; });
    Open();
    ASSERT_LE(failing.load(), 0) << "the start read the file three times at least";
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(Says(BoxTexts()[0], "cannot be read")) << BoxTexts()[0];
    EXPECT_TRUE(Says(BoxTexts()[0], path.c_str()));
    EXPECT_TRUE(m_grid->m_pMyRoot->m_listChild.empty());

    AddFolder("New site");
    ASSERT_NE(Child(m_grid->m_pMyRoot, "New site"), nullptr);
    EXPECT_EQ(FileBytes(), saved) << "the user's 1,000 devices are still in the file";
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_TRUE(Says(BoxTexts()[1], "is not saved")) << BoxTexts()[1];
    ASSERT_EQ(m_host.Of(WM_TREE_SAVE_FAILED).size(), 1u);
    EXPECT_EQ(m_host.Of(WM_TREE_SAVE_FAILED)[0].wParam, 1u);
    // Told once.
    AddFolder("Another site");
    EXPECT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(FileBytes(), saved);
}

// A fifo in place of the tree file is no file of the person's: the start
// neither waits on it nor reads it, and tells the person what a folder
// there tells. The fifo stays as it is.
TEST_F(DlgExploreFileTest, AFifoInPlaceOfTheTreeFileIsRefusedAsAFolderIs)
{
    const std::string path = TreePath();
    std::vector<std::string> told[2];
    for (int fifo = 0; fifo < 2; ++fifo) {
        SCOPED_TRACE(fifo ? "a fifo" : "a folder");
        if (m_pane)
            m_pane->DestroyWindow();
        m_pane.reset();
        m_boxes.Clear();
        std::filesystem::remove_all(path);
        if (fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            std::filesystem::create_directories(path);
        Open();
        told[fifo] = BoxTexts();
        ASSERT_FALSE(told[fifo].empty());
        EXPECT_TRUE(Says(told[fifo][0], "cannot be read")) << told[fifo][0];
        EXPECT_TRUE(Says(told[fifo][0], path.c_str())) << told[fifo][0];
        EXPECT_EQ(std::filesystem::is_fifo(path), fifo == 1);
    }
    EXPECT_EQ(told[1], told[0]);
}

// A file of the current version is read at the start for its header and
// then once for its records, from which the last camera is found too: its
// folder opens and its row is the current one.
TEST_F(DlgExploreFileTest, ACurrentFileIsReadOnceAtTheStartWithItsLastCamera)
{
    WriteTree(FoldersOfDevices(3, 5));
    // "Dvr 2-3", record 10, in "Site 2".
    const uint8_t mac[6] = { 0, 0, 0, 0, 0, 10 };
    char serial[24] = "SN10";
    ASSERT_TRUE(SetLastCam(TreePath(), 2, 10, serial, mac));
    std::atomic<int> reads { 0 };
    const std::string path = TreePath();
    SetFileFaultHook([&](FileOp op, const std::string& p) {
        if (op == FileOp::Read && p == path)
            ++reads;
        return false;
    });
    Open();
    EXPECT_LE(reads.load(), 2) << "the header, then the records once";
    Item* site = Child(m_grid->m_pMyRoot, "Site 2");
    ASSERT_NE(site, nullptr);
    Item* camera = Child(site, "Dvr 2-3");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(m_grid->m_pFindItem, camera);
    EXPECT_EQ(m_grid->GetCurIndex(camera), m_grid->GetSelectedItem());
    EXPECT_FALSE(m_grid->IsCollapsed(site));
    EXPECT_TRUE(m_grid->IsCollapsed(Child(m_grid->m_pMyRoot, "Site 1")));
    EXPECT_FALSE(m_grid->IsCollapsed(m_grid->m_pMyRoot));
}

TEST_F(DlgExploreFileTest, AFailedSaveIsToldToTheUserOnceAndToTheHostEachTime)
{
    WriteTree(FoldersOfDevices(1, 2));
    const std::vector<uint8_t> saved = FileBytes();
    Open();
    ASSERT_TRUE(m_boxes.Boxes().empty());
    // The install folder is not writable: every replacement fails.
    const std::string path = TreePath();
    auto notWritable = [path](FileOp op, const std::string& p) { return op == FileOp::Open && p != path; };
    SetFileFaultHook(notWritable);
    AddFolder("Depot");
    ASSERT_NE(Child(m_grid->m_pMyRoot, "Depot"), nullptr);
    EXPECT_FALSE(m_grid->LastSaveSucceeded());
    EXPECT_EQ(FileBytes(), saved);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(Says(BoxTexts()[0], "could not be saved")) << BoxTexts()[0];
    EXPECT_TRUE(Says(BoxTexts()[0], TreePath().c_str()));
    ASSERT_EQ(m_host.Of(WM_TREE_SAVE_FAILED).size(), 1u);
    EXPECT_EQ(m_host.Of(WM_TREE_SAVE_FAILED)[0].wParam, 0u);

    AddFolder("Yard");
    EXPECT_EQ(BoxTexts().size(), 1u) << "told once until a save succeeds";
    EXPECT_EQ(m_host.Of(WM_TREE_SAVE_FAILED).size(), 2u);

    // Writable again: the save holds the whole tree, and a later failure is
    // told again.
    SetFileFaultHook(nullptr);
    AddFolder("Hall");
    EXPECT_TRUE(m_grid->LastSaveSucceeded());
    EXPECT_EQ(ReadTree().nodes.size(), 3u + 3u);
    SetFileFaultHook(notWritable);
    AddFolder("Annex");
    EXPECT_EQ(BoxTexts().size(), 2u);
}

// The pane's one pass over the saved accounts fails (zstd has no memory
// for the records it keeps): the save is not made, and the person and the
// host are told as of a failed write. Once the records can be read again,
// the next save writes every recorder with its accounts.
TEST_F(DlgExploreFileTest, ASaveWhoseSavedAccountsCannotBeReadIsNotMadeAndIsTold)
{
    TreeFileLists lists = FoldersOfDevices(2, 3);
    for (FILE_NODE& node : lists.nodes) {
        if (node.bFolder)
            continue;
        std::snprintf(node.login.szUser, sizeof node.login.szUser, "admin");
        std::snprintf(reinterpret_cast<char*>(node.login.byPassword), 16, "pw-%s", node.szName);
        std::snprintf(node.tableA[0].szUser, 16, "live");
        std::snprintf(reinterpret_cast<char*>(node.tableA[0].byPassword), 16, "live-pw");
        std::snprintf(node.tableB[0].szUser, 16, "play");
        std::snprintf(reinterpret_cast<char*>(node.tableB[0].byPassword), 16, "play-pw");
    }
    WriteTree(lists);
    const std::vector<uint8_t> saved = FileBytes();
    Open();
    ASSERT_TRUE(m_boxes.Boxes().empty());

    SetFileFaultHook(
        [](FileOp op, const std::string& p) { return op == FileOp::Read && p == kZstdFrameReadName; });
    AddFolder("Depot");
    ASSERT_NE(Child(m_grid->m_pMyRoot, "Depot"), nullptr);
    EXPECT_FALSE(m_grid->LastSaveSucceeded());
    EXPECT_EQ(FileBytes(), saved) << "the recorders keep their saved accounts";
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(Says(BoxTexts()[0], "could not be saved")) << BoxTexts()[0];
    ASSERT_EQ(m_host.Of(WM_TREE_SAVE_FAILED).size(), 1u);
    EXPECT_EQ(m_host.Of(WM_TREE_SAVE_FAILED)[0].wParam, 0u);

    SetFileFaultHook(nullptr);
    AddFolder("Yard");
    EXPECT_TRUE(m_grid->LastSaveSucceeded());
    const TreeFileLists written = ReadTree();
    EXPECT_EQ(written.nodes.size(), lists.nodes.size() + 2);
    int recorders = 0;
    for (const FILE_NODE& node : written.nodes) {
        if (node.bFolder)
            continue;
        ++recorders;
        SCOPED_TRACE(node.szName);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(node.login.byPassword)),
            "pw-" + std::string(node.szName));
        EXPECT_STREQ(reinterpret_cast<const char*>(node.tableA[0].byPassword), "live-pw");
        EXPECT_STREQ(reinterpret_cast<const char*>(node.tableB[0].byPassword), "play-pw");
        EXPECT_STREQ(node.tableB[0].szUser, "play");
    }
    EXPECT_EQ(recorders, 6);
}

// A host whose settings could not be written at its first start has no
// "InstallDir": the pane still keeps its tree in the host's install folder,
// and when that folder cannot be made it says which, once, and saves
// nothing anywhere else (the folder the host was started from least of
// all).
class DlgExploreInstallFolderTest : public DlgExploreFileTest
{
protected:
    void SetUp() override
    {
        DlgExploreFileTest::SetUp();
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Halvern\\Pellmoor", 0, KEY_ALL_ACCESS, &key),
            ERROR_SUCCESS);
        RegDeleteValue(key, "InstallDir");
        RegCloseKey(key);
        m_started = m_folder.Path("started-here");
        std::filesystem::create_directories(m_started);
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_started);
    }
    void TearDown() override
    {
        DlgExploreFileTest::TearDown();
        SetInstallFolder("");
        std::filesystem::current_path(m_previous);
    }
    bool StartedFolderEmpty() const { return std::filesystem::is_empty(m_started); }

    std::string m_started;
    std::filesystem::path m_previous;
};

TEST_F(DlgExploreInstallFolderTest, WithoutTheRegistryValueTheTreeIsInTheHostsInstallFolder)
{
    WriteTree(FoldersOfDevices(1, 2));
    SetInstallFolder(m_folder.Dir().c_str());
    Open();
    EXPECT_TRUE(BoxTexts().empty());
    ASSERT_NE(Child(m_grid->m_pMyRoot, "Site 1"), nullptr);
    AddFolder("Depot");
    EXPECT_TRUE(m_grid->LastSaveSucceeded());
    EXPECT_EQ(ReadTree().nodes.size(), 3u + 1u);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(StartedFolderEmpty());
}

TEST_F(DlgExploreInstallFolderTest, AnInstallFolderThatCannotBeMadeIsNamedOnceAndNothingIsSavedElsewhere)
{
    std::ofstream(m_folder.Path("blocked")) << "a file, not a folder";
    const std::string folder = m_folder.Path("blocked") + "/PellmoorTarnwick";
    SetInstallFolder(folder.c_str());
    Open();
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(Says(BoxTexts()[0], folder.c_str())) << BoxTexts()[0];
    EXPECT_TRUE(Says(BoxTexts()[0], "cannot be found or made")) << BoxTexts()[0];
    EXPECT_TRUE(m_grid->m_pMyRoot->m_listChild.empty());
    AddFolder("Depot");
    ASSERT_NE(Child(m_grid->m_pMyRoot, "Depot"), nullptr);
    AddFolder("Yard");
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(StartedFolderEmpty());
}

// The tree file holds the saved device passwords, only masked: a tree file
// left readable by all is the user's alone after the pane's next save, and
// no step of the save shows the new bytes to anyone else.
TEST_F(DlgExploreFileTest, ASaveLeavesTheTreeFileToTheUserAlone)
{
    WriteTree(FoldersOfDevices(1, 2));
    ASSERT_EQ(::chmod(TreePath().c_str(), 0644), 0);
    Open();
    TemporaryModeWatch watch;
    AddFolder("Depot");
    ASSERT_TRUE(m_grid->LastSaveSucceeded());
    EXPECT_EQ(ReadTree().nodes.size(), 3u + 1u);
    EXPECT_EQ(ModeOf(TreePath()), 0600);
    EXPECT_GT(watch.Looks(), 0);
    EXPECT_EQ(watch.Modes() & 077, 0) << "a temporary file was open to others";
}

TEST_F(DlgExploreFileTest, ADamagedOldFileShowsWhatCouldBeReadAndIsKeptAside)
{
    // Version 0 with a device count beyond the file: the four devices show,
    // the file is kept aside whole, the person told once, and a change is
    // saved to a file of what could be read.
    std::vector<std::vector<uint8_t>> parts { fixture::Header(0x01000000, 1052, 0xFFFFFFFF, 164, 2) };
    for (uint32_t i = 1; i <= 4; ++i) {
        fixture::Device d;
        d.id = i;
        d.name = "Dvr" + std::to_string(i);
        d.serial = "SN" + std::to_string(i);
        parts.push_back(fixture::OldRecord(d, 0x01000000));
    }
    fixture::Server server;
    server.id = 1;
    server.name = "Dir";
    server.server = true;
    server.address = "127.0.0.5";
    parts.push_back(fixture::ServerRecord(server));
    parts.push_back(fixture::ServerRecord(server));
    const std::vector<uint8_t> old = fixture::Join(parts);
    ASSERT_TRUE(WriteWholeFile(TreePath(), old.data(), old.size()));

    Open();
    EXPECT_EQ(m_grid->m_pMyRoot->m_listChild.size(), 4u);
    EXPECT_NE(Child(m_grid->m_pMyRoot, "Dvr3"), nullptr);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(Says(BoxTexts()[0], "is damaged")) << BoxTexts()[0];
    const std::string aside = TreePath() + ".unreadable";
    EXPECT_TRUE(Says(BoxTexts()[0], aside.c_str())) << BoxTexts()[0];
    std::vector<uint8_t> kept;
    EXPECT_TRUE(ReadWholeFile(aside, kept));
    EXPECT_EQ(kept, old);
    AddFolder("Depot");
    EXPECT_NE(FileBytes(), old);
    kept.clear();
    EXPECT_TRUE(ReadWholeFile(aside, kept));
    EXPECT_EQ(kept, old);
    EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(DlgExploreFileTest, TheLocalAreaStopsAtItsBoundAndSaysSoOnce)
{
    // More recorders answer than the local area holds (its bound made small).
    for (uint32_t i = 0; i < 8; ++i)
        m_responder.AddDevice(SimDvr(0x7F000010 + i, "PT-D16", 8405));
    ASSERT_TRUE(m_responder.Start());
    WriteTree(TreeFileLists {});
    Open();
    EXPECT_EQ(m_grid->m_nLocalAreaLimit, 4096u);
    m_grid->m_nLocalAreaLimit = 5;
    ASSERT_TRUE(Pump([&] { return m_grid->m_pLocalRoot->m_listChild.size() >= 5; }));
    ASSERT_TRUE(Pump([&] { return !m_boxes.Boxes().empty(); }));
    // Later rounds bring the same answers again.
    for (int round = 0; round < 2; ++round) {
        m_clock.Advance(60000);
        Pump([] { return false; }, 300);
    }
    EXPECT_EQ(m_grid->m_pLocalRoot->m_listChild.size(), 5u);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(Says(BoxTexts()[0], "lists 5 devices")) << BoxTexts()[0];
}

// The pane's save merges another program's save, which keeps the rows of
// both; the recorder answers the next discovery round. The reply is matched
// among the rows the tree holds, none of which the merge let go (the
// sanitizer saw the match walk a freed row before).
TEST_F(DlgExploreFileTest, ADiscoveryReplyAfterAMergeOfAnotherProgramsSave)
{
    m_responder.AddDevice(SimDvr(0x7F000002, "PT-D16", 8405));
    ASSERT_TRUE(m_responder.Start());
    const uint8_t mac[6] = { 0x00, 0x1b, 0x9e, 0x20, 0x30, 0x02 };
    TreeFileLists lists;
    lists.nodes.push_back(SavedDvr(1, "Shop", 0x7F000002, mac, "DVRSN2"));
    WriteTree(lists);
    Open();
    Item* shop = Child(m_grid->m_pMyRoot, "Shop");
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Pump([&] { return shop->m_lpNodeInfo->m_bOnline; }));

    // The other program saves a folder and renames the recorder; the person
    // adds a folder in the pane, whose save merges both.
    FILE_NODE folder {};
    folder.dwId = 2;
    folder.bFolder = 1;
    std::snprintf(folder.szName, sizeof folder.szName, "From Setup");
    std::snprintf(lists.nodes[0].szName, sizeof lists.nodes[0].szName, "Front shop");
    lists.nodes.push_back(folder);
    WriteTree(lists);
    AddFolder("From pane");
    ASSERT_NE(Child(m_grid->m_pMyRoot, "From Setup"), nullptr) << "the pane merged the other's save";
    ASSERT_EQ(Child(m_grid->m_pMyRoot, "Front shop"), shop) << "the recorder's row is kept";

    // The next rounds, ten minutes apart: the reply refreshes the kept row,
    // and nothing joins the local area.
    for (int round = 0; round < 2; ++round) {
        const size_t sent = m_responder.RepliesSent();
        m_clock.Advance(600000);
        ASSERT_TRUE(Pump([&] { return m_responder.RepliesSent() > sent && shop->m_lpNodeInfo->m_bOnline; }));
        Pump([] { return false; }, 100);
    }
    EXPECT_EQ(Child(m_grid->m_pMyRoot, "Front shop"), shop);
    EXPECT_TRUE(m_grid->m_pLocalRoot->m_listChild.empty());
    const std::vector<Item*> indexed = m_grid->DeviceIndex().ByMac(mac);
    ASSERT_EQ(indexed.size(), 1u) << "the index holds the rows of the tree only";
    EXPECT_EQ(indexed[0], shop);
}

} // namespace

// A recorder saved in several places, and the host's delete and edit of the
// copy the person selected (the host names it by a copy of the selected
// row): that copy goes or changes; the first stays in the file as it was,
// with its saved passwords.
TEST_F(DlgExploreFileTest, TheHostsDeleteAndEditTakeTheSelectedCopyOfARecorder)
{
    const uint8_t mac[6] = { 0x00, 0x1b, 0x9e, 0x20, 0x30, 0x44 };
    auto copy = [&](uint32_t no, uint32_t parent, const char* name, bool withPasswords) {
        FILE_NODE node = SavedDvr(no, name, 0x7F000044, mac, "DVRSN44");
        node.dwParentId = parent;
        if (withPasswords) {
            std::snprintf(node.login.szUser, sizeof node.login.szUser, "admin");
            std::snprintf(reinterpret_cast<char*>(node.login.byPassword), 16, "first");
            std::snprintf(node.tableB[0].szUser, sizeof node.tableB[0].szUser, "admin");
            std::snprintf(reinterpret_cast<char*>(node.tableB[0].byPassword), 16, "first");
        }
        return node;
    };
    struct Case {
        const char* what;
        std::vector<FILE_NODE> nodes;
        std::vector<const char*> second; // the path of the copy the person selects
    };
    const Case cases[] = {
        { "in two folders",
            { SavedFolder(1, "A"), SavedFolder(2, "B"), copy(3, 1, "Twin", true), copy(4, 2, "Twin", false) },
            { "B", "Twin" } },
        { "in one folder", { SavedFolder(1, "A"), copy(2, 1, "Twin", true), copy(3, 1, "Twin(2)", false) },
            { "A", "Twin(2)" } },
    };
    for (const bool edit : { false, true })
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (edit ? ", edited" : ", deleted"));
            if (m_pane) {
                m_pane->DestroyWindow();
                m_pane.reset();
            }
            std::filesystem::remove(TreePath());
            TreeFileLists lists;
            lists.nodes = c.nodes;
            ASSERT_NO_FATAL_FAILURE(WriteTree(lists));
            ASSERT_NO_FATAL_FAILURE(Open());

            // The person opens the folder and clicks the second copy.
            Item* folderRow = Child(m_grid->m_pMyRoot, c.second[0]);
            ASSERT_NE(folderRow, nullptr);
            if (folderRow->m_bHideChildren)
                m_grid->ExpandNode(folderRow, m_grid->GetCurIndex(folderRow));
            Item* second = Child(folderRow, c.second[1]);
            ASSERT_NE(second, nullptr);
            ASSERT_GE(m_grid->GetCurIndex(second), 0);
            person::Click(m_grid, RowPoint(m_grid, second));
            PumpWaitingMessages();
            ASSERT_EQ(m_grid->GetTreeItem(m_grid->GetSelectedItem()), second);

            CItemInfo chosen;
            m_pane->GetSelectedCam(&chosen);
            if (edit) {
                CItemInfo edited;
                edited.CopyObjects(&chosen);
                edited.SetItemText("Edited");
                ASSERT_TRUE(m_pane->ModifyDVR(&chosen, &edited, false));
            } else {
                m_pane->DeleteItem(&chosen);
            }
            PumpWaitingMessages();

            std::vector<FILE_NODE> devices;
            for (const FILE_NODE& node : ReadTree().nodes)
                if (!node.bFolder)
                    devices.push_back(node);
            ASSERT_EQ(devices.size(), edit ? 2u : 1u);
            EXPECT_STREQ(devices[0].szName, "Twin");
            EXPECT_EQ(devices[0].dwParentId, 1u) << "the first copy, in A";
            EXPECT_STREQ(devices[0].login.szUser, "admin");
            EXPECT_STREQ(reinterpret_cast<const char*>(devices[0].login.byPassword), "first");
            EXPECT_STREQ(reinterpret_cast<const char*>(devices[0].tableB[0].byPassword), "first");
            if (edit) {
                EXPECT_STREQ(devices[1].szName, "Edited");
            }
        }
}

// What the pane keeps of a saved recorder is what its tree shows and where
// its record is; each command that needs the whole record still gets it
// exactly: the host's copy of the row the person clicked, a drag into
// another folder, an edit, and every save.
TEST_F(DlgExploreFileTest, CommandsGetEachRecordersSavedAccountsExactly)
{
    TreeFileLists lists = FoldersOfDevices(2, 4);
    for (FILE_NODE& node : lists.nodes) {
        if (node.bFolder)
            continue;
        const uint32_t n = node.dwId;
        // A saved row's address text is its dotted address, which a save
        // writes.
        node.item.dwIpAddress = 0x0A000000 + n;
        std::snprintf(node.szAddress, sizeof node.szAddress, "10.0.0.%u", n);
        std::snprintf(node.login.szUser, sizeof node.login.szUser, "admin%u", n);
        std::snprintf(reinterpret_cast<char*>(node.login.byPassword), 16, "login-%u", n);
        for (uint32_t k = 0; k < n % PASSWORD_TABLE_ENTRIES + 1; ++k) {
            std::snprintf(node.tableA[k].szUser, sizeof node.tableA[k].szUser, "view%u.%u", n, k);
            // Sixteen bytes of password, none of them text.
            for (int b = 0; b < 16; ++b)
                node.tableA[k].byPassword[b] = uint8_t(0x80 + n * 7 + k * 3 + b);
        }
        std::snprintf(node.tableB[0].szUser, sizeof node.tableB[0].szUser, "web%u", n);
        std::snprintf(reinterpret_cast<char*>(node.tableB[0].byPassword), 16, "http-%u", n);
    }
    WriteTree(lists);
    const TreeFileLists saved = ReadTree();
    auto recordOf = [&](const char* name) {
        for (const FILE_NODE& node : saved.nodes)
            if (std::strcmp(node.szName, name) == 0)
                return node;
        ADD_FAILURE() << name << " is not in the file";
        return FILE_NODE {};
    };
    auto expectAccounts = [](const DEVICE_ACCOUNTS& accounts, const FILE_NODE& record) {
        SCOPED_TRACE(record.szName);
        EXPECT_EQ(accounts.login, record.login);
        for (int k = 0; k < PASSWORD_TABLE_ENTRIES; ++k) {
            EXPECT_EQ(accounts.service1[k], record.tableA[k]) << k;
            EXPECT_EQ(accounts.service2[k], record.tableB[k]) << k;
        }
    };
    Open();
    Item* site1 = Child(m_grid->m_pMyRoot, "Site 1");
    Item* site2 = Child(m_grid->m_pMyRoot, "Site 2");
    ASSERT_NE(site1, nullptr);
    ASSERT_NE(site2, nullptr);
    for (Item* site : { site1, site2 })
        for (const Item* row : site->m_listChild)
            EXPECT_FALSE(row->m_lpNodeInfo->HasOwnAccounts()) << "a row keeps no accounts of its own";
    if (site1->m_bHideChildren)
        m_grid->ExpandNode(site1, m_grid->GetCurIndex(site1));

    // The host's copy of the row the person clicked.
    Item* picked = Child(site1, "Dvr 1-3");
    ASSERT_NE(picked, nullptr);
    person::Click(m_grid, RowPoint(m_grid, picked));
    PumpWaitingMessages();
    ASSERT_EQ(m_grid->GetTreeItem(m_grid->GetSelectedItem()), picked);
    CItemInfo chosen;
    m_pane->GetSelectedCam(&chosen);
    expectAccounts(chosen.Accounts(), recordOf("Dvr 1-3"));

    // Dragged into the other folder: the file holds the record as it was,
    // under its new folder.
    Item* moved = Child(site1, "Dvr 1-2");
    ASSERT_NE(moved, nullptr);
    person::Drag(m_grid, RowPoint(m_grid, moved), RowPoint(m_grid, site2));
    PumpWaitingMessages();
    ASSERT_NE(Child(site2, "Dvr 1-2"), nullptr);
    const TreeFileLists afterDrag = ReadTree();
    size_t devices = 0;
    for (const FILE_NODE& node : afterDrag.nodes) {
        if (node.bFolder)
            continue;
        ++devices;
        FILE_NODE expected = recordOf(node.szName);
        expected.dwId = node.dwId;
        expected.dwParentId = node.dwParentId;
        EXPECT_EQ(expected, node) << node.szName;
        if (std::strcmp(node.szName, "Dvr 1-2") == 0) {
            EXPECT_STREQ(afterDrag.nodes[node.dwParentId - 1].szName, "Site 2");
        }
    }
    EXPECT_EQ(devices, 8u);
    expectAccounts(Child(site2, "Dvr 1-2")->m_lpNodeInfo->Accounts(), recordOf("Dvr 1-2"));

    // An edit of the name keeps every account.
    CItemInfo edited;
    edited.CopyObjects(&chosen);
    edited.SetItemText("Dvr renamed");
    ASSERT_TRUE(m_pane->ModifyDVR(&chosen, &edited, false));
    PumpWaitingMessages();
    FILE_NODE renamed {};
    for (const FILE_NODE& node : ReadTree().nodes)
        if (std::strcmp(node.szName, "Dvr renamed") == 0)
            renamed = node;
    const FILE_NODE before = recordOf("Dvr 1-3");
    EXPECT_EQ(renamed.login, before.login);
    for (int k = 0; k < PASSWORD_TABLE_ENTRIES; ++k) {
        EXPECT_EQ(renamed.tableA[k], before.tableA[k]) << k;
        EXPECT_EQ(renamed.tableB[k], before.tableB[k]) << k;
    }
}

// An old file is upgraded once at the start and kept; its recorders' rows
// read their accounts from the records as upgraded, and a later save
// writes them as the upgrade left them.
TEST_F(DlgExploreFileTest, AnOldFilesAccountsReachTheRowsAsUpgraded)
{
    std::vector<std::vector<uint8_t>> parts { fixture::Header(TREE_FILE_VERSION_2, 1052, 5, 164, 0) };
    for (uint32_t i = 1; i <= 5; ++i) {
        fixture::Device d;
        d.id = i;
        d.name = "Old " + std::to_string(i);
        d.serial = "OLD" + std::to_string(i);
        d.ip = 0x0A000000 + i;
        d.address = "10.0.0." + std::to_string(i);
        d.mac[5] = uint8_t(i);
        d.login = { "admin", "pw" + std::to_string(i) };
        for (uint32_t k = 0; k < i; ++k)
            d.tableA.push_back({ "view" + std::to_string(k), "secret" + std::to_string(i * 10 + k) });
        d.tableB.push_back({ "web", "http" + std::to_string(i) });
        d.config = 8405;
        parts.push_back(fixture::OldRecord(d, TREE_FILE_VERSION_2));
    }
    const std::vector<uint8_t> old = fixture::Join(parts);
    ASSERT_TRUE(WriteWholeFile(TreePath(), old.data(), old.size()));

    Open();
    const std::vector<uint8_t> upgraded = FileBytes();
    ASSERT_GE(upgraded.size(), size_t(TREE_FILE_HEADER_SIZE));
    EXPECT_EQ(GetLE32(upgraded.data()), TREE_FILE_VERSION) << "upgraded and kept";
    const TreeFileLists records = ReadTree();
    ASSERT_EQ(records.nodes.size(), 5u);
    for (const FILE_NODE& record : records.nodes) {
        SCOPED_TRACE(record.szName);
        Item* row = Child(m_grid->m_pMyRoot, record.szName);
        ASSERT_NE(row, nullptr);
        const DEVICE_ACCOUNTS& accounts = row->m_lpNodeInfo->Accounts();
        EXPECT_EQ(accounts.login, record.login);
        for (int k = 0; k < PASSWORD_TABLE_ENTRIES; ++k) {
            EXPECT_EQ(accounts.service1[k], record.tableA[k]) << k;
            EXPECT_EQ(accounts.service2[k], record.tableB[k]) << k;
        }
    }
    EXPECT_STREQ(records.nodes[3].login.szUser, "admin");
    EXPECT_STREQ(reinterpret_cast<const char*>(records.nodes[3].tableA[3].byPassword), "secret43");

    // A change elsewhere: the recorders are written as the upgrade left them.
    AddFolder("Depot");
    ASSERT_TRUE(InTreeFile("Depot"));
    const TreeFileLists after = ReadTree();
    size_t devices = 0;
    for (const FILE_NODE& node : after.nodes)
        for (FILE_NODE record : records.nodes)
            if (std::strcmp(node.szName, record.szName) == 0) {
                ++devices;
                record.dwId = node.dwId;
                record.dwParentId = node.dwParentId;
                EXPECT_EQ(node, record) << node.szName;
            }
    EXPECT_EQ(devices, 5u);
}
