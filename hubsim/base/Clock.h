#pragma once

#include <chrono>
#include <optional>

namespace hubsim {

// Milliseconds since the clock's own start. Only differences mean anything.
using TimePoint = std::chrono::milliseconds;

// The server's one source of time: line timers, elapsed seconds in reports and
// scheduled work all read it, so a test can run the server on a clock that only
// moves when told to. Used on the event-loop thread only.
class Clock {
public:
    virtual ~Clock() = default;

    virtual TimePoint now() const = 0;

    // How long the event loop may sleep before the clock reaches the deadline;
    // none when only an explicit advance can get it there.
    virtual std::optional<std::chrono::milliseconds> realDelayUntil(TimePoint deadline) const = 0;
};

// Steady time of the machine.
class SystemClock final : public Clock {
public:
    SystemClock();

    TimePoint now() const override;
    std::optional<std::chrono::milliseconds> realDelayUntil(TimePoint deadline) const override;

private:
    std::chrono::steady_clock::time_point m_start;
};

// Time that moves only by advance(): tests and the control command "advance".
class ManualClock final : public Clock {
public:
    TimePoint now() const override { return m_now; }
    std::optional<std::chrono::milliseconds> realDelayUntil(TimePoint) const override {
        return std::nullopt;
    }

    void advance(std::chrono::milliseconds by) { m_now += by; }

private:
    TimePoint m_now{0};
};

} // namespace hubsim
