// Tab and the selection keys as a person meets them: Tab goes round the tab
// stops of a window in their order, into a pane's controls, over an address
// control in one step, to a window that paints itself, and into a window
// that asks for Tab until it leaves one; a list selects one row on a plain
// click or key and the row that begins with what is typed.
#include "platform/base/TestServices.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ResourceModule.h"
#include "tests/support/PersonInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

enum : int {
    IDD_TABS = 700,
    IDD_TABS_PANE = 701,
    IDC_NAME = 1201,
    IDC_LABEL,
    IDC_ADDRESS,
    IDC_HIDDEN,
    IDC_OFF,
    IDC_OK_BUTTON,
    IDC_PANE_EDIT,
    IDC_PLAIN,
    IDC_WANTS_TAB,
};

constexpr DWORD kStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
const DialogControl kTabs[] = {
    { IDC_NAME, WC_EDIT, "Till", kStop | ES_AUTOHSCROLL, 10, 10, 60, 14 },
    { IDC_LABEL, WC_STATIC, "Address", WS_CHILD | WS_VISIBLE, 10, 30, 40, 10 },
    { IDC_ADDRESS, WC_IPADDRESS, "", kStop, 60, 28, 100, 14 },
    { IDC_HIDDEN, WC_EDIT, "", WS_CHILD | WS_TABSTOP, 10, 48, 60, 14 },
    { IDC_OFF, WC_BUTTON, "Off", kStop | WS_DISABLED, 80, 48, 40, 14 },
    { IDC_OK_BUTTON, WC_BUTTON, "OK", kStop, 130, 48, 40, 14 },
};
const DialogControl kPane[] = {
    { IDC_PANE_EDIT, WC_EDIT, "Shop", kStop | ES_AUTOHSCROLL, 5, 5, 60, 14 },
};
const DialogTemplate kDialogs[] = {
    { IDD_TABS, "Tabs", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 250, 160, kTabs },
    { IDD_TABS_PANE, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 30, kPane },
};
const ResourceTables kTables { .moduleName = "DialogKeysTest", .dialogs = kDialogs };

// A window that paints itself, as a grid or a tree does; one that asks
// for Tab keeps `kept` of them and leaves the next to the default handling.
class CCellsWnd : public CWnd
{
public:
    bool wantsTab = false;
    int kept = 0;
    std::vector<UINT> keys;

protected:
    UINT OnGetDlgCode() { return wantsTab ? DLGC_WANTTAB | DLGC_WANTARROWS : 0; }
    void OnKeyDown(UINT nChar, UINT, UINT)
    {
        keys.push_back(nChar);
        if (nChar == VK_TAB && kept > 0) {
            --kept;
            return;
        }
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCellsWnd, CWnd)
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class CTabsDlg : public CDialog
{
public:
    CTabsDlg()
        : CDialog(IDD_TABS)
    {
    }
    CDialog pane { IDD_TABS_PANE };
    CCellsWnd plain, wants;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // A pane and two windows of their own after the template's controls,
        // as a page makes its grid.
        pane.Create(IDD_TABS_PANE, this);
        pane.MoveWindow(10, 140, 150, 40);
        plain.CreateEx(0, nullptr, "", kStop, 170, 140, 60, 40, m_hWnd, HMENU(uintptr_t(IDC_PLAIN)));
        wants.CreateEx(0, nullptr, "", kStop, 240, 140, 60, 40, m_hWnd, HMENU(uintptr_t(IDC_WANTS_TAB)));
        return TRUE;
    }
};

class DialogKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(RegisterResourceModule(&kTables));
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }

    HINSTANCE m_previous = nullptr;
};

std::string Name(CWnd* wnd, CTabsDlg& dlg)
{
    if (!wnd)
        return "none";
    if (wnd == &dlg.plain)
        return "plain window";
    if (wnd == &dlg.wants)
        return "window asking for Tab";
    switch (wnd->GetDlgCtrlID()) {
    case IDC_NAME:
        return "name";
    case IDC_ADDRESS:
        return "address";
    case IDC_OK_BUTTON:
        return "OK";
    case IDC_PANE_EDIT:
        return "pane's edit";
    default:
        return "control " + std::to_string(wnd->GetDlgCtrlID());
    }
}

TEST_F(DialogKeys, TabGoesRoundTheTabStopsInTheirOrder)
{
    CTabsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TABS));
    dlg.wants.wantsTab = true;
    dlg.wants.kept = 1;
    person::Click(dlg.GetDlgItem(IDC_NAME), person::Middle(dlg.GetDlgItem(IDC_NAME)));
    ASSERT_EQ(Name(CWnd::GetFocus(), dlg), "name");
    const struct {
        bool back;
        const char* focus;
    } steps[] = {
        // The label, the hidden edit and the disabled button are no stops;
        // the address is one, whatever part of it has the caret.
        { false, "address" },
        { false, "OK" },
        { false, "pane's edit" },
        { false, "plain window" },
        { false, "window asking for Tab" },
        { false, "window asking for Tab" }, // it keeps this one
        { false, "name" }, // and leaves this one: round to the first
        { true, "window asking for Tab" },
        { true, "plain window" },
        { true, "pane's edit" },
        { true, "OK" },
        { true, "address" },
        { true, "name" },
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        person::Key(steps[i].back ? Qt::Key_Backtab : Qt::Key_Tab,
            steps[i].back ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_EQ(Name(CWnd::GetFocus(), dlg), steps[i].focus) << "step " << i;
    }
    auto tabs = [](const std::vector<UINT>& keys) { return std::count(keys.begin(), keys.end(), VK_TAB); };
    EXPECT_EQ(tabs(dlg.wants.keys), 3) << "the Tabs it asked for";
    EXPECT_EQ(tabs(dlg.plain.keys), 0) << "a window that does not ask gets no Tab";
    dlg.DestroyWindow();
}

