/*
 * Adds or edits one content record of video and audio encoder settings. LoadContent fills the
 * controls from m_Content, or from defaults when m_bAdd is set, and MatchPreset selects the preset
 * whose values the controls hold, or PRESET_NONE. Edits enable OK except while m_bInitialising is
 * nonzero, and number, audio and resolution changes run MatchPreset again. Choosing a preset
 * writes its values out through the exchange. OnOK validates the exchanged values, checks the name
 * against the owner page when there is one, then writes the video type, numbers, audio and
 * resolution texts into m_Content. m_nMode 0 disables the audio type list, and m_nMode 2 skips the
 * resolution prompt.
 */
#include "dialogs/ContentDlg.h"

#include "codecs/ByteOrder.h"
#include "dialogs/ContentTables.h"
#include "platform/base/WholeChars.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/SpinButtonCtrl.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{

// A one-shot timer: OnTimer kills it on its first tick, 500 ms after OnInitDialog sets it.
constexpr UINT_PTR kAudioNoticeTimer = 200;
constexpr UINT kAudioNoticeMs = 500;
// These are the DDV_MaxChars limits for the name and video-type edits; CopyText bounds each again
// by its field's size.
constexpr int kNameRoom = 126, kVideoTypeRoom = 22;
constexpr char kVideoType[] = "MP4V-ES";
// The values every preset shares; MatchPreset requires these together with one kPresets row.
constexpr int kPresetPacketSize = 500, kPresetIntraPercent = 30, kPresetScene = 100;
constexpr char kNoPresetEntry[] = "PSTN";

// Row i fills preset list entry i, and resolution is an index into kContentResolutions. Choosing
// entry 2, for example, sets bit rate 150000, quantisers 2 to 15, intra period 5 and resolution 1.
struct Preset {
    int bitrate, minQ, maxQ, intraPeriod, resolution;
};
constexpr Preset kPresets[] = {
    { 40000, 10, 31, 10, 0 },
    { 80000, 5, 20, 5, 0 },
    { 150000, 2, 15, 5, 1 },
    { 225000, 2, 10, 5, 1 },
};

// edit, spin and label are control ids; low and high are the spin's range.
struct NumberField {
    int edit, spin, label;
    int low, high;
};
// The seven numbers in the order of their edits and spins.
constexpr NumberField kNumbers[] = {
    { IDC_CONTENT_BITRATE, IDC_CONTENT_BITRATE_SPIN, IDC_CONTENT_BITRATE_LABEL, 10000, 500000 },
    { IDC_CONTENT_PACKET_SIZE, IDC_CONTENT_PACKET_SIZE_SPIN, IDC_CONTENT_PACKET_SIZE_LABEL, 100, 64000 },
    { IDC_CONTENT_INTRA_PERCENT, IDC_CONTENT_INTRA_PERCENT_SPIN, IDC_CONTENT_INTRA_PERCENT_LABEL, 1, 99 },
    { IDC_CONTENT_MIN_Q, IDC_CONTENT_MIN_Q_SPIN, IDC_CONTENT_MIN_Q_LABEL, 2, 31 },
    { IDC_CONTENT_MAX_Q, IDC_CONTENT_MAX_Q_SPIN, IDC_CONTENT_MAX_Q_LABEL, 2, 31 },
    { IDC_CONTENT_INTRA_PERIOD, IDC_CONTENT_INTRA_PERIOD_SPIN, IDC_CONTENT_INTRA_PERIOD_LABEL, 0, 600 },
    { IDC_CONTENT_SCENE_THRESHOLD, IDC_CONTENT_SCENE_THRESHOLD_SPIN, IDC_CONTENT_SCENE_THRESHOLD_LABEL, 0,
        255 },
};
// The six advanced rows (all numbers but the bit rate) in a two-column grid.
constexpr int kGridLabelX[] = { 30, 215 };
// Column 0 puts labels at x 30 and edits at x 120, column 1 at 215 and 310; the three rows sit at
// y 115, 140 and 165.
constexpr int kGridEditX[] = { 120, 310 };
constexpr int kGridRowY[] = { 115, 140, 165 };
constexpr int kGridEdit = 55, kGridSpin = 15, kRowHeight = 20;

