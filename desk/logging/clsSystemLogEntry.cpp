/*
 * Builds the texts in which a log entry leaves the program: the TAB-separated line, the same line
 * with a tick count in front for the daily file, and the syslog datagram, besides the date, time
 * and file name texts. LogLine ends in CR LF, and both file line functions count on that, cutting
 * the last two characters and adding a fresh pair. The datagram is built from the entry itself,
 * with its timestamp parsed back out of the entry's date and time texts. Nothing changes after
 * start-up, so the functions share only constants.
 */
#include "desk/logging/clsSystemLogEntry.h"

#include "desk/logging/VbConversions.h"

#include "platform/forms/RuntimeError.h"

#include <algorithm>
#include <initializer_list>

namespace {

const QString Tab = QStringLiteral("\t");
const QString CrLf = QStringLiteral("\r\n");

QString blanksAsUnderscores(QString text) {
    return text.replace(QLatin1Char(' '), QLatin1Char('_'));
}

const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The logger writes and reads its dates and times in fixed forms once per
// entry; the forms parser and formatter of QDate and QTime cost more than the
// rest of an entry. So those forms are written and read here digit by digit,
// and anything else (a year outside 1000 to 9999, a text in another form) is
// left to Qt, which gives the same answer for the forms handled here.

bool isDigitAt(QStringView text, qsizetype at) {
    // Compares with '0' to '9' because QChar::isDigit also accepts the digits of other scripts,
    // which numberAt could not turn into a value.
    return text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9');
}

// The places read must already be known to hold digits, which hasShape settles. From "2024-03-05",
// at 5 with 2 digits gives 0, then 0 * 10 + 3 = 3.
int numberAt(QStringView text, qsizetype at, qsizetype digits) {
    int value = 0;
    for (qsizetype i = at; i < at + digits; ++i)
        value = value * 10 + (text[i].unicode() - '0');
    return value;
}

// True when text is digits with the separator at the given places.
bool hasShape(QStringView text, qsizetype length, QChar separator,
              std::initializer_list<qsizetype> separators) {
    // Tested first, so that the loop and the callers' fixed positions stay inside the text.
    if (text.size() != length)
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        const bool isSeparator =
            std::find(separators.begin(), separators.end(), i) != separators.end();
        if (isSeparator ? text[i] != separator : !isDigitAt(text, i))
            return false;
    }
    return true;
}

// "yyyy-MM-dd", null when text is not a valid date in that very shape.
QDate fixedFormDate(QStringView text) {
    if (!hasShape(text, 10, QLatin1Char('-'), {4, 7}))
        return {};
    // The shape alone lets 2024-02-30 through; QDate makes that an invalid date, which callers see
    // through isValid.
    return QDate(numberAt(text, 0, 4), numberAt(text, 5, 2), numberAt(text, 8, 2));
}

// The shape is tested before the numbers are read. "24:00:00" has the shape but fails
// QTime::isValid.
bool isFixedFormTime(QStringView text) {
    return hasShape(text, 8, QLatin1Char(':'), {2, 5}) &&
           QTime::isValid(numberAt(text, 0, 2), numberAt(text, 3, 2), numberAt(text, 6, 2));
}

// Fills the buffer from the right, so 7 in two digits becomes "07". The buffer limits digits to 4,
// value must not be negative, and higher digits that do not fit are dropped.
void appendDigits(QString& text, int value, int digits) {
    QChar buffer[4];
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        buffer[i] = QLatin1Char(static_cast<char>('0' + value % 10));
    text.append(buffer, digits);
}

// Three numbers with leading zeros, the first of firstDigits digits, the
// others of two, joined by separator: "2024-03-05", "09:07:03".
QString threeFields(int first, int firstDigits, char separator, int second, int third) {
    QString text;
    // Six more characters: two separators and two fields of two digits.
    text.reserve(firstDigits + 6);
    appendDigits(text, first, firstDigits);
    text.append(QLatin1Char(separator));
    appendDigits(text, second, 2);
    text.append(QLatin1Char(separator));
    appendDigits(text, third, 2);
    return text;
}

// Guards the fixed four-digit year: appendDigits would write the year 12345 as "2345".
bool hasFourDigitYear(const QDate& date) {
    return date.isValid() && date.year() >= 1000 && date.year() <= 9999;
}

