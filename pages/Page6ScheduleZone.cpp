/*
 * Edits the schedule zone record: working week first and last day, the day's start and end time,
 * and four special periods, each with a start and an end clock. The free helpers fill and read the
 * week and day controls and serve the profiles page too, which shows the same record. ReadSettings
 * keeps the last good record, ShowSettings copies it to the controls, and WriteGroup takes the
 * controls over that copy and writes it merged with what the device holds.
 */
#include "pages/Page6ScheduleZone.h"

#include "controls/ControlPlacement.h"
#include "dialogs/PickerClock.h"
#include "platform/ui/Controls.h"

#include <algorithm>
#include <iterator>

namespace
{

// Two clocks per row on consecutive IDs from IDC_ZONE_SPECIAL_FIRST, start then end, so the eight
// clocks run FIRST to FIRST + 7, the range the message map covers.
constexpr int kSpecialRows = 4;
// Top of each special row in dialog pixels; its label sits 4 lower.
constexpr int kRowTops[kSpecialRows] = { 142, 178, 215, 254 };
constexpr int kRowLabels[kSpecialRows]
    = { IDC_ZONE_SPECIAL_LABEL1, IDC_ZONE_SPECIAL_LABEL2, IDC_ZONE_SPECIAL_LABEL3, IDC_ZONE_SPECIAL_LABEL4 };

const ControlPlace kPlaces[] = {
    { IDC_ZONE_GROUP, 14, 11, 515, 96 },
    { IDC_ZONE_WEEKDAY_LABEL, 30, 36, 90, 15 },
    { IDC_ZONE_WEEKDAY_START, 138, 32, 96, 23 },
    { IDC_ZONE_WEEKDAY_END, 254, 32, 96, 23 },
    { IDC_ZONE_WEEKEND_LABEL, 30, 59, 90, 15 },
    { IDC_ZONE_WEEKEND_START, 138, 55, 96, 23 },
    { IDC_ZONE_WEEKEND_END, 254, 55, 96, 23 },
    { IDC_ZONE_DAY_LABEL, 30, 82, 90, 15 },
    { IDC_ZONE_DAY_START, 138, 78, 96, 23 },
    { IDC_ZONE_DAY_END, 254, 78, 96, 23 },
    { IDC_ZONE_DAY_HINT, 360, 82, 120, 15 },
    { IDC_ZONE_SPECIAL_GROUP, 14, 118, 515, 175 },
};

} // namespace

void FillWeekdayList(CWnd* pParent, int id)
{
    auto* list = static_cast<CComboBox*>(pParent->GetDlgItem(id));
    if (!list)
        return;
    // Emptied first, so a second call does not add a second week.
    list->ResetContent();
    // Monday to Saturday, then Sunday, which the string table keeps first.
    for (int day = 0; day < 7; ++day) {
        CString name;
        // Index 0 is Monday, 5 Saturday, 6 Sunday; that index is the value stored for a weekday.
        name.LoadString(day < 6 ? IDS_WEEKDAY_MONDAY + day : IDS_WEEKDAY_SUNDAY);
        list->AddString(name);
    }
}

void ShowWeekAndDayTime(CWnd* pParent, const CFG_SCHEDULE_ZONE& zone)
{
    // The stored day byte is used directly as the combo index.
    static_cast<CComboBox*>(pParent->GetDlgItem(IDC_ZONE_WEEKDAY_START))->SetCurSel(zone.byWeekdayStart);
    static_cast<CComboBox*>(pParent->GetDlgItem(IDC_ZONE_WEEKDAY_END))->SetCurSel(zone.byWeekdayEnd);
    // The weekend combos are left as they are.
    ShowPickerClock(pParent, IDC_ZONE_DAY_START, zone.byDayStartHour, zone.byDayStartMinute);
    ShowPickerClock(pParent, IDC_ZONE_DAY_END, zone.byDayEndHour, zone.byDayEndMinute);
}

void TakeWeekAndDayTime(CWnd* pParent, CFG_SCHEDULE_ZONE* pZone)
{
    // A list without a selection keeps the day as read.
    auto day = [pParent](int id, uint8_t* value) {
        const int selected = static_cast<CComboBox*>(pParent->GetDlgItem(id))->GetCurSel();
        if (selected >= 0)
            *value = uint8_t(selected);
    };
    day(IDC_ZONE_WEEKDAY_START, &pZone->byWeekdayStart);
    day(IDC_ZONE_WEEKDAY_END, &pZone->byWeekdayEnd);
    TakePickerClock(pParent, IDC_ZONE_DAY_START, &pZone->byDayStartHour, &pZone->byDayStartMinute);
    TakePickerClock(pParent, IDC_ZONE_DAY_END, &pZone->byDayEndHour, &pZone->byDayEndMinute);
}

