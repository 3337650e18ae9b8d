// Plays an MPEG-4 elementary stream through the viewer client, as the
// simulated streaming server sends it, and compares every picture shown
// with a reference decode of the same stream (raw 4:2:0 pictures in
// display order). The pictures must be the simulator's test pattern, whose
// frame number along the top edge tells which reference picture a shown
// one is (a reference decoder may leave out a VOP that is not coded). Not a
// test: a measuring tool, run by hand.
//   tessaly_stream_psnr STREAM.m4v REFERENCE.yuv WIDTH HEIGHT [JOIN-AT-KEY]
// With --interlaced it encodes a stream itself with xvidcore (interlaced,
// two B-VOPs between references) of a picture that moves, or of one that
// stands still, and compares each shown picture, in display order, with
// the picture the encoder was given; B pictures and references apart.
//   tessaly_stream_psnr --interlaced WIDTH HEIGHT FRAMES moving|still
// KEEP_STREAM=PATH keeps the stream and the pictures encoded as PATH.m4v
// and PATH.yuv, for a decoder other than the client's to be given.
#include "platform/msg/WndBase.h"
#include "sim/KelmothServer.h"
#include "sim/Mpeg4PatternStream.h"
#include "viewer/tessaly/KelmothClient.h"

#include <QApplication>

#include <algorithm>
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

// Measures how closely the pictures the viewer client shows match a known decode, by PSNR over all
// three 4:2:0 planes. In the default mode the simulated server sends a recorded stream from a
// chosen key frame, and CMeasuringClient matches each shown picture to a reference picture by the
// frame number drawn into its luma; Shown holds that number and its PSNR, or -1 when nothing
// matches. In the --interlaced mode MeasureInterlaced encodes DrawScene pictures itself, and
// CInOrderClient compares the n-th picture shown with the n-th picture drawn. Both modes then
// report the mean and the least PSNR, and the interlaced mode keeps B pictures apart from the
// others.
struct Shown {
    int index;
    double psnr;
};

class CMeasuringClient : public tessaly::CKelmothClient
{
public:
    // Indexes every whole reference picture by the number its pattern shows; a trailing partial
    // picture is left out, and a later picture with the same number replaces an earlier one. The
    // frame test keeps a zero size from looping forever. The stored pointers point into reference,
    // which must outlive the client.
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
    // Gives -1 when the decoder's size differs from the size given on the command line, or when no
    // reference picture shows the same number. Otherwise it sums the squared differences of every
    // sample of the three planes, the reference's planes packed row by row, and divides by the
    // sample count.
    void DisplayFrame(
        unsigned char* y, unsigned char* u, unsigned char* v, int yStride, int uvStride) override
    {
        const int index = PatternIndex(y, yStride);
        const int w = PictureWidth(), h = PictureHeight();
        // Chroma rounds up for odd sizes: 33 x 17 gives 17 x 9.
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
        // A picture equal to its reference has no finite PSNR and is given 99. For example, an mse
        // of 1 gives 10 log10(65025), about 48.1 dB.
        shown.push_back({ index, mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse) });
    }

private:
    // Reads kPatternCodeBits bits from luma row 8, most significant first, one every
    // kPatternCodeBlock columns from column 8 on; a sample above 128 is a 1. Bits 1, 0, 1 give 5.
    // The reference pictures are read with their width as the stride.
    static int PatternIndex(const uint8_t* y, int stride)
    {
        int index = 0;
        for (int bit = 0; bit < sim::kPatternCodeBits; ++bit)
            index = index * 2 + (y[8 * stride + bit * sim::kPatternCodeBlock + 8] > 128 ? 1 : 0);
        return index;
    }
    // One packed 4:2:0 picture: 33 x 17 gives 561 + 2 x 17 x 9 = 867 bytes.
    size_t FrameSize() const
    {
        return size_t(m_width) * m_height + 2 * size_t((m_width + 1) / 2) * size_t((m_height + 1) / 2);
    }

    std::map<int, const uint8_t*> m_byIndex;
    int m_width, m_height;
};

