/*
 * Simulates a camera's streaming service for tests. Serve runs Login, a two-round exchange of
 * challenge and response, and then, only on acceptance, runs SendStream. SendStream paces
 * generated or recorded MPEG-4 frames, each wrapped by SendMedia, and falls back to keepalives
 * when no frames are due. The `faults` and `stream` settings inject errors at given frame indexes
 * or login rounds. m_lock guards the login log, the challenge seed and the followed settings
 * store, which DrawPicture and ContentNames read on each connection's thread.
 */
#include "sim/KelmothServer.h"

#include "codecs/ByteOrder.h"
#include "sim/CameraPicture.h"
#include "sim/Mpeg4PatternStream.h"
#include "sim/PictureAdjust.h"
#include "sim/VolPictureSize.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <sys/time.h>

namespace sim
{

namespace
{

constexpr uint16_t kLoginReply = 0x1001;
constexpr size_t kHeader = 8, kTokenField = 32, kNameField = 128, kLoginBody = 164, kChallengeField = 32;
// The streaming server's content list in its settings, and one record of it.
constexpr uint16_t kContentList = 0x0D03;
constexpr size_t kContentRecord = 240;

std::string Field(const uint8_t* p, size_t width)
{
    size_t n = 0;
    while (n < width && p[n])
        ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

// Builds an 8-byte header: type, status and body length, each in network order.
std::vector<uint8_t> Header(uint16_t type, uint16_t status, uint32_t length)
{
    std::vector<uint8_t> bytes(kHeader);
    uint32_t offset = 0;
    NetPutU16(bytes.data(), &offset, type);
    NetPutU16(bytes.data(), &offset, status);
    NetPutU32(bytes.data(), &offset, length);
    return bytes;
}

void Append32(std::vector<uint8_t>& out, uint32_t value)
{
    uint8_t bytes[4];
    uint32_t offset = 0;
    NetPutU32(bytes, &offset, value);
    out.insert(out.end(), bytes, bytes + 4);
}

enum class Waited { Time, Peer, Stop };

// Waits up to `ms` for the stop signal or for the client to send or close.
Waited WaitOn(int fd, int stopFd, int ms)
{
    // Slot 0 is the client and slot 1 is the stop signal.
    pollfd fds[2] = { { fd, POLLIN, 0 }, { stopFd, POLLIN, 0 } };
    for (;;) {
        const int n = poll(fds, 2, ms);
        if (n < 0 && errno == EINTR)
            continue;
        // The stop signal is checked before the client, so stop wins when both are ready; a poll
        // error also counts as stop.
        if (n < 0 || fds[1].revents)
            return Waited::Stop;
        return n == 0 ? Waited::Time : Waited::Peer;
    }
}

// Whether the client is still there after its socket turned readable: it
// sends nothing once it plays, so readable means closed.
bool PeerStillThere(int fd)
{
    uint8_t scratch[256];
    const ssize_t got = recv(fd, scratch, sizeof scratch, MSG_DONTWAIT);
    // Reading zero bytes means the client closed, while having no data yet means it is still
    // there. Any bytes read are discarded.
    return got > 0 || (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
}

std::string ToBase64(const uint8_t* data, size_t size)
{
    // EVP_EncodeBlock writes 4 characters per 3 bytes plus a terminating NUL, so 16 bytes need 24
    // + 1 characters; the result is trimmed to the count it returns.
    std::string text(4 * ((size + 2) / 3) + 1, '\0');
    const int n
        = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data, static_cast<int>(size));
    text.resize(n > 0 ? size_t(n) : 0);
    return text;
}

} // namespace

std::string KelmothToken(const std::string& challenge, const std::string& password)
{
    const std::string text = "admin:" + challenge + ":" + password;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The digest covers the text's terminating zero too.
    if (!EVP_Digest(text.c_str(), text.size() + 1, digest, &length, EVP_md5(), nullptr))
        return std::string();
    // The digest is cut at its first zero byte: if byte 5 is zero, only 5 bytes are encoded,
    // giving 8 Base64 characters. Without a zero byte, all 16 are used.
    const size_t used = size_t(std::find(digest, digest + length, 0) - digest);
    return ToBase64(digest, used);
}

KelmothServer::KelmothServer(const DeviceProfile& profile)
    : password(profile.password)
    , m_seed(profile.address ^ 0x4B454C4Du)
{
    ServeConcurrently();
}

KelmothServer::~KelmothServer()
{
    Stop();
}

std::vector<KelmothLoginLog> KelmothServer::Logins() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_logins;
}

std::string KelmothServer::NewChallenge()
{
    // A fixed challenge set on the server is handed out unchanged to every connection.
    if (!challenge.empty())
        return challenge;
    std::lock_guard<std::mutex> guard(m_lock);
    // Seeding from the profile and bumping the seed on each call gives every connection a
    // different challenge, in a sequence that repeats from run to run.
    std::mt19937 random(m_seed++);
    static const char digits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (char& c : text)
        c = digits[random() % 16];
    return text;
}

void KelmothServer::Serve(int fd)
{
    ++m_connections;
    // A client that stops reading must not hold the server's thread.
    timeval limit { 2, 0 };
    // A blocked send gives up after 2 s rather than waiting on the client indefinitely.
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    std::string name;
    if (Login(fd, &name))
        SendStream(fd);
}

bool KelmothServer::SendReply(int fd, const std::vector<uint8_t>& reply)
{
    if (faults.trickleMs <= 0)
        return SendAll(fd, reply.data(), reply.size());
    for (uint8_t byte : reply) {
        pollfd stop = { StopFd(), POLLIN, 0 };
        // The stop signal, or a poll error, ends the trickle between bytes.
        if (!SendAll(fd, &byte, 1) || poll(&stop, 1, faults.trickleMs) != 0)
            return false;
    }
    return true;
}

bool KelmothServer::Login(int fd, std::string* name)
{
    const std::string issued = NewChallenge();
    uint16_t answered = 0;
    // Round 0 answers with the challenge. Round 1 checks the token against the challenge and the
    // password, and the name against the content names.
    for (int round = 0; round < 2; ++round) {
        uint8_t header[kHeader];
        if (!ReadFull(fd, header, sizeof header, StopFd()))
            return false;
        uint32_t type = 0, length = 0;
        NetPeekU16(header, 0, &type);
        NetPeekU32(header, 4, &length);
        // Any other message type, or a body length other than 164, ends the connection before a
        // reply.
        if (type != kKelmothLogin || length != kLoginBody)
            return false;
        uint8_t body[kLoginBody];
        if (!ReadFull(fd, body, sizeof body, StopFd()))
            return false;
        KelmothLoginLog entry;
        entry.token = Field(body, kTokenField);
        entry.name = Field(body + kTokenField, kNameField);
        *name = entry.name;
        // The first request is still logged, without a status, before the connection drops.
        if (round == 0 && faults.closeAfterFirstRequest) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_logins.push_back(entry);
            return false;
        }

        std::vector<uint8_t> replyBody;
        if (round == 0) {
            entry.status = static_cast<uint16_t>(faults.firstStatus);
            replyBody.assign(kChallengeField, 0);
            std::memcpy(replyBody.data(), issued.data(), std::min(issued.size(), kChallengeField));
        } else {
            const std::vector<std::string> names = ContentNames();
            const bool known = std::find(names.begin(), names.end(), entry.name) != names.end();
            // A wrong token gives a failure even for a known name; a right token with an unknown
            // name gives the no-content status. secondStatus, when set, overrides both.
            entry.status = entry.token != KelmothToken(issued, password) ? kKelmothFailure
                : known                                                  ? kKelmothAccepted
                                                                         : kKelmothNoContent;
            if (faults.secondStatus >= 0)
                entry.status = static_cast<uint16_t>(faults.secondStatus);
        }
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_logins.push_back(entry);
        }
        answered = entry.status;
        // A media message sent ahead of a reply has index -1, so no per-frame fault applies to it.
        if (faults.mediaBeforeReplies && !SendMedia(fd, 1, { 0, 0, 1, 0xB6, 0x55 }, -1))
            return false;
        const uint32_t announced = faults.replyLength >= 0 ? static_cast<uint32_t>(faults.replyLength)
                                                           : uint32_t(replyBody.size());
        std::vector<uint8_t> reply = Header(kLoginReply, entry.status, announced);
        // With a replyLength fault, only the header goes out, announcing that length, and the
        // connection then closes.
        if (faults.replyLength < 0)
            reply.insert(reply.end(), replyBody.begin(), replyBody.end());
        if (!SendReply(fd, reply))
            return false;
        if (faults.replyLength >= 0 || entry.status == kKelmothFailure)
            return false;
    }
    // Only an accepted login gets the stream; a refused one is closed.
    return answered == kKelmothAccepted;
}

