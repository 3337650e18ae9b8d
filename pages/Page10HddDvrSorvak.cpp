/*
 * Shows and writes two device records: the block-playback day choice, and the disk manager's
 * recording mode with its disk-full warning level. ReadSettings fills the members from
 * GET_BLOCK_PLAYBACK and GET_DISK_MANAGER, DoDataExchange moves them between members and controls,
 * and the change handlers mark the matching group changed. WriteGroup then sends one record per
 * group. The warning is shown as a percent from 5 to 95, while the device holds a code equal to
 * percent / 5 - 1.
 */
#include "pages/Page10HddDvrSorvak.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/setup/Resource.h"

#include <iterator>

namespace
{

// The warning moves in steps of 5 between 5% and 95%, so the device codes run from 0 (5%) to 18
// (95%).
constexpr int kLowestWarning = 5, kHighestWarning = 95, kWarningStep = 5;
const char* const kRecordingModes[] = { "Continuous", "Linear" };
// A list position is the device's index: index 0 disables, and index 8 shows 14 days.
const char* const kBlockPlaybackDays[]
    = { "Disable", "1", "2", "3", "4", "5", "6", "7", "14", "21", "28", "31" };

} // namespace

BEGIN_MESSAGE_MAP(CPage10HddDvrSorvak, CConfigPage)
ON_EN_CHANGE(IDC_DISK_FULL_WARNING, OnDiskChange)
ON_CBN_SELCHANGE(IDC_DISK_RECORDING_MODE, OnDiskChange)
ON_CBN_SELCHANGE(IDC_BLOCK_PLAYBACK, OnBlockPlaybackChange)
END_MESSAGE_MAP()

CPage10HddDvrSorvak::CPage10HddDvrSorvak()
    : CConfigPage(IDD_PAGE10_HDD_DVR_SORVAK, SLOT_HddDvrSorvak)
{
    DeclareGroups(GROUP_COUNT);
    SetWriteAllGroups(TRUE);
    DeclareGroupControls(GROUP_BLOCK_PLAYBACK, { IDC_BLOCK_PLAYBACK });
    DeclareGroupControls(GROUP_DISK, { IDC_DISK_RECORDING_MODE, IDC_DISK_FULL_WARNING, IDC_DISK_FULL_SPIN });
}

BOOL CPage10HddDvrSorvak::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_DISK_RECORDING_MODE)))
        for (const char* mode : kRecordingModes)
            modes->AddString(mode);
    if (auto* days = static_cast<CComboBox*>(GetDlgItem(IDC_BLOCK_PLAYBACK)))
        for (const char* day : kBlockPlaybackDays)
            days->AddString(day);
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_DISK_FULL_SPIN))) {
        spin->SetBuddy(GetDlgItem(IDC_DISK_FULL_WARNING));
        spin->SetRange32(kLowestWarning, kHighestWarning);
        // With no delay, every arrow press changes the level by 5, so the spin lands only on
        // multiples of 5.
        UDACCEL step { 0, kWarningStep };
        spin->SetAccel(1, &step);
    }
    return TRUE;
}

void CPage10HddDvrSorvak::DoDataExchange(CDataExchange* pDX)
{
    CConfigPage::DoDataExchange(pDX);
    // DDX_CBIndex gives -1 when no item is selected; WriteGroup treats -1 as nothing to send.
    DDX_CBIndex(pDX, IDC_DISK_RECORDING_MODE, m_nRecordingMode);
    DDX_CBIndex(pDX, IDC_BLOCK_PLAYBACK, m_nBlockPlayback);
    DDX_Text(pDX, IDC_DISK_FULL_WARNING, m_nDiskFullWarning);
    // Out of range stops the apply: the level would travel as a negative code.
    // A disk group with no mode is never written, so its level is not checked.
    if (m_nRecordingMode >= 0)
        DDV_MinMaxInt(pDX, m_nDiskFullWarning, kLowestWarning, kHighestWarning);
}

void CPage10HddDvrSorvak::ReadSettings()
{
    CFG_BLOCK_PLAYBACK block {};
    if (ReadBlock(GET_BLOCK_PLAYBACK, &block)) {
        MarkGroupRead(GROUP_BLOCK_PLAYBACK, TRUE);
        // An index beyond the list becomes -1, which shows no selection and makes WriteGroup send
        // nothing for this group.
        m_nBlockPlayback = block.byIndex < std::size(kBlockPlaybackDays) ? block.byIndex : -1;
    }
    CFG_DISK_MANAGER disk {};
    if (ReadBlock(GET_DISK_MANAGER, &disk)) {
        MarkGroupRead(GROUP_DISK, TRUE);
        m_nRecordingMode = disk.byRecordingMode < std::size(kRecordingModes) ? disk.byRecordingMode : -1;
        // Code 3 shows (3 + 1) * 5 = 20%. A code above 18 shows beyond 95%, which DoDataExchange
        // refuses on apply unless it is edited.
        m_nDiskFullWarning = (disk.byWarningLevel + 1) * kWarningStep;
    }
}

ConfigResult CPage10HddDvrSorvak::WriteGroup(int group)
{
    if (group == GROUP_BLOCK_PLAYBACK) {
        // With no choice the device keeps its value: nothing is sent.
        if (m_nBlockPlayback < 0)
            return CONFIG_DONE;
        return WriteBlock(SET_BLOCK_PLAYBACK, { BYTE(m_nBlockPlayback) });
    }
    // The disk group has the same rule: with no mode selected, neither the mode nor the level is
    // sent.
    if (m_nRecordingMode < 0)
        return CONFIG_DONE;
    return WriteBlock(
        SET_DISK_MANAGER, { BYTE(m_nRecordingMode), BYTE(m_nDiskFullWarning / kWarningStep - 1) });
}

void CPage10HddDvrSorvak::OnBlockPlaybackChange()
{
    // Marking the group changed is what lets apply send this record.
    MarkGroupChanged(GROUP_BLOCK_PLAYBACK);
}

void CPage10HddDvrSorvak::OnDiskChange()
{
    // The mode list and the warning edit share one handler because both travel in the same record.
    MarkGroupChanged(GROUP_DISK);
}
