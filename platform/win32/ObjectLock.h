#pragma once

// The lock of one waitable object. It is held for a few dozen instructions at
// a time, so a thread that finds it taken spins briefly before it sleeps: a
// sleep and a wake-up cost more than any wait for it, and the sleep would also
// make the holder's unlock a system call. Meets BasicLockable.
//
// Unlocking touches the lock no more once another thread can take it, so the
// object may be destroyed by a thread that has taken and released it after
// the last unlock of any other. Internal to platform/win32.

#include <atomic>
#include <cstdint>

namespace win32::detail {

class ObjectLock {
public:
    ObjectLock() = default;
    ObjectLock(const ObjectLock&) = delete;
    ObjectLock& operator=(const ObjectLock&) = delete;

    void lock() {
        std::uint32_t expected = Free;
        if (!m_state.compare_exchange_strong(expected, Taken, std::memory_order_acquire,
                                             std::memory_order_relaxed))
            lockContended();
    }
    void unlock() {
        // Taken first: once the lock is free, this object may be gone.
        const void* const word = &m_state;
        if (m_state.exchange(Free, std::memory_order_release) == TakenWithSleepers)
            wakeOne(word);
    }

private:
    static constexpr std::uint32_t Free = 0;
    static constexpr std::uint32_t Taken = 1;
    static constexpr std::uint32_t TakenWithSleepers = 2;

    void lockContended();
    static void wakeOne(const void* word);

    std::atomic<std::uint32_t> m_state{Free};
};

} // namespace win32::detail
