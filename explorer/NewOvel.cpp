/*
 * Runs the add-camera dialog. A checked address is probed through the owning explorer, which is
 * given the address and this dialog so that it can pass a matching reply to ResUniQuestMsg.
 * SendProbe and the try timer give up to three tries of three seconds each. OnTimer logs each miss
 * and gives up after the third, while a reply stops the tries and shows the camera. OK opens only
 * once a search has ended, and it keeps either the reply or a record built from the typed address.
 */
#include "explorer/NewOvel.h"

#include "codecs/ByteOrder.h"
#include "device/DeviceHelpers.h"
#include "device/TypedAddress.h"
#include "explorer/MorrikResources.h"
#include "explorer/Sel2Dlg.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/IpAddressCtrl.h"
#include "resources/morrik/Resource.h"

#include <cstring>

namespace morrik
{

BEGIN_MESSAGE_MAP(CNewOvel, CMorrikDialog)
ON_NOTIFY(IPN_FIELDCHANGED, IDC_NEW_OVEL_ADDRESS, OnAddressChanged)
ON_BN_CLICKED(IDC_NEW_OVEL_SEARCH, OnStartSearch)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{

// Each try waits 3000 ms for a reply; the found timer runs 2000 ms and, when it fires, only kills
// itself.
constexpr UINT kTryMs = 3000;
constexpr UINT kFoundMs = 2000;
constexpr int kTries = 3;

// The label of try 1 to 3, empty for any other.
CString TryLabel(int tryNo)
{
    // The labels are consecutive string resources: try 3 loads IDS_PROBE_TRY_1 + 2.
    return tryNo >= 1 && tryNo <= kTries ? MorrikString(IDS_PROBE_TRY_1 + UINT(tryNo - 1)) : CString();
}

} // namespace

CNewOvel::CNewOvel(CWnd* pParent)
    : CMorrikDialog(IDD_NEW_OVEL, pParent)
{
}

void CNewOvel::DoDataExchange(CDataExchange* pDX)
{
    CMorrikDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_OVEL_RESULT, m_strResult);
}

BOOL CNewOvel::OnInitDialog()
{
    CMorrikDialog::OnInitDialog();
    EnableSearch(false);
    EnableOk(false);
    return TRUE;
}

void CNewOvel::EnableSearch(bool enable)
{
    if (CWnd* search = GetDlgItem(IDC_NEW_OVEL_SEARCH))
        search->EnableWindow(enable);
}

DWORD CNewOvel::TypedAddress()
{
    DWORD address = 0;
    SendDlgItemMessage(IDC_NEW_OVEL_ADDRESS, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    return address;
}

void CNewOvel::OnAddressChanged(NMHDR*, LRESULT* pResult)
{
    // Any edit disables OK, because a shown result belongs to the address before the edit; Search
    // is enabled only while the control holds a nonzero address.
    EnableSearch(TypedAddress() != 0);
    EnableOk(false);
    *pResult = 0;
}

bool CNewOvel::CheckTypedAddress(DWORD* pAddress)
{
    CString text;
    GetDlgItemText(IDC_NEW_OVEL_ADDRESS, text);
    // ParseTypedAddress gives 1 for an accepted address and a negative value for a part out of
    // range; any other value is reported as a host that could not be resolved.
    const int result = ParseTypedAddress(text.Trim(), {}, pAddress);
    if (result == 1)
        return true;
    if (result < 0) {
        // The framework's range message, naming the range of a part.
        CDataExchange dx(this, TRUE);
        dx.PrepareCtrl(IDC_NEW_OVEL_ADDRESS);
        // 256 lies outside 0 to 255, so this check always fails and shows the framework's range
        // message for the address field.
        DDV_MinMaxInt(&dx, 256, 0, 255);
    } else {
        MorrikMessageBox(this, IDS_HOST_NOT_RESOLVED, MB_ICONEXCLAMATION);
        if (CWnd* field = GetDlgItem(IDC_NEW_OVEL_ADDRESS))
            field->SetFocus();
    }
    return false;
}

void CNewOvel::OnStartSearch()
{
    // A part above 255 or a blank part is refused, never probed as the
    // address the control would clip it to.
    DWORD address = 0;
    if (!CheckTypedAddress(&address))
        return;
    m_strResult.Empty();
    UpdateData(FALSE);
    EnableSearch(false);
    m_strTarget = FormatIpAddress(address).c_str();
    if (m_pOwner) {
        m_pOwner->m_dwProbeAddress = address;
        m_pOwner->m_pNewOvel = this;
    }
    m_nTry = 1;
    m_bFound = false;
    SendProbe();
}

void CNewOvel::SendProbe()
{
    if (m_pOwner)
        m_pOwner->ReqUniQuestMsg(m_strTarget);
    m_nTimerTry = SetTimer(TIMER_NEW_OVEL_TRY, kTryMs);
}

void CNewOvel::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_NEW_OVEL_FOUND) {
        KillTimer(TIMER_NEW_OVEL_FOUND);
        return;
    }
    if (nIDEvent != TIMER_NEW_OVEL_TRY || m_bFound)
        return;
    const CString notFound = MorrikString(IDS_CAMERA_NOT_FOUND);
    if (m_nTry == 1)
        m_strResult.Format(" %s $ %s!!!", TryLabel(1).GetString(), notFound.GetString());
    else
        m_strResult.AppendFormat("\r\n %s $ %s!!!", TryLabel(m_nTry).GetString(), notFound.GetString());
    UpdateData(FALSE);
    KillTimer(TIMER_NEW_OVEL_TRY);
    // Example: the third miss raises m_nTry to 4, above kTries, so no probe follows and OK opens
    // for adding the camera by hand.
    if (++m_nTry > kTries) {
        StopWaiting();
        EnableSearch(false);
        EnableOk(true);
        return;
    }
    SendProbe();
}

