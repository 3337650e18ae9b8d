/*
 * Edits one CFG_CAMERA record through m_pCamera. SetCamera reads its flags and PTZ fields into the
 * members and controls, and each handler then writes its change straight into the record and marks
 * the page modified. The low byte of wFlags holds option bits; the high byte holds the PTZ idle
 * time. Which controls show depends on g_nRecorderModel. m_bFilling keeps the pane's own filling
 * of controls from counting as edits. CheckValues refuses a PTZ address or idle time that does not
 * fit.
 */
#include "dialogs/CameraDlg.h"

#include "controls/ControlPlacement.h"
#include "device/CurrentDevice.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/SpinButtonCtrl.h"

#include <algorithm>
#include <string>

namespace
{

// The values are the indices of the colour list entries.
enum ColorChoice { COLOR_COLOR, COLOR_MONOCHROME, COLOR_MODE2 };

// The PTZ home controls exist from recorder model class 4 on.
bool HasPtzHome()
{
    return g_nRecorderModel >= 4;
}

// These controls are shown or hidden together, and the PTZ group's height follows them.
constexpr int kPtzHomeControls[]
    = { IDC_CAM_PTZ_HOME_LABEL, IDC_CAM_PTZ_HOME, IDC_CAM_IDLE_LABEL, IDC_CAM_IDLE_TIME, IDC_CAM_IDLE_SPIN };

} // namespace

BEGIN_MESSAGE_MAP(CCameraDlg, CPagePane)
ON_CBN_SELCHANGE(IDC_CAM_COLOR, OnColorChange)
ON_CBN_SELCHANGE(IDC_CAM_PTZ_PORT, OnPtzPortChange)
ON_EN_CHANGE(IDC_CAM_PTZ_ADDRESS, OnAddressChange)
ON_BN_CLICKED(IDC_CAM_75OHM, On75OhmClicked)
ON_BN_CLICKED(IDC_CAM_PTZ_HOME, OnPtzHomeClicked)
ON_BN_CLICKED(IDC_CAM_VIDEO_LOSS, OnVideoLossClicked)
ON_EN_CHANGE(IDC_CAM_IDLE_TIME, OnIdleTimeChange)
ON_NOTIFY(UDN_DELTAPOS, IDC_CAM_IDLE_SPIN, OnIdleSpin)
END_MESSAGE_MAP()

CCameraDlg::CCameraDlg(CWnd* pPage)
    : CPagePane(IDD_CAMERA, pPage)
{
}

void CCameraDlg::DoDataExchange(CDataExchange* pDX)
{
    CPagePane::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_CAM_COLOR, m_nColor);
    DDX_Check(pDX, IDC_CAM_75OHM, m_b75Ohm);
    DDX_CBIndex(pDX, IDC_CAM_PTZ_PORT, m_nPtzPort);
    DDX_Text(pDX, IDC_CAM_PTZ_ADDRESS, m_nAddress);
    DDV_MinMaxUInt(pDX, m_nAddress, 0, 65535);
    DDX_Check(pDX, IDC_CAM_PTZ_HOME, m_bPtzHome);
    DDX_Text(pDX, IDC_CAM_IDLE_TIME, m_nIdleTime);
    DDX_Check(pDX, IDC_CAM_VIDEO_LOSS, m_bVideoLoss);
}

BOOL CCameraDlg::OnInitDialog()
{
    // Set before the base class runs, so no change notification made while filling reaches the
    // handlers.
    m_bFilling = true;
    CPagePane::OnInitDialog();
    if (auto* color = static_cast<CComboBox*>(GetDlgItem(IDC_CAM_COLOR))) {
        color->AddString("Color");
        color->AddString("B/W");
    }
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_CAM_IDLE_SPIN)))
        spin->SetRange(0, short(kMaxIdle));
    if (CWnd* ohm = GetDlgItem(IDC_CAM_75OHM))
        ohm->ShowWindow(g_nRecorderModel == 1 ? SW_SHOW : SW_HIDE);
    if (CWnd* loss = GetDlgItem(IDC_CAM_VIDEO_LOSS))
        loss->ShowWindow(SW_HIDE);
    // The PTZ group holds the home return only where the recorder has it.
    const bool home = HasPtzHome();
    for (int id : kPtzHomeControls) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(home ? SW_SHOW : SW_HIDE);
    }
    if (CWnd* group = GetDlgItem(IDC_CAM_PTZ_GROUP)) {
        CRect rect;
        group->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The group is 74 pixels tall with the home return controls and 52 without them.
        group->MoveWindow(rect.left, rect.top, rect.Width(), home ? 74 : 52);
    }
    m_bFilling = false;
    return TRUE;
}

