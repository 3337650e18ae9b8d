// The day plan of one channel of a three-channel camera: five rows of
// times, recording settings, quality boxes and three trigger columns.
#include "platform/ui/DateTimeCtrl.h"
#include "resources/setup/dialogs/DialogParts.h"

namespace
{

// Time picker for the start and end columns. It uses time format and a border, unlike the shared
// kTimePicker, which has DTS_UPDOWN and no border.
constexpr uint32_t kPicker = kChild | WS_TABSTOP | WS_BORDER | DTS_TIMEFORMAT;
// Drop-list combo style for the rate, resolution and quality columns, with the same bits as
// kDropList in DialogParts.h.
constexpr uint32_t kList = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// Auto checkbox for the box and trigger columns; kButton adds the tab stop, so Tab reaches each
// checkbox.
constexpr uint32_t kCheck = kButton | BS_AUTOCHECKBOX;
// Area cell. SS_OWNERDRAW makes the parent paint it on WM_DRAWITEM, and SS_NOTIFY makes the static
// send click notifications; without it a static sends none.
constexpr uint32_t kArea = kChild | SS_OWNERDRAW | SS_NOTIFY;

// Controls are created in array order, which is also the Tab order: the heading statics first,
// then each of the five rows left to right. Rows sit at y 34, 56, 78, 100 and 122, 22 apart. A
// sixth row at 144 would reach the OK row at 150, so adding a row means moving the buttons and
// growing the template. Column x positions repeat in every row under headings at the same x:
// pickers at 3 and 46, normal settings from 90, event settings from 279, the area at 468 and the
// triggers at 510, 541 and 571. Checkboxes sit 2 below the row top and the area cell 2 above it,
// so all are centred on the 14-high pickers at y + 7.
const DialogControl kCamSchedule2[] = {
    { IDC_STATIC, WC_STATIC, "Time Table", kChild, 5, 5, 60, 10 },
    { IDC_STATIC, WC_STATIC, "Start", kChild, 5, 20, 40, 10 },
    { IDC_STATIC, WC_STATIC, "End", kChild, 48, 20, 40, 10 },
    { IDC_STATIC, WC_STATIC, "Normal Save", kChild, 90, 8, 100, 10 },
    { IDC_STATIC, WC_STATIC, "Event Save", kChild, 279, 8, 100, 10 },
    { IDC_STATIC, WC_STATIC, "Frame rate", kChild, 90, 20, 53, 10 },
    { IDC_STATIC, WC_STATIC, "Resolution", kChild, 145, 20, 83, 10 },
    { IDC_STATIC, WC_STATIC, "Quality", kChild, 230, 20, 30, 10 },
    { IDC_STATIC, WC_STATIC, "Box", kChild, 261, 20, 16, 10 },
    { IDC_STATIC, WC_STATIC, "Frame rate", kChild, 279, 20, 53, 10 },
    { IDC_STATIC, WC_STATIC, "Resolution", kChild, 334, 20, 83, 10 },
    { IDC_STATIC, WC_STATIC, "Quality", kChild, 419, 20, 30, 10 },
    { IDC_STATIC, WC_STATIC, "Box", kChild, 450, 20, 16, 10 },
    { IDC_STATIC, WC_STATIC, "Area", kChild, 468, 20, 30, 10 },
    { IDC_STATIC, WC_STATIC, "Motion Detect", kChild, 500, 16, 31, 18 },
    { IDC_STATIC, WC_STATIC, "Sensor", kChild, 531, 16, 30, 18 },
    { IDC_STATIC, WC_STATIC, "Relay output", kChild, 561, 16, 31, 18 },
    { IDC_SCHEDULE_START1, DATETIMEPICK_CLASS, "", kPicker, 3, 34, 42, 14 },
    { IDC_SCHEDULE_END1, DATETIMEPICK_CLASS, "", kPicker, 46, 34, 42, 14 },
    { IDC_SCHEDULE_RATE1, WC_COMBOBOX, "", kList, 90, 34, 53, 12 },
    { IDC_SCHEDULE_RESOLUTION1, WC_COMBOBOX, "", kList, 145, 34, 83, 12 },
    { IDC_SCHEDULE_QUALITY1, WC_COMBOBOX, "", kList, 230, 34, 30, 12 },
    { IDC_SCHEDULE_BOX1, WC_BUTTON, "", kCheck, 264, 36, 10, 10 },
    { IDC_SCHEDULE_ALARM_RATE1, WC_COMBOBOX, "", kList, 279, 34, 53, 12 },
    { IDC_SCHEDULE_ALARM_RESOLUTION1, WC_COMBOBOX, "", kList, 334, 34, 83, 12 },
    { IDC_SCHEDULE_ALARM_QUALITY1, WC_COMBOBOX, "", kList, 419, 34, 30, 12 },
    { IDC_SCHEDULE_ALARM_BOX1, WC_BUTTON, "", kCheck, 453, 36, 10, 10 },
    { IDC_SCHEDULE_AREA1, WC_STATIC, "", kArea, 468, 32, 30, 18 },
    { IDC_SCHEDULE2_MOTION1, WC_BUTTON, "", kCheck, 510, 36, 10, 10 },
    { IDC_SCHEDULE2_SENSOR1, WC_BUTTON, "", kCheck, 541, 36, 10, 10 },
    { IDC_SCHEDULE2_RELAY1, WC_BUTTON, "", kCheck, 571, 36, 10, 10 },
    { IDC_SCHEDULE_START2, DATETIMEPICK_CLASS, "", kPicker, 3, 56, 42, 14 },
    { IDC_SCHEDULE_END2, DATETIMEPICK_CLASS, "", kPicker, 46, 56, 42, 14 },
    { IDC_SCHEDULE_RATE2, WC_COMBOBOX, "", kList, 90, 56, 53, 12 },
    { IDC_SCHEDULE_RESOLUTION2, WC_COMBOBOX, "", kList, 145, 56, 83, 12 },
    { IDC_SCHEDULE_QUALITY2, WC_COMBOBOX, "", kList, 230, 56, 30, 12 },
    { IDC_SCHEDULE_BOX2, WC_BUTTON, "", kCheck, 264, 58, 10, 10 },
    { IDC_SCHEDULE_ALARM_RATE2, WC_COMBOBOX, "", kList, 279, 56, 53, 12 },
    { IDC_SCHEDULE_ALARM_RESOLUTION2, WC_COMBOBOX, "", kList, 334, 56, 83, 12 },
    { IDC_SCHEDULE_ALARM_QUALITY2, WC_COMBOBOX, "", kList, 419, 56, 30, 12 },
    { IDC_SCHEDULE_ALARM_BOX2, WC_BUTTON, "", kCheck, 453, 58, 10, 10 },
    { IDC_SCHEDULE_AREA2, WC_STATIC, "", kArea, 468, 54, 30, 18 },
    { IDC_SCHEDULE2_MOTION2, WC_BUTTON, "", kCheck, 510, 58, 10, 10 },
    { IDC_SCHEDULE2_SENSOR2, WC_BUTTON, "", kCheck, 541, 58, 10, 10 },
    { IDC_SCHEDULE2_RELAY2, WC_BUTTON, "", kCheck, 571, 58, 10, 10 },
    { IDC_SCHEDULE_START3, DATETIMEPICK_CLASS, "", kPicker, 3, 78, 42, 14 },
    { IDC_SCHEDULE_END3, DATETIMEPICK_CLASS, "", kPicker, 46, 78, 42, 14 },
    { IDC_SCHEDULE_RATE3, WC_COMBOBOX, "", kList, 90, 78, 53, 12 },
    { IDC_SCHEDULE_RESOLUTION3, WC_COMBOBOX, "", kList, 145, 78, 83, 12 },
    { IDC_SCHEDULE_QUALITY3, WC_COMBOBOX, "", kList, 230, 78, 30, 12 },
    { IDC_SCHEDULE_BOX3, WC_BUTTON, "", kCheck, 264, 80, 10, 10 },
    { IDC_SCHEDULE_ALARM_RATE3, WC_COMBOBOX, "", kList, 279, 78, 53, 12 },
    { IDC_SCHEDULE_ALARM_RESOLUTION3, WC_COMBOBOX, "", kList, 334, 78, 83, 12 },
    { IDC_SCHEDULE_ALARM_QUALITY3, WC_COMBOBOX, "", kList, 419, 78, 30, 12 },
    { IDC_SCHEDULE_ALARM_BOX3, WC_BUTTON, "", kCheck, 453, 80, 10, 10 },
    { IDC_SCHEDULE_AREA3, WC_STATIC, "", kArea, 468, 76, 30, 18 },
    { IDC_SCHEDULE2_MOTION3, WC_BUTTON, "", kCheck, 510, 80, 10, 10 },
    { IDC_SCHEDULE2_SENSOR3, WC_BUTTON, "", kCheck, 541, 80, 10, 10 },
    { IDC_SCHEDULE2_RELAY3, WC_BUTTON, "", kCheck, 571, 80, 10, 10 },
    { IDC_SCHEDULE_START4, DATETIMEPICK_CLASS, "", kPicker, 3, 100, 42, 14 },
    { IDC_SCHEDULE_END4, DATETIMEPICK_CLASS, "", kPicker, 46, 100, 42, 14 },
    { IDC_SCHEDULE_RATE4, WC_COMBOBOX, "", kList, 90, 100, 53, 12 },
    { IDC_SCHEDULE_RESOLUTION4, WC_COMBOBOX, "", kList, 145, 100, 83, 12 },
    { IDC_SCHEDULE_QUALITY4, WC_COMBOBOX, "", kList, 230, 100, 30, 12 },
    { IDC_SCHEDULE_BOX4, WC_BUTTON, "", kCheck, 264, 102, 10, 10 },
    { IDC_SCHEDULE_ALARM_RATE4, WC_COMBOBOX, "", kList, 279, 100, 53, 12 },
    { IDC_SCHEDULE_ALARM_RESOLUTION4, WC_COMBOBOX, "", kList, 334, 100, 83, 12 },
    { IDC_SCHEDULE_ALARM_QUALITY4, WC_COMBOBOX, "", kList, 419, 100, 30, 12 },
    { IDC_SCHEDULE_ALARM_BOX4, WC_BUTTON, "", kCheck, 453, 102, 10, 10 },
    { IDC_SCHEDULE_AREA4, WC_STATIC, "", kArea, 468, 98, 30, 18 },
    { IDC_SCHEDULE2_MOTION4, WC_BUTTON, "", kCheck, 510, 102, 10, 10 },
    { IDC_SCHEDULE2_SENSOR4, WC_BUTTON, "", kCheck, 541, 102, 10, 10 },
    { IDC_SCHEDULE2_RELAY4, WC_BUTTON, "", kCheck, 571, 102, 10, 10 },
    { IDC_SCHEDULE_START5, DATETIMEPICK_CLASS, "", kPicker, 3, 122, 42, 14 },
    { IDC_SCHEDULE_END5, DATETIMEPICK_CLASS, "", kPicker, 46, 122, 42, 14 },
    { IDC_SCHEDULE_RATE5, WC_COMBOBOX, "", kList, 90, 122, 53, 12 },
    { IDC_SCHEDULE_RESOLUTION5, WC_COMBOBOX, "", kList, 145, 122, 83, 12 },
    { IDC_SCHEDULE_QUALITY5, WC_COMBOBOX, "", kList, 230, 122, 30, 12 },
    { IDC_SCHEDULE_BOX5, WC_BUTTON, "", kCheck, 264, 124, 10, 10 },
    { IDC_SCHEDULE_ALARM_RATE5, WC_COMBOBOX, "", kList, 279, 122, 53, 12 },
    { IDC_SCHEDULE_ALARM_RESOLUTION5, WC_COMBOBOX, "", kList, 334, 122, 83, 12 },
    { IDC_SCHEDULE_ALARM_QUALITY5, WC_COMBOBOX, "", kList, 419, 122, 30, 12 },
    { IDC_SCHEDULE_ALARM_BOX5, WC_BUTTON, "", kCheck, 453, 124, 10, 10 },
    { IDC_SCHEDULE_AREA5, WC_STATIC, "", kArea, 468, 120, 30, 18 },
    { IDC_SCHEDULE2_MOTION5, WC_BUTTON, "", kCheck, 510, 124, 10, 10 },
    { IDC_SCHEDULE2_SENSOR5, WC_BUTTON, "", kCheck, 541, 124, 10, 10 },
    { IDC_SCHEDULE2_RELAY5, WC_BUTTON, "", kCheck, 571, 124, 10, 10 },
    { IDOK, WC_BUTTON, "OK", kOk, 486, 150, 50, 15 },
    { IDCANCEL, WC_BUTTON, "Cancel", kButton, 541, 150, 50, 15 },
};

// Modal, 598 by 172, wide enough for the relay column ending at 581 and the Cancel button ending
// at 591.
const DialogTemplate kTemplates[] = {
    { IDD_CAM_SCHEDULE2, "Schedule", kModal, 0, 0, 598, 172, kCamSchedule2 },
};

} // namespace

const std::span<const DialogTemplate> kCamScheduleDlg2Templates = kTemplates;
