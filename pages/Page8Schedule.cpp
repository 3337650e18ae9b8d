/*
 * Shows up to four cameras' recording plans as bars across a 24-hour chart, with a marker at the
 * device's local time and, on the newest firmware, a relay row and sensor switches. LoadSettings
 * reads sensors, ports, post-alarm time, channel flags, each present slot's plan, the device clock
 * and the relay table. It then turns them into bar positions through ComputeSlot and
 * ComputeRelayBars, which OnPaint draws. The plans live in one flat array, m_Schedule, indexed as
 * slot * SCHEDULE_ROW_COUNT + row. A channel button runs the linked schedule dialog and recomputes
 * that slot; WriteGroup sends each group marked changed back to the device, with family 3 and the
 * newest firmware each taking their own branches.
 */
#include "pages/Page8Schedule.h"

#include "device/CurrentDevice.h"
#include "device/DeviceFamily.h"
#include "dialogs/FrameRates.h"
#include "dialogs/RelayTableDlg.h"
#include "dialogs/RelayTableDlg2.h"
#include "link/CameraBlocks.h"
#include "link/ClockBlocks.h"
#include "link/NetworkBlocks.h"
#include "pages/CamScheduleDlg.h"
#include "pages/common/DeviceTime.h"
#include "pages/common/TimeZones.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <vector>

namespace
{

// The newest camera firmware shows the relay row and the sensor switches.
constexpr int kNewestFirmware = 5;
// Top of each display channel's bar row; the values match the y of the channel labels and are
// copied into m_Channels by the constructor.
constexpr int kChannelY[DAY_CHART_CHANNELS] = { 80, 125, 172, 215 };

// Where the controls stand, in pixels; the newest firmware moves some.
const CDayChartPage::Place kLayout[] = {
    { IDC_SCHED_GROUP, 15, 25, 510, 360 },
    { IDC_SCHED_CH1_LABEL, 30, 80, 33, 25 },
    { IDC_SCHED_CH2_LABEL, 30, 125, 33, 25 },
    { IDC_SCHED_CH3_LABEL, 30, 172, 33, 25 },
    { IDC_SCHED_CH4_LABEL, 30, 215, 33, 25 },
    { IDC_SCHED_HOUR0_LABEL, 70, 40, 50, 25 },
    { IDC_SCHED_HOUR6_LABEL, 152, 40, 50, 25 },
    { IDC_SCHED_HOUR12_LABEL, 240, 40, 50, 25 },
    { IDC_SCHED_HOUR18_LABEL, 325, 40, 50, 25 },
    { IDC_SCHED_HOUR24_LABEL, 410, 40, 50, 25 },
    { IDC_SCHED_CH1, 445, 76, 60, 30 },
    { IDC_SCHED_CH2, 445, 121, 60, 30 },
    { IDC_SCHED_CH3, 445, 168, 60, 30 },
    { IDC_SCHED_CH4, 445, 213, 60, 30 },
    { IDC_SCHED_NORMAL_LEGEND, 70, 273, 100, 30 },
    { IDC_SCHED_NORMAL_MAX, 175, 290, 100, 20 },
    { IDC_SCHED_NORMAL_NO_SAVE, 400, 290, 100, 20 },
    { IDC_SCHED_EVENT_LEGEND, 70, 318, 100, 30 },
    { IDC_SCHED_EVENT_MAX, 175, 348, 100, 20 },
    { IDC_SCHED_EVENT_NO_SAVE, 400, 348, 100, 20 },
    { IDC_SCHED_ALARM_GROUP, 15, 395, 510, 70 },
    { IDC_SCHED_POST_ALARM_LABEL, 150, 425, 100, 25 },
    { IDC_SCHED_POST_ALARM, 290, 420, 50, 25 },
    { IDC_SCHED_POST_ALARM_SPIN, 340, 420, 10, 25 },
    { IDC_SCHED_SECONDS_LABEL, 350, 425, 60, 25 },
};
// Applied after kLayout, so a control listed in both ends at these coordinates: the group grows to
// 380 pixels and the legends and alarm controls move down below the relay row.
const CDayChartPage::Place kNewestLayout[] = {
    { IDC_SCHED_RELAY_LABEL, 30, 258, 33, 25 },
    { IDC_SCHED_RELAY, 445, 258, 60, 30 },
    { IDC_SCHED_GROUP, 15, 25, 505, 380 },
    { IDC_SCHED_NORMAL_LEGEND, 70, 310, 100, 30 },
    { IDC_SCHED_NORMAL_MAX, 175, 323, 100, 20 },
    { IDC_SCHED_NORMAL_NO_SAVE, 400, 323, 100, 20 },
    { IDC_SCHED_EVENT_LEGEND, 70, 358, 100, 30 },
    { IDC_SCHED_EVENT_MAX, 175, 373, 100, 20 },
    { IDC_SCHED_EVENT_NO_SAVE, 400, 373, 100, 20 },
    { IDC_SCHED_SENSOR_GROUP, 15, 410, 250, 65 },
    { IDC_SCHED_ALARM_GROUP, 270, 410, 250, 65 },
    { IDC_SCHED_POST_ALARM_LABEL, 305, 440, 100, 25 },
    { IDC_SCHED_POST_ALARM, 410, 435, 40, 25 },
    { IDC_SCHED_POST_ALARM_SPIN, 450, 435, 20, 25 },
    { IDC_SCHED_SECONDS_LABEL, 470, 440, 40, 25 },
};
// Indexed by display channel, not slot; LoadSettings enables each button from ChannelPresent of
// the same index.
const int kChannelButtons[DAY_CHART_CHANNELS]
    = { IDC_SCHED_CH1, IDC_SCHED_CH2, IDC_SCHED_CH3, IDC_SCHED_CH4 };
// Index k matches bit k of the family-3 sensor byte and entry k of m_bSensorEnabled.
const int kSensorButtons[4] = { IDC_SCHED_S1, IDC_SCHED_S2, IDC_SCHED_S3, IDC_SCHED_S4 };

// True when no row of a slot ends after midnight, which the readers and writers take as an empty
// plan.
bool AllEndsZero(const tagScheduleEntry* rows)
{
    return std::all_of(rows, rows + SCHEDULE_ROW_COUNT, [](const tagScheduleEntry& e) { return e.end == 0; });
}

} // namespace

