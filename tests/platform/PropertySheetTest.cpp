/*
 * Checks that a property sheet made as a child window builds its tab row and pages from dialog
 * templates held in a registered resource module, and creates each page's window only when that
 * page is first shown. SetUp points the resource handle at that module before anything is created,
 * and TearDown puts the earlier handle back. The two pages count their activations, leave attempts
 * and applies, so each test can check which hooks ran and in what order. A scripted message-box
 * presenter is installed as a scoped service, so a failed validation records a box instead of
 * waiting for a person. Tabs are picked by clicking them and then pumping the waiting messages.
 */
#include "platform/ui/PropertySheet.h"
#include "platform/base/TestServices.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ResourceModule.h"
#include "tests/support/PersonInput.h"

#include <gtest/gtest.h>

namespace
{

// IDC_VALUE is used on both pages; each page finds its controls inside its own window.
enum : int { IDD_PAGE_A = 600, IDD_PAGE_B = 601, IDC_VALUE = 1100, IDC_APPLY = 1271 };

// Page A's edit box is the one DoDataExchange binds, and its Apply button reaches OnButtonApply
// through the message map.
const DialogControl kPageA[] = {
    { IDC_VALUE, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 14 },
    { IDC_APPLY, WC_BUTTON, "Apply", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 40, 50, 14 },
};
const DialogControl kPageB[] = {
    { IDC_VALUE, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, 20, 60, 14 },
};
// The captions become the tab texts; the first test reads "Network" back from tab 1.
const DialogTemplate kDialogs[] = {
    { IDD_PAGE_A, "System", WS_CHILD | WS_DISABLED | WS_CAPTION, 0, 0, 200, 120, kPageA },
    { IDD_PAGE_B, "Network", WS_CHILD | WS_DISABLED | WS_CAPTION, 0, 0, 180, 140, kPageB },
};
const ResourceTables kTables { .moduleName = "SheetTest", .dialogs = kDialogs };

// A page that keeps a number and counts its activations.
class CCountingPage : public CPropertyPage
{
public:
    explicit CCountingPage(UINT id)
        : CPropertyPage(id)
    {
    }
    BOOL OnSetActive() override
    {
        ++activations;
        return CPropertyPage::OnSetActive();
    }
    // The leave is counted before allowLeave is checked, so a refused leave still counts. Because
    // of the &&, the base class's validation is skipped when allowLeave is false.
    BOOL OnKillActive() override
    {
        ++kills;
        return allowLeave && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        ++applies;
        return CPropertyPage::OnApply();
    }
    // The modified flag is cleared before OnApply runs; the third test expects one apply and an
    // unmodified page after the button is clicked.
    void OnButtonApply()
    {
        SetModified(FALSE);
        OnApply();
    }
    int value = 5;
    bool allowLeave = true;
    int activations = 0, kills = 0, applies = 0;

protected:
    // DDV_MinMaxInt rejects values outside 0..9. When the user tries to leave, "12" fails and
    // records one box, while "3" passes and is stored in value.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_VALUE, value);
        DDV_MinMaxInt(pDX, value, 0, 9);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingPage, CPropertyPage)
ON_BN_CLICKED(IDC_APPLY, OnButtonApply)
END_MESSAGE_MAP()

class PropertySheets : public ::testing::Test
{
protected:
    // The order matters: the templates must be findable before Create, the view must exist to be
    // the sheet's parent, and the pages are added before the sheet creates its tabs.
    void SetUp() override
    {
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(RegisterResourceModule(&kTables));
        ASSERT_TRUE(
            m_view.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr));
        m_sheet.AddPage(&m_a);
        m_sheet.AddPage(&m_b);
        ASSERT_TRUE(m_sheet.Create(&m_view, WS_CHILD | WS_VISIBLE));
    }
    void TearDown() override
    {
        m_view.DestroyWindow();
        AfxSetResourceHandle(m_previous);
    }
    // Picks a tab as the user does.
    void ClickTab(int index)
    {
        CRect tab;
        // The tab's rectangle is taken in the tab control's own coordinates, which is also where
        // the click is aimed.
        ASSERT_TRUE(m_sheet.GetTabControl()->GetItemRect(index, &tab));
        person::Click(m_sheet.GetTabControl(), tab.CenterPoint());
        // Pumping the messages lets the selection change reach the sheet before the caller checks
        // the result.
        PumpWaitingMessages();
    }

