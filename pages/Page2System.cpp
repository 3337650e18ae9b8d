/*
 * Shows and writes a device's date, time, time zone and daylight saving through one of two block
 * sets, chosen by UsesZoneTable. The offset interface reads and writes GET/SET_TIME_ZONE with
 * GET/SET_DAYLIGHT_SAVING. The table interface reads zone rules, daylight rules and the device
 * clock, and writes SET_DEVICE_CLOCK. ReadSettings fills the controls, and every clock handler
 * marks GROUP_CLOCK changed. ValidateSettings checks the zone and any NTP pane and captures the
 * NTP record. WriteGroup then writes each changed group and reads the clock back. A
 * synchronisation pane, created in OnInitDialog by family and version, forms GROUP_SYNC and
 * switches the layout to kWithPane.
 */
#include "pages/Page2System.h"

#include "controls/ControlPlacement.h"
#include "device/CurrentDevice.h"
#include "device/DeviceFamily.h"
#include "device/DeviceGates.h"
#include "link/ClockBlocks.h"
#include "pages/Page8Schedule.h"
#include "pages/Page8Schedule2.h"
#include "pages/common/FlashReset.h"
#include "pages/common/RebootFlow.h"
#include "pages/common/TimeZones.h"
#include "platform/base/Services.h"
#include "platform/ui/DataExchange.h"

#include <iterator>

namespace
{

// Cameras that keep their zone as an offset: the manual daylight box.
constexpr ControlPlace kByOffset[] = {
    { IDC_SYS_TIME_GROUP, 15, 10, 510, 235 },
    { IDC_SYS_CALENDAR, 40, 35, 220, 190 },
    { IDC_SYS_TIME, 300, 115, 180, 25 },
    { IDC_SYS_ZONE_GROUP, 15, 255, 510, 125 },
    { IDC_SYS_ZONE, 30, 280, 490, 300 },
    { IDC_SYS_DST_MANUAL, 30, 315, 480, 50 },
    { IDC_SYS_DEFAULTS_LABEL, 40, 402, 250, 25 },
    { IDC_SYS_DEFAULTS, 330, 398, 120, 28 },
    { IDC_SYS_REBOOT_LABEL, 40, 442, 250, 25 },
    { IDC_SYS_REBOOT, 330, 438, 120, 28 },
};
// Recorders and the newest cameras: the zone table with its rules.
constexpr ControlPlace kByTable[] = {
    { IDC_SYS_TIME_GROUP, 10, 10, 520, 235 },
    { IDC_SYS_CALENDAR, 40, 35, 220, 190 },
    { IDC_SYS_TIME, 300, 115, 180, 25 },
    { IDC_SYS_ZONE_GROUP, 10, 255, 520, 125 },
    { IDC_SYS_ZONE, 18, 278, 509, 300 },
    { IDC_SYS_DST_RULE, 18, 310, 509, 300 },
    { IDC_SYS_DST_AUTO, 18, 342, 480, 25 },
    { IDC_SYS_DEFAULTS_LABEL, 40, 402, 250, 25 },
    { IDC_SYS_DEFAULTS, 330, 398, 120, 28 },
    { IDC_SYS_REBOOT_LABEL, 40, 442, 250, 25 },
    { IDC_SYS_REBOOT, 330, 438, 120, 28 },
};
// The zone table with a time synchronisation pane below.
constexpr ControlPlace kWithPane[] = {
    { IDC_SYS_TIME_GROUP, 10, 5, 520, 180 },
    { IDC_SYS_CALENDAR, 40, 22, 200, 155 },
    { IDC_SYS_TIME, 300, 85, 180, 25 },
    { IDC_SYS_ZONE_GROUP, 10, 190, 520, 95 },
    { IDC_SYS_ZONE, 18, 207, 509, 300 },
    { IDC_SYS_DST_RULE, 18, 234, 509, 300 },
    { IDC_SYS_DST_AUTO, 18, 260, 480, 22 },
    { IDC_SYS_DEFAULTS_LABEL, 25, 292, 140, 22 },
    { IDC_SYS_DEFAULTS, 170, 290, 80, 25 },
    { IDC_SYS_REBOOT_LABEL, 280, 292, 140, 22 },
    { IDC_SYS_REBOOT, 430, 290, 80, 25 },
};
// Both synchronisation panes share the left edge and width. Only their top and height differ, and
// OnInitDialog applies them with MoveWindow.
constexpr int kPaneX = 15, kPaneWidth = 530;
constexpr int kNtpY = 360, kNtpHeight = 130;
constexpr int kNtpIpTypeY = 320, kNtpIpTypeHeight = 100;
// WriteGroup sleeps this many milliseconds on the UI thread after a successful client-mode write
// of the IP-type NTP record.
constexpr DWORD kClientSyncMs = 3000;
// The value of the record's first byte that WriteGroup treats as client mode.
constexpr uint8_t kNtpClient = 2;
// The manual daylight shift is 3600 seconds. It is added when the clock is shown and subtracted
// again when WriteByOffset turns the picked wall clock back into UTC.
constexpr int32_t kManualShift = 3600;

} // namespace