BEGIN_MESSAGE_MAP(CPage8Schedule, CDayChartPage)
ON_BN_CLICKED(IDC_SCHED_CH1, OnButtonCh1)
ON_BN_CLICKED(IDC_SCHED_CH2, OnButtonCh2)
ON_BN_CLICKED(IDC_SCHED_CH3, OnButtonCh3)
ON_BN_CLICKED(IDC_SCHED_CH4, OnButtonCh4)
ON_BN_CLICKED(IDC_SCHED_RELAY, OnButtonRelay)
ON_BN_CLICKED(IDC_SCHED_S1, OnButtonSensor1)
ON_BN_CLICKED(IDC_SCHED_S2, OnButtonSensor2)
ON_BN_CLICKED(IDC_SCHED_S3, OnButtonSensor3)
ON_BN_CLICKED(IDC_SCHED_S4, OnButtonSensor4)
ON_WM_PAINT()
END_MESSAGE_MAP()

CPage8Schedule::CPage8Schedule()
    : CDayChartPage(IDD_PAGE8_SCHEDULE, SLOT_Schedule, GROUP_COUNT, GROUP_POST_ALARM)
{
    // Only the y is fixed here; presence, read state and bars come from LoadSettings.
    for (int c = 0; c < DAY_CHART_CHANNELS; ++c)
        m_Channels[c].y = kChannelY[c];
}

CPage8Schedule::~CPage8Schedule() = default;

void CPage8Schedule::SetSheetLink(SheetLinkRole role, CWnd* pTarget)
{
    // Any other role is ignored; if the target is not a CCamScheduleDlg the cast leaves the
    // pointer null and RunScheduleDialog shows nothing.
    if (role == LINK_ScheduleDialog)
        m_pScheduleDlg = dynamic_cast<CCamScheduleDlg*>(pTarget);
}

