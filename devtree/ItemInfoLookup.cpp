// A looked-up device asks its registration server where it is now.
#include "devtree/ItemInfo.h"

#include "device/CurrentDevice.h"
#include "device/DeviceHelpers.h"
#include "devtree/TreeFileIdentity.h"
#include "link/HostName.h"
#include "link/RegServerSocket.h"

#include <cstring>

bool CItemInfo::GetAddress(CString& address)
{
    address = Address();
    if (!m_bLookup)
        return false;
    // The key is the MAC's text; a device that came without MAC bytes keeps its key text.
    if (IsMacAddressSet(m_byMac)) {
        Seen& seen = SeenToWrite();
        FormatMacText(m_byMac, seen.m_szKey, sizeof(seen.m_szKey));
    }
    const Lookup& lookup = GetLookup();
    char name[69] = {};
    std::memcpy(name, lookup.m_byLookup, sizeof(lookup.m_byLookup));
    char serial[25] = {};
    std::memcpy(serial, m_szSerial, sizeof(m_szSerial));
    char host[65] = {};
    std::memcpy(host, lookup.m_szLookupHost, sizeof(lookup.m_szLookupHost));
    char key[sizeof(Seen::m_szKey) + 1] = {};
    std::memcpy(key, GetSeen().m_szKey, sizeof(Seen::m_szKey));
    char answer[25] = {};
    CRegServerSocket socket;
    if (!socket.Create(0, SOCK_DGRAM, FD_ALL_EVENTS, nullptr)
        || !socket.Query(host, name, serial, key, answer) || !answer[0])
        return false;
    SetAddress(answer);
    m_dwIpAddress = ParseIpAddress(Address());
    address = Address();
    return true;
}
