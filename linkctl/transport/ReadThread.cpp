#include "linkctl/transport/ReadThread.h"

#include "linkctl/trace/TraceLogToFile.h"
#include "linkctl/transport/FrameReader.h"
#include "linkctl/transport/IMessageTarget.h"
#include "linkctl/transport/ScoraMessageReceiverToMsgTarget.h"
#include "linkctl/transport/SocketReceive.h"

#include <memory>
#include <system_error>
#include <vector>

namespace linkctl {

namespace {

// The wait for data when the system gave no wake-up signal: a stop or a newer
// socket is then seen within one slice.
constexpr int WaitSliceMs = 50;
constexpr DWORD FaultResult = 999;

} // namespace

ReadThread& ReadThread::Instance() {
    static ReadThread thread;
    return thread;
}

ReadThread::ReadThread() = default;

ReadThread::~ReadThread() {
    m_running = false;
    wakeThread();
    if (m_thread.joinable())
        m_thread.join();
}

bool ReadThread::Start() {
    if (m_thread.joinable() && !m_threadEnded && m_running)
        return true;
    joinEndedThread();
    clearHandOver();
    // A Close that found the thread busy leaves its wake-up behind.
    m_handOverEvent.reset();
    m_wakeUp.drain();

    m_running = true;
    trace().Print("Create read thread...\n");
    try {
        m_threadEnded = false;
        m_thread = std::thread(&ReadThread::ReadThreadProc, this);
    } catch (const std::system_error&) {
        m_threadEnded = true;
        trace().ReportError("Unable to create read thread!");
        return false;
    }
    trace().Print("Wait for read thread to start...\n");
    if (m_startExit.wait(INFINITE) != win32::WaitResult::Signaled) {
        trace().ReportError("Read thread failed to start!");
        return false;
    }
    trace().Print("Read thread started!\n");
    return true;
}

// A thread that a timed-out Close left running, or that ended on a fault, is
// joined before a new one starts, and its late exit signal is taken out of the
// semaphore so that it is not mistaken for the new thread's start.
void ReadThread::joinEndedThread() {
    if (!m_thread.joinable())
        return;
    m_running = false;
    wakeThread();
    m_thread.join();
    while (m_startExit.wait(0) == win32::WaitResult::Signaled) {
    }
}

void ReadThread::Close(DWORD timeoutMs) {
    trace().Print("ReadThread close...\n");
    m_running = false;
    wakeThread();
    if (m_thread.joinable() && m_startExit.wait(timeoutMs) == win32::WaitResult::Signaled)
        m_thread.join();
    clearHandOver();
    trace().Print("ReadThread close OK.\n");
}

bool ReadThread::SetSocket(int socket, DWORD context, IMessageTarget* target) {
    if (!m_running)
        return false;
    {
        std::lock_guard guard(m_handOverLock);
        m_handOver.socket = socket;
        m_handOver.copy = SocketHandleCopy(socket);
        m_handOver.context = context;
        m_handOver.target = target;
        m_handOverPending = true;
    }
    wakeThread();
    return true;
}

void ReadThread::wakeThread() {
    m_handOverEvent.set();
    m_wakeUp.signal();
}

bool ReadThread::takeHandOver(HandOver& out) {
    if (!m_handOverPending)
        return false;
    std::lock_guard guard(m_handOverLock);
    out.socket = m_handOver.socket;
    out.copy = std::move(m_handOver.copy);
    out.context = m_handOver.context;
    out.target = m_handOver.target;
    m_handOverPending = false;
    return true;
}

void ReadThread::clearHandOver() {
    std::lock_guard guard(m_handOverLock);
    m_handOver = HandOver{};
    m_handOverPending = false;
}

DWORD ReadThread::ReadThreadProc(ReadThread* self) {
    DWORD result = 0;
    try {
        self->Run();
    } catch (...) {
        trace().ReportError("Read thread generated an exception!");
        result = FaultResult;
        try {
            self->m_startExit.release();
        } catch (...) {
            trace().ReportError("Exception while releasing semaphore!");
        }
    }
    self->m_threadEnded = true;
    return result;
}

void ReadThread::Run() {
    m_startExit.release();
    // The socket being read (none while socket.copy is not adopted) and the
    // context served; both are the thread's alone.
    HandOver current;
    bool reading = false;
    bool reset = false;
    ScoraMessageReceiverToMsgTarget bridge;
    auto reader = std::make_unique<FrameReader>(&bridge);
    // The bytes of the last receive, and how many of them the frame reader has
    // had: the rest waits while the target has no room for more messages.
    std::vector<BYTE> received(MaxReceivedPayload);
    std::size_t receivedCount = 0;
    std::size_t fed = 0;
    trace().Print("Read thread enter\n");

    auto failed = [&](IMessageTarget* target, auto report) {
        if (target)
            (target->*report)(current.context);
        reset = true;
    };
    auto waitForHandOver = [&] {
        if (!m_handOverPending)
            m_handOverEvent.wait(INFINITE);
    };

    while (m_running) {
        m_passes.fetch_add(1, std::memory_order_relaxed);
        if (reset) {
            trace().Print("Read thread: Socket was reset. Wait for new socket.\n");
            current = HandOver{};
            reading = false;
            reset = false;
            receivedCount = fed = 0;
            bridge.SetTarget(nullptr, 0);
            waitForHandOver();
            continue;
        }
        HandOver next;
        if (takeHandOver(next)) {
            trace().Print("Read thread: New socket %u->%u, id=%u->%u\n",
                          static_cast<unsigned>(current.socket), static_cast<unsigned>(next.socket),
                          current.context, next.context);
            current = std::move(next);
            reading = true;
            receivedCount = fed = 0;
            bridge.SetTarget(current.target, current.context);
            reader = std::make_unique<FrameReader>(&bridge);
        }
        if (!reading) {
            trace().Print("Read thread: Wait for new socket...\n");
            waitForHandOver();
            continue;
        }

        if (fed == receivedCount) {
            const int socket = current.copy.get();
            const int ready = SocketWaitReadableOrWoken(socket, m_wakeUp.fd(),
                                                        m_wakeUp.isValid() ? -1 : WaitSliceMs);
            if (ready == SocketWaitTimedOut)
                continue;
            if (ready == SocketWaitWoken) {
                // Drained before the flags are read again at the loop's top,
                // so a later wake-up stays pending.
                m_wakeUp.drain();
                continue;
            }
            if (ready == SocketWaitError) {
                trace().Print("Read thread: Socket error while waiting for data! (%u)\n",
                              current.context);
                failed(current.target, &IMessageTarget::OnReadError);
                continue;
            }
            const int count =
                SocketRecvSome(received.data(), socket, static_cast<int>(received.size()));
            if (count <= 0) {
                trace().Print("Read thread: Socket error on read! (%u)\n", current.context);
                failed(current.target, &IMessageTarget::OnReadError);
                continue;
            }
            receivedCount = static_cast<std::size_t>(count);
            fed = 0;
        }
        // Byte by byte as they came; a stop or a newer socket ends the batch
        // where it is, as if the rest had not arrived yet. After each message
        // the batch pauses while the target has no room for another.
        while (fed < receivedCount && m_running && !m_handOverPending) {
            if (!reader->PutByte(received[fed++])) {
                trace().Print("Read thread: Data format not recognized! (%u)\n", current.context);
                failed(current.target, &IMessageTarget::OnDataError);
                break;
            }
            if (bridge.takeDelivered() && !hasRoom(current.target)) {
                current.target->OnFramesPassedOn(current.context);
                waitForRoom(*current.target->roomForMessages(), current.context);
                break;
            }
        }
        // Before any wait: the next pass waits for bytes, room or a socket.
        if (current.target)
            current.target->OnFramesPassedOn(current.context);
    }

    m_startExit.release();
    trace().Print("Read thread exit\n");
}

bool ReadThread::hasRoom(IMessageTarget* target) {
    win32::WaitableObject* const room = target ? target->roomForMessages() : nullptr;
    return !room || room->wait(0) == win32::WaitResult::Signaled;
}

// Until the target has room, or a newer socket or a stop comes. Meanwhile the
// server's bytes stay in the socket, and TCP holds the server back.
void ReadThread::waitForRoom(win32::WaitableObject& room, DWORD context) {
    trace().Print("Read thread: No room for messages, wait... (%u)\n", context);
    win32::WaitableObject* const wakers[] = {&room, &m_handOverEvent};
    for (;;) {
        std::size_t woken = 0;
        win32::waitForAny(wakers, INFINITE, &woken);
        // The hand-over event may be left over from a hand-over already taken.
        if (woken == 0 || !m_running || m_handOverPending)
            return;
    }
}

} // namespace linkctl
