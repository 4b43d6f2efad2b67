#pragma once

// What one connection's write thread works from: the server address, the
// connection's context number, its message target and the queue of requests
// waiting to be written. The desk's thread queues requests and closes the
// context; the write thread reads them until the context is closed and
// drained.
//
// Lifetime: reference-counted. The client holds the first reference, the write
// thread a second; whichever releases the last one destroys the context, which
// deletes every request still queued. Hold references with
// WriteThreadContextRef.
//
// Thread contract: Write, Close and Release from the desk's thread; Read,
// HandOverSocket and Release from the write thread. Open is called once, before
// the write thread starts. Read blocks while the context is open and empty.

#include "linkctl/message/CMsg2.h"
#include "linkctl/trace/OwnedCString.h"
#include "linkctl/transport/Win32Queue5.h"
#include "platform/win32/WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

namespace linkctl {

class IMessageTarget;

class WriteThreadContext {
public:
    // How many requests may wait for the write thread. A server that stops
    // reading fills the socket's buffers and then this queue; the requests
    // after that are refused, which the desk sees as failed calls, instead of
    // piling up for good. Far above what a desk sends while a live server
    // takes it: a person presses the buttons.
    static constexpr std::uint32_t MaxQueuedRequests = 256;

    WriteThreadContext();
    WriteThreadContext(const WriteThreadContext&) = delete;
    WriteThreadContext& operator=(const WriteThreadContext&) = delete;

    LONG AddRef();
    // Destroys the context when the count reaches 0.
    LONG Release();

    // False when already open. Copies the address.
    bool Open(const char* address, DWORD context, IMessageTarget* target);
    // Stops accepting requests and lets the write thread drain the queue
    // without sending; nothing when not open. Shuts the connected socket down.
    void Close();
    // Takes the request in every case: false, and the request deleted, when
    // the context no longer accepts requests or already holds
    // MaxQueuedRequests. Never waits: the desk's thread calls it.
    bool Write(std::unique_ptr<CMsg2> request);
    // The next request; null once the context is closed and drained.
    std::unique_ptr<CMsg2> Read();
    // The write thread is through with a request it read (written or not).
    void RequestDone();
    // The write thread ends: nothing queued will be written any more.
    void WriterEnded();
    // Waits, at most timeoutMs, until every request taken so far has been
    // through the write thread; true when none is left. The desk's thread
    // uses it before a Disconnect, so that what it sent last (the farewell to
    // the other desks) is on the wire before the connection goes.
    bool WaitUntilWritten(DWORD timeoutMs);

    // Hands the connected socket to the read thread, unless the context was
    // closed meanwhile: a late hand-over of a replaced connection would make
    // the read thread leave the newer connection unread. Close waits for a
    // hand-over under way, so a newer connection's hand-over always comes later.
    bool HandOverSocket(int socket);
    // The write thread is about to close the socket it handed over: Close must
    // no longer touch that handle, whose number the system may give out again.
    void ForgetSocket();

    bool isOpen() const { return m_open; }
    const char* address() const { return m_address.get(); }
    DWORD context() const { return m_context; }
    IMessageTarget* target() const { return m_target; }

private:
    ~WriteThreadContext() = default;
    void Destroy();
    // The context's name in its trace lines: its address.
    unsigned traceId() const;

    std::atomic<LONG> m_refCount{1};
    std::atomic<bool> m_open{false};
    Win32Queue5<std::unique_ptr<CMsg2>> m_requests{32, 16, 0, MaxQueuedRequests};
    OwnedCString m_address;
    DWORD m_context = 0;
    IMessageTarget* m_target = nullptr;
    // Requests taken and not yet through the write thread.
    std::mutex m_pendingLock;
    std::condition_variable m_pendingChanged;
    std::size_t m_pending = 0;
    bool m_writerEnded = false;
    std::mutex m_closeLock; // orders Close against HandOverSocket and ForgetSocket
    // The connected socket while the write thread uses it. Close shuts it down,
    // so that a write thread blocked sending to a server that stopped reading
    // ends too, instead of holding the connection for good.
    int m_socket = -1;
};

// Holds one reference to a context and releases it when reset or destroyed.
class WriteThreadContextRef {
public:
    WriteThreadContextRef() = default;
    // Takes over a reference that the caller holds.
    explicit WriteThreadContextRef(WriteThreadContext* adopted)
        : m_context(adopted) {}
    WriteThreadContextRef(WriteThreadContextRef&& other) noexcept
        : m_context(std::exchange(other.m_context, nullptr)) {}
    WriteThreadContextRef& operator=(WriteThreadContextRef&& other) noexcept {
        WriteThreadContextRef old(std::move(*this));
        m_context = std::exchange(other.m_context, nullptr);
        return *this;
    }
    ~WriteThreadContextRef() { reset(); }

    void reset() {
        if (WriteThreadContext* context = std::exchange(m_context, nullptr))
            context->Release();
    }
    // A new reference of the same context.
    WriteThreadContextRef share() const {
        if (m_context)
            m_context->AddRef();
        return WriteThreadContextRef(m_context);
    }
    // Gives up the reference without releasing it.
    WriteThreadContext* release() { return std::exchange(m_context, nullptr); }

    WriteThreadContext* get() const { return m_context; }
    WriteThreadContext* operator->() const { return m_context; }
    explicit operator bool() const { return m_context != nullptr; }

private:
    WriteThreadContext* m_context = nullptr;
};

} // namespace linkctl
