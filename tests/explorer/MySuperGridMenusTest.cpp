// The device tree's context menus on the offscreen platform: what each kind
// of row offers, and the commands carried out by the grid (folders,
// registration servers, group ids, deletes, channel names) or handed to
// the dialog that holds it.
#include "explorer/MorrikResources.h"
#include "resources/morrik/Resource.h"
#include "tests/explorer/MySuperGridFixture.h"
#include "tests/support/PersonInput.h"
#include "tests/support/RecordingMenuChooser.h"
#include "tests/support/ScriptedDialogRunner.h"

#include "platform/msg/WndBase.h"

#include <QMouseEvent>

#include <functional>

namespace morrik_test
{
namespace
{

// Every test starts from the same tree: folder Site holding device Gate (with channel CH01),
// device Hall and folder Empty at the top, and the server and group OpenWith adds. The chooser
// records and answers each menu, and the script answers each message box, both for the test's
// lifetime.
class MySuperGridMenus : public MySuperGridTest
{
protected:
    void SetUp() override
    {
        MySuperGridTest::SetUp();
        // Record numbers give the parents: Gate's parent 1 is Site, and parent 0 puts a row
        // directly under "My DVR".
        OpenWith({
            FileNode(1, 0, "Site", true),
            FileNode(2, 1, "Gate", false, 2),
            FileNode(3, 0, "Hall", false, 3),
            FileNode(4, 0, "Empty", true),
        });
        Item* gate = Find("Gate");
        ASSERT_NE(gate, nullptr);
        // The insert takes a writable buffer, so the name is copied into one. The assert stops
        // SetUp on a null result, so no test runs without the channel that Channel() relies on.
        char name[8] = "CH01";
        ASSERT_NE(grid.InsertChNodeOfListCtrl(gate, 1, name), nullptr);
    }
    // The check maps the selected list row back to its tree item, so later menus and commands are
    // known to act on this node.
    void Select(Item* node)
    {
        ASSERT_NE(node, nullptr);
        grid.SetBar(node);
        ASSERT_EQ(grid.GetTreeItem(grid.GetSelectedItem()), node);
    }
    // The context menu of a row, as a right click on it opens it; the
    // command the chooser picks runs after.
    void Menu(Item* node, UINT choice = 0)
    {
        // Selecting first matters because the grid builds the menu for the selected row, as a
        // right click would have left it.
        Select(node);
        chooser.choice = choice;
        grid.SendMessage(WM_CONTEXTMENU, WPARAM(grid.m_hWnd), MAKELPARAM(10, 10));
        // Runs the messages the menu and its command queued, so the frame has received them before
        // the test checks.
        PumpWaitingMessages();
    }
    // Sends the command directly, with no menu, so a command that is greyed or not offered still
    // runs; this is how the refusal paths are reached.
    void Command(Item* node, UINT id)
    {
        Select(node);
        grid.SendMessage(WM_COMMAND, id);
        PumpWaitingMessages();
    }
    // Valid only while Gate exists, since Find returns null once it is deleted.
    Item* Channel() const { return Find("Gate")->m_listChild.front(); }
    Item* Server() const { return Find("Main server"); }
    Item* Group() const { return Find("GRP-A"); }

