#include "desk/scheduler/ScheduleCountdown.h"

#include "desk/scheduler/ScheduleTimes.h"
#include "desk/state/LayoutState.h"
#include "desk/state/ScheduleState.h"
#include "desk/timeofday/TimeOfDay.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/DeskClock.h"
#include "platform/forms/MsgBox.h"

#include <cstdlib>

namespace {

constexpr forms::OleColor ClockYellow = forms::RGB(245, 245, 0);
constexpr forms::OleColor ClockRed = forms::RGB(255, 0, 0);
// TimeLabel's top in the clock picture's scale (180 at the top, -180 at the
// bottom): without a countdown, and above one.
constexpr double TimeLabelTopAlone = 34.5;
constexpr double TimeLabelTopOverCountDown = 10.5;
constexpr double ClockScaleHalfWidth = 180;

void placeTimeLabel(ScoraWindow& w, double top) {
    // The tops are in the ring's scale, which the clock may not have drawn in yet.
    w.pbxClock.scale(-ClockScaleHalfWidth, ClockScaleHalfWidth, ClockScaleHalfWidth,
                     -ClockScaleHalfWidth);
    w.TimeLabel.setTop(top);
}

// Empty, a blank, or a start that cannot be read (a half-typed time).
bool hasNoSchedule(const RunTimeSchedule& s) {
    return !ScheduleSeconds(s.ScheduleShowStart, IsHourlySchedule(s.ScheduleShowStart));
}

// The tick's view of ActiveSchedule: its times as numbers in the schedule's
// own form (seconds of the day, or of the hour for an hourly schedule).
class Countdown {
public:
    Countdown(ScoraWindow& w, RunTimeSchedule& s, LayoutState& layout)
        : m_w(w)
        , m_s(s)
        , m_layout(layout)
        , m_hourly(IsHourlySchedule(s.ScheduleShowStart))
        , m_period(m_hourly ? SecondsPerHour : SecondsPerDay)
        , m_start(ScheduleSeconds(s.ScheduleShowStart, m_hourly))
        , m_stop(ScheduleSeconds(s.ScheduleShowStop, m_hourly)) {}

    void tick(int now);

private:
    int key(int secondOfDay) const { return m_hourly ? secondOfDay % SecondsPerHour : secondOfDay; }
    // The start of entry k; none ends the list.
    std::optional<int> eventStart(int k) const {
        if (k < 0 || k >= ScheduleEventSlots)
            return std::nullopt;
        return ScheduleSeconds(m_s.ScheduleEventStart[k], m_hourly);
    }
    bool isListed(int k) const {
        for (int i = 0; i <= k; ++i) {
            if (!eventStart(i))
                return false;
        }
        return true;
    }
    void startOrStop(int second);
    void advance(int second);
    void catchUp(int now);
    // The seconds left to the current entry's start (negative once it has
    // passed); none when the tick ends with the next day's countdown shown.
    std::optional<int> timeLeft(int now);
    void display(int left);

