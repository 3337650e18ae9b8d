// What a person meets when something goes wrong in the middle, in the
// running program beside simulated devices: a refused address change whose
// time-out ends under its message box, a wrong password on a second
// recorder, an address where another kind of device answers, an address
// that changes under an open sheet.
#include "AppPersonFixture.h"

#include "device/CurrentDevice.h"
#include "devtree/MySuperGrid.h"
#include "resources/setup/Resource.h"

#include <QLineEdit>
#include <QWidget>

#include <string>
#include <vector>

namespace
{

constexpr uint32_t kTarget = 0x7F000029;
constexpr uint32_t kSecond = 0x7F000025;

class AppFailurePathsTest : public AppPersonTest
{
protected:
    void StartBeside()
    {
        ASSERT_TRUE(m_responder.Start());
        ASSERT_TRUE(Start());
        WaitQuiet();
    }
    // Clicks the row of the device at `address` (under `root`; none: the
    // local area) and types `password` into the login bar.
    void PickAndType(uint32_t address, const char* password, CTreeItem* root = nullptr)
    {
        m_picked = FindByAddress(root ? root : Tree()->m_pLocalRoot, address);
        ASSERT_NE(m_picked, nullptr) << Dotted(address);
        person::Click(Tree(), LabelPoint(m_picked));
        PumpWaitingMessages();
        ASSERT_EQ(g_CurrentDevice.dwIpAddress, address);
        TypeInto(View(), IDC_PASSWORD, password);
    }
    void TypeNewAddressAndChange(uint32_t address)
    {
        TypeInto(View(), IDC_DEVICE_ADDRESS, Dotted(address).c_str());
        ClickControl(View(), IDC_CHANGE_IP);
    }