void CNewOvel::ResUniQuestMsg(const RES_DISCOVER_OVEL* record)
{
    if (!record)
        return;
    m_bFound = true;
    KillTimer(TIMER_NEW_OVEL_TRY);
    m_nTimerFound = SetTimer(TIMER_NEW_OVEL_FOUND, kFoundMs);
    m_resDiscover = *record;
    m_strResult.Empty();
    if (m_nTry >= 1 && m_nTry <= kTries)
        m_strResult.Format(
            " %s $ %s!!!", TryLabel(m_nTry).GetString(), MorrikString(IDS_CAMERA_FOUND).GetString());
    m_strResult += "\r\n ";
    m_strResult += "\r\n << Cam Inforamation >>";
    // The buffer is one byte longer than the field and zeroed, so the serial prints terminated
    // even when it fills its whole field.
    char serial[sizeof m_resDiscover.serial + 1] = {};
    std::memcpy(serial, m_resDiscover.serial, sizeof m_resDiscover.serial);
    m_strResult += MorrikString(IDS_CAM_INFO_SERIAL);
    m_strResult.AppendFormat(" %s", serial);
    m_strResult += MorrikString(IDS_CAM_INFO_MAC);
    const uint8_t* mac = m_resDiscover.mac;
    m_strResult.AppendFormat(
        " %02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    UpdateData(FALSE);
    EnableSearch(false);
    EnableOk(true);
}

void CNewOvel::OnOK()
{
    // m_bFound is left over from the last search. Without a reply, the record is zeroed and keeps
    // only the typed address, the hand-entry port and a fixed title.
    if (!m_bFound) {
        // Entered by hand: what a camera of the family answers by default.
        std::memset(&m_resDiscover, 0, sizeof m_resDiscover);
        m_resDiscover.port = PORT_ENTERED_BY_HAND;
        m_resDiscover.ipAddress = TypedAddress();
        CopyField(m_resDiscover.title, "Welcome to Quillomaranth");
    }
    EndDialog(IDOK);
}

void CNewOvel::OnDestroy()
{
    KillTimer(TIMER_NEW_OVEL_TRY);
    KillTimer(TIMER_NEW_OVEL_FOUND);
    StopWaiting();
    CMorrikDialog::OnDestroy();
}

void CNewOvel::StopWaiting()
{
    // Only the registration this dialog made is cleared; one held by another dialog is left alone.
    if (!m_pOwner || m_pOwner->m_pNewOvel != this)
        return;
    m_pOwner->m_dwProbeAddress = 0;
    m_pOwner->m_pNewOvel = nullptr;
}

} // namespace morrik
