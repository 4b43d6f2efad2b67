#pragma once

// The message target of the process: every outcome of the transport comes
// here. What belongs to a connection other than the current one is traced and
// dropped; received frames become messages on the dispatch queue; transport
// failures become SendError messages of the control's own (TransportErrorCode).
// In legacy mode the first outcome of the current connection also releases the
// Connect that waits for it, with the login's result.
//
// Lifetime: Instance is made on first use and never destroyed (threads of
// ending connections may still report while the process ends).
//
// Thread contract: Set and Clear from the desk's thread; the six outcomes from
// the write threads and the read thread. All state is under one lock;
// ReleaseConnectLock runs entirely under it; queue writes take only the
// queue's lock.

#include "linkctl/transport/IMessageTarget.h"
#include "linkctl/transport/TransportErrorCode.h"
#include "platform/win32/CriticalSection.h"

namespace win32 {
class Event;
}

namespace linkctl {

class DispatchQueue;

class DispatchMsgTarget final : public IMessageTarget {
public:
    static DispatchMsgTarget& Instance();

    // Serves context from now on. With legacy set, the first outcome of the
    // connection stores the login's result through result and sets
    // connectEvent; both must stay valid until then or until the next Set or
    // Clear.
    void Set(DWORD context, bool legacy, win32::Event* connectEvent, bool* result);
    // Serves no connection: every outcome is dropped, no wait is pending.
    void Clear();

    // One-shot: stores result for the waiting Connect and releases it. True
    // when a Connect was released by this call.
    bool ReleaseConnectLock(bool result);
    // Queues the control's own SendError message (session 0), marked with
    // the connection it came from unless that is 0.
    void SendError(DWORD code, const char* text, DWORD context = 0);
    void SendError(TransportErrorCode code, DWORD context) {
        SendError(static_cast<DWORD>(code), transportErrorText(code), context);
    }

    bool OnConnectFailed(DWORD context) override;
    bool OnConnectSucceeded(DWORD context) override;
    bool OnMessage(const BYTE* payload, DWORD length, DWORD context) override;
    void OnReadError(DWORD context) override;
    void OnWriteError(DWORD context) override;
    void OnDataError(DWORD context) override;
    // Room in the dispatch queue: its reader is the desk's thread, which may
    // be busy for a long while.
    win32::WaitableObject* roomForMessages() override;
    // The frames of a receive are queued as they come, and the dispatch
    // queue's listeners hear of them here, together.
    void OnFramesPassedOn(DWORD context) override;

private:
    explicit DispatchMsgTarget(DispatchQueue& queue);
    ~DispatchMsgTarget() = default;

    enum class Outcome { Accepted, Ignored };
    // Called with the lock held: whether context is the current one, tracing
    // the ignore line made from what when it is not.
    Outcome checkContextLocked(DWORD context, const char* what) const;
    void transportError(DWORD context, const char* what, TransportErrorCode code);

    DispatchQueue& m_queue;
    win32::CriticalSection m_lock;
    DWORD m_context = 0;
    bool m_legacy = false;
    win32::Event* m_connectEvent = nullptr;
    bool* m_connectResult = nullptr;
};

} // namespace linkctl
