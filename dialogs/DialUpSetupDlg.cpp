/*
 * Edits one dial-up setting in a page pane: user, password, number, prefix digit, script switch,
 * disconnect time, address and a script grid of steps with arguments. SetDialUp keeps the whole
 * record in m_Stored, spreads its fields over the members and shows them through Refresh once the
 * window exists. GetDialUp checks the controls with UpdateData, builds a new record from m_Stored,
 * the members and the grid, and tells whether any byte changed. Every edit, spin, address or grid
 * edit calls NotifyPage. Grid row r stands for byStep and szArgument index r - 1.
 */
#include "dialogs/DialUpSetupDlg.h"

#include "dialogs/Ipv4Checks.h"
#include "dialogs/TextField.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/setup/Resource.h"

#include <iterator>

namespace
{

// A step's stored kind is its index in this list, both in the grid's choices and in the
// conversions both ways, so reordering it changes what stored kinds mean.
constexpr const char* kSteps[]
    = { "End", "Wait For", "Wait Prompt For", "Send", "Send CR", "Send ID", "Send Password", "Delay" };
// The grid is created with this ID, and the message map routes its begin-edit notice by it.
constexpr int kGridId = 305;
// The byPrefix value for no prefix digit, shown as the list's entry 0.
constexpr BYTE kNoPrefix = 255;

} // namespace

BEGIN_MESSAGE_MAP(CDialUpSetupDlg, CPagePane)
ON_EN_CHANGE(IDC_NET_XDSL_PASSWORD, OnChanged)
ON_EN_CHANGE(IDC_NET_XDSL_USER, OnChanged)
ON_EN_CHANGE(IDC_DIAL_NUMBER, OnChanged)
ON_EN_CHANGE(IDC_DIAL_DISCONNECT, OnChanged)
ON_CBN_SELCHANGE(IDC_DIAL_PREFIX, OnChanged)
ON_CBN_SELCHANGE(IDC_DIAL_SCRIPT, OnChanged)
ON_NOTIFY(IPN_FIELDCHANGED, IDC_DIAL_ADDRESS, OnAddressChanged)
ON_NOTIFY(UDN_DELTAPOS, IDC_DIAL_SPIN, OnDisconnectSpin)
ON_NOTIFY(GVN_BEGINLABELEDIT, kGridId, OnGridEdit)
END_MESSAGE_MAP()

CDialUpSetupDlg::CDialUpSetupDlg(CWnd* pParent)
    : CPagePane(IDD_DIALUP_SETUP, pParent)
{
}

// Gives null for a kind outside the list; for example, kind 8 gives null.
const char* CDialUpSetupDlg::StepText(int kind)
{
    return kind >= 0 && kind < int(std::size(kSteps)) ? kSteps[kind] : nullptr;
}

// Text the list does not have gives kind 0, the same as "End".
BYTE CDialUpSetupDlg::StepKind(const CString& text)
{
    for (int i = 0; i < int(std::size(kSteps)); ++i)
        if (text == kSteps[i])
            return BYTE(i);
    return 0;
}

