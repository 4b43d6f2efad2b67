// The whole road of a connection's outcomes: client, write thread, read thread
// and the process's message target, to the dispatch queue, against a loopback
// server; the test stands in for the control's Connect and its dispatch thread.

#include "linkctl/client/CScoraClient.h"
#include "linkctl/transport/DispatchMsgTarget.h"
#include "linkctl/transport/DispatchQueue.h"
#include "linkctl/transport/ReadThread.h"
#include "platform/win32/Event.h"
#include "tests/linkctl/client/ClientTestSupport.h"
#include "tests/linkctl/transport/MessageFrames.h"
#include "tests/linkctl/transport/TraceRecorder.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linkctl {
namespace {

using test::Descriptor;
using test::operator+;
using Bytes = std::vector<std::uint8_t>;

// A dispatched message as the test compares it: its id, and for the control's
// own errors its code.
struct Dispatched {
    std::int32_t id;
    // Stays 0 for messages of the server, whose content is not compared.
    std::int32_t code = 0;
    bool operator==(const Dispatched&) const = default;
};

// 22 is the id under which the control's own errors are dispatched; the dispatcher thread reads an
// error number for this id alone.
Dispatched error(TransportErrorCode code) {
    return {22, static_cast<std::int32_t>(code)};
}
Dispatched server(std::int32_t id) {
    return {id};
}

// Lets the test framework print readable values when two lists differ.
std::ostream& operator<<(std::ostream& out, const Dispatched& message) {
    return out << "{" << message.id << "," << message.code << "}";
}

// The reply to a login has the id -1; the cases below use result 1 for accepted and 0 for refused.
std::unique_ptr<CMsg2> loginReply(std::int32_t result) {
    auto reply = test::messageWithId(-1);
    reply->SetInt(MsgFieldTag::Result, result);
    return reply;
}

class ConnectionOutcomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the whole process and may hold messages of an earlier test. It is
        // closed before draining because Read on an open queue waits for more, and the loop would
        // not end.
        m_queue.Close();
        while (m_queue.Read()) {
        }
        m_queue.Open();
        m_dispatcher = std::thread([this] {
            // Read gives null once the queue is closed and empty, which ends the thread. The lock
            // is taken only after Read returns, so a test can look at the list while the thread
            // waits.
            while (std::unique_ptr<CMsg2> message = m_queue.Read()) {
                std::lock_guard guard(m_lock);
                m_dispatched.push_back(
                    {message->GetId(),
                     message->GetId() == 22 ? message->GetInt(MsgFieldTag::ErrorNumber) : 0});
                m_changed.notify_all();
            }
        });
        // If this fails, the framework still calls TearDown, which joins the thread started above.
        ASSERT_TRUE(ReadThread::Instance().Start());
    }
    // Ends the senders before the receiver. The target was given pointers to the fixture's event
    // and result, so it is cleared first; then client, write threads and read thread stop, and
    // nothing more is queued. Only closing the queue lets the dispatcher leave its loop, so the
    // join comes last. A thread left unjoined would end the whole program.
    void TearDown() override {
        m_target.Clear();
        m_client.Disconnect();
        EXPECT_TRUE(test::writeThreadsEndWithinBound());
        ReadThread::Instance().Close();
        m_queue.Close();
        m_dispatcher.join();
    }

    // As the control's Connect: a new context for the target, then the client.
    void connect(DWORD context, bool legacy, const std::string& address) {
        // The event stays set after an earlier outcome, so without the reset connectReleased would
        // return at once on a second connect.
        m_connectEvent.reset();
        m_result = false;
        // Set before the client connects, because the write thread may report an outcome before
        // Connect returns.
        m_target.Set(context, legacy, &m_connectEvent, &m_result);
        ASSERT_TRUE(m_client.Connect(address.c_str(), "ann", "pw", context, &m_target));
    }

    // Waits for at least this many and gives false when the bound runs out. Surplus messages pass
    // here, which is why the tests then compare the whole list.
    bool waitForDispatched(std::size_t count) {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, test::WaitBound,
                                  [&] { return m_dispatched.size() >= count; });
    }
    // Returns a copy made under the lock, since the dispatcher may append at any time.
    std::vector<Dispatched> dispatched() {
        std::lock_guard guard(m_lock);
        return m_dispatched;
    }
    bool connectReleased() {
        return m_connectEvent.wait(static_cast<DWORD>(
                   std::chrono::duration_cast<std::chrono::milliseconds>(test::WaitBound)
                       .count())) == win32::WaitResult::Signaled;
    }

    test::TraceRecorder m_trace;
    test::LoopbackServer m_server;
    CScoraClient m_client;
    DispatchMsgTarget& m_target = DispatchMsgTarget::Instance();
    DispatchQueue& m_queue = DispatchQueue::Instance();
    // With manual reset, a wait does not use up the signal.
    win32::Event m_connectEvent{win32::Event::Reset::Manual, win32::Event::InitialState::Clear};
    // Filled in through the pointer given to the target; read it only after connectReleased has
    // returned true.
    bool m_result = false;

