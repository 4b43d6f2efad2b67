/*
 * Keeps timers in a map ordered by deadline and then by id, so that equal deadlines fire in the
 * order they were scheduled. A second map from id to deadline lets cancel rebuild the key, and
 * both maps must change together.
 */
#include "hubsim/base/TimerQueue.h"

namespace hubsim {

TimerQueue::TimerQueue(const Clock& clock)
    : m_clock(clock) {}

TimerId TimerQueue::schedule(std::chrono::milliseconds delay, std::function<void()> callback) {
    const TimerId id = m_nextId++;
    const TimePoint deadline = m_clock.now() + delay;
    m_timers.emplace(Key{deadline, id}, std::move(callback));
    m_deadlines.emplace(id, deadline);
    return id;
}

void TimerQueue::cancel(TimerId id) {
    const auto found = m_deadlines.find(id);
    if (found == m_deadlines.end())
        return;
    m_timers.erase(Key{found->second, id});
    m_deadlines.erase(found);
}

std::optional<TimePoint> TimerQueue::nextDeadline() const {
    if (m_timers.empty())
        return std::nullopt;
    return m_timers.begin()->first.first;
}

void TimerQueue::runDue() {
    // Take one timer at a time: a callback may change the queue under us.
    while (!m_timers.empty() && m_timers.begin()->first.first <= m_clock.now()) {
        auto first = m_timers.begin();
        auto callback = std::move(first->second);
        // Both entries go before the callback runs, so cancelling its own id there does nothing. A
        // timer it schedules counts from the present time: after a manual jump from 0 to 5000 ms,
        // one rescheduled by 1000 is due at 6000.
        m_deadlines.erase(first->first.second);
        m_timers.erase(first);
        callback();
    }
}

} // namespace hubsim
