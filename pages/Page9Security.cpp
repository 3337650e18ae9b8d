/*
 * Shows the device's address filter: a master switch, an allow or deny policy and ten address
 * ranges, each with a box and a start and end address control. ReadSettings must run before
 * ShowSettings, which does nothing after a failed read. ShowSettings fills the controls and seeds
 * the per-range copies that the poll and the write compare against. While the page is active, a 50
 * ms timer copies each changed start into its end. ValidateSettings checks only the ranges the
 * user changed. WriteGroup merges the page into the held record and, on success, makes the sent
 * record the new baseline.
 */
#include "pages/Page9Security.h"

#include "controls/ControlPlacement.h"
#include "device/CurrentDevice.h"
#include "device/DeviceFamily.h"
#include "dialogs/Ipv4Checks.h"
#include "platform/ui/DataExchange.h"

namespace
{

// Bits of the record's flags word: 0x80 turns the filter on, and 0x40 means the listed ranges are
// allowed (policy radio 0).
constexpr uint32_t kFilterOn = 0x80;
constexpr uint32_t kAllow = 0x40;
// Top y of each range's row; rows are about 23 px apart.
constexpr int kRowTops[CPage9Security::kRanges] = { 115, 138, 161, 185, 208, 231, 254, 277, 300, 323 };

// Each range owns three consecutive IDs: box, start and end. Range 2, for example, has its box at
// FIRST+6, its start at FIRST+7 and its end at FIRST+8.
int RangeCheckId(int range)
{
    return IDC_SECURITY_RANGE_FIRST + 3 * range;
}

constexpr ControlPlace kPlaces[] = {
    { IDC_SECURITY_FILTER_GROUP, 15, 15, 510, 350 },
    { IDC_SECURITY_FILTER, 30, 30, 100, 20 },
    { IDC_SECURITY_POLICY_GROUP, 30, 55, 478, 40 },
    { IDC_SECURITY_ALLOW, 170, 70, 70, 20 },
    { IDC_SECURITY_DENY, 320, 70, 70, 20 },
};

} // namespace

// The click range spans FIRST to FIRST+27, so start and end IDs also reach OnRangeClicked, which
// drops them. Each end field's ID is FIRST+2+3r.
BEGIN_MESSAGE_MAP(CPage9Security, CConfigPage)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_SECURITY_FILTER, OnFilterClicked)
ON_BN_CLICKED(IDC_SECURITY_ALLOW, OnEdited)
ON_BN_CLICKED(IDC_SECURITY_DENY, OnEdited)
ON_BN_CLICKED(IDC_SECURITY_KEY_ENABLE, OnKeyEnableClicked)
ON_EN_CHANGE(IDC_SECURITY_KEY, OnEdited)
ON_CONTROL_RANGE(BN_CLICKED, IDC_SECURITY_RANGE_FIRST,
    IDC_SECURITY_RANGE_FIRST + 3 * (CPage9Security::kRanges - 1), OnRangeClicked)
// The end fields mark the page changed; the start fields are left to the poll.
ON_NOTIFY(IPN_FIELDCHANGED, IDC_SECURITY_RANGE_FIRST + 2, OnEndFieldChanged)
ON_NOTIFY(IPN_FIELDCHANGED, IDC_SECURITY_RANGE_FIRST + 5, OnEndFieldChanged)
ON_NOTIFY(IPN_FIELDCHANGED, IDC_SECURITY_RANGE_FIRST + 8, OnEndFieldChanged)
ON_NOTIFY(IPN_FIELDCHANGED, IDC_SECURITY_RANGE_FIRST + 11, OnEndFieldChanged)
ON_NOTIFY(IPN_FIELDCHANGED, IDC_SECURITY_RANGE_FIRST + 14, OnEndFieldChanged)
ON_NOTIFY(IPN_FIELDCHANGED, IDC_SECURITY_RANGE_FIRST + 17, OnEndFieldChanged)
ON_NOTIFY(IPN_FIELDCHANGED, IDC_SECURITY_RANGE_FIRST + 20, OnEndFieldChanged)
ON_NOTIFY(IPN_FIELDCHANGED, IDC_SECURITY_RANGE_FIRST + 23, OnEndFieldChanged)
ON_NOTIFY(IPN_FIELDCHANGED, IDC_SECURITY_RANGE_FIRST + 26, OnEndFieldChanged)
ON_NOTIFY(IPN_FIELDCHANGED, IDC_SECURITY_RANGE_FIRST + 29, OnEndFieldChanged)
END_MESSAGE_MAP()

