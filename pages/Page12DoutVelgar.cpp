/*
 * Edits the alarm actions of four relays, a buzzer and e-mail, plus the relay and buzzer durations
 * and the mail notice. Each action record holds, per schedule period, sensor and motion source
 * masks, a text bit and flags. Each action is its own group, numbered as the action, followed by
 * the durations, buzzer-time and mail groups. ReadSettings fills the held records, and
 * ShowSettings puts period 0 and the set-up values into the controls. Edits mark the period edited
 * and the group changed; a tab change or ValidateSettings checks the typed sources before
 * TakePeriod writes them back. m_bShowing keeps notifications raised by the page's own writes from
 * counting as edits.
 */
#include "pages/Page12DoutVelgar.h"

#include "controls/ControlPlacement.h"
#include "dialogs/HeldValueList.h"
#include "dialogs/Ipv4Checks.h"
#include "dialogs/TextField.h"
#include "pages/common/AlarmSourceMask.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Action rows start at y 88 and step 27 down, so row 2 sits at y 142.
constexpr int kRowTop = 88;
constexpr int kRowStep = 27;
constexpr int kSensorField = 0; // m_Sources[r] the sensors, [6 + r] the motion
constexpr uint8_t kLatch = 255;

// Each row's controls take a base ID plus the row index, and the handlers below recover the row by
// subtracting that base.
int SensorAny(int row)
{
    return IDC_ACTION_SENSOR_ANY + row;
}
int MotionAny(int row)
{
    return IDC_ACTION_MOTION_ANY + row;
}
int SensorField(int row)
{
    return IDC_ACTION_SENSOR + row;
}
int MotionField(int row)
{
    return IDC_ACTION_MOTION + row;
}
int TextCheck(int row)
{
    return IDC_ACTION_TEXT + row;
}

// OnInitDialog maps the first two duration entries to 0 and kLatch and the first interval entry to
// 0; every other entry stands for its own number.
const char* const kDurations[] = { "Off", "Latch", "5", "10", "15", "20", "25", "30", "40", "50", "60" };
const char* const kIntervals[] = { "Off", "1", "2", "3", "4", "5", "10", "15", "20", "25", "30" };

const ControlPlace kPlaces[] = {
    { IDC_ACTION_SCHEDULE_GROUP, 14, 11, 515, 290 },
    { IDC_PERIOD_TAB, 33, 36, 480, 225 },
    { IDC_ACTION_SENSOR_HEAD, 135, 66, 150, 15 },
    { IDC_ACTION_MOTION_HEAD, 325, 66, 120, 15 },
    { IDC_ACTION_TEXT_HEAD, 462, 66, 40, 15 },
    { IDC_SPECIAL_TIME_OFF, 45, 270, 200, 21 },
    { IDC_ACTION_GLOBAL, 405, 268, 100, 25 },
    { IDC_ACTION_HIDDEN_NOTE, 45, 250, 450, 15 },
    { IDC_ACTION_SETUP_GROUP, 14, 307, 515, 156 },
};

// A text field as the page shows it: up to its first zero byte, or the
// whole field when it has none.
CString FieldText(const char* field, size_t size)
{
    return CString(std::string(field, strnlen(field, size)).c_str());
}

// A text field taken back: the bytes as read while the field shows what it
// showed after the read (the tail behind the text and a text the field
// could not hold whole stay), else the typed text, zero-filled.
void TakeFieldText(char* field, size_t size, const char* held, const CString& typed, const CString& shown)
{
    // The comparison is with the text the edit held after showing, not with the held bytes, so an
    // untouched field sends its bytes back exactly.
    if (typed == shown) {
        std::memcpy(field, held, size);
        return;
    }
    std::memset(field, 0, size);
    // Passing size - 1 leaves the field's last byte to the zero fill.
    CopyTextField(field, size - 1, typed);
}

} // namespace

