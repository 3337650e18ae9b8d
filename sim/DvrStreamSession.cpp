/*
 * Runs one client connection of the simulated DVR in a single loop. The loop sends any live or
 * playback frame that is due, then waits for a request no longer than the next frame time, reads
 * the 8-byte header and its body, logs the request and passes it to the live, PTZ and playback
 * handlers in turn. Live frames are paced by credit earned through acknowledgements and, at device
 * rate, also by a due time; playback frames use a fixed interval. Every reply and every non-flood
 * frame goes through Send, which applies the server's fault for its id, and a false result
 * anywhere ends the session.
 */
#include "sim/DvrStreamSession.h"

#include "codecs/ByteOrder.h"
#include "sim/DvrStreamFrames.h"
#include "sim/FaultyReply.h"
#include "sim/RequestLog.h"
#include "sim/WireBody.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <string>
#include <sys/socket.h>

namespace sim
{

namespace
{

constexpr uint16_t kAuthorizationFailed = 0xF301;
constexpr uint16_t kNoSuchChannel = 0xF302;
constexpr uint16_t kOutsideRecording = 0xF313;
// A request that declares a longer body ends the session before any memory is allocated for it.
constexpr size_t kLargestRequest = 0x20000;
// Frames of a recording are played faster than they were taken.
constexpr int kPlaybackFrameMs = 10;
// The longest the loop waits for a request when no frame is due.
constexpr int kIdleWaitMs = 50;

// Two contents, then the service words as the recorders send them.
Bytes ContentListBody()
{
    // The same body answers both 0x2012 and 0x400D.
    Body b;
    b.U16(1).U16(2);
    b.U16(0x0001).U16(4).Text("MP4V", 4);
    b.U16(0x0401).U16(3).Text("PCM", 3);
    b.U32(0x1200);
    for (uint32_t w : { 0x1000u, 0x1001u, 0x1002u, 0x1003u, 0x1003u })
        b.U32(w);
    for (uint32_t w = 0x1004; w <= 0x100F; ++w)
        b.U32(w);
    for (int i = 0; i < 10; ++i)
        b.U32(0xFFFFFFFF);
    b.U32(0x6000).U32(0x1600).U32(0xFFFFFFFF).U32(0xFFFFFFFF);
    return b.bytes;
}

// Every message starts with this 8-byte header of id, status and body length, which is the same
// layout Run uses to read requests.
Bytes Header(uint16_t id, uint16_t status, uint32_t length)
{
    Body h;
    h.U16(id).U16(status).U32(length);
    return h.bytes;
}

} // namespace

DvrStreamSession::DvrStreamSession(DvrStreamServer& server, int fd, int connection, int stopFd)
    : m_server(server)
    , m_fd(fd)
    , m_connection(connection)
    , m_stopFd(stopFd)
{
}

bool DvrStreamSession::LiveFrameDue() const
{
    // Nothing is streamed before a live login or while no channel is chosen, whatever the pacing.
    if (!m_loggedIn || m_channels.empty())
        return false;
    switch (m_server.m_pacing) {
    case DvrPacing::Flood:
        return true;
    case DvrPacing::Acknowledged:
        return m_credit > 0;
    case DvrPacing::DeviceRate:
        break;
    }
    // At device rate a frame needs both a credit and the due time to have passed; at 25 frames per
    // second, a frame sent at t moves the due time to t + 40 ms.
    return m_credit > 0 && Clock::now() >= m_liveDue;
}

bool DvrStreamSession::PlaybackFrameDue() const
{
    // Playback ignores credit, and only a flood skips the interval between frames.
    return m_play == Play::Playing && (m_server.m_pacing == DvrPacing::Flood || Clock::now() >= m_pbDue);
}

int DvrStreamSession::WaitMs() const
{
    auto until = [](Clock::time_point due) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
        return left > 0 ? int(left) : 0;
    };
    int wait = kIdleWaitMs;
    // When a live frame can go, the wait shrinks to the time left before it is due. The other
    // pacings wait 0 because the frame is already due. For example, an idle session waits 50 ms,
    // while one whose frame is due in 12 ms waits 12.
    if (m_loggedIn && !m_channels.empty() && (m_credit > 0 || m_server.m_pacing == DvrPacing::Flood))
        wait = m_server.m_pacing == DvrPacing::DeviceRate ? std::min(wait, until(m_liveDue)) : 0;
    if (m_play == Play::Playing)
        wait = m_server.m_pacing == DvrPacing::Flood ? 0 : std::min(wait, until(m_pbDue));
    return wait;
}