bool CPage8Schedule::IsNewestFirmware() const
{
    // Without a config view the page counts as older firmware.
    return m_pConfigView && m_pConfigView->FirmwareKind() == kNewestFirmware;
}

void CPage8Schedule::PlaceAll()
{
    // The base layout goes first so older firmware keeps it whole; the newest layout only moves
    // what it lists.
    PlaceControls(kLayout, int(std::size(kLayout)));
    auto show = [this](int id, bool shown) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    };
    const bool newest = IsNewestFirmware();
    const bool family3 = g_CurrentDevice.dwFamily == 3;
    show(IDC_SCHED_SENSOR_GROUP, newest);
    show(IDC_SCHED_RELAY_LABEL, newest);
    show(IDC_SCHED_RELAY, newest);
    // Sensors 3 and 4 exist only on family 3; on other families only S1 and S2 can show.
    for (int s = 0; s < 4; ++s)
        show(kSensorButtons[s], newest && (s < 2 || family3));
    if (!newest)
        return;
    PlaceControls(kNewestLayout, int(std::size(kNewestLayout)));
    for (int s = 0; s < 4; ++s) {
        // Sensors share one row at y 435: family 3 spaces four boxes 50 pixels apart from x 40
        // (40, 90, 140, 190); other families space them 80 apart from x 80, so S1 and S2 land at
        // 80 and 160.
        const Place sensor { kSensorButtons[s], family3 ? 40 + 50 * s : 80 + 80 * s, 435, 50, 25 };
        PlaceControls(&sensor, 1);
    }
}

BOOL CPage8Schedule::OnInitDialog()
{
    CDayChartPage::OnInitDialog();
    PlaceAll();
    // No slot starts out changed, so an apply before any edit writes no plan.
    std::fill(std::begin(m_bSlotChanged), std::end(m_bSlotChanged), 0);
    if (g_CurrentDevice.dwFamily == 3)
        std::fill(std::begin(m_nRelayOwner), std::end(m_nRelayOwner), -1);
    return TRUE;
}

void CPage8Schedule::ReadSettings()
{
    LoadSettings();
}

void CPage8Schedule::LoadSettings()
{
    // Sensors come first because ComputeSlot, through IsTriggerLive, checks m_bSensorEnabled when
    // it colours each bar.
    ReadSensors();

    CFG_PORT_PAIR ports;
    // On a failed read the global ports keep their earlier values.
    if (ReadBlock(GET_SERVER_PORTS, &ports)) {
        g_CurrentDevice.dwStreamPort = ports.dwFirst;
        g_CurrentDevice.dwHttpPort = ports.dwSecond;
    }

    CFG_POST_ALARM postAlarm;
    if (ReadBlock(GET_POST_ALARM, &postAlarm)) {
        m_nPostAlarm = postAlarm.nPostAlarm;
        // A stored 0 is no valid time: the device is given the shortest.
        if (m_nPostAlarm == 0) {
            m_nPostAlarm = 1;
            WriteBlock(SET_POST_ALARM, { 0, 1 });
        }
    }

    CFG_CHANNEL_CONFIG channels;
    // The channel flags must be in place before the loop below, since SlotOfChannel and
    // slotPresent come from them; on a failed read the earlier flags stay.
    if (ReadBlock(GET_CHANNEL_CONFIG, &channels))
        m_ChannelFlags.Read(channels, SCHEDULE_SLOTS);
    for (int c = 0; c < DAY_CHART_CHANNELS; ++c) {
        const bool present = m_ChannelFlags.ChannelPresent(c);
        if (CWnd* button = GetDlgItem(kChannelButtons[c]))
            button->EnableWindow(present);
        m_Channels[c].present = present;
    }
    // Cleared first so a channel whose plan cannot be read is shown as unread rather than with old
    // bars.
    for (DayChannel& channel : m_Channels)
        channel.read = false;
    for (int c = 0; c < DAY_CHART_CHANNELS; ++c) {
        const int slot = m_ChannelFlags.SlotOfChannel(c);
        if (!m_ChannelFlags.slotPresent[slot])
            continue;
        CFG_SCHEDULE plan;
        if (!ReadBlock(GET_SCHEDULE, &plan, { uint32_t(slot) }))
            continue;
        m_Channels[DisplayChannelOfSlot(slot)].read = true;
        // Only slots from 1 up claim relays; a later slot that uses the same relay bit takes it
        // over from an earlier one.
        if (g_CurrentDevice.dwFamily == 3 && slot >= 1)
            UpdateRelayOwners(slot, plan.rows);
        tagScheduleEntry* rows = &m_Schedule[slot * SCHEDULE_ROW_COUNT];
        std::copy(std::begin(plan.rows), std::end(plan.rows), rows);
        // An empty plan is one interval over the whole day.
        if (AllEndsZero(rows))
            rows[0].end = SECONDS_PER_DAY;
        // Bars are computed per slot but stored under the display channel that
        // DisplayChannelOfSlot maps it to.
        ComputeSlot(slot);
    }

    ReadDeviceTime();

    // The relay plan is read on every firmware; only the newest shows it.
    {
        // The wait cursor lasts only while the relay table is read; a failed read keeps the
        // earlier table.
        CWaitCursor wait;
        tagRelayTable relays;
        if (ReadBlock(GET_RELAY_TABLE, &relays))
            m_RelaySchedule = relays;
    }
    // Relay bars are computed on every firmware, though OnPaint only passes them on for the
    // newest.
    ComputeRelayBars();
    for (DayChannel& channel : m_Channels)
        channel.PlaceBars();
    // LoadSettings can run before the window exists, and Invalidate needs a window.
    if (GetSafeHwnd())
        Invalidate();
}

