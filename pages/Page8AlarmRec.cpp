/*
 * Per-camera alarm-recording settings: which sensor, motion and text inputs start alarm recording,
 * a preset for each source, and the recording type, speed, quality and the seconds kept before and
 * after an alarm. ReadSettings reads the camera counts and options, fills the lists, and loads
 * every camera's source block and preset table into m_Cameras. Camera-list entry 0 is "Global";
 * entry n is camera n-1. A camera is shown in a two-row grid, with sources above and presets
 * below. Combo edits go straight into the node, while grid edits are read back by TakeGrid.
 * ValidateSettings stores the grid or spreads the Global controls, and WriteGroup writes each
 * changed camera.
 */
#include "pages/Page8AlarmRec.h"

#include "controls/ControlPlacement.h"
#include "pages/common/AlarmSourceMask.h"
#include "platform/ui/DataExchange.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// Every grid cell is drawn centred on one line.
constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
const char* const kNone = "-";
const char* const kAll = "*";
const char* const kNoPreset = "#";

// The choices of a sensor or motion slot: no source, any source, or source 1 to 16. SlotSource
// turns these back into 0, -1 or the number.
const char* const kSources[]
    = { "-", "*", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16" };
// Preset choices. When a slot holds no single source, OnGridBeginEdit offers only the first entry,
// "#".
const char* const kPresets[]
    = { "#", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16" };
const char* const kTextChoices[] = { "Off", "On" };

// Shown only while a camera is selected; "Global" hides them with the grid.
const int kGridLabels[]
    = { IDC_AREC_SOURCE_LABEL, IDC_AREC_SENSOR_LABEL, IDC_AREC_MD_LABEL, IDC_AREC_TEXT_LABEL };
// Shown only for "Global"; a camera hides them.
const int kGlobalControls[] = { IDC_AREC_GLOBAL_SENSOR_LABEL, IDC_AREC_GLOBAL_SENSOR,
    IDC_AREC_GLOBAL_MD_LABEL, IDC_AREC_GLOBAL_MD, IDC_AREC_GLOBAL_TEXT_LABEL, IDC_AREC_GLOBAL_TEXT };

const ControlPlace kPlaces[] = {
    { IDC_REC_CAMERA_GROUP, 14, 11, 78, 440 },
    { IDC_REC_CAMERA_LIST, 23, 32, 59, 408 },
    { IDC_REC_ALARM_GROUP, 101, 11, 428, 440 },
    { IDC_AREC_SOURCE_LABEL, 114, 31, 300, 15 },
    { IDC_AREC_SENSOR_LABEL, 190, 52, 120, 15 },
    { IDC_AREC_MD_LABEL, 330, 52, 120, 15 },
    { IDC_AREC_TEXT_LABEL, 465, 52, 40, 15 },
    { IDC_AREC_HIDDEN_NOTE, 114, 118, 400, 15 },
    { IDC_AREC_GLOBAL_SENSOR_LABEL, 114, 42, 93, 15 },
    { IDC_AREC_GLOBAL_SENSOR, 207, 38, 101, 100 },
    { IDC_AREC_GLOBAL_MD_LABEL, 114, 73, 93, 15 },
    { IDC_AREC_GLOBAL_MD, 207, 69, 101, 100 },
    { IDC_AREC_GLOBAL_TEXT_LABEL, 114, 104, 93, 15 },
    { IDC_AREC_GLOBAL_TEXT, 207, 100, 101, 100 },
    { IDC_REC_ALARM_TYPE_LABEL, 114, 142, 93, 15 },
    { IDC_REC_ALARM_TYPE, 207, 138, 101, 150 },
    { IDC_REC_ALARM_SPEED_LABEL, 114, 174, 93, 15 },
    { IDC_REC_ALARM_SPEED, 207, 170, 101, 150 },
    { IDC_REC_ALARM_QUALITY_LABEL, 114, 208, 93, 15 },
    { IDC_REC_ALARM_QUALITY, 207, 204, 101, 150 },
    { IDC_REC_PRE_ALARM_LABEL, 330, 174, 80, 15 },
    { IDC_REC_PRE_ALARM, 414, 170, 73, 200 },
    { IDC_REC_PRE_ALARM_UNIT, 489, 174, 35, 15 },
    { IDC_REC_POST_ALARM_LABEL, 330, 210, 80, 15 },
    { IDC_REC_POST_ALARM, 414, 206, 73, 200 },
    { IDC_REC_POST_ALARM_UNIT, 489, 210, 35, 15 },
};

CString Number(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

// Returns the combo's selected index, or CB_ERR (-1) when nothing is selected, which callers use
// to keep the stored value.
int Selection(CWnd* page, int id)
{
    return static_cast<CComboBox*>(page->GetDlgItem(id))->GetCurSel();
}

// Selects the entry whose text is exactly the number. If no entry matches, FindStringExact gives
// CB_ERR and SetCurSel(-1) clears the selection.
void SelectNumber(CWnd* page, int id, int value)
{
    auto* list = static_cast<CComboBox*>(page->GetDlgItem(id));
    list->SetCurSel(list->FindStringExact(-1, Number(value)));
}

// A source slot's number, 0 for "-", -1 for "*".
int SlotSource(const CString& text)
{
    if (text == kAll)
        return -1;
    // Any other text is parsed as a number, so "7" gives 7.
    return text == kNone ? 0 : int(DialogTextInt(text));
}

int PresetOf(const CString& text)
{
    // "#" means no preset and is stored as 0.
    return text == kNoPreset ? 0 : int(DialogTextInt(text));
}

} // namespace

BEGIN_MESSAGE_MAP(CPage8AlarmRec, CRecordingPage)
ON_LBN_SELCHANGE(IDC_REC_CAMERA_LIST, OnCameraChanged)
ON_CBN_SELCHANGE(IDC_REC_ALARM_TYPE, OnAlarmTypeChosen)
ON_CBN_SELCHANGE(IDC_REC_ALARM_SPEED, OnAlarmSpeedOrQualityChosen)
ON_CBN_SELCHANGE(IDC_REC_ALARM_QUALITY, OnAlarmSpeedOrQualityChosen)
ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_REC_PRE_ALARM, IDC_REC_POST_ALARM, OnAlarmTimeChosen)
ON_CBN_SELCHANGE(IDC_AREC_GLOBAL_SENSOR, OnGlobalChosen)
ON_CBN_SELCHANGE(IDC_AREC_GLOBAL_MD, OnGlobalChosen)
ON_CBN_SELCHANGE(IDC_AREC_GLOBAL_TEXT, OnGlobalChosen)
ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_AREC_GRID, OnGridBeginEdit)
ON_NOTIFY(GVN_ENDLABELEDIT, IDC_AREC_GRID, OnGridEndEdit)
END_MESSAGE_MAP()

