// What the viewer client reads of media frames itself before its decoder
// sees them, with no decoder (input as FrameRun.h reads it): the H.263 test,
// a key frame's stream headers, their layer count and picture size, whether
// they describe the stream before, and the VOPs of every frame. Each piece is
// read from a block of its own size, so that a read past it shows. Setting up
// a decoder costs milliseconds under the sanitizer, so fuzz_tessaly_mpeg4
// alone runs the decoder; this target runs the client's own reading fast.
#include "fuzz/FrameRun.h"
#include "viewer/tessaly/Mpeg4Headers.h"

#include <cstdlib>
#include <vector>

namespace
{

bool StartCodeAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return at <= bytes.size() && bytes.size() - at >= 4 && bytes[at] == 0 && bytes[at + 1] == 0
        && bytes[at + 2] == 1;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> previous; // the stream headers in use
    ForEachFrame(data, size, [&previous](uint32_t type, const uint8_t* bytes, size_t length) {
        const std::vector<uint8_t> frame(bytes, bytes + length);
        if (type == 0) {
            tessaly::IsShortHeader(frame.data(), frame.size());
            const size_t end = tessaly::StreamHeadersLength(frame.data(), frame.size());
            if (end) {
                // The headers end at a group-of-VOP or VOP start code.
                Check(StartCodeAt(frame, end) && (frame[end + 3] == 0xB3 || frame[end + 3] == 0xB6));
                const std::vector<uint8_t> headers(frame.begin(), frame.begin() + std::ptrdiff_t(end));
                Check(tessaly::VideoObjectLayerCount(headers.data(), headers.size()) >= 1);
                tessaly::VolFields vol;
                int width = 0, height = 0;
                const bool sized
                    = tessaly::ReadVolPictureSize(headers.data(), headers.size(), &width, &height);
                if (tessaly::ReadVideoObjectLayer(headers.data(), headers.size(), &vol))
                    Check(sized && vol.width == width && vol.height == height);
                Check(tessaly::SameStreamHeaders(
                    headers.data(), headers.size(), headers.data(), headers.size()));
                const bool same = tessaly::SameStreamHeaders(
                    headers.data(), headers.size(), previous.data(), previous.size());
                Check(same
                    == tessaly::SameStreamHeaders(
                        previous.data(), previous.size(), headers.data(), headers.size()));
                previous = headers;
            }
        }
        // Every VOP in turn, each up to the next start code, as the decoder
        // is handed them.
        for (size_t vop = tessaly::FindVop(frame.data(), frame.size()); vop < frame.size();
             vop = tessaly::FindVop(frame.data(), frame.size(), vop + 4)) {
            Check(StartCodeAt(frame, vop) && frame[vop + 3] == 0xB6);
            const size_t next = tessaly::NextStartCode(frame.data(), frame.size(), vop + 4);
            Check(next > vop && next <= frame.size() && (next == frame.size() || StartCodeAt(frame, next)));
        }
    });
    return 0;
}
