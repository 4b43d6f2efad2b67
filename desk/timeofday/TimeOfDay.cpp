/*
 * Converts between seconds of the day and clock texts, and measures the time between two such
 * texts. Reading checks each field and gives none for a bad one, which SecondsFromTo() passes on
 * to its caller.
 */
#include "desk/timeofday/TimeOfDay.h"

#include "platform/forms/DeskClock.h"

#include <QStringList>
#include <QTime>

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

std::optional<int> fieldInRange(const QString& text, int upperBound) {
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    for (const QChar c : text) {
        // isDigit() also accepts the digits of other scripts, hence the ASCII bound. With signs
        // shut out and two characters at most, toInt() cannot fail or go negative.
        if (!c.isDigit() || c.unicode() > 0x7f)
            return std::nullopt;
    }
    const int value = text.toInt();
    if (value >= upperBound)
        return std::nullopt;
    return value;
}

} // namespace

QString TimeOfDayText(const QTime& time) {
    return TimeOfDayText(static_cast<long long>(time.msecsSinceStartOfDay() / 1000));
}

QString TimeOfDayText(long long seconds) {
    long long ofDay = seconds % SecondsPerDay;
    // The remainder keeps the sign of the dividend: -86410 leaves -10, which becomes 86390.
    if (ofDay < 0)
        ofDay += SecondsPerDay;
    const int s = static_cast<int>(ofDay);
    return twoDigits(s / 3600) + QLatin1Char(':') + twoDigits(s / 60 % 60) + QLatin1Char(':') +
           twoDigits(s % 60);
}

QString NowTimeOfDayText() {
    return TimeOfDayText(forms::deskClock().now().time());
}

std::optional<int> SecondsOfDay(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    const auto hours = fieldInRange(parts[0], 24);
    const auto minutes = fieldInRange(parts[1], 60);
    // Missing seconds count as 0: "9:05" gives 32700.
    const auto seconds = parts.size() == 3 ? fieldInRange(parts[2], 60) : std::optional<int>(0);
    if (!hours || !minutes || !seconds)
        return std::nullopt;
    return *hours * 3600 + *minutes * 60 + *seconds;
}

std::optional<int> SecondsFromTo(const QString& from, const QString& to) {
    const auto start = SecondsOfDay(from);
    const auto end = SecondsOfDay(to);
    if (!start || !end)
        return std::nullopt;
    const int difference = *end - *start;
    // From 23:59:50 to 00:00:10 the difference is 10 - 86390 = -86380, which becomes 20. Equal
    // times give 0, not a full day.
    return difference < 0 ? difference + SecondsPerDay : difference;
}
