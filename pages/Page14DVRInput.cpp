#include "pages/Page14DVRInput.h"

#include "link/CameraBlocks.h"
#include "pages/common/ParameterRequest.h"
#include "pages/common/WriteEach.h"
#include "platform/base/Services.h"

#include <algorithm>
#include <iterator>

CPage14DVRInput::CPage14DVRInput()
    : CConfigPage(IDD_PAGE14_DVR_INPUT, SLOT_DVRInput)
{
    DeclareGroups(GROUP_COUNT);
    SetWriteAllGroups(TRUE);
}

CPage14DVRInput::~CPage14DVRInput() = default;

void CPage14DVRInput::ReleaseChildDialogs()
{
    CConfigPage::ReleaseChildDialogs();
    m_pSensorDlg.reset();
    m_pMotionDlg.reset();
    m_pTextDlg.reset();
}

BOOL CPage14DVRInput::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    if (CWnd* group = GetDlgItem(IDC_INPUT_GROUP))
        group->MoveWindow(10, 5, 520, 458);
    m_pSensorDlg = std::make_unique<CSensorDlg>(this);
    m_pSensorDlg->CreatePane(this);
    m_pSensorDlg->MoveWindow(20, 15, 500, 107);
    m_pSensorDlg->ShowWindow(SW_SHOW);
    m_pMotionDlg = std::make_unique<CMotionSetupDlg>(this);
    m_pMotionDlg->CreatePane(this);
    m_pMotionDlg->MoveWindow(20, 127, 500, 165);
    m_pMotionDlg->ShowWindow(SW_SHOW);
    m_pMotionDlg->SetEntryReader(
        [this](int camera, tagMotionEntry* pEntry) { return ReadMotionEntry(camera, pEntry); });
    m_pTextDlg = std::make_unique<CTextInsertDlg>(this, 1);
    m_pTextDlg->Create(IDD_TEXT_INSERT, this);
    DeclareGroupPane(GROUP_SENSORS, m_pSensorDlg.get());
    DeclareGroupPane(GROUP_MOTION, m_pMotionDlg.get());
    DeclareGroupPane(GROUP_TEXT, m_pTextDlg.get());
    m_pTextDlg->MoveWindow(20, 292, 500, 165);
    m_pTextDlg->ShowWindow(SW_SHOW);
    return TRUE;
}

void CPage14DVRInput::ReadSettings()
{
    SetCapture();
    // No input shows a type until the types are read.
    uint8_t noTypes[CSensorDlg::kMaxInputs];
    std::fill(std::begin(noTypes), std::end(noTypes), uint8_t(0xFF));
    m_pSensorDlg->SetSensorTypes(noTypes);
    // The text devices' names, shown as the device sends them. Without a
    // list the page reads nothing more.
    SerialDeviceNames names;
    if (ReadSerialDeviceNames(m_ConfigSession, m_Reply, &names, true) != SERIAL_NAMES_READ) {
        MarkGroupRead(GROUP_SENSORS, FALSE);
        ReleaseCapture();
        return;
    }
    const auto devices = names.Table(SERIAL_KIND_TEXT);
    m_pTextDlg->FillDevices(int(devices.size()), devices.data());

    const BOOL sensorsRead = ReadBlock(GET_SENSOR_TYPES, &m_Sensors);
    MarkGroupRead(GROUP_SENSORS, sensorsRead);
    if (sensorsRead)
        m_pSensorDlg->SetSensorTypes(m_Sensors.byType);

    // Without the camera count no motion entry is known, and none is
    // written over the device's.
    CFG_CAMERA_COUNTS counts {};
    const BOOL countsRead = ReadBlock(GET_CAMERA_COUNTS, &counts);
    MarkGroupRead(GROUP_MOTION, countsRead);
    if (countsRead) {
        m_nCameraCount = std::min<int>(counts.analogue, kCameras);
        m_pMotionDlg->FillCameras(m_nCameraCount);
        m_pTextDlg->FillSyncChannels(counts.analogue);
        std::fill(std::begin(m_Motion), std::end(m_Motion), tagMotionEntry {});
        bool read[kCameras] = {};
        for (int camera = 0; camera < m_nCameraCount; ++camera) {
            CFG_MOTION motion {};
            read[camera] = ReadBlock(GET_MOTION, &motion, { uint8_t(camera) });
            if (read[camera])
                m_Motion[camera] = motion.entry;
        }
        m_pMotionDlg->SetMotion(m_Motion, read);
    }

    const BOOL textRead = ReadTextSettings(m_ConfigSession, m_Reply, &m_Text);
    MarkGroupRead(GROUP_TEXT, textRead);
    if (textRead) {
        m_TextTaken = m_Text;
        m_pTextDlg->SetTextSettings(m_Text);
        m_pTextDlg->UpdateHeaderControls();
    }
    ReleaseCapture();
}

bool CPage14DVRInput::ReadMotionEntry(int camera, tagMotionEntry* pEntry)
{
    CWaitCursor wait;
    const unsigned untold = m_ConfigSession.UntoldFailures();
    CFG_MOTION motion {};
    if (ReadBlock(GET_MOTION, &motion, { uint8_t(camera) })) {
        *pEntry = motion.entry;
        return true;
    }
    // A refusal was shown by the session; no answer is told here.
    if (m_ConfigSession.UntoldFailures() != untold)
        AfxMessageBox(IDS_CONNECTION_FAILED);
    return false;
}

ConfigResult CPage14DVRInput::WriteMotion()
{
    m_pMotionDlg->GetMotion(m_Motion);
    // Only the entries the device gave or the person set go back: the
    // device keeps its own for a camera whose read failed and for those the
    // page does not list (its network cameras).
    return WriteEach(kCameras, [this](int camera) {
        if (!m_pMotionDlg->HoldsEntry(camera))
            return CONFIG_DONE;
        return WriteBlock(SET_MOTION, { uint8_t(camera), m_Motion[camera] });
    });
}

// A number of the text pane out of its range stops the whole apply, before
// anything is sent, and leaves the page changed.
BOOL CPage14DVRInput::ValidateSettings()
{
    return TakeTextSettings(m_pTextDlg.get(), m_Text, &m_TextTaken);
}

ConfigResult CPage14DVRInput::WriteGroup(int group)
{
    CWaitCursor wait;
    switch (group) {
    case GROUP_SENSORS:
        m_pSensorDlg->GetSensorTypes(m_Sensors.byType);
        // One record holds every input's type: a type another program set
        // since the page read it stays.
        return WriteMergedBlock(GET_SENSOR_TYPES, SET_SENSOR_TYPES, m_Sensors);
    case GROUP_MOTION:
        return WriteMotion();
    case GROUP_TEXT:
        // The record was taken from the pane and checked by ValidateSettings.
        return WriteTextSettings(m_ConfigSession, m_Reply, m_TextTaken);
    default:
        return CONFIG_DONE;
    }
}

CString CPage14DVRInput::GroupName(int group) const
{
    switch (group) {
    case GROUP_SENSORS:
        return LoadText(IDS_GROUP_SENSORS);
    case GROUP_MOTION:
        return LoadText(IDS_GROUP_MOTION);
    case GROUP_TEXT:
        return LoadText(IDS_GROUP_TEXT);
    default:
        return CConfigPage::GroupName(group);
    }
}

// Each camera's motion is a record of its own.
CString CPage14DVRInput::RecordName(int group, int key) const
{
    CString name;
    if (group == GROUP_MOTION && key >= 0)
        name.Format(LoadText(IDS_RECORD_CAMERA).GetString(), key + 1);
    return name;
}
