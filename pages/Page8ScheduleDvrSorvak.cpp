/*
 * Edits per-camera recording plans. For each schedule period, a grid shows every camera's
 * recording rate and quality for normal, input and motion saving, and two lists show the period's
 * recording and pre-event times. ReadSettings loads each camera's frame standard and plan.
 * ShowPeriod fills the grid and lists from one period's entries, and TakePeriod turns the visible
 * texts back into entry bytes. On a tab change m_Periods is given both steps, and ValidateSettings
 * lets it take edited periods back before WriteGroup sends one camera's plan per group. Every cell
 * and list position is stored as an index into its list.
 */
#include "pages/Page8ScheduleDvrSorvak.h"

#include "controls/ControlPlacement.h"
#include "link/CameraBlocks.h"
#include "platform/ui/Controls.h"

#include <iterator>

namespace
{

constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr int kColumns = 7; // the camera, then rate and quality of normal, input and motion
constexpr int kRecordingTime = 7; // entry bytes
// The pre-event byte sits just before the recording time's byte; bytes 0 to 5 hold the grid's
// cells, as ByteOfColumn maps them.
constexpr int kPreEvent = 6;

// Rate texts indexed by the stored rate byte, for cameras flagged as 25-frame. This list has 13
// entries and the 30-frame one has 14, so one byte can name different rates on the two kinds of
// camera: byte 10 is "8 /s" here and "7.5 /s" there.
const char* const kRates25[] = { "0 /s", "1/10 /s", "1/5 /s", "1/2 /s", "1 /s", "2 /s", "3 /s", "4 /s",
    "5 /s", "6 /s", "8 /s", "12.5 /s", "25 /s" };
const char* const kRates30[] = { "0 /s", "1/10 /s", "1/5 /s", "1/2 /s", "1 /s", "2 /s", "3 /s", "4 /s",
    "5 /s", "6 /s", "7.5 /s", "10 /s", "15 /s", "30 /s" };
// Quality byte values 0, 1 and 2 name these strings in order; larger values show as an empty cell.
const UINT kQualityNames[] = { IDS_QUALITY_STANDARD, IDS_QUALITY_MEDIUM, IDS_QUALITY_HIGH };

// Positions of the dialog's template controls, applied in OnInitDialog; the grid is not listed
// because it is created in code there.
const ControlPlace kPlaces[] = {
    { IDC_SORVAK_GROUP, 14, 5, 515, 268 },
    { IDC_SORVAK_TAB, 30, 26, 483, 229 },
    { IDC_SORVAK_NORMAL_LABEL, 74, 62, 141, 15 },
    { IDC_SORVAK_INPUT_LABEL, 215, 62, 141, 15 },
    { IDC_SORVAK_MOTION_LABEL, 356, 62, 141, 15 },
    { IDC_SORVAK_TIME_LABEL, 45, 199, 150, 15 },
    { IDC_SORVAK_TIME, 200, 195, 100, 200 },
    { IDC_SORVAK_PRE_LABEL, 45, 229, 150, 15 },
    { IDC_SORVAK_PRE, 200, 225, 100, 200 },
};

// Loads the quality names in byte order. Callers keep the result in a function-local static, so it
// is loaded once per caller and pointers taken into it stay valid.
std::vector<CString> Qualities()
{
    std::vector<CString> names;
    for (UINT id : kQualityNames) {
        CString name;
        name.LoadString(id);
        names.push_back(name);
    }
    return names;
}

// Entry byte of a grid column: normal, input, motion rate; their qualities.
int ByteOfColumn(int column)
{
    // Each source has a rate column and a quality column, so columns 1 and 2 are source 0, 3 and 4
    // source 1, and 5 and 6 source 2. Odd columns map to bytes 0 to 2 and even ones to bytes 3 to
    // 5: column 4 gives source 1 and byte 4.
    const int source = (column - 1) / 2;
    return column % 2 == 1 ? source : 3 + source;
}

} // namespace

