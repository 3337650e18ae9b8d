/*
 * Runs the recorder's camera page. A list of cameras, analogue ones first, picks which cached
 * record the shared controls and the analogue or network pane edit. ReadSettings empties the
 * cache, then reads the camera counts, the first camera and the serial ports. Other cameras are
 * read from the device when they are first selected. Edits go into the shown record and mark that
 * camera's group changed, but slider values are taken only when the camera is left or written.
 * WriteGroup sends each changed camera with the block for its kind, and the shown camera's live
 * picture runs while that camera is on.
 */
#include "pages/Page5ChannelDVR.h"

#include "controls/ControlPlacement.h"
#include "device/CurrentDevice.h"
#include "device/DeviceGates.h"
#include "dialogs/HeldValueList.h"
#include "pages/common/ParameterRequest.h"
#include "pages/common/RecorderCameras.h"
#include "platform/base/Services.h"
#include "platform/base/WholeChars.h"
#include "platform/ui/DataExchange.h"
#include "viewer/quenby/BriselViewer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{

// The AGC list's entries carry these values, and the selected one is written into byGain.
enum AgcChoice { AGC_ENABLE, AGC_DISABLE };

// Recorders from model class 4 on have a taller page.
// The camera set-up group and the height of a group's title line.
constexpr int kSourceTop = 60, kGroupTitle = 20;

bool TallLayout()
{
    return g_nRecorderModel >= 4;
}

// Gain is a slider on model class 0; the others choose AGC.
bool HasGainSlider()
{
    return g_nRecorderModel == 0;
}

// The sliders, in the order of the page's shown positions.
constexpr int kSliders[3] = { IDC_CAMDVR_BRIGHTNESS, IDC_CAMDVR_CONTRAST, IDC_CAMDVR_GAIN };

// Maps an index of kSliders to its byte in the record: 0 is brightness, 1 is contrast, and any
// other index is gain.
uint8_t& SliderByte(CFG_CAMERA& camera, int slider)
{
    return slider == 0 ? camera.byBrightness : slider == 1 ? camera.byContrast : camera.byGain;
}

// Shown only in the analogue layout. ShowAnalogueLayout then hides whichever of the gain slider
// and the AGC list the model class does not use.
constexpr int kAnalogueOnly[] = { IDC_CAMDVR_BRIGHTNESS_LABEL, IDC_CAMDVR_BRIGHTNESS,
    IDC_CAMDVR_CONTRAST_LABEL, IDC_CAMDVR_CONTRAST, IDC_CAMDVR_GAIN_LABEL, IDC_CAMDVR_GAIN, IDC_CAMDVR_AGC };

void Show(CWnd* parent, int id, bool show)
{
    // An id with no control is skipped.
    if (CWnd* control = parent->GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

} // namespace

BEGIN_MESSAGE_MAP(CPage5ChannelDVR, CConfigPage)
ON_LBN_SELCHANGE(IDC_CAMDVR_LIST, OnCameraSelChange)
ON_BN_CLICKED(IDC_CAMDVR_ON, OnOnClicked)
ON_EN_CHANGE(IDC_CAMDVR_NAME, OnNameChange)
ON_CBN_SELCHANGE(IDC_CAMDVR_AGC, OnAgcChange)
ON_NOTIFY_RANGE(NM_CUSTOMDRAW, IDC_CAMDVR_BRIGHTNESS, IDC_CAMDVR_GAIN, OnSliderDraw)
ON_WM_LBUTTONUP()
ON_WM_DESTROY()
ON_MESSAGE(WM_PAGE_MODIFIED, OnPaneModified)
END_MESSAGE_MAP()

CPage5ChannelDVR::CPage5ChannelDVR()
    : CConfigPage(IDD_PAGE5_CHANNEL_DVR, SLOT_ChannelDVR)
{
    // Each camera is a group of its own, shown in the same controls.
    DeclareGroups(kMaxRecorderCameras);
    DeclareShownGroupControls({ IDC_CAMDVR_ON, IDC_CAMDVR_NAME, IDC_CAMDVR_BRIGHTNESS, IDC_CAMDVR_CONTRAST,
        IDC_CAMDVR_GAIN, IDC_CAMDVR_AGC });
}

CPage5ChannelDVR::~CPage5ChannelDVR()
{
    // The viewer member still exists here, so its picture is stopped before the members are
    // destroyed.
    StopLive();
}

void CPage5ChannelDVR::ReleaseChildDialogs()
{
    // The picture stops before the base class releases its child dialogs and before the viewer and
    // panes are freed.
    StopLive();
    CConfigPage::ReleaseChildDialogs();
    m_pViewer.reset();
    m_pCameraDlg.reset();
    m_pIpCameraDlg.reset();
}

void CPage5ChannelDVR::DoDataExchange(CDataExchange* pDX)
{
    CConfigPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAMDVR_LIST, m_lbCameras);
    DDX_Check(pDX, IDC_CAMDVR_ON, m_bOn);
    DDX_Text(pDX, IDC_CAMDVR_NAME, m_strName);
}

