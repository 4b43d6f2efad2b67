/*
 * Checks how the message target turns the outcomes of a connection into entries on the dispatch
 * queue, or into the result of a waiting Connect. A test gives the target a context and a mode
 * with Set, calls one of its On functions, and then looks at the queue, the connect event with its
 * result, and the trace. Outcomes for a context other than the current one must leave no mark but
 * a trace line. In legacy mode the target also holds pointers to the event and the result of the
 * waiting Connect, until the first decisive outcome releases it. Target and queue are single
 * instances shared by the whole process, so the fixture empties and resets them around each test.
 */
#include "linkctl/transport/DispatchMsgTarget.h"

#include "linkctl/message/CMsg2.h"
#include "linkctl/transport/DispatchQueue.h"
#include "platform/win32/Event.h"
#include "tests/linkctl/transport/MessageFrames.h"
#include "tests/linkctl/transport/TraceRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linkctl {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;
using test::operator+;

// Names the target's entry points as values, so that tables of cases can choose one; call() maps
// each to its function.
enum class Operation { ConnectFailed, ConnectSucceeded, Message, ReadError, WriteError, DataError };

Bytes validPayload(std::int32_t id = 0) {
    return test::encoded(*test::messageWithId(id));
}

// A message with the id -1 and a Result field. In legacy mode a result of 1 means that the waiting
// Connect succeeded, and 0 that it was refused.
Bytes loginReply(std::int32_t result) {
    auto reply = test::messageWithId(-1);
    reply->SetInt(MsgFieldTag::Result, result);
    return test::encoded(*reply);
}

// What an error message on the dispatch queue says: its code and text, or
// nothing for another message.
struct Queued {
    std::int32_t id;
    // Set only for messages with the id 22, the transport errors. For other messages it stays
    // empty and text is an empty string.
    std::optional<std::int32_t> code;
    std::string text;
    // Lets whole lists of entries be compared with EXPECT_EQ.
    bool operator==(const Queued&) const = default;
};

Queued errorMessage(TransportErrorCode code) {
    return {22, static_cast<std::int32_t>(code), transportErrorText(code)};
}

// Drives the process's message target by hand, as the write and read threads
// do, and reads what it queues from the process's dispatch queue.
class DispatchMsgTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An earlier test may have left messages behind. Draining closes the queue, so Open has to
        // follow, and the trace is taken last to discard the lines these steps wrote.
        drain();
        m_queue.Open();
        m_trace.take();
    }
    void TearDown() override {
        // The target outlives the fixture and may still hold pointers to m_connectEvent and
        // m_result. Clear makes it let go of them before they are destroyed.
        m_target.Clear();
        drain();
    }

    // Gives the target's own result where there is one. The three error functions return nothing,
    // so they count as true, and a check of the result says nothing about them.
    bool call(Operation operation, DWORD context, const Bytes& payload = validPayload()) {
        switch (operation) {
        case Operation::ConnectFailed:
            return m_target.OnConnectFailed(context);
        case Operation::ConnectSucceeded:
            return m_target.OnConnectSucceeded(context);
        case Operation::Message:
            return m_target.OnMessage(payload.data(), static_cast<DWORD>(payload.size()), context);
        case Operation::ReadError:
            m_target.OnReadError(context);
            return true;
        case Operation::WriteError:
            m_target.OnWriteError(context);
            return true;
        case Operation::DataError:
            m_target.OnDataError(context);
            return true;
        }
        return false;
    }

    // The target keeps both addresses until it is cleared or set again, and reports the outcome of
    // the Connect through them.
    void setLegacy(DWORD context) { m_target.Set(context, true, &m_connectEvent, &m_result); }

    // Everything queued so far; the queue stays open.
    std::vector<Queued> queued() {
        std::vector<Queued> found;
        // A closed queue still hands out what it holds and then gives null, which ends the loop.
        // Closing also writes to the trace, so tests that compare the whole trace take it before
        // they call this.
        m_queue.Close();
        while (std::unique_ptr<CMsg2> message = m_queue.Read()) {
            Queued entry{message->GetId(), std::nullopt, ""};
            if (message->GetId() == 22) {
                // A report of a connection's own also names that connection,
                // for the control alone: the desk's event takes the first three.
                const bool namesItsConnection = message->GetFieldCount() == 4;
                EXPECT_EQ(message->GetFieldCount(), namesItsConnection ? 4 : 3);
                if (namesItsConnection) {
                    EXPECT_EQ(message->GetField(3)->tag, tagValue(MsgFieldTag::Connection));
                    EXPECT_NE(message->GetInt(MsgFieldTag::Connection), 0);
                }
                EXPECT_EQ(message->GetField(0)->tag, tagValue(MsgFieldTag::Session));
                EXPECT_EQ(message->GetInt(MsgFieldTag::Session), 0);
                EXPECT_EQ(message->GetField(1)->tag, tagValue(MsgFieldTag::ErrorNumber));
                entry.code = message->GetInt(MsgFieldTag::ErrorNumber);
                EXPECT_EQ(message->GetField(2)->tag, tagValue(MsgFieldTag::ErrorText));
                entry.text = message->GetString(MsgFieldTag::ErrorText);
            }
            // Messages that are not errors are listed too, by their id alone, so an unexpected one
            // makes the comparison fail.
            found.push_back(entry);
        }
        m_queue.Open();
        return found;
    }

    // Leaves the queue closed: a test that needs it open again must call Open itself.
    void drain() {
        m_queue.Close();
        while (m_queue.Read()) {
        }
    }

    test::TraceRecorder m_trace;
    // References to the process's instances, not copies: a test acts on the same queue that the
    // target writes to.
    DispatchMsgTarget& m_target = DispatchMsgTarget::Instance();
    DispatchQueue& m_queue = DispatchQueue::Instance();
    // Manual reset keeps the event set until a test resets it, so looking at it does not use it
    // up.
    win32::Event m_connectEvent{win32::Event::Reset::Manual, win32::Event::InitialState::Clear};
    // Starts as true, so that a failed Connect shows as a change to false.
    bool m_result = true;
};

