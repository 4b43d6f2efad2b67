#include "desk/logging/clsSystemLogEntry.h"

#include "desk/logging/VbConversions.h"

#include "platform/forms/RuntimeError.h"

namespace {

const QString Tab = QStringLiteral("\t");
const QString CrLf = QStringLiteral("\r\n");

QString blanksAsUnderscores(QString text) {
    return text.replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Mmm dd hh:mm:ss, the day's leading zero as a blank.
QString rfc3164Timestamp(const QString& dateText, const QString& timeText) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = QDate::fromString(dateText, QLatin1String(LogDateFormat));
    const QTime time = QTime::fromString(timeText, QLatin1String(LogTimeFormat));
    if (!date.isValid() || !time.isValid())
        forms::raiseError(forms::errors::TypeMismatch);
    QString stamp = QString::fromLatin1(months[date.month() - 1]) + QLatin1Char(' ') +
                    QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) +
                    QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
    if (stamp[4] == QLatin1Char('0'))
        stamp[4] = QLatin1Char(' ');
    return stamp;
}

} // namespace

QString logDateText(const QDateTime& moment) {
    return moment.date().toString(QLatin1String(LogDateFormat));
}

QString logTimeText(const QDateTime& moment) {
    return moment.time().toString(QLatin1String(LogTimeFormat));
}

QString LogLine(const clsSystemLogEntry& entry) {
    return entry.strLogDate + Tab + entry.strLogTime + Tab + entry.strServerIP + Tab +
           QString::number(entry.enmMessageSeverity) + Tab + QString::number(entry.enmMessageType) +
           Tab + blanksAsUnderscores(entry.strMessageSource) + Tab +
           blanksAsUnderscores(entry.strRemoteDeviceConn) + Tab + entry.strMessage + CrLf;
}

QString LogFileLine(std::uint32_t tickCount, const QString& logLine) {
    return QString::number(static_cast<std::int32_t>(tickCount)) + Tab + logLine.chopped(2) + CrLf;
}

QString SysLogDatagram(const clsSystemLogEntry& entry) {
    QString host = trimBlanks(entry.strServerIP);
    if (host.isEmpty())
        host = QStringLiteral("127.0.0.1");
    return QLatin1Char('<') + QString::number(entry.enmMessageSeverity + 8) + QLatin1Char('>') +
           rfc3164Timestamp(entry.strLogDate, entry.strLogTime) + QLatin1Char(' ') + host +
           QStringLiteral(" DOZ: ") + QString::number(entry.enmMessageType) + QLatin1Char(' ') +
           blanksAsUnderscores(entry.strMessageSource) + QLatin1Char(' ') +
           blanksAsUnderscores(entry.strRemoteDeviceConn) + QLatin1Char(' ') + entry.strMessage;
}

QString dailyLogFileName(const QDate& date) {
    return date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
}
