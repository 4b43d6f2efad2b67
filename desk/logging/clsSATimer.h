#pragma once

// A timer that needs no form: raises Timer every Interval milliseconds on the
// GUI thread, through a process-wide system timer with a callback (modSATimer.h).
//
// Lifetime: always held by std::shared_ptr (make it with create()). While it
// runs, the TimerRegistry holds a reference too, so a running timer whose owner
// released it keeps running until something disables it; an owner disables its
// timer before releasing it.
//
// Enabling a running timer does not restart it, and a new Interval takes effect
// at the next start. Every member but the constructor and RaiseTimerEvent traps
// its own errors: a timer the system refuses reads as stopped.
//
// Thread: the GUI thread.

#include <cstdint>
#include <functional>
#include <memory>

class clsSATimer : public std::enable_shared_from_this<clsSATimer> {
public:
    static std::shared_ptr<clsSATimer> create();
    ~clsSATimer();
    clsSATimer(const clsSATimer&) = delete;
    clsSATimer& operator=(const clsSATimer&) = delete;

    // The id of the running system timer; 0 when stopped.
    std::int32_t ID() const { return m_id; }
    void setID(std::int32_t id) { m_id = id; }

    std::int32_t Interval() const { return m_interval; }
    // Values above 2,000,000,000 are stored as 2,000,000,000.
    void setInterval(std::int32_t milliseconds);

    bool Enabled() const { return m_id > 0; }
    void setEnabled(bool enabled);

    void RaiseTimerEvent();

    // The Timer event's handler; it may disable or release the timer.
    std::function<void()> Timer;

private:
    clsSATimer() = default;

    std::int32_t m_id = 0;
    std::int32_t m_interval = 1000;
};
