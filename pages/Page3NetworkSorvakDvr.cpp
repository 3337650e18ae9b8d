/*
 * Builds a tab control of eight panes for a recorder and maps them onto five groups: the network,
 * xDSL and registration panes share GROUP_NETWORK, and dial-in and dial-out share
 * GROUP_CONNECTIVITY. ReadSettings loads each group's blocks and hands them to the panes.
 * ValidateSettings asks every pane to check itself, then gathers the network and registration
 * records into members for the writes. WriteGroup sends a group only when its panes report a
 * change. The page owns the panes through m_owned, while m_pPanes and the typed pointers refer to
 * the same objects without owning them.
 */
#include "pages/Page3NetworkSorvakDvr.h"

#include "device/CurrentDevice.h"
#include "device/DeviceFamily.h"
#include "dialogs/DialUpSetupDlg.h"
#include "dialogs/EmailAlarmDlg.h"
#include "dialogs/IpSettingsDlg.h"
#include "dialogs/PortsDlg.h"
#include "dialogs/PppDlg.h"
#include "dialogs/RegServerDlg.h"
#include "dialogs/SerialPortDlg.h"
#include "dialogs/XdslDlg.h"
#include "pages/common/AddressChange.h"
#include "pages/common/PaneTabs.h"
#include "pages/common/ParameterRequest.h"
#include "platform/base/Services.h"

#include <cstring>

namespace
{

// One caption per Tab value, in the enum's order; kPaneGroups follows the same order.
constexpr UINT kCaptions[CPage3NetworkSorvakDvr::TAB_COUNT] = { IDS_TAB_NETWORK, IDS_TAB_XDSL,
    IDS_ROOT_SERVER, IDS_TAB_PORTS, IDS_TAB_COM_PORT, IDS_TAB_DIAL_IN, IDS_TAB_DIAL_OUT, IDS_TAB_EMAIL };
constexpr int kNetworkSettingWaitMs = 2000;
// The page edits the recorder's first serial port.
constexpr uint8_t kSerialPort = 0;

// The worse of two write results: no answer above a refusal above done.
ConfigResult Worse(ConfigResult a, ConfigResult b)
{
    // For example, Worse(CONFIG_DONE, CONFIG_REFUSED) is CONFIG_REFUSED, and CONFIG_NO_CONNECTION
    // wins over either of them.
    return a == CONFIG_NO_CONNECTION || b == CONFIG_NO_CONNECTION ? CONFIG_NO_CONNECTION
        : a == CONFIG_REFUSED || b == CONFIG_REFUSED              ? CONFIG_REFUSED
                                                                  : CONFIG_DONE;
}

// The group each tab's pane shows.
using Page = CPage3NetworkSorvakDvr;
// Indexed by Tab: the network, xDSL and registration panes form one group, and dial-in and
// dial-out form another.
constexpr int kPaneGroups[Page::TAB_COUNT]
    = { Page::GROUP_NETWORK, Page::GROUP_NETWORK, Page::GROUP_NETWORK, Page::GROUP_PORTS, Page::GROUP_SERIAL,
          Page::GROUP_CONNECTIVITY, Page::GROUP_CONNECTIVITY, Page::GROUP_EMAIL };

} // namespace

BEGIN_MESSAGE_MAP(CPage3NetworkSorvakDvr, CConfigPage)
ON_NOTIFY(TCN_SELCHANGE, IDC_CONNECT_TAB, OnTabChange)
END_MESSAGE_MAP()

CPage3NetworkSorvakDvr::CPage3NetworkSorvakDvr()
    : CConfigPage(IDD_PAGE3_CONNECTIVITY, SLOT_NetworkSorvakDvr)
{
    // Five groups, read and written in Group order.
    DeclareGroups(GROUP_COUNT);
    // Each group's panes tell whether they hold a change.
    SetWriteAllGroups(TRUE);
}