void DvrStreamSession::Run()
{
    for (;;) {
        if (m_vanished) {
            // Gone from the network: what the client sends is lost, until it gives up.
            uint8_t sink[256];
            // Send returns early from now on, so nothing more goes out; incoming data is dropped
            // until the client closes or stop fires.
            while (WaitReadable(m_fd, m_stopFd) && recv(m_fd, sink, sizeof sink, 0) > 0) { }
            return;
        }
        // Due frames go out before a request is read, so a client that keeps sending requests
        // still receives frames.
        if (LiveFrameDue() && !SendNextLiveFrame())
            return;
        if (PlaybackFrameDue() && !SendNextPlaybackFrame())
            return;
        if (!WaitReadable(m_fd, m_stopFd, WaitMs())) {
            // Time-out (or stop): stop ends the session, a time-out goes on.
            if (WaitReadable(m_stopFd, -1, 0))
                return;
            continue;
        }
        uint8_t head[8];
        if (!ReadFull(m_fd, head, sizeof head, m_stopFd))
            return;
        WireReader h(head, sizeof head);
        const uint16_t id = h.U16();
        h.U16();
        const uint32_t length = h.U32();
        if (length > kLargestRequest)
            return;
        Bytes body(length);
        if (length && !ReadFull(m_fd, body.data(), length, m_stopFd))
            return;
        // These are reset for each request, so SetStatus records only a reply to this request.
        m_replied = false;
        m_lastStatus = 0;
        // Logged before the reply goes out, so that a client that has the
        // reply finds its request in the log.
        DvrExchange exchange;
        exchange.id = id;
        exchange.body = body;
        exchange.connection = m_connection;
        const size_t entry = m_server.Record(exchange);
        // A port answers only the requests of its roles.
        const bool go = !m_server.Serves(id) || Handle(id, body);
        if (m_replied)
            m_server.SetStatus(entry, m_lastStatus);
        if (m_server.m_requestLog)
            m_server.m_requestLog->Write("stream", m_server.Address() + ':' + std::to_string(m_server.Port()),
                id, body.data(), body.size(), m_replied, m_lastStatus);
        if (!go)
            return;
    }
}

bool DvrStreamSession::Handle(uint16_t id, const Bytes& body)
{
    // A handler that does not know the id clears handled so the next handler can try; an id that
    // no handler knows is ignored, and the session continues.
    bool handled = false;
    bool go = HandleLive(id, body, &handled);
    if (!handled)
        go = HandlePtz(id, body, &handled);
    if (!handled)
        go = HandlePlayback(id, body, &handled);
    return go;
}