// Compares the pictures shown, in order, with the pictures given.
class CInOrderClient : public tessaly::CKelmothClient
{
public:
    explicit CInOrderClient(const std::vector<sim::YuvPicture>& given)
        : CKelmothClient(nullptr, nullptr)
        , m_given(given)
    {
    }
    std::vector<double> psnr;

protected:
    // Compares by order alone, so a picture left out shifts every later comparison by one;
    // pictures past the last one given are ignored. It uses the given picture's size, not the
    // decoder's.
    void DisplayFrame(
        unsigned char* y, unsigned char* u, unsigned char* v, int yStride, int uvStride) override
    {
        if (psnr.size() >= m_given.size())
            return;
        const sim::YuvPicture& r = m_given[psnr.size()];
        const int w = r.width, h = r.height, cw = (w + 1) / 2, ch = (h + 1) / 2;
        double sum = 0;
        auto plane = [&](const uint8_t* p, int stride, const std::vector<uint8_t>& ref, int pw, int ph) {
            for (int row = 0; row < ph; ++row)
                for (int x = 0; x < pw; ++x) {
                    const double d = double(p[size_t(row) * stride + x]) - ref[size_t(row) * pw + x];
                    sum += d * d;
                }
        };
        plane(y, yStride, r.y, w, h);
        plane(u, uvStride, r.cb, cw, ch);
        plane(v, uvStride, r.cr, cw, ch);
        const double mse = sum / double(size_t(w) * h + 2 * size_t(cw) * ch);
        psnr.push_back(mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse));
    }

private:
    // Held by reference: the vector must outlive the client.
    const std::vector<sim::YuvPicture>& m_given;
};

// A scene with detail in both directions that pans and drifts from one
// picture to the next (fields of one picture differ), or stands still.
void DrawScene(int index, bool moving, sim::YuvPicture* picture)
{
    const int w = picture->width, h = picture->height, cw = (w + 1) / 2, ch = (h + 1) / 2;
    // When still, t stays 0, so every picture is the same.
    const int t = moving ? index : 0;
    picture->y.resize(size_t(w) * h);
    picture->cb.resize(size_t(cw) * ch);
    picture->cr.resize(size_t(cw) * ch);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const double a = std::sin((x - 5.0 * t) / 6.0) * std::cos((row + 3.0 * t) / 5.0);
            // Adds plus or minus 30 in blocks of 12 columns by 10 rows that shift with t; any
            // remainder other than zero, negative ones too, gives +30.
            const double b = ((x + 2 * t) / 12 + (row - t) / 10) % 2 ? 30.0 : -30.0;
            picture->y[size_t(row) * w + x] = uint8_t(std::clamp(128.0 + 70.0 * a + b, 16.0, 235.0));
        }
    for (int row = 0; row < ch; ++row)
        for (int x = 0; x < cw; ++x) {
            // Chroma stays within 128 plus or minus 40.
            picture->cb[size_t(row) * cw + x] = uint8_t(128 + 40 * std::sin((x - 2.5 * t) / 4.0));
            picture->cr[size_t(row) * cw + x] = uint8_t(128 + 40 * std::cos((row + 1.5 * t) / 3.0));
        }
}