// The field-notify range runs from the first sensor field to the last motion field, and
// OnFieldChanged drops IDs in it that map to no row. The duration range covers the four relay
// lists and the buzzer list, which the loops reach as IDC_ACTION_RELAY_TIME + 4.
BEGIN_MESSAGE_MAP(CPage12DoutVelgar, CConfigPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_ACTION_SENSOR_ANY, IDC_ACTION_SENSOR_ANY + kAlarmActions - 1, OnAnyClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_ACTION_MOTION_ANY, IDC_ACTION_MOTION_ANY + kAlarmActions - 1, OnAnyClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_ACTION_TEXT, IDC_ACTION_TEXT + kAlarmActions - 1, OnTextClicked)
ON_BN_CLICKED(IDC_SPECIAL_TIME_OFF, OnSpecialTimeClicked)
ON_NOTIFY_RANGE(IPN_FIELDCHANGED, IDC_ACTION_SENSOR, IDC_ACTION_MOTION + kAlarmActions - 1, OnFieldChanged)
ON_NOTIFY(TCN_SELCHANGE, IDC_PERIOD_TAB, OnTabChange)
ON_BN_CLICKED(IDC_ACTION_GLOBAL, OnGloballyApply)
ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_ACTION_RELAY_TIME, IDC_ACTION_BUZZER_TIME, OnDurationChanged)
ON_CBN_SELCHANGE(IDC_ACTION_INTERVAL, OnMailEdited)
ON_EN_CHANGE(IDC_ACTION_EMAIL, OnMailEdited)
ON_EN_CHANGE(IDC_ACTION_SMTP, OnMailEdited)
END_MESSAGE_MAP()

CPage12DoutVelgar::CPage12DoutVelgar()
    : CConfigPage(IDD_PAGE12_DOUT_VELGAR, SLOT_DoutVelgar)
{
    // One group per action plus the three set-up groups, each read, marked and written on its own.
    DeclareGroups(GROUP_COUNT);
    SetWriteAllGroups(TRUE);
}

BOOL CPage12DoutVelgar::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    PlaceControls(this, kPlaces);
    CFont* font = GetFont();
    for (int r = 0; r < kAlarmActions; ++r) {
        const int y = kRowTop + kRowStep * r;
        const ControlPlace row[] = {
            { IDC_ACTION_ROW_LABEL + r, 45, y + 3, 60, 15 },
            { SensorAny(r), 92, y, 48, 20 },
            { MotionAny(r), 282, y, 48, 20 },
            { TextCheck(r), 470, y, 20, 20 },
        };
        PlaceControls(this, row);
        // Each of the row's controls is tied to group r, the index under which ReadSettings marks
        // action r read.
        for (int id : { SensorAny(r), MotionAny(r), TextCheck(r), SensorField(r), MotionField(r) })
            DeclareGroupControl(r, id);
        // The first action's record carries the special time switch.
        if (r == 0)
            DeclareGroupControl(r, IDC_SPECIAL_TIME_OFF);
        for (int kind = 0; kind < 2; ++kind) {
            // Sensor fields fill the first kAlarmActions slots and motion fields the slots after
            // them, at kind * kAlarmActions + r.
            CIPAddressCtrl& field = m_Sources[kind * kAlarmActions + r];
            const int x = kind == kSensorField ? 142 : 332;
            field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(x, y, x + 130, y + 20), this,
                kind == kSensorField ? SensorField(r) : MotionField(r));
            // An IP address control holds up to four source numbers, each part limited to
            // 1..kMaxSource.
            for (int n = 0; n < 4; ++n)
                field.SetFieldRange(n, 1, kMaxSource);
            // Controls made with Create start with the system font; giving them the dialog's font
            // matches the template's controls.
            if (font)
                field.SetFont(font);
        }
    }
    for (int i = 0; i < 5; ++i) {
        auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_ACTION_RELAY_TIME + i));
        for (const char* item : kDurations) {
            // Entries are compared by pointer with the array's own first two items: "Off" maps to
            // 0, "Latch" to 255, and "10" to 10.
            const uint32_t value = item == kDurations[0] ? 0
                : item == kDurations[1]                  ? kLatch
                                                         : uint32_t(DialogTextInt(item));
            AddValueEntry(list, item, value);
        }
        const ControlPlace places[] = { { IDC_ACTION_TIME_LABEL + i, 40 + 95 * i, 330, 85, 15 },
            { IDC_ACTION_RELAY_TIME + i, 40 + 95 * i, 348, 85, 200 } };
        PlaceControls(this, places);
    }
    auto* interval = static_cast<CComboBox*>(GetDlgItem(IDC_ACTION_INTERVAL));
    for (const char* item : kIntervals)
        AddValueEntry(interval, item, item == kIntervals[0] ? 0 : uint32_t(DialogTextInt(item)));
    const ControlPlace mail[] = {
        { IDC_ACTION_INTERVAL_LABEL, 40, 388, 120, 15 },
        { IDC_ACTION_INTERVAL, 40, 406, 85, 200 },
        { IDC_ACTION_EMAIL_LABEL, 150, 388, 120, 15 },
        { IDC_ACTION_EMAIL, 150, 406, 360, 20 },
        { IDC_ACTION_SMTP_LABEL, 150, 432, 120, 15 },
        { IDC_ACTION_SMTP, 270, 430, 240, 20 },
    };
    PlaceControls(this, mail);
    // Only the first four lists form the relay durations group; the fifth, the buzzer's, has a
    // group of its own.
    for (int i = 0; i < 4; ++i)
        DeclareGroupControl(GROUP_DURATIONS, IDC_ACTION_RELAY_TIME + i);
    DeclareGroupControls(GROUP_BUZZER_TIME, { IDC_ACTION_BUZZER_TIME });
    DeclareGroupControls(GROUP_MAIL, { IDC_ACTION_INTERVAL, IDC_ACTION_EMAIL, IDC_ACTION_SMTP });
    // The limits leave room for a terminating zero in the record's text fields.
    static_cast<CEdit*>(GetDlgItem(IDC_ACTION_EMAIL))->LimitText(sizeof m_Mail.szAddress - 1);
    static_cast<CEdit*>(GetDlgItem(IDC_ACTION_SMTP))->LimitText(sizeof m_Mail.szServer - 1);
    m_Periods.Attach(this, IDC_PERIOD_TAB);
    return TRUE;
}

