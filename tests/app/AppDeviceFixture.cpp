/*
 * Runs the program next to simulated DVRs. AddDevice starts a configuration server for each device
 * and gives the device to the shared discovery responder, with the port the server picked, so
 * discovery replies carry that port. Record and Registered turn a responder device into a "My DVR"
 * tree record or a registration-server entry. The click, login and command helpers send window
 * messages to the tree or the view, and most then pump so the handling runs. SetUp and Restart
 * reset the global current device. TearDown stops the responder and every server after the shell
 * has been torn down.
 */
#include "AppDeviceFixture.h"

#include "app/LoginBar.h"
#include "device/CurrentDevice.h"
#include "device/DeviceHelpers.h"
#include "platform/ui/WinApp.h"

#include <utility>

std::string Dotted(uint32_t a)
{
    return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "."
        + std::to_string((a >> 8) & 0xFF) + "." + std::to_string(a & 0xFF);
}

void AppDeviceTest::SetUp()
{
    AppShellTest::SetUp();
    // These globals outlive a test, so each test starts from the default device and an empty
    // password.
    g_CurrentDevice = SELECTED_DEVICE();
    g_strDevicePassword.clear();
}

void AppDeviceTest::TearDown()
{
    AppShellTest::TearDown();
    m_responder.Stop();
    for (auto& server : m_servers)
        server->Stop();
}

sim::DeviceProfile AppDeviceTest::DvrProfile(uint32_t address, uint32_t family, int recorderClass)
{
    sim::DeviceProfile profile = sim::MakeProfile(family, recorderClass);
    profile.address = address;
    // uint8_t(address) keeps the low byte: at 0x7F000002, mac[5] is 2 and the serial gains "2".
    profile.mac[5] = uint8_t(address);
    profile.serial += std::to_string(address & 0xFF);
    return profile;
}

size_t AppDeviceTest::AddDevice(
    sim::DeviceProfile profile, const std::string& password, uint32_t loginAddress)
{
    sim::DiscoveryDevice device;
    device.profile = std::move(profile);
    device.profile.password = password;
    sim::DeviceProfile login = device.profile;
    // The login copy may listen somewhere other than where discovery reports the device; 0 keeps
    // them the same.
    login.address = loginAddress ? loginAddress : device.profile.address;
    auto server = std::make_unique<sim::ConfigServer>(login);
    // Port 0 lets the system pick a port; the next line copies it into the discovery profile.
    EXPECT_TRUE(server->Start(Dotted(login.address), 0));
    device.profile.configPort = server->Port();
    m_servers.push_back(std::move(server));
    return m_responder.AddDevice(device);
}

fixture::Device AppDeviceTest::Record(size_t dvr, const char* name) const
{
    const sim::DiscoveryDevice sim = m_responder.Device(dvr);
    fixture::Device device;
    // Tree ids start at 1, so DVR 0 gets id 1.
    device.id = uint32_t(dvr + 1);
    device.name = name;
    device.ip = sim.profile.address;
    std::copy(std::begin(sim.profile.mac), std::end(sim.profile.mac), device.mac);
    device.serial = sim.profile.serial;
    device.config = sim.profile.configPort;
    device.http = 8001;
    device.stream = 8105;
    return device;
}

sim::RegisteredDevice AppDeviceTest::Registered(size_t dvr, uint32_t address) const
{
    const sim::DiscoveryDevice& device = m_responder.Device(dvr);
    sim::RegisteredDevice registered = sim::MakeRegisteredDevice("demo", 7);
    registered.model = device.profile.model;
    registered.key32 = device.profile.serial;
    char mac[24];
    FormatMacText(device.profile.mac, mac, sizeof mac);
    registered.mac = mac;
    registered.address = Dotted(address);
    return registered;
}

BOOL AppDeviceTest::Restart()
{
    // The program exits, the messages it posted are handled, and only then is it destroyed; the
    // new instance's Start reads the same files.
    m_app->ExitInstance();
    PumpWaitingMessages();
    m_app.reset();
    g_CurrentDevice = SELECTED_DEVICE();
    m_app = std::make_unique<CConfigApp>();
    return Start();
}

void AppDeviceTest::Click(CTreeItem* node)
{
    CMySuperGrid* tree = Tree();
    // A failed ASSERT returns from this method, so a row that is not shown gets no click.
    ASSERT_GE(tree->RowOfNode(node), 0) << "the row is shown";
    CRect label;
    tree->GetItemRect(tree->RowOfNode(node), &label, LVIR_LABEL);
    // The point is 10 pixels into the label and halfway down the row.
    const CPoint p(label.left + 10, (label.top + label.bottom) / 2);
    tree->SendMessage(WM_LBUTTONDOWN, 1, MAKELPARAM(p.x, p.y));
    tree->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    PumpWaitingMessages();
}

AppDeviceTest::CTreeItem* AppDeviceTest::ClickDevice(uint32_t address)
{
    CTreeItem* node = FindByAddress(Tree()->m_pMyRoot, address);
    // "My DVR" is searched first, so a device listed under both roots is clicked there.
    if (!node)
        node = FindByAddress(Tree()->m_pServerRoot, address);
    if (node)
        Click(node);
    return node;
}

void AppDeviceTest::Login(const char* password)
{
    View()->GetDlgItem(IDC_PASSWORD)->SetWindowText(password);
    ClickButton(View(), IDC_LOGIN);
}

void AppDeviceTest::TreeCommand(UINT id)
{
    Tree()->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    PumpWaitingMessages();
}

void AppDeviceTest::ClickButton(CWnd* parent, int id)
{
    CWnd* button = parent->GetDlgItem(id);
    // lParam carries the button's handle, as a real click does, or null when the window has no
    // such control.
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
        reinterpret_cast<LPARAM>(button ? button->GetSafeHwnd() : nullptr));
}

std::string AppDeviceTest::Text(CWnd* parent, int id)
{
    CString text;
    parent->GetDlgItemText(id, text);
    return static_cast<LPCTSTR>(text);
}

bool AppDeviceTest::WaitFor(const std::function<bool()>& done, DWORD ms)
{
    return PumpMessagesUntil(done, ms);
}

std::vector<sim::DiscoveryExchange> AppDeviceTest::Changes() const
{
    std::vector<sim::DiscoveryExchange> changes;
    for (const auto& exchange : m_responder.Log())
        if (exchange.command == 0x0102)
            changes.push_back(exchange);
    return changes;
}

void AppDeviceTest::WaitQuiet()
{
    // At most 20 rounds of 300 ms; a round in which the responder sent no reply ends the wait.
    for (int round = 0; round < 20; ++round) {
        const size_t sent = m_responder.RepliesSent();
        PumpMessagesUntil([] { return false; }, 300);
        if (m_responder.RepliesSent() == sent)
            return;
    }
}

void AppDeviceTest::Step(DWORD ms)
{
    // The total rounds up to whole steps: Step(250) moves the clock 300 ms in three steps.
    for (DWORD done = 0; done < ms; done += 100) {
        m_clock.Advance(100);
        PumpMessagesUntil([] { return false; }, 20);
    }
}
