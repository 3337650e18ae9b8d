// The DVR live client against the simulated DVR's stream role on loopback.
#include "messages/WindowMessages.h"
#include "sim/DvrStreamServer.h"
#include "sim/RecorderStreams.h"
#include "stream/ferrock/DVrOnNetCtrl.h"
#include "tests/stream/FerrockOwner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace ferrock;

namespace
{

// Loopback address for every server here; each Start is given port 0 and the port in use is read
// back through Port().
constexpr char kHost[] = "127.0.0.1";

// The value-initialised struct leaves the unused tail of each buffer zero; the refusal test passes
// "wrong" to get the 0xF301 status.
UserInfoParm Credentials(const char* password = "admin")
{
    UserInfoParm u {};
    std::strncpy(u.user, "admin", sizeof u.user);
    std::strncpy(u.password, password, sizeof u.password);
    return u;
}

class FerrockLiveTest : public ::testing::Test
{
protected:
    // Every test gets a fresh simulated DVR, and a failed start stops the test before any client
    // is made.
    void SetUp() override { ASSERT_TRUE(dvr.Start(kHost, 0)); }

    std::unique_ptr<CDVrOnNetCtrl> MakeClient()
    {
        tagMsgHandlerInfo info;
        // Clients post to the owner's message window, where FerrockOwner records each message for
        // the checks below.
        info.hWnd = owner.GetSafeHwnd();
        return std::make_unique<CDVrOnNetCtrl>(info);
    }

    // Logs in and waits for the one login acknowledgement.
    std::unique_ptr<CDVrOnNetCtrl> LoggedIn()
    {
        // EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
        // returning void; a failed login still returns the client.
        auto client = MakeClient();
        UserInfoParm user = Credentials();
        EXPECT_TRUE(client->Login(&user, kHost, dvr.Port()));
        EXPECT_TRUE(owner.WaitFor([&] { return owner.Count(WM_DVR_ACK, 0x2116) > 0; }));
        // Every frame is acknowledged as the viewer does.
        CDVrOnNetCtrl* acking = client.get();
        // The hook keeps a raw pointer, so every test clears onFrame before resetting the client,
        // or a late frame would call into a deleted object.
        owner.onFrame = [acking] { acking->ReqNextFrame(); };
        return client;
    }

    bool AddChannel(CDVrOnNetCtrl& client, int channel, uint16_t kind = kServiceLive)
    {
        tagServiceParm parm { 2, 2, 1, 0, 0x08000000, 0x08000000 };
        // The high byte holds the kind and the low byte the channel; the stop at the end of the
        // first test spells the same packing as 0x0203 for channel 3.
        tagServiceEntry entry { static_cast<uint16_t>(kind << 8 | channel), 0, &parm };
        // First field 0 adds, where the stop request below uses 1; one entry.
        tagReqServiceParm req { 0, 1, &entry };
        return client.AddService(&req);
    }

    // Until `n` video frames came.
    void TakeFrames(size_t n)
    {
        // Only video frames count, so audio and text frames in the stream do not end the wait
        // early.
        ASSERT_TRUE(owner.WaitFor([&] { return VideoFrames() >= n; }));
    }

    size_t VideoFrames() const
    {
        size_t count = 0;
        // Non-video kinds leave `video` null and add nothing.
        for (const ReceivedFrame& f : owner.frames)
            count += f.video != nullptr;
        return count;
    }

