#pragma once

// Waiting for threads with a bound, so that a test that would hang fails instead.

#include <chrono>
#include <future>
#include <thread>

namespace linkctl::test {

inline constexpr std::chrono::seconds WaitBound{20};

template <typename T> bool isReadyWithinBound(std::future<T>& result) {
    return result.wait_for(WaitBound) == std::future_status::ready;
}

// Looks at condition every millisecond until it holds or bound has passed;
// its last value. For a state that no signal announces (a counter).
template <typename Condition>
bool holdsWithin(std::chrono::milliseconds bound, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace linkctl::test
