/*
 * Edits each recorder camera's normal recording per period and its alarm recording: type, speed,
 * quality, pre- and post-alarm time, motion area and triggers. Cameras are nodes in m_Cameras that
 * ReadSettings and OnCameraChanged create and fill through Load; every handler writes straight
 * into the current node's records and marks that camera's group changed. Model classes 2 and 3
 * show an 18-column check grid backed by the 32-bit dwTriggerMask; other models show check boxes
 * backed by the high byte of wTriggers. A network camera shows only its network-event switch.
 * WriteGroup sends both records of a camera that is loaded and changed.
 */
#include "pages/Page8ScheduleDVR.h"

#include "controls/CheckMarkGrid.h"
#include "controls/ControlPlacement.h"
#include "device/CurrentDevice.h"
#include "dialogs/GridFit.h"
#include "dialogs/MotionDetectDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{

// Text format of the grid's header cells.
constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr int kGridColumns = 18; // MD, S1 to S16, Text

// Trigger flags in the high byte of the record's 16-bit word.
constexpr uint8_t kMotion = 0x80;
// Used for the network check box, which has no entry in kTriggerBoxes.
constexpr uint8_t kNetworkEvent = 0x40;
// Grid column 0 maps to bit 31 and the network event to bit 30.
constexpr uint32_t kMaskMotion = 0x80000000u;
constexpr uint32_t kMaskNetworkEvent = 0x40000000u;

// Pairs a check box with its bit in the high byte of wTriggers.
struct TriggerBox {
    int id;
    uint8_t flag;
};
// Same order as kTriggerX: the box at index i stands at kTriggerX[i].
const TriggerBox kTriggerBoxes[] = {
    { IDC_REC_TRIGGER_MD, kMotion },
    { IDC_REC_TRIGGER_S1, 0x20 },
    { IDC_REC_TRIGGER_S2, 0x10 },
    { IDC_REC_TRIGGER_S3, 0x08 },
    { IDC_REC_TRIGGER_S4, 0x04 },
    { IDC_REC_TRIGGER_TEXT, 0x02 },
};
const int kTriggerX[] = { 114, 158, 198, 239, 279, 319 };

// Rows of the normal and the alarm part.
const ControlPlace kRows[] = {
    { IDC_REC_TYPE_LABEL, 125, 82, 93, 15 },
    { IDC_REC_TYPE, 218, 78, 101, 20 },
    { IDC_REC_SPEED_LABEL, 125, 114, 93, 15 },
    { IDC_REC_SPEED, 218, 110, 101, 20 },
    { IDC_REC_QUALITY_LABEL, 125, 146, 93, 15 },
    { IDC_REC_QUALITY, 218, 142, 101, 20 },
    { IDC_REC_SPECIAL_LABEL, 125, 178, 93, 15 },
    { IDC_REC_SPECIAL, 218, 174, 120, 20 },
    // Its text ends clear of the "On" button beside it.
    { IDC_REC_EVENT_LABEL, 323, 82, 99, 15 },
    { IDC_REC_EVENT_ON, 429, 82, 42, 15 },
    { IDC_REC_EVENT_OFF, 473, 82, 42, 15 },
    { IDC_REC_CAMERA_GROUP, 14, 11, 78, 440 },
    { IDC_REC_CAMERA_LIST, 23, 32, 59, 408 },
    { IDC_REC_ALARM_TYPE_LABEL, 114, 344, 93, 15 },
    { IDC_REC_ALARM_TYPE, 207, 340, 101, 20 },
    { IDC_REC_ALARM_SPEED_LABEL, 114, 376, 93, 15 },
    { IDC_REC_ALARM_SPEED, 207, 372, 101, 20 },
    { IDC_REC_ALARM_QUALITY_LABEL, 114, 410, 93, 15 },
    { IDC_REC_ALARM_QUALITY, 207, 406, 101, 20 },
    { IDC_REC_MOTION_LABEL, 328, 340, 85, 15 },
    { IDC_REC_SETUP, 414, 336, 72, 23 },
    { IDC_REC_PRE_ALARM_LABEL, 330, 374, 80, 15 },
    { IDC_REC_PRE_ALARM, 414, 370, 73, 20 },
    { IDC_REC_PRE_ALARM_UNIT, 489, 374, 35, 15 },
    { IDC_REC_POST_ALARM_LABEL, 330, 410, 80, 15 },
    { IDC_REC_POST_ALARM, 414, 406, 73, 20 },
    { IDC_REC_POST_ALARM_UNIT, 489, 410, 35, 15 },
};

