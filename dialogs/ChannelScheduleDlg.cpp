/*
 * Edits one channel's schedule, with one row per mode: a recording grid of normal and event rate,
 * resolution and quality, a trigger grid of check marks for motion and sensors, and a quality box
 * with its check per mode. SetChannelSchedule stores the record and the flags before the dialog
 * opens. OnInitDialog then builds both grids from them, grows the window to fit and fills every
 * mode through FillMode. Checks and grid clicks only enable OK, while an accepted quality box
 * writes its row at once. OnOK reads both grids and the checks back into m_Schedule before
 * closing.
 */
#include "dialogs/ChannelScheduleDlg.h"

#include "controls/CheckMarkGrid.h"
#include "controls/ControlPlacement.h"
#include "controls/QualityBoxGeometry.h"
#include "dialogs/FrameRates.h"
#include "dialogs/QualityBoxDlg3.h"
#include "platform/ui/DataExchange.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// The check and the preview of mode m sit at index m of these two arrays, and OnCommand maps a
// clicked id back to its mode through IndexOf.
const int kBoxCheck[] = { IDC_CHSCHED_BOX_HOME, IDC_CHSCHED_BOX_NIGHT, IDC_CHSCHED_BOX_OUTING };
const int kArea[] = { IDC_SCHEDULE_AREA1, IDC_SCHEDULE_AREA2, IDC_SCHEDULE_AREA3 };

// The recording grid's columns: rate, resolution and quality of normal
// recording, then of event recording.
enum { COL_RATE = 1, COL_RESOLUTION, COL_QUALITY, COL_EVENT_RATE, COL_EVENT_RESOLUTION, COL_EVENT_QUALITY };
// Column 0 holds the mode names, so seven columns leave the six value columns numbered 1 to 6
// above.
constexpr int kRecordColumns = 7;
// The trigger grid: motion detection, then sensors S1 on.
constexpr int kMotionColumn = 1;
// Column c is sensor c-2 counted from 0: column 2 (S1) is bit 0 of the trigger byte, and column 6
// (S5) is bit 0 of reserved.
constexpr int kFirstSensorColumn = 2;
constexpr int kByteSensors = 4; // S1 to S4 in the trigger byte; S5 to S20 in the further word

// The mode's settings lie where a day plan's row keeps its own: the
// quality-box byte in the normal flags, the alarm sources in the trigger
// byte and in the word the day plans keep as read.
constexpr uint8_t kBoxOn = 0x80;
// Motion is the top bit of the trigger byte, above the sensor bits 0 to 3.
constexpr uint8_t kMotionTrigger = 0x80;

// Gives the position of id in the array, or -1 when it is absent.
template <size_t N> int IndexOf(const int (&ids)[N], int id)
{
    const auto* found = std::find(std::begin(ids), std::end(ids), id);
    return found == std::end(ids) ? -1 : int(found - std::begin(ids));
}

// A grid column's options as the grid takes them.
class Options
{
public:
    // Keeps its own std::string copy of each text.
    void Add(const CString& text) { m_Texts.emplace_back(static_cast<LPCTSTR>(text)); }
    // Column col's list holds the texts in the order they were added, so a list position equals
    // the index given to Add.
    void Give(CGridCtrl& grid, int col) const
    {
        std::vector<const char*> items;
        for (const std::string& text : m_Texts)
            items.push_back(text.c_str());
        grid.SetColumnOptions(col, items.data(), int(items.size()));
    }
    // The position of a text; 0 for one that is not an option.
    int Find(const CString& text) const
    {
        for (size_t i = 0; i < m_Texts.size(); ++i) {
            if (m_Texts[i] == static_cast<LPCTSTR>(text))
                return int(i);
        }
        return 0;
    }

private:
    std::vector<std::string> m_Texts;
};

// Gives the quality's list text: the level ClampQuality returns, written in decimal.
CString QualityDigit(int quality)
{
    CString text;
    text.Format("%d", ClampQuality(quality));
    return text;
}

// The options of the recording grid's three kinds of column.
struct RecordOptions {
    // Option i of each column is the text for index i, so the position Find returns is the index
    // the record keeps. The rate texts depend on the 30-frame flag.
    explicit RecordOptions(bool b30Frames)
    {
        for (int i = 0; i < MODE_RATE_COUNT; ++i)
            rates.Add(RateText(RATES_MODE, i, b30Frames));
        for (int i = 0; i < RESOLUTION_COUNT; ++i)
            resolutions.Add(ResolutionName(i));
        for (int i = 0; i < QUALITY_COUNT; ++i)
            qualities.Add(QualityDigit(i));
    }
    Options rates, resolutions, qualities;
};

} // namespace

CChannelScheduleDlg::CChannelScheduleDlg(CWnd* pParent)
    : CDialog(IDD, pParent)
{
}

