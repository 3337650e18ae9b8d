// The device index of both trees alone: N devices filed and each looked up
// by its address, with keys of their own ("shared:0") or all behind one
// address with forwarded ports ("shared:1"). Floor: the same work on a
// node-based multimap of the standard library per key ("floor_ms",
// "ratio"). Then all are taken out in another order than they came
// ("remove_ms", no floor: the multimap's removal of one of many equal keys
// walks them all). "bytes/device": what the index holds with all N filed.
// Goal: 2x, and well under 100 bytes a device.
#include "tests/treegrid/IndexedRows.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <unordered_map>
#include <vector>

namespace
{

using indexed::Info;
using indexed::Node;

struct Site {
    std::vector<Info> infos;
    std::vector<Node> nodes;
    std::vector<Node*> removal; // another order
    Site(int n, bool shared)
        : infos(size_t(n))
        , nodes(size_t(n))
    {
        for (int i = 0; i < n; ++i) {
            Info& info = infos[size_t(i)];
            info.m_byMac[0] = 0x00, info.m_byMac[1] = 0x1c, info.m_byMac[3] = uint8_t(i >> 16),
            info.m_byMac[4] = uint8_t(i >> 8);
            info.m_byMac[5] = uint8_t(i);
            for (int d = 0, v = i; d < 8; ++d, v /= 10)
                info.m_szSerial[7 - d] = char('0' + v % 10);
            info.m_dwIp = shared ? 0xc0a80001u : 0x0a000000u + uint32_t(i);
            info.m_dwConfigPort = shared ? 10000 + uint32_t(i) : 9000;
            nodes[size_t(i)].m_lpNodeInfo = &info;
            removal.push_back(&nodes[size_t(i)]);
        }
        std::shuffle(removal.begin(), removal.end(), std::mt19937(5));
    }
};

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The floor: one standard multimap per key, as a plain program would keep.
double FloorOnce(Site& site)
{
    const auto start = std::chrono::steady_clock::now();
    std::unordered_multimap<uint64_t, Node*> byNode, byMac, bySerial, byAddress, byIp;
    for (Node& node : site.nodes) {
        const Info& info = *node.m_lpNodeInfo;
        byNode.emplace(uint64_t(reinterpret_cast<uintptr_t>(&node)), &node);
        byMac.emplace(DeviceKeys::Mac(info.m_byMac), &node);
        bySerial.emplace(DeviceKeys::Serial(info.m_szSerial, sizeof info.m_szSerial), &node);
        byAddress.emplace(DeviceKeys::Address(info.m_dwIp, info.m_dwConfigPort), &node);
        byIp.emplace(info.m_dwIp, &node);
    }
    size_t found = 0;
    for (const Node& node : site.nodes)
        found += byAddress.count(
            DeviceKeys::Address(node.m_lpNodeInfo->m_dwIp, node.m_lpNodeInfo->m_dwConfigPort));
    benchmark::DoNotOptimize(found);
    return Seconds(start);
}

double IndexOnce(Site& site, size_t* bytes, double* removal)
{
    const auto start = std::chrono::steady_clock::now();
    CDeviceIndex<Node> index;
    for (Node& node : site.nodes)
        index.Add(&node);
    *bytes = index.Bytes();
    size_t found = 0;
    for (const Node& node : site.nodes)
        found += index.ByAddress(node.m_lpNodeInfo->m_dwIp, node.m_lpNodeInfo->m_dwConfigPort).size();
    benchmark::DoNotOptimize(found);
    const double spent = Seconds(start);
    const auto removing = std::chrono::steady_clock::now();
    for (Node* node : site.removal)
        index.Remove(node);
    *removal = Seconds(removing);
    return spent;
}

void BM_DeviceIndex(benchmark::State& state)
{
    Site site(int(state.range(0)), state.range(1) != 0);
    double spent = 0, floor = 0, removal = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        double removed = 0;
        const double s = IndexOnce(site, &bytes, &removed);
        removal += removed;
        state.SetIterationTime(s);
        spent += s;
        floor += FloorOnce(site);
    }
    state.counters["floor_ms"] = floor / double(state.iterations()) * 1e3;
    state.counters["ratio"] = spent / floor;
    state.counters["remove_ms"] = removal / double(state.iterations()) * 1e3;
    state.counters["bytes/device"] = double(bytes) / double(state.range(0));
    state.counters["goal"] = 2;
}

} // namespace

BENCHMARK(BM_DeviceIndex)
    ->ArgNames({ "devices", "shared" })
    ->ArgsProduct({ { 1000, 50000, 100000 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