CPage9Security::CPage9Security()
    : CConfigPage(IDD_PAGE9_SECURITY, SLOT_Security)
{
}

void CPage9Security::DoDataExchange(CDataExchange* pDX)
{
    CConfigPage::DoDataExchange(pDX);
    for (int r = 0; r < kRanges; ++r) {
        // The address controls are attached here, so Start and End can be used only after the
        // first exchange.
        DDX_Control(pDX, RangeCheckId(r) + 1, Start(r));
        DDX_Control(pDX, RangeCheckId(r) + 2, End(r));
    }
    // The radio order sets m_nPolicy: 0 for allow, 1 for deny.
    DDX_Radio(pDX, IDC_SECURITY_ALLOW, m_nPolicy);
    DDX_Text(pDX, IDC_SECURITY_KEY, m_strKey);
}

BOOL CPage9Security::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    // The fixed controls are placed first, then the five controls of each row at that row's top.
    PlaceControls(this, kPlaces);
    for (int r = 0; r < kRanges; ++r) {
        const int y = kRowTops[r];
        const ControlPlace row[] = {
            { IDC_SECURITY_ROW_FIRST + r, r == 9 ? 35 : 40, y + 4, 20, 14 },
            { RangeCheckId(r), 65, y, 20, 20 },
            { RangeCheckId(r) + 1, 95, y, 185, 20 },
            { IDC_SECURITY_DASH_FIRST + r, 290, y + 5, 10, 14 },
            { RangeCheckId(r) + 2, 310, y, 185, 20 },
        };
        PlaceControls(this, row);
    }
    // A streaming server of the first firmware has no filter to set.
    if (g_CurrentDevice.dwFamily == DEVICE_FAMILY_STREAM_SERVER && m_pConfigView
        && m_pConfigView->FirmwareKind() == 0) {
        GetDlgItem(IDC_SECURITY_FILTER)->EnableWindow(FALSE);
        EnableFilterControls(FALSE);
    }
    return TRUE;
}

BOOL CPage9Security::OnSetActive()
{
    // Unlike OnInitDialog, each activation only sets the filter box by firmware kind and leaves
    // the other controls as they are.
    if (g_CurrentDevice.dwFamily == DEVICE_FAMILY_STREAM_SERVER && m_pConfigView) {
        GetDlgItem(IDC_SECURITY_FILTER)->EnableWindow(m_pConfigView->FirmwareKind() != 0);
    }
    const BOOL result = CConfigPage::OnSetActive();
    // A new timer is started on each activation. m_nTimer keeps the nonzero result so that
    // OnKillActive and OnDestroy can stop it.
    m_nTimer = SetTimer(kFollowTimer, kFollowPeriod);
    return result;
}

BOOL CPage9Security::OnKillActive()
{
    if (m_nTimer) {
        KillTimer(kFollowTimer);
        m_nTimer = 0;
    }
    return CConfigPage::OnKillActive();
}

void CPage9Security::OnDestroy()
{
    if (m_nTimer) {
        KillTimer(kFollowTimer);
        m_nTimer = 0;
    }
    CConfigPage::OnDestroy();
}

