// The DVR playback client against the simulated DVR's recorded span: login,
// the information requests, and play, seek, pause and stop.
#include "messages/WindowMessages.h"
#include "sim/DvrStreamServer.h"
#include "sim/TcpService.h"
#include "sim/WireBody.h"
#include "stream/ferrock/DVrPBNetCtrl.h"
#include "tests/stream/FerrockOwner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>

using namespace ferrock;

namespace
{

constexpr char kHost[] = "127.0.0.1";

enum Command : uint32_t { kPlay = 1, kPause = 2, kStop = 3, kSeek = 4 };

// A DVR that sends what the test gives it as soon as the client connects,
// asked or not, and then holds the connection until the client ends it.
class HostilePeer : public sim::TcpService
{
public:
    explicit HostilePeer(sim::Bytes bytes)
        : m_bytes(std::move(bytes))
    {
    }
    ~HostilePeer() override { Stop(); }

protected:
    void Serve(int fd) override
    {
        // Its sends wait for room as long as the client does not read, and
        // end at a stop.
        size_t sent = 0;
        while (sent < m_bytes.size()) {
            const ssize_t n
                = ::send(fd, m_bytes.data() + sent, m_bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                sent += size_t(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return;
            pollfd wait[2] = { { fd, POLLOUT, 0 }, { StopFd(), POLLIN, 0 } };
            if ((::poll(wait, 2, -1) < 0 && errno != EINTR) || wait[1].revents)
                return;
        }
        char sink[4096];
        while (sim::WaitReadable(fd, StopFd()) && ::recv(fd, sink, sizeof sink, 0) > 0) { }
    }

private:
    sim::Bytes m_bytes;
};

// One frame message of `count` video frames with no payload: 20 bytes on
// the wire each, a record of 128 KB each once parsed.
sim::Bytes ManySmallFrames(uint16_t count)
{
    constexpr uint16_t kInfo = 0x0001; // video, its tag
    sim::Body body;
    body.U16(kInfo).U16(count).U32(0);
    for (uint32_t i = 0; i < count; ++i)
        body.U16(kInfo).U8(0).U8(0).U32(i).U32(0).U32(i * 200).U32(0);
    sim::Bytes message = sim::MessageHeader(0x2203, 0, uint32_t(body.bytes.size()));
    message.insert(message.end(), body.bytes.begin(), body.bytes.end());
    return message;
}

// Frame messages that carry a status alone, back to back; the statuses run
// 0xF000, 0xF001, ... so that their order shows.
sim::Bytes StatusesAlone(uint32_t count)
{
    sim::Bytes messages;
    for (uint32_t i = 0; i < count; ++i) {
        const sim::Bytes header = sim::MessageHeader(0x2203, uint16_t(0xF000 + i % 0x100), 0);
        messages.insert(messages.end(), header.begin(), header.end());
    }
    return messages;
}

// Until `done` holds while this thread takes none of its messages: an
// owner busy with something else.
bool BusyUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The bound of messages that wait for the owner of a stream client.
constexpr int kOwnerBacklog = 8;

class FerrockPlaybackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dvr.Start(kHost, 0));
        tagMsgHandlerInfo info;
        info.hWnd = owner.GetSafeHwnd();
        client = std::make_unique<CDVrPBNetCtrl>(info);
    }

    void LogIn(const sim::DvrStreamServer& at)
    {
        UserInfoParm user {};
        std::strcpy(user.user, "admin");
        std::strcpy(user.password, "admin");
        ASSERT_TRUE(client->Login(&user, kHost, at.Port()));
        ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_PB_LOGIN) > 0; }));
    }
    void LogIn() { LogIn(dvr); }

    // Sends one control and waits for its acknowledgement.
    void Control(uint32_t command, uint32_t position = 0)
    {
        const size_t acks = owner.Count(WM_DVR_ACK, 0x4110);
        tagPBCtrlParm parm { { command, 2, position, 0, 0, 0 }, 0, nullptr };
        client->PBPlayCtrl(&parm);
        ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_DVR_ACK, 0x4110) > acks; }));
    }

    size_t FramesAfterAWhile()
    {
        const size_t before = owner.frames.size();
        PumpMessagesUntil([] { return false; }, 150);
        return owner.frames.size() - before;
    }

    sim::DvrStreamServer dvr { sim::MakeProfile(4, 2) };
    FerrockOwner owner;
    std::unique_ptr<CDVrPBNetCtrl> client;
};

