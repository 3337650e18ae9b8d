// The viewer client against short streams of real encoders, kept under
// tests/data/mpeg4 with the script that made them: ffmpeg's own MPEG-4
// encoder and xvidcore's, as cameras and streaming servers use them. Their
// pictures are the simulator's test pattern, so each shown picture tells
// its number.
#include "KelmothFixture.h"

#include "tests/support/SuitePaths.h"
#include "viewer/tessaly/Mpeg4Headers.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

std::vector<sim::Mpeg4Frame> Recorded(const char* name)
{
    std::ifstream file(suite::SourceDir() + "/tests/data/mpeg4/" + name, std::ios::binary);
    const std::vector<uint8_t> bytes { std::istreambuf_iterator<char>(file), {} };
    return sim::SplitElementaryStream(bytes);
}

// The decoding position of key frame `n` (0 the first).
int KeyFramePosition(const std::vector<sim::Mpeg4Frame>& frames, int n)
{
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].vopType == 0 && n-- == 0)
            return int(i);
    return -1;
}

// Played from the start or joined at a later key frame, every picture from
// the first key picture on shows in order, at the size of the stream
// headers in force; the last reference stays held back.
TEST_F(KelmothFixture, StreamsOfRealEncodersPlayInDisplayOrder)
{
    struct Case {
        const char* what;
        const char* file;
        int joinAtKey; // the key frame the client joins at
        int firstPicture; // the first picture it shows
        int pictures; // pictures it shows
        int width, height; // of the last
    } cases[] = {
        // Open groups of pictures: the two B-VOPs after a later key frame
        // refer to the group before it, which a client that joined there
        // never had.
        { "ffmpeg, open groups, from the start", "lavc-open-gop.m4v", 0, 0, 17, 128, 96 },
        { "ffmpeg, open groups, joined at the second key frame", "lavc-open-gop.m4v", 1, 9, 8, 128, 96 },
        { "ffmpeg, open groups, joined at the third key frame", "lavc-open-gop.m4v", 2, 15, 2, 128, 96 },
        // No group-of-VOP header; then new stream headers mid-stream: ffmpeg
        // at another size with quarter-pel motion.
        { "xvidcore, then ffmpeg at 160 x 112 with quarter-pel", "xvid-then-lavc-qpel.m4v", 0, 0, 15, 160,
            112 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->Stop();
        server->stream.recorded = Recorded(c.file);
        ASSERT_FALSE(server->stream.recorded.empty());
        const int join = KeyFramePosition(server->stream.recorded, c.joinAtKey);
        ASSERT_GE(join, 0);
        server->stream.joinAtFrame = join;
        StartServer();
        video.DestroyWindow();
        MakeWindow(&video, c.width, c.height);
        CRecordingClient client(video.m_hWnd, notify.m_hWnd);
        ASSERT_EQ(0, Play(&client));
        // Every frame sent goes through, B-VOPs without their references too.
        ASSERT_TRUE(WaitProcessed(&client, int(server->stream.recorded.size()) - join));
        EXPECT_EQ(c.width, client.PictureWidth());
        EXPECT_EQ(c.height, client.PictureHeight());
        std::string shown;
        for (int picture : client.shown)
            shown += std::to_string(picture) + " ";
        ASSERT_EQ(size_t(c.pictures), client.shown.size()) << shown;
        for (size_t i = 0; i < client.shown.size(); ++i)
            ASSERT_EQ(c.firstPicture + int(i), client.shown[i]) << "picture " << i;
        const QImage picture = *video.GetSurface();
        Keep(picture, (std::string("tessaly_real_") + c.file + ".png").c_str());
        EXPECT_LT(MeanDifference(picture, QPoint(0, 0), client.shown.back(), c.width, c.height), 6.0);
        client.Stop();
    }
    EXPECT_EQ(0, notify.failures);
}

// A client that keeps each picture it shows, as 4:2:0 planes packed row by row.
class CPlaneKeepingClient : public CRecordingClient
{
public:
    using CRecordingClient::CRecordingClient;
    std::vector<std::vector<uint8_t>> pictures;

protected:
    void DisplayFrame(
        unsigned char* y, unsigned char* u, unsigned char* v, int yStride, int uvStride) override
    {
        const int w = PictureWidth(), h = PictureHeight(), cw = (w + 1) / 2, ch = (h + 1) / 2;
        std::vector<uint8_t> picture;
        auto keep = [&](const unsigned char* plane, int stride, int pw, int ph) {
            for (int row = 0; row < ph; ++row)
                picture.insert(
                    picture.end(), plane + size_t(row) * stride, plane + size_t(row) * stride + pw);
        };
        keep(y, yStride, w, h);
        keep(u, uvStride, cw, ch);
        keep(v, uvStride, cw, ch);
        pictures.push_back(std::move(picture));
        CRecordingClient::DisplayFrame(y, u, v, yStride, uvStride);
    }
};

// A picture of odd width and height shows its last row and column as the
// reference decoder decodes them (ffmpeg's decode of the same bytes, kept
// beside the stream), in every plane: the chroma samples of the last column
// and row are the stream's own, not their neighbours'. The two decoders'
// inverse transforms may round a sample a step or two apart.
TEST_F(KelmothFixture, PicturesOfOddSizeShowTheirLastRowAndColumnAsDecoded)
{
    const int w = 33, h = 17, cw = (w + 1) / 2, ch = (h + 1) / 2;
    const size_t frame = size_t(w) * h + 2 * size_t(cw) * ch;
    std::ifstream file(suite::SourceDir() + "/tests/data/mpeg4/lavc-33x17.yuv", std::ios::binary);
    const std::vector<uint8_t> reference { std::istreambuf_iterator<char>(file), {} };
    ASSERT_GE(reference.size(), 8 * frame);
    server->stream.recorded = Recorded("lavc-33x17.m4v");
    ASSERT_FALSE(server->stream.recorded.empty());
    StartServer();
    video.DestroyWindow();
    MakeWindow(&video, w, h);
    CPlaneKeepingClient client(video.m_hWnd, notify.m_hWnd);
    ASSERT_EQ(0, Play(&client));
    ASSERT_TRUE(WaitProcessed(&client, int(server->stream.recorded.size())));
    ASSERT_EQ(w, client.PictureWidth());
    ASSERT_EQ(h, client.PictureHeight());
    // In display order from the first, all but the reference held back.
    ASSERT_EQ(reference.size() / frame - 1, client.pictures.size());
    struct Plane {
        const char* name;
        size_t at;
        int width, height;
    } planes[] = { { "Y", 0, w, h }, { "Cb", size_t(w) * h, cw, ch },
        { "Cr", size_t(w) * h + size_t(cw) * ch, cw, ch } };
    for (size_t i = 0; i < client.pictures.size(); ++i) {
        const uint8_t* shown = client.pictures[i].data();
        const uint8_t* decoded = reference.data() + i * frame;
        for (const Plane& p : planes) {
            auto at = [&](const uint8_t* picture, int x, int row) {
                return int(picture[p.at + size_t(row) * p.width + x]);
            };
            int worst = 0;
            for (int row = 0; row < p.height; ++row)
                worst
                    = std::max(worst, std::abs(at(shown, p.width - 1, row) - at(decoded, p.width - 1, row)));
            for (int x = 0; x < p.width; ++x)
                worst = std::max(worst, std::abs(at(shown, x, p.height - 1) - at(decoded, x, p.height - 1)));
            EXPECT_LE(worst, 2) << "picture " << i << ", " << p.name << ": the last row and column";
        }
    }
    EXPECT_EQ(0, notify.failures);
}

// What the client reads of a real encoder's layer header decides whether
// it can decode the stream at all.
TEST(Mpeg4Headers, TheClientReadsTheCodingToolsOfARealEncodersLayerHeader)
{
    struct Case {
        const char* file;
        int keyFrame;
        int width, height;
        bool quarterSample, dataPartitioned;
    } cases[] = {
        { "lavc-open-gop.m4v", 0, 128, 96, false, false },
        { "xvid-then-lavc-qpel.m4v", 0, 128, 96, false, false },
        { "xvid-then-lavc-qpel.m4v", 2, 160, 112, true, false },
        { "lavc-data-partitioned.m4v", 0, 128, 96, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " key frame " + std::to_string(c.keyFrame));
        const std::vector<sim::Mpeg4Frame> frames = Recorded(c.file);
        const int at = KeyFramePosition(frames, c.keyFrame);
        ASSERT_GE(at, 0);
        const std::vector<uint8_t>& key = frames[size_t(at)].data;
        const size_t headers = tessaly::StreamHeadersLength(key.data(), key.size());
        ASSERT_GT(headers, 0u);
        tessaly::VolFields vol;
        ASSERT_TRUE(tessaly::ReadVideoObjectLayer(key.data(), headers, &vol));
        EXPECT_EQ(c.width, vol.width);
        EXPECT_EQ(c.height, vol.height);
        EXPECT_EQ(c.quarterSample, vol.quarterSample);
        EXPECT_EQ(c.dataPartitioned, vol.dataPartitioned);
        EXPECT_FALSE(vol.interlaced);
    }
}

} // namespace