struct IgnoredCase {
    Operation operation;
    // The words with which the target's trace names this outcome.
    const char* what;
};

const IgnoredCase ignoredCases[] = {
    {Operation::ConnectFailed, "Connect failed"},  {Operation::ConnectSucceeded, "Connect success"},
    {Operation::Message, "Message received"},      {Operation::ReadError, "Socket error"},
    {Operation::WriteError, "Socket write error"}, {Operation::DataError, "Data parse error"},
};

// Each outcome is tried twice: for context 5 while 6 is current, and for 6 after Clear, when the
// current context reads as 0.
TEST_F(DispatchMsgTargetTest, outcomesOfAnotherContextAreTracedAndDropped) {
    for (const IgnoredCase& ignored : ignoredCases) {
        SCOPED_TRACE(ignored.what);
        setLegacy(6);
        m_trace.take();
        // A dropped outcome still returns true: a late message of an earlier connection is not an
        // error for its caller.
        EXPECT_TRUE(call(ignored.operation, 5));
        m_target.Clear();
        EXPECT_TRUE(call(ignored.operation, 6));

        EXPECT_EQ(m_trace.take(), (Lines{std::string("DMT: ") + ignored.what +
                                             " in context 5, current context is 6. Ignored.\n",
                                         "DMT: Clear\n",
                                         std::string("DMT: ") + ignored.what +
                                             " in context 6, current context is 0. Ignored.\n"}));
        EXPECT_TRUE(queued().empty());
        // The legacy mode was set with this event, yet a stranger's outcome must not release the
        // Connect that waits for context 6.
        EXPECT_FALSE(m_connectEvent.isSet());
    }
}

struct CurrentCase {
    const char* name;
    bool legacy;
    Operation operation;
    std::vector<Queued> queued;
    bool releases; // the waiting Connect, with the result false
};

// In async mode each outcome, success included, becomes one queued report. In legacy mode a failed
// connect only releases the caller, and a successful one does nothing yet, since the first message
// decides. The three later errors do both: they release the caller with false and are queued.
const CurrentCase currentCases[] = {
    {"asyncConnectFailed",
     false,
     Operation::ConnectFailed,
     {errorMessage(TransportErrorCode::ConnectFailed)},
     false},
    {"asyncConnectSucceeded",
     false,
     Operation::ConnectSucceeded,
     {errorMessage(TransportErrorCode::ConnectSucceeded)},
     false},
    {"asyncReadError",
     false,
     Operation::ReadError,
     {errorMessage(TransportErrorCode::ReadFailed)},
     false},
    {"asyncWriteError",
     false,
     Operation::WriteError,
     {errorMessage(TransportErrorCode::WriteFailed)},
     false},
    {"asyncDataError",
     false,
     Operation::DataError,
     {errorMessage(TransportErrorCode::DataParseError)},
     false},
    {"legacyConnectFailed", true, Operation::ConnectFailed, {}, true},
    {"legacyConnectSucceeded", true, Operation::ConnectSucceeded, {}, false},
    {"legacyReadError",
     true,
     Operation::ReadError,
     {errorMessage(TransportErrorCode::ReadFailed)},
     true},
    {"legacyWriteError",
     true,
     Operation::WriteError,
     {errorMessage(TransportErrorCode::WriteFailed)},
     true},
    {"legacyDataError",
     true,
     Operation::DataError,
     {errorMessage(TransportErrorCode::DataParseError)},
     true},
};