// What is typed after Tab replaces what the control held.
TEST_F(DialogKeys, TabSelectsTheTextOfTheControlItReaches)
{
    CTabsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TABS));
    dlg.SetDlgItemText(IDC_ADDRESS, "10.20.30.40");
    person::Click(dlg.GetDlgItem(IDC_NAME), person::Middle(dlg.GetDlgItem(IDC_NAME)));
    person::Key(Qt::Key_Tab);
    person::Type("192.168.1.20");
    person::Key(Qt::Key_Tab);
    person::Key(Qt::Key_Tab);
    person::Type("Dock");
    CString address, pane;
    dlg.GetDlgItemText(IDC_ADDRESS, address);
    dlg.pane.GetDlgItemText(IDC_PANE_EDIT, pane);
    EXPECT_EQ(address, CString("192.168.1.20"));
    EXPECT_EQ(pane, CString("Dock"));
    dlg.DestroyWindow();
}

class ListSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(
            0, nullptr, "Host", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300, 260, nullptr, nullptr));
        ASSERT_TRUE(m_list.Create(kStop | WS_BORDER | LVS_REPORT, CRect(5, 5, 280, 240), &m_host, 1));
        m_list.InsertColumn(0, "Name", LVCFMT_LEFT, 200);
        for (const char* name : { "Gate", "Door", "Till", "Tower", "Shop", "Dock" })
            m_list.InsertItem(m_list.GetItemCount(), name);
        person::Settle();
    }
    void TearDown() override { m_host.DestroyWindow(); }
    std::vector<int> Selected() const
    {
        std::vector<int> rows;
        for (int i = 0; i < m_list.GetItemCount(); ++i)
            if (m_list.GetItemState(i, LVIS_SELECTED))
                rows.push_back(i);
        return rows;
    }
    void ClickRow(int row, Qt::KeyboardModifiers modifiers)
    {
        CRect rect;
        ASSERT_TRUE(m_list.GetItemRect(row, &rect, LVIR_BOUNDS));
        person::Click(&m_list, CPoint(rect.left + 20, rect.CenterPoint().y), Qt::LeftButton, modifiers);
    }

    ManualClock m_clock;
    ScopedService<IClock> m_useClock { &m_clock };
    CWnd m_host;
    CListCtrl m_list;
};

TEST_F(ListSelection, AClickOrAKeySelectsOneRowAndCtrlOrShiftAddRows)
{
    enum Act { Click, Key, Type };
    const struct {
        const char* name;
        Act act;
        int row; // clicked
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        const char* typed;
        std::vector<int> selected;
    } steps[] = {
        { "a click", Click, 1, Qt::NoModifier, {}, "", { 1 } },
        { "a click on another row", Click, 3, Qt::NoModifier, {}, "", { 3 } },
        { "Ctrl with a click", Click, 0, Qt::ControlModifier, {}, "", { 0, 3 } },
        { "Ctrl with a click on a selected row", Click, 3, Qt::ControlModifier, {}, "", { 0 } },
        { "Shift with a click", Click, 1, Qt::ShiftModifier, {}, "", { 1, 2, 3 } }, // from the focused row
        { "End", Key, 0, Qt::NoModifier, Qt::Key_End, "", { 5 } },
        { "Home", Key, 0, Qt::NoModifier, Qt::Key_Home, "", { 0 } },
        { "Down", Key, 0, Qt::NoModifier, Qt::Key_Down, "", { 1 } },
        { "Page Down", Key, 0, Qt::NoModifier, Qt::Key_PageDown, "", { 5 } },
        { "Page Up", Key, 0, Qt::NoModifier, Qt::Key_PageUp, "", { 0 } },
        { "a typed letter", Type, 0, Qt::NoModifier, {}, "t", { 2 } },
        { "the same letter again", Type, 0, Qt::NoModifier, {}, "t", { 3 } },
        { "a typed beginning", Type, 0, Qt::NoModifier, {}, "do", { 5 } }, // from the focused row on
        { "another", Type, 0, Qt::NoModifier, {}, "g", { 0 } }, // round the end
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        switch (step.act) {
        case Click:
            ClickRow(step.row, step.modifiers);
            break;
        case Key:
            person::Key(step.key, step.modifiers);
            break;
        case Type:
            // After a pause what is typed is a new beginning.
            m_clock.Advance(2000);
            person::Type(step.typed);
            break;
        }
        EXPECT_EQ(Selected(), step.selected);
    }
}

} // namespace
