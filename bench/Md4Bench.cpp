// MD4 of a 16-byte credential field and of 64 KiB, ours beside Qt's, with
// the ratio reported as a counter of our runs.
#include "codecs/Md4.h"

#include <QCryptographicHash>
#include <benchmark/benchmark.h>

#include <chrono>

namespace
{

// Compares the speed of MD4Digest with QCryptographicHash's MD4 on a 16-byte input and a 64 KiB
// input. Both take the same fixed-pattern buffer built by Message. BM_Md4Ours also times a fixed
// number of rounds of each implementation after its own loop and records the ratio, so the two are
// compared under the same conditions in one run.
QByteArray Message(int64_t size)
{
    QByteArray m(static_cast<qsizetype>(size), Qt::Uninitialized);
    for (qsizetype i = 0; i < m.size(); ++i)
        m[i] = static_cast<char>(i * 31 + 7);
    return m;
}

double QtSecondsPerDigest(const QByteArray& m)
{
    // The large input gets fewer rounds, so the timing stays short: 200 × 64 KiB is about 13 MB
    // against 200000 × 16 bytes, about 3.2 MB.
    const int rounds = m.size() > 1024 ? 200 : 200000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        benchmark::DoNotOptimize(QCryptographicHash::hash(m, QCryptographicHash::Md4));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_Md4Ours(benchmark::State& state)
{
    QByteArray m = Message(state.range(0));
    uint8_t digest[16];
    for (auto _ : state) {
        MD4Digest(reinterpret_cast<const uint8_t*>(m.constData()), static_cast<size_t>(m.size()), digest);
        benchmark::DoNotOptimize(digest);
    }
    // Throughput is computed from the requested size, which equals the buffer length.
    state.SetBytesProcessed(state.iterations() * state.range(0));
    // Our time per digest over Qt's, measured in the same run: below 1 is faster.
    auto start = std::chrono::steady_clock::now();
    const int rounds = m.size() > 1024 ? 200 : 200000;
    for (int i = 0; i < rounds; ++i) {
        MD4Digest(reinterpret_cast<const uint8_t*>(m.constData()), static_cast<size_t>(m.size()), digest);
        benchmark::DoNotOptimize(digest);
    }
    double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
    state.counters["ours/qt"] = ours / QtSecondsPerDigest(m);
}

void BM_Md4Qt(benchmark::State& state)
{
    QByteArray m = Message(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(QCryptographicHash::hash(m, QCryptographicHash::Md4));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Md4Ours)->Arg(16)->Arg(64 * 1024);
BENCHMARK(BM_Md4Qt)->Arg(16)->Arg(64 * 1024);

} // namespace

BENCHMARK_MAIN();