CPage3NetworkSorvakDvr::~CPage3NetworkSorvakDvr()
{
    // Runs this class's ReleaseChildDialogs, which destroys any pane window still alive and frees
    // the panes.
    CPage3NetworkSorvakDvr::ReleaseChildDialogs();
}

void CPage3NetworkSorvakDvr::ReleaseChildDialogs()
{
    // The base releases its own children first.
    CConfigPage::ReleaseChildDialogs();
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        // A pane's window is destroyed before its object is freed; a pane whose CreatePane failed
        // has no window and is only freed.
        if (m_owned[tab] && m_owned[tab]->GetSafeHwnd())
            m_owned[tab]->DestroyWindow();
        m_owned[tab].reset();
        // The raw and typed pointers are cleared together with the owners, so nothing points at a
        // freed pane; a second call finds every pointer null.
        m_pPanes[tab] = nullptr;
    }
    m_pIpSettings = nullptr;
    m_pXdsl = nullptr;
    m_pRegServer = nullptr;
    m_pPorts = nullptr;
    m_pSerial = nullptr;
    m_pPpp = nullptr;
    m_pDialUp = nullptr;
    m_pEmail = nullptr;
}

CWnd* CPage3NetworkSorvakDvr::Pane(int tab) const
{
    // A tab out of range gives null instead of reading past the array.
    return tab >= 0 && tab < TAB_COUNT ? m_pPanes[tab] : nullptr;
}

BOOL CPage3NetworkSorvakDvr::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    // The normal config port is the one the device entry holds, or 8405 when that is 0; WritePorts
    // uses it whenever firewall mode is off.
    m_nNormalConfigPort = g_CurrentDevice.dwConfigPort ? int(g_CurrentDevice.dwConfigPort) : 8405;
    m_Tab.Create(WS_CHILD | WS_VISIBLE, CRect(14, 14, 524, 474), this, IDC_CONNECT_TAB);
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        CString caption;
        caption.LoadString(kCaptions[tab]);
        m_Tab.InsertItem(tab, caption);
    }
    m_pIpSettings = new CIpSettingsDlg(this);
    // The IP pane asks through this callback whether an address is already used by a connected
    // device; without a view, every address counts as free.
    m_pIpSettings->m_isAddressInUse = [this](DWORD address) {
        return m_pConfigView ? m_pConfigView->FindConnectedDevice(address) : FALSE;
    };
    m_pXdsl = new CXdslDlg(this);
    m_pRegServer = new CRegServerDlg(this);
    m_pPorts = new CPortsDlg(this);
    m_pSerial = new CSerialPortDlg(this);
    m_pPpp = new CPppDlg(this);
    m_pDialUp = new CDialUpSetupDlg(this);
    m_pEmail = new CEmailAlarmDlg(this);
    // Listed in Tab order, so panes[tab] is the pane of that tab.
    CPagePane* panes[TAB_COUNT]
        = { m_pIpSettings, m_pXdsl, m_pRegServer, m_pPorts, m_pSerial, m_pPpp, m_pDialUp, m_pEmail };
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        // Ownership is taken before CreatePane, so a pane that fails to create is still freed
        // later; such a pane is neither placed nor tied to a group.
        m_owned[tab].reset(panes[tab]);
        m_pPanes[tab] = panes[tab];
        if (!panes[tab] || !panes[tab]->CreatePane(this))
            continue;
        // The dial-out pane is 20 pixels taller than the others.
        panes[tab]->MoveWindow(28, 46, 488, tab == TAB_DIAL_OUT ? 420 : 400);
        if (tab == TAB_XDSL)
            DeclareGroupPane(kPaneGroups[tab], panes[tab], { IDC_NET_XDSL_STATUS });
        else
            DeclareGroupPane(kPaneGroups[tab], panes[tab]);
    }
    ShowTab(TAB_NETWORK);
    return TRUE;
}

