// The device tree of the running program under the mouse: a double click on
// a folder's plus/minus box does what its two presses do, a right click
// opens the context menu of the row under it, whichever row was selected,
// Escape ends a drag, a second click renames and renames and drags follow
// each other, a drag rests open folders and scrolls, and the scroll bar
// takes the keyboard.
#include "AppPersonFixture.h"

#include "device/CurrentDevice.h"
#include "devtree/MySuperGrid.h"
#include "devtree/TreeFile.h"
#include "resources/setup/Resource.h"
#include "tests/support/RecordingMenuChooser.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

class AppTreeInputTest : public AppPersonTest
{
protected:
    // "My DVR" with the folder "Site A" (holding Gate 2, closed) and Gate 3;
    // `again`: the program ends and starts on it.
    void StartWithSite(bool again = false)
    {
        fixture::Device inside = Gate(2);
        inside.parent = 1;
        WriteTree({ fixture::Folder(1, 0, "Site A"), inside, Gate(3) });
        ASSERT_TRUE(again ? Restart() : Start());
        PumpWaitingMessages();
        m_site = Tree()->ChildByText(Tree()->m_pMyRoot, "Site A");
        m_gate = Tree()->ChildByText(Tree()->m_pMyRoot, "Gate 3");
        ASSERT_NE(m_site, nullptr);
        ASSERT_NE(m_gate, nullptr);
        ASSERT_TRUE(Tree()->IsCollapsed(m_site));
    }

    // "My DVR" with "Site A" (holding Gate 2, closed) and Gate 10 to Gate
    // 59, more than the tree shows at once.
    void StartWithManyGates()
    {
        fixture::Device inside = Gate(2);
        inside.parent = 1;
        std::vector<fixture::Device> devices { fixture::Folder(1, 0, "Site A"), inside };
        for (uint32_t id = 10; id < 60; ++id)
            devices.push_back(Gate(id));
        WriteTree(devices);
        ASSERT_TRUE(Start());
        PumpWaitingMessages();
        m_site = Tree()->ChildByText(Tree()->m_pMyRoot, "Site A");
        m_gate = Tree()->ChildByText(Tree()->m_pMyRoot, "Gate 10");
        ASSERT_NE(m_site, nullptr);
        ASSERT_NE(m_gate, nullptr);
        ASSERT_TRUE(Tree()->IsCollapsed(m_site));
        ASSERT_GT(Tree()->GetItemCount(), Tree()->GetCountPerPage() + 3);
    }

    // The person picks `selected` with a click, then right-clicks
    // `clicked`; gives what its menu offered (no entry is chosen).
    RecordingMenuChooser PickThenRightClick(CTreeItem* selected, CTreeItem* clicked)
    {
        person::Click(Tree(), LabelPoint(selected));
        PumpWaitingMessages();
        RecordingMenuChooser chooser;
        ScopedService<IPopupMenuChooser> use(&chooser);
        person::Click(Tree(), LabelPoint(clicked), Qt::RightButton);
        PumpWaitingMessages();
        return chooser;
    }

    CTreeItem* m_site = nullptr;
    CTreeItem* m_gate = nullptr;
};

TEST_F(AppTreeInputTest, ADoubleClickOnABoxOpensAndClosesTheFolderAsItsTwoPressesDo)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSite());
    person::Click(Tree(), LabelPoint(m_gate));
    PumpWaitingMessages();
    const CPoint box = Tree()->BoxRect(Tree()->RowOfNode(m_site)).CenterPoint();
    person::Click(Tree(), box);
    PumpWaitingMessages();
    ASSERT_FALSE(Tree()->IsCollapsed(m_site)) << "a press on the box opens the folder";

    person::DoubleClick(Tree(), box);
    PumpWaitingMessages();
    EXPECT_TRUE(Tree()->IsCollapsed(m_site)) << "two presses: open, then closed";
    EXPECT_EQ(Tree()->RowOfNode(m_site->m_listChild.front()), -1);
    EXPECT_EQ(Tree()->SelectedRow(), Tree()->RowOfNode(m_gate)) << "a click on a box selects nothing";
}