TEST_F(FerrockPlaybackTest, OpenPlaySeekPauseStop)
{
    LogIn();
    const PostedMessage login = owner.posted.front();
    EXPECT_EQ(WPARAM(3600), login.wParam) << "zone";
    EXPECT_EQ(1, login.lParam) << "daylight saving";

    Control(kPlay);
    ASSERT_TRUE(owner.WaitFor([&] { return owner.frames.size() >= 5; }));
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(i, owner.frames[i].video->dwSubWord0) << "played from the start of the recording";

    Control(kSeek, 30);
    owner.frames.clear();
    ASSERT_TRUE(owner.WaitFor([&] { return owner.frames.size() >= 4; }));
    // A frame may have been on its way before the seek.
    const tagVIDEOFRAME& after = *owner.frames.back().video;
    EXPECT_GE(after.dwTime, 30u);
    EXPECT_GE(after.dwSubWord0, 30u * dvr.Recording().framesPerSecond);

    Control(kPause);
    FramesAfterAWhile();
    EXPECT_EQ(0u, FramesAfterAWhile()) << "nothing while paused";
    const uint32_t pausedAt = owner.frames.back().video->dwSubWord0;
    const size_t mark = owner.frames.size();
    Control(kPlay);
    ASSERT_TRUE(owner.WaitFor([&] { return owner.frames.size() > mark; }));
    EXPECT_EQ(pausedAt + 1, owner.frames[mark].video->dwSubWord0) << "play goes on where it paused";

    Control(kStop);
    FramesAfterAWhile();
    EXPECT_EQ(0u, FramesAfterAWhile());
    EXPECT_EQ(0u, owner.Count(WM_STREAM_ERROR));
}

// A DVR that sends frames back to back to an owner that does not keep up:
// the client stops reading while the owner is behind, so what waits for the
// owner stays bounded, and the frames come on in order once it catches up.
TEST_F(FerrockPlaybackTest, AFloodWaitsForTheOwnerInsteadOfPilingUp)
{
    sim::DvrStreamServer flood { sim::MakeProfile(4, 2) };
    flood.SetPacing(sim::DvrPacing::Flood);
    ASSERT_TRUE(flood.Start(kHost, 0));
    LogIn(flood);
    Control(kPlay);
    // The owner's thread draws nothing now: either the DVR finds the client
    // not reading, or frames pile up for the owner.
    const HWND hOwner = owner.GetSafeHwnd();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (flood.FloodStalls() == 0 && GetWaitingPostCount(hOwner) < 100
        && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(flood.FloodStalls(), 0u) << "the client read on while its owner was behind";
    EXPECT_LE(GetWaitingPostCount(hOwner), 8) << "frames waiting for the owner";

    owner.frames.clear();
    ASSERT_TRUE(owner.WaitFor([&] { return owner.frames.size() >= 40; }));
    const uint32_t recorded = flood.Recording().seconds * flood.Recording().framesPerSecond;
    for (size_t i = 1; i < owner.frames.size(); ++i)
        ASSERT_EQ((owner.frames[i - 1].video->dwSubWord0 + 1) % recorded, owner.frames[i].video->dwSubWord0)
            << "frame " << i << " follows the one before";
    client.reset();
}

// One message of a DVR can hold thousands of small frames, each a record
// of 128 KB once parsed. A client deleted while its owner is behind, in the
// middle of such a message, hands the owner none of the rest.
TEST_F(FerrockPlaybackTest, DeletedInTheMiddleOfAMessageItHandsOverNothingMore)
{
    HostilePeer peer(ManySmallFrames(1000));
    ASSERT_TRUE(peer.Start(kHost, 0));
    ASSERT_TRUE(client->Connect(kHost, peer.Port()));
    ASSERT_TRUE(owner.WaitFor([&] { return client->IsConnected(); }));
    const HWND hOwner = owner.GetSafeHwnd();
    ASSERT_TRUE(BusyUntil([&] { return GetWaitingPostCount(hOwner) >= kOwnerBacklog; }));
    client.reset();
    EXPECT_LE(GetWaitingPostCount(hOwner), kOwnerBacklog) << "frames handed over after the delete";
    PumpMessagesUntil([&] { return GetWaitingPostCount(hOwner) == 0; }, 10000);
    EXPECT_LE(owner.frames.size(), size_t(kOwnerBacklog));
}

// A status alone is a message to the owner as a frame is: a DVR that sends
// nothing else, back to back, to an owner that is busy a while, gets no
// further than the bound ahead of the owner, and every status arrives, in
// order.
TEST_F(FerrockPlaybackTest, StatusesAloneWaitForTheOwnerAsFramesDo)
{
    constexpr uint32_t kStatuses = 5000;
    HostilePeer peer(StatusesAlone(kStatuses));
    ASSERT_TRUE(peer.Start(kHost, 0));
    ASSERT_TRUE(client->Connect(kHost, peer.Port()));
    ASSERT_TRUE(owner.WaitFor([&] { return client->IsConnected(); }));
    const HWND hOwner = owner.GetSafeHwnd();
    ASSERT_TRUE(BusyUntil([&] { return GetWaitingPostCount(hOwner) >= kOwnerBacklog; }));

    int most = 0; // messages waiting for the owner as it handled each status
    owner.onFrame = [&] { most = std::max(most, GetWaitingPostCount(hOwner)); };
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_STREAM_FRAME) >= kStatuses; }, 60000));
    EXPECT_LE(most, kOwnerBacklog) << "statuses piled up for the owner";
    uint32_t i = 0;
    for (const PostedMessage& m : owner.posted) {
        if (m.message != WM_STREAM_FRAME)
            continue;
        ASSERT_EQ(m.wParam, WPARAM(0xF000 + i % 0x100)) << "status " << i;
        EXPECT_EQ(m.lParam, 0);
        ++i;
    }
    EXPECT_EQ(i, kStatuses);
}

