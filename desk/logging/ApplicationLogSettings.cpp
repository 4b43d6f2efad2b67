/*
 * Turns the logging switches into one comma-separated string and back, and answers the clicks on
 * three menu items. CheckLogging reads the stored string and hands it to SetLoggingFromString,
 * which applies the file and port switches through the logger as it meets them, but holds the
 * syslog switch and receiver back until every item is read. SysLogDestIP is shared state: parsing
 * sets it, and the saved string and the start and stop calls use it.
 */
#include "desk/logging/ApplicationLogSettings.h"

#include "desk/logging/TrapErrors.h"
#include "desk/logging/VbConversions.h"
#include "desk/logging/objSysLogger.h"

#include "desk/session/SettingsStore.h"
#include "desk/state/SessionState.h"

#include "platform/forms/Menu.h"

namespace {

const QString DefaultReceiver = QStringLiteral("127.0.0.1");

QString trueFalse(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Any text but "true", in whatever case, counts as false, "1" and "yes" included.
bool isTrueText(const QString& value) {
    return trimBlanks(value).toLower() == QLatin1String("true");
}

} // namespace

ApplicationLogSettings::ApplicationLogSettings(SessionState& session, forms::Menu& mnuLogToFile,
                                               forms::Menu& mnuLogToPort,
                                               forms::Menu& mnuLogToUDPSysLog, LoggerAccess logger)
    : m_logger(logger ? std::move(logger)
                      : LoggerAccess([]() -> clsSysLogger& { return objSysLogger(); }))
    , m_mnuLogToFile(mnuLogToFile)
    , m_mnuLogToPort(mnuLogToPort)
    , m_mnuLogToUDPSysLog(mnuLogToUDPSysLog) {
    bindSysLoggerDesk({&session, &mnuLogToFile, &mnuLogToPort});
}

ApplicationLogSettings::~ApplicationLogSettings() {
    // The empty binding replaces the pointers that the constructor handed over, so they are not
    // used after this object has gone.
    bindSysLoggerDesk({});
}

QString ApplicationLogSettings::GetLoggingString() {
    try {
        // Building the string has a side effect: an empty receiver becomes the default and stays
        // so in SysLogDestIP.
        if (SysLogDestIP.isEmpty())
            SysLogDestIP = DefaultReceiver;
        clsSysLogger& logger = m_logger();
        return QStringLiteral("LogToFile=") + trueFalse(logger.LogToFile()) +
               QStringLiteral(",LogToPort=") + trueFalse(logger.LogToPort()) +
               QStringLiteral(",LogToSysLog=") + trueFalse(logger.SysLogUDP()) +
               QStringLiteral(",SysLogUDPIP=") + SysLogDestIP + QStringLiteral(",AutoCleanDays=") +
               QString::number(logger.AutoCleanDays);
    } catch (const std::exception&) {
        return {};
    }
}

void ApplicationLogSettings::SetLoggingFromString(const QString& s) {
    try {
        if (trimBlanks(s).isEmpty())
            return;
        // Both values start at their defaults, so a string without syslog items switches syslog
        // off and resets the receiver. They are applied after the loop because the switch may come
        // before the address, as it does in the string that GetLoggingString builds.
        bool sysLogOn = false;
        QString receiver = DefaultReceiver;
        for (const QString& item : trimBlanks(s).split(QLatin1Char(','))) {
            if (trimBlanks(item).isEmpty())
                continue;
            const QStringList parts = trimBlanks(item).split(QLatin1Char('='));
            // An item needs exactly one equals sign: "LogToFile" and "LogToFile=True=1" are both
            // passed over.
            if (parts.size() != 2)
                continue;
            applySetting(trimBlanks(parts[0]).toLower(), parts[1], sysLogOn, receiver);
        }
        // An error in the loop skips this part, so the syslog state and SysLogDestIP then keep
        // their old values.
        m_mnuLogToUDPSysLog.setChecked(sysLogOn);
        m_logger().setSysLogUDP(receiver, sysLogOn);
        SysLogDestIP = receiver;
    } catch (const std::exception&) {
        // Trapped: the items applied so far stay applied.
    }
}

void ApplicationLogSettings::applySetting(const QString& key, const QString& value, bool& sysLogOn,
                                          QString& receiver) {
    if (key == QLatin1String("autocleandays")) {
        // A number beyond 16 bits raises the overflow error, which ends the parse.
        if (const auto number = numericValue(value))
            m_logger().AutoCleanDays = CInt(*number);
    } else if (key == QLatin1String("logtofile")) {
        m_logger().setLogToFile(isTrueText(value));
    } else if (key == QLatin1String("logtoport")) {
        m_logger().setLogToPort(isTrueText(value));
    } else if (key == QLatin1String("logtosyslog")) {
        sysLogOn = isTrueText(value);
    } else if (key == QLatin1String("syslogudpip")) {
        receiver = trimBlanks(value);
    }
}

void ApplicationLogSettings::CheckLogging() {
    try {
        // ConfigLocation is looked up under the machine root whatever the result; a value other
        // than 0 keeps the settings there, and 0 selects the current user's.
        const HKEY root =
            RegGetDword(HKEY_LOCAL_MACHINE, SettingsStore, QStringLiteral("ConfigLocation"), 0) != 0
                ? HKEY_LOCAL_MACHINE
                : HKEY_CURRENT_USER;
        SetLoggingFromString(
            RegGetString(root, SettingsStore, QStringLiteral("ApplicationLogging"), {}));
    } catch (const std::exception&) {
    }
}

void ApplicationLogSettings::StartUDPSysLog() {
    trapErrors([&] { m_logger().setSysLogUDP(SysLogDestIP, true); });
}

void ApplicationLogSettings::StopUDPSysLog() {
    trapErrors([&] { m_logger().setSysLogUDP(SysLogDestIP, false); });
}

void ApplicationLogSettings::mnuLogToFile_Click() {
    // The check mark shows the present state, so its opposite is the state wanted. The mark is not
    // changed here.
    trapErrors([&] { m_logger().setLogToFile(!m_mnuLogToFile.isChecked()); });
}

void ApplicationLogSettings::mnuLogToPort_Click() {
    trapErrors([&] { m_logger().setLogToPort(!m_mnuLogToPort.isChecked()); });
}

void ApplicationLogSettings::mnuLogToUDPSysLog_Click() {
    // Switching off needs no address and is done at once. Switching on only opens the dialog, and
    // the item stays unchecked here.
    if (m_mnuLogToUDPSysLog.isChecked()) {
        m_mnuLogToUDPSysLog.setChecked(false);
        StopUDPSysLog();
        return;
    }
    m_frmSysLogIP.show();
}
