#include "platform/win32/WaitableObject.h"

#include <semaphore.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <ctime>

namespace win32 {

namespace {

// The innermost DeferredWakeUps of the thread, if any. A plain pointer, so that
// signals sent while the thread's other thread_local objects are destroyed
// find nothing destroyed here.
thread_local DeferredWakeUps* t_deferredWakeUps = nullptr;

} // namespace

std::mutex WaitableObject::s_lock;
WaitableObject::StateLock WaitableObject::s_stateLock;
std::vector<std::shared_ptr<WaitableObject::Waiter>> WaitableObject::s_wakeUps;

// One thread inside waitForAny. It is listed with every object it waits on, so
// a change to any of them wakes it; each waiter has its own wake-up count so
// that a change wakes only the threads that care about that object.
//
// It sleeps on a semaphore, outside the objects' lock: a thread woken from a
// condition variable takes its mutex back marked as contended, and its next
// unlock then costs a needless system call on every hand-over.
struct WaitableObject::Waiter {
    Waiter() { sem_init(&wakeUps, 0, 0); }
    ~Waiter() { sem_destroy(&wakeUps); }
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;

    void wakeUp() { sem_post(&wakeUps); }

    // Sleeps until woken or until deadline (none: for ever); false once the
    // deadline has passed. Wake-ups that piled up meanwhile are all used up, so
    // that they do not turn into as many idle passes.
    bool sleep(const std::chrono::steady_clock::time_point* deadline) {
        int result = 0;
        if (deadline) {
            // steady_clock is CLOCK_MONOTONIC, and so its epoch.
            const auto since = deadline->time_since_epoch();
            const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
            const auto nanoseconds =
                std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds);
            const timespec at{static_cast<std::time_t>(seconds.count()),
                              static_cast<long>(nanoseconds.count())};
            do
                result = sem_clockwait(&wakeUps, CLOCK_MONOTONIC, &at);
            while (result != 0 && errno == EINTR);
        } else {
            do
                result = sem_wait(&wakeUps);
            while (result != 0 && errno == EINTR);
        }
        if (result != 0)
            return false;
        while (sem_trywait(&wakeUps) == 0) {
        }
        return true;
    }

    sem_t wakeUps;
};

void WaitableObject::StateLock::lock() {
    s_lock.lock();
}

void WaitableObject::StateLock::unlock() {
    if (s_wakeUps.empty()) {
        s_lock.unlock();
        return;
    }
    // Waking after the unlock is sound: the state changed under the lock, and a
    // waiter either saw that when it last tested or finds the wake-up counted
    // when it sleeps. A late wake-up of a waiter that tests again anyway is
    // only spurious.
    std::vector<std::shared_ptr<Waiter>> wakeUps;
    wakeUps.swap(s_wakeUps);
    s_lock.unlock();
    if (DeferredWakeUps* const deferred = t_deferredWakeUps)
        deferred->m_wakeUps.insert(deferred->m_wakeUps.end(), wakeUps.begin(), wakeUps.end());
    else
        wake(wakeUps);
}

void WaitableObject::wake(const std::vector<std::shared_ptr<Waiter>>& waiters) {
    for (const auto& waiter : waiters)
        waiter->wakeUp();
}

DeferredWakeUps::DeferredWakeUps()
    : m_outer(t_deferredWakeUps) {
    t_deferredWakeUps = this;
}

DeferredWakeUps::~DeferredWakeUps() {
    t_deferredWakeUps = m_outer;
    WaitableObject::wake(m_wakeUps);
}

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
    s_wakeUps.insert(s_wakeUps.end(), m_waiters.begin(), m_waiters.end());
}

WaitResult waitForAny(std::span<WaitableObject* const> objects, DWORD timeoutMs,
                      std::size_t* signaledIndex) {
    // The mutex itself: a wait only takes, so it never leaves wake-ups for
    // StateLock to send.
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
    // Its wake-ups held back, another thread could wait for this one for ever.
    assert(!t_deferredWakeUps && "no blocking wait while wake-ups are deferred");

    // Lists the waiter with every object for as long as it waits, and unlists
    // it on every way out (a failed listing too). Declared after the guard, so
    // it is unlisted before the lock is given up.
    struct Listing {
        std::span<WaitableObject* const> objects;
        std::size_t listed = 0;
        std::shared_ptr<WaitableObject::Waiter> waiter;

        ~Listing() {
            for (WaitableObject* object : objects.first(listed)) {
                auto& waiters = object->m_waiters;
                waiters.erase(std::find(waiters.begin(), waiters.end(), waiter));
            }
        }
    } listing{objects, 0, std::make_shared<WaitableObject::Waiter>()};
    auto& waiter = *listing.waiter;
    for (WaitableObject* object : objects) {
        object->m_waiters.push_back(listing.waiter);
        ++listing.listed;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        guard.unlock();
        const bool woken = waiter.sleep(timeoutMs == INFINITE ? nullptr : &deadline);
        guard.lock();
        if (tryTakeAny())
            return WaitResult::Signaled; // a signal that raced with the time-out counts too
        if (!woken)
            return WaitResult::TimedOut;
    }
}

} // namespace win32
