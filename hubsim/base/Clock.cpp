/*
 * Measures time on the steady clock, which changes of the wall clock do not move, and reports a
 * deadline already past as a wait of zero.
 */
#include "hubsim/base/Clock.h"

#include <algorithm>

namespace hubsim {

SystemClock::SystemClock()
    : m_start(std::chrono::steady_clock::now()) {}

TimePoint SystemClock::now() const {
    return std::chrono::duration_cast<TimePoint>(std::chrono::steady_clock::now() - m_start);
}

std::optional<std::chrono::milliseconds> SystemClock::realDelayUntil(TimePoint deadline) const {
    return std::max(deadline - now(), std::chrono::milliseconds{0});
}

} // namespace hubsim
