// Setup's start-up to the first paint of its tree with 1,000, 10,000 and
// 100,000 devices in the DVR tree file, each start a process of its own, against a plain Qt tree
// window program showing the same rows from the same file (the floor). The
// two take turns in every iteration, after one untimed start of each;
// "ratio" is Setup's median wall time over the floor's ("floor_ms"),
// "cpu_ratio" the same of the processes' CPU time (user and system), which
// a busy machine inflates less. Goal: 2x up to 10,000 devices, 2.5x at
// 100,000. "rss_kb/device" is the largest resident size over the devices,
// for Setup and the floor. Each time comes with its lowest and highest
// round ("min_ms", "cpu_max_ms", "floor_min_ms", ...).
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

void BM_SetupStartToFirstPaint(benchmark::State& state)
{
    SavedSite site(int(state.range(0)));
    const std::string tree = TreeFilePath(site.home.install, TREE_FAMILY_DVR);
    const std::vector<std::string>& env = site.home.env;
    const std::vector<std::string> setup = SetupCommand("startup_setup");
    const std::vector<std::string> floor = { BesideThis("startup_qt_tree"), tree };
    if (!RunProgram(setup, env).ok || !RunProgram(floor, env).ok) {
        state.SkipWithError("a program did not start");
        return;
    }
    std::vector<double> walls, cpus, floorWalls, floorCpus;
    long rss = 0, floorRss = 0;
    for (auto _ : state) {
        const Run f = RunProgram(floor, env);
        const Run s = RunProgram(setup, env);
        if (!f.ok || !s.ok) {
            state.SkipWithError("a program failed");
            return;
        }
        floorWalls.push_back(f.wall);
        floorCpus.push_back(f.cpu);
        walls.push_back(s.wall);
        rss = std::max(rss, s.maxRssKb);
        floorRss = std::max(floorRss, f.maxRssKb);
        cpus.push_back(s.cpu);
        state.SetIterationTime(s.wall);
    }
    state.counters["floor_ms"] = Median(floorWalls) * 1e3;
    state.counters["ratio"] = Median(walls) / Median(floorWalls);
    state.counters["cpu_ratio"] = Median(cpus) / Median(floorCpus);
    state.counters["cpu_ms"] = Median(cpus) * 1e3;
    state.counters["floor_cpu_ms"] = Median(floorCpus) * 1e3;
    const auto inMs = [](std::vector<double> seconds) {
        for (double& s : seconds)
            s *= 1e3;
        return seconds;
    };
    ReportSpread(state, "", inMs(walls));
    ReportSpread(state, "cpu_", inMs(cpus));
    ReportSpread(state, "floor_", inMs(floorWalls));
    ReportSpread(state, "floor_cpu_", inMs(floorCpus));
    state.counters["goal"] = state.range(0) > 10000 ? 2.5 : 2;
    state.counters["rss_kb/device"] = double(rss) / double(state.range(0));
    state.counters["floor_rss_kb/device"] = double(floorRss) / double(state.range(0));
}
BENCHMARK(BM_SetupStartToFirstPaint)
    ->ArgName("devices")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(7)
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
