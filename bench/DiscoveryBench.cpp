// Discovery with 500 simulated devices answering one broadcast: how many
// replies the discovery socket handles per second, and the share of the
// devices present that were found (found/present). And one slice of a "My
// DVR" sweep (256 unicast requests) sent one request at a time against the
// same slice sent in batches.
#include "link/DiscoverySend.h"
#include "link/HostName.h"
#include "link/MsgSocket.h"
#include "platform/base/TestServices.h"
#include "platform/msg/WndBase.h"
#include "sim/DiscoveryResponder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int kDevices = 500;

class CCountingOwner : public CDiscoveryOwner
{
public:
    void ResDiscoverProc(RES_DISCOVER_OVEL* pReply) override { found.insert(pReply->ipAddress); }
    void SetChangedIp() override { }
    std::set<uint32_t> found;
};

void BM_DiscoveryBroadcast(benchmark::State& state)
{
    FixedNetworkEnvironment network;
    network.broadcastTargets = { 0x7FFFFFFF };
    ScopedService<INetworkEnvironment> installed(&network);
    sim::DiscoveryResponder responder;
    for (int i = 0; i < kDevices; ++i) {
        sim::DiscoveryDevice d;
        d.profile = sim::MakeProfile(4);
        d.profile.address = 0x7F000100 + uint32_t(i);
        d.replyCommand = i % 2 ? 0x1101 : 0x1111;
        responder.AddDevice(d);
    }
    if (!responder.Start()) {
        state.SkipWithError("the simulated devices could not bind their addresses");
        return;
    }
    CCountingOwner owner;
    CMsgSocket socket;
    if (!socket.Create(0, SOCK_DGRAM, FD_ALL_EVENTS, "127.0.0.1")) {
        state.SkipWithError("no socket");
        return;
    }
    socket.Init(&owner);

    double found = 0, seconds = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        owner.found.clear();
        auto start = std::chrono::steady_clock::now();
        socket.ReqDiscoveryMsg();
        // Done when every device is in, or when 300 ms pass without a new one.
        size_t last = 0;
        auto lastChange = start;
        auto end = start;
        PumpMessagesUntil(
            [&] {
                auto now = std::chrono::steady_clock::now();
                if (owner.found.size() != last) {
                    last = owner.found.size();
                    lastChange = end = now;
                }
                return last == size_t(kDevices) || now - lastChange > std::chrono::milliseconds(300);
            },
            10000);
        seconds += std::chrono::duration<double>(end - start).count();
        found += double(owner.found.size());
        ++rounds;
    }
    state.counters["found/present"] = found / double(rounds * kDevices);
    state.counters["replies/s"] = seconds > 0 ? found / seconds : 0;
}
BENCHMARK(BM_DiscoveryBroadcast)->Iterations(5)->Unit(benchmark::kMillisecond);

constexpr int kSlice = 256;

// batched:0 one request at a time, as each device's text asks; batched:1
// the slice's addresses in batches. A socket on the discovery port takes
// the requests (drained between rounds, untimed).
void BM_SweepSlice(benchmark::State& state)
{
    const bool batched = state.range(0) != 0;
    const int sink = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    SOCKADDR_IN any = DiscoveryAddress(INADDR_ANY);
    int room = 4 << 20;
    setsockopt(sink, SOL_SOCKET, SO_RCVBUFFORCE, &room, sizeof room);
    CCountingOwner owner;
    CMsgSocket sender;
    if (bind(sink, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0
        || !sender.Create(0, SOCK_DGRAM, FD_ALL_EVENTS, "127.0.0.1")) {
        state.SkipWithError("no sockets");
        return;
    }
    sender.Init(&owner);
    std::vector<std::string> addresses;
    for (int i = 0; i < kSlice; ++i)
        addresses.push_back("127.1." + std::to_string(i / 200) + "." + std::to_string(1 + i % 200));
    int64_t sent = 0;
    char drain[64];
    for (auto _ : state) {
        if (batched) {
            std::vector<SOCKADDR_IN> targets;
            for (const std::string& a : addresses)
                targets.push_back(DiscoveryAddress(ParseIpAddress(a.c_str())));
            sender.ReqUniQuestMsgs(targets);
            sent += int64_t(targets.size());
        } else {
            for (const std::string& a : addresses)
                sent += sender.ReqUniQuestMsg(a.c_str()) ? 1 : 0;
        }
        state.PauseTiming();
        while (recv(sink, drain, sizeof drain, 0) > 0) { }
        state.ResumeTiming();
    }
    close(sink);
    if (sent != int64_t(state.iterations()) * kSlice)
        state.SkipWithError("a request did not go out");
    state.SetItemsProcessed(sent);
}
BENCHMARK(BM_SweepSlice)->ArgName("batched")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
