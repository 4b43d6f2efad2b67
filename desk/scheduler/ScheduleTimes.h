#pragma once

// The times of a show schedule read as numbers. A daily time is "hh:nn:ss";
// an hourly one is "xx:nn:ss", a minute and second of every hour. A text in
// neither form (a blank, a half-typed "14:3") cannot be read; the countdown
// treats an unreadable event start as the end of the list.
//
// Thread: any.

#include <QString>

#include <optional>

inline constexpr int SecondsPerHour = 3600;

// The schedule runs every hour when its show start begins with "x".
bool IsHourlySchedule(const QString& showStart);

// The seconds after midnight of a complete daily time "hh:nn:ss"; none for
// anything else.
std::optional<int> DailySeconds(const QString& time);

// The seconds after the full hour of a complete time's minute and second,
// daily or hourly ("xx:15:30" and "10:15:30" both give 930); none for
// anything else.
std::optional<int> SecondsPastHour(const QString& time);

// The time in the schedule's own form: seconds after midnight for a daily
// schedule, after the full hour for an hourly one.
std::optional<int> ScheduleSeconds(const QString& time, bool hourly);

// Whether `now` lies strictly after `from` and strictly before `to` on a
// clock that turns over every `period` seconds, so that a span may run over
// midnight (or over the full hour).
bool StrictlyWithin(int from, int to, int now, int period);

// The seconds from `from` forward to `to` on that clock: 0 to period - 1.
int SecondsForward(int from, int to, int period);
