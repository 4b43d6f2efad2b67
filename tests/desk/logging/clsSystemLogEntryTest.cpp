// The date and time texts of an entry, the syslog timestamp made from them and
// the daily file's name, each against what Qt's own formatter and parser make
// of the same moment or text: the logger's fixed forms must agree with Qt for
// every input, the odd ones included.

#include "desk/logging/clsSystemLogEntry.h"

#include "desk/logging/AnsiText.h"
#include "platform/win32/CodePage.h"

#include "platform/forms/RuntimeError.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <optional>
#include <string>
#include <vector>

namespace {

// What the timestamp of an entry with these texts is by Qt's parser; none
// where the texts are no date and time in the desk's forms.
std::optional<QString> referenceTimestamp(const QString& dateText, const QString& timeText) {
    // The names are a fixed table, so the reference does not depend on the language of the system.
    // The index is the month minus one, which is in range only for a valid date, hence the check
    // before its use.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = QDate::fromString(dateText, QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(timeText, QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    QString stamp = QString::fromLatin1(months[date.month() - 1]) + QLatin1Char(' ') +
                    QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) +
                    QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
    // Index 4 is the tens digit of the day, after the three letters of the month and a blank. A
    // leading zero becomes a blank: "Mar 05 09:07:03" turns into "Mar  5 09:07:03", while day 31
    // stays as it is.
    if (stamp[4] == QLatin1Char('0'))
        stamp[4] = QLatin1Char(' ');
    return stamp;
}

// The timestamp SysLogDatagram makes of the texts; none when it raises 13.
std::optional<QString> datagramTimestamp(const QString& dateText, const QString& timeText) {
    clsSystemLogEntry entry;
    entry.strLogDate = dateText;
    entry.strLogTime = timeText;
    entry.strMessage = QStringLiteral("m");
    try {
        const QString datagram = SysLogDatagram(entry);
        // The timestamp lies between the first four characters of the datagram and the blank
        // before the address, so its length is the position of that blank less 4.
        return datagram.mid(4, datagram.indexOf(QStringLiteral(" 127.0.0.1")) - 4);
    } catch (const forms::RuntimeError& error) {
        // An error with another number fails the test here, and the function still returns so that
        // the remaining texts are tried. An exception of another type is not caught.
        EXPECT_EQ(error.number(), forms::errors::TypeMismatch);
        return std::nullopt;
    }
}

TEST(SysLogTimestampTest, agreesWithQtsParserForEveryFormOfDateAndTime) {
    // The table holds no expected results: both functions get the same texts, and two empty
    // results count as agreement. So 2024-02-29 has to give a timestamp on both sides and
    // 2023-02-29 none. The last row writes the year in Arabic-Indic digits, which a test for
    // digits in general would accept.
    const std::vector<std::pair<QString, QString>> texts = {
        {"2024-03-05", "09:07:03"},
        {"2024-12-31", "23:59:59"},
        {"2024-02-29", "00:00:00"},
        {"2023-02-29", "00:00:00"},
        {"2024-13-01", "10:00:00"},
        {"2024-00-10", "10:00:00"},
        {"2024-04-31", "10:00:00"},
        {"0000-01-01", "10:00:00"},
        {"0999-01-01", "10:00:00"},
        {"2024-3-5", "09:07:03"},
        {"2024-03-05", "9:07:03"},
        {"2024-03-05", "24:00:00"},
        {"2024-03-05", "23:60:00"},
        {"2024-03-05", "23:59:60"},
        {"2024/03/05", "09:07:03"},
        {"2024-03-05", "09.07.03"},
        {" 2024-03-05", "09:07:03"},
        {"2024-03-05 ", "09:07:03"},
        {"", ""},
        {"2024-03-05", ""},
        {"abcd-ef-gh", "ij:kl:mn"},
        {"+024-03-05", "09:07:03"},
        {"2024-03-05", "09:07:03.5"},
        {QString::fromUtf16(u"\u0662\u0660\u0662\u0664-03-05"), "09:07:03"},
    };
    for (const auto& [date, time] : texts)
        EXPECT_EQ(datagramTimestamp(date, time), referenceTimestamp(date, time))
            << date.toStdString() << " " << time.toStdString();
}

TEST(LogDateTextTest, dateTimeAndFileNameAgreeWithQtsFormatter) {
    // Besides ordinary moments the list has years with fewer or more than four digits, one before
    // year 1, a moment in UTC, whose own date and time are to be written without conversion, and
    // an invalid one. For the invalid one Qt gives empty texts, so the expected file name is just
    // ".txt".
    const std::vector<QDateTime> moments = {
        QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)),
        QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1000, 1, 1), QTime(0, 0)),
        QDateTime(QDate(9999, 12, 31), QTime(12, 0)),
        QDateTime(QDate(999, 6, 1), QTime(1, 2, 3)),
        QDateTime(QDate(10000, 1, 1), QTime(1, 2, 3)),
        QDateTime(QDate(-44, 3, 15), QTime(1, 2, 3)),
        QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3), QTimeZone::utc()),
        QDateTime(),
    };
    for (const QDateTime& moment : moments) {
        SCOPED_TRACE(moment.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(logDateText(moment), moment.date().toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(logTimeText(moment), moment.time().toString(QStringLiteral("HH:mm:ss")));
        EXPECT_EQ(dailyLogFileName(moment.date()),
                  moment.date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt"));
    }
}

TEST(LogFileLineTest, theAnsiLineIsTheTextLineInTheAnsiCodePage) {
    const QString line =
        QString::fromUtf16(u"2024-03-05\t09:07:03\tx\t6\t2002\ta\tb\tcaf\u00e9 \u20ac\r\n");
    // The tick count is put before bytes already converted on one side, and before the text ahead
    // of conversion on the other; both must give the same bytes. The last two values have the top
    // bit set, where a signed reading turns negative.
    for (const std::uint32_t tick : {0u, 12345u, 0x80000000u, 0xFFFFFFFFu})
        EXPECT_EQ(LogFileLineAnsi(tick, toAnsi(line)), toAnsi(LogFileLine(tick, line))) << tick;
}

TEST(AnsiTextTest, plainAndOtherTextsGoThroughTheCodePage) {
    const std::u16string texts[] = {u"",
                                    u"PostLineButton - Session=0\r\n",
                                    u"\u007f\u0080",
                                    u"caf\u00e9 \u20ac \u0153",
                                    u"\U0001F600 x",
                                    u"\xd800 y"};
    for (const std::u16string& text : texts) {
        const QString qtText = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
        // The reference converts every text through the code page, so whatever way toAnsi takes
        // for plain texts has to end in the same bytes.
        const std::string expected = win32::wideToAnsi(text);
        EXPECT_EQ(toAnsi(qtText),
                  QByteArray(expected.data(), static_cast<qsizetype>(expected.size())));
    }
}

} // namespace