bool DvrStreamSession::HandleLive(uint16_t id, const Bytes& body, bool* handled)
{
    *handled = true;
    const DeviceProfile& profile = m_server.m_profile;
    WireReader in(body.data(), body.size());
    switch (id) {
    case 0x2016: {
        // Only a successful 0x2016 sets m_loggedIn, which live frames and the service requests
        // 0x2013 to 0x2015 both need.
        if (!m_server.Authorized(body))
            return Reply(id, kAuthorizationFailed);
        m_loggedIn = true;
        Body b;
        b.U16(static_cast<uint16_t>(profile.zone)).U16(0x0001);
        return Reply(id, 0, b.bytes);
    }
    case 0x2001: {
        if (!m_server.Authorized(body))
            return Reply(id, kAuthorizationFailed);
        Body b;
        b.Text(profile.version1, 32).Text(profile.version2, 32);
        return Reply(id, 0, b.bytes);
    }
    case 0x201A: {
        Body b;
        b.U16(0x2000);
        return Reply(id, 0, b.bytes);
    }
    case 0x2012: {
        if (!m_server.Authorized(body))
            return Reply(id, kAuthorizationFailed);
        return Reply(id, 0, ContentListBody());
    }
    case 0x2018: {
        if (!m_server.Authorized(body))
            return Reply(id, kAuthorizationFailed);
        const int cameras = profile.analogCameras + profile.networkCameras;
        Body b;
        b.U16(static_cast<uint16_t>(cameras));
        for (int i = 1; i <= cameras; ++i)
            b.Text("Camera " + std::to_string(i), 24);
        return Reply(id, 0, b.bytes);
    }
    case 0x2013:
    case 0x2014:
    case 0x2015: {
        // The body is a count, then for each service a 16-bit word whose low byte is the channel,
        // followed by a parameter block that is skipped by its length. For example, service word
        // 0x0103 names channel 3.
        const uint32_t count = in.U32();
        std::vector<int> channels;
        const int cameras = profile.analogCameras + profile.networkCameras;
        for (uint32_t i = 0; i < count && !in.Short(); ++i) {
            const uint16_t service = in.U16();
            const uint16_t parmLength = in.U16();
            in.Skip(parmLength);
            const int channel = service & 0xFF;
            // An out-of-range channel fails with kNoSuchChannel straight away, before login is
            // checked.
            if (channel < 1 || channel > cameras)
                return Reply(id, kNoSuchChannel);
            channels.push_back(channel);
        }
        // A missing login or a truncated list fails the whole request and leaves the channel list
        // as it was.
        if (!m_loggedIn || in.Short())
            return Reply(id, kAuthorizationFailed);
        // 0x2015 removes the listed channels. 0x2013 and 0x2014 replace the list and restart
        // pacing with one credit and a frame due now.
        if (id == 0x2015) {
            for (int c : channels)
                std::erase(m_channels, c);
        } else {
            m_channels = channels;
            m_nextChannel = 0;
            m_credit = 1;
            m_liveDue = Clock::now();
        }
        return Reply(id, 0);
    }
    case 0x2302:
        // Only the word 0x2202 adds credit, capped at 4, so a client can be at most four messages
        // ahead; no reply is sent.
        if (in.U16() == 0x2202 && m_credit < 4)
            ++m_credit;
        return true;
    case 0x2005:
        // Logging out stops live frames at once while the connection stays open.
        m_loggedIn = false;
        m_channels.clear();
        return true;
    case 0x2017:
        return Reply(id, 0);
    case 0x2019: {
        Body b;
        b.U16(static_cast<uint16_t>(profile.zone)).U8(1).U32(static_cast<uint32_t>(profile.zoneOffset));
        return Reply(id, 0, b.bytes);
    }
    case 0x2008: {
        Body b;
        b.U32(in.U32());
        return Reply(id, 0, b.bytes);
    }
    default:
        *handled = false;
        return true;
    }
}

bool DvrStreamSession::HandlePtz(uint16_t id, const Bytes& body, bool* handled)
{
    *handled = true;
    switch (id) {
    case 0x2010:
        // The body must be exactly 33 bytes: the 32 bytes of credentials plus one more.
        if (body.size() != 33 || !m_server.Authorized(body))
            return Reply(id, kAuthorizationFailed);
        return Reply(id, 0);
    case 0x2011:
        return true;
    case 0xE011:
    case 0xE012:
    case 0xE013:
    case 0xE014:
    case 0xE090:
        return Reply(id, 0);
    case 0x20E0: {
        // Presets and tours of the camera.
        const char* presets[] = { "Entrance", "Till", "Back door" };
        Body b;
        b.U8(3);
        for (int i = 0; i < 3; ++i)
            b.Text(presets[i], 24).U8(static_cast<uint8_t>(i + 1));
        b.U8(1).Text("Night round", 24).U8(1).Zero(3).U32(30);
        return Reply(id, 0, b.bytes);
    }
    default:
        *handled = false;
        return true;
    }
}

bool DvrStreamSession::HandlePlayback(uint16_t id, const Bytes& body, bool* handled)
{
    *handled = true;
    const DeviceProfile& profile = m_server.m_profile;
    const DvrRecording& rec = m_server.m_recording;
    WireReader in(body.data(), body.size());
    // Every 0x40xx request except 0x4001 needs the playback login, which is tracked apart from the
    // live one.
    if (id != 0x4001 && (id & 0xFF00) == 0x4000 && !m_pbLoggedIn)
        return Reply(id, kAuthorizationFailed);
    switch (id) {
    case 0x4001: {
        if (!m_server.Authorized(body))
            return Reply(id, kAuthorizationFailed);
        m_pbLoggedIn = true;
        Body b;
        b.U16(static_cast<uint16_t>(profile.zoneOffset)).U16(1);
        return Reply(id, 0, b.bytes);
    }
    case 0x4005: {
        Body b;
        b.Text(profile.version1, 32).Text(profile.version2, 32);
        return Reply(id, 0, b.bytes);
    }
    case 0x400C: {
        Body b;
        b.U32(1).U32(500000).U32(120000).U32(rec.start).U32(rec.start + rec.seconds).U32(0);
        return Reply(id, 0, b.bytes);
    }
    case 0x4011: {
        const uint32_t from = in.U32(), to = in.U32();
        // A reversed range fails; any other range comes back clipped to the recording. With the
        // defaults, a request from 0 to 2000000000 returns 1765432800 to 1765432860.
        if (to < from)
            return Reply(id, kOutsideRecording);
        Body b;
        b.U32(std::max(from, rec.start)).U32(std::min(to, rec.start + rec.seconds));
        return Reply(id, 0, b.bytes);
    }
    case 0x4010:
        return PlayControl(body);
    case 0x400D:
        return Reply(id, 0, ContentListBody());
    case 0x4014: {
        Body b;
        b.U16(0x00FF);
        return Reply(id, 0, b.bytes);
    }
    case 0x4008:
    case 0x400E:
        return Reply(id, 0);
    case 0x4012:
        return true;
    case 0x4009:
        m_pbLoggedIn = false;
        // m_pbIndex is left as it is, but the next play starts from frame 0 because the state is
        // Stopped.
        m_play = Play::Stopped;
        return true;
    default:
        *handled = false;
        return true;
    }
}

