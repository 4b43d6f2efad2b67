#pragma once

// The application logger: turns the QuickLog calls of the desk into log
// entries, filters them by message type (the log-type table and the groups of
// the settings files) and hands each to the outputs that are on, in this
// order: the daily file under ScoraSysLogs, the TCP log stream and the UDP
// syslog sender.
//
// The logger never disturbs its caller: every failure is trapped and dropped,
// nothing waits on the network or a client, and a failing output costs only
// that output the entry. With every output off a QuickLog call tests three
// booleans and returns.
//
// The daily file stays open between entries; the commit timer closes and
// re-opens it 2500 ms after the first line written since the last commit.
//
// Lifetime: the desk's one logger is objSysLogger() (objSysLogger.h); tests
// make their own. Thread: the GUI thread.

#include "desk/logging/LogTypes.h"
#include "desk/logging/clsSystemLogEntry.h"

#include <QDate>
#include <QHostAddress>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QFile;
class clsSATimer;
class clsXceedSend;
class clsXceedUDP;
struct SessionState;

namespace forms {
class Menu;
}

// What the logger reads of the desk: the working folder and the server
// address (SessionState), and the menu items whose check marks follow the file
// and stream outputs. Each may be null (before the main window exists, in tests).
struct SysLoggerDesk {
    const SessionState* session = nullptr;
    forms::Menu* mnuLogToFile = nullptr;
    forms::Menu* mnuLogToPort = nullptr;
};

class clsSysLogger {
public:
    static constexpr std::int32_t DefaultStreamPort = 5400;
    static constexpr std::uint16_t SysLogUDPPort = 514;
    static constexpr std::int32_t CommitIntervalMs = 2500;

    // Reads the groups file, builds the type table and reads the settings file.
    explicit clsSysLogger(SysLoggerDesk desk = {});
    ~clsSysLogger();
    clsSysLogger(const clsSysLogger&) = delete;
    clsSysLogger& operator=(const clsSysLogger&) = delete;

    LogTypeTable arrEnabledLogTypes;
    std::vector<clsSysLogGroup> collSysLogGroups;
    std::vector<clsSysLogClientApp> collSysLogClients;
    // Carried in the settings string only; no log file is ever deleted.
    std::int16_t AutoCleanDays = 30;

    std::int16_t SysLogLevel() const { return 0; }
    void setSysLogLevel(std::int16_t) {}
    std::int32_t SysLogPort() const { return m_lngSysLogPort; }
    void setSysLogPort(std::int32_t port) { m_lngSysLogPort = port; }
    bool SysLogUDP() const { return m_boolSysLogUDP; }
    // A new receiver given while the output is on is not taken.
    void setSysLogUDP(const QString& strDestIP, bool on);
    bool LogToFile() const { return m_boolLogToFile; }
    // Switching on makes ScoraSysLogs and opens the day's file; when that
    // fails the output stays off.
    void setLogToFile(bool on);
    bool LogToPort() const { return m_boolLogToPort; }
    void setLogToPort(bool on);

    void SysLogData(const clsSystemLogEntry& LogData);

    void ReadLogGroupSettings();
    void ReadLogSettings();
    void WriteLogGroupSettings();
    void WriteLogSettings();

    void timLogFileCommit_Timer();

    void QuickLog_SendToDll(const QString& strMessage);
    void QuickLog_ReceivedFromDll(const QString& strMessage);
    void QuickLog_DataEdited(std::int32_t lngLine, const QString& strEditedField,
                             const QString& strChangedText);
    void QuickLog_DataChanged(std::int32_t lngLine, const QString& strChangedField,
                              const QString& strChangedText);
    void QuickLog_ChatEdited(const QString& strChangedText);
    void QuickLog_ChatChanged(const QString& strChangedText);

    void setDesk(SysLoggerDesk desk) { m_desk = desk; }

    // Seams: where the stream listens (all local addresses; tests narrow it to
    // the loopback address), the syslog receiver's port (514), the stream
    // while it exists, and the daily file's path once opened.
    void setStreamListenAddress(const QHostAddress& address) { m_streamAddress = address; }
    void setSysLogRemotePort(std::uint16_t port) { m_sysLogRemotePort = port; }
    const clsXceedSend* stream() const { return m_objXceedSend.get(); }
    const QString& logFilePath() const { return m_strLogFilePath; }
    bool isCommitPending() const;

private:
    bool passesFilter(SysLogMessageType type) const;
    void quickLog(SysLogMessageType type, const QString& source, const QString& message);
    // SysLogData with today's date when the caller has read the clock already
    // (null: the file reads it when it needs it).
    void logEntry(const clsSystemLogEntry& entry, const QDate* today);
    void writeToFile(const QByteArray& ansiLogLine, const QDate* today);
    bool openLogFile(const QString& path);
    void closeLogFile();
    const QString& dailyLogFilePath(const QDate& today);
    QString appFolder() const;
    void setMenuChecked(forms::Menu* item, bool checked);
    clsXceedSend& ensureXceedSend();

    SysLoggerDesk m_desk;
    std::shared_ptr<clsSATimer> m_timLogFileCommit;
    std::unique_ptr<clsXceedSend> m_objXceedSend;
    std::unique_ptr<clsXceedUDP> m_objXceedUDP;
    bool m_boolLogToFile = false;
    bool m_boolLogToPort = false;
    bool m_boolSysLogUDP = false;
    // The daily file: made at the first switch-on, kept (closed or open) after.
    std::unique_ptr<QFile> m_logFile;
    QString m_strLogFilePath;
    // The daily path last formed, and what it was formed from.
    QString m_dailyPath;
    QDate m_dailyPathDate;
    QString m_dailyPathFolder;
    std::int32_t m_lngSysLogPort = DefaultStreamPort;
    QHostAddress m_streamAddress{QHostAddress::Any};
    std::uint16_t m_sysLogRemotePort = SysLogUDPPort;
    QString m_localIP;
};