// Mmm dd hh:mm:ss, the day's leading zero as a blank.
QString rfc3164Timestamp(const QString& dateText, const QString& timeText) {
    const QDate fixedDate = fixedFormDate(dateText);
    // Both texts must be in the fixed form, since the time text is copied into the stamp
    // unchanged. "2024-03-05" and "09:07:03" give "Mar", a blank, a blank and 5 for the day, a
    // blank, then "09:07:03": 15 characters.
    if (fixedDate.isValid() && isFixedFormTime(timeText)) {
        QString stamp = QString::fromLatin1(Months[fixedDate.month() - 1]) + QLatin1Char(' ');
        stamp.reserve(15);
        stamp.append(fixedDate.day() < 10
                         ? QLatin1Char(' ')
                         : QLatin1Char(static_cast<char>('0' + fixedDate.day() / 10)));
        stamp.append(QLatin1Char(static_cast<char>('0' + fixedDate.day() % 10)));
        stamp.append(QLatin1Char(' '));
        stamp.append(timeText);
        return stamp;
    }
    const QDate date = QDate::fromString(dateText, QLatin1String(LogDateFormat));
    const QTime time = QTime::fromString(timeText, QLatin1String(LogTimeFormat));
    // The code below relies on raiseError not returning: month() of an invalid date is 0, which
    // would index Months at -1.
    if (!date.isValid() || !time.isValid())
        forms::raiseError(forms::errors::TypeMismatch);
    QString stamp = QString::fromLatin1(Months[date.month() - 1]) + QLatin1Char(' ') +
                    QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) +
                    QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
    // Index 4 is the tens digit of the day, after three letters and a blank.
    if (stamp[4] == QLatin1Char('0'))
        stamp[4] = QLatin1Char(' ');
    return stamp;
}

} // namespace

QString logDateText(const QDateTime& moment) {
    const QDate date = moment.date();
    // An invalid date also goes this way, and Qt gives an empty text for it.
    if (!hasFourDigitYear(date))
        return date.toString(QLatin1String(LogDateFormat));
    return threeFields(date.year(), 4, '-', date.month(), date.day());
}

QString logTimeText(const QDateTime& moment) {
    const QTime time = moment.time();
    if (!time.isValid())
        return time.toString(QLatin1String(LogTimeFormat));
    // Milliseconds are cut off, not rounded.
    return threeFields(time.hour(), 2, ':', time.minute(), time.second());
}

QString LogLine(const clsSystemLogEntry& entry) {
    return entry.strLogDate + Tab + entry.strLogTime + Tab + entry.strServerIP + Tab +
           QString::number(entry.enmMessageSeverity) + Tab + QString::number(entry.enmMessageType) +
           Tab + blanksAsUnderscores(entry.strMessageSource) + Tab +
           blanksAsUnderscores(entry.strRemoteDeviceConn) + Tab + entry.strMessage + CrLf;
}

QString LogFileLine(std::uint32_t tickCount, const QString& logLine) {
    // The cast turns ticks above 2147483647 negative: 3000000000 is written as -1294967296. The
    // line must hold at least the two characters cut here.
    return QString::number(static_cast<std::int32_t>(tickCount)) + Tab + logLine.chopped(2) + CrLf;
}

QString SysLogDatagram(const clsSystemLogEntry& entry) {
    QString host = trimBlanks(entry.strServerIP);
    // An empty host would leave two blanks in a row and shift the fields that a receiver splits at
    // blanks.
    if (host.isEmpty())
        host = QStringLiteral("127.0.0.1");
    // The syslog priority is facility times 8 plus severity; adding 8 means facility 1, so
    // severity 6 gives <14>. This holds for severities 0 to 7. Blanks separate the fields here,
    // hence the underscores in source and remote address; the message comes last and keeps its
    // blanks.
    return QLatin1Char('<') + QString::number(entry.enmMessageSeverity + 8) + QLatin1Char('>') +
           rfc3164Timestamp(entry.strLogDate, entry.strLogTime) + QLatin1Char(' ') + host +
           QStringLiteral(" DOZ: ") + QString::number(entry.enmMessageType) + QLatin1Char(' ') +
           blanksAsUnderscores(entry.strMessageSource) + QLatin1Char(' ') +
           blanksAsUnderscores(entry.strRemoteDeviceConn) + QLatin1Char(' ') + entry.strMessage;
}

QString dailyLogFileName(const QDate& date) {
    if (!hasFourDigitYear(date))
        return date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
    QString name;
    // Eight digits and the four characters of ".txt", as in 20240305.txt.
    name.reserve(12);
    appendDigits(name, date.year(), 4);
    appendDigits(name, date.month(), 2);
    appendDigits(name, date.day(), 2);
    name.append(QStringLiteral(".txt"));
    return name;
}

QByteArray LogFileLineAnsi(std::uint32_t tickCount, const QByteArray& ansiLogLine) {
    const QByteArray tick = QByteArray::number(static_cast<std::int32_t>(tickCount));
    QByteArray line;
    // The tick, a TAB, the line less two bytes, and CR LF: one byte more than the two inputs
    // together.
    line.reserve(tick.size() + ansiLogLine.size() + 1);
    // chopped must not be asked for more than there is, so a line shorter than two bytes gives an
    // empty body.
    line.append(tick)
        .append('\t')
        .append(ansiLogLine.chopped(std::min<qsizetype>(2, ansiLogLine.size())))
        .append("\r\n");
    return line;
}
