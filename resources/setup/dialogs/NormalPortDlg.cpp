// The network page's ports outside firewall mode: two, or three on a recorder.
#include "resources/setup/dialogs/DialogParts.h"

namespace
{

// The network page's port dialogs; the labels of 1217 and 1216 follow the
// device family when the dialog starts.
const DialogControl kNormalPort[] = {
    { IDC_MONITOR_PORT_LABEL, WC_STATIC, "Monitor Port", kChild, 7, 9, 68, 8 },
    { IDC_NORMAL_MONITOR_PORT, WC_EDIT, "", kPortEdit, 77, 7, 55, 14 },
    { IDC_PLAYBACK_PORT_LABEL, WC_STATIC, "Playback Port", kChild, 7, 27, 68, 8 },
    { IDC_NORMAL_PLAYBACK_PORT, WC_EDIT, "", kPortEdit, 77, 25, 55, 14 },
    { IDC_PORT_DEFAULT, WC_BUTTON, "Default", kButton, 137, 7, 50, 14 },
    { IDOK, WC_BUTTON, "OK", kOk, 82, 46, 50, 14 },
    { IDCANCEL, WC_BUTTON, "Cancel", kButton, 137, 46, 50, 14 },
};

// Same as the two-port table plus a Transparent Port row at y 43. To make room for it, OK and
// Cancel move down by 18, from 46 to 64. The Default button stays beside the first port.
const DialogControl kNormalPortEx[] = {
    { IDC_MONITOR_PORT_LABEL, WC_STATIC, "Monitor Port", kChild, 7, 9, 68, 8 },
    { IDC_NORMAL_MONITOR_PORT, WC_EDIT, "", kPortEdit, 77, 7, 55, 14 },
    { IDC_PLAYBACK_PORT_LABEL, WC_STATIC, "Playback Port", kChild, 7, 27, 68, 8 },
    { IDC_NORMAL_PLAYBACK_PORT, WC_EDIT, "", kPortEdit, 77, 25, 55, 14 },
    { IDC_STATIC, WC_STATIC, "Transparent Port", kChild, 7, 45, 68, 8 },
    { IDC_TRANSPARENT_PORT, WC_EDIT, "", kPortEdit, 77, 43, 55, 14 },
    { IDC_PORT_DEFAULT, WC_BUTTON, "Default", kButton, 137, 7, 50, 14 },
    { IDOK, WC_BUTTON, "OK", kOk, 82, 64, 50, 14 },
    { IDCANCEL, WC_BUTTON, "Cancel", kButton, 137, 64, 50, 14 },
};

// Both templates share the caption "Normal" and differ by id. The three-port form is 84 high, 18
// more than the 66 of the two-port form, which matches the added row.
const DialogTemplate kTemplates[] = {
    { IDD_NORMAL_PORT, "Normal", kModal, 0, 0, 194, 66, kNormalPort },
    { IDD_NORMAL_PORT_EX, "Normal", kModal, 0, 0, 194, 84, kNormalPortEx },
};

} // namespace

// The span holds both templates, with the two-port form first.
const std::span<const DialogTemplate> kNormalPortDlgTemplates = kTemplates;
