/*
 * Drives a client against loopback servers and checks what arrives on the wire, which outcomes the
 * target gets and what is traced. Connect starts a write thread that sends the login and then the
 * queued requests, while a process-wide read thread reads the replies. To fix the order of events,
 * tests hold the writer at its report of success: the hold is set before Connect, requests are
 * queued, and the gate is opened once the writer is known to wait there. Threads must be ended
 * before the fixture goes.
 */
#include "linkctl/client/CScoraClient.h"

#include "linkctl/transport/ReadThread.h"
#include "tests/linkctl/client/ClientTestSupport.h"
#include "tests/linkctl/transport/MessageFrames.h"
#include "tests/linkctl/transport/RecordingTarget.h"
#include "tests/linkctl/transport/TraceRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace linkctl {
namespace {

using test::Outcome;
using test::OutcomeKind;

// One field as it must arrive: an Int32 or a String (null: length 0).
struct Field {
    const char* tag;
    // Decides the type: with a number the field is an Int32 and text is not looked at.
    std::optional<std::int32_t> number;
    const char* text = nullptr;
};

Field I(const char* tag, std::int32_t value) {
    return {tag, value};
}
Field S(const char* tag, const char* text) {
    return {tag, std::nullopt, text};
}

// One call of the client with the message it must produce. The fields are listed in the order in
// which they must arrive.
struct Request {
    const char* name;
    std::function<bool(CScoraClient&)> post;
    RequestMsgId id;
    std::vector<Field> fields;
};

// The same table serves the refusal test and the wire test. The latter posts and receives by
// walking it twice, so a new row is covered by both without further changes.
const std::vector<Request>& requestTable() {
    // Some rows pin down how arguments are carried. A null password still gives a PASS field, of
    // length 0, true is sent as 1, a key as its character code, and -1 arrives unchanged.
    static const std::vector<Request> table = {
        {"EnumerateShows",
         [](auto& c) { return c.EnumerateShows(); },
         RequestMsgId::EnumerateShows,
         {}},
        {"EnumerateHostsForShow",
         [](auto& c) { return c.EnumerateHostsForShow("Morning"); },
         RequestMsgId::EnumerateHostsForShow,
         {S("SHOW", "Morning")}},
        {"ChangeShow",
         [](auto& c) { return c.ChangeShow(0, "Late", "pw"); },
         RequestMsgId::ChangeShow,
         {I("SSN_", 0), S("SHOW", "Late"), S("PASS", "pw")}},
        {"ConnectToShow",
         [](auto& c) { return c.ConnectToShow(0, "Late", nullptr, "studio1"); },
         RequestMsgId::ConnectToShow,
         {I("SSN_", 0), S("SHOW", "Late"), S("PASS", nullptr), S("HOST", "studio1")}},
        {"EnumerateDirectors",
         [](auto& c) { return c.EnumerateDirectors(0); },
         RequestMsgId::EnumerateDirectors,
         {I("SSN_", 0)}},
        {"AttachToDirector",
         [](auto& c) { return c.AttachToDirector(0, "Desk A"); },
         RequestMsgId::AttachToDirector,
         {I("SSN_", 0), S("DNAM", "Desk A")}},
        {"AttachAsTalent",
         [](auto& c) { return c.AttachAsTalent(0); },
         RequestMsgId::AttachAsTalent,
         {I("SSN_", 0)}},
        {"PostBusyAllButton",
         [](auto& c) { return c.PostBusyAllButton(0); },
         RequestMsgId::PostBusyAllButton,
         {I("SSN_", 0)}},
        {"PostDelayDumpButton",
         [](auto& c) { return c.PostDelayDumpButton(0, true); },
         RequestMsgId::PostDelayDumpButton,
         {I("SSN_", 0), I("DOWN", 1)}},
        {"PostDialKey",
         [](auto& c) { return c.PostDialKey(0, '#'); },
         RequestMsgId::PostDialKey,
         {I("SSN_", 0), I("KEY_", '#')}},
        {"PostDropButton",
         [](auto& c) { return c.PostDropButton(0, 3); },
         RequestMsgId::PostDropButton,
         {I("SSN_", 0), I("COL_", 3)}},
        {"PostHoldButton",
         [](auto& c) { return c.PostHoldButton(0, 2); },
         RequestMsgId::PostHoldButton,
         {I("SSN_", 0), I("COL_", 2)}},
        {"PostLineButton",
         [](auto& c) { return c.PostLineButton(0, 2, 1); },
         RequestMsgId::PostLineButton,
         {I("SSN_", 0), I("LINE", 2), I("COL_", 1)}},
        {"PostMuteButton",
         [](auto& c) { return c.PostMuteButton(0); },
         RequestMsgId::PostMuteButton,
         {I("SSN_", 0)}},
        {"PostNextButton",
         [](auto& c) { return c.PostNextButton(0); },
         RequestMsgId::PostNextButton,
         {I("SSN_", 0)}},
        {"PostRecordButton",
         [](auto& c) { return c.PostRecordButton(0); },
         RequestMsgId::PostRecordButton,
         {I("SSN_", 0)}},
        {"PostSpeakerButton",
         [](auto& c) { return c.PostSpeakerButton(0); },
         RequestMsgId::PostSpeakerButton,
         {I("SSN_", 0)}},
        {"PostText",
         [](auto& c) { return c.PostText(0, 4, 7, "Hi."); },
         RequestMsgId::PostText,
         {I("SSN_", 0), I("TTYP", 4), I("LINE", 7), S("TEXT", "Hi.")}},
        {"PostTransferButton",
         [](auto& c) { return c.PostTransferButton(0); },
         RequestMsgId::PostTransferButton,
         {I("SSN_", 0)}},
        {"PostUpdateAll",
         [](auto& c) { return c.PostUpdateAll(9); },
         RequestMsgId::PostUpdateAll,
         {I("SSN_", 9)}},
        {"EnumerateShowsForHost",
         [](auto& c) { return c.EnumerateShowsForHost("studio1"); },
         RequestMsgId::EnumerateShowsForHost,
         {S("HOST", "studio1")}},
        {"PostMuteRinger",
         [](auto& c) { return c.PostMuteRinger(0, -1); },
         RequestMsgId::PostMuteRinger,
         {I("SSN_", 0), I("ON__", -1)}},
        {"PostAcousticAdapt",
         [](auto& c) { return c.PostAcousticAdapt(0, 0); },
         RequestMsgId::PostAcousticAdapt,
         {I("SSN_", 0), I("ON__", 0)}},
    };
    return table;
}

void expectMessage(CMsg2& message, RequestMsgId id, const std::vector<Field>& fields) {
    EXPECT_EQ(message.GetId(), static_cast<std::int32_t>(id));
    // Stops here on a wrong count, because the loop reads a field for each expected one and would
    // otherwise go past the end. The return leaves only this helper; the calling test goes on.
    ASSERT_EQ(message.GetFieldCount(), fields.size());
    for (std::uint16_t i = 0; i < fields.size(); ++i) {
        const CMsg2Field& field = *message.GetField(i);
        const Field& expected = fields[i];
        SCOPED_TRACE(expected.tag);
        EXPECT_EQ(field.tag, CMsg2::MakeTag(expected.tag));
        if (expected.number) {
            EXPECT_EQ(field.type, CMsg2FieldType::Int32);
            EXPECT_EQ(message.GetInt(field.tag), *expected.number);
        } else if (expected.text) {
            EXPECT_EQ(field.type, CMsg2FieldType::String);
            // The length includes the closing NUL, so "Late" has length 5. An empty text would
            // have 1, which keeps it apart from the null text below.
            EXPECT_EQ(field.length, std::strlen(expected.text) + 1);
            EXPECT_STREQ(message.GetString(field.tag), expected.text);
        } else {
            EXPECT_EQ(field.type, CMsg2FieldType::String);
            EXPECT_EQ(field.length, 0);
        }
    }
}

class CScoraClientTest : public ::testing::Test {
protected:
    // The order matters. A writer held at the gate cannot end, so the gate opens first; Disconnect
    // then lets the writer finish. The wait keeps it from using the target after the fixture is
    // destroyed. The read thread is shared by the whole process and is closed so that the next
    // test starts without it.
    void TearDown() override {
        m_target.openGate();
        m_client.Disconnect();
        EXPECT_TRUE(test::writeThreadsEndWithinBound());
        ReadThread::Instance().Close();
    }