TEST_F(FerrockPlaybackTest, SeekOutsideTheRecordingReportsItsRange)
{
    LogIn();
    tagPBCtrlParm parm { { kSeek, 2, 99, 0, 0, 0 }, 0, nullptr };
    client->PBPlayCtrl(&parm);
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_PB_RANGE) > 0; }));
    for (const PostedMessage& m : owner.posted) {
        if (m.message == WM_PB_RANGE) {
            EXPECT_EQ(dvr.Recording().start, uint32_t(m.lParam));
            EXPECT_EQ(dvr.Recording().start + dvr.Recording().seconds, uint32_t(m.wParam));
        }
    }
}

TEST_F(FerrockPlaybackTest, ControlDataIsPaddedToWholeWords)
{
    LogIn();
    const uint8_t data[5] = { 1, 2, 3, 4, 5 };
    tagPBCtrlParm parm { { 9, 8, 7, 6, 5, 4 }, 5, data };
    client->PBPlayCtrl(&parm);
    ASSERT_TRUE(owner.WaitFor([&] { return !dvr.Requests(0x4010).empty(); }));
    const sim::Bytes expected = { 0, 0, 0, 9, 0, 0, 0, 8, 0, 0, 0, 7, 0, 0, 0, 6, 0, 0, 0, 5, 0, 0, 0, 4, 0,
        0, 0, 8, 1, 2, 3, 4, 5, 0xFF, 0xFF, 0xFF };
    EXPECT_EQ(expected, dvr.Requests(0x4010).front().body);
}

TEST_F(FerrockPlaybackTest, InformationRequestsAndTheirRecords)
{
    UserInfoParm user {};
    std::strcpy(user.user, "admin");
    std::strcpy(user.password, "admin");
    ASSERT_TRUE(client->Login(&user, kHost, dvr.Port()));
    ASSERT_TRUE(owner.WaitFor([&] { return client->IsConnected(); }));
    client->ReqLog(1, 2);
    EXPECT_FALSE(client->IsLoggedIn());
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_PB_LOGIN) > 0; }));
    EXPECT_TRUE(dvr.Requests(0x400E).empty()) << "asked before the login reply: nothing queued";

    client->ReqVersion();
    client->ReqHddStatus();
    client->ReqRegionSize(long(dvr.Recording().start) + 10, long(dvr.Recording().start) + 20);
    client->ReqGetFuncPerms();
    client->ReqContentList();
    ASSERT_TRUE(owner.WaitFor([&] {
        return owner.Count(WM_PB_VERSION) && owner.Count(WM_PB_DISK) && owner.Count(WM_PB_REGION)
            && owner.Count(WM_PB_RIGHTS) && owner.Count(WM_PB_CONTENTS);
    }));
    EXPECT_EQ(2u, owner.contents);
    EXPECT_STREQ("1.7.22", owner.version.text2);
    EXPECT_EQ(dvr.Recording().start, owner.disk.dwValue[4]);
    for (const PostedMessage& m : owner.posted) {
        if (m.message == WM_PB_REGION) {
            EXPECT_EQ(dvr.Recording().start + 10, uint32_t(m.lParam));
            EXPECT_EQ(dvr.Recording().start + 20, uint32_t(m.wParam));
        }
        if (m.message == WM_PB_RIGHTS) {
            EXPECT_EQ(0xFF, m.lParam);
        }
    }
}

TEST_F(FerrockPlaybackTest, RefusedLoginIsPostedWithItsStatus)
{
    UserInfoParm user {};
    std::strcpy(user.user, "admin");
    std::strcpy(user.password, "bad");
    ASSERT_TRUE(client->Login(&user, kHost, dvr.Port()));
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Count(WM_PB_LOGIN) > 0; }));
    EXPECT_EQ(WPARAM(0xF301), owner.posted.front().wParam);
    EXPECT_EQ(-1, owner.posted.front().lParam);
}

} // namespace
