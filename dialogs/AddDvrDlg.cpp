/*
 * Probes one typed address with a unicast discovery request and builds the record the dialog
 * returns. OnStartProbe resolves the address, gives the view the awaited IP, sends the request and
 * arms TIMER_PROBE. OnTimer reports each unanswered try and resends until the third try times out.
 * The view delivers the reply to OnProbeReply, which stops the retries, keeps the reply in
 * m_record, shows its serial and MAC, and arms TIMER_PROBE_REPLIED to end the wait. m_bWaiting
 * pairs the single BeginWaitCursor and mouse capture with EndWait on every path, including OK and
 * Cancel.
 */
#include "dialogs/AddDvrDlg.h"

#include "codecs/ByteOrder.h"
#include "device/CurrentDevice.h"
#include "device/DeviceHelpers.h"
#include "dialogs/Ipv4Checks.h"
#include "dialogs/PortAssignDlg.h"
#include "link/HostName.h"
#include "platform/ui/DataExchange.h"
#include "resources/setup/Resource.h"

#include <cstring>

namespace
{

// How long each try waits for a reply before OnTimer reports it and resends.
constexpr UINT kTryMs = 3000;
// How long the wait cursor and capture stay after a reply has arrived.
constexpr UINT kRepliedMs = 2000;

} // namespace

BEGIN_MESSAGE_MAP(CAddDvrDlg, CDialog)
ON_EN_CHANGE(IDC_DVR_ADDRESS, OnChangeAddress)
ON_BN_CLICKED(IDC_START_PROBE, OnStartProbe)
ON_BN_CLICKED(IDC_DVR_ADVANCED, OnAdvanced)
ON_WM_TIMER()
END_MESSAGE_MAP()

CAddDvrDlg::CAddDvrDlg(CWnd* pParent)
    : CDialog(IDD_ADD_DVR, pParent)
{
}

uint32_t CAddDvrDlg::Family() const
{
    // The family of the globally current device picks the DVR or camera wording of the title and
    // messages.
    return g_CurrentDevice.dwFamily;
}

void CAddDvrDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DVR_ADDRESS, m_strAddress);
    DDV_MaxChars(pDX, m_strAddress, 127);
    DDX_Text(pDX, IDC_PROBE_STATUS, m_strStatus);
    DDX_Radio(pDX, IDC_DVR_MODE_NORMAL, m_nPortMode);
}

BOOL CAddDvrDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Registering the dialog lets the view deliver the awaited reply to OnProbeReply.
    if (m_pView)
        m_pView->SetOpenAddDvrDlg(this);
    // Probe and Add stay disabled until an address is typed; OnChangeAddress then enables Probe.
    GetDlgItem(IDC_START_PROBE)->EnableWindow(FALSE);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    if (Family() == DEVICE_FAMILY_DVR)
        SetWindowText(LoadText(IDS_ADD_NEW_DVR));
    // The ports are reset to their defaults each time the dialog opens.
    m_nMonitorPort = 8001;
    m_nPlaybackPort = 8105;
    m_nFirewallPort = 80;
    return TRUE;
}

void CAddDvrDlg::OnChangeAddress()
{
    GetDlgItem(IDC_START_PROBE)->EnableWindow(TRUE);
    // Any edit of the address disables Add again until Probe is run for the new address.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
}

void CAddDvrDlg::EndWait()
{
    // The guard makes EndWait safe to call more than once, so the single BeginWaitCursor is ended
    // only once.
    if (!m_bWaiting)
        return;
    m_bWaiting = FALSE;
    EndWaitCursor();
    if (CWnd::GetCapture() == this)
        ReleaseCapture();
}

void CAddDvrDlg::SendFailed()
{
    // Add stays enabled after a failed send, so the record can still be built from the address.
    m_strStatus = "Fail to probing!";
    GetDlgItem(IDC_START_PROBE)->EnableWindow(FALSE);
    GetDlgItem(IDOK)->EnableWindow(TRUE);
    UpdateData(FALSE);
    EndWait();
}

bool CAddDvrDlg::CheckAddress()
{
    CString text;
    GetDlgItemText(IDC_DVR_ADDRESS, text);
    // A name goes to the resolver; dotted digits must be a whole address.
    if (HasLetter(text))
        return true;
    // The parsed address is not used here; only the verdict on the typed text counts.
    DWORD address = 0;
    return CheckTypedAddress(this, IDC_DVR_ADDRESS, IDS_IP_INVALID, &address);
}

void CAddDvrDlg::OnStartProbe()
{
    if (!CheckAddress())
        return;
    // Capture is held for the whole probe and released by EndWait.
    SetCapture();
    if (!m_bWaiting)
        BeginWaitCursor(); // ended once, by EndWait, however the probe ends
    m_bWaiting = TRUE;
    UpdateData(TRUE);
    m_strStatus.Empty();
    m_dwAwaited = 0;
    UpdateData(FALSE);
    GetDlgItem(IDC_START_PROBE)->EnableWindow(FALSE);
    m_nTry = 1;
    m_bReplied = FALSE;
    char resolved[128] = {};
    // A nonzero result means the name did not resolve. Unlike a failed send, Add is disabled too,
    // because the address itself is unusable.
    if (ResolveHostName(m_strAddress, resolved) != 0) {
        GetDlgItem(IDC_START_PROBE)->EnableWindow(FALSE);
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        m_strStatus = "Fail to probing! Check your address.";
        UpdateData(FALSE);
        EndWait();
        return;
    }
    // The awaited address is set before the request goes out, so a fast reply can already be
    // delivered to this dialog.
    if (m_pView)
        m_pView->SetAwaitedAddress(ParseIpAddress(resolved));
    // Having no view counts as a failed send.
    if (!m_pView || !m_pView->ReqUniQuestMsg(resolved)) {
        SendFailed();
        return;
    }
    SetTimer(TIMER_PROBE, kTryMs);
}

