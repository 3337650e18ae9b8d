/*
 * Edits relay contact modes and the relay dwell: two one-row grids, inputs at the top and outputs
 * below, whose cells offer "N.O." or "N.C.", and a combo holding Off, Follows, then seconds.
 * SetRelaySettings keeps a copy of the 64-byte mode table and the dwell byte and shows them in the
 * grids that OnInitDialog creates. GetRelaySettings reads the cells and the combo back into a
 * tagRelaySetting and returns 1 when any of them differs from the kept copy. Starting an edit in a
 * mode cell, or changing the dwell, marks the page as modified.
 */
#include "dialogs/RelayDwellDlg.h"

#include "device/CurrentDevice.h"
#include "dialogs/PaneNotify.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"

#include <cstring>

namespace
{

constexpr int kGridId = 305;
// Output contact c's mode sits at this offset plus c in the 64-byte table, and input contact c's
// mode sits at c.
constexpr int kOutputsAt = 32;
const char* kModes[] = { "N.O.", "N.C." };
constexpr int kMaxGridWidth = 470;
constexpr int kScrollBarHeight = 16;

// Turns a cell's text into its stored code, 1 for "N.O." and 2 for "N.C.". Any other text, such as
// an empty cell, returns unchanged, so the caller's byte is left as it was.
uint8_t ModeOf(const CString& text, uint8_t unchanged)
{
    if (text == kModes[0])
        return 1;
    if (text == kModes[1])
        return 2;
    return unchanged;
}

} // namespace

BEGIN_MESSAGE_MAP(CRelayDwellDlg, CDialog)
ON_NOTIFY(GVN_BEGINLABELEDIT, kGridId, OnGridBeginEdit)
ON_CBN_SELCHANGE(IDC_RELAY_DWELL, OnDwellChange)
END_MESSAGE_MAP()

CRelayDwellDlg::CRelayDwellDlg(CWnd* pParent)
    : CDialog(IDD_RELAY_DWELL, pParent)
{
}

int CRelayDwellDlg::ContactCount()
{
    // Recorder models below 2 have 4 contacts, and every other model has 16.
    return g_nRecorderModel < 2 ? 4 : 16;
}

void CRelayDwellDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The dwell byte is used directly as the combo's list position, in both directions.
    DDX_CBIndex(pDX, IDC_RELAY_DWELL, m_nDwell);
}

BOOL CRelayDwellDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* dwell = static_cast<CComboBox*>(GetDlgItem(IDC_RELAY_DWELL))) {
        CString text;
        text.LoadString(IDS_RELAY_OFF);
        dwell->AddString(text);
        text.LoadString(IDS_RELAY_FOLLOWS);
        dwell->AddString(text);
        // 1 to 20 seconds one by one, then up to 60 in steps of 5.
        for (int seconds = 1; seconds <= 60; seconds += seconds < 20 ? 1 : 5) {
            // After Off and Follows, the loop adds 28 entries: 1 to 20, then 25, 30 and so on up
            // to 60.
            text.Format("%d", seconds);
            dwell->AddString(text);
        }
    }
    // Both grids share kGridId, so OnGridBeginEdit handles edits from either one.
    SetUpGrid(m_InputGrid, 20, 25);
    SetUpGrid(m_OutputGrid, 20, 110);
    return TRUE;
}

void CRelayDwellDlg::SetUpGrid(CGridCtrl& grid, int x, int y)
{
    const int count = ContactCount();
    // The grid is created at a 100 by 40 size, and the MoveWindow at the end gives it its real
    // size.
    grid.Create(CRect(x, y, x + 100, y + 40), this, kGridId);
    grid.SetBkColor(RGB(255, 255, 255));
    grid.SetEditable(TRUE);
    grid.SetRowCount(2);
    grid.SetColumnCount(count);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(0);
    for (int c = 0; c < count; ++c) {
        CString header;
        header.Format("%d", c + 1);
        grid.SetItemText(0, c, header);
        grid.SetItemFormat(0, c, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        grid.SetColumnOptions(c, kModes, 2);
    }
    grid.SetRowHeight(0, 18);
    grid.SetRowHeight(1, 18);
    // Four columns get 100 px each, while sixteen are sized to fit their text.
    if (count == 4) {
        for (int c = 0; c < count; ++c)
            grid.SetColumnWidth(c, 100);
    } else {
        grid.AutoSizeColumns();
    }
    // Four columns give a width of 2 + 400 = 402 and a height of 2 + 36 = 38. A sum above 470 is
    // cut to 470, and 16 px is added to the height for the scroll bar.
    int width = 2, height = 2;
    for (int c = 0; c < count; ++c)
        width += grid.GetColumnWidth(c);
    for (int r = 0; r < 2; ++r)
        height += grid.GetRowHeight(r);
    if (width > kMaxGridWidth) {
        width = kMaxGridWidth;
        height += kScrollBarHeight;
    }
    grid.MoveWindow(x, y, width, height);
}

void CRelayDwellDlg::SetRelaySettings(const uint8_t modes[64], uint8_t dwell)
{
    std::memcpy(m_byModes, modes, sizeof m_byModes);
    m_byDwell = dwell;
    const int count = ContactCount();
    for (int c = 0; c < count; ++c) {
        for (int at : { c, kOutputsAt + c }) {
            // A zero byte becomes N.O. (1) in the kept copy. A contact left as N.O. therefore
            // compares equal in GetRelaySettings and is not counted as a change.
            if (m_byModes[at] == 0)
                m_byModes[at] = 1;
        }
        // Any byte other than 2 shows as N.O.
        m_InputGrid.SetItemText(1, c, m_byModes[c] == 2 ? kModes[1] : kModes[0]);
        m_OutputGrid.SetItemText(1, c, m_byModes[kOutputsAt + c] == 2 ? kModes[1] : kModes[0]);
    }
    m_nDwell = dwell;
    // Selects combo position m_nDwell. Because this is the same field that DoDataExchange binds,
    // the dwell shows as read.
    UpdateData(FALSE);
    m_InputGrid.Invalidate();
    m_OutputGrid.Invalidate();
}

BYTE CRelayDwellDlg::GetRelaySettings(tagRelaySetting* pOut)
{
    const int count = ContactCount();
    BYTE changed = 0;
    for (int c = 0; c < count; ++c) {
        // The output byte is read and written in place. A cell showing neither mode keeps the
        // caller's value.
        uint8_t& input = pOut->byInputModes[c];
        input = ModeOf(m_InputGrid.GetItemText(1, c), input);
        uint8_t& output = pOut->byOutputModes[c];
        output = ModeOf(m_OutputGrid.GetItemText(1, c), output);
        // The comparison is against the kept copy, where a zero byte has already become 1.
        changed |= input != m_byModes[c] || output != m_byModes[kOutputsAt + c];
    }
    UpdateData(TRUE);
    // With no entry selected, the index is -1 and the caller's byDwell stays unchanged.
    if (m_nDwell >= 0)
        pOut->byDwell = uint8_t(m_nDwell);
    // The comparison uses the dwell as SetRelaySettings received it.
    changed |= pOut->byDwell != m_byDwell;
    return changed;
}

void CRelayDwellDlg::OnGridBeginEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* cell = reinterpret_cast<NM_GRIDVIEW*>(pNMHDR);
    // Only the mode row reports a change, because row 0 holds the fixed headings. Returning 0 lets
    // the edit go ahead.
    if (cell->iRow == 1 && cell->iColumn >= 0)
        NotifyPageModified(this);
    *pResult = 0;
}

void CRelayDwellDlg::OnDwellChange()
{
    NotifyPageModified(this);
}
