/*
 * A modal wait shown while a device reboots. On opening it registers with the host as waiter for
 * the address, disconnects and sends a first query. After a quiet delay it polls, and a give-up
 * timer bounds the wait. Both endings return IDOK, so the caller tells them apart by m_bReturned.
 * SetDeviceAddress must come before opening.
 */
#include "pages/RebootWaitDlg.h"

#include "device/CurrentDevice.h"
#include "device/DeviceFamily.h"
#include "device/DeviceHelpers.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ResourceModule.h"

BEGIN_MESSAGE_MAP(CRebootWaitDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CRebootWaitDlg::CRebootWaitDlg(CWnd* pParent)
    : CDialog(IDD_REBOOT_WAIT, pParent)
{
}

CRebootWaitDlg::~CRebootWaitDlg()
{
    // Never leave the view pointing at a box that is gone.
    if (m_bRegistered && m_pHost)
        m_pHost->SetRebootWaiter(nullptr, 0);
}

void CRebootWaitDlg::SetDeviceAddress(DWORD address)
{
    m_dwAddress = address;
    // The text form is what each query sends.
    m_strAddress = FormatIpAddress(address).c_str();
}

void CRebootWaitDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_REBOOT_MESSAGE, m_strMessage);
}

BOOL CRebootWaitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bReturned = FALSE;
    if (m_pHost) {
        m_pHost->SetRebootWaiter(this, m_dwAddress);
        m_bRegistered = true;
        m_pHost->DisconnectCurrentDevice();
        m_pHost->ReqUniQuestMsg(m_strAddress);
    }
    // No polling until the quiet timer fires.
    SetTimer(TIMER_REBOOT_QUIET, REBOOT_QUIET_MS);
    m_strMessage
        = LoadText(g_CurrentDevice.dwFamily == DEVICE_FAMILY_DVR ? IDS_DVR_REBOOTING : IDS_CAMERA_REBOOTING);
    UpdateData(FALSE);
    return TRUE;
}

void CRebootWaitDlg::Ask()
{
    if (!m_pHost)
        return;
    m_pHost->ReqUniQuestMsg(m_strAddress);
    // Each poll registers again, because the host may have cleared the registration.
    m_pHost->SetRebootWaiter(this, m_dwAddress);
    m_bRegistered = true;
}

void CRebootWaitDlg::StopWaiting()
{
    if (m_bRegistered && m_pHost)
        m_pHost->SetRebootWaiter(nullptr, 0);
    m_bRegistered = false;
    KillTimer(TIMER_REBOOT_QUIET);
    KillTimer(TIMER_REBOOT_POLL);
    KillTimer(TIMER_REBOOT_GIVE_UP);
}

void CRebootWaitDlg::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case TIMER_REBOOT_QUIET:
        // The device needs some seconds before it can answer at all.
        KillTimer(TIMER_REBOOT_QUIET);
        // The give-up timer starts only now, so the longest wait is the quiet time plus the
        // give-up time.
        SetTimer(TIMER_REBOOT_GIVE_UP, REBOOT_GIVE_UP_MS);
        SetTimer(TIMER_REBOOT_POLL, REBOOT_POLL_MS);
        break;
    case TIMER_REBOOT_POLL:
        Ask();
        break;
    case TIMER_REBOOT_GIVE_UP:
        StopWaiting();
        // A give-up reports that the device did not return.
        m_bReturned = FALSE;
        EndDialog(IDOK);
        break;
    default:
        break;
    }
}

void CRebootWaitDlg::OnDeviceReturned()
{
    // The view has cleared its registration before calling.
    m_bRegistered = false;
    // With m_bRegistered already false, this only kills the timers.
    StopWaiting();
    m_bReturned = TRUE;
    EndDialog(IDOK);
}
