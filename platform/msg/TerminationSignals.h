// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) end the
// program as the person would, through its message loop: the signal only
// marks that it came, and the thread that watches it is told once what it
// was doing is done, so a save under way is finished, never cut.
//
// The mark is a quit request that holds in every state: from then on a
// blocking socket wait gives up at once (the exchange is abandoned) and a
// modal loop ends (its box closes), so that the watching thread gets back
// to its loop and ends, however busy it was when the signal came. The same
// signal once more ends the program at once: a wait that no request
// reaches never keeps it.
#pragma once

#include "platform/base/PlatformApi.h"

#include <functional>

// From now on the three signals reach `onSignal` on the thread of the
// application object, through its event loop: once for the signals that
// came while it was busy. Replaces an earlier watch; an empty function
// ends the watch and gives the signals their default action again.
PLATFORM_API void WatchTerminationSignals(std::function<void()> onSignal);

// Whether the program was asked to quit (one of the signals came, or
// RequestQuit); it stays asked.
PLATFORM_API bool QuitRequested();
// Asks the program to quit as the signals do, from any thread.
PLATFORM_API void RequestQuit();
// A descriptor that becomes readable, and stays so, once the quit is
// requested: blocking waits poll it beside what they wait for. -1 when it
// could not be made.
int QuitRequestFd();
