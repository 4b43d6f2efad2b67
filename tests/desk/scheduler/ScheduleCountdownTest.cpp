// The schedule's countdown on the clock panel, run by EventTimer on the
// manual desk clock: switching on and off, the segments of a daily and an
// hourly show, the colours of the seconds ring, midnight, the next day, and
// ticks that come late.

#include "tests/platform/forms/FormsTest.h"

#include "desk/scheduler/ScheduleCountdown.h"
#include "desk/state/LayoutState.h"
#include "desk/state/ScheduleState.h"
#include "desk/window/ScoraWindow.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The ring's colour follows the time left: green from one minute up, yellow from 59 down to 31
// seconds, red from 30 seconds down to zero. Green is taken from the desk's own constant, while
// yellow and red are spelled out, so a change of those two in the desk fails here.
constexpr forms::OleColor Green = ClockLightGreen;
constexpr forms::OleColor Yellow = forms::RGB(245, 245, 0);
constexpr forms::OleColor Red = forms::RGB(255, 0, 0);
// A colour the countdown never sets.
constexpr forms::OleColor Untouched = forms::RGB(1, 2, 3);

// One row of the schedule. The countdown runs towards `start`, so the row's text names what comes
// next. A blank start ends the list.
struct Event {
    const char* start;
    const char* stop;
    const char* text;
};

// What the clock panel shows at the end of a second.
struct Expected {
    // Give the times of a list in the order the clock reaches them: runTo takes a time that has
    // passed as one of the next day.
    QTime at;
    const char* countdown;
    const char* event;
    forms::OleColor color;
};

// Drives the countdown through the timer and the menu item as the desk does, but puts the schedule
// straight into ActiveSchedule. A test sets the schedule, switches on at a chosen second and then
// moves the manual clock, which runs the ticks on the way.
class ScheduleCountdownTest : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // Both handlers take the window and the states as arguments, so they are bound here to the
        // fixture's own members.
        window.EventTimer.timer = [this] {
            EventTimer_Timer(window, schedule, layout);
        };
        window.mnuSchedulerEnable.click = [this] {
            mnuSchedulerEnable_Click(window, schedule, layout);
        };
        // Switching on is refused while the path is empty. No file is made under this name, since
        // the tests fill the schedule themselves.
        schedule.ScheduleFilePath = QStringLiteral("/schedules/shows.db");
    }
    void TearDown() override {
        // The window goes first, while what the base fixture set up is still there.
        window.unload();
        FormsTest::TearDown();
    }

    // Writes just the rows it is given. Rows after them keep what an earlier call left there, so a
    // shorter list must bring its own blank row to end it. The progress of the show is not touched
    // either.
    void setSchedule(const char* start, const char* stop, std::initializer_list<Event> events) {
        RunTimeSchedule& active = schedule.ActiveSchedule;
        active.ScheduleShowStart = QString::fromLatin1(start);
        active.ScheduleShowStop = QString::fromLatin1(stop);
        int k = 0;
        for (const Event& e : events) {
            active.ScheduleEventStart[k] = QString::fromLatin1(e.start);
            active.ScheduleEventStop[k] = QString::fromLatin1(e.stop);
            active.ScheduleEventText[k] = QString::fromLatin1(e.text);
            ++k;
        }
    }
    // The 10:00 to 11:00 show of three segments.
    void setMorningShow() {
        // Each row starts where the one before it stops. The closing row starts at the show's
        // stop, 11:00:00, so the last real segment has something to count to, and the blank fourth
        // row ends the list.
        setSchedule("10:00:00", "11:00:00",
                    {{"10:00:00", "10:20:00", "News"},
                     {"10:20:00", "11:00:00", "Interview"},
                     {"11:00:00", " ", "End of Program"},
                     {" ", " ", " "}});
    }

    // The manual clock moved on to the last millisecond of `time`'s second
    // (of the next day when `time` has passed), the ticks on the way run.
    void runTo(const QTime& time) {
        const QTime now = forms::deskClock().now().time();
        // The 999 ms let the tick of the target second run before anything is checked. From
        // 09:30:00.000 to 09:30:00 the clock moves 999 ms; from 09:30:00.999 to 09:59:00 it moves
        // 29 minutes exactly.
        qint64 ms = now.msecsTo(time) + 999;
        // Zero counts as passed too: a second call with the same time finds the clock on that last
        // millisecond and goes on a whole day.
        if (ms <= 0)
            ms += 24LL * 3600 * 1000;
        clock().advance(std::chrono::milliseconds(ms));
    }
    // Switches on at the very start of `time`'s second.
    void switchOnAtStartOf(const QTime& time) {
        const QTime now = forms::deskClock().now().time();
        // No 999 ms here, so the clock stands at the beginning of the second and a runTo to the
        // same time still has its tick to run. For the same reason zero is not a passed time: the
        // clock just stays.
        qint64 ms = now.msecsTo(time);
        if (ms < 0)
            ms += 24LL * 3600 * 1000;
        clock().advance(std::chrono::milliseconds(ms));
        window.mnuSchedulerEnable.choose();
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // it run all the same.
        ASSERT_TRUE(window.mnuSchedulerEnable.isChecked());
    }

    void expectAlong(const std::vector<Expected>& steps) {
        // The steps share one run of the clock, and each builds on the progress that the ticks
        // before it made. A step cannot be moved or tried by itself without changing what the
        // later ones see.
        for (const Expected& step : steps) {
            runTo(step.at);
            const std::string when = step.at.toString(QStringLiteral("hh:mm:ss")).toStdString();
            EXPECT_EQ(window.CountDownLabel.caption(), QString::fromLatin1(step.countdown)) << when;
            EXPECT_EQ(window.EventLabel.caption(), QString::fromLatin1(step.event)) << when;
            EXPECT_EQ(layout.ClockColor, step.color) << when;
        }
    }

    ScoraWindow window;
    ScheduleState schedule;
    LayoutState layout;
};