    RecordingMenuChooser chooser;
    // Declared after the chooser, so it is destroyed before the object it registered.
    ScopedService<IPopupMenuChooser> useChooser { &chooser };
    ScriptedMessageBoxPresenter boxes;
    ScopedService<IMessageBoxPresenter> useBoxes { &boxes };
};

using Ids = std::vector<UINT>;

TEST_F(MySuperGridMenus, EachKindOfRowOffersItsCommands)
{
    struct Case {
        const char* row;
        std::function<Item*()> node;
        Ids offered; // empty: no menu
        Ids enabled;
    };
    // The order matters: the chooser's lists are compared element by element against these.
    const Ids dvrPopup { ID_POPUP_INSERT, ID_POPUP_DELETE, ID_POPUP_INSERT_OVEL, ID_POPUP_DELETE_OVEL,
        ID_POPUP_RENAME_OVEL };
    const Ids yemPopup { ID_POPUP_INSERT_YEM, ID_POPUP_DELETE_YEM, ID_POPUP_INSERT_YEM_GROUP_ID,
        ID_POPUP_DELETE_YEM_GROUP_ID };
    // For example, a device row offers all five device commands but enables only its delete and
    // rename. With the fixture's owner mode the channel's rename is offered but greyed. The local
    // area shows no menu at all.
    const Case cases[] = {
        { "My DVR", [&] { return grid.m_pMyRoot; }, dvrPopup, { ID_POPUP_INSERT, ID_POPUP_INSERT_OVEL } },
        { "folder", [&] { return Find("Site"); }, dvrPopup, { ID_POPUP_INSERT, ID_POPUP_DELETE } },
        { "device", [&] { return Find("Hall"); }, dvrPopup, { ID_POPUP_DELETE_OVEL, ID_POPUP_RENAME_OVEL } },
        { "channel", [&] { return Channel(); }, { ID_POPUP_RENAME }, {} },
        { "ZPT root", [&] { return grid.m_pYemRoot; }, yemPopup, { ID_POPUP_INSERT_YEM } },
        { "server", [&] { return Server(); }, yemPopup,
            { ID_POPUP_DELETE_YEM, ID_POPUP_INSERT_YEM_GROUP_ID } },
        { "group id", [&] { return Group(); }, yemPopup, { ID_POPUP_DELETE_YEM_GROUP_ID } },
        { "local area", [&] { return grid.m_pLocalRoot; }, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Counters add up across the loop, so each case compares against the values before its own
        // menu.
        const int shown = chooser.shown;
        const int clicks = frame.Count(WM_TREE_ITEM_CLICK);
        Menu(c.node());
        EXPECT_EQ(chooser.shown, shown + (c.offered.empty() ? 0 : 1));
        // The chooser's lists still hold the previous case's after a row that shows no menu, so
        // they are compared only when a menu was expected.
        if (!c.offered.empty()) {
            EXPECT_EQ(chooser.offered, c.offered);
            EXPECT_EQ(chooser.enabled, c.enabled);
        }
        EXPECT_EQ(frame.Count(WM_TREE_ITEM_CLICK), clicks + 1) << "the owner hears of every context menu";
    }
}

TEST_F(MySuperGridMenus, ARightClickChoosesTheRowItsMenuIsFor)
{
    Select(Find("Site"));
    CRect label;
    // GetCurIndex turns the tree item into its list row. The point lies 40 pixels into the label,
    // halfway down it.
    grid.GetItemRect(grid.GetCurIndex(Find("Hall")), &label, LVIR_LABEL);
    const QPoint at(label.left + 40, (label.top + label.bottom) / 2);
    QWidget* widget = grid.GetWidget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(widget->mapToGlobal(at)),
        Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    // Only the press is sent, and the selection must already have moved to Hall before any context
    // menu message arrives.
    QApplication::sendEvent(widget, &press);
    EXPECT_EQ(grid.GetTreeItem(grid.GetSelectedItem()), Find("Hall"));
    // The menu then opens at the same point, and the row under it decides which commands are
    // enabled.
    grid.SendMessage(WM_CONTEXTMENU, WPARAM(grid.m_hWnd), MAKELPARAM(at.x(), at.y()));
    PumpWaitingMessages();
    EXPECT_EQ(chooser.enabled, (Ids { ID_POPUP_DELETE_OVEL, ID_POPUP_RENAME_OVEL }));
}

// A person's right click: the menu is the row's under the pointer, whatever
// was selected before; below the rows the selected row keeps its menu.
TEST_F(MySuperGridMenus, ARightClickGivesTheMenuOfTheRowUnderThePointer)
{
    const Ids device { ID_POPUP_DELETE_OVEL, ID_POPUP_RENAME_OVEL };
    const Ids folder { ID_POPUP_INSERT, ID_POPUP_DELETE };
    const struct {
        const char* selected;
        const char* clicked;
        Ids enabled;
    } cases[] = {
        { "Site", "Hall", device },
        { "Hall", "Empty", folder },
        { "Gate", "Site", folder },
        { "Empty", "Gate", device },
    };
    auto labelPoint = [&](Item* node) {
        CRect label;
        grid.GetItemRect(grid.GetCurIndex(node), &label, LVIR_LABEL);
        return CPoint(label.left + 20, label.CenterPoint().y);
    };
    // Each case clicks a row other than the selected one, so a menu built from the old selection
    // would show. For example, Hall selected and Empty clicked must give the folder's commands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        Select(Find(c.selected));
        const int shown = chooser.shown;
        person::Click(&grid, labelPoint(Find(c.clicked)), Qt::RightButton);
        PumpWaitingMessages();
        EXPECT_EQ(chooser.shown, shown + 1);
        EXPECT_EQ(chooser.enabled, c.enabled);
        EXPECT_EQ(grid.GetTreeItem(grid.GetSelectedItem()), Find(c.clicked));
    }
    // Three row heights below the last row's bottom there is no row. The selection stays on Gate
    // from the last case, and the menu is a device's.
    CRect last;
    grid.GetItemRect(grid.GetItemCount() - 1, &last, LVIR_LABEL);
    person::Click(&grid, CPoint(last.left + 20, last.bottom + 3 * last.Height()), Qt::RightButton);
    PumpWaitingMessages();
    EXPECT_EQ(chooser.enabled, device);
    EXPECT_EQ(grid.GetTreeItem(grid.GetSelectedItem()), Find("Gate"));
}

TEST_F(MySuperGridMenus, RenamingAChannelFollowsTheOwnerModeOrItsSwitch)
{
    // Only owner mode 1 enables the channel rename; the same menu with mode 0 greys it.
    grid.m_nOwnerMode = 1;
    Menu(Channel());
    EXPECT_EQ(chooser.enabled, Ids { ID_POPUP_RENAME });
    grid.m_nOwnerMode = 0;
    Menu(Channel());
    EXPECT_TRUE(chooser.enabled.empty()) << "no owner to enable it";
}

TEST_F(MySuperGridMenus, WithoutEditingEveryItemIsGreyedAndWithoutMenusNoneShows)
{
    // Without editing, menus still appear with every command greyed, as each row checks.
    grid.SetPopupMenu(false);
    for (Item* node : { grid.m_pMyRoot, Find("Site"), Find("Hall"), grid.m_pYemRoot, Server(), Group() }) {
        SCOPED_TRACE(node->m_lpNodeInfo->GetItemText().GetString());
        Menu(node);
        EXPECT_FALSE(chooser.offered.empty());
        EXPECT_TRUE(chooser.enabled.empty());
    }
    // Editing is switched back on first, so only SetEnableMenu can be what stops the menu.
    grid.SetPopupMenu(true);
    grid.SetEnableMenu(false);
    const int shown = chooser.shown;
    Menu(Find("Hall"));
    EXPECT_EQ(chooser.shown, shown);
}

TEST_F(MySuperGridMenus, DeletingTheLastDeviceOfAFolderClosesItAndReportsTheDevice)
{
    // Marked open first so the check can show that the delete closes the folder once its only
    // device is gone.
    Find("Site")->m_lpNodeInfo->m_bExpanded = true;
    boxes.Answer(IDYES);
    Menu(Find("Gate"), ID_POPUP_DELETE_OVEL);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "本当にDVRを削除してよろしいですか？");
    EXPECT_EQ(Find("Gate"), nullptr);
    EXPECT_FALSE(Find("Site")->m_lpNodeInfo->m_bExpanded);
    // The channel goes with its device, but only one delete is reported to the owner.
    EXPECT_EQ(frame.Count(WM_TREE_DELETE_ITEM), 1) << "the device, not its channel";
    EXPECT_FALSE(grid.m_bDeleteNotify) << "reporting ends with the command";
    std::vector<std::string> saved;
    for (const FILE_NODE& node : ReadFile().nodes)
        saved.push_back(node.szName);
    // The file keeps the remaining rows in the same order as the children of "My DVR" in the next
    // test.
    EXPECT_EQ(saved, (std::vector<std::string> { "Empty", "Site", "Hall" }));
}

TEST_F(MySuperGridMenus, DeletingWalksFromAChannelToItsDeviceAndNeverRemovesARoot)
{
    // No: nothing happens.
    boxes.Answer(IDNO);
    // The No answer leaves the tree as it is.
    Command(Channel(), ID_POPUP_DELETE_OVEL);
    EXPECT_NE(Find("Gate"), nullptr);
    // Yes on the channel: its DVR goes.
    boxes.Answer(IDYES);
    Command(Channel(), ID_POPUP_DELETE_OVEL);
    EXPECT_EQ(Find("Gate"), nullptr);
    // A root is refused.
    boxes.Clear();
    boxes.Answer(IDYES);
    // ID_POPUP_DELETE is sent on the root even though its menu greys it. The grid asks first, then
    // refuses after the Yes, which is why two boxes are recorded.
    Command(grid.m_pMyRoot, ID_POPUP_DELETE);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "フォルダを削除してよろしいですか？");
    EXPECT_EQ(boxes.Boxes()[1].text, "フォルダまたはDVR項目のみ削除できます。");
    EXPECT_EQ(Children(grid.m_pMyRoot), (std::vector<std::string> { "Empty", "Site", "Hall" }));
    // Servers and group ids go without reports to the owner.
    boxes.Answer(IDYES);
    Command(Group(), ID_POPUP_DELETE_YEM_GROUP_ID);
    EXPECT_EQ(Group(), nullptr);
    // The single report is Gate's from earlier in this test; the group's delete adds none, and the
    // file goes from two server records to one.
    EXPECT_EQ(frame.Count(WM_TREE_DELETE_ITEM), 1);
    EXPECT_EQ(ReadFile().yemNodes.size(), 1u);
}

