// Logins, lists, joins, attaches and show changes, against hubsim as a process.

#include "tests/hubsim/HubsimFixture.h"

namespace hubsim::test {
namespace {

using Strings = std::vector<std::string>;

// One login attempt and its verdict: 1 for accepted, 0 for refused.
struct LoginCase {
    const char* name;
    const char* user;
    const char* password;
    int result;
};

// Keeps test names and failure reports readable.
void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

class LoginTest : public HubsimTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginTest, theReplyIsTheFirstMessageAndCarriesTheVerdict) {
    auto client = desk();
    EXPECT_EQ(client->login(GetParam().user, GetParam().password), GetParam().result);
}

// "bpw" is bob's password, so a password that exists must still belong to the name given. The last
// argument makes the case name part of the test name, so it may hold only letters, digits and
// underscores, and no two may be alike.
INSTANTIATE_TEST_SUITE_P(Users, LoginTest,
                         ::testing::Values(LoginCase{"knownUser", "alice", "apw", 1},
                                           LoginCase{"wrongPassword", "alice", "bpw", 0},
                                           LoginCase{"nameCaseCounts", "Alice", "apw", 0},
                                           LoginCase{"unknownUser", "mallory", "apw", 0},
                                           LoginCase{"emptyFields", "", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubsimTest, theLogShowsTheUserNameOfALoginReadably) {
    // The world holds the name as the same Windows-1252 byte the desk sends, E9, while the log is
    // expected in UTF-8.
    restart("user Jos\xE9 jpw\nshow H S lines=12 hybrids=2 active=1\n");
    // The first name is the only user of this world, so the second is refused. In the third the CR
    // and LF must come out as the visible characters \x0D and \x0A; written raw, they would let a
    // user name start a log line of its own that reads like an accepted login.
    const struct {
        const char* user; // as the desk sends it, in Windows-1252
        const char* logged;
    } cases[] = {
        {"Jos\xE9", "login of 'Jos\u00E9' accepted"},
        {"\x80uro \xAB\xBB \x96", "login of '\u20ACuro \u00AB\u00BB \u2013' refused"},
        {"Ann\r\nc9 from x: login of 'x' accepted", "login of 'Ann\\x0D\\x0Ac9 from x: login"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        auto client = desk();
        client->login(c.user, "jpw");
        EXPECT_NE(logText().find(c.logged), std::string::npos) << logText();
    }
}

TEST_F(HubsimTest, refusedLoginKeepsTheLinkAndIgnoresAllButALogin) {
    auto client = desk();
    ASSERT_EQ(client->login("alice", "wrong"), 0);
    // Neither request may leave a trace: an answer to one would reach the desk before the second
    // login's reply, or turn up in the drain at the end.
    client->send(RequestId::EnumerateShows);
    client->send(RequestId::ConnectToShow, {{"SSN_", 0},
                                            {"SHOW", std::string("Morning")},
                                            {"PASS", std::string("")},
                                            {"HOST", std::string("HOST1")}});
    EXPECT_EQ(client->login("alice", "apw"), 1); // the next message is the login reply
    EXPECT_TRUE(client->drain().empty());
}

TEST_F(HubsimTest, requestsBeforeTheLoginGetNoAnswer) {
    auto client = desk();
    client->send(RequestId::EnumerateShows);
    EXPECT_EQ(client->login("bob", "bpw"), 1);
    EXPECT_TRUE(client->drain().empty());
}

TEST_F(HubsimTest, aUserHasNoMoreSessionsAtOnceThanTheWorldAllows) {
    restart("user bob bpw\noption sessions-per-user=2\nhost HOST1\n");
    auto first = desk();
    auto second = desk();
    auto third = desk();
    ASSERT_EQ(first->login("bob", "bpw"), 1);
    ASSERT_EQ(second->login("bob", "bpw"), 1);
    EXPECT_EQ(third->login("bob", "bpw"), 0);
    EXPECT_NE(logText().find("login of 'bob' refused: the user has 2 sessions already"),
              std::string::npos);
    first.reset();
    // The server sees the hang-up in its own time, and a login sent before that could still be
    // refused. Two sessions remain, second's and third's: a link whose login was refused is
    // counted as well.
    ASSERT_TRUE(waitForSessionCount(2));
    EXPECT_EQ(third->login("bob", "bpw"), 1);
}

TEST_F(HubsimTest, withoutUsersEveryLoginIsAccepted) {
    restart("show H S lines=12 hybrids=2 active=1\n");
    auto client = desk();
    EXPECT_EQ(client->login("anyone", "anything"), 1);
}

TEST_F(HubsimTest, showListNamesEveryShowOfARunningHostAndMarksTheLast) {
    auto client = desk();
    ASSERT_EQ(client->login("alice", "apw"), 1);
    // Each entry reads: message id, show, whether it has a password, whether it runs, host. Only
    // the final one carries "last", which tells the reader that the list is complete. "Morning" is
    // on both hosts, so a show is known by host and name together.
    EXPECT_EQ(client->list(RequestId::EnumerateShows),
              (Strings{"0 'Morning' no_pass active 'HOST1'", "0 'Evening' pass inactive 'HOST1'",
                       "0 'Morning' pass active 'HOST2'", "0 'Sports' no_pass active 'HOST2'",
                       "0 'Late' no_pass inactive 'HOST2' last"}));
}

TEST_F(HubsimTest, hostProbeNamesTheHostsRunningTheShowEvenOutsideAShow) {
    auto client = desk();
    ASSERT_EQ(client->login("alice", "apw"), 1);
    const Fields morning{{"SHOW", std::string("Morning")}};
    EXPECT_EQ(client->list(RequestId::EnumerateHostsForShow, morning),
              (Strings{"1 'HOST1'", "1 'HOST2' last"}));
    const Fields evening{{"SHOW", std::string("Evening")}};
    // "Evening" exists but is stopped, so no host runs it. The answer is still one entry, with an
    // empty name and the last mark, so a desk that waits for the end of the list gets it.
    EXPECT_EQ(client->list(RequestId::EnumerateHostsForShow, evening), Strings{"1 '' last"});
}

// Unlike the host probe, this list takes in the stopped "Late". An unknown host gives no error but
// the same single empty entry as a host with no shows.
TEST_F(HubsimTest, showsForHostListsRunningAndStoppedShows) {
    auto client = desk();
    ASSERT_EQ(client->login("alice", "apw"), 1);
    EXPECT_EQ(client->list(RequestId::EnumerateShowsForHost, {{"HOST", std::string("HOST2")}}),
              (Strings{"23 'Morning'", "23 'Sports'", "23 'Late' last"}));
    EXPECT_EQ(client->list(RequestId::EnumerateShowsForHost, {{"HOST", std::string("HOST9")}}),
              Strings{"23 '' last"});
}

TEST_F(HubsimTest, anEmptyWorldAnswersEveryListWithOneEmptyLastEntry) {
    restart("host EMPTY\n");
    auto client = desk();
    ASSERT_EQ(client->login("x", "y"), 1);
    EXPECT_EQ(client->list(RequestId::EnumerateShows), Strings{"0 '' no_pass inactive '' last"});
    EXPECT_EQ(client->list(RequestId::EnumerateShowsForHost, {{"HOST", std::string("EMPTY")}}),
              Strings{"23 '' last"});
}

struct JoinCase {
    const char* name;
    const char* host;
    const char* show;
    const char* password;
    Strings answer;
};

// Keeps test names and failure reports readable.
void PrintTo(const JoinCase& c, std::ostream* os) {
    *os << c.name;
}

class JoinTest : public HubsimTest, public ::testing::WithParamInterface<JoinCase> {};

// The whole drain is compared, so a refused join must give its status alone: show info after an
// error would fail the case.
TEST_P(JoinTest, answersWithOneStatusAndTheShowInfoOnSuccess) {
    auto client = desk();
    ASSERT_EQ(client->login("alice", "apw"), 1);
    const JoinCase& c = GetParam();
    client->send(RequestId::ConnectToShow, {{"SSN_", 0},
                                            {"SHOW", std::string(c.show)},
                                            {"PASS", std::string(c.password)},
                                            {"HOST", std::string(c.host)}});
    EXPECT_EQ(client->drain(), c.answer);
}

// In the show info, 12x4 means 12 lines and 4 hybrids, the numbers of a world's show line. An open
// show takes whatever password comes, one with a password compares it with case. An unknown host
// and an unknown show share the code 5002; a show that exists but is stopped has 5003.
INSTANTIATE_TEST_SUITE_P(
    Shows, JoinTest,
    ::testing::Values(
        JoinCase{"openShow", "HOST1", "Morning", "", {"22 5 'Show connected'", "3 12x4"}},
        JoinCase{"openShowIgnoresTheMenuFiller",
                 "HOST1",
                 "Morning",
                 "openshow",
                 {"22 5 'Show connected'", "3 12x4"}},
        JoinCase{
            "rightPassword", "HOST2", "Morning", "secret", {"22 5 'Show connected'", "3 12x2"}},
        JoinCase{"twentyFourLines", "HOST2", "Sports", "", {"22 5 'Show connected'", "3 24x2"}},
        JoinCase{"passwordCaseCounts",
                 "HOST2",
                 "Morning",
                 "Secret",
                 {"22 5001 'Invalid show password'"}},
        JoinCase{"missingPassword", "HOST2", "Morning", "", {"22 5001 'Invalid show password'"}},
        JoinCase{"stoppedShow", "HOST1", "Evening", "pw1", {"22 5003 'Show not active'"}},
        JoinCase{"unknownShow", "HOST1", "Nightly", "", {"22 5002 'Show not found'"}},
        JoinCase{"unknownHost", "HOST9", "Morning", "", {"22 5002 'Show not found'"}},
        JoinCase{"hostCaseCounts", "host1", "Morning", "", {"22 5002 'Show not found'"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubsimTest, directorListFollowsTheJoinedShow) {
    auto client = desk();
    ASSERT_EQ(client->login("alice", "apw"), 1);
    EXPECT_EQ(client->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              Strings{"22 6001 'No show joined'"});
    ASSERT_TRUE(client->send(RequestId::ConnectToShow, {{"SSN_", 0},
                                                        {"SHOW", std::string("Morning")},
                                                        {"PASS", std::string("")},
                                                        {"HOST", std::string("HOST1")}}));
    client->drain();
    EXPECT_EQ(client->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              (Strings{"2 'Studio-A' producer free", "2 'Studio-B' talent free last"}));

    // This show has no director to offer. Its single filler entry is marked busy, so it cannot be
    // taken for a free station.
    auto other = joinedDesk("HOST2", "Morning", "secret", "bob", "bpw");
    EXPECT_EQ(other->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              Strings{"2 '' producer busy last"});
}

TEST_F(HubsimTest, attachAnswersFollowTheStations) {
    auto first = desk();
    ASSERT_EQ(first->login("alice", "apw"), 1);
    const Fields studioA{{"SSN_", 0}, {"DNAM", std::string("Studio-A")}};
    EXPECT_EQ(first->list(RequestId::AttachToDirector, studioA),
              Strings{"22 7003 'No show joined'"});
    EXPECT_EQ(first->list(RequestId::AttachAsTalent, {{"SSN_", 0}}),
              Strings{"22 8001 'No show joined'"});

    first = joinedDesk("HOST1", "Morning");
    auto second = joinedDesk("HOST1", "Morning", "", "bob", "bpw");
    EXPECT_EQ(
        first->list(RequestId::AttachToDirector, {{"SSN_", 0}, {"DNAM", std::string("Studio-Z")}}),
        Strings{"22 7001 'Director not found'"});
    EXPECT_EQ(first->list(RequestId::AttachToDirector, studioA),
              Strings{"22 7 'Attached to director'"});
    // Asking again for the station it already holds succeeds; only another desk is told that it is
    // not free.
    EXPECT_EQ(first->list(RequestId::AttachToDirector, studioA),
              Strings{"22 7 'Attached to director'"});
    EXPECT_EQ(second->list(RequestId::AttachToDirector, studioA),
              Strings{"22 7002 'Director is not free'"});
    EXPECT_EQ(second->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              (Strings{"2 'Studio-A' producer busy", "2 'Studio-B' talent free last"}));

    // Attaching as talent gives up the producer station: that is why second, refused a moment ago,
    // gets Studio-A next.
    EXPECT_EQ(first->list(RequestId::AttachAsTalent, {{"SSN_", 0}}),
              Strings{"22 8 'Attached as talent'"});
    EXPECT_EQ(second->list(RequestId::AttachToDirector, studioA),
              Strings{"22 7 'Attached to director'"});
}

TEST_F(HubsimTest, aDeskThatGoesAwayFreesItsStation) {
    auto leaving = joinedDesk("HOST1", "Morning");
    auto staying = joinedDesk("HOST1", "Morning", "", "bob", "bpw");
    ASSERT_EQ(leaving->list(RequestId::AttachToDirector,
                            {{"SSN_", 0}, {"DNAM", std::string("Studio-A")}}),
              Strings{"22 7 'Attached to director'"});
    leaving.reset();
    // Freeing the station goes with the end of the session, which the server handles after the
    // link closes, so the list is asked for only once the count has dropped.
    ASSERT_TRUE(waitForSessionCount(1));
    EXPECT_EQ(staying->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              (Strings{"2 'Studio-A' producer free", "2 'Studio-B' talent free last"}));
}

TEST_F(HubsimTest, changeShowAnswers) {
    auto client = desk();
    ASSERT_EQ(client->login("alice", "apw"), 1);
    // Holds client by reference, so after the assignment below it speaks for the desk joined to
    // Sports, not for the first one.
    const auto change = [&](const char* show, const char* password) {
        return client->list(
            RequestId::ChangeShow,
            {{"SSN_", 0}, {"SHOW", std::string(show)}, {"PASS", std::string(password)}});
    };
    EXPECT_EQ(change("Sports", ""), Strings{"22 4002 'No show joined'"});
    client = joinedDesk("HOST2", "Sports");
    // "Evening" is a show of HOST1 only. The search stays on the host of the joined show, hence
    // not found.
    EXPECT_EQ(change("Evening", "pw1"), Strings{"22 4003 'Show not found on host'"});
    // The desk's quirk: it asks for HOST1's open "Morning" but stays on HOST2.
    EXPECT_EQ(change("Morning", ""), Strings{"22 4001 'Invalid show password'"});
    EXPECT_EQ(change("Morning", "secret"), Strings{"22 4 'Show changed'"});
    EXPECT_EQ(client->nextSummary(), "3 12x2");
}

TEST_F(HubsimTest, changingToAStoppedShowMovesTheOtherDesksAndDropsTheirStation) {
    auto mover = joinedDesk("HOST2", "Sports");
    auto follower = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    ASSERT_EQ(follower->list(RequestId::AttachToDirector,
                             {{"SSN_", 0}, {"DNAM", std::string("Sports-1")}}),
              Strings{"22 7 'Attached to director'"});
    run("ring HOST2 Sports 5 555");
    mover->drain();
    follower->drain();

    mover->send(RequestId::ChangeShow,
                {{"SSN_", 0}, {"SHOW", std::string("Late")}, {"PASS", std::string("")}});
    EXPECT_EQ(mover->drain(), (Strings{"22 4 'Show changed'", "3 12x2"}));

    // What the follower hears, 18 messages: the new show before the old one, the show info, 12
    // idle lines, the three switches off, and a text of type 5 naming the station it lost. A show
    // with 2 hybrids has one entry for each line, C0.
    Strings expected{"5 'Late' 'Sports'", "3 12x2"};
    for (int line = 0; line < 12; ++line)
        expected.push_back("14 L" + std::to_string(line) + " C0 Idle T0");
    expected.insert(expected.end(), {"6 off", "7 off", "11 off", "21 T5 L0 'Sports-1'"});
    EXPECT_EQ(follower->drain(), expected);

    EXPECT_EQ(mover->list(RequestId::EnumerateShows),
              (Strings{"0 'Morning' no_pass active 'HOST1'", "0 'Evening' pass inactive 'HOST1'",
                       "0 'Morning' pass active 'HOST2'", "0 'Sports' no_pass inactive 'HOST2'",
                       "0 'Late' no_pass active 'HOST2' last"}));
    // The follower carries on as talent in the new show; the old calls are gone.
    EXPECT_EQ(follower->list(RequestId::AttachAsTalent, {{"SSN_", 0}}),
              Strings{"22 8 'Attached as talent'"});
    const ControlAnswer lines = control().command("lines HOST2 Sports");
    ASSERT_TRUE(lines.ok);
    EXPECT_EQ(lines.lines.at(5).rfind("L5 Idle", 0), 0u) << lines.lines.at(5);
}

TEST_F(HubsimTest, fullUpdateGivesShowInfoModeEveryLineAndTheSwitches) {
    auto producer = joinedDesk("HOST1", "Morning");
    ASSERT_EQ(producer->list(RequestId::AttachToDirector,
                             {{"SSN_", 0}, {"DNAM", std::string("Studio-A")}}),
              Strings{"22 7 'Attached to director'"});
    producer->send(RequestId::PostUpdateAll, {{"SSN_", 0}});
    const Strings update = producer->drain();
    // Two for show info and mode, 24 for the lines and three for the switches. With 4 hybrids each
    // of the 12 lines comes twice, as column 0 and column 2, which gives the 24.
    ASSERT_EQ(update.size(), 2u + 24u + 3u);
    EXPECT_EQ(update[0], "3 12x4");
    EXPECT_EQ(update[1], "4 producer");
    EXPECT_EQ(update[2], "14 L0 C0 Idle T0");
    EXPECT_EQ(update[3], "14 L0 C2 Idle T0");
    EXPECT_EQ(update.back(), "11 off");

    auto talent = joinedDesk("HOST1", "Morning", "", "bob", "bpw");
    talent->list(RequestId::AttachAsTalent, {{"SSN_", 0}});
    talent->send(RequestId::PostUpdateAll, {{"SSN_", 0}});
    const Strings talentUpdate = talent->drain();
    ASSERT_FALSE(talentUpdate.empty());
    EXPECT_EQ(talentUpdate[0], "3 12x4");
    EXPECT_EQ(talentUpdate[1], "14 L0 C0 Idle T0"); // no mode without a station
}

TEST_F(HubsimTest, fullUpdateRebuildsTheTimeOfABusyLine) {
    // With the clock in the test's hands the line's age is exactly the 75 s advanced, however long
    // the test takes.
    restart(kExampleWorld, {"--manual-clock"});
    auto client = joinedDesk("HOST2", "Sports");
    run("ring HOST2 Sports 3 555");
    client->send(RequestId::PostLineButton, {{"SSN_", 0}, {"LINE", 3}, {"COL_", 0}});
    client->drain();
    run("advance 75");
    client->send(RequestId::PostUpdateAll, {{"SSN_", 0}});
    const Strings update = client->drain();
    ASSERT_GT(update.size(), 4u);
    EXPECT_EQ(update[4], "14 L3 C0 OnAir T75");
}

TEST_F(HubsimTest, startsWithTheDemoWorldWhenGivenNone) {
    restart("");
    auto client = desk();
    ASSERT_EQ(client->login("alice", "apw"), 1);
    const Strings shows = client->list(RequestId::EnumerateShows);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0], "0 'Morning' no_pass active 'HOST1'");
    EXPECT_EQ(shows[1], "0 'Sports' no_pass active 'HOST1' last");
}

TEST_F(HubsimTest, stopsCleanlyOnTerminate) {
    // 0 comes back only if hubsim handles SIGTERM itself and exits with status 0 within 10 s;
    // ending by the signal or having to be killed gives -1.
    EXPECT_EQ(hubsim().stop(), 0);
}

// hubsim ends without printing its ports, so readPorts meets the end of the pipe and returns at
// once, not after its 20 s. m_hubPort stays 0, which makes isRunning() false although m_pid is
// still set until the destructor reaps the child.
TEST(HubsimStartTest, aBadConfigurationStopsItBeforeItListens) {
    HubsimProcess bad("show H S lines=13\n");
    EXPECT_FALSE(bad.isRunning());
}

} // namespace
} // namespace hubsim::test