    // Four-by-two profile shared by most tests; its firmware is the newer one the first test
    // relies on.
    sim::DvrStreamServer dvr { sim::MakeProfile(4, 2) };
    FerrockOwner owner;
};

TEST_F(FerrockLiveTest, LoginStartChannelThreeFramesInOrderStop)
{
    auto client = LoggedIn();
    // The profile's firmware 1.7.22 is a newer server: the extended request
    // comes before the one acknowledgement.
    EXPECT_EQ(1u, owner.Count(WM_DVR_ACK, 0x2116));
    // The extended request is sent exactly once per login.
    EXPECT_EQ(1u, dvr.Requests(0x201A).size());
    EXPECT_TRUE(client->IsNewerServer());
    EXPECT_TRUE(client->IsExtended());

    ASSERT_TRUE(AddChannel(*client, 3));
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_DVR_ACK, 0x2113) > 0; }));
    TakeFrames(12);
    ASSERT_GE(owner.frames.size(), 12u);
    // Only the first 12 frames are checked, though more may arrive while waiting.
    for (size_t i = 0; i < 12; ++i) {
        const tagVIDEOFRAME& f = *owner.frames[i].video;
        EXPECT_EQ(0, owner.frames[i].kind);
        EXPECT_EQ(i, f.dwSubWord0) << "frames arrive in the order sent";
        EXPECT_EQ(3, f.bySub0) << "channel";
        // Whole seconds at 40 ms per frame: frame 11 gives 440 / 1000 = 0, so all twelve checked
        // frames carry time 0.
        EXPECT_EQ(i * 40 / 1000, f.dwTime);
        // Width in the low 16 bits, height in the high 16.
        EXPECT_EQ(360u | 243u << 16, f.dwPayloadWord) << "the picture's width and height";
        // Regenerates the bytes the server sent for frame i on channel 3, so the payload is
        // compared byte for byte.
        const sim::Bytes sent = sim::DvrStreamServer::VideoPayload({}, uint32_t(i), 3);
        ASSERT_EQ(sent.size(), f.dwLength);
        EXPECT_EQ(0, std::memcmp(f.payload, sent.data(), sent.size()));
    }

    // Channel 3 again, with no parameters; first field 1 marks the delete.
    tagServiceEntry entry { 0x0203, 0, nullptr };
    tagReqServiceParm stop { 1, 1, &entry };
    EXPECT_TRUE(client->DeleteService(&stop));
    // Cleared before the reset so no frame handled later requests the next one from a deleted
    // client.
    owner.onFrame = nullptr;
    client.reset();
    // What the client sent last is read by the DVR in its own time.
    EXPECT_TRUE(owner.WaitFor([&] { return !dvr.Requests(0x2005).empty(); }));
    const auto log = dvr.Log();
    ASSERT_FALSE(log.empty());
    // The login request is the first thing the DVR logged.
    EXPECT_EQ(0x2016, log.front().id);
    EXPECT_EQ(1u, dvr.Requests(0x2015).size());
    EXPECT_EQ(0x2005, log.back().id) << "the logout is the last word";
    EXPECT_EQ(0u, owner.Count(WM_STREAM_ERROR));
}

// A recorder serves live video on the monitor port it reports and playback
// on its playback port; each camera has its frame rate (25 or 30 per second
// as its settings say) and pictures of its standard. (How fast the frames
// come is a figure of bench_ferrock.)
TEST_F(FerrockLiveTest, TheRecordersPortsAndFrameRatesFollowItsSettings)
{
    // Ports come from the stored settings; the factory values are checked before any change.
    sim::SettingsStore settings(sim::MakeProfile(4, 2));
    const sim::RecorderPorts factory = sim::ReportedPorts(settings);
    EXPECT_EQ(8105u, factory.playback);
    EXPECT_EQ(8001u, factory.monitor);
    EXPECT_EQ(7119u, factory.transparent);
    // Camera 2 on the 25-frame standard.
    sim::Bytes camera = settings.Stored(0x0404, 1);
    ASSERT_GE(camera.size(), 2u);
    // Setting bit 0x40 of the second byte of camera record 1 moves that camera, channel 2, to the
    // 25-frame standard; channel 1 stays at 30.
    camera[1] |= 0x40;
    settings.Store(0x0404, 1, camera);

    sim::RecorderStreams streams(settings);
    ASSERT_TRUE(streams.Start(kHost, true));
    const sim::RecorderPorts ports = sim::ReportedPorts(settings);
    EXPECT_EQ(streams.Live().Port(), ports.monitor);
    EXPECT_EQ(streams.Playback().Port(), ports.playback);
    // FramesPerSecond takes the 1-based channel.
    EXPECT_EQ(30, streams.Live().FramesPerSecond(1));
    EXPECT_EQ(25, streams.Live().FramesPerSecond(2));

    for (int channel : { 1, 2 }) {
        SCOPED_TRACE(channel);
        owner.frames.clear();
        auto client = MakeClient();
        UserInfoParm user = Credentials();
        ASSERT_TRUE(client->Login(&user, kHost, int(ports.monitor)));
        // IsLoggedIn rather than the acknowledgement count, because `posted` is not cleared
        // between passes and the first pass's acknowledgement would satisfy a count at once.
        ASSERT_TRUE(owner.WaitFor([&] { return client->IsLoggedIn(); }));
        CDVrOnNetCtrl* acking = client.get();
        owner.onFrame = [acking] { acking->ReqNextFrame(); };
        ASSERT_TRUE(AddChannel(*client, channel));
        TakeFrames(12);
        // Only channel 1, still at 30 frames, carries the NTSC flag.
        EXPECT_EQ(channel == 1, owner.frames.back().video->bNtsc != 0) << "the picture's standard";
        owner.onFrame = nullptr;
        client.reset();
        // Handles messages still queued from the deleted client before the next pass.
        PumpWaitingMessages();
    }
    // The Playback log holding no login shows both passes logged in at the monitor port.
    EXPECT_TRUE(streams.Playback().Requests(0x2016).empty()) << "live logins go to the monitor port";
}