// Every clock control leads to a handler that ends in ClockEdited. WM_PAGE_MODIFIED, sent by the
// panes, marks only GROUP_SYNC.
BEGIN_MESSAGE_MAP(CPage2System, CConfigPage)
ON_BN_CLICKED(IDC_SYS_DEFAULTS, OnLoadDefaults)
ON_BN_CLICKED(IDC_SYS_REBOOT, OnReboot)
ON_BN_CLICKED(IDC_SYS_DST_MANUAL, OnManualDaylight)
ON_BN_CLICKED(IDC_SYS_DST_AUTO, OnAutoDaylight)
ON_CBN_SELCHANGE(IDC_SYS_ZONE, OnSelchangeZone)
ON_CBN_SELCHANGE(IDC_SYS_DST_RULE, OnSelchangeRule)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_SYS_TIME, OnTimeChange)
ON_NOTIFY(MCN_SELCHANGE, IDC_SYS_CALENDAR, OnCalendarChange)
ON_WM_TIMER()
ON_MESSAGE(WM_PAGE_MODIFIED, OnPaneModified)
END_MESSAGE_MAP()

CPage2System::CPage2System()
    : CConfigPage(IDD_PAGE2_SYSTEM, SLOT_System)
{
    // The two groups are read, marked changed and written separately, so a change to the NTP pane
    // alone never rewrites the clock.
    DeclareGroups(GROUP_COUNT);
    // GROUP_SYNC gets no controls here because its panes exist only after OnInitDialog, which
    // declares them with DeclareGroupPane.
    DeclareGroupControls(GROUP_CLOCK,
        { IDC_SYS_ZONE, IDC_SYS_DST_RULE, IDC_SYS_DST_MANUAL, IDC_SYS_DST_AUTO, IDC_SYS_TIME,
            IDC_SYS_CALENDAR });
    DeclareActionControls({ IDC_SYS_DEFAULTS_LABEL, IDC_SYS_DEFAULTS, IDC_SYS_REBOOT_LABEL, IDC_SYS_REBOOT });
}

CPage2System::~CPage2System() = default;

// Only the channel and schedule roles are kept, and any other role is ignored. RefreshSiblings
// uses both pointers after a reset to defaults.
void CPage2System::SetSheetLink(SheetLinkRole role, CWnd* pTarget)
{
    if (role == LINK_ChannelPage)
        m_pChannelPage = pTarget;
    else if (role == LINK_SchedulePage)
        m_pSchedulePage = pTarget;
}

void CPage2System::ReleaseChildDialogs()
{
    // The base release runs first. Each pane is destroyed only when it still has a window, and the
    // objects are freed afterwards.
    CConfigPage::ReleaseChildDialogs();
    if (m_pNtpDlg && m_pNtpDlg->GetSafeHwnd())
        m_pNtpDlg->DestroyWindow();
    if (m_pNtpIpTypeDlg && m_pNtpIpTypeDlg->GetSafeHwnd())
        m_pNtpIpTypeDlg->DestroyWindow();
    // With the pointers null, LayOut, ValidateSettings and WriteGroup treat the page as having no
    // pane.
    m_pNtpDlg.reset();
    m_pNtpIpTypeDlg.reset();
}

