// The syslog output with a real receiver on 127.0.0.1: RFC 3164 datagrams byte
// for byte, in the ANSI code page, uncut; receivers that cannot be reached or
// resolved cost only the datagrams.

#include "desk/logging/LocalAddress.h"
#include "desk/logging/clsSystemLogEntry.h"

#include "tests/desk/logging/LoggingTestSupport.h"

namespace {

using logging_testing::LoggerTest;
using logging_testing::StreamClient;
using logging_testing::SysLogReceiver;
using logging_testing::waitUntil;

// Sends a logger's syslog output to a receiver owned by the test. startSysLog() sets the port
// before switching on, because a port or receiver given while the output is on is ignored until it
// has been off.
class SysLogUdpTest : public LoggerTest {
protected:
    clsSysLogger& startSysLog(const QString& receiver) {
        auto& log = makeLogger();
        log.setSysLogRemotePort(m_receiver.port());
        log.setSysLogUDP(receiver, true);
        return log;
    }

    SysLogReceiver m_receiver;
};

TEST_F(SysLogUdpTest, anEntryBecomesOneRfc3164DatagramByteForByte) {
    auto& log = startSysLog(QStringLiteral("127.0.0.1"));
    log.QuickLog_SendToDll(QStringLiteral("PostHoldButton - Session=0,Column=1"));
    const auto datagrams = m_receiver.waitForDatagrams(1);
    ASSERT_EQ(datagrams.size(), 1u);
    // The time is a constant here, so the fixture's clock has to stand at 14 March, 09:00:00.
    // Blanks in the local address become underscores, which keeps it a single word among fields
    // separated by blanks.
    const QByteArray expected =
        "<14>Mar 14 09:00:00 hub.example:9998 DOZ: 2002 Scora35Client:UserEvents " +
        localIPAddress().replace(' ', '_').toLatin1() +
        " Send To Dll - PostHoldButton - Session=0,Column=1";
    EXPECT_EQ(datagrams[0], expected);
}

TEST_F(SysLogUdpTest, theTimestampPadsSingleDigitDaysWithABlank) {
    const struct {
        QDate date;
        const char* stamp;
    } cases[] = {{QDate(2024, 3, 5), "Mar  5 09:07:03"},
                 {QDate(2024, 1, 1), "Jan  1 09:07:03"},
                 {QDate(2024, 12, 10), "Dec 10 09:07:03"},
                 {QDate(2024, 7, 31), "Jul 31 09:07:03"}};
    for (const auto& c : cases) {
        clsSystemLogEntry entry;
        const QDateTime moment(c.date, QTime(9, 7, 3));
        entry.strLogDate = logDateText(moment);
        entry.strLogTime = logTimeText(moment);
        entry.enmMessageType = 2002;
        entry.strMessageSource = QStringLiteral("Scora35Client:UserEvents");
        entry.strRemoteDeviceConn = QStringLiteral("10.1.2.3");
        entry.strMessage = QStringLiteral("m");
        EXPECT_EQ(SysLogDatagram(entry),
                  QStringLiteral("<14>") + QLatin1String(c.stamp) +
                      QStringLiteral(" 127.0.0.1 DOZ: 2002 Scora35Client:UserEvents 10.1.2.3 m"));
    }
}

TEST_F(SysLogUdpTest, withoutAServerAddressTheHostnameIsTheLoopbackAddress) {
    // Blanks instead of an empty text show that an address of nothing but whitespace counts as
    // none.
    session.ServerAddress = QStringLiteral("   ");
    auto& log = startSysLog(QStringLiteral("127.0.0.1"));
    log.QuickLog_ChatEdited(QStringLiteral("hi"));
    const auto datagrams = m_receiver.waitForDatagrams(1);
    ASSERT_EQ(datagrams.size(), 1u);
    EXPECT_TRUE(datagrams[0].startsWith(
        "<14>Mar 14 09:00:00 127.0.0.1 DOZ: 2006 Scora35Client:ChatWindow "));
}

TEST_F(SysLogUdpTest, longAndNonLatinTextsGoOutWholeInTheAnsiCodePageWithoutATerminator) {
    auto& log = startSysLog(QStringLiteral("127.0.0.1"));
    // Well past the 1024 bytes RFC 3164 allows a packet, so any cut at that limit would show.
    const QString longText(2000, QLatin1Char('L'));
    log.QuickLog_SendToDll(longText);
    log.QuickLog_SendToDll(QStringLiteral(u"Caf\u00e9 \u20ac \u65e5"));
    const auto datagrams = m_receiver.waitForDatagrams(2);
    ASSERT_EQ(datagrams.size(), 2u);
    EXPECT_GT(datagrams[0].size(), 2000);
    EXPECT_TRUE(datagrams[0].endsWith("Send To Dll - " + QByteArray(2000, 'L')));
    // In code page 1252 the accented e is byte E9 and the euro sign byte 80; the Japanese
    // character has no place there and becomes a question mark.
    EXPECT_TRUE(datagrams[1].endsWith(QByteArray("Send To Dll - Caf\xe9 \x80 ?")));
}

TEST_F(SysLogUdpTest, aReceiverTakenWhileOnIsIgnoredUntilOffAndOnAgain) {
    SysLogReceiver other;
    auto& log = startSysLog(QStringLiteral("127.0.0.1"));
    // Both the port and the receiver change while the output is on, yet "first" must still reach
    // m_receiver.
    log.setSysLogRemotePort(other.port());
    log.setSysLogUDP(QStringLiteral("10.9.9.9"), true);
    log.QuickLog_SendToDll(QStringLiteral("first"));
    EXPECT_EQ(m_receiver.waitForDatagrams(1).size(), 1u);

    log.setSysLogUDP({}, false);
    EXPECT_FALSE(log.SysLogUDP());
    // The port set earlier takes effect only now, so "second" goes to the other receiver without
    // the port being set again.
    log.setSysLogUDP(QStringLiteral("127.0.0.1"), true);
    log.QuickLog_SendToDll(QStringLiteral("second"));
    const auto datagrams = other.waitForDatagrams(1);
    ASSERT_EQ(datagrams.size(), 1u);
    EXPECT_TRUE(datagrams[0].endsWith("Send To Dll - second"));
}

// Entries logged in one go, without the event loop turning between them: the
// datagrams leave together, in batches, yet each whole and in order; and those
// still waiting when the output is switched off are not lost.
TEST_F(SysLogUdpTest, aBurstOfEntriesArrivesWholeAndInOrder) {
    constexpr int burst = 100;
    for (const bool offAtOnce : {false, true}) {
        SCOPED_TRACE(offAtOnce ? "switched off at once" : "left on");
        // Each round has a receiver of its own, so its count starts at zero and no datagram of the
        // round before can be mistaken for one of this.
        SysLogReceiver receiver;
        auto& log = makeLogger();
        log.setSysLogRemotePort(receiver.port());
        log.setSysLogUDP(QStringLiteral("127.0.0.1"), true);
        for (int i = 0; i < burst; ++i)
            log.QuickLog_SendToDll(QStringLiteral("entry %1").arg(i));
        if (offAtOnce)
            log.setSysLogUDP({}, false);
        const auto datagrams = receiver.waitForDatagrams(burst);
        // Stops the test when datagrams are missing, since the loop below indexes all of them.
        // Entry i must then be at position i, which checks the order as well as the content.
        ASSERT_EQ(datagrams.size(), std::size_t{burst});
        for (int i = 0; i < burst; ++i)
            EXPECT_TRUE(datagrams[i].endsWith("Send To Dll - entry " + QByteArray::number(i))) << i;
    }
}

// Runs the log stream beside a syslog output that cannot deliver. All 20 entries must still reach
// the TCP client, and no error may surface as unhandled.
TEST_F(SysLogUdpTest, anUnresolvableOrSilentReceiverCostsOnlyTheDatagrams) {
    const char* receivers[] = {"not a host name", "0.0.0.0", "127.0.0.1"};
    for (const char* receiver : receivers) {
        SCOPED_TRACE(receiver);
        // The receiver binds a free port and closes it on return, leaving a number at which nobody
        // listens.
        const std::uint16_t deadPort = [] {
            SysLogReceiver gone; // nobody listens at its port once it is closed
            return gone.port();
        }();
        auto& log = makeLogger();
        log.setSysLogRemotePort(deadPort);
        log.setSysLogUDP(QString::fromLatin1(receiver), true);
        log.setLogToPort(true);
        StreamClient client(log.stream()->listeningPort());
        // The client has to be counted by the stream before the first entry is logged, or the
        // early lines could miss it.
        EXPECT_TRUE(waitUntil([&] { return log.stream()->connectionCount() == 1; }));
        for (int i = 0; i < 20; ++i)
            log.QuickLog_SendToDll(QStringLiteral("line %1").arg(i));
        EXPECT_EQ(client.waitForLines(20).size(), 20);
        EXPECT_TRUE(unhandledErrors().empty());
    }
}

} // namespace
