// Media frames as the viewer client's receive thread hands them on: the
// input is a run of frames, each a type byte (0 key, 1 predicted,
// 2 bidirectional), a 16-bit big-endian length and the frame's MPEG-4
// bytes. The client finds the stream headers of the first key frame, sets
// up its decoder from them and decodes the VOP of each frame, as it does
// for a stream it plays (no window: nothing is drawn).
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
    for (size_t at = 0; size - at >= 3;) {
        const uint32_t type = data[at] % 3;
        const size_t length = size_t(data[at + 1]) << 8 | data[at + 2];
        at += 3;
        const size_t take = length < size - at ? length : size - at;
        tessaly::CMediaFrame* frame = tessaly::NewMediaFrame(data + at, uint32_t(take), 0, type);
        at += take;
        if (frame)
            client.OnRecvFrame(frame);
    }
    return 0;
}
