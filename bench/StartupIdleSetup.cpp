// Setup left idle with its saved devices, for the start-up benchmark: its
// own main and application object, on a program clock that the benchmark
// moves one second every kSecondEveryMs of real time, so that its 30-second
// discovery cycles (the offline marking, the sweep of "My DVR", the
// redraws) come one after another within seconds. From its first paint on
// it watches how long the event loop is away at a time, which a person
// sees as a window that stalls; after --cycles cycles it prints
//   block <longest ms> <program seconds>
// and ends.
#include "StartupTree.h"

#include "app/ConfigApp.h"
#include "bench/SetupProgramMain.h"
#include "platform/base/TestServices.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>

namespace
{

int g_cycles = 3;
ManualClock g_clock;

class CIdleApp : public CConfigApp
{
public:
    BOOL InitInstance() override
    {
        if (!CConfigApp::InitInstance())
            return FALSE;
        m_tree = StartedDvrTree();
        m_poll.setTimerType(Qt::PreciseTimer);
        m_poll.setInterval(kPollMs);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Step(); });
        m_poll.start();
        m_beat.start();
        // A tree that never paints is a failed start, not an endless one.
        QTimer::singleShot(120000, [] {
            std::puts("failed");
            _exit(1);
        });
        return TRUE;
    }

private:
    static constexpr int kPollMs = 5;
    static constexpr int kSecondEveryMs = 20;

    void Step()
    {
        const qint64 away = m_beat.restart() - kPollMs;
        if (!m_started) {
            // From the first paint with rows on.
            m_started = m_tree->GetItemCount() > 0 && m_tree->GetWidget()->isVisible();
            m_sinceSecond.start();
            return;
        }
        m_longest = std::max(m_longest, away);
        if (m_sinceSecond.elapsed() < kSecondEveryMs)
            return;
        m_sinceSecond.restart();
        g_clock.Advance(1000);
        if (++m_seconds < g_cycles * 30 + 2)
            return;
        std::printf("block %lld %d\n", static_cast<long long>(m_longest), m_seconds);
        std::fflush(stdout);
        _exit(0);
    }

    CMySuperGrid* m_tree = nullptr;
    QTimer m_poll;
    QElapsedTimer m_beat, m_sinceSecond;
    qint64 m_longest = 0;
    int m_seconds = 0;
    bool m_started = false;
};

} // namespace

CIdleApp theApp;

int main(int argc, char** argv)
{
    std::vector<char*> setupArgs;
    for (int i = 0; i < argc; ++i) {
        if (i + 1 < argc && std::string(argv[i]) == "--cycles") {
            g_cycles = int(std::strtol(argv[++i], nullptr, 10));
            continue;
        }
        setupArgs.push_back(argv[i]);
    }
    ScopedService<IClock> useClock(&g_clock);
    return RunSetupWith(std::move(setupArgs));
}
