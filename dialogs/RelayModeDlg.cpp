/*
 * Shows one check-mark grid for each schedule mode, with the four relays as rows against Manual,
 * motion on cameras 1 to 4, and the sensors, and writes the ticks back into a copy of the relay
 * table on OK. SetRelaySchedule has to run before the window opens, because CreateGrid reads the
 * copy and the wide flag. Each relay's 32-bit mask keeps Manual in the top bit, motion at bits 20
 * to 23, and sensor s at bit s. When Manual is ticked, CreateGrid and OnCellClick make the motion
 * and sensor cells of that row unavailable. OnNotify sends every grid click to OnCellClick, and
 * OnOK rebuilds every mask from the grids.
 */
#include "dialogs/RelayModeDlg.h"

#include "controls/CheckMarkGrid.h"
#include "controls/ControlPlacement.h"

namespace
{

// The grids have one heading row and then one row per relay, so relay r is shown in row r + 1.
constexpr int kRelayCount = 4;
constexpr int kManualColumn = 1;
constexpr int kFirstMotionColumn = 2; // MD1 to MD4
constexpr int kFirstSensorColumn = 6; // S1 on
// The Manual tick is kept in the mask's top bit.
constexpr uint32_t kManualBit = 0x80000000;
// Camera m's motion uses bit 20 + m, so MD3 (m = 2) is bit 22.
constexpr int kFirstMotionBit = 20;

} // namespace

CRelayModeDlg::CRelayModeDlg(CWnd* pParent)
    : CDialog(IDD, pParent)
{
}

void CRelayModeDlg::SetRelaySchedule(BYTE bWide, const tagRelayTable* pTable)
{
    m_bWide = bWide;
    // OnOK writes into this copy, never into pTable.
    m_RelaySchedule = *pTable;
}

void CRelayModeDlg::CreateGrid(int mode)
{
    // All the grids share IDC_SCHEDULE_GRID, so OnNotify tells them apart by their window handle.
    CGridCtrl& grid = m_Grid[mode];
    grid.Create(
        CRect(0, 0, 580, 100), this, IDC_SCHEDULE_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    PrepareCheckMarkGrid(grid, &m_Images);
    const int columns = ColumnCount();
    grid.SetRowCount(kRelayCount + 1);
    grid.SetColumnCount(columns);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);

    CString relay, text;
    relay.LoadString(IDS_RELAY_ROW);
    for (int r = 1; r <= kRelayCount; ++r) {
        text.Format("%s%d", static_cast<LPCTSTR>(relay), r);
        SetModeGridHeading(grid, r, 0, text);
    }
    text.LoadString(IDS_NAME_MANUAL);
    SetModeGridHeading(grid, 0, kManualColumn, text);
    for (int c = kFirstMotionColumn; c < columns; ++c) {
        // Column 2 is headed MD1 and column 5 MD4. Column 6 is headed S1, and column 9 would be
        // S4.
        if (c < kFirstSensorColumn)
            text.Format("MD%d", c - 1);
        else
            text.Format("S%d", c - 5);
        SetModeGridHeading(grid, 0, c, text);
    }
    // The wide form's narrow columns still show "Relay4" and "MD4" whole.
    for (int c = 0; c < columns; ++c)
        grid.SetColumnWidth(c, m_bWide ? (c == 0 ? 46 : c == kManualColumn ? 50 : 32) : 58);

    // The relay's mask: Manual, then motion of cameras 1 to 4, then the sensors.
    const int sensors = columns - kFirstSensorColumn;
    for (int r = 0; r < kRelayCount; ++r) {
        const uint32_t mask = ModeMask(m_RelaySchedule, mode, r);
        // A Manual row's motion and sensor cells are given !manual as their availability.
        const bool manual = mask & kManualBit;
        grid.SetItemImage(r + 1, kManualColumn, manual ? CHECK_TICKED : CHECK_CLEAR);
        for (int m = 0; m < 4; ++m)
            grid.SetItemImage(
                r + 1, kFirstMotionColumn + m, CheckMarkFor((mask >> (kFirstMotionBit + m)) & 1, !manual));
        for (int s = 0; s < sensors; ++s)
            grid.SetItemImage(r + 1, kFirstSensorColumn + s, CheckMarkFor((mask >> s) & 1, !manual));
    }
}

