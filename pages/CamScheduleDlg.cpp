/*
 * Builds the schedule dialog for one camera slot. It picks the trigger columns that the current
 * device family and firmware kind offer, shows only their boxes and captions, and keeps the
 * family-3 relay ownership that all slots share. The rows it edits live in the linked
 * CPage8Schedule, one block per slot. ChooseTriggerColumns fills m_Triggers, which
 * IsTriggerAvailable and AfterStore then walk, so it must run first. Each TriggerColumn entry
 * gives a column's row boxes, how it is stored, its trigger bit, its index in m_byAvailable (-1
 * for motion) and, in family 3, the relay it drives (-1 for none).
 */
#include "pages/CamScheduleDlg.h"

#include "device/CurrentDevice.h"
#include "pages/Page8Schedule.h"

#include <algorithm>
#include <iterator>

namespace
{

// Compared with the view's FirmwareKind(); an equal value selects the short caption set and drops
// the relay columns.
constexpr int kNewestFirmware = 5;

// Each column array holds one control id per schedule row; the show and hide loop reads
// SCHEDULE_ROW_COUNT entries from each, so none may be shorter than that.
const int kMotion[] = { IDC_SCHEDULE_MOTION1, IDC_SCHEDULE_MOTION2, IDC_SCHEDULE_MOTION3,
    IDC_SCHEDULE_MOTION4, IDC_SCHEDULE_MOTION5 };
const int kSensor1[] = { IDC_SCHEDULE_SENSOR1_1, IDC_SCHEDULE_SENSOR1_2, IDC_SCHEDULE_SENSOR1_3,
    IDC_SCHEDULE_SENSOR1_4, IDC_SCHEDULE_SENSOR1_5 };
const int kSensor2[] = { IDC_SCHEDULE_SENSOR2_1, IDC_SCHEDULE_SENSOR2_2, IDC_SCHEDULE_SENSOR2_3,
    IDC_SCHEDULE_SENSOR2_4, IDC_SCHEDULE_SENSOR2_5 };
const int kF3Sensor2[] = { IDC_SCHEDULE_F3_SENSOR2_1, IDC_SCHEDULE_F3_SENSOR2_2, IDC_SCHEDULE_F3_SENSOR2_3,
    IDC_SCHEDULE_F3_SENSOR2_4, IDC_SCHEDULE_F3_SENSOR2_5 };
const int kF3Sensor4[] = { IDC_SCHEDULE_F3_SENSOR4_1, IDC_SCHEDULE_F3_SENSOR4_2, IDC_SCHEDULE_F3_SENSOR4_3,
    IDC_SCHEDULE_F3_SENSOR4_4, IDC_SCHEDULE_F3_SENSOR4_5 };
const int kRelay[] = { IDC_SCHEDULE_RELAY1, IDC_SCHEDULE_RELAY2, IDC_SCHEDULE_RELAY3, IDC_SCHEDULE_RELAY4,
    IDC_SCHEDULE_RELAY5 };
const int kF3Relay2[] = { IDC_SCHEDULE_F3_RELAY2_1, IDC_SCHEDULE_F3_RELAY2_2, IDC_SCHEDULE_F3_RELAY2_3,
    IDC_SCHEDULE_F3_RELAY2_4, IDC_SCHEDULE_F3_RELAY2_5 };
const int kF3Relay3[] = { IDC_SCHEDULE_F3_RELAY3_1, IDC_SCHEDULE_F3_RELAY3_2, IDC_SCHEDULE_F3_RELAY3_3,
    IDC_SCHEDULE_F3_RELAY3_4, IDC_SCHEDULE_F3_RELAY3_5 };
const int kF3Relay4[] = { IDC_SCHEDULE_F3_RELAY4_1, IDC_SCHEDULE_F3_RELAY4_2, IDC_SCHEDULE_F3_RELAY4_3,
    IDC_SCHEDULE_F3_RELAY4_4, IDC_SCHEDULE_F3_RELAY4_5 };
// Every column array, so that ChooseTriggerColumns can hide the ones the device has not; matched
// by pointer against TriggerColumn::ids.
const int* const kAllTriggerColumns[]
    = { kMotion, kSensor1, kSensor2, kF3Sensor2, kF3Sensor4, kRelay, kF3Relay2, kF3Relay3, kF3Relay4 };

// Captions over the trigger columns: the "Event" set, the short set of the
// newest firmware, and family 3's extra columns.
const int kEventCaptions[] = { IDC_SCHEDULE_CAPTION_EVENT, IDC_SCHEDULE_CAPTION_MOTION,
    IDC_SCHEDULE_CAPTION_SENSOR1, IDC_SCHEDULE_CAPTION_SENSOR2, IDC_SCHEDULE_CAPTION_RELAY };
const int kShortCaptions[] = { IDC_SCHEDULE_CAPTION_ALARM_TRIGGER, IDC_SCHEDULE_CAPTION_MD,
    IDC_SCHEDULE_CAPTION_S1, IDC_SCHEDULE_CAPTION_S2 };
const int kFamily3ShortCaptions[] = { IDC_SCHEDULE_CAPTION_S3, IDC_SCHEDULE_CAPTION_S4 };
const int kFamily3Captions[]
    = { IDC_SCHEDULE_CAPTION_F3_SENSOR2, IDC_SCHEDULE_CAPTION_F3_SENSOR4, IDC_SCHEDULE_CAPTION_F3_RELAYS };

} // namespace

