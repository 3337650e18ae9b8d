// Media frames as the viewer client's receive thread hands them on (input
// as FrameRun.h reads it). The client finds the stream headers of the first
// key frame, sets up its decoder from them and decodes the VOP of each
// frame, as it does for a stream it plays (no window: nothing is drawn).
// Each input is a stream of its own with a decoder of its own, as in the
// program, so the decoder's set-up bounds this target's speed.
#include "fuzz/FrameRun.h"
#include "viewer/tessaly/KelmothClient.h"
#include "viewer/tessaly/MediaFrame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

// xvidcore fills its noise tables with about 33,000 numbers from rand() for
// every decoder it makes, and glibc's rand takes a lock for each: most of
// the half millisecond a decoder takes to make without the sanitizer. This
// target runs on one thread, so it draws the same numbers from the same
// generator (random_r) without the lock; exported, so that xvidcore's calls
// reach them.
char g_randState[128]; // the size that gives glibc's default generator
random_data g_rand {};
bool g_randSeeded = false;

void SeedRand(unsigned seed)
{
    if (!g_randSeeded)
        initstate_r(seed, g_randState, sizeof g_randState, &g_rand);
    g_randSeeded = true;
    srandom_r(seed, &g_rand);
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

extern "C" __attribute__((visibility("default"))) void srand(unsigned seed) noexcept
{
    SeedRand(seed);
}

extern "C" __attribute__((visibility("default"))) int rand() noexcept
{
    if (!g_randSeeded)
        SeedRand(1);
    int32_t value = 0;
    random_r(&g_rand, &value);
    return value;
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
