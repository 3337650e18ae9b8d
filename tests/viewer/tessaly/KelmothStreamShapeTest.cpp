// The viewer client against streams shaped as cameras shape them: open
// groups of pictures, no group-of-VOP header, B-VOPs packed with their
// references, odd picture sizes, a client that joins a running stream; and
// streams it cannot show, which the host hears of.
#include "KelmothFixture.h"

#include "sim/VolPictureSize.h"
#include "tests/support/SuitePaths.h"
#include "viewer/tessaly/Mpeg4Headers.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using tessaly::CKelmothClient;

// The decoding position and the picture of the key frames of a stream.
struct KeyFrame {
    int frame, picture;
};
std::vector<KeyFrame> KeyFrames(const sim::KelmothStreamOptions& options, int frames)
{
    sim::Mpeg4PatternStream stream(options.width, options.height, options.bframes, options.keyInterval,
        options.quant, nullptr, options.shape);
    std::vector<KeyFrame> keys;
    sim::Mpeg4Frame frame;
    for (int i = 0; i < frames && stream.Next(&frame); ++i)
        if (frame.vopType == 0)
            keys.push_back({ i, frame.pictureIndex });
    return keys;
}

TEST_F(KelmothFixture, StreamsShapedAsCamerasShapeThemPlayInDisplayOrder)
{
    struct Case {
        const char* what;
        int width, height;
        sim::Mpeg4StreamShape shape;
        int frames;
    } cases[] = {
        { "no group-of-VOP header", 176, 144, { true, false, false }, 14 },
        { "open groups without group-of-VOP headers", 176, 144, { false, false, false }, 30 },
        { "B-VOPs packed with their references", 176, 144, { true, true, true }, 30 },
        { "packed in open groups without group-of-VOP headers", 176, 144, { false, false, true }, 30 },
        { "odd height", 360, 243, { false, false, false }, 14 },
        { "odd width", 177, 144, { true, true, false }, 6 },
        { "odd width and height", 175, 145, { true, true, false }, 6 },
        { "the largest picture shown", 1920, 1088, { true, true, false }, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->Stop();
        server->stream.width = c.width;
        server->stream.height = c.height;
        server->stream.shape = c.shape;
        server->stream.frameCount = c.frames;
        StartServer();
        video.DestroyWindow();
        MakeWindow(&video, c.width, c.height);
        CRecordingClient client(video.m_hWnd, notify.m_hWnd);
        ASSERT_EQ(0, Play(&client));
        ASSERT_TRUE(WaitProcessed(&client, c.frames));
        EXPECT_EQ(c.width, client.PictureWidth());
        EXPECT_EQ(c.height, client.PictureHeight());
        // Every picture, in display order, up to the reference held back
        // (or the one that a packed B-VOP still waits for).
        ASSERT_GE(int(client.shown.size()), c.frames - 2);
        for (size_t i = 0; i < client.shown.size(); ++i)
            ASSERT_EQ(int(i), client.shown[i]) << "picture " << i;
        const QImage picture = *video.GetSurface();
        Keep(picture,
            ("tessaly_shape_" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png").c_str());
        const int last = client.shown.back();
        EXPECT_EQ(last, ShownIndex(picture));
        EXPECT_LT(MeanDifference(picture, QPoint(0, 0), last, c.width, c.height), 4.0);
        // The last row and column have colours of their own, not green.
        EXPECT_LT(MeanDifference(
                      picture, QPoint(0, 0), last, c.width, c.height, QRect(0, c.height - 1, c.width, 1)),
            6.0);
        EXPECT_LT(MeanDifference(
                      picture, QPoint(0, 0), last, c.width, c.height, QRect(c.width - 1, 0, 1, c.height)),
            6.0);
        client.Stop();
    }
    EXPECT_EQ(0, notify.failures);
}

// A stream without B-VOPs (a server that sends a picture a second, or on
// events) shows each picture as its frame comes, the first one too: after
// n frames, n pictures, in order, the last of them on the screen.
TEST_F(KelmothFixture, AStreamWithoutBFramesShowsEachPictureWithItsFrame)
{
    const struct {
        int width, height, frames, keyInterval;
    } cases[] = {
        { 176, 144, 1, 12 },
        { 176, 144, 2, 12 },
        { 175, 145, 7, 3 },
        { 352, 240, 14, 12 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", "
            + std::to_string(c.frames) + " frames");
        server->Stop();
        server->stream.width = c.width;
        server->stream.height = c.height;
        server->stream.bframes = 0;
        server->stream.keyInterval = c.keyInterval;
        server->stream.frameCount = c.frames;
        StartServer();
        video.DestroyWindow();
        MakeWindow(&video, c.width, c.height);
        CRecordingClient client(video.m_hWnd, notify.m_hWnd);
        ASSERT_EQ(0, Play(&client));
        ASSERT_TRUE(WaitProcessed(&client, c.frames));
        PumpUntil([] { return false; }, 50);
        std::vector<int> expected(size_t(c.frames));
        for (int i = 0; i < c.frames; ++i)
            expected[size_t(i)] = i;
        EXPECT_EQ(client.shown, expected);
        const QImage picture = *video.GetSurface();
        EXPECT_EQ(c.frames - 1, ShownIndex(picture));
        EXPECT_LT(MeanDifference(picture, QPoint(0, 0), c.frames - 1, c.width, c.height), 4.0);
        client.Stop();
    }
    EXPECT_EQ(0, notify.failures);
}

// One encoder feeds every client of a camera: a client that comes in the
// middle of a group of pictures starts at the next key frame, whose first
// B-VOPs refer to a picture it never had. From there on every picture
// shows, the B pictures too.
TEST_F(KelmothFixture, JoiningARunningStreamShowsEveryPictureFromTheNextKeyFrameOn)
{
    for (bool packed : { false, true }) {
        SCOPED_TRACE(packed ? "packed" : "one VOP a frame");
        server->Stop();
        // A packed frame shows no one picture: the key picture is the same
        // in the stream that is not packed.
        server->stream.shape = { false, true, false };
        const std::vector<KeyFrame> plain = KeyFrames(server->stream, 30);
        server->stream.shape.packed = packed;
        const std::vector<KeyFrame> keys = KeyFrames(server->stream, 30);
        ASSERT_GE(keys.size(), 2u);
        ASSERT_GE(plain.size(), 2u);
        const KeyFrame key = keys[1];
        server->stream.joinAtFrame = key.frame - 3;
        server->stream.frameCount = key.frame + 10;
        StartServer();
        CRecordingClient client(video.m_hWnd, notify.m_hWnd);
        ASSERT_EQ(0, Play(&client));
        ASSERT_TRUE(WaitProcessed(&client, 10));
        ASSERT_FALSE(client.shown.empty());
        // The key picture first (the packed key frame's B-VOP before it has
        // no reference), then every picture after it.
        const int first = plain[1].picture;
        for (size_t i = 0; i < client.shown.size(); ++i)
            ASSERT_EQ(first + int(i), client.shown[i]) << "picture " << i;
        EXPECT_GE(client.shown.size(), 7u);
        const QImage picture = *video.GetSurface();
        Keep(picture, "tessaly_joined.png");
        EXPECT_EQ(client.shown.back(), ShownIndex(picture));
        EXPECT_LT(MeanDifference(picture, QPoint(0, 0), client.shown.back(), 176, 144), 4.0);
        client.Stop();
    }
    EXPECT_EQ(0, notify.failures);
}

// A server set to another size or to other coding tools while a page plays
// sends new stream headers with its next key frame: the client sets its
// decoder up again from them, and every picture shows, at the new size.
TEST_F(KelmothFixture, NewStreamHeadersInTheMiddleOfAStreamSetTheDecoderUpAgain)
{
    sim::Mpeg4StreamShape quarterPel;
    quarterPel.quarterPel = true;
    struct Case {
        const char* what;
        int width, height;
        sim::Mpeg4StreamShape shape;
    } cases[] = {
        { "another size", 128, 96, {} },
        { "quarter-pel motion", 176, 144, quarterPel },
        { "another size and an odd one", 161, 121, quarterPel },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->Stop();
        // The old stream has put out every picture it was given by then.
        server->stream.changeAtFrame = 9;
        server->stream.changedWidth = c.width;
        server->stream.changedHeight = c.height;
        server->stream.changedShape = c.shape;
        server->stream.frameCount = 24;
        StartServer();
        video.DestroyWindow();
        MakeWindow(&video, c.width, c.height);
        CRecordingClient client(video.m_hWnd, notify.m_hWnd);
        ASSERT_EQ(0, Play(&client));
        ASSERT_TRUE(WaitProcessed(&client, 24));
        EXPECT_EQ(c.width, client.PictureWidth());
        EXPECT_EQ(c.height, client.PictureHeight());
        // Every picture in order, the last of the old stream too, up to the
        // reference held back.
        ASSERT_GE(client.shown.size(), 23u);
        for (size_t i = 0; i < client.shown.size(); ++i)
            ASSERT_EQ(int(i), client.shown[i]) << "picture " << i;
        const QImage picture = *video.GetSurface();
        Keep(picture, "tessaly_new_headers.png");
        EXPECT_LT(MeanDifference(picture, QPoint(0, 0), client.shown.back(), c.width, c.height), 4.0);
        client.Stop();
    }
    EXPECT_EQ(0, notify.failures);
}

// A stream the client will not show is reported once, as a broken
// connection is, and reception ends; nothing is decoded or drawn.
TEST_F(KelmothFixture, StreamsThatCannotPlayAreReportedToTheHost)
{
    // The start of an H.263 picture: its start code, a time reference, the
    // QCIF format, an intra picture.
    const std::vector<uint8_t> h263
        = { 0x00, 0x00, 0x80, 0x02, 0x08, 0x0C, 0x1C, 0x22, 0x31, 0x40, 0x55, 0x66 };
    struct Case {
        const char* what;
        std::function<void(sim::KelmothServer&)> set;
    } cases[] = {
        { "key frames without stream headers", [](auto& s) { s.faults.headerlessKeyFrames = 1000; } },
        { "key frames with noise for headers", [](auto& s) { s.faults.garbledHeaderKeyFrames = 1000; } },
        { "an H.263 stream (short headers)",
            [&](auto& s) {
                s.stream.frameCount = 1;
                s.faults.replacedFrames[0] = { 0, h263 };
            } },
        { "wider than 1920",
            [](auto& s) {
                s.faults.announcedWidth = 1921;
                s.faults.announcedHeight = 1088;
            } },
        { "higher than 1088",
            [](auto& s) {
                s.faults.announcedWidth = 1920;
                s.faults.announcedHeight = 1089;
            } },
        { "4096 x 4096", [](auto& s) { s.faults.announcedWidth = s.faults.announcedHeight = 4096; } },
        // xvidcore has no data partitioning: it would show garbage.
        { "data partitioned (ffmpeg's encoder)",
            [](auto& s) {
                std::ifstream file(
                    suite::SourceDir() + "/tests/data/mpeg4/lavc-data-partitioned.m4v", std::ios::binary);
                s.stream.recorded = sim::SplitElementaryStream({ std::istreambuf_iterator<char>(file), {} });
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->Stop();
        server->faults = sim::KelmothFaults {};
        server->stream.keyInterval = 2;
        server->stream.frameCount = 40;
        c.set(*server);
        StartServer();
        notify.failures = 0;
        auto client = NewClient();
        ASSERT_EQ(0, Play(client.get()));
        ASSERT_TRUE(PumpUntil([&] { return notify.failures > 0; }));
        PumpUntil([] { return false; }, 100);
        EXPECT_EQ(1, notify.failures);
        EXPECT_FALSE(client->IsDecoderReady());
        EXPECT_EQ(0, client->FramesProcessed());
        EXPECT_EQ(1, client->Stop());
        EXPECT_EQ(1, notify.failures);
    }
}

// The stream headers of the first frame of a 176 x 144 stream.
std::vector<uint8_t> SimulatorHeaders()
{
    sim::Mpeg4PatternStream stream(176, 144);
    sim::Mpeg4Frame frame;
    EXPECT_TRUE(stream.Next(&frame));
    const size_t length = tessaly::StreamHeadersLength(frame.data.data(), frame.data.size());
    EXPECT_GT(length, 0u);
    return { frame.data.begin(), frame.data.begin() + std::ptrdiff_t(length) };
}

// The size the simulator writes into a stream header is the size the
// client reads from it, for every size a header can hold.
TEST(Mpeg4Headers, TheClientReadsThePictureSizeTheEncoderWrote)
{
    const std::vector<uint8_t> original = SimulatorHeaders();
    ASSERT_FALSE(original.empty());
    const size_t length = original.size();
    size_t layer = 0;
    while (layer + 4 < length && !(original[layer + 2] == 1 && (original[layer + 3] & 0xF0) == 0x20))
        ++layer;
    for (auto [width, height] :
        { std::pair { 176, 144 }, { 360, 243 }, { 1, 1 }, { 1920, 1088 }, { 8191, 8191 } }) {
        std::vector<uint8_t> headers = original;
        ASSERT_TRUE(sim::WriteVolPictureSize(headers.data(), headers.size(), width, height));
        int w = 0, h = 0;
        ASSERT_TRUE(tessaly::ReadVolPictureSize(headers.data(), headers.size(), &w, &h));
        EXPECT_EQ(width, w);
        EXPECT_EQ(height, h);
        // Cut short before its size, the header holds none.
        EXPECT_FALSE(tessaly::ReadVolPictureSize(headers.data(), layer + 8, &w, &h));
    }
}

// Headers with a second layer header behind the first (whose size alone
// is checked) hold two: the client refuses them rather than hand the
// decoder a size nobody checked.
TEST(Mpeg4Headers, ASecondLayerHeaderIsCounted)
{
    std::vector<uint8_t> headers = SimulatorHeaders();
    ASSERT_FALSE(headers.empty());
    EXPECT_EQ(1u, tessaly::VideoObjectLayerCount(headers.data(), headers.size()));
    std::vector<uint8_t> twice = headers;
    ASSERT_TRUE(sim::WriteVolPictureSize(headers.data(), headers.size(), 8191, 8191));
    twice.insert(twice.end(), headers.begin(), headers.end());
    EXPECT_EQ(2u, tessaly::VideoObjectLayerCount(twice.data(), twice.size()));
    EXPECT_EQ(0u, tessaly::VideoObjectLayerCount(twice.data(), 3));
}

} // namespace