// Number of rates in the camera's list: 13 for 25 frames, 14 otherwise.
int RecordRateCount(bool b25Frames)
{
    return b25Frames ? int(std::size(kRates25)) : int(std::size(kRates30));
}

const char* RecordRate(bool b25Frames, int index)
{
    // An index outside the list, such as a byte the device stored beyond it, yields an empty text.
    // The grid shows that as a blank cell, and TakePeriod reads it back as 0.
    if (index < 0 || index >= RecordRateCount(b25Frames))
        return "";
    return b25Frames ? kRates25[index] : kRates30[index];
}

// Tab changes switch periods, grid edits and time picks mark the shown period as edited, and a
// rate cell sets its options as its edit begins.
BEGIN_MESSAGE_MAP(CPage8ScheduleDvrSorvak, CConfigPage)
ON_NOTIFY(TCN_SELCHANGE, IDC_SORVAK_TAB, OnTabChange)
ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_SORVAK_GRID, OnGridBeginEdit)
ON_NOTIFY(GVN_ENDLABELEDIT, IDC_SORVAK_GRID, OnGridEndEdit)
ON_CBN_SELCHANGE(IDC_SORVAK_TIME, OnTimeChosen)
ON_CBN_SELCHANGE(IDC_SORVAK_PRE, OnTimeChosen)
END_MESSAGE_MAP()

CPage8ScheduleDvrSorvak::CPage8ScheduleDvrSorvak()
    : CConfigPage(IDD_PAGE8_SCHEDULE_DVR_SORVAK, SLOT_ScheduleDvrSorvak)
{
    // Every camera read goes back on each apply.
    DeclareGroups(kCameras);
    SetWriteAllGroups(TRUE);
}

BOOL CPage8ScheduleDvrSorvak::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    PlaceControls(this, kPlaces);
    // The grid is made at run time and declared to the base page as a made control; its width of
    // 457 fits the 35-pixel camera column plus six 70-pixel columns (455).
    m_Grid.Create(CRect(40, 84, 40 + 457, 84 + 97), this, IDC_SORVAK_GRID,
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    DeclareMadeControls({ IDC_SORVAK_GRID });
    // One fixed heading row above a row per camera, and one fixed column holding the camera
    // number.
    m_Grid.SetRowCount(1 + kCameras);
    m_Grid.SetColumnCount(kColumns);
    m_Grid.SetFixedRowCount(1);
    m_Grid.SetFixedColumnCount(1);
    m_Grid.SetSortOnClick(FALSE);
    m_Grid.SetDragAndDrop(FALSE);
    m_Grid.SetItemText(0, 0, "CH");
    CString ips, quality;
    ips.LoadString(IDS_IPS_COLUMN);
    quality.LoadString(IDS_QUALITY);
    // Odd columns are headed as rates and even ones as qualities, matching ByteOfColumn; every
    // cell, headings included, is centred.
    for (int c = 0; c < kColumns; ++c) {
        if (c > 0)
            m_Grid.SetItemText(0, c, c % 2 == 1 ? ips : quality);
        m_Grid.SetColumnWidth(c, c == 0 ? 35 : 70);
        for (int r = 0; r <= kCameras; ++r)
            m_Grid.SetItemFormat(r, c, kCentred);
    }
    for (int r = 1; r <= kCameras; ++r) {
        CString number;
        number.Format("%d", r);
        m_Grid.SetItemText(r, 0, number);
        m_Grid.SetRowHeight(r, 19);
    }
    // Both statics are built on the first call only, and choices points into the CStrings of
    // names, which is why names must outlive it. Qualities are the same for every camera, so they
    // are set once for columns 2, 4 and 6; rate options are set per edit instead.
    static const std::vector<CString> names = Qualities();
    static const char* choices[3] = { names[0], names[1], names[2] };
    for (int c = 2; c < kColumns; c += 2)
        m_Grid.SetColumnOptions(c, choices, 3);
    // Times in seconds by list index: "Off", "Follows", then the numbers.
    for (int id : { IDC_SORVAK_TIME, IDC_SORVAK_PRE }) {
        auto* list = static_cast<CComboBox*>(GetDlgItem(id));
        CString off, follows;
        off.LoadString(IDS_RELAY_OFF);
        follows.LoadString(IDS_RELAY_FOLLOWS);
        list->AddString(off);
        list->AddString(follows);
        const int last = id == IDC_SORVAK_TIME ? 120 : 60;
        // Steps of 1 below 20, then 5 below 60, then 10. The recording list holds 1 to 19, 20 to
        // 60 by fives and 70 to 120, and the pre-event list stops at 60. List index 2 is 1 second
        // and index 21 is 20 seconds; that index is what the entry byte stores.
        for (int s = 1; s <= last; s += s < 20 ? 1 : s < 60 ? 5 : 10) {
            CString text;
            text.Format("%d", s);
            list->AddString(text);
        }
    }
    m_Periods.Attach(this, IDC_SORVAK_TAB);
    return TRUE;
}

