#include "desk/session/AfterLinkEvents.h"

#include "platform/forms/DeskClock.h"
#include "platform/forms/UnhandledError.h"

#include <QTimer>

AfterLinkEvents::Handling::Handling(AfterLinkEvents& gate)
    : m_gate(gate) {
    if (m_gate.m_depth++ == 0)
        m_gate.m_handlingSince = forms::deskClock().tickCount();
}

AfterLinkEvents::Handling::~Handling() {
    if (--m_gate.m_depth != 0)
        return;
    // Unsigned: the tick count wraps.
    m_gate.m_heldBackMs += forms::deskClock().tickCount() - m_gate.m_handlingSince;
    m_gate.schedule();
}

std::uint64_t AfterLinkEvents::heldBackMs() const {
    if (!isHandlingEvent())
        return m_heldBackMs;
    return m_heldBackMs + (forms::deskClock().tickCount() - m_handlingSince);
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
    std::function<void()> work = std::move(m_queue.front());
    m_queue.pop_front();
    // The next piece goes on the loop first: this one may wait, and the rest
    // must not wait for it.
    schedule();
    forms::runGuarded(work);
}
