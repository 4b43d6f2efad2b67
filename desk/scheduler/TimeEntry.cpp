/*
 * Decides what each key does to a time box and whether the finished text counts as a time.
 * FilterTimeKey works from the length of the text and, for the second digit, its first character,
 * so a digit's place fixes its limit and where a colon follows. The "xx:" of an hourly time fills
 * the hour's three characters, so minutes and seconds are typed as in a daily one. CompleteTime
 * and EndsAfterShowStop leave the parsing to ScheduleSeconds, with IsHourlySchedule telling it
 * which form to expect.
 */
#include "desk/scheduler/TimeEntry.h"

#include "desk/scheduler/ScheduleTimes.h"
#include "desk/timeofday/TimeOfDay.h"

namespace {

TimeKeyResult replace(const QString& text) {
    return {TimeKeyAction::Replace, text};
}

TimeKeyResult drop(const QString& text) {
    return {TimeKeyAction::Drop, text};
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace

TimeKeyResult FilterTimeKey(const QString& text, int keyAscii) {
    const QChar key(keyAscii);
    const int length = static_cast<int>(text.size());
    if (key == QLatin1Char('x') || key == QLatin1Char('X'))
        return length == 0 ? replace(QStringLiteral("xx:")) : drop(text);
    if (keyAscii < '0' || keyAscii > '9')
        return drop(text);
    switch (length) {
    case 0:
        return keyAscii <= '2' ? replace(text + key) : drop(text);
    case 1:
        if (text.at(0) == QLatin1Char('0') || text.at(0) == QLatin1Char('1'))
            return replace(text + key + QLatin1Char(':'));
        if (text.at(0) == QLatin1Char('2'))
            return keyAscii <= '3' ? replace(text + key + QLatin1Char(':')) : drop(text);
        return {TimeKeyAction::PassThrough, text};
    case 3:
    case 6:
        return keyAscii <= '5' ? replace(text + key) : drop(text);
    case 4:
        return replace(text + key + QLatin1Char(':'));
    case 7:
        return replace(text + key);
    // A text of 8 is full; at 2 or 5, as after deleting a colon, no digit is taken either.
    default:
        return drop(text);
    }
}

std::optional<QString> CompleteTime(const QString& text) {
    if (isBlank(text))
        return text;
    const QString completed = text.size() == 6 ? text + QStringLiteral("00") : text;
    if (ScheduleSeconds(completed, IsHourlySchedule(completed)))
        return completed;
    return std::nullopt;
}

bool EndsAfterShowStop(const QString& end, const QString& showStart, const QString& showStop) {
    if (isBlank(end))
        return false;
    const bool hourly = IsHourlySchedule(isBlank(showStart) ? showStop : showStart);
    const std::optional<int> stop = ScheduleSeconds(showStop, hourly);
    if (!stop)
        return false;
    const std::optional<int> endTime = ScheduleSeconds(end, hourly);
    if (!endTime)
        return true;
    const std::optional<int> start = ScheduleSeconds(showStart, hourly);
    if (!start)
        return *endTime > *stop;
    // Both distances run forward from the start: for 22:00:00 to 02:00:00 the stop lies 14400
    // seconds on, so an end at 01:00:00 (10800) is inside and one at 03:00:00 (18000) is beyond.
    const int period = hourly ? SecondsPerHour : SecondsPerDay;
    return SecondsForward(*start, *endTime, period) > SecondsForward(*start, *stop, period);
}
