#include "linkctl/transport/ReadThread.h"

#include "linkctl/trace/TraceLogToFile.h"
#include "linkctl/transport/InetSocketConnector.h"
#include "platform/win32/MessageBox.h"
#include "tests/linkctl/transport/BoundedWait.h"
#include "tests/linkctl/transport/FrameBytes.h"
#include "tests/linkctl/transport/LoopbackServer.h"
#include "tests/linkctl/transport/MessageFrames.h"
#include "tests/linkctl/transport/RecordingTarget.h"
#include "tests/linkctl/transport/TraceRecorder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace linkctl {
namespace {

using test::Descriptor;
using test::frame;
using test::frameHeader;
using test::operator+;
using test::Outcome;
using test::OutcomeKind;
using Bytes = std::vector<std::uint8_t>;

// One connection to the loopback server: the socket that a write thread would
// own, and the server's end of it.
struct Connection {
    std::unique_ptr<InetSocketConnector> socket = std::make_unique<InetSocketConnector>();
    Descriptor peer;
};

std::string newSocketLine(int oldSocket, int newSocket, DWORD oldContext, DWORD newContext) {
    return "Read thread: New socket " + std::to_string(oldSocket) + "->" +
           std::to_string(newSocket) + ", id=" + std::to_string(oldContext) + "->" +
           std::to_string(newContext) + "\n";
}

Outcome message(DWORD context, Bytes payload) {
    return {OutcomeKind::Message, context, std::move(payload)};
}

class ReadThreadTest : public ::testing::Test {
protected:
    void TearDown() override { m_thread.Close(); }

    Connection connect() {
        Connection connection;
        EXPECT_TRUE(connection.socket->Connect(m_server.text().c_str(), 9998));
        connection.peer = m_server.accept();
        EXPECT_TRUE(connection.peer.isValid());
        return connection;
    }

    void handOver(const Connection& connection, DWORD context) {
        ASSERT_TRUE(m_thread.SetSocket(connection.socket->handle(), context, &m_target));
    }

