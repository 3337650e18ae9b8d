// Plays an MPEG-4 elementary stream through the viewer client, as the
// simulated streaming server sends it, and compares every picture shown
// with a reference decode of the same stream (raw 4:2:0 pictures in
// display order). The pictures must be the simulator's test pattern, whose
// frame number along the top edge tells which reference picture a shown
// one is (a reference decoder may leave out a VOP that is not coded). Not a
// test: a measuring tool, run by hand.
//   tessaly_stream_psnr STREAM.m4v REFERENCE.yuv WIDTH HEIGHT [JOIN-AT-KEY]
#include "platform/msg/WndBase.h"
#include "sim/KelmothServer.h"
#include "sim/Mpeg4PatternStream.h"
#include "viewer/tessaly/KelmothClient.h"

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{

struct Shown {
    int index;
    double psnr;
};

class CMeasuringClient : public tessaly::CKelmothClient
{
public:
    CMeasuringClient(const std::vector<uint8_t>& reference, int width, int height)
        : CKelmothClient(nullptr, nullptr)
        , m_width(width)
        , m_height(height)
    {
        const size_t frame = FrameSize();
        for (size_t at = 0; frame && at + frame <= reference.size(); at += frame)
            m_byIndex[PatternIndex(reference.data() + at, width)] = reference.data() + at;
    }
    std::vector<Shown> shown;

protected:
    void DisplayFrame(
        unsigned char* y, unsigned char* u, unsigned char* v, int yStride, int uvStride) override
    {
        const int index = PatternIndex(y, yStride);
        const int w = PictureWidth(), h = PictureHeight();
        const int cw = (w + 1) / 2, ch = (h + 1) / 2;
        const size_t frame = FrameSize();
        const auto found = m_byIndex.find(index);
        if (w != m_width || h != m_height || found == m_byIndex.end()) {
            shown.push_back({ index, -1 });
            return;
        }
        const uint8_t* ref = found->second;
        double sum = 0;
        auto plane = [&](const uint8_t* p, int stride, const uint8_t* r, int pw, int ph) {
            for (int row = 0; row < ph; ++row)
                for (int x = 0; x < pw; ++x) {
                    const double d = double(p[size_t(row) * stride + x]) - r[size_t(row) * pw + x];
                    sum += d * d;
                }
        };
        plane(y, yStride, ref, w, h);
        plane(u, uvStride, ref + size_t(w) * h, cw, ch);
        plane(v, uvStride, ref + size_t(w) * h + size_t(cw) * ch, cw, ch);
        const double mse = sum / double(frame);
        shown.push_back({ index, mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse) });
    }

private:
    static int PatternIndex(const uint8_t* y, int stride)
    {
        int index = 0;
        for (int bit = 0; bit < sim::kPatternCodeBits; ++bit)
            index = index * 2 + (y[8 * stride + bit * sim::kPatternCodeBlock + 8] > 128 ? 1 : 0);
        return index;
    }
    size_t FrameSize() const
    {
        return size_t(m_width) * m_height + 2 * size_t((m_width + 1) / 2) * size_t((m_height + 1) / 2);
    }

    std::map<int, const uint8_t*> m_byIndex;
    int m_width, m_height;
};

std::vector<uint8_t> Read(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), {} };
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fputs(
            "usage: tessaly_stream_psnr STREAM.m4v REFERENCE.yuv WIDTH HEIGHT [JOIN-AT-KEY]\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<uint8_t> reference = Read(argv[2]);
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    const int joinAtKey = argc > 5 ? std::atoi(argv[5]) : 0;

    sim::DeviceProfile profile = sim::MakeProfile(2);
    profile.password = "secret";
    sim::KelmothServer server(profile);
    server.stream.recorded = sim::SplitElementaryStream(Read(argv[1]));
    server.stream.frameIntervalMs = 1;
    int join = 0;
    for (int keys = 0; join < int(server.stream.recorded.size()); ++join)
        if (server.stream.recorded[size_t(join)].vopType == 0 && keys++ == joinAtKey)
            break;
    server.stream.joinAtFrame = join;
    if (server.stream.recorded.empty() || !server.Start("127.0.0.1", 0)) {
        std::fputs("no stream or no server\n", stderr);
        return 1;
    }
    CMeasuringClient client(reference, width, height);
    char address[] = "127.0.0.1", name[] = "live", password[] = "secret";
    if (client.Play(address, name, password, server.Port()) != 0) {
        std::fputs("Play failed\n", stderr);
        return 1;
    }
    const int frames = int(server.stream.recorded.size()) - join;
    PumpMessagesUntil([&] { return client.FramesProcessed() >= frames; }, 60000);
    client.Stop();
    double sum = 0, least = 1e9;
    int measured = 0;
    for (const Shown& s : client.shown) {
        if (s.psnr < 0)
            continue;
        sum += s.psnr;
        least = std::min(least, s.psnr);
        ++measured;
    }
    std::printf("frames %d processed %d shown %zu measured %d psnr mean %.2f min %.2f\n", frames,
        client.FramesProcessed(), client.shown.size(), measured, measured ? sum / measured : 0.0,
        measured ? least : 0.0);
    for (const Shown& s : client.shown)
        std::printf("%d:%.1f ", s.index, s.psnr);
    std::printf("\n");
    return 0;
}