void CPage8ScheduleDvrSorvak::ReadSettings()
{
    for (int c = 0; c < kCameras; ++c) {
        CFG_CAMERA camera;
        // A camera whose block cannot be read keeps its earlier frame flag; when bit 0x0040 of
        // wFlags is set, the camera uses the 25-frame rate list.
        if (ReadBlock(GET_CAMERA, &camera, { uint8_t(c) }))
            m_b25Frames[c] = (camera.wFlags & 0x0040) != 0;
    }
    // A camera whose plan cannot be read keeps what the page held.
    for (int c = 0; c < kCameras; ++c) {
        CFG_RECORD_PLAN plan;
        const BOOL read = ReadBlock(GET_RECORD_PLAN, &plan, { uint8_t(c) });
        if (read)
            m_Plans[c] = plan;
        // This per-camera read flag decides, in ShowPeriod and TakePeriod, whether the camera's
        // row is shown and taken back.
        MarkGroupRead(c, read);
    }
}

// Shows period 0 after m_Periods is reset, so each fresh read is displayed from the first period.
void CPage8ScheduleDvrSorvak::ShowSettings()
{
    m_Periods.Reset();
    ShowPeriod(0);
}

void CPage8ScheduleDvrSorvak::ShowPeriod(int period)
{
    static const std::vector<CString> names = Qualities();
    int timesFrom = -1; // the first camera read gives the period's times
    for (int r = 1; r <= kCameras; ++r) {
        // A camera the device did not give shows no rate or quality, and
        // its row takes no edit.
        const bool read = IsGroupRead(r - 1);
        if (read && timesFrom < 0)
            timesFrom = r - 1;
        // Even an unread camera's entry is decoded, but its texts are replaced by empty ones
        // below.
        const uint8_t* entry = m_Plans[r - 1].byPeriods[period];
        for (int c = 1; c < kColumns; ++c) {
            const int value = entry[ByteOfColumn(c)];
            // Rate bytes are looked up in the row camera's own list; a quality byte of 3 or more
            // gives an empty text, as an out-of-range rate does.
            CString text = c % 2 == 1 ? CString(RecordRate(m_b25Frames[r - 1], value))
                                      : (value < int(names.size()) ? names[size_t(value)] : CString());
            m_Grid.SetItemText(r, c, read ? text : CString());
            // The read-only bit is first cleared and then set again only for unread rows, so a
            // camera read now after failing before becomes editable again.
            const UINT state = m_Grid.GetItemState(r, c) & ~GVIS_READONLY;
            m_Grid.SetItemState(r, c, read ? state : state | GVIS_READONLY);
        }
    }
    m_Grid.Invalidate();
    // Both lists show the bytes of the first read camera, since TakePeriod writes the same times
    // to every read camera. With no camera read, the index is -1, which clears the selection.
    for (int id : { IDC_SORVAK_TIME, IDC_SORVAK_PRE }) {
        const int index = timesFrom < 0
            ? -1
            : m_Plans[timesFrom].byPeriods[period][id == IDC_SORVAK_TIME ? kRecordingTime : kPreEvent];
        static_cast<CComboBox*>(GetDlgItem(id))->SetCurSel(index);
    }
}

