/*
 * Edits a text-insert setting: recording and monitoring switches, a sync channel, a device, and,
 * for the first device only, how a text is found (two headers, a delimiter, a timeout and a line
 * count). The same class serves both a standalone dialog and a pane inside a recorder page's
 * group, using one of two placement tables. ShowRecord loads a record into the controls and takes
 * a snapshot of what they show. ReadRecord then writes back only the fields whose controls differ
 * from that snapshot, unless it is asked for the whole record. CTextInsertDlg2 keeps its own
 * stored record, always writes it whole, keeps the device list disabled, and reports whether the
 * record changed. m_bLoading silences the modified notice while the code itself fills the
 * controls.
 */
#include "dialogs/TextInsertDlg.h"

#include "controls/ControlPlacement.h"
#include "dialogs/PaneNotify.h"
#include "dialogs/SyncChannels.h"
#include "platform/base/WholeChars.h"
#include "platform/ui/DataExchange.h"

#include <algorithm>
#include <cstring>

namespace
{

// This is the top of the timeout and line-count range, which are stored in 16-bit fields.
constexpr int kMaxNumber = 65535;
constexpr int kHeaderLength = 64;
constexpr int kDelimiterLength = 9;

// The fields of finding a text, which only the first device uses.
constexpr int kFindingControls[] = { IDC_TEXT_SEEK_HEADER, IDC_TEXT_FIRST_HEADER, IDC_TEXT_SECOND_HEADER,
    IDC_TEXT_DELIMITER, IDC_TEXT_TIMEOUT, IDC_TEXT_LINES, IDC_TEXT_TIMEOUT_SPIN, IDC_TEXT_LINES_SPIN };

// These places are used when the template has no IDC_TEXT_GROUP.
constexpr ControlPlace kPlaces[] = {
    { IDC_TEXT_RECORDING, 3, 2, 150, 20 },
    { IDC_TEXT_MONITORING, 3, 29, 150, 20 },
    { IDC_TEXT_SYNC_LABEL, 3, 59, 90, 16 },
    { IDC_TEXT_SYNC, 98, 55, 71, 20 },
    { IDC_TEXT_DEVICE_LABEL, 3, 89, 90, 16 },
    { IDC_TEXT_DEVICE, 99, 86, 155, 20 },
    { IDC_TEXT_SEEK_HEADER, 3, 115, 150, 20 },
    { IDC_TEXT_FIRST_HEADER_LABEL, 23, 145, 75, 16 },
    { IDC_TEXT_FIRST_HEADER, 101, 140, 155, 23 },
    { IDC_TEXT_SECOND_HEADER_LABEL, 23, 172, 75, 16 },
    { IDC_TEXT_SECOND_HEADER, 101, 169, 155, 23 },
    { IDC_TEXT_DELIMITER_LABEL, 3, 211, 95, 16 },
    { IDC_TEXT_DELIMITER, 101, 206, 155, 23 },
    { IDC_TEXT_TIMEOUT_LABEL, 3, 239, 95, 16 },
    { IDC_TEXT_TIMEOUT, 101, 236, 92, 23 },
    { IDC_TEXT_TIMEOUT_SPIN, 192, 236, 16, 23 },
    { IDC_TEXT_LINES_LABEL, 3, 271, 95, 16 },
    { IDC_TEXT_LINES, 101, 267, 54, 23 },
    { IDC_TEXT_LINES_SPIN, 155, 267, 16, 23 },
};

// The recorder pages' pane keeps all of it inside its 159-pixel group: the
// switches, channel and device on the left, how a text is found on the right.
constexpr ControlPlace kGroupPlaces[] = {
    { IDC_TEXT_RECORDING, 14, 20, 150, 20 },
    { IDC_TEXT_MONITORING, 14, 45, 150, 20 },
    { IDC_TEXT_SYNC_LABEL, 14, 76, 90, 16 },
    { IDC_TEXT_SYNC, 109, 72, 71, 20 },
    { IDC_TEXT_DEVICE_LABEL, 14, 104, 90, 16 },
    { IDC_TEXT_DEVICE, 109, 100, 140, 20 },
    { IDC_TEXT_SEEK_HEADER, 14, 128, 150, 20 },
    { IDC_TEXT_FIRST_HEADER_LABEL, 268, 20, 95, 16 },
    { IDC_TEXT_FIRST_HEADER, 366, 16, 110, 23 },
    { IDC_TEXT_SECOND_HEADER_LABEL, 268, 47, 95, 16 },
    { IDC_TEXT_SECOND_HEADER, 366, 43, 110, 23 },
    { IDC_TEXT_DELIMITER_LABEL, 268, 74, 95, 16 },
    { IDC_TEXT_DELIMITER, 366, 70, 110, 23 },
    { IDC_TEXT_TIMEOUT_LABEL, 268, 101, 95, 16 },
    { IDC_TEXT_TIMEOUT, 366, 97, 92, 23 },
    { IDC_TEXT_TIMEOUT_SPIN, 458, 97, 16, 23 },
    { IDC_TEXT_LINES_LABEL, 268, 128, 95, 16 },
    { IDC_TEXT_LINES, 366, 124, 54, 23 },
    { IDC_TEXT_LINES_SPIN, 420, 124, 16, 23 },
};

// Zero-fills the field and then copies as much of the text as WholeCharsLength allows for size
// bytes.
void CopyText(char* field, size_t size, const CString& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, static_cast<LPCTSTR>(text), WholeCharsLength(text, size_t(text.GetLength()), size));
}

