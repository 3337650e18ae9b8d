// The example host's window with the explorer pane, driven as a person uses
// it: the pane's add and edit commands open the library's add and edit
// dialog in the host, which frees what it is handed, and the library's
// boxes carry the host's name.
#include "examples/ExplorerHostFrame.h"
#include "explorer/MySuperGrid.h"
#include "explorer/NewOvel.h"
#include "platform/base/FileIo.h"
#include "resources/morrik/Resource.h"
#include "tests/explorer/ExplorerFixture.h"
#include "tests/support/OtherTreeWriter.h"
#include "tests/support/PersonInput.h"
#include "tests/support/RecordingMenuChooser.h"
#include "tests/support/ScriptedDialogRunner.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace morrik;
using namespace explorer_test;
using Item = CSuperGridCtrl::CTreeItem;

class ExplorerHostFrameTest : public ExplorerFixture
{
protected:
    void SetUp() override
    {
        ExplorerFixture::SetUp();
        WriteTree(SavedTree());
        ASSERT_TRUE(m_frame.CreateEx(0, "ExplorerHost", "Explorer host", WS_POPUP | WS_VISIBLE, 0, 0,
            CHostFrame::kWidth, CHostFrame::kHeight, nullptr, nullptr));
        ASSERT_NE(m_frame.Pane(), nullptr);
        m_grid = m_frame.Pane()->CurrentGrid();
    }
    // The tree file the host starts on.
    virtual TreeFileLists SavedTree() const
    {
        TreeFileLists lists;
        // Gate with a login and an account of each service list.
        FILE_NODE gate = SavedDvr(1, "Gate", "SN1");
        std::snprintf(gate.login.szUser, sizeof gate.login.szUser, "admin");
        std::snprintf(reinterpret_cast<char*>(gate.login.byPassword), 16, "login-pw");
        std::snprintf(gate.tableA[0].szUser, 16, "live");
        std::snprintf(reinterpret_cast<char*>(gate.tableA[0].byPassword), 16, "live-pw");
        std::snprintf(gate.tableB[0].szUser, 16, "play");
        std::snprintf(reinterpret_cast<char*>(gate.tableB[0].byPassword), 16, "play-pw");
        lists.nodes = { gate, SavedDvr(2, "Depot", "SN2") };
        return lists;
    }
    void TearDown() override
    {
        m_frame.DestroyWindow();
        ExplorerFixture::TearDown();
    }
    // A command of a row's context menu, as a right click on the row picks it.
    void Command(Item* row, UINT id)
    {
        ASSERT_NE(row, nullptr);
        m_grid->SetBar(row);
        RecordingMenuChooser chooser;
        chooser.choice = id;
        ScopedService<IPopupMenuChooser> use(&chooser);
        m_grid->SendMessage(WM_CONTEXTMENU, WPARAM(m_grid->m_hWnd), MAKELPARAM(10, 10));
        PumpWaitingMessages();
    }
    static ScriptedDialogRunner Typing(const char* name, const char* address)
    {
        return ScriptedDialogRunner([=](CDialog* d) {
            d->SetDlgItemText(1004, name);
            if (address)
                d->SetDlgItemText(1007, address);
            d->SendDlgItemMessage(IDOK, BM_CLICK);
        });
    }

    // A closed folder under "My DVR" holding a device.
    Item* AddYard()
    {
        auto* folder = new CItemInfo;
        folder->SetItemText("Yard");
        folder->m_bFolder = true;
        folder->SetImage(IMAGE_CLOSED);
        Item* yard = m_grid->InsertItem(m_grid->m_pMyRoot, folder, TRUE);
        auto* alpha = new CItemInfo;
        alpha->SetItemText("Alpha");
        alpha->SetImage(IMAGE_SEEN);
        m_grid->InsertItem(yard, alpha);
        m_grid->Collapse(yard);
        return yard;
    }
    // Where a person points at a row's icon, left of its label.
    CPoint IconPoint(const Item* row) const
    {
        CRect icon;
        m_grid->GetItemRect(m_grid->GetCurIndex(row), &icon, LVIR_ICON);
        return CPoint(icon.left + 2, icon.CenterPoint().y);
    }
    // The person opens the edit dialog on the row, with the right button and
    // its menu's edit command, and does `act` in it.
    void EditThroughTheDialog(Item* row, std::function<void()> act)
    {
        EditThroughTheDialog(row, std::vector<person::Step> { person::WhenModal(std::move(act)) });
    }
    // The same, with the steps of a person in the dialog and what it opens.
    void EditThroughTheDialog(Item* row, std::vector<person::Step> steps)
    {
        ASSERT_NE(row, nullptr);
        person::RealModalLoops realLoops;
        person::ModalWatchdog watchdog(10);
        RecordingMenuChooser menus;
        menus.choice = ID_POPUP_RENAME_OVEL;
        ScopedService<IPopupMenuChooser> useMenus(&menus);
        bool done = false;
        steps.push_back(person::WhenNoModal([&] { done = true; }));
        person::Then(std::move(steps));
        person::Click(m_grid, RowPoint(m_grid, row), Qt::RightButton);
        ASSERT_TRUE(Pump([&] { return done; }));
        EXPECT_TRUE(watchdog.Closed().empty()) << "a window took no input: " << watchdog.Closed().front();
    }
    // In the dialog: a click into the field, its text selected by keys and
    // typed over, and OK.
    static std::function<void()> TypingOver(int field, const char* text)
    {
        return [=] {
            CWnd* dialog = person::ModalWindow();
            ASSERT_NE(dialog, nullptr);
            CWnd* box = dialog->GetDlgItem(field);
            ASSERT_NE(box, nullptr);
            person::Click(box, person::Middle(box));
            person::Key(Qt::Key_Home);
            person::Key(Qt::Key_End, Qt::ShiftModifier);
            person::Type(text);
            EXPECT_TRUE(person::PressButton("OK"));
        };
    }
    // Whether the rename's edit shows over a row.
    bool Renaming() const
    {
        CWnd* edit = m_grid->GetDlgItem(IDC_GRID_LABEL_EDIT);
        return edit && edit->IsWindowVisible();
    }
    void Rest(DWORD ms)
    {
        m_clock.Advance(ms);
        PumpWaitingMessages();
    }
    // The person opens the rename of the row: a click on it, a second on
    // its label, and half a second.
    void OpenRename(Item* row)
    {
        ASSERT_NE(row, nullptr);
        person::Click(m_grid, RowPoint(m_grid, row));
        PumpWaitingMessages();
        person::Click(m_grid, RowPoint(m_grid, row));
        PumpWaitingMessages();
        Rest(500);
        ASSERT_TRUE(Renaming());
    }

    // The top-level window a box's owner lies in.
    static CWnd* OwnerWindow(HWND owner)
    {
        CWnd* wnd = CWnd::FromHandle(owner);
        return wnd ? wnd->GetTopLevelParent() : nullptr;
    }

    CHostFrame m_frame { HostOptions {} };
    CMySuperGrid* m_grid = nullptr;
};

