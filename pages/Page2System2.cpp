/*
 * A camera page that shows the camera's clock and zone offset and writes both back as one
 * SET_TIME_ZONE record of UTC seconds and offset. WriteGroup takes the clock from one of two
 * sources. If it was untouched and validly read, it sends the read time advanced by the elapsed
 * ticks. Otherwise it converts the pickers from the computer's local time. The "current time" box
 * makes the pickers follow the computer's clock through a one-second timer. That timer stops on
 * page activation, deactivation, session end and every write. Reset and reboot use the page's own
 * wording.
 */
#include "pages/Page2System2.h"

#include "controls/ControlPlacement.h"
#include "link/ClockBlocks.h"
#include "link/DeviceBlocks.h"
#include "pages/common/DeviceTime.h"
#include "pages/common/FlashReset.h"
#include "pages/common/PortStore.h"
#include "pages/common/RebootFlow.h"
#include "pages/common/TimeZones.h"
#include "platform/base/Services.h"
#include "platform/ui/DataExchange.h"

namespace
{

// The timer id and its period in milliseconds. Each tick redraws the computer's local time in the
// pickers.
constexpr UINT_PTR kFollowTimer = 1;
constexpr UINT kFollowMs = 1000;

constexpr ControlPlace kPlaces[] = {
    { IDC_SYS_DEFAULTS_LABEL, 15, 15, 510, 70 },
    { IDC_SYS_DEFAULTS, 170, 40, 200, 30 },
    { IDC_SYS_TIME_GROUP, 15, 95, 510, 235 },
    { IDC_SYS_CALENDAR, 110, 120, 200, 160 },
    { IDC_SYS_TIME, 110, 283, 200, 30 },
    { IDC_SYS_CURRENT_TIME, 340, 215, 100, 30 },
    { IDC_SYS_ZONE_GROUP, 15, 340, 510, 50 },
    { IDC_SYS_ZONE, 30, 360, 490, 300 },
    { IDC_SYS_REBOOT, 170, 400, 200, 30 },
};

// This page's own wording.
constexpr const char* kTimeError = "Time Error! Pleaser set the time.";
constexpr const char* kNoZone = "The timezone isn't set. please set it!";
constexpr const char* kAskReset = "Flash Information will be cleared. Are you sure?";
constexpr const char* kAskResetReboot = "Flash Information will be cleared.\nThe Cam will be rebooted. It "
                                        "takes 10 or 20 seconds. Are you sure?";
constexpr const char* kResetFailed = "Flash Information isn't cleared.";
constexpr const char* kResetDone = "Flash Information is cleared.";
constexpr const char* kAskReboot = "The Cam will be rebooted. It takes 10 or 20 seconds.";
constexpr const char* kBooted = "Cam is booted.";

// Without ask, the question stays default-constructed. OnFlashReset uses that form for the reboot
// that follows a reset.
RebootTexts CameraRebootTexts(bool ask)
{
    RebootTexts texts;
    if (ask)
        texts.question = kAskReboot;
    texts.booted = kBooted;
    texts.failed = LoadText(IDS_BOOTING_FAILED);
    return texts;
}

} // namespace

BEGIN_MESSAGE_MAP(CPage2System2, CConfigPage)
ON_BN_CLICKED(IDC_SYS_DEFAULTS, OnFlashReset)
ON_BN_CLICKED(IDC_SYS_REBOOT, OnReboot)
ON_BN_CLICKED(IDC_SYS_CURRENT_TIME, OnCurrentTime)
ON_CBN_SELCHANGE(IDC_SYS_ZONE, OnEdited)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_SYS_TIME, OnTimeNotify)
ON_NOTIFY(MCN_SELCHANGE, IDC_SYS_CALENDAR, OnTimeNotify)
ON_WM_TIMER()
END_MESSAGE_MAP()

CPage2System2::CPage2System2()
    : CConfigPage(IDD_PAGE2_SYSTEM2, SLOT_System2)
{
    DeclareActionControls({ IDC_SYS_DEFAULTS_LABEL, IDC_SYS_DEFAULTS, IDC_SYS_REBOOT_LABEL, IDC_SYS_REBOOT });
}

CPage2System2::~CPage2System2() = default;

void CPage2System2::DoDataExchange(CDataExchange* pDX)
{
    CConfigPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYS_CALENDAR, m_MonthCal);
    DDX_Control(pDX, IDC_SYS_TIME, m_TimeCtrl);
    DDX_Control(pDX, IDC_SYS_ZONE, m_ZoneCombo);
}

BOOL CPage2System2::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    PlaceControls(this, kPlaces);
    for (const MYTIME_ZONE_OFFSET_ENTRY& zone : g_TimeZoneOffsets)
        m_ZoneCombo.AddString(zone.text);
    m_TimeCtrl.SetFormat("HH:mm:ss");
    return TRUE;
}

BOOL CPage2System2::OnSetActive()
{
    // Activation always starts without following and with the box unchecked, so the timer is never
    // left running from an earlier visit.
    StopFollowing();
    CheckDlgButton(IDC_SYS_CURRENT_TIME, BST_UNCHECKED);
    return CConfigPage::OnSetActive();
}

BOOL CPage2System2::OnKillActive()
{
    StopFollowing();
    return CConfigPage::OnKillActive();
}