TEST_F(AppTreeInputTest, ARightClickOffersTheMenuOfTheRowUnderIt)
{
    const struct {
        const char* selected;
        const char* clicked;
        UINT offered, refused;
    } cases[] = {
        { "Gate 3", "Site A", ID_TREE_NEW_FOLDER, ID_TREE_DELETE_CAM },
        { "Site A", "Gate 3", ID_TREE_DELETE_CAM, ID_TREE_NEW_FOLDER },
    };
    ASSERT_NO_FATAL_FAILURE(StartWithSite());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        CTreeItem* selected = Tree()->ChildByText(Tree()->m_pMyRoot, c.selected);
        CTreeItem* clicked = Tree()->ChildByText(Tree()->m_pMyRoot, c.clicked);
        const RecordingMenuChooser chooser = PickThenRightClick(selected, clicked);
        ASSERT_EQ(chooser.shown, 1);
        auto has = [&](UINT id) {
            return std::find(chooser.enabled.begin(), chooser.enabled.end(), id) != chooser.enabled.end();
        };
        EXPECT_TRUE(has(c.offered));
        EXPECT_FALSE(has(c.refused));
        EXPECT_EQ(Tree()->SelectedRow(), Tree()->RowOfNode(clicked));
    }
}

// The menu is the clicked row's and reads in the tree's own words, whatever
// was selected before: a device of "Local Area DVR" (which has no menu of
// its own) or the "Local Area DVR" root (which clears the current device).
TEST_F(AppTreeInputTest, TheMenuOfTheClickedRowReadsInTheDvrTreesWords)
{
    constexpr uint32_t kLocal = 0x7F000031;
    AddDvr(kLocal, "admin");
    ASSERT_TRUE(m_responder.Start());
    ASSERT_NO_FATAL_FAILURE(StartWithSite());
    ASSERT_TRUE(WaitFor([&] { return FindByAddress(Tree()->m_pLocalRoot, kLocal) != nullptr; }));
    WaitQuiet();
    CTreeItem* local = FindByAddress(Tree()->m_pLocalRoot, kLocal);
    const std::vector<std::string> folderMenu
        = { "New Folder", "Delete Folder", "Add DVR", "Delete DVR", "Rename DVR" };
    const struct {
        CTreeItem* selected;
        CTreeItem* clicked;
        std::vector<std::string> texts; // none: no menu
        UINT offered;
    } cases[] = {
        { local, m_site, folderMenu, ID_TREE_NEW_FOLDER },
        { Tree()->m_pLocalRoot, Tree()->m_pMyRoot, folderMenu, ID_TREE_ADD_CAM },
        { local, m_gate, folderMenu, ID_TREE_RENAME },
        { m_site, local, {}, 0 },
        { m_gate, Tree()->m_pLocalRoot, {}, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked->m_lpNodeInfo->GetItemText().GetString());
        person::Click(Tree(), LabelPoint(c.selected));
        PumpWaitingMessages();
        RecordingMenuChooser chooser;
        ScopedService<IPopupMenuChooser> use(&chooser);
        person::Click(Tree(), LabelPoint(c.clicked), Qt::RightButton);
        PumpWaitingMessages();
        EXPECT_EQ(chooser.shown, c.texts.empty() ? 0 : 1);
        EXPECT_EQ(chooser.texts, c.texts);
        if (c.offered) {
            EXPECT_NE(
                std::find(chooser.enabled.begin(), chooser.enabled.end(), c.offered), chooser.enabled.end());
        }
        EXPECT_EQ(Tree()->SelectedRow(), Tree()->RowOfNode(c.clicked));
    }
    // Below the last row there is no row, so no menu, whatever is selected.
    person::Click(Tree(), LabelPoint(m_gate));
    PumpWaitingMessages();
    CRect last;
    Tree()->GetItemRect(Tree()->GetItemCount() - 1, &last, LVIR_LABEL);
    CRect client;
    Tree()->GetClientRect(&client);
    ASSERT_LT(last.bottom + 8, client.bottom);
    RecordingMenuChooser chooser;
    ScopedService<IPopupMenuChooser> use(&chooser);
    person::Click(Tree(), CPoint(last.left + 10, last.bottom + 8), Qt::RightButton);
    PumpWaitingMessages();
    EXPECT_EQ(chooser.shown, 0) << "a menu below the rows, for " << chooser.texts.size() << " entries";

    // The menu key gives the selected row's menu, wherever the pointer is:
    // the event as the desktop's menu key brings it to the tree.
    person::Click(Tree(), LabelPoint(m_site));
    PumpWaitingMessages();
    QContextMenuEvent key(
        QContextMenuEvent::Keyboard, QPoint(0, 0), Tree()->GetWidget()->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(Tree()->GetWidget(), &key);
    PumpWaitingMessages();
    ASSERT_EQ(chooser.shown, 1);
    EXPECT_NE(std::find(chooser.enabled.begin(), chooser.enabled.end(), UINT(ID_TREE_DELETE_FOLDER)),
        chooser.enabled.end());
    EXPECT_EQ(Tree()->SelectedRow(), Tree()->RowOfNode(m_site));
}

// Escape tapped during a drag ends it without a drop, wherever the row's
// press put the keyboard (a selected device gives the login bar the focus).
TEST_F(AppTreeInputTest, EscapeTappedDuringADragEndsItWithoutADrop)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSite());
    const CPoint from = LabelPoint(m_gate);
    person::Press(Tree(), from);
    PumpWaitingMessages();
    person::MoveTo(Tree(), CPoint(from.x, from.y + 6));
    person::MoveTo(Tree(), LabelPoint(m_site));
    PumpWaitingMessages();
    ASSERT_TRUE(Tree()->m_bIsDragging);
    person::Key(Qt::Key_Escape);
    PumpWaitingMessages();
    EXPECT_FALSE(Tree()->m_bIsDragging);
    person::MoveTo(Tree(), LabelPoint(m_site));
    person::Release(Tree(), LabelPoint(m_site));
    PumpWaitingMessages();
    // Gate 3 stays where it was, outside the folder.
    EXPECT_NE(Tree()->ChildByText(Tree()->m_pMyRoot, "Gate 3"), nullptr);
}

} // namespace