bool CPage2System::IsClockReadOnly() const
{
    // Only the DVR family is read-only. Because UsesZoneTable is always true for it, its clock is
    // read through the table but never written.
    return g_CurrentDevice.dwFamily == DEVICE_FAMILY_DVR;
}

bool CPage2System::UsesZoneTable() const
{
    // A DVR always uses the table and a stream server never does. Any other family uses it only
    // when a config view exists and its FirmwareKind returns 5.
    return g_CurrentDevice.dwFamily == DEVICE_FAMILY_DVR
        || (g_CurrentDevice.dwFamily != DEVICE_FAMILY_STREAM_SERVER && m_pConfigView
            && m_pConfigView->FirmwareKind() == 5);
}

void CPage2System::DoDataExchange(CDataExchange* pDX)
{
    CConfigPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYS_CALENDAR, m_MonthCal);
    DDX_Control(pDX, IDC_SYS_TIME, m_TimeCtrl);
    DDX_Control(pDX, IDC_SYS_ZONE, m_ZoneCombo);
    DDX_Control(pDX, IDC_SYS_DST_RULE, m_RuleCombo);
}

void CPage2System::LayOut()
{
    // LayOut must run after the panes are created, because a pane takes precedence and selects
    // kWithPane whether or not the table is in use.
    const bool table = UsesZoneTable();
    const bool pane = m_pNtpDlg || m_pNtpIpTypeDlg;
    PlaceControls(this,
        pane        ? std::span<const ControlPlace>(kWithPane)
            : table ? std::span<const ControlPlace>(kByTable)
                    : std::span<const ControlPlace>(kByOffset));
    // Each interface shows its own daylight-saving controls.
    for (int id : { IDC_SYS_DST_RULE, IDC_SYS_DST_AUTO })
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(table ? SW_SHOW : SW_HIDE);
    // The manual box is visible only with the offset interface, the opposite of the rule combo and
    // the auto box.
    if (CWnd* manual = GetDlgItem(IDC_SYS_DST_MANUAL))
        manual->ShowWindow(table ? SW_HIDE : SW_SHOW);
}

BOOL CPage2System::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    const uint32_t family = g_CurrentDevice.dwFamily;
    if (family == DEVICE_FAMILY_DVR)
        SetDlgItemText(IDC_SYS_REBOOT_LABEL, LoadText(IDS_REBOOT_DVR_LABEL));
    // The combo index equals the table index. ReadByTable's SetCurSel(zoneIndex) and
    // WriteByTable's g_TimeZones[selected] depend on the combo keeping this insertion order, as
    // the offset list does for g_TimeZoneOffsets.
    if (UsesZoneTable()) {
        for (const MYTIME_ZONE_ENTRY& zone : g_TimeZones)
            m_ZoneCombo.AddString(zone.text);
    } else {
        for (const MYTIME_ZONE_OFFSET_ENTRY& zone : g_TimeZoneOffsets)
            m_ZoneCombo.AddString(zone.text);
    }
    m_TimeCtrl.SetFormat("HH:mm:ss");

    if (family == DEVICE_FAMILY_DVR && IsVersionAtLeast(1, 2, 25)) {
        m_pNtpDlg = std::make_unique<CNtpDlg>(this);
        if (m_pNtpDlg->Create(IDD_NTP, this))
            m_pNtpDlg->MoveWindow(kPaneX, kNtpY, kPaneWidth, kNtpHeight);
        m_pNtpDlg->ShowWindow(SW_SHOW);
    } else if ((family == 0 || family == 3) && IsVersionAtLeast4(2, 4, 1, 100)) {
        m_pNtpIpTypeDlg = std::make_unique<CNtpIpTypeDlg>(this);
        if (m_pNtpIpTypeDlg->Create(IDD_NTP_IP_TYPE, this))
            m_pNtpIpTypeDlg->MoveWindow(kPaneX, kNtpIpTypeY, kPaneWidth, kNtpIpTypeHeight);
        m_pNtpIpTypeDlg->ShowWindow(SW_SHOW);
    }
    DeclareGroupPane(GROUP_SYNC, m_pNtpDlg.get());
    DeclareGroupPane(GROUP_SYNC, m_pNtpIpTypeDlg.get());
    // Called only once both pane pointers are final, since the layout is chosen by which of them
    // exists.
    LayOut();
    // What the page does not write takes no edits.
    if (IsClockReadOnly()) {
        // IDC_SYS_DST_MANUAL is not in the list because a read-only device always uses the table,
        // and LayOut has already hidden that box.
        for (int id : { IDC_SYS_CALENDAR, IDC_SYS_TIME, IDC_SYS_ZONE, IDC_SYS_DST_RULE, IDC_SYS_DST_AUTO })
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(FALSE);
    }
    return TRUE;
}