void CPage8Schedule::ReadSensors()
{
    CFG_EXT_DEVICE ext;
    if (!ReadBlock(GET_EXT_DEVICE, &ext))
        return;
    std::fill(std::begin(m_bSensorEnabled), std::end(m_bSensorEnabled), 0);
    std::fill(std::begin(m_bRelayAvailable), std::end(m_bRelayAvailable), 0);
    if (g_CurrentDevice.dwFamily == 3) {
        for (int k = 0; k < 4; ++k) {
            // Bit k of the first byte enables sensor k: a byte of 0x05 enables sensors 1 and 3 (k
            // = 0 and 2).
            m_bSensorEnabled[k] = (ext.bySetting[0] >> k) & 1;
            m_bRelayAvailable[k] = IsNewestFirmware() || ((ext.bySetting[1] >> k) & 1);
        }
    } else {
        // Outside family 3 each byte is one switch, and only the value 1 counts as on.
        m_bSensorEnabled[0] = ext.bySetting[0] == 1;
        m_bSensorEnabled[1] = ext.bySetting[1] == 1;
        m_bRelayAvailable[0] = ext.bySetting[2] == 1;
        // The camera's relay output is switched on with the sensors as read.
        WriteBlock(SET_EXT_DEVICE, { { m_bSensorEnabled[0], m_bSensorEnabled[1], 1, 0 }, 0 });
        m_bRelayAvailable[0] = 1;
    }
    // The check boxes mirror what was read, on every family, even where PlaceAll hides them.
    for (int k = 0; k < 4; ++k)
        CheckDlgButton(kSensorButtons[k], m_bSensorEnabled[k] ? BST_CHECKED : BST_UNCHECKED);
}