TEST_F(ScheduleCountdownTest, switchingOnWithoutAFileIsRefused) {
    schedule.ScheduleFilePath.clear();
    // Set on beforehand, so that the check below shows the refusal clearing the flag and not
    // merely leaving it off.
    schedule.SchedulerOn = true;
    // The answer has to be in place before the menu item is chosen, because the box comes up
    // inside that call. The checks on its text run at that moment.
    dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, QStringLiteral("No Database File selected.  You must first select "
                                             "a file before enabling the Scheduler."));
        EXPECT_EQ(box.title, QStringLiteral("Scheduler Error"));
        EXPECT_EQ(box.icon, forms::MsgBoxIcon::Critical);
        return forms::MsgBoxResult::Ok;
    });
    window.mnuSchedulerEnable.choose();
    EXPECT_FALSE(schedule.SchedulerOn);
    EXPECT_FALSE(window.mnuSchedulerEnable.isChecked());
    EXPECT_FALSE(window.EventTimer.isRunning());
}

TEST_F(ScheduleCountdownTest, switchingOnAndOffMovesTheLabelsAndTheRingColour) {
    setMorningShow();
    window.mnuSchedulerEnable.choose();
    EXPECT_TRUE(schedule.SchedulerOn);
    EXPECT_TRUE(window.EventTimer.isRunning());
    // The caption is there at once, before the clock has moved and a tick has run.
    EXPECT_EQ(window.EventLabel.caption(), QStringLiteral("Start of Program"));
    // The time moves up to make room while the countdown is on. It goes back to 34.5 when the
    // scheduler is switched off or the daily show ends.
    EXPECT_DOUBLE_EQ(window.TimeLabel.top(), 10.5);

    // Fifteen seconds before the start lies in the red range, so the green found after switching
    // off can only come from switching off.
    runTo(QTime(9, 59, 45));
    EXPECT_EQ(layout.ClockColor, Red);
    window.mnuSchedulerEnable.choose();
    EXPECT_FALSE(schedule.SchedulerOn);
    EXPECT_FALSE(window.mnuSchedulerEnable.isChecked());
    EXPECT_FALSE(window.EventTimer.isRunning());
    EXPECT_EQ(window.CountDownLabel.caption(), QString());
    EXPECT_EQ(window.EventLabel.caption(), QString());
    EXPECT_DOUBLE_EQ(window.TimeLabel.top(), 34.5);
    EXPECT_EQ(layout.ClockColor, Green);
}