BEGIN_MESSAGE_MAP(CPage6ScheduleZone, CConfigPage)
ON_CBN_SELCHANGE(IDC_ZONE_WEEKDAY_START, OnEdited)
ON_CBN_SELCHANGE(IDC_ZONE_WEEKDAY_END, OnEdited)
ON_NOTIFY_RANGE(DTN_DATETIMECHANGE, IDC_ZONE_DAY_START, IDC_ZONE_DAY_END, OnClockChanged)
ON_NOTIFY_RANGE(DTN_DATETIMECHANGE, IDC_ZONE_SPECIAL_FIRST, IDC_ZONE_SPECIAL_FIRST + 7, OnClockChanged)
END_MESSAGE_MAP()

CPage6ScheduleZone::CPage6ScheduleZone()
    : CConfigPage(IDD_PAGE6_SCHEDULE_ZONE, SLOT_ScheduleZone)
{
}

BOOL CPage6ScheduleZone::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    PlaceControls(this, kPlaces);
    // Label at x 100, start clock at 138, end clock at 254: the same columns as the week and day
    // controls in kPlaces.
    for (int r = 0; r < kSpecialRows; ++r) {
        const int y = kRowTops[r];
        if (CWnd* label = GetDlgItem(kRowLabels[r]))
            label->MoveWindow(100, y + 4, 20, 15);
        GetDlgItem(IDC_ZONE_SPECIAL_FIRST + 2 * r)->MoveWindow(138, y, 96, 23);
        GetDlgItem(IDC_ZONE_SPECIAL_FIRST + 2 * r + 1)->MoveWindow(254, y, 96, 23);
    }
    for (int id :
        { IDC_ZONE_WEEKDAY_START, IDC_ZONE_WEEKDAY_END, IDC_ZONE_WEEKEND_START, IDC_ZONE_WEEKEND_END })
        FillWeekdayList(this, id);
    // The weekend follows from the working week; the device keeps no own days for it.
    GetDlgItem(IDC_ZONE_WEEKEND_START)->EnableWindow(FALSE);
    GetDlgItem(IDC_ZONE_WEEKEND_END)->EnableWindow(FALSE);
    // Counts on DAY_START and DAY_END being adjacent IDs, as the message map range does.
    for (int id = IDC_ZONE_DAY_START; id <= IDC_ZONE_DAY_END; ++id)
        static_cast<CDateTimeCtrl*>(GetDlgItem(id))->SetFormat("HH:mm");
    for (int id = IDC_ZONE_SPECIAL_FIRST; id < IDC_ZONE_SPECIAL_FIRST + 2 * kSpecialRows; ++id)
        static_cast<CDateTimeCtrl*>(GetDlgItem(id))->SetFormat("HH:mm");
    return TRUE;
}

void CPage6ScheduleZone::ReadSettings()
{
    CFG_SCHEDULE_ZONE zone;
    m_bZoneRead = ReadBlock(GET_SCHEDULE_ZONE, &zone);
    if (m_bZoneRead)
        m_Zone = zone;
    // The page has one group, 0.
    MarkGroupRead(0, m_bZoneRead);
}

void CPage6ScheduleZone::ShowSettings()
{
    // A failed read leaves the controls as they were.
    if (!m_bZoneRead)
        return;
    ShowWeekAndDayTime(this, m_Zone);
    for (int r = 0; r < kSpecialRows; ++r) {
        // bySpecial[r] holds start hour, start minute, end hour, end minute, in that order.
        const uint8_t* times = m_Zone.bySpecial[r];
        ShowPickerClock(this, IDC_ZONE_SPECIAL_FIRST + 2 * r, times[0], times[1]);
        ShowPickerClock(this, IDC_ZONE_SPECIAL_FIRST + 2 * r + 1, times[2], times[3]);
    }
}

void CPage6ScheduleZone::OnEdited()
{
    SetPageModified(TRUE);
}

void CPage6ScheduleZone::OnClockChanged(UINT, NMHDR*, LRESULT* pResult)
{
    SetPageModified(TRUE);
    *pResult = 0;
}

ConfigResult CPage6ScheduleZone::WriteGroup(int)
{
    // Periods go as entered: a start after its end is the user's to mean.
    CFG_SCHEDULE_ZONE zone = m_Zone;
    TakeWeekAndDayTime(this, &zone);
    for (int r = 0; r < kSpecialRows; ++r) {
        uint8_t* times = zone.bySpecial[r];
        TakePickerClock(this, IDC_ZONE_SPECIAL_FIRST + 2 * r, &times[0], &times[1]);
        TakePickerClock(this, IDC_ZONE_SPECIAL_FIRST + 2 * r + 1, &times[2], &times[3]);
    }
    // The week, the day and the special periods are one record: what
    // another program changed since the page read it stays; the reserved
    // bytes go back as the device holds them.
    const ConfigResult result = WriteMergedBlock(GET_SCHEDULE_ZONE, SET_SCHEDULE_ZONE, zone);
    if (result == CONFIG_DONE)
        m_Zone = zone;
    return result;
}
