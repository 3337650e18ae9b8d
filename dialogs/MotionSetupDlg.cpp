/*
 * A pane that edits the motion entries of up to 16 cameras: sensitivity, video loss and detection
 * area. It works on its own copy of the entries plus two flags per camera, one for read from the
 * device and one for set here; only a camera with either flag takes edits. The list holds Global
 * at index 0 and the cameras after it. Changing the selection first stores the shown camera's
 * controls into its entry, then shows the next one. Global's Apply overwrites every listed camera,
 * and a camera's custom area is drawn in CMotionDetectDlg. Edits call NotifyPage, and GetMotion
 * stores the shown camera before copying all entries out.
 */
#include "dialogs/MotionSetupDlg.h"

#include "controls/ControlPlacement.h"
#include "dialogs/MotionDetectDlg.h"

#include <algorithm>
#include <cstring>

namespace
{

// The values match the order of the area list's two items.
enum AreaChoice { AREA_SET_ALL, AREA_CLEAR_ALL };

} // namespace

BEGIN_MESSAGE_MAP(CMotionSetupDlg, CPagePane)
ON_LBN_SELCHANGE(IDC_MOTION_CAMERAS, OnCameraSelChange)
ON_CBN_SELCHANGE(IDC_MOTION_SENSITIVITY, OnSensitivityChange)
ON_BN_CLICKED(IDC_MOTION_VIDEO_LOSS, OnVideoLossClicked)
ON_BN_CLICKED(IDC_MOTION_APPLY, OnApply)
ON_BN_CLICKED(IDC_MOTION_CUSTOM_AREA, OnCustomArea)
END_MESSAGE_MAP()

CMotionSetupDlg::CMotionSetupDlg(CWnd* pPage)
    : CPagePane(IDD_MOTION_SETUP, pPage)
{
}

BOOL CMotionSetupDlg::OnInitDialog()
{
    CPagePane::OnInitDialog();
    if (auto* md = static_cast<CComboBox*>(GetDlgItem(IDC_MOTION_SENSITIVITY))) {
        for (const char* text : { "Off", "Low", "Standard", "High" })
            md->AddString(text);
    }
    if (auto* area = static_cast<CComboBox*>(GetDlgItem(IDC_MOTION_AREA))) {
        for (const char* text : { "Set All", "Clear All" })
            area->AddString(text);
    }
    ShowGlobal();
    return TRUE;
}

void CMotionSetupDlg::FillCameras(int nCount)
{
    auto* cameras = static_cast<CListBox*>(GetDlgItem(IDC_MOTION_CAMERAS));
    if (!cameras)
        return;
    cameras->ResetContent();
    // The count is held to 0 through 16: a count of 20 lists 16 cameras, and a negative one lists
    // nothing, not even Global.
    m_nCameraCount = std::clamp(nCount, 0, int(kCameras));
    if (m_nCameraCount == 0)
        return;
    CString global;
    global.LoadString(IDS_GLOBAL_CAMERA);
    cameras->AddString(global);
    for (int camera = 1; camera <= m_nCameraCount; ++camera) {
        CString name;
        name.Format("Cam%d", camera);
        cameras->AddString(name);
    }
}

void CMotionSetupDlg::SetMotion(const tagMotionEntry* pMotion, const bool* pRead)
{
    // Both arrays must hold all 16 cameras, and m_bSet is cleared because no camera has been set
    // over the new data.
    std::memcpy(m_Motion, pMotion, sizeof m_Motion);
    std::copy(pRead, pRead + kCameras, m_bRead);
    std::fill(std::begin(m_bSet), std::end(m_bSet), false);
    SendDlgItemMessage(IDC_MOTION_CAMERAS, LB_SETCURSEL, 0);
    ShowGlobal();
    // With -1, the next selection change stores nothing, so the controls of a camera shown before
    // never reach the new entries.
    m_nCurrent = -1;
}

void CMotionSetupDlg::GetMotion(tagMotionEntry* pMotion)
{
    StoreCamera();
    std::memcpy(pMotion, m_Motion, sizeof m_Motion);
}

void CMotionSetupDlg::ShowGlobal()
{
    EnableCameraControls(true);
    // Global shows fixed starting values (Off, unchecked and Set All), not those of any camera.
    SendDlgItemMessage(IDC_MOTION_SENSITIVITY, CB_SETCURSEL, 0);
    CheckDlgButton(IDC_MOTION_VIDEO_LOSS, BST_UNCHECKED);
    SendDlgItemMessage(IDC_MOTION_AREA, CB_SETCURSEL, AREA_SET_ALL);
    ShowControls(this, { IDC_MOTION_AREA }, true);
    ShowControls(this, { IDC_MOTION_CUSTOM_AREA }, false);
    if (CWnd* apply = GetDlgItem(IDC_MOTION_APPLY))
        apply->EnableWindow(TRUE);
}

