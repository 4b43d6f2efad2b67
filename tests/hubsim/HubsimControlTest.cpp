// The control port: what tests and demonstrators make the server do.

#include "tests/hubsim/HubsimFixture.h"

#include "linkctl/message/BigEndian.h"
#include "linkctl/transport/FrameFormat.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace hubsim::test {
namespace {

using Strings = std::vector<std::string>;

// Sessions are numbered in the order they connect, so alice's desk is s1 and its line comes first.
// The second desk never logs in, which is why its user and show are listed as dashes and its role
// as talent.
TEST_F(HubsimTest, sessionsListsEveryConnectionWithItsState) {
    auto producer = joinedDesk("HOST1", "Morning");
    producer->list(RequestId::AttachToDirector, {{"SSN_", 0}, {"DNAM", std::string("Studio-A")}});
    auto anonymous = desk();
    // A connect can return before the server has taken the connection in, so the count is polled;
    // asking once, right away, might list a single session.
    ASSERT_TRUE(waitForSessionCount(2));
    const ControlAnswer answer = control().command("sessions");
    ASSERT_TRUE(answer.ok);
    EXPECT_EQ(answer.text, "2");
    ASSERT_EQ(answer.lines.size(), 2u);
    // The match stops at the colon because the desk's own port, which follows it, differs from run
    // to run.
    EXPECT_NE(answer.lines[0].find("s1 127.0.0.1:"), std::string::npos) << answer.lines[0];
    EXPECT_NE(answer.lines[0].find("user=alice show=HOST1:Morning attach=station:Studio-A "
                                   "role=producer"),
              std::string::npos)
        << answer.lines[0];
    EXPECT_NE(answer.lines[1].find("user=- show=- attach=none role=talent"), std::string::npos)
        << answer.lines[1];
}

// Follows one attached station through removal and return, as its desk and the director list see
// it.
TEST_F(HubsimTest, aLostStationTellsItsDeskAndLeavesTheList) {
    auto client = joinedDesk("HOST1", "Morning");
    client->list(RequestId::AttachToDirector, {{"SSN_", 0}, {"DNAM", std::string("Studio-A")}});
    run("station-remove HOST1 Morning Studio-A");
    EXPECT_EQ(client->drain(), Strings{"21 T5 L0 'Studio-A'"});
    // With Studio-A gone, Studio-B is the one entry left and so also carries the mark that ends
    // the list.
    EXPECT_EQ(client->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              Strings{"2 'Studio-B' talent free last"});
    EXPECT_EQ(
        client->list(RequestId::AttachToDirector, {{"SSN_", 0}, {"DNAM", std::string("Studio-A")}}),
        Strings{"22 7001 'Director not found'"});
    run("station-add HOST1 Morning Studio-A talent");
    // Studio-A comes back as talent, as the command says, although the example world has it as a
    // producer. It is listed as free: the desk that was attached before the removal does not get
    // it back by itself.
    EXPECT_EQ(client->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              (Strings{"2 'Studio-A' talent free", "2 'Studio-B' talent free last"}));
    EXPECT_FALSE(control().command("station-remove HOST1 Morning Studio-Q").ok);
}

TEST_F(HubsimTest, aStationModeChangeTellsItsDesk) {
    auto client = joinedDesk("HOST1", "Morning");
    client->list(RequestId::AttachToDirector, {{"SSN_", 0}, {"DNAM", std::string("Studio-A")}});
    run("station-mode HOST1 Morning Studio-A talent");
    EXPECT_EQ(client->drain(), Strings{"4 talent"});
    // The desk is attached to Studio-A, so a change at Studio-B must not reach it even though both
    // stations belong to its show.
    run("station-mode HOST1 Morning Studio-B producer"); // no desk on it
    EXPECT_TRUE(client->drain().empty());
}

TEST_F(HubsimTest, aHostThatIsDownIsLeftOutUntilItComesBack) {
    auto member = joinedDesk("HOST1", "Morning");
    run("ring HOST1 Morning 2 555");
    member->drain();
    run("host-down HOST1");
    const Fields morning{{"SHOW", std::string("Morning")}};
    // The list still ends properly: HOST2 also runs Morning and now carries the end mark that it
    // has as second entry once HOST1 is back.
    EXPECT_EQ(member->list(RequestId::EnumerateHostsForShow, morning), Strings{"1 'HOST2' last"});
    // What is left describes HOST2 alone. Morning shows as needing a password because HOST2's
    // Morning has one, and Evening, which exists on HOST1 only, is missing.
    EXPECT_EQ(member->list(RequestId::EnumerateShows),
              (Strings{"0 'Morning' pass active 'HOST2'", "0 'Sports' no_pass active 'HOST2'",
                       "0 'Late' no_pass inactive 'HOST2' last"}));
    EXPECT_FALSE(control().command("ring HOST1 Morning 3").ok);
    // On a running host this press would be answered with "6 on"; here the desk, still a member of
    // the show, hears nothing.
    member->send(RequestId::PostRecordButton, {{"SSN_", 0}});
    EXPECT_TRUE(member->drain().empty());
    // Waits of the desk are still answered.
    EXPECT_EQ(member->list(RequestId::AttachAsTalent, {{"SSN_", 0}}),
              Strings{"22 8 'Attached as talent'"});

    run("host-up HOST1");
    EXPECT_EQ(member->list(RequestId::EnumerateHostsForShow, morning),
              (Strings{"1 'HOST1'", "1 'HOST2' last"}));
    const ControlAnswer lines = control().command("lines HOST1 Morning");
    ASSERT_TRUE(lines.ok);
    EXPECT_EQ(lines.lines.at(2).rfind("L2 Idle", 0), 0u) << lines.lines.at(2);
}

TEST_F(HubsimTest, showActiveDecidesWhatTheProbeAndTheJoinSee) {
    auto client = desk();
    ASSERT_EQ(client->login("alice", "apw"), 1);
    const Fields evening{{"SHOW", std::string("Evening")}};
    // Evening is inactive in the example world, so without this command the probe would find no
    // host and the join below would have nothing to join.
    run("show-active HOST1 Evening 1");
    EXPECT_EQ(client->list(RequestId::EnumerateHostsForShow, evening), Strings{"1 'HOST1' last"});
    EXPECT_EQ(client->list(RequestId::ConnectToShow, {{"SSN_", 0},
                                                      {"SHOW", std::string("Evening")},
                                                      {"PASS", std::string("pw1")},
                                                      {"HOST", std::string("HOST1")}}),
              Strings{"22 5 'Show connected'"});
    // The layout follows the join's reply unasked: 24 lines and 2 hybrids, as the example world
    // gives them for Evening.
    EXPECT_EQ(client->nextSummary(), "3 24x2");
    run("show-active HOST1 Evening 0");
    // A probe that finds no host is still answered, with one entry whose name is empty and which
    // is marked as last. A desk waiting for the end of the list would otherwise wait forever.
    EXPECT_EQ(client->list(RequestId::EnumerateHostsForShow, evening), Strings{"1 '' last"});
}

TEST_F(HubsimTest, aChangeAtTheHostMovesTheDesks) {
    auto client = joinedDesk("HOST2", "Sports");
    // Morning and Sports are both active on HOST2, so the short form cannot tell which of them
    // should change; the next command names the old show as well.
    EXPECT_FALSE(control().command("change-show HOST2 Late").ok); // two shows run on HOST2
    run("change-show HOST2 Sports Late");
    const Strings moved = client->drain();
    // 17 messages: the two checked below, 12 for the lines of Late, and three more that are merely
    // counted here.
    ASSERT_EQ(moved.size(), 2u + 12u + 3u);
    EXPECT_EQ(moved[0], "5 'Late' 'Sports'");
    EXPECT_EQ(moved[1], "3 12x2");
    // The desk has not joined again, yet its press must now act on Late. The control port's
    // listing confirms it, with the record flag in its last line.
    client->send(RequestId::PostRecordButton, {{"SSN_", 0}});
    EXPECT_EQ(client->drain(), Strings{"6 on"});
    const ControlAnswer late = control().command("lines HOST2 Late");
    ASSERT_TRUE(late.ok);
    EXPECT_NE(late.lines.back().find("record=1"), std::string::npos);
}

// Covers the three kinds of target: one session by its number, the members of a show as HOST:SHOW,
// and all connections. The desks connect in the order s1, s2, s3, and the commands depend on that
// order.
TEST_F(HubsimTest, statusTextAndRawMessagesReachTheirTargets) {
    auto first = joinedDesk("HOST2", "Sports");
    auto second = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    auto outsider = desk();
    ASSERT_EQ(outsider->login("carol", "cpw"), 1);

    run("status s1 2500 \"Host maintenance\"");
    run("status HOST2:Sports 0 info");
    run("text s2 5 0 Sports-1");
    // The first desk is hit by both status commands and gets them in the order they were given;
    // the second is hit by the show's status and by its own text.
    EXPECT_EQ(first->drain(), (Strings{"22 2500 'Host maintenance'", "22 0 'info'"}));
    EXPECT_EQ(second->drain(), (Strings{"22 0 'info'", "21 T5 L0 'Sports-1'"}));
    EXPECT_TRUE(outsider->drain().empty());

    // The target all includes the outsider, which is logged in but belongs to no show.
    run("send all 24 SSN_=i:0");
    for (auto* client : {first.get(), second.get(), outsider.get()})
        EXPECT_EQ(client->drain(), Strings{"24"});

    // Each field is written TAG=type:value, with i, b, h and s as types. The values sit at the
    // edges: -1 in a byte must come back negative, 65535 in the h field must not, 0x10 is read as
    // hexadecimal 16, and the quotes keep a text with a space in one argument.
    run("send s1 12 SSN_=i:0 ON__=b:-1 TIME=h:65535 CLID=s:\"a b\" LINE=i:0x10");
    auto odd = first->next();
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->GetId(), 12);
    EXPECT_EQ(odd->GetIntByName("ON__"), -1);
    // The type is checked as well as the value, since a field sent as a plain integer would also
    // read back as -1.
    EXPECT_EQ(odd->FindField(linkctl::MsgFieldTag::On)->type, linkctl::CMsg2FieldType::Byte);
    EXPECT_EQ(odd->GetIntByName("TIME"), 65535);
    EXPECT_STREQ(odd->GetStringByName("CLID"), "a b");
    EXPECT_EQ(odd->GetIntByName("LINE"), 16);