// A row's trigger only counts when its source exists: motion where the channel has motion
// detection, a sensor where that sensor is enabled.
bool CPage8Schedule::IsTriggerLive(int channel, const tagScheduleEntry& row) const
{
    const bool motion = m_ChannelFlags.motionAvailable[channel] != 0;
    if (g_CurrentDevice.dwFamily != 3) {
        // Outside family 3: bit 0x02 is motion, 0x04 sensor 1 and 0x08 sensor 2.
        return ((row.triggers & 0x02) && motion) || ((row.triggers & 0x04) && m_bSensorEnabled[0])
            || ((row.triggers & 0x08) && m_bSensorEnabled[1]);
    }
    // The newest firmware carries motion in bit 0x80 of triggers; older family-3 firmware carries
    // it in bit 0 of motionTrigger.
    const bool motionBit = IsNewestFirmware() ? (row.triggers & 0x80) != 0 : (row.motionTrigger & 1) != 0;
    if (motionBit && motion)
        return true;
    // Bits 0 to 3 are sensors 1 to 4: triggers of 0x04 with only sensor 3 enabled makes the row
    // live.
    for (int k = 0; k < 4; ++k) {
        if (((row.triggers >> k) & 1) && m_bSensorEnabled[k])
            return true;
    }
    return false;
}

void CPage8Schedule::ComputeSlot(int slot)
{
    const int channel = DisplayChannelOfSlot(slot);
    for (int r = 0; r < SCHEDULE_ROW_COUNT; ++r) {
        tagScheduleEntry& row = m_Schedule[slot * SCHEDULE_ROW_COUNT + r];
        // A start after the end is reset to midnight in the stored plan itself, so the bar and a
        // later write both see a row running from 0 to its end.
        if (row.start > row.end)
            row.start = 0;
        DayBar& bar = m_Channels[channel].bars[r];
        bar.xStart = DayTimeX(row.start);
        // The end's x plus one, so the bar takes in the pixel of its end time.
        bar.xEnd = DayTimeX(row.end) + 1;
        FillDayBar(&bar, row, m_ChannelFlags.ntsc[channel] != 0, IsTriggerLive(channel, row));
    }
}

void CPage8Schedule::ComputeRelayBars()
{
    for (int p = 0; p < SCHEDULE_ROW_COUNT; ++p) {
        const tagRelayPeriod& period = m_RelaySchedule.period[p];
        m_RelayBars.xStart[p] = DayTimeX(period.start);
        m_RelayBars.xEnd[p] = DayTimeX(period.end) + 1;
        // A relay period shows as active when any of its trigger words is nonzero.
        m_RelayBars.active[p] = std::any_of(
            std::begin(period.trigger), std::end(period.trigger), [](uint16_t w) { return w != 0; });
    }
}

void CPage8Schedule::UpdateRelayOwners(int slot, const tagScheduleEntry* rows)
{
    for (int relay = 0; relay < 4; ++relay) {
        // Relay 0 is bit 0x10 and each next relay doubles it, up to 0x80 for relay 3.
        const uint8_t bit = uint8_t(0x10 << relay);
        if (std::any_of(rows, rows + SCHEDULE_ROW_COUNT,
                [bit](const tagScheduleEntry& e) { return e.triggers & bit; }))
            m_nRelayOwner[relay] = slot;
    }
}

bool CPage8Schedule::ReadLocalTime(int64_t* local)
{
    // Older firmware: device time plus zone offset, plus one hour when daylight saving reads as
    // enabled; a failed saving read adds no hour. With a device time of 7200, an offset of 3600
    // and saving on, the local time is 14400.
    if (!IsNewestFirmware()) {
        CFG_DAYLIGHT_SAVING dst {};
        const bool summer = ReadBlock(GET_DAYLIGHT_SAVING, &dst) && dst.dwEnabled == 1;
        CFG_TIME_ZONE clock;
        if (!ReadBlock(GET_TIME_ZONE, &clock))
            return false;
        // A negative device time means the clock needs resetting; the user is told and no marker
        // is drawn.
        if (clock.nDeviceTime < 0) {
            AfxMessageBox(IDS_TIME_ERROR_RESET);
            return false;
        }
        *local = int64_t(clock.nDeviceTime) + clock.nZoneOffset + (summer ? 3600 : 0);
        return true;
    }
    // The rule of each zone, and the shift of each rule.
    CFG_ZONE_RULES zoneRules;
    // The zone rules are stored for ZoneDaylightShift; if the daylight rules cannot be read the
    // list stays empty.
    if (ReadBlock(GET_ZONE_RULES, &zoneRules))
        StoreZoneRules(zoneRules);
    std::vector<DaylightRule> rules;
    CFG_DST_RULES dst;
    if (ReadBlock(GET_DST_RULES, &dst))
        rules = ReadDaylightRules(dst);
    CFG_DEVICE_CLOCK clock;
    if (!ReadBlock(GET_DEVICE_CLOCK, &clock))
        return false;
    if (clock.deviceTime < 0) {
        AfxMessageBox(IDS_TIME_ERROR_RESET);
        return false;
    }
    *local = clock.deviceTime;
    // A zone or rule the tables do not hold adds nothing.
    if (clock.zoneIndex < uint32_t(TIME_ZONE_COUNT)) {
        *local += g_TimeZones[clock.zoneIndex].offset;
        if (clock.daylightSaving)
            *local += ZoneDaylightShift(clock.zoneIndex, rules);
    }
    return true;
}