    HINSTANCE m_previous = nullptr;
    ScriptedMessageBoxPresenter m_boxes;
    // This is declared after m_boxes, so the scope ends before the presenter it points to is
    // destroyed.
    ScopedService<IMessageBoxPresenter> m_boxScope { &m_boxes };
    CWnd m_view;
    CCountingPage m_a { IDD_PAGE_A };
    CCountingPage m_b { IDD_PAGE_B };
    // The sheet is declared after the pages, so it is destroyed before the pages it holds pointers
    // to.
    CPropertySheet m_sheet { "Configuration" };
};

TEST_F(PropertySheets, ChildSheetShowsTheFirstPageAndCreatesOthersWhenShown)
{
    EXPECT_EQ(m_sheet.GetParent(), &m_view);
    EXPECT_TRUE(m_sheet.GetStyle() & WS_CHILD);
    EXPECT_EQ(m_sheet.GetPageCount(), 2);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_EQ(m_sheet.GetActivePage(), &m_a);
    EXPECT_NE(m_a.m_hWnd, nullptr);
    // Page B has no window yet, because it has never been shown.
    EXPECT_EQ(m_b.m_hWnd, nullptr);
    EXPECT_EQ(m_a.activations, 1);
    EXPECT_EQ(m_a.GetParent(), &m_sheet);
    EXPECT_EQ(m_sheet.GetTabControl()->GetItemCount(), 2);
    TCITEM item {};
    char text[32];
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(m_sheet.GetTabControl()->GetItem(1, &item));
    EXPECT_STREQ(text, "Network");
    // The member's starting value of 5 reached the edit box when page A was first activated.
    EXPECT_EQ(m_a.GetDlgItemInt(IDC_VALUE), 5u);

    ClickTab(1);
    EXPECT_EQ(m_sheet.GetActivePage(), &m_b);
    EXPECT_EQ(m_a.kills, 1);
    EXPECT_NE(m_b.m_hWnd, nullptr);
    EXPECT_TRUE(m_b.IsWindowVisible());
    EXPECT_FALSE(m_a.IsWindowVisible());

    // Coming back reloads the controls from the members.
    m_a.value = 8;
    // Switching by pointer returns TRUE; reactivation runs the exchange again, so the control
    // shows 8.
    EXPECT_TRUE(m_sheet.SetActivePage(&m_a));
    EXPECT_EQ(m_a.activations, 2);
    EXPECT_EQ(m_a.GetDlgItemInt(IDC_VALUE), 8u);
}

TEST_F(PropertySheets, APageThatRefusesToBeLeftKeepsTheSheetOnIt)
{
    m_a.allowLeave = false;
    ClickTab(1);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    // The tab row's selection returns to 0 as well, so the row and the active page agree.
    EXPECT_EQ(m_sheet.GetTabControl()->GetCurSel(), 0);
    EXPECT_EQ(m_b.m_hWnd, nullptr);
    EXPECT_EQ(m_b.activations, 0);
    EXPECT_TRUE(m_a.IsWindowVisible());

    // A switch by index is refused too. The two kills count the click and this call.
    EXPECT_FALSE(m_sheet.SetActivePage(1));
    EXPECT_EQ(m_sheet.GetActivePage(), &m_a);
    EXPECT_EQ(m_a.kills, 2);

    // The default refusal: a value that fails validation.
    m_a.allowLeave = true;
    m_a.SetDlgItemText(IDC_VALUE, "12");
    ClickTab(1);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_EQ(m_boxes.Boxes().size(), 1u);
    m_a.SetDlgItemText(IDC_VALUE, "3");
    ClickTab(1);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    // A successful leave copies the edit text into the member.
    EXPECT_EQ(m_a.value, 3);
}