    // In turn: no such session, no such host, an id that is no number, an unknown type letter, a
    // tag longer than four characters, and a text type that is no number.
    for (const char* wrong : {"status s9 1 x", "status NOHOST:Sports 1 x", "send s1 x",
                              "send s1 5 TAG=q:1", "send s1 5 TOOLONG=i:1", "text s1 x 0 y"})
        EXPECT_FALSE(control().command(wrong).ok) << wrong;
}

TEST_F(HubsimTest, aRefusalOnCueAnswersTheNextSuchRequestOnlyAndServesNothing) {
    auto first = joinedDesk("HOST1", "Morning");
    const Fields studioA{{"SSN_", 0}, {"DNAM", std::string("Studio-A")}};
    run("refuse AttachToDirector 7002 \"Director is busy\"");
    EXPECT_EQ(first->list(RequestId::AttachToDirector, studioA),
              Strings{"22 7002 'Director is busy'"});
    // The refused request must not have been carried out behind the refusal, so the session is
    // still unattached.
    EXPECT_NE(control().command("sessions").lines.at(0).find("attach=none"), std::string::npos);
    // The refusal was used up by the first request; the same request is now served normally.
    EXPECT_EQ(first->list(RequestId::AttachToDirector, studioA),
              Strings{"22 7 'Attached to director'"});
    // An unknown request name, a request that cannot be refused this way, and a code that is no
    // number.
    for (const char* wrong :
         {"refuse Nothing 7002 x", "refuse Login 1 x", "refuse AttachAsTalent x y"})
        EXPECT_FALSE(control().command(wrong).ok) << wrong;
}