BOOL CRelayModeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CreateCheckMarkImages(m_Images);
    int extra = 0;
    // extra keeps the value that FitModeGrid returned for the last grid, and the layout below adds
    // it once for each group above a control.
    for (int mode = 0; mode < SCHEDULE_MODE_COUNT; ++mode) {
        CreateGrid(mode);
        extra = FitModeGrid(m_Grid[mode], 22, 30);
    }
    // The grids one under the other, each in its group.
    CRect size;
    m_Grid[0].GetWindowRect(&size);
    for (int mode = 1; mode < SCHEDULE_MODE_COUNT; ++mode)
        m_Grid[mode].MoveWindow(22, 30 + mode * (size.Height() + 39), size.Width(), size.Height());
    const int e = extra;
    PlaceControls(this,
        { { IDC_RELAY_MODE_HOME, 11, 11, 612, e + 128 }, { IDC_RELAY_MODE_NIGHT, 11, e + 145, 612, e + 128 },
            { IDC_RELAY_MODE_OUTING, 11, 2 * e + 278, 612, e + 128 }, { IDOK, 467, 3 * e + 421, 75, 26 },
            { IDCANCEL, 548, 3 * e + 421, 75, 26 } });
    if (e) {
        CRect window;
        GetWindowRect(&window);
        // The three groups each grow by e, so the window grows by 3 × e.
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + 3 * e, SWP_NOMOVE | SWP_NOZORDER);
    }
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    return TRUE;
}

void CRelayModeDlg::OnCellClick(CGridCtrl& grid, int row, int col)
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
    // OK is enabled even by a heading click. Availability changes only when a Manual cell in a
    // relay row actually toggles.
    if (row < 1 || col < kManualColumn || !ToggleCheckMark(grid, row, col) || col != kManualColumn)
        return;
    const bool manual = grid.GetItemImage(row, col) == CHECK_TICKED;
    for (int c = kFirstMotionColumn; c < grid.GetColumnCount(); ++c)
        SetCheckMarkAvailable(grid, row, c, !manual);
}

BOOL CRelayModeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
    if (item && item->hdr.code == GVN_BEGINLABELEDIT && item->hdr.idFrom == IDC_SCHEDULE_GRID) {
        // If no handle matches, the first grid is used.
        CGridCtrl* grid = &m_Grid[0];
        for (CGridCtrl& g : m_Grid) {
            if (g.GetSafeHwnd() == item->hdr.hwndFrom)
                grid = &g;
        }
        OnCellClick(*grid, item->iRow, item->iColumn);
        // No editor opens on a check cell.
        *pResult = 1;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CRelayModeDlg::OnOK()
{
    for (int mode = 0; mode < SCHEDULE_MODE_COUNT; ++mode) {
        const CGridCtrl& grid = m_Grid[mode];
        const int sensors = grid.GetColumnCount() - kFirstSensorColumn;
        for (int r = 0; r < kRelayCount; ++r) {
            // A locked cell keeps its tick in the mask.
            uint32_t mask = grid.GetItemImage(r + 1, kManualColumn) == CHECK_TICKED ? kManualBit : 0;
            for (int m = 0; m < 4; ++m) {
                // A motion bit is set only for cells that IsCheckMarkGranted accepts.
                if (IsCheckMarkGranted(grid, r + 1, kFirstMotionColumn + m))
                    mask |= 1u << (kFirstMotionBit + m);
            }
            for (int s = 0; s < sensors; ++s) {
                if (IsCheckMarkGranted(grid, r + 1, kFirstSensorColumn + s))
                    mask |= 1u << s;
            }
            // ModeMask returns a reference, so this assignment writes into m_RelaySchedule.
            ModeMask(m_RelaySchedule, mode, r) = mask;
        }
    }
    // The dialog ends directly, without CDialog::OnOK and its data exchange.
    EndDialog(IDOK);
}
