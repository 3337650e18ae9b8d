// Peers that take the connection and never answer, met by a person: each
// action (a login, a tab, an apply) waits at most one time-out, the window
// says what it waits for and that Escape gives it up, and what the person is
// told afterwards says what was left.
#include "AppPersonFixture.h"

#include "app/LoginBar.h"
#include "codecs/ByteOrder.h"
#include "device/CurrentDevice.h"
#include "devtree/MySuperGrid.h"
#include "pages/Page12DoutVelgar.h"
#include "pages/Page14DVRInput.h"
#include "pages/Page1CamInfo.h"
#include "platform/ui/BlockingWait.h"
#include "sim/FtpServer.h"
#include "sim/WireBody.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace
{

// A recorder's row of its address filter, the last of its summary.
constexpr int kSecurityRow = 11;

// Past the longest time-out of an exchange (a device's 180 s).
constexpr DWORD kPastATimeOut = 181000;

// What the window says while the program's thread waits, asked on that
// thread (its wait lets queued calls in); empty when it says nothing. When
// it says something, `look` runs there too, the line shown.
std::string WaitLine(const std::function<void()>& look = {})
{
    auto said = std::make_shared<std::promise<std::string>>();
    std::future<std::string> answer = said->get_future();
    QMetaObject::invokeMethod(
        qApp,
        [said, look] {
            std::string text;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* line = top->findChild<QLabel*>(QStringLiteral("blockingWaitText")))
                    if (line->isVisible())
                        text = line->text().toStdString();
            if (!text.empty() && look)
                look();
            said->set_value(text);
        },
        Qt::QueuedConnection);
    if (answer.wait_for(std::chrono::seconds(2)) != std::future_status::ready)
        return {};
    return answer.get();
}

// A person's wait measured in time-outs. While it lives, each time a peer
// holds one more request unanswered (than when it began), it waits until the window says what it
// waits for, then does what the person does: by default lets the time-out
// pass (moves the program's clock past it), or presses Escape.
class WaitWatch
{
public:
    enum Answer { LET_IT_TIME_OUT, PRESS_ESCAPE };

    WaitWatch(ManualClock& clock, std::function<unsigned()> held, Answer answer = LET_IT_TIME_OUT,
        std::function<void()> look = {})
        : m_before(held())
        , m_thread([this, &clock, held = std::move(held), answer, look = std::move(look)] {
            while (!m_stop) {
                if (held() - m_before <= m_waits) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    continue;
                }
                // The line comes once the wait has lasted a moment: asked
                // again until then (a fast build asks many times before).
                std::string said;
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (!m_stop && std::chrono::steady_clock::now() < giveUp) {
                    said = WaitLine(look);
                    if (!said.empty())
                        break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                if (m_stop)
                    break;
                {
                    std::lock_guard<std::mutex> guard(m_lock);
                    m_said.push_back(said);
                }
                ++m_waits;
                if (answer == PRESS_ESCAPE)
                    QMetaObject::invokeMethod(
                        qApp, [] { person::Key(Qt::Key_Escape); }, Qt::QueuedConnection);
                else
                    clock.Advance(kPastATimeOut);
            }
        })
    {
    }
    ~WaitWatch() { Stop(); }
    WaitWatch(const WaitWatch&) = delete;
    WaitWatch& operator=(const WaitWatch&) = delete;

    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // The waits the person met, each as long as one time-out at most.
    unsigned Waits() const { return m_waits; }
    // What the window said during each.
    std::vector<std::string> Said() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_said;
    }