// Zeroes all N bytes, then copies the length WholeCharsLength gives for the text with room N-1, so
// the bytes not written stay zero.
template <size_t N> void CopyText(char (&field)[N], const CString& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.GetString(), WholeCharsLength(text, size_t(text.GetLength()), N - 1));
}

// The length is bounded by N, so a field with no terminator is read only within its own bytes.
template <size_t N> CString FieldText(const char (&field)[N])
{
    return CString(std::string(field, strnlen(field, N)).c_str());
}

} // namespace

BEGIN_MESSAGE_MAP(CContentDlg, CDialog)
ON_CBN_SELCHANGE(IDC_CONTENT_PRESET, OnPresetChange)
ON_CBN_SELCHANGE(IDC_CONTENT_RESOLUTION, OnResolutionChange)
ON_CBN_SELCHANGE(IDC_CONTENT_AUDIO_TYPE, OnAudioTypeChange)
ON_CBN_SELCHANGE(IDC_CONTENT_AMR_BITRATE, OnAmrRateChange)
ON_EN_CHANGE(IDC_CONTENT_NAME, OnNameChange)
ON_EN_CHANGE(IDC_CONTENT_VIDEO_TYPE, OnVideoTypeChange)
ON_EN_CHANGE(IDC_CONTENT_BITRATE, OnNumberChange)
ON_EN_CHANGE(IDC_CONTENT_PACKET_SIZE, OnNumberChange)
ON_EN_CHANGE(IDC_CONTENT_INTRA_PERCENT, OnNumberChange)
ON_EN_CHANGE(IDC_CONTENT_MIN_Q, OnNumberChange)
ON_EN_CHANGE(IDC_CONTENT_MAX_Q, OnNumberChange)
ON_EN_CHANGE(IDC_CONTENT_INTRA_PERIOD, OnNumberChange)
ON_EN_CHANGE(IDC_CONTENT_SCENE_THRESHOLD, OnNumberChange)
ON_NOTIFY(UDN_DELTAPOS, IDC_CONTENT_BITRATE_SPIN, OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_CONTENT_PACKET_SIZE_SPIN, OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_CONTENT_INTRA_PERCENT_SPIN, OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_CONTENT_MIN_Q_SPIN, OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_CONTENT_MAX_Q_SPIN, OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_CONTENT_INTRA_PERIOD_SPIN, OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_CONTENT_SCENE_THRESHOLD_SPIN, OnSpin)
ON_BN_CLICKED(IDC_CONTENT_ADVANCED, OnAdvanced)
ON_WM_TIMER()
END_MESSAGE_MAP()

CContentDlg::CContentDlg()
    : CDialog(IDD_CONTENT, nullptr)
{
}

void CContentDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CONTENT_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kNameRoom);
    DDX_Text(pDX, IDC_CONTENT_VIDEO_TYPE, m_strVideoType);
    DDV_MaxChars(pDX, m_strVideoType, kVideoTypeRoom);
    DDX_Text(pDX, IDC_CONTENT_BITRATE, m_nBitrate);
    DDX_Text(pDX, IDC_CONTENT_PACKET_SIZE, m_nPacketSize);
    DDX_Text(pDX, IDC_CONTENT_INTRA_PERCENT, m_nIntraPercent);
    DDX_Text(pDX, IDC_CONTENT_MIN_Q, m_nMinQ);
    DDX_Text(pDX, IDC_CONTENT_MAX_Q, m_nMaxQ);
    DDX_Text(pDX, IDC_CONTENT_INTRA_PERIOD, m_nIntraPeriod);
    DDX_Text(pDX, IDC_CONTENT_SCENE_THRESHOLD, m_nSceneThreshold);
}

// Gives the selected index, or CB_ERR (-1) when the list has no selection.
int CContentDlg::Selection(int nID) const
{
    return int(SendDlgItemMessage(nID, CB_GETCURSEL));
}