TEST_F(HubsimTest, commandsRefuseWhatNoDeskCouldReceive) {
    auto client = joinedDesk("HOST2", "Sports");
    // The text alone is 8192 bytes, so any message that carries it, with its tags and other
    // fields, goes past the largest frame a desk reads; 8193 bytes is already the oversize case of
    // badframe. The station name and caller id count too, because lists and rings send them to
    // desks later.
    const std::string tooLong(8192, 'x');
    const std::vector<std::string> commands{
        "status s1 1 " + tooLong, "text HOST2:Sports 4 0 " + tooLong,
        "send all 21 TEXT=s:" + tooLong, "station-add HOST2 Sports " + tooLong + " producer",
        "ring HOST2 Sports 0 " + tooLong};
    // The command is cut to 24 characters in a failure's message, which would otherwise print the
    // whole 8 KB.
    for (const std::string& command : commands)
        EXPECT_FALSE(control().command(command).ok) << command.substr(0, 24);
    // A frame too large for it would have broken the desk's reader.
    EXPECT_TRUE(client->drain().empty());
    // Besides showing that the connection still works, the list proves that the station with the
    // long name was not added: Sports-1 is alone and last.
    EXPECT_EQ(client->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              Strings{"2 'Sports-1' producer free last"});
}

TEST_F(HubsimTest, badFramesAreTheBytesTheyName) {
    auto client = desk();
    ASSERT_EQ(client->login("alice", "apw"), 1);
    // Reads the 8 header bytes and leaves the payload in the stream. Each case below must read its
    // payload before it asks for the next frame, or the next header would be taken from the middle
    // of the old payload.
    const auto header = [&](const char* kind) {
        run(std::string("badframe s1 ") + kind);
        return client->readBytes(linkctl::FrameHeaderSize);
    };
    const auto lengthOf = [](const std::vector<std::uint8_t>& bytes) {
        return linkctl::readBigEndian32(bytes.data());
    };
    // The header is two big-endian words, the length and then the check word computed from it. The
    // size must be checked before these helpers are used, as a short read would make them run past
    // the end.
    const auto checkOf = [](const std::vector<std::uint8_t>& bytes) {
        return linkctl::readBigEndian32(bytes.data() + 4);
    };

    auto bytes = header("emptypayload");
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(lengthOf(bytes), 0u);
    // The check word is right for a length of 0, so the missing payload is the frame's sole
    // defect.
    EXPECT_EQ(checkOf(bytes), linkctl::frameCheckWord(0));

    bytes = header("oversize");
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(lengthOf(bytes), 8193u);
    EXPECT_EQ(checkOf(bytes), linkctl::frameCheckWord(8193));
    // The announced 8193 bytes really follow; reading them keeps the stream in step for the next
    // case.
    EXPECT_EQ(client->readBytes(8193).size(), 8193u);

    bytes = header("badcheck");
    ASSERT_EQ(bytes.size(), 8u);
    // Here the length is true and the check word does not match it, so the length can still be
    // used to read the payload away.
    EXPECT_NE(checkOf(bytes), linkctl::frameCheckWord(lengthOf(bytes)));
    EXPECT_EQ(client->readBytes(lengthOf(bytes)).size(), lengthOf(bytes));

    bytes = header("trailing");
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(checkOf(bytes), linkctl::frameCheckWord(lengthOf(bytes)));
    const auto payload = client->readBytes(lengthOf(bytes));
    linkctl::CMsg2 message;
    // Parse returns how many bytes the message took up. The frame itself is well formed, but two
    // bytes are left over behind the message.
    EXPECT_EQ(message.Parse(payload.data(), static_cast<std::uint32_t>(payload.size())),
              payload.size() - 2);

    // The hex digits go out as they stand, with no header put in front.
    run("rawframe s1 \"00 01 fe\"");
    EXPECT_EQ(client->readBytes(3), (std::vector<std::uint8_t>{0x00, 0x01, 0xFE}));
    EXPECT_FALSE(control().command("badframe s1 sideways").ok);
    EXPECT_FALSE(control().command("rawframe s1 0g").ok);
}