bool KelmothServer::SendMedia(int fd, uint32_t type, const std::vector<uint8_t>& video, int index)
{
    // Index -1 marks a message that no per-frame fault applies to.
    const bool badFields = faults.badFieldFrames.count(index) > 0;
    std::vector<uint8_t> body;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now);
    Append32(body, static_cast<uint32_t>(seconds.count()));
    // The fraction of the current second is counted in 100 ns units: 345678900 ns gives 3456789.
    Append32(body,
        static_cast<uint32_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(now - seconds).count() / 100));
    Append32(body, type);
    Append32(body, stream.areaOffset);
    body.insert(body.end(), stream.areaOffset, 0);
    // A broken frame announces more video than its body holds.
    Append32(body, static_cast<uint32_t>(video.size()) + (badFields ? 0x10000u : 0u));
    Append32(body, stream.skippedWords);
    // The loop runs skippedWords + 1 times, so the body holds one more filler word than the count
    // announces.
    for (uint32_t i = 0; i <= stream.skippedWords; ++i)
        Append32(body, 0x4B4C4D00u + i);
    body.insert(body.end(), video.begin(), video.end());

    std::vector<uint8_t> message;
    if (index >= 0 && index == faults.hostileLengthFrame) {
        // The hostile frame is only a header that announces faults.hostileLength bytes; no body
        // follows.
        message = Header(kKelmothMedia, 0, faults.hostileLength);
        return SendAll(fd, message.data(), message.size());
    }
    message = Header(kKelmothMedia, 0, static_cast<uint32_t>(body.size()));
    message.insert(message.end(), body.begin(), body.end());
    if (index >= 0 && index == faults.cutFrame) {
        // A cut frame goes out half-sent, and the connection then ends.
        SendAll(fd, message.data(), message.size() / 2);
        return false;
    }
    if (!SendAll(fd, message.data(), message.size()))
        return false;
    // Only complete frames are counted.
    ++m_framesSent;
    return true;
}

