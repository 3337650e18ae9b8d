// The connectivity page's registration pane.
#include "resources/setup/dialogs/DialogParts.h"

#include "platform/ui/SpinButtonCtrl.h"

namespace
{

// The spin box at x 115 sits at the right end of the interval edit, which runs from 86 to 116. The
// status line starts with the not-registered text.
const DialogControl kRegServer[] = {
    { IDC_NET_REG_INTERVAL_LABEL, WC_STATIC, "Registration Interval", kChild, 3, 6, 82, 8 },
    { IDC_NET_REG_INTERVAL, WC_EDIT, "", kEdit | ES_NUMBER, 86, 3, 30, 14 },
    { IDC_NET_REG_SPIN, UPDOWN_CLASS, "", kChild, 115, 3, 11, 14 },
    { IDC_NET_REG_SEC, WC_STATIC, "(sec)", kChild, 130, 6, 30, 8 },
    { IDC_NET_REG_SERVER_LABEL, WC_STATIC, "Registration Server", kChild, 3, 25, 82, 8 },
    { IDC_NET_REG_SERVER, WC_EDIT, "", kEdit, 86, 23, 116, 12 },
    { IDC_NET_GROUP_ID_LABEL, WC_STATIC, "Group ID", kChild, 3, 44, 82, 8 },
    { IDC_NET_GROUP_ID, WC_EDIT, "", kEdit, 86, 41, 116, 12 },
    { IDC_NET_XDSL_STATUS, WC_STATIC, "Registration Status : Not registered.", kChild, 3, 63, 231, 8 },
};

// A child pane with no title and no border, built from plain WS_CHILD instead of the page style so
// it can sit inside the connectivity page.
const DialogTemplate kTemplates[] = {
    { IDD_REG_SERVER, "", WS_CHILD, 0, 0, 325, 246, kRegServer },
};

} // namespace

const std::span<const DialogTemplate> kRegServerDlgTemplates = kTemplates;
