/*
 * Dialogs that edit the ports a device listens on: monitor and playback, plus a transparent port
 * in CNormalPortExDlg. The current device's family picks the labels, the defaults and the highest
 * port allowed. OK stays disabled until an edit or Default. It then runs the data exchange, the
 * family's range check and a check that no two ports match before the dialog ends.
 */
#include "dialogs/NormalPortDlg.h"

#include "device/CurrentDevice.h"
#include "platform/ui/DataExchange.h"

namespace
{

constexpr int kPortMax = 65535;
// A streaming server takes ports up to 32767 only.
constexpr int kStreamServerPortMax = 32767;

bool IsPort(int port, int max)
{
    return port >= 1 && port <= max;
}

// Families 0, 1, 3 and 4 use monitor and playback ports.
bool UsesMonitorPorts(uint32_t family)
{
    // This covers any family up to DEVICE_FAMILY_DVR except the streaming server.
    return family <= DEVICE_FAMILY_DVR && family != DEVICE_FAMILY_STREAM_SERVER;
}

} // namespace

BEGIN_MESSAGE_MAP(CNormalPortDlg, CDialog)
ON_EN_CHANGE(IDC_NORMAL_PLAYBACK_PORT, OnPortChange)
ON_EN_CHANGE(IDC_NORMAL_MONITOR_PORT, OnPortChange)
ON_EN_CHANGE(IDC_TRANSPARENT_PORT, OnPortChange)
ON_BN_CLICKED(IDC_PORT_DEFAULT, OnButtonDefault)
END_MESSAGE_MAP()

CNormalPortDlg::CNormalPortDlg(CWnd* pParent)
    : CDialog(IDD_NORMAL_PORT, pParent)
{
}

CNormalPortDlg::CNormalPortDlg(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent)
{
}

void CNormalPortDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NORMAL_MONITOR_PORT, m_nMonitorPort);
    // The exchange allows 1 to 65535 for every family; the streaming server's lower cap is applied
    // later, in CheckPorts.
    DDV_MinMaxInt(pDX, m_nMonitorPort, 1, kPortMax);
    DDX_Text(pDX, IDC_NORMAL_PLAYBACK_PORT, m_nPlaybackPort);
    DDV_MinMaxInt(pDX, m_nPlaybackPort, 1, kPortMax);
}

BOOL CNormalPortDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const uint32_t family = g_CurrentDevice.dwFamily;
    CString monitor, playback;
    if (UsesMonitorPorts(family)) {
        monitor.LoadString(IDS_MONITOR_PORT_LABEL);
        playback.LoadString(IDS_PLAYBACK_PORT_LABEL);
    } else if (family == DEVICE_FAMILY_STREAM_SERVER) {
        monitor.LoadString(IDS_HTTP_LABEL);
        playback.LoadString(IDS_STREAMING_SERVER_LABEL);
    }
    // A family of neither kind keeps the template's labels.
    if (!monitor.IsEmpty())
        SetDlgItemText(IDC_MONITOR_PORT_LABEL, monitor);
    if (!playback.IsEmpty())
        SetDlgItemText(IDC_PLAYBACK_PORT_LABEL, playback);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    return TRUE;
}

void CNormalPortDlg::EnableOk()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}

void CNormalPortDlg::OnPortChange()
{
    EnableOk();
}

void CNormalPortDlg::OnButtonDefault()
{
    const uint32_t family = g_CurrentDevice.dwFamily;
    // A family of neither kind keeps its ports, but they are still shown again and OK is still
    // enabled.
    if (UsesMonitorPorts(family)) {
        m_nMonitorPort = 8001;
        m_nPlaybackPort = 8105;
    } else if (family == DEVICE_FAMILY_STREAM_SERVER) {
        m_nMonitorPort = 80;
        m_nPlaybackPort = 554;
    }
    UpdateData(FALSE);
    EnableOk();
}

bool CNormalPortDlg::RefusePort(int nIDC, UINT message)
{
    AfxMessageBox(message);
    if (CWnd* edit = GetDlgItem(nIDC)) {
        edit->SetFocus();
        // The whole text is selected, so the next keys replace it.
        edit->SendMessage(EM_SETSEL, 0, -1);
        edit->SendMessage(EM_SCROLLCARET);
    }
    // This always returns false, so a check can return the call directly.
    return false;
}

bool CNormalPortDlg::CheckPorts()
{
    const bool server = g_CurrentDevice.dwFamily == DEVICE_FAMILY_STREAM_SERVER;
    // For the streaming server, 40000 is refused with the HTTP or streaming message; for other
    // families anything up to 65535 passes.
    const int max = server ? kStreamServerPortMax : kPortMax;
    if (!IsPort(m_nMonitorPort, max))
        return RefusePort(IDC_NORMAL_MONITOR_PORT, server ? IDS_HTTP_PORT_INVALID : IDS_MONITOR_PORT_INVALID);
    if (!IsPort(m_nPlaybackPort, max))
        return RefusePort(
            IDC_NORMAL_PLAYBACK_PORT, server ? IDS_STREAMING_PORT_INVALID : IDS_PLAYBACK_PORT_INVALID);
    return true;
}

void CNormalPortDlg::OnOK()
{
    // A failed exchange has already shown its own message.
    if (!UpdateData(TRUE) || !CheckPorts())
        return;
    if (m_nMonitorPort == m_nPlaybackPort) {
        AfxMessageBox(IDS_PORTS_EQUAL);
        return;
    }
    EndDialog(IDOK);
}

CNormalPortExDlg::CNormalPortExDlg(CWnd* pParent)
    : CNormalPortDlg(IDD_NORMAL_PORT_EX, pParent)
{
}

void CNormalPortExDlg::DoDataExchange(CDataExchange* pDX)
{
    CNormalPortDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TRANSPARENT_PORT, m_nTransparentPort);
    DDV_MinMaxInt(pDX, m_nTransparentPort, 1, kPortMax);
}

void CNormalPortExDlg::OnButtonDefault()
{
    // Only the transparent port is set here; the base call sets the other two and refreshes the
    // controls.
    if (UsesMonitorPorts(g_CurrentDevice.dwFamily))
        m_nTransparentPort = 7119;
    CNormalPortDlg::OnButtonDefault();
}

void CNormalPortExDlg::OnOK()
{
    if (!UpdateData(TRUE) || !CheckPorts())
        return;
    // The transparent port is held to 65535 for every family.
    if (!IsPort(m_nTransparentPort, kPortMax)) {
        RefusePort(IDC_TRANSPARENT_PORT, IDS_TRANSPARENT_PORT_INVALID);
        return;
    }
    // Every pair is compared: 8001, 8105 and 8001 is refused.
    if (m_nMonitorPort == m_nPlaybackPort || m_nMonitorPort == m_nTransparentPort
        || m_nPlaybackPort == m_nTransparentPort) {
        AfxMessageBox(IDS_SOME_PORTS_EQUAL);
        return;
    }
    EndDialog(IDOK);
}
