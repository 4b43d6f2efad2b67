/*
 * Filters log entries and passes each to the outputs that are on: a daily file, a stream for
 * connected clients and UDP datagrams. The QuickLog methods build an entry through quickLog and
 * SysLogData takes a finished one; both paths meet in logEntry, which asks the filter before any
 * text is made. The file stays open between lines, and a timer started by a write closes and
 * reopens it to commit them. The switches open and close the outputs and keep the menu ticks in
 * step. Standard exceptions are caught here, so logging does not fail its caller.
 */
#include "desk/logging/clsSysLogger.h"

#include "desk/logging/AnsiText.h"
#include "desk/logging/LocalAddress.h"
#include "desk/logging/LogSettingsFiles.h"
#include "desk/logging/PrivateLogFiles.h"
#include "desk/logging/TrapErrors.h"
#include "desk/logging/clsSATimer.h"
#include "desk/logging/clsXceedSend.h"
#include "desk/logging/clsXceedUDP.h"

#include "desk/state/SessionState.h"

#include "platform/forms/DeskClock.h"
#include "platform/forms/Menu.h"

#include <QFile>

#include <algorithm>

namespace {

const QString LogFolderName = QStringLiteral("ScoraSysLogs");

// Every CR as "/CR" and every LF as "/LF", so an entry stays on one line.
QString withLineBreaksSpelled(QString text) {
    // A CR LF pair becomes "/CR/LF". The spelling cannot be undone with certainty, as a text may
    // hold "/LF" of its own.
    text.replace(QLatin1Char('\r'), QStringLiteral("/CR"));
    text.replace(QLatin1Char('\n'), QStringLiteral("/LF"));
    return text;
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + withLineBreaksSpelled(text) + QLatin1Char('"');
}

} // namespace

clsSysLogger::clsSysLogger(SysLoggerDesk desk)
    : m_desk(desk) {
    try {
        m_timLogFileCommit = clsSATimer::create();
        m_timLogFileCommit->setInterval(CommitIntervalMs);
        // The handler holds a bare pointer to this logger, so the destructor has to take it away
        // again.
        m_timLogFileCommit->Timer = [this] {
            timLogFileCommit_Timer();
        };
        m_localIP = localIPAddress();
        ReadLogGroupSettings();
        // The table must be built before ReadLogSettings, which works on it: the other way round,
        // this assignment would throw the settings read away.
        arrEnabledLogTypes = InitializeArray();
        ReadLogSettings();
    } catch (const std::exception&) {
        // Trapped: the logger exists with what was done.
    }
}

// A running timer is also held by its registry and could outlive the logger. Stopping it and
// clearing the handler keeps a late tick from reaching a destroyed object. The pointer is null
// when the constructor failed before making the timer.
clsSysLogger::~clsSysLogger() {
    if (!m_timLogFileCommit)
        return;
    m_timLogFileCommit->setEnabled(false);
    m_timLogFileCommit->Timer = nullptr;
}

// --- the QuickLog family ---

void clsSysLogger::QuickLog_SendToDll(const QString& strMessage) {
    // The same test opens each QuickLog method: with every output off, a call costs no text
    // building and no reading of the clock.
    if (m_boolLogToFile || m_boolLogToPort || m_boolSysLogUDP)
        quickLog(2002, QStringLiteral("Scora35Client:UserEvents"),
                 QStringLiteral("Send To Dll - ") + withLineBreaksSpelled(strMessage));
}

void clsSysLogger::QuickLog_ReceivedFromDll(const QString& strMessage) {
    if (m_boolLogToFile || m_boolLogToPort || m_boolSysLogUDP)
        quickLog(2003, QStringLiteral("Scora35Client:Dll"),
                 QStringLiteral("Received From Dll - ") + withLineBreaksSpelled(strMessage));
}

void clsSysLogger::QuickLog_DataEdited(std::int32_t lngLine, const QString& strEditedField,
                                       const QString& strChangedText) {
    if (m_boolLogToFile || m_boolLogToPort || m_boolSysLogUDP)
        quickLog(2004, QStringLiteral("Scora35Client:DataGrid"),
                 QStringLiteral("Data Field Edited - Line_") + QString::number(lngLine) +
                     QStringLiteral(":Field_") + strEditedField + QLatin1Char('=') +
                     quoted(strChangedText));
}

