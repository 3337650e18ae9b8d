// The viewer client against a server that misbehaves: hostile and broken
// frames are dropped without a read past the body, broken VOPs lead to a
// resync, a bad stream header waits for the next key frame, and a broken
// connection is reported once.
#include "KelmothFixture.h"

#include <string>
#include <vector>

namespace
{

using tessaly::CKelmothClient;

TEST_F(KelmothFixture, FramesWhoseFieldsLeaveTheBodyAreDropped)
{
    server->stream.frameCount = 30;
    server->stream.areaOffset = 0;
    server->stream.skippedWords = 3;
    server->faults.badFieldFrames = { 3, 7, 20 };
    StartServer();
    auto client = NewClient();
    ASSERT_EQ(0, Play(client.get()));
    ASSERT_TRUE(PumpUntil([&] { return server->FramesSent() >= 27; }));
    ASSERT_TRUE(WaitProcessed(client.get(), 27));
    // The next key frame puts the picture right again.
    const QImage picture = *video.GetSurface();
    const int shown = ShownIndex(picture);
    EXPECT_GE(shown, 25);
    EXPECT_LT(MeanDifference(picture, QPoint(0, 0), shown, 176, 144), 4.0);
    EXPECT_EQ(27, client->FramesProcessed());
    EXPECT_EQ(0, notify.failures);
}

TEST_F(KelmothFixture, PlayingGoesOnAfterDroppedAndSpoiledFrames)
{
    server->stream.frameCount = 40;
    server->faults.dropFrames = { 4 };
    server->faults.spoiledFrames = { 14, 15 };
    StartServer();
    auto client = NewClient();
    ASSERT_EQ(0, Play(client.get()));
    ASSERT_TRUE(PumpUntil([&] { return server->FramesSent() >= 39; }));
    // Whatever the spoiled VOPs did to the decoder, the stream is whole
    // again after the key frame at 36.
    ASSERT_TRUE(PumpUntil([&] {
        const QImage picture = *video.GetSurface();
        return ShownIndex(picture) >= 37;
    }));
    const QImage picture = *video.GetSurface();
    Keep(picture, "tessaly_after_resync.png");
    EXPECT_LT(MeanDifference(picture, QPoint(0, 0), ShownIndex(picture), 176, 144), 4.0);
    EXPECT_EQ(0, notify.failures);
}

TEST_F(KelmothFixture, LeadingBFramesAreDroppedUntilAFirstFrame)
{
    server->stream.frameCount = 6;
    server->faults.leadingBFrames = 3;
    StartServer();
    auto client = NewClient();
    ASSERT_EQ(0, Play(client.get()));
    ASSERT_TRUE(PumpUntil([&] { return server->FramesSent() >= 9; }));
    ASSERT_TRUE(WaitProcessed(client.get(), 6));
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(6, client->FramesProcessed());
    EXPECT_EQ(4, ShownIndex(*video.GetSurface()));
}

TEST_F(KelmothFixture, ABadStreamHeaderWaitsForTheNextKeyFrame)
{
    // The first key frame comes without headers, the second with noise for
    // them; the third sets the decoder up.
    std::vector<int> keys;
    sim::Mpeg4PatternStream stream(176, 144);
    sim::Mpeg4Frame frame;
    for (int i = 0; i < 40 && stream.Next(&frame); ++i)
        if (frame.vopType == 0)
            keys.push_back(i);
    ASSERT_GE(keys.size(), 3u);
    const int frames = keys[2] + 5;
    server->stream.frameCount = frames;
    server->faults.headerlessKeyFrames = 1;
    server->faults.garbledHeaderKeyFrames = 1;
    StartServer();
    auto client = NewClient();
    ASSERT_EQ(0, Play(client.get()));
    ASSERT_TRUE(PumpUntil([&] { return server->FramesSent() >= frames; }));
    ASSERT_TRUE(WaitProcessed(client.get(), 5));
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(client->IsDecoderReady());
    EXPECT_EQ(5, client->FramesProcessed());
    EXPECT_GE(ShownIndex(*video.GetSurface()), keys[2]);
}

std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST_F(KelmothFixture, StreamHeadersOfAnotherSizeAmongAVopsBytesAreRefused)
{
    // Two key frames (found by fuzzing): the first's stream headers give a
    // 3 x 1304 picture, and its VOP's bytes carry headers of a 5352 x 3869
    // one, which the decoder once took up; the second's VOP was then written
    // at the new size into the buffer of the first (a write far past it).
    // The frames are refused (the first's size is beyond what the client
    // shows, and a VOP ends at the next start code, so headers behind it
    // never reach the decoder), and the stream's next key frame sets the
    // decoder up at its own size.
    server->faults.replacedFrames[0] = { 0,
        FromHex(
            "000001b0f4000001b50900000100000001200886841808000c518f6710000001b25876694430303639000001b3002700"
            "0001b6106071823db7f1b6dfc6db3b6ddfc6db605c11838503e0401e0f81d82194183307c08074435340ce07c0804421"
            "849a2ec7bf00000120008660188c000000000000000000b6f53a0f1d01e83cfb20f9f0f53a0f1d01e83c7ffb20f9df81"
            "00000060f00000040074435340ce07c0804421849a2ec7bf3c7ffb20f9f01198062351a5369ab3001027000001b61060"
            "82c0804421849a2ec7bf51a5369ab3") };
    server->faults.replacedFrames[1] = { 0, FromHex("000001b6106071824421849a2ec7bf") };
    int nextKey = -1;
    sim::Mpeg4PatternStream stream(176, 144);
    sim::Mpeg4Frame frame;
    for (int i = 0; i < 40 && stream.Next(&frame) && nextKey < 0; ++i)
        if (frame.vopType == 0 && i > 1)
            nextKey = i;
    ASSERT_GT(nextKey, 1);
    server->stream.frameCount = nextKey + 4;
    StartServer();
    auto client = NewClient();
    ASSERT_EQ(0, Play(client.get()));
    ASSERT_TRUE(PumpUntil([&] { return server->FramesSent() >= nextKey + 4; }));
    // Counted from the new set-up: the frames before it are dropped.
    ASSERT_TRUE(WaitProcessed(client.get(), 4));
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(4, client->FramesProcessed());
    const QImage picture = *video.GetSurface();
    Keep(picture, "tessaly_after_resized_headers.png");
    const int shown = ShownIndex(picture);
    EXPECT_GE(shown, nextKey);
    EXPECT_LT(shown, nextKey + 4);
    EXPECT_LT(MeanDifference(picture, QPoint(0, 0), shown, 176, 144), 4.0);
    EXPECT_TRUE(client->IsDecoderReady());
    EXPECT_EQ(0, notify.failures);
}

TEST_F(KelmothFixture, ABrokenConnectionIsReportedOnce)
{
    struct Case {
        const char* what;
        std::function<void(sim::KelmothFaults&)> fault;
    } cases[] = {
        { "frame cut short", [](auto& f) { f.cutFrame = 5; } },
        { "connection closed", [](auto& f) { f.closeAfterFrames = 5; } },
        { "length above the limit", [](auto& f) { f.hostileLengthFrame = 5; } },
        { "length near 4 GiB",
            [](auto& f) {
                f.hostileLengthFrame = 5;
                f.hostileLength = 0xFFFFFFF8u;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->Stop();
        server->faults = sim::KelmothFaults {};
        c.fault(server->faults);
        StartServer();
        notify.failures = 0;
        auto client = NewClient();
        ASSERT_EQ(0, Play(client.get()));
        ASSERT_TRUE(PumpUntil([&] { return notify.failures > 0; }));
        PumpUntil([] { return false; }, 100);
        EXPECT_EQ(1, notify.failures);
        EXPECT_EQ(5, client->FramesProcessed());
        // The receive thread waits for Stop; the stop reports no second failure.
        EXPECT_EQ(1, client->Stop());
        EXPECT_EQ(1, notify.failures);
    }
}

TEST_F(KelmothFixture, StopWhileReceivingReportsNothing)
{
    StartServer(); // an endless stream
    for (int round = 0; round < 3; ++round) {
        auto client = NewClient();
        ASSERT_EQ(0, Play(client.get()));
        ASSERT_TRUE(WaitProcessed(client.get(), 3 + round));
        EXPECT_EQ(1, client->Stop());
        // Stopped and played again, the same client plays on.
        ASSERT_EQ(0, Play(client.get()));
        ASSERT_TRUE(WaitProcessed(client.get(), 2));
        client.reset(); // the destructor ends a playing client too
        PumpUntil([] { return false; }, 50);
    }
    EXPECT_EQ(0, notify.failures);
}

TEST_F(KelmothFixture, ASilentServerKeepsThePicture)
{
    server->stream.frameCount = 4;
    server->faults.silenceAfterFrames = 4;
    StartServer();
    auto client = NewClient();
    ASSERT_EQ(0, Play(client.get()));
    ASSERT_TRUE(WaitProcessed(client.get(), 4));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(2, ShownIndex(*video.GetSurface()));
    EXPECT_EQ(0, notify.failures);
    EXPECT_EQ(1, client->Stop());
}

TEST_F(KelmothFixture, KeepalivesBetweenFramesAreIgnored)
{
    server->stream.frameCount = 4;
    StartServer();
    auto client = NewClient();
    ASSERT_EQ(0, Play(client.get()));
    ASSERT_TRUE(PumpUntil([&] { return server->KeepalivesSent() >= 3 && client->FramesProcessed() >= 4; }));
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(4, client->FramesProcessed());
    EXPECT_EQ(0, notify.failures);
}

} // namespace
