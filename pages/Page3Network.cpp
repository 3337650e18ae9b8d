/*
 * Shows and edits a device's network settings: address, DHCP, xDSL account, registration server
 * and interval, and port setup. The layout and the fields exchanged depend on the device family,
 * read from g_CurrentDevice. ReadSettings pulls each group's blocks, and ShowSettings with
 * LearnShownTexts records what the edits show. Edit handlers mark the group they belong to as
 * changed, while m_nQuiet silences them whenever the page itself sets control texts. On apply,
 * ValidateSettings checks values and WriteGroup sends each changed group. Every held value has a
 * "Read" or "Shown" copy, so a value the user left alone goes back as the device held it, and only
 * accepted ports reach the global device record.
 */
#include "pages/Page3Network.h"

#include "device/CurrentDevice.h"
#include "device/DeviceFamily.h"
#include "dialogs/FirewallDlg.h"
#include "dialogs/NormalPortDlg.h"
#include "dialogs/RegServerDlg.h"
#include "dialogs/TextField.h"
#include "dialogs/XdslDlg.h"
#include "pages/common/AddressChange.h"
#include "pages/common/RebootFlow.h"
#include "platform/base/Services.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace
{

// Parallel to kIntervalSeconds: entry i of the registration list shows text i and stands for
// seconds i, so a combo index doubles as an index into both arrays.
constexpr const char* kIntervalTexts[] = { "Disable", "1 min", "5 min", "10 min", "30 min", "1 hour" };
// Intervals() takes its count from this array, so both arrays must keep the same length and order.
constexpr uint32_t kIntervalSeconds[] = { 0, 60, 300, 600, 1800, 3600 };

// Used as the normal configuration port when the device reports port 0, and when the session turns
// out to have come in on the firewall port.
constexpr int kDefaultConfigPort = 8405;
// Passed to ShowNetworkSettingWait in OnApplied after a recorder has taken at least one group.
constexpr int kNetworkSettingWaitMs = 2000;

// Layout: boxes 510 wide at x 15, labels at 75 (130 x 20), fields at 240.
constexpr int kBoxX = 15, kBoxWidth = 510;
// Labels sit 4 pixels lower than their fields (see row in LayOut), so the text lines up with the
// 20-pixel field.
constexpr int kLabelX = 75, kLabelWidth = 130;
constexpr int kFieldX = 240, kFieldWidth = 230, kRowHeight = 20;

} // namespace

// Every edit, click and spin routed here ends by marking the group it belongs to (IP, DHCP, xDSL
// or port) as changed, unless m_nQuiet is set.
BEGIN_MESSAGE_MAP(CPage3Network, CNetworkPage)
ON_EN_CHANGE(IDC_NET_REG_INTERVAL, OnIntervalChanged)
ON_NOTIFY(UDN_DELTAPOS, IDC_NET_REG_SPIN, OnIntervalSpin)
ON_BN_CLICKED(IDC_NET_DHCP, OnDhcpChanged)
ON_BN_CLICKED(IDC_NET_XDSL, OnXdslCheck)
ON_EN_CHANGE(IDC_NET_XDSL_USER, OnXdslChanged)
ON_EN_CHANGE(IDC_NET_XDSL_PASSWORD, OnXdslChanged)
ON_BN_CLICKED(IDC_NET_PORT_NORMAL, OnPortModeChanged)
ON_BN_CLICKED(IDC_NET_PORT_FIREWALL, OnPortModeChanged)
ON_EN_CHANGE(IDC_NET_FIRST_PORT, OnPortChanged)
ON_EN_CHANGE(IDC_NET_SECOND_PORT, OnPortChanged)
ON_BN_CLICKED(IDC_PORT_DEFAULT, OnButtonDefault)
ON_BN_CLICKED(IDC_NET_PORT_ADVANCED, OnButtonAdvanced)
END_MESSAGE_MAP()

CPage3Network::CPage3Network()
    : CNetworkPage(IDD_PAGE3_NETWORK, SLOT_Network)
{
    // GROUP_IP gets no control list here; its edits are marked from the interval handlers and
    // through m_Ethernet.
    DeclareGroups(GROUP_COUNT);
    DeclareGroupControls(GROUP_DHCP, { IDC_NET_DHCP });
    DeclareGroupControls(
        GROUP_XDSL, { IDC_NET_XDSL, IDC_NET_XDSL_USER, IDC_NET_XDSL_PASSWORD, IDC_NET_XDSL_STATUS });
    DeclareGroupControls(GROUP_PORT,
        { IDC_NET_PORT_NORMAL, IDC_NET_PORT_FIREWALL, IDC_NET_PORT_ADVANCED, IDC_NET_FIRST_PORT,
            IDC_NET_SECOND_PORT, IDC_PORT_DEFAULT });
}

// Only the system page link is kept; links of any other role are ignored.
void CPage3Network::SetSheetLink(SheetLinkRole role, CWnd* pTarget)
{
    if (role == LINK_SystemPage)
        m_pSystemPage = pTarget;
}

uint32_t CPage3Network::Family() const
{
    // Read on each call, so every check follows whichever device g_CurrentDevice holds at that
    // moment.
    return g_CurrentDevice.dwFamily;
}

const IntervalList& CPage3Network::Intervals()
{
    // Function-local static, built once on first use; its count is 6, the length of
    // kIntervalSeconds.
    static const IntervalList list { kIntervalTexts, kIntervalSeconds, int(std::size(kIntervalSeconds)) };
    return list;
}