TEST_F(HubsimTest, freezeHoldsEverythingUntilThawed) {
    auto client = joinedDesk("HOST2", "Sports");
    run("freeze on");
    // Sent with send and not list, because list would wait for an answer that cannot come yet.
    client->send(RequestId::EnumerateHostsForShow, {{"SHOW", std::string("Sports")}});
    // This desk connects during the freeze. The system completes the connection from the listening
    // socket's queue, so it counts as connected, and its login has to wait as well.
    auto late = desk();
    late->send(RequestId::Login, {{"USER", std::string("bob")}, {"PASS", std::string("bpw")}});
    // A bounded look for something that must not come.
    EXPECT_EQ(client->next(300ms), nullptr);
    // A closed connection would be silent too, so this tells a held server from a lost one.
    EXPECT_FALSE(client->receivedEndOfStream());
    run("freeze off");
    // Nothing was dropped: both the old desk's probe and the late desk's login are answered after
    // the thaw.
    EXPECT_EQ(client->nextSummary(), "1 'HOST2' last");
    EXPECT_EQ(late->nextSummary(), "-1 1");
}

TEST_F(HubsimTest, stallLeavesRequestsUnansweredWhileTheServersOwnMessagesGoOut) {
    auto client = joinedDesk("HOST2", "Sports");
    run("stall on");
    // Goes out before the status, yet the status must arrive first: under a stall the desk's
    // request waits while messages ordered through the control port pass it. Under a freeze
    // neither would arrive.
    client->send(RequestId::EnumerateHostsForShow, {{"SHOW", std::string("Sports")}});
    run("status s1 1001 \"still here\"");
    EXPECT_NE(client->nextSummary().find("1001 'still here'"), std::string::npos);
    EXPECT_EQ(client->next(300ms), nullptr);
    run("stall off");
    EXPECT_EQ(client->nextSummary(), "1 'HOST2' last");
}