TEST_F(ScheduleCountdownTest, withoutAScheduleTheFirstTickSwitchesOffSilently) {
    // An empty start, a blank one and one cut short are treated alike. Each pass must end switched
    // off, since choosing the menu item in the next pass would otherwise switch off instead of on.
    for (const char* start : {"", " ", "14:3"}) {
        setSchedule(start, "11:00:00", {});
        window.mnuSchedulerEnable.choose();
        // Switching on itself accepts such a schedule; it is the first tick, which falls within
        // these 990 ms, that finds no usable start and switches off.
        clock().advance(990ms);
        EXPECT_FALSE(window.mnuSchedulerEnable.isChecked()) << start;
        EXPECT_FALSE(schedule.SchedulerOn) << start;
        EXPECT_FALSE(window.EventTimer.isRunning()) << start;
    }
}

TEST_F(ScheduleCountdownTest, aDailyShowIsCountedDownSegmentBySegmentEveryDay) {
    setMorningShow();
    switchOnAtStartOf(QTime(9, 30, 0));
    // The first segment's name appears only in the last minute: at 09:59:00 the label still says
    // 'Start of Program', a second later 'News'. When a start is reached the count shows zero for
    // that second while the label already names the next row, and the next tick counts on, from
    // 10:00:01 to 10:20:00 as 00:19:59.
    const std::vector<Expected> firstDay = {
        {QTime(9, 30, 0), "00:30:00", "Start of Program", Green},
        {QTime(9, 59, 0), "00:01:00", "Start of Program", Green},
        {QTime(9, 59, 1), "00:00:59", "News", Yellow},
        {QTime(9, 59, 29), "00:00:31", "News", Yellow},
        {QTime(9, 59, 30), "00:00:30", "News", Red},
        {QTime(10, 0, 0), "00:00:00", "Interview", Red},
        {QTime(10, 0, 1), "00:19:59", "Interview", Green},
        {QTime(10, 19, 59), "00:00:01", "Interview", Red},
        {QTime(10, 20, 0), "00:00:00", "End of Program", Red},
        {QTime(10, 20, 1), "00:39:59", "End of Program", Green},
        {QTime(11, 0, 0), "", "", Red},
        {QTime(11, 30, 0), "", "", Red},
    };
    expectAlong(firstDay);
    // The end of the show puts the time back in its place although the scheduler stays on and
    // waits for the next day.
    EXPECT_DOUBLE_EQ(window.TimeLabel.top(), 34.5);

    // Nothing is counted until the next start, which begins the list again.
    const std::vector<Expected> nextDay = {
        {QTime(9, 59, 59), "", "", Red},
        {QTime(10, 0, 0), "00:00:00", "Interview", Red},
        {QTime(10, 0, 1), "00:19:59", "Interview", Green},
        {QTime(10, 20, 0), "00:00:00", "End of Program", Red},
    };
    // The first step is earlier in the day than 11:30:00, so runTo goes over midnight, 22:29:59
    // further on. One second before the start the captions are still blank: after an ended show
    // there is no last minute with 'News' as on the first day.
    expectAlong(nextDay);
}

TEST_F(ScheduleCountdownTest, switchedOnDuringTheShowItCountsToTheNextSegment) {
    setMorningShow();
    switchOnAtStartOf(QTime(10, 5, 0));
    runTo(QTime(10, 5, 0));
    EXPECT_EQ(window.CountDownLabel.caption(), QStringLiteral("00:15:00"));
    EXPECT_EQ(window.EventLabel.caption(), QStringLiteral("Interview"));
    // The index is that of the row counted towards. Row 0 started at 10:00:00 and is passed, so at
    // 10:05:00 it is row 1, which starts at 10:20:00.
    EXPECT_EQ(schedule.ActiveSchedule.ScheduleEventIndex, 1);
}

