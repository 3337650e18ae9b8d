// Setup discovering a large site, for the discovery benchmark: its own main
// and application object. Once its start is done (the first broadcast has
// gone) it times how long "Local Area DVR" takes to list --recorders N
// devices, then watches the next seconds. It prints, a line each:
//   listed <ms> <cpu ms> <paints of the tree> <rows listed>
//   idle <seconds> <cpu ms> <paints of the tree>
//   block <longest ms the event loop was away>
// and ends. Rows that never come end the wait after --give-up seconds.
#include "app/CamSelView.h"
#include "app/ConfigApp.h"
#include "app/MainFrame.h"
#include "bench/ProcessMeasures.h"
#include "bench/SetupProgramMain.h"
#include "devtree/MySuperGrid.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>
#include <utility>

namespace
{

size_t g_recorders = 0;
int g_idleSeconds = 10;
int g_giveUpSeconds = 60;

class CLargeSiteApp : public CConfigApp
{
public:
    BOOL InitInstance() override
    {
        if (!CConfigApp::InitInstance())
            return FALSE;
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        m_tree = frame ? frame->m_pCamSelView->GetTree(FAMILY_DVR) : nullptr;
        if (!m_tree || !m_tree->GetWidget()) {
            std::puts("failed");
            _exit(1);
        }
        m_tree->GetWidget()->installEventFilter(&m_paints);
        m_wall.start();
        m_cpu = CpuMs();
        m_poll.setInterval(kPollMs);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Step(); });
        m_poll.start();
        m_beat.start();
        return TRUE;
    }

private:
    static constexpr int kPollMs = 5;

    void Step()
    {
        // The poll is due every kPollMs: a later turn is time the loop
        // spent elsewhere, which a person sees as a window that stalls.
        m_longest = std::max(m_longest, m_beat.restart() - kPollMs);
        const size_t listed = m_tree->m_pLocalRoot ? m_tree->m_pLocalRoot->m_listChild.size() : 0;
        if (!m_listed) {
            if (listed < g_recorders && m_wall.elapsed() < g_giveUpSeconds * 1000)
                return;
            m_listed = true;
            std::printf("listed %lld %.1f %ld %zu\n", static_cast<long long>(m_wall.elapsed()),
                CpuMs() - m_cpu, m_paints.paints, listed);
            std::fflush(stdout);
            m_wall.restart();
            m_cpu = CpuMs();
            m_paints.paints = 0;
            m_longest = 0;
            return;
        }
        if (m_wall.elapsed() < g_idleSeconds * 1000)
            return;
        std::printf("idle %d %.1f %ld\nblock %lld\n", g_idleSeconds, CpuMs() - m_cpu, m_paints.paints,
            static_cast<long long>(m_longest));
        std::fflush(stdout);
        _exit(0);
    }

    CMySuperGrid* m_tree = nullptr;
    PaintCounter m_paints;
    QElapsedTimer m_wall;
    QElapsedTimer m_beat;
    qint64 m_longest = 0;
    double m_cpu = 0;
    bool m_listed = false;
    QTimer m_poll;
};

} // namespace

CLargeSiteApp theApp;

int main(int argc, char** argv)
{
    std::vector<char*> setupArgs;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 < argc && (arg == "--recorders" || arg == "--idle" || arg == "--give-up")) {
            const long value = std::strtol(argv[++i], nullptr, 10);
            if (arg == "--recorders")
                g_recorders = size_t(value);
            else if (arg == "--idle")
                g_idleSeconds = int(value);
            else
                g_giveUpSeconds = int(value);
            continue;
        }
        setupArgs.push_back(argv[i]);
    }
    return RunSetupWith(std::move(setupArgs));
}
