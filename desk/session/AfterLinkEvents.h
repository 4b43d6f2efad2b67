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
    // Whether a running event handler waits for a modal dialog it opened (a
    // box the screener has not closed yet): the server's later events wait
    // for the screener meanwhile.
    bool isHoldingBackForDialog() const;
    // Milliseconds of the desk clock during which event handlers have waited
    // for modal dialogs of their own so far, the one waiting now included:
    // time in which the desk itself held the server's later events back. The
    // time handlers spend at work is not in it: a stream of events keeps the
    // desk busy, and says nothing of the answer it waits for.
    std::uint64_t heldBackMs() const;

    // Runs the work from the event loop once no event handler is running,
    // never inside the call that queues it.
    void post(std::function<void()> work);

private:
    void schedule();
    void runNext();

    // The modal dialog time of the handler running now, so far.
    std::uint64_t runningHandlerDialogMs() const;

    int m_depth = 0;
    std::uint64_t m_heldBackMs = 0; // by handlers that have returned
    // When the outermost handler running now began: the modal dialogs open
    // then, and their clock (forms::modalDialogMsAbove) at that moment.
    int m_dialogsBefore = 0;
    std::uint64_t m_dialogMsBefore = 0;
    bool m_scheduled = false;
    std::deque<std::function<void()>> m_queue;
    QObject m_context;
};