BOOL CContentDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Items are added in table order, so each list index matches the table index that later
    // selections read.
    auto fill = [this](int id, std::span<const char* const> items) {
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(id)))
            for (const char* item : items)
                combo->AddString(item);
    };
    static constexpr const char* kPresetNames[] = { "ISDN ", "LAN1", "LAN2/ADSL ", "Custom", kNoPresetEntry };
    static constexpr const char* kAudioNames[] = { "None", "AAC", "AMR" };
    fill(IDC_CONTENT_PRESET, kPresetNames);
    fill(IDC_CONTENT_AUDIO_TYPE, kAudioNames);
    fill(IDC_CONTENT_AMR_BITRATE, kAmrBitrateTexts);
    fill(IDC_CONTENT_RESOLUTION, kContentResolutions);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);

    // Each spin drives its edit within the field's range. The bit rate's acceleration entry makes
    // every click step by 1000 from the first moment.
    for (const NumberField& n : kNumbers) {
        if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(n.spin))) {
            spin->SetBuddy(GetDlgItem(n.edit));
            spin->SetRange32(n.low, n.high);
        }
    }
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_CONTENT_BITRATE_SPIN))) {
        UDACCEL accel { 0, 1000 };
        spin->SetAccel(1, &accel);
    }
    // Loading happens before m_bInitialising is set to 0, so while the flag is still nonzero,
    // EnableOk ignores the change notifications that loading raises.
    LoadContent();
    SetWindowText(LoadText(m_bAdd ? IDS_ADD_CONTENT : IDS_EDIT_CONTENT));
    m_bAdvanced = 0;
    ShowView();
    m_bInitialising = 0;
    // The notice is only for an existing record in mode 0 whose audio text is not the none entry.
    // It comes from the timer, after OnInitDialog has returned.
    if (m_nMode == 0 && !m_bAdd
        && FindContentName(kContentAudioTypes, m_Content.szText) != CONTENT_AUDIO_NONE)
        m_nTimer = SetTimer(kAudioNoticeTimer, kAudioNoticeMs);
    return TRUE;
}

void CContentDlg::LoadContent()
{
    if (m_bAdd) {
        // Add mode starts from fixed defaults; the preset list shows its first entry without
        // MatchPreset being run.
        m_strName.Empty();
        m_strVideoType = kVideoType;
        m_nBitrate = 47000;
        m_nMinQ = 10;
        m_nMaxQ = 31;
        m_nPacketSize = kPresetPacketSize;
        m_nIntraPercent = kPresetIntraPercent;
        m_nIntraPeriod = 10;
        m_nSceneThreshold = kPresetScene;
        m_Content.byFlag = 0;
        UpdateData(FALSE);
        SendDlgItemMessage(IDC_CONTENT_AUDIO_TYPE, CB_SETCURSEL, CONTENT_AUDIO_AMR);
        SendDlgItemMessage(IDC_CONTENT_AMR_BITRATE, CB_SETCURSEL, 0);
        if (CWnd* amr = GetDlgItem(IDC_CONTENT_AMR_BITRATE))
            amr->EnableWindow(FALSE);
        SendDlgItemMessage(IDC_CONTENT_PRESET, CB_SETCURSEL, 0);
        SendDlgItemMessage(IDC_CONTENT_RESOLUTION, CB_SETCURSEL, 0);
        m_nResolution = 0;
        m_nPreset = 0;
        return;
    }
    m_strName = FieldText(m_Content.szUrl);
    m_strVideoType = FieldText(m_Content.szName);
    m_nBitrate = int(m_Content.dwValue2);
    m_nPacketSize = int(m_Content.dwValues[CONTENT_PACKET_SIZE]);
    m_nIntraPercent = int(m_Content.dwValues[CONTENT_INTRA_PERCENT]);
    m_nMinQ = int(m_Content.dwValues[CONTENT_MIN_Q]);
    m_nMaxQ = int(m_Content.dwValues[CONTENT_MAX_Q]);
    m_nIntraPeriod = int(m_Content.dwValues[CONTENT_INTRA_PERIOD]);
    m_nSceneThreshold = int(m_Content.dwValues[CONTENT_SCENE_THRESHOLD]);
    // A text in no table leaves its list without a selection (and the
    // record keeps the text).
    const int audio = FindContentName(kContentAudioTypes, m_Content.szText);
    SendDlgItemMessage(IDC_CONTENT_AUDIO_TYPE, CB_SETCURSEL, WPARAM(audio));
    // A stored rate missing from kAmrBitrates falls back to the first entry. With no audio the
    // list shows the first entry and is disabled.
    const int amr = audio > CONTENT_AUDIO_NONE
        ? std::max(FindContentRate(kAmrBitrates, int(m_Content.dwValues[CONTENT_AUDIO_BITRATE])), 0)
        : 0;
    SendDlgItemMessage(IDC_CONTENT_AMR_BITRATE, CB_SETCURSEL, WPARAM(amr));
    if (CWnd* amrList = GetDlgItem(IDC_CONTENT_AMR_BITRATE))
        amrList->EnableWindow(audio > CONTENT_AUDIO_NONE);
    m_nResolution = FindContentName(kContentResolutions, m_Content.szCodec);
    SendDlgItemMessage(IDC_CONTENT_RESOLUTION, CB_SETCURSEL, WPARAM(m_nResolution));
    // The edits must be written before MatchPreset, which reads the edits themselves rather than
    // the members.
    UpdateData(FALSE);
    MatchPreset();
}

