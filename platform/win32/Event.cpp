/*
 * Keeps an event's signalled flag under the lock inherited from WaitableObject; set raises the
 * flag before the guard hands it over.
 */
#include "platform/win32/Event.h"

namespace win32 {

Event::Event(Reset reset, InitialState initial)
    : m_reset(reset)
    , m_signalled(initial == InitialState::Set) {}

void Event::set() {
    SignalGuard guard(*this);
    m_signalled = true;
    guard.handOverToWaiters();
}

void Event::reset() {
    std::lock_guard guard(lock());
    m_signalled = false;
}

bool Event::isSet() const {
    std::lock_guard guard(lock());
    return m_signalled;
}

bool Event::isSignaledLocked() const {
    return m_signalled;
}

// A manual-reset event keeps its flag here, so later waiters find it signalled too.
void Event::takeLocked() {
    if (m_reset == Reset::Auto)
        m_signalled = false;
}

} // namespace win32
