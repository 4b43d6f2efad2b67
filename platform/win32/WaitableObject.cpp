#include "platform/win32/WaitableObject.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace win32 {

std::mutex WaitableObject::s_lock;

// One thread inside waitForAny. It is listed with every object it waits on, so
// a change to any of them wakes it; each waiter has its own condition variable
// so that a change wakes only the threads that care about that object.
struct WaitableObject::Waiter {
    std::condition_variable wakeUp;
};

WaitableObject::~WaitableObject() {
    // A waiter still listed here would be woken through a destroyed object.
    assert(!hasWaiters());
}

bool WaitableObject::hasWaiters() const {
    std::lock_guard guard(s_lock);
    return !m_waiters.empty();
}

WaitResult WaitableObject::wait(DWORD timeoutMs) {
    WaitableObject* const self = this;
    return waitForAny(std::span(&self, 1), timeoutMs);
}

void WaitableObject::notifyWaitersLocked() {
    for (Waiter* waiter : m_waiters)
        waiter->wakeUp.notify_one();
}

WaitResult waitForAny(std::span<WaitableObject* const> objects, DWORD timeoutMs,
                      std::size_t* signaledIndex) {
    std::unique_lock guard(WaitableObject::s_lock);

    const auto tryTakeAny = [&] {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->tryTakeLocked()) {
                if (signaledIndex)
                    *signaledIndex = i;
                return true;
            }
        }
        return false;
    };

    if (tryTakeAny())
        return WaitResult::Signaled;
    if (timeoutMs == 0 || objects.empty())
        return WaitResult::TimedOut;

    // Lists the waiter with every object for as long as it waits, and unlists
    // it on every way out (a failed listing too). Declared after the guard, so
    // it is unlisted before the lock is given up.
    struct Listing {
        std::span<WaitableObject* const> objects;
        std::size_t listed = 0;
        WaitableObject::Waiter waiter;

        ~Listing() {
            for (WaitableObject* object : objects.first(listed)) {
                auto& waiters = object->m_waiters;
                waiters.erase(std::find(waiters.begin(), waiters.end(), &waiter));
            }
        }
    } listing{objects, 0, {}};
    auto& waiter = listing.waiter;
    for (WaitableObject* object : objects) {
        object->m_waiters.push_back(&waiter);
        ++listing.listed;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (timeoutMs == INFINITE) {
            waiter.wakeUp.wait(guard);
        } else if (waiter.wakeUp.wait_until(guard, deadline) == std::cv_status::timeout) {
            // A signal that raced with the time-out still counts.
            return tryTakeAny() ? WaitResult::Signaled : WaitResult::TimedOut;
        }
        if (tryTakeAny())
            return WaitResult::Signaled;
    }
}

} // namespace win32