void CContentDlg::MatchPreset()
{
    // The edits as they stand, without the exchange's messages.
    auto number = [this](int id) { return int(GetDlgItemInt(id, nullptr, TRUE)); };
    CString videoType;
    GetDlgItemText(IDC_CONTENT_VIDEO_TYPE, videoType);
    const int resolution = Selection(IDC_CONTENT_RESOLUTION);
    int match = PRESET_NONE;
    // All the shared values must hold first; then the first kPresets row matching bit rate,
    // quantisers, intra period and resolution wins. For example, 80000, 5, 20, 5 and resolution 0
    // with AAC selects entry 1, while the same values with AMR give PRESET_NONE.
    if (videoType == kVideoType && number(IDC_CONTENT_PACKET_SIZE) == kPresetPacketSize
        && number(IDC_CONTENT_INTRA_PERCENT) == kPresetIntraPercent
        && number(IDC_CONTENT_SCENE_THRESHOLD) == kPresetScene
        && Selection(IDC_CONTENT_AUDIO_TYPE) == CONTENT_AUDIO_AAC) {
        for (int i = 0; i < PRESET_COUNT; ++i) {
            const Preset& p = kPresets[i];
            if (number(IDC_CONTENT_BITRATE) == p.bitrate && number(IDC_CONTENT_MIN_Q) == p.minQ
                && number(IDC_CONTENT_MAX_Q) == p.maxQ && number(IDC_CONTENT_INTRA_PERIOD) == p.intraPeriod
                && resolution == p.resolution) {
                match = i;
                break;
            }
        }
    }
    // CB_SETCURSEL raises no selection-change notification, so OnPresetChange does not run here.
    SendDlgItemMessage(IDC_CONTENT_PRESET, CB_SETCURSEL, WPARAM(match));
    m_nPreset = match;
}

void CContentDlg::EnableOk()
{
    // m_bInitialising counts nested writers, and while it is nonzero the dialog's own control
    // writes leave OK as it is.
    if (m_bInitialising)
        return;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}