// Only stores the values, which OnInitDialog reads when the dialog opens.
void CChannelScheduleDlg::SetChannelSchedule(
    int nChannel, BYTE b30Frames, BYTE bRotate, BYTE bExtended, tagChannelSchedule schedule)
{
    m_nChannel = nChannel;
    m_b30Frames = b30Frames;
    m_bRotate = bRotate;
    m_bExtended = bExtended;
    m_Schedule = schedule;
}

void CChannelScheduleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Binds each mode's preview to m_Area[mode], which ShowBox reaches by mode.
    for (int mode = 0; mode < SCHEDULE_MODE_COUNT; ++mode)
        DDX_Control(pDX, kArea[mode], m_Area[mode]);
}

int CChannelScheduleDlg::CreateRecordGrid()
{
    CGridCtrl& grid = m_RecordGrid;
    grid.Create(
        CRect(0, 0, 580, 100), this, IDC_SCHEDULE_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    // One heading row plus one row per mode, so mode m lives in row m+1, as FillMode and OnOK
    // expect.
    grid.SetRowCount(SCHEDULE_MODE_COUNT + 1);
    grid.SetColumnCount(kRecordColumns);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    SetModeRowHeadings(grid);
    for (int c = COL_RATE; c < kRecordColumns; ++c) {
        CString heading;
        // The six headings are consecutive strings: column 1 takes IDS_COLUMN_FRAME_RATE and
        // column 6 takes IDS_COLUMN_FRAME_RATE + 5.
        heading.LoadString(IDS_COLUMN_FRAME_RATE + c - 1);
        SetModeGridHeading(grid, 0, c, heading);
        grid.SetColumnWidth(c, 87);
    }
    grid.SetColumnWidth(0, 60);

    RecordOptions options(m_b30Frames);
    for (int c : { COL_RATE, COL_EVENT_RATE })
        options.rates.Give(grid, c);
    for (int c : { COL_RESOLUTION, COL_EVENT_RESOLUTION })
        options.resolutions.Give(grid, c);
    for (int c : { COL_QUALITY, COL_EVENT_QUALITY })
        options.qualities.Give(grid, c);
    // OnInitDialog adds the returned value to the position of everything below this grid and to
    // the window height.
    return FitModeGrid(grid, 22, 52);
}

int CChannelScheduleDlg::CreateTriggerGrid(int top)
{
    CGridCtrl& grid = m_TriggerGrid;
    // Both grids share IDC_SCHEDULE_GRID, so OnNotify tells them apart by window handle.
    grid.Create(
        CRect(0, 0, 580, 100), this, IDC_SCHEDULE_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    CreateCheckMarkImages(m_Images);
    PrepareCheckMarkGrid(grid, &m_Images);
    // Extended units get 22 columns (heading, motion, S1 to S20); others get 6 (heading, motion,
    // S1 to S4).
    const int columns = m_bExtended ? 22 : 6;
    grid.SetRowCount(SCHEDULE_MODE_COUNT + 1);
    grid.SetColumnCount(columns);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    SetModeRowHeadings(grid);
    SetModeGridHeading(grid, 0, kMotionColumn, "MD");
    for (int c = kFirstSensorColumn; c < columns; ++c) {
        CString heading;
        // Column c is headed S(c-1): column 2 is S1 and column 21 is S20.
        heading.Format("S%d", c - 1);
        SetModeGridHeading(grid, 0, c, heading);
    }
    grid.SetColumnWidth(0, 60);
    for (int c = 1; c < columns; ++c)
        grid.SetColumnWidth(c, m_bExtended ? 30 : 104);
    // OnInitDialog passes 170 plus the record grid's returned value as top.
    return FitModeGrid(grid, 22, top);
}

void CChannelScheduleDlg::ShowBox(int mode)
{
    const tagScheduleEntry& settings = m_Schedule.row[mode];
    // The record keeps the box in quality-box coordinates, and QualityBoxToArea converts them for
    // the small preview using the 30-frame and rotate flags.
    const RECT shown
        = QualityBoxToArea(RECT { settings.boxLeft, settings.boxTop, settings.boxRight, settings.boxBottom },
            m_b30Frames, m_bRotate);
    CAreaPreviewStatic& area = m_Area[mode];
    // The low nibble of the normal flags is the box's quality code, which OnQualityBox keeps one
    // above the box dialog's quality index.
    area.m_nMode = settings.normalFlags & 0x0F;
    area.m_bShowArea = true;
    area.m_nX1 = shown.left;
    area.m_nY1 = shown.top;
    area.m_nX2 = shown.right;
    area.m_nY2 = shown.bottom;
    area.EnableWindow(TRUE);
    area.Refresh();
}

void CChannelScheduleDlg::FillMode(int mode)
{
    const tagScheduleEntry& settings = m_Schedule.row[mode];
    const int row = mode + 1;
    CGridCtrl& record = m_RecordGrid;
    // The stored rate code goes to a list index and back to text, so the cell shows one of the
    // texts RecordOptions gave the column.
    record.SetItemText(row, COL_RATE,
        RateText(RATES_MODE, RateIndex(RATES_MODE, settings.normalRate, m_b30Frames), m_b30Frames));
    record.SetItemText(row, COL_RESOLUTION, ResolutionName(settings.normalResolution));
    record.SetItemText(row, COL_QUALITY, QualityDigit(settings.normalQuality));
    record.SetItemText(row, COL_EVENT_RATE,
        RateText(RATES_MODE, RateIndex(RATES_MODE, settings.alarmRate, m_b30Frames), m_b30Frames));
    record.SetItemText(row, COL_EVENT_RESOLUTION, ResolutionName(settings.alarmResolution));
    record.SetItemText(row, COL_EVENT_QUALITY, QualityDigit(settings.alarmQuality));

    CGridCtrl& triggers = m_TriggerGrid;
    triggers.SetItemImage(
        row, kMotionColumn, settings.triggers & kMotionTrigger ? CHECK_TICKED : CHECK_CLEAR);
    // The loop runs to the grid's own column count, so a non-extended grid reads only the four
    // byte bits and never reserved.
    for (int c = kFirstSensorColumn; c < triggers.GetColumnCount(); ++c) {
        const int sensor = c - kFirstSensorColumn;
        const bool on = sensor < kByteSensors ? (settings.triggers >> sensor) & 1
                                              : (settings.reserved >> (sensor - kByteSensors)) & 1;
        triggers.SetItemImage(row, c, on ? CHECK_TICKED : CHECK_CLEAR);
    }
    // The check mirrors bit 0x80 of the normal flags, and the preview is drawn whatever its state.
    CheckDlgButton(kBoxCheck[mode], settings.normalFlags & kBoxOn ? BST_CHECKED : BST_UNCHECKED);
    ShowBox(mode);
}

BOOL CChannelScheduleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Each grid returns an extra height, and the controls below it move down by that amount; the
    // box group, for example, sits at 267 plus both values.
    const int e1 = CreateRecordGrid();
    const int e2 = CreateTriggerGrid(e1 + 170);
    const int e = e1 + e2;
    PlaceControls(this,
        { { IDC_CHSCHED_IMAGE_GROUP, 11, 11, 612, e1 + 132 },
            { IDC_CHSCHED_TRIGGER_GROUP, 11, e1 + 148, 612, e2 + 114 },
            { IDC_CHSCHED_BOX_GROUP, 11, e + 267, 612, 73 }, { IDC_CHSCHED_BOX_HOME, 95, e + 297, 60, 13 },
            { IDC_CHSCHED_BOX_NIGHT, 260, e + 297, 60, 13 }, { IDC_CHSCHED_BOX_OUTING, 426, e + 297, 60, 13 },
            { IDC_SCHEDULE_AREA1, 165, e + 284, 65, 41 }, { IDC_SCHEDULE_AREA2, 327, e + 284, 65, 41 },
            { IDC_SCHEDULE_AREA3, 494, e + 284, 65, 41 }, { IDOK, 467, e + 380, 75, 26 },
            { IDCANCEL, 548, e + 380, 75, 26 } });
    // The dialog grows, keeping its position, only when the sum is nonzero, and then by exactly
    // the sum.
    if (e) {
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + e, SWP_NOMOVE | SWP_NOZORDER);
    }
    CString caption;
    // Channels outside 1 to 4 are clamped: channel 0 shows IDS_CHANNEL1 and channel 6 shows
    // IDS_CHANNEL1 + 3.
    caption.LoadString(IDS_CHANNEL1 + std::clamp(m_nChannel, 1, 4) - 1);
    SetWindowText(caption);
    for (int mode = 0; mode < SCHEDULE_MODE_COUNT; ++mode)
        FillMode(mode);
    // OK stays disabled until a check, a grid edit or an accepted quality box calls EnableOk.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    return TRUE;
}