CPage8AlarmRec::CPage8AlarmRec()
    : CRecordingPage(IDD_PAGE8_ALARM_REC, SLOT_AlarmRec)
{
    // One group per camera: each is written when it holds a change.
    DeclareGroups(kMaxRecorderCameras);
    DeclareShownGroupControls(
        { IDC_AREC_GRID, IDC_REC_ALARM_TYPE, IDC_REC_ALARM_SPEED, IDC_REC_ALARM_QUALITY, IDC_REC_PRE_ALARM,
            IDC_REC_POST_ALARM, IDC_AREC_GLOBAL_SENSOR, IDC_AREC_GLOBAL_MD, IDC_AREC_GLOBAL_TEXT });
}

BOOL CPage8AlarmRec::OnInitDialog()
{
    CRecordingPage::OnInitDialog();
    PlaceControls(this, kPlaces);
    GetDlgItem(IDC_REC_SETUP)->ShowWindow(SW_HIDE);
    // The grid is built at run time: 400 by 44 units, one row for sources and one for presets.
    m_Grid.Create(CRect(114, 70, 114 + 400, 70 + 44), this, IDC_AREC_GRID, WS_CHILD | WS_BORDER | WS_TABSTOP);
    // Made here rather than by the dialog template, so the grid is declared apart from the
    // template's controls.
    DeclareMadeControls({ IDC_AREC_GRID });
    m_Grid.EnableScrollBars(FALSE, FALSE);
    m_Grid.SetRowCount(2);
    m_Grid.SetColumnCount(GRID_COLUMNS);
    m_Grid.SetFixedRowCount(0);
    // Column 0 is fixed and holds the row titles set just below.
    m_Grid.SetFixedColumnCount(1);
    m_Grid.SetRowResize(FALSE);
    m_Grid.SetColumnResize(FALSE);
    m_Grid.SetSortOnClick(FALSE);
    m_Grid.SetDragAndDrop(FALSE);
    m_Grid.SetItemText(0, 0, "Select");
    m_Grid.SetItemText(1, 0, "Preset");
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < GRID_COLUMNS; ++c)
            m_Grid.SetItemFormat(r, c, kCentred);
    }
    // Title column 58 units wide, each slot 37.
    m_Grid.SetColumnWidth(0, 58);
    for (int c = 1; c < GRID_COLUMNS; ++c)
        m_Grid.SetColumnWidth(c, 37);
    m_AlarmType.Attach(this, IDC_REC_ALARM_TYPE, IDC_REC_ALARM_SPEED, IDC_REC_ALARM_QUALITY, 1);
    FillComboTexts(static_cast<CComboBox*>(GetDlgItem(IDC_AREC_GLOBAL_SENSOR)), { "Off", "Pairing" });
    FillComboTexts(static_cast<CComboBox*>(GetDlgItem(IDC_AREC_GLOBAL_MD)), { "Off", "Pairing" });
    FillComboTexts(static_cast<CComboBox*>(GetDlgItem(IDC_AREC_GLOBAL_TEXT)), { "Off", "On" });
    FillAlarmTimeLists(this, IDC_REC_PRE_ALARM, IDC_REC_POST_ALARM);
    return TRUE;
}

