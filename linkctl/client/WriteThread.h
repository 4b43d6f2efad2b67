#pragma once

// The write thread of one connection: connects the socket to the context's
// address, reports the outcome to the context's message target, hands the
// socket to the read thread, then writes every queued request as a frame
// until the context is closed and drained, and closes the socket. It owns the
// socket and the context reference it was started with.
//
// The thread is never joined: the desk's thread must not wait for a connect
// or a send. It holds its own reference to everything it touches except the
// process-wide objects (read thread, target, trace log). The count of running
// write threads lets whoever is about to unload the code, or a test, wait for
// them to end.

#include "platform/win32/WinTypes.h"

namespace linkctl {

class WriteThreadContext;

// The thread procedure. Takes over one reference of context. Returns 1 after
// a connect failure, otherwise 0.
DWORD WriteThread(WriteThreadContext* context);

// Runs WriteThread on a new thread, handing it one reference of context.
// False when no thread could be started; the reference then stays with the
// caller.
bool StartWriteThread(WriteThreadContext* context);

// How many write threads are running now.
int RunningWriteThreads();
// Waits up to timeoutMs until no write thread runs; true when none does.
bool WaitForWriteThreads(DWORD timeoutMs);

} // namespace linkctl
