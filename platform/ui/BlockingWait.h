// What the application's thread does while it waits in a blocking exchange.
#pragma once

#include "platform/ui/UiExport.h"

// From now on (false: no longer) the windows are served while the
// application's thread waits in a blocking exchange: their face is kept,
// and Escape or a close abandons the exchange.
PLATFORM_UI_API void ServeWindowsWhileWaiting(bool serve);