// Reading.

void CPage8AlarmRec::Load(Node& node)
{
    // A failed read leaves loaded false and the record as it was. The preset table is still tried,
    // but only the source block decides loaded.
    const uint8_t camera = uint8_t(node.camera);
    CFG_ALARM_SOURCES sources;
    if (ReadBlock(GET_ALARM_SOURCES, &sources, { camera })) {
        node.record.sources = sources;
        node.loaded = true;
    }
    ReadPresets(node);
    // A camera whose presets alone failed still counts as read, with its preset row blank.
    MarkGroupRead(node.camera, node.loaded);
}

// presetsRead is set only on success. Until then ShowCamera blanks the preset row, and WriteGroup
// leaves the device's table alone.
bool CPage8AlarmRec::ReadPresets(Node& node)
{
    CFG_ALARM_PRESETS presets;
    if (!ReadBlock(GET_ALARM_PRESETS, &presets, { uint8_t(node.camera) }))
        return false;
    node.record.presets = presets;
    node.record.presetsRead = true;
    return true;
}

void CPage8AlarmRec::ReadSettings()
{
    // All state is cleared before reading. If a read fails, the list stays empty and m_bListed
    // stays FALSE, so MarkEdited and OnCameraChanged do nothing.
    m_Cameras.Clear();
    m_nCurrent = -1;
    m_bListed = FALSE;
    CameraList()->ResetContent();
    if (!ReadCameraCounts() || !ReadRecordingOptions())
        return;
    // The alarm types start after "No Save", which alarm recording lacks.
    std::vector<CString> types(
        m_Options.types.begin() + (m_Options.types.empty() ? 0 : 1), m_Options.types.end());
    // List index i here stands for device type i+1, so device type 3 shows as entry 2. This is why
    // the handlers add 1 and ShowCamera subtracts 1.
    FillCombo(m_AlarmType.Type(), types);
    FillCombo(m_AlarmType.Speed(), m_Options.speeds);
    FillCombo(m_AlarmType.Quality(), m_Options.qualities);
    FillRecordingCameraList(CameraList(), m_Counts, TRUE);
    m_bListed = TRUE;
    // Every camera is loaded now, not when first chosen, so "Global" can reach all cameras read.
    for (int camera = 0; camera < m_Counts.Total(); ++camera)
        Load(m_Cameras.Insert(camera, !m_Counts.IsNetwork(camera)));
}

