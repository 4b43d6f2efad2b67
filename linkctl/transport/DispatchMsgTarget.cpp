/*
 * Sorts what the transport reports by connection and turns it into queued messages or the end of a
 * waiting Connect. Each outcome that carries news compares its context with the one given to Set,
 * under the lock, and a stale one goes no further. In legacy mode the result and event pointers
 * from Set are used once and then forgotten. Failures become messages through SendError, so the
 * reader of the queue gets them in the same stream as received messages.
 */
#include "linkctl/transport/DispatchMsgTarget.h"

#include "linkctl/message/CMsg2.h"
#include "linkctl/trace/TraceLogToFile.h"
#include "linkctl/transport/DispatchQueue.h"
#include "platform/win32/Event.h"

#include <memory>
#include <mutex>

namespace linkctl {

namespace {

constexpr std::int32_t LoginReplyId = -1;
constexpr std::int32_t SendErrorId = 22;

} // namespace

DispatchMsgTarget& DispatchMsgTarget::Instance() {
    // Never destroyed: write threads of ending connections may report at exit.
    static DispatchMsgTarget* const target = new DispatchMsgTarget(DispatchQueue::Instance());
    return *target;
}

DispatchMsgTarget::DispatchMsgTarget(DispatchQueue& queue)
    : m_queue(queue) {}

// All four values change under one lock, so an outcome from another thread cannot pair the new
// context with the previous Connect's event.
void DispatchMsgTarget::Set(DWORD context, bool legacy, win32::Event* connectEvent, bool* result) {
    trace().Print("DMT: Set(context=%u,%s)\n", context, legacy ? "legacy mode" : "async mode");
    std::lock_guard guard(m_lock);
    m_context = context;
    m_legacy = legacy;
    m_connectEvent = connectEvent;
    m_connectResult = result;
}

void DispatchMsgTarget::Clear() {
    trace().Print("DMT: Clear\n");
    std::lock_guard guard(m_lock);
    m_context = 0;
    m_legacy = false;
    m_connectEvent = nullptr;
    m_connectResult = nullptr;
}

// The outcome handlers call this with m_lock already held, so the lock must allow the same thread
// to enter again. The result is stored before the event is set, because the woken Connect may read
// it at once. Nulling both pointers makes later calls do nothing and return false, and keeps them
// from touching variables of a Connect that has returned.
bool DispatchMsgTarget::ReleaseConnectLock(bool result) {
    std::lock_guard guard(m_lock);
    if (m_connectResult) {
        trace().Print("DMT: Connect result=%s (legacy mode).\n", result ? "OK" : "failed");
        *m_connectResult = result;
        m_connectResult = nullptr;
    }
    if (!m_connectEvent)
        return false;
    trace().Print("DMT: Release connect lock (legacy mode).\n");
    m_connectEvent->set();
    m_connectEvent = nullptr;
    return true;
}

void DispatchMsgTarget::SendError(DWORD code, const char* text, DWORD context) {
    trace().Print("DMT: SendError(session=0,id=%u,msg='%s')\n", code, text);
    auto message = std::make_unique<CMsg2>();
    message->SetId(SendErrorId);
    message->SetInt(MsgFieldTag::Session, 0);
    message->SetInt(MsgFieldTag::ErrorNumber, static_cast<std::int32_t>(code));
    message->SetString(MsgFieldTag::ErrorText, text);
    // The queue may still hold the report when the desk connects anew: the
    // control then tells it from the new connection's own.
    if (context != 0)
        message->SetInt(MsgFieldTag::Connection, static_cast<std::int32_t>(context));
    // A refused error is traced and deleted by the queue; it is lost.
    m_queue.Write(std::move(message));
}

// The caller must keep the lock for as long as it relies on the answer, since Set or Clear can
// change the current context right after it is released.
DispatchMsgTarget::Outcome DispatchMsgTarget::checkContextLocked(DWORD context,
                                                                 const char* what) const {
    if (context == m_context)
        return Outcome::Accepted;
    trace().Print("DMT: %s in context %u, current context is %u. Ignored.\n", what, context,
                  m_context);
    return Outcome::Ignored;
}

bool DispatchMsgTarget::OnConnectFailed(DWORD context) {
    bool legacy = false;
    {
        std::lock_guard guard(m_lock);
        if (checkContextLocked(context, "Connect failed") == Outcome::Ignored)
            return true;
        // Copied while the lock is held, so that the choice below still matches the checked
        // context after the lock is gone. A legacy Connect learns of the failure from its result
        // alone; otherwise a message is queued.
        legacy = m_legacy;
        if (legacy)
            ReleaseConnectLock(false);
    }
    if (!legacy)
        SendError(TransportErrorCode::ConnectFailed, context);
    return true;
}

bool DispatchMsgTarget::OnConnectSucceeded(DWORD context) {
    {
        std::lock_guard guard(m_lock);
        if (checkContextLocked(context, "Connect success") == Outcome::Ignored)
            return true;
        // In legacy mode the waiting Connect waits on for the login's reply.
        if (m_legacy)
            return true;
    }
    SendError(TransportErrorCode::ConnectSucceeded, context);
    return true;
}

bool DispatchMsgTarget::OnMessage(const BYTE* payload, DWORD length, DWORD context) {
    auto message = std::make_unique<CMsg2>();
    {
        std::lock_guard guard(m_lock);
        if (checkContextLocked(context, "Message received") == Outcome::Ignored)
            return true;
        // An empty payload is no message, although a failed parse consumes as
        // many bytes as it holds.
        const std::uint32_t consumed = message->Parse(payload, length);
        // The payload must be exactly one message: if 40 bytes arrive and the parse uses 36, the
        // whole payload is rejected, reported as an error message, and false goes back to the
        // caller.
        if (consumed == 0 || consumed != length) {
            message.reset();
            SendError(TransportErrorCode::UnparsableMessage, context);
            return false;
        }
        if (m_legacy) {
            // Whichever message comes first ends the wait, but only a login reply with a non-zero
            // Result ends it with true. That reply is then not queued, since the Connect has its
            // answer. A first message with another id, say 5, ends the wait with false and is
            // still queued, as is a login reply that arrives when no Connect waits any more.
            const bool isLoginReply = message->GetId() == LoginReplyId;
            const bool released =
                ReleaseConnectLock(isLoginReply && message->GetInt(MsgFieldTag::Result) != 0);
            if (isLoginReply && released)
                return true;
        }
    }
    // Set going once the read thread has passed on the whole receive.
    const bool queued = m_queue.Write(std::move(message), DispatchQueue::Tell::AtWritersPause);
    trace().Print("DMT: Write queue message %s\n", queued ? "OK" : "failed");
    return queued;
}

// The context is not needed: the queue remembers by itself whether messages were written without
// telling its listeners, and a call with none pending tells nobody.
void DispatchMsgTarget::OnFramesPassedOn(DWORD /*context*/) {
    m_queue.writerPaused();
}

// Shared by the read, write and data errors. Unlike a failed connect, these are queued in legacy
// mode too, because they can also come long after the Connect was released, when the release here
// has no effect.
void DispatchMsgTarget::transportError(DWORD context, const char* what, TransportErrorCode code) {
    {
        std::lock_guard guard(m_lock);
        if (checkContextLocked(context, what) == Outcome::Ignored)
            return;
        if (m_legacy)
            ReleaseConnectLock(false);
    }
    SendError(code, context);
}

void DispatchMsgTarget::OnReadError(DWORD context) {
    transportError(context, "Socket error", TransportErrorCode::ReadFailed);
}

void DispatchMsgTarget::OnWriteError(DWORD context) {
    transportError(context, "Socket write error", TransportErrorCode::WriteFailed);
}

void DispatchMsgTarget::OnDataError(DWORD context) {
    transportError(context, "Data parse error", TransportErrorCode::DataParseError);
}

win32::WaitableObject* DispatchMsgTarget::roomForMessages() {
    return &m_queue.roomSignal();
}

} // namespace linkctl