CCamScheduleDlg::CCamScheduleDlg(CWnd* pParent)
    : CDayPlanDlg(IDD, pParent)
{
}

void CCamScheduleDlg::SetSheetLink(SheetLinkRole role, CWnd* pTarget)
{
    // A target that is not a CPage8Schedule leaves m_pPage null, and the slot accessors then do
    // nothing.
    if (role == LINK_SchedulePage)
        m_pPage = dynamic_cast<CPage8Schedule*>(pTarget);
    else if (role == LINK_QualityBox)
        m_pQualityBox = pTarget;
}

tagScheduleEntry* CCamScheduleDlg::SlotRows()
{
    // Null without a linked page or for a slot outside the page's table.
    if (!m_pPage || m_nSlot >= SCHEDULE_SLOTS)
        return nullptr;
    // Slot n's rows start at n * SCHEDULE_ROW_COUNT in the page's flat table; slot 2 starts two
    // blocks in.
    return &m_pPage->m_Schedule[m_nSlot * SCHEDULE_ROW_COUNT];
}

void CCamScheduleDlg::MarkSlotChanged()
{
    if (m_pPage && m_nSlot < SCHEDULE_SLOTS)
        m_pPage->m_bSlotChanged[m_nSlot] = 1;
}

UINT CCamScheduleDlg::TitleString() const
{
    // Slots 0 and 1 both get IDS_CHANNEL1; slot 2 gets the next id, 3 the one after, and 4 or any
    // higher slot the third after it. This relies on the channel strings having consecutive ids.
    return IDS_CHANNEL1 + (m_nSlot <= 1 ? 0 : std::min<uint32_t>(m_nSlot, 4) - 1);
}

const ScheduleRowRules& CCamScheduleDlg::Rules() const
{
    // Built once on the first call and shared by every dialog of this class.
    static const ScheduleRowRules rules { ScheduleRowRules::MOVE_UP_TO_EMPTY, IDS_DELETE_SCHEDULE,
        IDS_REPLACE_SCHEDULE, 0, true };
    return rules;
}

bool CCamScheduleDlg::FollowsPreviousEnabling() const
{
    // Family 3: a row coming into use allows what the row before it allowed.
    return g_CurrentDevice.dwFamily == 3;
}

