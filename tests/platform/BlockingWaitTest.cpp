// The application's thread waits in a blocking exchange with a peer that
// takes the connection and never answers. Escape in the window that has the
// keyboard gives the exchange up (WSAEINTR) while no handler of the program
// runs under it: a timer that fell due and a message posted before the
// wait arrive once the thread is back in its loop, and the next exchange
// waits again.
#include "platform/ui/BlockingWait.h"
#include "platform/msg/WinSock.h"
#include "platform/ui/Wnd.h"
#include "tests/support/BlockedThread.h"
#include "tests/support/PersonInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace
{

constexpr UINT WM_TEST_POSTED = WM_USER + 100;

class CCountingWnd : public CWnd
{
public:
    int timers = 0;
    int posted = 0;

protected:
    void OnTimer(UINT_PTR) { ++timers; }
    LRESULT OnPosted(WPARAM, LPARAM)
    {
        ++posted;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
ON_WM_TIMER()
ON_MESSAGE(WM_TEST_POSTED, OnPosted)
END_MESSAGE_MAP()

// Runs the thread's loop, as the program's own, until `done` (within a
// bound that only ends a test gone wrong).
bool RunLoopUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer look;
    QElapsedTimer since;
    since.start();
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (done() || since.hasExpired(10000))
            loop.quit();
    });
    look.start(10);
    loop.exec();
    return done();
}

TEST(BlockingWait, EscapeGivesUpTheExchangeAndNoHandlerRunsUnderIt)
{
    ServeWindowsWhileWaiting(true);
    CCountingWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, nullptr, "Waits", WS_POPUP | WS_VISIBLE, 100, 100, 200, 80, nullptr, nullptr));
    wnd.SetFocus();
    person::Settle();

    // A peer that takes the connection (its queue does) and never answers.
    SOCKET listener = ws::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at {};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(ws::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(ws::listen(listener, 1), 0);
    int length = sizeof at;
    ws::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length);
    SOCKET s = ws::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(ws::connect(s, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);

    wnd.SetTimer(1, 10);
    wnd.PostMessage(WM_TEST_POSTED);
    std::atomic<pid_t> waiter { CurrentThreadKernelId() };
    std::thread person([&] {
        // Once the thread waits and the timer has fallen due, the person
        // presses Escape: the key comes as the window system hands it over.
        WaitUntilBlocked(waiter);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QMetaObject::invokeMethod(
            qApp, [] { person::Key(Qt::Key_Escape); }, Qt::QueuedConnection);
    });
    char reply[16];
    const int got = ws::recv(s, reply, sizeof reply, 0);
    const int error = WSAGetLastError();
    const int timersUnder = wnd.timers, postedUnder = wnd.posted;
    person.join();
    EXPECT_EQ(got, SOCKET_ERROR);
    EXPECT_EQ(error, WSAEINTR);
    EXPECT_EQ(timersUnder, 0) << "a timer ran under the exchange";
    EXPECT_EQ(postedUnder, 0) << "a posted message ran under the exchange";

    // Back in its loop: what waited arrives, the message once.
    EXPECT_TRUE(RunLoopUntil([&] { return wnd.timers > 0 && wnd.posted > 0; }));
    EXPECT_EQ(wnd.posted, 1);
    wnd.KillTimer(1);

    // The next exchange waits again, up to its time-out.
    const DWORD timeout = 100;
    ws::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    EXPECT_EQ(ws::recv(s, reply, sizeof reply, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);

    ws::closesocket(s);
    ws::closesocket(listener);
    wnd.DestroyWindow();
    ServeWindowsWhileWaiting(false);
}

} // namespace