BOOL CPage5ChannelDVR::OnInitDialog()
{
    // m_bFilling stays set through set-up, so notifications raised while controls are placed and
    // filled mark no camera changed.
    m_bFilling = true;
    CConfigPage::OnInitDialog();
    CString gain;
    // The label reads gain on model class 0 and AGC on the others, matching the control that
    // ShowAnalogueLayout leaves visible.
    gain.LoadString(HasGainSlider() ? IDS_GAIN : IDS_AGC);
    SetDlgItemText(IDC_CAMDVR_GAIN_LABEL, gain);

    const bool tall = TallLayout();
    const int groupHeight = tall ? 460 : 440;
    const int row1 = tall ? 415 : 393;
    const int row2 = tall ? 434 : 412;
    const ControlPlace places[] = {
        { IDC_CAMDVR_CAMERA_GROUP, 14, 11, 78, groupHeight },
        { IDC_CAMDVR_LIST, 23, 30, 59, tall ? 430 : 410 },
        { IDC_CAMDVR_INFO_GROUP, 99, 11, 422, groupHeight },
        { IDC_CAMDVR_ON, 117, 39, 56, 16 },
        { IDC_CAMDVR_NAME_LABEL, 175, 39, 40, 16 },
        { IDC_CAMDVR_NAME, 218, 34, 135, 23 },
        { IDC_CAMDVR_BRIGHTNESS_LABEL, 125, row1 + 2, 75, 16 },
        { IDC_CAMDVR_BRIGHTNESS, 203, row1, 120, 20 },
        { IDC_CAMDVR_CONTRAST_LABEL, 335, row1 + 2, 60, 16 },
        { IDC_CAMDVR_CONTRAST, 400, row1, 110, 20 },
        { IDC_CAMDVR_GAIN_LABEL, 125, row2 + 4, 75, 16 },
        { IDC_CAMDVR_GAIN, 203, row2, 120, 20 },
        { IDC_CAMDVR_AGC, 203, row2, 120, 80 },
    };
    PlaceControls(this, places);
    // The AGC list holds two choices, with the values AGC_ENABLE and AGC_DISABLE.
    if (auto* agc = static_cast<CComboBox*>(GetDlgItem(IDC_CAMDVR_AGC))) {
        for (UINT id : { IDS_AGC_ENABLE, IDS_AGC_DISABLE }) {
            CString text;
            text.LoadString(id);
            AddValueEntry(agc, text, id == IDS_AGC_ENABLE ? AGC_ENABLE : AGC_DISABLE);
        }
    }
    if (auto* name = static_cast<CEdit*>(GetDlgItem(IDC_CAMDVR_NAME))) {
        name->LimitText(kRecorderCameraNameLength);
        // The name box is editable only where the feature is supported.
        name->EnableWindow(IsFeatureSupported());
    }

    // Both panes are created once over the same area, and only the one for the shown camera's kind
    // is visible. ShowAnalogueLayout later sizes the analogue pane again.
    m_pCameraDlg = std::make_unique<CCameraDlg>(this);
    m_pCameraDlg->CreatePane(this);
    m_pCameraDlg->MoveWindow(125, kSourceTop + kGroupTitle, 388, 100);
    m_pCameraDlg->ShowWindow(SW_SHOW);
    m_pIpCameraDlg = std::make_unique<CIpCameraDlg>(this);
    m_pIpCameraDlg->CreatePane(this);
    m_pIpCameraDlg->MoveWindow(125, 75, 390, 155);
    m_pIpCameraDlg->ShowWindow(SW_HIDE);
    DeclareShownGroupPane(m_pCameraDlg.get(), { IDC_CAM_STANDARD });
    DeclareShownGroupPane(m_pIpCameraDlg.get());

    // Each slider runs from 0 to kMaxSliderValue, which is 18.
    for (int id : { IDC_CAMDVR_BRIGHTNESS, IDC_CAMDVR_CONTRAST, IDC_CAMDVR_GAIN })
        SendDlgItemMessage(id, TBM_SETRANGE, TRUE, MAKELPARAM(0, kMaxSliderValue));
    m_pViewer = std::make_unique<quenby::CBriselViewer>(false, false);
    m_pViewer->Init(GetSafeHwnd());
    // Until a camera is read, the page uses the analogue layout.
    ShowAnalogueLayout();
    m_bFilling = false;
    return TRUE;
}