namespace
{

// A second click on the selected row arms the rename; the person deletes the
// row with its menu before the rename opens. No edit opens, on the row that
// took its place or any other, and no row is renamed.
TEST_F(AppTreeInputTest, ARowDeletedBeforeItsRenameOpensIsNotFollowedByAnEditOfAnother)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSite());
    person::Click(Tree(), LabelPoint(m_gate));
    PumpWaitingMessages();
    m_boxes.Answer(IDYES);
    RightClickRow(m_gate, ID_TREE_DELETE_CAM); // its click is the second one
    PumpWaitingMessages();
    ASSERT_EQ(Tree()->ChildByText(Tree()->m_pMyRoot, "Gate 3"), nullptr) << "deleted";

    m_clock.Advance(600);
    PumpWaitingMessages();
    EXPECT_EQ(CSuperGridCtrl::s_pEdit, nullptr);
    person::Key(Qt::Key_Return);
    PumpWaitingMessages();
    std::vector<std::string> texts;
    for (int row = 0; row < Tree()->GetItemCount(); ++row)
        texts.push_back(Tree()->GetItemText(row, 0).GetString());
    EXPECT_EQ(texts, (std::vector<std::string> { "My DVR", "Site A", "Local Area DVR", "ZPT" }));
}

// A row selected without a left click on it, by the delete of the row
// above or by a right click, is the one the login bar shows; a left click
// on another row before is no second click on it, and a later left click
// on it opens no rename of a row the view did not show.
TEST_F(AppTreeInputTest, TheLoginBarFollowsARowSelectedByADeleteOrARightClick)
{
    for (const bool byDelete : { true, false }) {
        SCOPED_TRACE(byDelete ? "the delete of the folder above" : "a right click");
        ASSERT_NO_FATAL_FAILURE(StartWithSite(!byDelete));
        if (byDelete) {
            m_boxes.Answer(IDYES);
            RightClickRow(m_site, ID_TREE_DELETE_FOLDER);
            PumpWaitingMessages();
            ASSERT_EQ(Tree()->ChildByText(Tree()->m_pMyRoot, "Site A"), nullptr) << "deleted";
        } else {
            // Gate 3 was picked; the folder's menu, left without a choice;
            // then the device again.
            PickThenRightClick(m_gate, m_site);
            EXPECT_FALSE(View()->GetDlgItem(IDC_LOGIN)->IsWindowEnabled()) << "the folder shows no login";
            person::Click(Tree(), LabelPoint(m_gate));
            PumpWaitingMessages();
            m_clock.Advance(600);
            PumpWaitingMessages();
            EXPECT_EQ(CSuperGridCtrl::s_pEdit, nullptr) << "no rename";
        }
        EXPECT_EQ(Tree()->SelectedRow(), Tree()->RowOfNode(m_gate));
        EXPECT_EQ(g_CurrentDevice.dwIpAddress, m_gate->m_lpNodeInfo->m_dwIpAddress);
        EXPECT_TRUE(View()->GetDlgItem(IDC_LOGIN)->IsWindowEnabled());
    }
}

} // namespace

