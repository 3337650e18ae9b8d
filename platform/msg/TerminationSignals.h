// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) end the
// program as the person would, through its message loop: the signal only
// marks that it came, and the thread that watches it is told once what it
// was doing is done, so a save under way is finished, never cut.
#pragma once

#include "platform/base/PlatformApi.h"

#include <functional>

// From now on the three signals reach `onSignal` on the thread of the
// application object, through its event loop: once for the signals that
// came while it was busy. Replaces an earlier watch; an empty function
// ends the watch and gives the signals their default action again.
PLATFORM_API void WatchTerminationSignals(std::function<void()> onSignal);