void KelmothServer::SpoilHeaders(std::vector<uint8_t>* data, int keyFrame, std::mt19937& noise) const
{
    // The headers end at the group-of-VOP header, or at the VOP when there is none.
    static const uint8_t groupStart[] = { 0, 0, 1, 0xB3 };
    static const uint8_t vopStart[] = { 0, 0, 1, 0xB6 };
    // The cut is the earlier of the two start codes; with neither found, it is the end of the
    // data, so the whole frame counts as headers.
    const auto group
        = std::min(std::search(data->begin(), data->end(), std::begin(groupStart), std::end(groupStart)),
            std::search(data->begin(), data->end(), std::begin(vopStart), std::end(vopStart)));
    // With headerless 1 and garbled 2, key frame 0 loses its headers, key frames 1 and 2 get them
    // garbled, and key frames from 3 on stay intact.
    if (keyFrame < faults.headerlessKeyFrames) {
        data->erase(data->begin(), group);
    } else if (keyFrame < faults.headerlessKeyFrames + faults.garbledHeaderKeyFrames) {
        // Noise without start codes, in place of the headers.
        for (auto at = data->begin(); at != group; ++at)
            *at = static_cast<uint8_t>(0x80 | noise());
    }
}

void KelmothServer::FollowSettings(const SettingsStore* store, uint8_t source)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // The store is only held, not owned; it must outlive this server's connections or be replaced
    // with null.
    m_settings = store;
    m_pictureSource = source;
}