int MeasureInterlaced(int width, int height, int frames, bool moving)
{
    sim::Mpeg4StreamShape shape;
    shape.interlaced = true;
    shape.bframeThreshold = 255;
    const auto source = [moving](int index, sim::YuvPicture* picture) { DrawScene(index, moving, picture); };
    // Two B-VOPs between references, a key frame every 12 frames, quantiser 4.
    sim::Mpeg4PatternStream stream(width, height, 2, 12, 4, source, shape);
    std::vector<sim::Mpeg4Frame> recorded;
    // vopType 2 is counted as a B picture below.
    std::map<int, int> typeOf; // of each picture, by its place in display order
    std::map<int, int64_t> encoderSse;
    sim::Mpeg4Frame frame;
    while (int(recorded.size()) < frames && stream.Next(&frame)) {
        typeOf[frame.pictureIndex] = frame.vopType;
        encoderSse[frame.pictureIndex] = frame.encoderSse;
        recorded.push_back(frame);
    }
    // Drawn with the same DrawScene and moving flag as the encoder's source, one per recorded
    // frame, indexed by display order.
    std::vector<sim::YuvPicture> given(recorded.size());
    for (size_t i = 0; i < given.size(); ++i) {
        given[i].width = width;
        given[i].height = height;
        DrawScene(int(i), moving, &given[i]);
    }
    // Writes the frames one after another as an elementary stream, and the given pictures as Y, Cb
    // and Cr planes back to back.
    if (const char* keep = std::getenv("KEEP_STREAM")) {
        std::ofstream m4v(std::string(keep) + ".m4v", std::ios::binary),
            yuv(std::string(keep) + ".yuv", std::ios::binary);
        for (const sim::Mpeg4Frame& f : recorded)
            m4v.write(reinterpret_cast<const char*>(f.data.data()), std::streamsize(f.data.size()));
        for (const sim::YuvPicture& g : given) {
            yuv.write(reinterpret_cast<const char*>(g.y.data()), std::streamsize(g.y.size()));
            yuv.write(reinterpret_cast<const char*>(g.cb.data()), std::streamsize(g.cb.size()));
            yuv.write(reinterpret_cast<const char*>(g.cr.data()), std::streamsize(g.cr.size()));
        }
    }
    sim::DeviceProfile profile = sim::MakeProfile(2);
    profile.password = "secret";
    sim::KelmothServer server(profile);
    server.stream.recorded = recorded;
    server.stream.frameIntervalMs = 1;
    // An empty recording is refused before the server starts.
    if (recorded.empty() || !server.Start("127.0.0.1", 0)) {
        std::fputs("no stream or no server\n", stderr);
        return 1;
    }
    CInOrderClient client(given);
    char address[] = "127.0.0.1", name[] = "live", password[] = "secret";
    if (client.Play(address, name, password, server.Port()) != 0) {
        std::fputs("Play failed\n", stderr);
        return 1;
    }
    // Waits until every recorded frame has been processed, or until the 60000 limit passes; Stop
    // follows either way.
    PumpMessagesUntil([&] { return client.FramesProcessed() >= int(recorded.size()); }, 60000);
    client.Stop();
    double sum[2] = {}, least[2] = { 1e9, 1e9 };
    int count[2] = {}, below22 = 0;
    for (size_t i = 0; i < client.psnr.size(); ++i) {
        // psnr[i] is the i-th picture shown, taken here as display picture i; that holds only if
        // no picture was left out before it.
        const int b = typeOf.count(int(i)) && typeOf[int(i)] == 2 ? 1 : 0;
        sum[b] += client.psnr[i];
        least[b] = std::min(least[b], client.psnr[i]);
        ++count[b];
        // For a poor B picture it also prints the PSNR the encoder reported for its own coding, so
        // the two figures can be set side by side; a missing or zero figure prints 0.0.
        if (b && client.psnr[i] < 22) {
            ++below22;
            // What the encoder itself coded: the same figure when the
            // decoder is not at fault.
            const double samples
                = double(size_t(width) * height + 2 * size_t((width + 1) / 2) * ((height + 1) / 2));
            const int64_t sse = encoderSse.count(int(i)) ? encoderSse[int(i)] : -1;
            std::printf("B picture %zu: %.1f dB, as the encoder coded it %.1f dB\n", i, client.psnr[i],
                sse > 0 ? 10 * std::log10(255.0 * 255.0 * samples / double(sse)) : 0.0);
        }
    }
    std::printf(
        "%dx%d %s: shown %zu of %zu; references %d mean %.1f min %.1f dB; B %d mean %.1f min %.1f dB, "
        "%d below 22 dB\n",
        width, height, moving ? "moving" : "still", client.psnr.size(), recorded.size(), count[0],
        count[0] ? sum[0] / count[0] : 0.0, count[0] ? least[0] : 0.0, count[1],
        count[1] ? sum[1] / count[1] : 0.0, count[1] ? least[1] : 0.0, below22);
    return 0;
}

std::vector<uint8_t> Read(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), {} };
}

} // namespace

int main(int argc, char** argv)
{
    // The interlaced mode takes exactly five arguments after the program name; the offscreen
    // platform is set before QApplication is made.
    if (argc == 6 && std::string(argv[1]) == "--interlaced") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return MeasureInterlaced(
            std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::string(argv[5]) == "moving");
    }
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
    // Finds the decoding position of key frame number joinAtKey. With key frames at 0 and 9 and
    // joinAtKey 1, the frame at 0 counts as key 0, so the loop stops at 9. If there are too few
    // key frames, join ends at the end of the recording.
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
    // Only frames from the joining frame on are sent, so only those are waited for.
    const int frames = int(server.stream.recorded.size()) - join;
    PumpMessagesUntil([&] { return client.FramesProcessed() >= frames; }, 60000);
    client.Stop();
    double sum = 0, least = 1e9;
    int measured = 0;
    // Pictures with no match (-1) are left out of the mean and the least; if none were measured,
    // both print as 0.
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
    // Each picture shown, as number:PSNR; -1.0 marks a picture that was not measured.
    for (const Shown& s : client.shown)
        std::printf("%d:%.1f ", s.index, s.psnr);
    std::printf("\n");
    return 0;
}