TEST_F(FerrockLiveTest, OlderFirmwareGetsNoExtendedRequest)
{
    sim::DeviceProfile profile = sim::MakeProfile(4, 2);
    // Lowering the version on this second server is enough to stop the extended request.
    profile.version2 = "2.3.21";
    sim::DvrStreamServer older(profile);
    ASSERT_TRUE(older.Start(kHost, 0));
    auto client = MakeClient();
    UserInfoParm user = Credentials();
    ASSERT_TRUE(client->Login(&user, kHost, older.Port()));
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_DVR_ACK, 0x2116) > 0; }));
    EXPECT_TRUE(older.Requests(0x201A).empty());
    EXPECT_FALSE(client->IsNewerServer());

    struct Case {
        const char* version;
        bool newer;
    } cases[] = { { "2.3.21", false }, { "2.3.22", true }, { "1.8.0", true }, { "3.0.0", true },
        { "1.7.21", false }, { "0.9.99", false }, { "", false } };
    for (const Case& c : cases)
        EXPECT_EQ(c.newer, IsNewerDvrVersion(c.version)) << c.version;
}

TEST_F(FerrockLiveTest, ResolutionCodesAndFlagsComeFromThePicture)
{
    auto client = LoggedIn();
    ASSERT_TRUE(AddChannel(*client, 1));
    for (int code = 0; code <= 4; ++code) {
        sim::DvrPicture picture;
        picture.resolution = code;
        // NTSC is off only for code 2, rotation is on only for code 1, and PTZ is on for all but
        // code 4.
        picture.ntsc = code != 2;
        picture.rotated = code == 1;
        picture.ptz = code != 4;
        dvr.SetPicture(picture);
        owner.frames.clear();
        // A frame may have been made before the change.
        TakeFrames(2);
        // The last of the two frames is the one sure to follow the change.
        const tagVIDEOFRAME& f = *owner.frames.back().video;
        EXPECT_EQ(code, f.byResolution);
        EXPECT_EQ(code != 2, f.bNtsc != 0) << code;
        EXPECT_EQ(code == 1, f.bRotate != 0) << code;
        // PTZ shows as both flag bits 22 and 23 set together.
        EXPECT_EQ(code != 4, f.bFlagBit22 && f.bFlagBit23) << code;
    }
}

TEST_F(FerrockLiveTest, AudioAndTextFramesComeWithTheirKinds)
{
    sim::DvrPicture picture;
    picture.withAudioAndText = true;
    dvr.SetPicture(picture);
    auto client = LoggedIn();
    ASSERT_TRUE(AddChannel(*client, 2));
    TakeFrames(3);
    // With kinds cycling video, 1, 2, the third video frame is the seventh frame overall.
    ASSERT_GE(owner.frames.size(), 7u);
    const int expected[] = { 0, 1, 2, 0, 1, 2, 0 };
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(expected[i], owner.frames[i].kind) << i;
    // frames[1] is a kind-1 frame, whose record length is 320.
    EXPECT_EQ(320u, owner.frames[1].etcLength);
}

TEST_F(FerrockLiveTest, ServiceRequestCarriesEveryEntry)
{
    auto client = LoggedIn();
    tagServiceParm a { 2, 2, 1, 0, 0x08000000, 0x08000000 };
    tagServiceParm b { 9, 8, 7, 6, 5, 4 };
    tagServiceEntry entries[2] = { { 0x0201, 99, &a }, { 0x0D04, 99, &b } };
    tagReqServiceParm req { 0, 2, entries };
    ASSERT_TRUE(client->AddService(&req));
    ASSERT_TRUE(owner.WaitFor([&] { return !dvr.Requests(0x2013).empty(); }));
    // The body opens with 0,0,0,2, ending in the entry count; each entry then has its 2-byte id, a
    // 2-byte length of 12, four one-byte fields and two 4-byte big-endian fields (0x08000000 gives
    // 8,0,0,0). The entries' second field, 99, is not sent.
    const sim::Bytes expected = { 0, 0, 0, 2, 0x02, 0x01, 0, 12, 2, 2, 1, 0, 8, 0, 0, 0, 8, 0, 0, 0, 0x0D,
        0x04, 0, 12, 9, 8, 7, 6, 0, 0, 0, 5, 0, 0, 0, 4 };
    EXPECT_EQ(expected, dvr.Requests(0x2013).front().body);
}

