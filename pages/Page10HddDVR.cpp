/*
 * Edits the disk's recording-partition switches and a reminder (none, daily, weekly or monthly,
 * with a time, a weekday or a day of the month), all packed into one partitions block, and shows
 * the disk's size. ReadSettings keeps the block it read in m_Held and derives the shown values
 * through ShownOf. WriteGroup starts from m_Held and changes only fields whose control now differs
 * from what ShownOf showed, so values the controls cannot show pass through untouched. When
 * OneSwitch holds, one check box drives both partition bits. ShowReminderControls shows and moves
 * the reminder controls for the chosen mode.
 */
#include "pages/Page10HddDVR.h"

#include "controls/ControlPlacement.h"
#include "device/DeviceGates.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/setup/Resource.h"

namespace
{

// In wFlags, bit 15 is the normal switch, bit 14 the alarm switch and bits 8 to 11 the reminder
// mode. For example, 0xC200 means both switches are on and the mode is 2.
constexpr uint16_t kNormalOn = 0x8000;
constexpr uint16_t kAlarmOn = 0x4000;
constexpr int kModeShift = 8;
constexpr uint16_t kModeMask = 0x0F00;
constexpr int kWeekdays = 7;
// The day edit shows 1 to 28, and the block stores that value minus one (0 to 27).
constexpr int kFirstDay = 1, kLastDay = 28;
// The reminder's time stands on a fixed day; only hour and minute count.
constexpr int kTimeYear = 2003;

// The time picker, weekday list and day edit all start at (179, 99); only those for the current
// mode are shown, and the picker is moved beside the others.
constexpr ControlPlace kLayout[] = {
    { IDC_DVR_PARTITION_GROUP, 14, 14, 518, 55 },
    { IDC_DVR_NORMAL_PARTITION, 35, 37, 130, 16 },
    { IDC_DVR_ALARM_PARTITION, 198, 37, 130, 16 },
    { IDC_DVR_REMINDER_GROUP, 14, 76, 518, 67 },
    { IDC_DVR_REMINDER_MODE, 36, 99, 122, 20 },
    { IDC_DVR_REMINDER_TIME, 179, 99, 70, 23 },
    { IDC_DVR_REMINDER_WEEKDAY, 179, 99, 122, 20 },
    { IDC_DVR_REMINDER_DAY, 179, 99, 60, 23 },
    { IDC_DVR_REMINDER_DAY_SPIN, 239, 99, 16, 23 },
    { IDC_DVR_STATUS_GROUP, 14, 151, 518, 252 },
    { IDC_HDD_USED_CAPTION, 58, 190, 130, 13 },
    { IDC_HDD_USED_MB, 137, 193, 70, 13 },
    { IDC_HDD_USED_UNIT, 224, 190, 42, 13 },
    { IDC_HDD_USED_PERCENT, 268, 190, 20, 13 },
    { IDC_HDD_USED_PERCENT_SIGN, 291, 190, 12, 13 },
    { IDC_HDD_FREE_CAPTION, 58, 214, 130, 13 },
    { IDC_HDD_FREE_MB, 137, 216, 70, 13 },
    { IDC_HDD_FREE_UNIT, 224, 214, 42, 13 },
    { IDC_HDD_FREE_PERCENT, 268, 214, 20, 13 },
    { IDC_HDD_FREE_PERCENT_SIGN, 291, 214, 12, 13 },
    { IDC_HDD_TOTAL_CAPTION, 58, 263, 130, 13 },
    { IDC_HDD_TOTAL_MB, 137, 263, 70, 13 },
    { IDC_HDD_TOTAL_UNIT, 224, 263, 42, 13 },
};

// The list index is the mode value stored in the flags, so this order must follow the mode
// numbers.
const char* const kModes[] = { "None", "Daily", "Weekly", "Monthly" };
// The weekday's index is what byDay stores, with Monday at 0.
const char* const kWeekdayNames[kWeekdays]
    = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };

} // namespace