private:
    unsigned m_before;
    std::atomic<bool> m_stop { false };
    std::atomic<unsigned> m_waits { 0 };
    mutable std::mutex m_lock;
    std::vector<std::string> m_said;
    std::thread m_thread;
};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class AppSilentPeersTest : public AppPersonTest
{
protected:
    // The boxes shown while it lives, and whether each came over the
    // sheet (the login bar gone) or over the login bar.
    struct FirstReadsTold : ScriptedMessageBoxPresenter {
        explicit FirstReadsTold(AppSilentPeersTest* test)
            : m_test(test)
            , m_scope(this)
        {
        }
        int Show(HWND owner, const CString& text, const CString& caption, UINT type) override
        {
            texts.push_back(text.Str());
            CWnd* login = m_test->View()->GetDlgItem(IDC_LOGIN);
            overTheSheet.push_back(m_test->Sheet() && m_test->Sheet()->IsWindowVisible()
                && !(login && login->IsWindowVisible()));
            return ScriptedMessageBoxPresenter::Show(owner, text, caption, type);
        }
        std::vector<std::string> texts;
        std::vector<bool> overTheSheet;

    private:
        AppSilentPeersTest* m_test;
        ScopedService<IMessageBoxPresenter> m_scope;
    };
    // The values of the information list, row by row.
    std::vector<std::string> InformationRows()
    {
        std::vector<std::string> rows;
        auto* info = static_cast<CPage1CamInfo*>(View()->GetPage(SLOT_CamInfo));
        if (!info)
            return rows;
        for (int row = 0; row < info->m_InfoList.GetItemCount(); ++row)
            rows.push_back(std::string(info->m_InfoList.GetItemText(row, 1)));
        return rows;
    }
    // The program's own start has its thread serve the windows while it
    // waits, as here.
    void SetUp() override
    {
        AppPersonTest::SetUp();
        ServeWindowsWhileWaiting(true);
    }
    void TearDown() override
    {
        ServeWindowsWhileWaiting(false);
        AppPersonTest::TearDown();
    }
    // The requests the recorder took since the log was last cleared.
    std::vector<uint16_t> Asked()
    {
        std::vector<uint16_t> commands;
        for (const sim::Exchange& exchange : Server(m_recorder).Log())
            commands.push_back(exchange.command);
        return commands;
    }
    // A click on the tab of `slot` as the only input of an action: nothing
    // else runs before the test looks.
    void ClickTabOf(SheetSlot slot)
    {
        CConfigPage* page = View()->GetPage(slot);
        ASSERT_NE(page, nullptr);
        const CRect rect = TabRect(Sheet()->GetPageIndex(page));
        ASSERT_FALSE(rect.IsRectEmpty());
        person::Click(Tabs(), rect.CenterPoint());
    }
    // The thread back in its loop, waiting for what comes next: from then
    // on an exchange waits again (a wait given up ends with the action).
    static void BackInItsLoop()
    {
        PumpMessagesUntil([] { return false; }, 50);
    }
    std::function<unsigned()> RecorderHolds()
    {
        sim::ConfigServer* server = &Server(m_recorder);
        return [server] { return server->Silenced(); };
    }
};

// A recorder that stops answering (its port still takes connections) while
// the person opens the User page: the page's first read waits its time-out,
// the others are not made, the person is told at once, and meanwhile the
// window said what it waited for. The next visit reads again.
TEST_F(AppSilentPeersTest, ATabOfARecorderThatStoppedAnsweringWaitsOneTimeOut)
{
    ASSERT_NO_FATAL_FAILURE(LoginToRecorder(2));
    PumpWaitingMessages();
    m_boxes.Clear();
    Server(m_recorder).ClearLog();
    Server(m_recorder).SetSilentAfter(0);
    WaitWatch watch(m_clock, RecorderHolds());
    ASSERT_NO_FATAL_FAILURE(ClickTabOf(SLOT_UserDvr));
    watch.Stop();

    EXPECT_EQ(watch.Waits(), 1u) << "time-outs waited by one click";
    ASSERT_EQ(watch.Said().size(), 1u);
    const std::string said = watch.Said()[0];
    EXPECT_TRUE(Contains(said, Dotted(kRecorder))) << said;
    EXPECT_TRUE(Contains(said, "Escape")) << said;
    EXPECT_EQ(Asked().size(), 1u) << "reads made after one got no answer";
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Connection failed." });
    EXPECT_EQ(Sheet()->GetActivePage(), View()->GetPage(SLOT_UserDvr));
    PumpWaitingMessages();

    // Answering again, the page reads all it reads when it is shown again.
    Server(m_recorder).SetSilentAfter(-1);
    ASSERT_NE(OpenPage(SLOT_CamInfo), nullptr);
    Server(m_recorder).ClearLog();
    m_boxes.Clear();
    ASSERT_NE(OpenPage(SLOT_UserDvr), nullptr);
    EXPECT_GT(Asked().size(), 1u);
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
}