private:
    std::thread m_dispatcher;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Dispatched> m_dispatched;
};

// The success is queued as an error message with id 22 and comes ahead of the server's messages,
// which keep the order in which they were sent.
TEST_F(ConnectionOutcomeTest, asyncSuccessComesFirstThenTheServersMessages) {
    connect(1, false, m_server.text());
    Descriptor peer = m_server.accept();
    ASSERT_TRUE(test::receiveMessage(peer));
    ASSERT_TRUE(test::sendMessage(peer, *test::messageWithId(0)));
    ASSERT_TRUE(test::sendMessage(peer, *test::messageWithId(5)));
    ASSERT_TRUE(waitForDispatched(3));
    EXPECT_EQ(dispatched(), (std::vector<Dispatched>{error(TransportErrorCode::ConnectSucceeded),
                                                     server(0), server(5)}));
}

TEST_F(ConnectionOutcomeTest, asyncConnectFailureIsReported) {
    connect(1, false, test::refusingAddress());
    ASSERT_TRUE(waitForDispatched(1));
    EXPECT_EQ(dispatched(), std::vector<Dispatched>{error(TransportErrorCode::ConnectFailed)});
}

struct LegacyCase {
    const char* name;
    // What the server does once it has read the login; null: the connect fails.
    std::function<void(Descriptor&)> answer;
    // What the waiting Connect must be told.
    bool result;
    // What must reach the queue besides; an outcome used up by the waiting Connect does not appear
    // here.
    std::vector<Dispatched> dispatched;
};

class ConnectionLegacyTest : public ConnectionOutcomeTest,
                             public ::testing::WithParamInterface<LegacyCase> {};

// The first outcome decides the waiting Connect; a marker message sent after it
// shows everything that was dispatched before.
TEST_P(ConnectionLegacyTest, theFirstOutcomeDecidesTheWaitingConnect) {
    const LegacyCase& legacy = GetParam();
    if (!legacy.answer) {
        connect(1, true, test::refusingAddress());
        ASSERT_TRUE(connectReleased());
        EXPECT_FALSE(m_result);
        // No peer exists to send a marker, so the end of the write thread stands for it.
        ASSERT_TRUE(test::writeThreadsEndWithinBound());
        EXPECT_TRUE(dispatched().empty());
        return;
    }
    connect(1, true, m_server.text());
    Descriptor peer = m_server.accept();
    ASSERT_TRUE(test::receiveMessage(peer));
    legacy.answer(peer);
    ASSERT_TRUE(connectReleased());
    EXPECT_EQ(m_result, legacy.result);

    std::vector<Dispatched> expected = legacy.dispatched;
    // In the serverCloses case the answer has replaced the peer with an empty descriptor, so no
    // marker can be sent and only the read error is awaited.
    if (peer.isValid()) {
        ASSERT_TRUE(test::sendMessage(peer, *test::messageWithId(9)));
        expected.push_back(server(9));
    }
    ASSERT_TRUE(waitForDispatched(expected.size()));
    EXPECT_EQ(dispatched(), expected);
}

// Either login reply is used up by the waiting Connect and not dispatched. Any other first
// message, such as id 0, makes the result false but is passed on to the queue, and so is the read
// error when the server closes. A failed connect leaves the queue empty.
const LegacyCase legacyCases[] = {
    {"acceptedReply", [](Descriptor& peer) { test::sendMessage(peer, *loginReply(1)); }, true, {}},
    {"refusedReply", [](Descriptor& peer) { test::sendMessage(peer, *loginReply(0)); }, false, {}},
    {"showListFirst",
     [](Descriptor& peer) { test::sendMessage(peer, *test::messageWithId(0)); },
     false,
     {server(0)}},
    {"serverCloses",
     [](Descriptor& peer) { peer = Descriptor(); },
     false,
     {error(TransportErrorCode::ReadFailed)}},
    {"connectFails", nullptr, false, {}},
};

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Legacy, ConnectionLegacyTest, ::testing::ValuesIn(legacyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
    const char* name;
    // Raw bytes sent right after the login has been read, so the fault is the first thing the
    // client receives.
    Bytes sent;
    std::vector<Dispatched> errors;
};

class ConnectionFaultTest : public ConnectionOutcomeTest,
                            public ::testing::WithParamInterface<FaultCase> {};

// Each fault of the stream gives its errors, and nothing of that connection is
// read afterwards: the next connection's messages are the next dispatched.
TEST_P(ConnectionFaultTest, givesItsTransportErrorsAndEndsTheReading) {
    const FaultCase& fault = GetParam();
    connect(1, false, m_server.text());
    Descriptor peer = m_server.accept();
    ASSERT_TRUE(test::receiveMessage(peer));
    ASSERT_TRUE(test::sendBytes(peer, fault.sent));
    // The 1 is the success that precedes the fault's errors.
    ASSERT_TRUE(waitForDispatched(1 + fault.errors.size()));
    // A well-formed message behind the fault. The socket still takes it, but its id 7 must not
    // turn up in the list below.
    ASSERT_TRUE(test::sendMessage(peer, *test::messageWithId(7)));

    connect(2, false, m_server.text());
    Descriptor next = m_server.accept();
    ASSERT_TRUE(test::receiveMessage(next));
    ASSERT_TRUE(test::sendMessage(next, *test::messageWithId(8)));

    // Both connections report their success; between them stand the fault's errors alone, and
    // message 8 shows that reading works again.
    std::vector<Dispatched> expected{error(TransportErrorCode::ConnectSucceeded)};
    expected.insert(expected.end(), fault.errors.begin(), fault.errors.end());
    expected.push_back(error(TransportErrorCode::ConnectSucceeded));
    expected.push_back(server(8));
    ASSERT_TRUE(waitForDispatched(expected.size()));
    EXPECT_EQ(dispatched(), expected);
}