namespace
{

// A second click on the selected row renames it half a second later. The
// press on another row that ends the rename, and the drag from it, move
// nothing; after them a second click renames again and the first drag
// drags.
TEST_F(AppTreeInputTest, RenamesAndDragsFollowEachOtherAsThePersonMeansThem)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSite());
    person::Click(Tree(), LabelPoint(m_gate));
    PumpWaitingMessages();
    person::Click(Tree(), LabelPoint(m_gate));
    PumpWaitingMessages();
    m_clock.Advance(499);
    PumpWaitingMessages();
    ASSERT_EQ(CSuperGridCtrl::s_pEdit, nullptr) << "the rename opens only after half a second";
    m_clock.Advance(1);
    PumpWaitingMessages();
    ASSERT_NE(CSuperGridCtrl::s_pEdit, nullptr);
    person::Type("Gate 9");

    const CPoint site = LabelPoint(m_site);
    person::Press(Tree(), site);
    PumpWaitingMessages();
    ASSERT_EQ(CSuperGridCtrl::s_pEdit, nullptr) << "the press ended the rename";
    ASSERT_EQ(Tree()->ChildByText(Tree()->m_pMyRoot, "Gate 9"), m_gate);
    person::MoveTo(Tree(), CPoint(site.x, site.y + 6));
    person::MoveTo(Tree(), LabelPoint(m_gate));
    PumpWaitingMessages();
    EXPECT_FALSE(Tree()->m_bIsDragging) << "the press that ended the rename drags";
    person::Release(Tree(), LabelPoint(m_gate));
    PumpWaitingMessages();
    EXPECT_EQ(m_site->m_pParent, Tree()->m_pMyRoot);

    person::Click(Tree(), LabelPoint(m_site));
    PumpWaitingMessages();
    m_clock.Advance(500);
    PumpWaitingMessages();
    ASSERT_NE(CSuperGridCtrl::s_pEdit, nullptr) << "the drag that was none keeps a later rename shut";
    person::Key(Qt::Key_Escape);
    PumpWaitingMessages();
    EXPECT_EQ(CSuperGridCtrl::s_pEdit, nullptr);
    EXPECT_EQ(Tree()->ChildByText(Tree()->m_pMyRoot, "Site A"), m_site);

    person::Drag(Tree(), LabelPoint(m_gate), LabelPoint(m_site));
    PumpWaitingMessages();
    EXPECT_NE(Tree()->ChildByText(m_site, "Gate 9"), nullptr) << "the first drag after a rename";
}

// A dragged row resting over a closed folder opens it after 125 ms; resting
// in the band at the bottom of the tree scrolls it a row every 125 ms.
TEST_F(AppTreeInputTest, ADragRestingOverAClosedFolderOpensItAndAtTheBottomScrolls)
{
    ASSERT_NO_FATAL_FAILURE(StartWithManyGates());
    CTreeItem* site = m_site;
    CTreeItem* gate = m_gate;

    const CPoint from = LabelPoint(gate);
    person::Press(Tree(), from);
    PumpWaitingMessages();
    person::MoveTo(Tree(), CPoint(from.x, from.y + 6));
    person::MoveTo(Tree(), LabelPoint(site));
    PumpWaitingMessages();
    ASSERT_TRUE(Tree()->m_bIsDragging);
    m_clock.Advance(124);
    PumpWaitingMessages();
    EXPECT_TRUE(Tree()->IsCollapsed(site));
    m_clock.Advance(1);
    PumpWaitingMessages();
    EXPECT_FALSE(Tree()->IsCollapsed(site)) << "resting over the closed folder opens it";
    EXPECT_GE(Tree()->RowOfNode(site->m_listChild.front()), 0);

    CRect client;
    Tree()->GetClientRect(&client);
    const CPoint bottom(from.x, client.bottom - 4);
    person::MoveTo(Tree(), bottom);
    PumpWaitingMessages();
    const int top = Tree()->GetTopIndex();
    for (int tick = 1; tick <= 3; ++tick) {
        m_clock.Advance(125);
        PumpWaitingMessages();
        EXPECT_EQ(Tree()->GetTopIndex(), top + tick) << "tick " << tick;
    }
    ASSERT_TRUE(Tree()->m_bIsDragging);
    person::Key(Qt::Key_Escape);
    PumpWaitingMessages();
    person::Release(Tree(), bottom);
    PumpWaitingMessages();
    EXPECT_EQ(gate->m_pParent, Tree()->m_pMyRoot) << "ended by Escape, the drag moved nothing";
}

} // namespace