void CPage8Schedule::ReadDeviceTime()
{
    int64_t local = 0;
    // -1 means no time marker; it stays so whenever the clock cannot be read.
    m_fTimeX = -1;
    if (ReadLocalTime(&local))
        m_fTimeX = DayMarkerX(local);
}

void CPage8Schedule::OnPaint()
{
    CPaintDC dc(this);
    DayChartStyle style;
    // The newest firmware ends the channel chart higher, at 290, to make room for the relay row
    // and moves the legend below it.
    if (IsNewestFirmware()) {
        style.outlineBottom = 290;
        style.guideBottom = 290;
        style.relay = &m_RelayBars;
        style.legendTop = 300;
        style.legendGap = 45;
    }
    PaintDayChart(&dc, style, m_Channels, DAY_CHART_CHANNELS, int(m_fTimeX));
}

void CPage8Schedule::RunScheduleDialog(int channel)
{
    m_Hint.Hide();
    // m_nSlot is set even when no dialog is linked.
    const int slot = m_ChannelFlags.SlotOfChannel(channel);
    m_nSlot = slot;
    if (!m_pScheduleDlg)
        return;
    m_pScheduleDlg->m_bNtsc = m_ChannelFlags.ntsc[channel];
    m_pScheduleDlg->m_bMirrored = m_ChannelFlags.mirrored[channel];
    m_pScheduleDlg->m_bMotionAvailable = m_ChannelFlags.motionAvailable[channel];
    m_pScheduleDlg->m_nSlot = uint32_t(slot);
    // The dialog's m_byAvailable holds the four sensor flags first, then the four relay flags.
    std::copy(std::begin(m_bSensorEnabled), std::end(m_bSensorEnabled), m_pScheduleDlg->m_byAvailable);
    std::copy(std::begin(m_bRelayAvailable), std::end(m_bRelayAvailable), m_pScheduleDlg->m_byAvailable + 4);
    {
        CWaitCursor wait;
        // Cancel leaves the chart and change marks as they were.
        if (m_pScheduleDlg->DoModal() != IDOK)
            return;
    }
    // A slot that is not present keeps its bars, which are only re-placed.
    if (m_ChannelFlags.slotPresent[slot])
        ComputeSlot(slot);
    m_Channels[DisplayChannelOfSlot(slot)].PlaceBars();
    // Marks the whole schedule group; WriteSchedules then picks the slots from m_bSlotChanged.
    MarkGroupChanged(GROUP_SCHEDULE);
    Invalidate();
}

namespace
{

// Runs a relay table on a copy of the plan; true with the edited plan in
// *pTable when the user pressed OK.
template <class Dialog> bool EditRelayTable(CWnd* pParent, tagRelayTable* pTable)
{
    Dialog dlg(pParent);
    dlg.SetRelayTable(pTable);
    if (dlg.DoModal() != IDOK)
        return false;
    *pTable = dlg.m_RelayTable;
    return true;
}

} // namespace