void clsSysLogger::QuickLog_DataChanged(std::int32_t lngLine, const QString& strChangedField,
                                        const QString& strChangedText) {
    if (m_boolLogToFile || m_boolLogToPort || m_boolSysLogUDP)
        quickLog(2005, QStringLiteral("Scora35Client:DataGrid"),
                 QStringLiteral("Data Field Changed - Line_") + QString::number(lngLine) +
                     QStringLiteral(":Field_") + strChangedField + QLatin1Char('=') +
                     quoted(strChangedText));
}

void clsSysLogger::QuickLog_ChatEdited(const QString& strChangedText) {
    if (m_boolLogToFile || m_boolLogToPort || m_boolSysLogUDP)
        quickLog(2006, QStringLiteral("Scora35Client:ChatWindow"),
                 QStringLiteral("Chat Window Edited - ") + quoted(strChangedText));
}

void clsSysLogger::QuickLog_ChatChanged(const QString& strChangedText) {
    if (m_boolLogToFile || m_boolLogToPort || m_boolSysLogUDP)
        quickLog(2007, QStringLiteral("Scora35Client:ChatWindow"),
                 QStringLiteral("Chat Window added - ") + quoted(strChangedText));
}

// The clock is read once for the date, the time and the day of the file, so an entry made around
// midnight cannot carry one day's date and land in another day's file.
void clsSysLogger::quickLog(SysLogMessageType type, const QString& source, const QString& message) {
    try {
        const QDateTime now = forms::deskClock().now();
        clsSystemLogEntry entry;
        entry.enmMessageSeverity = 6;
        entry.enmMessageType = type;
        entry.strLogDate = logDateText(now);
        entry.strLogTime = logTimeText(now);
        entry.strMessageSource = source;
        entry.strRemoteDeviceConn = m_localIP;
        entry.strServerIP = m_desk.session ? m_desk.session->ServerAddress : QString();
        entry.strMessage = message;
        const QDate today = now.date();
        logEntry(entry, &today);
    } catch (const std::exception&) {
        // Trapped: logging never fails its caller.
    }
}

// --- the writer ---

bool clsSysLogger::passesFilter(SysLogMessageType type) const {
    // Without a row in the table only 8999 and the types from 9000 up pass, so 1500 is dropped. A
    // row can still turn 8999 away, but not 9000 or above, which the last line lets through even
    // from the group "none".
    bool pass = type == 8999;
    const int row = arrEnabledLogTypes.findRow(type);
    if (row >= 0) {
        const LogTypeEntry& entry = arrEnabledLogTypes.rows[static_cast<std::size_t>(row)];
        // The row's group decides here; its Enabled field is not looked at. Names are compared in
        // lower case, so "ALL" and "all" are the same group.
        const QString group = entry.LogGroup.toLower();
        if (group == QLatin1String("none")) {
            pass = false;
        } else if (group == QLatin1String("all") || entry.LogGroupType == 0) {
            pass = true;
        } else {
            // A named group counts only while it is in collSysLogGroups: type 1004 in the group
            // "Ops" passes if a group "ops" is there and is dropped if not.
            const auto named = std::find_if(
                collSysLogGroups.begin(), collSysLogGroups.end(),
                [&](const clsSysLogGroup& g) { return g.strLogGroupName.toLower() == group; });
            if (named == collSysLogGroups.end())
                pass = false;
            else if (entry.LogGroupType == 1 || entry.LogGroupType == 2)
                pass = true;
        }
    }
    return pass || type >= 9000;
}

// With no day given, writeToFile asks the clock itself: the date text inside the entry does not
// choose the file.
void clsSysLogger::SysLogData(const clsSystemLogEntry& LogData) {
    logEntry(LogData, nullptr);
}

