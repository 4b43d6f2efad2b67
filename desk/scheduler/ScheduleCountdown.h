#pragma once

// The schedule's countdown on the clock panel: while "Enable Scheduler" is
// checked, EventTimer ticks and keeps TimeLabel (the time), EventLabel (the
// segment that comes next) and CountDownLabel (the time left until it starts)
// up to date, and colours the seconds ring (ClockColor): light green while a
// minute or more is left, yellow in the last minute, red in the last 30
// seconds. It works on ActiveSchedule only, never on the schedule file.
//
// Starts, stops and event changes are acted on for every second passed since
// the previous tick, so a tick that comes late (the desk's thread was busy)
// loses none of them. The progress through the show (event index, running,
// ended) starts afresh when the scheduler is switched on and when a schedule
// is handed over, and the index at every start of the show.
//
// Thread: the GUI thread; time comes from the desk clock.

#include <QString>
#include <QTime>

class ScoraWindow;
struct LayoutState;
struct RunTimeSchedule;
struct ScheduleState;

// "Start of Program", in the build's language: the event label until the
// last minute before the first start after switching on.
QString StartOfProgramText();

// "Enable Scheduler": a toggle by the item's check mark. On needs a schedule
// file (without one, the "Scheduler Error" box and SchedulerOn false).
void mnuSchedulerEnable_Click(ScoraWindow& window, ScheduleState& schedule, LayoutState& layout);

// Show Clock and Show Logo: a running countdown stops and "Enable Scheduler"
// loses its check mark; SchedulerOn, the labels and the ring's colour stay.
void StopScheduleCountdown(ScoraWindow& window);

// One tick of EventTimer at the desk clock's time.
void EventTimer_Timer(ScoraWindow& window, ScheduleState& schedule, LayoutState& layout);
// One tick at `now`.
void ScheduleTick(ScoraWindow& window, ScheduleState& schedule, LayoutState& layout,
                  const QTime& now);

// The show's progress forgotten: index 0, neither running nor ended, no
// previous tick. The next tick finds the current event again.
void ResetScheduleProgress(RunTimeSchedule& schedule);
