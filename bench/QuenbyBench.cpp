// Also the viewer live from a simulated DVR in a process of its own, for the
// share of a processor core the viewer's process needs at 25 frames per
// second.
//
// The DVR viewer's picture path beside the camera preview's, in one run, on
// the same 360 x 243 picture: a frame handed over as the stream client hands
// it, decoded, scaled and painted. The viewer is 266 x 180, as on the
// settings pages; the preview is as large (preview:266, the size it has on
// the PTZ page) or at the picture's own size (preview:360, the size of the
// camera page, where it only copies). viewer:360 is the viewer at the
// picture's own size, as the motion-area dialog shows it, against the
// preview at that size: goal 1.2x. The two take turns in every
// iteration; "ratio" is the viewer's median time per frame over the
// preview's ("floor_ms"), "cpu_ratio" the same in CPU time of the thread,
// which a busy machine does not inflate.
#include "FloorCompare.h"

#include "WidgetBenchMain.h"
#include "controls/VideoPreviewWnd.h"
#include "messages/WindowMessages.h"
#include "platform/decoder/FrameEncoder.h"
#include "sim/CameraPicture.h"
#include "sim/DvrStreamServer.h"
#include "stream/ferrock/FerrockTypes.h"
#include "viewer/quenby/BriselViewer.h"
#include "viewer/quenby/PictureScale.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace
{

// The simulated DVR's port, served by a child process (0: none), and the
// video frames it has sent, as it tells them.
uint16_t g_dvrPort = 0;
std::atomic<uint32_t>* g_dvrFramesSent = nullptr;

constexpr int kViewerWidth = 266, kViewerHeight = 180;

// A 525-line camera picture of kind 2 (360 x 243), in the decoder's format.
std::vector<uint8_t> Payload(uint32_t number)
{
    sim::CameraPictureSettings settings;
    settings.kind = 2;
    settings.pal = false;
    return frame601::EncodeSmallest(
        sim::CameraPattern(settings, number), frame601::Flags(settings.kind, settings.pal));
}

struct Windows {
    CWnd parent;
    CVideoPreviewWnd preview;
    quenby::CBriselViewer viewer;
    Windows(bool previewShrinks, bool viewerShrinks)
    {
        parent.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, 0, 0, 800, 400, nullptr, nullptr);
        preview.CreateEx(0, "VIEWER", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 360, 243), &parent, 1300);
        if (previewShrinks)
            preview.MoveWindow(0, 0, kViewerWidth, kViewerHeight);
        viewer.Init(parent.GetSafeHwnd());
        if (viewerShrinks)
            viewer.MoveWindow(400, 0, kViewerWidth, kViewerHeight);
        else
            viewer.MoveWindow(400, 0, 360, 243); // as the motion-area dialog shows it
    }
    ~Windows()
    {
        preview.DestroyWindow();
        parent.DestroyWindow();
    }
};

void BM_ViewerAgainstPreview(benchmark::State& state)
{
    const std::vector<uint8_t> payload = Payload(7);
    Windows windows(state.range(0) == kViewerWidth, state.range(1) == kViewerWidth);
    // The preview's slot, as Plinto's client fills it.
    auto slot = std::make_unique<plinto::tagONLINEFRAME>();
    slot->byKind = 2;
    slot->nNtsc = 1;
    slot->dwPayloadLength = DWORD(payload.size());
    std::memcpy(slot->byPayload, payload.data(), payload.size());
    auto copy = std::make_unique<plinto::tagONLINEFRAME>();
    auto preview = [&] {
        windows.preview.ShowStreamFrame(0, reinterpret_cast<LPARAM>(slot.get()), *copy, false);
        PumpWaitingMessages();
    };
    // The viewer's frame, as Ferrock's client allocates it; the viewer frees it.
    auto viewer = [&] {
        auto* frame = new ferrock::tagVIDEOFRAME {};
        frame->dwLength = uint32_t(payload.size());
        frame->byResolution = 2;
        frame->bNtsc = 1;
        std::memcpy(frame->payload, payload.data(), payload.size());
        windows.viewer.SendMessage(WM_STREAM_FRAME, ferrock::kFrameVideo, reinterpret_cast<LPARAM>(frame));
        PumpWaitingMessages();
    };
    // The picture at its own size is copied, as the preview copies it.
    bench_tree::AgainstFloor(state, 0, preview, viewer, state.range(1) == 360 ? 1.2 : 0);
    state.counters["payload_bytes"] = double(payload.size());
}
BENCHMARK(BM_ViewerAgainstPreview)
    ->ArgNames({ "preview", "viewer" })
    ->Args({ kViewerWidth, kViewerWidth })
    ->Args({ 360, kViewerWidth })
    ->Args({ 360, 360 })
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(1.0);

