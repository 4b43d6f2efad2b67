#pragma once

// Nothing waits for the server inside an event handler of the link control.
// The control hands the desk one event at a time and delivers the next, the
// reply a wait is for among them, only once the handler has returned: a wait
// inside a handler, or inside a modal loop the handler opened (a message box),
// could never end. Work that a handler starts and that waits for a reply is
// queued here and runs from the event loop after the handler has returned.
//
// The link control marks each handler it runs (Handling); work queued while
// one runs waits for the last to return, and then runs one piece per pass of
// the event loop, in the order it was queued.
//
// Lifetime: owned by the link control of the main window; queued work that has
// not run when it goes is dropped. Thread: the GUI thread.

#include <QObject>

#include <cstdint>
#include <deque>
#include <functional>

class AfterLinkEvents {
public:
    AfterLinkEvents() = default;
    AfterLinkEvents(const AfterLinkEvents&) = delete;
    AfterLinkEvents& operator=(const AfterLinkEvents&) = delete;

    // Marks one event handler of the link control as running while it lives.
    class Handling {
    public:
        explicit Handling(AfterLinkEvents& gate);
        ~Handling();
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;

    private:
        AfterLinkEvents& m_gate;
    };

    // Whether an event handler is running now, a modal loop it opened included.
    bool isHandlingEvent() const { return m_depth > 0; }
    // Milliseconds of the desk clock during which event handlers have run so
    // far, the one running now included: time in which the desk itself held
    // the server's later events back.
    std::uint64_t heldBackMs() const;

    // Runs the work from the event loop once no event handler is running,
    // never inside the call that queues it.
    void post(std::function<void()> work);

private:
    void schedule();
    void runNext();

    int m_depth = 0;
    std::uint64_t m_heldBackMs = 0;    // by handlers that have returned
    std::uint32_t m_handlingSince = 0; // the desk clock's tick count
    bool m_scheduled = false;
    std::deque<std::function<void()>> m_queue;
    QObject m_context;
};