// The host's own window comes up whole on the screen, its title bar within
// reach, with the buttons of a main window.
using ExplorerHostWindowTest = ExplorerFixture;

TEST_F(ExplorerHostWindowTest, TheHostsWindowComesUpWithItsTitleBarOnTheScreen)
{
    WriteTree(TreeFileLists {});
    CHostFrame frame { HostOptions {} };
    ASSERT_TRUE(frame.CreateMain());
    QWidget* window = frame.GetWidget();
    PumpWaitingMessages();
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint) && flags.testFlag(Qt::WindowMaximizeButtonHint));
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << "frame at " << window->frameGeometry().x() << "," << window->frameGeometry().y();
    frame.DestroyWindow();
}

TEST_F(ExplorerHostFrameTest, TheAddAndEditCommandsOpenTheirDialogInTheHost)
{
    // Edit: the row takes the new name, in the tree and in the file.
    {
        ScriptedDialogRunner runner = Typing("Front gate", nullptr);
        ScopedService<IModalDialogRunner> use(&runner);
        Command(Child(m_grid->m_pMyRoot, "Gate"), ID_POPUP_RENAME_OVEL);
    }
    ASSERT_NE(Child(m_grid->m_pMyRoot, "Front gate"), nullptr);
    EXPECT_TRUE(InTreeFile("Front gate"));

    // A name another row has: the library's box, with the host's name.
    {
        ScriptedDialogRunner runner = Typing("Depot", nullptr);
        ScopedService<IModalDialogRunner> use(&runner);
        Command(Child(m_grid->m_pMyRoot, "Front gate"), ID_POPUP_RENAME_OVEL);
    }
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].caption, CString(program_invocation_short_name));

    // Add: a device that does not answer joins "My DVR" once the wait ends.
    {
        ScriptedDialogRunner runner = Typing("Yard", "127.0.0.9");
        ScopedService<IModalDialogRunner> use(&runner);
        Command(m_grid->m_pMyRoot, ID_POPUP_INSERT_OVEL);
    }
    m_clock.Advance(3000);
    ASSERT_TRUE(Pump([&] { return Child(m_grid->m_pMyRoot, "Yard") != nullptr; }));
}

// The host's menu, below the pane, opens the camera explorer beside it: a
// second tree of the same file in the same process, which ends by Escape
// and leaves the pane as it was.
TEST_F(ExplorerHostFrameTest, TheHostsMenuOpensTheCameraExplorerBesideThePane)
{
    person::RealModalLoops realLoops;
    person::ModalWatchdog watchdog(10);
    RecordingMenuChooser menus;
    menus.choice = CHostFrame::kCameraExplorerCommand;
    ScopedService<IPopupMenuChooser> useMenus(&menus);
    std::string onTop;
    bool gateInBoth = false;
    bool done = false;
    person::Then({
        person::WhenModal([&] {
            onTop = person::ModalCaption();
            auto* explorer = dynamic_cast<CSel2Dlg*>(person::ModalWindow());
            ASSERT_NE(explorer, nullptr);
            gateInBoth = Child(explorer->CurrentGrid()->m_pMyRoot, "Gate") != nullptr;
            person::Key(Qt::Key_Escape);
        }),
        person::WhenNoModal([&] { done = true; }),
    });
    CWnd* button = m_frame.GetDlgItem(CHostFrame::kMenuButton);
    ASSERT_NE(button, nullptr);
    person::ClickWidget(button->GetWidget());
    ASSERT_TRUE(Pump([&] { return done; })) << "the camera explorer did not end";
    EXPECT_TRUE(watchdog.Closed().empty()) << "a window took no input: " << watchdog.Closed().front();
    EXPECT_EQ(menus.texts, std::vector<std::string> { "Camera explorer" });
    EXPECT_EQ(onTop, "カメラエクスプローラ");
    EXPECT_TRUE(gateInBoth) << "the camera explorer does not show the saved recorder";
    EXPECT_EQ(m_frame.Pane()->CurrentGrid(), m_grid);
    EXPECT_NE(Child(m_grid->m_pMyRoot, "Gate"), nullptr);
}

// The passwords of the add and edit dialog as the pane's host uses it: the
// password typed is the one stored, for every use of it; an edit that does
// not touch the password leaves every saved password as it was.
TEST_F(ExplorerHostFrameTest, TheAddAndEditDialogStoresThePasswordTypedAndNoOther)
{
    auto typing = [](const char* name, const char* address, const char* password) {
        return ScriptedDialogRunner([=](CDialog* d) {
            d->SetDlgItemText(1004, name);
            if (address)
                d->SetDlgItemText(1007, address);
            if (password)
                d->SetDlgItemText(1006, password);
            d->SendDlgItemMessage(IDOK, BM_CLICK);
        });
    };
    auto record = [&](const char* name) {
        for (const FILE_NODE& node : ReadTree().nodes)
            if (std::strcmp(node.szName, name) == 0)
                return node;
        ADD_FAILURE() << name << " is not in the file";
        return FILE_NODE {};
    };
    auto passwords = [](const FILE_NODE& node) {
        auto text = [](const uint8_t* p) {
            return std::string(
                reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), 16));
        };
        return std::vector<std::string> { text(node.login.byPassword), text(node.tableA[0].byPassword),
            text(node.tableB[0].byPassword) };
    };

    // Only the name changes: every password stays.
    {
        ScriptedDialogRunner runner = typing("Front gate", nullptr, nullptr);
        ScopedService<IModalDialogRunner> use(&runner);
        Command(Child(m_grid->m_pMyRoot, "Gate"), ID_POPUP_RENAME_OVEL);
    }
    EXPECT_EQ(
        passwords(record("Front gate")), (std::vector<std::string> { "login-pw", "live-pw", "play-pw" }));

    // A new password: the login's and table A's admin's, the user names
    // kept; the recorder's own playback password (table B) stays.
    {
        ScriptedDialogRunner runner = typing("Front gate", nullptr, "new-pw");
        ScopedService<IModalDialogRunner> use(&runner);
        Command(Child(m_grid->m_pMyRoot, "Front gate"), ID_POPUP_RENAME_OVEL);
    }
    const FILE_NODE edited = record("Front gate");
    EXPECT_EQ(passwords(edited), (std::vector<std::string> { "new-pw", "new-pw", "play-pw" }));
    EXPECT_STREQ(edited.login.szUser, "admin");
    EXPECT_STREQ(edited.tableB[0].szUser, "play");

    // Added with a password: the one the pane logs in with, and the one the
    // edit dialog shows.
    {
        ScriptedDialogRunner runner = typing("Yard", "127.0.0.9", "yard-pw");
        ScopedService<IModalDialogRunner> use(&runner);
        Command(m_grid->m_pMyRoot, ID_POPUP_INSERT_OVEL);
    }
    m_clock.Advance(3000);
    ASSERT_TRUE(Pump([&] { return Child(m_grid->m_pMyRoot, "Yard") != nullptr; }));
    const FILE_NODE yard = record("Yard");
    EXPECT_EQ(passwords(yard)[0], "yard-pw");
    EXPECT_EQ(passwords(yard)[2], "yard-pw");
}

