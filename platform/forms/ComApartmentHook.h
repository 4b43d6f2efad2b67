#pragma once

// Runs the calls marshalled into the GUI thread's apartment (platform/com)
// whenever the GUI thread handles events: in the main loop, modal dialogs,
// message boxes, DoEvents and the desk's waits. A call queued from another
// thread wakes the event loop with a posted event, and that event runs the
// apartment's queue; a call is never run inside desk code that does not pump.
//
// Thread: install and remove on the GUI thread (the apartment's thread), after
// the QApplication exists.

namespace forms {

void installApartmentHook();
void removeApartmentHook();

// Forgets what the hook keeps between calls (a pump posted and not run yet),
// so that each case of a test suite starts as a program just started would,
// whatever the case before it left. A pump still posted then finds nothing to
// run, or runs what came meanwhile.
// Between events only: never while calls run.
void resetApartmentHookForTesting();

} // namespace forms
