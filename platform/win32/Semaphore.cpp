#include "platform/win32/Semaphore.h"

#include <stdexcept>

namespace win32 {

Semaphore::Semaphore(LONG initialCount, LONG maximumCount)
    : m_maximum(maximumCount)
    , m_count(initialCount) {
    // Windows refuses to create such a semaphore; a constructor cannot return
    // "no semaphore", and going on with a clamped count would hide the bug.
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount)
        throw std::invalid_argument("Semaphore: counts out of range");
}

bool Semaphore::release(LONG releaseCount, LONG* previousCount) {
    SignalGuard guard(*this);
    if (previousCount)
        *previousCount = m_count;
    // Written so that it cannot overflow, whatever releaseCount is.
    if (releaseCount <= 0 || releaseCount > m_maximum - m_count)
        return false;
    m_count += releaseCount;
    guard.handOverToWaiters();
    return true;
}

LONG Semaphore::count() const {
    std::lock_guard guard(lock());
    return m_count;
}

bool Semaphore::isSignaledLocked() const {
    return m_count > 0;
}

void Semaphore::takeLocked() {
    --m_count;
}

} // namespace win32
