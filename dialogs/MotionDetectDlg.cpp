/*
 * A modal dialog in which a person marks the motion detection cells of one channel over that
 * channel's live picture from the current device. The caller loads the cells with SetMdArea (8
 * bytes, 64 cells) or SetMdArea16 (16 words), and may give a grid size with SetMdBlockSize.
 * OnInitDialog places the controls, makes a viewer, hands it the cells and starts the stream. Set
 * All and Clear All change every cell in the viewer. OK packs the viewer's grid back into
 * m_abMask8 or m_awMask16, chosen by m_b16x16, for the caller to read. Each way out stops the
 * viewer, and PostNcDestroy frees it.
 */
#include "dialogs/MotionDetectDlg.h"

#include "controls/ControlPlacement.h"
#include "device/CurrentDevice.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "viewer/quenby/BriselViewer.h"

#include <algorithm>

namespace
{

constexpr int kButtonWidth = 51;
constexpr int kButtonHeight = 23;
constexpr int kButtonTop = 262;
// "Clear All" and "Set All" are wider than OK and Cancel, and the threshold's
// label and list are wide enough for their texts.
constexpr int kClearAllWidth = 58, kSetAllWidth = 54;

// With the threshold shown, its label and list lead the row; without it the four buttons move
// left, Clear All from 148 to 84.
constexpr ControlPlace kWithThreshold[] = {
    { IDC_MD_THRESHOLD_LABEL, 8, 265, 52, 13 },
    { IDC_MD_THRESHOLD, 62, 263, 82, 20 },
    { IDC_MD_CLEAR_ALL, 148, kButtonTop, kClearAllWidth, kButtonHeight },
    { IDC_MD_SET_ALL, 209, kButtonTop, kSetAllWidth, kButtonHeight },
    { IDOK, 266, kButtonTop, kButtonWidth, kButtonHeight },
    { IDCANCEL, 320, kButtonTop, kButtonWidth, kButtonHeight },
};
constexpr ControlPlace kWithoutThreshold[] = {
    { IDC_MD_CLEAR_ALL, 84, kButtonTop, kClearAllWidth, kButtonHeight },
    { IDC_MD_SET_ALL, 145, kButtonTop, kSetAllWidth, kButtonHeight },
    { IDOK, 202, kButtonTop, kButtonWidth, kButtonHeight },
    { IDCANCEL, 256, kButtonTop, kButtonWidth, kButtonHeight },
};

} // namespace

BEGIN_MESSAGE_MAP(CMotionDetectDlg, CDialog)
ON_CBN_SELCHANGE(IDC_MD_THRESHOLD, OnThresholdChange)
ON_BN_CLICKED(IDC_MD_CLEAR_ALL, OnClearAll)
ON_BN_CLICKED(IDC_MD_SET_ALL, OnSetAll)
ON_WM_LBUTTONUP()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CMotionDetectDlg::CMotionDetectDlg(CWnd* pParent)
    : CDialog(IDD_MOTION_DETECT, pParent)
{
}

CMotionDetectDlg::~CMotionDetectDlg() = default;

void CMotionDetectDlg::SetMdArea(int nChannel, int nThreshold, const uint8_t mask[8])
{
    m_nChannel = nChannel;
    m_nThreshold = nThreshold;
    std::copy(mask, mask + 8, m_abMask8);
    // Cells past the 64 of the byte mask are cleared, so none is left over from an earlier call.
    std::fill(std::begin(m_abCells), std::end(m_abCells), 0);
    for (int cell = 0; cell < 64; ++cell)
        m_abCells[cell] = (mask[cell / 8] >> (7 - cell % 8)) & 1;
}

void CMotionDetectDlg::SetMdArea16(int nChannel, int nThreshold, const uint16_t mask[16])
{
    m_nChannel = nChannel;
    m_nThreshold = nThreshold;
    std::copy(mask, mask + 16, m_awMask16);
    for (int cell = 0; cell < kCells; ++cell)
        m_abCells[cell] = (mask[cell / 16] >> (15 - cell % 16)) & 1;
}

void CMotionDetectDlg::SetMdBlockSize(bool bFixed, int nColumns, int nRows, int nCellWidth, int nCellHeight)
{
    // More than 8 columns makes OK pack the 16-word mask instead of the byte mask.
    m_b16x16 = nColumns > 8;
    m_blockSize = { true, bFixed, nColumns, nRows, nCellWidth, nCellHeight };
}

void CMotionDetectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_MD_THRESHOLD, m_nThreshold);
}

