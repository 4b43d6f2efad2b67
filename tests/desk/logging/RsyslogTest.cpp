// The syslog output against a real syslog daemon: rsyslogd, started here with
// a configuration of its own that listens on a UDP port of 127.0.0.1 and
// writes what it receives to a file in the test's folder. Skipped where
// rsyslogd is not installed.

#include "desk/logging/LocalAddress.h"

#include "tests/desk/logging/LoggingTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

using logging_testing::LoggerTest;
using logging_testing::waitUntil;

// SetUp only looks for the daemon; the test body starts it through startDaemon() and TearDown
// stops it. Its configuration, pid file and logs lie in the fixture's temporary folder and vanish
// with it.
class RsyslogTest : public LoggerTest {
protected:
    void SetUp() override {
        LoggerTest::SetUp();
        m_rsyslogd = QStandardPaths::findExecutable(QStringLiteral("rsyslogd"));
        // The search path of an ordinary user often lacks the sbin directories, so they are tried
        // second. If the path is still empty, the test is skipped.
        if (m_rsyslogd.isEmpty())
            m_rsyslogd = QStandardPaths::findExecutable(
                QStringLiteral("rsyslogd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    }

    void TearDown() override {
        // The daemon writes into the fixture's folder, so it has to be gone before the base class
        // tears down. It is asked to end first and killed only after ten seconds.
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(10000))
                m_daemon.kill();
            m_daemon.waitForFinished(10000);
        }
        LoggerTest::TearDown();
    }

    // Starts the daemon on a free UDP port of 127.0.0.1; the port, or 0.
    std::uint16_t startDaemon() {
        // Binding to port 0 yields a free port, and the socket closes on return so that the daemon
        // can bind the same number.
        const std::uint16_t port = [] {
            QUdpSocket probe;
            probe.bind(QHostAddress::LocalHost, 0);
            return probe.localPort();
        }();
        const QString work = appFolder();
        // %1 is the folder with its trailing slash, %2 the port and %3 the folder without the
        // slash. Names such as %pri% have no digit after the percent sign, so arg() leaves them
        // for rsyslog. Messages tagged "DOZ:" go to received.log, while daemon.log takes every
        // message.
        writeFolderFile(
            QStringLiteral("rsyslog.conf"),
            QStringLiteral("global(workDirectory=\"%3\")\n"
                           "module(load=\"imudp\")\n"
                           "input(type=\"imudp\" address=\"127.0.0.1\" port=\"%2\")\n"
                           "template(name=\"fields\" type=\"string\" "
                           "string=\"%pri%|%hostname%|%syslogtag%|%msg%\\n\")\n"
                           "if $syslogtag == 'DOZ:' then {\n"
                           "  action(type=\"omfile\" file=\"%1received.log\" template=\"fields\")\n"
                           "}\n"
                           "action(type=\"omfile\" file=\"%1daemon.log\")\n")
                .arg(work)
                .arg(port)
                .arg(folder.path())
                .toLatin1());
        m_daemon.setProcessChannelMode(QProcess::ForwardedChannels);
        // With -n the daemon stays in the foreground, so m_daemon is the process that TearDown has
        // to stop; otherwise it would fork away.
        m_daemon.start(m_rsyslogd, {QStringLiteral("-n"), QStringLiteral("-f"),
                                    work + QStringLiteral("rsyslog.conf"), QStringLiteral("-i"),
                                    work + QStringLiteral("rsyslogd.pid")});
        if (!m_daemon.waitForStarted(10000))
            return 0;
        // The daemon is ready once a probe sent to its port reaches its own log.
        QUdpSocket probe;
        // A datagram sent before the daemon has bound its port is lost, so each pass sends another
        // probe. The probes are not tagged "DOZ:" and so stay out of received.log.
        const bool ready = waitUntil([&] {
            probe.writeDatagram("<13>probe: ready?", QHostAddress::LocalHost, port);
            return QFileInfo(work + QStringLiteral("daemon.log")).size() > 0;
        });
        return ready ? port : 0;
    }

    QStringList receivedLines() const {
        QFile file(folderFile(QStringLiteral("received.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
        // Each record ends in a line feed, so the last piece is either empty or a record still
        // being written, and is dropped both times. Splitting an empty file still gives one piece
        // to remove.
        lines.removeLast();
        return lines;
    }

    QString m_rsyslogd;
    QProcess m_daemon;
};

TEST_F(RsyslogTest, aSyslogDaemonReadsTheEntriesAsRfc3164Messages) {
    if (m_rsyslogd.isEmpty())
        GTEST_SKIP() << "rsyslogd is not installed";
    // Replaces the fixture's address, which carries a port, with a bare host name that must come
    // back as %hostname%.
    session.ServerAddress = QStringLiteral("hubline01");
    const std::uint16_t port = startDaemon();
    ASSERT_NE(port, 0) << "rsyslogd did not start";
    auto& log = makeLogger();
    log.setSysLogRemotePort(port);
    log.setSysLogUDP(QStringLiteral("127.0.0.1"), true);
    log.QuickLog_SendToDll(QStringLiteral("PostLineButton - Session=0,Line=2,Column=1"));
    log.QuickLog_ChatEdited(QStringLiteral("Caf\u00e9 time"));

    ASSERT_TRUE(waitUntil([&] { return receivedLines().size() >= 2; }, std::chrono::seconds(20)));
    const QStringList lines = receivedLines();
    const QString ip = localIPAddress();
    // The priority is facility times 8 plus severity: 1 * 8 + 6 = 14. The blank before 2002
    // belongs to the message, since the tag ends at its colon.
    EXPECT_EQ(lines[0],
              QStringLiteral("14|hubline01|DOZ:| 2002 Scora35Client:UserEvents ") + ip +
                  QStringLiteral(" Send To Dll - PostLineButton - Session=0,Line=2,Column=1"));
    EXPECT_TRUE(
        lines[1].startsWith(QStringLiteral("14|hubline01|DOZ:| 2006 Scora35Client:ChatWindow ")));
}

} // namespace