void CPage5ChannelDVR::ShowAnalogueLayout()
{
    const bool tall = TallLayout();
    const int sourceHeight = tall ? 124 : 104;
    // The live picture's group starts below the source group, its title
    // clear of the picture.
    const int videoTop = kSourceTop + sourceHeight + 2;
    // Worked: short layout, sourceHeight 104, gives videoTop 60+104+2 = 166 and a video group
    // 185+190-166 = 209 high. Tall layout, 124, gives 186 and 205+190-186 = 209.
    const int viewerTop = tall ? 205 : 185;
    const ControlPlace places[] = {
        { IDC_CAMDVR_SOURCE_GROUP, 116, kSourceTop, 404, sourceHeight },
        { IDC_CAMDVR_VIDEO_GROUP, 116, videoTop, 404, viewerTop + 190 - videoTop },
    };
    PlaceControls(this, places);
    if (m_pCameraDlg) {
        // The pane fills the group below its title, inside its frame.
        m_pCameraDlg->MoveWindow(125, kSourceTop + kGroupTitle, 388, sourceHeight - kGroupTitle - 4);
        m_pCameraDlg->ShowWindow(SW_SHOW);
    }
    if (m_pIpCameraDlg)
        m_pIpCameraDlg->ShowWindow(SW_HIDE);
    for (int id : kAnalogueOnly)
        Show(this, id, true);
    // Of gain and AGC, only the control the model class uses stays shown.
    Show(this, HasGainSlider() ? IDC_CAMDVR_AGC : IDC_CAMDVR_GAIN, false);
    if (m_pViewer)
        m_pViewer->MoveWindow(189, viewerTop, 266, 180);
}

void CPage5ChannelDVR::ShowNetworkLayout()
{
    // The bandwidth row, from revision 22 on, makes the source group taller.
    const bool bandwidth = g_nDeviceRevision >= 22;
    // With the bandwidth row, the video group starts at 60+166+6 = 232 and is 211 high, so it ends
    // at 443, the same as without it (206+237).
    const int sourceHeight = bandwidth ? 166 : 140;
    const ControlPlace places[] = {
        { IDC_CAMDVR_SOURCE_GROUP, 116, 60, 404, sourceHeight },
        { IDC_CAMDVR_VIDEO_GROUP, 116, 60 + sourceHeight + 6, 404, bandwidth ? 211 : 237 },
    };
    PlaceControls(this, places);
    if (m_pCameraDlg)
        m_pCameraDlg->ShowWindow(SW_HIDE);
    if (m_pIpCameraDlg)
        m_pIpCameraDlg->ShowWindow(SW_SHOW);
    for (int id : kAnalogueOnly)
        Show(this, id, false);
    if (m_pViewer)
        m_pViewer->MoveWindow(189, bandwidth ? 250 : 234, 266, 180);
}