class DispatchMsgTargetCurrentTest : public DispatchMsgTargetTest,
                                     public ::testing::WithParamInterface<CurrentCase> {};

TEST_P(DispatchMsgTargetCurrentTest, becomesTheTransportErrorOrConnectOutcome) {
    const CurrentCase& current = GetParam();
    // The async cases pass the event and the result as well, which shows that the target leaves
    // them alone in that mode.
    m_target.Set(3, current.legacy, &m_connectEvent, &m_result);
    EXPECT_TRUE(call(current.operation, 3));
    EXPECT_EQ(queued(), current.queued);
    EXPECT_EQ(m_connectEvent.isSet(), current.releases);
    // The result starts as true and is turned to false only by a release, so it must be the
    // opposite of releases.
    EXPECT_EQ(m_result, !current.releases);
    for (const Queued& error : current.queued) {
        // The code can be read without a check, because the queued entries in this table all come
        // from errorMessage.
        EXPECT_TRUE(m_trace.has("DMT: SendError(session=0,id=" + std::to_string(*error.code) +
                                ",msg='" + error.text + "')\n"));
    }
    if (current.releases) {
        EXPECT_TRUE(m_trace.has("DMT: Connect result=failed (legacy mode).\n"));
        EXPECT_TRUE(m_trace.has("DMT: Release connect lock (legacy mode).\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, DispatchMsgTargetCurrentTest, ::testing::ValuesIn(currentCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LegacyFirstMessage {
    const char* name;
    Bytes payload;
    bool result;
    std::vector<Queued> queued;
};

TEST_F(DispatchMsgTargetTest, inLegacyModeTheFirstMessageDecidesTheWaitingConnect) {
    const LegacyFirstMessage cases[] = {
        {"acceptedReply", loginReply(1), true, {}},
        {"refusedReply", loginReply(0), false, {}},
        {"showListInstead", validPayload(0), false, {{0, std::nullopt, ""}}},
    };
    for (const LegacyFirstMessage& first : cases) {
        SCOPED_TRACE(first.name);
        m_connectEvent.reset();
        // Set to the opposite of what is expected, so the check below passes only if the target
        // really wrote the result.
        m_result = !first.result;
        setLegacy(4);
        m_trace.take();
        EXPECT_TRUE(call(Operation::Message, 4, first.payload));
        EXPECT_TRUE(m_connectEvent.isSet());
        EXPECT_EQ(m_result, first.result);
        // The login reply is used up by the waiting Connect and not queued. A different message
        // fails the Connect but is still passed on, so it is not lost.
        EXPECT_EQ(queued(), first.queued);
        EXPECT_TRUE(m_trace.has(std::string("DMT: Connect result=") +
                                (first.result ? "OK" : "failed") + " (legacy mode).\n"));

        // Once released, replies and errors are dispatched as usual.
        m_connectEvent.reset();
        m_result = !first.result;
        // The same kind of reply that was used up before the release is now an ordinary message
        // and turns up in the queue with the id -1.
        EXPECT_TRUE(call(Operation::Message, 4, loginReply(1)));
        call(Operation::ReadError, 4);
        EXPECT_FALSE(m_connectEvent.isSet());
        // Set to the opposite again after the release: still unchanged, it shows that the target
        // no longer writes through the pointer.
        EXPECT_EQ(m_result, !first.result);
        EXPECT_EQ(queued(), (std::vector<Queued>{{-1, std::nullopt, ""},
                                                 errorMessage(TransportErrorCode::ReadFailed)}));
    }
}

TEST_F(DispatchMsgTargetTest, aPayloadThatIsNotExactlyOneMessageIsRefused) {
    // A valid message with two bytes left over, no bytes at all, and five bytes that do not form a
    // message. The first shows that being able to read a message from the front is not enough.
    const Bytes cases[] = {validPayload(3) + Bytes{0, 0}, Bytes{}, Bytes{0, 0, 0, 1, 0}};
    m_target.Set(2, false, nullptr, nullptr);
    for (const Bytes& payload : cases) {
        SCOPED_TRACE(payload.size());
        // The false tells the caller that the payload was refused, and the queued error tells the
        // reader of the queue.
        EXPECT_FALSE(call(Operation::Message, 2, payload));
        EXPECT_EQ(queued(),
                  std::vector<Queued>{errorMessage(TransportErrorCode::UnparsableMessage)});
    }
}

TEST_F(DispatchMsgTargetTest, aMessageIsQueuedWholeWhileTheQueueIsOpenAndRefusedOnceClosed) {
    m_target.Set(2, false, nullptr, nullptr);
    auto show = test::messageWithId(1);
    show->SetString(MsgFieldTag::Show, "Morning");
    show->SetInt(MsgFieldTag::Active, 1);
    const Bytes payload = test::encoded(*show);
    EXPECT_TRUE(call(Operation::Message, 2, payload));
    // Closing stops further writes but keeps the message already queued, so the Read that follows
    // still gets it.
    m_queue.Close();
    std::unique_ptr<CMsg2> received = m_queue.Read();
    ASSERT_TRUE(received);
    // Encoding the received message again and comparing the bytes covers its id and its fields in
    // one check.
    EXPECT_EQ(test::encoded(*received), payload);
    EXPECT_EQ(m_trace.take(), (Lines{"DMT: Set(context=2,async mode)\n",
                                     "DMT: Write queue message OK\n", "DQ: Close\n"}));

    // With the queue closed the message cannot be delivered, and the caller learns it from the
    // false. The trace has no SendError line, so no error report is attempted either.
    EXPECT_FALSE(call(Operation::Message, 2, payload));
    EXPECT_EQ(m_trace.take(), (Lines{"DQ: Write failed!\n", "DMT: Write queue message failed\n"}));
}

// The read thread stops reading once the desk's queue is full; what the
// control reports itself, and the frame the read thread already has, still go
// in: an error report lost there would leave the desk believing the link up.
TEST_F(DispatchMsgTargetTest, aFullQueueStillTakesTheControlsOwnReportsAndSaysItHasNoRoom) {
    m_target.Set(3, false, nullptr, nullptr);
    win32::WaitableObject* const room = m_target.roomForMessages();
    ASSERT_NE(room, nullptr);
    // Filled through the queue itself and not through the target, up to exactly the limit at which
    // it stops announcing room.
    for (std::uint32_t i = 0; i < DispatchQueue::MaxQueuedMessages; ++i)
        ASSERT_TRUE(m_queue.Write(test::messageWithId(1)));
    // A wait of 0 only looks at the state. The limit is a signal to the read thread and not a hard
    // stop: the writes below go in all the same.
    EXPECT_EQ(room->wait(0), win32::WaitResult::TimedOut);

    EXPECT_TRUE(call(Operation::Message, 3));
    for (Operation error : {Operation::ReadError, Operation::WriteError, Operation::DataError})
        call(error, 3);
    const std::vector<Queued> all = queued();
    // The limit plus one message and three errors. The errors must also be the last entries, in
    // the order in which they were reported.
    ASSERT_EQ(all.size(), DispatchQueue::MaxQueuedMessages + 4);
    EXPECT_EQ(std::vector<Queued>(all.end() - 3, all.end()),
              (std::vector<Queued>{errorMessage(TransportErrorCode::ReadFailed),
                                   errorMessage(TransportErrorCode::WriteFailed),
                                   errorMessage(TransportErrorCode::DataParseError)}));
    // queued() has emptied the queue, so there is room again and the read thread could go on.
    EXPECT_EQ(room->wait(0), win32::WaitResult::Signaled);
}

TEST_F(DispatchMsgTargetTest, setAndClearTraceTheMode) {
    m_target.Set(5, true, &m_connectEvent, &m_result);
    // A second Set needs no Clear in between: it replaces the context and the mode of the first.
    m_target.Set(6, false, nullptr, nullptr);
    m_target.Clear();
    EXPECT_EQ(m_trace.take(), (Lines{"DMT: Set(context=5,legacy mode)\n",
                                     "DMT: Set(context=6,async mode)\n", "DMT: Clear\n"}));
    // After Clear no Connect is waiting, so there is nothing to release and the answer is false,
    // even though true was passed as the outcome.
    EXPECT_FALSE(m_target.ReleaseConnectLock(true));
}

} // namespace
} // namespace linkctl
