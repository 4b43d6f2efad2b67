// The TCP log stream with real clients on 127.0.0.1: every client connected at
// the moment gets every line in order, clients that leave or stop reading
// cost the others nothing, and the switch stops and starts listening.

#include "desk/logging/clsXceedSend.h"

#include "tests/desk/logging/LoggingTestSupport.h"
#include "tests/desk/logging/StalledStreamClient.h"

#include <QCoreApplication>
#include <QTcpServer>

#include <algorithm>
#include <vector>

namespace {

using logging_testing::LoggerTest;
using logging_testing::StreamClient;
using logging_testing::waitUntil;

class XceedSendTest : public LoggerTest {
protected:
    std::uint16_t startStream() {
        auto& log = makeLogger();
        log.setLogToPort(true);
        return log.stream()->listeningPort();
    }

    void waitForConnections(int count) {
        EXPECT_TRUE(waitUntil([&] { return logger->stream()->connectionCount() == count; }));
    }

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

TEST_F(XceedSendTest, aBurstBeyondWhatASocketTakesAtOnceReachesAReaderWholeAndInOrder) {
    const std::uint16_t port = startStream();
    StreamClient reader(port);
    waitForConnections(1);
    // Sent without a turn of the event loop between: most lines wait behind the socket.
    const int count = static_cast<int>(4 * StreamBacklog::SocketShare / 1000);
    for (int i = 0; i < count; ++i)
        logger->QuickLog_SendToDll(QString::number(i) + QLatin1Char(' ') +
                                   QString(1000, QLatin1Char('b')));
    const QStringList lines = reader.waitForLines(count);
    ASSERT_EQ(lines.size(), count);
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(message(lines[i]).startsWith(QStringLiteral("Send To Dll - %1 ").arg(i)))
            << "line " << i;
}

// The lines of a client cut off are let go of over the next turns of the
// event loop, a piece in each: freeing megabytes in the call that cut it
// held the desk's thread for milliseconds.
TEST_F(XceedSendTest, aClientCutOffLetsGoOfItsBacklogPieceByPieceInTheTurnsAfter) {
    clsXceedSend stream;
    stream.setListenAddress(QHostAddress::LocalHost);
    stream.StartListeningForConnections(0);
    logging_testing::StalledStreamClient stalled(stream.listeningPort());
    ASSERT_TRUE(stalled.isConnected());
    ASSERT_TRUE(waitUntil([&] { return stream.connectionCount() == 1; }));

    // Each line a buffer of its own, which the stream shares while it holds the line.
    std::vector<QByteArray> sent;
    while (stream.connectionCount() == 1 &&
           sent.size() < 2 * clsXceedSend::MaxClientBacklog / 4000) {
        sent.push_back(QByteArray(4000, 'c'));
        stream.SendToConnections(sent.back(), false);
    }
    ASSERT_EQ(stream.connectionCount(), 0);
    const auto held = [](const QByteArray& line) {
        return !line.isDetached();
    };
    // The last line sent is the one that did not fit.
    EXPECT_TRUE(held(sent[sent.size() - 2]));
    EXPECT_TRUE(held(sent[sent.size() / 2]));

    QCoreApplication::processEvents();
    EXPECT_FALSE(held(sent[sent.size() - 2]));
    EXPECT_TRUE(held(sent[sent.size() / 2]));

    EXPECT_TRUE(waitUntil([&] { return std::none_of(sent.begin(), sent.end(), held); }));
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
    ASSERT_EQ(logger->stream()->connectionCount(), 1);
    logger->setLogToPort(false);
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
    EXPECT_TRUE(waitUntil([&] { return !client.isConnected(); }));
    EXPECT_EQ(logger->stream()->listeningPort(), 0);
    StreamClient refused(port);
    EXPECT_FALSE(refused.isConnected());

    logger->setLogToPort(true);
    StreamClient again(logger->stream()->listeningPort());
    waitForConnections(1);
    logger->QuickLog_SendToDll(QStringLiteral("again"));
    EXPECT_EQ(again.waitForLines(1).size(), 1);
}

TEST_F(XceedSendTest, aPortThatIsTakenFailsSilentlyAndTheOutputStillCountsAsOn) {
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    auto& log = makeLogger();
    log.setSysLogPort(other.serverPort());
    QStringList errors;
    log.setLogToPort(true);
    EXPECT_TRUE(log.LogToPort());
    EXPECT_TRUE(menus.mnuLogToPort.isChecked());
    EXPECT_EQ(log.stream()->listeningPort(), 0);
    log.QuickLog_SendToDll(QStringLiteral("to nobody"));
    EXPECT_TRUE(unhandledErrors().empty());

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
    clsSysLogger log;
    EXPECT_EQ(log.SysLogPort(), 5400);
    EXPECT_EQ(log.SysLogLevel(), 0);
    log.setSysLogLevel(3);
    EXPECT_EQ(log.SysLogLevel(), 0);
}

} // namespace