void CPage5ChannelDVR::ReadSettings()
{
    StopLive();
    // The panes edit records of the cache: they let go before it is emptied.
    if (m_pCameraDlg)
        m_pCameraDlg->SetCamera(nullptr);
    if (m_pIpCameraDlg)
        m_pIpCameraDlg->SetCamera(nullptr);
    m_cameras.Clear();
    // m_pShown pointed into the emptied cache, so it is dropped with the counts and the port
    // values.
    m_pShown = nullptr;
    m_counts = {};
    m_nPortCount = 0;
    std::memset(m_byPortValues, 0, sizeof m_byPortValues);
    m_bFilling = true;
    // The list is emptied under m_bFilling, like the rest of the refill.
    m_lbCameras.ResetContent();
    // A failed read leaves no cameras.
    if (!ReadBlock(GET_CAMERA_COUNTS, &m_counts))
        m_counts = {};
    // The network layout is used only when there are cameras and none of them is analogue. With no
    // cameras, the analogue layout stays.
    const int total = m_counts.analogue + m_counts.network;
    if (total > 0 && m_counts.analogue == 0)
        ShowNetworkLayout();
    else
        ShowAnalogueLayout();
    // List entry k is analogue for k below m_counts.analogue and network after that. Only the
    // first camera is read here, and the serial ports are read with it for the analogue pane's PTZ
    // port list.
    if (total > 0) {
        for (int k = 0; k < total; ++k)
            m_lbCameras.AddString(RecorderCameraName(k, m_counts.analogue));
        // The second argument gives the kind: entry 0 is analogue whenever there is at least one
        // analogue camera.
        CameraEntry& first = m_cameras.Get(0, m_counts.analogue >= 1);
        ReadCamera(first);
        ReadSerialPorts();
        m_lbCameras.SetCurSel(0);
        ShowCamera(first);
    }
    m_bFilling = false;
}

void CPage5ChannelDVR::ReadSerialPorts()
{
    SerialDeviceNames names;
    // Ports are counted only when the names are read fully; otherwise m_nPortCount stays 0 and the
    // pane gets no ports. A count of 8 is kept as 5. A port whose settings fail to read keeps the
    // value 0.
    if (ReadSerialDeviceNames(m_ConfigSession, m_Reply, &names) == SERIAL_NAMES_READ) {
        // The page keeps what five ports need.
        m_nPortCount = std::clamp(names.portCount, 0, int(kMaxPorts));
        for (int port = 0; port < m_nPortCount; ++port) {
            tagSerialSetting setting {};
            if (ReadSerialSettings(m_ConfigSession, m_Reply, uint8_t(port), &setting))
                m_byPortValues[port] = setting.byDevice;
        }
    }
    if (m_pCameraDlg)
        m_pCameraDlg->FillPtzPorts(m_nPortCount);
}

BOOL CPage5ChannelDVR::ReadCamera(CameraEntry& entry)
{
    // Network cameras are numbered from 0 on the device: with 4 analogue cameras, list index 5 is
    // network camera 1.
    const uint8_t number = uint8_t(entry.analogue ? entry.index : entry.index - m_counts.analogue);
    const BOOL read = entry.analogue ? ReadBlock(GET_CAMERA, &entry.record.analogue, { number })
                                     : ReadBlock(GET_NET_CAMERA, &entry.record.network, { number });
    entry.read = read;
    // The read result goes to the camera's group, so a camera that failed to read shows no values
    // and takes no edits.
    MarkGroupRead(entry.index, read);
    return read;
}