BOOL CPage2System::OnSetActive()
{
    // The rule combo is refilled only by ReadByTable when the rules block is read. Until then it
    // stays empty and rule selections show nothing.
    m_RuleCombo.ResetContent();
    return CConfigPage::OnSetActive();
}

void CPage2System::ShowDeviceTime(int32_t daylightShift)
{
    // The page tells of a clock that was never set once it is on screen.
    if (m_nDeviceTime < 0) {
        // Returns without touching the calendar and picker, so they keep whatever they showed
        // before. OnTimer raises the message later.
        SetTimer(TIMER_TIME_ERROR, TIME_ERROR_DELAY_MS);
        return;
    }
    SYSTEMTIME shown {};
    // On failure the controls stay unchanged. The result combines the raw device time, the offset
    // last applied and the daylight shift.
    if (!ShownDeviceTime(m_nDeviceTime, m_nAppliedOffset, daylightShift, &shown))
        return;
    m_MonthCal.SetCurSel(&shown);
    m_TimeCtrl.SetTime(&shown);
}

void CPage2System::ReadByOffset()
{
    CFG_DAYLIGHT_SAVING daylight {};
    // The daylight block is read first because ShowDeviceTime below needs m_bManualDaylight. If
    // this read fails, the previous flag and checkbox state remain.
    const BOOL daylightRead = ReadBlock(GET_DAYLIGHT_SAVING, &daylight);
    if (daylightRead) {
        m_bManualDaylight = daylight.dwEnabled != 0;
        CheckDlgButton(IDC_SYS_DST_MANUAL, m_bManualDaylight ? BST_CHECKED : BST_UNCHECKED);
    }
    CFG_TIME_ZONE zone {};
    if (!ReadBlock(GET_TIME_ZONE, &zone))
        return;
    // The clock goes back with the daylight switch, which sets its hour too:
    // both must have been read.
    MarkGroupRead(GROUP_CLOCK, daylightRead);
    m_nDeviceTime = zone.nDeviceTime;
    // Applied and selected offsets are made equal, so nothing is pending. WriteByOffset moves the
    // applied offset only after a successful zone write.
    m_nAppliedOffset = m_nSelectedOffset = zone.nZoneOffset;
    m_ZoneCombo.SetCurSel(FindZoneOffsetEntry(zone.nZoneOffset));
    // For example, with manual daylight on the call is ShowDeviceTime(3600). With it off the shift
    // is 0.
    ShowDeviceTime(m_bManualDaylight ? kManualShift : 0);
}