// Escape during a page's reads gives them up: the rest are not made, the
// page shows nothing read, and no failure is told to the person who chose it.
TEST_F(AppSilentPeersTest, EscapeDuringAPagesReadsGivesThemUpWithoutABox)
{
    ASSERT_NO_FATAL_FAILURE(LoginToRecorder(2));
    PumpWaitingMessages();
    m_boxes.Clear();
    Server(m_recorder).ClearLog();
    Server(m_recorder).SetSilentAfter(0);
    WaitWatch watch(m_clock, RecorderHolds(), WaitWatch::PRESS_ESCAPE);
    ASSERT_NO_FATAL_FAILURE(ClickTabOf(SLOT_UserDvr));
    watch.Stop();
    EXPECT_EQ(watch.Waits(), 1u);
    EXPECT_EQ(Asked().size(), 1u);
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    EXPECT_EQ(Sheet()->GetActivePage(), View()->GetPage(SLOT_UserDvr));
    BackInItsLoop();
}

// Escape while the login's first page still reads (the recorder answered
// the login and then stopped answering) gives the whole login up: no sheet,
// no failure box, the login bar as it was; the next login goes through.
TEST_F(AppSilentPeersTest, EscapeDuringTheLoginsReadsGivesTheLoginUp)
{
    m_recorder = AddDevice(DvrProfile(kRecorder, 4, 2), "admin");
    ASSERT_TRUE(m_responder.Start());
    ASSERT_TRUE(Start());
    WaitQuiet();
    ASSERT_NO_FATAL_FAILURE(EnterPassword());
    Server(m_recorder).SetSilentAfter(1);
    {
        WaitWatch watch(m_clock, RecorderHolds(), WaitWatch::PRESS_ESCAPE);
        CWnd* login = View()->GetDlgItem(IDC_LOGIN);
        person::Click(login, person::Middle(login));
        watch.Stop();
        EXPECT_EQ(watch.Waits(), 1u);
    }
    EXPECT_EQ(Asked().size(), 2u) << "the login and the first read";
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    BackInItsLoop();
    EXPECT_FALSE(View()->HasSheet());
    EXPECT_TRUE(View()->IsLoginBarShown());

    Server(m_recorder).SetSilentAfter(-1);
    ClickControl(View(), IDC_LOGIN);
    EXPECT_TRUE(WaitFor([this] { return View()->HasSheet(); }));
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
}

// An Apply whose write of the buzzer time gets no answer (class-4 alarm
// actions, three kinds of value changed) tells what the device took, what
// got no answer and what was not written; Apply again writes only what is
// left.
TEST_F(AppSilentPeersTest, AnApplyCutInTheMiddleSaysWhatTheDeviceTook)
{
    ASSERT_NO_FATAL_FAILURE(LoginToRecorder(4));
    CConfigPage* page = OpenPage(SLOT_DoutVelgar);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(PickEntry(page, IDC_ACTION_RELAY_TIME + 0, 5));
    ASSERT_NO_FATAL_FAILURE(PickEntry(page, IDC_ACTION_BUZZER_TIME, 4));
    ASSERT_NO_FATAL_FAILURE(TypeInto(page, IDC_ACTION_EMAIL, "guard@shop.example"));
    m_boxes.Clear();
    Server(m_recorder).ClearLog();
    sim::Fault silence;
    silence.silence = true;
    Server(m_recorder).SetFault(0x0319, silence);
    {
        WaitWatch watch(m_clock, RecorderHolds());
        CWnd* apply = page->GetDlgItem(IDC_PAGE_APPLY);
        person::Click(apply, person::Middle(apply));
        watch.Stop();
        EXPECT_EQ(watch.Waits(), 1u);
    }
    // The relay times are read again just before they are written.
    EXPECT_EQ(Asked(), (std::vector<uint16_t> { 0x0316, 0x0317, 0x0319 }));
    ASSERT_EQ(BoxTexts().size(), 1u);
    const std::string told = BoxTexts()[0];
    EXPECT_TRUE(Contains(told, "The device took: relay times.")) << told;
    EXPECT_TRUE(Contains(told, "No answer came to: buzzer time")) << told;
    EXPECT_TRUE(Contains(told, "Not written: e-mail notice.")) << told;
    EXPECT_TRUE(page->GetDlgItem(IDC_PAGE_APPLY)->IsWindowEnabled());

    // Answering again: Apply writes what was not taken.
    PumpWaitingMessages();
    Server(m_recorder).ClearFaults();
    Server(m_recorder).ClearLog();
    m_boxes.Clear();
    ClickControl(page, IDC_PAGE_APPLY);
    EXPECT_EQ(Asked(), (std::vector<uint16_t> { 0x0319, 0x031B }));
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
}