void CPage2System2::ReadSettings()
{
    CFG_DEVICE_INFO info {};
    const BOOL clockRead = ReadBlock(GET_DEVICE_INFO, &info);
    if (clockRead) {
        // The buffer is one byte larger and zeroed, so the copied title is terminated even when it
        // fills szTitle completely.
        char title[sizeof info.szTitle + 1] = {};
        std::memcpy(title, info.szTitle, sizeof info.szTitle);
        m_strDescription = title;
        // The camera reports its own wall clock.
        m_nDeviceTime = int32_t(info.dwDeviceTime);
        // A negative clock leaves the calendar and picker as they were.
        if (m_nDeviceTime < 0) {
            AfxMessageBox(kTimeError);
        } else {
            const SYSTEMTIME shown = UtcFields(m_nDeviceTime);
            // The flag brackets the control updates so that any notification they raise is not
            // counted as a user edit in OnTimeNotify.
            m_bShowingClock = true;
            m_MonthCal.SetCurSel(&shown);
            m_TimeCtrl.SetTime(&shown);
            m_bShowingClock = false;
        }
    }
    // The clock goes back with its zone in one block: a clock not read
    // would be written as the pickers happen to stand.
    CFG_TIME_ZONE zone {};
    const BOOL zoneRead = ReadBlock(GET_TIME_ZONE, &zone);
    if (zoneRead)
        m_ZoneCombo.SetCurSel(FindZoneOffsetEntry(zone.nZoneOffset));
    m_ZoneRead = zone;
    m_dwZoneReadTick = GetTickCount();
    // A zone block whose time is negative cannot serve as a baseline, so WriteGroup falls back to
    // the pickers.
    m_bZoneRead = zoneRead && zone.nDeviceTime >= 0;
    m_bClockTouched = false;
    // The single group counts as read only when both blocks arrived, because it is written as one
    // record.
    MarkGroupRead(0, clockRead && zoneRead);
}

void CPage2System2::OnEdited()
{
    SetPageModified(TRUE);
}

void CPage2System2::OnTimeNotify(NMHDR*, LRESULT* pResult)
{
    // Shared by the picker and the calendar. Edits made by the page itself mark the page modified
    // but not touched.
    if (!m_bShowingClock)
        m_bClockTouched = true;
    SetPageModified(TRUE);
    *pResult = 0;
}

void CPage2System2::ShowComputerTime()
{
    SYSTEMTIME now {};
    GetLocalTime(&now);
    m_bShowingClock = true;
    m_MonthCal.SetCurSel(&now);
    m_TimeCtrl.SetTime(&now);
    m_bShowingClock = false;
}

void CPage2System2::OnCurrentTime()
{
    // Checking or unchecking the box both count as touching the clock. Both also select the
    // computer's UTC offset as the zone.
    m_bClockTouched = true;
    if (IsDlgButtonChecked(IDC_SYS_CURRENT_TIME) == BST_CHECKED) {
        ShowComputerTime();
        SetTimer(kFollowTimer, kFollowMs);
        m_bFollowing = TRUE;
    } else {
        StopFollowing();
    }
    m_ZoneCombo.SetCurSel(FindZoneOffsetEntry(LocalUtcOffset()));
    SetPageModified(TRUE);
}

void CPage2System2::StopFollowing()
{
    // KillTimer needs a window, so it is skipped once the page has none. The flag is cleared
    // either way.
    if (m_bFollowing && GetSafeHwnd())
        KillTimer(kFollowTimer);
    m_bFollowing = FALSE;
}

void CPage2System2::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kFollowTimer)
        ShowComputerTime();
    else
        CConfigPage::OnTimer(nIDEvent);
}

BOOL CPage2System2::ValidateSettings()
{
    if (m_ZoneCombo.GetCurSel() < 0) {
        AfxMessageBox(kNoZone);
        return FALSE;
    }
    return TRUE;
}

ConfigResult CPage2System2::WriteGroup(int)
{
    StopFollowing();
    int64_t utc = 0;
    if (!m_bClockTouched && m_bZoneRead) {
        // Only the zone changed: the camera's clock goes on as it stood,
        // whatever the computer's own zone.
        utc = int64_t(m_ZoneRead.nDeviceTime) + (GetTickCount() - m_dwZoneReadTick) / 1000;
    } else {
        SYSTEMTIME day {}, picked {};
        m_MonthCal.GetCurSel(&day);
        m_TimeCtrl.GetTime(&picked);
        // The picker holds the computer's wall clock; the camera takes the
        // moment it stands for.
        utc = SecondsOfFields(day, picked) - LocalUtcOffset();
    }
    // The selection is zero or more because ValidateSettings refuses an unselected combo.
    const int32_t offset = g_TimeZoneOffsets[m_ZoneCombo.GetCurSel()].offset;
    const ConfigResult result = WriteBlock(SET_TIME_ZONE, CFG_TIME_ZONE { int32_t(utc), offset });
    if (result == CONFIG_DONE) {
        CheckDlgButton(IDC_SYS_CURRENT_TIME, BST_UNCHECKED);
        // The written record becomes the new baseline, so a later untouched apply advances from
        // this write.
        m_ZoneRead = CFG_TIME_ZONE { int32_t(utc), offset };
        m_dwZoneReadTick = GetTickCount();
        m_bZoneRead = utc >= 0;
        m_bClockTouched = false;
    }
    return result;
}

void CPage2System2::OnFlashReset()
{
    FlashResetTexts texts;
    texts.askDefaultPorts = kAskReset;
    texts.askOtherPorts = kAskResetReboot;
    texts.failed = kResetFailed;
    texts.done = kResetDone;
    texts.doneBeforeReboot = true;
    texts.reboot = CameraRebootTexts(false);
    ResetFlashToDefaults(m_ConfigSession, m_pConfigView, this, texts);
}

void CPage2System2::OnReboot()
{
    RebootDevice(m_ConfigSession, m_pConfigView, this, CameraRebootTexts(true));
}
