#pragma once

// Kernel-style synchronisation objects: something a thread waits on until it is
// signalled, with or without a time-out, alone or together with others.
//
// Thread contract: every member may be called from any thread at any time.
// Destroying an object while a thread waits on it is a caller's bug.

#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace win32 {

enum class WaitResult {
    Signaled, // the object (or, for waitForAny, one of them) was signalled and taken
    TimedOut,
};

class WaitableObject {
public:
    WaitableObject(const WaitableObject&) = delete;
    WaitableObject& operator=(const WaitableObject&) = delete;
    virtual ~WaitableObject();

    // Waits until the object is signalled, then takes it (an auto-reset event
    // resets, a semaphore counts down). timeoutMs == INFINITE waits for ever;
    // 0 only tests.
    WaitResult wait(DWORD timeoutMs = INFINITE);

protected:
    // The lock of every object's state, taken as std::lock_guard guard(lock()).
    // The waiters that notifyWaitersLocked names are woken as it is released,
    // not while it is held: a thread woken under the lock would at once block on
    // it again, and each hand-over between threads would cost two sleeps.
    class StateLock {
    public:
        void lock();
        void unlock();
    };

    WaitableObject() = default;

    // Called with lock() held: is the object signalled now? If so, take it.
    // Taking never wakes anyone, so it must not call notifyWaitersLocked.
    virtual bool tryTakeLocked() = 0;
    // Wakes every thread waiting on this object so that it tries again.
    // Call after the state changed, with lock() held.
    void notifyWaitersLocked();
    StateLock& lock() const { return s_stateLock; }

private:
    friend WaitResult waitForAny(std::span<WaitableObject* const>, DWORD, std::size_t*);
    friend class DeferredWakeUps;
    struct Waiter;
    bool hasWaiters() const;
    static void wake(const std::vector<std::shared_ptr<Waiter>>& waiters);
    // Shared with the notifiers: a waiter that leaves while its wake-up is still
    // on the way must not take what it sleeps on with it.
    std::vector<std::shared_ptr<Waiter>> m_waiters;
    // One lock for all objects keeps waits on several objects free of lock-order
    // trouble; the objects are few and their critical sections tiny.
    static std::mutex s_lock;
    static StateLock s_stateLock;
    // Who to wake when s_lock is next released through StateLock; under s_lock.
    static std::vector<std::shared_ptr<Waiter>> s_wakeUps;
};

// While one lives on a thread, the waiters that the thread's signals wake are
// woken only when it goes. For signalling under a lock of one's own: declared
// before that lock's guard, it wakes them after the lock is released, where a
// thread woken at once would block on it again. The signals themselves take
// effect at once. Scoped to one thread; never wait while one lives there, the
// wait may need a wake-up that it holds back.
class DeferredWakeUps {
public:
    DeferredWakeUps();
    ~DeferredWakeUps();
    DeferredWakeUps(const DeferredWakeUps&) = delete;
    DeferredWakeUps& operator=(const DeferredWakeUps&) = delete;

private:
    friend class WaitableObject;
    DeferredWakeUps* const m_outer;
    std::vector<std::shared_ptr<WaitableObject::Waiter>> m_wakeUps;
};

// Waits until any one of the objects is signalled and takes that one only (the
// first in the list when several are). On Signaled, *signaledIndex (if given)
// holds its position. An empty list is never signalled: it times out at once.
WaitResult waitForAny(std::span<WaitableObject* const> objects, DWORD timeoutMs,
                      std::size_t* signaledIndex = nullptr);

} // namespace win32
