/*
 * Runs a network tab with five parts: the device's address, mask, gateway and name servers; a
 * registration block (interval list, server, group ID) that only some families show; and a pair of
 * server ports. ReadSettings fills the IP and port groups while m_nQuiet is raised, so the edits'
 * change notices do not mark them. Port edits and the Default button mark the port group.
 * ValidateSettings and then WriteGroup send the IP record and the port pair as separate groups. A
 * done write also updates g_CurrentDevice and the config view, and a real port change offers to
 * reboot the camera.
 */
#include "pages/Page3Network2.h"

#include "device/CurrentDevice.h"
#include "device/DeviceFamily.h"
#include "pages/common/RebootFlow.h"
#include "platform/base/Services.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/IpAddressCtrl.h"

#include <cstring>
#include <iterator>
#include <string>

namespace
{

// Entry i of the list shows kIntervalTexts[i] and stands for kIntervalSeconds[i], so the two
// arrays must keep the same length and order; entry 0, with 0 seconds, is the one that turns
// registration off.
constexpr const char* kIntervalTexts[]
    = { "Disable", "30 sec", "1 min", "5 min", "10 min", "30 min", "1 hour" };
constexpr uint32_t kIntervalSeconds[] = { 0, 30, 60, 300, 600, 1800, 3600 };

constexpr int kPortHighest = 65535;

} // namespace

// Both port edits mark the port group on every change, but OnPortChanged ignores the notices
// raised while m_nQuiet is held.
BEGIN_MESSAGE_MAP(CPage3Network2, CNetworkPage)
ON_EN_CHANGE(IDC_NET_FIRST_PORT, OnPortChanged)
ON_EN_CHANGE(IDC_NET_SECOND_PORT, OnPortChanged)
ON_BN_CLICKED(IDC_PORT_DEFAULT, OnButtonDefault)
END_MESSAGE_MAP()

CPage3Network2::CPage3Network2()
    : CNetworkPage(IDD_PAGE3_NETWORK2, SLOT_Network2)
{
    // Registers the group count and ties the two port edits and the Default button to GROUP_PORT.
    DeclareGroups(GROUP_COUNT);
    DeclareGroupControls(GROUP_PORT, { IDC_NET_FIRST_PORT, IDC_NET_SECOND_PORT, IDC_PORT_DEFAULT });
}

const IntervalList& CPage3Network2::Intervals()
{
    // Built once, on the first call; its count comes from the seconds array, which has seven
    // entries.
    static const IntervalList list { kIntervalTexts, kIntervalSeconds, int(std::size(kIntervalSeconds)) };
    return list;
}

void CPage3Network2::SetSheetLink(SheetLinkRole role, CWnd* pTarget)
{
    if (role == LINK_SystemPage)
        m_pSystemPage = pTarget;
}

// Only a device whose family value is not 1 shows the registration controls; otherwise LayOut
// hides them and moves the port box up.
bool CPage3Network2::HasRegistration() const
{
    return g_CurrentDevice.dwFamily != 1;
}

void CPage3Network2::DoDataExchange(CDataExchange* pDX)
{
    CNetworkPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NET_REG_SERVER, m_strServer);
    // These limits match the EM_LIMITTEXT limits set in OnInitDialog: 63 characters for the server
    // and 16 for the group ID.
    DDV_MaxChars(pDX, m_strServer, 63);
    DDX_Text(pDX, IDC_NET_GROUP_ID, m_strGroupId);
    DDV_MaxChars(pDX, m_strGroupId, 16);
    // The first-port edit carries the playback port and the second the monitor port, and LayOut
    // labels them that way.
    DDX_Text(pDX, IDC_NET_FIRST_PORT, m_nPlaybackPort);
    DDX_Text(pDX, IDC_NET_SECOND_PORT, m_nMonitorPort);
}

