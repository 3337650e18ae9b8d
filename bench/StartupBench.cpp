// Setup's start-up to its first paint with 1,000 and 10,000 devices in the
// DVR tree file, each start a process of its own, against a plain Qt tree
// window program showing the same rows from the same file (the floor). The
// two take turns in every iteration, after one untimed start of each;
// "ratio" is Setup's median wall time over the floor's ("floor_ms"),
// "cpu_ratio" the same of the processes' CPU time (user and system), which
// a busy machine inflates less.
#include "TreeBenchData.h"

#include "devtree/TreeFile.h"
#include "devtree/TreeFilePaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

using namespace bench_tree;

std::string g_binDir;

struct Run {
    double wall = 0;
    double cpu = 0;
    bool ok = false;
};

// Runs a program of this folder with the environment given, to its end.
Run RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv, envp;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    Run run;
    int status = 0;
    rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    run.wall = Seconds(start);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_SetupStartToFirstPaint(benchmark::State& state)
{
    TempFolder home;
    const std::string data = home.File("data"), config = home.File("config");
    const std::string install = data + "/PellmoorTarnwick";
    std::filesystem::create_directories(install);
    std::filesystem::create_directories(config);
    CTreeFileLists lists;
    FillLists(lists, int(state.range(0)), false);
    const std::string tree = TreeFilePath(install, TREE_FAMILY_DVR);
    ResetFileIfNoFileIs(tree);
    ReadLlistAndUpdateFile(tree, lists, true);
    const std::vector<std::string> env = { "HOME=" + home.dir, "XDG_DATA_HOME=" + data,
        "XDG_CONFIG_HOME=" + config, "XDG_RUNTIME_DIR=" + home.dir, "QT_QPA_PLATFORM=offscreen" };
    // Discovery stays on loopback.
    const std::vector<std::string> setup
        = { g_binDir + "/startup_setup", "--adapter", "127.0.0.1", "--broadcast-target", "127.255.255.255" };
    const std::vector<std::string> floor = { g_binDir + "/startup_qt_tree", tree };
    if (!RunProgram(setup, env).ok || !RunProgram(floor, env).ok) {
        state.SkipWithError("a program did not start");
        return;
    }
    std::vector<double> walls, cpus, floorWalls, floorCpus;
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
        cpus.push_back(s.cpu);
        state.SetIterationTime(s.wall);
    }
    state.counters["floor_ms"] = Median(floorWalls) * 1e3;
    state.counters["ratio"] = Median(walls) / Median(floorWalls);
    state.counters["cpu_ratio"] = Median(cpus) / Median(floorCpus);
    state.counters["cpu_ms"] = Median(cpus) * 1e3;
    state.counters["floor_cpu_ms"] = Median(floorCpus) * 1e3;
}
BENCHMARK(BM_SetupStartToFirstPaint)
    ->ArgName("devices")
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    g_binDir = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
