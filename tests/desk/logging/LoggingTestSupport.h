#pragma once

// What the logging tests share: a fixture with a working folder of its own
// (the desk's strAppFolder), a form holding the three output menu items, a
// wait that pumps Qt's events with a bound, and loopback peers: a stream
// client and a syslog receiver.

#include "desk/logging/clsSysLogger.h"
#include "desk/logging/clsXceedSend.h"
#include "desk/state/SessionState.h"

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"

#include <QByteArray>
#include <QHostAddress>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <chrono>
#include <functional>
#include <memory>

namespace logging_testing {

// Pumps events until the condition holds or the bound has passed; the result
// of the last test of the condition.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds bound = std::chrono::seconds(10));

class LogMenusForm final : public forms::Form {
public:
    LogMenusForm();
    forms::Menu mnuApplicationLogSettings{*this, QStringLiteral("mnuApplicationLogSettings")};
    forms::Menu mnuLogToFile{*this, QStringLiteral("mnuLogToFile")};
    forms::Menu mnuLogToPort{*this, QStringLiteral("mnuLogToPort")};
    forms::Menu mnuLogToUDPSysLog{*this, QStringLiteral("mnuLogToUDPSysLog")};

protected:
    void design() override;
};

class LoggerTest : public forms::testing::FormsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The working folder with its trailing slash, as strAppFolder holds it.
    QString appFolder() const;
    QString folderFile(const QString& name) const;
    void writeFolderFile(const QString& name, const QByteArray& bytes) const;
    // A logger of the test's desk (made after the settings files are in place).
    clsSysLogger& makeLogger();
    // The day's log file as text, its lines without their CR LF.
    QStringList logFileLines(const QString& fileName = QStringLiteral("20240314.txt")) const;
    QByteArray logFileBytes(const QString& fileName = QStringLiteral("20240314.txt")) const;

    QTemporaryDir folder;
    SessionState session;
    LogMenusForm menus;
    std::unique_ptr<clsSysLogger> logger;
};

// A client of the log stream on 127.0.0.1, pumped by the test's event loop.
class StreamClient {
public:
    explicit StreamClient(std::uint16_t port);
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    // Waits for the given number of CR LF lines in all; what arrived so far.
    QStringList waitForLines(int count);
    QStringList lines() const { return m_lines; }
    void disconnectFromStream();
    QTcpSocket& socket() { return m_socket; }

private:
    void takeLines();

    QTcpSocket m_socket;
    QByteArray m_received; // after the last complete line
    QStringList m_lines;
};

// A UDP receiver on 127.0.0.1 at a port of its own.
class SysLogReceiver {
public:
    SysLogReceiver();
    std::uint16_t port() const { return m_socket.localPort(); }
    // Waits for the given number of datagrams in all.
    std::vector<QByteArray> waitForDatagrams(std::size_t count);

private:
    void drain();
    QUdpSocket m_socket;
    std::vector<QByteArray> m_datagrams;
};

} // namespace logging_testing