// A person opens the host's edit dialog on a recorder that keeps its own
// playback password, clicks into the one password box and types a new
// password over the old: the login and table A's admin take it, and the
// playback password (table B) stays as the recorder has it.
TEST_F(ExplorerHostFrameTest, ThePasswordBoxOfTheEditDialogIsTheLoginsAndLeavesPlaybacksOwn)
{
    EditThroughTheDialog(Child(m_grid->m_pMyRoot, "Gate"), TypingOver(IDC_DVR_PASSWORD, "door-7"));
    FILE_NODE gate {};
    for (const FILE_NODE& node : ReadTree().nodes)
        if (std::strcmp(node.szName, "Gate") == 0)
            gate = node;
    auto text = [](const uint8_t* p) {
        return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), 16));
    };
    EXPECT_EQ(text(gate.login.byPassword), "door-7");
    EXPECT_STREQ(gate.login.szUser, "admin");
    EXPECT_EQ(text(gate.tableA[0].byPassword), "door-7");
    EXPECT_STREQ(gate.tableA[0].szUser, "live");
    EXPECT_EQ(text(gate.tableB[0].byPassword), "play-pw") << "the playback password is the recorder's own";
    EXPECT_STREQ(gate.tableB[0].szUser, "play");
}

// Another program, in a process of its own, holds the tree file's lock
// past the pane's bounded wait (its write of a large tree takes that long),
// then writes a device of its own. The rename the person makes in the edit
// dialog meets the lock: nothing is said, and a moment later the save is
// made again, merged into the other's write, with no other action of the
// person. Nothing of either is lost.
TEST_F(ExplorerHostFrameTest, ASaveThatMetTheOtherProgramsLockIsMadeAgainLater)
{
    TreeFileLists theirs = ReadTree();
    theirs.nodes.push_back(SavedDvr(3, "Yard", "SN3"));
    std::vector<uint8_t> before;
    ASSERT_TRUE(ReadWholeFile(TreePath(), before));
    COtherWriter other(
        m_folder.Dir(), TreePath(), BuildTreeFileBytes(NewTreeFileHeader(), theirs, true), 60000);
    ASSERT_TRUE(other.Locked());
    const DWORD start = m_clock.GetTickCount();
    EditThroughTheDialog(Child(m_grid->m_pMyRoot, "Gate"), TypingOver(1004, "Front gate"));
    EXPECT_GE(m_clock.GetTickCount() - start, 4000u) << "the save waited for the lock";
    std::vector<uint8_t> now;
    ASSERT_TRUE(ReadWholeFile(TreePath(), now));
    EXPECT_EQ(now, before);
    EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Boxes()[0].text.GetString();
    EXPECT_EQ(other.End(), 0);

    m_clock.Advance(1000);
    PumpWaitingMessages();
    for (const char* name : { "Front gate", "Depot", "Yard" })
        EXPECT_TRUE(InTreeFile(name)) << name;
    EXPECT_FALSE(InTreeFile("Gate"));
    EXPECT_NE(Child(m_grid->m_pMyRoot, "Yard"), nullptr);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The other program deletes "Gate" while the person has its edit dialog
// open here: OK tells the person that the device was deleted meanwhile,
// over the host's window, and brings nothing of it back.
TEST_F(ExplorerHostFrameTest, AnEditOfADeviceDeletedMeanwhileTellsThePerson)
{
    std::string said;
    QWidget* boxOver = nullptr;
    EditThroughTheDialog(Child(m_grid->m_pMyRoot, "Gate"),
        {
            person::WhenModal([&] {
                TreeFileLists theirs = ReadTree();
                std::erase_if(theirs.nodes,
                    [](const FILE_NODE& node) { return std::strcmp(node.szName, "Gate") == 0; });
                WriteTree(theirs);
                person::Key(Qt::Key_Home);
                person::Key(Qt::Key_End, Qt::ShiftModifier);
                person::Type("Front gate");
                EXPECT_TRUE(person::PressButton("OK"));
            }),
            person::WhenChanged([&] {
                said = person::BoxText();
                if (QWidget* box = person::ActiveWindow(); box && box->parentWidget())
                    boxOver = box->parentWidget()->window();
                person::Key(Qt::Key_Return);
            }),
        });
    EXPECT_NE(said.find("Gate"), std::string::npos) << said;
    EXPECT_NE(said.find("既に削除されています"), std::string::npos) << "nobody was told: " << said;
    EXPECT_EQ(boxOver, m_frame.GetWidget()) << "the box is not over the host's window";
    EXPECT_FALSE(InTreeFile("Gate"));
    EXPECT_FALSE(InTreeFile("Front gate"));
    EXPECT_TRUE(InTreeFile("Depot"));
    EXPECT_EQ(Child(m_grid->m_pMyRoot, "Front gate"), nullptr);
}

// A folder renamed to the name of its sibling: the box that refuses it
// belongs to the host's window, over which it shows, whichever window is
// active then.
TEST_F(ExplorerHostFrameTest, TheDuplicateNameBoxBelongsToTheHostsWindow)
{
    Item* yard = AddYard();
    auto* barnInfo = new CItemInfo;
    barnInfo->SetItemText("Barn");
    barnInfo->m_bFolder = true;
    barnInfo->SetImage(IMAGE_CLOSED);
    Item* barn = m_grid->InsertItem(m_grid->m_pMyRoot, barnInfo, TRUE);
    ASSERT_NE(yard, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenRename(barn));
    person::Type("Yard");
    person::Key(Qt::Key_Return);
    PumpWaitingMessages();
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(OwnerWindow(m_boxes.Boxes()[0].owner), &m_frame) << "the box is not the host window's";
    EXPECT_EQ(Child(m_grid->m_pMyRoot, "Barn"), barn);
}

// One recorder saved as "LAN/Rec" and "Remote/Rec", each copy with its own
// address, ports and login: the person opens "Remote" and types a new
// password into the edit dialog of its copy. That copy's record takes it;
// the other copy's record stays as it was saved.
class ExplorerHostCopiesTest : public ExplorerHostFrameTest
{
protected:
    TreeFileLists SavedTree() const override { return RecorderCopies(); }
};

TEST_F(ExplorerHostCopiesTest, APasswordEditedOnOneCopyLeavesTheOtherCopysRecordAsSaved)
{
    const std::map<std::string, FILE_NODE> saved = DevicesByPath(ReadTree());
    ASSERT_EQ(saved.size(), 2u);
    Item* remote = Child(m_grid->m_pMyRoot, "Remote");
    ASSERT_NE(remote, nullptr);
    person::DoubleClick(m_grid, RowPoint(m_grid, remote));
    PumpWaitingMessages();
    Item* rec = Child(remote, "Rec");
    ASSERT_NE(rec, nullptr);
    ASSERT_GE(m_grid->GetCurIndex(rec), 0) << "the folder opened";
    EditThroughTheDialog(rec, TypingOver(IDC_DVR_PASSWORD, "door-7"));
    const std::map<std::string, FILE_NODE> now = DevicesByPath(ReadTree());
    ASSERT_EQ(now.count("LAN/Rec"), 1u);
    ASSERT_EQ(now.count("Remote/Rec"), 1u);
    EXPECT_TRUE(SameCopy(now.at("LAN/Rec"), saved.at("LAN/Rec")))
        << "LAN/Rec's login: " << reinterpret_cast<const char*>(now.at("LAN/Rec").login.byPassword);
    const FILE_NODE& edited = now.at("Remote/Rec");
    EXPECT_STREQ(reinterpret_cast<const char*>(edited.login.byPassword), "door-7");
    EXPECT_EQ(edited.dwConfigPort, 18405u);
    EXPECT_EQ(edited.item.dwIpAddress, 0x7F000063u);
}

// A person renames a device with a name longer than its record holds: the
// name field takes no more than the record keeps, so the row shows what a
// reload of the tree file shows.
TEST_F(ExplorerHostFrameTest, TheEditDialogTakesNoLongerANameThanTheTreeFileKeeps)
{
    const std::string typed = "Gate at the north end of the yard beside the old depot road";
    ASSERT_GT(typed.size(), sizeof(FILE_NODE::szName));
    const std::string kept = typed.substr(0, sizeof(FILE_NODE::szName) - 1);
    EditThroughTheDialog(Child(m_grid->m_pMyRoot, "Gate"), [&] {
        // The name field has the keyboard; its old text goes first.
        person::Key(Qt::Key_Home);
        person::Key(Qt::Key_End, Qt::ShiftModifier);
        person::Type(typed.c_str());
        EXPECT_TRUE(person::PressButton("OK"));
    });
    EXPECT_NE(Child(m_grid->m_pMyRoot, kept.c_str()), nullptr) << "the row does not show the name kept";
    EXPECT_TRUE(InTreeFile(kept.c_str()));
}

// The example host run with the camera explorer, as a person uses it: the
// add command of the DVR tree's menu, opened by the right button on "My
// DVR", reaches the host, which opens the add-camera dialog over the
// camera explorer. The menu is answered through the menu seam.
class CameraExplorerHostTest : public ExplorerFixture
{
protected:
    void SetUp() override
    {
        ExplorerFixture::SetUp();
        m_responder.AddDevice(SimDvr(kDvr, "PT-D16", 8405));
        ASSERT_TRUE(m_responder.Start());
        WriteTree(TreeFileLists {});
        m_menus.choice = ID_POPUP_INSERT_OVEL;
    }
    // Starts the host, which runs the camera explorer, and has a person do
    // `steps` in it; returns what the host said once the explorer ended.
    std::string RunHost(std::vector<person::Step> steps)
    {
        person::RealModalLoops realLoops;
        person::ModalWatchdog watchdog(10);
        bool done = false;
        steps.push_back(person::WhenNoModal([&] { done = true; }));
        person::Then(std::move(steps));
        HostOptions options;
        options.cameraExplorer = true;
        CHostFrame frame(options);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(frame.CreateEx(
            0, "ExplorerHost", "Explorer host", WS_POPUP | WS_VISIBLE, 0, 0, 320, 440, nullptr, nullptr));
        EXPECT_TRUE(Pump([&] { return done; }, 60000)) << "the camera explorer did not end";
        frame.DestroyWindow();
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(watchdog.Closed().empty()) << "a window took no input: " << watchdog.Closed().front();
        return said;
    }
    // The camera explorer on top, which the host opened.
    static CSel2Dlg* Explorer()
    {
        auto* explorer = dynamic_cast<CSel2Dlg*>(person::ModalWindow());
        EXPECT_NE(explorer, nullptr) << "the camera explorer is not on top but " << person::ModalCaption();
        return explorer;
    }
    // The right button on "My DVR" and the add command of its menu.
    void AddCommand()
    {
        m_onTop.push_back(person::ModalCaption());
        if (CSel2Dlg* explorer = Explorer()) {
            CMySuperGrid* dvrs = explorer->CurrentGrid();
            person::Click(dvrs, RowPoint(dvrs, dvrs->m_pMyRoot), Qt::RightButton);
        }
    }

    // The camera explorer's current tree, once the explorer is on top (its
    // caption kept); null when another window is.
    CMySuperGrid* TreeOnTop()
    {
        m_onTop.push_back(person::ModalCaption());
        CSel2Dlg* explorer = Explorer();
        return explorer ? explorer->CurrentGrid() : nullptr;
    }
    // In the edit dialog, whose name field has the keyboard: its old text
    // goes first.
    static void TypeOverTheName(const char* name)
    {
        person::Key(Qt::Key_Home);
        person::Key(Qt::Key_End, Qt::ShiftModifier);
        person::Type(name);
    }
    // The camera explorer on top, then the edit dialog over it, then the
    // camera explorer again.
    void ExpectTheEditDialogCameAndWent() const
    {
        ASSERT_EQ(m_onTop.size(), 3u) << "the edit dialog never opened";
        EXPECT_EQ(m_onTop[0], "カメラエクスプローラ");
        EXPECT_NE(m_onTop[1], m_onTop[0]) << "the edit dialog is not on top";
        EXPECT_EQ(m_onTop[2], "カメラエクスプローラ");
    }

    static constexpr uint32_t kDvr = 0x7F000002;
    RecordingMenuChooser m_menus;
    ScopedService<IPopupMenuChooser> m_menuScope { &m_menus };
    std::vector<std::string> m_onTop; // the modal window on top at each step
};

// Closed by Cancel and by Escape, the add-camera dialog leaves the camera
// explorer taking clicks and keys.
TEST_F(CameraExplorerHostTest, TheAddCameraDialogClosesByCancelAndEscape)
{
    Item* selected = nullptr;
    Item* localRoot = nullptr;
    const std::string said = RunHost({
        person::WhenModal([&] { AddCommand(); }),
        person::WhenChanged([&] {
            m_onTop.push_back(person::ModalCaption());
            EXPECT_TRUE(person::PressButton("キャンセル"));
        }),
        person::WhenChanged([&] { AddCommand(); }),
        person::WhenChanged([&] {
            m_onTop.push_back(person::ModalCaption());
            person::Key(Qt::Key_Escape);
        }),
        person::WhenChanged([&] {
            m_onTop.push_back(person::ModalCaption());
            CSel2Dlg* explorer = Explorer();
            if (!explorer)
                return;
            EXPECT_EQ(person::ActiveWindow(), explorer->GetWidget()) << "the explorer has not the keyboard";
            CMySuperGrid* dvrs = explorer->CurrentGrid();
            localRoot = dvrs->m_pLocalRoot;
            person::Click(dvrs, RowPoint(dvrs, localRoot));
            selected = dvrs->GetTreeItem(dvrs->GetSelectedItem());
            // Escape ends the explorer: it has the keyboard.
            person::Key(Qt::Key_Escape);
        }),
    });
    const std::vector<std::string> expected { "カメラエクスプローラ", "カメラの追加", "カメラエクスプローラ",
        "カメラの追加", "カメラエクスプローラ" };
    EXPECT_EQ(m_onTop, expected);
    EXPECT_EQ(m_menus.shown, 2);
    EXPECT_NE(std::find(m_menus.enabled.begin(), m_menus.enabled.end(), UINT(ID_POPUP_INSERT_OVEL)),
        m_menus.enabled.end())
        << "the add command is not offered on \"My DVR\"";
    EXPECT_EQ(selected, localRoot) << "a click after the add dialog selects no row";
    EXPECT_EQ(said.find("add camera"), std::string::npos) << said;
    EXPECT_EQ(said.find("chosen"), std::string::npos) << said;
}

// The address typed into the add-camera dialog is searched, the DVR there
// answers, and "Add" puts it into the tree, where a double click chooses
// it: the host says what was added and what was chosen.
TEST_F(CameraExplorerHostTest, ACameraFoundAtTheTypedAddressIsAddedAndChosen)
{
    CString result;
    const std::string said = RunHost({
        person::WhenModal([&] { AddCommand(); }),
        person::WhenChanged([&] {
            auto* add = dynamic_cast<CNewOvel*>(person::ModalWindow());
            ASSERT_NE(add, nullptr) << "the add-camera dialog is not on top but " << person::ModalCaption();
            // The address field has the keyboard from the start.
            person::Type("127.0.0.2");
            EXPECT_TRUE(person::PressButton("検索開始")) << "the search is not enabled";
            Pump([&] {
                add->GetDlgItemText(IDC_NEW_OVEL_RESULT, result);
                return result.Find("見つかりました") >= 0;
            });
            EXPECT_TRUE(person::PressButton("追加")) << "Add is not enabled";
        }),
        person::WhenChanged([&] {
            CSel2Dlg* explorer = Explorer();
            if (!explorer)
                return;
            // The added device joins the tree when the add's wait ends.
            m_clock.Advance(500);
            CMySuperGrid* dvrs = explorer->CurrentGrid();
            ASSERT_TRUE(Pump([&] { return Child(dvrs->m_pMyRoot, "127.0.0.2") != nullptr; }))
                << "the camera is not in the tree";
            Item* added = Child(dvrs->m_pMyRoot, "127.0.0.2");
            ASSERT_NE(dvrs->GetCurIndex(added), -1) << "the added camera is not shown";
            person::DoubleClick(dvrs, RowPoint(dvrs, added));
        }),
    });
    EXPECT_NE(result.Find("MACアドレス : 00:1b:9e:20:30:02"), -1) << result.GetString();
    EXPECT_NE(said.find("add camera 127.0.0.2\n"), std::string::npos) << said;
    EXPECT_NE(said.find("chosen 127.0.0.2 127.0.0.2\n"), std::string::npos) << said;
    EXPECT_TRUE(InTreeFile("127.0.0.2")) << "the added camera is not in the tree file";
}

// The edit command of a device's menu in the camera explorer reaches the
// host, which opens the library's edit dialog over the camera explorer:
// the name a person types there is the row's and the tree file's.
TEST_F(CameraExplorerHostTest, TheEditCommandOpensTheEditDialogOverTheCameraExplorer)
{
    TreeFileLists lists;
    lists.nodes = { SavedDvr(1, "Gate", "SN1") };
    WriteTree(lists);
    m_menus.choice = ID_POPUP_RENAME_OVEL;
    bool renamed = false;
    RunHost({
        person::WhenModal([&] {
            CMySuperGrid* dvrs = TreeOnTop();
            if (!dvrs)
                return;
            Item* gate = Child(dvrs->m_pMyRoot, "Gate");
            ASSERT_NE(gate, nullptr);
            // "My DVR" starts closed: a double click opens it.
            person::DoubleClick(dvrs, RowPoint(dvrs, dvrs->m_pMyRoot));
            ASSERT_NE(dvrs->GetCurIndex(gate), -1);
            person::Click(dvrs, RowPoint(dvrs, gate), Qt::RightButton);
        }),
        person::WhenChanged([&] {
            m_onTop.push_back(person::ModalCaption());
            TypeOverTheName("Front gate");
            EXPECT_TRUE(person::PressButton("OK"));
        }),
        person::WhenChanged([&] {
            CMySuperGrid* dvrs = TreeOnTop();
            if (!dvrs)
                return;
            renamed = Child(dvrs->m_pMyRoot, "Front gate") != nullptr;
            person::Key(Qt::Key_Escape);
        }),
    });
    ExpectTheEditDialogCameAndWent();
    EXPECT_TRUE(renamed) << "the row does not show the name typed";
    EXPECT_TRUE(InTreeFile("Front gate"));
}

// The person keeps the recorder the camera explorer found: a drag from the
// local area onto "My DVR" opens the host's edit dialog on it, and whatever
// the person answers there (Escape, Cancel, OK with a name), the row stays
// the tree's, whole, and the tree file holds it. The host frees the copy it
// is handed, as every edit message's.
TEST_F(CameraExplorerHostTest, ARecorderDraggedIntoMyDvrIsEditedByTheHostWhateverThePersonAnswers)
{
    struct Answer {
        const char* name;
        std::function<void()> act;
        const char* kept; // the row's name after
    };
    const Answer answers[] = {
        { "Escape", [] { person::Key(Qt::Key_Escape); }, "127.0.0.2" },
        { "Cancel", [] { EXPECT_TRUE(person::PressButton("Cancel")); }, "127.0.0.2" },
        { "OK",
            [] {
                TypeOverTheName("Lobby");
                EXPECT_TRUE(person::PressButton("OK"));
            },
            "Lobby" },
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        WriteTree(TreeFileLists {});
        m_onTop.clear();
        std::string rowAfter;
        RunHost({
            person::WhenModal([&] {
                CMySuperGrid* dvrs = TreeOnTop();
                if (!dvrs)
                    return;
                Item* found = nullptr;
                ASSERT_TRUE(Pump([&] {
                    m_clock.Advance(300);
                    found = Child(dvrs->m_pLocalRoot, "127.0.0.2");
                    return found != nullptr;
                })) << "discovery did not find the recorder";
                if (dvrs->GetCurIndex(found) < 0)
                    person::DoubleClick(dvrs, RowPoint(dvrs, dvrs->m_pLocalRoot));
                ASSERT_GE(dvrs->GetCurIndex(found), 0);
                person::Drag(dvrs, RowPoint(dvrs, found), RowPoint(dvrs, dvrs->m_pMyRoot));
            }),
            person::WhenChanged([&] {
                m_onTop.push_back(person::ModalCaption());
                answer.act();
            }),
            person::WhenChanged([&] {
                CMySuperGrid* dvrs = TreeOnTop();
                if (!dvrs)
                    return;
                ASSERT_EQ(dvrs->m_pMyRoot->m_listChild.size(), 1u);
                Item* kept = dvrs->m_pMyRoot->m_listChild.front();
                rowAfter = kept->m_lpNodeInfo->GetItemText().GetString();
                // Its row is painted from its data.
                person::Screen(dvrs);
                person::Key(Qt::Key_Escape);
            }),
        });
        ExpectTheEditDialogCameAndWent();
        EXPECT_EQ(rowAfter, answer.kept);
        EXPECT_TRUE(InTreeFile(answer.kept));
    }
}

} // namespace

