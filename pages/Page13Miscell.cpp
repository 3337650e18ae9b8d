/*
 * Shows two checkboxes, each tied to one miscellaneous item of the device: network cameras (item
 * 1) and No Video Recording (item 2). ReadSettings fills each box and keeps the byte the device
 * held. WriteGroup sends that byte back unchanged while the box still agrees with it, and 0 or 1
 * otherwise. The second item is read and written only from firmware 1.3.3, and a click on either
 * box marks its group changed.
 */
#include "pages/Page13Miscell.h"

#include "device/DeviceGates.h"
#include "link/CameraBlocks.h"
#include "link/SystemBlocks.h"
#include "platform/ui/DataExchange.h"

namespace
{

constexpr uint8_t kNetworkCameraItem = 1;
constexpr uint8_t kNoVideoRecordingItem = 2;

// "No Video Recording" exists from this firmware on.
bool HasNoVideoRecording()
{
    return IsVersionAtLeast(1, 3, 3);
}

} // namespace

BEGIN_MESSAGE_MAP(CPage13Miscell, CConfigPage)
ON_BN_CLICKED(IDC_MISC_NETWORK_CAMERAS, OnNetworkCamerasClicked)
ON_BN_CLICKED(IDC_MISC_NO_VIDEO_RECORDING, OnNoVideoRecordingClicked)
END_MESSAGE_MAP()

CPage13Miscell::CPage13Miscell()
    : CConfigPage(IDD_PAGE13_MISCELL, SLOT_Miscell)
{
    DeclareGroups(GROUP_COUNT);
    // Every item read is written back on each apply.
    SetWriteAllGroups(TRUE);
    DeclareGroupControls(GROUP_NETWORK_CAMERAS, { IDC_MISC_NETWORK_CAMERAS });
    DeclareGroupControls(GROUP_NO_VIDEO_RECORDING, { IDC_MISC_NO_VIDEO_RECORDING });
}

void CPage13Miscell::DoDataExchange(CDataExchange* pDX)
{
    CConfigPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_MISC_NETWORK_CAMERAS, m_bNetworkCameras);
    DDX_Check(pDX, IDC_MISC_NO_VIDEO_RECORDING, m_bNoVideoRecording);
}

BOOL CPage13Miscell::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    if (CWnd* networkCameras = GetDlgItem(IDC_MISC_NETWORK_CAMERAS))
        networkCameras->ShowWindow(SW_HIDE);
    if (CWnd* noVideo = GetDlgItem(IDC_MISC_NO_VIDEO_RECORDING))
        noVideo->MoveWindow(20, 10, 512, 20);
    CString apply;
    apply.LoadString(IDS_SCRAD_APPLY);
    SetDlgItemText(IDC_PAGE_APPLY, apply);
    return TRUE;
}

void CPage13Miscell::ReadSettings()
{
    // Both boxes start clear, so an item that is not read, or that the firmware lacks, shows
    // unticked.
    m_bNetworkCameras = 0;
    m_bNoVideoRecording = 0;
    CFG_CAMERA_COUNTS counts;
    const BOOL countsRead = ReadBlock(GET_CAMERA_COUNTS, &counts);
    MarkGroupRead(GROUP_NETWORK_CAMERAS, countsRead);
    if (countsRead) {
        // The box is enabled only when the recorder counts network channels; after a failed read
        // its enabling is left as it was.
        m_bNetworkChannels = counts.network != 0;
        m_byNetworkCameras = counts.networkSetup;
        m_bNetworkCameras = m_byNetworkCameras != 0;
        GetDlgItem(IDC_MISC_NETWORK_CAMERAS)->EnableWindow(m_bNetworkChannels);
    }
    if (!HasNoVideoRecording())
        return;
    CFG_MISC_ITEM item;
    const BOOL itemRead = ReadBlock(GET_MISC_ITEM, &item, { kNoVideoRecordingItem });
    MarkGroupRead(GROUP_NO_VIDEO_RECORDING, itemRead);
    // A reply with a zero count carries no value: the box stays clear and the held byte keeps its
    // last value.
    if (itemRead && item.count > 0) {
        m_byNoVideoRecording = item.value;
        m_bNoVideoRecording = m_byNoVideoRecording != 0;
    }
}

void CPage13Miscell::OnNetworkCamerasClicked()
{
    MarkGroupChanged(GROUP_NETWORK_CAMERAS);
}

void CPage13Miscell::OnNoVideoRecordingClicked()
{
    MarkGroupChanged(GROUP_NO_VIDEO_RECORDING);
}

namespace
{

// A box's value: as the device holds it while the box shows that.
uint8_t BoxValue(int checked, uint8_t held)
{
    // Example: held 5 with the box ticked gives 5; held 5 with the box cleared gives 0; held 0
    // with the box ticked gives 1.
    return (checked != 0) == (held != 0) ? held : uint8_t(checked ? 1 : 0);
}

} // namespace

ConfigResult CPage13Miscell::WriteGroup(int group)
{
    if (group == GROUP_NETWORK_CAMERAS)
        return WriteBlock(
            SET_MISC_ITEM, { kNetworkCameraItem, 1, BoxValue(m_bNetworkCameras, m_byNetworkCameras) });
    // On older firmware the second group reports done without sending anything.
    if (!HasNoVideoRecording())
        return CONFIG_DONE;
    return WriteBlock(
        SET_MISC_ITEM, { kNoVideoRecordingItem, 1, BoxValue(m_bNoVideoRecording, m_byNoVideoRecording) });
}

CString CPage13Miscell::GroupName(int group) const
{
    return LoadText(
        group == GROUP_NETWORK_CAMERAS ? IDS_GROUP_NETWORK_CAMERAS : IDS_GROUP_NO_VIDEO_RECORDING);
}
