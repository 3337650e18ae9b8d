// The configuration protocol: encode and decode per command (records per
// second), and whole exchanges against a simulated device on loopback beside
// a bare TCP connect-send-receive-close of the same sizes (the floor), in
// the same rounds.
#include "FloorCompare.h"

#include "device/CurrentDevice.h"
#include "link/ConfigCatalogue.h"
#include "link/ConfigCodec.h"
#include "link/ConfigSession.h"
#include "sim/ConfigServer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{

constexpr char kAddress[] = "127.0.0.2";
constexpr uint16_t kIpConfig = 0x0301;

const ConfigCommand& Command(int64_t index)
{
    size_t count = 0;
    return ConfigCommands(&count)[index];
}

void BM_Encode(benchmark::State& state)
{
    const ConfigCommand& c = Command(state.range(0));
    auto request = std::make_unique<ConfigRequest>();
    PrepareConfigRequest(request.get(), c.command, 36, "admin");
    std::vector<uint8_t> buf(16384);
    for (auto _ : state) {
        uint32_t pos = 0;
        benchmark::DoNotOptimize(EncodeConfigRequest(buf.data(), buf.size(), &pos, request.get(), 4, 22));
    }
    state.SetItemsProcessed(state.iterations());
    char label[16];
    std::snprintf(label, sizeof label, "0x%04X", c.command);
    state.SetLabel(label);
}

void BM_Decode(benchmark::State& state)
{
    const ConfigCommand& c = Command(state.range(0));
    // The simulator's own reply to the get.
    static sim::ConfigServer device(sim::MakeProfile(4));
    auto request = std::make_unique<ConfigRequest>();
    PrepareConfigRequest(request.get(), c.command, 36, "admin");
    std::vector<uint8_t> buf(1024);
    uint32_t pos = 0;
    uint32_t n = EncodeConfigRequest(buf.data(), buf.size(), &pos, request.get(), 4, 22);
    sim::Exchange ex;
    sim::Bytes reply = device.Reply(buf.data(), n, &ex);
    auto record = std::make_unique<ConfigReply>();
    for (auto _ : state) {
        pos = 0;
        uint16_t revision = 22;
        benchmark::DoNotOptimize(
            DecodeConfigReply(reply.data(), reply.size(), &pos, record.get(), &revision));
        FreeConfigReplyLists(record.get());
    }
    state.SetItemsProcessed(state.iterations());
    char label[16];
    std::snprintf(label, sizeof label, "0x%04X", c.command + 0x1000);
    state.SetLabel(label);
}

void EncodeArgs(benchmark::internal::Benchmark* b)
{
    size_t count = 0;
    const ConfigCommand* all = ConfigCommands(&count);
    for (size_t i = 0; i < count; ++i)
        if (all[i].request && all[i].request[0] != '!')
            b->Arg(static_cast<int64_t>(i));
}

void DecodeArgs(benchmark::internal::Benchmark* b)
{
    size_t count = 0;
    const ConfigCommand* all = ConfigCommands(&count);
    for (size_t i = 0; i < count; ++i)
        if (all[i].request && all[i].reply && all[i].reply[0])
            b->Arg(static_cast<int64_t>(i));
}

BENCHMARK(BM_Encode)->Apply(EncodeArgs)->MinTime(0.02);
BENCHMARK(BM_Decode)->Apply(DecodeArgs)->MinTime(0.02);

// A server of the floor: reads a 40-byte request and answers 121 bytes (the
// sizes of the 0x0301 exchange), nothing more.
class BareServer
{
public:
    BareServer()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(0x7F000003);
        socklen_t len = sizeof m_address;
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&m_address), sizeof m_address) != 0
            || listen(m_listener, 16) != 0)
            return;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&m_address), &len);
        m_ok = true;
        m_thread = std::thread([this] { Run(); });
    }
    ~BareServer()
    {
        m_stop = true;
        shutdown(m_listener, SHUT_RDWR);
        close(m_listener);
        if (m_thread.joinable())
            m_thread.join();
    }
    bool Ok() const { return m_ok; }
    const sockaddr_in& Address() const { return m_address; }