void CAddDvrDlg::OnTimer(UINT_PTR nIDEvent)
{
    // This timer only ends the wait that OnProbeReply left running.
    if (nIDEvent == TIMER_PROBE_REPLIED) {
        KillTimer(TIMER_PROBE_REPLIED);
        EndWait();
        return;
    }
    // A probe timer that fires after the reply is ignored.
    if (nIDEvent != TIMER_PROBE || m_bReplied)
        return;
    const CString failed = LoadText(Family() == DEVICE_FAMILY_DVR ? IDS_DVR_PROBE_FAILED : IDS_PROBE_FAILED);
    // The try texts are read from consecutive string IDs, starting at IDS_FIRST_TRY, for tries 1
    // to 3.
    const CString tryText = LoadText(IDS_FIRST_TRY + UINT(m_nTry - 1));
    // The first failure replaces the status text; each later one adds a line.
    if (m_nTry == 1)
        m_strStatus.Format(" %s $ %s", tryText.GetString(), failed.GetString());
    else
        m_strStatus.AppendFormat("\r\n %s $ %s", tryText.GetString(), failed.GetString());
    UpdateData(FALSE);
    KillTimer(TIMER_PROBE);
    ++m_nTry;
    char resolved[128] = {};
    // The address is resolved again before each resend.
    const bool resolvedOk = ResolveHostName(m_strAddress, resolved) == 0;
    // The request goes out at 0 s, 3 s and 6 s, and the timeout at 9 s raises m_nTry to 4. The
    // dialog then stops, clears the awaited address and enables Add.
    if (m_nTry == 4) {
        if (m_pView)
            m_pView->SetAwaitedAddress(0);
        GetDlgItem(IDC_START_PROBE)->EnableWindow(FALSE);
        GetDlgItem(IDOK)->EnableWindow(TRUE);
        EndWait();
        return;
    }
    if (!resolvedOk || !m_pView || !m_pView->ReqUniQuestMsg(resolved)) {
        SendFailed();
        return;
    }
    SetTimer(TIMER_PROBE, kTryMs);
}

void CAddDvrDlg::OnProbeReply(const RES_DISCOVER_OVEL& reply)
{
    // m_bReplied makes later probe timers do nothing, and it tells OnOK to keep the reply.
    m_bReplied = TRUE;
    KillTimer(TIMER_PROBE);
    if (m_pView) {
        // The awaited address is kept in m_dwAwaited before the view's copy is cleared.
        m_dwAwaited = m_pView->GetAwaitedAddress();
        m_pView->SetAwaitedAddress(0);
    }
    SetTimer(TIMER_PROBE_REPLIED, kRepliedMs);
    m_record = reply;
    // A reply that carries a port switches to Firewall mode with that port.
    if (m_record.port != 0) {
        m_nPortMode = 1;
        m_nFirewallPort = m_record.port;
    }
    const bool dvr = Family() == DEVICE_FAMILY_DVR;
    // A reply after the last timeout, when m_nTry is 4, is shown as the third try.
    const int shownTry = m_nTry >= 1 && m_nTry <= 3 ? m_nTry : 3;
    m_strStatus.Format(" %s $ %s", LoadText(IDS_FIRST_TRY + UINT(shownTry - 1)).GetString(),
        LoadText(dvr ? IDS_DVR_PROBE_OK : IDS_PROBE_OK).GetString());
    m_strStatus += "\r\n ";
    m_strStatus += dvr ? "\r\n << DVR Information >>" : "\r\n << Cam Information >>";
    char serial[25] = {};
    std::memcpy(serial, m_record.serial, sizeof(m_record.serial));
    m_strStatus += LoadText(IDS_SERIAL_LINE);
    m_strStatus.AppendFormat(" %s", serial);
    m_strStatus += LoadText(IDS_MAC_LINE);
    // The MAC bytes are shown as six two-digit hex fields.
    m_strStatus.AppendFormat(" %02x:%02x:%02x:%02x:%02x:%02x", m_record.mac[0], m_record.mac[1],
        m_record.mac[2], m_record.mac[3], m_record.mac[4], m_record.mac[5]);
    UpdateData(FALSE);
    GetDlgItem(IDC_START_PROBE)->EnableWindow(FALSE);
    GetDlgItem(IDOK)->EnableWindow(TRUE);
}

void CAddDvrDlg::OnAdvanced()
{
    UpdateData(TRUE);
    // The fields are read first, so the ports dialog starts from the current mode and ports and
    // may change all four values.
    EditAssignedPorts(this, m_nPortMode, m_nFirewallPort, m_nMonitorPort, m_nPlaybackPort);
}

void CAddDvrDlg::OnOK()
{
    if (!UpdateData(TRUE) || !CheckAddress())
        return;
    // Without a reply, the record holds only the typed IP and a fixed title.
    if (!m_bReplied) {
        std::memset(&m_record, 0, sizeof(m_record));
        m_record.ipAddress = ParseIpAddress(m_strAddress);
        CopyField(m_record.title, "Welcome to Quillomaranth");
    }
    // Normal mode always uses port 8405; Firewall mode uses the firewall port.
    m_record.port = m_nPortMode == 1 ? m_nFirewallPort : 8405;
    // Both timers are killed so that neither fires once the dialog has ended.
    KillTimer(TIMER_PROBE);
    KillTimer(TIMER_PROBE_REPLIED);
    EndWait();
    EndDialog(IDOK);
}

void CAddDvrDlg::OnCancel()
{
    KillTimer(TIMER_PROBE);
    KillTimer(TIMER_PROBE_REPLIED);
    EndWait();
    CDialog::OnCancel();
}
