/*
 * Keeps the six IPv4 controls of a network page in step with the device's settings. Show fills
 * them and records what was read, and OnFieldChanged reports real edits. Validate checks the
 * controls and keeps the checked values, Record merges them into the read record, and Written
 * adopts what the device took. Record gives back the read record unchanged until a Validate
 * succeeds after the last Show.
 */
#include "pages/common/EthernetGroup.h"

#include "pages/common/AddressChange.h"
#include "platform/base/Services.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{

constexpr int kAddressIds[6]
    = { IDC_NET_ADDRESS, IDC_NET_MASK, IDC_NET_GATEWAY, IDC_NET_DNS1, IDC_NET_DNS2, IDC_NET_DNS3 };

} // namespace

void CEthernetGroup::Show(CWnd* pPage, const CFG_IP_CONFIG& ip)
{
    m_Read = ip;
    const DWORD values[6] = { ip.dwAddress, ip.dwMask, ip.dwGateway, ip.dwDns[0], ip.dwDns[1], ip.dwDns[2] };
    for (int i = 0; i < 6; ++i) {
        ShowIpv4Address(pPage, kAddressIds[i], values[i]);
        m_dwShown[i] = values[i];
    }
    m_dwActiveAddress = ip.dwAddress;
    // A new read drops any values checked earlier.
    m_bChecked = false;
}

bool CEthernetGroup::OnFieldChanged(CWnd* pPage, UINT id)
{
    const auto* at = std::find(std::begin(kAddressIds), std::end(kAddressIds), int(id));
    if (at == std::end(kAddressIds))
        return false;
    const DWORD value = Ipv4AddressOf(pPage, int(id));
    DWORD& shown = m_dwShown[at - kAddressIds];
    // An edit that leaves the value as it was reports no change. A new value becomes the reference
    // for the next edit.
    if (value == shown)
        return false;
    shown = value;
    return true;
}

bool CEthernetGroup::Validate(CWnd* pPage, IConfigPageHost* pHost)
{
    const DWORD address = Ipv4AddressOf(pPage, IDC_NET_ADDRESS);
    // The device's own active address is exempt, so keeping it never triggers the in-use message.
    if (address != m_dwActiveAddress && pHost && pHost->FindConnectedDevice(address)) {
        AfxMessageBox(IDS_IP_IN_USE);
        return false;
    }
    // A failed check clears m_bChecked, so Record falls back to the read record.
    m_bChecked = ReadIpv4Settings(pPage, kIpv4Controls, &m_Checked);
    return m_bChecked;
}

CFG_IP_CONFIG CEthernetGroup::Record() const
{
    CFG_IP_CONFIG ip = m_Read;
    // Fields not checked since the read are the device's as read.
    if (!m_bChecked)
        return ip;
    // The broadcast address follows a new address or mask; with both as
    // read it stays as the device holds it.
    if (m_Checked.dwAddress != m_Read.dwAddress || m_Checked.dwMask != m_Read.dwMask)
        ip.dwBroadcast = m_Checked.dwBroadcast;
    ip.dwAddress = m_Checked.dwAddress;
    ip.dwMask = m_Checked.dwMask;
    ip.dwGateway = m_Checked.dwGateway;
    std::copy(std::begin(m_Checked.dwDns), std::end(m_Checked.dwDns), ip.dwDns);
    return ip;
}

void CEthernetGroup::Written(const CFG_IP_CONFIG& ip, IConfigPageHost* pHost)
{
    m_Read = ip;
    FollowAddressChange(pHost, ip.dwAddress);
    // Set after FollowAddressChange, so the next Validate treats the written address as this
    // device's own.
    m_dwActiveAddress = ip.dwAddress;
}

int IntervalList::IndexOf(uint32_t value) const
{
    // Example: 216000 is looked up as 3600. A list holding 60 but not 30 maps 30 to 60's entry,
    // and that second lookup cannot recurse again.
    if (value == 216000)
        value = 3600;
    for (int i = 0; i < count; ++i)
        if (seconds[i] == value)
            return i;
    // A list without half a minute shows it as the minute.
    return value == 30 ? IndexOf(60) : -1;
}