TEST_F(ScheduleCountdownTest, switchingOffAndOnAgainStartsTheShowAfresh) {
    setMorningShow();
    switchOnAtStartOf(QTime(10, 25, 0));
    runTo(QTime(11, 0, 0));
    EXPECT_TRUE(schedule.ActiveSchedule.ScheduledShowEnded);
    // Switched off after the end of the show and on again the next morning. Had the ended state
    // outlived this, the captions would stay blank until 10:00:00, as they do when the scheduler
    // is left on; instead the last minute names 'News' again.
    window.mnuSchedulerEnable.choose();
    runTo(QTime(9, 0, 0));
    window.mnuSchedulerEnable.choose();
    runTo(QTime(9, 59, 40));
    EXPECT_EQ(window.CountDownLabel.caption(), QStringLiteral("00:00:20"));
    EXPECT_EQ(window.EventLabel.caption(), QStringLiteral("News"));
    runTo(QTime(10, 0, 0));
    EXPECT_EQ(window.EventLabel.caption(), QStringLiteral("Interview"));
}

TEST_F(ScheduleCountdownTest, lateTicksActOnEveryStartAndStopTheyPassed) {
    setMorningShow();
    switchOnAtStartOf(QTime(9, 59, 50));
    // The cases are stretches of one show and run in this order, each from the progress the one
    // before it left. The time left is counted from the late tick itself: 10:00:05 to 10:20:00
    // gives 00:19:55.
    const struct {
        QTime busyFrom;
        QTime busyTo;
        const char* countdown;
        const char* event;
        bool ended;
    } cases[] = {
        // The start and the first segment's change were never seen on their second.
        {QTime(9, 59, 58), QTime(10, 0, 5), "00:19:55", "Interview", false},
        // Two segment changes in one gap.
        {QTime(10, 19, 58), QTime(10, 20, 3), "00:39:57", "End of Program", false},
        // The stop.
        {QTime(10, 59, 59), QTime(11, 0, 2), "", "", true},
    };
    for (const auto& c : cases) {
        runTo(c.busyFrom);
        // With the timer off the clock moves on without ticks, as when the program is too busy to
        // run them. It is switched on again one second early, so the first tick after the gap
        // falls in the `busyTo` second: last tick at 09:59:58, next one at 10:00:05, and the start
        // at 10:00:00 lies between.
        window.EventTimer.setEnabled(false);
        runTo(c.busyTo.addSecs(-1));
        window.EventTimer.setEnabled(true);
        runTo(c.busyTo);
        const std::string when = c.busyTo.toString(QStringLiteral("hh:mm:ss")).toStdString();
        EXPECT_EQ(window.CountDownLabel.caption(), QString::fromLatin1(c.countdown)) << when;
        EXPECT_EQ(window.EventLabel.caption(), QString::fromLatin1(c.event)) << when;
        EXPECT_EQ(schedule.ActiveSchedule.ScheduledShowEnded, c.ended) << when;
    }
}

TEST_F(ScheduleCountdownTest, aClockSetBackIsNoDayOfLateTicks) {
    setMorningShow();
    switchOnAtStartOf(QTime(10, 20, 10));
    runTo(QTime(10, 20, 12));
    const QString event = window.EventLabel.caption();
    // Set back an hour: the day is not replayed from the previous tick on.
    ScheduleTick(window, schedule, layout, QTime(9, 20, 12));
    // Read as a step forward, 10:20:12 to 09:20:12 would be a gap of 23 hours with the stop at
    // 11:00:00 in it, and the show would count as ended.
    EXPECT_FALSE(schedule.ActiveSchedule.ScheduledShowEnded);
    EXPECT_EQ(window.EventLabel.caption(), event);
}

