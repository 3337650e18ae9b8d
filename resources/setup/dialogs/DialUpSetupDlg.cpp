// The connectivity page's dial-out pane; the script grid is made by the pane.
#include "resources/setup/dialogs/DialogParts.h"

#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"

namespace
{

// Bit for bit the same as kDropList, since kButton supplies the visible child and the tab stop.
constexpr uint32_t kList = kButton | CBS_DROPDOWNLIST | WS_VSCROLL;

// The password edit masks typed characters. The disconnect edit takes digits only, with its spin
// flush at 134 on its right. Script List at y 130 is the last control, and nothing in the template
// sits below it.
const DialogControl kDialUp[] = {
    { IDC_NET_XDSL_USER_LABEL, WC_STATIC, "User ID", kChild, 5, 5, 88, 8 },
    { IDC_NET_XDSL_USER, WC_EDIT, "", kEdit, 94, 3, 116, 12 },
    { IDC_NET_XDSL_PASSWORD_LABEL, WC_STATIC, "Password", kChild, 5, 20, 88, 8 },
    { IDC_NET_XDSL_PASSWORD, WC_EDIT, "", kEdit | ES_PASSWORD, 94, 18, 116, 12 },
    { IDC_STATIC, WC_STATIC, "Assigned IP", kChild, 5, 35, 88, 8 },
    { IDC_DIAL_ADDRESS, WC_IPADDRESS, "", kChild | WS_TABSTOP, 94, 33, 116, 12 },
    { IDC_STATIC, WC_STATIC, "Connect Number", kChild, 5, 50, 88, 8 },
    { IDC_DIAL_NUMBER, WC_EDIT, "", kEdit, 94, 48, 116, 12 },
    { IDC_STATIC, WC_STATIC, "Dial Prefix", kChild, 5, 65, 88, 8 },
    { IDC_DIAL_PREFIX, WC_COMBOBOX, "", kList, 94, 63, 50, 12 },
    { IDC_STATIC, WC_STATIC, "Disconnect Time(sec)", kChild, 5, 80, 88, 8 },
    { IDC_DIAL_DISCONNECT, WC_EDIT, "", kEdit | ES_NUMBER, 94, 78, 40, 12 },
    { IDC_DIAL_SPIN, UPDOWN_CLASS, "", kChild, 134, 78, 10, 12 },
    { IDC_STATIC, WC_STATIC, "Connection Script", kChild, 5, 95, 88, 8 },
    { IDC_DIAL_SCRIPT, WC_COMBOBOX, "", kList, 94, 93, 50, 12 },
    { IDC_STATIC, WC_STATIC, "Script List", kChild, 5, 130, 88, 8 },
};

// Plain WS_CHILD, the same bits as kPane: hidden at start and with no title bar.
const DialogTemplate kTemplates[] = {
    { IDD_DIALUP_SETUP, "", WS_CHILD, 0, 0, 325, 260, kDialUp },
};

} // namespace

const std::span<const DialogTemplate> kDialUpSetupDlgTemplates = kTemplates;
