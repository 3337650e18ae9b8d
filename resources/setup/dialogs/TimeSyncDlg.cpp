// The time synchronisation pane of the other-brand recorder's system page.
// The server location and the interval are kept, hidden.
#include "resources/setup/dialogs/DialogParts.h"

#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"

namespace
{

// Drop-down lists that only allow choosing from the list, with a vertical scroll bar.
constexpr uint32_t kList = kChild | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;

// The address and the mode sit at x 123 under the enable box. The location list and the interval
// edit are built from bare WS_CHILD rather than kList or kEdit and are placed at x 215 beside
// them. UDS_NOTHOUSANDS keeps separators out of the number the spin box writes into its buddy.
const DialogControl kTimeSync[] = {
    { IDC_NTP_ENABLE, WC_BUTTON, "Enable network time server", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 8, 8,
        130, 10 },
    { IDC_STATIC, WC_STATIC, "IP address", kChild, 8, 26, 60, 8 },
    { IDC_NTP_ADDRESS, WC_IPADDRESS, "", kEdit, 123, 24, 90, 13 },
    { IDC_STATIC, WC_STATIC, "Synchronize between DVR's", kChild, 8, 44, 114, 8 },
    { IDC_NTP_MODE, WC_COMBOBOX, "", kList, 123, 42, 70, 60 },
    { IDC_NTP_LOCATION, WC_COMBOBOX, "", WS_CHILD | CBS_DROPDOWNLIST, 215, 42, 70, 60 },
    { IDC_NTP_INTERVAL, WC_EDIT, "", WS_CHILD | WS_BORDER | ES_NUMBER, 215, 24, 50, 13 },
    { IDC_NTP_INTERVAL_SPIN, UPDOWN_CLASS, "", WS_CHILD | UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 265, 24, 10,
        13 },
};

// A 300 by 62 child pane with no title, hosted in the system page.
const DialogTemplate kTemplates[] = {
    { IDD_TIME_SYNC, "", WS_CHILD, 0, 0, 300, 62, kTimeSync },
};

} // namespace

const std::span<const DialogTemplate> kTimeSyncDlgTemplates = kTemplates;
