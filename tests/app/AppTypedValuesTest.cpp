// What a person types is what the device gets, or a clear refusal: in the
// running program beside a simulated recorder, values are typed into the
// fields of pages and dialogs as a person types them, the page applied, and
// what the device received read from the simulator. A number or address
// that does not fit its field is refused with a message that names the
// range, and nothing of it is sent.
#include "AppPersonFixture.h"

#include "device/CurrentDevice.h"
#include "devtree/MySuperGrid.h"
#include "pages/Page5ChannelDVR.h"
#include "resources/setup/Resource.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

namespace
{

class AppTypedValuesTest : public AppPersonTest
{
protected:
    static void ClickOn(CWnd* window, int id)
    {
        CWnd* control = window ? window->GetDlgItem(id) : nullptr;
        ASSERT_NE(control, nullptr) << id;
        person::Click(control, person::Middle(control));
    }
    // Clicks an edit box, selects its text as a person does and types over it.
    static void TypeInto(CWnd* window, int id, const char* text)
    {
        ClickOn(window, id);
        person::Key(Qt::Key_Home);
        person::Key(Qt::Key_End, Qt::ShiftModifier);
        if (*text)
            person::Type(text);
        else
            person::Key(Qt::Key_Delete);
    }
    // Types the four parts into the address control `id` of `window`, each
    // field clicked, its number selected and typed over ("" leaves it blank).
    static void TypeAddress(CWnd* window, int id, std::vector<const char*> parts)
    {
        CWnd* control = window ? window->GetDlgItem(id) : nullptr;
        ASSERT_NE(control, nullptr) << id;
        const QList<QLineEdit*> fields
            = control->GetWidget()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(fields.size(), 4);
        for (int i = 0; i < 4; ++i) {
            person::ClickWidget(fields[i]);
            person::Key(Qt::Key_Home);
            person::Key(Qt::Key_End, Qt::ShiftModifier);
            if (*parts[size_t(i)])
                person::Type(parts[size_t(i)]);
            else
                person::Key(Qt::Key_Delete);
        }
    }
    // Types into the dialog that choosing `command` on the row of `node`
    // opens, presses `button`, and reads and closes the box that comes; the
    // dialog is then left with Escape. Gives the box's text.
    std::string InTreeDialog(
        CTreeItem* node, UINT command, const std::function<void(CWnd*)>& type, int button)
    {
        return ConfirmInDialog([&] { RightClickRow(node, command); },
            [&] {
                type(person::ModalWindow());
                ClickOn(person::ModalWindow(), button);
            });
    }
    // The dialog that `open` opens, filled and confirmed by `confirm`; the
    // message box that comes instead of the dialog's end is read and
    // closed, and the dialog is then left with Escape (or has ended by the
    // confirmation). Gives the box's text ("" when none came).
    std::string ConfirmInDialog(const std::function<void()>& open, const std::function<void()>& confirm)
    {
        person::ModalWatchdog watchdog(10);
        std::string box;
        bool done = false;
        person::Then({
            person::WhenModal(confirm),
            person::WhenChanged([&] {
                box = person::BoxText();
                if (!box.empty())
                    person::Key(Qt::Key_Return);
            }),
            [&] {
                if (person::ModalOpen())
                    person::Key(Qt::Key_Escape);
            },
            person::WhenNoModal([&] { done = true; }),
        });
        open();
        EXPECT_TRUE(WaitFor([&] { return done; }, 60000));
        EXPECT_TRUE(watchdog.Closed().empty()) << watchdog.Closed().front();
        PumpWaitingMessages();
        return box;
    }
    // The discovery requests sent to `address` itself (not broadcast).
    std::vector<sim::DiscoveryExchange> DiscoveryTo(uint32_t address)
    {
        std::vector<sim::DiscoveryExchange> sent;
        for (const sim::DiscoveryExchange& exchange : m_responder.Log())
            if (exchange.to == address)
                sent.push_back(exchange);
        return sent;
    }

    std::vector<sim::Exchange> Sent(uint16_t command)
    {
        std::vector<sim::Exchange> sent;
        for (const sim::Exchange& exchange : Server(m_recorder).Log())
            if (exchange.command == command)
                sent.push_back(exchange);
        return sent;
    }
    // The 32-bit word at `at` of a body, first byte most significant.
    static uint32_t Word(const sim::Bytes& bytes, size_t at)
    {
        if (bytes.size() < at + 4)
            return 0xFFFFFFFF;
        return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8)
            | bytes[at + 3];
    }
    // The firewall port of each port-mode write the device received.
    std::vector<uint32_t> FirewallPortsSent()
    {
        std::vector<uint32_t> ports;
        for (const sim::Exchange& exchange : Sent(0x0A04))
            ports.push_back(Word(exchange.params, 4));
        return ports;
    }