// Reading and showing.

void CPage12DoutVelgar::ReadSettings()
{
    // An action whose read fails keeps what the page held.
    for (int a = 0; a < kAlarmActions; ++a) {
        // Relay actions are read with their index 0 to 3, while the buzzer and e-mail records are
        // read with index 0.
        const auto& block = a < 4 ? GET_RELAY_ACTION
            : a == GROUP_BUZZER   ? GET_BUZZER_ACTION
                                  : GET_EMAIL_ACTION;
        CFG_ALARM_ACTION action;
        const BOOL read = ReadBlock(block, &action, { uint8_t(a < 4 ? a : 0) });
        if (read)
            m_Actions[a] = action;
        MarkGroupRead(a, read);
    }
    // The set-up values stop at the first that cannot be read.
    CFG_RELAY_DURATIONS durations;
    CFG_BUZZER_DURATION buzzer;
    CFG_ALARM_MAIL mail;
    const BOOL durationsRead = ReadBlock(GET_RELAY_DURATIONS, &durations);
    // The short-circuit also marks every later group unread: a failed durations read leaves buzzer
    // and mail unread, with their held values untouched.
    const BOOL buzzerRead = durationsRead && ReadBlock(GET_BUZZER_DURATION, &buzzer);
    const BOOL mailRead = buzzerRead && ReadBlock(GET_ALARM_MAIL, &mail);
    if (durationsRead)
        m_Durations = durations;
    if (buzzerRead)
        m_Buzzer = buzzer;
    if (mailRead)
        m_Mail = mail;
    MarkGroupRead(GROUP_DURATIONS, durationsRead);
    MarkGroupRead(GROUP_BUZZER_TIME, buzzerRead);
    MarkGroupRead(GROUP_MAIL, mailRead);
}

void CPage12DoutVelgar::ShowSettings()
{
    m_Periods.Reset();
    ShowPeriod(0);
    ShowSetup();
}

void CPage12DoutVelgar::ShowField(int id, uint16_t mask)
{
    int sources[kShownSources] = {};
    // The text always has kShownSources dot-separated parts, empty where no source is; with four
    // parts, sources 3 and 7 show as "3.7..".
    const int count = SourcesOfMask(mask, sources);
    CString text;
    for (int i = 0; i < kShownSources; ++i) {
        if (i > 0)
            text += ".";
        if (i < count) {
            CString number;
            number.Format("%d", sources[i]);
            text += number;
        }
    }
    SetDlgItemText(id, text);
}

