// The TCP log stream with real clients on 127.0.0.1: every client connected at
// the moment gets every line in order, clients that leave or stop reading
// cost the others nothing, and the switch stops and starts listening.

#include "desk/logging/clsXceedSend.h"

#include "tests/desk/logging/LoggingTestSupport.h"
#include "tests/desk/logging/StalledStreamClient.h"

#include <QTcpServer>

#include <vector>

namespace {

using logging_testing::LoggerTest;
using logging_testing::StreamClient;
using logging_testing::waitUntil;

// Switches on the port output of a logger, connects real sockets to it and compares the lines they
// receive with what was logged. Most tests follow one order: startStream, which also makes the
// logger that the later steps use, then the clients, then waitForConnections, and only then the
// entries, since a line goes to the clients accepted by that time. The harder cases use a client
// that never reads, to fill the queue kept for it, and check that the others still get their lines
// whole and in order.
class XceedSendTest : public LoggerTest {
protected:
    // The port is read back from the stream; 0 means that it is not listening.
    std::uint16_t startStream() {
        auto& log = makeLogger();
        log.setLogToPort(true);
        return log.stream()->listeningPort();
    }

    // A client can count itself connected before the stream has accepted it, so the stream's own
    // count is what the tests wait for.
    void waitForConnections(int count) {
        EXPECT_TRUE(waitUntil([&] { return logger->stream()->connectionCount() == count; }));
    }