// A control the dialog lacks is skipped.
void Show(CWnd* page, int id, bool show)
{
    if (CWnd* control = page->GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

int Selection(CWnd* page, int id)
{
    // -1 when nothing is selected.
    return static_cast<CComboBox*>(page->GetDlgItem(id))->GetCurSel();
}

void SelectNumber(CWnd* page, int id, int value)
{
    char text[8];
    // When the list holds no exact match the search gives -1, and the selection is cleared.
    std::snprintf(text, sizeof text, "%d", value);
    auto* list = static_cast<CComboBox*>(page->GetDlgItem(id));
    list->SetCurSel(list->FindStringExact(-1, text));
}

} // namespace

// Column 0 (MD) gives bit 31; column c from 1 to 17 gives bit 30 - c, so S1 is bit 29, S16 bit 14
// and Text bit 13. Bit 30 is left for the network event, and a column outside the grid gives 0.
uint32_t TriggerMaskBit(int column)
{
    if (column == 0)
        return kMaskMotion;
    if (column < 0 || column >= kGridColumns)
        return 0;
    return 1u << (30 - column);
}

BEGIN_MESSAGE_MAP(CPage8ScheduleDVR, CRecordingPage)
ON_LBN_SELCHANGE(IDC_REC_CAMERA_LIST, OnCameraChanged)
ON_NOTIFY(TCN_SELCHANGE, IDC_PERIOD_TAB, OnTabChange)
ON_CBN_SELCHANGE(IDC_REC_TYPE, OnTypeChosen)
ON_CBN_SELCHANGE(IDC_REC_SPEED, OnSpeedChosen)
ON_CBN_SELCHANGE(IDC_REC_QUALITY, OnQualityChosen)
ON_CBN_SELCHANGE(IDC_REC_SPECIAL, OnSpecialChosen)
ON_BN_CLICKED(IDC_REC_EVENT_ON, OnEventOn)
ON_BN_CLICKED(IDC_REC_EVENT_OFF, OnEventOff)
ON_CBN_SELCHANGE(IDC_REC_ALARM_TYPE, OnAlarmTypeChosen)
ON_CBN_SELCHANGE(IDC_REC_ALARM_SPEED, OnAlarmSpeedOrQualityChosen)
ON_CBN_SELCHANGE(IDC_REC_ALARM_QUALITY, OnAlarmSpeedOrQualityChosen)
ON_CONTROL_RANGE(BN_CLICKED, IDC_REC_TRIGGER_S1, IDC_REC_TRIGGER_S2, OnTriggerClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_REC_TRIGGER_S3, IDC_REC_TRIGGER_S4, OnTriggerClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_REC_TRIGGER_MD, IDC_REC_TRIGGER_MD, OnTriggerClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_REC_TRIGGER_NETWORK, IDC_REC_TRIGGER_NETWORK, OnTriggerClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_REC_TRIGGER_TEXT, IDC_REC_TRIGGER_TEXT, OnTriggerClicked)
ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_REC_PRE_ALARM, IDC_REC_POST_ALARM, OnAlarmTimeChosen)
ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_REC_TRIGGER_GRID, OnGridBeginEdit)
ON_BN_CLICKED(IDC_REC_SETUP, OnMotionSetup)
END_MESSAGE_MAP()

