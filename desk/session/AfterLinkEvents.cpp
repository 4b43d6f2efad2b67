/*
 * Holds work back while a link event handler runs and then feeds it to the event loop. Handling
 * objects nest through m_depth; only the outermost reads the dialog clock, adds its dialog time to
 * m_heldBackMs and restarts the queue. m_scheduled keeps at most one timer pending, and runNext
 * arms the next before it runs its own piece.
 */
#include "desk/session/AfterLinkEvents.h"

#include "platform/forms/DialogPresenter.h"
#include "platform/forms/UnhandledError.h"

#include <QTimer>

AfterLinkEvents::Handling::Handling(AfterLinkEvents& gate)
    : m_gate(gate) {
    if (m_gate.m_depth++ != 0)
        return;
    m_gate.m_dialogsBefore = forms::openModalDialogs();
    m_gate.m_dialogMsBefore = forms::modalDialogMsAbove(m_gate.m_dialogsBefore);
}

AfterLinkEvents::Handling::~Handling() {
    if (m_gate.m_depth != 1) {
        --m_gate.m_depth;
        return;
    }
    m_gate.m_heldBackMs += m_gate.runningHandlerDialogMs();
    // The depth must be zero before schedule(), which returns at once while a handler counts as
    // running.
    m_gate.m_depth = 0;
    m_gate.schedule();
}

std::uint64_t AfterLinkEvents::runningHandlerDialogMs() const {
    return forms::modalDialogMsAbove(m_dialogsBefore) - m_dialogMsBefore;
}

bool AfterLinkEvents::isHoldingBackForDialog() const {
    return isHandlingEvent() && forms::openModalDialogs() > m_dialogsBefore;
}

std::uint64_t AfterLinkEvents::heldBackMs() const {
    if (!isHandlingEvent())
        return m_heldBackMs;
    return m_heldBackMs + runningHandlerDialogMs();
}

void AfterLinkEvents::post(std::function<void()> work) {
    m_queue.push_back(std::move(work));
    schedule();
}

void AfterLinkEvents::schedule() {
    if (m_scheduled || m_queue.empty() || isHandlingEvent())
        return;
    m_scheduled = true;
    QTimer::singleShot(0, &m_context, [this] { runNext(); });
}

void AfterLinkEvents::runNext() {
    m_scheduled = false;
    // A handler that began meanwhile reschedules the rest when it returns.
    if (isHandlingEvent() || m_queue.empty())
        return;
    // Taken off the queue before it runs, since work that opens its own event loop can bring
    // runNext back in here.
    std::function<void()> work = std::move(m_queue.front());
    m_queue.pop_front();
    // The next piece goes on the loop first: this one may wait, and the rest
    // must not wait for it.
    schedule();
    forms::runGuarded(work);
}
