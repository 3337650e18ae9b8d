// The IPv4 settings of the network pages and panes as their address controls
// hold them, and the checks made before they are sent: every field filled,
// the gateway within the address's subnet, the broadcast address derived.
// Every address a person types, into an address control or as dotted text
// into an edit box, passes the one check below before it is used.
#pragma once

#include "device/TypedAddress.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Wnd.h"
#include "resources/setup/Resource.h"

// (address AND mask) OR NOT mask: 10.0.0.5/255.0.0.0 gives 10.255.255.255.
constexpr DWORD BroadcastAddress(DWORD address, DWORD mask)
{
    return (address & mask) | ~mask;
}

// The gateway agrees with the address in every bit the mask keeps.
constexpr bool IsInSubnet(DWORD address, DWORD mask, DWORD gateway)
{
    return (address & mask) == (gateway & mask);
}

// The ones of a mask come first: 255.255.255.0 is a mask, 255.0.255.0 not.
constexpr bool IsContiguousMask(DWORD mask)
{
    return (~mask & (~mask + 1)) == 0;
}

// An address a single device at `current` can move to: not 0.0.0.0,
// multicast (224/4) or the limited broadcast (the 240/4 rest included), and
// loopback (127/8) only for a device already there (a simulated one).
constexpr bool IsHostAddress(DWORD address, DWORD current)
{
    const DWORD first = address >> 24;
    return address != 0 && first < 224 && (first != 127 || current >> 24 == 127);
}

// The one check of a typed address: the text of control `id` of `parent`
// (an address control or an edit box) has four dot-separated parts of
// digits, none blank unless `parts` allows it, each from parts.low to
// parts.high. Else a part out of range shows the framework's message naming
// the range, any other fault `message`; the control takes the focus and the result is
// false, *pAddress untouched. Nothing is wrapped or clipped.
bool CheckTypedAddress(CWnd* parent, int id, UINT message, DWORD* pAddress, const ADDRESS_PARTS& parts = {});
// CheckTypedAddress as a step of a dialog's data exchange: when saving, a
// refused address fails the exchange (its message shown, the control
// focused) and `value` keeps what it held; when loading, the control shows
// `value`.
void DDX_TypedAddress(CDataExchange* pDX, int nIDC, DWORD& value, UINT message = IDS_IP_INVALID);

struct IPV4_SETTINGS {
    DWORD dwAddress;
    DWORD dwMask;
    DWORD dwBroadcast;
    DWORD dwGateway;
    DWORD dwDns[3];
};

// The ids of the six address controls.
struct IPV4_CONTROLS {
    int address;
    int mask;
    int gateway;
    int dns[3];
};
constexpr IPV4_CONTROLS kIpv4Controls { IDC_NET_ADDRESS, IDC_NET_MASK, IDC_NET_GATEWAY,
    { IDC_NET_DNS1, IDC_NET_DNS2, IDC_NET_DNS3 } };

// Reads the controls of `parent` in order: address, mask (its ones first),
// gateway, the gateway within the subnet, DNS 1 to 3. The first that fails shows its
// message, takes the focus and gives false; *pSettings is then untouched.
bool ReadIpv4Settings(CWnd* parent, const IPV4_CONTROLS& ids, IPV4_SETTINGS* pSettings);

// Shows an address in one of the controls (no change notice follows).
void ShowIpv4Address(CWnd* parent, int id, DWORD address);
// The control's value; a blank field reads as 0.
DWORD Ipv4AddressOf(CWnd* parent, int id);
