// A recorder's stream ports as its network settings report them (0x030C:
// playback, monitor and transparent port): live video and PTZ on the monitor
// port, playback on the playback port, each picture following the recorder's
// camera settings. Ports that the settings leave to be picked (tests) are
// written back, so that the device reports the ports it serves.
#pragma once

#include "sim/DvrStreamServer.h"

#include <memory>

namespace sim
{

class RecorderStreams
{
public:
    explicit RecorderStreams(SettingsStore& settings);

    // Listens at the ports the settings hold, or with `pickPorts` at free
    // ones; ports that were picked (a port 0 in the settings too) go into
    // the settings. False when a port cannot be bound.
    bool Start(const std::string& address, bool pickPorts = false);
    void Stop();
    DvrStreamServer& Live() { return *m_live; }
    DvrStreamServer& Playback() { return *m_playback; }

private:
    SettingsStore& m_settings;
    std::unique_ptr<DvrStreamServer> m_live;
    std::unique_ptr<DvrStreamServer> m_playback;
};

// The ports the recorder reports, in the order of its network settings.
struct RecorderPorts {
    uint32_t playback = 0;
    uint32_t monitor = 0;
    uint32_t transparent = 0;
};
RecorderPorts ReportedPorts(const SettingsStore& settings);
void StorePorts(SettingsStore& settings, const RecorderPorts& ports);

} // namespace sim
