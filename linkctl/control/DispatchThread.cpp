#include "linkctl/control/DispatchThread.h"

#include "linkctl/control/CScora.h"
#include "linkctl/control/DispatchHandOver.h"
#include "linkctl/trace/TraceLogToFile.h"
#include "linkctl/transport/DispatchQueue.h"

#include "platform/com/Apartment.h"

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
        DispatchHandOver(*control, *scora, DispatchQueue::Instance()).run();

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