void CContentDlg::OnPresetChange()
{
    const int entry = Selection(IDC_CONTENT_PRESET);
    const int resolution = Selection(IDC_CONTENT_RESOLUTION);
    // No selection (-1) and entries past PRESET_NONE are ignored.
    if (entry < 0 || entry > PRESET_NONE)
        return;
    // Entries from PRESET_COUNT to PRESET_NONE change no values; they only record the choice and
    // enable OK.
    if (entry < PRESET_COUNT) {
        const Preset& p = kPresets[entry];
        // Outside mode 2, a preset that changes the resolution asks first. No restores the
        // previous preset selection and changes nothing else.
        if (m_nMode != 2 && resolution != p.resolution
            && AfxMessageBox(IDS_RESOLUTION_FOR_ALL, MB_YESNO) != IDYES) {
            SendDlgItemMessage(IDC_CONTENT_PRESET, CB_SETCURSEL, WPARAM(m_nPreset));
            return;
        }
        ++m_bInitialising; // the preset's own writes are one edit
        m_strVideoType = kVideoType;
        m_nBitrate = p.bitrate;
        m_nMinQ = p.minQ;
        m_nMaxQ = p.maxQ;
        m_nIntraPeriod = p.intraPeriod;
        m_nPacketSize = kPresetPacketSize;
        m_nIntraPercent = kPresetIntraPercent;
        m_nSceneThreshold = kPresetScene;
        // The typed name is read into the member first, because UpdateData(FALSE) writes every
        // exchanged member back and would otherwise replace the typed name with the last exchanged
        // one.
        CString name;
        GetDlgItemText(IDC_CONTENT_NAME, name);
        m_strName = name;
        UpdateData(FALSE);
        // Presets always select AAC, which MatchPreset also requires.
        SendDlgItemMessage(IDC_CONTENT_AUDIO_TYPE, CB_SETCURSEL, CONTENT_AUDIO_AAC);
        if (CWnd* amr = GetDlgItem(IDC_CONTENT_AMR_BITRATE))
            amr->EnableWindow(TRUE);
        SendDlgItemMessage(IDC_CONTENT_RESOLUTION, CB_SETCURSEL, WPARAM(p.resolution));
        m_nResolution = p.resolution;
        SendDlgItemMessage(IDC_CONTENT_PRESET, CB_SETCURSEL, WPARAM(entry));
        --m_bInitialising;
    }
    // The choice is recorded for the custom and none entries too, so a later refused preset
    // returns the list to it.
    m_nPreset = entry;
    EnableOk();
}

void CContentDlg::OnResolutionChange()
{
    // No keeps the resolution the list showed before the choice.
    if (m_nMode != 2 && !m_bInitialising && AfxMessageBox(IDS_RESOLUTION_FOR_ALL, MB_YESNO) != IDYES) {
        SendDlgItemMessage(IDC_CONTENT_RESOLUTION, CB_SETCURSEL, WPARAM(m_nResolution));
        return;
    }
    // Once accepted, this index is the one a later No restores.
    m_nResolution = Selection(IDC_CONTENT_RESOLUTION);
    MatchPreset();
    EnableOk();
}

void CContentDlg::OnAudioTypeChange()
{
    // Any audio type after the none entry enables the rate list.
    if (CWnd* amr = GetDlgItem(IDC_CONTENT_AMR_BITRATE))
        amr->EnableWindow(Selection(IDC_CONTENT_AUDIO_TYPE) > CONTENT_AUDIO_NONE);
    MatchPreset();
    EnableOk();
}

void CContentDlg::OnNameChange()
{
    EnableOk();
}

void CContentDlg::OnAmrRateChange()
{
    EnableOk();
}

void CContentDlg::OnNumberChange()
{
    // Skips the writes made by a preset: matching part-way through would test half-written values
    // and move the preset list.
    if (m_bInitialising)
        return;
    MatchPreset();
    EnableOk();
}

void CContentDlg::OnVideoTypeChange()
{
    EnableOk();
}

// A spin click counts as an edit, and a result of 0 lets the spin change its buddy's value.
void CContentDlg::OnSpin(NMHDR*, LRESULT* pResult)
{
    EnableOk();
    *pResult = 0;
}

void CContentDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kAudioNoticeTimer)
        return;
    // The timer is killed before the message box, whose own message loop could otherwise let the
    // timer fire again and stack notices.
    KillTimer(kAudioNoticeTimer);
    m_nTimer = 0;
    if (m_nMode == 0)
        AfxMessageBox(IDS_AUDIO_NOT_SUPPORTED);
}

void CContentDlg::OnAdvanced()
{
    m_bAdvanced = !m_bAdvanced;
    ShowView();
}