void CPage8AlarmRec::ShowSettings()
{
    m_bGlobalEdited = FALSE;
    // Entry 0 is "Global". ShowSelection goes by m_nCurrent, which ReadSettings left at -1.
    CameraList()->SetCurSel(m_bListed ? 0 : -1);
    ShowSelection();
}

// Showing.

void CPage8AlarmRec::ShowSelection()
{
    // With no node (m_nCurrent -1, "Global"), the grid and its labels hide and the Global combos
    // show.
    Node* node = m_Cameras.Find(m_nCurrent);
    const bool global = !node;
    m_Grid.ShowWindow(global ? SW_HIDE : SW_SHOW);
    for (int id : kGridLabels)
        GetDlgItem(id)->ShowWindow(global ? SW_HIDE : SW_SHOW);
    for (int id : kGlobalControls)
        GetDlgItem(id)->ShowWindow(global ? SW_SHOW : SW_HIDE);
    // Hidden by default; ShowCamera shows it again if the camera has sources the grid cannot show.
    GetDlgItem(IDC_AREC_HIDDEN_NOTE)->ShowWindow(SW_HIDE);
    if (node) {
        // A camera whose group was not read shows its grid with the sensor, motion and text
        // columns blanked.
        if (ShowsGroup(node->camera)) {
            ShowCamera(*node);
            return;
        }
        // Not read: no source, preset or time of the device's to show.
        for (int r = 0; r < 2; ++r) {
            for (int c = COL_SENSOR; c < GRID_COLUMNS; ++c)
                m_Grid.SetItemText(r, c, "");
        }
        m_Grid.Invalidate();
        return;
    }
    // "Global" gives to the cameras read: with none it shows as the first
    // camera, not read.
    if (!ShowsGroup(m_Cameras.AnyLoaded() ? -1 : 0))
        return;
    // "Global" starts from fixed defaults: the first type, speed entry 0, quality entry 4, the
    // first time entries, and "Off" for the three inputs. These reach the cameras only after the
    // user edits one, which sets m_bGlobalEdited.
    m_AlarmType.Type()->SetCurSel(0);
    m_AlarmType.Speed()->SetCurSel(0);
    m_AlarmType.Quality()->SetCurSel(4);
    for (int id : { IDC_REC_PRE_ALARM, IDC_REC_POST_ALARM, IDC_AREC_GLOBAL_SENSOR, IDC_AREC_GLOBAL_MD,
             IDC_AREC_GLOBAL_TEXT })
        static_cast<CComboBox*>(GetDlgItem(id))->SetCurSel(0);
    m_AlarmType.Speed()->EnableWindow(FALSE);
    m_AlarmType.Quality()->EnableWindow(FALSE);
}

// Every slot is first reset to "*" (mask is kAnySource) or "-", with "#" beneath. The sources
// SourcesOfMask finds then fill slots in order, each with its preset looked up at source minus
// one. For example, sources 2 and 5 with presets[1] = 3 and presets[4] = 0 show "2","5","-","-"
// over "3","#","#","#".
void CPage8AlarmRec::ShowGroup(int firstColumn, uint16_t mask, const uint8_t* presets)
{
    for (int slot = 0; slot < kShownSources; ++slot) {
        m_Grid.SetItemText(0, firstColumn + slot, mask == kAnySource ? kAll : kNone);
        m_Grid.SetItemText(1, firstColumn + slot, kNoPreset);
    }
    int sources[kShownSources];
    const int count = SourcesOfMask(mask, sources);
    for (int slot = 0; slot < count; ++slot) {
        m_Grid.SetItemText(0, firstColumn + slot, Number(sources[slot]));
        const int preset = presets[sources[slot] - 1];
        // A zero entry in the table means no preset, so the "#" stays.
        if (preset != 0)
            m_Grid.SetItemText(1, firstColumn + slot, Number(preset));
    }
}