void clsSysLogger::logEntry(const clsSystemLogEntry& entry, const QDate* today) {
    try {
        if (!passesFilter(entry.enmMessageType))
            return;
        // In the ANSI code page once, for the file and the stream alike.
        const QByteArray logLine =
            m_boolLogToFile || m_boolLogToPort ? toAnsi(LogLine(entry)) : QByteArray();
        // Each output traps its own failures, so one that fails costs the others nothing.
        if (m_boolLogToFile)
            writeToFile(logLine, today);
        if (m_boolLogToPort)
            ensureXceedSend().SendToConnections(logLine, false);
        // The pointer is tested as well as the switch, because setSysLogUDP sets the switch before
        // it makes the sender, and making it may fail.
        if (m_boolSysLogUDP && m_objXceedUDP)
            m_objXceedUDP->SendUDPData(SysLogDatagram(entry));
    } catch (const std::exception&) {
        // Trapped: the entry is dropped.
    }
}

void clsSysLogger::writeToFile(const QByteArray& ansiLogLine, const QDate* today) {
    try {
        // A copy, not a reference: dailyLogFilePath returns its cached member, which a later call
        // may rebuild.
        const QString path = dailyLogFilePath(today ? *today : forms::deskClock().now().date());
        if (path != m_strLogFilePath) {
            // The first entry of a new day rolls over; a failed opening keeps
            // the old path, so the next entry tries again.
            closeLogFile();
            if (!openLogFile(path))
                return;
            m_strLogFilePath = path;
        } else if (!m_logFile || !m_logFile->isOpen()) {
            // A commit whose re-opening failed: try again rather than lose every later line.
            if (!openLogFile(m_strLogFilePath))
                return;
        }
        const QByteArray bytes = LogFileLineAnsi(forms::deskClock().tickCount(), ansiLogLine);
        // A full count means only that QFile took the bytes; they may sit in its buffer until the
        // commit closes the file. After a short write no commit is started for this line.
        if (m_logFile->write(bytes) != bytes.size())
            return;
        // Enabling a running timer does not restart it, so the commit comes one interval after the
        // first line waiting, and a steady flow of lines cannot put it off.
        m_timLogFileCommit->setEnabled(true);
    } catch (const std::exception&) {
        // Trapped: the file loses this line.
    }
}

void clsSysLogger::timLogFileCommit_Timer() {
    try {
        // The timer repeats by itself; stopping it first makes each start good for one commit, and
        // the next line written starts it again.
        m_timLogFileCommit->setEnabled(false);
        if (!m_boolLogToFile || m_strLogFilePath.isEmpty() || !m_logFile)
            return;
        // Closing hands the buffered lines to the system, and opening for append carries on at the
        // end of the same file. The path is kept, so writeToFile can try again if the opening
        // fails.
        closeLogFile();
        openLogFile(m_strLogFilePath);
    } catch (const std::exception&) {
        // Trapped: a failed re-opening is retried by the next entry.
    }
}

// True from a line written until the timer's next tick. It reads false when there is no timer or
// the system refused to start it, even if lines are waiting.
bool clsSysLogger::isCommitPending() const {
    return m_timLogFileCommit && m_timLogFileCommit->Enabled();
}

// The file must be closed by now, since QFile neither changes its name nor opens while open.
// Append keeps the lines already written that day, also after a restart of the desk.
bool clsSysLogger::openLogFile(const QString& path) {
    if (!m_logFile)
        m_logFile = std::make_unique<QFile>();
    m_logFile->setFileName(path);
    return openPrivateLogFile(*m_logFile, QIODevice::WriteOnly | QIODevice::Append);
}

void clsSysLogger::closeLogFile() {
    if (m_logFile)
        m_logFile->close();
}

QString clsSysLogger::appFolder() const {
    return m_desk.session ? m_desk.session->strAppFolder : QString();
}

// The path is built again only when the day or the folder changes, which spares the work on each
// line. The reference returned is to the cached member and changes with the next rebuild.
const QString& clsSysLogger::dailyLogFilePath(const QDate& today) {
    const QString folder = appFolder();
    if (today != m_dailyPathDate || folder != m_dailyPathFolder || m_dailyPath.isEmpty()) {
        // No separator goes between the two, so the application folder must end in one: "C:/Desk/"
        // gives "C:/Desk/ScoraSysLogs/" and the day's file name.
        m_dailyPath = folder + LogFolderName + QLatin1Char('/') + dailyLogFileName(today);
        m_dailyPathDate = today;
        m_dailyPathFolder = folder;
    }
    return m_dailyPath;
}

