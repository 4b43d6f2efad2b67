#pragma once

// The process's queue of received messages, and of the error messages that the
// link control makes itself, on their way to the dispatch thread. It is made
// closed on first use: messages written before the dispatch thread opens it are
// refused. Closing it lets the dispatch thread read what is left and end; the
// next dispatch thread opens it again.
//
// The queue takes every message written to it: a refused one is deleted here,
// never by the caller. Messages still queued when the process ends are deleted
// with the queue.
//
// Thread contract: written by the read thread and the write threads, read by
// the dispatch thread, closed by the desk's thread; every call may come from
// any thread. Every call traces.

#include "linkctl/message/CMsg2.h"
#include "linkctl/transport/Win32Queue5.h"

#include <memory>

namespace linkctl {

class DispatchQueue {
public:
    static DispatchQueue& Instance();

    bool Open();
    // The next message, waiting for one while the queue is open; null once the
    // queue is closed and empty.
    std::unique_ptr<CMsg2> Read();
    // True when queued; a refused message is deleted.
    bool Write(std::unique_ptr<CMsg2> message);
    void Close();

private:
    DispatchQueue() = default;

    Win32Queue5<std::unique_ptr<CMsg2>> m_queue{32, 16, 0, 0xFFFFFFFFu};
};

} // namespace linkctl