// While the line says what an Apply waits for, the page's OK, Cancel and
// Apply stay in sight: a person's click at any part of them lands on them,
// not on the line.
TEST_F(AppSilentPeersTest, TheWaitLineLeavesThePagesButtonsInSight)
{
    ASSERT_NO_FATAL_FAILURE(LoginToRecorder(4));
    CConfigPage* page = OpenPage(SLOT_DoutVelgar);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeInto(page, IDC_ACTION_EMAIL, "guard@shop.example"));
    m_boxes.Clear();
    Server(m_recorder).SetSilentAfter(0);
    std::vector<std::string> covered;
    bool looked = false;
    const auto look = [&] {
        looked = true;
        for (int id : { IDC_PAGE_OK, IDC_PAGE_CANCEL, IDC_PAGE_APPLY }) {
            QWidget* button = page->GetDlgItem(id)->GetWidget();
            QWidget* top = button->window();
            const QRect face(button->mapTo(top, QPoint(0, 0)), button->size());
            for (QPoint at : { face.center(), QPoint(face.center().x(), face.bottom() - 2),
                     QPoint(face.left() + 2, face.bottom() - 2),
                     QPoint(face.right() - 2, face.bottom() - 2) }) {
                QWidget* hit = top->childAt(at);
                if (hit != button && !button->isAncestorOf(hit))
                    covered.push_back(std::to_string(id) + " at " + std::to_string(at.x()) + ","
                        + std::to_string(at.y()) + " by "
                        + (hit ? hit->objectName().toStdString() : std::string("nothing")));
            }
        }
    };
    {
        WaitWatch watch(m_clock, RecorderHolds(), WaitWatch::LET_IT_TIME_OUT, look);
        CWnd* apply = page->GetDlgItem(IDC_PAGE_APPLY);
        person::Click(apply, person::Middle(apply));
        watch.Stop();
        EXPECT_GE(watch.Waits(), 1u);
    }
    EXPECT_TRUE(looked);
    EXPECT_TRUE(covered.empty()) << covered.front();
    Server(m_recorder).SetSilentAfter(-1);
    PumpWaitingMessages();
}

