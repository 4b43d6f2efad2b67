#pragma once

// One row of the caller log: the values of a finished call as the table keeps
// them, and their writing through a recordset on "Caller Records".

#include <QDate>
#include <QString>

#include <cstdint>

namespace dao {
class Recordset;
}

// "hh:nn:ss" of a number of seconds: 59 gives "00:00:59", 3700 "01:01:40".
// The hours take more digits from 100 hours on; a negative count is 0.
QString DurationText(std::int64_t seconds);

// The text without the blanks at its ends (other white space stays).
QString TrimBlanks(const QString& text);

// A grid cell as the caller log keeps it: trimmed of blanks at both ends;
// "<Empty>" when nothing is left; a text longer than 254 characters cut to
// its first 251 and "...", so that it fits the table's field.
QString CallerLogText(const QString& cell);

struct CallerLogRow {
    // Counted from 1.
    std::int32_t lineNumber = 0;
    QString callerName;
    QString callerLocation;
    QString callerComments;
    QString phoneNumber;
    QDate date;
    QString timeReceived;
    QString timeAnswered;
    QString timeOnHold;
    QString timeOnAir;
    QString totalElapsed;
    QString direction;
};

// AddNew, the twelve fields, Update: the row is in the file when this
// returns. The engine's error passes to the caller, with the new record
// still pending in the recordset.
void AddCallerLogRow(dao::Recordset& recordset, const CallerLogRow& row);