TEST_F(MySuperGridMenus, NewFolderAndChannelNameComeFromTheTextDialog)
{
    std::vector<CString> captions, presets;
    const char* typed = "Depot";
    // The script reads the dialog's caption and preset text, types the text `typed` points to at
    // that moment, and presses OK. Changing `typed` later changes the next answer.
    ScriptedDialogRunner runner([&](CDialog* dlg) {
        CString caption, text;
        dlg->GetWindowText(caption);
        dlg->GetDlgItemText(IDC_NEW_FOLDER_TEXT, text);
        captions.push_back(caption);
        presets.push_back(text);
        dlg->SetDlgItemText(IDC_NEW_FOLDER_TEXT, typed);
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    });
    ScopedService<IModalDialogRunner> use(&runner);
    Menu(Find("Site"), ID_POPUP_INSERT);
    // Depot comes before Gate among Site's children.
    EXPECT_EQ(Children(Find("Site")), (std::vector<std::string> { "Depot", "Gate" }));
    bool saved = false;
    for (const FILE_NODE& node : ReadFile().nodes)
        saved = saved || std::string(node.szName) == "Depot";
    EXPECT_TRUE(saved);

    // The rename is enabled only in owner mode 1, so the chooser's pick would not run without it.
    grid.m_nOwnerMode = 1;
    typed = "Door";
    Menu(Channel(), ID_POPUP_RENAME);
    EXPECT_EQ(Channel()->m_lpNodeInfo->GetItemText(), "Door");
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], "新しいフォルダ");
    EXPECT_EQ(presets[0], "");
    EXPECT_EQ(captions[1], "チャンネル名の変更");
    EXPECT_EQ(presets[1], "CH01");
    EXPECT_EQ(frame.Count(WM_TREE_RENAME_CHANNEL), 1);
}

