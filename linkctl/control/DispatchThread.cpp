#include "linkctl/control/DispatchThread.h"

#include "linkctl/control/CScora.h"
#include "linkctl/control/ScoraDispatchIds.h"
#include "linkctl/trace/TraceLogToFile.h"
#include "linkctl/transport/DispatchBatch.h"
#include "linkctl/transport/DispatchQueue.h"

#include "platform/com/Apartment.h"
#include "platform/com/PendingCall.h"

#include <span>

namespace linkctl {

namespace {

void releaseSignal(win32::Semaphore& semaphore) {
    try {
        semaphore.release();
    } catch (...) {
        TraceLogToFile::Instance().ReportError("Exception while releasing semaphore!");
    }
}

} // namespace

// Hands every message of the queue to the desk's thread until the queue is
// closed and empty: what waits in the queue goes in one call, which raises the
// events one after another; the batch is the control's current one until that
// call takes it, and its raised messages go as it is filled again (here, or
// by the desk's thread inside the call).
//
// Each call is over before the batch is filled again, but this thread waits
// for the next message (or the close) before it waits for the call's end: a
// lone message's call then ends on the desk's thread without waking this one,
// which wakes once a message instead of twice. In a burst the call is mostly
// over when the next message comes, and the desk's thread takes what comes
// while it runs.
void dispatchQueuedMessages(CScora& control, IDispatch& scora) {
    DispatchQueue& queue = DispatchQueue::Instance();
    win32::WaitableObject* const nextMessage = &queue.messageSignal();
    DispatchBatch batch;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    com::PendingCall call;
    while (batch.refill(queue)) {
        control.m_pCurrentBatch = &batch;
        call.begin(scora, Dispid_DispatchMsg, DISPATCH_METHOD, none);
        CoWaitForMultipleHandles(INFINITE, std::span(&nextMessage, 1));
        const HRESULT result = call.finish();
        // Taken by the call when it ran; not when it could not.
        control.m_pCurrentBatch = nullptr;
        // A call that did not run (the desk's apartment has gone) never will:
        // its messages are freed. One that a handler's fault ended has marked
        // that handler's message raised, and goes on with the next.
        if (FAILED(result) && result != RPC_E_SERVERFAULT)
            batch.markAllRaised();
    }
}

void DispatchThread(CScora* control) {
    TraceLogToFile& trace = TraceLogToFile::Instance();
    if (!control) {
        trace.ReportError("Unable to retrieve context!");
        return;
    }
    win32::Semaphore& signals = *control->m_hDispatchSemaphore;
    trace.Print("DispatchThread: Initialize COM...\n");
    if (FAILED(CoInitialize())) {
        trace.ReportError("Unable to initialize COM!");
        // Both signals, so that neither OpenControl nor CloseControl waits for ever.
        releaseSignal(signals);
        releaseSignal(signals);
        return;
    }
    // The start signal comes once the thread can take messages: OpenControl
    // returns on it, and a Connect right after may have its first outcome
    // queued at once, which a queue not yet opened would refuse and lose.
    com::ComPtr<IDispatch> scora;
    const HRESULT unmarshalled = CoGetInterfaceAndReleaseStream(
        control->m_pMarshalStream.detach(), IID_IDispatch, scora.putVoid());
    const char* failure = nullptr;
    if (FAILED(unmarshalled))
        failure = "Unable to retrieve object pointer";
    else if (!scora)
        failure = "Unable to retrieve object interface";
    else if (!DispatchQueue::Instance().Open())
        failure = "Unable to open dispatch queue!";
    const bool ready = failure == nullptr;
    releaseSignal(signals);
    // Reported only now: OpenControl waits for the start signal without
    // pumping, and the report's message box may need the desk's thread.
    if (failure)
        trace.ReportError("%s", failure);
    if (ready)
        dispatchQueuedMessages(*control, *scora);

    releaseSignal(signals);
    if (scora) {
        trace.Print("DispatchThread: Release Scora...");
        scora.reset();
        trace.Print("DispatchThread: Release Scora OK");
    }
    trace.Print("DispatchThread: Uninitialize...\n");
    CoUninitialize();
    trace.Print("DispatchThread: Uninitialize OK, exit\n");
}

} // namespace linkctl
