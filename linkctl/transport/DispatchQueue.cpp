#include "linkctl/transport/DispatchQueue.h"

#include "linkctl/trace/TraceLogToFile.h"

namespace linkctl {

DispatchQueue& DispatchQueue::Instance() {
    // Never destroyed: a process may end by exit() while the control is open
    // (the toolkit ends it so when its display goes), and the dispatch thread
    // still waits on the queue then, and write threads may still report to it.
    static DispatchQueue* const queue = new DispatchQueue;
    return *queue;
}

void DispatchQueue::listen(Listener& listener) {
    std::lock_guard guard(m_listenerLock);
    m_listeners.push_back(&listener);
}

void DispatchQueue::stopListening(Listener& listener) {
    std::lock_guard guard(m_listenerLock);
    std::erase(m_listeners, &listener);
}

void DispatchQueue::tellListeners(void (Listener::*news)()) {
    std::lock_guard guard(m_listenerLock);
    for (Listener* listener : m_listeners)
        (listener->*news)();
}

bool DispatchQueue::Open() {
    const bool opened = m_queue.Open();
    TraceLogToFile::Instance().Print("DQ: Open %s\n", opened ? "OK" : "failed");
    return opened;
}

std::unique_ptr<CMsg2> DispatchQueue::Read() {
    std::unique_ptr<CMsg2> message;
    if (!m_queue.Read(message))
        TraceLogToFile::Instance().Print("DQ: Read failed!\n");
    return message;
}

std::unique_ptr<CMsg2> DispatchQueue::ReadIfWaiting() {
    std::unique_ptr<CMsg2> message;
    m_queue.TryRead(message);
    return message;
}

bool DispatchQueue::Write(std::unique_ptr<CMsg2> message, Tell tell) {
    if (m_queue.WriteBeyondMaximum(std::move(message))) {
        if (tell == Tell::AtOnce)
            tellListeners(&Listener::messageQueued);
        else
            m_untold = true;
        return true;
    }
    TraceLogToFile::Instance().Print("DQ: Write failed!\n");
    return false;
}

void DispatchQueue::writerPaused() {
    if (m_untold.exchange(false))
        tellListeners(&Listener::messageQueued);
}

void DispatchQueue::Close() {
    TraceLogToFile::Instance().Print("DQ: Close\n");
    m_queue.Close();
    tellListeners(&Listener::queueClosed);
}

void DispatchQueue::Discard() {
    unsigned count = 0;
    std::unique_ptr<CMsg2> message;
    while (m_queue.TryRead(message)) {
        message.reset();
        ++count;
    }
    TraceLogToFile::Instance().Print("DQ: Discard %u\n", count);
}

} // namespace linkctl
