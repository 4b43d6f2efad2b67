#pragma once

// Waiting for threads with a bound, so that a test that would hang fails instead.

#include <chrono>
#include <future>

namespace linkctl::test {

inline constexpr std::chrono::seconds WaitBound{20};

template <typename T> bool isReadyWithinBound(std::future<T>& result) {
    return result.wait_for(WaitBound) == std::future_status::ready;
}

} // namespace linkctl::test
