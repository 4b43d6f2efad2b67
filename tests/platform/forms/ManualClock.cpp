/*
 * Gives tests a clock that moves only when advance() is called, running timer callbacks on the
 * caller's thread in order of their due times. The clock owns a shared schedule holding the time
 * and one entry per timer; the timers refer to it weakly and by id, so they may outlive the clock.
 * Callbacks may start, stop or destroy timers, or call advance() themselves.
 */
#include "tests/platform/forms/ManualClock.h"

#include <map>

namespace forms::testing {

struct ManualClock::Schedule {
    struct Entry {
        bool active = false;
        bool inTick = false;
        std::int64_t interval = 0;
        // In milliseconds on the scale of nowMs, which counts from origin.
        std::int64_t due = 0;
        std::shared_ptr<std::function<void()>> tick;
    };
    QDateTime origin;
    std::uint32_t originTickCount = 0;
    std::int64_t nowMs = 0;
    // Starts at 1 because advance() uses 0 for "no timer is due".
    int nextId = 1;
    std::map<int, Entry> timers;
};

namespace {

class ManualTimer final : public ClockTimer {
public:
    ManualTimer(std::weak_ptr<ManualClock::Schedule> schedule, int id)
        : m_schedule(std::move(schedule))
        , m_id(id)
    {
    }
    ~ManualTimer() override
    {
        if (auto schedule = m_schedule.lock())
            schedule->timers.erase(m_id);
    }
    ManualTimer(const ManualTimer&) = delete;
    ManualTimer& operator=(const ManualTimer&) = delete;

    void start(std::chrono::milliseconds interval) override
    {
        auto schedule = m_schedule.lock();
        if (!schedule)
            return;
        auto& entry = schedule->timers.at(m_id);
        entry.active = true;
        // At least 1 ms: with an interval of 0 the timer would stay due at the same moment and
        // advance() would never end.
        entry.interval = std::max<std::int64_t>(1, interval.count());
        entry.due = schedule->nowMs + entry.interval;
    }
    void stop() override
    {
        if (auto schedule = m_schedule.lock())
            schedule->timers.at(m_id).active = false;
    }
    bool isActive() const override
    {
        auto schedule = m_schedule.lock();
        return schedule && schedule->timers.at(m_id).active;
    }

private:
    std::weak_ptr<ManualClock::Schedule> m_schedule;
    int m_id;
};

} // namespace

ManualClock::ManualClock(QDateTime start, std::uint32_t tickCount)
    : m_schedule(std::make_shared<Schedule>())
{
    m_schedule->origin = std::move(start);
    m_schedule->originTickCount = tickCount;
}

ManualClock::~ManualClock() = default;

QDateTime ManualClock::now() const
{
    return m_schedule->origin.addMSecs(m_schedule->nowMs);
}

std::uint32_t ManualClock::tickCount() const
{
    // Wraps around at 32 bits: from 4294967290, 10 ms later reads 4.
    return m_schedule->originTickCount + static_cast<std::uint32_t>(m_schedule->nowMs);
}

std::unique_ptr<ClockTimer> ManualClock::createTimer(std::function<void()> tick)
{
    const int id = m_schedule->nextId++;
    Schedule::Entry entry;
    entry.tick = std::make_shared<std::function<void()>>(std::move(tick));
    m_schedule->timers.emplace(id, std::move(entry));
    return std::make_unique<ManualTimer>(m_schedule, id);
}

void ManualClock::advance(std::chrono::milliseconds duration)
{
    // Held here so that the schedule survives a callback that destroys the clock.
    const auto schedule = m_schedule;
    const std::int64_t target = schedule->nowMs + duration.count();
    for (;;) {
        int next = 0;
        std::int64_t nextDue = 0;
        for (const auto& [id, entry] : schedule->timers) {
            // A timer whose callback is still running is passed over, so a nested advance() does
            // not enter it again.
            if (!entry.active || entry.inTick || entry.due > target)
                continue;
            // Strictly earlier, so of timers due together the one created first goes first.
            if (next == 0 || entry.due < nextDue) {
                next = id;
                nextDue = entry.due;
            }
        }
        if (next == 0)
            break;
        schedule->nowMs = std::max(schedule->nowMs, nextDue);
        auto& entry = schedule->timers.at(next);
        entry.inTick = true;
        // Keeps the callback alive while it runs, even if it destroys its own timer. The entry may
        // be gone afterwards, hence the new lookup.
        const auto tick = entry.tick;
        (*tick)();
        const auto found = schedule->timers.find(next);
        if (found == schedule->timers.end())
            continue;
        found->second.inTick = false;
        if (!found->second.active)
            continue;
        // Restarted by its own tick: the new count stands.
        if (found->second.due > nextDue)
            continue;
        // Counted from the due time, so ticks do not drift: at 100 ms, advancing by 250 fires at
        // 100 and 200 and leaves 300 due.
        found->second.due = nextDue + found->second.interval;
        // A nested advance() may have passed that time. Missed ticks are dropped: if the tick at
        // 100 moves the clock to 350, the next is due at 450.
        if (found->second.due <= schedule->nowMs)
            found->second.due = schedule->nowMs + found->second.interval;
    }
    schedule->nowMs = std::max(schedule->nowMs, target);
}

int ManualClock::activeTimers() const
{
    int count = 0;
    for (const auto& [id, entry] : m_schedule->timers)
        count += entry.active ? 1 : 0;
    return count;
}

} // namespace forms::testing