BOOL CDialUpSetupDlg::OnInitDialog()
{
    CPagePane::OnInitDialog();
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_DIAL_SPIN))) {
        spin->SetBuddy(GetDlgItem(IDC_DIAL_DISCONNECT));
        // Lower 0, upper 0xFFFF as the 16-bit form takes it: a reversed range.
        spin->SetRange(0, short(-1));
    }
    // Entry 0 is "None" and the digits follow at 1 to 10, so a digit d is entry d + 1.
    if (auto* prefix = static_cast<CComboBox*>(GetDlgItem(IDC_DIAL_PREFIX))) {
        prefix->AddString("None");
        for (char digit = '0'; digit <= '9'; ++digit)
            prefix->AddString(CString(digit));
    }
    // Entry 0 and entry 1 match byScript 0 and 1.
    if (auto* script = static_cast<CComboBox*>(GetDlgItem(IDC_DIAL_SCRIPT))) {
        script->AddString("Disable");
        script->AddString("Enable");
    }
    // The typing limits are the same counts DoDataExchange checks with DDV_MaxChars.
    SendDlgItemMessage(IDC_NET_XDSL_USER, EM_LIMITTEXT, 127);
    SendDlgItemMessage(IDC_NET_XDSL_PASSWORD, EM_LIMITTEXT, 63);
    SendDlgItemMessage(IDC_DIAL_NUMBER, EM_LIMITTEXT, 31);

    // Row 0 holds the headers and column 0 the row numbers, both fixed; column 1 holds the step
    // and column 2 its argument.
    m_Grid.Create(CRect(5, 233, 465, 411), this, kGridId);
    m_Grid.EnableScrollBars(FALSE, TRUE);
    m_Grid.SetRowCount(kDialUpScriptRows + 1);
    m_Grid.SetColumnCount(3);
    m_Grid.SetFixedRowCount(1);
    m_Grid.SetFixedColumnCount(1);
    const UINT headers[3] = { IDS_DIAL_COLUMN_INDEX, IDS_DIAL_COLUMN_COMMAND, IDS_DIAL_COLUMN_ARGUMENT };
    for (int col = 0; col < 3; ++col) {
        CString text;
        text.LoadString(headers[col]);
        m_Grid.SetItemText(0, col, text);
        m_Grid.SetItemFormat(0, col, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    for (int row = 1; row <= kDialUpScriptRows; ++row) {
        CString text;
        text.Format("%d", row);
        m_Grid.SetItemText(row, 0, text);
        m_Grid.SetItemFormat(row, 0, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    m_Grid.SetColumnOptions(1, const_cast<const char**>(kSteps), int(std::size(kSteps)));
    m_Grid.SetColumnWidth(0, 50);
    m_Grid.SetColumnWidth(1, 110);
    m_Grid.SetColumnWidth(2, 298);
    // Shows what SetDialUp may have stored before the window existed.
    Refresh();
    return TRUE;
}

// The address is checked through a local copy, so the exchange never writes it into m_Stored;
// GetDialUp reads it from the control.
void CDialUpSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CPagePane::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NET_XDSL_USER, m_strUser);
    DDV_MaxChars(pDX, m_strUser, 127);
    DDX_Text(pDX, IDC_NET_XDSL_PASSWORD, m_strPassword);
    DDV_MaxChars(pDX, m_strPassword, 63);
    DDX_Text(pDX, IDC_DIAL_NUMBER, m_strNumber);
    DDV_MaxChars(pDX, m_strNumber, 31);
    DDX_CBIndex(pDX, IDC_DIAL_PREFIX, m_nPrefix);
    DDX_CBIndex(pDX, IDC_DIAL_SCRIPT, m_nScript);
    DDX_Text(pDX, IDC_DIAL_DISCONNECT, m_nDisconnect);
    // The disconnect time goes into the 16-bit wDisconnect.
    DDV_MinMaxUInt(pDX, m_nDisconnect, 0, 65535);
    // The address as typed, refused rather than wrapped or read as 0.
    DWORD address = m_Stored.dwAddress;
    DDX_TypedAddress(pDX, IDC_DIAL_ADDRESS, address);
}

void CDialUpSetupDlg::SetDialUp(tagDialUpSetting setting)
{
    m_Stored = setting;
    m_strUser = TextOfField(setting.szUser, sizeof setting.szUser);
    m_strPassword = TextOfField(setting.szPassword, sizeof setting.szPassword);
    m_strNumber = TextOfField(setting.szNumber, sizeof setting.szNumber);
    // For example, byPrefix 255 gives entry 0, 3 gives entry 4, and 12 gives -1, no selection;
    // GetDialUp then keeps the stored byte.
    m_nPrefix = setting.byPrefix == kNoPrefix ? 0 : setting.byPrefix <= 9 ? setting.byPrefix + 1 : -1;
    m_nDisconnect = setting.wDisconnect;
    // A byScript above 1 shows no selection and is kept as stored.
    m_nScript = setting.byScript <= 1 ? setting.byScript : -1;
    // Without a window, OnInitDialog's Refresh shows the values later.
    if (GetSafeHwnd())
        Refresh();
}

void CDialUpSetupDlg::Refresh()
{
    ShowIpv4Address(this, IDC_DIAL_ADDRESS, m_Stored.dwAddress);
    for (int row = 1; row <= kDialUpScriptRows; ++row) {
        // A kind the list does not have leaves the cell as it was.
        if (const char* step = StepText(m_Stored.byStep[row - 1]))
            m_Grid.SetItemText(row, 1, step);
        m_Grid.SetItemText(row, 2, TextOfField(m_Stored.szArgument[row - 1], kDialUpArgumentSize));
        m_Grid.SetItemFormat(row, 1, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        m_Grid.SetItemFormat(row, 2, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // UpdateData(FALSE) then pushes the members into the controls.
    m_Grid.ResetScrollBars();
    UpdateData(FALSE);
}

void CDialUpSetupDlg::OnAddressChanged(NMHDR*, LRESULT* pResult)
{
    NotifyPage();
    *pResult = 0;
}

// Returning 1 keeps the spin from moving the value on its own, so only the value written here
// shows. For example, 10 with the up arrow (delta -1) gives 11, and 0 with the down arrow (delta
// +1) gives -1, which becomes 65535. Text that is not a number counts as 0.
void CDialUpSetupDlg::OnDisconnectSpin(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* step = reinterpret_cast<NMUPDOWN*>(pNotify);
    BOOL number = FALSE;
    const long typed = long(GetDlgItemInt(IDC_DIAL_DISCONNECT, &number, FALSE));
    // The reversed range: up arrives as -1, so subtracting counts up; below 0
    // (and anything above the field) is its top.
    long value = (number ? typed : 0) - step->iDelta;
    if (value < 0 || value > 65535)
        value = 65535;
    m_nDisconnect = UINT(value);
    SetDlgItemInt(IDC_DIAL_DISCONNECT, m_nDisconnect, FALSE);
    NotifyPage();
    *pResult = 1;
}

void CDialUpSetupDlg::OnGridEdit(NMHDR*, LRESULT* pResult)
{
    NotifyPage();
    *pResult = 0;
}

// Gives false both when the controls fail their checks, leaving *pSetting untouched, and when
// nothing differs from m_Stored.
bool CDialUpSetupDlg::GetDialUp(tagDialUpSetting* pSetting)
{
    if (GetSafeHwnd() && !UpdateData(TRUE))
        return false;
    tagDialUpSetting setting = m_Stored;
    CopyTextField(setting.szUser, sizeof setting.szUser, m_strUser.GetString());
    CopyTextField(setting.szPassword, sizeof setting.szPassword, m_strPassword.GetString());
    setting.dwAddress = Ipv4AddressOf(this, IDC_DIAL_ADDRESS);
    CopyTextField(setting.szNumber, sizeof setting.szNumber, m_strNumber.GetString());
    // A prefix or script of -1 (no selection) keeps the stored byte.
    if (m_nPrefix >= 0)
        setting.byPrefix = m_nPrefix == 0 ? kNoPrefix : BYTE(m_nPrefix - 1);
    setting.wDisconnect = uint16_t(m_nDisconnect);
    if (m_nScript >= 0)
        setting.byScript = BYTE(m_nScript);
    // Without a grid window, the steps and arguments stay as stored.
    for (int row = 1; row <= kDialUpScriptRows && m_Grid.GetSafeHwnd(); ++row) {
        setting.byStep[row - 1] = StepKind(m_Grid.GetItemText(row, 1));
        // The field keeps 63 characters and its terminator; a longer
        // argument is cut there and the next row's field stays as it is.
        const CString argument = m_Grid.GetItemText(row, 2);
        CopyTextField(setting.szArgument[row - 1], kDialUpArgumentSize,
            std::string(argument.GetString()).substr(0, kDialUpArgumentSize - 1).c_str());
    }
    // The compare covers the whole record. m_Stored then takes the new record, so the next call
    // compares against it.
    const bool changed = std::memcmp(&setting, &m_Stored, sizeof setting) != 0;
    *pSetting = setting;
    m_Stored = setting;
    return changed;
}