bool DvrStreamSession::PlayControl(const Bytes& body)
{
    const DvrRecording& rec = m_server.m_recording;
    WireReader in(body.data(), body.size());
    uint32_t ctrl[6];
    for (uint32_t& c : ctrl)
        c = in.U32();
    const uint32_t length = in.U32();
    // The body must hold six control words and a length that is a whole number of words no larger
    // than the data that follows; otherwise nothing changes.
    if (in.Short() || length % 4 || length > in.Remaining())
        return Reply(0x4010, kOutsideRecording);
    // Control fields: command (1 play, 2 pause, 3 stop, 4 seek), channel,
    // position in seconds from the start of the recording.
    switch (ctrl[0]) {
    case 1:
        m_pbChannel = int(ctrl[1]);
        // Play resumes a paused recording where it left off but starts a stopped one from its
        // first frame.
        if (m_play == Play::Stopped)
            m_pbIndex = 0;
        m_play = Play::Playing;
        m_pbDue = Clock::now();
        break;
    case 2:
        if (m_play == Play::Playing)
            m_play = Play::Paused;
        break;
    case 3:
        m_play = Play::Stopped;
        m_pbIndex = 0;
        break;
    case 4: {
        // A seek position is in whole seconds and must fall inside the recording; with 5 frames
        // per second, 10 seconds gives frame 50. The play state stays as it was.
        if (ctrl[2] >= rec.seconds) {
            Body b;
            b.U32(rec.start).U32(rec.start + rec.seconds);
            return Reply(0x4010, kOutsideRecording, b.bytes);
        }
        m_pbIndex = ctrl[2] * rec.framesPerSecond;
        break;
    }
    default:
        return Reply(0x4010, kOutsideRecording);
    }
    return Reply(0x4010, 0);
}

bool DvrStreamSession::Reply(uint16_t id, uint16_t status, const Bytes& body)
{
    m_replied = true;
    m_lastStatus = status;
    // A reply's id is the request's id plus 0x100, so 0x2016 is answered as 0x2116, but faults are
    // still looked up by the request id.
    Bytes message = Header(static_cast<uint16_t>(id + 0x100), status, static_cast<uint32_t>(body.size()));
    message.insert(message.end(), body.begin(), body.end());
    return Send(id, std::move(message));
}

bool DvrStreamSession::Send(uint16_t faultId, Bytes message)
{
    if (m_vanished)
        return true;
    Fault fault;
    // Uses are counted per id on this connection. With after = 2, the first two messages pass and
    // every later one is faulted.
    if (!m_server.FaultFor(faultId, &fault) || ++m_faultUses[faultId] <= fault.after)
        return SendAll(m_fd, message.data(), message.size());
    if (fault.vanish) {
        m_vanished = true;
        return true;
    }
    // A faulted reply logs the fault's status instead of the one the handler chose.
    if (fault.status)
        m_lastStatus = fault.status;
    message = FaultedReply(std::move(message), fault);
    switch (SendFaulted(m_fd, message, fault, m_stopFd)) {
    case FaultSend::Closed:
        return false;
    case FaultSend::Silent:
        return true;
    case FaultSend::Sent:
        break;
    }
    if (fault.cutAfter < 0)
        return true;
    // A cut message leaves the connection unusable: end it at once, so the
    // client sees the cut rather than waiting out the rest.
    shutdown(m_fd, SHUT_RDWR);
    return false;
}

