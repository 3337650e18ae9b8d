/*
 * Holds the state that every stream session of a simulated DVR shares, all guarded by one mutex:
 * the picture, the settings store it follows, the faults per request id and the request log. Each
 * accepted connection runs a DvrStreamSession, which reaches this state through the friend
 * methods. A session logs each request with Record and later fills in the reply status with
 * SetStatus. A channel's frame rate comes from its camera settings when a store is followed, and
 * otherwise from the picture's standard.
 */
#include "sim/DvrStreamServer.h"

#include "codecs/ByteOrder.h"
#include "codecs/Md4.h"
#include "sim/DvrStreamFrames.h"
#include "sim/DvrStreamSession.h"

#include <cstring>

namespace sim
{

DvrStreamServer::DvrStreamServer(const DeviceProfile& profile)
    : m_profile(profile)
{
    InitNetByteOrder();
    ServeConcurrently();
}

DvrStreamServer::~DvrStreamServer()
{
    Stop();
}

void DvrStreamServer::SetPicture(const DvrPicture& picture)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_picture = picture;
}

DvrPicture DvrStreamServer::Picture() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_picture;
}

void DvrStreamServer::FollowSettings(const SettingsStore* store)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_settings = store;
}

int DvrStreamServer::FramesPerSecond(int channel) const
{
    // For example, a channel whose settings clear bit 0x40 reads as NTSC, so it runs at 30 frames
    // per second and a session spaces its frames about 33 ms apart.
    return PictureOf(channel).ntsc ? 30 : 25;
}

DvrPicture DvrStreamServer::PictureOf(int channel) const
{
    DvrPicture picture;
    const SettingsStore* settings = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        picture = m_picture;
        settings = m_settings;
    }
    // A local camera's settings mark the 25-frame standard in bit 0x40 of
    // their second byte; network cameras keep the picture's.
    if (settings && channel >= 1 && channel <= m_profile.analogCameras) {
        const Bytes camera = settings->Stored(0x0404, uint32_t(channel - 1));
        if (camera.size() >= 2)
            picture.ntsc = (camera[1] & 0x40) == 0;
    }
    return picture;
}

bool DvrStreamServer::Serves(uint16_t id) const
{
    // Ids of the form 0x40xx need the playback role and every other id needs the live role: 0x4010
    // needs kDvrPlayback, 0x2016 needs kDvrLive.
    const unsigned role = (id & 0xFF00) == 0x4000 ? kDvrPlayback : kDvrLive;
    return (m_roles & role) != 0;
}

void DvrStreamServer::SetFault(uint16_t id, const Fault& fault)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults[id] = fault;
}

void DvrStreamServer::ClearFaults()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.clear();
}

bool DvrStreamServer::FaultFor(uint16_t id, Fault* fault) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_faults.find(id);
    if (it == m_faults.end())
        return false;
    *fault = it->second;
    return true;
}

std::vector<DvrExchange> DvrStreamServer::Log() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_log;
}

void DvrStreamServer::ClearLog()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_log.clear();
}

std::vector<DvrExchange> DvrStreamServer::Requests(uint16_t id) const
{
    std::vector<DvrExchange> found;
    for (const DvrExchange& e : Log())
        if (e.id == id)
            found.push_back(e);
    return found;
}

size_t DvrStreamServer::Record(const DvrExchange& exchange)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_log.push_back(exchange);
    return m_log.size() - 1;
}

void DvrStreamServer::SetStatus(size_t entry, uint16_t status)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (entry < m_log.size())
        m_log[entry].status = status;
}

bool DvrStreamServer::Authorized(const Bytes& body) const
{
    if (body.size() < 32)
        return false;
    auto digest = [](const std::string& text, uint8_t out[16]) {
        // Each name is zero-padded to 16 bytes and anything longer is cut, so only the first 16
        // characters of a password count.
        uint8_t field[16] = {};
        std::memcpy(field, text.data(), std::min<size_t>(text.size(), 16));
        MD4Digest(field, sizeof field, out);
    };
    uint8_t user[16], password[16];
    digest("admin", user);
    digest(m_profile.password, password);
    return std::memcmp(body.data(), user, 16) == 0 && std::memcmp(body.data() + 16, password, 16) == 0;
}

void DvrStreamServer::Serve(int fd)
{
    // The atomic counter numbers connections from 1 in accept order, and the session runs on the
    // calling thread until it returns.
    DvrStreamSession session(*this, fd, ++m_connections, StopFd());
    session.Run();
}

} // namespace sim