BOOL CMotionDetectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* parent = GetParent()) {
        CRect frame;
        parent->GetWindowRect(&frame);
        // The dialog is placed 187 right of and 160 below the parent's top-left corner, at a fixed
        // 386 by 320.
        MoveWindow(frame.left + 187, frame.top + 160, 386, 320);
    }
    if (auto* threshold = static_cast<CComboBox*>(GetDlgItem(IDC_MD_THRESHOLD))) {
        for (const char* text : { "Low", "Standard", "High" })
            threshold->AddString(text);
    }
    if (m_bHideThreshold) {
        for (int id : { IDC_MD_THRESHOLD_LABEL, IDC_MD_THRESHOLD }) {
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);
        }
        PlaceControls(this, kWithoutThreshold);
    } else {
        PlaceControls(this, kWithThreshold);
    }

    // A viewer of its own for each run: the last one went with its window.
    m_pViewer = std::make_unique<quenby::CBriselViewer>(false, false);
    // The grid size reaches the viewer, before Init, only when SetMdBlockSize was called.
    if (m_blockSize.set)
        m_pViewer->SetMdBlockSize(
            m_blockSize.fixed, m_blockSize.columns, m_blockSize.rows, m_blockSize.width, m_blockSize.height);
    m_pViewer->Init(GetSafeHwnd());
    m_pViewer->MoveWindow(5, 5, 360, 243);
    m_pViewer->Stop();
    m_pViewer->ShowMDArea(true);
    bool cells[kCells];
    std::transform(std::begin(m_abCells), std::end(m_abCells), cells, [](uint8_t c) { return c != 0; });
    m_pViewer->SetMDAreaValue(cells);
    // The cells are loaded before the stream starts on the given channel, using the device's
    // address, HTTP port and password.
    m_pViewer->Start(g_CurrentDevice.szAddress, short(g_CurrentDevice.dwHttpPort), "admin",
        g_strDevicePassword.c_str(), m_nChannel);
    SendDlgItemMessage(IDC_MD_THRESHOLD, CB_SETCURSEL, WPARAM(m_nThreshold));
    return TRUE;
}

void CMotionDetectDlg::StopViewer()
{
    if (m_pViewer && m_pViewer->GetSafeHwnd())
        m_pViewer->Stop();
}

void CMotionDetectDlg::OnThresholdChange()
{
    const int selection = int(SendDlgItemMessage(IDC_MD_THRESHOLD, CB_GETCURSEL));
    // No selection (a negative result) keeps the last threshold.
    if (selection >= 0)
        m_nThreshold = selection;
}

void CMotionDetectDlg::SetAllCells(bool bOn)
{
    // Before OnInitDialog there is no viewer, and both buttons do nothing.
    if (!m_pViewer)
        return;
    bool cells[kCells];
    std::fill(std::begin(cells), std::end(cells), bOn);
    m_pViewer->SetMDAreaValue(cells);
}

void CMotionDetectDlg::OnClearAll()
{
    SetAllCells(false);
}

void CMotionDetectDlg::OnSetAll()
{
    SetAllCells(true);
}

void CMotionDetectDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A drag in the picture ends even when the button is let go outside it.
    if (m_pViewer && m_pViewer->GetSafeHwnd())
        m_pViewer->PostMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
    CDialog::OnLButtonUp(nFlags, point);
}

void CMotionDetectDlg::OnClose()
{
    StopViewer();
    CDialog::OnClose();
}

void CMotionDetectDlg::OnOK()
{
    StopViewer();
    std::fill(std::begin(m_awMask16), std::end(m_awMask16), 0);
    // The grid is read after the viewer stops. With no viewer the word mask stays all zero and the
    // byte mask keeps what SetMdArea gave.
    const bool* cells = m_pViewer ? m_pViewer->MdAreaGrid : nullptr;
    if (cells && m_b16x16) {
        for (int cell = 0; cell < kCells; ++cell)
            if (cells[cell])
                m_awMask16[cell / 16] |= uint16_t(1u << (15 - cell % 16));
    } else if (cells) {
        // Only the first 64 cells go into the byte mask; the word mask stays zero.
        std::fill(std::begin(m_abMask8), std::end(m_abMask8), 0);
        for (int cell = 0; cell < 64; ++cell)
            if (cells[cell])
                m_abMask8[cell / 8] |= uint8_t(1u << (7 - cell % 8));
    }
    CDialog::OnOK();
}

void CMotionDetectDlg::OnCancel()
{
    StopViewer();
    CDialog::OnCancel();
}

void CMotionDetectDlg::PostNcDestroy()
{
    // The viewer lives until the dialog's window is gone.
    m_pViewer.reset();
    CDialog::PostNcDestroy();
}
