#pragma once

// The logging settings of the main window: the stored settings string
// "ApplicationLogging" (CheckLogging at start-up, GetLoggingString for the
// save at the end), the three items of Options > "Application Log Settings"
// and the syslog receiver (SysLogDestIP) with its dialog frmSysLogIP.
//
// Every procedure traps its errors and reports nothing. The logger is reached
// through the accessor given (objSysLogger by default), so it is made only when
// something is switched on.
//
// Lifetime: borrows the session and the menu items from the main window, which
// outlives it; binds the desk's logger to them meanwhile. Thread: the GUI thread.

#include "desk/logging/frmSysLogIP.h"

#include <QString>

#include <functional>

class clsSysLogger;
struct SessionState;

namespace forms {
class Menu;
}

class ApplicationLogSettings {
public:
    using LoggerAccess = std::function<clsSysLogger&()>;

    ApplicationLogSettings(SessionState& session, forms::Menu& mnuLogToFile,
                           forms::Menu& mnuLogToPort, forms::Menu& mnuLogToUDPSysLog,
                           LoggerAccess logger = {});
    ~ApplicationLogSettings();
    ApplicationLogSettings(const ApplicationLogSettings&) = delete;
    ApplicationLogSettings& operator=(const ApplicationLogSettings&) = delete;

    // The syslog receiver, an IP address or DNS name; empty until one is known.
    QString SysLogDestIP;

    // "LogToFile=True,LogToPort=False,..."; "" when anything fails.
    QString GetLoggingString();
    void SetLoggingFromString(const QString& s);
    // Applies the stored string, under the root that "ConfigLocation" names.
    void CheckLogging();

    void StartUDPSysLog();
    void StopUDPSysLog();

    void mnuLogToFile_Click();
    void mnuLogToPort_Click();
    void mnuLogToUDPSysLog_Click();

    forms::Menu& mnuLogToUDPSysLog() { return m_mnuLogToUDPSysLog; }
    frmSysLogIP& sysLogIPDialog() { return m_frmSysLogIP; }

private:
    void applySetting(const QString& key, const QString& value, bool& sysLogOn, QString& receiver);

    LoggerAccess m_logger;
    forms::Menu& m_mnuLogToFile;
    forms::Menu& m_mnuLogToPort;
    forms::Menu& m_mnuLogToUDPSysLog;
    frmSysLogIP m_frmSysLogIP{*this};
};