// The text stops at the first zero byte or after size bytes, whichever comes first.
CString FieldText(const char* field, size_t size)
{
    return CString(field, int(strnlen(field, size)));
}

void SetFlag(uint8_t* flags, uint8_t flag, bool on)
{
    *flags = uint8_t(on ? *flags | flag : *flags & ~flag);
}

} // namespace

BEGIN_MESSAGE_MAP(CTextInsertDlg, CDialog)
ON_BN_CLICKED(IDC_TEXT_RECORDING, OnEdited)
ON_BN_CLICKED(IDC_TEXT_MONITORING, OnEdited)
ON_BN_CLICKED(IDC_TEXT_SEEK_HEADER, OnSeekHeader)
ON_CBN_SELCHANGE(IDC_TEXT_SYNC, OnEdited)
ON_CBN_SELCHANGE(IDC_TEXT_DEVICE, OnDeviceChange)
ON_EN_CHANGE(IDC_TEXT_FIRST_HEADER, OnEdited)
ON_EN_CHANGE(IDC_TEXT_SECOND_HEADER, OnEdited)
ON_EN_CHANGE(IDC_TEXT_DELIMITER, OnEdited)
ON_EN_CHANGE(IDC_TEXT_TIMEOUT, OnEdited)
ON_EN_CHANGE(IDC_TEXT_LINES, OnEdited)
ON_NOTIFY(UDN_DELTAPOS, IDC_TEXT_TIMEOUT_SPIN, OnTimeoutSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_TEXT_LINES_SPIN, OnLinesSpin)
END_MESSAGE_MAP()

CTextInsertDlg::CTextInsertDlg(CWnd* pOwner, int nKind)
    : CDialog(IDD_TEXT_INSERT, pOwner)
    , m_nKind(nKind)
{
}

// Used by templates of derived dialogs, so m_nKind keeps its default.
CTextInsertDlg::CTextInsertDlg(UINT nIDTemplate, CWnd* pOwner)
    : CDialog(nIDTemplate, pOwner)
{
}

void CTextInsertDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TEXT_RECORDING, m_bRecording);
    DDX_Check(pDX, IDC_TEXT_MONITORING, m_bMonitoring);
    DDX_Check(pDX, IDC_TEXT_SEEK_HEADER, m_bSeekHeader);
    DDX_CBIndex(pDX, IDC_TEXT_SYNC, m_nSyncChannel);
    DDX_CBIndex(pDX, IDC_TEXT_DEVICE, m_nDevice);
    DDX_Text(pDX, IDC_TEXT_FIRST_HEADER, m_strHeader1);
    // A header longer than 64 characters makes UpdateData(TRUE) fail.
    DDV_MaxChars(pDX, m_strHeader1, kHeaderLength);
    DDX_Text(pDX, IDC_TEXT_SECOND_HEADER, m_strHeader2);
    DDV_MaxChars(pDX, m_strHeader2, kHeaderLength);
    DDX_Text(pDX, IDC_TEXT_DELIMITER, m_strDelimiter);
    DDV_MaxChars(pDX, m_strDelimiter, kDelimiterLength);
    DDX_Text(pDX, IDC_TEXT_TIMEOUT, m_nTimeout);
    // A timeout or line count outside 0 to 65535 fails validation, so ReadRecord and Spin stop.
    DDV_MinMaxInt(pDX, m_nTimeout, 0, kMaxNumber);
    DDX_Text(pDX, IDC_TEXT_LINES, m_nLines);
    DDV_MinMaxInt(pDX, m_nLines, 0, kMaxNumber);
}

BOOL CTextInsertDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* group = GetDlgItem(IDC_TEXT_GROUP)) {
        PlaceControls(this, kGroupPlaces);
        // The group is 495 px wide for kind 1 and 483 px for any other kind, and always 159 px
        // high.
        group->MoveWindow(0, 0, m_nKind == 1 ? 495 : 483, 159);
    } else {
        PlaceControls(this, kPlaces);
    }
    for (int spin : { IDC_TEXT_TIMEOUT_SPIN, IDC_TEXT_LINES_SPIN }) {
        // The range as the pane writes it: upper 65535, lower 0, in 16-bit fields.
        SendDlgItemMessage(spin, UDM_SETRANGE, 0, MAKELONG(WORD(kMaxNumber), 0));
    }
    static_cast<CEdit*>(GetDlgItem(IDC_TEXT_FIRST_HEADER))->LimitText(kHeaderLength);
    static_cast<CEdit*>(GetDlgItem(IDC_TEXT_SECOND_HEADER))->LimitText(kHeaderLength);
    static_cast<CEdit*>(GetDlgItem(IDC_TEXT_DELIMITER))->LimitText(kDelimiterLength);
    // From here on, control changes count as the user's edits.
    m_bLoading = false;
    return TRUE;
}

void CTextInsertDlg::FillSyncChannels(int count)
{
    FillSyncChannelList(static_cast<CComboBox*>(GetDlgItem(IDC_TEXT_SYNC)), count);
}

void CTextInsertDlg::FillDevices(int count, const char* const names[])
{
    auto* devices = static_cast<CComboBox*>(GetDlgItem(IDC_TEXT_DEVICE));
    if (!devices)
        return;
    devices->ResetContent();
    for (int i = 0; names && i < count; ++i)
        devices->AddString(names[i] ? names[i] : "");
}

void CTextInsertDlg::ShowRecord(const tagTextInsertSetting& s)
{
    m_bRecording = (s.byFlags & TEXT_RECORDING) != 0;
    m_bMonitoring = (s.byFlags & TEXT_MONITORING) != 0;
    m_bSeekHeader = (s.byFlags & TEXT_SEEK_HEADER) != 0;
    // List position 0 means no sync, and channel n is shown at position n + 1, so channel 2
    // appears at position 3.
    m_nSyncChannel = (s.byFlags & TEXT_SYNC) ? s.bySyncChannel + 1 : 0;
    m_nDevice = s.byDevice;
    m_strHeader1 = FieldText(s.szHeader1, sizeof s.szHeader1);
    m_strHeader2 = FieldText(s.szHeader2, sizeof s.szHeader2);
    // At most 9 delimiter bytes are read, whatever the field's size.
    m_strDelimiter = FieldText(s.szDelimiter, kDelimiterLength);
    m_nTimeout = s.wTimeout;
    m_nLines = s.wLines;
    // What the page hands in is no edit of the user's.
    m_bLoading = true;
    UpdateData(FALSE);
    m_bLoading = false;
    // ReadRecord compares against this snapshot to find the controls the user changed.
    m_Shown = ShownNow();
}