// The user, password, server and group texts are length-checked only when they differ from what
// the edit was last given. A 70-character server name read from the device and left untouched
// passes unchecked and goes back as held. While loading, DDV_MaxChars instead sets the edit's
// character limit.
void CPage3Network::DoDataExchange(CDataExchange* pDX)
{
    CNetworkPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_NET_DHCP, m_bDhcp);
    DDX_Check(pDX, IDC_NET_XDSL, m_bXdsl);
    // A text as the device holds it is not checked: it goes back as held.
    const bool load = !pDX->m_bSaveAndValidate;
    DDX_Text(pDX, IDC_NET_XDSL_USER, m_strXdslUser);
    if (load || m_strXdslUser != m_strShownXdslUser)
        DDV_MaxChars(pDX, m_strXdslUser, 63);
    DDX_Text(pDX, IDC_NET_XDSL_PASSWORD, m_strXdslPassword);
    if (load || m_strXdslPassword != m_strShownXdslPassword)
        DDV_MaxChars(pDX, m_strXdslPassword, 63);
    DDX_Text(pDX, IDC_NET_REG_SERVER, m_strServer);
    if (load || m_strServer != m_strShownServer)
        DDV_MaxChars(pDX, m_strServer, 63);
    DDX_Text(pDX, IDC_NET_GROUP_ID, m_strGroupId);
    if (load || m_strGroupId != m_strShownGroupId)
        DDV_MaxChars(pDX, m_strGroupId, 16);
    // The interval edit exists only on a recorder. Its DDV range starts at 0, because 0 switches
    // registration off; ValidateSettings checks the lowest non-zero value.
    if (Family() == DEVICE_FAMILY_DVR) {
        DDX_Text(pDX, IDC_NET_REG_INTERVAL, m_nInterval);
        DDV_MinMaxInt(pDX, m_nInterval, 0, kRegIntervalHighest);
    }
    // A streaming server exchanges its two port numbers; every other family exchanges the
    // normal/firewall radio pair, which yields 0, 1, or -1 when neither is checked.
    if (Family() == DEVICE_FAMILY_STREAM_SERVER) {
        DDX_Text(pDX, IDC_NET_FIRST_PORT, m_nFirstPort);
        DDX_Text(pDX, IDC_NET_SECOND_PORT, m_nSecondPort);
    } else {
        DDX_Radio(pDX, IDC_NET_PORT_NORMAL, m_nPortMode);
    }
}

BOOL CPage3Network::OnInitDialog()
{
    CNetworkPage::OnInitDialog();
    // The port as the device record holds it; 0 falls back to kDefaultConfigPort as the normal
    // port.
    m_nConfigPortRead = int(g_CurrentDevice.dwConfigPort);
    m_nNormalConfigPort = m_nConfigPortRead ? m_nConfigPortRead : kDefaultConfigPort;
    // Fields 0 and 3 (first and last octet) are limited to 1..255; the middle ones keep the
    // control's default range.
    if (auto* address = static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_NET_ADDRESS))) {
        address->SetFieldRange(0, 1, 255);
        address->SetFieldRange(3, 1, 255);
    }
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_NET_REG_SPIN))) {
        spin->SetBuddy(GetDlgItem(IDC_NET_REG_INTERVAL));
        // The spin's step is computed in OnIntervalSpin, which sets the edit itself, so this range
        // only bounds the control.
        spin->SetRange32(0, 12032);
    }
    // Added in array order, so the combo index matches kIntervalSeconds as Intervals() expects.
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_NET_REG_LIST)))
        for (const char* text : kIntervalTexts)
            list->AddString(text);
    // Same limits as the DDV_MaxChars checks in DoDataExchange: 63 characters, and 16 for the
    // group id.
    for (int id : { IDC_NET_XDSL_USER, IDC_NET_XDSL_PASSWORD, IDC_NET_REG_SERVER })
        SendDlgItemMessage(id, EM_LIMITTEXT, 63);
    SendDlgItemMessage(IDC_NET_GROUP_ID, EM_LIMITTEXT, 16);
    // Runs after the base init so the controls exist; LayOut both places them and picks which ones
    // show for the family.
    LayOut();
    return TRUE;
}