void CChannelScheduleDlg::EnableOk()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}

void CChannelScheduleDlg::OnQualityBox(int mode)
{
    tagScheduleEntry& settings = m_Schedule.row[mode];
    CQualityBoxDlg3 box(this);
    box.m_bNtsc = m_b30Frames;
    box.m_bRotate = m_bRotate;
    box.m_nMode = mode;
    box.m_nChannel = 1;
    box.m_rcBox = RECT { settings.boxLeft, settings.boxTop, settings.boxRight, settings.boxBottom };
    // A stored code of 0 gives index -1 here. The code written back is the index plus one, masked
    // to four bits, and the top nibble holding the box check is kept. For example, flags 0x83 with
    // a chosen index of 4 become 0x85.
    box.m_nQuality = int(settings.normalFlags & 0x0F) - 1;
    if (box.DoModal() == IDOK) {
        // Each coordinate is clamped into its 16-bit field: a negative value becomes 0 and one
        // above 65535 becomes 65535.
        auto word = [](LONG v) { return uint16_t(std::clamp<LONG>(v, 0, 0xFFFF)); };
        settings.boxLeft = word(box.m_rcBox.left);
        settings.boxTop = word(box.m_rcBox.top);
        settings.boxRight = word(box.m_rcBox.right);
        settings.boxBottom = word(box.m_rcBox.bottom);
        settings.normalFlags = uint8_t((settings.normalFlags & 0xF0) | ((box.m_nQuality + 1) & 0x0F));
        EnableOk();
    }
    // The preview is redrawn after Cancel as well as after OK.
    ShowBox(mode);
}