CTextInsertDlg::Shown CTextInsertDlg::ShownNow()
{
    Shown shown;
    shown.recording = int(IsDlgButtonChecked(IDC_TEXT_RECORDING));
    shown.monitoring = int(IsDlgButtonChecked(IDC_TEXT_MONITORING));
    shown.seekHeader = int(IsDlgButtonChecked(IDC_TEXT_SEEK_HEADER));
    // CB_GETCURSEL gives -1 when the list shows no entry.
    shown.syncChannel = int(SendDlgItemMessage(IDC_TEXT_SYNC, CB_GETCURSEL));
    shown.device = int(SendDlgItemMessage(IDC_TEXT_DEVICE, CB_GETCURSEL));
    GetDlgItemText(IDC_TEXT_FIRST_HEADER, shown.header1);
    GetDlgItemText(IDC_TEXT_SECOND_HEADER, shown.header2);
    GetDlgItemText(IDC_TEXT_DELIMITER, shown.delimiter);
    // The timeout and line count are compared as text, so retyping "10" as "010" counts as a
    // change.
    GetDlgItemText(IDC_TEXT_TIMEOUT, shown.timeout);
    GetDlgItemText(IDC_TEXT_LINES, shown.lines);
    return shown;
}

void CTextInsertDlg::SetTextSettings(tagTextInsertSetting setting)
{
    ShowRecord(setting);
    HeaderRule();
}

bool CTextInsertDlg::ReadRecord(tagTextInsertSetting* pOut, bool bWhole)
{
    // When validation fails, the function returns before writing anything to pOut.
    if (!UpdateData(TRUE))
        return false;
    const Shown now = ShownNow();
    // Example: if the user changes only the timeout from 10 to 20, only wTimeout is written and
    // the headers keep their bytes.
    const auto changed = [&](auto Shown::*field) { return bWhole || now.*field != m_Shown.*field; };
    tagTextInsertSetting& s = *pOut;
    if (bWhole) {
        // A whole record clears the reserved bytes and the flags, so only the flags shown as
        // ticked are set.
        std::memset(s.byReserved, 0, sizeof s.byReserved);
        s.byFlags = 0;
    }
    if (changed(&Shown::recording))
        SetFlag(&s.byFlags, TEXT_RECORDING, m_bRecording != 0);
    if (changed(&Shown::monitoring))
        SetFlag(&s.byFlags, TEXT_MONITORING, m_bMonitoring != 0);
    if (changed(&Shown::seekHeader))
        SetFlag(&s.byFlags, TEXT_SEEK_HEADER, m_bSeekHeader != 0);
    // A list that shows no entry gives none back.
    if (changed(&Shown::syncChannel) && (bWhole || m_nSyncChannel >= 0)) {
        SetFlag(&s.byFlags, TEXT_SYNC, m_nSyncChannel > 0);
        // A record with no sync stores SYNC_ALL, and position 3 stores channel 2.
        s.bySyncChannel = m_nSyncChannel > 0 ? uint8_t(m_nSyncChannel - 1) : SYNC_ALL;
    }
    // When no device is selected, the caller's byDevice stays unchanged.
    if (changed(&Shown::device) && m_nDevice >= 0)
        s.byDevice = uint8_t(m_nDevice);
    if (changed(&Shown::header1))
        CopyText(s.szHeader1, sizeof s.szHeader1, m_strHeader1);
    if (changed(&Shown::header2))
        CopyText(s.szHeader2, sizeof s.szHeader2, m_strHeader2);
    if (changed(&Shown::delimiter))
        CopyText(s.szDelimiter, sizeof s.szDelimiter, m_strDelimiter);
    if (changed(&Shown::timeout))
        s.wTimeout = uint16_t(m_nTimeout);
    if (changed(&Shown::lines))
        s.wLines = uint16_t(m_nLines);
    return true;
}