// Places every control at fixed coordinates, then shows or hides it by family. For camera1 the
// xDSL and registration boxes are hidden and the DNS and port boxes move up into their place. A
// recorder gets the interval edit with spin, and other families get the interval list. A streaming
// server gets two port edits and a default button instead of the mode radios.
void CPage3Network::LayOut()
{
    const uint32_t family = Family();
    auto place = [this](int id, int x, int y, int cx, int cy) {
        if (CWnd* control = GetDlgItem(id))
            control->MoveWindow(x, y, cx, cy);
    };
    auto show = [this](int id, bool shown) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    };
    auto row = [&](int label, int field, int y, int width = kFieldWidth) {
        place(label, kLabelX, y + 4, kLabelWidth, kRowHeight);
        place(field, kFieldX, y, width, kRowHeight);
    };
    const bool camera1 = family == 1;
    place(IDC_NET_ETHERNET_BOX, kBoxX, 15, kBoxWidth, 110);
    row(IDC_NET_ADDRESS_LABEL, IDC_NET_ADDRESS, 35);
    row(IDC_NET_MASK_LABEL, IDC_NET_MASK, 56);
    row(IDC_NET_GATEWAY_LABEL, IDC_NET_GATEWAY, 77);
    place(IDC_NET_DHCP, kLabelX, 98, kLabelWidth + 100, kRowHeight);
    place(IDC_NET_XDSL_BOX, kBoxX, 130, kBoxWidth, 110);
    place(IDC_NET_XDSL, kLabelX, 150, kLabelWidth + 100, kRowHeight);
    row(IDC_NET_XDSL_USER_LABEL, IDC_NET_XDSL_USER, 171);
    row(IDC_NET_XDSL_PASSWORD_LABEL, IDC_NET_XDSL_PASSWORD, 192);
    place(IDC_NET_XDSL_STATUS, kLabelX, 217, 395, kRowHeight);
    // For camera1 the DNS box takes the hidden xDSL box's top (130); otherwise it starts below it
    // at 245, which is 130 + 110 + 5.
    const int dnsTop = camera1 ? 130 : 245;
    place(IDC_NET_DNS_BOX, kBoxX, dnsTop, kBoxWidth, 87);
    row(IDC_NET_DNS1_LABEL, IDC_NET_DNS1, dnsTop + 20);
    row(IDC_NET_DNS2_LABEL, IDC_NET_DNS2, dnsTop + 41);
    row(IDC_NET_DNS3_LABEL, IDC_NET_DNS3, dnsTop + 62);
    place(IDC_NET_REG_BOX, kBoxX, 337, kBoxWidth, 87);
    place(IDC_NET_REG_INTERVAL_LABEL, kLabelX, 356, kLabelWidth, kRowHeight);
    place(IDC_NET_REG_LIST, kFieldX, 352, 100, kRowHeight);
    // The list and the interval edit share this spot; the show calls below display the list only
    // when the device is not a recorder and the edit only when it is, so never both.
    place(IDC_NET_REG_INTERVAL, kFieldX, 352, 80, kRowHeight);
    place(IDC_NET_REG_SPIN, 319, 352, 17, kRowHeight);
    place(IDC_NET_REG_SEC, 342, 357, 40, kRowHeight);
    row(IDC_NET_REG_SERVER_LABEL, IDC_NET_REG_SERVER, 373);
    row(IDC_NET_GROUP_ID_LABEL, IDC_NET_GROUP_ID, 394);
    // 222 is the DNS box's top plus its height (130 + 87 + 5) for camera1; 429 is the registration
    // box's top plus its height (337 + 87 + 5).
    const int portTop = camera1 ? 222 : 429;
    place(IDC_NET_PORT_BOX, kBoxX, portTop, kBoxWidth, 50);
    place(IDC_NET_PORT_NORMAL, 75, portTop + 19, 120, kRowHeight);
    place(IDC_NET_PORT_FIREWALL, 205, portTop + 19, 120, kRowHeight);
    place(IDC_NET_PORT_ADVANCED, 335, portTop + 16, 135, 25);
    // The server's port row sits inside the port box at its 429 position; these coordinates do not
    // follow portTop.
    place(IDC_NET_FIRST_PORT_LABEL, 75, 450, 105, kRowHeight);
    place(IDC_NET_FIRST_PORT, 180, 448, 50, kRowHeight);
    place(IDC_NET_SECOND_PORT_LABEL, 245, 450, 50, kRowHeight);
    place(IDC_NET_SECOND_PORT, 300, 448, 50, kRowHeight);
    place(IDC_PORT_DEFAULT, 370, 445, 100, 25);

    const bool server = family == DEVICE_FAMILY_STREAM_SERVER;
    const bool recorder = family == DEVICE_FAMILY_DVR;
    for (int id : { IDC_NET_XDSL_BOX, IDC_NET_XDSL, IDC_NET_XDSL_USER_LABEL, IDC_NET_XDSL_USER,
             IDC_NET_XDSL_PASSWORD_LABEL, IDC_NET_XDSL_PASSWORD, IDC_NET_XDSL_STATUS })
        show(id, !camera1);
    for (int id :
        { IDC_NET_REG_BOX, IDC_NET_REG_INTERVAL_LABEL, IDC_NET_REG_SERVER_LABEL, IDC_NET_REG_SERVER })
        show(id, !camera1);
    show(IDC_NET_GROUP_ID_LABEL, !camera1 && !server);
    show(IDC_NET_GROUP_ID, !camera1 && !server);
    show(IDC_NET_REG_LIST, !camera1 && !recorder);
    for (int id : { IDC_NET_REG_INTERVAL, IDC_NET_REG_SPIN, IDC_NET_REG_SEC })
        show(id, recorder);
    for (int id : { IDC_NET_FIRST_PORT_LABEL, IDC_NET_FIRST_PORT, IDC_NET_SECOND_PORT_LABEL,
             IDC_NET_SECOND_PORT, IDC_PORT_DEFAULT })
        show(id, server);
    for (int id : { IDC_NET_PORT_NORMAL, IDC_NET_PORT_FIREWALL, IDC_NET_PORT_ADVANCED })
        show(id, !server);
    // The generic first and second port labels are retitled for the streaming server's two ports.
    if (server) {
        CString text;
        text.LoadString(IDS_STREAMING_SERVER_SHORT);
        SetDlgItemText(IDC_NET_FIRST_PORT_LABEL, text);
        text.LoadString(IDS_HTTP_LABEL);
        SetDlgItemText(IDC_NET_SECOND_PORT_LABEL, text);
        // A streaming server takes only its address here; its name servers,
        // registration and (on older firmware) xDSL are its own business.
        for (int id : { IDC_NET_DHCP, IDC_NET_DNS1, IDC_NET_DNS2, IDC_NET_DNS3, IDC_NET_REG_LIST,
                 IDC_NET_REG_SERVER, IDC_NET_GROUP_ID })
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(FALSE);
        // The xDSL controls stay usable only when a config view reports firmware kind 2; with no
        // view they are disabled.
        const bool xdsl = m_pConfigView && m_pConfigView->FirmwareKind() == 2;
        for (int id : { IDC_NET_XDSL, IDC_NET_XDSL_USER, IDC_NET_XDSL_PASSWORD })
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(xdsl);
    }
}

