// A check box or radio button takes a click anywhere in its rectangle, as
// the desktop's own controls do: a page lays out "DHCP Enable" wider than
// its text, and a person clicks where the control is, not only on the box.
#include "platform/base/TestServices.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ResourceModule.h"
#include "tests/support/PersonInput.h"

#include <gtest/gtest.h>

namespace
{

enum : int {
    IDD_BUTTONS = 720,
    IDC_DHCP = 1301,
    IDC_FIXED,
    IDC_AUTOMATIC,
};

constexpr DWORD kStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
const DialogControl kButtons[] = {
    { IDC_DHCP, WC_BUTTON, "DHCP Enable", kStop | BS_AUTOCHECKBOX, 10, 10, 150, 10 },
    { IDC_FIXED, WC_BUTTON, "Fixed", kStop | WS_GROUP | BS_AUTORADIOBUTTON, 10, 30, 150, 10 },
    { IDC_AUTOMATIC, WC_BUTTON, "Automatic", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 10, 45, 150, 10 },
};
const DialogTemplate kDialogs[] = {
    { IDD_BUTTONS, "Buttons", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 70, kButtons },
};
const ResourceTables kTables { .moduleName = "ButtonClickTest", .dialogs = kDialogs };

class CButtonsDlg : public CDialog
{
public:
    CButtonsDlg()
        : CDialog(IDD_BUTTONS)
    {
    }
    int clicks = 0;

protected:
    void OnButton() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CButtonsDlg, CDialog)
ON_BN_CLICKED(IDC_DHCP, OnButton)
ON_BN_CLICKED(IDC_FIXED, OnButton)
ON_BN_CLICKED(IDC_AUTOMATIC, OnButton)
END_MESSAGE_MAP()

class ButtonClicks : public ::testing::Test
{
protected:
    CResourceScope m_resources { RegisterResourceModule(&kTables) };
};

// Near the right end of the control, far past its text.
CPoint FarEnd(CWnd* button)
{
    CRect rect;
    button->GetClientRect(&rect);
    return CPoint(rect.right - 4, rect.CenterPoint().y);
}

TEST_F(ButtonClicks, AClickPastTheTextTogglesTheCheckBoxAndSelectsTheRadioButton)
{
    CButtonsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_BUTTONS));
    dlg.CheckRadioButton(IDC_FIXED, IDC_AUTOMATIC, IDC_FIXED);
    CWnd* dhcp = dlg.GetDlgItem(IDC_DHCP);
    person::Click(dhcp, FarEnd(dhcp));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_DHCP), BST_CHECKED);
    person::Click(dhcp, FarEnd(dhcp));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_DHCP), BST_UNCHECKED);
    CWnd* automatic = dlg.GetDlgItem(IDC_AUTOMATIC);
    person::Click(automatic, FarEnd(automatic));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_AUTOMATIC), BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_FIXED), BST_UNCHECKED);
    EXPECT_EQ(dlg.clicks, 3);
    dlg.DestroyWindow();
}

} // namespace