void CPage8AlarmRec::ShowCamera(const Node& node)
{
    const CFG_ALARM_SOURCES& s = node.record.sources;
    const CFG_ALARM_PRESETS& p = node.record.presets;
    ShowGroup(COL_SENSOR, s.wSensors, p.bySensors);
    ShowGroup(COL_MOTION, s.wMotion, p.byMotion);
    // Text is on when the low byte is 1. The high byte is left for TakeGrid and ValidateSettings
    // to keep.
    const bool text = (s.wText & 0xFF) == 1;
    m_Grid.SetItemText(0, COL_TEXT, text ? "On" : "Off");
    // A text preset shows only while text is on and the preset is non-zero.
    m_Grid.SetItemText(1, COL_TEXT, text && p.byText ? Number(p.byText) : CString(kNoPreset));
    // Presets not read show nothing of the device's.
    if (!node.record.presetsRead) {
        for (int c = COL_SENSOR; c < GRID_COLUMNS; ++c)
            m_Grid.SetItemText(1, c, "");
    }
    m_Grid.Invalidate();
    // Sources beyond the four a group shows are kept; the page says so.
    m_HiddenSensors = HiddenSources(s.wSensors);
    // These masks are kept so TakeGrid can put the unseen sources back when it rebuilds the mask
    // from the four slots.
    m_HiddenMotion = HiddenSources(s.wMotion);
    const bool hidden = m_HiddenSensors || m_HiddenMotion;
    GetDlgItem(IDC_AREC_HIDDEN_NOTE)->ShowWindow(hidden ? SW_SHOW : SW_HIDE);
    // The low byte is the 1-based type and the high byte the speed index. Type 0 has no list
    // entry, so the link's LastType is selected in its place.
    const int type = s.wTypeSpeed & 0xFF;
    m_AlarmType.Type()->SetCurSel(type == 0 ? m_AlarmType.LastType() : type - 1);
    m_AlarmType.Speed()->SetCurSel(s.wTypeSpeed >> 8);
    // The quality byte is used directly as the list index.
    m_AlarmType.Quality()->SetCurSel(s.byQuality);
    m_AlarmType.UpdateEnabling();
    // A seconds value missing from the list leaves the combo with no selection.
    SelectNumber(this, IDC_REC_PRE_ALARM, s.byPreAlarm);
    SelectNumber(this, IDC_REC_POST_ALARM, s.byPostAlarm);
}

// Editing.

CPage8AlarmRec::Node* CPage8AlarmRec::Edited()
{
    // A camera that could not be read is never written.
    return m_Cameras.Loaded(m_nCurrent);
}

void CPage8AlarmRec::MarkEdited()
{
    // Nothing is marked before the camera list is filled.
    if (!m_bListed)
        return;
    // Only a camera that was read gets its node and group marked as changed.
    if (Node* node = Edited()) {
        node->changed = true;
        MarkGroupChanged(node->camera);
    } else if (m_nCurrent < 0 && m_Cameras.AnyLoaded()) {
        // "Global": only the controls change; Apply gives them to every
        // camera read.
        m_bGlobalEdited = TRUE;
        SetPageModified(TRUE);
    }
}

void CPage8AlarmRec::OnCameraChanged()
{
    const int entry = CameraList()->GetCurSel();
    if (!m_bListed || entry < 0)
        return;
    // Entry 0 maps to -1 ("Global"); entry n maps to camera n-1.
    m_nCurrent = entry - 1;
    if (m_nCurrent >= 0)
        m_Cameras.Take(m_nCurrent, !m_Counts.IsNetwork(m_nCurrent), [this](Node& node) { Load(node); });
    ShowSelection();
}

void CPage8AlarmRec::OnAlarmTypeChosen()
{
    // The link updates the combos for the chosen type. It may return a preset whose speed and
    // quality then replace the stored ones.
    const RecordingPreset* preset = m_AlarmType.OnTypeChosen(m_Options);
    if (Node* node = Edited()) {
        CFG_ALARM_SOURCES& s = node->record.sources;
        // 1 is added because the list lacks "No Save". For example, list entry 2 with speed 2
        // gives 2 << 8 | 3 = 0x0203.
        const int type = Selection(this, IDC_REC_ALARM_TYPE) + 1;
        const int speed = preset ? preset->speed : s.wTypeSpeed >> 8;
        s.wTypeSpeed = uint16_t(speed << 8 | type);
        if (preset)
            s.byQuality = preset->quality;
    }
    MarkEdited();
}