void CPage9Security::ReadSettings()
{
    CFG_SECURITY security;
    // Reading into a local keeps m_Security as previously held when the read fails. The page has a
    // single group, 0.
    m_bRead = ReadBlock(GET_SECURITY, &security);
    MarkGroupRead(0, m_bRead);
    if (m_bRead)
        m_Security = security;
}

void CPage9Security::ShowSettings()
{
    // A failed read changes no control.
    if (!m_bRead)
        return;
    for (int r = 0; r < kRanges; ++r) {
        const CFG_SECURITY::Range& range = m_Security.ranges[r];
        Start(r).SetAddress(range.dwStart);
        End(r).SetAddress(range.dwEnd);
        // Seeding the poll's copies with the shown addresses keeps the first tick from copying a
        // start into its end and marking the page changed.
        m_dwStart[r] = range.dwStart;
        m_dwEnd[r] = range.dwEnd;
        // Any other value leaves the box and its fields as they are.
        if (range.dwEnabled == 0 || range.dwEnabled == 1) {
            CheckDlgButton(RangeCheckId(r), range.dwEnabled);
            EnableRange(r, range.dwEnabled);
        }
        // Records the box as it now stands, whether the record set it or it was left unchanged.
        // WriteGroup then overwrites dwEnabled only when the user toggles the box.
        m_bShownEnabled[r] = IsDlgButtonChecked(RangeCheckId(r)) ? TRUE : FALSE;
    }
    // With kAllow set the policy is 0 (allow); otherwise it is 1 (deny).
    m_nPolicy = (m_Security.dwFlags & kAllow) ? 0 : 1;
    const BOOL filter = (m_Security.dwFlags & kFilterOn) != 0;
    CheckDlgButton(IDC_SECURITY_FILTER, filter);
    if (filter) {
        // The ranges keep the enabled state of their boxes.
        GetDlgItem(IDC_SECURITY_ALLOW)->EnableWindow(TRUE);
        GetDlgItem(IDC_SECURITY_DENY)->EnableWindow(TRUE);
    } else {
        // With the filter off, the policy radios, every box and every address field are disabled.
        EnableFilterControls(FALSE);
    }
}

void CPage9Security::EnableRange(int range, BOOL bEnable)
{
    Start(range).EnableWindow(bEnable);
    End(range).EnableWindow(bEnable);
}

void CPage9Security::EnableFilterControls(BOOL bFilter)
{
    GetDlgItem(IDC_SECURITY_ALLOW)->EnableWindow(bFilter);
    GetDlgItem(IDC_SECURITY_DENY)->EnableWindow(bFilter);
    for (int r = 0; r < kRanges; ++r) {
        GetDlgItem(RangeCheckId(r))->EnableWindow(bFilter);
        // The address fields are enabled only when the filter is on and the range's box is
        // checked.
        EnableRange(r, bFilter && IsDlgButtonChecked(RangeCheckId(r)));
    }
}

DWORD CPage9Security::AddressOf(CIPAddressCtrl& control)
{
    DWORD address = 0;
    control.GetAddress(address);
    return address;
}

void CPage9Security::OnTimer(UINT_PTR nIDEvent)
{
    // Other timer IDs go to the base class.
    if (nIDEvent != kFollowTimer) {
        CConfigPage::OnTimer(nIDEvent);
        return;
    }
    bool changed = false;
    for (int r = 0; r < kRanges; ++r) {
        const DWORD start = AddressOf(Start(r));
        if (start == m_dwStart[r])
            continue;
        m_dwStart[r] = start;
        End(r).SetAddress(start);
        changed = true;
    }
    if (changed)
        SetPageModified(TRUE);
}

void CPage9Security::OnFilterClicked()
{
    EnableFilterControls(IsDlgButtonChecked(IDC_SECURITY_FILTER));
    SetPageModified(TRUE);
}

void CPage9Security::OnRangeClicked(UINT nID)
{
    // FIRST+7 gives offset 7, a start field, which is ignored. FIRST+6 gives range 2.
    const int offset = int(nID) - IDC_SECURITY_RANGE_FIRST;
    if (offset % 3 != 0)
        return;
    const int range = offset / 3;
    EnableRange(range, IsDlgButtonChecked(nID));
    SetPageModified(TRUE);
}

