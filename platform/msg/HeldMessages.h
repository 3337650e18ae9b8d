// While the application's thread waits in a blocking exchange, the window
// layer runs Qt's event processing itself, to see Escape or a close. What
// it then hands to this thread's queue (posted messages, the sends of other
// threads, timer ticks of the manual clock) is kept, in its order, and
// queued again by ReleaseHeldMessages, once the thread is back in a loop:
// no handler runs under the exchange.
#pragma once

#include "platform/base/PlatformApi.h"

// For the calling thread.
PLATFORM_API void HoldThreadMessages(bool hold);
PLATFORM_API void ReleaseHeldMessages();