    // In the dialog that a click on `opener` of `page` opens: `type` types
    // the values, OK is pressed, and the message box that comes instead of
    // the dialog's end is read and closed; the dialog is then left with
    // Escape, or ends by the OK when nothing was refused. Gives the box's
    // text ("" when none came).
    std::string OkInDialog(CWnd* page, int opener, const std::function<void(CWnd*)>& type)
    {
        return ConfirmInDialog([&] { ClickOn(page, opener); },
            [&] {
                type(person::ModalWindow());
                person::PressButton("OK");
            });
    }
    // Clicks a button of `window` and reads and closes the box it shows
    // ("" when none came).
    std::string ClickAndReadBox(CWnd* window, int id)
    {
        person::ModalWatchdog watchdog(10);
        std::string box;
        bool done = false;
        person::Then({
            [&] {
                box = person::BoxText();
                if (person::ModalOpen())
                    person::Key(Qt::Key_Return);
            },
            person::WhenNoModal([&] { done = true; }),
        });
        ClickOn(window, id);
        EXPECT_TRUE(WaitFor([&] { return done; }, 60000));
        PumpWaitingMessages();
        return box;
    }

    // The page's Apply, as a person clicks it, with whatever box it shows
    // read and closed. Gives the box's text ("" when none came).
    std::string Apply(CWnd* page)
    {
        CWnd* apply = page->GetDlgItem(IDC_PAGE_APPLY);
        if (!apply || !apply->IsWindowEnabled())
            return "";
        person::ModalWatchdog watchdog(10);
        std::string box;
        bool done = false;
        person::Then({
            [&] {
                box = person::BoxText();
                if (person::ModalOpen())
                    person::Key(Qt::Key_Return);
            },
            person::WhenNoModal([&] { done = true; }),
        });
        ClickOn(page, IDC_PAGE_APPLY);
        EXPECT_TRUE(WaitFor([&] { return done; }, 60000));
        PumpWaitingMessages();
        return box;
    }
};

// The firewall port becomes the port the program connects to: a port that
// is no TCP port is refused in the dialog and never reaches the device.
TEST_F(AppTypedValuesTest, AFirewallPortOutsideOneTo65535IsRefusedAndNeverWritten)
{
    person::RealModalLoops realLoops;
    LoginToRecorder(2);
    CConfigPage* page = OpenPage(SLOT_Network);
    ASSERT_NE(page, nullptr);
    ClickControl(page, IDC_NET_PORT_FIREWALL);
    Server(m_recorder).ClearLog();
    for (const char* typed : { "0", "70000" }) {
        SCOPED_TRACE(typed);
        const std::string box = OkInDialog(
            page, IDC_NET_PORT_ADVANCED, [&](CWnd* dlg) { TypeInto(dlg, IDC_FIREWALL_DLG_PORT, typed); });
        EXPECT_EQ(box, "Please enter an integer between 1 and 65535.");
        // Apply writes the Firewall mode the radio chose, with the port
        // the page had before.
        EXPECT_EQ(Apply(page), "");
        for (uint32_t port : FirewallPortsSent())
            EXPECT_EQ(port, 8405u);
        EXPECT_EQ(Server(m_recorder).Store().Listening().firewallPort, 8405u);
    }

    // A port that fits is written and is where the program connects next.
    Server(m_recorder).ClearLog();
    EXPECT_EQ(OkInDialog(page, IDC_NET_PORT_ADVANCED,
                  [](CWnd* dlg) { TypeInto(dlg, IDC_FIREWALL_DLG_PORT, "9411"); }),
        "");
    EXPECT_EQ(Apply(page), "");
    EXPECT_EQ(FirewallPortsSent(), std::vector<uint32_t> { 9411 });
    EXPECT_EQ(Server(m_recorder).Store().Listening().firewallPort, 9411u);
    EXPECT_EQ(g_CurrentDevice.dwConfigPort, 9411u);
}