TEST_F(HubsimTest, killEndsConnectionsAndTheOthersCarryOn) {
    auto victim = joinedDesk("HOST2", "Sports");
    auto bystander = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    EXPECT_EQ(control().command("kill s1").text, "1 sessions");
    EXPECT_TRUE(victim->waitClosed());
    EXPECT_EQ(bystander->list(RequestId::EnumerateHostsForShow, {{"SHOW", std::string("Sports")}}),
              Strings{"1 'HOST2' last"});
    // A session that has ended can no longer be named, so its number is an error and not a kill of
    // 0 sessions.
    EXPECT_FALSE(control().command("kill s1").ok);
    // The count is 1 because the first kill already took s1 off the list.
    EXPECT_EQ(control().command("kill all").text, "1 sessions");
    EXPECT_TRUE(bystander->waitClosed());
}

TEST_F(HubsimTest, traceShowsEveryFrameInAndOutButNoPassword) {
    run("trace on");
    auto client = desk();
    ASSERT_EQ(client->login("alice", "apw"), 1);
    // The two traces are read in order: the request coming in, then its reply going out.
    const std::string in = control().nextTrace();
    const std::string out = control().nextTrace();
    EXPECT_NE(in.find("IN s1 0 Login USER=\"alice\" PASS=****"), std::string::npos) << in;
    EXPECT_NE(out.find("OUT s1 -1 LoginReply RET_=1"), std::string::npos) << out;
    // The desk has joined no show, so the injected state sends it nothing and the next trace line
    // is the press itself.
    run("state HOST1 Morning 2 1 0x808 3");
    client->send(RequestId::PostLineButton, {{"SSN_", 0}, {"LINE", 2}, {"COL_", 1}});
    EXPECT_NE(control().nextTrace().find("IN s1 13 PostLineButton SSN_=0 LINE=2 COL_=1"),
              std::string::npos);

    // Show passwords too, right or wrong; the show list's flag of whether a
    // show needs one is no password.
    auto traced = [this](const std::string& part) {
        // Reads past traces of other frames until one contains the part. An empty line means that
        // no more came; the text returned then fails the caller's check and names what was
        // missing.
        for (std::string line = control().nextTrace(); !line.empty();
             line = control().nextTrace()) {
            if (line.find(part) != std::string::npos)
                return line;
        }
        return std::string("(not traced: ") + part + ")";
    };
    client->send(RequestId::ConnectToShow,
                 {{"SSN_", 0}, {"SHOW", "Morning"}, {"PASS", "secret"}, {"HOST", "HOST2"}});
    // The space after the number keeps 4 from matching the start of a longer message number.
    const std::string connectToShow = traced("IN s1 4 ");
    EXPECT_NE(connectToShow.find(
                  "IN s1 4 ConnectToShow SSN_=0 SHOW=\"Morning\" PASS=**** HOST=\"HOST2\""),
              std::string::npos)
        << connectToShow;
    client->send(RequestId::ChangeShow, {{"SSN_", 0}, {"SHOW", "Sports"}, {"PASS", "wrong pw"}});
    const std::string changeShow = traced("IN s1 3 ");
    EXPECT_NE(changeShow.find("IN s1 3 ChangeShow SSN_=0 SHOW=\"Sports\" PASS=****"),
              std::string::npos)
        << changeShow;
    client->send(RequestId::EnumerateShows);
    const std::string listed = traced("LAST=1");
    // The same tag PASS holds a flag here and must stay readable, so a mask that went by the tag
    // alone would fail. Either value will do, whichever show is listed last.
    EXPECT_TRUE(listed.find(" PASS=0 ") != std::string::npos ||
                listed.find(" PASS=1 ") != std::string::npos)
        << listed;
    run("trace off");
}

