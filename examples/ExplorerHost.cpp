// A host program of the explorer library Morrik: a window that embeds the
// explorer pane, as a program of its own would. It shows the devices found
// on the adapters it is given, says on its output what the pane tells it,
// and can take a picture of itself and end by itself.
//
// The pane's add and edit commands open the library's add and edit dialog.
// The host's menu ("Explorers", below the pane) opens the modal camera
// explorer beside the pane, with a tree of its own in the same process.
// With --camera-explorer it runs the camera explorer alone: its
// add command opens the add-camera dialog, which probes the address typed
// and adds the camera; the device chosen at OK is written on the output.
//
//   explorer_host [--adapter ADDRESS]... [--broadcast-target ADDRESS]
//                 [--camera-explorer] [--picture FILE] [--seconds N]
//
// Beside simulated devices on loopback:
//   devsim --address 127.0.0.2 --family 4 &
//   explorer_host --adapter 127.0.0.1 --broadcast-target 127.255.255.255
#include "ExplorerHostFrame.h"

#include "platform/base/ConfiguredNetwork.h"
#include "platform/base/Services.h"
#include "platform/base/Settings.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WinApp.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

HostOptions g_options;

class CHostApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        // The library's message boxes carry the host's name.
        AfxSetAppTitle("Explorer host");
        // The explorer keeps its tree file in the install folder.
        EnsureInstallFolder();
        auto* frame = new CHostFrame(g_options);
        if (!frame->CreateMain()) {
            delete frame;
            return FALSE;
        }
        m_pMainWnd = frame;
        return TRUE;
    }
    int ExitInstance() override
    {
        if (m_pMainWnd) {
            m_pMainWnd->DestroyWindow();
            delete m_pMainWnd;
            m_pMainWnd = nullptr;
        }
        return 0;
    }
};

CHostApp theApp;

bool ParseOptions(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--adapter" && value) {
            g_options.adapters.push_back(value);
        } else if (arg == "--broadcast-target" && value) {
            in_addr address {};
            if (inet_pton(AF_INET, value, &address) != 1)
                return false;
            g_options.broadcastTargets.push_back(ntohl(address.s_addr));
        } else if (arg == "--picture" && value) {
            g_options.picture = value;
        } else if (arg == "--seconds" && value) {
            BOOL number = FALSE;
            g_options.seconds = int(DialogTextInt(value, &number));
            if (!number)
                return false;
        } else if (arg == "--camera-explorer") {
            g_options.cameraExplorer = true;
            continue;
        } else if (arg.rfind("-platform", 0) == 0 || arg.rfind("--", 0) != 0) {
            continue; // Qt's own options
        } else {
            return false;
        }
        ++i;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!ParseOptions(argc, argv)) {
        std::fprintf(stderr,
            "usage: explorer_host [--adapter ADDRESS]... [--broadcast-target ADDRESS] [--camera-explorer] "
            "[--picture FILE] [--seconds N]\n");
        return 2;
    }
    // Discovery runs on the adapters given, or on the machine's own, as in Setup.
    CConfiguredNetwork network(g_options.adapters, g_options.broadcastTargets);
    ScopedService<INetworkEnvironment> useNetwork(&network);
    return AfxWinMain(argc, argv);
}