// The network settings: each address checked as typed, the mask whole; a
// refusal writes nothing.
TEST_F(AppTypedValuesTest, NetworkAddressesThatDoNotFitAreRefusedAndNothingIsWritten)
{
    person::RealModalLoops realLoops;
    LoginToRecorder(2);
    CConfigPage* page = OpenPage(SLOT_Network);
    ASSERT_NE(page, nullptr);
    const struct {
        int id;
        std::vector<const char*> typed;
        const char* refusal;
    } cases[] = {
        { IDC_NET_MASK, { "255", "0", "255", "0" },
            "Invalid Subnet Mask. Please input correct Subnet Mask." },
        { IDC_NET_GATEWAY, { "127", "0", "0", "999" }, "Please enter an integer between 0 and 255." },
        { IDC_NET_DNS1, { "10", "", "0", "1" },
            "Invalid DNS#1 address. Please input correct DNS#1 address." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        const CString before = [&] {
            CString text;
            page->GetDlgItemText(c.id, text);
            return text;
        }();
        Server(m_recorder).ClearLog();
        TypeAddress(page, c.id, c.typed);
        EXPECT_EQ(Apply(page), c.refusal);
        EXPECT_TRUE(Sent(0x0302).empty());
        // The field shows what was typed, for the person to mend.
        CString shown;
        page->GetDlgItemText(c.id, shown);
        EXPECT_EQ(std::string(shown.GetString()),
            std::string(c.typed[0]) + "." + c.typed[1] + "." + c.typed[2] + "." + c.typed[3]);
        page->SetDlgItemText(c.id, before);
        PumpWaitingMessages();
    }
}

// Add New DVR probes and saves the address typed, or refuses it: a part
// above 255 is never wrapped onto another device's address.
TEST_F(AppTypedValuesTest, AddNewDvrRefusesAnAddressThatDoesNotFit)
{
    constexpr uint32_t kWrapped = 0x7F00002C; // 127.0.0.300 cut to its low byte
    AddDevice(DvrProfile(kWrapped), "admin");
    ASSERT_TRUE(m_responder.Start());
    ASSERT_TRUE(Start());
    WaitQuiet();
    person::RealModalLoops realLoops;
    for (const char* typed : { "127.0.0.300", "127.0.0.44.9", "127.0.0" }) {
        SCOPED_TRACE(typed);
        m_responder.ClearLog();
        const std::string box = InTreeDialog(
            Tree()->m_pMyRoot, ID_TREE_ADD_CAM, [&](CWnd* dlg) { TypeInto(dlg, IDC_DVR_ADDRESS, typed); },
            IDC_START_PROBE);
        EXPECT_EQ(box,
            std::string(typed) == "127.0.0.300" ? "Please enter an integer between 0 and 255."
                                                : "Invalid IP address. Please input correct IP address.");
        EXPECT_TRUE(DiscoveryTo(kWrapped).empty()) << "probed 127.0.0.44";
        EXPECT_EQ(FindByAddress(Tree()->m_pMyRoot, kWrapped), nullptr);
    }
}

// The address change goes to the device of a MAC, to an address a device
// can have.
TEST_F(AppTypedValuesTest, ChangeIpRefusesNonDeviceAddressesAndDevicesWithoutAMac)
{
    constexpr uint32_t kDoor = 0x7F000031;
    constexpr uint32_t kByHand = 0x7F000032; // no device answers there
    const size_t door = AddDevice(DvrProfile(kDoor), "admin");
    fixture::Device byHand;
    byHand.id = 7;
    byHand.name = "By hand";
    byHand.ip = kByHand;
    byHand.config = 8405;
    WriteTree({ Record(door, "Door"), byHand });
    ASSERT_TRUE(m_responder.Start());
    ASSERT_TRUE(Start());
    WaitQuiet();

    person::RealModalLoops realLoops;
    CTreeItem* doorNode = FindByAddress(Tree()->m_pMyRoot, kDoor);
    ASSERT_NE(doorNode, nullptr);
    RightClickRow(doorNode, 0);
    for (const char* typed : { "255.255.255.255", "224.0.0.1", "0.0.0.0" }) {
        SCOPED_TRACE(typed);
        m_responder.ClearLog();
        TypeInto(View(), IDC_DEVICE_ADDRESS, typed);
        EXPECT_EQ(
            ClickAndReadBox(View(), IDC_CHANGE_IP), "Invalid IP address. Please input correct IP address.");
        Step(6000);
        for (const sim::DiscoveryExchange& exchange : m_responder.Log())
            EXPECT_NE(exchange.command, 0x0102) << "an address change went out";
        EXPECT_EQ(m_responder.Device(door).profile.address, kDoor);
    }

    // A device added by hand has no MAC: a change for MAC 00:00:00:00:00:00
    // would name no device, so none goes out.
    CTreeItem* handNode = FindByAddress(Tree()->m_pMyRoot, kByHand);
    ASSERT_NE(handNode, nullptr);
    RightClickRow(handNode, 0);
    m_responder.ClearLog();
    TypeInto(View(), IDC_DEVICE_ADDRESS, "127.0.0.40");
    EXPECT_EQ(ClickAndReadBox(View(), IDC_CHANGE_IP), "");
    Step(6000);
    ASSERT_TRUE(WaitFor([&] { return !View()->IsIpChanging(); }));
    EXPECT_EQ(View()->WaitBoxText(), "Failed to change IP address.");
    for (const sim::DiscoveryExchange& exchange : m_responder.Log())
        EXPECT_NE(exchange.command, 0x0102) << "an address change went out without a MAC";
}

} // namespace
