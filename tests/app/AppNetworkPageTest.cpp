// The network page in the running program against a simulated DVR: a new
// address or configuration port applied from the page, the program following
// the device there, and a new login reaching it.
#include "AppDeviceFixture.h"

#include "device/CurrentDevice.h"
#include "devtree/MySuperGrid.h"
#include "pages/Page3Network.h"
#include "pages/PropertyConfig.h"

namespace
{

// Three distinct addresses: where the DVR starts, where the page moves it, and one held by a
// second device so the page must refuse it.
constexpr uint32_t kOld = 0x7F000015;
constexpr uint32_t kNew = 0x7F000016;
constexpr uint32_t kOther = 0x7F000017;

class AppNetworkPageTest : public AppDeviceTest
{
protected:
    void SetUp() override
    {
        AppDeviceTest::SetUp();
        // m_dvr indexes the simulated servers used by Server, Record and the responder; a later
        // AddDvr call gets the next index, which is why the refusal test records its second device
        // as 1.
        m_dvr = AddDvr(kOld, "secret");
        // Discovery answers where the configuration server moved to.
        m_responder.Update(m_dvr, [this](sim::DiscoveryDevice& d) { d.settings = &Server(m_dvr).Store(); });
    }
    // Starts the program, logs in to the DVR and shows the network page.
    void LogInAndOpen(std::vector<fixture::Device> more = {})
    {
        fixture::Device dvr = Record(m_dvr, "Door");
        dvr.login = { "admin", "secret" };
        // The logged-in DVR's record goes ahead of any extra devices in the written tree.
        more.insert(more.begin(), dvr);
        WriteTree(more);
        // The discovery responder runs before the program starts, and WaitQuiet lets start-up
        // settle before the tree row is clicked.
        ASSERT_TRUE(m_responder.Start());
        ASSERT_TRUE(Start());
        WaitQuiet();
        m_node = ClickDevice(kOld);
        ASSERT_NE(m_node, nullptr);
        Login("secret");
        // A sheet appears only on a successful login, and OpenNetworkPage reads its pages.
        ASSERT_TRUE(View()->HasSheet());
        OpenNetworkPage();
    }
    void OpenNetworkPage()
    {
        // The cast relies on the SLOT_Network page being a CPage3Network; the null check stops the
        // test if no page is there.
        m_page = static_cast<CPage3Network*>(View()->GetPage(SLOT_Network));
        ASSERT_NE(m_page, nullptr);
        ASSERT_TRUE(View()->GetSheet()->SetActivePage(m_page));
        PumpWaitingMessages();
    }
    void SetPageText(int id, const char* text)
    {
        m_page->GetDlgItem(id)->SetWindowText(text);
        // Pumping lets the page handle the change before the next step reads or clicks.
        PumpWaitingMessages();
    }
    void PageButton(int id)
    {
        ClickButton(m_page, id);
        PumpWaitingMessages();
    }
    std::vector<uint16_t> Commands() const
    {
        std::vector<uint16_t> commands;
        // Keeps only each logged exchange's command code, so an empty result means nothing reached
        // the DVR.
        for (const auto& exchange : m_servers[m_dvr]->Log())
            commands.push_back(exchange.command);
        return commands;
    }

    size_t m_dvr = 0;
    CTreeItem* m_node = nullptr;
    CPage3Network* m_page = nullptr;
};

TEST_F(AppNetworkPageTest, ANewAddressFromThePageIsWhereTheNextLoginFindsTheDevice)
{
    LogInAndOpen();
    SetPageText(IDC_NET_ADDRESS, Dotted(kNew).c_str());
    PageButton(IDC_PAGE_APPLY);
    // The streamed BoxTexts()[0] is evaluated only when the expectation fails, which is when the
    // list is non-empty, so index 0 exists.
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    // The device moved, the computer forgot its old neighbour entry, and the
    // program, its tree row included, follows it.
    EXPECT_EQ(Server(m_dvr).Address(), Dotted(kNew));
    ASSERT_FALSE(m_process.started.empty());
    EXPECT_EQ(m_process.started[0].args.back(), Dotted(kOld));
    EXPECT_EQ(g_CurrentDevice.dwIpAddress, kNew);
    // Discovery and the tree row follow asynchronously, so both are polled rather than read once.
    ASSERT_TRUE(WaitFor([&] { return m_responder.Device(m_dvr).profile.address == kNew; }));
    EXPECT_TRUE(WaitFor([&] { return m_node->m_lpNodeInfo->m_dwIpAddress == kNew; }));

    PageButton(IDC_PAGE_OK);
    PumpWaitingMessages();
    ASSERT_FALSE(View()->HasSheet());
    // With the log cleared, a non-empty log after the second login proves the login reached the
    // device at its new address.
    Server(m_dvr).ClearLog();
    Login("secret");
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    EXPECT_TRUE(View()->HasSheet());
    EXPECT_FALSE(Server(m_dvr).Log().empty());
}

TEST_F(AppNetworkPageTest, AnAddressAnotherOnlineDeviceHasIsRefusedAndNothingIsWritten)
{
    AddDvr(kOther, "admin");
    LogInAndOpen({ Record(1, "Gate") });
    // The tree must see the other device online before its address can count as taken; the log is
    // cleared so Commands shows only what Apply sent.
    ASSERT_TRUE(WaitFor([&] { return Tree()->FindConnectedDevice(kOther); }));
    Server(m_dvr).ClearLog();
    SetPageText(IDC_NET_ADDRESS, Dotted(kOther).c_str());
    PageButton(IDC_PAGE_APPLY);
    EXPECT_EQ(
        BoxTexts(), std::vector<std::string> { "The IP address is already used. Please use another one." });
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(g_CurrentDevice.dwIpAddress, kOld);
}

TEST_F(AppNetworkPageTest, ANewConfigurationPortIsWhereTheNextLoginReachesTheDevice)
{
    LogInAndOpen();
    m_page->SendDlgItemMessage(IDC_NET_PORT_FIREWALL, BM_CLICK);
    // The script runs inside the dialog that the advanced button opens, typing the port and
    // pressing OK; it is reset so later dialogs run unscripted.
    m_dialogs.script = [](CDialog* dlg) {
        dlg->SetDlgItemText(IDC_FIREWALL_DLG_PORT, "9411");
        dlg->SendDlgItemMessage(IDOK, BM_CLICK);
    };
    PageButton(IDC_NET_PORT_ADVANCED);
    m_dialogs.script = nullptr;
    PageButton(IDC_PAGE_OK);
    PumpWaitingMessages();
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    ASSERT_FALSE(View()->HasSheet());
    // The new port must reach the server, the current-device global and the tree node alike.
    EXPECT_EQ(Server(m_dvr).Port(), 9411);
    EXPECT_EQ(g_CurrentDevice.dwConfigPort, 9411u);
    EXPECT_EQ(m_node->m_lpNodeInfo->m_dwConfigPort, 9411u);

    Server(m_dvr).ClearLog();
    Login("secret");
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    EXPECT_TRUE(View()->HasSheet());
    EXPECT_FALSE(Server(m_dvr).Log().empty());
}

} // namespace
