// Setup with a recorder's camera page showing live video, for the share of
// a processor core the whole process takes: the real program (live_setup)
// in a process of its own logs in to a simulated recorder on loopback,
// found by discovery, whose camera 1 is on the 25-frame standard, so that
// its frames come 25 a second. In each round a new Setup starts; its
// processor time (all threads, user and system) over the wall time is taken
// over a few seconds with the camera page showing the video ("live") and
// as long on the sheet's first page, where the video is stopped
// ("stopped"). "video" is live less stopped: what the video itself costs.
// Each figure is given as the median and the least and most of the rounds,
// beside the goal ("goal_pct"); each round's own figures are printed as it
// ends.
#include "FloorCompare.h"
#include "SetupProcess.h"

#include "sim/ConfigServer.h"
#include "sim/DiscoveryResponder.h"
#include "sim/RecorderStreams.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace bench_tree;

constexpr const char* kRecorder = "127.0.0.33";
constexpr uint32_t kRecorderAddress = 0x7F000021;
constexpr double kGoalPct = 5;
constexpr double kWindowSeconds = 3;
// A local camera's settings mark the 25-frame standard so.
constexpr uint16_t kCameraSettings = 0x0404;
constexpr uint8_t kStandard25 = 0x40;

// The simulated recorder: configuration server, discovery and its streams.
struct Recorder {
    sim::DeviceProfile profile = sim::MakeProfile(4, 2);
    std::unique_ptr<sim::ConfigServer> server;
    std::unique_ptr<sim::RecorderStreams> streams;
    sim::DiscoveryResponder responder;

    bool Start()
    {
        profile.address = kRecorderAddress;
        profile.password = "admin";
        server = std::make_unique<sim::ConfigServer>(profile);
        if (!server->Start(kRecorder, 0))
            return false;
        sim::Bytes camera = server->Store().Stored(kCameraSettings, 0);
        if (camera.size() < 2)
            return false;
        camera[1] = uint8_t(camera[1] | kStandard25);
        server->Store().Store(kCameraSettings, 0, camera);
        streams = std::make_unique<sim::RecorderStreams>(server->Store());
        if (!streams->Start(kRecorder, true) || streams->Live().FramesPerSecond(1) != 25)
            return false;
        sim::DiscoveryDevice device;
        device.profile = profile;
        device.profile.configPort = server->Port();
        device.settings = &server->Store();
        responder.AddDevice(device);
        return responder.Start();
    }
    ~Recorder()
    {
        responder.Stop();
        if (streams)
            streams->Stop();
        if (server)
            server->Stop();
    }
};

struct Window {
    double corePct = 0;
    double fps = 0;
    bool ok = false;
};

// The program's share of a core over a few seconds, and the recorder's
// frames a second meanwhile.
Window Measure(TalkingProgram& setup, const sim::DvrStreamServer& live)
{
    Window window;
    const auto start = std::chrono::steady_clock::now();
    const std::string before = setup.Ask("cpu");
    const uint32_t framesBefore = live.FramesSent();
    std::this_thread::sleep_for(std::chrono::duration<double>(kWindowSeconds));
    const std::string after = setup.Ask("cpu");
    const double wall = Seconds(start);
    const uint32_t frames = live.FramesSent() - framesBefore;
    if (before.empty() || after.empty())
        return window;
    window.corePct = double(std::stoll(after) - std::stoll(before)) * 1e-9 / wall * 100;
    window.fps = frames / wall;
    window.ok = true;
    return window;
}

void Figures(benchmark::State& state, const char* name, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    state.counters[std::string(name) + "_pct"] = Median(values);
    state.counters[std::string(name) + "_min"] = values.front();
    state.counters[std::string(name) + "_max"] = values.back();
}

void BM_SetupLiveVideoCpu(benchmark::State& state)
{
    Recorder recorder;
    if (!recorder.Start()) {
        state.SkipWithError("the simulated recorder did not start");
        return;
    }
    const sim::DvrStreamServer& live = recorder.streams->Live();
    std::vector<double> lives, stoppeds, videos, fpses;
    for (auto _ : state) {
        SetupHome home;
        TalkingProgram setup;
        std::vector<std::string> command = SetupCommand("live_setup");
        command.insert(command.end(), { "--recorder", kRecorder });
        std::string line;
        if (!setup.Start(command, home.env) || !setup.ReadLine(line, 30000) || line != "ready") {
            state.SkipWithError("Setup did not log in to the recorder");
            return;
        }
        if (setup.Ask("camera") != "shown") {
            state.SkipWithError("the camera page did not show");
            return;
        }
        // The video under way for a second before it is measured.
        const uint32_t started = live.FramesSent();
        const auto waited = std::chrono::steady_clock::now();
        while (live.FramesSent() < started + 25 && Seconds(waited) < 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const Window video = Measure(setup, live);
        if (setup.Ask("other") != "shown") {
            state.SkipWithError("the other page did not show");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const Window stopped = Measure(setup, live);
        setup.Ask("quit", 0);
        setup.End();
        if (!video.ok || !stopped.ok || video.fps < 20 || stopped.fps > 1) {
            state.SkipWithError("no live video at the camera's frame rate on the camera page alone");
            return;
        }
        std::fprintf(stderr, "round: live %.2f %%, stopped %.2f %%, %.1f fps\n", video.corePct,
            stopped.corePct, video.fps);
        lives.push_back(video.corePct);
        stoppeds.push_back(stopped.corePct);
        videos.push_back(video.corePct - stopped.corePct);
        fpses.push_back(video.fps);
        state.SetIterationTime(kWindowSeconds * 2);
    }
    Figures(state, "live", lives);
    Figures(state, "stopped", stoppeds);
    Figures(state, "video", videos);
    state.counters["fps"] = Median(fpses);
    state.counters["goal_pct"] = kGoalPct;
}
BENCHMARK(BM_SetupLiveVideoCpu)->Iterations(5)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
