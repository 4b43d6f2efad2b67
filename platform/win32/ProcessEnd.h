#pragma once

// The process has been asked to end: the end of the user's session, which
// the program learns from a termination signal. Most of the program hears of
// it through its event loop; a wait that blocks its thread without handling
// messages (nothing could tell it otherwise) waits on this event as well and
// gives up once it is set, so that the end is not held up behind it.
//
// A manual-reset event, set by whoever notes the request and reset once the
// program has acted on it (an end that a window refused leaves the program
// running as before).
//
// Thread contract: any thread.

#include "platform/win32/Event.h"

namespace win32 {

Event& processEndRequested();

} // namespace win32