void CPage8Schedule::OnButtonRelay()
{
    m_Hint.Hide();
    // The dialog edits a copy, so Cancel leaves m_RelaySchedule untouched.
    tagRelayTable table = m_RelaySchedule;
    // Family 3 has four relay outputs, family 0 one.
    const bool edited = g_CurrentDevice.dwFamily == 3 ? EditRelayTable<CRelayTableDlg>(this, &table)
                                                      : EditRelayTable<CRelayTableDlg2>(this, &table);
    if (!edited)
        return;
    m_RelaySchedule = table;
    ComputeRelayBars();
    MarkGroupChanged(GROUP_RELAY);
    Invalidate();
}

void CPage8Schedule::OnSensor(int sensor)
{
    // Only the flag and the change mark are set; the device gets the switch in WriteSensors.
    m_bSensorEnabled[sensor] = IsDlgButtonChecked(kSensorButtons[sensor]) == BST_CHECKED;
    MarkGroupChanged(GROUP_SENSOR);
}

ConfigResult CPage8Schedule::WriteSensors()
{
    // Older firmware gets no write, and the group counts as done.
    if (!IsNewestFirmware())
        return CONFIG_DONE;
    CFG_EXT_DEVICE ext {};
    if (g_CurrentDevice.dwFamily == 3) {
        for (int k = 0; k < 4; ++k) {
            // Each checked box sets its bit: S1 and S3 checked give 0x05. The second byte marks
            // all four relays available.
            if (IsDlgButtonChecked(kSensorButtons[k]) == BST_CHECKED)
                ext.bySetting[0] |= uint8_t(1 << k);
        }
        ext.bySetting[1] = 0x0F;
    } else {
        // Outside family 3 each switch is its own byte, and the relay output is always written on.
        ext.bySetting[0] = IsDlgButtonChecked(IDC_SCHED_S1) == BST_CHECKED ? 1 : 0;
        ext.bySetting[1] = IsDlgButtonChecked(IDC_SCHED_S2) == BST_CHECKED ? 1 : 0;
        ext.bySetting[2] = 1;
    }
    return WriteBlock(SET_EXT_DEVICE, ext);
}

ConfigResult CPage8Schedule::WriteSchedules()
{
    ConfigResult worst = CONFIG_DONE;
    for (int slot = 0; slot < SCHEDULE_SLOTS; ++slot) {
        // Only present slots whose plan changed are written.
        if (!m_ChannelFlags.slotPresent[slot] || !m_bSlotChanged[slot])
            continue;
        tagScheduleEntry* rows = &m_Schedule[slot * SCHEDULE_ROW_COUNT];
        // An empty plan is sent as one whole-day interval, the same form LoadSettings gives it.
        if (AllEndsZero(rows))
            rows[0].end = SECONDS_PER_DAY;
        CFG_SCHEDULE plan;
        plan.slot = uint32_t(slot);
        std::copy(rows, rows + SCHEDULE_ROW_COUNT, plan.rows);
        const ConfigResult result = WriteBlock(SET_SCHEDULE, plan);
        // A lost connection stops the loop at once; any other failure is kept while later slots
        // are still tried.
        if (result == CONFIG_NO_CONNECTION)
            return result;
        // Relay owners change only after the device took the plan.
        if (result == CONFIG_DONE && g_CurrentDevice.dwFamily == 3 && slot >= 1)
            UpdateRelayOwners(slot, rows);
        if (result != CONFIG_DONE)
            worst = result;
    }
    return worst;
}

ConfigResult CPage8Schedule::WriteGroup(int group)
{
    // Any other group number has nothing to write and counts as done.
    switch (group) {
    case GROUP_SENSOR:
        return WriteSensors();
    case GROUP_POST_ALARM:
        return WriteBlock(SET_POST_ALARM, { 0, m_nPostAlarm });
    case GROUP_SCHEDULE:
        return WriteSchedules();
    case GROUP_RELAY:
        return WriteBlock(SET_RELAY_TABLE, m_RelaySchedule);
    default:
        return CONFIG_DONE;
    }
}

const DayChannel* CPage8Schedule::ChartChannels(int* count, const BYTE** b30Frames) const
{
    *count = DAY_CHART_CHANNELS;
    *b30Frames = m_ChannelFlags.ntsc;
    return m_Channels;
}