void CCameraDlg::FillPtzPorts(int nPortCount)
{
    auto* ports = static_cast<CComboBox*>(GetDlgItem(IDC_CAM_PTZ_PORT));
    if (!ports)
        return;
    m_bFilling = true;
    ports->ResetContent();
    CString none;
    none.LoadString(IDS_NONE);
    ports->AddString(none);
    // Models 2 to 4 number their ports, so entry 1 reads "COM 2". Other models name entries 1 and
    // 2, and any further entry is blank.
    const bool numbered = g_nRecorderModel >= 2 && g_nRecorderModel <= 4;
    for (int entry = 1; entry < nPortCount; ++entry) {
        CString text;
        if (numbered)
            text.Format("COM %d", entry + 1);
        else if (entry == 1)
            text = "RS-232(PTZ)";
        else if (entry == 2)
            text = "RS-422/485(PTZ)";
        ports->AddString(text);
    }
    if (m_pCamera)
        ports->SetCurSel(m_pCamera->byPtzPort >= 1 ? m_pCamera->byPtzPort - 1 : 0);
    m_bFilling = false;
}

void CCameraDlg::SetCamera(CFG_CAMERA* pCamera)
{
    m_pCamera = pCamera;
    if (!pCamera)
        return;
    const uint16_t flags = pCamera->wFlags;
    SetDlgItemText(IDC_CAM_STANDARD, (flags & CAMERA_PAL) ? "PAL" : "NTSC");
    // The second colour mode wins over the monochrome bit when both are set.
    m_nColor = (flags & CAMERA_COLOUR_MODE2) ? COLOR_MODE2
        : (flags & CAMERA_MONOCHROME)        ? COLOR_MONOCHROME
                                             : COLOR_COLOR;
    m_b75Ohm = (flags & CAMERA_75_OHM) != 0;
    m_bPtzHome = (flags & CAMERA_PTZ_HOME) != 0;
    if (HasPtzHome())
        m_nIdleTime = flags >> 8;
    m_bVideoLoss = (flags & CAMERA_VIDEO_LOSS) != 0;
    m_nPtzPort = pCamera->byPtzPort >= 1 ? pCamera->byPtzPort - 1 : 0;
    m_nAddress = pCamera->wPtzAddress;
    m_bFilling = true;
    UpdateData(FALSE);
    m_bFilling = false;
}

void CCameraDlg::SetFlag(uint16_t flag, int on)
{
    if (on)
        m_pCamera->wFlags |= flag;
    else
        m_pCamera->wFlags &= uint16_t(~flag);
}

void CCameraDlg::OnColorChange()
{
    if (!m_pCamera || m_bFilling)
        return;
    const int choice = int(SendDlgItemMessage(IDC_CAM_COLOR, CB_GETCURSEL));
    // The second-mode bit is always cleared first. "Color" also clears monochrome, and "B/W" sets
    // it.
    m_pCamera->wFlags &= uint16_t(~CAMERA_COLOUR_MODE2);
    if (choice == COLOR_MODE2)
        m_pCamera->wFlags |= CAMERA_COLOUR_MODE2;
    else if (choice == COLOR_COLOR)
        m_pCamera->wFlags &= uint16_t(~CAMERA_MONOCHROME);
    else if (choice == COLOR_MONOCHROME)
        m_pCamera->wFlags |= CAMERA_MONOCHROME;
    m_nColor = choice;
    NotifyPage();
}

void CCameraDlg::OnPtzPortChange()
{
    if (!m_pCamera || m_bFilling)
        return;
    const int entry = int(SendDlgItemMessage(IDC_CAM_PTZ_PORT, CB_GETCURSEL));
    // Entry 0, or no selection (-1), stores 0; entry k stores k + 1.
    m_pCamera->byPtzPort = uint8_t(entry <= 0 ? 0 : entry + 1);
    m_nPtzPort = std::max(entry, 0);
    NotifyPage();
}