void CPage8AlarmRec::OnAlarmSpeedOrQualityChosen()
{
    // The returned value is stored in the low byte plus one, the same way a type list index is.
    const int custom = m_AlarmType.OnSpeedOrQualityChosen();
    if (Node* node = Edited()) {
        CFG_ALARM_SOURCES& s = node->record.sources;
        const int speed = Selection(this, IDC_REC_ALARM_SPEED);
        const int quality = Selection(this, IDC_REC_ALARM_QUALITY);
        // A speed combo with no selection (-1) keeps the stored speed byte.
        s.wTypeSpeed = uint16_t((speed >= 0 ? speed : s.wTypeSpeed >> 8) << 8 | (custom + 1));
        if (quality >= 0)
            s.byQuality = uint8_t(quality);
    }
    MarkEdited();
}

void CPage8AlarmRec::OnAlarmTimeChosen(UINT nID)
{
    if (Node* node = Edited()) {
        uint8_t& seconds = int(nID) == IDC_REC_PRE_ALARM ? node->record.sources.byPreAlarm
                                                         : node->record.sources.byPostAlarm;
        // GetDlgItemInt parses the chosen entry's text as seconds, so "10" gives 10, then narrows
        // it to a byte.
        seconds = uint8_t(GetDlgItemInt(int(nID)));
    }
    MarkEdited();
}

void CPage8AlarmRec::OnGlobalChosen()
{
    // The Global combos only mark the page; ValidateSettings reads them.
    MarkEdited();
}

void CPage8AlarmRec::OnGridBeginEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNMHDR);
    const int row = item->iRow, col = item->iColumn;
    *pResult = 1;
    // "Global", a camera not read, and the title column cannot be edited.
    if (!Edited() || col < COL_SENSOR || col >= GRID_COLUMNS)
        return;
    if (row == 0) {
        // The text slot offers Off and On; a sensor or motion slot offers every source choice.
        if (col == COL_TEXT)
            m_Grid.SetColumnOptions(col, const_cast<const char**>(kTextChoices), 2);
        else
            m_Grid.SetColumnOptions(col, const_cast<const char**>(kSources), int(std::size(kSources)));
    } else {
        // The presets of a camera whose table could not be read are read
        // when the person starts to edit one; while they cannot be, there
        // is nothing to edit, as nothing of them could be written.
        Node* node = Edited();
        if (!node->record.presetsRead) {
            if (!ReadPresets(*node))
                return;
            // Redrawn so the preset row shows the newly read table instead of blanks.
            ShowCamera(*node);
        }
        // A preset needs a source to call it.
        const CString source = m_Grid.GetItemText(0, col);
        // A slot showing "-", "*" or "Off" is offered only "#" (a count of 1); a numbered source
        // gets all 17 choices.
        const bool none = source == kNone || source == kAll || source == "Off";
        m_Grid.SetColumnOptions(col, const_cast<const char**>(kPresets), none ? 1 : int(std::size(kPresets)));
    }
    *pResult = 0;
}