bool DvrStreamSession::SendNextLiveFrame()
{
    // Chosen channels are served in turn, one per sequence number; audio and text frames reuse the
    // channel and sequence of the video frame before them.
    const int channel = m_channels[m_nextChannel % m_channels.size()];
    const DvrPicture picture = m_server.PictureOf(channel);
    Bytes message;
    if (m_phase == 0) {
        message = DvrFrameMessage(DvrFrameKind::Video, channel, m_sequence,
            DvrStreamServer::VideoPayload(picture, m_sequence, channel));
        ++m_server.m_framesSent;
        // The next picture is due one frame time later, as a camera takes
        // them; a client that fell behind does not get a burst to catch up.
        const auto frame = std::chrono::microseconds(1000000 / m_server.FramesPerSecond(channel));
        // At 25 frames per second, a due time of t moves to t + 40 ms. After a one-second stall it
        // becomes now - 40 ms instead, so 25 overdue frames are not sent in a burst.
        m_liveDue = std::max(m_liveDue + frame, Clock::now() - frame);
    } else {
        // Audio frames carry 320 bytes of 0x80 and text frames carry 24 bytes of 'T'.
        const Bytes data(m_phase == 1 ? 320 : 24, static_cast<uint8_t>(m_phase == 1 ? 0x80 : 'T'));
        message = DvrFrameMessage(
            m_phase == 1 ? DvrFrameKind::Audio : DvrFrameKind::Text, channel, m_sequence, data);
    }
    // With audio and text on, the phase runs 0, 1, 2 before the sequence and channel move on;
    // otherwise every frame is a video frame.
    if (picture.withAudioAndText && m_phase < 2) {
        ++m_phase;
    } else {
        m_phase = 0;
        ++m_sequence;
        ++m_nextChannel;
    }
    // Every message, audio and text included, uses up a credit, so one acknowledgement pays for
    // one message.
    if (m_credit > 0)
        --m_credit;
    // A flood bypasses the fault check and blocks until there is room in the socket.
    if (m_server.m_pacing == DvrPacing::Flood)
        return SendFlooding(message);
    return Send(0x2203, std::move(message));
}

bool DvrStreamSession::SendFlooding(const Bytes& message)
{
    pollfd room = { m_fd, POLLOUT, 0 };
    // A socket with no room before the first byte counts as one stall for this frame.
    if (poll(&room, 1, 0) == 0)
        ++m_server.m_floodStalls;
    size_t sent = 0;
    while (sent < message.size()) {
        const ssize_t n
            = send(m_fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        // Only a real error ends the session; a full buffer or an interruption waits for room or
        // for stop.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        pollfd wait[2] = { { m_fd, POLLOUT, 0 }, { m_stopFd, POLLIN, 0 } };
        if (poll(wait, 2, -1) < 0 && errno != EINTR)
            return false;
        // Stop ends the session even in the middle of a message.
        if (wait[1].revents)
            return false;
    }
    return true;
}

bool DvrStreamSession::SendNextPlaybackFrame()
{
    const DvrRecording& rec = m_server.m_recording;
    // A flood plays the recording over and over.
    if (m_server.m_pacing == DvrPacing::Flood && m_pbIndex >= rec.seconds * rec.framesPerSecond)
        m_pbIndex = 0;
    // At the end, play stops and the client gets an unrequested 0x4110 message carrying the
    // recording's span and kOutsideRecording, faulted as 0x4010 replies are.
    if (m_pbIndex >= rec.seconds * rec.framesPerSecond) {
        m_play = Play::Stopped;
        Body b;
        b.U32(rec.start).U32(rec.start + rec.seconds);
        Bytes message = Header(0x4110, kOutsideRecording, 8);
        message.insert(message.end(), b.bytes.begin(), b.bytes.end());
        return Send(0x4010, std::move(message));
    }
    const DvrPicture picture = m_server.PictureOf(m_pbChannel);
    // The frame time is the frame's place in the recording, so frame 7 at 5 frames per second is
    // 1400 ms. The frame index also drives the moving bar.
    const int64_t timeMs = int64_t(m_pbIndex) * 1000 / rec.framesPerSecond;
    Bytes message = DvrFrameMessage(DvrFrameKind::Video, m_pbChannel, m_pbIndex,
        DvrStreamServer::VideoPayload(picture, m_pbIndex, m_pbChannel), timeMs);
    ++m_pbIndex;
    // The next frame is due measured from now, not from the previous due time.
    m_pbDue = Clock::now() + std::chrono::milliseconds(kPlaybackFrameMs);
    if (m_server.m_pacing == DvrPacing::Flood)
        return SendFlooding(message);
    return Send(0x2203, std::move(message));
}

} // namespace sim