std::vector<std::string> KelmothServer::ContentNames() const
{
    const SettingsStore* settings = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        settings = m_settings;
    }
    // Without a followed store, the fixed `contents` list is used.
    if (!settings)
        return contents;
    // The content list: a count, then records whose first field is the name.
    const Bytes list = settings->Stored(kContentList);
    uint32_t count = 0;
    if (list.size() >= 4)
        NetPeekU32(list.data(), 0, &count);
    std::vector<std::string> names;
    // The loop stops at the announced count or at the last whole record, whichever comes first, so
    // a short list yields fewer names.
    for (size_t at = 4; names.size() < count && at + kContentRecord <= list.size(); at += kContentRecord)
        names.push_back(Field(list.data() + at, kNameField));
    return names;
}

void KelmothServer::DrawPicture(int index, YuvPicture* picture) const
{
    DrawTestPattern(index, picture);
    const SettingsStore* values = nullptr;
    uint8_t source = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        values = m_settings;
        source = m_pictureSource;
    }
    if (!values || source >= kPictureSources)
        return;
    const ShownPicture shown = ShownPictureOf(*values, source);
    // The top rows, up to kPatternCodeBlock or the whole height if smaller, keep their pattern
    // levels; only the luma below them follows the brightness and contrast settings.
    const size_t from = size_t(std::min(kPatternCodeBlock, picture->height)) * size_t(picture->width);
    for (size_t i = from; i < picture->y.size(); ++i)
        picture->y[i] = AdjustedLevel(picture->y[i], shown.brightness, shown.contrast);
}