void CPage3NetworkSorvakDvr::ShowTab(int tab)
{
    CWnd* panes[TAB_COUNT];
    for (int t = 0; t < TAB_COUNT; ++t)
        panes[t] = m_pPanes[t];
    // ShowTabPane takes CWnd* entries, so the CPagePane pointers are first copied into a CWnd*
    // array.
    ShowTabPane(m_Tab, panes, tab);
}

void CPage3NetworkSorvakDvr::OnTabChange(NMHDR*, LRESULT* pResult)
{
    ShowTab(m_Tab.GetCurSel());
    *pResult = 0;
}

// The names of the devices a serial port can serve; the pane lists those
// of the first port.
BOOL CPage3NetworkSorvakDvr::ReadSerialPort()
{
    SerialDeviceNames names;
    // Any result other than SERIAL_NAMES_READ leaves the pane's list untouched and fails the read.
    if (ReadSerialDeviceNames(m_ConfigSession, m_Reply, &names) != SERIAL_NAMES_READ)
        return FALSE;
    const auto table = names.Table(SERIAL_KIND_FIRST_PORT);
    m_pSerial->SetDeviceNames(int(table.size()), table.data());
    return TRUE;
}

void CPage3NetworkSorvakDvr::ReadSettings()
{
    // The names are read first because the serial group below depends on them.
    const BOOL namesRead = ReadSerialPort();
    CFG_IP_CONFIG ip {};
    CFG_DHCP dhcp {};
    CFG_XDSL_STATE xdsl {};
    // && stops at the first failed block, so the group counts as read only when all three blocks
    // came back, and otherwise none of them is shown.
    const BOOL networkRead
        = ReadBlock(GET_IP_CONFIG, &ip) && ReadBlock(GET_DHCP, &dhcp) && ReadBlock(GET_XDSL_ACCOUNT, &xdsl);
    MarkGroupRead(GROUP_NETWORK, networkRead);
    if (networkRead) {
        // The pane takes the xDSL and DHCP flags as 0 or 1, whatever nonzero value the device
        // sent.
        m_pIpSettings->SetIpSettings(ip, BYTE(xdsl.dwFlag ? 1 : 0), BYTE(dhcp.dwFlag ? 1 : 0));
        m_pXdsl->SetXdsl(xdsl);
        m_pRegServer->SetRegServer(ip);
        // Both copies start from the record as read; ValidateSettings replaces either one only
        // when its pane reports a change, and WriteNetwork merges the two.
        m_Network = m_Registration = ip;
        m_byDhcp = BYTE(dhcp.dwFlag ? 1 : 0);
        m_byXdsl = BYTE(xdsl.dwFlag ? 1 : 0);
    }
    CFG_PORT_PAIR alt {};
    CFG_NETWORK_PORTS ports {};
    const BOOL portsRead = ReadBlock(GET_ALT_PORT, &alt) && ReadBlock(GET_NETWORK_PORTS, &ports);
    MarkGroupRead(GROUP_PORTS, portsRead);
    // An alternative-port first word of exactly 1 means firewall mode, and the second word is the
    // firewall port.
    if (portsRead)
        m_pPorts->SetPorts(int(ports.playback), int(ports.monitor), int(ports.transparent),
            BYTE(alt.dwFirst == 1 ? 1 : 0), int(alt.dwSecond));
    // Without the names the port's device cannot be shown.
    tagSerialSetting serial {};
    const BOOL serialRead = namesRead && ReadSerialSettings(m_ConfigSession, m_Reply, kSerialPort, &serial);
    MarkGroupRead(GROUP_SERIAL, serialRead);
    if (serialRead)
        m_pSerial->SetSerialSettings(serial);
    CFG_CONNECTIVITY connectivity {};
    const BOOL connectivityRead = ReadBlock(GET_CONNECTIVITY, &connectivity);
    MarkGroupRead(GROUP_CONNECTIVITY, connectivityRead);
    if (connectivityRead) {
        m_pPpp->SetPpp(connectivity.ppp);
        m_pDialUp->SetDialUp(connectivity.dialUp);
    }
    tagEmailNotify email {};
    const BOOL emailRead = ReadBlock(GET_EMAIL_NOTIFY, &email);
    MarkGroupRead(GROUP_EMAIL, emailRead);
    if (emailRead) {
        m_pEmail->SetSettings(email);
        m_pEmail->Refresh();
    }
}