void CPage12DoutVelgar::ShowPeriod(int period)
{
    // The flag stays set while the controls are filled, so the change handlers they trigger do not
    // mark the period edited.
    m_bShowing = TRUE;
    bool hidden = false;
    for (int r = 0; r < kAlarmActions; ++r) {
        // An action not read shows nothing, whichever period.
        if (!IsGroupRead(r))
            continue;
        const ACTION_PERIOD& entry = m_Actions[r].periods[period];
        CheckDlgButton(SensorAny(r), entry.wSensors == kAnySource ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(MotionAny(r), entry.wMotion == kAnySource ? BST_CHECKED : BST_UNCHECKED);
        ShowField(SensorField(r), entry.wSensors);
        ShowField(MotionField(r), entry.wMotion);
        CheckDlgButton(TextCheck(r), (entry.wText & 1) ? BST_CHECKED : BST_UNCHECKED);
        // Sources the fields cannot show are kept per row, so TakeField can OR them back into the
        // mask.
        m_HiddenSensors[r] = HiddenSources(entry.wSensors);
        m_HiddenMotion[r] = HiddenSources(entry.wMotion);
        hidden = hidden || m_HiddenSensors[r] || m_HiddenMotion[r];
    }
    // Here the box is checked when bit 0x80 of the first action's period flags is set.
    if (IsGroupRead(0))
        CheckDlgButton(IDC_SPECIAL_TIME_OFF,
            (m_Actions[0].periods[period].byFlags & 0x80) ? BST_CHECKED : BST_UNCHECKED);
    // Sources beyond the four a field shows are kept; the page says so.
    if (CWnd* note = GetDlgItem(IDC_ACTION_HIDDEN_NOTE))
        note->ShowWindow(hidden ? SW_SHOW : SW_HIDE);
    UpdateSourceEnabling();
    m_bShowing = FALSE;
}

void CPage12DoutVelgar::UpdateSourceEnabling()
{
    // The flag is saved and restored rather than cleared, because ShowPeriod calls this while
    // already showing and must stay in that state.
    const BOOL showing = m_bShowing;
    m_bShowing = TRUE;
    for (int r = 0; r < kAlarmActions; ++r) {
        // The fields of an action not read stay disabled.
        if (!IsGroupRead(r))
            continue;
        for (auto [any, field] :
            { std::pair { SensorAny(r), SensorField(r) }, std::pair { MotionAny(r), MotionField(r) } }) {
            const bool all = IsDlgButtonChecked(any) == BST_CHECKED;
            // A field under a checked Any box shows "..." and is disabled, and TakeField ignores
            // its text.
            if (all)
                SetDlgItemText(field, "...");
            GetDlgItem(field)->EnableWindow(!all);
        }
    }
    m_bShowing = showing;
}

void CPage12DoutVelgar::ShowSetup()
{
    // Index 4 is the buzzer's list, so it shows m_Buzzer rather than a relay duration.
    for (int i = 0; i < 5; ++i) {
        auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_ACTION_RELAY_TIME + i));
        SelectHeldValue(list, i < 4 ? m_Durations.byRelays[i] : m_Buzzer.byDuration);
    }
    SelectHeldValue(static_cast<CComboBox*>(GetDlgItem(IDC_ACTION_INTERVAL)), m_Mail.byInterval);
    // The edits need the guard because their EN_CHANGE reaches OnMailEdited, which would mark the
    // mail group changed.
    m_bShowing = TRUE;
    SetDlgItemText(IDC_ACTION_EMAIL, FieldText(m_Mail.szAddress, sizeof m_Mail.szAddress));
    SetDlgItemText(IDC_ACTION_SMTP, FieldText(m_Mail.szServer, sizeof m_Mail.szServer));
    // The text the edits actually hold becomes the reference WriteGroup compares against to tell
    // whether the user typed.
    GetDlgItemText(IDC_ACTION_EMAIL, m_ShownAddress);
    GetDlgItemText(IDC_ACTION_SMTP, m_ShownServer);
    m_bShowing = FALSE;
}

// Taking a period back.

void CPage12DoutVelgar::FieldNumbers(int id, int numbers[4])
{
    CString text;
    GetDlgItemText(id, text);
    // A part that is missing, empty or no number reads as 0.
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        const char* end = p ? std::strchr(p, '.') : nullptr;
        numbers[i] = p ? int(DialogTextInt(std::string(p, end ? end : p + std::strlen(p)).c_str())) : 0;
        // After the last dot p becomes null, so the remaining parts read 0: "12.5" gives 12, 5, 0,
        // 0.
        p = end ? end + 1 : nullptr;
    }
}

uint16_t CPage12DoutVelgar::TakeField(int anyId, int fieldId, uint16_t hidden)
{
    // A checked Any box yields kAnySource, whatever the field holds.
    if (IsDlgButtonChecked(anyId) == BST_CHECKED)
        return kAnySource;
    int numbers[4];
    FieldNumbers(fieldId, numbers);
    // The hidden sources noted when the period was shown are ORed back, so they survive the edit.
    return uint16_t(MaskOfSources(numbers, 4) | hidden);
}

