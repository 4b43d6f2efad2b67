#pragma once

// The dispatch thread of an open control: takes the received messages from the
// process's dispatch queue and hands them to the desk's thread through the
// control's marshalled _DispatchMsg, every message waiting at that moment in
// one call (DispatchBatch), and the next ones only once it has returned; a
// lone message's writer hands it over itself while the thread sleeps
// (DispatchHandOver). It gives the control's dispatch semaphore exactly two
// signals: one once it is an apartment, one when it ends.

namespace linkctl {

class CScora;

void DispatchThread(CScora* control);

} // namespace linkctl