BOOL CChannelScheduleDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        // A box check only marks the dialog as changed; OnOK reads its state, and the click still
        // goes on to the default handler.
        if (IndexOf(kBoxCheck, id) >= 0)
            EnableOk();
        const int mode = IndexOf(kArea, id);
        if (mode >= 0) {
            OnQualityBox(mode);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CChannelScheduleDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
    // Label editing begins on either grid under the one id; any such start enables OK.
    if (item && item->hdr.code == GVN_BEGINLABELEDIT && item->hdr.idFrom == IDC_SCHEDULE_GRID) {
        EnableOk();
        if (item->hdr.hwndFrom == m_RecordGrid.GetSafeHwnd()) {
            // The column's list opens.
            *pResult = 0;
        } else {
            // Clicks on the heading row or the mode column still block editing. Any other cell
            // flips its mark, and a result of 1 stops the text edit.
            if (item->iRow > 0 && item->iColumn > 0)
                ToggleCheckMark(m_TriggerGrid, item->iRow, item->iColumn);
            *pResult = 1;
        }
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CChannelScheduleDlg::OnOK()
{
    // These are the same options the grid got, so a position found here is the index the record
    // encodes.
    const RecordOptions options(m_b30Frames);
    const Options& rates = options.rates;
    const Options& resolutions = options.resolutions;
    const Options& qualities = options.qualities;
    for (int mode = 0; mode < SCHEDULE_MODE_COUNT; ++mode) {
        tagScheduleEntry& settings = m_Schedule.row[mode];
        const int row = mode + 1;
        const CGridCtrl& record = m_RecordGrid;
        // A text that is not an option stands for the first.
        settings.normalRate
            = RateCode(RATES_MODE, rates.Find(record.GetItemText(row, COL_RATE)), m_b30Frames);
        settings.normalResolution = uint8_t(resolutions.Find(record.GetItemText(row, COL_RESOLUTION)));
        settings.normalQuality = uint8_t(qualities.Find(record.GetItemText(row, COL_QUALITY)));
        settings.alarmRate
            = RateCode(RATES_MODE, rates.Find(record.GetItemText(row, COL_EVENT_RATE)), m_b30Frames);
        settings.alarmResolution = uint8_t(resolutions.Find(record.GetItemText(row, COL_EVENT_RESOLUTION)));
        settings.alarmQuality = uint8_t(qualities.Find(record.GetItemText(row, COL_EVENT_QUALITY)));

        const CGridCtrl& triggers = m_TriggerGrid;
        // Motion is written first and replaces the whole trigger byte, so sensor bits cleared in
        // the grid end up cleared.
        settings.triggers = IsCheckMarkGranted(triggers, row, kMotionColumn) ? kMotionTrigger : 0;
        // Reserved is rebuilt only on extended units; otherwise its bits stay as loaded, since
        // only S1 to S4 are shown.
        if (m_bExtended)
            settings.reserved = 0;
        for (int c = kFirstSensorColumn; c < triggers.GetColumnCount(); ++c) {
            if (!IsCheckMarkGranted(triggers, row, c))
                continue;
            const int sensor = c - kFirstSensorColumn;
            if (sensor < kByteSensors)
                settings.triggers |= uint8_t(1u << sensor);
            else
                settings.reserved |= 1u << (sensor - kByteSensors);
        }
        const bool boxOn = IsDlgButtonChecked(kBoxCheck[mode]) == BST_CHECKED;
        // Only bit 0x80 changes, and the quality code in the low nibble stays as OnQualityBox left
        // it.
        settings.normalFlags = uint8_t((settings.normalFlags & ~kBoxOn) | (boxOn ? kBoxOn : 0));
    }
    EndDialog(IDOK);
}
