// The viewer client against streams shaped as cameras shape them: a client
// that joins a running stream of open groups of pictures.
#include "KelmothFixture.h"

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

// One encoder feeds every client of a camera: a client that comes in the
// middle of a group of pictures starts at the next key frame, whose first
// B-VOPs refer to a picture it never had. From there on every picture
// shows, the B pictures too.
TEST_F(KelmothFixture, JoiningARunningStreamShowsEveryPictureFromTheNextKeyFrameOn)
{
    for (bool packed : { false }) {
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

} // namespace