void KelmothServer::SendStream(int fd)
{
    // Made at the first frame to send: a connection that only gets
    // keepalives costs no encoder.
    std::optional<Mpeg4PatternStream> encoder;
    Mpeg4Frame frame;
    // The same B frame is sent leadingBFrames times, with index -1.
    if (faults.leadingBFrames > 0) {
        // B frames from a stream of their own, sent before any key frame.
        Mpeg4PatternStream early(stream.width, stream.height, 1, stream.keyInterval, stream.quant);
        Mpeg4Frame b;
        while (early.Next(&b) && b.vopType != 2) { }
        for (int i = 0; i < faults.leadingBFrames; ++i) {
            if (!SendMedia(fd, 2, b.data, -1))
                return;
        }
    }
    std::mt19937 noise(7);
    int joinAt = stream.joinAtFrame;
    if (stream.joinRunning) {
        const auto running = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - m_made);
        // A late joiner starts where a stream running since construction would be: 10 s at 40 ms
        // per frame is frame 250, and 20.48 s is 512, which wraps to 0 after the mod 256.
        joinAt = int(running.count() / std::max(1, stream.frameIntervalMs) % 256);
        if (!stream.recorded.empty())
            joinAt %= int(stream.recorded.size());
    }
    int keyFrames = 0;
    int index = 0;
    bool stalled = false;
    auto lastSent = std::chrono::steady_clock::now();
    for (;;) {
        // Streaming stops once frameCount or silenceAfterFrames is reached, or after a hostile
        // length frame; a negative limit means none.
        bool streaming = !stalled && (stream.frameCount < 0 || index < stream.frameCount)
            && (faults.silenceAfterFrames < 0 || index < faults.silenceAfterFrames);
        // This is checked before each frame, so closeAfterFrames 3 sends frames 0 to 2 and then
        // closes.
        if (faults.closeAfterFrames >= 0 && index >= faults.closeAfterFrames)
            return;
        if (streaming && !stream.recorded.empty() && index >= int(stream.recorded.size()))
            streaming = false; // a recorded stream plays once
        if (streaming) {
            if (!stream.recorded.empty()) {
                frame = stream.recorded[size_t(index)];
            } else {
                const bool changed = stream.changeAtFrame >= 0 && index >= stream.changeAtFrame;
                // A new encoder is built on the first frame and once more at changeAtFrame, with
                // the changed size and shape.
                if (!encoder || (changed && index == stream.changeAtFrame)) {
                    // The encoder of the settings in force; new settings
                    // start a new one, whose pictures go on from here.
                    const int first = changed ? stream.changeAtFrame : 0;
                    encoder.reset();
                    encoder.emplace(
                        changed ? stream.changedWidth : stream.width,
                        changed ? stream.changedHeight : stream.height, stream.bframes, stream.keyInterval,
                        stream.quant,
                        [this, first](int picture, YuvPicture* into) { DrawPicture(first + picture, into); },
                        changed ? stream.changedShape : stream.shape);
                }
                if (!encoder->Next(&frame))
                    return;
            }
            const int current = index++;
            // Frames before the join point are still encoded, so the stream stays consistent, but
            // are not sent. Skipped and dropped frames bypass the wait below, so the next frame
            // follows at once.
            if (current < joinAt)
                continue;
            if (faults.dropFrames.count(current))
                continue;
            if (faults.spoiledFrames.count(current)) {
                static const uint8_t vopStart[] = { 0, 0, 1, 0xB6 };
                const size_t vop = size_t(std::search(frame.data.begin(), frame.data.end(),
                                              std::begin(vopStart), std::end(vopStart))
                    - frame.data.begin());
                // Noise starts 5 bytes past the VOP start code, keeping the start code and the
                // byte after it. Without a VOP code, vop equals the size and nothing changes.
                for (size_t i = vop + 5; i < frame.data.size(); ++i)
                    frame.data[i] = static_cast<uint8_t>(noise());
            }
            if (frame.vopType == 0) {
                // Only key frames (vopType 0) count toward the headerless and garbled limits, in
                // the order they are sent.
                SpoilHeaders(&frame.data, keyFrames++, noise);
                if (faults.announcedWidth > 0 && faults.announcedHeight > 0)
                    WriteVolPictureSize(
                        frame.data.data(), frame.data.size(), faults.announcedWidth, faults.announcedHeight);
            }
            // vopType 0 maps to type 0 and 2 maps to 2; every other type is sent as 1.
            uint32_t type = frame.vopType == 0 ? 0 : frame.vopType == 2 ? 2 : 1;
            const auto replaced = faults.replacedFrames.find(current);
            if (replaced != faults.replacedFrames.end()) {
                type = replaced->second.first;
                frame.data = replaced->second.second;
            }
            if (!SendMedia(fd, type, frame.data, current))
                return;
            // After a hostile length nothing the client could read follows.
            stalled = current == faults.hostileLengthFrame;
            lastSent = std::chrono::steady_clock::now();
        }
        const bool silent = stalled || (faults.silenceAfterFrames >= 0 && index >= faults.silenceAfterFrames);
        // While streaming, the wait is one frame interval. When silent, it is 1 s with no
        // keepalives. Otherwise it is keepaliveMs, after which a keepalive goes out.
        const int wait = streaming ? stream.frameIntervalMs : silent ? 1000 : stream.keepaliveMs;
        const Waited waited = WaitOn(fd, StopFd(), wait);
        // A readable socket with the client gone ends the stream; while the client stays, any
        // bytes it sends are discarded.
        if (waited == Waited::Stop || (waited == Waited::Peer && !PeerStillThere(fd)))
            return;
        if (!streaming && !silent
            && std::chrono::steady_clock::now() - lastSent >= std::chrono::milliseconds(stream.keepaliveMs)) {
            const std::vector<uint8_t> keepalive = Header(kKelmothKeepalive, 0, 0);
            if (!SendAll(fd, keepalive.data(), keepalive.size()))
                return;
            ++m_keepalives;
            lastSent = std::chrono::steady_clock::now();
        }
    }
}

} // namespace sim