BOOL CPage3Network2::OnInitDialog()
{
    CNetworkPage::OnInitDialog();
    // Fields 0 and 3 of the address accept only 1 to 255, so neither the first nor the last byte
    // can be typed as 0.
    if (auto* address = static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_NET_ADDRESS))) {
        address->SetFieldRange(0, 1, 255);
        address->SetFieldRange(3, 1, 255);
    }
    // Strings are added in the order of kIntervalTexts, so a list index is also an index into
    // Intervals().
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_NET_REG_LIST)))
        for (const char* text : kIntervalTexts)
            list->AddString(text);
    SendDlgItemMessage(IDC_NET_REG_SERVER, EM_LIMITTEXT, 63);
    SendDlgItemMessage(IDC_NET_GROUP_ID, EM_LIMITTEXT, 16);
    LayOut();
    return TRUE;
}

void CPage3Network2::LayOut()
{
    auto place = [this](int id, int x, int y, int cx, int cy) {
        if (CWnd* control = GetDlgItem(id))
            control->MoveWindow(x, y, cx, cy);
    };
    place(IDC_NET_ETHERNET_BOX, 15, 15, 510, 87);
    const int labels[] = { IDC_NET_ADDRESS_LABEL, IDC_NET_MASK_LABEL, IDC_NET_GATEWAY_LABEL,
        IDC_NET_DNS1_LABEL, IDC_NET_DNS2_LABEL, IDC_NET_DNS3_LABEL };
    const int fields[]
        = { IDC_NET_ADDRESS, IDC_NET_MASK, IDC_NET_GATEWAY, IDC_NET_DNS1, IDC_NET_DNS2, IDC_NET_DNS3 };
    // Rows 0 to 2 sit in the Ethernet box at y 15 and rows 3 to 5 in the name-server box at y 107;
    // each label sits 4 pixels below its field so the texts line up.
    const int rows[] = { 31, 52, 73, 123, 144, 165 };
    for (int i = 0; i < 6; ++i) {
        place(labels[i], 75, rows[i] + 4, 130, 20);
        place(fields[i], 240, rows[i], 230, 20);
    }
    place(IDC_NET_DNS_BOX, 15, 107, 510, 87);
    const bool registration = HasRegistration();
    // With registration, the port box starts below the registration box (199 + 87 + 5 = 291);
    // without it, the port box takes the registration box's place at 199.
    const int portTop = registration ? 291 : 199;
    if (registration) {
        place(IDC_NET_REG_BOX, 15, 199, 510, 87);
        place(IDC_NET_REG_INTERVAL_LABEL, 75, 219, 130, 20);
        place(IDC_NET_REG_SERVER_LABEL, 75, 240, 130, 20);
        place(IDC_NET_GROUP_ID_LABEL, 75, 261, 130, 20);
        place(IDC_NET_REG_LIST, 240, 214, 100, 20);
        place(IDC_NET_REG_SERVER, 240, 238, 230, 20);
        place(IDC_NET_GROUP_ID, 240, 259, 230, 20);
        place(IDC_NET_PORT_BOX, 15, portTop, 510, 70);
        place(IDC_NET_SECOND_PORT_LABEL, 75, 313, 140, 20);
        place(IDC_NET_FIRST_PORT_LABEL, 75, 334, 140, 20);
        place(IDC_NET_SECOND_PORT, 240, 309, 100, 20);
        place(IDC_NET_FIRST_PORT, 240, 330, 100, 20);
        place(IDC_PORT_DEFAULT, 370, 318, 100, 25);
    } else {
        // These controls are hidden, not destroyed, so ReadSettings and WriteEthernet still set
        // and read the list's selection.
        for (int id : { IDC_NET_REG_BOX, IDC_NET_REG_INTERVAL_LABEL, IDC_NET_REG_SERVER_LABEL,
                 IDC_NET_GROUP_ID_LABEL, IDC_NET_REG_LIST, IDC_NET_REG_SERVER, IDC_NET_GROUP_ID })
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);
        place(IDC_NET_PORT_BOX, 15, portTop, 510, 70);
        place(IDC_NET_SECOND_PORT_LABEL, 75, 221, 140, 20);
        place(IDC_NET_FIRST_PORT_LABEL, 75, 242, 140, 20);
        place(IDC_NET_SECOND_PORT, 240, 217, 90, 20);
        place(IDC_NET_FIRST_PORT, 240, 238, 90, 20);
        place(IDC_PORT_DEFAULT, 370, 227, 100, 25);
    }
    // The port labels come from string resources after placement: monitor on the second port,
    // playback on the first.
    CString text;
    text.LoadString(IDS_MONITOR_LABEL);
    SetDlgItemText(IDC_NET_SECOND_PORT_LABEL, text);
    text.LoadString(IDS_PLAYBACK_LABEL);
    SetDlgItemText(IDC_NET_FIRST_PORT_LABEL, text);
}