void CPage2System::ReadByTable()
{
    CFG_ZONE_RULES zoneRules {};
    // The rules are read before the clock block because the clock's rule selection indexes m_Rules
    // and its daylight shift is computed from it. Each block is read independently, and a failed
    // one leaves earlier state.
    if (ReadBlock(GET_ZONE_RULES, &zoneRules))
        StoreZoneRules(zoneRules);
    CFG_DST_RULES rules {};
    if (ReadBlock(GET_DST_RULES, &rules)) {
        m_Rules = ReadDaylightRules(rules);
        m_RuleCombo.ResetContent();
        for (const DaylightRule& rule : m_Rules)
            m_RuleCombo.AddString(DescribeDaylightRule(rule));
    }
    CFG_DEVICE_CLOCK clock {};
    if (ReadBlock(GET_DEVICE_CLOCK, &clock)) {
        MarkGroupRead(GROUP_CLOCK, TRUE);
        // A zone the table does not have: no offset, no rule, no selection.
        const bool known = clock.zoneIndex < uint32_t(TIME_ZONE_COUNT);
        m_ZoneCombo.SetCurSel(known ? int(clock.zoneIndex) : -1);
        m_nAppliedOffset = m_nSelectedOffset = known ? g_TimeZones[clock.zoneIndex].offset : 0;
        const uint32_t rule = ZoneRuleNumber(clock.zoneIndex);
        // Rule numbers are one-based and 0 means none. Rule 3 selects combo entry 2, and a number
        // above m_Rules.size() leaves no selection.
        m_RuleCombo.SetCurSel(rule >= 1 && rule <= m_Rules.size() ? int(rule) - 1 : -1);
        // In this block reserved[1] carries the automatic daylight flag, which OnSelchangeZone
        // later restores to the checkbox.
        m_bAutoDaylight = clock.reserved[1] != 0;
        CheckDlgButton(IDC_SYS_DST_AUTO, m_bAutoDaylight ? BST_CHECKED : BST_UNCHECKED);
        m_nDeviceTime = clock.deviceTime;
        ShowDeviceTime(clock.daylightSaving ? ZoneDaylightShift(clock.zoneIndex, m_Rules) : 0);
    }

    tagNtpSetting ntp {};
    // The short-circuit requests each NTP block only when its pane exists. Since at most one pane
    // exists, at most one block is read into the shared record.
    if (m_pNtpDlg && ReadBlock(GET_NTP, &ntp)) {
        m_pNtpDlg->SetNtp(ntp);
        MarkGroupRead(GROUP_SYNC, TRUE);
    }
    if (m_pNtpIpTypeDlg && ReadBlock(GET_NTP_IP_TYPE, &ntp)) {
        m_pNtpIpTypeDlg->SetNtp(ntp);
        MarkGroupRead(GROUP_SYNC, TRUE);
    }
}

void CPage2System::ReadSettings()
{
    // After a fresh read, a table write sends deviceTime 0 unless the calendar or picker is edited
    // first.
    m_bTimeEdited = FALSE;
    if (UsesZoneTable())
        ReadByTable();
    else
        ReadByOffset();
}

void CPage2System::ClockEdited()
{
    MarkGroupChanged(GROUP_CLOCK);
}

void CPage2System::OnManualDaylight()
{
    m_bManualDaylight = IsDlgButtonChecked(IDC_SYS_DST_MANUAL) == BST_CHECKED;
    ClockEdited();
}

void CPage2System::OnAutoDaylight()
{
    m_bAutoDaylight = IsDlgButtonChecked(IDC_SYS_DST_AUTO) == BST_CHECKED;
    ClockEdited();
}

void CPage2System::OnSelchangeRule()
{
    ClockEdited();
}

// With the offset interface the handler only marks the change, and WriteByOffset reads the
// selection at apply time. With the table it also updates the selected offset and the rule combo.
void CPage2System::OnSelchangeZone()
{
    ClockEdited();
    if (!UsesZoneTable())
        return;
    const int selected = m_ZoneCombo.GetCurSel();
    // The group is already marked changed, so an apply that follows stops in ValidateSettings if
    // the combo is still unselected.
    if (selected < 0 || selected >= TIME_ZONE_COUNT) {
        AfxMessageBox(IDS_TIMEZONE_NOT_SET);
        return;
    }
    m_nSelectedOffset = g_TimeZones[selected].offset;
    const uint32_t rule = ZoneRuleNumber(uint32_t(selected));
    CWnd* automatic = GetDlgItem(IDC_SYS_DST_AUTO);
    if (rule == 0) {
        // The box is unchecked and hidden but m_bAutoDaylight is kept. Choosing a zone with a rule
        // again restores the box to that remembered state.
        CheckDlgButton(IDC_SYS_DST_AUTO, BST_UNCHECKED);
        if (automatic)
            automatic->ShowWindow(SW_HIDE);
        m_RuleCombo.SetCurSel(-1);
    } else {
        CheckDlgButton(IDC_SYS_DST_AUTO, m_bAutoDaylight ? BST_CHECKED : BST_UNCHECKED);
        if (automatic)
            automatic->ShowWindow(SW_SHOW);
        m_RuleCombo.SetCurSel(rule <= m_Rules.size() ? int(rule) - 1 : -1);
    }
}

