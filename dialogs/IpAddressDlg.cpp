#include "dialogs/IpAddressDlg.h"

#include "device/CurrentDevice.h"
#include "dialogs/Ipv4Checks.h"
#include "platform/base/Services.h"
#include "platform/msg/WndBase.h"
#include "platform/ui/DataExchange.h"

namespace
{

constexpr DWORD kCloseDelayMs = 1000;
constexpr DWORD kPaintStepMs = 20;

} // namespace

CIpAddressDlg::CIpAddressDlg(CWnd* pParent)
    : CDialog(IDD_IP_ADDRESS, pParent)
{
}

void CIpAddressDlg::SetValues(const CString& address, const CString& secondText)
{
    m_strAddress = address;
    m_strSecond = secondText;
}

BOOL CIpAddressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_IP_SECOND_TEXT, m_strSecond);
    SetDlgItemText(IDC_IP_ADDRESS, m_strAddress);
    return TRUE;
}

void CIpAddressDlg::OnOK()
{
    DWORD address = 0;
    if (!CheckTypedAddress(this, IDC_IP_ADDRESS, IDS_IP_INVALID, &address))
        return;
    // The device would take a broadcast or loopback address and be lost.
    if (!IsHostAddress(address, g_CurrentDevice.dwIpAddress)) {
        AfxMessageBox(IDS_IP_INVALID, MB_OK);
        GotoDlgCtrl(GetDlgItem(IDC_IP_ADDRESS));
        return;
    }
    CString text;
    GetDlgItemText(IDC_IP_ADDRESS, text);
    text.Trim();
    m_dwAddress = address;
    m_strAddress = text;
    GetDlgItemText(IDC_IP_SECOND_TEXT, m_strSecond);
    EndDialog(IDOK);
}

CIpChangeWaitDlg::CIpChangeWaitDlg(CWnd* pParent)
    : CDialog(IDD_IP_CHANGE_WAIT, pParent)
    , m_strMessage("IP Address is being changed.") // the template's text
{
}

void CIpChangeWaitDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WAIT_MESSAGE, m_strMessage);
}

BEGIN_MESSAGE_MAP(CIpChangeWaitDlg, CDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CIpChangeWaitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The line is centred in the box, across its whole width.
    CWnd* line = GetDlgItem(IDC_WAIT_MESSAGE);
    if (line) {
        CRect client, rect;
        GetClientRect(&client);
        line->GetWindowRect(&rect);
        ScreenToClient(&rect);
        const int left = client.Width() / 2 - rect.Width() / 2;
        const int top = client.Height() / 2 - rect.Height() / 2;
        line->MoveWindow(left, top, client.Width(), rect.Height());
    }
    return TRUE;
}

void CIpChangeWaitDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Its creators give the box another size than its template's: the line
    // goes with it, or its text would be centred on the template's width.
    CWnd* line = GetDlgItem(IDC_WAIT_MESSAGE);
    if (!line)
        return;
    CRect rect;
    line->GetWindowRect(&rect);
    line->MoveWindow(0, cy / 2 - rect.Height() / 2, cx, rect.Height());
}

void CIpChangeWaitDlg::SetMessage(const CString& text)
{
    m_strMessage = text;
    UpdateData(FALSE);
    // The box paints the text now: what follows may keep the thread busy.
    if (GetSafeHwnd())
        UpdateWindow();
}

void CIpChangeWaitDlg::SetMessageAndClose(const CString& text)
{
    SetMessage(text);
    // The text stays for a second; this box and the windows behind it go on
    // painting meanwhile.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kCloseDelayMs) {
        PumpWaitingMessages();
        Sleep(kPaintStepMs);
    }
    CDialog::OnOK();
}