// The stretch alone: a decoded 360 x 243 picture onto the viewer's client
// (target:266) or at its own size (target:360, the motion-area dialog).
void BM_ShrinkPicture(benchmark::State& state)
{
    const int width = int(state.range(0)), height = width == 360 ? 243 : kViewerHeight;
    const size_t stride = (360 * 3 + 3) & ~3;
    std::vector<uint8_t> picture(stride * 243);
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = uint8_t(i * 7);
    quenby::PictureScale scale;
    std::vector<uint32_t> out;
    for (auto _ : state) {
        scale.Scale(picture.data(), 360, 243, width, height, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ShrinkPicture)->ArgName("target")->Arg(kViewerWidth)->Arg(360)->Unit(benchmark::kMicrosecond);

// Runs the thread's event loop as a program's main loop runs it: waiting,
// with no polling of its own.
void RunEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

double ProcessCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The viewer on a settings page showing live video: frames come from the
// DVR (another process) one per acknowledgement, through Ferrock's client,
// and are decoded and painted. Measured as this process's CPU time (the
// user interface and the stream's connection thread) per frame, and as
// the share of a core with the video stopped, window open, over as long;
// core_pct_25fps = that share + 25 frames' CPU time a second, in percent.
void BM_ViewerLiveCpu(benchmark::State& state)
{
    if (!g_dvrPort) {
        state.SkipWithError("no simulated DVR");
        return;
    }
    using Clock = std::chrono::steady_clock;
    CWnd parent;
    parent.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr);
    quenby::CBriselViewer viewer;
    viewer.Init(parent.GetSafeHwnd());
    viewer.MoveWindow(189, 234, kViewerWidth, kViewerHeight);
    double idleCpu = 0, idleWall = 0, liveCpu = 0, liveWall = 0;
    size_t frames = 0;
    for (auto _ : state) {
        // Live: from the first frame to a second later.
        if (!viewer.Start("127.0.0.1", short(g_dvrPort), "admin", "admin", 1)) {
            state.SkipWithError("the viewer did not start");
            break;
        }
        RunEventLoopFor(300);
        auto start = Clock::now();
        double cpu = ProcessCpuSeconds();
        const uint32_t sentBefore = g_dvrFramesSent->load();
        RunEventLoopFor(1000);
        const size_t seen = g_dvrFramesSent->load() - sentBefore;
        liveCpu += ProcessCpuSeconds() - cpu;
        liveWall += bench_tree::Seconds(start);
        frames += seen;
        viewer.Stop();
        // Stopped, as long.
        RunEventLoopFor(100);
        start = Clock::now();
        cpu = ProcessCpuSeconds();
        RunEventLoopFor(1000);
        idleCpu += ProcessCpuSeconds() - cpu;
        idleWall += bench_tree::Seconds(start);
        state.SetIterationTime(liveWall);
    }
    parent.DestroyWindow();
    const double perFrame = frames ? liveCpu / double(frames) : 0;
    state.counters["fps"] = liveWall > 0 ? double(frames) / liveWall : 0;
    state.counters["cpu_ms/frame"] = perFrame * 1e3;
    state.counters["live_core_pct"] = liveWall > 0 ? liveCpu / liveWall * 100 : 0;
    state.counters["stopped_core_pct"] = idleWall > 0 ? idleCpu / idleWall * 100 : 0;
    state.counters["core_pct_25fps"] = (idleWall > 0 ? idleCpu / idleWall : 0) * 100 + perFrame * 25 * 100;
}
BENCHMARK(BM_ViewerLiveCpu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Serves the simulated DVR in a child process until the parent goes.
void StartDvrProcess()
{
    int toParent[2], fromParent[2];
    void* shared = mmap(
        nullptr, sizeof(std::atomic<uint32_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED || pipe(toParent) != 0 || pipe(fromParent) != 0)
        return;
    g_dvrFramesSent = new (shared) std::atomic<uint32_t>(0);
    const pid_t child = fork();
    if (child < 0)
        return;
    if (child == 0) {
        close(toParent[0]);
        close(fromParent[1]);
        sim::DvrStreamServer dvr(sim::MakeProfile(4, 2));
        uint16_t port = dvr.Start("127.0.0.1", 0) ? dvr.Port() : 0;
        [[maybe_unused]] ssize_t n = write(toParent[1], &port, sizeof port);
        // Until the parent's end of the pipe closes, telling the count.
        pollfd parentGone { fromParent[0], POLLIN, 0 };
        while (poll(&parentGone, 1, 2) == 0)
            g_dvrFramesSent->store(dvr.FramesSent());
        dvr.Stop();
        _exit(0);
    }
    close(toParent[1]);
    close(fromParent[0]);
    uint16_t port = 0;
    if (read(toParent[0], &port, sizeof port) == sizeof port)
        g_dvrPort = port;
    close(toParent[0]);
    // fromParent[1] stays open until this process ends.
}

} // namespace

int main(int argc, char** argv)
{
    // Before any thread starts.
    StartDvrProcess();
    return RunWidgetBenchmarks(argc, argv);
}
