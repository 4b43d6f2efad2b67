#pragma once

// A timer control: raises Timer every Interval milliseconds while Enabled and
// its form is loaded. Ticks come from the desk clock (DeskClock.h).
//
// Switching on a timer that runs changes nothing and does not restart it;
// switching it off and on starts the count again; a new Interval restarts a
// running timer. Interval 0 gives no ticks. A tick never re-enters its own
// handler, and ticks that fall due while the thread is busy come once, late.
// Intervals run up to 2^31 - 1 ms (no 65535 ms cap); a negative one is error 380.

#include "platform/forms/Event.h"
#include "platform/forms/FormObject.h"

#include <memory>

namespace forms {

class ClockTimer;

class Timer final : public FormObject {
public:
    Timer(Form& form, QString name);
    ~Timer() override;

    int interval() const;
    void setInterval(int milliseconds);
    bool isEnabled() const;
    void setEnabled(bool enabled);

    // The tick.
    Event<> timer;

    // True while ticks are scheduled.
    bool isRunning() const { return m_clockTimer != nullptr && m_running; }

protected:
    void resetProperties() override;
    void realize() override;
    void unrealize() override;
    void copyAsArrayElement(const FormObject& first, const FormObject& previous) override;

private:
    void update(bool restart);
    void tick();

    int m_interval = 0;
    bool m_enabled = true;
    bool m_running = false;
    std::unique_ptr<ClockTimer> m_clockTimer;
};

} // namespace forms