namespace
{

// Scrolled by its bar, the tree takes the keyboard from the login bar, so
// that the keys go on where the person is looking.
TEST_F(AppTreeInputTest, ScrollingTheTreeByItsBarTakesTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(StartWithManyGates());
    ClickControl(View(), IDC_PASSWORD);
    PumpWaitingMessages();
    ASSERT_NE(CWnd::GetFocus(), Tree());
    const person::ScrollBarParts bar = person::ScrollBar(Tree(), SB_VERT);
    ASSERT_FALSE(bar.lineDown.IsRectEmpty());
    const int top = Tree()->GetTopIndex();
    person::Click(Tree(), bar.lineDown.CenterPoint());
    PumpWaitingMessages();
    EXPECT_EQ(Tree()->GetTopIndex(), top + 1);
    EXPECT_EQ(CWnd::GetFocus(), Tree());
}

// New Folder as a person uses it: the row's menu, the name typed into the
// dialog in its own loop, OK. What the dialog took is what the tree shows
// and the file keeps.
class AppNewFolderTest : public AppTreeInputTest
{
protected:
    // Opens New Folder from the menu of `row`, types `name` and presses OK;
    // gives what the name's edit showed then.
    std::string NewFolder(CTreeItem* row, const char* name)
    {
        person::RealModalLoops realLoops;
        person::ModalWatchdog watchdog(10);
        std::string shown;
        person::Then({
            person::WhenModal([&] {
                CWnd* dialog = person::ModalWindow();
                CWnd* edit = dialog ? dialog->GetDlgItem(IDC_FOLDER_NAME) : nullptr;
                if (!edit)
                    return;
                person::Click(edit, person::Middle(edit));
                person::Type(name);
                shown = Text(dialog, IDC_FOLDER_NAME);
                CWnd* ok = dialog->GetDlgItem(IDOK);
                person::Click(ok, person::Middle(ok));
            }),
        });
        RightClickRow(row, ID_TREE_NEW_FOLDER);
        PumpWaitingMessages();
        EXPECT_TRUE(watchdog.Closed().empty()) << "the dialog took no input";
        EXPECT_FALSE(person::ModalOpen());
        return shown;
    }
    // The names of the folders the tree file keeps.
    std::vector<std::string> SavedFolders()
    {
        std::vector<std::string> names;
        CTreeFileLists lists;
        EXPECT_EQ(ReadTreeFileAndConsistLlist(Tree()->TreeFilePath(), lists), TreeLoadResult::Loaded);
        for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext)
            if (n->node.bFolder)
                names.push_back(n->node.szName);
        return names;
    }
};

// A name its folder already has: the new folder is named as an added device
// would be, rather than closing the dialog and adding nothing.
TEST_F(AppNewFolderTest, ANameTheFolderAlreadyHasIsNumberedAsAddedDevicesAre)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSite());
    EXPECT_EQ(NewFolder(Tree()->m_pMyRoot, "Site A"), "Site A");
    CTreeItem* second = Tree()->ChildByText(Tree()->m_pMyRoot, "Site A(2)");
    ASSERT_NE(second, nullptr) << "a second folder was added";
    EXPECT_TRUE(second->m_lpNodeInfo->m_bFolder);
    EXPECT_EQ(NewFolder(Tree()->m_pMyRoot, "Site A"), "Site A");
    EXPECT_NE(Tree()->ChildByText(Tree()->m_pMyRoot, "Site A(3)"), nullptr);
    std::vector<std::string> saved = SavedFolders();
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<std::string> { "Site A", "Site A(2)", "Site A(3)" }));

    // A name that fills the file's 47 bytes keeps its number whole.
    const std::string full(47, 'L');
    EXPECT_EQ(NewFolder(Tree()->m_pMyRoot, full.c_str()), full);
    EXPECT_EQ(NewFolder(Tree()->m_pMyRoot, full.c_str()), full);
    EXPECT_NE(Tree()->ChildByText(Tree()->m_pMyRoot, full.c_str()), nullptr);
    EXPECT_NE(Tree()->ChildByText(Tree()->m_pMyRoot, (std::string(44, 'L') + "(2)").c_str()), nullptr);
}

// The name's edit takes what the file keeps: 47 bytes, whole characters.
TEST_F(AppNewFolderTest, TheNamesEditTakesWhatTheFileKeeps)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSite());
    std::string typed;
    for (int i = 0; i < 47; ++i)
        typed += "\xC3\xA9"; // é
    const std::string shown = NewFolder(Tree()->m_pMyRoot, typed.c_str());
    EXPECT_LE(shown.size(), 47u);
    EXPECT_EQ(shown, typed.substr(0, 46)) << "23 whole characters";
    ASSERT_NE(Tree()->ChildByText(Tree()->m_pMyRoot, shown.c_str()), nullptr) << "added as shown";
    const std::vector<std::string> saved = SavedFolders();
    EXPECT_NE(std::find(saved.begin(), saved.end(), shown), saved.end()) << "kept as shown";
}

} // namespace
