#include "AppPersonFixture.h"

#include "app/LoginBar.h"
#include "devtree/MySuperGrid.h"
#include "platform/ui/Dialog.h"

void AppPersonTest::UseRealDialogs()
{
    InstallWidgetServices();
}

void AppPersonTest::LoginToRecorder(int recorderClass)
{
    m_recorder = AddDevice(DvrProfile(kRecorder, 4, recorderClass), "admin");
    ASSERT_TRUE(m_responder.Start());
    ASSERT_TRUE(Start());
    WaitQuiet();
    CTreeItem* node = FindByAddress(Tree()->m_pLocalRoot, kRecorder);
    ASSERT_NE(node, nullptr) << "the recorder was found";
    const int row = Tree()->RowOfNode(node);
    ASSERT_GE(row, 0) << "its row is shown";
    CRect label;
    Tree()->GetItemRect(row, &label, LVIR_LABEL);
    person::Click(Tree(), CPoint(label.left + 10, label.CenterPoint().y));
    PumpWaitingMessages();
    ClickControl(View(), IDC_PASSWORD);
    person::Type("admin");
    ClickControl(View(), IDC_LOGIN);
    ASSERT_TRUE(WaitFor([this] { return View()->HasSheet() && Sheet() && Sheet()->GetSafeHwnd(); }))
        << "the sheet opens after the login";
    PumpWaitingMessages();
}

void AppPersonTest::ClickControl(CWnd* parent, int id)
{
    CWnd* control = parent->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << id;
    person::Click(control, person::Middle(control));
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
    return Sheet()->GetActivePage() == page ? page : nullptr;
}