CPage8ScheduleDVR::CPage8ScheduleDVR()
    : CRecordingPage(IDD_PAGE8_SCHEDULE_DVR, SLOT_ScheduleDVR)
{
    // One group per camera: each is written when it holds a change.
    DeclareGroups(kMaxRecorderCameras);
    DeclareShownGroupControls({ IDC_REC_TYPE, IDC_REC_SPEED, IDC_REC_QUALITY, IDC_REC_SPECIAL,
        IDC_REC_EVENT_ON, IDC_REC_EVENT_OFF, IDC_REC_ALARM_TYPE, IDC_REC_ALARM_SPEED, IDC_REC_ALARM_QUALITY,
        IDC_REC_PRE_ALARM, IDC_REC_POST_ALARM, IDC_REC_TRIGGER_MD, IDC_REC_TRIGGER_S1, IDC_REC_TRIGGER_S2,
        IDC_REC_TRIGGER_S3, IDC_REC_TRIGGER_S4, IDC_REC_TRIGGER_TEXT, IDC_REC_TRIGGER_NETWORK, IDC_REC_SETUP,
        IDC_REC_TRIGGER_GRID });
}

bool CPage8ScheduleDVR::IsSixteenChannel() const
{
    // Set from the global model in OnInitDialog; all layout and trigger choices below go by it.
    return m_nModelClass == 2 || m_nModelClass == 3;
}