// Every pane's entries, then the panes that check what they hold, are asked
// first: a refused entry stops the apply before any group is sent.
BOOL CPage3NetworkSorvakDvr::ValidateSettings()
{
    CWnd* panes[TAB_COUNT];
    for (int t = 0; t < TAB_COUNT; ++t)
        panes[t] = m_pPanes[t];
    // The first pane that refuses its entries is brought to the front, and the apply stops.
    if (const int refused = RefusingTabPane(panes); refused >= 0) {
        ShowTab(refused);
        return FALSE;
    }
    // Panes not read hold nothing to check.
    if (!IsGroupRead(GROUP_NETWORK))
        return TRUE;
    CFG_IP_CONFIG network {};
    BYTE dhcp = 0, xdsl = 0;
    // Besides refusing, the IP pane reports whether its entries changed; only a change replaces
    // the stored network record and its flags.
    const int result = m_pIpSettings->GetIpSettings(&network, &dhcp, &xdsl);
    if (result == CIpSettingsDlg::IP_REFUSED) {
        ShowTab(TAB_NETWORK);
        return FALSE;
    }
    CFG_IP_CONFIG registration {};
    bool regChanged = false;
    // A false return means the registration pane refused its entries.
    if (!m_pRegServer->GetRegServer(&registration, &regChanged)) {
        ShowTab(TAB_REG);
        return FALSE;
    }
    // These flags, not the group marks, tell WriteNetwork whether the IP record must go out.
    m_bNetworkChanged = result == CIpSettingsDlg::IP_CHANGED;
    if (m_bNetworkChanged) {
        m_Network = network;
        m_byDhcp = dhcp;
        m_byXdsl = xdsl;
    }
    m_bRegChanged = regChanged;
    if (regChanged)
        m_Registration = registration;
    return TRUE;
}

// The frame writes only the groups that were read; each writes what its
// panes hold changed.
ConfigResult CPage3NetworkSorvakDvr::WriteGroup(int group)
{
    // The wait cursor stays until the chosen write returns.
    CWaitCursor wait;
    switch (group) {
    case GROUP_CONNECTIVITY: {
        tagPppSetting ppp {};
        tagDialUpSetting dialUp {};
        const bool pppChanged = m_pPpp->GetPpp(&ppp);
        const bool dialUpChanged = m_pDialUp->GetDialUp(&dialUp);
        // Both records go out in one block whenever either pane changed, so the unchanged one is
        // sent as its pane holds it.
        return pppChanged || dialUpChanged ? WriteBlock(SET_CONNECTIVITY, CFG_CONNECTIVITY { ppp, dialUp })
                                           : CONFIG_DONE;
    }
    case GROUP_SERIAL: {
        tagSerialSetting serial {};
        // The settings are written to the first serial port only when the pane reports a change.
        return m_pSerial->GetSerialSettings(&serial)
            ? WriteSerialSettings(m_ConfigSession, m_Reply, kSerialPort, serial)
            : CONFIG_DONE;
    }
    case GROUP_NETWORK:
        return WriteNetwork();
    case GROUP_PORTS:
        return WritePorts();
    case GROUP_EMAIL: {
        tagEmailNotify email {};
        return m_pEmail->GetSettings(&email) ? WriteBlock(SET_EMAIL_NOTIFY, email) : CONFIG_DONE;
    }
    default:
        return CONFIG_DONE;
    }
}

