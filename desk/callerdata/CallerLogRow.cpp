/*
 * Prepares the texts of a finished call for the caller log and writes them as one record.
 * DurationText and CallerLogText work on values alone, while AddCallerLogRow stores the row as it
 * is given and converts only the line number. Trimming, the "<Empty>" mark and the length cut must
 * therefore be applied before a row reaches it.
 */
#include "desk/callerdata/CallerLogRow.h"

#include "platform/dao/Recordset.h"

#include <algorithm>

namespace {

constexpr qsizetype LongestText = 254;
// 251 kept characters plus the three dots make exactly LongestText, so the two constants have to
// change together.
constexpr qsizetype KeptOfALongText = 251;

// Pads with zeros to a width of two but never cuts: 7 gives "07" and 123 stays "123", which lets
// the hours grow.
QString twoDigits(std::int64_t value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString DurationText(std::int64_t seconds) {
    const std::int64_t s = std::max<std::int64_t>(seconds, 0);
    // % and / group from the left, so the minutes are (s % 3600) / 60: for 3700 the remainder is
    // 100, which gives 1 minute, and s % 60 gives 40 seconds.
    return twoDigits(s / 3600) + QLatin1Char(':') + twoDigits(s % 3600 / 60) + QLatin1Char(':') +
           twoDigits(s % 60);
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text.at(first) == QLatin1Char(' '))
        ++first;
    // For a text of blanks alone, first has already reached end, so this loop never runs and mid
    // returns an empty text.
    while (end > first && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(first, end - first);
}

QString CallerLogText(const QString& cell) {
    const QString text = TrimBlanks(cell);
    if (text.isEmpty())
        return QStringLiteral("<Empty>");
    // Measured after trimming, so blanks at the ends don't cause a cut: 254 characters stay whole,
    // 255 become 251 and the dots.
    if (text.size() > LongestText)
        return text.left(KeptOfALongText) + QStringLiteral("...");
    return text;
}

void AddCallerLogRow(dao::Recordset& recordset, const CallerLogRow& row) {
    recordset.addNew();
    recordset.setValue(QStringLiteral("Line Number"), QString::number(row.lineNumber));
    recordset.setValue(QStringLiteral("Caller Name"), row.callerName);
    recordset.setValue(QStringLiteral("Caller Location"), row.callerLocation);
    recordset.setValue(QStringLiteral("Caller Comments"), row.callerComments);
    recordset.setValue(QStringLiteral("Phone Number"), row.phoneNumber);
    // A date value: the text field keeps it as the system's short date.
    recordset.setValue(QStringLiteral("Date"), row.date);
    recordset.setValue(QStringLiteral("Time Received"), row.timeReceived);
    recordset.setValue(QStringLiteral("Time Answered"), row.timeAnswered);
    recordset.setValue(QStringLiteral("Time On Hold"), row.timeOnHold);
    recordset.setValue(QStringLiteral("Time On Air"), row.timeOnAir);
    recordset.setValue(QStringLiteral("Total Elapsed Time"), row.totalElapsed);
    recordset.setValue(QStringLiteral("Inbound/Outbound"), row.direction);
    recordset.update();
}