void CPage5ChannelDVR::ShowCamera(CameraEntry& entry)
{
    m_pShown = &entry;
    const bool filling = m_bFilling;
    m_bFilling = true;
    // Returns with m_bFilling as the caller had it, so a nested call inside ReadSettings leaves
    // the fill flag set.
    if (!ShowsGroup(entry.index)) {
        // Not read: the camera's layout, none of its values, no picture.
        if (entry.analogue)
            ShowAnalogueLayout();
        else
            ShowNetworkLayout();
        StopLive();
        m_bFilling = filling;
        return;
    }
    if (entry.analogue) {
        ShowAnalogueLayout();
        const CFG_CAMERA& camera = entry.record.analogue;
        m_bOn = (camera.wFlags & CAMERA_ON) != 0;
        m_bLive = m_bOn;
        // The name is read only up to the field length, so a name that fills the field with no
        // terminator still ends there.
        m_strName = CString(camera.szName, int(strnlen(camera.szName, kRecorderCameraNameLength)));
        if (HasGainSlider())
            SendDlgItemMessage(IDC_CAMDVR_GAIN, TBM_SETPOS, TRUE, int8_t(camera.byGain));
        else
            SelectHeldValue(static_cast<CComboBox*>(GetDlgItem(IDC_CAMDVR_AGC)), camera.byGain);
        SendDlgItemMessage(IDC_CAMDVR_BRIGHTNESS, TBM_SETPOS, TRUE, camera.byBrightness);
        SendDlgItemMessage(IDC_CAMDVR_CONTRAST, TBM_SETPOS, TRUE, camera.byContrast);
        // Positions are noted after all three are set, since StorePictureValues compares against
        // them.
        NoteSliderPositions();
        m_pCameraDlg->SetCamera(&entry.record.analogue);
    } else {
        ShowNetworkLayout();
        const CFG_NET_CAMERA& camera = entry.record.network;
        m_bOn = (camera.wFlags & CAMERA_ON) != 0;
        m_strName = CString(camera.szName, int(strnlen(camera.szName, kRecorderCameraNameLength)));
        m_pIpCameraDlg->SetCamera(&entry.record.network);
    }
    // Any earlier picture stops; a new one starts only for a camera that is on.
    StopLive();
    if (m_bOn)
        StartLive(entry);
    UpdateData(FALSE);
    m_bFilling = filling;
}

void CPage5ChannelDVR::StartLive(const CameraEntry& entry)
{
    if (!m_pViewer)
        return;
    m_bAreaShown = 0;
    m_pViewer->ShowMDArea(false);
    // The viewer's channels count from 1, so list index 0 is channel 1.
    m_pViewer->Start(g_CurrentDevice.szAddress, short(g_CurrentDevice.dwHttpPort), "admin",
        g_strDevicePassword.c_str(), entry.index + 1);
}

void CPage5ChannelDVR::StopLive()
{
    // Stopping is skipped when the viewer has no window, so calls before it is created or after it
    // is destroyed do nothing.
    if (m_pViewer && m_pViewer->GetSafeHwnd())
        m_pViewer->Stop();
}

void CPage5ChannelDVR::NoteSliderPositions()
{
    // A held value beyond a slider's range shows at its end.
    for (int i = 0; i < 3; ++i)
        m_nShownPosition[i] = int(SendDlgItemMessage(kSliders[i], TBM_GETPOS));
}

void CPage5ChannelDVR::StorePictureValues()
{
    // Only analogue cameras have the sliders and the AGC list.
    if (!m_pShown || !m_pShown->analogue)
        return;
    CFG_CAMERA& camera = m_pShown->record.analogue;
    // Gain is a slider on model class 0 only.
    const int sliders = HasGainSlider() ? 3 : 2;
    for (int i = 0; i < sliders; ++i) {
        // A slider still at its noted position leaves the held byte alone. For example, a held
        // brightness of 30 shows at 18 and stays 30 unless that slider moves.
        const int position = int(SendDlgItemMessage(kSliders[i], TBM_GETPOS));
        if (position == m_nShownPosition[i])
            continue;
        SliderByte(camera, i) = uint8_t(position);
        m_nShownPosition[i] = position;
    }
    // The AGC choice is read every time, and the held byte is the fallback value.
    if (!HasGainSlider())
        camera.byGain
            = uint8_t(SelectedValue(static_cast<CComboBox*>(GetDlgItem(IDC_CAMDVR_AGC)), camera.byGain));
}