void CPage8AlarmRec::OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNMHDR);
    const int row = item->iRow, col = item->iColumn;
    *pResult = 0;
    Node* node = Edited();
    if (!node || col < COL_SENSOR || col >= GRID_COLUMNS)
        return;
    // Turning text on shows its stored preset, if any; turning it off shows "#".
    if (row == 0 && col == COL_TEXT) {
        const bool on = m_Grid.GetItemText(0, col) == "On";
        const int preset = node->record.presets.byText;
        m_Grid.SetItemText(1, col, on && preset ? Number(preset) : CString(kNoPreset));
    } else if (row == 0) {
        // Columns 1 to 4 belong to the sensor group and 5 to 8 to the motion group.
        const int first = col < COL_MOTION ? COL_SENSOR : COL_MOTION;
        const uint8_t* presets
            = first == COL_SENSOR ? node->record.presets.bySensors : node->record.presets.byMotion;
        const int source = SlotSource(m_Grid.GetItemText(0, col));
        // Choosing "*" fills the whole group with "*" and clears its presets, since any source
        // leaves no single source to call a preset.
        if (source == -1) {
            for (int c = first; c < first + kShownSources; ++c) {
                m_Grid.SetItemText(0, c, kAll);
                m_Grid.SetItemText(1, c, kNoPreset);
            }
        } else {
            // A single source clears any "*" left in the other slots of the group.
            for (int c = first; c < first + kShownSources; ++c) {
                if (c != col && m_Grid.GetItemText(0, c) == kAll) {
                    m_Grid.SetItemText(0, c, kNone);
                    m_Grid.SetItemText(1, c, kNoPreset);
                }
            }
            // The preset row shows the table's entry for the chosen source; "-" gives 0 and so
            // "#". For example, source 3 with presets[2] = 5 shows "5".
            const int preset = source >= 1 && source <= kMaxSource ? presets[source - 1] : 0;
            m_Grid.SetItemText(1, col, preset ? Number(preset) : CString(kNoPreset));
        }
    }
    // While the table is unread, the preset row stays blank so nothing looks as if it came from
    // the device.
    if (!node->record.presetsRead) {
        for (int c = COL_SENSOR; c < GRID_COLUMNS; ++c)
            m_Grid.SetItemText(1, c, "");
    }
    m_Grid.Invalidate();
    // On failure node.record is left unchanged while the grid keeps the user's entries.
    if (!TakeGrid(*node))
        ShowDuplicateSourceMessage();
    MarkEdited();
}

BOOL CPage8AlarmRec::TakeGrid(Node& node)
{
    // All work is done on a copy, so a rejected grid stores nothing.
    AlarmRecording taken = node.record;
    for (int first : { int(COL_SENSOR), int(COL_MOTION) }) {
        uint16_t& mask = first == COL_SENSOR ? taken.sources.wSensors : taken.sources.wMotion;
        uint8_t* presets = first == COL_SENSOR ? taken.presets.bySensors : taken.presets.byMotion;
        const uint16_t hidden = first == COL_SENSOR ? m_HiddenSensors : m_HiddenMotion;
        int numbers[kShownSources] = {};
        bool all = false;
        for (int slot = 0; slot < kShownSources; ++slot) {
            const int source = SlotSource(m_Grid.GetItemText(0, first + slot));
            const int preset = PresetOf(m_Grid.GetItemText(1, first + slot));
            // A preset under "-" or "*" rejects the grid.
            if (source <= 0 && preset != 0)
                return FALSE;
            if (source == -1)
                all = true;
            // Only sources 1 to kMaxSource are kept. A source's preset goes to index source-1;
            // table entries for sources no longer shown stay as they were.
            if (source >= 1 && source <= kMaxSource) {
                numbers[slot] = source;
                presets[source - 1] = uint8_t(preset);
            }
        }
        // The same source in two slots of one group rejects the grid.
        if (HasDuplicateSources(numbers, kShownSources))
            return FALSE;
        // Sources beyond the four shown are kept.
        mask = all ? kAnySource : uint16_t(MaskOfSources(numbers, kShownSources) | hidden);
    }
    const bool text = m_Grid.GetItemText(0, COL_TEXT) == "On";
    // Only the low byte changes; the high byte is kept.
    taken.sources.wText = uint16_t((taken.sources.wText & 0xFF00) | (text ? 1 : 0));
    // With text off, its preset is cleared to 0.
    taken.presets.byText = text ? uint8_t(PresetOf(m_Grid.GetItemText(1, COL_TEXT))) : 0;
    node.record = taken;
    return TRUE;
}

// Applying.

