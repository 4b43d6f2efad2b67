#pragma once

// Pumping messages on the GUI thread: the desk's DoEvents, its waits that
// pump until a flag is set, and the immediate end of the process.
//
// Everything that is due runs inside these calls: input, paints, timer ticks,
// calls marshalled into the GUI thread's apartment (see ComApartmentHook.h),
// other waits and modal dialogs. A wait sleeps in the event loop between
// events; it never spins.
//
// Thread: the GUI thread.

#include <functional>

namespace forms {

// Handles the events that are waiting now, then returns.
void DoEvents();

// Pumps events until condition() is true, testing it after each batch of
// events. No time-out: the condition must be made true by something that
// runs on this thread (an event handler, a tick, a marshalled call) or that
// posts an event to it.
void waitUntil(const std::function<bool()>& condition);

// Ends the process at once with the exit code: no form unloads, no destructor
// runs (the standard streams are flushed, and the databases this thread has
// open are closed).
[[noreturn]] void ExitProcess(int exitCode);

} // namespace forms
