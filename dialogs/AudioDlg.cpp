/*
 * Edits one six-byte tagAudioSetting with two check boxes, a sync channel list and a gain slider.
 * SetAudio keeps the whole record in m_Held and notes the sync entry and gain that the controls
 * really show. GetAudio starts from m_Held and overwrites only the flags shown, plus the sync
 * channel and gain if they moved from what was shown. Bits and bytes the controls cannot show
 * therefore return unchanged. m_bShowing keeps the pane's own slider moves from counting as edits.
 */
#include "dialogs/AudioDlg.h"

#include "controls/ControlPlacement.h"
#include "dialogs/SliderThumb.h"
#include "dialogs/SyncChannels.h"
#include "platform/ui/DataExchange.h"

namespace
{

constexpr ControlPlace kPlaces[] = {
    { IDC_AUDIO_GAIN_GROUP, 0, 0, 483, 76 },
    { IDC_AUDIO_20DB, 12, 20, 100, 20 },
    { IDC_AUDIO_RECORDING, 12, 46, 100, 20 },
    { IDC_AUDIO_CHANNEL_LABEL, 130, 22, 105, 16 },
    { IDC_AUDIO_CHANNEL, 240, 18, 80, 20 },
    { IDC_AUDIO_GAIN_LABEL, 130, 50, 105, 16 },
    { IDC_AUDIO_GAIN, 240, 48, 190, 20 },
    { IDC_AUDIO_GAIN_VALUE, 438, 50, 30, 16 },
};

} // namespace

BEGIN_MESSAGE_MAP(CAudioDlg, CPagePane)
ON_BN_CLICKED(IDC_AUDIO_20DB, OnEdited)
ON_BN_CLICKED(IDC_AUDIO_RECORDING, OnEdited)
ON_CBN_SELCHANGE(IDC_AUDIO_CHANNEL, OnEdited)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_AUDIO_GAIN, OnGainDraw)
END_MESSAGE_MAP()

CAudioDlg::CAudioDlg(CWnd* pPage)
    : CPagePane(IDD_AUDIO, pPage)
{
}

void CAudioDlg::DoDataExchange(CDataExchange* pDX)
{
    CPagePane::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_AUDIO_20DB, m_bPlus20dB);
    DDX_Check(pDX, IDC_AUDIO_RECORDING, m_bRecording);
    DDX_CBIndex(pDX, IDC_AUDIO_CHANNEL, m_nSyncChannel);
}

BOOL CAudioDlg::OnInitDialog()
{
    // Set before the base class runs, so that slider drawing during creation never marks the page
    // as modified.
    m_bShowing = true;
    CPagePane::OnInitDialog();
    PlaceControls(this, kPlaces);
    SendDlgItemMessage(IDC_AUDIO_GAIN, TBM_SETRANGEMIN, FALSE, 0);
    // A slider range of 0 to 15 appears as -7 to 8 through kGainShift.
    SendDlgItemMessage(IDC_AUDIO_GAIN, TBM_SETRANGEMAX, TRUE, kHighestGain);
    SetDlgItemText(IDC_AUDIO_GAIN_VALUE, "0");
    m_bShowing = false;
    return TRUE;
}

void CAudioDlg::FillSyncChannels(int count)
{
    FillSyncChannelList(static_cast<CComboBox*>(GetDlgItem(IDC_AUDIO_CHANNEL)), count);
}

void CAudioDlg::ShowGain(int position)
{
    CString text;
    // Position 0 shows "-7", 7 shows "0" and 15 shows "8".
    text.Format("%d", position - kGainShift);
    SetDlgItemText(IDC_AUDIO_GAIN_VALUE, text);
}

void CAudioDlg::SetAudio(tagAudioSetting s)
{
    m_Held = s;
    m_bPlus20dB = (s.byFlags & AUDIO_PLUS_20DB) ? 1 : 0;
    m_bRecording = (s.byFlags & AUDIO_RECORDING) ? 1 : 0;
    // Entry 0 is "All"; a synchronised bySyncChannel of 2 selects entry 3, "CH3".
    m_nSyncChannel = (s.byFlags & AUDIO_SYNC) ? s.bySyncChannel + 1 : 0;
    m_bShowing = true;
    m_nLastGain = s.byGain;
    SendDlgItemMessage(IDC_AUDIO_GAIN, TBM_SETPOS, TRUE, s.byGain);
    ShowGain(s.byGain);
    UpdateData(FALSE);
    // What the controls show of it, so that a control left alone gives back
    // the held bits and bytes it could not show.
    UpdateData(TRUE);
    m_nShownSync = m_nSyncChannel;
    // A gain byte past 15 shows at the slider's clamped position, so GetAudio keeps the byte
    // unless the slider really moves.
    m_nShownGain = int(SendDlgItemMessage(IDC_AUDIO_GAIN, TBM_GETPOS));
    m_bShowing = false;
}

void CAudioDlg::GetAudio(tagAudioSetting* pOut)
{
    if (!pOut)
        return;
    UpdateData(TRUE);
    // Every bit and byte no control shows goes back as the device holds it.
    tagAudioSetting out = m_Held;
    constexpr uint8_t kShown = AUDIO_PLUS_20DB | AUDIO_RECORDING;
    // Only the two shown bits are replaced. For example, held 0x63 with "+ 20dB" checked and
    // recording unchecked gives (0x63 & 0x5F) | 0x80 = 0xC3.
    out.byFlags = uint8_t((m_Held.byFlags & ~kShown) | (m_bPlus20dB ? AUDIO_PLUS_20DB : 0)
        | (m_bRecording ? AUDIO_RECORDING : 0));
    // No selection (-1), or the entry that was shown, keeps the held sync flag and channel.
    if (m_nSyncChannel != m_nShownSync && m_nSyncChannel >= 0) {
        const bool sync = m_nSyncChannel > 0;
        out.byFlags = uint8_t((out.byFlags & ~AUDIO_SYNC) | (sync ? AUDIO_SYNC : 0));
        // "All" clears the sync flag and stores SYNC_ALL.
        out.bySyncChannel = sync ? uint8_t(m_nSyncChannel - 1) : SYNC_ALL;
    }
    const int gain = int(SendDlgItemMessage(IDC_AUDIO_GAIN, TBM_GETPOS));
    if (gain != m_nShownGain)
        out.byGain = uint8_t(gain);
    *pOut = out;
}

void CAudioDlg::OnEdited()
{
    NotifyPage();
}

void CAudioDlg::OnGainDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int position = ThumbDrawnAt(this, pNMHDR, pResult);
    // A negative position is not a thumb draw. Repeated draws at the same position are also
    // skipped, so only a real move shows and notifies.
    if (position < 0 || m_bShowing || position == m_nLastGain)
        return;
    m_nLastGain = position;
    ShowGain(position);
    NotifyPage();
}
