// Setup on a real X server, ended while it is busy: a logout or Ctrl+C
// (SIGTERM, SIGINT, SIGHUP) while it waits for a person or for a device,
// and the end of the display while a recorder's live picture plays.
//
// A signal closes the box that is open and abandons the exchange under way:
// Setup ends as by its own quit, exit status 0. When the display goes, Qt
// ends the program; it ends without a crash and without a sanitizer's
// report, its threads stopped before what they use goes. What Setup shows
// is read from the X server, so that each signal comes when the box is up.
#include "ProgramRun.h"
#include "XvfbProgramTest.h"

#include "platform/base/FileIo.h"

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace
{

// A DVR tree holding a registration server with one group id.
std::vector<uint8_t> TreeWithRegistrationServer(const std::string& address)
{
    fixture::Server server;
    server.id = 1;
    server.name = address;
    server.server = true;
    server.address = address;
    server.regId = "demo";
    server.regPassword = "secret";
    fixture::Server group;
    group.id = 2;
    group.parent = 1;
    group.name = "demo";
    group.group = true;
    return fixture::Join({ fixture::Header(0x01000003, 1052, 0, 164, 2), fixture::ServerRecord(server),
        fixture::ServerRecord(group) });
}

// Where a person points in Setup's main window (800 x 634, the fonts
// pinned): "My DVR", the recorder's row under "Local Area DVR", the
// password field, Login, Exit, and the Camera tab of the sheet.
constexpr int kMyDvrRow[] = { 70, 52 };
constexpr int kRecorderRow[] = { 75, 88 };
constexpr int kPasswordField[] = { 603, 352 };
constexpr int kLoginButton[] = { 448, 581 };
constexpr int kExitButton[] = { 603, 581 };
constexpr int kCameraTab[] = { 680, 80 };

class AppProgramEndTest : public XvfbProgramTest
{
protected:
    AppProgramEndTest()
        : XvfbProgramTest("append")
    {
    }

    std::string Home() const { return m_dir + "/run" + std::to_string(m_runs); }
    std::string Install() const { return Home() + "/data/PellmoorTarnwick"; }

    // Starts Setup on the display, in a home of its own, with the DVR tree
    // file `tree` when one is given.
    void StartSetup(const std::vector<uint8_t>* tree = nullptr)
    {
        ++m_runs;
        std::filesystem::create_directories(Install());
        if (tree) {
            ASSERT_TRUE(WriteWholeFile(Install() + "/qarn.info", tree->data(), tree->size()));
        }
        ASSERT_TRUE(StartProgram(m_run, SuiteProgram("Setup"),
            m_display.On(ProgramEnvironment(Home() + "/config", Home() + "/data")), Home()));
    }

    QStringList Windows() const { return m_display.WindowsOf(m_run.processId()); }

    // Waits until Setup shows `count` windows (its main window, a box).
    ::testing::AssertionResult Shows(qsizetype count)
    {
        // The wait ends as soon as Setup does: waiting for no time takes in
        // the news of its end, which nothing else here does.
        if (XvfbDisplay::WaitUntil([&] { return Windows().size() >= count || m_run.waitForFinished(0); })
            && m_run.state() != QProcess::NotRunning)
            return ::testing::AssertionSuccess();
        std::string state = "runs";
        if (m_run.state() == QProcess::NotRunning)
            state = m_run.exitStatus() == QProcess::CrashExit
                ? "crashed"
                : "ended with " + std::to_string(m_run.exitCode());
        return ::testing::AssertionFailure()
            << "Setup shows " << Windows().size() << " windows on " << m_display.Display() << " and " << state
            << ": " << m_run.readAllStandardError().toStdString();
    }

    // A click of the left button at (x, y) of Setup's main window.
    void ClickAt(const int (&at)[2]) { ClickIn(m_main, at); }

    // Beside a recorder (devsim, with `devsimArgs` too), picks its row,
    // types its password and presses Login, as a person does; the login
    // request has come to the recorder afterwards.
    void LogInAsAPerson(const std::vector<std::string>& devsimArgs)
    {
        // A log of its own for each run of Setup.
        m_devsimLog = m_dir + "/devsim" + std::to_string(m_runs + 1) + ".log";
        std::vector<std::string> args { "--address", "127.0.0.2", "--family", "4", "--log", m_devsimLog };
        args.insert(args.end(), devsimArgs.begin(), devsimArgs.end());
        ASSERT_NO_FATAL_FAILURE(StartDevsimBeside(args));
        ASSERT_NO_FATAL_FAILURE(StartSetup());
        ASSERT_TRUE(Shows(1)) << "the main window never showed";
        m_main = Windows().front();
        // The recorder's row is there once discovery's first round has
        // heard it; until the login comes, the person tries again.
        ASSERT_TRUE(XvfbDisplay::WaitUntil([&] {
            ClickAt(kRecorderRow);
            ClickAt(kPasswordField);
            m_display.Run({ "key", "End", "shift+Home" });
            m_display.Run({ "type", "--delay", "20", "admin" });
            ClickAt(kLoginButton);
            return XvfbDisplay::WaitUntil(
                [&] { return DevsimSaid().find("command 0104") != std::string::npos; }, 3000);
        })) << "no login came: "
            << DevsimSaid();
    }

    // What devsim wrote to its log of requests.
    std::string DevsimSaid() const
    {
        std::string text;
        ReadWholeText(m_devsimLog, text);
        return text;
    }

    // How many login requests the recorder received.
    size_t LoginsSaid() const
    {
        const std::string said = DevsimSaid();
        size_t count = 0;
        for (size_t at = said.find("command 0104"); at != std::string::npos;
             at = said.find("command 0104", at + 1))
            ++count;
        return count;
    }

    // Asks `window` to close as a window manager does for its close button:
    // WM_DELETE_WINDOW, one of the protocols the window takes part in.
    bool CloseAsTheWindowManager(const QString& window) const
    {
        xcb_connection_t* c = xcb_connect(m_display.Display().c_str(), nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return false;
        }
        auto atom = [&](const char* name) {
            xcb_intern_atom_reply_t* reply
                = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
            const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
            return found;
        };
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xcb_window_t(window.toULong());
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(
            c, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        // The server takes a client's requests in order: once a later one
        // is answered, the message has gone out. A client that leaves
        // straight after writing it may leave before a busy server has read
        // it, and the server then drops it; a window manager stays.
        xcb_get_input_focus_reply_t* answered = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        const bool sent = answered != nullptr;
        std::free(answered);
        xcb_disconnect(c);
        return sent;
    }

    // Sends `signal` and expects Setup to end as by its quit.
    void ExpectEndsOn(int signal)
    {
        ::kill(pid_t(m_run.processId()), signal);
        ASSERT_TRUE(m_run.waitForFinished(60000)) << "still running after the signal";
        EXPECT_EQ(m_run.exitStatus(), QProcess::NormalExit) << "killed by the signal";
        EXPECT_EQ(m_run.exitCode(), 0) << m_run.readAllStandardError().toStdString();
    }

    static bool ReadWholeText(const std::string& path, std::string& text)
    {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(path, bytes))
            return false;
        text.assign(bytes.begin(), bytes.end());
        return true;
    }

    int m_runs = 0;
    QString m_main;
    std::string m_devsimLog;

    // Presses Login again until the recorder hears a login request more
    // than `before`: clicks are dropped while an exchange waits, and a box
    // or the sheet in front of the login bar would take them.
    ::testing::AssertionResult LogsInAgain(size_t before)
    {
        if (XvfbDisplay::WaitUntil([&] {
                ClickAt(kPasswordField);
                ClickAt(kLoginButton);
                return XvfbDisplay::WaitUntil([&] { return LoginsSaid() > before; }, 1000);
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no login after " << before << ": " << DevsimSaid();
    }

    // Escape during a login that a recorder never answers gives the login
    // up at once, with no box (the person chose it), and Setup takes input
    // again at its login bar: a second login goes out.
    void EscapeGivesTheLoginUp()
    {
        m_display.Run({ "key", "Escape" });
        ASSERT_TRUE(LogsInAgain(LoginsSaid()));
        EXPECT_EQ(Windows().size(), 1) << "a box showed";
        m_display.Run({ "key", "Escape" });
        ASSERT_TRUE(LogsInAgain(LoginsSaid()));
        EXPECT_EQ(Windows().size(), 1) << "a box showed";
    }
};

// The display outlives each program on it, as a session's does, so that
// Setup started again after a signal ended it finds the server as it was:
// an X server left without clients resets, and drops or stalls a program
// that connects meanwhile. Each xdotool here is the display's only client.
TEST_F(AppProgramEndTest, TheDisplayOutlivesItsLastProgram)
{
    const QStringList root = m_display.Run({ "search", "--maxdepth", "0", "--name", "" });
    ASSERT_EQ(root.size(), 1);
    m_display.Run({ "set_window", "--name", "kept", root.front() });
    EXPECT_EQ(m_display.Run({ "getwindowname", root.front() }).join(" ").toStdString(), "kept");
}

// "Connection failed." for a registration server that nothing answers at,
// shown by the first round of discovery after the start.
TEST_F(AppProgramEndTest, ASignalClosesTheBoxOfAnUnreachableServerAndEnds)
{
    // Nothing listens on the registration port in this network.
    const std::vector<uint8_t> tree = TreeWithRegistrationServer("127.0.0.1");
    for (int signal : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        ASSERT_NO_FATAL_FAILURE(StartSetup(&tree));
        ASSERT_TRUE(Shows(1)) << "the main window never showed";
        ASSERT_TRUE(Shows(2)) << "the box never showed";
        ExpectEndsOn(signal);
    }
}

// The box at the start that says where a tree file that could not be read
// was put: the main window is not there yet.
TEST_F(AppProgramEndTest, ASignalClosesTheStartBoxOfATreeKeptAsideAndEnds)
{
    const std::vector<uint8_t> damaged { 'n', 'o', 't', ' ', 'a', ' ', 't', 'r', 'e', 'e' };
    ASSERT_NO_FATAL_FAILURE(StartSetup(&damaged));
    ASSERT_TRUE(Shows(1)) << "the box never showed";
    ExpectEndsOn(SIGTERM);
    // Kept aside, and a new tree in its place.
    const std::set<std::string> files = FilesIn(Install());
    EXPECT_EQ(files.count("qarn.info"), 1u);
    EXPECT_EQ(files.count("qarn.info.unreadable"), 1u);
}

// A login to a recorder that takes the connection and never answers: the
// signal abandons the exchange (whose time-out is minutes away) and Setup
// ends without the box that a failed exchange shows.
TEST_F(AppProgramEndTest, ASignalAbandonsAnExchangeWithASilentRecorderAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(LogInAsAPerson({ "--fault", "0104:silence" }));
    // The login request has come and waits for its answer.
    ExpectEndsOn(SIGTERM);
}

// While a login waits on a recorder that never answers, the window keeps
// its face: taken off the screen and shown again, it paints itself, where
// a window of a thread that only waits shows what lay under it.
TEST_F(AppProgramEndTest, TheWindowPaintsWhileAnExchangeWaitsOnASilentRecorder)
{
    ASSERT_NO_FATAL_FAILURE(LogInAsAPerson({ "--fault", "0104:silence" }));
    const QImage before = m_display.Grab(m_main);
    ASSERT_FALSE(before.isNull());
    m_display.Run({ "windowunmap", "--sync", m_main });
    m_display.Run({ "windowmap", "--sync", m_main });
    // Most of the window as it was: the tree, the lists, the login bar.
    auto same = [&] {
        const QImage now = m_display.Grab(m_main);
        if (now.size() != before.size())
            return 0.0;
        qsizetype equal = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                equal += now.pixel(x, y) == before.pixel(x, y);
        return double(equal) / double(now.width() * now.height());
    };
    EXPECT_TRUE(XvfbDisplay::WaitUntil([&] { return same() > 0.9; }, 20000))
        << "the window shows " << same() * 100 << " % of its face";
    ExpectEndsOn(SIGTERM);
}

// Escape during a login that a recorder never answers.
TEST_F(AppProgramEndTest, EscapeGivesUpAnExchangeWithASilentRecorder)
{
    ASSERT_NO_FATAL_FAILURE(LogInAsAPerson({ "--fault", "0104:silence" }));
    ASSERT_NO_FATAL_FAILURE(EscapeGivesTheLoginUp());
    ExpectEndsOn(SIGTERM);
}

// A recorder that answers the login and then stops answering (its port
// still takes connections): Escape while the first page reads gives the
// whole login up, no sheet opens and nothing says the connection failed.
TEST_F(AppProgramEndTest, EscapeWhileTheFirstPageReadsGivesTheWholeLoginUp)
{
    ASSERT_NO_FATAL_FAILURE(LogInAsAPerson({ "--silent-after", "1" }));
    ASSERT_TRUE(XvfbDisplay::WaitUntil([&] { return DevsimSaid().find("status none") != std::string::npos; }))
        << "the first page never asked: " << DevsimSaid();
    ASSERT_NO_FATAL_FAILURE(EscapeGivesTheLoginUp());
    ExpectEndsOn(SIGTERM);
}

// The window manager's close of the main window during that login ends the
// wait as Escape does, and the main window closes as it always does: Setup
// ends.
TEST_F(AppProgramEndTest, ClosingTheWindowGivesUpAnExchangeWithASilentRecorderAndCloses)
{
    ASSERT_NO_FATAL_FAILURE(LogInAsAPerson({ "--fault", "0104:silence" }));
    ASSERT_TRUE(CloseAsTheWindowManager(m_main));
    ASSERT_TRUE(m_run.waitForFinished(60000)) << "still running after the close";
    EXPECT_EQ(m_run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_run.exitCode(), 0) << m_run.readAllStandardError().toStdString();
    EXPECT_EQ(LoginsSaid(), 1u);
}

// "Exit" clicked during that login gives it up as well, and Setup ends as
// by Exit. Clicks on the password field and Login meanwhile are dropped,
// then as later: no second login goes out.
TEST_F(AppProgramEndTest, ExitClickedDuringAnExchangeWithASilentRecorderGivesItUpAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(LogInAsAPerson({ "--fault", "0104:silence" }));
    ClickAt(kPasswordField);
    ClickAt(kLoginButton);
    ClickAt(kExitButton);
    ASSERT_TRUE(m_run.waitForFinished(60000)) << "still running after Exit";
    EXPECT_EQ(m_run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_run.exitCode(), 0) << m_run.readAllStandardError().toStdString();
    EXPECT_EQ(LoginsSaid(), 1u);
}

// The display goes while the live picture of the camera page plays: Setup
// ends at once, without a crash or a sanitizer's report. The connection
// thread of the picture ran on into the socket table that the end of the
// process took away, and a widget went after Qt's application object.
TEST_F(AppProgramEndTest, TheDisplayGoingWhileTheLivePictureRunsEndsSetupCleanly)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round > 0) {
            Finish(m_devsim, true);
            m_devsim = {};
            ASSERT_TRUE(m_display.Start());
        }
        ASSERT_NO_FATAL_FAILURE(LogInAsAPerson({}));
        // The live picture asks the recorder's stream port for frames.
        ClickAt(kCameraTab);
        ASSERT_TRUE(XvfbDisplay::WaitUntil([&] { return DevsimSaid().find("stream") != std::string::npos; }))
            << DevsimSaid();
        ASSERT_NO_FATAL_FAILURE(KillTheDisplayAndExpectACleanEnd());
    }
}

// The display goes while Setup waits in a loop of its own for a person or
// a device: the row menu of "My DVR", the box at the start that says where
// a tree file it could not read went, a box over the main window (a
// registration server that nothing answers at), the wait of a login that a
// recorder never answers. The end of the program deletes the window that
// the menu or box belongs to: Setup ends without a crash or a sanitizer's
// report.
TEST_F(AppProgramEndTest, TheDisplayGoingDuringAMenuABoxOrAWaitEndsSetupCleanly)
{
    const std::vector<uint8_t> damaged { 'n', 'o', 't', ' ', 'a', ' ', 't', 'r', 'e', 'e' };
    const std::vector<uint8_t> unanswered = TreeWithRegistrationServer("127.0.0.1");
    enum class Way { RowMenu, StartBox, BoxOverTheWindow, LoginWait };
    const std::pair<Way, const char*> ways[] = { { Way::RowMenu, "the tree's row menu" },
        { Way::StartBox, "the box at the start" }, { Way::BoxOverTheWindow, "a box over the main window" },
        { Way::LoginWait, "the wait of a login" } };
    bool first = true;
    for (const auto& [way, name] : ways) {
        SCOPED_TRACE(name);
        if (!first) {
            if (m_devsim.pid > 0)
                Finish(m_devsim, true);
            m_devsim = {};
            ASSERT_TRUE(m_display.Start());
        }
        first = false;
        switch (way) {
        case Way::RowMenu:
            ASSERT_NO_FATAL_FAILURE(StartSetup());
            ASSERT_TRUE(Shows(1)) << "the main window never showed";
            m_main = Windows().front();
            m_display.Run({ "mousemove", "--sync", "--window", m_main, QString::number(kMyDvrRow[0]),
                QString::number(kMyDvrRow[1]), "click", "3" });
            ASSERT_TRUE(Shows(2)) << "the menu never showed";
            break;
        case Way::StartBox:
            ASSERT_NO_FATAL_FAILURE(StartSetup(&damaged));
            ASSERT_TRUE(Shows(1)) << "the box never showed";
            break;
        case Way::BoxOverTheWindow:
            ASSERT_NO_FATAL_FAILURE(StartSetup(&unanswered));
            ASSERT_TRUE(Shows(2)) << "the box never showed";
            break;
        case Way::LoginWait:
            ASSERT_NO_FATAL_FAILURE(LogInAsAPerson({ "--fault", "0104:silence" }));
            break;
        }
        ASSERT_NO_FATAL_FAILURE(KillTheDisplayAndExpectACleanEnd());
    }
}

} // namespace
