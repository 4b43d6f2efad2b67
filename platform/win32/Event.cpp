#include "platform/win32/Event.h"

namespace win32 {

Event::Event(Reset reset, InitialState initial)
    : m_reset(reset)
    , m_signalled(initial == InitialState::Set) {}

void Event::set() {
    std::lock_guard guard(lock());
    m_signalled = true;
    notifyWaitersLocked();
}

void Event::reset() {
    std::lock_guard guard(lock());
    m_signalled = false;
}

bool Event::isSet() const {
    std::lock_guard guard(lock());
    return m_signalled;
}

bool Event::tryTakeLocked() {
    if (!m_signalled)
        return false;
    if (m_reset == Reset::Auto)
        m_signalled = false;
    return true;
}

} // namespace win32