void CContentDlg::ShowView()
{
    // Both views use the same controls; the simple view hides the six advanced rows and shrinks
    // the window from 365 to 285 high.
    const bool advanced = m_bAdvanced != 0;
    CRect rc;
    GetWindowRect(&rc);
    SetWindowPos(nullptr, rc.left, rc.top, 430, advanced ? 365 : 285, SWP_NOZORDER | SWP_NOMOVE);
    // The loop starts at 1, so the bit rate (kNumbers[0]) keeps its template place and stays
    // shown. Index i goes to column (i-1)%2 and row (i-1)/2; the intra period, i = 5, lands in
    // column 0, row 2, with its edit at x 120, y 165.
    for (size_t i = 1; i < std::size(kNumbers); ++i) {
        const NumberField& n = kNumbers[i];
        const int column = int((i - 1) % 2), row = int((i - 1) / 2);
        const int y = kGridRowY[row];
        if (CWnd* label = GetDlgItem(n.label)) {
            // A label's width is the gap to its edit less 5 (85 in column 0, 90 in column 1), and
            // the label sits 3 pixels below the edit's top.
            label->MoveWindow(kGridLabelX[column], y + 3, kGridEditX[column] - kGridLabelX[column] - 5, 15);
            label->ShowWindow(advanced ? SW_SHOW : SW_HIDE);
        }
        if (CWnd* edit = GetDlgItem(n.edit)) {
            edit->MoveWindow(kGridEditX[column], y, kGridEdit, kRowHeight);
            edit->ShowWindow(advanced ? SW_SHOW : SW_HIDE);
        }
        if (CWnd* spin = GetDlgItem(n.spin)) {
            spin->MoveWindow(kGridEditX[column] + kGridEdit, y, kGridSpin, kRowHeight);
            spin->ShowWindow(advanced ? SW_SHOW : SW_HIDE);
        }
    }
    if (advanced)
        SetDlgItemText(IDC_CONTENT_SCENE_THRESHOLD_LABEL, LoadText(IDS_SCENE_THR_LABEL));
    if (CWnd* group = GetDlgItem(IDC_CONTENT_VIDEO_GROUP))
        group->MoveWindow(15, 45, 395, advanced ? 160 : 85);
    SetDlgItemText(IDC_CONTENT_ADVANCED, LoadText(advanced ? IDS_CONTENT_SIMPLE : IDS_CONTENT_ADVANCED));
    // The audio group and the buttons move down by 75 in the advanced view, below the taller video
    // group.
    const int audioY = advanced ? 235 : 160;
    if (CWnd* group = GetDlgItem(IDC_CONTENT_AUDIO_GROUP))
        group->MoveWindow(15, audioY, 395, 55);
    if (CWnd* label = GetDlgItem(IDC_CONTENT_AUDIO_TYPE_LABEL))
        label->MoveWindow(30, audioY + 23, 85, 15);
    if (CWnd* combo = GetDlgItem(IDC_CONTENT_AUDIO_TYPE))
        combo->MoveWindow(120, audioY + 20, 120, 100);
    const int buttonY = advanced ? 300 : 225;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->MoveWindow(100, buttonY, 100, 25);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->MoveWindow(230, buttonY, 100, 25);
    // The audio type list can be changed in every mode but 0.
    if (CWnd* audio = GetDlgItem(IDC_CONTENT_AUDIO_TYPE))
        audio->EnableWindow(m_nMode != 0);
}

void CContentDlg::FocusEdit(int nID)
{
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(nID))) {
        GotoDlgCtrl(edit);
        edit->SetSel(0, -1);
    }
}

// On failure the value is clamped and written back to the edit, so the user sees the nearest
// allowed value (a bit rate of 600000 becomes 500000), and false stops OnOK.
bool CContentDlg::CheckRange(int nID, int& value, int low, int high, UINT nMessage)
{
    if (value >= low && value <= high)
        return true;
    FocusEdit(nID);
    AfxMessageBox(nMessage);
    value = std::clamp(value, low, high);
    SetDlgItemInt(nID, UINT(value), TRUE);
    return false;
}

