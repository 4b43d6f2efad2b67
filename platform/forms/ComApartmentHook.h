#pragma once

// Runs the calls marshalled into the GUI thread's apartment (platform/com)
// whenever the GUI thread handles events: in the main loop, modal dialogs,
// message boxes, DoEvents and the desk's waits. A call queued from another
// thread wakes the event loop with a posted event, and that event runs the
// apartment's queue; a call is never run inside desk code that does not pump.
//
// Thread: install and remove on the GUI thread (the apartment's thread), after
// the QApplication exists. The rest is the GUI thread's too.

#include <functional>

namespace forms {

void installApartmentHook();
void removeApartmentHook();

// Work that a call run by the hook leaves for when the calls run with it are
// over: it runs then, in the same turn of the event loop and after what the
// other calls left, once for each owner however often asked. False, and
// nothing kept, when the hook runs no call: the work is the caller's to run.
bool runWhenApartmentCallsEnd(const void* owner, std::function<void()> work);
// Drops what owner left and has not run yet (the owner goes first).
void dropApartmentCallsEndWork(const void* owner);

// Forgets what the hook keeps between calls (a pump posted and not run yet),
// so that each case of a test suite starts as a program just started would,
// whatever the case before it left. A pump still posted then finds nothing to
// run, or runs what came meanwhile.
// Between events only: never while calls run.
void resetApartmentHookForTesting();

} // namespace forms