void CPage3Network2::ReadSettings()
{
    // m_nQuiet stays raised for the whole read, so no change notice the fill raises marks a group.
    ++m_nQuiet;
    CFG_IP_CONFIG ip {};
    const BOOL ipRead = ReadBlock(GET_IP_CONFIG, &ip);
    MarkGroupRead(GROUP_IP, ipRead);
    if (ipRead) {
        m_Ethernet.Show(this, ip);
        // Registration is enabled first and disabled again only for a 0-second interval; an
        // interval the list lacks leaves the selection as it was.
        EnableRegistration(TRUE);
        const int index = Intervals().IndexOf(ip.dwInterval);
        if (index >= 0)
            SendDlgItemMessage(IDC_NET_REG_LIST, CB_SETCURSEL, WPARAM(index));
        if (ip.dwInterval == 0)
            EnableRegistration(FALSE);
        m_strServer = TextOfField(ip.szRegServer, sizeof ip.szRegServer);
        m_strGroupId = TextOfField(ip.szGroupId, sizeof ip.szGroupId);
    }
    CFG_PORT_PAIR ports {};
    const BOOL portsRead = ReadBlock(GET_SERVER_PORTS, &ports);
    MarkGroupRead(GROUP_PORT, portsRead);
    if (portsRead) {
        // Each port is kept twice, as edited and as read; OnButtonDefault and WritePorts compare
        // the two to decide whether anything changed.
        m_nPlaybackPort = m_nPlaybackPortRead = int(ports.dwFirst);
        m_nMonitorPort = m_nMonitorPortRead = int(ports.dwSecond);
    }
    --m_nQuiet;
}

void CPage3Network2::OnPortChanged()
{
    if (!m_nQuiet)
        MarkGroupChanged(GROUP_PORT);
}

void CPage3Network2::OnButtonDefault()
{
    // The page stays quiet while UpdateData(FALSE) pushes 8001 and 8105 into the edits. The group
    // is then marked only if those values differ from what was read, so pressing Default on a
    // device already at those ports changes nothing.
    ++m_nQuiet;
    m_nMonitorPort = 8001;
    m_nPlaybackPort = 8105;
    UpdateData(FALSE);
    --m_nQuiet;
    if (m_nMonitorPort != m_nMonitorPortRead || m_nPlaybackPort != m_nPlaybackPortRead)
        MarkGroupChanged(GROUP_PORT);
}

BOOL CPage3Network2::ValidateSettings()
{
    // Each group is checked only when it changed, and the first refusal stops the apply; ports
    // must lie in 1 to 65535 and must differ from each other.
    if (IsGroupChanged(GROUP_IP) && !m_Ethernet.Validate(this, m_pConfigView))
        return FALSE;
    if (IsGroupChanged(GROUP_PORT)) {
        if (m_nPlaybackPort < 1 || m_nPlaybackPort > kPortHighest)
            return RefusePort(IDC_NET_FIRST_PORT, IDS_PLAYBACK_PORT_INVALID);
        if (m_nMonitorPort < 1 || m_nMonitorPort > kPortHighest)
            return RefusePort(IDC_NET_SECOND_PORT, IDS_MONITOR_PORT_INVALID);
        if (m_nPlaybackPort == m_nMonitorPort)
            return RefusePort(IDC_NET_FIRST_PORT, IDS_STREAMING_SAME_AS_HTTP);
    }
    return TRUE;
}