// Reads the IP, DHCP, xDSL and port blocks in that order. For any family but the streaming server,
// a failed read returns at once and leaves the later groups unread. The server carries on past
// failures. Quiet's destructor undoes the increment on every return path.
void CPage3Network::ReadSettings()
{
    const uint32_t family = Family();
    const bool server = family == DEVICE_FAMILY_STREAM_SERVER;
    ++m_nQuiet;
    struct Quiet {
        int& n;
        ~Quiet() { --n; }
    } quiet { m_nQuiet };

    CFG_IP_CONFIG ip {};
    const BOOL ipRead = ReadBlock(GET_IP_CONFIG, &ip);
    MarkGroupRead(GROUP_IP, ipRead);
    if (ipRead) {
        m_Ethernet.Show(this, ip);
        // Registration is enabled first and switched off again below when the device reports
        // interval 0.
        EnableRegistration(TRUE);
        if (family == DEVICE_FAMILY_DVR)
            m_nInterval = int(std::min<uint32_t>(ip.dwInterval, kRegIntervalHighest));
        if (auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_NET_REG_LIST))) {
            // IndexOf gives a negative index for a value not in the list (say 90 seconds), and the
            // list then keeps no selection.
            const int index = Intervals().IndexOf(ip.dwInterval);
            if (index >= 0)
                list->SetCurSel(index);
        }
        if (ip.dwInterval == 0)
            EnableRegistration(FALSE);
        // The fixed-size character fields are turned into text with their size given, so a field
        // with no terminator stays bounded.
        m_strServer = TextOfField(ip.szRegServer, sizeof ip.szRegServer);
        m_strGroupId = TextOfField(ip.szGroupId, sizeof ip.szGroupId);
    } else if (!server) {
        return;
    }

    CFG_DHCP dhcp {};
    const BOOL dhcpRead = ReadBlock(GET_DHCP, &dhcp);
    MarkGroupRead(GROUP_DHCP, dhcpRead);
    if (dhcpRead) {
        // The raw flag is kept so a value other than 0 or 1 can go back unchanged when the box is
        // not touched.
        m_dwDhcpRead = dhcp.dwFlag;
        m_bDhcp = dhcp.dwFlag == 1;
    } else if (!server)
        return;

    // Cleared first, so a failed read on a server shows empty fields and an unchecked box, not
    // values left from a previous device.
    m_strXdslUser.Empty();
    m_strXdslPassword.Empty();
    m_bXdsl = FALSE;
    CFG_XDSL_STATE xdsl {};
    const BOOL xdslRead = ReadBlock(GET_XDSL_ACCOUNT, &xdsl);
    MarkGroupRead(GROUP_XDSL, xdslRead);
    if (xdslRead) {
        m_Xdsl = xdsl;
        m_strXdslUser = TextOfField(xdsl.szUser, sizeof xdsl.szUser);
        m_strXdslPassword = TextOfField(xdsl.szPassword, sizeof xdsl.szPassword);
        m_strXdslStatus = XdslStatusLine(TextOfField(xdsl.szStatus, sizeof xdsl.szStatus));
        SetDlgItemText(IDC_NET_XDSL_STATUS, m_strXdslStatus);
        m_bXdsl = xdsl.dwFlag == 1;
    } else if (!server) {
        return;
    }

    // A streaming server's port mode is forced to normal and written to the device straight away,
    // during the read, before its two ports are read.
    if (server) {
        // A streaming server always runs in normal mode on port 80.
        m_nPortMode = m_nPortModeRead = 0;
        m_nFirewallPort = m_nFirewallPortRead = 80;
        MarkGroupRead(GROUP_PORT, ReadPortsOfDevice());
        SendPortMode();
        return;
    }
    // Here dwFirst holds the mode (0 normal, 1 firewall) and dwSecond the firewall port. A failed
    // read returns and leaves the port group unread.
    CFG_PORT_PAIR alt {};
    if (!ReadBlock(GET_ALT_PORT, &alt))
        return;
    MarkGroupRead(GROUP_PORT, TRUE);
    // In firewall mode every port becomes the single firewall port. For example, dwSecond 9000
    // makes the configuration, first, second and transparent ports and the device record's three
    // ports all 9000.
    if (alt.dwFirst == 1) {
        m_nPortMode = m_nPortModeRead = 1;
        const int port = int(alt.dwSecond);
        m_nFirewallPort = m_nFirewallPortRead = port;
        m_nConfigPort = m_nConfigPortRead = port;
        m_nFirstPort = m_nFirstPortRead = port;
        m_nSecondPort = m_nSecondPortRead = port;
        m_nTransparentPortRead = port;
        // The session reached the device on its firewall port: its normal
        // port is the default one.
        if (m_nNormalConfigPort == port)
            m_nNormalConfigPort = kDefaultConfigPort;
        g_CurrentDevice.dwConfigPort = g_CurrentDevice.dwStreamPort = g_CurrentDevice.dwHttpPort
            = DWORD(port);
        return;
    }
    m_nFirewallPort = m_nFirewallPortRead = int(alt.dwSecond);
    m_nPortMode = m_nPortModeRead = 0;
    // Any other mode, say 3, is shown as normal with firewall port 80, and SendPortMode writes
    // mode 0 back to the device at once.
    if (alt.dwFirst != 0) {
        // A mode the page does not know is taken for normal on port 80.
        m_nFirewallPort = m_nFirewallPortRead = 80;
        ReadPortsOfDevice();
        SendPortMode();
        return;
    }
    ReadPortsOfDevice();
}