TEST_F(ScheduleCountdownTest, aShowRunsOnOverMidnight) {
    // A stop earlier than the start belongs to the next day. The row from 23:59:50 to 00:10:00
    // puts midnight inside a segment, so the time left has to be taken over the change of day: at
    // 23:59:51 it is 00:10:09.
    setSchedule("23:00:00", "01:00:00",
                {{"23:00:00", "23:59:50", "Late News"},
                 {"23:59:50", "00:10:00", "Midnight"},
                 {"00:10:00", "01:00:00", "Night Calls"},
                 {"01:00:00", " ", "End of Program"}});
    switchOnAtStartOf(QTime(22, 59, 0));
    const std::vector<Expected> steps = {
        {QTime(23, 0, 0), "00:00:00", "Midnight", Red},
        {QTime(23, 50, 0), "00:09:50", "Midnight", Green},
        {QTime(23, 59, 50), "00:00:00", "Night Calls", Red},
        {QTime(23, 59, 51), "00:10:09", "Night Calls", Green},
        {QTime(0, 0, 0), "00:10:00", "Night Calls", Green},
        {QTime(0, 10, 0), "00:00:00", "End of Program", Red},
        {QTime(0, 10, 1), "00:49:59", "End of Program", Green},
        {QTime(1, 0, 0), "", "", Red},
    };
    // The step to 00:00:00 uses runTo's wrap: from 23:59:51.999 the difference is negative, and
    // with a day added the clock moves on nine seconds.
    expectAlong(steps);
}

TEST_F(ScheduleCountdownTest, anHourlyShowStartsAgainEveryHour) {
    // With xx for the hour a time holds in each hour. When such a show stops, the captions are not
    // blanked as for a daily one: at 10:30:00 the count to 11:00:00 begins at once, with 00:30:00
    // and 'Start of Program'.
    setSchedule("xx:00:00", "xx:30:00",
                {{"xx:00:00", "xx:15:00", "Headlines"},
                 {"xx:15:00", "xx:30:00", "Phones"},
                 {"xx:30:00", " ", "End of Program"}});
    switchOnAtStartOf(QTime(9, 40, 0));
    const std::vector<Expected> steps = {
        {QTime(9, 40, 0), "00:20:00", "Start of Program", Green},
        {QTime(9, 59, 30), "00:00:30", "Headlines", Red},
        {QTime(10, 0, 0), "00:00:00", "Phones", Red},
        {QTime(10, 5, 0), "00:10:00", "Phones", Green},
        {QTime(10, 15, 0), "00:00:00", "End of Program", Red},
        {QTime(10, 20, 0), "00:10:00", "End of Program", Green},
        {QTime(10, 30, 0), "00:30:00", "Start of Program", Green},
        {QTime(10, 59, 30), "00:00:30", "Headlines", Red},
        {QTime(11, 0, 0), "00:00:00", "Phones", Red},
    };
    expectAlong(steps);
}

