#pragma once

// Kernel-style synchronisation objects: something a thread waits on until it is
// signalled, with or without a time-out, alone or together with others.
//
// Each object has a lock of its own, so unrelated objects never contend. A
// waiting thread parks in a slot on its own stack and lists it with every
// object it waits on, one object (and one lock) at a time. The first object
// signalled for it claims the slot and is taken for the waiter right there,
// under that object's lock, as the kernel satisfies a wait: the woken thread
// has nothing left to test, so one signal costs its waiter one wake-up. A wait
// allocates nothing unless it is on more than 8 objects.
//
// Thread contract: every member may be called from any thread at any time.
// Destroying an object while a thread waits on it is a caller's bug; destroying
// it as soon as a wait on it has returned is fine, even while the thread that
// signalled it is still on its way out of the signalling call.

#include "platform/win32/ObjectLock.h"
#include "platform/win32/ParkingSlot.h"
#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <mutex>
#include <span>

namespace win32 {

enum class WaitResult {
    Signaled, // the object (or, for waitForAny, one of them) was signalled and taken
    TimedOut,
};

namespace detail {
struct WaitListing;
} // namespace detail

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
    // Holds the object's lock for a change that may signal it. The waiters that
    // handOverToWaiters satisfies are woken once the lock is released (or when
    // the thread's DeferredWakeUps goes), not under it.
    class SignalGuard {
    public:
        explicit SignalGuard(WaitableObject& object);
        ~SignalGuard();
        SignalGuard(const SignalGuard&) = delete;
        SignalGuard& operator=(const SignalGuard&) = delete;

        // Call after the change: while the object stays signalled, takes it for
        // the waiter that has waited longest and marks that one to be woken.
        void handOverToWaiters();

    private:
        WaitableObject& m_object;
        detail::PendingWakeUps m_wakeUps;
    };

    WaitableObject() = default;

    // The object's lock, for reading its state or for a change that cannot
    // signal it (those take a SignalGuard).
    detail::ObjectLock& lock() const { return m_lock; }

    // Both called with the lock held. Is the object signalled now?
    virtual bool isSignaledLocked() const = 0;
    // Takes the object, which is signalled. Taking never signals anything.
    virtual void takeLocked() = 0;

private:
    friend WaitResult waitForAny(std::span<WaitableObject* const>, DWORD, std::size_t*);

    bool tryTakeLocked();
    void listLocked(detail::WaitListing& listing);
    void unlistLocked(detail::WaitListing& listing);

    mutable detail::ObjectLock m_lock;
    // The waiters listed here, longest waiting first; under m_lock.
    detail::WaitListing* m_firstWaiter = nullptr;
    detail::WaitListing* m_lastWaiter = nullptr;
};

// While one lives on a thread, the waiters that the thread's signals satisfy
// are woken only when it goes. For signalling under a lock of one's own:
// declared before that lock's guard, it wakes them after the lock is released,
// where a thread woken at once would block on it again. The signals themselves
// take effect at once. Scoped to one thread; never wait while one lives there,
// the wait may need a wake-up that it holds back.
class DeferredWakeUps {
public:
    DeferredWakeUps();
    ~DeferredWakeUps();
    DeferredWakeUps(const DeferredWakeUps&) = delete;
    DeferredWakeUps& operator=(const DeferredWakeUps&) = delete;

private:
    friend class WaitableObject;
    DeferredWakeUps* const m_outer;
    detail::PendingWakeUps m_wakeUps;
};

// Waits until any one of the objects is signalled and takes that one only (the
// first in the list when several are when it looks). On Signaled,
// *signaledIndex (if given) holds its position. An empty list is never
// signalled: it times out at once.
WaitResult waitForAny(std::span<WaitableObject* const> objects, DWORD timeoutMs,
                      std::size_t* signaledIndex = nullptr);

} // namespace win32