void CPage8ScheduleDvrSorvak::TakePeriod(int period)
{
    static const std::vector<CString> names = Qualities();
    // GetCurSel gives CB_ERR (-1) when a list has no selection; such a time is left unchanged in
    // every entry below.
    const int time = static_cast<CComboBox*>(GetDlgItem(IDC_SORVAK_TIME))->GetCurSel();
    const int pre = static_cast<CComboBox*>(GetDlgItem(IDC_SORVAK_PRE))->GetCurSel();
    for (int r = 1; r <= kCameras; ++r) {
        // Its row is empty: nothing to take.
        if (!IsGroupRead(r - 1))
            continue;
        uint8_t* entry = m_Plans[r - 1].byPeriods[period];
        for (int c = 1; c < kColumns; ++c) {
            const CString text = m_Grid.GetItemText(r, c);
            int value = 0; // a text not in its list
            if (c % 2 == 1) {
                // The text is matched against the row camera's own rate list, so an empty cell, or
                // a rate that only the other list holds, becomes 0.
                for (int i = 0; i < RecordRateCount(m_b25Frames[r - 1]); ++i) {
                    if (text == RecordRate(m_b25Frames[r - 1], i))
                        value = i;
                }
            } else {
                for (size_t i = 0; i < names.size(); ++i) {
                    if (text == names[i])
                        value = int(i);
                }
            }
            entry[ByteOfColumn(c)] = uint8_t(value);
        }
        // The times of a period are the same for every camera.
        if (time >= 0)
            entry[kRecordingTime] = uint8_t(time);
        if (pre >= 0)
            entry[kPreEvent] = uint8_t(pre);
    }
}

void CPage8ScheduleDvrSorvak::OnTabChange(NMHDR*, LRESULT* pResult)
{
    // OnSelChange is handed TakePeriod and ShowPeriod as the steps for storing the period being
    // left and displaying the chosen one.
    m_Periods.OnSelChange(
        [this](int period) { TakePeriod(period); }, [this](int period) { ShowPeriod(period); });
    *pResult = 0;
}

void CPage8ScheduleDvrSorvak::OnGridBeginEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNMHDR);
    *pResult = 0;
    // Only camera rows in rate columns 1, 3 and 5 go on; headings, the number column and quality
    // cells keep the options they already have.
    if (item->iRow < 1 || item->iRow > kCameras || item->iColumn % 2 != 1)
        return;
    // A rate cell offers the rates of its row's camera.
    const bool b25 = m_b25Frames[item->iRow - 1];
    // Sized for the longer, 30-frame list of 14 rates.
    const char* rates[14];
    for (int i = 0; i < RecordRateCount(b25); ++i)
        rates[i] = RecordRate(b25, i);
    m_Grid.SetColumnOptions(item->iColumn, rates, RecordRateCount(b25));
}

void CPage8ScheduleDvrSorvak::OnGridEndEdit(NMHDR*, LRESULT* pResult)
{
    // Marks the shown period as edited for m_Periods, which ValidateSettings asks to take back
    // edited periods, and flags the page as modified.
    m_Periods.MarkEdited();
    SetPageModified(TRUE);
    *pResult = 0;
}

void CPage8ScheduleDvrSorvak::OnTimeChosen()
{
    // A time choice counts as an edit of the shown period, just as a grid edit does.
    m_Periods.MarkEdited();
    SetPageModified(TRUE);
}

BOOL CPage8ScheduleDvrSorvak::ValidateSettings()
{
    // Stores the grid and lists into m_Plans for edited periods; validation itself never refuses.
    m_Periods.TakeEdited([this](int period) { TakePeriod(period); });
    return TRUE;
}

ConfigResult CPage8ScheduleDvrSorvak::WriteGroup(int group)
{
    // The zeroed set carries only the camera index and that camera's whole plan with all its
    // periods; group numbers are camera indices, as declared in the constructor.
    CFG_RECORD_PLAN_SET set {};
    set.byCamera = uint8_t(group);
    set.plan = m_Plans[group];
    return WriteBlock(SET_RECORD_PLAN, set);
}
