// Setup's start-up to the first paint of its tree with 1,000, 10,000 and
// 100,000 devices in the DVR tree file, and the explorer pane's (in its
// example host) with 10,000 to 100,000, each start a process of its own,
// against a plain Qt tree window program showing the same rows from the
// same file (the floor). Program and floor take turns in every iteration,
// after one untimed start of each; "ratio" is the program's median wall
// time to its first paint over the floor's ("floor_ms"), "cpu_ratio" the
// same of the processes' CPU time to that paint, which a busy machine
// inflates less. Goal above 10,000 devices: Setup 1.2x, the explorer
// 1.5x; 2x below. "held_mb" is the median resident size three seconds
// after the paint ("held_ratio" over the floor's, goal 2x), "peak_mb" the
// largest resident size of the rounds. Each time comes with its lowest and
// highest round ("min_ms", "cpu_max_ms", "floor_min_ms", ...). verdicts.py
// also sets each figure's time per device at 100,000 against 10,000: the
// growth is to stay linear.
//
// Then Setup left idle with 10,000 and 100,000 saved devices over three of
// its 30-second discovery cycles (on a program clock that runs fast):
// "block_ms" is the longest time its event loop was away, the largest of
// the rounds ("median_block_ms" their median). Goal: 50 ms.
#include "FloorCompare.h"
#include "SetupProcess.h"

#include "devtree/TreeFile.h"
#include "devtree/TreeFilePaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace bench_tree;

// A home with a DVR tree file of that many devices.
struct SavedSite {
    SetupHome home;
    explicit SavedSite(int devices)
    {
        CTreeFileLists lists;
        FillLists(lists, devices, false);
        const std::string tree = TreeFilePath(home.install, TREE_FAMILY_DVR);
        ResetFileIfNoFileIs(tree);
        ReadLlistAndUpdateFile(tree, lists, true);
    }
};

// One start of a program that reports as FirstPaintReport.h says.
struct Start {
    bool ok = false;
    double wall = 0, cpuMs = 0; // to the first paint
    long heldKb = 0, peakKb = 0; // three seconds after it
};

Start RunStart(const std::vector<std::string>& command, const std::vector<std::string>& env)
{
    Start s;
    const auto start = std::chrono::steady_clock::now();
    TalkingProgram program;
    std::string line, what;
    if (!program.Start(command, env) || !program.ReadLine(line, 90000))
        return s;
    s.wall = Seconds(start);
    std::istringstream(line) >> what >> s.cpuMs;
    std::string held;
    if (what == "painted" && program.ReadLine(line, 30000)) {
        std::istringstream(line) >> held >> s.heldKb >> s.peakKb;
        s.ok = held == "held";
    }
    program.End();
    return s;
}

// A program's start against the floor's on a saved site of range(0)
// devices, taking turns, after one untimed start of each.
void StartAgainstFloor(benchmark::State& state, const std::vector<std::string>& program, double goal)
{
    const int devices = int(state.range(0));
    SavedSite site(devices);
    const std::string tree = TreeFilePath(site.home.install, TREE_FAMILY_DVR);
    const std::vector<std::string>& env = site.home.env;
    const std::vector<std::string> floor = { BesideThis("startup_qt_tree"), tree };
    if (!RunStart(program, env).ok || !RunStart(floor, env).ok) {
        state.SkipWithError("a program did not start");
        return;
    }
    std::vector<double> walls, cpus, floorWalls, floorCpus, held, floorHeld;
    long peak = 0, floorPeak = 0;
    for (auto _ : state) {
        const Start f = RunStart(floor, env);
        const Start s = RunStart(program, env);
        if (!f.ok || !s.ok) {
            state.SkipWithError("a program failed");
            return;
        }
        floorWalls.push_back(f.wall * 1e3);
        floorCpus.push_back(f.cpuMs);
        walls.push_back(s.wall * 1e3);
        cpus.push_back(s.cpuMs);
        held.push_back(double(s.heldKb));
        floorHeld.push_back(double(f.heldKb));
        peak = std::max(peak, s.peakKb);
        floorPeak = std::max(floorPeak, f.peakKb);
        state.SetIterationTime(s.wall);
    }
    state.counters["floor_ms"] = Median(floorWalls);
    state.counters["ratio"] = Median(walls) / Median(floorWalls);
    state.counters["cpu_ratio"] = Median(cpus) / Median(floorCpus);
    state.counters["cpu_ms"] = Median(cpus);
    state.counters["floor_cpu_ms"] = Median(floorCpus);
    ReportSpread(state, "", walls);
    ReportSpread(state, "cpu_", cpus);
    ReportSpread(state, "floor_", floorWalls);
    ReportSpread(state, "floor_cpu_", floorCpus);
    state.counters["goal"] = goal;
    state.counters["held_mb"] = Median(held) / 1024;
    state.counters["floor_held_mb"] = Median(floorHeld) / 1024;
    state.counters["held_ratio"] = Median(held) / Median(floorHeld);
    state.counters["held_goal"] = 2;
    state.counters["peak_mb"] = double(peak) / 1024;
    state.counters["floor_peak_mb"] = double(floorPeak) / 1024;
    state.counters["rss_kb/device"] = double(peak) / devices;
    state.counters["floor_rss_kb/device"] = double(floorPeak) / devices;
}

void BM_SetupStartToFirstPaint(benchmark::State& state)
{
    StartAgainstFloor(state, SetupCommand("startup_setup"), state.range(0) > 10000 ? 1.2 : 2);
}
BENCHMARK(BM_SetupStartToFirstPaint)
    ->ArgName("devices")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The explorer pane in its example host, to the first paint of all the rows
// (the roots and every device under the open "My DVR").
void BM_ExplorerStartToFirstPaint(benchmark::State& state)
{
    const std::vector<std::string> explorer
        = { BesideThis("startup_explorer"), "--rows", std::to_string(state.range(0) + 1) };
    StartAgainstFloor(state, explorer, state.range(0) > 10000 ? 1.5 : 2);
}
BENCHMARK(BM_ExplorerStartToFirstPaint)
    ->ArgName("devices")
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SetupIdleCycles(benchmark::State& state)
{
    SavedSite site(int(state.range(0)));
    std::vector<std::string> setup = SetupCommand("startup_idle_setup");
    setup.insert(setup.end(), { "--cycles", "3" });
    std::vector<double> blocks;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TalkingProgram program;
        std::string line, what;
        double block = -1;
        if (program.Start(setup, site.home.env) && program.ReadLine(line, 180000))
            std::istringstream(line) >> what >> block;
        program.End();
        if (what != "block") {
            state.SkipWithError("Setup did not report");
            return;
        }
        blocks.push_back(block);
        state.SetIterationTime(Seconds(start));
    }
    state.counters["block_ms"] = *std::max_element(blocks.begin(), blocks.end());
    state.counters["median_block_ms"] = Median(blocks);
    state.counters["goal"] = 50;
}
BENCHMARK(BM_SetupIdleCycles)
    ->ArgName("devices")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
