/*
 * Adapts the device-selection view to the IDeviceSelection interface. Each method forwards either
 * to the view (discovery requests, waiters, the rebroadcast timer) or to the tree of the family
 * the view shows, which Tree() looks up afresh on each call. A family switch between calls
 * therefore sends later calls to the new tree. Lookup settings and info text are read from the
 * global g_CurrentDevice, so it must be filled before UpdateSelectedDevice or UpdateDeviceInfo
 * runs.
 */
#include "app/CamSelSelection.h"

#include "app/CamSelView.h"
#include "app/ConfigView.h"
#include "device/DeviceHelpers.h"

CMySuperGrid* CCamSelSelection::Tree() const
{
    return m_pView->GetTree(m_pView->GetCurrentFamily());
}

// With no logged-in item, or when SetPasswd fails, the result is TRUE only if bSave is FALSE, so
// clearing never reports failure but saving does.
BOOL CCamSelSelection::SetDevicePassword(int slot, const BYTE password[16], BOOL bSave)
{
    CMySuperGrid* tree = Tree();
    CSuperGridCtrl::CTreeItem* item = tree->FindLoggedInItem(nullptr);
    if (!item)
        return !bSave;
    // Only devices of "My DVR" keep passwords: for others there is nothing to clear.
    const BOOL stored = tree->SetPasswd(item->m_lpNodeInfo, slot, CONFIG_ADMIN_USER, password, bSave);
    return stored || !bSave;
}

BOOL CCamSelSelection::SetDevicePorts(DWORD streamPort, DWORD httpPort, DWORD configPort)
{
    // The tree takes the ports in another order than they arrive here: HTTP first, then stream,
    // then config.
    return Tree()->SetCurrentDevicePorts(httpPort, streamPort, configPort) ? TRUE : FALSE;
}

void CCamSelSelection::UpdateSelectedDevice()
{
    Tree()->SetCurrentLookupSettings(g_CurrentDevice.dwLookup);
}

void CCamSelSelection::UpdateDeviceInfo()
{
    Tree()->SetCurrentInfoText(g_CurrentDevice.szInfo);
}

void CCamSelSelection::OnLoggedIn(const char* serial, const BYTE mac[6], BOOL bMacKnown)
{
    // The device of this login is selected at the next start.
    if (bMacKnown)
        Tree()->SetLastCam(serial, mac);
}

void CCamSelSelection::RediscoverDevice(DWORD address)
{
    CMySuperGrid* tree = Tree();
    // The current device takes the address before the tree asks that address again; then
    // ReqDiscoveryMsg broadcasts, or queues a broadcast behind a running sweep.
    tree->SetCurrentDeviceIp(address);
    tree->RediscoverDevice(address, 1);
    m_pView->ReqDiscoveryMsg();
}

BOOL CCamSelSelection::ReqUniQuestMsg(const char* address)
{
    return m_pView->ReqUniQuestMsg(address) ? TRUE : FALSE;
}

void CCamSelSelection::ReqChangeIpMsg(const BYTE password[16], const BYTE mac[6], DWORD newAddress)
{
    m_pView->ReqChangeIpMsg(password, mac, newAddress);
}

BOOL CCamSelSelection::FindConnectedDevice(DWORD address)
{
    return Tree()->FindConnectedDevice(address) ? TRUE : FALSE;
}

void CCamSelSelection::SetIpChangeWaiter(CConfigView* pView, DWORD address)
{
    m_pView->WaitForAddressChange(pView, address);
}

void CCamSelSelection::SetRebootWaiter(IRebootWaiter* pWaiter, DWORD address)
{
    m_pView->WaitForReboot(pWaiter, address);
}

void CCamSelSelection::DisconnectCurrentDevice()
{
    Tree()->DisconnectCurrentDevice();
}

void CCamSelSelection::PrepareExit()
{
    // Stops only the periodic rebroadcast; the view's other timers keep running.
    m_pView->KillTimer(TIMER_REBROADCAST);
}
