#pragma once

// The socket library's start-up count for the whole process: the number of live
// InetSocket objects that started the library. POSIX sockets need no start-up,
// so starting always succeeds; the count stays exact all the same, because the
// write threads of an ending and of a new connection change it at once.
//
// Thread contract: every call may be made from any thread.

#include "platform/win32/WinTypes.h"

namespace linkctl {

// Counts one user up. Returns 0 when done, 1 when the library failed to start
// (the count is then unchanged).
int WinsockStartup();
// Counts one user down while the count is above 0.
void WinsockCleanup();

// The current count.
LONG WinsockRefCount();

} // namespace linkctl