BEGIN_MESSAGE_MAP(CPage10HddDVR, CConfigPage)
ON_CBN_SELCHANGE(IDC_DVR_REMINDER_MODE, OnReminderModeChange)
ON_BN_CLICKED(IDC_DVR_NORMAL_PARTITION, OnEdit)
ON_BN_CLICKED(IDC_DVR_ALARM_PARTITION, OnEdit)
ON_CBN_SELCHANGE(IDC_DVR_REMINDER_WEEKDAY, OnEdit)
ON_EN_CHANGE(IDC_DVR_REMINDER_DAY, OnEdit)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DVR_REMINDER_TIME, OnTimeChange)
ON_WM_PAINT()
END_MESSAGE_MAP()

CPage10HddDVR::CPage10HddDVR()
    : CConfigPage(IDD_PAGE10_HDD_DVR, SLOT_HddDVR)
    , m_tmReminder(kTimeYear, 1, 1, 0, 0, 0)
{
    m_Disk.pie.rcPie = CRect(330, 185, 480, 255);
    m_Disk.ptUsedLegend = CPoint(40, 188);
    m_Disk.ptFreeLegend = CPoint(40, 213);
    DeclareGroupControls(0,
        { IDC_DVR_NORMAL_PARTITION, IDC_DVR_ALARM_PARTITION, IDC_DVR_REMINDER_MODE, IDC_DVR_REMINDER_TIME,
            IDC_DVR_REMINDER_WEEKDAY, IDC_DVR_REMINDER_DAY, IDC_DVR_REMINDER_DAY_SPIN });
}

// True when IsVersionAtLeast(1, 3, 3) holds, and then the page works with a single partition
// switch.
bool CPage10HddDVR::OneSwitch() const
{
    return IsVersionAtLeast(1, 3, 3);
}

BOOL CPage10HddDVR::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    PlaceControls(this, kLayout);
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_DVR_REMINDER_MODE)))
        for (const char* mode : kModes)
            modes->AddString(mode);
    if (auto* weekdays = static_cast<CComboBox*>(GetDlgItem(IDC_DVR_REMINDER_WEEKDAY)))
        for (const char* day : kWeekdayNames)
            weekdays->AddString(day);
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_DVR_REMINDER_DAY_SPIN))) {
        spin->SetBuddy(GetDlgItem(IDC_DVR_REMINDER_DAY));
        // Matches the range that DoDataExchange validates.
        spin->SetRange32(kFirstDay, kLastDay);
    }
    if (auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_DVR_REMINDER_TIME)))
        picker->SetFormat("HH:mm");
    // With one switch, the alarm box is hidden and the normal box is relabelled; its tick stands
    // for both bits.
    if (OneSwitch()) {
        if (CWnd* alarm = GetDlgItem(IDC_DVR_ALARM_PARTITION))
            alarm->ShowWindow(SW_HIDE);
        SetDlgItemText(IDC_DVR_NORMAL_PARTITION, LoadText(IDS_PARTITION_ON));
    }
    ShowReminderControls();
    return TRUE;
}

void CPage10HddDVR::DoDataExchange(CDataExchange* pDX)
{
    CConfigPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_DVR_NORMAL_PARTITION, m_bNormalPartition);
    DDX_Check(pDX, IDC_DVR_ALARM_PARTITION, m_bAlarmPartition);
    DDX_CBIndex(pDX, IDC_DVR_REMINDER_MODE, m_nReminderMode);
    DDX_CBIndex(pDX, IDC_DVR_REMINDER_WEEKDAY, m_nWeekday);
    DDX_DateTimeCtrl(pDX, IDC_DVR_REMINDER_TIME, m_tmReminder);
    DDX_Text(pDX, IDC_DVR_REMINDER_DAY, m_nReminderDay);
    DDV_MinMaxByte(pDX, m_nReminderDay, kFirstDay, kLastDay);
}