namespace
{

// A second click on the selected row's label renames it half a second later;
// one on its icon, or a double click, renames nothing. The first drag after
// a rename drags; the press that ends a rename does not.
TEST_F(ExplorerHostFrameTest, ASecondClickOnTheSelectedRowsLabelRenamesIt)
{
    Item* yard = AddYard();
    ASSERT_NE(yard, nullptr);
    person::Click(m_grid, RowPoint(m_grid, yard));
    PumpWaitingMessages();
    person::Click(m_grid, RowPoint(m_grid, yard));
    PumpWaitingMessages();
    Rest(499);
    ASSERT_FALSE(Renaming()) << "the rename opens only after half a second";
    Rest(1);
    ASSERT_TRUE(Renaming());
    person::Type("Back yard");
    person::Key(Qt::Key_Return);
    PumpWaitingMessages();
    EXPECT_FALSE(Renaming());
    EXPECT_EQ(Child(m_grid->m_pMyRoot, "Back yard"), yard);
    EXPECT_TRUE(InTreeFile("Back yard"));

    person::Drag(m_grid, RowPoint(m_grid, Child(m_grid->m_pMyRoot, "Gate")), RowPoint(m_grid, yard));
    PumpWaitingMessages();
    EXPECT_NE(Child(yard, "Gate"), nullptr) << "the first drag after a rename";

    // Ended by a press on another row, the rename takes the name typed, and
    // that press drags nothing.
    Item* depot = Child(m_grid->m_pMyRoot, "Depot");
    ASSERT_NO_FATAL_FAILURE(OpenRename(depot));
    person::Type("Store");
    const CPoint from = RowPoint(m_grid, yard);
    person::Press(m_grid, from);
    PumpWaitingMessages();
    EXPECT_EQ(Child(m_grid->m_pMyRoot, "Store"), depot);
    person::MoveTo(m_grid, CPoint(from.x, from.y + 6));
    person::MoveTo(m_grid, RowPoint(m_grid, depot));
    PumpWaitingMessages();
    EXPECT_FALSE(m_grid->m_bIsDragging) << "the press that ended the rename drags";
    person::Release(m_grid, RowPoint(m_grid, depot));
    PumpWaitingMessages();

    person::Click(m_grid, RowPoint(m_grid, depot));
    PumpWaitingMessages();
    person::Click(m_grid, IconPoint(depot));
    PumpWaitingMessages();
    Rest(600);
    EXPECT_FALSE(Renaming()) << "a second click on the icon";
    person::Click(m_grid, RowPoint(m_grid, yard));
    PumpWaitingMessages();
    person::DoubleClick(m_grid, RowPoint(m_grid, yard));
    PumpWaitingMessages();
    Rest(600);
    EXPECT_FALSE(Renaming()) << "a double click";
    EXPECT_EQ(Child(m_grid->m_pMyRoot, "Back yard"), yard);
}

// The person opens the rename of "Gate" and types a new name. Meanwhile
// another program saves a folder, and the recorder's answer makes the pane
// save, merging it: the folder comes in above the rows. Return renames
// "Gate", the row the edit was opened on, not "Depot" that took its place.
TEST_F(ExplorerHostFrameTest, ARenameTypedWhileAMergeMovesTheRowsRenamesItsOwnRow)
{
    Item* gate = Child(m_grid->m_pMyRoot, "Gate");
    Item* depot = Child(m_grid->m_pMyRoot, "Depot");
    ASSERT_NO_FATAL_FAILURE(OpenRename(gate));
    person::Type("Gatehouse");
    PumpWaitingMessages();

    TreeFileLists lists = ReadTree();
    FILE_NODE folder {};
    folder.dwId = uint32_t(lists.nodes.size() + 1);
    folder.bFolder = 1;
    std::snprintf(folder.szName, sizeof folder.szName, "Aaa");
    lists.nodes.push_back(folder);
    WriteTree(lists);
    // The recorder saved as "Gate" answers at an address it was not saved
    // with: the pane saves that.
    sim::DiscoveryDevice recorder = SimDvr(0x7F000002, "PT-D16", 8405);
    const uint8_t mac[6] = { 0, 0, 0, 0, 0, 1 };
    std::memcpy(recorder.profile.mac, mac, 6);
    recorder.profile.serial = "SN1";
    m_responder.AddDevice(recorder);
    ASSERT_TRUE(m_responder.Start());
    ASSERT_TRUE(Pump([&] {
        m_clock.Advance(1000);
        return Child(m_grid->m_pMyRoot, "Aaa") != nullptr;
    })) << "the pane merged the other program's save";
    ASSERT_LT(m_grid->GetCurIndex(Child(m_grid->m_pMyRoot, "Aaa")), m_grid->GetCurIndex(gate));
    ASSERT_TRUE(Renaming()) << "the edit is still open";

    person::Key(Qt::Key_Return);
    PumpWaitingMessages();
    EXPECT_FALSE(Renaming());
    EXPECT_EQ(Child(m_grid->m_pMyRoot, "Gatehouse"), gate);
    EXPECT_EQ(Child(m_grid->m_pMyRoot, "Depot"), depot);
    EXPECT_TRUE(InTreeFile("Gatehouse"));
    EXPECT_TRUE(InTreeFile("Depot"));
    EXPECT_FALSE(InTreeFile("Gate"));
}

// A second click arms the rename of "Depot"; the person deletes the row
// with its menu before the rename opens. No edit opens, on "Gate", which
// took its place, or on any other row.
TEST_F(ExplorerHostFrameTest, ARowDeletedBeforeItsRenameOpensIsNotFollowedByAnEditOfAnother)
{
    Item* depot = Child(m_grid->m_pMyRoot, "Depot");
    Item* gate = Child(m_grid->m_pMyRoot, "Gate");
    const int row = m_grid->GetCurIndex(depot);
    person::Click(m_grid, RowPoint(m_grid, depot));
    PumpWaitingMessages();
    person::Click(m_grid, RowPoint(m_grid, depot));
    PumpWaitingMessages();
    m_boxes.Answer(IDYES);
    RecordingMenuChooser chooser;
    chooser.choice = ID_POPUP_DELETE_OVEL;
    ScopedService<IPopupMenuChooser> use(&chooser);
    person::Click(m_grid, RowPoint(m_grid, depot), Qt::RightButton);
    PumpWaitingMessages();
    ASSERT_EQ(Child(m_grid->m_pMyRoot, "Depot"), nullptr) << "deleted";
    ASSERT_EQ(m_grid->GetCurIndex(gate), row);

    Rest(600);
    EXPECT_FALSE(Renaming());
}

// A dragged row resting over a closed folder opens it after 125 ms; resting
// in the band at the bottom scrolls the rows one every 125 ms; Escape,
// tapped, ends the drag without a drop.
TEST_F(ExplorerHostFrameTest, ADragRestingOverAClosedFolderOpensItAndAtTheBottomScrolls)
{
    Item* yard = AddYard();
    ASSERT_NE(yard, nullptr);
    for (int no = 10; no < 50; ++no) {
        auto* info = new CItemInfo;
        info->SetItemText(("Zone " + std::to_string(no)).c_str());
        info->SetImage(IMAGE_SEEN);
        ASSERT_NE(m_grid->InsertItem(m_grid->m_pMyRoot, info, TRUE), nullptr);
    }
    ASSERT_GT(m_grid->GetItemCount(), m_grid->GetCountPerPage() + 3);
    Item* gate = Child(m_grid->m_pMyRoot, "Gate");
    const CPoint from = RowPoint(m_grid, gate);
    person::Press(m_grid, from);
    PumpWaitingMessages();
    person::MoveTo(m_grid, CPoint(from.x, from.y + 6));
    person::MoveTo(m_grid, RowPoint(m_grid, yard));
    PumpWaitingMessages();
    ASSERT_TRUE(m_grid->m_bIsDragging);
    Rest(124);
    EXPECT_TRUE(m_grid->IsCollapsed(yard));
    Rest(1);
    EXPECT_FALSE(m_grid->IsCollapsed(yard)) << "resting over the closed folder opens it";
    EXPECT_GE(m_grid->GetCurIndex(Child(yard, "Alpha")), 0);

    CRect client;
    m_grid->GetClientRect(&client);
    const CPoint bottom(from.x, client.bottom - 4);
    person::MoveTo(m_grid, bottom);
    PumpWaitingMessages();
    const int top = m_grid->GetTopIndex();
    for (int tick = 1; tick <= 3; ++tick) {
        Rest(125);
        EXPECT_EQ(m_grid->GetTopIndex(), top + tick) << "tick " << tick;
    }
    ASSERT_TRUE(m_grid->m_bIsDragging);
    person::Key(Qt::Key_Escape);
    PumpWaitingMessages();
    EXPECT_FALSE(m_grid->m_bIsDragging) << "a tapped Escape";
    person::MoveTo(m_grid, bottom);
    person::Release(m_grid, bottom);
    PumpWaitingMessages();
    EXPECT_EQ(Child(m_grid->m_pMyRoot, "Gate"), gate) << "ended by Escape, the drag moved nothing";
}

} // namespace

