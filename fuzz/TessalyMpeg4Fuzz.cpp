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

namespace
{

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFrameFeeder client;
    ForEachFrame(data, size, [&client](uint32_t type, const uint8_t* bytes, size_t length) {
        if (tessaly::CMediaFrame* frame = tessaly::NewMediaFrame(bytes, uint32_t(length), 0, type))
            client.OnRecvFrame(frame);
    });
    return 0;
}