    CTreeItem* m_picked = nullptr;
};

// The recorder refuses the change's password: the change has ended when
// its box opens, and the box stays past the change's five seconds until the
// person closes it.
TEST_F(AppFailurePathsTest, ARefusedChangeEndsFirstAndItsBoxStaysUntilClosed)
{
    m_recorder = AddDvr(kRecorder, "admin");
    ASSERT_NO_FATAL_FAILURE(StartBeside());
    person::RealModalLoops realLoops;
    person::ModalWatchdog watchdog(20);
    ASSERT_NO_FATAL_FAILURE(PickAndType(kRecorder, "wrong"));

    std::string refusal;
    bool changingWhenShown = true, openAfterFiveSeconds = false, pressed = false;
    bool after = false;
    person::Then({
        person::WhenModal([&] {
            refusal = person::BoxText();
            changingWhenShown = View()->IsIpChanging();
            // The change's five seconds run out while the person reads the box.
            Step(5200);
            openAfterFiveSeconds = person::ModalOpen() && person::BoxText() == refusal;
            pressed = person::PressButton("OK");
        }),
        person::WhenNoModal([&after] { after = true; }),
    });
    TypeNewAddressAndChange(kTarget);
    ASSERT_TRUE(View()->IsIpChanging());
    Step(3000); // nobody answers at the new address: the change goes out
    ASSERT_TRUE(WaitFor([&after] { return after; }, 60000));

    EXPECT_EQ(refusal, "Authorization failed.");
    EXPECT_FALSE(changingWhenShown);
    EXPECT_TRUE(openAfterFiveSeconds);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(watchdog.Closed().empty()) << watchdog.Closed().front();
    EXPECT_FALSE(person::ModalOpen());
    EXPECT_EQ(View()->WaitBox(), nullptr);
    EXPECT_FALSE(View()->IsIpChanging());
    EXPECT_EQ(Text(View(), IDC_DEVICE_ADDRESS), Dotted(kRecorder));
    ASSERT_EQ(Changes().size(), 1u);
    EXPECT_EQ(m_responder.Device(m_recorder).profile.address, kRecorder);

    // The program goes on: the right password logs in.
    TypeInto(View(), IDC_PASSWORD, "admin");
    ClickControl(View(), IDC_LOGIN);
    EXPECT_TRUE(WaitFor([this] { return View()->HasSheet(); }));
}

// A camera answers at the address the recorder is to move to: the change
// is refused before anything is sent to the recorder.
TEST_F(AppFailurePathsTest, AnyDeviceAnsweringAtTheNewAddressRefusesTheChange)
{
    m_recorder = AddDvr(kRecorder, "admin");
    AddDevice(DvrProfile(kTarget, 0), "admin");
    ASSERT_NO_FATAL_FAILURE(StartBeside());
    ASSERT_NO_FATAL_FAILURE(PickAndType(kRecorder, "admin"));
    TypeNewAddressAndChange(kTarget);
    Step(3000);
    ASSERT_TRUE(WaitFor([this] { return !View()->IsIpChanging(); }));
    Step(3000); // nothing follows the refusal either

    EXPECT_EQ(View()->WaitBoxText(), "The IP address is already used. Please use another one.");
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(m_responder.Device(m_recorder).profile.address, kRecorder);
    EXPECT_EQ(g_CurrentDevice.dwIpAddress, kRecorder);
}

// A failed login to a second recorder leaves the first one's kept sheet
// working with the first one's password.
TEST_F(AppFailurePathsTest, AWrongPasswordForAnotherRecorderLeavesTheKeptSheetAlone)
{
    m_recorder = AddDvr(kRecorder, "admin");
    const size_t second = AddDvr(kSecond, "b0ss");
    ASSERT_NO_FATAL_FAILURE(StartBeside());
    ASSERT_NO_FATAL_FAILURE(PickAndType(kRecorder, "admin"));
    ClickControl(View(), IDC_LOGIN);
    ASSERT_TRUE(WaitFor([this] { return View()->HasSheet(); }));
    PumpWaitingMessages();

    ASSERT_NO_FATAL_FAILURE(PickAndType(kSecond, "wrong"));
    m_boxes.Clear();
    ClickControl(View(), IDC_LOGIN);
    ASSERT_EQ(BoxTexts(), std::vector<std::string> { "Authorization failed." });
    EXPECT_FALSE(Server(second).Log().empty());

    // Back to the first recorder: its sheet shows again and reads with its
    // own password.
    CTreeItem* first = FindByAddress(Tree()->m_pLocalRoot, kRecorder);
    ASSERT_NE(first, nullptr);
    Server(m_recorder).ClearLog();
    m_boxes.Clear();
    person::Click(Tree(), LabelPoint(first));
    PumpWaitingMessages();
    ASSERT_TRUE(Sheet() && Sheet()->IsWindowVisible());
    for (int tab : { 1, 2, 0 }) {
        ClickTab(tab);
        PumpWaitingMessages();
    }
    const std::vector<sim::Exchange> log = Server(m_recorder).Log();
    ASSERT_FALSE(log.empty());
    for (const sim::Exchange& exchange : log)
        EXPECT_TRUE(exchange.authorized) << std::hex << exchange.command;
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();
}

// A recorder named by its address, as Add DVR names it, moves: its row's
// name and, once logged in, the window's title name the new address.
TEST_F(AppFailurePathsTest, TheNameAndTitleFollowARecorderNamedByItsAddress)
{
    m_recorder = AddDvr(kRecorder, "admin", kTarget); // answers logins where it moves to
    WriteTree({ Record(m_recorder, Dotted(kRecorder).c_str()) });
    ASSERT_NO_FATAL_FAILURE(StartBeside());
    ASSERT_NO_FATAL_FAILURE(PickAndType(kRecorder, "admin", Tree()->m_pMyRoot));
    CTreeItem* node = m_picked;
    TypeNewAddressAndChange(kTarget);
    ASSERT_TRUE(View()->IsIpChanging());
    Step(3000);
    ASSERT_TRUE(WaitFor([this] { return m_responder.Device(m_recorder).profile.address == kTarget; }));
    Step(2100);
    ASSERT_TRUE(WaitFor([this] { return !View()->IsIpChanging(); }));
    EXPECT_EQ(View()->WaitBoxText(), "IP change OK!");
    ASSERT_TRUE(WaitFor([] { return g_CurrentDevice.dwIpAddress == kTarget; }));
    EXPECT_EQ(std::string(node->m_lpNodeInfo->GetItemText().GetString()), Dotted(kTarget));

    ClickControl(View(), IDC_LOGIN);
    ASSERT_TRUE(WaitFor([this] { return View()->HasSheet(); }));
    CString title;
    Frame()->GetWindowText(title);
    EXPECT_EQ(std::string(title.GetString()), Dotted(kTarget));
}

// The same recorder moved from its network page while its sheet is open:
// the row, the window's title and the kept sheet follow it there.
TEST_F(AppFailurePathsTest, TheTitleOfAnOpenSheetFollowsTheAddressItsPageGave)
{
    m_recorder = AddDvr(kRecorder, "admin");
    const size_t other = AddDvr(kSecond, "admin");
    // Discovery answers where the configuration server moved to.
    m_responder.Update(
        m_recorder, [this](sim::DiscoveryDevice& d) { d.settings = &Server(m_recorder).Store(); });
    WriteTree({ Record(m_recorder, Dotted(kRecorder).c_str()), Record(other, "Gate") });
    ASSERT_NO_FATAL_FAILURE(StartBeside());
    ASSERT_NO_FATAL_FAILURE(PickAndType(kRecorder, "admin", Tree()->m_pMyRoot));
    CTreeItem* node = m_picked;
    ClickControl(View(), IDC_LOGIN);
    ASSERT_TRUE(WaitFor([this] { return View()->HasSheet(); }));
    QWidget* window = Frame()->GetWidget()->window();
    ASSERT_EQ(window->windowTitle().toStdString(), Dotted(kRecorder));

    CConfigPage* page = OpenPage(SLOT_Network);
    ASSERT_NE(page, nullptr);
    // The address's last part, typed over.
    const QList<QLineEdit*> parts = page->GetDlgItem(IDC_NET_ADDRESS)
                                        ->GetWidget()
                                        ->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(parts.size(), 4);
    person::ClickWidget(parts[3]);
    person::Key(Qt::Key_Home);
    person::Key(Qt::Key_End, Qt::ShiftModifier);
    person::Type(std::to_string(kTarget & 0xFF).c_str());
    ClickControl(page, IDC_PAGE_APPLY);
    ASSERT_TRUE(WaitFor([this] { return m_responder.Device(m_recorder).profile.address == kTarget; }))
        << Text(page, IDC_NET_ADDRESS);
    ASSERT_TRUE(WaitFor([node] { return node->m_lpNodeInfo->m_dwIpAddress == kTarget; }));
    PumpWaitingMessages();
    EXPECT_EQ(std::string(node->m_lpNodeInfo->GetItemText().GetString()), Dotted(kTarget));
    EXPECT_EQ(window->windowTitle().toStdString(), Dotted(kTarget));

    // Another row hides the sheet; this one's row shows it again.
    CTreeItem* gate = FindByAddress(Tree()->m_pMyRoot, kSecond);
    ASSERT_NE(gate, nullptr);
    person::Click(Tree(), LabelPoint(gate));
    PumpWaitingMessages();
    ASSERT_FALSE(Sheet()->IsWindowVisible());
    person::Click(Tree(), LabelPoint(node));
    PumpWaitingMessages();
    EXPECT_TRUE(Sheet()->IsWindowVisible()) << "the kept sheet is lost";
    EXPECT_EQ(window->windowTitle().toStdString(), Dotted(kTarget));
}

} // namespace
