#pragma once

// A critical section: a lock that the thread holding it may take again
// (recursive), released as often as it was taken. Meets BasicLockable, so
// std::lock_guard and std::unique_lock work with it.

#include <mutex>

namespace win32 {

class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void enter() { m_mutex.lock(); }
    bool tryEnter() { return m_mutex.try_lock(); }
    void leave() { m_mutex.unlock(); }

    void lock() { enter(); }
    bool try_lock() { return tryEnter(); }
    void unlock() { leave(); }

private:
    std::recursive_mutex m_mutex;
};

} // namespace win32
