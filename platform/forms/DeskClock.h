#pragma once

// The desk's one seam for time: the local date and time, the milliseconds
// since the system started, and repeating timers. Timer controls and the
// desk's window-less timers run on it, so a test installs a clock that it
// advances instead of sleeping.
//
// Timer semantics (both clocks): ticks run on the GUI thread while it handles
// events (also inside modal dialogs, message boxes and waits); a tick never
// re-enters its own handler; a tick that falls due while the thread is busy
// comes late and once: ticks do not pile up.
//
// Thread: the GUI thread.

#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace forms {

class ClockTimer {
public:
    virtual ~ClockTimer() = default;
    // Starts ticking every interval (at least 1 ms), the first tick one
    // interval from now; a running timer starts its count again.
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class DeskClock {
public:
    virtual ~DeskClock() = default;
    // The local date and time: date() and time() are local; the value may be
    // stamped with the zone's offset at that moment instead of as local time.
    virtual QDateTime now() const = 0;
    // Milliseconds since the system started, wrapping after 2^32 (GetTickCount).
    virtual std::uint32_t tickCount() const = 0;
    // A stopped timer that runs tick at each tick.
    virtual std::unique_ptr<ClockTimer> createTimer(std::function<void()> tick) = 0;
};

// The clock in use: the system clock unless a test installed another.
DeskClock& deskClock();

// Installs a clock for the whole process and returns the one it replaces;
// nullptr restores the system clock. Timers keep the clock that made them.
std::shared_ptr<DeskClock> setDeskClock(std::shared_ptr<DeskClock> clock);

} // namespace forms
