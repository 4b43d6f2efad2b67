/*
 * Turns schedule times into seconds, testing the shape of the text before its digits, and measures
 * spans on a clock that wraps after a given period.
 */
#include "desk/scheduler/ScheduleTimes.h"

#include "desk/timeofday/TimeOfDay.h"

namespace {

bool hasTimeShape(const QString& time) {
    return time.size() == 8 && time.at(2) == QLatin1Char(':') && time.at(5) == QLatin1Char(':');
}

bool isDigits(const QString& text) {
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

} // namespace

bool IsHourlySchedule(const QString& showStart) {
    return showStart.startsWith(QLatin1Char('x'));
}

std::optional<int> DailySeconds(const QString& time) {
    if (!hasTimeShape(time) || !isDigits(time.left(2) + time.mid(3, 2) + time.mid(6, 2)))
        return std::nullopt;
    return SecondsOfDay(time);
}

std::optional<int> SecondsPastHour(const QString& time) {
    if (!hasTimeShape(time))
        return std::nullopt;
    // The first two characters are replaced unread, so whatever stands there is accepted.
    return DailySeconds(QStringLiteral("00") + time.mid(2));
}

std::optional<int> ScheduleSeconds(const QString& time, bool hourly) {
    return hourly ? SecondsPastHour(time) : DailySeconds(time);
}

int SecondsForward(int from, int to, int period) {
    // The inner remainder is negative when the target is the smaller number: from 86390 to 10 with
    // a period of 86400 it is -86380, and adding the period gives 20.
    return ((to - from) % period + period) % period;
}

bool StrictlyWithin(int from, int to, int now, int period) {
    const int sinceFrom = SecondsForward(from, now, period);
    return sinceFrom > 0 && sinceFrom < SecondsForward(from, to, period);
}