    test::TraceRecorder m_trace;
    test::RecordingTarget m_target;
    test::LoopbackServer m_server;
    ReadThread m_thread;
};

TEST_F(ReadThreadTest, framesReachTheTargetWholeAndInOrderWithTheirContext) {
    ASSERT_TRUE(m_thread.Start());
    Connection connection = connect();
    handOver(connection, 7);

    const Bytes third{9, 8, 7, 6, 5, 4, 3, 2};
    ASSERT_TRUE(test::sendBytes(connection.peer, frame({1, 2, 3, 4, 5, 6}) + frame({0xAA})));
    const Bytes thirdFrame = frame(third);
    ASSERT_TRUE(
        test::sendBytes(connection.peer, Bytes(thirdFrame.begin(), thirdFrame.begin() + 5)));
    ASSERT_TRUE(test::sendBytes(connection.peer, Bytes(thirdFrame.begin() + 5, thirdFrame.end())));

    ASSERT_TRUE(m_target.waitForOutcomes(3));
    EXPECT_EQ(m_target.outcomes(), (std::vector<Outcome>{message(7, {1, 2, 3, 4, 5, 6}),
                                                         message(7, {0xAA}), message(7, third)}));
    EXPECT_TRUE(m_trace.has(newSocketLine(0, connection.socket->handle(), 0, 7)));
    EXPECT_EQ(m_trace.count("Read thread: Received message... (7)\n"), 3u);
}

struct FaultCase {
    const char* name;
    std::function<void(Descriptor&, test::RecordingTarget&)> cause;
    std::vector<OutcomeKind> reported;
    const char* traceLine;
};

class ReadThreadFaultTest : public ReadThreadTest,
                            public ::testing::WithParamInterface<FaultCase> {};

// After the first failure the socket is not read again, even when its peer
// goes on sending; the next hand-over is served.
TEST_P(ReadThreadFaultTest, isReportedOnceAndTheNextSocketIsServed) {
    const FaultCase& fault = GetParam();
    ASSERT_TRUE(m_thread.Start());
    Connection first = connect();
    handOver(first, 7);
    fault.cause(first.peer, m_target);
    ASSERT_TRUE(m_target.waitForOutcomes(fault.reported.size()));
    ASSERT_TRUE(m_trace.waitFor("Read thread: Socket was reset. Wait for new socket.\n"));
    if (first.peer.isValid())
        test::sendBytes(first.peer, frame({1, 1, 1, 1, 1, 1}));

    m_target.setAcceptMessages(true);
    Connection second = connect();
    handOver(second, 8);
    ASSERT_TRUE(test::sendBytes(second.peer, frame({2, 2, 2, 2, 2, 2})));
    ASSERT_TRUE(m_target.waitForOutcomes(fault.reported.size() + 1));

    std::vector<Outcome> outcomes = m_target.outcomes();
    ASSERT_EQ(outcomes.size(), fault.reported.size() + 1);
    for (std::size_t i = 0; i < fault.reported.size(); ++i) {
        EXPECT_EQ(outcomes[i].kind, fault.reported[i]) << i;
        EXPECT_EQ(outcomes[i].context, 7u) << i;
    }
    EXPECT_EQ(outcomes.back(), message(8, {2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(m_trace.count(fault.traceLine), 1u);
}

const FaultCase faultCases[] = {
    {"peerCloses",
     [](Descriptor& peer, auto&) { peer = Descriptor(); },
     {OutcomeKind::ReadError},
     "Read thread: Socket error on read! (7)\n"},
    {"peerResets",
     [](Descriptor& peer, auto&) { peer.abort(); },
     {OutcomeKind::ReadError},
     "Read thread: Socket error on read! (7)\n"},
    {"lengthAboveLimit",
     [](Descriptor& peer, auto&) {
         test::sendBytes(peer, frameHeader(8193, frameCheckWord(8193)));
     },
     {OutcomeKind::DataError},
     "Read thread: Data format not recognized! (7)\n"},
    {"wrongCheckWord",
     [](Descriptor& peer, auto&) { test::sendBytes(peer, frameHeader(6, frameCheckWord(6) ^ 1)); },
     {OutcomeKind::DataError},
     "Read thread: Data format not recognized! (7)\n"},
    {"payloadRefused",
     [](Descriptor& peer, test::RecordingTarget& target) {
         target.setAcceptMessages(false);
         test::sendBytes(peer, frame({3, 3, 3, 3, 3, 3}) + frame({4, 4, 4, 4, 4, 4}));
     },
     {OutcomeKind::Message, OutcomeKind::DataError},
     "Read thread: Data format not recognized! (7)\n"},
};

INSTANTIATE_TEST_SUITE_P(Faults, ReadThreadFaultTest, ::testing::ValuesIn(faultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadThreadTest, aFrameCutOffByAFailureDoesNotContinueOnTheNextSocket) {
    ASSERT_TRUE(m_thread.Start());
    Connection first = connect();
    handOver(first, 7);
    const Bytes cut = frame({5, 5, 5, 5, 5, 5});
    ASSERT_TRUE(test::sendBytes(first.peer, Bytes(cut.begin(), cut.begin() + 10)));
    first.peer = Descriptor();
    ASSERT_TRUE(m_target.waitForOutcomes(1));

    Connection second = connect();
    handOver(second, 8);
    ASSERT_TRUE(test::sendBytes(second.peer, frame({6, 6, 6, 6, 6, 6})));
    ASSERT_TRUE(m_target.waitForOutcomes(2));
    EXPECT_EQ(m_target.outcomes(), (std::vector<Outcome>{{OutcomeKind::ReadError, 7, {}},
                                                         message(8, {6, 6, 6, 6, 6, 6})}));
}

TEST_F(ReadThreadTest, aNewerSocketReplacesTheOneStillBeingRead) {
    ASSERT_TRUE(m_thread.Start());
    Connection older = connect();
    handOver(older, 1);
    ASSERT_TRUE(test::sendBytes(older.peer, frame({1})));
    ASSERT_TRUE(m_target.waitForOutcomes(1));

    Connection newer = connect();
    handOver(newer, 2);
    ASSERT_TRUE(test::sendBytes(newer.peer, frame({2})));
    ASSERT_TRUE(m_target.waitForOutcomes(2));
    ASSERT_TRUE(test::sendBytes(older.peer, frame({3})));
    ASSERT_TRUE(test::sendBytes(newer.peer, frame({4})));
    ASSERT_TRUE(m_target.waitForOutcomes(3));

    EXPECT_EQ(m_target.outcomes(),
              (std::vector<Outcome>{message(1, {1}), message(2, {2}), message(2, {4})}));
    EXPECT_TRUE(m_trace.has(newSocketLine(older.socket->handle(), newer.socket->handle(), 1, 2)));
}

std::string noRoomLine(DWORD context) {
    return "Read thread: No room for messages, wait... (" + std::to_string(context) + ")\n";
}

// Sends frames of payload on a non-blocking end until the kernel takes no
// more, which happens only when nobody reads the other end; how many whole
// frames went (a frame cut off there stays unfinished).
std::size_t sendUntilHeldBack(Descriptor& peer, const Bytes& payload) {
    const Bytes bytes = frame(payload);
    std::size_t frames = 0;
    std::size_t offset = 0;
    constexpr std::size_t Limit = 1'000'000; // far beyond what loopback buffers hold
    while (frames < Limit) {
        const ssize_t sent = ::send(peer.fd(), bytes.data() + offset, bytes.size() - offset,
                                    MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0)
            return errno == EAGAIN ? frames : 0;
        offset += static_cast<std::size_t>(sent);
        if (offset == bytes.size()) {
            offset = 0;
            ++frames;
        }
    }
    return 0;
}

// A target whose messages pile up (the desk takes no events) makes the
// thread stop reading; TCP then holds the server back. Nothing is lost: once
// there is room the rest comes, whole and in order. Before each wait the
// thread says it has passed on what it received, which the target may only
// then set going: the wait for room included, or the desk would never make it.
TEST_F(ReadThreadTest, aTargetWithoutRoomStopsTheReadingUntilItHasRoomAgain) {
    m_target.limitRoom();
    m_target.setRoom(false);
    ASSERT_TRUE(m_thread.Start());
    Connection connection = connect();
    handOver(connection, 4);

    const Bytes payload(4000, 0x5A);
    const std::size_t sent = sendUntilHeldBack(connection.peer, payload);
    ASSERT_GT(sent, 1u) << "the server was never held back";
    ASSERT_TRUE(m_trace.waitFor(noRoomLine(4)));
    EXPECT_EQ(m_target.outcomes().size(), 1u);
    EXPECT_EQ(m_target.passedOn(), 1u);

    m_target.setRoom(true);
    ASSERT_TRUE(m_target.waitForOutcomes(sent));
    EXPECT_TRUE(m_target.waitForPassedOn(sent));
    const std::vector<Outcome> outcomes = m_target.outcomes();
    ASSERT_EQ(outcomes.size(), sent);
    for (const Outcome& outcome : outcomes)
        ASSERT_EQ(outcome, message(4, payload));
}

// Neither a close nor a newer connection waits for room: the control closes
// while the desk takes nothing, and a legacy Connect waits, without letting
// events through, for the first message of its new connection.
TEST_F(ReadThreadTest, aCloseOrANewerSocketEndsAWaitForRoom) {
    m_target.limitRoom();
    m_target.setRoom(false);
    ASSERT_TRUE(m_thread.Start());
    Connection older = connect();
    handOver(older, 1);
    ASSERT_TRUE(test::sendBytes(older.peer, frame({1}) + frame({2})));
    ASSERT_TRUE(m_trace.waitFor(noRoomLine(1)));

    Connection newer = connect();
    handOver(newer, 2);
    ASSERT_TRUE(test::sendBytes(newer.peer, frame({3}) + frame({4})));
    ASSERT_TRUE(m_trace.waitFor(noRoomLine(2)));
    EXPECT_EQ(m_target.outcomes(), (std::vector<Outcome>{message(1, {1}), message(2, {3})}));

    auto closing = std::async(std::launch::async, [this] { m_thread.Close(); });
    ASSERT_TRUE(test::isReadyWithinBound(closing));
    EXPECT_TRUE(m_trace.has("Read thread exit\n"));
}

TEST_F(ReadThreadTest, aStartServesNoSocketHandedOverBeforeIt) {
    Connection before = connect();
    EXPECT_FALSE(m_thread.SetSocket(before.socket->handle(), 1, &m_target));
    ASSERT_TRUE(m_thread.Start());
    ASSERT_TRUE(m_trace.waitFor("Read thread: Wait for new socket...\n"));

    // A socket handed over to a thread that was then closed is not taken up by
    // the next start either.
    Connection during = connect();
    handOver(during, 2);
    m_thread.Close();
    ASSERT_TRUE(test::sendBytes(before.peer, frame({1})));
    ASSERT_TRUE(test::sendBytes(during.peer, frame({2})));
    ASSERT_TRUE(m_thread.Start());
    ASSERT_TRUE(m_trace.waitFor("Read thread: Wait for new socket...\n", 2));

    Connection after = connect();
    handOver(after, 3);
    ASSERT_TRUE(test::sendBytes(after.peer, frame({3})));
    ASSERT_TRUE(m_target.waitForOutcomes(1));
    EXPECT_EQ(m_target.outcomes(), std::vector<Outcome>{message(3, {3})});
}

TEST_F(ReadThreadTest, startAndCloseTraceTheirStepsAndCloseEndsAWaitingThread) {
    ASSERT_TRUE(m_thread.Start());
    ASSERT_TRUE(m_trace.waitFor("Read thread: Wait for new socket...\n"));
    auto closing = std::async(std::launch::async, [this] { m_thread.Close(); });
    ASSERT_TRUE(test::isReadyWithinBound(closing));

    const std::vector<std::string> lines = m_trace.lines();
    auto position = [&](const char* line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    for (const char* line :
         {"Create read thread...\n", "Wait for read thread to start...\n", "Read thread enter\n",
          "Read thread started!\n", "ReadThread close...\n", "Read thread exit\n",
          "ReadThread close OK.\n"})
        EXPECT_LT(position(line), static_cast<long>(lines.size())) << line;
    EXPECT_LT(position("Wait for read thread to start...\n"), position("Read thread started!\n"));
    EXPECT_LT(position("ReadThread close...\n"), position("Read thread exit\n"));
    EXPECT_LT(position("Read thread exit\n"), position("ReadThread close OK.\n"));
}

// The thread sleeps until data comes: on an idle socket it makes no pass at
// all, however long it waits. A close or a newer socket still wakes it at
// once, without any byte on the socket it reads.
TEST_F(ReadThreadTest, aThreadOnAnIdleSocketSleepsUntilANewerSocketOrACloseWakesIt) {
    ASSERT_TRUE(m_thread.Start());
    Connection idle = connect();
    handOver(idle, 1);
    ASSERT_TRUE(m_trace.waitFor(newSocketLine(0, idle.socket->handle(), 0, 1)));

    // One pass may follow the hand-over's line: the wake-up the hand-over
    // itself gave, when the thread took the socket before that came. Any
    // pass beyond it is the thread waking for nothing.
    const std::uint64_t adopted = m_thread.passes();
    EXPECT_FALSE(test::holdsWithin(std::chrono::milliseconds(500),
                                   [&] { return m_thread.passes() > adopted + 1; }))
        << m_thread.passes() - adopted << " passes over an idle half second";

    Connection newer = connect();
    handOver(newer, 2);
    ASSERT_TRUE(
        m_trace.waitFor(newSocketLine(idle.socket->handle(), newer.socket->handle(), 1, 2)));

    auto closing = std::async(std::launch::async, [this] { m_thread.Close(); });
    ASSERT_TRUE(test::isReadyWithinBound(closing));
    EXPECT_TRUE(m_trace.has("Read thread exit\n"));
    EXPECT_TRUE(m_target.outcomes().empty());
}

TEST_F(ReadThreadTest, aCloseWithoutAStartReturnsAtOnce) {
    auto closing = std::async(std::launch::async, [this] { m_thread.Close(); });
    EXPECT_TRUE(test::isReadyWithinBound(closing));
}

TEST_F(ReadThreadTest, aFaultInTheLoopIsReportedAndEndsTheThreadUntilTheNextStart) {
    auto boxes = std::make_shared<win32::MessageBoxRecorder>();
    auto previous = win32::setMessageBoxPresenter(boxes);
    ASSERT_TRUE(m_thread.Start());
    Connection connection = connect();
    handOver(connection, 7);
    m_target.setThrowOnMessage(true);
    ASSERT_TRUE(test::sendBytes(connection.peer, frame({1})));
    ASSERT_TRUE(m_trace.waitFor("Read thread generated an exception!\n"));
    auto closing = std::async(std::launch::async, [this] { m_thread.Close(); });
    ASSERT_TRUE(test::isReadyWithinBound(closing));
    win32::setMessageBoxPresenter(previous);
    ASSERT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(boxes->requests()[0].text, "Read thread generated an exception!");

    m_target.setThrowOnMessage(false);
    ASSERT_TRUE(m_thread.Start());
    Connection next = connect();
    handOver(next, 8);
    ASSERT_TRUE(test::sendBytes(next.peer, frame({2})));
    ASSERT_TRUE(m_target.waitForOutcomes(2));
    EXPECT_EQ(m_target.outcomes().back(), message(8, {2}));
}

} // namespace
} // namespace linkctl
