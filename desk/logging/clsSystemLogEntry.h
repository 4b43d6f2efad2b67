#pragma once

// One entry of the application log, and the three forms in which it goes out:
// LogLine (the stream, and the body of a file line), LogFileLine (a line of
// the daily file) and SysLogDatagram (the syslog text, RFC 3164).
//
// The date and time texts are the desk's own fixed forms (LogDateFormat,
// LogTimeFormat); the syslog timestamp is rebuilt from them.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

inline constexpr char LogDateFormat[] = "yyyy-MM-dd";
inline constexpr char LogTimeFormat[] = "HH:mm:ss";

struct clsSystemLogEntry {
    QString strLogDate;
    QString strLogTime;
    QString strServerIP;
    std::int32_t enmMessageSeverity = 6;
    std::int32_t enmMessageType = 0;
    QString strMessageSource;
    QString strRemoteDeviceConn;
    QString strMessage;
};

// The date and time texts of a moment, as an entry carries them.
QString logDateText(const QDateTime& moment);
QString logTimeText(const QDateTime& moment);

// The eight fields joined by TABs, blanks of the source and of the local
// address as "_", ending in CR LF.
QString LogLine(const clsSystemLogEntry& entry);

// The tick count as a signed 32-bit number, a TAB, the LogLine.
QString LogFileLine(std::uint32_t tickCount, const QString& logLine);
// The same from the LogLine already in the ANSI code page, as the file takes it.
QByteArray LogFileLineAnsi(std::uint32_t tickCount, const QByteArray& ansiLogLine);

// "<14>Mmm dd hh:mm:ss host DOZ: type source remote message"; error 13 when
// the entry's date or time text is not in the desk's forms.
QString SysLogDatagram(const clsSystemLogEntry& entry);

// The daily file's name: yyyymmdd.txt of the local date.
QString dailyLogFileName(const QDate& date);
