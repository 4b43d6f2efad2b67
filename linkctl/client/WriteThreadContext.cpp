/*
 * Keeps one connection's request queue, its count of unfinished requests and its socket, shared by
 * the desk's thread and the write thread. m_closeLock guards closing and the socket number;
 * m_pendingLock guards the count and the writer's end. A request is counted in Write, fetched by
 * Read and counted off by RequestDone, and WaitUntilWritten watches that count.
 */
#include "linkctl/client/WriteThreadContext.h"

#include "linkctl/trace/TraceLogToFile.h"
#include "linkctl/transport/ReadThread.h"
#include "platform/win32/Interlocked.h"

#include <sys/socket.h>

#include <chrono>
#include <cstdint>

namespace linkctl {

WriteThreadContext::WriteThreadContext() {
    trace().Print("WTCTX[0x%x]: Create\n", traceId());
}

unsigned WriteThreadContext::traceId() const {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this));
}

LONG WriteThreadContext::AddRef() {
    return win32::InterlockedIncrement(m_refCount);
}

LONG WriteThreadContext::Release() {
    const LONG count = win32::InterlockedDecrement(m_refCount);
    if (count <= 0) {
        Destroy();
        delete this;
    }
    // Returns the local copy, since the object may be gone by now.
    return count;
}

bool WriteThreadContext::Open(const char* address, DWORD context, IMessageTarget* target) {
    if (m_open)
        return false;
    trace().Print("WTCTX[0x%x]: Open... (%u)\n", traceId(), context);
    m_open = true;
    m_address.Assign(address);
    m_context = context;
    m_target = target;
    m_requests.Open();
    return true;
}

void WriteThreadContext::Close() {
    std::lock_guard guard(m_closeLock);
    if (!m_open)
        return;
    trace().Print("WTCTX[0x%x]: Close... (%u)\n", traceId(), m_context);
    m_open = false;
    m_requests.Close();
    // shutdown ends the traffic but leaves the descriptor open, for the write thread to close.
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

void WriteThreadContext::ForgetSocket() {
    std::lock_guard guard(m_closeLock);
    m_socket = -1;
}

bool WriteThreadContext::Write(std::unique_ptr<CMsg2> request) {
    {
        // Counted before queuing: otherwise the write thread could finish the request first,
        // RequestDone would find 0 and skip, and the late increment would leave a 1 that nothing
        // takes away.
        std::lock_guard guard(m_pendingLock);
        ++m_pending;
    }
    using Outcome = decltype(m_requests)::WriteOutcome;
    switch (m_requests.TryWrite(std::move(request))) {
    case Outcome::Queued:
        return true;
    case Outcome::Full:
        RequestDone();
        trace().Print("WTCTX[0x%x]: Write failed, queue full (%u)\n", traceId(), m_context);
        return false;
    case Outcome::Closed:
        break;
    }
    RequestDone();
    trace().Print("WTCTX[0x%x]: Write failed (%u)\n", traceId(), m_context);
    return false;
}

void WriteThreadContext::RequestDone() {
    {
        std::lock_guard guard(m_pendingLock);
        // The count is unsigned, so going below 0 would wrap to a huge value.
        if (m_pending > 0)
            --m_pending;
    }
    m_pendingChanged.notify_all();
}

void WriteThreadContext::WriterEnded() {
    {
        std::lock_guard guard(m_pendingLock);
        m_writerEnded = true;
    }
    m_pendingChanged.notify_all();
}

bool WriteThreadContext::WaitUntilWritten(DWORD timeoutMs) {
    std::unique_lock guard(m_pendingLock);
    m_pendingChanged.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                              [this] { return m_pending == 0 || m_writerEnded; });
    // Asked again because the wait also ends on a timeout or a finished writer: with one request
    // left, the answer is false.
    return m_pending == 0;
}

std::unique_ptr<CMsg2> WriteThreadContext::Read() {
    std::unique_ptr<CMsg2> request;
    if (!m_requests.Read(request))
        trace().Print("WTCTX[0x%x]: Read failed (%u)\n", traceId(), m_context);
    return request;
}

bool WriteThreadContext::HandOverSocket(int socket) {
    std::lock_guard guard(m_closeLock);
    if (!m_open)
        return false;
    m_socket = socket;
    // The read thread's answer does not matter: a thread that is not running
    // has nobody to read for.
    ReadThread::Instance().SetSocket(socket, m_context, m_target);
    return true;
}

void WriteThreadContext::Destroy() {
    trace().Print("WTCTX[0x%x]: Destroy... (%u)\n", traceId(), m_context);
    // Must precede the loop, as Read blocks on a queue that is open and empty. After an earlier
    // Close it does nothing.
    Close();
    std::unique_ptr<CMsg2> unsent;
    while (m_requests.Read(unsent))
        unsent.reset();
    trace().Print("WTCTX[0x%x]: Destroy done\n", traceId());
    m_address.Free();
}

} // namespace linkctl
