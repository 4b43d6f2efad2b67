#pragma once

// The one read thread of the process. Each connection's write thread hands it
// the connection's socket once connected (SetSocket); the thread then sleeps
// in the kernel until data comes, a newer socket is handed over or it is asked
// to stop (an idle desk costs no wake-ups), cuts the bytes into frames and
// passes every payload to
// the connection's message target, tagged with the connection's context. After
// the first failure of a socket (a wait or receive error, the peer's close,
// bytes that are no frame, a payload the target refuses) it reports it once,
// forgets the socket and waits for the next hand-over. A newer hand-over
// replaces the socket being read at once.
//
// It takes no more bytes from the server while the target has no room for
// more messages (IMessageTarget::roomForMessages), so that a desk that takes
// no events for a while holds the server back through TCP; the first message
// of a newer socket is always read, as it may be the reply a Connect waits
// for. A stop or a newer socket ends such a wait at once.
//
// It never ends a connection: it reads through its own copy of the handle
// (SocketHandleCopy), and the write thread that owns the socket shuts it down
// and closes it. Every socket is read with a fresh frame reader, so a frame cut
// off by a failure or a hand-over never continues with another connection's
// bytes.
//
// Lifetime: Instance is made on first use and destroyed at process exit; the
// destructor stops and joins a running thread. Start and Close pair up (the
// control's open and close).
//
// Thread contract: Start and Close from one controlling thread (the desk's);
// SetSocket from any thread. Close blocks until the thread has ended or the
// time-out has passed; Start blocks until the thread has started.

#include "linkctl/transport/SocketHandleCopy.h"
#include "linkctl/transport/WakeUpSignal.h"
#include "platform/win32/Event.h"
#include "platform/win32/Semaphore.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace linkctl {

class IMessageTarget;

class ReadThread {
public:
    static ReadThread& Instance();

    ReadThread();
    ~ReadThread();
    ReadThread(const ReadThread&) = delete;
    ReadThread& operator=(const ReadThread&) = delete;

    // Starts the thread with an empty hand-over record and waits for it to
    // run. True when it runs (also when it was running already).
    bool Start();
    // Stops the thread and waits up to timeoutMs for it to end. Returns at once
    // when no thread was started.
    void Close(DWORD timeoutMs = INFINITE);
    // Hands the thread the socket of the newest connection; false, and nothing
    // kept, while the thread is not running.
    bool SetSocket(int socket, DWORD context, IMessageTarget* target);

    // How many times the thread has gone round its loop since it was made:
    // each pass is a wake-up, so a thread with nothing to do makes none. For
    // the tests, which cannot see a thread sleep otherwise.
    std::uint64_t passes() const { return m_passes; }

private:
    struct HandOver {
        int socket = 0; // the owner's handle, for the trace
        SocketHandleCopy copy;
        DWORD context = 0;
        IMessageTarget* target = nullptr;
    };

    static DWORD ReadThreadProc(ReadThread* self);
    void Run();
    static bool hasRoom(IMessageTarget* target);
    void waitForRoom(win32::WaitableObject& room, DWORD context);
    // Takes a hand-over that has not been adopted yet.
    bool takeHandOver(HandOver& out);
    void clearHandOver();
    void joinEndedThread();
    // Ends the thread's wait, whatever it waits for: a hand-over, room, data.
    void wakeThread();

    win32::Semaphore m_startExit{0, 3};
    win32::Event m_handOverEvent{win32::Event::Reset::Auto, win32::Event::InitialState::Clear};
    // Ends a wait for data, set with m_handOverEvent.
    WakeUpSignal m_wakeUp;
    std::atomic<bool> m_running{false};

    std::mutex m_handOverLock;
    HandOver m_handOver;
    // Set by SetSocket, cleared when the thread adopts the record; read per
    // byte so that a newer connection is taken up without delay.
    std::atomic<bool> m_handOverPending{false};

    std::thread m_thread;
    std::atomic<bool> m_threadEnded{true};
    std::atomic<std::uint64_t> m_passes{0};
};

} // namespace linkctl
