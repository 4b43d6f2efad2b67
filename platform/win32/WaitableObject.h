#pragma once

// Kernel-style synchronisation objects: something a thread waits on until it is
// signalled, with or without a time-out, alone or together with others.
//
// Thread contract: every member may be called from any thread at any time.
// Destroying an object while a thread waits on it is a caller's bug.

#include "platform/win32/WinTypes.h"

#include <condition_variable>
#include <cstddef>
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
    WaitableObject() = default;

    // Called with lock() held: is the object signalled now? If so, take it.
    virtual bool tryTakeLocked() = 0;
    // Wakes every thread waiting on this object so that it tries again.
    // Call after the state changed, with lock() held.
    void notifyWaitersLocked();
    std::mutex& lock() const { return s_lock; }

private:
    friend WaitResult waitForAny(std::span<WaitableObject* const>, DWORD, std::size_t*);
    struct Waiter;
    bool hasWaiters() const;
    std::vector<Waiter*> m_waiters;
    // One lock for all objects keeps waits on several objects free of lock-order
    // trouble; the objects are few and their critical sections tiny.
    static std::mutex s_lock;
};

// Waits until any one of the objects is signalled and takes that one only (the
// first in the list when several are). On Signaled, *signaledIndex (if given)
// holds its position. An empty list is never signalled: it times out at once.
WaitResult waitForAny(std::span<WaitableObject* const> objects, DWORD timeoutMs,
                      std::size_t* signaledIndex = nullptr);

} // namespace win32