BOOL CTextInsertDlg::GetTextSettings(tagTextInsertSetting* pOut)
{
    // Starting from the caller's record lets unchanged fields keep its bytes. A null pOut reads
    // into a blank record and only validates.
    tagTextInsertSetting setting = pOut ? *pOut : tagTextInsertSetting {};
    if (!ReadRecord(&setting))
        return FALSE;
    if (pOut)
        *pOut = setting;
    return TRUE;
}

void CTextInsertDlg::HeaderRule()
{
    // The headers are enabled only while Seek header is ticked.
    const BOOL seek = IsDlgButtonChecked(IDC_TEXT_SEEK_HEADER) != 0;
    GetDlgItem(IDC_TEXT_FIRST_HEADER)->EnableWindow(seek);
    GetDlgItem(IDC_TEXT_SECOND_HEADER)->EnableWindow(seek);
}

void CTextInsertDlg::UpdateHeaderControls()
{
    const int device = int(SendDlgItemMessage(IDC_TEXT_DEVICE, CB_GETCURSEL));
    // The finding fields are enabled only for list position 0. When no device is selected (-1),
    // they are disabled.
    const BOOL first = device == 0;
    for (int id : kFindingControls)
        GetDlgItem(id)->EnableWindow(first);
    // HeaderRule runs after the enabling, so an unticked Seek header disables both headers again.
    if (first)
        HeaderRule();
}

void CTextInsertDlg::OnEdited()
{
    if (!m_bLoading)
        NotifyPageModified(this);
}

void CTextInsertDlg::OnSeekHeader()
{
    HeaderRule();
    NotifyPageModified(this);
}

void CTextInsertDlg::OnDeviceChange()
{
    UpdateHeaderControls();
    NotifyPageModified(this);
}

void CTextInsertDlg::Spin(int& value, int delta)
{
    // If the typed value fails validation, nothing changes and no notice is sent.
    if (!UpdateData(TRUE))
        return;
    // Example: a value of 5 with a delta of 1 becomes 4. A value of 0 with a delta of 1 stays at
    // 0.
    value = std::clamp(value - delta, 0, kMaxNumber);
    // The code's own rewrite of the field is silenced, and a single notice follows it.
    m_bLoading = true;
    UpdateData(FALSE);
    m_bLoading = false;
    NotifyPageModified(this);
}

void CTextInsertDlg::OnTimeoutSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    Spin(m_nTimeout, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 0;
}

void CTextInsertDlg::OnLinesSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    Spin(m_nLines, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 0;
}

CTextInsertDlg2::CTextInsertDlg2(CWnd* pParent)
    : CTextInsertDlg(IDD_TEXT_INSERT2, pParent)
{
}

BOOL CTextInsertDlg2::OnInitDialog()
{
    CTextInsertDlg::OnInitDialog();
    // This recorder chooses its text device itself.
    GetDlgItem(IDC_TEXT_DEVICE)->EnableWindow(FALSE);
    return TRUE;
}

void CTextInsertDlg2::SetTextSettings(tagTextInsertSetting setting)
{
    // m_Stored is both the base for reading back and the record that changes are compared against.
    m_Stored = setting;
    ShowRecord(setting);
    HeaderRule();
    UpdateHeaderControls();
    GetDlgItem(IDC_TEXT_DEVICE)->EnableWindow(FALSE);
}

BOOL CTextInsertDlg2::GetTextSettings(tagTextInsertSetting* pOut)
{
    tagTextInsertSetting setting = m_Stored;
    // The whole record is rebuilt from the controls, and the ShowRecord snapshot is not used.
    if (!ReadRecord(&setting, true))
        return FALSE;
    // The function returns FALSE both when nothing differs and when validation fails, and in the
    // failing case m_Stored is left untouched.
    const BOOL changed = std::memcmp(&setting, &m_Stored, sizeof setting) != 0;
    m_Stored = setting;
    if (pOut)
        *pOut = setting;
    return changed;
}
