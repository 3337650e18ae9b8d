// The relay time table of family 0's one relay output.
#include "platform/ui/DateTimeCtrl.h"
#include "resources/setup/dialogs/DialogParts.h"

namespace
{

// Date pickers with a border; DTS_TIMEFORMAT makes them show a time with an up-down control
// instead of a drop-down calendar.
constexpr uint32_t kPicker = kChild | WS_TABSTOP | WS_BORDER | DTS_TIMEFORMAT;
// Plain auto check boxes, one for each trigger and period.
constexpr uint32_t kCheck = kButton | BS_AUTOCHECKBOX;

// The five periods are columns at x = 82 + 60 × (period − 1), so period 5 is at 322. Each period's
// number label sits 24 to the right of its column, at 106 for period 1. In every column the start
// picker (y 19) is created disabled, so only the end picker (y 34) can be edited. Below them,
// seven trigger rows step 12 down from y 76: motion detection on channels 1 to 4, sensor inputs 1
// and 2, and Manual. That gives 7 × 5 = 35 check boxes, each at its column's x. Row labels start
// at x 6 or 8 with widths 76 or 74, so each ends at 82, where the first box begins. Every Relay
// Output column label reads 1, for the one output. The group box spans y 52 to 166, with OK and
// Cancel below at 174. OK is created disabled and cannot be clicked until the dialog's code
// enables it.
const DialogControl kRelayTable[] = {
    { IDC_STATIC, WC_STATIC, "Time Table", kChild, 5, 8, 60, 10 },
    { IDC_STATIC, WC_STATIC, "1", kChild, 106, 8, 10, 10 },
    { IDC_SCHEDULE_START1, DATETIMEPICK_CLASS, "", kPicker | WS_DISABLED, 82, 19, 56, 13 },
    { IDC_SCHEDULE_END1, DATETIMEPICK_CLASS, "", kPicker, 82, 34, 56, 13 },
    { IDC_STATIC, WC_STATIC, "2", kChild, 166, 8, 10, 10 },
    { IDC_SCHEDULE_START2, DATETIMEPICK_CLASS, "", kPicker | WS_DISABLED, 142, 19, 56, 13 },
    { IDC_SCHEDULE_END2, DATETIMEPICK_CLASS, "", kPicker, 142, 34, 56, 13 },
    { IDC_STATIC, WC_STATIC, "3", kChild, 226, 8, 10, 10 },
    { IDC_SCHEDULE_START3, DATETIMEPICK_CLASS, "", kPicker | WS_DISABLED, 202, 19, 56, 13 },
    { IDC_SCHEDULE_END3, DATETIMEPICK_CLASS, "", kPicker, 202, 34, 56, 13 },
    { IDC_STATIC, WC_STATIC, "4", kChild, 286, 8, 10, 10 },
    { IDC_SCHEDULE_START4, DATETIMEPICK_CLASS, "", kPicker | WS_DISABLED, 262, 19, 56, 13 },
    { IDC_SCHEDULE_END4, DATETIMEPICK_CLASS, "", kPicker, 262, 34, 56, 13 },
    { IDC_STATIC, WC_STATIC, "5", kChild, 346, 8, 10, 10 },
    { IDC_SCHEDULE_START5, DATETIMEPICK_CLASS, "", kPicker | WS_DISABLED, 322, 19, 56, 13 },
    { IDC_SCHEDULE_END5, DATETIMEPICK_CLASS, "", kPicker, 322, 34, 56, 13 },
    { IDC_STATIC, WC_BUTTON, "Relay Output Trigger", kChild | BS_GROUPBOX, 3, 52, 386, 114 },
    { IDC_STATIC, WC_STATIC, "Relay Output", kChild, 8, 64, 70, 10 },
    { IDC_STATIC, WC_STATIC, "1", kChild, 84, 64, 8, 10 },
    { IDC_STATIC, WC_STATIC, "1", kChild, 144, 64, 8, 10 },
    { IDC_STATIC, WC_STATIC, "1", kChild, 204, 64, 8, 10 },
    { IDC_STATIC, WC_STATIC, "1", kChild, 264, 64, 8, 10 },
    { IDC_STATIC, WC_STATIC, "1", kChild, 324, 64, 8, 10 },
    { IDC_STATIC, WC_STATIC, "Motion Detect CH1", kChild, 6, 76, 76, 10 },
    { IDC_RELAY_MD1_P1_R1, WC_BUTTON, "", kCheck, 82, 76, 10, 10 },
    { IDC_RELAY_MD1_P2_R1, WC_BUTTON, "", kCheck, 142, 76, 10, 10 },
    { IDC_RELAY_MD1_P3_R1, WC_BUTTON, "", kCheck, 202, 76, 10, 10 },
    { IDC_RELAY_MD1_P4_R1, WC_BUTTON, "", kCheck, 262, 76, 10, 10 },
    { IDC_RELAY_MD1_P5_R1, WC_BUTTON, "", kCheck, 322, 76, 10, 10 },
    { IDC_STATIC, WC_STATIC, "Motion Detect CH2", kChild, 6, 88, 76, 10 },
    { IDC_RELAY_MD2_P1_R1, WC_BUTTON, "", kCheck, 82, 88, 10, 10 },
    { IDC_RELAY_MD2_P2_R1, WC_BUTTON, "", kCheck, 142, 88, 10, 10 },
    { IDC_RELAY_MD2_P3_R1, WC_BUTTON, "", kCheck, 202, 88, 10, 10 },
    { IDC_RELAY_MD2_P4_R1, WC_BUTTON, "", kCheck, 262, 88, 10, 10 },
    { IDC_RELAY_MD2_P5_R1, WC_BUTTON, "", kCheck, 322, 88, 10, 10 },
    { IDC_STATIC, WC_STATIC, "Motion Detect CH3", kChild, 6, 100, 76, 10 },
    { IDC_RELAY_MD3_P1_R1, WC_BUTTON, "", kCheck, 82, 100, 10, 10 },
    { IDC_RELAY_MD3_P2_R1, WC_BUTTON, "", kCheck, 142, 100, 10, 10 },
    { IDC_RELAY_MD3_P3_R1, WC_BUTTON, "", kCheck, 202, 100, 10, 10 },
    { IDC_RELAY_MD3_P4_R1, WC_BUTTON, "", kCheck, 262, 100, 10, 10 },
    { IDC_RELAY_MD3_P5_R1, WC_BUTTON, "", kCheck, 322, 100, 10, 10 },
    { IDC_STATIC, WC_STATIC, "Motion Detect CH4", kChild, 6, 112, 76, 10 },
    { IDC_RELAY_MD4_P1_R1, WC_BUTTON, "", kCheck, 82, 112, 10, 10 },
    { IDC_RELAY_MD4_P2_R1, WC_BUTTON, "", kCheck, 142, 112, 10, 10 },
    { IDC_RELAY_MD4_P3_R1, WC_BUTTON, "", kCheck, 202, 112, 10, 10 },
    { IDC_RELAY_MD4_P4_R1, WC_BUTTON, "", kCheck, 262, 112, 10, 10 },
    { IDC_RELAY_MD4_P5_R1, WC_BUTTON, "", kCheck, 322, 112, 10, 10 },
    { IDC_STATIC, WC_STATIC, "Sensor Input1", kChild, 8, 124, 74, 10 },
    { IDC_RELAY_S1_P1_R1, WC_BUTTON, "", kCheck, 82, 124, 10, 10 },
    { IDC_RELAY_S1_P2_R1, WC_BUTTON, "", kCheck, 142, 124, 10, 10 },
    { IDC_RELAY_S1_P3_R1, WC_BUTTON, "", kCheck, 202, 124, 10, 10 },
    { IDC_RELAY_S1_P4_R1, WC_BUTTON, "", kCheck, 262, 124, 10, 10 },
    { IDC_RELAY_S1_P5_R1, WC_BUTTON, "", kCheck, 322, 124, 10, 10 },
    { IDC_STATIC, WC_STATIC, "Sensor Input2", kChild, 8, 136, 74, 10 },
    { IDC_RELAY_S2_P1_R1, WC_BUTTON, "", kCheck, 82, 136, 10, 10 },
    { IDC_RELAY_S2_P2_R1, WC_BUTTON, "", kCheck, 142, 136, 10, 10 },
    { IDC_RELAY_S2_P3_R1, WC_BUTTON, "", kCheck, 202, 136, 10, 10 },
    { IDC_RELAY_S2_P4_R1, WC_BUTTON, "", kCheck, 262, 136, 10, 10 },
    { IDC_RELAY_S2_P5_R1, WC_BUTTON, "", kCheck, 322, 136, 10, 10 },
    { IDC_STATIC, WC_STATIC, "Manual", kChild, 8, 148, 74, 10 },
    { IDC_RELAY_MANUAL_P1_R1, WC_BUTTON, "", kCheck, 82, 148, 10, 10 },
    { IDC_RELAY_MANUAL_P2_R1, WC_BUTTON, "", kCheck, 142, 148, 10, 10 },
    { IDC_RELAY_MANUAL_P3_R1, WC_BUTTON, "", kCheck, 202, 148, 10, 10 },
    { IDC_RELAY_MANUAL_P4_R1, WC_BUTTON, "", kCheck, 262, 148, 10, 10 },
    { IDC_RELAY_MANUAL_P5_R1, WC_BUTTON, "", kCheck, 322, 148, 10, 10 },
    { IDOK, WC_BUTTON, "OK", kOk | WS_DISABLED, 280, 174, 50, 14 },
    { IDCANCEL, WC_BUTTON, "Cancel", kButton, 336, 174, 50, 14 },
};

// A modal dialog 392 by 196, just wide enough for the group box's right edge at 3 + 386 = 389.
const DialogTemplate kTemplates[] = {
    { IDD_RELAY_TABLE2, "Relay", kModal, 0, 0, 392, 196, kRelayTable },
};

} // namespace

// Exported as a one-entry span.
const std::span<const DialogTemplate> kRelayTableDlg2Templates = kTemplates;