// An Apply of the alarm sources cut at the fourth camera's motion names the
// cameras: which the device took, which got no answer, which were not
// written, as the page names them.
TEST_F(AppSilentPeersTest, AnApplyCutAtACameraNamesTheCameras)
{
    ASSERT_NO_FATAL_FAILURE(LoginToRecorder(4));
    auto* page = static_cast<CPage14DVRInput*>(OpenPage(SLOT_DVRInput));
    ASSERT_NE(page, nullptr);
    CWnd* sensors = page->SensorPane();
    ASSERT_NO_FATAL_FAILURE(PickEntry(sensors, IDC_SENSOR_GLOBAL, 2));
    ASSERT_NO_FATAL_FAILURE(ClickControl(sensors, IDC_SENSOR_APPLY));
    // Every camera's area cleared, from "Global".
    CWnd* motion = page->MotionPane();
    ASSERT_NO_FATAL_FAILURE(PickEntry(motion, IDC_MOTION_AREA, 1));
    ASSERT_NO_FATAL_FAILURE(ClickControl(motion, IDC_MOTION_APPLY));
    ASSERT_NO_FATAL_FAILURE(ClickControl(page->TextPane(), IDC_TEXT_RECORDING));
    m_boxes.Clear();
    Server(m_recorder).ClearLog();
    // The sensors (read again, then written) and three cameras are answered.
    Server(m_recorder).SetSilentAfter(5);
    {
        WaitWatch watch(m_clock, RecorderHolds());
        CWnd* apply = page->GetDlgItem(IDC_PAGE_APPLY);
        person::Click(apply, person::Middle(apply));
        watch.Stop();
        EXPECT_EQ(watch.Waits(), 1u);
    }
    EXPECT_EQ(Asked(), (std::vector<uint16_t> { 0x0312, 0x0313, 0x0315, 0x0315, 0x0315, 0x0315 }));
    ASSERT_EQ(BoxTexts().size(), 1u);
    const std::string told = BoxTexts()[0];
    EXPECT_TRUE(Contains(told, "The device took: Sensors; Motion Cam1-Cam3.")) << told;
    EXPECT_TRUE(Contains(told, "No answer came to: Motion Cam4 (")) << told;
    EXPECT_TRUE(Contains(told, "Not written: Motion Cam5-Cam12; Text.")) << told;
}

class AppLargeRuleTableTest : public AppSilentPeersTest
{
protected:
    // A recorder with 150 daylight-saving rules: its rule table's reply is
    // larger than the buffer the exchange reads it into.
    void DeviceAdded() override
    {
        sim::Body rules;
        constexpr uint32_t kRules = 150;
        rules.U32(kRules);
        for (uint32_t i = 0; i < kRules; ++i)
            rules.Text("Rule " + std::to_string(i + 1), 64);
        for (uint32_t i = 0; i < kRules; ++i)
            rules.U8(3).U8(0).U8(0).U8(0).U8(2).U8(0).U8(10).U8(0).U8(0).U8(0).U8(3).U8(0).U8(0).U16(60);
        Server(m_recorder).Store().Store(0x010F, 0, rules.bytes);
    }
};

// The login opens the sheet: the rules' read fails alone (the clock's row
// shows as not read), the page's other reads are made, and the person is
// told once, over the sheet, that the answer was too large.
TEST_F(AppLargeRuleTableTest, ARuleTableLargerThanItsBufferFailsThatReadAlone)
{
    FirstReadsTold told(this);
    ASSERT_NO_FATAL_FAILURE(LoginToRecorder(2));
    ASSERT_EQ(told.texts.size(), 1u);
    EXPECT_TRUE(Contains(told.texts[0], "too large")) << told.texts[0];
    EXPECT_FALSE(Contains(told.texts[0], "Connection failed")) << told.texts[0];
    EXPECT_EQ(told.overTheSheet, std::vector<bool> { true }) << "the login bar was still up";
    const std::vector<uint16_t> asked = Asked();
    const auto rules = std::find(asked.begin(), asked.end(), uint16_t(0x010F));
    ASSERT_NE(rules, asked.end());
    EXPECT_GT(asked.end() - rules, 2) << "the page's reads ended with the rules";
    EXPECT_TRUE(View()->HasSheet());
    const std::vector<std::string> rows = InformationRows();
    ASSERT_GT(rows.size(), size_t(CAMINFO_ROW_TIME));
    for (int row = 0; row < int(rows.size()) && row <= kSecurityRow; ++row)
        if (row == CAMINFO_ROW_TIME)
            EXPECT_EQ(rows[row], "(not read)");
        else
            EXPECT_NE(rows[row], "(not read)") << "row " << row;
}