TEST_F(MySuperGridMenus, RegistrationServersAndGroupIdsAreAddedOnce)
{
    CString typed = "localhost";
    ScriptedDialogRunner runner([&](CDialog* dlg) {
        // The same script serves both dialogs: it fills the server field if the dialog has one,
        // otherwise the group id field.
        dlg->SetDlgItemText(dlg->GetDlgItem(IDC_YEM_SERVER) ? IDC_YEM_SERVER : IDC_YEM_GROUP_ID, typed);
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    });
    ScopedService<IModalDialogRunner> use(&runner);
    // "localhost" is the server already listed as 127.0.0.1.
    Menu(grid.m_pYemRoot, ID_POPUP_INSERT_YEM);
    // No second server was added.
    EXPECT_EQ(Children(grid.m_pYemRoot), (std::vector<std::string> { "Main server" }));
    typed = "127.0.0.2";
    Menu(grid.m_pYemRoot, ID_POPUP_INSERT_YEM);
    Item* added = Find("127.0.0.2");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(grid.GetTreeItem(grid.GetSelectedItem()), added);
    // The new row is a server folder that looks itself up at the address typed.
    EXPECT_TRUE(added->m_lpNodeInfo->m_bYemFolder);
    EXPECT_STREQ(added->m_lpNodeInfo->m_szLookupServer, "127.0.0.2");
    // It shows the icon of a server read from the file, not a recorder's.
    const Item* loaded = Find("Main server");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(added->m_lpNodeInfo->GetImage(), loaded->m_lpNodeInfo->GetImage());
    // A name that does not resolve is refused.
    typed = "no-such-host.invalid";
    Menu(grid.m_pYemRoot, ID_POPUP_INSERT_YEM);
    EXPECT_EQ(Find("no-such-host.invalid"), nullptr);
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes().back().text, "アドレスが見つかりません。アドレスを確認して下さい。");

    // A group id under the new server, once.
    typed = "GRP-B";
    Menu(added, ID_POPUP_INSERT_YEM_GROUP_ID);
    // The second identical insert adds nothing.
    Menu(added, ID_POPUP_INSERT_YEM_GROUP_ID);
    ASSERT_EQ(added->m_listChild.size(), 1u);
    const CItemInfo* group = added->m_listChild.front()->m_lpNodeInfo;
    EXPECT_EQ(group->GetItemText(), "GRP-B");
    EXPECT_TRUE(group->m_bGroupFolder);
    EXPECT_TRUE(group->m_bFolder);
    EXPECT_STREQ(group->m_szLookupServer, "127.0.0.2");
    EXPECT_STREQ(reinterpret_cast<const char*>(group->m_byGroupId), "GRP-B");
    const TreeFileLists file = ReadFile();
    // Main server, GRP-A, the new server and GRP-B.
    ASSERT_EQ(file.yemNodes.size(), 4u);
}

TEST_F(MySuperGridMenus, DeviceEditsGoToTheDialogWithACopyOfTheRow)
{
    // Adding a device is handed to the dialog that holds the grid.
    Menu(grid.m_pMyRoot, ID_POPUP_INSERT_OVEL);
    EXPECT_EQ(frame.Count(WM_TREE_INSERT_DEVICE), 1);
    Menu(Find("Hall"), ID_POPUP_RENAME_OVEL);
    // Rename and address change pass a heap copy of the row in lParam. MessageFrame keeps its text
    // and deletes the copy.
    ASSERT_EQ(frame.Count(WM_TREE_EDIT_ITEM), 1);
    EXPECT_EQ(frame.texts.back(), "Hall");
    // The address change is not among the offered commands, so it is sent as a command.
    Command(Find("Hall"), ID_POPUP_CHANGE_IP);
    ASSERT_EQ(frame.Count(WM_TREE_CHANGE_IP), 1);
    EXPECT_EQ(frame.texts.back(), "Hall");
}

} // namespace
} // namespace morrik_test
