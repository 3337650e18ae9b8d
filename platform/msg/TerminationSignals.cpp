#include "platform/msg/TerminationSignals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace
{

constexpr int kSignals[] = { SIGTERM, SIGINT, SIGHUP };

// The pipe from the handler to the watching thread's loop.
int g_pipe[2] = { -1, -1 };
// Owned by the application object, so it goes with it.
QPointer<QSocketNotifier> g_notifier;
std::function<void()> g_onSignal;

// Made before any handler can run, so that the handler only writes to it.
const int g_quitFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
std::atomic<bool> g_quitRequested { false };
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// Safe in a signal handler: an atomic store and a write.
void MarkQuit()
{
    g_quitRequested.store(true);
    if (g_quitFd < 0)
        return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_quitFd, &one, sizeof one);
}

// The signal that first asked for the quit.
std::atomic<int> g_firstSignal { 0 };
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

void OnSignal(int signal)
{
    // The same signal again, while the program has not ended on the first
    // (its thread held in a wait that no request reaches): the person
    // insists, and the program ends at once, as the signal ends a program
    // that does not catch it. Another signal does not (a logout sends
    // SIGTERM and SIGHUP together), so that a save under way is finished.
    int first = 0;
    if (!g_firstSignal.compare_exchange_strong(first, signal) && first == signal) {
        struct sigaction action {
        };
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
        ::raise(signal);
        return;
    }
    // Only what a handler may do: the mark, and one byte into the pipe.
    const int saved = errno;
    MarkQuit();
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void SetHandlers(void (*handler)(int))
{
    struct sigaction action {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A write or rename under way goes on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

void Drain()
{
    char bytes[64];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) { }
    // Held while it runs: the function may replace the watch.
    const std::function<void()> onSignal = g_onSignal;
    if (onSignal)
        onSignal();
}

} // namespace

void WatchTerminationSignals(std::function<void()> onSignal)
{
    if (!onSignal) {
        SetHandlers(SIG_DFL);
        delete g_notifier.data();
        g_onSignal = nullptr;
        return;
    }
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    g_onSignal = std::move(onSignal);
    if (!g_notifier) {
        g_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(g_notifier.data(), &QSocketNotifier::activated, [] { Drain(); });
    }
    SetHandlers(&OnSignal);
}

bool QuitRequested()
{
    return g_quitRequested.load();
}

void RequestQuit()
{
    MarkQuit();
}

int QuitRequestFd()
{
    return g_quitFd;
}