ConfigResult CPage3NetworkSorvakDvr::WriteNetwork()
{
    CFG_XDSL_STATE xdsl {};
    // A change in the xDSL pane counts as a network change too: any of the three changes sends the
    // DHCP flag, the xDSL account and the IP config together.
    const bool xdslChanged = m_pXdsl->GetXdsl(&xdsl);
    if (!m_bNetworkChanged && !xdslChanged && !m_bRegChanged)
        return CONFIG_DONE;
    // All three writes run even when one fails, and Worse keeps the worst result; for example,
    // done, refused, done gives refused.
    ConfigResult result = WriteBlock(SET_DHCP, CFG_DHCP { m_byDhcp });
    CFG_XDSL_ACCOUNT account {};
    account.dwFlag = m_byXdsl;
    // The account flag comes from the IP pane's choice, and the user and password come from the
    // xDSL pane.
    std::memcpy(account.szUser, xdsl.szUser, sizeof account.szUser);
    std::memcpy(account.szPassword, xdsl.szPassword, sizeof account.szPassword);
    result = Worse(result, WriteBlock(SET_XDSL_ACCOUNT, account));
    // This is the IP record as validated, with the registration fields laid over it from the
    // registration pane.
    CFG_IP_CONFIG ip = m_Network;
    ip.dwInterval = m_Registration.dwInterval;
    std::memcpy(ip.szRegServer, m_Registration.szRegServer, sizeof ip.szRegServer);
    std::memcpy(ip.szGroupId, m_Registration.szGroupId, sizeof ip.szGroupId);
    const ConfigResult written = WriteBlock(SET_IP_CONFIG_EX, ip);
    // Only a done IP write whose address differs from the device's current one makes the program
    // follow the device to its new address.
    if (written == CONFIG_DONE && ip.dwAddress != g_CurrentDevice.dwIpAddress)
        FollowAddressChange(m_pConfigView, ip.dwAddress);
    // The flags are cleared whatever the result, so nothing is sent again until the panes report a
    // new change.
    m_bNetworkChanged = m_bRegChanged = false;
    return Worse(result, written);
}

ConfigResult CPage3NetworkSorvakDvr::WritePorts()
{
    int ports[3] = {};
    BYTE firewall = 0;
    int firewallPort = 0;
    // GetPorts returning false means nothing changed, which counts as done.
    if (!m_pPorts->GetPorts(ports, &firewall, &firewallPort))
        return CONFIG_DONE;
    ConfigResult result = WriteBlock(
        SET_NETWORK_PORTS, CFG_NETWORK_PORTS { uint32_t(ports[0]), uint32_t(ports[1]), uint32_t(ports[2]) });
    // The ports block must succeed before the alternative-port block is sent; a failure returns at
    // once and leaves the device entry as it was.
    if (result != CONFIG_DONE)
        return result;
    result = WriteBlock(SET_ALT_PORT, CFG_PORT_PAIR { firewall ? 1u : 0u, uint32_t(firewallPort) });
    if (result != CONFIG_DONE)
        return result;
    // For example, firewall on with port 9000 makes 9000 the config port, while firewall off
    // restores the port remembered in OnInitDialog.
    const DWORD configPort = firewall ? DWORD(firewallPort) : DWORD(m_nNormalConfigPort);
    if (m_pConfigView)
        m_pConfigView->SetDevicePorts(DWORD(ports[0]), DWORD(ports[1]), configPort);
    g_CurrentDevice.dwStreamPort = DWORD(ports[0]);
    g_CurrentDevice.dwHttpPort = DWORD(ports[1]);
    g_CurrentDevice.dwConfigPort = configPort;
    // Only for recorders, a wait of 2000 ms is shown after the ports were stored.
    if (g_CurrentDevice.dwFamily == DEVICE_FAMILY_DVR)
        ShowNetworkSettingWait(this, kNetworkSettingWaitMs);
    return result;
}