// Sets the configuration port to the normal one, then reads the family's port block. Other
// families read two ports, and their transparent port is fixed at 7119. A recorder reads playback,
// monitor and transparent ports. On a failed read it returns FALSE, with the configuration port
// already changed but the first and second ports and the device record's stream and HTTP ports
// left as they were.
BOOL CPage3Network::ReadPortsOfDevice()
{
    // Outside firewall mode the device is reached where this session reached
    // it: behind a forwarded port that is not its own 8405.
    m_nConfigPort = m_nConfigPortRead = m_nNormalConfigPort;
    g_CurrentDevice.dwConfigPort = DWORD(m_nNormalConfigPort);
    if (Family() != DEVICE_FAMILY_DVR) {
        CFG_PORT_PAIR ports {};
        if (!ReadBlock(GET_SERVER_PORTS, &ports))
            return FALSE;
        m_nFirstPort = m_nFirstPortRead = int(ports.dwFirst);
        m_nSecondPort = m_nSecondPortRead = int(ports.dwSecond);
        m_nTransparentPort = m_nTransparentPortRead = 7119;
    } else {
        CFG_NETWORK_PORTS ports {};
        if (!ReadBlock(GET_NETWORK_PORTS, &ports))
            return FALSE;
        m_nFirstPort = m_nFirstPortRead = int(ports.playback);
        m_nSecondPort = m_nSecondPortRead = int(ports.monitor);
        m_nTransparentPort = m_nTransparentPortRead = int(ports.transparent);
    }
    g_CurrentDevice.dwStreamPort = DWORD(m_nFirstPort);
    g_CurrentDevice.dwHttpPort = DWORD(m_nSecondPort);
    return TRUE;
}

// A negative mode (neither radio checked) is sent as 0. The firewall port counts as held only once
// the device returns CONFIG_DONE.
ConfigResult CPage3Network::SendPortMode()
{
    const int mode = m_nPortMode < 0 ? 0 : m_nPortMode;
    const ConfigResult result
        = WriteBlock(SET_ALT_PORT, CFG_PORT_PAIR { uint32_t(mode), uint32_t(m_nFirewallPort) });
    if (result == CONFIG_DONE)
        m_nFirewallPortRead = m_nFirewallPort;
    // The configuration port follows the mode sent: the firewall port for mode 1, the normal port
    // otherwise.
    m_nConfigPort = mode != 0 ? m_nFirewallPort : m_nNormalConfigPort;
    return result;
}

// On a streaming server the xDSL fields are left as LayOut enabled them (by firmware kind); other
// families enable them by the checkbox.
void CPage3Network::ShowSettings()
{
    LearnShownTexts();
    if (Family() == DEVICE_FAMILY_DVR)
        EnableRegistration(m_nInterval != 0);
    for (int id : { IDC_NET_XDSL_USER, IDC_NET_XDSL_PASSWORD })
        if (CWnd* control = GetDlgItem(id))
            if (Family() != DEVICE_FAMILY_STREAM_SERVER)
                control->EnableWindow(m_bXdsl);
}

// Sets each text into its edit and reads back what the edit then holds. DoDataExchange and the
// write code compare later edits against this copy, so a text counts as changed only after the
// user alters it. m_nQuiet keeps the EN_CHANGE that SetDlgItemText raises from marking a group.
void CPage3Network::LearnShownTexts()
{
    ++m_nQuiet;
    const struct {
        int id;
        const CString& text;
        CString& shown;
    } texts[] = {
        { IDC_NET_XDSL_USER, m_strXdslUser, m_strShownXdslUser },
        { IDC_NET_XDSL_PASSWORD, m_strXdslPassword, m_strShownXdslPassword },
        { IDC_NET_REG_SERVER, m_strServer, m_strShownServer },
        { IDC_NET_GROUP_ID, m_strGroupId, m_strShownGroupId },
    };
    for (const auto& t : texts) {
        SetDlgItemText(t.id, t.text);
        GetDlgItemText(t.id, t.shown);
    }
    m_nShownInterval = m_nInterval;
    --m_nQuiet;
}

// Edits.

void CPage3Network::OnIntervalChanged()
{
    // Set while the page writes control texts itself; only user edits should mark the group.
    if (m_nQuiet)
        return;
    BOOL number = FALSE;
    // Text that is not a number, or 0, disables the registration fields as interval 0 does.
    const UINT value = GetDlgItemInt(IDC_NET_REG_INTERVAL, &number, FALSE);
    EnableRegistration(number && value != 0);
    MarkGroupChanged(GROUP_IP);
}

