/*
 * Drives the running program only through clicks and keys at positions of its windows. A login
 * runs through LoginToDevice: the simulated profile is built, ShapeDevice may change it, the
 * device is added, DeviceAdded runs, then the responder and the program start. After that,
 * EnterPassword picks the tree row and types the password before Login is clicked. OpenPage,
 * ClickTab and TabRect reach a page through its tab. Each input helper pumps waiting messages
 * afterwards, so the next step sees the outcome of the click.
 */
#include "AppPersonFixture.h"

#include "app/LoginBar.h"
#include "device/CurrentDevice.h"
#include "devtree/MySuperGrid.h"
#include "tests/support/RecordingMenuChooser.h"

#include <QAbstractItemView>
#include <QComboBox>

void AppPersonTest::LoginToRecorder(int recorderClass)
{
    LoginToDevice(4, recorderClass);
}

void AppPersonTest::LoginToDevice(uint32_t family, int recorderClass)
{
    sim::DeviceProfile profile = DvrProfile(kRecorder, family, recorderClass);
    // ShapeDevice comes before AddDevice so that a subclass's changes are in the device that gets
    // added.
    ShapeDevice(profile);
    m_recorder = AddDevice(profile, "admin");
    DeviceAdded();
    // The tree shows the recorder family only: a camera is reached as a
    // record of "My DVR".
    if (family != 4)
        WriteTree({ Record(m_recorder, "Camera") });
    ASSERT_TRUE(m_responder.Start());
    ASSERT_TRUE(Start());
    WaitQuiet();
    ASSERT_NO_FATAL_FAILURE(EnterPassword());
    // This build's tree holds recorders only, so its selection says family
    // 4; a camera gets its own family as the camera trees would give it.
    if (family != 4)
        g_CurrentDevice.dwFamily = family;
    ClickControl(View(), IDC_LOGIN);
    // The sheet counts as open only once it also has a window handle.
    ASSERT_TRUE(WaitFor([this] { return View()->HasSheet() && Sheet() && Sheet()->GetSafeHwnd(); }))
        << "the sheet opens after the login";
    PumpWaitingMessages();
}

void AppPersonTest::EnterPassword()
{
    CTreeItem* node = FindByAddress(Tree()->m_pLocalRoot, kRecorder);
    // For a camera the row was written under "My DVR", so the local root may not hold it.
    if (!node)
        node = FindByAddress(Tree()->m_pMyRoot, kRecorder);
    ASSERT_NE(node, nullptr) << "the recorder was found";
    const int row = Tree()->RowOfNode(node);
    ASSERT_GE(row, 0) << "its row is shown";
    person::Click(Tree(), LabelPoint(node));
    PumpWaitingMessages();
    ClickControl(View(), IDC_PASSWORD);
    person::Type("admin");
}

CPoint AppPersonTest::LabelPoint(CTreeItem* node) const
{
    CRect label;
    Tree()->GetItemRect(Tree()->RowOfNode(node), &label, LVIR_LABEL);
    // For example, a label spanning x 40..200 and y 100..120 gives (50, 110).
    return CPoint(label.left + 10, label.CenterPoint().y);
}

void AppPersonTest::ClickControl(CWnd* parent, int id)
{
    CWnd* control = parent->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << id;
    person::Click(control, person::Middle(control));
    PumpWaitingMessages();
}

void AppPersonTest::TypeInto(CWnd* parent, int id, const char* text)
{
    ClickControl(parent, id);
    // Home then Shift+End selects all the edit holds, so the typed text replaces it.
    person::Key(Qt::Key_Home);
    person::Key(Qt::Key_End, Qt::ShiftModifier);
    person::Type(text);
    PumpWaitingMessages();
}

void AppPersonTest::PickEntry(CWnd* parent, int id, int index)
{
    auto* combo = qobject_cast<QComboBox*>(parent->GetDlgItem(id)->GetWidget());
    ASSERT_NE(combo, nullptr);
    person::ClickWidget(combo);
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list && list->isVisible()) << "the list opens";
    const QModelIndex entry = list->model()->index(index, combo->modelColumn());
    person::ClickWidget(list->viewport(), list->visualRect(entry).center());
    PumpWaitingMessages();
    // Confirms that the click on the entry, not just the opening click, changed the selection.
    ASSERT_EQ(combo->currentIndex(), index);
}

void AppPersonTest::ClickListRow(CWnd* parent, int id, int index)
{
    auto* list = qobject_cast<QAbstractItemView*>(parent->GetDlgItem(id)->GetWidget());
    ASSERT_NE(list, nullptr);
    const QModelIndex row = list->model()->index(index, 0);
    person::ClickWidget(list->viewport(), list->visualRect(row).center());
    PumpWaitingMessages();
}

CRect AppPersonTest::TabRect(int index) const
{
    CRect rect;
    if (Tabs())
        Tabs()->GetItemRect(index, &rect);
    return rect;
}

void AppPersonTest::ClickTab(int index)
{
    const CRect rect = TabRect(index);
    // An empty rectangle means the tab is not shown, so no click goes out.
    ASSERT_FALSE(rect.IsRectEmpty()) << "tab " << index << " shows";
    person::Click(Tabs(), rect.CenterPoint());
    PumpWaitingMessages();
}

CConfigPage* AppPersonTest::OpenPage(SheetSlot slot)
{
    CConfigPage* page = View()->GetPage(slot);
    if (!page)
        return nullptr;
    ClickTab(Sheet()->GetPageIndex(page));
    // Null when the click did not make the page the active one.
    return Sheet()->GetActivePage() == page ? page : nullptr;
}

std::vector<UINT> AppPersonTest::RightClickRow(CTreeItem* node, UINT command)
{
    RecordingMenuChooser chooser;
    chooser.choice = command;
    // For this scope the menu opened by the right-click is answered by the chooser, which records
    // the entries that were enabled.
    ScopedService<IPopupMenuChooser> use(&chooser);
    const int row = Tree()->RowOfNode(node);
    EXPECT_GE(row, 0);
    // The left click first selects the row, so the menu is for that row.
    person::Click(Tree(), LabelPoint(node));
    PumpWaitingMessages();
    person::Click(Tree(), LabelPoint(node), Qt::RightButton);
    PumpWaitingMessages();
    return chooser.enabled;
}