void CMotionSetupDlg::EnableCameraControls(bool enable)
{
    for (int id : { IDC_MOTION_SENSITIVITY, IDC_MOTION_VIDEO_LOSS, IDC_MOTION_CUSTOM_AREA })
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
}

void CMotionSetupDlg::ShowCamera(int camera)
{
    // A camera whose entry is not held shows a blank sensitivity, an unchecked box and disabled
    // controls.
    const bool read = HoldsEntry(camera);
    EnableCameraControls(read);
    SendDlgItemMessage(IDC_MOTION_SENSITIVITY, CB_SETCURSEL, read ? m_Motion[camera].bySensitivity : -1);
    CheckDlgButton(IDC_MOTION_VIDEO_LOSS, read && m_Motion[camera].byVideoLoss ? BST_CHECKED : BST_UNCHECKED);
    ShowControls(this, { IDC_MOTION_AREA }, false);
    ShowControls(this, { IDC_MOTION_CUSTOM_AREA }, true);
    if (CWnd* apply = GetDlgItem(IDC_MOTION_APPLY))
        apply->EnableWindow(FALSE);
}

void CMotionSetupDlg::StoreCamera()
{
    // Global and cameras whose entries are not held are skipped, so their controls never become an
    // entry.
    if (!HoldsEntry(m_nCurrent))
        return;
    const int sensitivity = int(SendDlgItemMessage(IDC_MOTION_SENSITIVITY, CB_GETCURSEL));
    if (sensitivity >= 0)
        m_Motion[m_nCurrent].bySensitivity = uint8_t(sensitivity);
    m_Motion[m_nCurrent].byVideoLoss = IsDlgButtonChecked(IDC_MOTION_VIDEO_LOSS) ? 1 : 0;
}

void CMotionSetupDlg::OnCameraSelChange()
{
    const int selection = int(SendDlgItemMessage(IDC_MOTION_CAMERAS, LB_GETCURSEL));
    if (selection < 0)
        return;
    StoreCamera();
    // Selection 0 gives -1, Global; selection 3 gives camera 2. The cap keeps any later item
    // within the 16 entries.
    m_nCurrent = std::min(selection - 1, int(kCameras) - 1);
    if (m_nCurrent < 0) {
        ShowGlobal();
        return;
    }
    // A camera the activation could not read is asked for again.
    tagMotionEntry entry {};
    // A failed or missing reader leaves the camera's entry unheld, and ShowCamera then disables
    // its controls.
    if (!HoldsEntry(m_nCurrent) && m_readEntry && m_readEntry(m_nCurrent, &entry)) {
        m_Motion[m_nCurrent] = entry;
        m_bRead[m_nCurrent] = true;
    }
    ShowCamera(m_nCurrent);
}

void CMotionSetupDlg::OnSensitivityChange()
{
    // In Global view, changes wait for Apply.
    if (m_nCurrent >= 0)
        NotifyPage();
}

void CMotionSetupDlg::OnVideoLossClicked()
{
    if (m_nCurrent >= 0)
        NotifyPage();
}

void CMotionSetupDlg::OnApply()
{
    // No selection applies 0, Off.
    const int sensitivity = std::max(0, int(SendDlgItemMessage(IDC_MOTION_SENSITIVITY, CB_GETCURSEL)));
    const uint8_t videoLoss = IsDlgButtonChecked(IDC_MOTION_VIDEO_LOSS) ? 1 : 0;
    const uint8_t area
        = SendDlgItemMessage(IDC_MOTION_AREA, CB_GETCURSEL) == AREA_SET_ALL ? uint8_t(0xFF) : uint8_t(0);
    // The cameras the recorder lists, each entry wholly the person's now;
    // the entries beyond them are not touched.
    for (int camera = 0; camera < m_nCameraCount; ++camera) {
        // Marking the camera as set lets it be written even if it was never read.
        m_bSet[camera] = true;
        m_Motion[camera].bySensitivity = uint8_t(sensitivity);
        m_Motion[camera].byVideoLoss = videoLoss;
        std::fill(std::begin(m_Motion[camera].byArea), std::end(m_Motion[camera].byArea), area);
    }
    NotifyPage();
}

void CMotionSetupDlg::OnCustomArea()
{
    if (m_nCurrent < 0)
        return;
    tagMotionEntry& entry = m_Motion[m_nCurrent];
    CMotionDetectDlg dlg(this);
    // Channels count from 1, and the sensitivity goes in as the threshold, whose list is hidden.
    dlg.SetMdArea(m_nCurrent + 1, entry.bySensitivity, entry.byArea);
    dlg.SetHideThreshold(1);
    // Cancel leaves the area as it was.
    if (dlg.DoModal() != IDOK)
        return;
    std::copy(std::begin(dlg.m_abMask8), std::end(dlg.m_abMask8), entry.byArea);
    NotifyPage();
}