void CPage5ChannelDVR::MarkShownChanged()
{
    // A camera not read takes no edit.
    if (!m_pShown || !m_pShown->read)
        return;
    // The changed flag picks this entry out within its group for WriteChanged.
    m_pShown->changed = true;
    MarkGroupChanged(m_pShown->index);
}

void CPage5ChannelDVR::SetPageModified()
{
    MarkShownChanged();
}

LRESULT CPage5ChannelDVR::OnPaneModified(WPARAM, LPARAM)
{
    // Changes the panes report while the page fills its controls are not edits.
    if (!m_bFilling)
        MarkShownChanged();
    return 0;
}

void CPage5ChannelDVR::OnCameraSelChange()
{
    const int selection = m_lbCameras.GetCurSel();
    // Selecting the camera already shown does nothing.
    if (selection < 0 || (m_pShown && selection == m_pShown->index))
        return;
    // A value of the camera shown that does not fit is refused before the
    // camera is left: the panes keep only what fits, so leaving it would lose
    // the entry without a word.
    if (!MayShowRecorderCamera(selection, m_counts) || !ValidateSettings()) {
        // The list returns to the shown camera, or to no selection when no camera is shown.
        m_lbCameras.SetCurSel(m_pShown ? m_pShown->index : -1);
        return;
    }
    // The leaving camera's slider values go into its record before m_pShown moves on.
    StorePictureValues();
    CameraEntry& entry = m_cameras.Get(selection, selection < m_counts.analogue);
    // A camera whose read failed is tried again each time it is selected.
    if (!entry.read)
        ReadCamera(entry);
    ShowCamera(entry);
}

void CPage5ChannelDVR::OnOnClicked()
{
    // UpdateData(FALSE) in ShowCamera sends notifications under m_bFilling; those are ignored
    // here.
    if (!m_pShown || m_bFilling)
        return;
    m_bOn = IsDlgButtonChecked(IDC_CAMDVR_ON);
    uint16_t& flags = m_pShown->analogue ? m_pShown->record.analogue.wFlags : m_pShown->record.network.wFlags;
    // Only the CAMERA_ON bit changes, and the other flags are kept.
    flags = uint16_t(m_bOn ? flags | CAMERA_ON : flags & ~CAMERA_ON);
    MarkShownChanged();
}

void CPage5ChannelDVR::OnNameChange()
{
    if (!m_pShown || m_bFilling)
        return;
    GetDlgItemText(IDC_CAMDVR_NAME, m_strName);
    char* field = m_pShown->analogue ? m_pShown->record.analogue.szName : m_pShown->record.network.szName;
    const int length
        = int(WholeCharsLength(m_strName, size_t(m_strName.GetLength()), kRecorderCameraNameLength));
    // Showing the stored name is no edit.
    if (std::strncmp(field, m_strName, size_t(kRecorderCameraNameLength)) == 0 && field[length] == 0)
        return;
    // The whole field goes to the recorder: nothing of a longer old name may
    // follow the terminator.
    constexpr size_t fieldSize = sizeof m_pShown->record.analogue.szName;
    static_assert(fieldSize == sizeof m_pShown->record.network.szName);
    // For example, after renaming a 10-byte name to 4 bytes, bytes 4 to 9 become zero instead of
    // keeping the old name's tail.
    std::memset(field, 0, fieldSize);
    std::memcpy(field, static_cast<LPCTSTR>(m_strName), size_t(length));
    MarkShownChanged();
}

void CPage5ChannelDVR::OnAgcChange()
{
    if (!m_pShown || !m_pShown->analogue || m_bFilling)
        return;
    uint8_t& gain = m_pShown->record.analogue.byGain;
    // The held byte is the fallback when no value is selected.
    gain = uint8_t(SelectedValue(static_cast<CComboBox*>(GetDlgItem(IDC_CAMDVR_AGC)), gain));
    MarkShownChanged();
}

