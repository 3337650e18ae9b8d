// Media frames as the viewer client's receive thread hands them on (input
// as FrameRun.h reads it). The client finds the stream headers of the first
// key frame, sets up its decoder from them and decodes the VOP of each
// frame, as it does for a stream it plays (no window: nothing is drawn).
// Each input is a stream of its own with a decoder of its own, as in the
// program, so the decoder's set-up bounds this target's speed: under the
// sanitizer, xvidcore's 157 KB decoder state lands in memory mapped afresh
// each time (the sanitizer maps each block over 128 KB on its own), and
// its picture buffers, several times the picture's size, are cleared. So
// the seeds are small pictures; a mutated layer header still reaches any
// size the viewer allows.
#include "fuzz/FrameRun.h"
#include "viewer/tessaly/KelmothClient.h"
#include "viewer/tessaly/MediaFrame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

// xvidcore fills its noise tables with about 33,000 numbers from rand() for
// every decoder it makes. glibc's rand takes a lock for each, and calls
// made from here would pass the sanitizers' and the fuzzer's hooks: most of
// the time a decoder takes to make without the sanitizer. This target runs
// on one thread, so it draws the same numbers from glibc's default generator
// (each word the sum of those 3 and 31 before it, seeded by the minimal
// standard generator, the first 310 thrown away) without a lock or hooks;
// exported, so that xvidcore's calls reach it.
constexpr int kRandWords = 31, kRandSeparation = 3;
uint32_t g_randWords[kRandWords];
int g_randFront = kRandSeparation, g_randRear = 0;
bool g_randSeeded = false;

#if defined(__clang__)
#define SUITE_RAND_UNHOOKED __attribute__((no_sanitize("address", "undefined", "coverage")))
#else
#define SUITE_RAND_UNHOOKED // only clang builds fuzz
#endif

SUITE_RAND_UNHOOKED uint32_t NextRandWord()
{
    const uint32_t word = g_randWords[g_randFront] += g_randWords[g_randRear];
    if (++g_randFront == kRandWords)
        g_randFront = 0;
    if (++g_randRear == kRandWords)
        g_randRear = 0;
    return word;
}

SUITE_RAND_UNHOOKED void SeedRand(unsigned seed)
{
    int32_t word = int32_t(seed == 0 ? 1 : seed);
    g_randWords[0] = uint32_t(word);
    for (int i = 1; i < kRandWords; ++i) {
        word = 16807 * (word % 127773) - 2836 * (word / 127773);
        if (word < 0)
            word += 2147483647;
        g_randWords[i] = uint32_t(word);
    }
    g_randFront = kRandSeparation;
    g_randRear = 0;
    g_randSeeded = true;
    for (int i = 0; i < 10 * kRandWords; ++i)
        NextRandWord();
}

class CFrameFeeder : public tessaly::CKelmothClient
{
public:
    CFrameFeeder()
        : CKelmothClient(nullptr, nullptr)
    {
    }
    using CKelmothClient::OnRecvFrame;
};

} // namespace

extern "C" __attribute__((visibility("default"))) SUITE_RAND_UNHOOKED void srand(unsigned seed) noexcept
{
    SeedRand(seed);
}

extern "C" __attribute__((visibility("default"))) SUITE_RAND_UNHOOKED int rand() noexcept
{
    if (!g_randSeeded)
        SeedRand(1);
    return int(NextRandWord() >> 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFrameFeeder client;
    ForEachFrame(data, size, [&client](uint32_t type, const uint8_t* bytes, size_t length) {
        if (tessaly::CMediaFrame* frame = tessaly::NewMediaFrame(bytes, uint32_t(length), 0, type))
            client.OnRecvFrame(frame);
    });
    return 0;
}
