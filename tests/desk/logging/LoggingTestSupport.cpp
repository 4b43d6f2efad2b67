/*
 * Gives the logging tests a bounded event pump, a fixture and two loopback peers. The fixture
 * points a session at a temporary folder, and makeLogger() builds the logger from that session and
 * two of the form's menu items. The peers gather incoming bytes in readyRead handlers, which need
 * the Qt event loop to turn, so their waiting methods go through waitUntil().
 */
#include "tests/desk/logging/LoggingTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

namespace logging_testing {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    QDeadlineTimer deadline(bound);
    while (!condition()) {
        // The last test reports the state at the moment of giving up, so a condition with side
        // effects may run once more after the bound.
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

LogMenusForm::LogMenusForm()
    : forms::Form(QStringLiteral("frmScora")) {}

void LogMenusForm::design() {
    mnuApplicationLogSettings.setCaption(QStringLiteral("Application Log Settings"));
    mnuLogToFile.setCaption(QStringLiteral("Log to File"));
    mnuLogToPort.setCaption(QStringLiteral("Log to TCP Port 5400"));
    mnuLogToUDPSysLog.setCaption(QStringLiteral("Log to UDP SysLog"));
    mnuApplicationLogSettings.setItems({&mnuLogToFile, &mnuLogToPort, &mnuLogToUDPSysLog});
    setMenus({&mnuApplicationLogSettings});
}

void LoggerTest::SetUp() {
    FormsTest::SetUp();
    // A failed ASSERT returns from SetUp here, leaving session and menus unprepared.
    ASSERT_TRUE(folder.isValid());
    session.strAppFolder = appFolder();
    session.ServerAddress = QStringLiteral("hub.example:9998");
    menus.load();
}

void LoggerTest::TearDown() {
    // The logger was given pointers to the menu items, so it goes before they are unloaded.
    logger.reset();
    menus.unload();
    settle();
    FormsTest::TearDown();
}

QString LoggerTest::appFolder() const {
    return folder.path() + QLatin1Char('/');
}

QString LoggerTest::folderFile(const QString& name) const {
    return appFolder() + name;
}

void LoggerTest::writeFolderFile(const QString& name, const QByteArray& bytes) const {
    QFile file(folderFile(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

clsSysLogger& LoggerTest::makeLogger() {
    // The new logger is built before the old one is destroyed; a reference from an earlier call
    // dangles afterwards.
    logger = std::make_unique<clsSysLogger>(
        SysLoggerDesk{&session, &menus.mnuLogToFile, &menus.mnuLogToPort});
    logger->setStreamListenAddress(QHostAddress::LocalHost);
    logger->setSysLogPort(0);
    return *logger;
}

QByteArray LoggerTest::logFileBytes(const QString& fileName) const {
    QFile file(folderFile(QStringLiteral("ScoraSysLogs/") + fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList LoggerTest::logFileLines(const QString& fileName) const {
    QStringList lines = QString::fromLatin1(logFileBytes(fileName)).split(QStringLiteral("\r\n"));
    // Text ending in CR LF splits into a last empty piece that is no line: "a\r\nb\r\n" gives "a",
    // "b" and "". A missing or empty file ends as an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

StreamClient::StreamClient(std::uint16_t port) {
    QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] { takeLines(); });
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    // A refused connection ends the wait at once through UnconnectedState; isConnected() then
    // tells the two outcomes apart.
    waitUntil([this] {
        return m_socket.state() == QAbstractSocket::ConnectedState ||
               m_socket.state() == QAbstractSocket::UnconnectedState;
    });
}

QStringList StreamClient::waitForLines(int count) {
    waitUntil([&] { return m_lines.size() >= count; });
    return m_lines;
}

// Bytes can arrive cut anywhere, even between CR and LF, so the rest is kept for the next call.
// With "ab\r\ncd" held, end is 2, "ab" is taken, start becomes 4 and "cd" stays.
void StreamClient::takeLines() {
    m_received += m_socket.readAll();
    qsizetype start = 0;
    for (qsizetype end = m_received.indexOf("\r\n"); end >= 0;
         end = m_received.indexOf("\r\n", start)) {
        m_lines << QString::fromLatin1(m_received.mid(start, end - start));
        start = end + 2;
    }
    m_received.remove(0, start);
}

void StreamClient::disconnectFromStream() {
    m_socket.disconnectFromHost();
    waitUntil([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; });
}

SysLogReceiver::SysLogReceiver() {
    m_socket.bind(QHostAddress::LocalHost, 0);
    QObject::connect(&m_socket, &QUdpSocket::readyRead, &m_socket, [this] { drain(); });
}

void SysLogReceiver::drain() {
    while (m_socket.hasPendingDatagrams()) {
        QByteArray datagram(m_socket.pendingDatagramSize(), '\0');
        const qint64 size = m_socket.readDatagram(datagram.data(), datagram.size());
        // A failed read returns -1; it is clamped to 0 and still counts as an empty datagram.
        datagram.resize(std::max<qint64>(size, 0));
        m_datagrams.push_back(datagram);
    }
}

std::vector<QByteArray> SysLogReceiver::waitForDatagrams(std::size_t count) {
    waitUntil([&] {
        drain();
        return m_datagrams.size() >= count;
    });
    return m_datagrams;
}

} // namespace logging_testing