    // The message is field 7 here and not 8 as in the file, because a stream line has no tick
    // count in front.
    static QString message(const QString& line) { return line.section(QLatin1Char('\t'), 7); }
};

TEST_F(XceedSendTest, clientsConnectedInTurnGetEveryLaterLineInOrderAndNothingEarlier) {
    const std::uint16_t port = startStream();
    ASSERT_NE(port, 0);
    EXPECT_TRUE(menus.mnuLogToPort.isChecked());
    logger->QuickLog_SendToDll(QStringLiteral("before anyone"));

    StreamClient first(port);
    waitForConnections(1);
    logger->QuickLog_SendToDll(QStringLiteral("one"));
    // This client joins after the first line, so what it gets must equal the other client's list
    // without its first entry.
    StreamClient second(port);
    waitForConnections(2);
    logger->QuickLog_SendToDll(QStringLiteral("two"));
    logger->QuickLog_ReceivedFromDll(QStringLiteral("three"));

    const QStringList a = first.waitForLines(3);
    const QStringList b = second.waitForLines(2);
    ASSERT_EQ(a.size(), 3);
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(message(a[0]), QStringLiteral("Send To Dll - one"));
    EXPECT_EQ(message(a[1]), QStringLiteral("Send To Dll - two"));
    EXPECT_EQ(message(a[2]), QStringLiteral("Received From Dll - three"));
    EXPECT_EQ(b, a.mid(1));
    EXPECT_EQ(a[0].split(QLatin1Char('\t')).size(), 8);
}

TEST_F(XceedSendTest, aClientThatDisconnectsLeavesTheListAndTheOthersGoOn) {
    const std::uint16_t port = startStream();
    StreamClient leaving(port);
    StreamClient staying(port);
    waitForConnections(2);
    logger->QuickLog_SendToDll(QStringLiteral("both"));
    // Receiving the line before leaving makes the count of one at the end meaningful: nothing came
    // after the disconnection.
    ASSERT_EQ(leaving.waitForLines(1).size(), 1);
    leaving.disconnectFromStream();
    waitForConnections(1);
    logger->QuickLog_SendToDll(QStringLiteral("one left"));
    const QStringList lines = staying.waitForLines(2);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(message(lines[1]), QStringLiteral("Send To Dll - one left"));
    EXPECT_EQ(leaving.lines().size(), 1);
}

TEST_F(XceedSendTest,
       aClientThatStopsReadingIsDroppedOnceItsBacklogIsFullAndTheOthersGetEverything) {
    const std::uint16_t port = startStream();
    logging_testing::StalledStreamClient stalled(port);
    ASSERT_TRUE(stalled.isConnected());
    StreamClient reader(port);
    waitForConnections(2);

    const QString payload(4000, QLatin1Char('p'));
    // The payloads alone add up to four times the backlog allowed for a client, so the one that
    // does not read passes the limit even though the system's socket buffers take some of the
    // data.
    const int count = static_cast<int>(4 * clsXceedSend::MaxClientBacklog / payload.size());
    int received = 0;
    for (int i = 0; i < count; ++i) {
        logger->QuickLog_SendToDll(payload);
        // Let the reader keep up now and then, as the desk's event loop would.
        if (i % 64 == 0)
            received = reader.waitForLines(i + 1).size();
    }
    EXPECT_GT(received, 0);
    EXPECT_EQ(reader.waitForLines(count).size(), count);
    waitForConnections(1);
}

// Lines sent without a turn of the event loop between wait behind the socket
// in blocks of the stream's own: across blocks, in one longer than a block,
// and in the blocks kept from the burst before.
TEST_F(XceedSendTest, burstsBeyondWhatASocketTakesAtOnceReachAReaderWholeAndInOrder) {
    const std::uint16_t port = startStream();
    StreamClient reader(port);
    waitForConnections(1);
    // With 1000 characters a line, a burst is about four times the share handed to the socket, so
    // most of it has to wait in the blocks.
    const int perBurst = static_cast<int>(4 * StreamBacklog::SocketShare / 1000);
    // Zero means a burst without a long line. The second burst has one of two and a half blocks in
    // its middle, with ordinary lines queued before and after it.
    const std::vector<qsizetype> longLines = {0, BacklogBlock::BlockSize * 5 / 2};
    QStringList expected;
    for (const qsizetype longLine : longLines) {
        for (int i = 0; i < perBurst; ++i) {
            const qsizetype size = i == perBurst / 2 && longLine > 0 ? longLine : 1000;
            // Each text starts with its running number; the rest is the same letter throughout, so
            // without the number a swapped line could go unnoticed.
            const QString text = QString::number(expected.size()) + QLatin1Char(' ') +
                                 QString(size, QLatin1Char('b'));
            logger->QuickLog_SendToDll(text);
            expected << QStringLiteral("Send To Dll - ") + text;
        }
        const QStringList lines = reader.waitForLines(static_cast<int>(expected.size()));
        ASSERT_EQ(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            ASSERT_EQ(message(lines[i]), expected[i]) << "line " << i;
    }
}

TEST_F(XceedSendTest, switchingOffAlsoClosesAClientThatStoppedReadingWithLinesStillQueued) {
    const std::uint16_t port = startStream();
    logging_testing::StalledStreamClient stalled(port);
    ASSERT_TRUE(stalled.isConnected());
    waitForConnections(1);
    // Less than the backlog that drops a client.
    const QString payload(4000, QLatin1Char('q'));
    for (int i = 0; i < 600; ++i)
        logger->QuickLog_SendToDll(payload);
    // The 600 lines hold 2,400,000 characters. The client must still be connected here, or the
    // test would show the drop for a full backlog instead of the effect of the switch.
    ASSERT_EQ(logger->stream()->connectionCount(), 1);
    logger->setLogToPort(false);
    // Closing cannot wait for the queue to empty, because this client never takes its lines.
    waitForConnections(0);
}

TEST_F(XceedSendTest, dataSentByAClientIsNeverReadAndDoesNotDisturbTheStream) {
    const std::uint16_t port = startStream();
    StreamClient client(port);
    waitForConnections(1);
    client.socket().write(QByteArray(100000, 'z'));
    logger->QuickLog_SendToDll(QStringLiteral("still here"));
    const QStringList lines = client.waitForLines(1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(message(lines[0]), QStringLiteral("Send To Dll - still here"));
}

TEST_F(XceedSendTest, switchingOffDisconnectsEveryoneAndRefusesNewClientsUntilSwitchedOnAgain) {
    const std::uint16_t port = startStream();
    StreamClient client(port);
    waitForConnections(1);
    logger->setLogToPort(false);
    EXPECT_FALSE(menus.mnuLogToPort.isChecked());
    // The client learns of the disconnection over the network, so this is polled; the stream's
    // port is 0 as soon as the switch returns.
    EXPECT_TRUE(waitUntil([&] { return !client.isConnected(); }));
    EXPECT_EQ(logger->stream()->listeningPort(), 0);
    // Uses the number saved at the start, as the stream no longer has one to give.
    StreamClient refused(port);
    EXPECT_FALSE(refused.isConnected());

    logger->setLogToPort(true);
    // The port is asked for again rather than assumed to be the one from before.
    StreamClient again(logger->stream()->listeningPort());
    waitForConnections(1);
    logger->QuickLog_SendToDll(QStringLiteral("again"));
    EXPECT_EQ(again.waitForLines(1).size(), 1);
}

TEST_F(XceedSendTest, aPortThatIsTakenFailsSilentlyAndTheOutputStillCountsAsOn) {
    QTcpServer other;
    // Port 0 lets the system pick a free one, which this server then holds for the whole test.
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    auto& log = makeLogger();
    log.setSysLogPort(other.serverPort());
    QStringList errors;
    log.setLogToPort(true);
    // The switch shows what was asked for, not whether the stream listens; only the port of 0
    // below tells the difference.
    EXPECT_TRUE(log.LogToPort());
    EXPECT_TRUE(menus.mnuLogToPort.isChecked());
    EXPECT_EQ(log.stream()->listeningPort(), 0);
    log.QuickLog_SendToDll(QStringLiteral("to nobody"));
    EXPECT_TRUE(unhandledErrors().empty());

    // The logger keeps the failure to itself, so a stream used directly shows the error text. It
    // listens on the same address as the other server, so that the two clash.
    clsXceedSend direct;
    direct.setListenAddress(QHostAddress::LocalHost);
    direct.ErrorOccurred = [&](const QString& text) {
        errors << text;
    };
    direct.StartListeningForConnections(other.serverPort());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QLatin1String("Error: ")));
    EXPECT_TRUE(errors[0].endsWith(QLatin1String("\r\n")));
}

TEST_F(XceedSendTest, theStreamPortIs5400AndTheLevelAlwaysZero) {
    // Made directly and not by makeLogger, so the port is the default of the class.
    clsSysLogger log;
    EXPECT_EQ(log.SysLogPort(), 5400);
    EXPECT_EQ(log.SysLogLevel(), 0);
    // The level can be set without an error, but reading it still gives 0.
    log.setSysLogLevel(3);
    EXPECT_EQ(log.SysLogLevel(), 0);
}

} // namespace
