/*
 * Checks whether the current device uses the default config, HTTP and stream ports, and stores the
 * ports a device reports for a new config port, both in the shared current-device record and in
 * the page host.
 */
#include "pages/common/PortStore.h"

#include "device/CurrentDevice.h"
#include "link/NetworkBlocks.h"

#include <memory>

BOOL HasDefaultPorts()
{
    return g_CurrentDevice.dwConfigPort == DEFAULT_CONFIG_PORT
        && g_CurrentDevice.dwHttpPort == DEFAULT_HTTP_PORT
        && g_CurrentDevice.dwStreamPort == DEFAULT_STREAM_PORT;
}

BOOL StoreDevicePorts(CConfigSession& session, IConfigPageHost* pHost, DWORD configPort)
{
    // The device is asked where it listens now; the old port comes back
    // when it does not answer there.
    const DWORD oldConfigPort = g_CurrentDevice.dwConfigPort;
    g_CurrentDevice.dwConfigPort = configPort;
    auto reply = std::make_unique<ConfigReply>();
    CFG_PORT_PAIR ports {};
    if (session.Request(GET_SERVER_PORTS, {}, &ports, *reply) != CONFIG_DONE) {
        g_CurrentDevice.dwConfigPort = oldConfigPort;
        return FALSE;
    }
    // The reply's first port is the stream port and the second the HTTP port; the host takes them
    // in that order, with the config port last.
    g_CurrentDevice.dwStreamPort = ports.dwFirst;
    g_CurrentDevice.dwHttpPort = ports.dwSecond;
    if (pHost)
        pHost->SetDevicePorts(ports.dwFirst, ports.dwSecond, configPort);
    return TRUE;
}