// A frame that is sound but holds a bad message gives two errors, the unparsable message and then
// the parse error. A bad header gives only the second. The length 8193 comes with its matching
// check word, so the length alone is at fault; the other header has an acceptable length and one
// flipped bit in the check word.
const FaultCase faultCases[] = {
    {"trailingBytes",
     test::frame(test::encoded(*test::messageWithId(3)) + Bytes{0, 0}),
     {error(TransportErrorCode::UnparsableMessage), error(TransportErrorCode::DataParseError)}},
    {"emptyPayload",
     test::frame({}),
     {error(TransportErrorCode::UnparsableMessage), error(TransportErrorCode::DataParseError)}},
    {"lengthAboveLimit",
     test::frameHeader(8193, frameCheckWord(8193)),
     {error(TransportErrorCode::DataParseError)}},
    {"wrongCheckWord",
     test::frameHeader(6, frameCheckWord(6) ^ 0x100),
     {error(TransportErrorCode::DataParseError)}},
};

INSTANTIATE_TEST_SUITE_P(Faults, ConnectionFaultTest, ::testing::ValuesIn(faultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionOutcomeTest, aDeadPeerGivesAReadErrorAndThenAWriteErrorPerRequest) {
    connect(1, false, m_server.text());
    Descriptor peer = m_server.accept();
    ASSERT_TRUE(test::receiveMessage(peer));
    peer.abort();
    // Waits for the read error before posting, so that the writes meet a connection already reset
    // and the order of the four messages is fixed.
    ASSERT_TRUE(waitForDispatched(2));
    ASSERT_TRUE(m_client.PostRecordButton(0));
    ASSERT_TRUE(m_client.PostNextButton(0));
    ASSERT_TRUE(waitForDispatched(4));
    EXPECT_EQ(dispatched(), (std::vector<Dispatched>{error(TransportErrorCode::ConnectSucceeded),
                                                     error(TransportErrorCode::ReadFailed),
                                                     error(TransportErrorCode::WriteFailed),
                                                     error(TransportErrorCode::WriteFailed)}));
}

TEST_F(ConnectionOutcomeTest, whatAReplacedConnectionStillSendsIsNotDispatched) {
    connect(1, false, m_server.text());
    Descriptor old = m_server.accept();
    ASSERT_TRUE(test::receiveMessage(old));
    // The first success must be queued before the second connect replaces the context, or it could
    // be dropped as outdated.
    ASSERT_TRUE(waitForDispatched(1));

    test::LoopbackServer other;
    connect(2, false, other.text());
    Descriptor current = other.accept();
    ASSERT_TRUE(test::receiveMessage(current));
    // The result is not checked, because the client may already have closed this connection.
    test::sendMessage(old, *test::messageWithId(7));
    old = Descriptor();
    // Sent after the old connection's message and its end. Exactly two successes and this message
    // may be in the list.
    ASSERT_TRUE(test::sendMessage(current, *test::messageWithId(8)));
    ASSERT_TRUE(waitForDispatched(3));
    EXPECT_EQ(dispatched(),
              (std::vector<Dispatched>{error(TransportErrorCode::ConnectSucceeded),
                                       error(TransportErrorCode::ConnectSucceeded), server(8)}));
}

// As the control's Disconnect: the target first, then the client. The read
// error that the closed socket causes is dropped, and the read thread waits.
TEST_F(ConnectionOutcomeTest, afterDisconnectTheClosedSocketsReadErrorIsIgnored) {
    connect(1, false, m_server.text());
    Descriptor peer = m_server.accept();
    ASSERT_TRUE(test::receiveMessage(peer));
    ASSERT_TRUE(waitForDispatched(1));
    // Sets the current context to 0, so the read error of context 1 no longer matches and is
    // dropped.
    m_target.Clear();
    m_client.Disconnect();
    EXPECT_TRUE(peer.seesEndOfStream());
    ASSERT_TRUE(
        m_trace.waitFor("DMT: Socket error in context 1, current context is 0. Ignored.\n"));
    // The read thread survives the closed socket and is ready for the next connection.
    ASSERT_TRUE(m_trace.waitFor("Read thread: Socket was reset. Wait for new socket.\n"));
    // Only the success from before the Disconnect remains.
    EXPECT_EQ(dispatched().size(), 1u);
}

} // namespace
} // namespace linkctl
