#include "platform/forms/SystemClock.h"

#include <QTimer>

#include <algorithm>

#include <time.h>

namespace forms {

namespace {

// A QTimer: Qt delivers a late tick once and schedules the next from then,
// and never re-activates a timer whose tick is still running.
class QtClockTimer final : public ClockTimer {
public:
    explicit QtClockTimer(std::function<void()> tick)
        : m_timer(new QTimer)
        , m_tick(std::make_shared<std::function<void()>>(std::move(tick)))
    {
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { fire(); });
    }

    ~QtClockTimer() override
    {
        QObject::disconnect(m_timer, nullptr, nullptr, nullptr);
        m_timer->stop();
        // A timer destroyed by its own tick is still inside Qt's delivery.
        if (m_inTick)
            m_timer->deleteLater();
        else
            delete m_timer;
        *m_alive = false;
    }
    QtClockTimer(const QtClockTimer&) = delete;
    QtClockTimer& operator=(const QtClockTimer&) = delete;

    void start(std::chrono::milliseconds interval) override
    {
        m_timer->start(std::max<std::chrono::milliseconds>(interval, std::chrono::milliseconds(1)));
    }
    void stop() override { m_timer->stop(); }
    bool isActive() const override { return m_timer->isActive(); }

private:
    void fire()
    {
        if (m_inTick)
            return;
        // The handler may destroy this timer; keep what the call needs alive.
        const auto tick = m_tick;
        const auto alive = m_alive;
        m_inTick = true;
        (*tick)();
        if (*alive)
            m_inTick = false;
    }

    QTimer* m_timer; // owned; see the destructor
    std::shared_ptr<std::function<void()>> m_tick;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_inTick = false;
};

} // namespace

// localtime_r keeps the zone's rules from its first call; Qt's local time
// asks the C library to load the zone again (a look at the zone file) on
// every call, which the application log would pay for each entry. The
// result carries the offset that applied, so its date and time are local.
QDateTime SystemClock::now() const
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    if (!localtime_r(&ts.tv_sec, &local))
        return QDateTime::currentDateTime();
    // A leap second (tm_sec 60) is no QTime.
    const QTime time(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                     static_cast<int>(ts.tv_nsec / 1'000'000));
    const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return QDateTime(date, time, Qt::OffsetFromUTC, static_cast<int>(local.tm_gmtoff));
}

std::uint32_t SystemClock::tickCount() const
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const auto ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                    static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

std::unique_ptr<ClockTimer> SystemClock::createTimer(std::function<void()> tick)
{
    return std::make_unique<QtClockTimer>(std::move(tick));
}

} // namespace forms
