/*
 * Edits the device's network settings: address, mask, gateway, three DNS servers and the
 * registration fields. Every control belongs to GROUP_IP, and each change handler marks that group
 * changed unless m_nQuiet is nonzero. Address fields pass through m_Ethernet, which decides
 * whether an edit counts. The registration server and group edits are usable only while the
 * interval list has a selection past its first item.
 */
#include "pages/NetworkPage.h"

#include "device/CurrentDevice.h"
#include "device/DeviceFamily.h"
#include "platform/base/Services.h"
#include "platform/ui/IpAddressCtrl.h"

BEGIN_MESSAGE_MAP(CNetworkPage, CConfigPage)
ON_NOTIFY_RANGE(IPN_FIELDCHANGED, IDC_NET_ADDRESS, IDC_NET_DNS3, OnAddressChanged)
ON_EN_CHANGE(IDC_NET_REG_SERVER, OnRegistrationChanged)
ON_EN_CHANGE(IDC_NET_GROUP_ID, OnRegistrationChanged)
ON_CBN_SELCHANGE(IDC_NET_REG_LIST, OnIntervalListChanged)
END_MESSAGE_MAP()

CNetworkPage::CNetworkPage(UINT nIDTemplate, SheetSlot slot)
    : CConfigPage(nIDTemplate, slot)
{
    DeclareGroupControls(GROUP_IP,
        { IDC_NET_ADDRESS, IDC_NET_MASK, IDC_NET_GATEWAY, IDC_NET_DNS1, IDC_NET_DNS2, IDC_NET_DNS3,
            IDC_NET_REG_LIST, IDC_NET_REG_INTERVAL, IDC_NET_REG_SPIN, IDC_NET_REG_SERVER, IDC_NET_GROUP_ID });
}

void CNetworkPage::EnableRegistration(BOOL bEnable)
{
    // A streaming server keeps its registration fields disabled.
    if (g_CurrentDevice.dwFamily == DEVICE_FAMILY_STREAM_SERVER)
        return;
    // Missing controls are skipped, so a template without these edits still works.
    for (int id : { IDC_NET_REG_SERVER, IDC_NET_GROUP_ID })
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(bEnable);
}

// Shows the message, then puts the caret in the offending edit with its whole text selected so it
// can be retyped. It returns FALSE so a validation routine can return this call directly.
BOOL CNetworkPage::RefusePort(int id, UINT message)
{
    AfxMessageBox(message);
    if (CWnd* edit = GetDlgItem(id)) {
        edit->SetFocus();
        edit->SendMessage(EM_SETSEL, 0, -1);
    }
    return FALSE;
}

void CNetworkPage::OnAddressChanged(UINT id, NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (m_nQuiet)
        return;
    // Only a person working the active page changes the address.
    if (id == IDC_NET_ADDRESS && GetSheet() && GetSheet()->GetActivePage() != this) {
        // An address change that arrives while another page is active is not a person's edit, so
        // the page's modified flag is cleared instead of being set.
        SetPageModified(FALSE);
        return;
    }
    if (m_Ethernet.OnFieldChanged(this, id))
        MarkGroupChanged(GROUP_IP);
}

void CNetworkPage::OnRegistrationChanged()
{
    if (!m_nQuiet)
        MarkGroupChanged(GROUP_IP);
}

void CNetworkPage::OnIntervalListChanged()
{
    // Index 0 disables the registration fields, and so does CB_ERR (-1) when nothing is selected.
    // For example, index 2 enables them.
    EnableRegistration(SendDlgItemMessage(IDC_NET_REG_LIST, CB_GETCURSEL) > 0);
    if (!m_nQuiet)
        MarkGroupChanged(GROUP_IP);
}
