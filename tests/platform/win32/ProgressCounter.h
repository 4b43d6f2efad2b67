#pragma once

// Counts what the threads of a test have done, so that the test waits for a
// count with a bound instead of sleeping.

#include "platform/win32/WinTypes.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace win32::test {

// How long a test waits for what its threads should do: long enough never to
// run out on a loaded machine, short enough that a lost wake-up fails the test
// instead of hanging it.
inline constexpr DWORD WaitBoundMs = 10'000;

class ProgressCounter {
public:
    void add(int amount = 1) {
        {
            std::lock_guard guard(m_mutex);
            m_value += amount;
        }
        m_changed.notify_all();
    }

    int value() const {
        std::lock_guard guard(m_mutex);
        return m_value;
    }

    // True once the count reached target; false when the bound passed first.
    bool waitForAtLeast(int target, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        std::unique_lock guard(m_mutex);
        return m_changed.wait_for(guard, bound, [&] { return m_value >= target; });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_value = 0;
};

} // namespace win32::test