void CCamScheduleDlg::ChooseTriggerColumns()
{
    const bool family3 = g_CurrentDevice.dwFamily == 3;
    const bool newest = m_pView && m_pView->FirmwareKind() == kNewestFirmware;
    // Rebuilt from scratch on each call, so a change of device or firmware kind leaves no stale
    // columns.
    m_Triggers.clear();
    if (!family3) {
        // Other families: motion, two sensors and one relay on bits 0x02 to 0x10, sensors checked
        // at m_byAvailable[0] and [1], the relay at [4].
        m_Triggers.push_back({ kMotion, TriggerColumn::BIT, 0x02, -1, -1 });
        m_Triggers.push_back({ kSensor1, TriggerColumn::BIT, 0x04, 0, -1 });
        m_Triggers.push_back({ kSensor2, TriggerColumn::BIT, 0x08, 1, -1 });
        if (!newest)
            m_Triggers.push_back({ kRelay, TriggerColumn::BIT, 0x10, 4, -1 });
    } else {
        // Family 3 with the newest firmware puts motion on bit 0x80. No relay column is added
        // then, so it cannot clash with the fourth relay's bit.
        if (newest)
            m_Triggers.push_back({ kMotion, TriggerColumn::BIT, 0x80, -1, -1 });
        else
            m_Triggers.push_back({ kMotion, TriggerColumn::MOTION_BYTE, 0x01, -1, -1 });
        // Family 3's four sensors take bits 0x01 to 0x08 and m_byAvailable[0..3]. The third one
        // uses the kSensor2 boxes, the second and fourth the family-3 boxes.
        m_Triggers.push_back({ kSensor1, TriggerColumn::BIT, 0x01, 0, -1 });
        m_Triggers.push_back({ kF3Sensor2, TriggerColumn::BIT, 0x02, 1, -1 });
        m_Triggers.push_back({ kSensor2, TriggerColumn::BIT, 0x04, 2, -1 });
        m_Triggers.push_back({ kF3Sensor4, TriggerColumn::BIT, 0x08, 3, -1 });
        if (!newest) {
            // The four relays take bits 0x10 to 0x80, m_byAvailable[4..7] and relay owners 0 to 3.
            m_Triggers.push_back({ kRelay, TriggerColumn::BIT, 0x10, 4, 0 });
            m_Triggers.push_back({ kF3Relay2, TriggerColumn::BIT, 0x20, 5, 1 });
            m_Triggers.push_back({ kF3Relay3, TriggerColumn::BIT, 0x40, 6, 2 });
            m_Triggers.push_back({ kF3Relay4, TriggerColumn::BIT, 0x80, 7, 3 });
        }
    }
    // Columns of other families and firmware are not shown.
    for (const int* ids : kAllTriggerColumns) {
        // A column counts as used only if an entry of m_Triggers points at this very array.
        const bool used = std::any_of(
            m_Triggers.begin(), m_Triggers.end(), [ids](const TriggerColumn& c) { return c.ids == ids; });
        for (int r = 0; r < SCHEDULE_ROW_COUNT; ++r) {
            if (CWnd* box = GetDlgItem(ids[r]))
                box->ShowWindow(used ? SW_SHOW : SW_HIDE);
        }
    }
    auto show = [this](int id, bool shown) {
        if (CWnd* caption = GetDlgItem(id))
            caption->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    };
    // Each caption set is shown for one case only: the event set without the newest firmware, the
    // short set with it, and the family-3 sets only in family 3.
    for (int id : kEventCaptions)
        show(id, !newest);
    for (int id : kShortCaptions)
        show(id, newest);
    for (int id : kFamily3ShortCaptions)
        show(id, newest && family3);
    for (int id : kFamily3Captions)
        show(id, family3 && !newest);
    // Family 3 with the newest firmware keeps the captions' template text; its event captions are
    // hidden anyway.
    if (!family3) {
        CString text;
        text.LoadString(IDS_SENSOR1_CAPTION);
        SetDlgItemText(IDC_SCHEDULE_CAPTION_SENSOR1, text);
        text.LoadString(IDS_SENSOR2_CAPTION);
        SetDlgItemText(IDC_SCHEDULE_CAPTION_SENSOR2, text);
        text.LoadString(IDS_RELAY_OUTPUT_CAPTION);
        SetDlgItemText(IDC_SCHEDULE_CAPTION_RELAY, text);
    } else if (!newest) {
        CString text;
        text.LoadString(IDS_SENSOR_COLUMN_CAPTION);
        SetDlgItemText(IDC_SCHEDULE_CAPTION_SENSOR1, text);
        text.LoadString(IDS_RELAY_OUTPUTS_CAPTION);
        SetDlgItemText(IDC_SCHEDULE_CAPTION_RELAY, text);
    }
}

bool CCamScheduleDlg::IsTriggerAvailable(const TriggerColumn& column) const
{
    // Motion has no entry in m_byAvailable; it uses m_bMotionAvailable.
    if (column.available < 0)
        return m_bMotionAvailable != 0;
    if (!m_byAvailable[column.available])
        return false;
    // Family 3: a relay another slot drives cannot be taken here.
    if (column.relay >= 0 && m_pPage) {
        const int owner = m_pPage->m_nRelayOwner[column.relay];
        // -1 marks a free relay; the slot that owns a relay can still use it.
        return owner == -1 || owner == int(m_nSlot);
    }
    return true;
}

void CCamScheduleDlg::AfterStore(const tagScheduleEntry* rows)
{
    // Relay ownership is kept only for family 3, and only through the linked page.
    if (g_CurrentDevice.dwFamily != 3 || !m_pPage)
        return;
    // A relay no row of this slot uses is free for the others.
    for (const TriggerColumn& column : m_Triggers) {
        if (column.relay < 0)
            continue;
        const CWnd* first = GetDlgItem(column.ids[0]);
        // A column whose first box is disabled leaves its relay's owner as it was, so another
        // slot's claim is not cleared from here.
        if (!first || !first->IsWindowEnabled())
            continue;
        const bool used = std::any_of(rows, rows + SCHEDULE_ROW_COUNT,
            [&column](const tagScheduleEntry& e) { return e.triggers & column.bit; });
        m_pPage->m_nRelayOwner[column.relay] = used ? int(m_nSlot) : -1;
    }
}
