#include "linkctl/control/DispatchHandOver.h"

#include "linkctl/control/CScora.h"
#include "linkctl/control/ScoraDispatchIds.h"

namespace linkctl {

DispatchHandOver::DispatchHandOver(CScora& control, IDispatch& scora, DispatchQueue& queue)
    : m_control(control)
    , m_scora(scora)
    , m_queue(queue) {
    m_queue.listen(*this);
}

DispatchHandOver::~DispatchHandOver() {
    m_queue.stopListening(*this);
}

// Awake, the thread holds the hand-over; it lets go of it only in
// sleepUntilWoken, and whoever wakes it gives it back.
void DispatchHandOver::run() {
    for (;;) {
        settleLastCall();
        if (!m_batch.takeWaiting(m_queue)) {
            if (!m_queue.isClosed()) {
                sleepUntilWoken();
                continue;
            }
            // Closed: what is still queued comes out, and then the end, which
            // the queue's read reports.
            if (!m_batch.refill(m_queue))
                return;
        }
        beginCall();
        // The call takes what comes while it runs; what waits already is
        // handed over after it, by this thread.
        if (!m_queue.hasMessageWaiting())
            sleepUntilWoken();
    }
}

void DispatchHandOver::settleLastCall() {
    if (!m_call.unfinished())
        return;
    const HRESULT result = m_call.finish();
    // Taken by the call when it ran; not when it could not.
    m_control.m_pCurrentBatch = nullptr;
    // A call that did not run (the desk's apartment has gone) never will: its
    // messages are freed. One that a handler's fault ended has marked that
    // handler's message raised, and goes on with the next.
    if (FAILED(result) && result != RPC_E_SERVERFAULT)
        m_batch.markAllRaised();
}

void DispatchHandOver::beginCall() {
    m_control.m_pCurrentBatch = &m_batch;
    m_call.begin(m_scora, Dispid_DispatchMsg, DISPATCH_METHOD, m_noArguments);
}

void DispatchHandOver::sleepUntilWoken() {
    {
        std::lock_guard guard(m_lock);
        // Asked under the lock that a writer takes once its message is in the
        // queue: either this sees the message, or the writer sees the thread
        // asleep.
        if (m_queue.isClosed() || m_queue.hasMessageWaiting())
            return;
        m_dispatchThreadAsleep = true;
    }
    m_wakeUp.wait();
}

void DispatchHandOver::wakeDispatchThread() {
    m_dispatchThreadAsleep = false;
    m_wakeUp.set();
}

void DispatchHandOver::messageQueued() {
    std::lock_guard guard(m_lock);
    if (!m_dispatchThreadAsleep)
        return;
    // A call still running takes what waits only until its turn ends; after
    // it, the dispatch thread hands the rest over, waiting for that end.
    if (!m_call.isOver() || !com::PendingCall::queues(m_scora)) {
        wakeDispatchThread();
        return;
    }
    settleLastCall();
    if (m_batch.takeWaiting(m_queue))
        beginCall();
}

void DispatchHandOver::queueClosed() {
    std::lock_guard guard(m_lock);
    if (m_dispatchThreadAsleep)
        wakeDispatchThread();
}

} // namespace linkctl
