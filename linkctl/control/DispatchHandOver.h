#pragma once

// How the received messages reach the desk's thread from the dispatch queue:
// in calls of the control's _DispatchMsg, one call at a time, each with the
// messages waiting when it goes (DispatchBatch). Whoever holds the hand-over
// makes the next call: the dispatch thread while it is awake, or, while it
// sleeps, the thread that has just queued messages (the read thread once it
// has passed on the frames of a receive, a write thread with an error report).
//
// A lone message thus goes from the read thread straight to the desk's
// thread, as one queued call: the dispatch thread sleeps through it, and of
// the control's threads only the read thread and the desk's wake for it. The
// dispatch thread is woken when a message comes while a call still runs (a
// burst, or a handler with a box open): it waits for that call's end, hands
// the rest over as it always did, and sleeps again once nothing waits. The
// queue's close wakes it too, to hand over what is left and end.
//
// What the desk relies on is unchanged: one call at a time, the batch filled
// again only after the call that raised it is over, events in queue order,
// and a writer never waits for the desk. A writer on the desk's own thread
// leaves the call to the dispatch thread, as it would run at once, inside
// whatever that thread is doing.
//
// Thread contract: run on the dispatch thread, the Listener calls on the
// queue's writers and its closer; the batch and the call belong to the
// dispatch thread while it is awake, and to the writers, under the lock,
// while it sleeps.

#include "linkctl/transport/DispatchBatch.h"
#include "linkctl/transport/DispatchQueue.h"

#include "platform/com/Dispatch.h"
#include "platform/com/PendingCall.h"
#include "platform/win32/Event.h"

#include <mutex>

namespace linkctl {

class CScora;

class DispatchHandOver final : public DispatchQueue::Listener {
public:
    // Listens to queue from here on; scora is the control's interface
    // marshalled for the calling thread.
    DispatchHandOver(CScora& control, IDispatch& scora, DispatchQueue& queue);
    ~DispatchHandOver();
    DispatchHandOver(const DispatchHandOver&) = delete;
    DispatchHandOver& operator=(const DispatchHandOver&) = delete;

    // The dispatch thread's part: until the queue is closed and every message
    // taken from it has been handed over, or freed when its call cannot run.
    void run();

private:
    void messageQueued() override;
    void queueClosed() override;

    // Takes the result of the call begun last, waiting for its end.
    void settleLastCall();
    // Hands the batch over in a call of its own.
    void beginCall();
    // Until a writer or the close wakes the thread; at once while a message
    // waits or the queue is closed.
    void sleepUntilWoken();
    // Under m_lock, with the dispatch thread asleep.
    void wakeDispatchThread();

    CScora& m_control;
    IDispatch& m_scora;
    DispatchQueue& m_queue;
    DispatchBatch m_batch;
    com::PendingCall m_call;
    DISPPARAMS m_noArguments{nullptr, nullptr, 0, 0};

    std::mutex m_lock;
    // While set, the hand-over is the writers': under m_lock.
    bool m_dispatchThreadAsleep = false;
    win32::Event m_wakeUp{win32::Event::Reset::Auto, win32::Event::InitialState::Clear};
};

} // namespace linkctl