void CCameraDlg::OnAddressChange()
{
    if (!m_pCamera || m_bFilling)
        return;
    // Only an address that fits is taken, as it is typed: a digit on its way
    // to a number past 65535 is no edit of its own, and the check on Apply
    // refuses what does not fit.
    BOOL ok = FALSE;
    const UINT address = GetDlgItemInt(IDC_CAM_PTZ_ADDRESS, &ok, FALSE);
    CString text;
    GetDlgItemText(IDC_CAM_PTZ_ADDRESS, text);
    // The length test also refuses text such as "000001", which fits as a number but not in five
    // characters.
    if (ok && address <= 65535 && text.Trim().GetLength() <= 5) {
        m_nAddress = address;
        m_pCamera->wPtzAddress = uint16_t(address);
    }
    NotifyPage();
}

void CCameraDlg::On75OhmClicked()
{
    if (!m_pCamera)
        return;
    m_b75Ohm = IsDlgButtonChecked(IDC_CAM_75OHM);
    SetFlag(CAMERA_75_OHM, m_b75Ohm);
    NotifyPage();
}

void CCameraDlg::OnPtzHomeClicked()
{
    if (!m_pCamera)
        return;
    m_bPtzHome = IsDlgButtonChecked(IDC_CAM_PTZ_HOME);
    SetFlag(CAMERA_PTZ_HOME, m_bPtzHome);
    NotifyPage();
}

void CCameraDlg::OnVideoLossClicked()
{
    if (!m_pCamera)
        return;
    m_bVideoLoss = IsDlgButtonChecked(IDC_CAM_VIDEO_LOSS);
    SetFlag(CAMERA_VIDEO_LOSS, m_bVideoLoss);
    NotifyPage();
}

void CCameraDlg::StoreIdleTime(int idle)
{
    m_nIdleTime = idle;
    // The option bits in the low byte are kept and the idle time replaces the high byte: 30
    // seconds gives 0x1E00 plus the low bits.
    m_pCamera->wFlags = uint16_t((m_pCamera->wFlags & 0x00FF) | ((idle & 0xFF) << 8));
}

BOOL CCameraDlg::CheckValues()
{
    // A hidden pane, or one with no camera, passes without checks.
    if (!m_pCamera || !IsWindowVisible())
        return TRUE;
    CDataExchange dx(this, TRUE);
    UINT address = 0;
    DDX_Text(&dx, IDC_CAM_PTZ_ADDRESS, address);
    DDV_MinMaxUInt(&dx, address, 0, 65535);
    CWnd* field = GetDlgItem(IDC_CAM_IDLE_TIME);
    // A refused address fails at once. Without a visible, enabled idle time field, only the
    // address is checked.
    if (dx.m_bFailed || !HasPtzHome() || !field || !field->IsWindowEnabled())
        return dx.m_bFailed ? FALSE : TRUE;
    // The time the camera holds, shown untouched, is no entry of the
    // person's (a camera without home return may hold 0).
    CString shown;
    GetDlgItemText(IDC_CAM_IDLE_TIME, shown);
    // Text that still equals the stored high byte passes unchecked, even 0.
    if (shown.Trim() == CString(std::to_string(m_pCamera->wFlags >> 8).c_str()))
        return TRUE;
    int idle = 0;
    DDX_Text(&dx, IDC_CAM_IDLE_TIME, idle);
    DDV_MinMaxInt(&dx, idle, kMinIdle, kMaxIdle);
    return dx.m_bFailed ? FALSE : TRUE;
}

void CCameraDlg::OnIdleTimeChange()
{
    if (!m_pCamera || m_bFilling)
        return;
    BOOL ok = FALSE;
    const UINT idle = GetDlgItemInt(IDC_CAM_IDLE_TIME, &ok, FALSE);
    // The byte holds 5 to 60 seconds; another number is refused on Apply,
    // never stored cut to its low byte.
    if (ok && int(idle) >= kMinIdle && int(idle) <= kMaxIdle)
        StoreIdleTime(int(idle));
    NotifyPage();
}

void CCameraDlg::OnIdleSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 1; // the pane moves the value itself
    if (!m_pCamera)
        return;
    const auto* step = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    // Steps of five seconds, never outside the range, whatever was stored.
    const int idle
        = std::clamp(m_nIdleTime + (step->iDelta > 0 ? kIdleStep : -kIdleStep), kMinIdle, kMaxIdle);
    StoreIdleTime(idle);
    // m_bFilling keeps OnIdleTimeChange from storing this rewrite a second time.
    m_bFilling = true;
    SetDlgItemInt(IDC_CAM_IDLE_TIME, UINT(idle), FALSE);
    m_bFilling = false;
    NotifyPage();
}
