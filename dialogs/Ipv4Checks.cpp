/*
 * Carries out the IPv4 checks declared in its header. CheckTypedAddress reads a control's trimmed
 * text and parses it with ParseTypedAddress; on a fault it shows a message and focuses the
 * control. DDX_TypedAddress runs it as one step of a data exchange, and ReadIpv4Settings runs it
 * over the six controls in a fixed order before deriving the broadcast address. ShowIpv4Address
 * and Ipv4AddressOf put a numeric address into an address control and take one out.
 */
#include "dialogs/Ipv4Checks.h"

#include "platform/base/Services.h"
#include "platform/ui/DataExchange.h"

#include "platform/ui/IpAddressCtrl.h"

namespace
{

CIPAddressCtrl* AddressControl(CWnd* parent, int id)
{
    return static_cast<CIPAddressCtrl*>(parent->GetDlgItem(id));
}

CString LoadMessage(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

void Refuse(CWnd* parent, int id, const CString& message)
{
    AfxMessageBox(message);
    if (CWnd* control = parent->GetDlgItem(id))
        control->SetFocus();
}

} // namespace

bool CheckTypedAddress(CWnd* parent, int id, UINT message, DWORD* pAddress, const ADDRESS_PARTS& parts)
{
    CString text;
    parent->GetDlgItemText(id, text);
    text.Trim();
    // A result of 1 accepts the text, a negative result marks a part out of range, and any other
    // result shows the caller's message.
    const int result = ParseTypedAddress(text, parts, pAddress);
    if (result == 1)
        return true;
    if (result < 0) {
        // The framework's own range message, naming the range of a part.
        CDataExchange dx(parent, TRUE);
        dx.PrepareCtrl(id);
        // The value passed is one past parts.high, so the check cannot pass, and the framework
        // shows its range message for the control prepared above.
        DDV_MinMaxInt(&dx, parts.high + 1, parts.low, parts.high);
        return false;
    }
    Refuse(parent, id, LoadMessage(message));
    return false;
}

void DDX_TypedAddress(CDataExchange* pDX, int nIDC, DWORD& value, UINT message)
{
    if (pDX->m_bFailed)
        return;
    if (!pDX->m_bSaveAndValidate) {
        ShowIpv4Address(pDX->m_pDlgWnd, nIDC, value);
        return;
    }
    DWORD typed = 0;
    if (!CheckTypedAddress(pDX->m_pDlgWnd, nIDC, message, &typed)) {
        pDX->m_bFailed = TRUE;
        return;
    }
    value = typed;
}

bool ReadIpv4Settings(CWnd* parent, const IPV4_CONTROLS& ids, IPV4_SETTINGS* pSettings)
{
    // The settings are filled locally, so *pSettings changes only when every check passes.
    IPV4_SETTINGS read {};
    if (!CheckTypedAddress(parent, ids.address, IDS_IP_INVALID, &read.dwAddress)
        || !CheckTypedAddress(parent, ids.mask, IDS_MASK_INVALID, &read.dwMask))
        return false;
    if (!IsContiguousMask(read.dwMask)) {
        Refuse(parent, ids.mask, LoadMessage(IDS_MASK_INVALID));
        return false;
    }
    if (!CheckTypedAddress(parent, ids.gateway, IDS_GATEWAY_INVALID, &read.dwGateway))
        return false;
    if (!IsInSubnet(read.dwAddress, read.dwMask, read.dwGateway)) {
        Refuse(parent, ids.gateway, LoadMessage(IDS_GATEWAY_OUTSIDE));
        return false;
    }
    const UINT dnsMessages[3] = { IDS_DNS1_INVALID, IDS_DNS2_INVALID, IDS_DNS3_INVALID };
    for (int i = 0; i < 3; ++i) {
        if (!CheckTypedAddress(parent, ids.dns[i], dnsMessages[i], &read.dwDns[i]))
            return false;
    }
    read.dwBroadcast = BroadcastAddress(read.dwAddress, read.dwMask);
    *pSettings = read;
    return true;
}

void ShowIpv4Address(CWnd* parent, int id, DWORD address)
{
    if (CIPAddressCtrl* control = AddressControl(parent, id))
        control->SetAddress(address);
}

DWORD Ipv4AddressOf(CWnd* parent, int id)
{
    DWORD address = 0;
    if (CIPAddressCtrl* control = AddressControl(parent, id))
        control->GetAddress(address);
    return address;
}