BOOL CPage8AlarmRec::ValidateSettings()
{
    if (!m_bListed)
        return TRUE;
    // For a camera, the grid is stored. A rejected grid shows the message and returns FALSE, so
    // the apply does not go on.
    if (Node* node = Edited()) {
        if (!TakeGrid(*node)) {
            ShowDuplicateSourceMessage();
            return FALSE;
        }
        return TRUE;
    }
    // "Global" gives its controls to every camera read, once the user set
    // them: merely showing it overwrites nothing.
    if (m_nCurrent >= 0 || !m_bGlobalEdited)
        return TRUE;
    // Cleared before spreading, so a second validate does not overwrite the cameras again.
    m_bGlobalEdited = FALSE;
    // Entry 1 is "Pairing" for sensor and motion, and "On" for text.
    const bool sensors = Selection(this, IDC_AREC_GLOBAL_SENSOR) == 1;
    const bool motion = Selection(this, IDC_AREC_GLOBAL_MD) == 1;
    const bool text = Selection(this, IDC_AREC_GLOBAL_TEXT) == 1;
    const int type = Selection(this, IDC_REC_ALARM_TYPE), speed = Selection(this, IDC_REC_ALARM_SPEED);
    const int quality = Selection(this, IDC_REC_ALARM_QUALITY);
    const UINT pre = GetDlgItemInt(IDC_REC_PRE_ALARM), post = GetDlgItemInt(IDC_REC_POST_ALARM);
    for (auto& [camera, node] : m_Cameras.Nodes()) {
        if (!node.loaded)
            continue;
        CFG_ALARM_SOURCES& s = node.record.sources;
        // Each camera gets bit n of its own number as its only source: camera 0 gives 0x0001,
        // camera 2 gives 0x0004. Cameras at kMaxSource or above get no source.
        const uint16_t own = camera < kMaxSource ? uint16_t(1u << camera) : 0;
        s.wSensors = sensors ? own : 0;
        s.wMotion = motion ? own : 0;
        s.wText = uint16_t((s.wText & 0xFF00) | (text ? 1 : 0));
        // A combo with no selection keeps that byte; a type list index is stored plus one.
        s.wTypeSpeed = uint16_t(
            (speed >= 0 ? speed : s.wTypeSpeed >> 8) << 8 | (type >= 0 ? type + 1 : s.wTypeSpeed & 0xFF));
        if (quality >= 0)
            s.byQuality = uint8_t(quality);
        // Both times are parsed from the combos' text and narrowed to a byte.
        s.byPreAlarm = uint8_t(pre);
        s.byPostAlarm = uint8_t(post);
        node.changed = true;
        // Each camera read becomes a changed group, so WriteGroup writes all of them.
        MarkGroupChanged(camera);
    }
    return TRUE;
}

ConfigResult CPage8AlarmRec::WriteGroup(int group)
{
    Node* node = m_Cameras.Find(group);
    // Unread or unchanged cameras are skipped and count as done.
    if (!node || !node->loaded || !node->changed)
        return CONFIG_DONE;
    const uint8_t camera = uint8_t(node->camera);
    CFG_ALARM_SOURCES sources = node->record.sources;
    // The camera number goes into each block so the device knows which camera it addresses.
    sources.byCamera = camera;
    const ConfigResult sourcesResult = WriteBlock(SET_ALARM_SOURCES, sources);
    // With no connection the presets are not tried, and changed stays set.
    if (sourcesResult == CONFIG_NO_CONNECTION)
        return sourcesResult;
    // Presets that could not be read are not written.
    ConfigResult presetsResult = CONFIG_DONE;
    if (node->record.presetsRead) {
        CFG_ALARM_PRESETS presets = node->record.presets;
        presets.byCamera = camera;
        presetsResult = WriteBlock(SET_ALARM_PRESETS, presets);
    }
    // The camera is done only when the device took all of it.
    if (sourcesResult == CONFIG_DONE && presetsResult == CONFIG_DONE)
        node->changed = false;
    // A preset failure is reported ahead of the sources' result.
    return presetsResult == CONFIG_DONE ? sourcesResult : presetsResult;
}

void CPage8AlarmRec::OnApplied()
{
    // Cameras still changed, because a write did not finish, are marked again so they stay
    // pending.
    m_Cameras.ForEachChanged([this](int camera) { MarkGroupChanged(camera); });
}

CString CPage8AlarmRec::GroupName(int group) const
{
    CString name;
    // Shown numbered from 1, so group 0 is camera 1.
    name.Format(LoadText(IDS_RECORD_CAMERA).GetString(), group + 1);
    return name;
}