void CContentDlg::OnOK()
{
    // A failed exchange has already shown the framework's message and ends OK here.
    if (!UpdateData(TRUE))
        return;
    CopyText(m_Content.szUrl, m_strName);
    if (m_strName.IsEmpty()) {
        FocusEdit(IDC_CONTENT_NAME);
        AfxMessageBox(IDS_CONTENT_NAME_INVALID);
        return;
    }
    // A name containing a dot is refused.
    if (m_strName.Find('.') >= 0) {
        FocusEdit(IDC_CONTENT_NAME);
        AfxMessageBox(IDS_CONTENT_NAME_DOT);
        return;
    }
    // The || chain stops at the first failing check, so each press shows one message.
    if (!CheckRange(IDC_CONTENT_BITRATE, m_nBitrate, 10000, 500000, IDS_VIDEO_BITRATE_INVALID)
        || !CheckRange(IDC_CONTENT_PACKET_SIZE, m_nPacketSize, 100, 64000, IDS_PACKET_SIZE_INVALID)
        || !CheckRange(IDC_CONTENT_INTRA_PERCENT, m_nIntraPercent, 1, 99, IDS_INTRA_PERCENT_INVALID)
        || !CheckRange(IDC_CONTENT_MIN_Q, m_nMinQ, 2, 31, IDS_MIN_Q_INVALID)
        || !CheckRange(IDC_CONTENT_MAX_Q, m_nMaxQ, 2, 31, IDS_MAX_Q_INVALID))
        return;
    // Equal quantisers are refused as well: min 10 with max 10 fails.
    if (m_nMinQ >= m_nMaxQ) {
        FocusEdit(IDC_CONTENT_MAX_Q);
        AfxMessageBox(IDS_MAX_Q_BELOW_MIN_Q);
        return;
    }
    // At this point the scene threshold must be from 1 to 255.
    if (!CheckRange(IDC_CONTENT_INTRA_PERIOD, m_nIntraPeriod, 0, 600, IDS_INTRA_PERIOD_INVALID)
        || !CheckRange(IDC_CONTENT_SCENE_THRESHOLD, m_nSceneThreshold, 1, 255, IDS_SCENE_THRESHOLD_INVALID))
        return;
    // Without an owner page the duplicate-name check is skipped.
    if (m_pOwnerPage && m_pOwnerPage->IsContentNameUsed(m_strName)) {
        FocusEdit(IDC_CONTENT_NAME);
        AfxMessageBox(IDS_NAME_USED);
        return;
    }

    CopyText(m_Content.szName, m_strVideoType);
    m_Content.dwValue2 = uint32_t(m_nBitrate);
    m_Content.dwValues[CONTENT_PACKET_SIZE] = uint32_t(m_nPacketSize);
    m_Content.dwValues[CONTENT_INTRA_PERCENT] = uint32_t(m_nIntraPercent);
    m_Content.dwValues[CONTENT_MIN_Q] = uint32_t(m_nMinQ);
    m_Content.dwValues[CONTENT_MAX_Q] = uint32_t(m_nMaxQ);
    m_Content.dwValues[CONTENT_INTRA_PERIOD] = uint32_t(m_nIntraPeriod);
    m_Content.dwValues[CONTENT_SCENE_THRESHOLD] = uint32_t(m_nSceneThreshold);
    // A list without a selection keeps the text the content came with.
    const int audio = Selection(IDC_CONTENT_AUDIO_TYPE);
    if (audio >= 0 && audio < int(std::size(kContentAudioTypes))) {
        CopyFixedText(
            m_Content.szText, sizeof m_Content.szText, kContentAudioTypes[audio], sizeof m_Content.szText);
        // No audio, or no owner page, stores rate 0. Otherwise the page supplies the rate for the
        // chosen type, and a negative answer keeps the stored rate; the AMR list's selection is
        // not read here.
        const int rate
            = audio == CONTENT_AUDIO_NONE || !m_pOwnerPage ? 0 : m_pOwnerPage->PageAudioBitrate(audio);
        if (rate >= 0)
            m_Content.dwValues[CONTENT_AUDIO_BITRATE] = uint32_t(rate);
    }
    const int resolution = Selection(IDC_CONTENT_RESOLUTION);
    // As with audio, no selection keeps the stored resolution text.
    if (resolution >= 0 && resolution < int(std::size(kContentResolutions))) {
        CopyFixedText(m_Content.szCodec, sizeof m_Content.szCodec, kContentResolutions[resolution],
            sizeof m_Content.szCodec);
    }
    EndDialog(IDOK);
}