private:
    void Run()
    {
        char in[40], out[121] = {};
        while (!m_stop) {
            int fd = accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                break;
            int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            size_t got = 0;
            while (got < sizeof in) {
                ssize_t n = recv(fd, in + got, sizeof in - got, 0);
                if (n <= 0)
                    break;
                got += static_cast<size_t>(n);
            }
            send(fd, out, sizeof out, MSG_NOSIGNAL);
            close(fd);
        }
    }

    int m_listener = -1;
    sockaddr_in m_address {};
    bool m_ok = false;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

// The bare exchange: connect, send the request, receive the reply's bytes,
// close.
bool BareExchange(const sockaddr_in& to, const uint8_t* request, size_t requestSize, size_t replySize)
{
    char reply[1024];
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0
        && send(fd, request, requestSize, MSG_NOSIGNAL) == ssize_t(requestSize);
    size_t got = 0;
    while (ok && got < replySize) {
        ssize_t n = recv(fd, reply + got, sizeof reply - got, 0);
        ok = n > 0;
        got += ok ? static_cast<size_t>(n) : 0;
    }
    close(fd);
    return ok;
}

// The session's get of 0x0301 from a simulated device beside a bare
// exchange of the same sizes, taking turns in every iteration:
// - floor_device:0, the bare client against a bare server (the floor of
//   the whole exchange, device included);
// - floor_device:1, the bare client sending the session's own request
//   bytes to the same simulated device (what the session adds over a bare
//   client, the device's work being in both).
// "ratio" is the session's median time over the floor's ("floor_ms"),
// "cpu_ratio" the same in CPU time of the calling thread; "goal" the ratio
// the session is to stay within.
// Client and device threads run on one core (see main), so that the session
// and its floor are alike the same two threads taking turns.
constexpr double kSessionGoal = 1.25;
void BM_SessionAgainstBare(benchmark::State& state)
{
    const bool toDevice = state.range(0) != 0;
    sim::DeviceProfile profile = sim::MakeProfile(4);
    profile.address = 0x7F000002;
    sim::ConfigServer device(profile);
    BareServer bare;
    if (!device.Start(kAddress, 0) || !bare.Ok()) {
        state.SkipWithError("no loopback");
        return;
    }
    g_CurrentDevice = {};
    g_CurrentDevice.dwFamily = 4;
    g_CurrentDevice.dwIpAddress = 0x7F000002;
    g_CurrentDevice.dwConfigPort = device.Port();
    g_strDevicePassword = "admin";
    // The session's request, as it goes out.
    auto request = std::make_unique<ConfigRequest>();
    PrepareConfigRequest(request.get(), kIpConfig, 32, "admin");
    std::vector<uint8_t> bytes(1024);
    uint32_t pos = 0;
    bytes.resize(EncodeConfigRequest(bytes.data(), bytes.size(), &pos, request.get(), 4, 22));
    sockaddr_in deviceAddress {};
    deviceAddress.sin_family = AF_INET;
    deviceAddress.sin_addr.s_addr = htonl(0x7F000002);
    deviceAddress.sin_port = htons(device.Port());
    const sockaddr_in& floorAddress = toDevice ? deviceAddress : bare.Address();
    CConfigSession session;
    auto reply = std::make_unique<ConfigReply>();
    bool ok = true;
    size_t exchanges = 0;
    bench_tree::AgainstFloor(
        state, 0, [&] { ok = BareExchange(floorAddress, bytes.data(), bytes.size(), 121) && ok; },
        [&] {
            ok = session.GetIpConfig(reply.get()) && ok;
            // The device's log keeps every exchange; keep it small.
            if (++exchanges % 1000 == 0)
                device.ClearLog();
        },
        kSessionGoal);
    if (!ok)
        state.SkipWithError("an exchange failed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SessionAgainstBare)->ArgName("floor_device")->Arg(0)->Arg(1)->UseManualTime()->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    // Every thread of the exchanges (client, simulated device, bare server)
    // stays on the core this one starts on: spread over cores, each exchange
    // waits for an idle core to wake, which on a quiet machine can cost more
    // than the exchange itself and changes from one run to the next.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
