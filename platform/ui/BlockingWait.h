// What the application's thread does while it waits in a blocking exchange.
#pragma once

#include "platform/ui/UiExport.h"

// From now on (false: no longer) the windows are served while the
// application's thread waits in a blocking exchange: their face is kept,
// and Escape or a close abandons the exchange.
PLATFORM_UI_API void ServeWindowsWhileWaiting(bool serve);

class CWnd;

// A click on `button` while the application's thread waits in a blocking
// exchange gives the exchange up, as Escape does, and is carried out once
// the button's window takes input again.
PLATFORM_UI_API void EndWaitsOnClick(CWnd* button);
