/*
 * Keeps a recorder's live and playback stream servers and the ports record of its settings in
 * step. Start binds each server at the port that record holds and writes back any port that was
 * picked, so after a successful Start the record names the ports served.
 */
#include "sim/RecorderStreams.h"

#include "sim/WireBody.h"

namespace sim
{

namespace
{

constexpr uint16_t kNetworkPorts = 0x030C;

} // namespace

void StorePorts(SettingsStore& settings, const RecorderPorts& ports)
{
    settings.Store(
        kNetworkPorts, 0, Body().U32(ports.playback).U32(ports.monitor).U32(ports.transparent).bytes);
}

RecorderPorts ReportedPorts(const SettingsStore& settings)
{
    const Bytes stored = settings.Stored(kNetworkPorts);
    WireReader in(stored.data(), stored.size());
    RecorderPorts ports;
    ports.playback = in.U32();
    ports.monitor = in.U32();
    ports.transparent = in.U32();
    // A record too short for three words reads as all ports zero, which Start then binds as free
    // ports.
    return in.Short() ? RecorderPorts {} : ports;
}

RecorderStreams::RecorderStreams(SettingsStore& settings)
    : m_settings(settings)
{
    for (auto* server : { &m_live, &m_playback }) {
        *server = std::make_unique<DvrStreamServer>(settings.Profile());
        (*server)->FollowSettings(&settings);
    }
    m_live->SetRoles(kDvrLive);
    m_playback->SetRoles(kDvrPlayback);
}

bool RecorderStreams::Start(const std::string& address, bool pickPorts)
{
    RecorderPorts ports = ReportedPorts(m_settings);
    // Port 0 lets the system choose. A failure stops both servers, including one already bound.
    if (!m_live->Start(address, pickPorts ? 0 : uint16_t(ports.monitor))
        || !m_playback->Start(address, pickPorts ? 0 : uint16_t(ports.playback))) {
        Stop();
        return false;
    }
    if (ports.monitor != m_live->Port() || ports.playback != m_playback->Port()) {
        ports.monitor = m_live->Port();
        ports.playback = m_playback->Port();
        StorePorts(m_settings, ports);
    }
    return true;
}

void RecorderStreams::Stop()
{
    m_live->Stop();
    m_playback->Stop();
}

} // namespace sim
