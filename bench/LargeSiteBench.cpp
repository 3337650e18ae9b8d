// Discovery of a large site: N recorders (500 to 4,096, as many as "Local
// Area DVR" holds) answer one broadcast, each from its own address with its
// own MAC and serial. Setup (large_site_setup, its real program and tree)
// against the floor of a plain Qt program doing the same work
// (large_site_qt), each run a process of its own; they take turns in every
// round. Per N: the time until every recorder is listed ("ms", the floor's
// "floor_ms", "ratio" of the medians), the processor time of the same
// stretch ("cpu_ms", the floor's "floor_cpu_ms", "cpu_ratio"), the
// tree's paints, the replies the kernel dropped
// ("drops"), the share of recorders listed ("listed/present", the lowest
// of the rounds), the processor share in the ten seconds after the list
// is complete ("idle_cpu_%" and the floor's), and the longest time the
// event loop was away ("block_ms", the largest of the rounds); the lowest
// and highest round of each time beside its median ("min_ms", "max_ms",
// "cpu_min_ms", "floor_min_ms", "floor_cpu_max_ms", ...). Goal: 2x.
#include "FloorCompare.h"
#include "SetupProcess.h"

#include "sim/DescriptorLimit.h"
#include "sim/DiscoveryResponder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace bench_tree;

constexpr int kIdleSeconds = 10;

// Datagrams that arrived to a full receive queue in this network so far.
long UdpReceiveBufferErrors()
{
    std::ifstream snmp("/proc/net/snmp");
    std::string names, values;
    while (std::getline(snmp, names) && std::getline(snmp, values)) {
        if (names.rfind("Udp:", 0) != 0)
            continue;
        std::istringstream n(names), v(values);
        std::string name, value;
        while (n >> name && v >> value)
            if (name == "RcvbufErrors")
                return std::stol(value);
    }
    return 0;
}

struct Figures {
    bool ok = false;
    double ms = 0, cpuMs = 0, idleCpuMs = 0;
    long paints = 0, idlePaints = 0, listed = 0, drops = 0, blockMs = 0;
};

Figures RunOnce(const std::vector<std::string>& command, const std::vector<std::string>& env)
{
    Figures f;
    const long dropsBefore = UdpReceiveBufferErrors();
    TalkingProgram program;
    if (!program.Start(command, env))
        return f;
    std::string line;
    while (program.ReadLine(line, 120000)) {
        std::istringstream in(line);
        std::string what;
        in >> what;
        if (what == "listed") {
            in >> f.ms >> f.cpuMs >> f.paints >> f.listed;
        } else if (what == "idle") {
            int seconds;
            in >> seconds >> f.idleCpuMs >> f.idlePaints;
        } else if (what == "block") {
            in >> f.blockMs;
            f.ok = true;
            break;
        }
    }
    program.End();
    f.drops = UdpReceiveBufferErrors() - dropsBefore;
    return f;
}

void BM_LargeSiteDiscovery(benchmark::State& state)
{
    const int recorders = int(state.range(0));
    sim::DiscoveryResponder responder;
    for (int i = 0; i < recorders; ++i) {
        sim::DiscoveryDevice d;
        d.profile = sim::MakeProfile(4);
        d.profile.address = 0x7F010001 + uint32_t(i);
        sim::SetIdentity(d.profile, d.profile.address, 8405);
        responder.AddDevice(d);
    }
    // A socket for each recorder, one for the broadcasts, and some to spare
    // for the benchmark itself; as devsim does, take what the system allows.
    const rlim_t needed = rlim_t(recorders) + 64;
    rlim_t allowed = 0;
    if (!sim::RaiseDescriptorLimit(needed, &allowed)) {
        state.SkipWithError((std::to_string(recorders) + " recorders need about " + std::to_string(needed)
            + " open files, more than the " + std::to_string(allowed) + " this process may open (ulimit -Hn)")
                                .c_str());
        return;
    }
    if (!responder.Start()) {
        state.SkipWithError("the simulated recorders could not bind their addresses");
        return;
    }
    SetupHome home;
    const std::vector<std::string> extra
        = { "--recorders", std::to_string(recorders), "--idle", std::to_string(kIdleSeconds) };
    std::vector<std::string> setup = SetupCommand("large_site_setup");
    setup.insert(setup.end(), extra.begin(), extra.end());
    std::vector<std::string> floor = { BesideThis("large_site_qt") };
    floor.insert(floor.end(), extra.begin(), extra.end());

    std::vector<double> ms, floorMs, cpu, floorCpu;
    double paints = 0, floorPaints = 0, idleCpu = 0, floorIdleCpu = 0, drops = 0, floorDrops = 0;
    double lowestListed = 1, block = 0;
    for (auto _ : state) {
        const Figures q = RunOnce(floor, home.env);
        const Figures s = RunOnce(setup, home.env);
        if (!q.ok || !s.ok) {
            state.SkipWithError("a program did not report");
            return;
        }
        floorMs.push_back(q.ms);
        floorCpu.push_back(q.cpuMs);
        ms.push_back(s.ms);
        cpu.push_back(s.cpuMs);
        paints += double(s.paints);
        floorPaints += double(q.paints);
        idleCpu += s.idleCpuMs;
        floorIdleCpu += q.idleCpuMs;
        drops += double(s.drops);
        floorDrops += double(q.drops);
        lowestListed = std::min(lowestListed, double(s.listed) / recorders);
        block = std::max(block, double(s.blockMs));
        state.SetIterationTime(s.ms * 1e-3);
    }
    const double rounds = double(state.iterations());
    state.counters["floor_ms"] = Median(floorMs);
    ReportSpread(state, "", ms);
    ReportSpread(state, "cpu_", cpu);
    ReportSpread(state, "floor_", floorMs);
    ReportSpread(state, "floor_cpu_", floorCpu);
    state.counters["ratio"] = Median(ms) / Median(floorMs);
    state.counters["cpu_ratio"] = Median(cpu) / Median(floorCpu);
    state.counters["cpu_ms"] = Median(cpu);
    state.counters["floor_cpu_ms"] = Median(floorCpu);
    state.counters["paints"] = paints / rounds;
    state.counters["floor_paints"] = floorPaints / rounds;
    state.counters["drops"] = drops / rounds;
    state.counters["floor_drops"] = floorDrops / rounds;
    state.counters["listed/present"] = lowestListed;
    state.counters["idle_cpu_%"] = idleCpu / rounds / (kIdleSeconds * 10.0);
    state.counters["floor_idle_cpu_%"] = floorIdleCpu / rounds / (kIdleSeconds * 10.0);
    state.counters["block_ms"] = block;
    state.counters["goal"] = 2;
}
BENCHMARK(BM_LargeSiteDiscovery)
    ->ArgName("recorders")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(4096)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