// One tick at a given time, on a schedule whose progress the case sets.
TEST_F(ScheduleCountdownTest, theTimeLeftAndItsColourOnSingleTicks) {
    // Each case has one row to count to. A time that has passed is looked for in the next day, or
    // in the next hour for xx: at 10:20:00 the start xx:15:00 is 55 minutes away. A blank or
    // unreadable start counts as zero left and gives red. With `running` false the time left is
    // still shown, but the ring keeps its colour.
    const struct {
        const char* name;
        const char* start;
        const char* stop;
        Event event;
        bool running;
        QTime now;
        const char* countdown;
        forms::OleColor color;
    } cases[] = {
        {"an hour and five seconds",
         "10:00:00",
         "11:00:00",
         {"10:00:05", "10:30:00", "A"},
         true,
         QTime(9, 0, 0),
         "01:00:05",
         Green},
        {"a minute",
         "10:00:00",
         "11:00:00",
         {"10:00:05", "10:30:00", "A"},
         true,
         QTime(9, 59, 5),
         "00:01:00",
         Green},
        {"59 seconds",
         "10:00:00",
         "11:00:00",
         {"10:00:05", "10:30:00", "A"},
         true,
         QTime(9, 59, 6),
         "00:00:59",
         Yellow},
        {"31 seconds",
         "10:00:00",
         "11:00:00",
         {"10:00:05", "10:30:00", "A"},
         true,
         QTime(9, 59, 34),
         "00:00:31",
         Yellow},
        {"30 seconds",
         "10:00:00",
         "11:00:00",
         {"10:00:05", "10:30:00", "A"},
         true,
         QTime(9, 59, 35),
         "00:00:30",
         Red},
        {"after midnight",
         "22:00:00",
         "02:00:00",
         {"00:10:00", "00:30:00", "A"},
         true,
         QTime(23, 50, 0),
         "00:20:00",
         Green},
        {"the next day, unseen start",
         "22:00:00",
         "02:00:00",
         {"01:30:00", "02:00:00", "A"},
         false,
         QTime(23, 0, 0),
         "02:30:00",
         Untouched},
        {"hourly, this hour",
         "xx:00:00",
         "xx:59:00",
         {"xx:15:00", "xx:30:00", "A"},
         true,
         QTime(10, 5, 0),
         "00:10:00",
         Green},
        {"hourly, next hour",
         "xx:00:00",
         "xx:59:00",
         {"xx:15:00", "xx:30:00", "A"},
         true,
         QTime(10, 20, 0),
         "00:55:00",
         Green},
        {"hourly, after midnight",
         "xx:00:00",
         "xx:59:00",
         {"xx:15:00", "xx:30:00", "A"},
         true,
         QTime(23, 20, 0),
         "00:55:00",
         Green},
        {"after the list",
         "10:00:00",
         "11:00:00",
         {" ", " ", " "},
         true,
         QTime(10, 30, 0),
         "00:00:00",
         Red},
        {"a start that cannot be read",
         "10:00:00",
         "11:00:00",
         {"10:3", "10:40:00", "A"},
         true,
         QTime(10, 30, 0),
         "00:00:00",
         Red},
    };
    for (const auto& c : cases) {
        // The empty second row ends the list after the case's own row, whatever an earlier
        // schedule held there.
        setSchedule(c.start, c.stop, {c.event, {"", "", ""}});
        RunTimeSchedule& active = schedule.ActiveSchedule;
        // The progress is reset before the case sets its flag, so the tick sees the case's value
        // and nothing left from the tick before.
        ResetScheduleProgress(active);
        active.ScheduledShowRunning = c.running;
        // The colour and the caption are wiped first, so a result left by the previous case cannot
        // pass for this one's.
        layout.ClockColor = Untouched;
        window.CountDownLabel.setCaption(QString());
        ScheduleTick(window, schedule, layout, c.now);
        EXPECT_EQ(window.CountDownLabel.caption(), QString::fromLatin1(c.countdown)) << c.name;
        EXPECT_EQ(layout.ClockColor, c.color) << c.name;
        EXPECT_EQ(window.TimeLabel.caption(), c.now.toString(QStringLiteral("hh:mm:ss"))) << c.name;
    }
}

TEST_F(ScheduleCountdownTest, theClockOrLogoStopsTheCountdownAndKeepsTheSetting) {
    setMorningShow();
    switchOnAtStartOf(QTime(9, 59, 0));
    runTo(QTime(9, 59, 40));
    // This takes the window alone, unlike the menu's handler: the timer and the check mark go off,
    // while the caption, the ring's colour and SchedulerOn stay as the last tick left them.
    StopScheduleCountdown(window);
    EXPECT_FALSE(window.mnuSchedulerEnable.isChecked());
    EXPECT_FALSE(window.EventTimer.isRunning());
    EXPECT_TRUE(schedule.SchedulerOn);
    EXPECT_EQ(window.CountDownLabel.caption(), QStringLiteral("00:00:20"));
    EXPECT_EQ(layout.ClockColor, Red);
    // Stopping what is already stopped must change nothing; it is not a toggle like the menu item.
    StopScheduleCountdown(window);
    EXPECT_TRUE(schedule.SchedulerOn);
}

} // namespace
