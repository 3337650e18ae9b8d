// Modal windows of the running program as a person meets them, each in its
// own real loop: a dialog that a click opens takes clicks and keys and
// closes by OK, Cancel and Escape, and the main window takes input again
// afterwards; a key that closes a message box reaches nothing under it.
#include "AppPersonFixture.h"

#include "resources/setup/Resource.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

class AppModalInputTest : public AppPersonTest
{
protected:
    static void ClickOn(CWnd* dialog, int id)
    {
        CWnd* control = dialog ? dialog->GetDlgItem(id) : nullptr;
        ASSERT_NE(control, nullptr) << id;
        person::Click(control, person::Middle(control));
    }
};

TEST_F(AppModalInputTest, TheTimeTableOpensFromTheAreaBoxAndClosesByOkCancelAndEscape)
{
    LoginToDevice(0);
    CConfigPage* page = OpenPage(SLOT_Schedule);
    ASSERT_NE(page, nullptr);

    person::RealModalLoops realLoops;
    person::ModalWatchdog watchdog(10);
    std::vector<std::string> seen;
    CWnd* plan = nullptr; // the channel's day plan, opened by "Setup"
    auto look = [&seen] { seen.push_back(person::ModalCaption()); };
    // The area box reports its click when the button comes up over it.
    auto openTimeTable = [&] {
        look();
        CWnd* area = plan ? plan->GetDlgItem(IDC_SCHEDULE_AREA1) : nullptr;
        ASSERT_NE(area, nullptr);
        person::Press(area, person::Middle(area));
        look();
        person::Release(area, person::Middle(area));
    };
    // Each step but the first waits for the window on top to change: the
    // time table over the plan, or the plan again.
    person::Then({
        [&] {
            plan = person::ModalWindow();
            openTimeTable();
        },
        person::WhenChanged([&] {
            look();
            person::Key(Qt::Key_Escape);
        }),
        person::WhenChanged(openTimeTable),
        person::WhenChanged([&] {
            look();
            ClickOn(person::ModalWindow(), IDCANCEL);
        }),
        person::WhenChanged(openTimeTable),
        person::WhenChanged([&] {
            look();
            ClickOn(person::ModalWindow(), IDOK);
        }),
        person::WhenChanged([&] {
            look();
            person::Key(Qt::Key_Escape);
        }),
    });
    ClickControl(page, IDC_SCHED_CH1);
    PumpWaitingMessages();

    EXPECT_TRUE(watchdog.Closed().empty()) << "a dialog took no input: " << watchdog.Closed().front();
    ASSERT_FALSE(seen.empty());
    const std::string channel = seen.front();
    EXPECT_EQ(seen,
        (std::vector<std::string> { channel, channel, "Time Table 1", channel, channel, "Time Table 1",
            channel, channel, "Time Table 1", channel }));
    EXPECT_FALSE(person::ModalOpen());

    // The main window takes clicks again: another tab shows its page.
    const int other = ActivePage() == 0 ? 1 : 0;
    ClickTab(other);
    EXPECT_EQ(ActivePage(), other);
}

TEST_F(AppModalInputTest, ReturnOnTheConnectionFailedBoxStartsNoSecondLogin)
{
    m_recorder = AddDevice(DvrProfile(kRecorder, 4, 2), "admin");
    ASSERT_TRUE(m_responder.Start());
    ASSERT_TRUE(Start());
    WaitQuiet();
    sim::Fault dropped;
    dropped.closeWithoutReply = true;
    Server(m_recorder).SetFault(0x0104, dropped);
    Server(m_recorder).ClearLog();

    person::RealModalLoops realLoops;
    ASSERT_NO_FATAL_FAILURE(EnterPassword());
    // Most people log in with Return in the password field; some click.
    const struct {
        const char* name;
        std::function<void()> login;
    } ways[] = { { "Return", [] { person::Key(Qt::Key_Return); } },
        { "click", [this] { ClickControl(View(), IDC_LOGIN); } } };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Server(m_recorder).ClearLog();
        person::ModalWatchdog watchdog(10);
        std::string box;
        bool handled = false;
        person::Then({
            // The login's box, once it has the keyboard.
            person::WhenModal([&box] {
                box = person::BoxText();
                person::Key(Qt::Key_Return);
            }),
            // Armed once the box is gone, this step comes after whatever
            // the Return set going; a login it started has been on the wire
            // and shown its own box by then.
            person::WhenNoModal([] {}),
            person::WhenNoModal([&handled] { handled = true; }),
        });
        way.login();
        ASSERT_TRUE(WaitFor([&handled] { return handled; }, 60000));

        EXPECT_EQ(box, "Connection failed.");
        EXPECT_TRUE(watchdog.Closed().empty()) << "the box took no Return";
        EXPECT_FALSE(person::ModalOpen());
        size_t logins = 0;
        for (const sim::Exchange& exchange : Server(m_recorder).Log())
            logins += exchange.command == 0x0104;
        EXPECT_EQ(logins, 1u) << "the Return that closed the box went on to the login bar";
    }
}

} // namespace
