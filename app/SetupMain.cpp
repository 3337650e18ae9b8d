// Setup's entry point: its own options first, then the application object.
#include "app/ConfigApp.h"
#include "app/SetupOptions.h"

#include <cstdio>

CConfigApp theApp;

int main(int argc, char** argv)
{
    const SetupOptions options = ParseSetupOptions(argc, argv);
    if (options.help) {
        std::puts(SetupUsage());
        return 0;
    }
    // Exit codes are 0 for help, 2 for a bad option and 1 when there is no display.
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n", options.error.c_str());
        return 2;
    }
    if (!HasDisplay()) {
        std::fprintf(stderr, "Setup: no display is available (set DISPLAY, or QT_QPA_PLATFORM=offscreen).\n");
        return 1;
    }
    // The adapters and broadcast targets from the options become the network environment the
    // application sees, registered only while AfxWinMain runs.
    CConfiguredNetwork network(options.adapters, options.broadcastTargets);
    ScopedService<INetworkEnvironment> useNetwork(&network);
    return AfxWinMain(argc, argv);
}