// A recorder that answers the login and then stays silent: one time-out,
// then the sheet, with what the login itself read (model, versions,
// serial) and the rest marked as not read; the person is told once, over
// the sheet, that the device stopped answering.
TEST_F(AppSilentPeersTest, ARecorderSilentAfterTheLoginOpensTheSheetWithWhatWasRead)
{
    const sim::DeviceProfile profile = DvrProfile(kRecorder, 4, 2);
    m_recorder = AddDevice(profile, "admin");
    ASSERT_TRUE(m_responder.Start());
    ASSERT_TRUE(Start());
    WaitQuiet();
    ASSERT_NO_FATAL_FAILURE(EnterPassword());
    Server(m_recorder).SetSilentAfter(1);
    FirstReadsTold told(this);
    {
        WaitWatch watch(m_clock, RecorderHolds());
        CWnd* login = View()->GetDlgItem(IDC_LOGIN);
        person::Click(login, person::Middle(login));
        watch.Stop();
        EXPECT_EQ(watch.Waits(), 1u) << "time-outs of the login";
    }
    ASSERT_TRUE(WaitFor([this] { return View()->HasSheet() && Sheet() && Sheet()->IsWindowVisible(); }));
    ASSERT_EQ(told.texts.size(), 1u);
    EXPECT_TRUE(Contains(told.texts[0], "stopped answering")) << told.texts[0];
    EXPECT_EQ(told.overTheSheet, std::vector<bool> { true }) << "the login bar was still up";
    const std::vector<std::string> rows = InformationRows();
    ASSERT_GT(rows.size(), size_t(CAMINFO_ROW_CHANNELS));
    EXPECT_EQ(rows[0], profile.model);
    EXPECT_EQ(rows[1], profile.version1);
    EXPECT_EQ(rows[2], profile.version2);
    EXPECT_EQ(rows[3], profile.serial);
    for (int row : { CAMINFO_ROW_TIME, CAMINFO_ROW_USERS, CAMINFO_ROW_CHANNELS })
        EXPECT_EQ(rows[row], "(not read)") << "row " << row;
    Server(m_recorder).SetSilentAfter(-1);
    BackInItsLoop();
}

// A registration server that takes the connection and never answers: the
// login waits for it once, then logs in at the stored address; the pages
// read later do not ask it again.
TEST_F(AppSilentPeersTest, ASilentRegistrationServerIsWaitedForOnceALogin)
{
    m_recorder = AddDevice(DvrProfile(kRecorder, 4, 2), "admin");
    ASSERT_TRUE(m_responder.Start());
    sim::FtpServer registry;
    ASSERT_TRUE(registry.Start("127.0.0.1", 21));
    ASSERT_TRUE(Start());
    WaitQuiet();
    ASSERT_NO_FATAL_FAILURE(EnterPassword());
    // The recorder as one the registration server places.
    g_CurrentDevice.bLookup = 1;
    std::snprintf(g_CurrentDevice.szLookupHost, sizeof g_CurrentDevice.szLookupHost, "127.0.0.1");
    registry.Stop();
    sim::FtpServer silent;
    silent.silent = true;
    ASSERT_TRUE(silent.Start("127.0.0.1", 21));
    std::function<unsigned()> held = [&silent] { return silent.SilentConnections(); };
    {
        WaitWatch watch(m_clock, held);
        CWnd* login = View()->GetDlgItem(IDC_LOGIN);
        person::Click(login, person::Middle(login));
        watch.Stop();
        EXPECT_EQ(watch.Waits(), 1u) << "time-outs of the login";
        ASSERT_EQ(watch.Said().size(), 1u);
        EXPECT_TRUE(Contains(watch.Said()[0], "registration server")) << watch.Said()[0];
    }
    EXPECT_TRUE(View()->HasSheet());
    // The person is told once that the stored address was used.
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(Contains(BoxTexts()[0], "The stored address 127.0.0.33 is used.")) << BoxTexts()[0];
    m_boxes.Clear();
    {
        WaitWatch watch(m_clock, held);
        ASSERT_NO_FATAL_FAILURE(ClickTabOf(SLOT_UserDvr));
        watch.Stop();
        EXPECT_EQ(watch.Waits(), 0u) << "time-outs of a tab";
    }
    EXPECT_EQ(silent.SilentConnections(), 1u);
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    silent.Stop();
}

} // namespace