// The log of a server started with --trace is as discreet as a control
// client's trace.
TEST(HubsimTraceOptionTest, theTraceInTheLogShowsNoPassword) {
    // An array and not a pointer to a literal, because mkstemp writes the chosen name into it.
    char path[] = "/tmp/hubsim-log-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        HubsimProcess hubsim(kExampleWorld, {"--trace"}, path);
        ASSERT_TRUE(hubsim.isRunning()) << hubsim.error();
        DeskClient client(hubsim.hubPort());
        ASSERT_TRUE(client.loginAndJoin("HOST2", "Morning", "secret"));
        client.drain();
        // The server is stopped before the file is read, so what it logged up to its end can be
        // searched.
        hubsim.stop();
    }
    std::ifstream file(path);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    unlink(path);
    EXPECT_NE(log.find("IN s1 0 Login USER=\"alice\" PASS=****"), std::string::npos) << log;
    EXPECT_NE(log.find("IN s1 4 ConnectToShow SSN_=0 SHOW=\"Morning\" PASS=****"),
              std::string::npos)
        << log;
    // Looks for the passwords anywhere in the log, so one that slips out in some other kind of
    // line is caught too.
    EXPECT_EQ(log.find("apw"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret"), std::string::npos) << log;
}

TEST_F(HubsimTest, controlErrorsAreAnsweredNotFatal) {
    // Each mistake gets its own text: an unknown command, missing arguments, an unknown show, a
    // bad number and an open quote. The commands share one connection, so the help at the end
    // shows that it survived them.
    EXPECT_EQ(control().command("frobnicate").describe(),
              "ERR unknown command frobnicate (try help)");
    EXPECT_EQ(control().command("ring HOST1").describe(),
              "ERR usage: ring HOST SHOW LINE [CALLERID]");
    EXPECT_EQ(control().command("ring HOST1 Nightly 1").describe(),
              "ERR no show Nightly on host HOST1");
    EXPECT_EQ(control().command("ring HOST1 Morning x").describe(), "ERR not a number: x");
    EXPECT_EQ(control().command("text s1 4 0 \"open").describe(), "ERR a quote is not closed");
    EXPECT_FALSE(control().command("advance 5").ok); // the system's clock
    EXPECT_TRUE(control().command("help").ok);
}

TEST_F(HubsimTest, demoCallersRingWhenTimePasses) {
    // The manual clock lets advance move time, and the fixed seed makes the callers the same in
    // each run. The restart replaces the server, so the desk must be opened after it.
    restart(kExampleWorld, {"--manual-clock", "--demo-calls", "--seed", "7"});
    auto client = joinedDesk("HOST2", "Sports");
    run("advance 21"); // longer than the longest pause between callers
    const Strings ring = client->drain();
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_EQ(ring[0].rfind("16 L", 0), 0u) << ring[0];
    EXPECT_NE(ring[0].find("'555-01"), std::string::npos) << ring[0];
    run("advance 45"); // nobody answers: the caller gives up (others may ring meanwhile)
    // Turns the ring into the drop expected for the same line and caller: "16 L5 '555-0123'" would
    // give "17 L5 '555-0123'".
    const std::string drop = "17" + ring[0].substr(2);
    const Strings after = client->drain();
    EXPECT_NE(std::find(after.begin(), after.end(), drop), after.end()) << drop;
}

} // namespace
} // namespace hubsim::test
