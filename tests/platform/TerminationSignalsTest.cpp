// SIGTERM, SIGINT and SIGHUP as the program takes them: the first asks for
// its quit, which its loop carries out; the same signal once more while the
// program has not ended (its thread held in a wait that no request reaches)
// ends it at once. Another signal does not: a logout sends SIGTERM and
// SIGHUP together, and the program finishes what it saves.
#include "platform/msg/TerminationSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace
{

// The application's thread waits on a pipe that only the other thread would
// write to; the other thread takes `first`, then `second` (each on itself,
// so that its handler has run when the call returns), then lets the wait
// end and the program end with status 0.
void HeldInAWaitAndSignalled(int first, int second)
{
    WatchTerminationSignals([] {});
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    std::thread other([&] {
        ::pthread_kill(::pthread_self(), first);
        if (!QuitRequested())
            std::_Exit(3); // the first did not ask for the quit
        ::pthread_kill(::pthread_self(), second);
        ::close(held[1]);
    });
    char byte = 0;
    while (::read(held[0], &byte, 1) > 0) { }
    other.join();
    std::_Exit(0);
}

TEST(TerminationSignals, TheSameSignalAgainEndsAProgramHeldInAWait)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int signal : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(HeldInAWaitAndSignalled(signal, signal), ::testing::KilledBySignal(signal), "");
    }
    EXPECT_EXIT(HeldInAWaitAndSignalled(SIGTERM, SIGHUP), ::testing::ExitedWithCode(0), "");
}

} // namespace