void CPage3Network::OnIntervalSpin(NMHDR* pNotify, LRESULT* pResult)
{
    // The spin's delta is applied to the edit's current value and not to the spin's own position.
    const auto* step = reinterpret_cast<NMUPDOWN*>(pNotify);
    BOOL number = FALSE;
    int value = int(GetDlgItemInt(IDC_NET_REG_INTERVAL, &number, FALSE));
    // An edit that does not hold a number is stepped from 0.
    if (!number)
        value = 0;
    // StepRegInterval decides the next value from the current one and the delta; the result goes
    // to both the member and the edit so they agree.
    value = StepRegInterval(value, step->iDelta);
    m_nInterval = value;
    SetDlgItemInt(IDC_NET_REG_INTERVAL, UINT(value), FALSE);
    EnableRegistration(value != 0);
    MarkGroupChanged(GROUP_IP);
    // The page has set the value itself.
    *pResult = 1;
}

void CPage3Network::OnDhcpChanged()
{
    MarkGroupChanged(GROUP_DHCP);
}

void CPage3Network::OnXdslCheck()
{
    // Checking the box enables the user and password fields, and unchecking it disables them,
    // immediately, without waiting for an apply.
    const BOOL on = IsDlgButtonChecked(IDC_NET_XDSL) == BST_CHECKED;
    for (int id : { IDC_NET_XDSL_USER, IDC_NET_XDSL_PASSWORD })
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    MarkGroupChanged(GROUP_XDSL);
}

void CPage3Network::OnXdslChanged()
{
    if (!m_nQuiet)
        MarkGroupChanged(GROUP_XDSL);
}

void CPage3Network::OnPortModeChanged()
{
    // Only the member changes here; the advanced dialog and WritePorts read it.
    m_nPortMode = IsDlgButtonChecked(IDC_NET_PORT_FIREWALL) == BST_CHECKED ? 1 : 0;
    MarkGroupChanged(GROUP_PORT);
}

void CPage3Network::OnPortChanged()
{
    if (!m_nQuiet)
        MarkGroupChanged(GROUP_PORT);
}

// Resets the ports to the family's defaults. The configuration port goes back to the normal one,
// and the firewall port is left as it is.
void CPage3Network::SetDefaultPorts()
{
    m_nConfigPort = m_nNormalConfigPort;
    if (Family() == DEVICE_FAMILY_STREAM_SERVER) {
        m_nFirstPort = 554;
        m_nSecondPort = 80;
    } else {
        m_nFirstPort = 8105;
        m_nSecondPort = 8001;
        m_nTransparentPort = 7119;
    }
}

// Quiet is raised because UpdateData(FALSE) rewrites the port edits and would otherwise mark the
// group on every call. The group is marked only if the first or second port now differs from what
// was read.
void CPage3Network::OnButtonDefault()
{
    ++m_nQuiet;
    SetDefaultPorts();
    if (m_nFirstPort != m_nFirstPortRead || m_nSecondPort != m_nSecondPortRead)
        MarkGroupChanged(GROUP_PORT);
    UpdateData(FALSE);
    --m_nQuiet;
}

void CPage3Network::OnButtonAdvanced()
{
    // Pulls the controls into members first, so the mode and ports used below are what the page
    // shows; a failed validation leaves the dialog unopened.
    if (!UpdateData(TRUE))
        return;
    if (m_nPortMode == 1) {
        CFirewallDlg dlg(this);
        dlg.m_nFirewallPort = m_nFirewallPort;
        if (dlg.DoModal() == IDOK) {
            m_nFirewallPort = dlg.m_nFirewallPort;
            MarkGroupChanged(GROUP_PORT);
        }
    } else {
        CFG_PORT_PAIR alt {};
        // The alternative-port block is read fresh; a device not in normal mode (dwFirst non-zero)
        // gets default ports before the normal-port dialog opens.
        if (!ReadBlock(GET_ALT_PORT, &alt))
            return;
        if (alt.dwFirst != 0)
            OnButtonDefault();
        if (Family() != DEVICE_FAMILY_DVR) {
            CNormalPortDlg dlg(this);
            CFG_PORT_PAIR ports {};
            // The dialog is seeded with the page's ports only if the server port block can be
            // read; otherwise it opens with its own values.
            if (ReadBlock(GET_SERVER_PORTS, &ports)) {
                dlg.m_nMonitorPort = m_nSecondPort;
                dlg.m_nPlaybackPort = m_nFirstPort;
            }
            if (dlg.DoModal() == IDOK) {
                m_nSecondPort = dlg.m_nMonitorPort;
                m_nFirstPort = dlg.m_nPlaybackPort;
                MarkGroupChanged(GROUP_PORT);
            }
        } else {
            CNormalPortExDlg dlg(this);
            dlg.m_nMonitorPort = m_nSecondPort;
            dlg.m_nPlaybackPort = m_nFirstPort;
            dlg.m_nTransparentPort = m_nTransparentPort;
            if (dlg.DoModal() == IDOK) {
                m_nSecondPort = dlg.m_nMonitorPort;
                m_nFirstPort = dlg.m_nPlaybackPort;
                m_nTransparentPort = dlg.m_nTransparentPort;
                MarkGroupChanged(GROUP_PORT);
            }
        }
    }
    // Shows whatever the dialogs changed, including default ports set above.
    UpdateData(FALSE);
}

// Apply.