    ScoraWindow& m_w;
    RunTimeSchedule& m_s;
    LayoutState& m_layout;
    bool m_hourly;
    int m_period;
    std::optional<int> m_start;
    std::optional<int> m_stop;
};

void Countdown::startOrStop(int second) {
    const int k = key(second);
    if (m_start && k == *m_start) {
        m_s.ScheduledShowRunning = true;
        m_s.ScheduledShowEnded = false;
        m_s.ScheduleEventIndex = 0;
        return;
    }
    if (!m_stop || k != *m_stop)
        return;
    m_s.ScheduledShowRunning = false;
    if (m_hourly) {
        m_w.EventLabel.setCaption(StartOfProgramText());
        m_s.ScheduleEventIndex = 0;
        return;
    }
    m_s.ScheduledShowEnded = true;
    m_w.CountDownLabel.setCaption(QString());
    m_w.EventLabel.setCaption(QString());
    placeTimeLabel(m_w, TimeLabelTopAlone);
}

void Countdown::advance(int second) {
    const int index = m_s.ScheduleEventIndex;
    if (m_s.ScheduledShowEnded || !isListed(index) || *eventStart(index) != key(second))
        return;
    m_w.EventLabel.setCaption(m_s.ScheduleEventText[index + 1]);
    m_s.ScheduleEventIndex = index + 1;
}

void Countdown::catchUp(int now) {
    if (!m_start)
        return;
    const int nowKey = key(now);
    const bool underWay =
        m_stop ? StrictlyWithin(*m_start, *m_stop, nowKey, m_period) : *m_start < nowKey;
    if (!underWay)
        return;
    for (int k = 0; eventStart(k); ++k) {
        const std::optional<int> end = ScheduleSeconds(m_s.ScheduleEventStop[k], m_hourly);
        if (!end || !StrictlyWithin(*eventStart(k), *end, nowKey, m_period))
            continue;
        // The last current entry in list order wins.
        m_s.ScheduleEventIndex = k + 1;
        m_w.EventLabel.setCaption(m_s.ScheduleEventText[k + 1]);
    }
}

std::optional<int> Countdown::timeLeft(int now) {
    const int index = m_s.ScheduleEventIndex;
    if (!isListed(index))
        return 0;
    const int h = now / SecondsPerHour;
    const int m = (now / 60) % 60;
    if (m_hourly) {
        const int pastHour = *eventStart(index);
        const int target = pastHour / 60 >= m ? h * SecondsPerHour + pastHour
                                              : (h + 1) * SecondsPerHour + pastHour;
        return target - now;
    }
    const int e = *eventStart(index);
    const int eh = e / SecondsPerHour;
    if (m_stop && *m_stop < now && !m_s.ScheduledShowRunning) {
        if (eh >= h)
            return e - now;
        m_w.CountDownLabel.setCaption(TimeOfDayText(e - now + SecondsPerDay));
        return std::nullopt;
    }
    if (h >= 23 && eh != 23)
        return SecondsPerDay - now + e;
    return e - now;
}

void Countdown::display(int left) {
    const int t = std::abs(left);
    if (t >= 60) {
        m_layout.ClockColor = ClockLightGreen;
    } else if (t > 30) {
        m_layout.ClockColor = ClockYellow;
        if (m_w.EventLabel.caption() == StartOfProgramText())
            m_w.EventLabel.setCaption(m_s.ScheduleEventText[m_s.ScheduleEventIndex]);
    } else {
        m_layout.ClockColor = ClockRed;
    }
    m_w.CountDownLabel.setCaption(TimeOfDayText(t));
}

// A tick later than this is a change of the clock, not a busy thread.
constexpr int LongestLateTick = 3600;

void Countdown::tick(int now) {
    const std::optional<int> previous = m_s.PreviousTickSecond;
    m_s.PreviousTickSecond = now;
    const bool newSecond = !previous || *previous != now;
    // A clock set back (or far forward) is no late tick: the catch-up below
    // finds the schedule's place instead of replaying the day.
    const int passed = previous ? SecondsForward(*previous, now, SecondsPerDay) : 0;
    if (previous && newSecond && passed <= LongestLateTick) {
        // Every second passed unseen since the previous tick, in order.
        for (int step = 1; step < passed; ++step) {
            const int second = (*previous + step) % SecondsPerDay;
            startOrStop(second);
            advance(second);
        }
    }
    if (newSecond)
        startOrStop(now);
    if (!m_s.ScheduledShowRunning)
        catchUp(now);
    if (m_s.ScheduledShowEnded)
        return;
    const std::optional<int> left = timeLeft(now);
    if (!left)
        return;
    display(*left);
    if (newSecond)
        advance(now);
}

} // namespace

QString StartOfProgramText() {
    return ScoraWindow::tr("Start of Program");
}

void ResetScheduleProgress(RunTimeSchedule& schedule) {
    schedule.ScheduleEventIndex = 0;
    schedule.ScheduledShowRunning = false;
    schedule.ScheduledShowEnded = false;
    schedule.PreviousTickSecond.reset();
}

void mnuSchedulerEnable_Click(ScoraWindow& w, ScheduleState& schedule, LayoutState& layout) {
    if (w.mnuSchedulerEnable.isChecked()) {
        w.mnuSchedulerEnable.setChecked(false);
        schedule.SchedulerOn = false;
        w.EventTimer.setEnabled(false);
        w.CountDownLabel.setCaption(QString());
        w.EventLabel.setCaption(QString());
        placeTimeLabel(w, TimeLabelTopAlone);
        layout.ClockColor = ClockLightGreen;
        return;
    }
    if (!schedule.ScheduleFilePath.isEmpty()) {
        w.mnuSchedulerEnable.setChecked(true);
        schedule.SchedulerOn = true;
        ResetScheduleProgress(schedule.ActiveSchedule);
        w.EventTimer.setEnabled(true);
        w.EventLabel.setCaption(StartOfProgramText());
        placeTimeLabel(w, TimeLabelTopOverCountDown);
        return;
    }
    forms::MsgBox(ScoraWindow::tr("No Database File selected.  You must first select a file "
                                  "before enabling the Scheduler."),
                  forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::Critical,
                  ScoraWindow::tr("Scheduler Error"));
    schedule.SchedulerOn = false;
}

void StopScheduleCountdown(ScoraWindow& w) {
    if (!w.mnuSchedulerEnable.isChecked())
        return;
    w.EventTimer.setEnabled(false);
    w.mnuSchedulerEnable.setChecked(false);
}

void EventTimer_Timer(ScoraWindow& w, ScheduleState& schedule, LayoutState& layout) {
    ScheduleTick(w, schedule, layout, forms::deskClock().now().time());
}

void ScheduleTick(ScoraWindow& w, ScheduleState& schedule, LayoutState& layout, const QTime& now) {
    if (hasNoSchedule(schedule.ActiveSchedule)) {
        mnuSchedulerEnable_Click(w, schedule, layout);
        return;
    }
    w.TimeLabel.setCaption(TimeOfDayText(now));
    Countdown(w, schedule.ActiveSchedule, layout).tick(now.msecsSinceStartOfDay() / 1000);
}
