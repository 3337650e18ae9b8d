// Keys as the platform gives them: a key that edits or commands (Delete, the
// arrows, Escape, a Ctrl shortcut) reaches a window as WM_KEYDOWN and never as
// a character, whatever text Qt gives it; an edit that selects its text and
// then limits it keeps the selection, so that typing replaces the text; a
// control disabled while it holds the focus passes the focus to the next.
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ResourceModule.h"
#include "tests/support/PersonInput.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

namespace
{

enum : int { IDD_PANE = 600, IDC_FIRST = 1101, IDC_APPLY = 1102, IDC_OTHER = 1103 };

// A pane of a larger window, as a settings page is, with Apply its last
// control.
const DialogControl kPane[] = {
    { IDC_FIRST, WC_EDIT, "Till", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 60, 14 },
    { IDC_APPLY, WC_BUTTON, "Apply", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 30, 50, 14 },
};
const DialogTemplate kDialogs[] = {
    { IDD_PANE, "", WS_CHILD | WS_VISIBLE, 0, 0, 150, 60, kPane },
};
const ResourceTables kTables { .moduleName = "EditingKeysTest", .dialogs = kDialogs };

// A pane whose Apply disables itself, as a settings page's does.
class CPaneDlg : public CDialog
{
public:
    CPaneDlg()
        : CDialog(IDD_PANE)
    {
    }

protected:
    void OnApply() { GetDlgItem(IDC_APPLY)->EnableWindow(FALSE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaneDlg, CDialog)
ON_BN_CLICKED(IDC_APPLY, OnApply)
END_MESSAGE_MAP()

// A window that paints itself (as a grid does) and keeps the key messages
// it gets.
class CKeysWnd : public CWnd
{
public:
    std::vector<UINT> keys, chars;

protected:
    void OnKeyDown(UINT nChar, UINT, UINT) { keys.push_back(nChar); }
    void OnChar(UINT nChar, UINT, UINT) { chars.push_back(nChar); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeysWnd, CWnd)
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

// The pane in a window that has a button of its own after it.
class EditingKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(RegisterResourceModule(&kTables));
        ASSERT_TRUE(m_host.CreateEx(
            0, nullptr, "Host", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 400, 200, nullptr, nullptr));
        ASSERT_TRUE(m_pane.Create(IDD_PANE, &m_host));
        ASSERT_TRUE(m_other.Create(
            "Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 120, 90, 145), &m_host, IDC_OTHER));
        m_host.SetFocus();
        person::Settle();
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        AfxSetResourceHandle(m_previous);
    }
    CEdit* First() { return static_cast<CEdit*>(m_pane.GetDlgItem(IDC_FIRST)); }
    static CString Text(CWnd* wnd)
    {
        CString text;
        wnd->GetWindowText(text);
        return text;
    }

    HINSTANCE m_previous = nullptr;
    CWnd m_host;
    CPaneDlg m_pane;
    CButton m_other;
};

TEST_F(EditingKeys, ASelfPaintedWindowGetsCharactersOnlyForTypedText)
{
    // A window of its own, so that no dialog takes Return or Escape.
    CKeysWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Keys", WS_POPUP | WS_VISIBLE, 300, 300, 80, 40, nullptr, nullptr));
    wnd.SetFocus();
    person::Click(&wnd, person::Middle(&wnd));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        UINT vk;
        std::vector<UINT> chars;
    } cases[] = {
        { Qt::Key_Delete, Qt::NoModifier, VK_DELETE, {} },
        { Qt::Key_A, Qt::NoModifier, 'A', { 'a' } },
        { Qt::Key_Backspace, Qt::NoModifier, VK_BACK, { '\b' } },
        { Qt::Key_Return, Qt::NoModifier, VK_RETURN, { '\r' } },
        { Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE, {} },
        { Qt::Key_Left, Qt::NoModifier, VK_LEFT, {} },
        { Qt::Key_C, Qt::ControlModifier, 'C', {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vk);
        wnd.keys.clear();
        wnd.chars.clear();
        person::Key(c.key, c.modifiers);
        EXPECT_EQ(wnd.keys.back(), c.vk);
        EXPECT_EQ(wnd.chars, c.chars);
    }
    wnd.DestroyWindow();
}

TEST_F(EditingKeys, DeleteInAnEditDeletesAndATypedTextReplacesASelectionMadeBeforeTheLimit)
{
    CEdit* edit = First();
    // As an in-place edit opens: the text selected, then its limit.
    edit->SetFocus();
    edit->SetSel(0, -1);
    edit->LimitText(30);
    person::Type("Shopx");
    EXPECT_EQ(Text(edit), CString("Shopx"));
    person::Key(Qt::Key_Home);
    person::Key(Qt::Key_Delete);
    EXPECT_EQ(Text(edit), CString("hopx"));
    person::Key(Qt::Key_End);
    person::Key(Qt::Key_Backspace);
    EXPECT_EQ(Text(edit), CString("hop"));
}

// The focus stays in the pane, going round to its first control, as Tab
// would take it.
TEST_F(EditingKeys, AControlDisabledWithTheFocusPassesItToTheNextControl)
{
    CWnd* apply = m_pane.GetDlgItem(IDC_APPLY);
    First()->SetFocus();
    person::Key(Qt::Key_Tab);
    ASSERT_EQ(CWnd::GetFocus(), apply);
    person::Key(Qt::Key_Space);
    EXPECT_FALSE(apply->IsWindowEnabled()) << "Space pressed Apply";
    EXPECT_EQ(CWnd::GetFocus(), First());
    person::Key(Qt::Key_End);
    person::Type("7");
    EXPECT_EQ(Text(First()), CString("Till7"));
}

} // namespace