TEST_F(FerrockLiveTest, RequestsWaitForTheirState)
{
    auto client = MakeClient();
    tagServiceEntry entry { 0x0201, 0, nullptr };
    tagReqServiceParm req { 1, 1, &entry };
    EXPECT_FALSE(client->AddService(&req)) << "not connected";
    EXPECT_FALSE(client->ReqNextFrame());
    // The login's answer comes late, so that the client is connected and not
    // yet logged in for a while.
    sim::Fault late;
    // Holding the login answer for 500 ms opens the window where the client is connected but not
    // yet logged in.
    late.delayMs = 500;
    dvr.SetFault(0x2016, late);
    UserInfoParm user = Credentials();
    ASSERT_TRUE(client->Login(&user, kHost, dvr.Port()));
    ASSERT_TRUE(owner.WaitFor([&] { return client->IsConnected(); }));
    EXPECT_FALSE(client->AddService(&req)) << "connected, the login not yet answered";
    EXPECT_FALSE(client->GetTimezone());
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_DVR_ACK, 0x2116) > 0; }));
    EXPECT_TRUE(client->GetTimezone());
    // The relayed value comes back as lParam of the 0x2108 acknowledgement, checked below.
    EXPECT_TRUE(client->RelayService(0x0105));
    ASSERT_TRUE(
        owner.WaitFor([&] { return owner.Count(WM_DVR_ACK, 0x2119) && owner.Count(WM_DVR_ACK, 0x2108); }));
    for (const PostedMessage& m : owner.posted) {
        if (m.message == WM_DVR_ACK && m.wParam == 0x2108) {
            EXPECT_EQ(0x0105, m.lParam);
        }
    }
}

// Faults of the DVR, each refused as the client decides.
TEST_F(FerrockLiveTest, RefusedLoginIsReportedWithTheDvrsStatus)
{
    auto client = MakeClient();
    UserInfoParm user = Credentials("wrong");
    ASSERT_TRUE(client->Login(&user, kHost, dvr.Port()));
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_STREAM_ERROR) > 0; }));
    // The DVR's status is the error's wParam, and no acknowledgement is posted.
    EXPECT_EQ(1u, owner.Count(WM_STREAM_ERROR, 0xF301));
    EXPECT_EQ(0u, owner.Count(WM_DVR_ACK));
    EXPECT_FALSE(client->IsLoggedIn());
}

TEST_F(FerrockLiveTest, NoDvrListeningIsAConnectFailure)
{
    // The port is kept before Stop, so the client dials a port where nothing listens.
    const uint16_t port = dvr.Port();
    dvr.Stop();
    auto client = MakeClient();
    UserInfoParm user = Credentials();
    ASSERT_TRUE(client->Login(&user, kHost, port));
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_STREAM_ERROR) > 0; }));
    EXPECT_EQ(1u, owner.Count(WM_STREAM_ERROR, 0xF401));
}

TEST_F(FerrockLiveTest, FrameLongerThanTheBufferEndsTheConnection)
{
    sim::Fault oversized;
    // Announces 0x30000 bytes for the frame, more than the client's buffer.
    oversized.announcedLength = 0x30000;
    dvr.SetFault(0x2203, oversized);
    auto client = LoggedIn();
    ASSERT_TRUE(AddChannel(*client, 1));
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_STREAM_ERROR) > 0; }));
    EXPECT_EQ(1u, owner.Count(WM_STREAM_ERROR, 0xF403));
    EXPECT_FALSE(client->IsConnected());
    // The connection ends before any frame is handed over.
    EXPECT_TRUE(owner.frames.empty());
}

