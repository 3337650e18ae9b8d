// Memory of Ferrock's playback client under a flood: the simulated DVR
// sends frames back to back while the owner takes what waits for it only
// every 20 ms. The
// figure is the growth of the process's resident memory at its peak over the
// run ("grown_mb"); its floor ("floor_mb") is the same flood to an owner that
// takes every frame as soon as it comes; "ratio" is the one over the other.
// Each posted frame is a record of 128 KB, so an unbounded queue shows here
// at once.
#include "platform/msg/WndBase.h"
#include "sim/DvrStreamServer.h"
#include "stream/ferrock/DVrPBNetCtrl.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace
{

constexpr char kHost[] = "127.0.0.1";
constexpr int kFloodMs = 2000;

double ResidentMb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// An owner that frees each frame it is handed and counts them.
class FloodOwner : public CWndBase
{
public:
    long frames = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_STREAM_FRAME && lParam) {
            ferrock::FreeStreamFrame(int(wParam), reinterpret_cast<void*>(lParam));
            ++frames;
        }
        return CWndBase::WindowProc(message, wParam, lParam);
    }
};

struct FloodRun {
    double grownMb = 0;
    long frames = 0;
};

// One flood of kFloodMs; the owner handles what waits every `drawMs` (0: as
// the frames come).
FloodRun Flood(int drawMs)
{
    FloodRun run;
    sim::DvrStreamServer dvr(sim::MakeProfile(4, 2));
    dvr.SetPacing(sim::DvrPacing::Flood);
    if (!dvr.Start(kHost, 0))
        return run;
    FloodOwner owner;
    owner.CreateMessageWindow();
    ferrock::tagMsgHandlerInfo info;
    info.hWnd = owner.GetSafeHwnd();
    {
        ferrock::CDVrPBNetCtrl client(info);
        ferrock::UserInfoParm user {};
        std::strcpy(user.user, "admin");
        std::strcpy(user.password, "admin");
        client.Login(&user, kHost, dvr.Port());
        PumpMessagesUntil([&] { return client.IsLoggedIn(); }, 10000);
        ferrock::tagPBCtrlParm play { { 1, 1, 0, 0, 0, 0 }, 0, nullptr };
        client.PBPlayCtrl(&play);
        const double base = ResidentMb();
        double peak = base;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFloodMs);
        while (std::chrono::steady_clock::now() < end) {
            if (drawMs > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(drawMs));
                PumpWaitingMessages();
            } else {
                PumpMessagesUntil([] { return false; }, 1);
            }
            peak = std::max(peak, ResidentMb());
        }
        run.grownMb = peak - base;
        run.frames = owner.frames;
    }
    PumpWaitingMessages();
    owner.DestroyWindow();
    return run;
}

void BM_PlaybackFloodMemory(benchmark::State& state)
{
    FloodRun slow, floor;
    for (auto _ : state) {
        floor = Flood(0);
        slow = Flood(20);
    }
    state.counters["grown_mb"] = slow.grownMb;
    state.counters["floor_mb"] = floor.grownMb;
    state.counters["ratio"] = floor.grownMb > 0 ? slow.grownMb / floor.grownMb : 0;
    state.counters["slow_frames"] = double(slow.frames);
    state.counters["floor_frames"] = double(floor.frames);
}
BENCHMARK(BM_PlaybackFloodMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