TEST_F(PropertySheets, PageButtonsReachThePageAndModifiedStateFollows)
{
    m_a.SetModified(TRUE);
    EXPECT_TRUE(m_a.IsPageModified());
    // BM_CLICK goes through the page's message map just as a real click would.
    m_a.SendDlgItemMessage(IDC_APPLY, BM_CLICK);
    EXPECT_EQ(m_a.applies, 1);
    EXPECT_FALSE(m_a.IsPageModified());

    // Pages deleted before the sheet leave it sound.
    m_sheet.RemovePage(&m_b);
    EXPECT_EQ(m_sheet.GetPageCount(), 1);
    // Removing a page also removes its tab.
    EXPECT_EQ(m_sheet.GetTabControl()->GetItemCount(), 1);
}

TEST_F(PropertySheets, PagesLieBelowTheTabRowsHoweverManyThereAre)
{
    // Narrow enough for one tab a row: two rows, the pages below both.
    m_view.MoveWindow(0, 0, 600, 500);
    // At 90 pixels wide only one tab fits in each row, so the two tabs wrap into two rows.
    m_sheet.GetTabControl()->MoveWindow(0, 0, 90, 400);
    EXPECT_EQ(m_sheet.GetTabControl()->GetRowCount(), 2);
    ClickTab(1);
    CRect second, page;
    m_sheet.GetTabControl()->GetItemRect(1, &second);
    m_b.GetWindowRect(&page);
    m_sheet.GetTabControl()->ScreenToClient(&page);
    // Created after the wrap, the page lies under the lowest row.
    CRect first;
    m_sheet.GetTabControl()->GetItemRect(0, &first);
    // The page's top must lie at or below the bottom of both rows, whichever row is lower.
    EXPECT_GE(page.top, std::max(first.bottom, second.bottom));
    // After tab 1 is selected, its row is the lower one.
    EXPECT_GT(second.top, first.top) << "the selected tab's row lies next to the pages";
}

// A single row too narrow for its tabs scrolls with arrows at its right end.
TEST(TabControl, ACrowdedRowShowsEveryTabOrScrollsByItsArrows)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "tabs", WS_POPUP | WS_VISIBLE, 0, 0, 460, 100, nullptr, nullptr));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(0, 0, 460, 60), &parent, 7));
    for (const char* name : { "Weekday (day)", "Weekday (night)", "Weekend (day)", "Weekend (night)" })
        tabs.InsertItem(tabs.GetItemCount(), name);
    CRect last;
    ASSERT_TRUE(tabs.GetItemRect(3, &last));
    EXPECT_FALSE(last.IsRectEmpty());
    // All four texts fit across 460 pixels, so the row does not scroll yet.
    EXPECT_LE(last.right, 460) << "the texts give up some margin before the row scrolls";

    tabs.MoveWindow(0, 0, 200, 60);
    tabs.GetItemRect(3, &last);
    // At a width of 200 the last tab is either hidden or reaches past x=168.
    EXPECT_TRUE(last.IsRectEmpty() || last.right > 200 - 32) << "the last tab is out of sight";
    // The right arrow, clicked until the last tab shows, then the tab.
    for (int i = 0; i < 3; ++i)
        person::Click(&tabs, CPoint(200 - 8, tabs.GetRowCount() * 10 + 4));
    PumpWaitingMessages();
    ASSERT_TRUE(tabs.GetItemRect(3, &last));
    ASSERT_FALSE(last.IsRectEmpty());
    EXPECT_LE(last.right, 200 - 32);
    person::Click(&tabs, last.CenterPoint());
    PumpWaitingMessages();
    // Once the last tab has scrolled into sight, clicking it selects it.
    EXPECT_EQ(tabs.GetCurSel(), 3);
    parent.DestroyWindow();
}

} // namespace
