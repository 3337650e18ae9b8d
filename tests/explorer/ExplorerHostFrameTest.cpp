// The example host's window with the explorer pane, driven as a person uses
// it: the pane's add and edit commands open the library's add and edit
// dialog in the host, which frees what it is handed, and the library's
// boxes carry the host's name.
#include "examples/ExplorerHostFrame.h"
#include "explorer/MySuperGrid.h"
#include "resources/morrik/Resource.h"
#include "tests/explorer/ExplorerFixture.h"
#include "tests/platform/RecordingMenuChooser.h"
#include "tests/platform/ScriptedDialogRunner.h"

#include <cerrno>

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
        TreeFileLists lists;
        lists.nodes = { SavedDvr(1, "Gate", "SN1"), SavedDvr(2, "Depot", "SN2") };
        WriteTree(lists);
        ASSERT_TRUE(m_frame.CreateEx(
            0, "ExplorerHost", "Explorer host", WS_POPUP | WS_VISIBLE, 0, 0, 320, 440, nullptr, nullptr));
        ASSERT_NE(m_frame.Pane(), nullptr);
        m_grid = m_frame.Pane()->CurrentGrid();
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

    CHostFrame m_frame { HostOptions {} };
    CMySuperGrid* m_grid = nullptr;
};

TEST_F(ExplorerHostFrameTest, TheAddAndEditCommandsOpenTheirDialogInTheHost)
{
    // Edit: the row takes the new name, in the tree and in the file.
    {
        ScriptedDialogRunner runner = Typing("Front gate", nullptr);
        ScopedService<IModalDialogRunner> use(&runner);
        Command(Child(m_grid->m_pMyRoot, "Gate"), ID_POPUP_RENAME_OVEL);
    }
    ASSERT_NE(Child(m_grid->m_pMyRoot, "Front gate"), nullptr);
    bool saved = false;
    for (const FILE_NODE& node : ReadTree().nodes)
        saved = saved || std::strcmp(node.szName, "Front gate") == 0;
    EXPECT_TRUE(saved);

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

} // namespace
