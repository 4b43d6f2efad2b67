#pragma once

// A wait on a condition that another thread makes true, with a bound, for
// the suites that run no event loop.

#include <chrono>
#include <thread>

namespace logging_testing {

// Tests the condition until it holds or the bound has passed; the result of
// the last test.
template <typename Condition>
bool pollUntil(Condition condition, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until)
            return condition();
        std::this_thread::yield();
    }
    return true;
}

} // namespace logging_testing
