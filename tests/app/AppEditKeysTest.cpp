// The keys a person edits with, in the running program: in the login bar's
// port and address fields and in the tree's rename edit, Delete, Backspace,
// Home, End, Shift with the arrows and Ctrl+A, C, X, V and Z do what they do
// in any edit (Delete came in as an invisible character); the rename edit
// opens with its text selected, so that a typed name replaces the old one;
// Delete in a grid opens no editor (and a column of choices keeps its own).
#include "AppPersonFixture.h"

#include "controls/GridCtrl.h"
#include "devtree/MySuperGrid.h"
#include "devtree/TreeFile.h"
#include "resources/setup/Resource.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>
#include <string>

namespace
{

class AppEditKeysTest : public AppPersonTest
{
protected:
    static QLineEdit* FocusedEdit() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    static std::string Shown()
    {
        QLineEdit* edit = FocusedEdit();
        return edit ? edit->text().toStdString() : "(no edit has the keyboard)";
    }

    // Edits the text of the edit that has the keyboard by keys, its old text
    // selected: what each step leaves there. The last step's text is "4040".
    static void EditByKeys()
    {
        const struct {
            const char* keys;
            std::function<void()> press;
            const char* shown;
        } steps[] = {
            { "typing", [] { person::Type("84056"); }, "84056" },
            { "Backspace", [] { person::Key(Qt::Key_Backspace); }, "8405" },
            { "Home, Delete",
                [] {
                    person::Key(Qt::Key_Home);
                    person::Key(Qt::Key_Delete);
                },
                "405" },
            { "End, Shift+Left, Ctrl+X",
                [] {
                    person::Key(Qt::Key_End);
                    person::Key(Qt::Key_Left, Qt::ShiftModifier);
                    person::Key(Qt::Key_X, Qt::ControlModifier);
                },
                "40" },
            { "Home, Ctrl+V",
                [] {
                    person::Key(Qt::Key_Home);
                    person::Key(Qt::Key_V, Qt::ControlModifier);
                },
                "540" },
            { "Ctrl+Z", [] { person::Key(Qt::Key_Z, Qt::ControlModifier); }, "40" },
            { "Ctrl+A, Ctrl+C, End, Ctrl+V",
                [] {
                    person::Key(Qt::Key_A, Qt::ControlModifier);
                    person::Key(Qt::Key_C, Qt::ControlModifier);
                    person::Key(Qt::Key_End);
                    person::Key(Qt::Key_V, Qt::ControlModifier);
                },
                "4040" },
        };
        for (const auto& step : steps) {
            step.press();
            PumpWaitingMessages();
            ASSERT_EQ(Shown(), step.shown) << "after " << step.keys;
        }
    }
};

TEST_F(AppEditKeysTest, TheLoginBarsFieldsTakeTheEditingKeys)
{
    m_recorder = AddDevice(DvrProfile(kRecorder), "admin");
    ASSERT_TRUE(m_responder.Start());
    ASSERT_TRUE(Start());
    WaitQuiet();
    ASSERT_NO_FATAL_FAILURE(EnterPassword());
    for (int id : { IDC_PORT, IDC_DEVICE_ADDRESS }) {
        SCOPED_TRACE(id == IDC_PORT ? "port" : "address");
        ClickControl(View(), id);
        ASSERT_EQ(FocusedEdit(), View()->GetDlgItem(id)->GetWidget());
        person::Key(Qt::Key_A, Qt::ControlModifier);
        EditByKeys();
    }
}

TEST_F(AppEditKeysTest, TheRenameEditTakesATypedNameAndTheEditingKeys)
{
    m_recorder = AddDevice(DvrProfile(kRecorder), "admin");
    WriteTree({ Record(m_recorder, "Till") });
    ASSERT_TRUE(m_responder.Start());
    ASSERT_TRUE(Start());
    WaitQuiet();
    CTreeItem* node = FindByAddress(Tree()->m_pMyRoot, kRecorder);
    ASSERT_NE(node, nullptr);

    // A click selects the row; a second one on its name opens the rename
    // once the double-click time is over.
    CRect label;
    Tree()->GetItemRect(Tree()->RowOfNode(node), &label, LVIR_LABEL);
    const CPoint name(label.left + 10, label.CenterPoint().y);
    person::Click(Tree(), name);
    PumpWaitingMessages();
    person::Click(Tree(), name);
    Advance(1000);
    ASSERT_NE(FocusedEdit(), nullptr) << "the rename edit opens";
    ASSERT_EQ(Shown(), "Till");

    EditByKeys();
    person::Key(Qt::Key_Return);
    PumpWaitingMessages();

    CTreeFileLists lists;
    ASSERT_EQ(ReadTreeFileAndConsistLlist(Tree()->TreeFilePath(), lists), TreeLoadResult::Loaded);
    std::string saved;
    for (const tagLinkedListNode* n = lists.m_pHead; n; n = n->pNext)
        if (n->node.item.dwIpAddress == kRecorder)
            saved = n->node.szName;
    EXPECT_EQ(saved, "4040");
}

TEST_F(AppEditKeysTest, DeleteInAGridOpensNoEditor)
{
    LoginToRecorder(2);
    CConfigPage* page = OpenPage(SLOT_DeviceDVR);
    ASSERT_NE(page, nullptr);
    auto* grid = static_cast<CGridCtrl*>(page->GetDlgItem(IDC_DEVICE_GRID));
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->GetRowCount(), 1) << "the recorder has serial ports";
    // The first port's first cell with a text that shows whole.
    CRect client, cell;
    grid->GetClientRect(&client);
    int column = 1;
    while (column < grid->GetColumnCount()
        && (grid->GetItemText(1, column).IsEmpty() || !grid->GetCellRect(1, column, &cell)
            || cell.right > client.right))
        ++column;
    ASSERT_LT(column, grid->GetColumnCount());
    person::Click(grid, cell.CenterPoint());
    PumpWaitingMessages();
    ASSERT_EQ(grid->GetDlgItem(IDC_GRID_INPLACE_EDITOR), nullptr) << "a first click opens no editor";
    const CString before = grid->GetItemText(1, column);
    person::Key(Qt::Key_Delete);
    PumpWaitingMessages();
    // The port's columns offer lists of choices, and an empty text is none
    // of them: the cell keeps its choice.
    EXPECT_EQ(grid->GetItemText(1, column), before);
    EXPECT_EQ(grid->GetDlgItem(IDC_GRID_INPLACE_EDITOR), nullptr) << "Delete opened the cell's editor";
}

} // namespace
