#pragma once

// Times of day as the desk writes and reads them: "hh:nn:ss" on the 24-hour
// clock whatever the user's locale (a locale's short time can drop the
// seconds, which every measured period needs), and the seconds between two
// such times. "Now" is the desk clock's, so tests run on a manual clock.
//
// Thread: any; NowTimeOfDayText reads the desk clock, which belongs to the GUI thread.

#include <QString>

#include <optional>

class QTime;

inline constexpr int SecondsPerDay = 86400;

// "hh:nn:ss", two digits each, hours 00 to 23.
QString TimeOfDayText(const QTime& time);
// The time of day `seconds` after midnight, taken modulo a day (negative
// counts back from midnight): 3725 gives "01:02:05", -10 gives "23:59:50".
QString TimeOfDayText(long long seconds);
// The desk clock's time of day as "hh:nn:ss".
QString NowTimeOfDayText();

// The seconds after midnight of "h:m:s" or "h:m" (one or two digits each,
// blanks around the text ignored); none for anything else, such as an empty
// text, "14:3x" or "25:00:00".
std::optional<int> SecondsOfDay(const QString& text);
// Whole seconds from the time of day `from` to `to`; a period that began
// before midnight and ends after it counts across midnight, so the result is
// 0 to 86399. None when either text is not a time of day.
std::optional<int> SecondsFromTo(const QString& from, const QString& to);