void CPage2System::OnTimeChange(NMHDR*, LRESULT* pResult)
{
    // The calendar follows the picker's day.
    SYSTEMTIME picked {};
    m_TimeCtrl.GetTime(&picked);
    // The picker's date fields move the calendar. m_bTimeEdited makes the next table write send
    // the picked clock instead of 0.
    m_MonthCal.SetCurSel(&picked);
    m_bTimeEdited = TRUE;
    ClockEdited();
    *pResult = 0;
}

void CPage2System::OnCalendarChange(NMHDR*, LRESULT* pResult)
{
    SYSTEMTIME day {}, picked {};
    m_MonthCal.GetCurSel(&day);
    m_TimeCtrl.GetTime(&picked);
    // The calendar supplies the date and the picker keeps its time of day. A picker at 13:45:10 on
    // day D becomes 13:45:10 on the day just selected.
    picked.wYear = day.wYear;
    picked.wMonth = day.wMonth;
    picked.wDay = day.wDay;
    m_TimeCtrl.SetTime(&picked);
    m_bTimeEdited = TRUE;
    ClockEdited();
    *pResult = 0;
}

LRESULT CPage2System::OnPaneModified(WPARAM, LPARAM)
{
    MarkGroupChanged(GROUP_SYNC);
    return 0;
}

void CPage2System::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_TIME_ERROR) {
        CConfigPage::OnTimer(nIDEvent);
        return;
    }
    // The timer is killed before the modal message box so that it fires only once, and not again
    // while the box waits.
    KillTimer(TIMER_TIME_ERROR);
    AfxMessageBox(IDS_TIME_ERROR_RESET);
}

BOOL CPage2System::ValidateSettings()
{
    // A recorder's zone is shown, not written: it cannot stop the apply.
    if (!IsClockReadOnly() && m_ZoneCombo.GetCurSel() < 0) {
        AfxMessageBox(IDS_TIMEZONE_NOT_SET);
        return FALSE;
    }
    if ((m_pNtpDlg && !m_pNtpDlg->CheckServerAddress())
        || (m_pNtpIpTypeDlg && !m_pNtpIpTypeDlg->CheckServerAddress()))
        return FALSE;
    // A refused entry of the NTP pane stops the whole apply before anything
    // is sent; the record taken here is the one written.
    return !m_pNtpDlg || m_pNtpDlg->GetNtp(&m_Ntp);
}

int64_t CPage2System::PickedWallClock() const
{
    SYSTEMTIME day {}, picked {};
    m_MonthCal.GetCurSel(&day);
    m_TimeCtrl.GetTime(&picked);
    // The calendar gives the date and the picker the time of day. Both are combined into one
    // second count.
    return SecondsOfFields(day, picked);
}

ConfigResult CPage2System::WriteByTable()
{
    // A selection of zero or more is guaranteed because ValidateSettings refuses an unselected
    // combo for every device that reaches this writer.
    const int selected = m_ZoneCombo.GetCurSel();
    m_nSelectedOffset = g_TimeZones[selected].offset;
    CFG_DEVICE_CLOCK_SET clock {};
    // Zero leaves the device's clock running as it is.
    clock.deviceTime = m_bTimeEdited ? int32_t(PickedWallClock()) : 0;
    clock.zoneIndex = uint32_t(selected);
    clock.zoneOffset = m_nSelectedOffset;
    clock.automatic = IsDlgButtonChecked(IDC_SYS_DST_AUTO) == BST_CHECKED;
    // On success the clock is read back, so the controls show the device's own values and both
    // offsets agree again.
    const ConfigResult result = WriteBlock(SET_DEVICE_CLOCK, clock);
    if (result == CONFIG_DONE)
        ReadByTable();
    return result;
}