BOOL CPage8ScheduleDVR::OnInitDialog()
{
    CRecordingPage::OnInitDialog();
    // Set before Layout, which asks IsSixteenChannel.
    m_nModelClass = g_nRecorderModel;
    CreateCheckMarkImages(m_ImageList);
    // The grid is made at run time, so it is declared as a made control afterwards.
    m_Grid.Create(CRect(0, 0, 400, 50), this, IDC_REC_TRIGGER_GRID, WS_CHILD | WS_BORDER | WS_TABSTOP);
    DeclareMadeControls({ IDC_REC_TRIGGER_GRID });
    PrepareCheckMarkGrid(m_Grid, &m_ImageList);
    m_Normal.Attach(this);
    m_AlarmType.Attach(this, IDC_REC_ALARM_TYPE, IDC_REC_ALARM_SPEED, IDC_REC_ALARM_QUALITY, 1);
    // The device's speeds and qualities replace these on activation.
    auto combo = [this](int id) { return static_cast<CComboBox*>(GetDlgItem(id)); };
    FillComboTexts(combo(IDC_REC_TYPE), { "No Save", "Low", "Standard", "High", "Custom" });
    FillComboTexts(combo(IDC_REC_SPECIAL), { "No Save", "Low", "Standard", "High", "Same as above" });
    FillComboTexts(combo(IDC_REC_ALARM_TYPE), { "Low", "Standard", "High", "Custom" });
    FillComboTexts(combo(IDC_REC_THRESHOLD), { "Low", "Standard", "High" });
    for (int id : { IDC_REC_SPEED, IDC_REC_ALARM_SPEED })
        FillComboTexts(
            combo(id), { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20", "MAX" });
    for (int id : { IDC_REC_QUALITY, IDC_REC_ALARM_QUALITY })
        FillComboTexts(combo(id), { "Standard", "Medium", "High" });
    FillAlarmTimeLists(this, IDC_REC_PRE_ALARM, IDC_REC_POST_ALARM);
    Layout();
    m_Periods.Attach(this, IDC_PERIOD_TAB);
    return TRUE;
}

void CPage8ScheduleDVR::Layout()
{
    PlaceControls(this, kRows);
    // Sixteen-channel models shrink the normal group and period tab and move the alarm group up to
    // 228 with a height of 224, making room for the grid.
    const bool sixteen = IsSixteenChannel();
    const ControlPlace groups[] = {
        { IDC_REC_NORMAL_GROUP, 101, 11, 428, sixteen ? 212 : 252 },
        { IDC_PERIOD_TAB, 111, 36, 407, sixteen ? 170 : 205 },
        { IDC_REC_ALARM_GROUP, 101, sixteen ? 228 : 278, 428, sixteen ? 224 : 174 },
        { IDC_REC_TRIGGER_NETWORK, 114, 309, 150, 18 },
    };
    PlaceControls(this, groups);
    for (size_t i = 0; i < std::size(kTriggerBoxes); ++i) {
        if (CWnd* box = GetDlgItem(kTriggerBoxes[i].id))
            box->MoveWindow(kTriggerX[i], 309, kTriggerBoxes[i].id == IDC_REC_TRIGGER_TEXT ? 44 : 40, 18);
        // The grid stands for the boxes on 16-channel recorders.
        Show(this, kTriggerBoxes[i].id, !sixteen);
    }
    // The threshold list is filled but never shown.
    Show(this, IDC_REC_THRESHOLD, false);
}

// Reading.

void CPage8ScheduleDVR::Load(Node& node)
{
    DvrCameraRecording record {};
    const uint8_t camera = uint8_t(node.camera);
    // Each record is read into a temporary, so a failed read leaves the node's earlier record.
    const BOOL normal = ReadBlock(GET_NORMAL_RECORDING, &record.normal, { camera });
    if (normal)
        node.record.normal = record.normal;
    const BOOL alarm = ReadBlock(GET_ALARM_RECORDING, &record.alarm, { camera });
    if (alarm)
        node.record.alarm = record.alarm;
    // A node counts as loaded only when both records were read; handlers and WriteGroup skip any
    // other.
    node.loaded = normal && alarm;
    // A camera is its own group, read when it is first shown.
    MarkGroupRead(node.camera, node.loaded);
}

void CPage8ScheduleDVR::ReadSettings()
{
    m_Cameras.Clear();
    m_nCurrent = -1;
    CameraList()->ResetContent();
    // On any early return m_nCurrent stays -1, so ShowCamera finds no node and hides the grid.
    if (!ReadCameraCounts())
        return;
    FillRecordingCameraList(CameraList(), m_Counts, FALSE);
    if (!ReadRecordingOptions() || m_Counts.Total() == 0)
        return;
    m_Normal.FillLists(m_Options, FALSE);
    FillCombo(m_AlarmType.Speed(), m_Options.speeds);
    FillCombo(m_AlarmType.Quality(), m_Options.qualities);
    // Only the first camera is read here; the others are read when first chosen.
    Load(m_Cameras.Insert(0, !m_Counts.IsNetwork(0)));
    m_nCurrent = 0;
}

void CPage8ScheduleDVR::ShowSettings()
{
    m_Periods.Reset();
    // The list's first entry is selected whenever a camera was read.
    CameraList()->SetCurSel(m_nCurrent >= 0 ? 0 : -1);
    ShowCamera();
}

// Showing.

void CPage8ScheduleDVR::BuildGrid()
{
    m_Grid.SetRowCount(2);
    m_Grid.SetColumnCount(kGridColumns);
    m_Grid.SetFixedRowCount(1);
    m_Grid.SetFixedColumnCount(0);
    for (int c = 0; c < kGridColumns; ++c) {
        CString title(c == 0 ? "MD" : "Text");
        // Columns 1 to 16 read S1 to S16; the first is MD and the last Text.
        if (c > 0 && c < kGridColumns - 1)
            title.Format("S%d", c);
        m_Grid.SetItemText(0, c, title);
        m_Grid.SetItemFormat(0, c, kCentred);
    }
    m_Grid.AutoSizeColumns();
    // Inside the alarm group, as far in from its right edge as from its left.
    CRect group;
    GetDlgItem(IDC_REC_ALARM_GROUP)->GetWindowRect(&group);
    ScreenToClient(&group);
    // The right margin matches the left one: with the group from 101 to 529 the margin is 13, the
    // width 402 and the grid ends at 516.
    FitGridToContent(m_Grid, 114, 262, group.right - (114 - group.left) - 114);
}

void CPage8ScheduleDVR::ShowTriggers(const Node& node)
{
    const bool network = !node.analog;
    const uint8_t flags = uint8_t(node.record.alarm.wTriggers >> 8);
    // On sixteen-channel models a network camera gets only the network box, and an analog camera
    // gets the grid rebuilt with its row of checks taken from the mask.
    if (IsSixteenChannel()) {
        Show(this, IDC_REC_TRIGGER_NETWORK, network);
        if (!network) {
            BuildGrid();
            for (int c = 0; c < kGridColumns; ++c)
                SetCheckMark(m_Grid, 1, c, (node.record.alarm.dwTriggerMask & TriggerMaskBit(c)) != 0, true);
        }
        m_Grid.ShowWindow(network ? SW_HIDE : SW_SHOW);
        CheckDlgButton(IDC_REC_TRIGGER_NETWORK,
            (node.record.alarm.dwTriggerMask & kMaskNetworkEvent) ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    // Other models check each box from the high byte of wTriggers, hiding them and the motion
    // setup for a network camera.
    for (const TriggerBox& box : kTriggerBoxes) {
        Show(this, box.id, !network);
        CheckDlgButton(box.id, (flags & box.flag) ? BST_CHECKED : BST_UNCHECKED);
    }
    Show(this, IDC_REC_MOTION_LABEL, !network);
    Show(this, IDC_REC_SETUP, !network);
    Show(this, IDC_REC_TRIGGER_NETWORK, network);
    CheckDlgButton(IDC_REC_TRIGGER_NETWORK, (flags & kNetworkEvent) ? BST_CHECKED : BST_UNCHECKED);
}

void CPage8ScheduleDVR::ShowCamera()
{
    Node* node = m_Cameras.Find(m_nCurrent);
    // No camera has been read, so only the grid is hidden.
    if (!node) {
        m_Grid.ShowWindow(SW_HIDE);
        return;
    }
    ShowTriggers(*node);
    // A camera that could not be read leaves the other controls showing what they last held.
    if (!ShowsGroup(node->camera)) {
        // Not read: no trigger of the device's to show.
        for (int c = 0; c < kGridColumns; ++c)
            SetCheckMark(m_Grid, 1, c, false, false);
        m_Grid.Invalidate();
        return;
    }
    m_Normal.ShowPeriod(node->record.normal.periods[m_Periods.Current()]);
    const CFG_ALARM_RECORDING& alarm = node->record.alarm;
    CComboBox* type = m_AlarmType.Type();
    // The list has no "off" entry, so type n sits at index n - 1; a type of 0 shows m_AlarmType's
    // last type instead.
    type->SetCurSel(alarm.byType == 0 ? m_AlarmType.LastType() : alarm.byType - 1);
    m_AlarmType.Speed()->SetCurSel(alarm.bySpeed);
    m_AlarmType.Quality()->SetCurSel(alarm.byQuality);
    m_AlarmType.UpdateEnabling();
    SelectNumber(this, IDC_REC_PRE_ALARM, alarm.byPreAlarm);
    SelectNumber(this, IDC_REC_POST_ALARM, alarm.byPostAlarm);
}

// Editing.

CPage8ScheduleDVR::Node* CPage8ScheduleDVR::Edited()
{
    // A camera that could not be read is never written.
    return m_Cameras.Loaded(m_nCurrent);
}

void CPage8ScheduleDVR::MarkEdited(Node* node)
{
    // A null node is ignored, so handlers may pass the result of Edited unchecked.
    if (!node)
        return;
    node->changed = true;
    MarkGroupChanged(node->camera);
}

void CPage8ScheduleDVR::OnCameraChanged()
{
    auto* list = CameraList();
    const int camera = list->GetCurSel();
    // Nothing happens before a camera has been read, or when the same camera is chosen again.
    if (camera < 0 || camera == m_nCurrent || m_nCurrent < 0)
        return;
    // A refused camera puts the list back on the current one.
    if (!MayChooseCamera(m_Counts, camera)) {
        list->SetCurSel(m_nCurrent);
        return;
    }
    // Take supplies the node for the camera, with Load given as the way to read it.
    m_Cameras.Take(camera, !m_Counts.IsNetwork(camera), [this](Node& node) { Load(node); });
    m_nCurrent = camera;
    ShowCamera();
}

void CPage8ScheduleDVR::OnMotionSetup()
{
    Node* node = Edited();
    if (!node)
        return;
    CFG_ALARM_RECORDING& alarm = node->record.alarm;
    CMotionDetectDlg dlg(this);
    // The dialog numbers cameras from 1; Cancel leaves the record as it was.
    dlg.SetMdArea(node->camera + 1, alarm.byThreshold, alarm.byArea);
    if (dlg.DoModal() != IDOK)
        return;
    alarm.byThreshold = uint8_t(dlg.m_nThreshold);
    std::copy(std::begin(dlg.m_abMask8), std::end(dlg.m_abMask8), alarm.byArea);
    MarkEdited(node);
}

void CPage8ScheduleDVR::OnTabChange(NMHDR*, LRESULT* pResult)
{
    // Edits go straight into the records; a tab only shows.
    m_Periods.OnSelChange([](int) {},
        [this](int period) {
            if (Node* node = m_Cameras.Loaded(m_nCurrent))
                m_Normal.ShowPeriod(node->record.normal.periods[period]);
        });
    *pResult = 0;
}

// With no loaded camera the period is null: m_Normal still answers the control, and MarkEdited
// skips the marking.
#define NORMAL_EDIT(handler, call)                                                                           \
    void CPage8ScheduleDVR::handler()                                                                        \
    {                                                                                                        \
        Node* node = Edited();                                                                               \
        NORMAL_PERIOD* period = node ? &node->record.normal.periods[m_Periods.Current()] : nullptr;          \
        m_Normal.call;                                                                                       \
        MarkEdited(node);                                                                                    \
    }
// The type handler also gets m_Options for its presets.
NORMAL_EDIT(OnTypeChosen, OnTypeChosen(period, m_Options))
NORMAL_EDIT(OnSpeedChosen, OnSpeedChosen(period))
NORMAL_EDIT(OnQualityChosen, OnQualityChosen(period))
NORMAL_EDIT(OnSpecialChosen, OnSpecialChosen(period))
NORMAL_EDIT(OnEventOn, OnEventRecording(period, TRUE))
NORMAL_EDIT(OnEventOff, OnEventRecording(period, FALSE))
#undef NORMAL_EDIT

void CPage8ScheduleDVR::OnAlarmTypeChosen()
{
    // Called before the node check, so the speed and quality lists react even for a camera not
    // read.
    const RecordingPreset* preset = m_AlarmType.OnTypeChosen(m_Options);
    Node* node = Edited();
    if (!node)
        return;
    CFG_ALARM_RECORDING& alarm = node->record.alarm;
    // The list's index plus one: Low is 1 and Custom 4.
    alarm.byType = uint8_t(Selection(this, IDC_REC_ALARM_TYPE) + 1);
    if (preset) {
        alarm.bySpeed = preset->speed;
        alarm.byQuality = preset->quality;
    }
    MarkEdited(node);
}

void CPage8ScheduleDVR::OnAlarmSpeedOrQualityChosen()
{
    const int custom = m_AlarmType.OnSpeedOrQualityChosen();
    Node* node = Edited();
    if (!node)
        return;
    CFG_ALARM_RECORDING& alarm = node->record.alarm;
    const int speed = Selection(this, IDC_REC_ALARM_SPEED);
    const int quality = Selection(this, IDC_REC_ALARM_QUALITY);
    // An empty list leaves the stored speed or quality as it was.
    if (speed >= 0)
        alarm.bySpeed = uint8_t(speed);
    if (quality >= 0)
        alarm.byQuality = uint8_t(quality);
    // A speed or quality chosen by hand turns the type into the one m_AlarmType names, stored as
    // its index plus one.
    alarm.byType = uint8_t(custom + 1);
    MarkEdited(node);
}

void CPage8ScheduleDVR::OnTriggerClicked(UINT nID)
{
    Node* node = Edited();
    if (!node)
        return;
    CFG_ALARM_RECORDING& alarm = node->record.alarm;
    const bool on = IsDlgButtonChecked(int(nID)) == BST_CHECKED;
    // On sixteen-channel models the network box sets bit 30 of the mask; every other box goes to
    // wTriggers.
    if (int(nID) == IDC_REC_TRIGGER_NETWORK && IsSixteenChannel()) {
        alarm.dwTriggerMask
            = on ? (alarm.dwTriggerMask | kMaskNetworkEvent) : (alarm.dwTriggerMask & ~kMaskNetworkEvent);
    } else {
        // The network box matches no entry and keeps the network-event flag.
        uint8_t flag = kNetworkEvent;
        for (const TriggerBox& box : kTriggerBoxes) {
            if (box.id == int(nID))
                flag = box.flag;
        }
        // The flag moves to the high byte: S1's 0x20 becomes 0x2000.
        const uint16_t bit = uint16_t(flag << 8);
        alarm.wTriggers = uint16_t(on ? (alarm.wTriggers | bit) : (alarm.wTriggers & ~bit));
    }
    MarkEdited(node);
}

void CPage8ScheduleDVR::OnAlarmTimeChosen(UINT nID)
{
    Node* node = Edited();
    if (!node)
        return;
    // The time is the number shown in the list, cut to eight bits.
    const uint8_t seconds = uint8_t(GetDlgItemInt(int(nID)));
    if (int(nID) == IDC_REC_PRE_ALARM)
        node->record.alarm.byPreAlarm = seconds;
    else
        node->record.alarm.byPostAlarm = seconds;
    MarkEdited(node);
}

void CPage8ScheduleDVR::OnGridBeginEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    // Every cell of the check row is a trigger, the first too.
    *pResult = 1;
    const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNMHDR);
    Node* node = Edited();
    // Only the check row toggles, and only a cell whose check mark actually changed updates the
    // mask.
    if (!node || item->iRow != 1 || !ToggleCheckMark(m_Grid, item->iRow, item->iColumn))
        return;
    const uint32_t bit = TriggerMaskBit(item->iColumn);
    uint32_t& mask = node->record.alarm.dwTriggerMask;
    mask = IsCheckMarkGranted(m_Grid, item->iRow, item->iColumn) ? (mask | bit) : (mask & ~bit);
    MarkEdited(node);
}

// Applying.

ConfigResult CPage8ScheduleDVR::WriteGroup(int group)
{
    Node* node = m_Cameras.Find(group);
    // The group number is the camera number; unread or unchanged cameras count as done.
    if (!node || !node->loaded || !node->changed)
        return CONFIG_DONE;
    const uint8_t camera = uint8_t(node->camera);
    CFG_NORMAL_RECORDING_SET normal {};
    normal.byCamera = camera;
    normal.record = node->record.normal;
    const ConfigResult normalResult = WriteBlock(SET_NORMAL_RECORDING, normal);
    // A lost connection stops before the alarm record is sent.
    if (normalResult == CONFIG_NO_CONNECTION)
        return normalResult;
    const CFG_ALARM_RECORDING& a = node->record.alarm;
    // The alarm record is copied field by field into the set block, which also carries the camera
    // number.
    CFG_ALARM_RECORDING_SET alarm {};
    alarm.byCamera = camera;
    alarm.wTriggers = a.wTriggers;
    alarm.dwTriggerMask = a.dwTriggerMask;
    alarm.byThreshold = a.byThreshold;
    std::copy(std::begin(a.byArea), std::end(a.byArea), alarm.byArea);
    alarm.byType = a.byType;
    alarm.bySpeed = a.bySpeed;
    alarm.byReserved = a.byReserved;
    alarm.byQuality = a.byQuality;
    alarm.byPreAlarm = a.byPreAlarm;
    alarm.byPostAlarm = a.byPostAlarm;
    std::copy(std::begin(a.wExtra), std::end(a.wExtra), alarm.wExtra);
    const ConfigResult alarmResult
        = WriteBlock(IsSixteenChannel() ? SET_ALARM_RECORDING_MASK : SET_ALARM_RECORDING, alarm);
    // The camera is done only when the device took both of its records.
    if (normalResult == CONFIG_DONE && alarmResult == CONFIG_DONE)
        node->changed = false;
    // The alarm record's failure is reported first; when it was taken the normal record's result
    // is returned.
    return alarmResult == CONFIG_DONE ? normalResult : alarmResult;
}

void CPage8ScheduleDVR::OnApplied()
{
    // Cameras still holding a change after the writes, those the device did not fully take, are
    // marked again for the next apply.
    m_Cameras.ForEachChanged([this](int camera) { MarkGroupChanged(camera); });
}