void CPage10HddDVR::ShowReminderControls()
{
    CWnd* picker = GetDlgItem(IDC_DVR_REMINDER_TIME);
    CWnd* weekday = GetDlgItem(IDC_DVR_REMINDER_WEEKDAY);
    CWnd* day = GetDlgItem(IDC_DVR_REMINDER_DAY);
    CWnd* spin = GetDlgItem(IDC_DVR_REMINDER_DAY_SPIN);
    if (!picker || !weekday || !day || !spin)
        return;
    auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_DVR_REMINDER_MODE));
    // A missing list, or no selection (-1), matches none of the modes, so all three controls are
    // hidden.
    const int mode = modes ? modes->GetCurSel() : REMINDER_NONE;
    picker->ShowWindow(
        mode == REMINDER_DAILY || mode == REMINDER_WEEKLY || mode == REMINDER_MONTHLY ? SW_SHOW : SW_HIDE);
    weekday->ShowWindow(mode == REMINDER_WEEKLY ? SW_SHOW : SW_HIDE);
    day->ShowWindow(mode == REMINDER_MONTHLY ? SW_SHOW : SW_HIDE);
    spin->ShowWindow(mode == REMINDER_MONTHLY ? SW_SHOW : SW_HIDE);
    // Daily puts the picker where the other controls would be; weekly puts it right of the weekday
    // list, and monthly right of the day spin.
    if (mode == REMINDER_DAILY)
        picker->MoveWindow(179, 99, 70, 23);
    else if (mode == REMINDER_WEEKLY)
        picker->MoveWindow(310, 99, 122, 20);
    else if (mode == REMINDER_MONTHLY)
        picker->MoveWindow(260, 99, 122, 20);
}

void CPage10HddDVR::ReadSettings()
{
    CFG_DISK_PARTITIONS partitions {};
    if (!ReadBlock(GET_DISK_PARTITIONS, &partitions)) {
        // Nothing of it is shown as a value: no switch ticked, no mode, no
        // disk figures; the frame keeps the controls disabled.
        m_bNormalPartition = m_bAlarmPartition = FALSE;
        // -1 selects nothing in the list, and WriteGroup then leaves the mode bits as held.
        m_nReminderMode = -1;
        if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_DVR_REMINDER_MODE)))
            modes->SetCurSel(-1);
        ShowReminderControls();
        m_Disk.ShowUnread(this);
        return;
    }
    MarkGroupRead(0, TRUE);
    // The base that WriteGroup compares the controls against and edits.
    m_Held = partitions;
    const Shown shown = ShownOf(partitions);
    m_bNormalPartition = shown.normal;
    m_bAlarmPartition = shown.alarm;
    m_nReminderMode = shown.mode;
    m_tmReminder = CTime(kTimeYear, 1, 1, shown.hour, shown.minute, 0);
    m_nWeekday = shown.weekday;
    m_nReminderDay = shown.day;
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_DVR_REMINDER_MODE)))
        modes->SetCurSel(m_nReminderMode);
    ShowReminderControls();

    CFG_DISK_SIZE size {};
    // A separate block, so failing to read it still leaves the partition settings shown.
    if (ReadBlock(GET_DISK_SIZE, &size))
        m_Disk.Show(this, DiskShareFromMb(size.dwTotalMb, size.dwFreeMb));
    else
        m_Disk.ShowUnread(this);
}