BOOL CPage3Network::ValidateSettings()
{
    // Interval 0 means registration off and is always accepted. Any other value must lie within
    // kRegIntervalLowest..kRegIntervalHighest. The IP block is validated only when its group
    // changed.
    const uint32_t family = Family();
    if (family == DEVICE_FAMILY_DVR && m_nInterval != 0
        && (m_nInterval < kRegIntervalLowest || m_nInterval > kRegIntervalHighest)) {
        AfxMessageBox(IDS_REG_INTERVAL_INVALID);
        if (CWnd* edit = GetDlgItem(IDC_NET_REG_INTERVAL))
            edit->SetFocus();
        return FALSE;
    }
    if (IsGroupChanged(GROUP_IP) && !m_Ethernet.Validate(this, m_pConfigView))
        return FALSE;
    // Streaming server ports must each be 1..32767 and differ from each other; 554 for both, for
    // example, is refused on the first port's field.
    if (IsGroupChanged(GROUP_PORT) && family == DEVICE_FAMILY_STREAM_SERVER) {
        if (m_nFirstPort < 1 || m_nFirstPort > 32767)
            return RefusePort(IDC_NET_FIRST_PORT, IDS_STREAMING_PORT_INVALID);
        if (m_nSecondPort < 1 || m_nSecondPort > 32767)
            return RefusePort(IDC_NET_SECOND_PORT, IDS_HTTP_PORT_INVALID);
        if (m_nFirstPort == m_nSecondPort)
            return RefusePort(IDC_NET_FIRST_PORT, IDS_STREAMING_SAME_AS_HTTP);
    }
    return TRUE;
}

ConfigResult CPage3Network::WriteGroup(int group)
{
    const ConfigResult result = WriteGroupBlocks(group);
    // Stays true once any group is taken during an apply; OnApplied reads it and then resets it.
    m_bGroupTaken = m_bGroupTaken || result == CONFIG_DONE;
    return result;
}

ConfigResult CPage3Network::WriteGroupBlocks(int group)
{
    switch (group) {
    case GROUP_IP: {
        // Starts from m_Ethernet's record, so fields this page does not edit go out as that record
        // holds them.
        CFG_IP_CONFIG ip = m_Ethernet.Record();
        if (Family() == DEVICE_FAMILY_DVR) {
            // An interval the edit cannot show stays as held while the edit
            // shows what it showed for it.
            if (m_nInterval != m_nShownInterval)
                ip.dwInterval = uint32_t(m_nInterval);
        } else {
            // With no entry chosen (a value the list does not have), or the
            // entry of the value read (216000 or half a minute among them),
            // the device keeps the interval it reported.
            const int index = int(SendDlgItemMessage(IDC_NET_REG_LIST, CB_GETCURSEL));
            // Example: the device reported 300, which is index 2. If the list still shows index 2
            // the 300 stays; if the user picks index 3, 600 is sent.
            if (index >= 0 && index != Intervals().IndexOf(m_Ethernet.Read().dwInterval))
                ip.dwInterval = Intervals().SecondsOf(index);
        }
        // Each text field is filled from the read block, the current text and the text last shown.
        const CFG_IP_CONFIG& read = m_Ethernet.Read();
        TakeTextField(ip.szRegServer, sizeof ip.szRegServer, read.szRegServer, m_strServer, m_strShownServer);
        TakeTextField(ip.szGroupId, sizeof ip.szGroupId, read.szGroupId, m_strGroupId, m_strShownGroupId);
        const ConfigResult result = WriteBlock(SET_IP_CONFIG, ip);
        // After a write the device accepts, the shown copies advance, so the next apply compares
        // against what was just sent.
        if (result == CONFIG_DONE) {
            m_Ethernet.Written(ip, m_pConfigView);
            m_strShownServer = m_strServer;
            m_strShownGroupId = m_strGroupId;
            m_nShownInterval = m_nInterval;
        }
        return result;
    }
    case GROUP_DHCP: {
        // The box shows whether the flag is 1: while it shows what it
        // showed for the flag read, the flag stays as held.
        const uint32_t flag = (m_dwDhcpRead == 1) == (m_bDhcp != 0) ? m_dwDhcpRead : (m_bDhcp ? 1u : 0u);
        const ConfigResult result = WriteBlock(SET_DHCP, CFG_DHCP { flag });
        if (result == CONFIG_DONE)
            m_dwDhcpRead = flag;
        return result;
    }
    case GROUP_XDSL: {
        CFG_XDSL_ACCOUNT account {};
        // The box shows whether the flag is 1: while it shows what it
        // showed for the flag read, the flag stays as held.
        account.dwFlag = (m_Xdsl.dwFlag == 1) == (m_bXdsl != 0) ? m_Xdsl.dwFlag : (m_bXdsl ? 1 : 0);
        TakeTextField(
            account.szUser, sizeof account.szUser, m_Xdsl.szUser, m_strXdslUser, m_strShownXdslUser);
        TakeTextField(account.szPassword, sizeof account.szPassword, m_Xdsl.szPassword, m_strXdslPassword,
            m_strShownXdslPassword);
        const ConfigResult result = WriteBlock(SET_XDSL_ACCOUNT, account);
        // The held account is updated only from what the device accepted, so later writes compare
        // against the new values.
        if (result == CONFIG_DONE) {
            m_Xdsl.dwFlag = account.dwFlag;
            std::memcpy(m_Xdsl.szUser, account.szUser, sizeof account.szUser);
            std::memcpy(m_Xdsl.szPassword, account.szPassword, sizeof account.szPassword);
            m_strShownXdslUser = m_strXdslUser;
            m_strShownXdslPassword = m_strXdslPassword;
        }
        return result;
    }
    case GROUP_PORT:
        return WritePorts();
    // Groups with no block of their own count as done.
    default:
        return CONFIG_DONE;
    }
}