void CPage9Security::OnKeyEnableClicked()
{
    // The key edit is enabled only while its box is checked.
    GetDlgItem(IDC_SECURITY_KEY)->EnableWindow(IsDlgButtonChecked(IDC_SECURITY_KEY_ENABLE));
    SetPageModified(TRUE);
}

void CPage9Security::OnEdited()
{
    SetPageModified(TRUE);
}

void CPage9Security::OnEndFieldChanged(NMHDR*, LRESULT* pResult)
{
    SetPageModified(TRUE);
    *pResult = 0;
}

BOOL CPage9Security::ValidateRanges()
{
    // With the filter off, no range is checked.
    if (!IsDlgButtonChecked(IDC_SECURITY_FILTER))
        return TRUE;
    for (int r = 0; r < kRanges; ++r) {
        // A range as the device holds it goes back as it is.
        if (!IsDlgButtonChecked(RangeCheckId(r)) || !RangeTouched(r))
            continue;
        DWORD start = 0, end = 0;
        // A failure in either address of the range stops validation at once.
        if (!CheckTypedAddress(this, RangeCheckId(r) + 1, IDS_IP_INVALID, &start)
            || !CheckTypedAddress(this, RangeCheckId(r) + 2, IDS_IP_INVALID, &end))
            return FALSE;
        if (start <= end)
            continue;
        CString name, message;
        // Range names are consecutive string IDs, one per range.
        name.LoadString(IDS_RANGE_FIRST + r);
        message.LoadString(IDS_RANGE_INVALID);
        AfxMessageBox(name + " " + message);
        Start(r).SetFocus();
        return FALSE;
    }
    return TRUE;
}

bool CPage9Security::RangeTouched(int range)
{
    // The comparison is against the record as read, not the poll's copies.
    const CFG_SECURITY::Range& held = m_Security.ranges[range];
    const BOOL enabled = IsDlgButtonChecked(RangeCheckId(range)) ? TRUE : FALSE;
    return enabled != m_bShownEnabled[range] || AddressOf(Start(range)) != held.dwStart
        || AddressOf(End(range)) != held.dwEnd;
}

ConfigResult CPage9Security::WriteGroup(int)
{
    // The leading words and the key are the device's: the page shows none
    // of them and sends them back as read.
    CFG_SECURITY security = m_Security;
    // Only the two bits the page shows are replaced. Held flags 0x41 with the filter checked and
    // deny chosen give (0x41 & ~0xC0) | 0x80 = 0x81.
    security.dwFlags = (m_Security.dwFlags & ~(kFilterOn | kAllow))
        | (IsDlgButtonChecked(IDC_SECURITY_FILTER) ? kFilterOn : 0) | (m_nPolicy == 0 ? kAllow : 0);
    for (int r = 0; r < kRanges; ++r) {
        CFG_SECURITY::Range& range = security.ranges[r];
        const BOOL enabled = IsDlgButtonChecked(RangeCheckId(r)) ? TRUE : FALSE;
        // A held dwEnabled of any value, including one outside 0 and 1, survives unless the user
        // toggled the box.
        if (enabled != m_bShownEnabled[r])
            range.dwEnabled = enabled ? 1 : 0;
        range.dwStart = AddressOf(Start(r));
        range.dwEnd = AddressOf(End(r));
    }
    const ConfigResult result = WriteBlock(SET_SECURITY, security);
    // After a successful write, the sent record and the current boxes become the baseline for
    // later touches and writes.
    if (result == CONFIG_DONE) {
        m_Security = security;
        for (int r = 0; r < kRanges; ++r)
            m_bShownEnabled[r] = IsDlgButtonChecked(RangeCheckId(r)) ? TRUE : FALSE;
    }
    return result;
}