CPage10HddDVR::Shown CPage10HddDVR::ShownOf(const CFG_DISK_PARTITIONS& partitions) const
{
    Shown shown {};
    shown.normal = (partitions.wFlags & kNormalOn) != 0;
    // With one switch, the alarm value copies the normal bit, so both report the same state.
    shown.alarm = (partitions.wFlags & (OneSwitch() ? kNormalOn : kAlarmOn)) != 0;
    // For example, wFlags 0x8300 gives mode 3 (monthly).
    shown.mode = (partitions.wFlags & kModeMask) >> kModeShift;
    // A mode the list does not hold shows none.
    if (shown.mode > REMINDER_MONTHLY)
        shown.mode = -1;
    // The modulo keeps the values valid for CTime: byHour 25 shows as 1. Because WriteGroup
    // compares against this shown value, an untouched picker sends 25 back.
    shown.hour = partitions.byHour % 24;
    shown.minute = partitions.byMinute % 60;
    shown.weekday = 0;
    shown.day = kFirstDay;
    if (shown.mode == REMINDER_WEEKLY && partitions.byDay < kWeekdays)
        shown.weekday = partitions.byDay;
    // byDay 27 shows as day 28. byDay 28 or more is out of range and shows as day 1.
    if (shown.mode == REMINDER_MONTHLY && partitions.byDay < kLastDay)
        shown.day = BYTE(partitions.byDay + 1);
    return shown;
}

namespace
{

void SetBits(uint16_t* flags, uint16_t bits, bool on)
{
    *flags = uint16_t(on ? *flags | bits : *flags & ~bits);
}

} // namespace

ConfigResult CPage10HddDVR::WriteGroup(int)
{
    // Each setting goes back as the device holds it while its control
    // shows what it showed for that.
    const Shown shown = ShownOf(m_Held);
    CFG_DISK_PARTITIONS partitions = m_Held;
    // A changed single switch sets or clears both bits together.
    if (OneSwitch()) {
        if (m_bNormalPartition != shown.normal)
            SetBits(&partitions.wFlags, kNormalOn | kAlarmOn, m_bNormalPartition != 0);
    } else {
        if (m_bNormalPartition != shown.normal)
            SetBits(&partitions.wFlags, kNormalOn, m_bNormalPartition != 0);
        if (m_bAlarmPartition != shown.alarm)
            SetBits(&partitions.wFlags, kAlarmOn, m_bAlarmPartition != 0);
    }
    // An empty selection (-1) does not count as a mode change.
    const bool modeChanged = m_nReminderMode != shown.mode && m_nReminderMode >= REMINDER_NONE;
    if (modeChanged)
        partitions.wFlags = uint16_t((partitions.wFlags & ~kModeMask) | (m_nReminderMode << kModeShift));
    // The day counts for the mode the person now has; none and daily leave
    // it as held.
    if (m_nReminderMode == REMINDER_WEEKLY && (modeChanged || m_nWeekday != shown.weekday))
        partitions.byDay = BYTE(m_nWeekday < 0 ? 0 : m_nWeekday);
    if (m_nReminderMode == REMINDER_MONTHLY && (modeChanged || m_nReminderDay != shown.day))
        partitions.byDay = BYTE(m_nReminderDay - 1);
    // The time is one value: a picker still showing the held time keeps it.
    if (m_tmReminder.GetHour() != shown.hour || m_tmReminder.GetMinute() != shown.minute) {
        partitions.byHour = BYTE(m_tmReminder.GetHour());
        partitions.byMinute = BYTE(m_tmReminder.GetMinute());
    }
    const ConfigResult result = WriteBlock(SET_DISK_PARTITIONS, partitions);
    // What the device holds now is what the controls show.
    if (result == CONFIG_DONE)
        m_Held = partitions;
    return result;
}

void CPage10HddDVR::OnReminderModeChange()
{
    // Re-lays the reminder controls before marking the page modified.
    ShowReminderControls();
    OnEdit();
}

void CPage10HddDVR::OnEdit()
{
    SetPageModified(TRUE);
}

void CPage10HddDVR::OnTimeChange(NMHDR*, LRESULT* pResult)
{
    OnEdit();
    *pResult = 0;
}

void CPage10HddDVR::OnPaint()
{
    CPaintDC dc(this);
    m_Disk.Paint(&dc);
}