void CPage12DoutVelgar::TakePeriod(int period)
{
    for (int r = 0; r < kAlarmActions; ++r) {
        ACTION_PERIOD& entry = m_Actions[r].periods[period];
        entry.wSensors = TakeField(SensorAny(r), SensorField(r), m_HiddenSensors[r]);
        entry.wMotion = TakeField(MotionAny(r), MotionField(r), m_HiddenMotion[r]);
        // The box shows bit 0 of the word; its other bits stay as held.
        const bool text = IsDlgButtonChecked(TextCheck(r)) == BST_CHECKED;
        entry.wText = uint16_t((entry.wText & ~1u) | (text ? 1u : 0u));
    }
    // Only bit 0x80 of the first action's flags is replaced; the other flag bits stay as held.
    uint8_t& flags = m_Actions[0].periods[period].byFlags;
    const bool specialOff = IsDlgButtonChecked(IDC_SPECIAL_TIME_OFF) == BST_CHECKED;
    flags = uint8_t((flags & ~0x80) | (specialOff ? 0x80 : 0));
}

// Editing.

void CPage12DoutVelgar::OnRowEdited(int row)
{
    if (m_bShowing)
        return;
    // Marking the period edited makes the next tab change or apply take it back, and marking the
    // group changed puts that action's record up for writing.
    m_Periods.MarkEdited();
    MarkGroupChanged(row);
}

void CPage12DoutVelgar::OnAnyClicked(UINT nID)
{
    // Enabling is updated first, so the field already shows "..." or is usable again when the row
    // is marked edited.
    UpdateSourceEnabling();
    // IDs at or above IDC_ACTION_MOTION_ANY are taken as motion boxes, so IDC_ACTION_MOTION_ANY +
    // 2 gives row 2.
    const int row
        = int(nID) - (int(nID) >= IDC_ACTION_MOTION_ANY ? IDC_ACTION_MOTION_ANY : IDC_ACTION_SENSOR_ANY);
    OnRowEdited(row);
}

void CPage12DoutVelgar::OnTextClicked(UINT nID)
{
    OnRowEdited(int(nID) - IDC_ACTION_TEXT);
}

void CPage12DoutVelgar::OnSpecialTimeClicked()
{
    OnRowEdited(0);
}

void CPage12DoutVelgar::OnFieldChanged(UINT nID, NMHDR*, LRESULT* pResult)
{
    const int row = int(nID) - (int(nID) >= IDC_ACTION_MOTION ? IDC_ACTION_MOTION : IDC_ACTION_SENSOR);
    // IDs in the notify range that fall between the two field ranges give no valid row and are
    // ignored.
    if (row >= 0 && row < kAlarmActions)
        OnRowEdited(row);
    *pResult = 0;
}

void CPage12DoutVelgar::OnTabChange(NMHDR*, LRESULT* pResult)
{
    // The sources of the period left are checked before they are taken: a
    // number that is no source is refused there, not dropped from the mask.
    if (m_Periods.IsEdited() && !CheckSources()) {
        // The tab has already moved when TCN_SELCHANGE arrives, so it is put back on the period
        // still shown.
        if (auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_PERIOD_TAB)))
            tab->SetCurSel(m_Periods.Current());
        *pResult = 0;
        return;
    }
    m_Periods.OnSelChange(
        [this](int period) { TakePeriod(period); }, [this](int period) { ShowPeriod(period); });
    *pResult = 0;
}

void CPage12DoutVelgar::OnGloballyApply()
{
    const int period = m_Periods.Current();
    // The shown period is taken first if edited, so the copy spreads what the controls show.
    m_Periods.TakeEdited([this](int shown) { TakePeriod(shown); });
    for (int a = 0; a < kAlarmActions; ++a) {
        // Copying changes every action's record, so each action group is marked for writing.
        CopyPeriodToAll(m_Actions[a].periods, period);
        MarkGroupChanged(a);
    }
}

void CPage12DoutVelgar::OnDurationChanged(UINT nID)
{
    MarkGroupChanged(nID == IDC_ACTION_BUZZER_TIME ? GROUP_BUZZER_TIME : GROUP_DURATIONS);
}

void CPage12DoutVelgar::OnMailEdited()
{
    if (!m_bShowing)
        MarkGroupChanged(GROUP_MAIL);
}

// Applying.

BOOL CPage12DoutVelgar::ValidateSettings()
{
    // A failed check leaves the shown period untaken and stops the apply.
    if (!CheckSources())
        return FALSE;
    m_Periods.TakeEdited([this](int period) { TakePeriod(period); });
    return TRUE;
}