    // The context number comes back with every outcome and in the trace, which tells connections
    // apart.
    bool connect(const test::LoopbackServer& server, DWORD context) {
        return m_client.Connect(server.text().c_str(), "ann", "secret", context, &m_target);
    }

    // Declared first and so destroyed last: the other members can still trace while they are being
    // destroyed.
    test::TraceRecorder m_trace;
    test::RecordingTarget m_target;
    test::LoopbackServer m_server;
    CScoraClient m_client;
};

// Posting without a connection returns false and leaves no trace, and neither does a Disconnect
// that has nothing to close. The login is tried separately because the table does not hold it.
TEST_F(CScoraClientTest, everyRequestIsRefusedWithoutAConnection) {
    EXPECT_FALSE(m_client.PostLogin("ann", "secret"));
    for (const Request& request : requestTable())
        EXPECT_FALSE(request.post(m_client)) << request.name;
    m_client.Disconnect();
    EXPECT_TRUE(m_trace.lines().empty());
}

// The requests are queued while the write thread has not written anything;
// on the wire the login comes first and the requests follow in their order.
TEST_F(CScoraClientTest, theLoginGoesFirstAndQueuedRequestsFollowInOrder) {
    // Must come before the connect; otherwise the writer could send the login before the requests
    // are queued, and the order would not be tested.
    m_target.holdConnectSucceeded(1);
    ASSERT_TRUE(connect(m_server, 1));
    for (const Request& request : requestTable())
        EXPECT_TRUE(request.post(m_client)) << request.name;
    ASSERT_TRUE(m_target.waitUntilHolding());
    m_target.openGate();

    // Accepting this late works because the system completes a connection to a listening socket
    // before accept is called.
    test::Descriptor peer = m_server.accept();
    std::unique_ptr<CMsg2> login = test::receiveMessage(peer);
    ASSERT_TRUE(login);
    expectMessage(*login, RequestMsgId::Login, {S("USER", "ann"), S("PASS", "secret")});
    for (const Request& request : requestTable()) {
        SCOPED_TRACE(request.name);
        std::unique_ptr<CMsg2> received = test::receiveMessage(peer);
        ASSERT_TRUE(received);
        expectMessage(*received, request.id, request.fields);
    }

    const std::string address = m_server.text();
    for (const char* line :
         {"Connect: %s,ann,1)\n", "ScoraClient: Connect: WriteMsg...\n",
          "ScoraClient: Connect: WriteMsg OK\n", "Connect: Create worker thread...\n",
          "Connect: Create worker thread OK.\n"}) {
        // The address has a port that differs from run to run, so it is filled in here.
        std::string expected = line;
        if (const auto at = expected.find("%s"); at != std::string::npos)
            expected.replace(at, 2, address);
        EXPECT_TRUE(m_trace.has(expected)) << expected;
    }
    // Two lines belong to the connection itself, one to the login and one to each request: with 23
    // rows, 26 lines.
    EXPECT_EQ(m_trace.startingWith("WriteThread[").size(), 2u + 1 + requestTable().size());
    // The login's password must not appear in any trace line.
    for (const std::string& line : m_trace.lines())
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(CScoraClientTest, theLineButtonRequestIsTheDocumentedBytes) {
    m_target.holdConnectSucceeded(1);
    ASSERT_TRUE(connect(m_server, 1));
    ASSERT_TRUE(m_client.PostLineButton(0, 2, 1));
    ASSERT_TRUE(m_target.waitUntilHolding());
    m_target.openGate();
    test::Descriptor peer = m_server.accept();
    // The login has to be taken off the stream first, so that the next bytes are those of the
    // request.
    ASSERT_TRUE(test::receiveMessage(peer));
    // Written out instead of encoded through CMsg2, so that a change made to encoder and decoder
    // alike still fails here.
    const std::vector<std::uint8_t> payload = {0x00, 0x00, 0x00, 0x0D, 0x00, 0x03, 0x53, 0x53, 0x4E,
                                               0x5F, 0x01, 0x00, 0x00, 0x00, 0x00, 0x4C, 0x49, 0x4E,
                                               0x45, 0x01, 0x00, 0x00, 0x00, 0x02, 0x43, 0x4F, 0x4C,
                                               0x5F, 0x01, 0x00, 0x00, 0x00, 0x01};
    // The frame puts 8 bytes in front of the 33 of the payload, so 41 are read.
    EXPECT_EQ(peer.receive(8 + payload.size()), test::frame(payload));
}

TEST_F(CScoraClientTest, disconnectDeletesQueuedRequestsUnsent) {
    m_target.holdConnectSucceeded(1);
    ASSERT_TRUE(connect(m_server, 1));
    ASSERT_TRUE(m_client.PostUpdateAll(0));
    ASSERT_TRUE(m_client.PostText(0, 4, 0, "Bye."));
    ASSERT_TRUE(m_target.waitUntilHolding());

    // Empties the recorder, so that the lines checked below come from the two Disconnects alone.
    m_trace.take();
    m_client.Disconnect();
    // The second call finds nothing to close and adds no line; three lines are all that both calls
    // may give.
    m_client.Disconnect();
    const std::vector<std::string> lines = m_trace.take();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Disconnect: Close thread context...\n");
    // The context's address changes between runs, so only the text around it is compared.
    EXPECT_TRUE(lines[1].starts_with("WTCTX[0x") && lines[1].ends_with("]: Close... (1)\n"))
        << lines[1];
    EXPECT_EQ(lines[2], "Disconnect: Release thread context...\n");
    EXPECT_FALSE(m_client.PostUpdateAll(0));

    // The writer is connected but has sent nothing. Once let go it finds its context closed and
    // ends, so the peer sees the end of the stream without even a login.
    m_target.openGate();
    test::Descriptor peer = m_server.accept();
    EXPECT_TRUE(peer.seesEndOfStream());
    // The held writer still keeps the context after Disconnect, so the context is destroyed only
    // as that thread ends. Its last line is complete only after this wait.
    ASSERT_TRUE(test::writeThreadsEndWithinBound());
    const std::vector<std::string> end = m_trace.lines();
    ASSERT_FALSE(end.empty());
    EXPECT_TRUE(end.back().ends_with("]: Destroy done\n")) << end.back();
    for (const std::string& line : end)
        EXPECT_EQ(line.find("Write message"), std::string::npos) << line;
}

TEST_F(CScoraClientTest, aNewConnectEndsTheOldWriterAndStartsWithTheLogin) {
    ASSERT_TRUE(connect(m_server, 1));
    test::Descriptor first = m_server.accept();
    // Reading the login leaves the first stream empty, so that the next thing seen on it can be
    // its end.
    ASSERT_TRUE(test::receiveMessage(first));

    test::LoopbackServer other;
    // Holds only the second connection, which lets the request be queued ahead of the writing; the
    // new login must still overtake it.
    m_target.holdConnectSucceeded(2);
    ASSERT_TRUE(m_client.Connect(other.text().c_str(), "bob", "pw", 2, &m_target));
    ASSERT_TRUE(m_client.EnumerateShows());
    ASSERT_TRUE(m_target.waitUntilHolding());
    m_target.openGate();

    EXPECT_TRUE(first.seesEndOfStream());
    test::Descriptor second = other.accept();
    std::unique_ptr<CMsg2> login = test::receiveMessage(second);
    ASSERT_TRUE(login);
    expectMessage(*login, RequestMsgId::Login, {S("USER", "bob"), S("PASS", "pw")});
    std::unique_ptr<CMsg2> request = test::receiveMessage(second);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetId(), static_cast<std::int32_t>(RequestMsgId::EnumerateShows));
}

// A write thread of a replaced connection that connects late must not take
// the read thread away from the newer connection.
TEST_F(CScoraClientTest, aReplacedConnectionThatConnectsLateDoesNotTakeOverTheReadThread) {
    // The hand-over of a socket can only be watched while the read thread runs.
    ASSERT_TRUE(ReadThread::Instance().Start());
    m_target.holdConnectSucceeded(1);
    ASSERT_TRUE(connect(m_server, 1));
    ASSERT_TRUE(m_target.waitUntilHolding());
    test::Descriptor late = m_server.accept();

    test::LoopbackServer other;
    ASSERT_TRUE(m_client.Connect(other.text().c_str(), "bob", "pw", 2, &m_target));
    test::Descriptor current = other.accept();
    ASSERT_TRUE(test::sendMessage(current, *test::messageWithId(1)));
    // The 2 in the line is the context, not the message's id. Seeing it proves that the newer
    // connection owns the read thread before the late writer is let go.
    ASSERT_TRUE(m_trace.waitFor("Read thread: Received message... (2)\n"));

    m_target.openGate();
    // The late writer closes its socket only after it has decided on the hand-over.
    ASSERT_TRUE(late.seesEndOfStream());
    ASSERT_TRUE(test::sendMessage(current, *test::messageWithId(2)));
    // The first message left the same line, so this waits for its second appearance.
    ASSERT_TRUE(m_trace.waitFor("Read thread: Received message... (2)\n", 2));

    std::vector<Outcome> outcomes = m_target.outcomes();
    // Had the late writer taken over, the end of its socket could have come back as a read error.
    for (const Outcome& outcome : outcomes)
        EXPECT_NE(outcome.kind, OutcomeKind::ReadError) << outcome.context;
}

TEST_F(CScoraClientTest, writeErrorsAreReportedForEveryRequestAndWritingGoesOn) {
    ASSERT_TRUE(ReadThread::Instance().Start());
    ASSERT_TRUE(connect(m_server, 1));
    test::Descriptor peer = m_server.accept();
    ASSERT_TRUE(test::receiveMessage(peer));
    peer.abort();
    // Success and read error make two outcomes. Without this wait the first request could still go
    // into the socket's buffer before the reset is noticed, and no write error would follow.
    ASSERT_TRUE(m_target.waitForOutcomes(2));
    ASSERT_EQ(m_target.outcomes().back(), (Outcome{OutcomeKind::ReadError, 1, {}}));

    for (int line = 0; line < 3; ++line)
        ASSERT_TRUE(m_client.PostLineButton(0, line, 0));
    ASSERT_TRUE(m_target.waitForOutcomes(5));
    const std::vector<Outcome> outcomes = m_target.outcomes();
    // One error for each of the three requests: a failed write ends neither the thread nor the
    // queue.
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_EQ(outcomes[i], (Outcome{OutcomeKind::WriteError, 1, {}}));
    std::size_t failures = 0;
    for (const std::string& line : m_trace.startingWith("WriteThread[")) {
        if (line.ends_with("]: Write to " + m_server.text() + " failed! (1)\n"))
            ++failures;
    }
    EXPECT_EQ(failures, 3u);
}

// A plain Disconnect drops what is queued; the control's Disconnect first lets
// the write thread send it, so the desk's last words reach the other desks.
TEST_F(CScoraClientTest, disconnectAfterSendingPutsTheRequestsQueuedJustBeforeOnTheWire) {
    ASSERT_TRUE(connect(m_server, 1));
    test::Descriptor peer = m_server.accept();
    ASSERT_TRUE(test::receiveMessage(peer));
    ASSERT_TRUE(m_client.PostNextButton(0));
    ASSERT_TRUE(m_client.PostRecordButton(0));
    // Returns with the connection gone, yet both requests can still be read by the peer, in the
    // order of posting.
    m_client.DisconnectAfterSending();
    EXPECT_FALSE(m_client.hasConnection());
    for (RequestMsgId expected : {RequestMsgId::PostNextButton, RequestMsgId::PostRecordButton}) {
        std::unique_ptr<CMsg2> received = test::receiveMessage(peer);
        ASSERT_TRUE(received);
        EXPECT_EQ(received->GetId(), static_cast<std::int32_t>(expected));
    }
}

TEST_F(CScoraClientTest, afterAConnectFailureRequestsWaitInTheOpenContextUntilDisconnect) {
    const std::string address = test::refusingAddress();
    ASSERT_TRUE(m_client.Connect(address.c_str(), "ann", "pw", 4, &m_target));
    ASSERT_TRUE(m_target.waitForOutcomes(1));
    EXPECT_EQ(m_target.outcomes(), (std::vector<Outcome>{{OutcomeKind::ConnectFailed, 4, {}}}));
    // The trace is complete only when the thread has ended, and DisconnectAfterSending below must
    // find no writer to wait for.
    ASSERT_TRUE(test::writeThreadsEndWithinBound());
    const auto failed = m_trace.startingWith("WriteThread[");
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_TRUE(failed[1].ends_with("]: Connect to " + address + " failed! (4)\n")) << failed[1];

    // The post succeeds although nobody will send it: the failed connect leaves the context open,
    // and only Disconnect closes it.
    EXPECT_TRUE(m_client.PostNextButton(0));
    m_trace.take();
    // Nothing will send it: the write thread has ended, so this does not wait.
    m_client.DisconnectAfterSending();
    const std::vector<std::string> lines = m_trace.take();
    // Two lines more than after a Disconnect with a writer still held: here the client lets go of
    // the context last, so its destruction is traced within the call.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[3].ends_with("]: Destroy... (4)\n")) << lines[3];
    EXPECT_TRUE(lines[4].ends_with("]: Destroy done\n")) << lines[4];
}

} // namespace
} // namespace linkctl