void CPage5ChannelDVR::OnSliderDraw(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // At prepaint the slider is asked for item notifications, so the thumb's own draw comes back
    // here.
    if (draw->dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (draw->dwDrawStage != CDDS_ITEMPREPAINT || draw->dwItemSpec != TBCD_THUMB || !m_pShown
        || !m_pShown->analogue || m_bFilling
        || (id != IDC_CAMDVR_BRIGHTNESS && id != IDC_CAMDVR_CONTRAST && id != IDC_CAMDVR_GAIN))
        return;
    // A thumb drawn away from where it was shown is a move; the value itself
    // is taken when the camera is left or applied.
    const int slider
        = int(std::find(std::begin(kSliders), std::end(kSliders), int(id)) - std::begin(kSliders));
    // A position away from the noted one marks the camera changed once; after that, later draws do
    // nothing.
    const int position = int(SendDlgItemMessage(int(id), TBM_GETPOS));
    if (position != m_nShownPosition[slider] && !m_pShown->changed)
        MarkShownChanged();
}

BOOL CPage5ChannelDVR::ValidateSettings()
{
    // Both panes are checked, including the hidden one.
    if (m_pCameraDlg && !m_pCameraDlg->CheckValues())
        return FALSE;
    return !m_pIpCameraDlg || m_pIpCameraDlg->CheckValues();
}

// Each camera edited goes on its own, as its group comes due.
ConfigResult CPage5ChannelDVR::WriteGroup(int group)
{
    StorePictureValues();
    // WriteChanged calls this for each changed camera of the group. A network camera goes with its
    // device number (list index minus the analogue count), using the revision-22 block from
    // revision 22 on.
    return m_cameras.WriteChanged(group, [this](CameraEntry& entry) {
        if (entry.analogue)
            return WriteBlock(SET_CAMERA, CFG_CAMERA_SET { uint8_t(entry.index), entry.record.analogue });
        return WriteBlock(g_nDeviceRevision >= 22 ? SET_NET_CAMERA_REV22 : SET_NET_CAMERA,
            CFG_NET_CAMERA_SET { uint8_t(entry.index - m_counts.analogue), entry.record.network });
    });
}

void CPage5ChannelDVR::OnApplied()
{
    if (!m_pShown)
        return;
    // A camera switched on starts its picture, one switched off ends it.
    if (!m_bLive && m_bOn) {
        // The old picture is stopped before the new one starts, even when none seemed to be
        // running.
        StopLive();
        Sleep(100);
        StartLive(*m_pShown);
    } else if (!m_bOn) {
        StopLive();
    }
    // m_bLive now matches the switch, so the next Apply restarts the picture only if the camera
    // was switched on again.
    m_bLive = m_bOn;
}

BOOL CPage5ChannelDVR::OnKillActive()
{
    // The picture does not run while another page is active.
    StopLive();
    return CConfigPage::OnKillActive();
}

void CPage5ChannelDVR::BeforeSessionEnd()
{
    // The picture stops before the session that serves it ends.
    StopLive();
}

void CPage5ChannelDVR::OnLButtonUp(UINT nFlags, CPoint)
{
    // A drag that began in the picture ends there, away from every cell.
    if (m_pViewer && m_pViewer->GetSafeHwnd())
        m_pViewer->PostMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(0xFFFF, 0xFFFF));
}

void CPage5ChannelDVR::OnDestroy()
{
    // The picture stops while the viewer still has its window, which StopLive requires.
    StopLive();
    CConfigPage::OnDestroy();
}

CString CPage5ChannelDVR::GroupName(int group) const
{
    CString name;
    // Group n is named as camera n+1; for example, group 0 formats IDS_RECORD_CAMERA with 1.
    name.Format(LoadText(IDS_RECORD_CAMERA).GetString(), group + 1);
    return name;
}
