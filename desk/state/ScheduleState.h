#pragma once

// The run-time copy of the joined show's schedule that the countdown works
// on, and the scheduler's settings. Times are texts: "hh:nn:ss" (daily) or
// "xx:nn:ss" (hourly); an empty start ends the event list.

#include <QString>

#include <array>
#include <optional>

// Entries 0 to 40; the editor writes at most 0 to 39, so entry 40 stays empty.
inline constexpr int ScheduleEventSlots = 41;

struct RunTimeSchedule {
    QString ScheduleShowStart;
    QString ScheduleShowStop;
    std::array<QString, ScheduleEventSlots> ScheduleEventStart;
    std::array<QString, ScheduleEventSlots> ScheduleEventStop;
    std::array<QString, ScheduleEventSlots> ScheduleEventText;
    int ScheduleEventIndex = 0;
    bool ScheduledShowRunning = false;
    bool ScheduledShowEnded = false;
    // The second of the day of the countdown's previous tick: the starts,
    // stops and event changes between it and the next tick are acted on
    // there, however late that tick comes. None before the first tick.
    std::optional<int> PreviousTickSecond;
};

struct ScheduleState {
    RunTimeSchedule ActiveSchedule;
    bool SchedulerOn = false;
    QString ScheduleFilePath;
};
