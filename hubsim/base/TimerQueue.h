#pragma once

#include "hubsim/base/Clock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace hubsim {

using TimerId = std::uint64_t;

// One-shot timers on the server's Clock. The event loop sleeps until the next
// deadline and then calls runDue(); with a manual clock, runDue() follows each
// advance. A callback may schedule or cancel timers. Event-loop thread only.
class TimerQueue {
public:
    explicit TimerQueue(const Clock& clock);

    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    TimerId schedule(std::chrono::milliseconds delay, std::function<void()> callback);
    // Cancelling a timer that has fired or was never made does nothing.
    void cancel(TimerId id);

    std::optional<TimePoint> nextDeadline() const;
    // Runs every timer whose deadline has come, earliest first.
    void runDue();

    const Clock& clock() const { return m_clock; }
    bool empty() const { return m_timers.empty(); }

private:
    using Key = std::pair<TimePoint, TimerId>;

    const Clock& m_clock;
    std::map<Key, std::function<void()>> m_timers;
    std::map<TimerId, TimePoint> m_deadlines;
    TimerId m_nextId = 1;
};

} // namespace hubsim