ConfigResult CPage2System::WriteByOffset()
{
    const int selected = m_ZoneCombo.GetCurSel();
    m_nSelectedOffset = g_TimeZoneOffsets[selected].offset;
    const BOOL manual = IsDlgButtonChecked(IDC_SYS_DST_MANUAL) == BST_CHECKED;
    // The picker shows the device's wall clock; the device keeps UTC.
    const int64_t utc = PickedWallClock() - m_nSelectedOffset - (manual ? kManualShift : 0);
    ConfigResult result = WriteBlock(SET_TIME_ZONE, CFG_TIME_ZONE { int32_t(utc), m_nSelectedOffset });
    // A lost connection stops at once. Any other zone failure still lets the daylight block be
    // written.
    if (result == CONFIG_NO_CONNECTION)
        return result;
    if (result == CONFIG_DONE) {
        m_nAppliedOffset = m_nSelectedOffset;
        if (g_CurrentDevice.dwFamily == DEVICE_FAMILY_STREAM_SERVER)
            AfxMessageBox(IDS_STREAMING_RESTARTED);
    }
    const ConfigResult daylight = WriteBlock(SET_DAYLIGHT_SAVING, CFG_DAYLIGHT_SAVING { manual ? 1u : 0u });
    if (daylight == CONFIG_NO_CONNECTION)
        return daylight;
    ReadByOffset();
    // A failure of the zone write takes precedence. After a successful zone write, the daylight
    // write's result decides.
    return result == CONFIG_DONE ? daylight : result;
}

ConfigResult CPage2System::WriteGroup(int group)
{
    if (group == GROUP_SYNC) {
        // The record was captured and checked by ValidateSettings, so what was validated is
        // exactly what is sent.
        if (m_pNtpDlg)
            return WriteBlock(SET_NTP, m_Ntp);
        // With no pane at all, the sync group succeeds without sending anything.
        if (!m_pNtpIpTypeDlg)
            return CONFIG_DONE;
        tagNtpSetting ntp {};
        m_pNtpIpTypeDlg->GetNtp(&ntp);
        const ConfigResult result = WriteBlock(SET_NTP_IP_TYPE, ntp);
        // A client gets a moment to reach its server before the clock is set.
        if (result == CONFIG_DONE && ntp.byField[0] == kNtpClient)
            Sleep(kClientSyncMs);
        return result;
    }
    // A recorder's page writes only its synchronisation settings.
    if (IsClockReadOnly())
        return CONFIG_DONE;
    const ConfigResult result = UsesZoneTable() ? WriteByTable() : WriteByOffset();
    // Cleared after either writer returns, so a later apply sends deviceTime 0 again unless the
    // time is edited anew.
    m_bTimeEdited = FALSE;
    return result;
}

void CPage2System::RefreshSiblings()
{
    // The channel page reads the device's defaults again.
    if (auto* channel = dynamic_cast<CConfigPage*>(m_pChannelPage)) {
        // The channel page is marked unmodified before it is handed the view again, so the reload
        // is not treated as a pending edit.
        channel->SetPageModified(FALSE);
        channel->SetConfigView(m_pConfigView);
    }
    // A schedule page that has shown its plans reads the defaults too; one
    // never shown reads them when it is.
    if (g_CurrentDevice.dwFamily == DEVICE_FAMILY_STREAM_SERVER || !m_pSchedulePage
        || !m_pSchedulePage->GetSafeHwnd())
        return;
    // The page may be either schedule class. Each is probed with dynamic_cast, and an unrelated
    // window matches neither.
    if (auto* schedule = dynamic_cast<CPage8Schedule*>(m_pSchedulePage))
        schedule->LoadSettings();
    else if (auto* schedule2 = dynamic_cast<CPage8Schedule2*>(m_pSchedulePage))
        schedule2->LoadSettings();
}

void CPage2System::OnLoadDefaults()
{
    // The siblings are refreshed only when the reset reports success.
    if (ResetFlashToDefaults(m_ConfigSession, m_pConfigView, this, SystemFlashResetTexts()))
        RefreshSiblings();
}

void CPage2System::OnReboot()
{
    RebootDevice(m_ConfigSession, m_pConfigView, this, SystemRebootTexts(TRUE));
}

BOOL CPage2System::RebootNoConfirm()
{
    // The same reboot flow as OnReboot, with its texts built without the confirmation question.
    return RebootDevice(m_ConfigSession, m_pConfigView, this, SystemRebootTexts(FALSE));
}