ConfigResult CPage3Network2::WriteGroup(int group)
{
    // Any group other than GROUP_IP is written as the port pair.
    return group == GROUP_IP ? WriteEthernet() : WritePorts();
}

ConfigResult CPage3Network2::WriteEthernet()
{
    CFG_IP_CONFIG ip = m_Ethernet.Record();
    // With no entry chosen (a value the list lacks) the device keeps its own.
    const int index = int(SendDlgItemMessage(IDC_NET_REG_LIST, CB_GETCURSEL));
    if (index >= 0)
        ip.dwInterval = Intervals().SecondsOf(index);
    CopyTextField(ip.szRegServer, sizeof ip.szRegServer, m_strServer.GetString());
    CopyTextField(ip.szGroupId, sizeof ip.szGroupId, m_strGroupId);
    const ConfigResult result = WriteBlock(SET_IP_CONFIG, ip);
    if (result != CONFIG_DONE)
        return result;
    m_Ethernet.Written(ip, m_pConfigView);
    // The tree entry keeps how the device registers.
    const bool off = index == 0;
    g_CurrentDevice.bLookup = off ? 0 : 1;
    CopyTextField(g_CurrentDevice.szLookupHost, sizeof g_CurrentDevice.szLookupHost, off ? "" : m_strServer);
    // dwLookup is written as a text buffer of its own size.
    CopyTextField(reinterpret_cast<char*>(g_CurrentDevice.dwLookup), sizeof g_CurrentDevice.dwLookup,
        off ? "" : static_cast<LPCTSTR>(m_strGroupId));
    if (m_pConfigView)
        m_pConfigView->UpdateSelectedDevice();
    return result;
}

ConfigResult CPage3Network2::WritePorts()
{
    const ConfigResult result
        = WriteBlock(SET_SERVER_PORTS, CFG_PORT_PAIR { uint32_t(m_nPlaybackPort), uint32_t(m_nMonitorPort) });
    if (result != CONFIG_DONE)
        return result;
    // The view learns the new ports together with the config port, which stays unchanged.
    if (m_pConfigView)
        m_pConfigView->SetDevicePorts(
            DWORD(m_nPlaybackPort), DWORD(m_nMonitorPort), g_CurrentDevice.dwConfigPort);
    // The ports are compared with the values read before those are overwritten below, so the
    // reboot prompt appears only when a port really changed.
    const bool changed = m_nMonitorPort != m_nMonitorPortRead || m_nPlaybackPort != m_nPlaybackPortRead;
    if (changed)
        RebootCamera();
    g_CurrentDevice.dwStreamPort = DWORD(m_nPlaybackPort);
    g_CurrentDevice.dwHttpPort = DWORD(m_nMonitorPort);
    // After a done write the read values become the new ones, so a second apply without edits does
    // not ask for a reboot again.
    m_nPlaybackPortRead = m_nPlaybackPort;
    m_nMonitorPortRead = m_nMonitorPort;
    return result;
}

// The camera takes new ports only when it starts again; the user may leave
// that for later.
void CPage3Network2::RebootCamera()
{
    // Any answer other than Yes leaves the device on its old ports until it restarts; the write
    // itself is already done.
    if (AfxMessageBox(IDS_PORTS_NEED_REBOOT, MB_YESNO | MB_ICONSTOP) != IDYES)
        return;
    RebootDevice(m_ConfigSession, m_pConfigView, this, SystemRebootTexts(FALSE));
}
