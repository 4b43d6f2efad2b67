#pragma once

// A desk clock for tests: time stands still until the test advances it, and
// the ticks that fall due meanwhile run inside advance(), in time order, each
// at its own time. Timer semantics as in DeskClock.h: a tick never re-enters
// its own handler (a handler may advance the clock itself, as a message box
// would let time pass), and a tick that ran late is followed by the next one
// a whole interval later.
//
// Thread: the GUI thread.

#include "platform/forms/DeskClock.h"

#include <chrono>
#include <memory>

namespace forms::testing {

class ManualClock final : public DeskClock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2024, 3, 14), QTime(9, 0, 0)),
                         std::uint32_t tickCount = 1000);
    ~ManualClock() override;

    QDateTime now() const override;
    std::uint32_t tickCount() const override;
    std::unique_ptr<ClockTimer> createTimer(std::function<void()> tick) override;

    void advance(std::chrono::milliseconds duration);
    // Timers that tick now.
    int activeTimers() const;

    struct Schedule;

private:
    std::shared_ptr<Schedule> m_schedule;
};

} // namespace forms::testing