BOOL CPage12DoutVelgar::CheckSources()
{
    for (int r = 0; r < kAlarmActions; ++r) {
        for (int id : { SensorField(r), MotionField(r) }) {
            // Up to four source numbers, each one of the sources.
            const int any = id == SensorField(r) ? SensorAny(r) : MotionAny(r);
            DWORD typed = 0;
            // A field under a checked Any box skips the number check, but its parts still go
            // through the duplicate test.
            if (IsDlgButtonChecked(any) != BST_CHECKED
                && !CheckTypedAddress(this, id, IDS_IP_INVALID, &typed, { 1, kMaxSource, true }))
                return FALSE;
            int numbers[4];
            FieldNumbers(id, numbers);
            if (HasDuplicateSources(numbers, 4)) {
                ShowDuplicateSourceMessage();
                // Focus moves to the offending field so it can be corrected.
                GotoDlgCtrl(GetDlgItem(id));
                return FALSE;
            }
        }
    }
    return TRUE;
}

CString CPage12DoutVelgar::GroupName(int group) const
{
    static const char* const kNames[GROUP_COUNT]
        = { "Relay1 triggers", "Relay2 triggers", "Relay3 triggers", "Relay4 triggers", "Buzzer triggers",
              "E-Mail triggers", "relay times", "buzzer time", "e-mail notice" };
    // Groups outside the table fall back to the base page's names.
    return group >= 0 && group < GROUP_COUNT ? CString(kNames[group]) : CConfigPage::GroupName(group);
}

ConfigResult CPage12DoutVelgar::WriteGroup(int group)
{
    if (group < 4) {
        // The relay records share one set command and are told apart by byAction holding the relay
        // index 0 to 3; the buzzer and e-mail records send 0.
        m_Actions[group].byAction = uint8_t(group);
        return WriteBlock(SET_RELAY_ACTION, m_Actions[group]);
    }
    if (group == GROUP_BUZZER || group == GROUP_EMAIL) {
        m_Actions[group].byAction = 0;
        return WriteBlock(group == GROUP_BUZZER ? SET_BUZZER_ACTION : SET_EMAIL_ACTION, m_Actions[group]);
    }
    if (group == GROUP_DURATIONS) {
        // The bytes behind the four relays go back as read.
        CFG_RELAY_DURATIONS durations = m_Durations;
        for (int i = 0; i < 4; ++i) {
            durations.byRelays[i] = uint8_t(SelectedValue(
                static_cast<CComboBox*>(GetDlgItem(IDC_ACTION_RELAY_TIME + i)), m_Durations.byRelays[i]));
        }
        // One record holds the four relays: a time another program set
        // since the page read it stays.
        const ConfigResult result = WriteMergedBlock(GET_RELAY_DURATIONS, SET_RELAY_DURATIONS, durations);
        // Only a completed write updates the held record, so after a failure it still holds what
        // was read.
        if (result == CONFIG_DONE)
            m_Durations = durations;
        return result;
    }
    if (group == GROUP_BUZZER_TIME) {
        const CFG_BUZZER_DURATION buzzer { uint8_t(SelectedValue(
            static_cast<CComboBox*>(GetDlgItem(IDC_ACTION_BUZZER_TIME)), m_Buzzer.byDuration)) };
        const ConfigResult result = WriteBlock(SET_BUZZER_DURATION, buzzer);
        if (result == CONFIG_DONE)
            m_Buzzer = buzzer;
        return result;
    }
    // Every group past the buzzer time ends here. The mail record starts zeroed and gets the
    // interval and both texts.
    CFG_ALARM_MAIL mail {};
    mail.byInterval
        = uint8_t(SelectedValue(static_cast<CComboBox*>(GetDlgItem(IDC_ACTION_INTERVAL)), m_Mail.byInterval));
    CString address, server;
    GetDlgItemText(IDC_ACTION_EMAIL, address);
    GetDlgItemText(IDC_ACTION_SMTP, server);
    // Each text goes back byte for byte as read unless the edit's text differs from what it
    // showed.
    TakeFieldText(mail.szAddress, sizeof mail.szAddress, m_Mail.szAddress, address, m_ShownAddress);
    TakeFieldText(mail.szServer, sizeof mail.szServer, m_Mail.szServer, server, m_ShownServer);
    const ConfigResult result = WriteBlock(SET_ALARM_MAIL, mail);
    if (result == CONFIG_DONE) {
        // What the device holds now is what the fields show.
        m_Mail = mail;
        m_ShownAddress = address;
        m_ShownServer = server;
    }
    return result;
}