// --- the output switches ---

void clsSysLogger::setLogToFile(bool on) {
    try {
        if (on == m_boolLogToFile)
            return;
        if (!on) {
            closeLogFile();
            m_boolLogToFile = false;
            setMenuChecked(m_desk.mnuLogToFile, false);
            return;
        }
        const QString folder = appFolder() + LogFolderName;
        // The result is not needed: without the folder the opening below fails, and the output
        // stays off.
        ensurePrivateLogFolder(folder);
        const QString path = dailyLogFilePath(forms::deskClock().now().date());
        if (!openLogFile(path))
            return;
        // The path, the switch and the menu tick change only once the file is open, so a failed
        // opening leaves the output off and unticked.
        m_strLogFilePath = path;
        m_localIP = localIPAddress();
        m_boolLogToFile = true;
        setMenuChecked(m_desk.mnuLogToFile, true);
    } catch (const std::exception&) {
        // Trapped: the output keeps its state.
    }
}

void clsSysLogger::setLogToPort(bool on) {
    try {
        if (on == m_boolLogToPort)
            return;
        if (on) {
            // Listening failures stay inside the stream: the output counts as on.
            ensureXceedSend().StartListeningForConnections(m_lngSysLogPort);
            m_localIP = localIPAddress();
        } else {
            ensureXceedSend().DisconnectFromAllSessions();
            // The call above has made sure the object exists, so it can be used directly here.
            m_objXceedSend->StopListeningForConnections();
        }
        m_boolLogToPort = on;
        setMenuChecked(m_desk.mnuLogToPort, on);
    } catch (const std::exception&) {
        // Trapped.
    }
}

void clsSysLogger::setSysLogUDP(const QString& strDestIP, bool on) {
    try {
        // While the output is on, a call with another address changes nothing: it has to be
        // switched off and on again to take a new destination.
        if (on == m_boolSysLogUDP)
            return;
        m_boolSysLogUDP = on;
        if (!on) {
            m_objXceedUDP.reset();
            return;
        }
        m_localIP = localIPAddress();
        m_objXceedUDP = std::make_unique<clsXceedUDP>();
        m_objXceedUDP->setDestinationIP(strDestIP);
        m_objXceedUDP->setUDPLocalPort(0);
        m_objXceedUDP->setUDPRemotePort(m_sysLogRemotePort);
        m_objXceedUDP->boolSendAsync = true;
    } catch (const std::exception&) {
        // Trapped: the output counts as on; its sends fail silently.
    }
}

void clsSysLogger::setMenuChecked(forms::Menu* item, bool checked) {
    // The desk may come without menu items; the outputs switch just the same.
    if (item)
        item->setChecked(checked);
}

// The stream object is made on first use and gets its listen address only then; switching the
// output off keeps the object for the next time.
clsXceedSend& clsSysLogger::ensureXceedSend() {
    if (!m_objXceedSend) {
        m_objXceedSend = std::make_unique<clsXceedSend>();
        m_objXceedSend->setListenAddress(m_streamAddress);
    }
    return *m_objXceedSend;
}

// --- the settings files ---

void clsSysLogger::ReadLogGroupSettings() {
    // Working out the path is inside the trap too. trapErrors is noexcept and catches
    // std::exception alone, so an exception of another kind would end the process.
    trapErrors([&] {
        readLogGroupsFile(logSettingsFilePath(appFolder(), LogGroupsFileName), collSysLogGroups,
                          collSysLogClients);
    });
}

void clsSysLogger::ReadLogSettings() {
    trapErrors([&] {
        readLogSettingsFile(logSettingsFilePath(appFolder(), LogSettingsFileName),
                            arrEnabledLogTypes);
    });
}

void clsSysLogger::WriteLogGroupSettings() {
    trapErrors([&] {
        writeLogGroupsFile(logSettingsFilePath(appFolder(), LogGroupsFileName), collSysLogGroups,
                           collSysLogClients);
    });
}

void clsSysLogger::WriteLogSettings() {
    // The caller is not told whether the file was written, as a failure is dropped here.
    trapErrors([&] {
        writeLogSettingsFile(logSettingsFilePath(appFolder(), LogSettingsFileName),
                             arrEnabledLogTypes);
    });
}
