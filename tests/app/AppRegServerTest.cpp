// The registration-server download: a group id under a server in the DVR
// tree fetches the server's device records over FTP (the simulator's FTP
// role on 127.0.0.1 port 21) into the server's branch.
#include "AppShellFixture.h"

#include "app/CamSelView.h"
#include "app/MainFrame.h"
#include "devtree/ItemInfo.h"
#include "sim/FtpServer.h"

#include <cstdio>
#include <filesystem>

namespace
{

class AppRegServerTest : public AppShellTest
{
protected:
    // Starts the program and adds the server at 127.0.0.1 with the group id
    // "demo" to the DVR tree; gives the server's node.
    void StartWithServer(CTreeItem** server)
    {
        ASSERT_TRUE(Start());
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        CMySuperGrid* tree = frame->m_pCamSelView->GetTree(FAMILY_DVR);
        *server = tree->InsertServer("127.0.0.1", "demo", "secret");
        ASSERT_NE(*server, nullptr);
        ASSERT_NE(tree->InsertGroupId(*server, "demo"), nullptr);
    }
    // The devices the server's branch shows.
    static int Devices(const CTreeItem* server)
    {
        int count = 0;
        for (auto* child : server->m_listChild)
            count += child->m_lpNodeInfo->m_bGroupId ? 0 : 1;
        return count;
    }
};

// One device the server lists.
void AddStore(sim::FtpServer& server)
{
    sim::RegisteredDevice device;
    device.name = "store";
    device.model = "PT-D16";
    device.key32 = "SN1";
    device.mac = "00:1b:9e:0a:0b:01";
    device.address = "198.51.100.10";
    server.AddDevice(device);
}

TEST_F(AppRegServerTest, TheDownloadFillsTheServersBranch)
{
    sim::FtpServer server;
    for (int i = 0; i < 3; ++i) {
        sim::RegisteredDevice device;
        char text[32];
        std::snprintf(text, sizeof text, "store-%d", i);
        device.name = text;
        device.model = "PT-D16";
        device.key32 = "SN" + std::to_string(i);
        std::snprintf(text, sizeof text, "00:1b:9e:0a:0b:%02x", i);
        device.mac = text;
        std::snprintf(text, sizeof text, "198.51.100.%d", 10 + i);
        device.address = text;
        server.AddDevice(device);
    }
    ASSERT_TRUE(server.Start("127.0.0.1", 21));

    CSuperGridCtrl::CTreeItem* node = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithServer(&node));

    // Discovery restarts a second after start and asks for every group.
    Advance(1000);
    ASSERT_TRUE(PumpMessagesUntil([&] { return Devices(node) == 3; }, 10000));
    bool found = false;
    for (auto* child : node->m_listChild)
        found = found || child->m_lpNodeInfo->m_dwIpAddress == 0xC633640B; // 198.51.100.11
    EXPECT_TRUE(found);
    EXPECT_FALSE(server.Commands().empty());
    server.Stop();
}

// A registration server that is not there, or answers with what is not a
// registration server's answer: the branch stays empty, and the person is
// told that the server could not be read rather than that it lists nothing.
TEST_F(AppRegServerTest, AServerThatCannotBeReadSaysConnectionFailed)
{
    const struct {
        const char* what;
        const char* greeting; // null: nothing listens
        int64_t announcedCount;
    } cases[] = { { "nothing listens", nullptr, -1 }, { "no FTP greeting", "HELLO\r\n", -1 },
        { "a record count past any page", "220 Ready\r\n", 1000000 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim::FtpServer server;
        AddStore(server);
        if (c.greeting) {
            server.greeting = c.greeting;
            server.announcedCount = c.announcedCount;
            ASSERT_TRUE(server.Start("127.0.0.1", 21));
        }
        // Each case on a program of its own, without the last one's server.
        if (m_app->m_pMainWnd) {
            m_app->ExitInstance();
            PumpWaitingMessages();
            m_app.reset();
            std::filesystem::remove(InstallPath("qarn.info"));
            m_app = std::make_unique<CConfigApp>();
        }
        m_boxes.Clear();
        CSuperGridCtrl::CTreeItem* node = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartWithServer(&node));
        Advance(1000);
        EXPECT_TRUE(PumpMessagesUntil([&] { return !BoxTexts().empty(); }, 10000));
        PumpMessagesUntil([] { return false; }, 200);
        EXPECT_EQ(
            BoxTexts(), std::vector<std::string> { "Connection failed.\nRegistration server: 127.0.0.1" });
        for (auto* child : node->m_listChild)
            EXPECT_TRUE(child->m_lpNodeInfo->m_bGroupId) << "no device came";
        server.Stop();
    }
}

// A server that is down when the program starts: the box names it, and the
// next round of discovery asks it again, so that its devices come once it
// is up, without a restart.
TEST_F(AppRegServerTest, AServerDownAtTheStartIsNamedAndAskedAgainAtTheNextRound)
{
    CSuperGridCtrl::CTreeItem* node = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithServer(&node));
    Advance(1000);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !BoxTexts().empty(); }, 10000));
    PumpMessagesUntil([] { return false; }, 200);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "Connection failed.\nRegistration server: 127.0.0.1")
        << "the box names the server";
    EXPECT_EQ(Devices(node), 0);

    // Still down at the next round: asked again, and not told twice.
    Advance(30000);
    PumpMessagesUntil([] { return false; }, 1500);
    EXPECT_EQ(BoxTexts().size(), 1u);

    sim::FtpServer server;
    AddStore(server);
    ASSERT_TRUE(server.Start("127.0.0.1", 21));
    Advance(30000);
    EXPECT_TRUE(PumpMessagesUntil([&] { return Devices(node) == 1; }, 10000)) << "asked again once it is up";
    EXPECT_EQ(BoxTexts().size(), 1u);
    server.Stop();
}

} // namespace
