#pragma once

// The process's queue of received messages, and of the error messages that the
// link control makes itself, on their way to the dispatch thread. It is made
// closed on first use: messages written before the dispatch thread opens it are
// refused. Closing it lets the dispatch thread read what is left and end; the
// next dispatch thread opens it again.
//
// Writing never waits, so the control's own error reports are never lost to a
// full queue and no writer can be stuck behind a desk that takes no events.
// The queue is bounded by its one reader of the network instead: the read
// thread stops taking bytes from the server while the queue holds
// MaxQueuedMessages or more (roomSignal), and TCP then holds the server back.
//
// The queue takes every message written to it: a refused one is deleted here,
// never by the caller. The queue lives until the process is gone, with the
// messages still queued then: threads of an open control may still wait on it
// or write to it while the process's exit runs.
//
// Its reader may listen to it (Listener), so that it can sleep through what
// its writers hand on themselves.
//
// Thread contract: written by the read thread and the write threads, read by
// the dispatch thread (and by the writers it leaves a message's hand-over to),
// closed and discarded by the desk's thread; every call may come from any
// thread. Every call traces, except where it says otherwise.

#include "linkctl/message/CMsg2.h"
#include "linkctl/transport/Win32Queue5.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace linkctl {

class DispatchQueue {
public:
    // How many messages may wait for the desk before the read thread stops
    // reading. Far above any burst a server sends in answer to one request; a
    // message is at most a frame of 8 KiB, so a full queue holds some MiB.
    static constexpr std::uint32_t MaxQueuedMessages = 1024;

    // Told of every message queued, on the writer's thread once the message
    // is in the queue, and of the close, on the closer's thread once the queue
    // is closed; never with the queue's own lock held, but one call at a time.
    class Listener {
    public:
        virtual void messageQueued() = 0;
        virtual void queueClosed() = 0;

    protected:
        ~Listener() = default;
    };

    static DispatchQueue& Instance();

    // Every listener is told, in the order they came (a control open again
    // while the last one's dispatch thread still ends, or a second control).
    // Once stopListening has returned, listener is called no more.
    void listen(Listener& listener);
    void stopListening(Listener& listener);

    bool Open();
    // The next message, waiting for one while the queue is open; null once the
    // queue is closed and empty.
    std::unique_ptr<CMsg2> Read();
    // The next message when one is waiting, else null at once; traces nothing,
    // as the dispatch thread asks after every message it takes.
    std::unique_ptr<CMsg2> ReadIfWaiting();
    // When the listeners hear of a message: at once, or at the writer's next
    // pause (writerPaused), once for everything written meanwhile; the read
    // thread tells them so of the frames of one receive.
    enum class Tell { AtOnce, AtWritersPause };
    // True when queued, however full the queue is; a message refused by a
    // closed queue is deleted.
    bool Write(std::unique_ptr<CMsg2> message, Tell tell = Tell::AtOnce);
    // The writer that writes with Tell::AtWritersPause is about to wait: the
    // listeners hear of what it wrote since its last pause, if anything.
    void writerPaused();
    void Close();
    // Deletes every message still queued, without handing any out; for a
    // control that closes and wants none of them raised.
    void Discard();

    // Neither traces: they are asked around every hand-over.
    bool hasMessageWaiting() const { return m_queue.hasItemToRead(); }
    bool isClosed() const { return m_queue.isClosed(); }

    // Signalled while the queue holds fewer than MaxQueuedMessages, and while
    // it is closed.
    win32::WaitableObject& roomSignal() { return m_queue.roomSignal(); }

private:
    DispatchQueue() = default;

    void tellListeners(void (Listener::*news)());

    Win32Queue5<std::unique_ptr<CMsg2>> m_queue{32, 16, 0, MaxQueuedMessages};
    // Held while the listeners are told, so that none is told once it has
    // stopped listening.
    std::mutex m_listenerLock;
    std::vector<Listener*> m_listeners;
    // Written with Tell::AtWritersPause and not told yet.
    std::atomic<bool> m_untold{false};
};

} // namespace linkctl
