/*
 * Raises an event at a set interval through a timer obtained from the desk clock. Setters and
 * realize record their state and leave it to update to start or stop the clock timer, which runs
 * only while the object is realized, enabled and has an interval above 0.
 */
#include "platform/forms/Timer.h"

#include "platform/forms/DeskClock.h"
#include "platform/forms/Form.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/UnhandledError.h"

#include <chrono>

namespace forms {

Timer::Timer(Form& form, QString name)
    : FormObject(form, std::move(name))
{
}

Timer::~Timer()
{
    Timer::unrealize();
}

int Timer::interval() const
{
    touch();
    return m_interval;
}

void Timer::setInterval(int milliseconds)
{
    touch();
    if (milliseconds < 0)
        raiseError(errors::InvalidPropertyValue);
    // Setting the same interval again does not restart the count.
    const bool changed = milliseconds != m_interval;
    m_interval = milliseconds;
    update(changed);
}

bool Timer::isEnabled() const
{
    touch();
    return m_enabled;
}

void Timer::setEnabled(bool enabled)
{
    touch();
    m_enabled = enabled;
    update(false);
}

void Timer::update(bool restart)
{
    const bool shouldRun = isRealized() && m_enabled && m_interval > 0;
    if (!shouldRun) {
        if (m_clockTimer)
            m_clockTimer->stop();
        m_running = false;
        return;
    }
    // Starting again would begin the interval anew, so a running timer is left alone unless its
    // interval changed.
    if (m_running && !restart)
        return;
    if (!m_clockTimer)
        m_clockTimer = deskClock().createTimer([this] { tick(); });
    m_clockTimer->start(std::chrono::milliseconds(m_interval));
    m_running = true;
}

void Timer::tick()
{
    runGuarded([this] { timer.raise(index()); });
}

void Timer::resetProperties()
{
    // Enabled with interval 0: no ticks come until an interval is set.
    m_interval = 0;
    m_enabled = true;
}

void Timer::realize()
{
    setRealized(true);
    update(false);
}

void Timer::unrealize()
{
    setRealized(false);
    m_running = false;
    // A timer made by an earlier clock must not outlive a change of clock.
    m_clockTimer.reset();
}

void Timer::copyAsArrayElement(const FormObject& first, const FormObject&)
{
    const auto& source = static_cast<const Timer&>(first);
    // Copied without calling update; the copy starts ticking when it is realized.
    m_interval = source.m_interval;
    m_enabled = source.m_enabled;
    timer = source.timer;
}

} // namespace forms
