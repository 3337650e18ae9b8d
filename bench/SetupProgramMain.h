// The end of each benchmark's Setup program: what is left of its arguments
// after the program took its own runs Setup's application object on the
// configured network, as Setup's own entry point does.
#pragma once

#include "app/SetupOptions.h"

#include <vector>

inline int RunSetupWith(std::vector<char*> args)
{
    const int argc = int(args.size());
    args.push_back(nullptr);
    const SetupOptions options = ParseSetupOptions(argc, args.data());
    CConfiguredNetwork network(options.adapters, options.broadcastTargets);
    ScopedService<INetworkEnvironment> useNetwork(&network);
    return AfxWinMain(argc, args.data());
}