ConfigResult CPage3Network::WritePorts()
{
    const uint32_t family = Family();
    // A streaming server writes its two ports and stops, with no mode change, store or reboot. The
    // message shown depends on which of the two ports changed, and there is none when neither did.
    if (family == DEVICE_FAMILY_STREAM_SERVER) {
        const ConfigResult result
            = WriteBlock(SET_SERVER_PORTS, CFG_PORT_PAIR { uint32_t(m_nFirstPort), uint32_t(m_nSecondPort) });
        if (result != CONFIG_DONE)
            return result;
        // The config view gets the normal configuration port, since a server always runs in normal
        // mode.
        if (m_pConfigView)
            m_pConfigView->SetDevicePorts(
                DWORD(m_nFirstPort), DWORD(m_nSecondPort), DWORD(m_nNormalConfigPort));
        const bool streaming = m_nFirstPort != m_nFirstPortRead;
        const bool http = m_nSecondPort != m_nSecondPortRead;
        if (http && !streaming)
            AfxMessageBox(IDS_HTTP_RESTARTED);
        else if (http && streaming)
            AfxMessageBox(IDS_BOTH_RESTARTED);
        else if (streaming)
            AfxMessageBox(IDS_STREAMING_RESTARTED);
        // Only ports the device took become the program's.
        g_CurrentDevice.dwStreamPort = DWORD(m_nFirstPort);
        g_CurrentDevice.dwHttpPort = DWORD(m_nSecondPort);
        m_nFirstPortRead = m_nFirstPort;
        m_nSecondPortRead = m_nSecondPort;
        return result;
    }

    ConfigResult result = CONFIG_DONE;
    if (m_nPortMode == 1) {
        // Firewall mode is sent only when the mode or the firewall port differs from what was
        // read. Afterwards every port equals the firewall port.
        if (!(m_nPortModeRead == 1 && m_nFirewallPort == m_nFirewallPortRead)) {
            result = SendPortMode();
            if (result != CONFIG_DONE)
                return result;
            m_nFirstPort = m_nSecondPort = m_nConfigPort = m_nTransparentPort = m_nFirewallPort;
        }
    } else if (family == DEVICE_FAMILY_DVR) {
        // A recorder leaving firewall mode gets default ports. These are written before mode 0 is
        // sent, and the ports are re-read when they matched the held ones.
        const bool wasFirewall = m_nPortModeRead != 0;
        if (wasFirewall)
            SetDefaultPorts();
        const bool same = m_nFirstPort == m_nFirstPortRead && m_nSecondPort == m_nSecondPortRead
            && m_nTransparentPort == m_nTransparentPortRead;
        if (!same) {
            result = WriteBlock(SET_NETWORK_PORTS,
                CFG_NETWORK_PORTS {
                    uint32_t(m_nFirstPort), uint32_t(m_nSecondPort), uint32_t(m_nTransparentPort) });
            if (result != CONFIG_DONE)
                return result;
        }
        if (wasFirewall) {
            result = SendPortMode();
            if (result != CONFIG_DONE)
                return result;
            if (same)
                ReadPortsOfDevice();
        }
    } else {
        // Other families switch to normal mode first, then take default ports, writing the pair
        // only if it differs from what was read.
        if (m_nPortModeRead != 0) {
            result = SendPortMode();
            if (result != CONFIG_DONE)
                return result;
            SetDefaultPorts();
        }
        const bool same = m_nFirstPort == m_nFirstPortRead && m_nSecondPort == m_nSecondPortRead
            && m_nTransparentPort == m_nTransparentPortRead;
        if (same) {
            if (m_nPortModeRead != 0)
                ReadPortsOfDevice();
        } else {
            result = WriteBlock(
                SET_SERVER_PORTS, CFG_PORT_PAIR { uint32_t(m_nFirstPort), uint32_t(m_nSecondPort) });
            if (result != CONFIG_DONE)
                return result;
        }
    }
    // The ports are stored first: a camera in firewall mode already listens
    // on its new configuration port, where the reboot request must go.
    StorePorts();
    // A camera takes its port assignment only when it starts again.
    if (family != DEVICE_FAMILY_DVR)
        RebootDevice(m_ConfigSession, m_pConfigView, this, SystemRebootTexts(FALSE));
    return result;
}

// Commits the current ports as held: the config view, the read copies and the device record all
// take them, so later compares and connections use the new ports.
void CPage3Network::StorePorts()
{
    if (m_pConfigView)
        m_pConfigView->SetDevicePorts(DWORD(m_nFirstPort), DWORD(m_nSecondPort), DWORD(m_nConfigPort));
    m_nConfigPortRead = m_nConfigPort;
    m_nFirstPortRead = m_nFirstPort;
    m_nSecondPortRead = m_nSecondPort;
    m_nTransparentPortRead = m_nTransparentPort;
    m_nPortModeRead = m_nPortMode;
    g_CurrentDevice.dwConfigPort = DWORD(m_nConfigPort);
    g_CurrentDevice.dwStreamPort = DWORD(m_nFirstPort);
    g_CurrentDevice.dwHttpPort = DWORD(m_nSecondPort);
}

void CPage3Network::OnApplied()
{
    // A recorder that refused everything keeps its network as it was.
    if (Family() == DEVICE_FAMILY_DVR && m_bGroupTaken)
        ShowNetworkSettingWait(this, kNetworkSettingWaitMs);
    // Cleared so the next apply starts with no group taken.
    m_bGroupTaken = false;
}