namespace
{

// A menu chooser that lets something happen while the menu is open, then
// chooses as a person would.
class WhileOpenMenuChooser : public RecordingMenuChooser
{
public:
    UINT Choose(HMENU menu, UINT flags, int x, int y, HWND owner) override
    {
        if (whileOpen)
            whileOpen();
        return RecordingMenuChooser::Choose(menu, flags, x, y, owner);
    }
    std::function<void()> whileOpen;
};

// The host ends the pane as the README says (DestroyWindow, then delete)
// from a timer while each of the pane's menus, questions and dialogs is
// open, and while its own edit dialog for the pane's edit command is: what
// the pane opened closes with it, the person answers the host's own, and
// nothing of the pane is touched after it went (the sanitizer build stops
// at a write to freed memory).
TEST_F(ExplorerHostWindowTest, TheHostEndsThePaneWhileAnyOfItsMenusOrDialogsIsOpen)
{
    struct Case {
        const char* what;
        bool onMyDvr; // the command on "My DVR", else on the recorder "Gate"
        UINT command;
        bool inTheMenu; // the pane ends while the menu is open
        const char* answer; // the button the person presses after, or null
    };
    const Case cases[] = {
        { "context menu", false, ID_POPUP_DELETE_OVEL, true, nullptr },
        { "new-folder dialog", true, ID_POPUP_INSERT, false, nullptr },
        { "delete question", false, ID_POPUP_DELETE_OVEL, false, nullptr },
        { "the host's edit dialog", false, ID_POPUP_RENAME_OVEL, false, "OK" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TreeFileLists lists;
        lists.nodes = { SavedDvr(1, "Gate", "SN1") };
        WriteTree(lists);
        CHostFrame frame { HostOptions {} };
        ASSERT_TRUE(frame.CreateEx(0, "ExplorerHost", "Explorer host", WS_POPUP | WS_VISIBLE, 0, 0,
            CHostFrame::kWidth, CHostFrame::kHeight, nullptr, nullptr));
        CMySuperGrid* grid = frame.Pane()->CurrentGrid();
        Item* row = c.onMyDvr ? grid->m_pMyRoot : Child(grid->m_pMyRoot, "Gate");
        ASSERT_NE(row, nullptr);
        const CPoint at = RowPoint(grid, row);

        person::RealModalLoops realLoops;
        person::ModalWatchdog watchdog(10);
        auto endThePane = [&] {
            frame.EndPaneAfter(1000);
            m_clock.Advance(1000);
            Pump([&] { return frame.Pane() == nullptr; });
        };
        WhileOpenMenuChooser menus;
        menus.choice = c.command;
        if (c.inTheMenu)
            menus.whileOpen = endThePane;
        ScopedService<IPopupMenuChooser> useMenus(&menus);
        bool ended = false;
        bool done = false;
        std::string open;
        if (!c.inTheMenu) {
            person::Then({
                person::WhenModal([&] {
                    open = person::ModalCaption();
                    endThePane();
                    ended = frame.Pane() == nullptr;
                    if (c.answer) {
                        EXPECT_TRUE(person::PressButton(c.answer)) << open;
                    }
                }),
                person::WhenNoModal([&] { done = true; }),
            });
        }
        person::Click(grid, at, Qt::RightButton);
        if (c.inTheMenu) {
            PumpWaitingMessages();
            ended = frame.Pane() == nullptr;
            done = true;
        }
        EXPECT_TRUE(Pump([&] { return done; })) << "what was open did not close";
        EXPECT_TRUE(ended) << "the pane did not end";
        EXPECT_TRUE(watchdog.Closed().empty()) << "left open: " << watchdog.Closed().front();
        PumpWaitingMessages();
        EXPECT_TRUE(InTreeFile("Gate")) << "the recorder went with the pane";
        frame.DestroyWindow();
    }
}

} // namespace

namespace
{

// The person asks to delete "Gate"; while the question is open the host
// adds a device, which the pane selects as every add does. "Yes" deletes
// "Gate", the device asked about, and keeps the new one.
TEST_F(ExplorerHostFrameTest, YesToTheDeleteQuestionDeletesTheRowAskedAboutWhateverIsSelectedThen)
{
    person::RealModalLoops realLoops;
    person::ModalWatchdog watchdog(10);
    RecordingMenuChooser menus;
    menus.choice = ID_POPUP_DELETE_OVEL;
    ScopedService<IPopupMenuChooser> useMenus(&menus);
    Item* gate = Child(m_grid->m_pMyRoot, "Gate");
    ASSERT_NE(gate, nullptr);
    bool selectedTheNew = false;
    bool done = false;
    person::Then({
        person::WhenModal([&] {
            CItemInfo yard;
            yard.SetItemText("Yard");
            std::snprintf(yard.m_szAddress, sizeof yard.m_szAddress, "127.0.0.9");
            yard.m_dwIp = 0x7F000009;
            yard.m_dwConfigPort = 8405;
            m_frame.Pane()->AddDVR(&yard);
            m_clock.Advance(3000);
            Pump([&] { return Child(m_grid->m_pMyRoot, "Yard") != nullptr; });
            selectedTheNew
                = m_grid->GetTreeItem(m_grid->GetSelectedItem()) == Child(m_grid->m_pMyRoot, "Yard");
            EXPECT_TRUE(person::PressButton("はい") || person::PressButton("Yes")) << person::BoxText();
        }),
        person::WhenNoModal([&] { done = true; }),
    });
    person::Click(m_grid, RowPoint(m_grid, gate), Qt::RightButton);
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_TRUE(watchdog.Closed().empty()) << "a window took no input: " << watchdog.Closed().front();
    EXPECT_TRUE(selectedTheNew) << "the add did not select its row: the case is not shown";
    EXPECT_EQ(Child(m_grid->m_pMyRoot, "Gate"), nullptr) << "the device asked about was not deleted";
    EXPECT_NE(Child(m_grid->m_pMyRoot, "Yard"), nullptr) << "the new device was deleted";
    EXPECT_FALSE(InTreeFile("Gate"));
    EXPECT_TRUE(InTreeFile("Yard"));
}

} // namespace

namespace
{

// The person opens the edit dialog of "Remote/Rec"; while it is open the
// host adds a device, which the pane selects. The password typed goes to
// the copy the dialog was opened on, not to "LAN/Rec", the first copy of
// the same recorder.
TEST_F(ExplorerHostCopiesTest, AnEditActsOnTheCopyItWasOpenedOnWhateverIsSelectedWhenItEnds)
{
    const std::map<std::string, FILE_NODE> saved = DevicesByPath(ReadTree());
    Item* remote = Child(m_grid->m_pMyRoot, "Remote");
    ASSERT_NE(remote, nullptr);
    person::DoubleClick(m_grid, RowPoint(m_grid, remote));
    PumpWaitingMessages();
    Item* rec = Child(remote, "Rec");
    ASSERT_NE(rec, nullptr);
    ASSERT_GE(m_grid->GetCurIndex(rec), 0) << "the folder opened";
    bool selectedTheNew = false;
    EditThroughTheDialog(rec,
        {
            person::WhenModal([&] {
                CItemInfo yard;
                yard.SetItemText("Yard");
                std::snprintf(yard.m_szAddress, sizeof yard.m_szAddress, "127.0.0.9");
                yard.m_dwIp = 0x7F000009;
                yard.m_dwConfigPort = 8405;
                m_frame.Pane()->AddDVR(&yard);
                m_clock.Advance(3000);
                Pump([&] { return Child(m_grid->m_pMyRoot, "Yard") != nullptr; });
                selectedTheNew
                    = m_grid->GetTreeItem(m_grid->GetSelectedItem()) == Child(m_grid->m_pMyRoot, "Yard");
                TypingOver(IDC_DVR_PASSWORD, "door-7")();
            }),
        });
    EXPECT_TRUE(selectedTheNew) << "the add did not select its row: the case is not shown";
    const std::map<std::string, FILE_NODE> now = DevicesByPath(ReadTree());
    ASSERT_EQ(now.count("LAN/Rec"), 1u);
    ASSERT_EQ(now.count("Remote/Rec"), 1u);
    EXPECT_TRUE(SameCopy(now.at("LAN/Rec"), saved.at("LAN/Rec")))
        << "LAN/Rec's login: " << reinterpret_cast<const char*>(now.at("LAN/Rec").login.byPassword);
    EXPECT_STREQ(reinterpret_cast<const char*>(now.at("Remote/Rec").login.byPassword), "door-7");
}

} // namespace

namespace
{

// The host ends the pane inside its handler of one of the pane's messages:
// where the pane's work is over with the message, it ends cleanly; where it
// goes on after (a device added), the end is refused and the pane goes on.
TEST_F(ExplorerHostWindowTest, TheHostEndsThePaneInItsHandlerOfAMessageOrIsRefused)
{
    struct Case {
        const char* what;
        UINT message;
        bool ends;
    };
    const Case cases[] = {
        { "a device about to be deleted", WM_TREE_DELETE_ITEM, true },
        { "the edit command", WM_TREE_EDIT_ITEM, true },
        { "a device added", WM_EXPLORE_DVR_ADDED, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TreeFileLists lists;
        lists.nodes = { SavedDvr(1, "Gate", "SN1") };
        WriteTree(lists);
        CHostFrame frame { HostOptions {} };
        ASSERT_TRUE(frame.CreateEx(0, "ExplorerHost", "Explorer host", WS_POPUP | WS_VISIBLE, 0, 0,
            CHostFrame::kWidth, CHostFrame::kHeight, nullptr, nullptr));
        CMySuperGrid* grid = frame.Pane()->CurrentGrid();
        frame.EndPaneOn(c.message);
        m_boxes.Answer(IDYES);
        RecordingMenuChooser menus;
        ScopedService<IPopupMenuChooser> useMenus(&menus);
        testing::internal::CaptureStderr();
        if (c.message == WM_EXPLORE_DVR_ADDED) {
            CItemInfo yard;
            yard.SetItemText("Yard");
            std::snprintf(yard.m_szAddress, sizeof yard.m_szAddress, "127.0.0.9");
            frame.Pane()->AddDVR(&yard);
            m_clock.Advance(3000);
            Pump([&] { return Child(grid->m_pMyRoot, "Yard") != nullptr; });
        } else {
            menus.choice = c.message == WM_TREE_DELETE_ITEM ? ID_POPUP_DELETE_OVEL : ID_POPUP_RENAME_OVEL;
            Item* gate = Child(grid->m_pMyRoot, "Gate");
            ASSERT_NE(gate, nullptr);
            person::Click(grid, RowPoint(grid, gate), Qt::RightButton);
        }
        PumpWaitingMessages();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(frame.Pane() == nullptr, c.ends) << said;
        if (!c.ends) {
            EXPECT_NE(said.find("DestroyWindow refused"), std::string::npos) << said;
            EXPECT_NE(Child(grid->m_pMyRoot, "Yard"), nullptr);
            EXPECT_TRUE(InTreeFile("Yard"));
        }
        frame.DestroyWindow();
    }
}

} // namespace