// Whatever a recorder sends midway (frames that claim more than they
// carry, frames that crawl in), the client holds no more of the stream than
// its room while it waits for whole messages.
TEST_F(FerrockLiveTest, WhatTheClientHoldsStaysWithinItsRoom)
{
    const struct {
        const char* what;
        sim::Fault fault;
    } cases[] = {
        { "lying lengths", { .announcedLength = kReceiveRoom - 16, .after = 3 } },
        { "a crawling frame", { .trickleMs = 5, .after = 3 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dvr.SetFault(0x2203, c.fault);
        auto client = LoggedIn();
        ASSERT_TRUE(AddChannel(*client, 1));
        TakeFrames(3);
        const uint32_t sent = dvr.FramesSent();
        // Waits until the DVR has sent beyond that point and the client holds part of a message.
        ASSERT_TRUE(owner.WaitFor([&] { return dvr.FramesSent() > sent && client->MostHeld() > 0; }));
        // A predicate that never holds turns the pump into a plain 300 ms wait.
        PumpMessagesUntil([] { return false; }, 300);
        EXPECT_LE(client->MostHeld(), kReceiveRoom);
        owner.onFrame = nullptr;
        client.reset();
        owner.frames.clear();
        // Clearing `posted` matters for the next pass: LoggedIn's wait counts acknowledgements and
        // would otherwise pass on the old one.
        owner.posted.clear();
        dvr.ClearFaults();
    }
}

TEST_F(FerrockLiveTest, FramesSplitAcrossReadsAreReassembled)
{
    sim::Fault split;
    // Each message arrives in pieces of 3, 5, 17 and 40 bytes.
    split.pieces = { 3, 5, 17, 40 };
    dvr.SetFault(0x2203, split);
    auto client = LoggedIn();
    ASSERT_TRUE(AddChannel(*client, 1));
    TakeFrames(3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(i, owner.frames[i].video->dwSubWord0);
    EXPECT_EQ(0u, owner.Count(WM_STREAM_ERROR));
}

TEST_F(FerrockLiveTest, ConnectionCutByTheDvrIsReportedOnce)
{
    sim::Fault cut;
    cut.cutAfter = 4;
    // Attached to the service request, so the DVR cuts the connection right after the channel is
    // added.
    dvr.SetFault(0x2013, cut);
    auto client = LoggedIn();
    ASSERT_TRUE(AddChannel(*client, 1));
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_STREAM_ERROR) > 0; }));
    // A further 100 ms gives a second report the time to show.
    PumpMessagesUntil([] { return false; }, 100);
    EXPECT_EQ(1u, owner.Count(WM_STREAM_ERROR));
    EXPECT_EQ(1u, owner.Count(WM_STREAM_ERROR, 0xF402));
    EXPECT_FALSE(client->IsConnected());
}

TEST_F(FerrockLiveTest, RepliesOutsideTheTableAreErrorsOnlyWithAStatus)
{
    auto client = LoggedIn();
    // The keepalive's reply is no reply the client knows.
    client->SendMessage(WM_TIMER, kKeepAliveTimer);
    ASSERT_TRUE(owner.WaitFor([&] { return !dvr.Requests(0x2017).empty(); }));
    PumpMessagesUntil([] { return false; }, 100);
    EXPECT_EQ(0u, owner.Count(WM_STREAM_ERROR));

    sim::Fault refused;
    refused.status = 0xF309;
    // The same unknown reply, now with a status, becomes an error carrying that status.
    dvr.SetFault(0x2017, refused);
    client->SendMessage(WM_TIMER, kKeepAliveTimer);
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_STREAM_ERROR) > 0; }));
    EXPECT_EQ(1u, owner.Count(WM_STREAM_ERROR, 0xF309));
}

TEST_F(FerrockLiveTest, FramesGoToTheCallbackOnTheConnectionThread)
{
    struct Seen {
        // Atomic because the callback runs on the connection thread while the test thread reads
        // the count.
        std::atomic<int> frames { 0 };
        CDVrOnNetCtrl* client = nullptr;
    } seen;
    tagMsgHandlerInfo info;
    info.hWnd = owner.GetSafeHwnd();
    info.lUserData = reinterpret_cast<LPARAM>(&seen);
    info.pfnCallback = [](LPARAM user, uint16_t kind, void* frame) {
        auto* s = reinterpret_cast<Seen*>(user);
        if (frame)
            ++s->frames;
        // Frames handed to a callback are its to free, then it requests the next as the owner's
        // hook does elsewhere.
        FreeStreamFrame(kind, frame);
        s->client->ReqNextFrame();
    };
    CDVrOnNetCtrl client(info);
    // Set before Login, so no frame can reach the callback while the pointer is still null.
    seen.client = &client;
    UserInfoParm user = Credentials();
    ASSERT_TRUE(client.Login(&user, kHost, dvr.Port()));
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_DVR_ACK, 0x2116) > 0; }));
    ASSERT_TRUE(AddChannel(client, 5));
    ASSERT_TRUE(owner.WaitFor([&] { return seen.frames >= 5; }));
    EXPECT_EQ(0u, owner.Count(WM_STREAM_FRAME)) << "frames with a callback are not posted";
}

} // namespace
