// A desk whose texts fill the backlog of a slow reader is held back, not the
// reader cut off, and nobody else of the show is held: the desks around it
// are served at once, as a studio's other screeners must be while one desk
// has stopped reading. Only a desk that takes nothing at all for the stall
// limit is let go. When that moment comes in the middle of a notice to the
// whole show, the notice must finish for everyone else as if the desk had
// never been there.

#include "tests/hubsim/HubsimFixture.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace hubsim::test {
namespace {

using Strings = std::vector<std::string>;

constexpr std::size_t kTextSize = 8000;

// Caller texts of nearly the largest size a desk sends, each telling its place
// in the series by its first characters, its type and its line.
std::string floodText(int index) {
    std::string text = std::to_string(index);
    text.resize(kTextSize, 'x');
    return text;
}

Fields textFields(int type, int line, const std::string& text) {
    return {{"SSN_", 0}, {"TTYP", type}, {"LINE", line}, {"TEXT", text}};
}

// Reads on, past the flood's texts, until this message arrives; false when it
// does not come within the bound.
bool hears(DeskClient& desk, const std::string& expected) {
    while (auto message = desk.next())
        if (summary(*message) == expected)
            return true;
    return false;
}

std::string expectedKey(int index) {
    return "21 T" + std::to_string(index % 4) + " L" + std::to_string(index % 24) + " " +
           std::to_string(index) + " " + std::to_string(kTextSize);
}

// Reads on until this text arrives (by its key); false when it does not come
// within the bound.
bool hearsText(DeskClient& desk, const std::string& expected);

// What a received text is, short enough for a failure message.
std::string key(DeskClient::Message message) {
    if (!message)
        return "(nothing)";
    const int id = message->GetId();
    const char* text = message->GetStringByName("TEXT");
    if (id != 21 || !text)
        return summary(*message);
    const std::string body(text);
    return "21 T" + std::to_string(message->GetIntByName("TTYP")) + " L" +
           std::to_string(message->GetIntByName("LINE")) + " " + body.substr(0, body.find('x')) +
           " " + std::to_string(body.size());
}

bool hearsText(DeskClient& desk, const std::string& expected) {
    while (auto message = desk.next())
        if (key(std::move(message)) == expected)
            return true;
    return false;
}

// Whether a desk's probe was answered, from what DeskClient::drain() gave.
bool answered(const Strings& drained) {
    return std::find(drained.begin(), drained.end(), "(no answer to the probe)") == drained.end();
}

// One desk posting caller texts on a thread of its own, the way a desk's link
// control writes while the desk reads elsewhere; its writes block while the
// server holds it. On the way out a blocked writer is freed by shutting the socket.
class Flood {
public:
    Flood(DeskClient& desk, int count)
        : m_desk(desk)
        , m_thread([this, count] { post(count); }) {}

    ~Flood() {
        if (!waitDone(0s))
            m_desk.shutdownWrite();
        m_thread.join();
    }

    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    // True when every text was written within the bound.
    bool finished(std::chrono::seconds bound) { return waitDone(bound) && m_failed == 0; }
    int sent() const { return m_sent; }

private:
    void post(int count) {
        for (int i = 0; i < count; ++i) {
            if (!m_desk.send(RequestId::PostText, textFields(i % 4, i % 24, floodText(i)))) {
                ++m_failed;
                break;
            }
            ++m_sent;
        }
        const std::lock_guard lock(m_mutex);
        m_done = true;
        m_doneChanged.notify_all();
    }

    bool waitDone(std::chrono::seconds bound) {
        std::unique_lock lock(m_mutex);
        return m_doneChanged.wait_for(lock, bound, [this] { return m_done; });
    }

    DeskClient& m_desk;
    std::atomic<int> m_sent = 0;
    std::atomic<int> m_failed = 0;
    std::mutex m_mutex;
    std::condition_variable m_doneChanged;
    bool m_done = false;
    std::thread m_thread;
};

// Time at the server moves only when the test says so: nothing is cut for
// stalling except where a test advances the clock past the limit.
class SlowDeskTest : public HubsimTest {
protected:
    void SetUp() override { restart(kExampleWorld, {"--manual-clock"}); }

    // Joins Sports on HOST2 and never reads. Joined first, it is the first
    // member every notice of the show goes to.
    std::unique_ptr<DeskClient> sleeper() {
        auto client = joinedDesk("HOST2", "Sports", "", "carol", "cpw");
        client->shrinkReceiveBuffer();
        return client;
    }

    bool sessionCountIs(std::size_t count) {
        const ControlAnswer answer = control().command("sessions");
        return answer.ok && answer.lines.size() == count;
    }

    // Whether the server holds the desk of this user back, as `sessions` lists it.
    bool isHeld(const std::string& user) {
        const Strings held = control().heldUsers();
        return std::find(held.begin(), held.end(), user) != held.end();
    }

    // Each try is a round trip through the server's loop; the bound is generous.
    bool waitUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline)
            if (condition())
                return true;
        return false;
    }

    // Notices from the control port, which hold nobody, each close to the
    // largest frame a desk takes, until more than `bytes` wait at the server
    // for the session; the readers take theirs as they come.
    bool fillBacklog(const std::string& session, std::size_t bytes,
                     const std::vector<DeskClient*>& readers) {
        const std::string callerId(7000, '5');
        for (int batch = 0; batch < 100; ++batch) {
            if (control().waiting(session) > bytes)
                return true;
            for (int i = 0; i < 10; ++i) {
                run("ring HOST2 Sports 0 " + callerId);
                run("hangup HOST2 Sports 0");
            }
            for (DeskClient* reader : readers)
                reader->drain();
        }
        return false;
    }

    // The sleeper is let go at the stall limit, not a moment before.
    void expectCutAtTheStallLimit(std::size_t sessionsBefore) {
        run("advance 29.9");
        EXPECT_TRUE(sessionCountIs(sessionsBefore)) << "cut before the stall limit";
        run("advance 0.1");
        EXPECT_TRUE(waitForSessionCount(sessionsBefore - 1)) << "not cut at the stall limit";
    }
};

TEST_F(SlowDeskTest, aSenderFasterThanItsReadersIsHeldAndTheReadersGetEverythingInOrder) {
    auto alice = joinedDesk("HOST2", "Sports", "", "alice", "apw");
    auto carol = joinedDesk("HOST2", "Sports", "", "carol", "cpw");
    auto bob = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    ASSERT_TRUE(alice->drain().empty());
    ASSERT_TRUE(carol->drain().empty());
    constexpr int kTexts = 3000; // 24 MB, three times what the server keeps for a desk
    Flood flood(*bob, kTexts);
    // Nobody reads yet: the sender is held before its texts pile up.
    ASSERT_TRUE(waitUntil([&] { return isHeld("bob"); }));
    for (int i = 0; i < kTexts; ++i) {
        ASSERT_EQ(key(alice->next()), expectedKey(i));
        ASSERT_EQ(key(carol->next()), expectedKey(i));
    }
    EXPECT_TRUE(flood.finished(10s)) << flood.sent() << " texts sent";
    EXPECT_TRUE(waitUntil([&] { return !isHeld("bob"); }));
    EXPECT_TRUE(sessionCountIs(3));
    EXPECT_TRUE(bob->drain().empty()); // answered, and given none of its own texts back
    EXPECT_TRUE(alice->drain().empty());
}

TEST_F(SlowDeskTest, aDeskThatReadsNothingIsCutAtTheStallLimitAndItsSenderGoesOn) {
    auto desk = sleeper();
    auto sender = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    auto bystander = joinedDesk("HOST1", "Morning");
    Flood flood(*sender, 3000);
    ASSERT_TRUE(waitUntil([&] { return isHeld("bob"); }));
    EXPECT_EQ(bystander->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              (Strings{"2 'Studio-A' producer free", "2 'Studio-B' talent free last"}));
    expectCutAtTheStallLimit(3);
    EXPECT_TRUE(flood.finished(10s)) << flood.sent() << " texts sent";
    EXPECT_EQ(sender->list(RequestId::EnumerateHostsForShow, {{"SHOW", std::string("Sports")}}),
              Strings{"1 'HOST2' last"});
}

TEST_F(SlowDeskTest, aFlooderIsHeldWhileEveryOtherMemberIsServedAtOnce) {
    auto desk = sleeper();
    auto flooder = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    auto screener = joinedDesk("HOST2", "Sports");
    auto watcher = joinedDesk("HOST2", "Sports", "", "carol", "cpw");
    ASSERT_EQ(screener->list(RequestId::AttachAsTalent, {{"SSN_", 0}}),
              Strings{"22 8 'Attached as talent'"});
    // The sleeper is far behind before the flood begins: the flooder is held
    // for the sleeper's backlog within its first texts, long before those of
    // the members who read could hold it, however slowly they read.
    ASSERT_TRUE(fillBacklog("s1", 600'000, {flooder.get(), screener.get(), watcher.get()}));
    Flood flood(*flooder, 3000);
    ASSERT_TRUE(waitUntil([&] { return isHeld("bob"); }));
    screener->drain(); // the flood's texts from before the hold
    // Each round goes into the sleeper's backlog, far past the high mark: a
    // chat line, a caller field, a studio button told to the whole show, a
    // list, and the heartbeat's probe.
    for (int round = 0; round < 4; ++round) {
        const std::string chat = chatLine("alice", "round " + std::to_string(round));
        const std::string field = "Caller " + std::to_string(round);
        const std::string record = round % 2 == 0 ? "6 on" : "6 off";
        ASSERT_TRUE(screener->send(RequestId::PostText, textFields(4, 0, chat)));
        ASSERT_TRUE(screener->send(RequestId::PostText, textFields(0, round, field)));
        ASSERT_TRUE(screener->send(RequestId::PostRecordButton, {{"SSN_", 0}}));
        ASSERT_EQ(screener->drain(), Strings{record}) << "round " << round;
        EXPECT_EQ(screener->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
                  Strings{"2 'Sports-1' producer free last"})
            << "round " << round;
        EXPECT_EQ(
            screener->list(RequestId::EnumerateHostsForShow, {{"SHOW", std::string("Sports")}}),
            Strings{"1 'HOST2' last"})
            << "round " << round;
        EXPECT_TRUE(hears(*watcher, "21 T4 L0 '" + chat + "'")) << "round " << round;
        EXPECT_TRUE(hears(*watcher, "21 T0 L" + std::to_string(round) + " '" + field + "'"))
            << "round " << round;
        EXPECT_TRUE(hears(*watcher, record)) << "round " << round;
        EXPECT_EQ(control().heldUsers(), Strings{"bob"}) << "round " << round;
    }
    // A desk joining in the middle of the flood says so to the show, and goes on.
    auto newcomer = joinedDesk("HOST2", "Sports", "", "alice", "apw");
    const std::string joinLine = chatLine("alice", "<b>Hi. I have joined the Show.");
    ASSERT_TRUE(newcomer->send(RequestId::PostText, textFields(4, 0, joinLine)));
    EXPECT_EQ(newcomer->list(RequestId::EnumerateHostsForShow, {{"SHOW", std::string("Sports")}}),
              Strings{"1 'HOST2' last"});
    EXPECT_TRUE(hears(*watcher, "21 T4 L0 '" + joinLine + "'"));
    EXPECT_EQ(control().heldUsers(), Strings{"bob"});
    expectCutAtTheStallLimit(5);
}

TEST_F(SlowDeskTest, aDeskThatSentOneLineIsNeverHeldHoweverFarBehindItsReaderIs) {
    auto desk = sleeper();
    auto member = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    // The control port's notices, which hold nobody, put 5.6 MB in front of
    // the sleeper: past all the system may keep in its sockets (4 MB), far
    // past the high mark, not yet what the server keeps for a desk.
    const std::string callerId(7000, '5');
    for (int batch = 0; batch < 40; ++batch) {
        for (int i = 0; i < 10; ++i) {
            run("ring HOST2 Sports 0 " + callerId);
            run("hangup HOST2 Sports 0");
        }
        member->drain();
    }
    // The largest text the server relays.
    ASSERT_TRUE(member->send(RequestId::PostText, textFields(2, 0, std::string(8151, 'c'))));
    EXPECT_EQ(member->list(RequestId::EnumerateHostsForShow, {{"SHOW", std::string("Sports")}}),
              Strings{"1 'HOST2' last"});
    EXPECT_TRUE(control().heldUsers().empty());
    EXPECT_TRUE(sessionCountIs(2));
}

TEST_F(SlowDeskTest, aDeskAskingForMoreThanItReadsIsNotHeldByItsAnswersButLetGoPastWhatIsKept) {
    auto desk = sleeper();
    auto bystander = joinedDesk("HOST2", "Sports");
    // Every full update it asks for is answered into its own backlog, which
    // grows until the server keeps no more for it.
    bool cutOff = false;
    for (int batch = 0; batch < 200 && !cutOff; ++batch) {
        for (int i = 0; i < 100; ++i)
            desk->send(RequestId::PostUpdateAll, {{"SSN_", 0}});
        ASSERT_TRUE(control().heldUsers().empty()) << "batch " << batch;
        cutOff = sessionCountIs(1);
    }
    EXPECT_TRUE(cutOff);
    bystander->send(RequestId::PostUpdateAll, {{"SSN_", 0}});
    EXPECT_EQ(bystander->drain().size(), 28u); // show info, 24 lines, 3 switches
    EXPECT_EQ(bystander->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              Strings{"2 'Sports-1' producer free last"});
}

TEST_F(SlowDeskTest, theOtherMembersMissNothingAndGetNothingTwiceWhenOneIsCutOff) {
    auto desk = sleeper();
    auto bob = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    auto alice = joinedDesk("HOST2", "Sports");
    // Notices to the whole show from the control port, which nobody can hold
    // back, each close to the largest frame a desk takes: the sleeper's backlog
    // passes what the server keeps in the middle of one.
    const std::string callerId(7000, '5');
    std::size_t perBatch = 0;
    bool cutOff = false;
    for (int batch = 0; batch < 300 && !cutOff; ++batch) {
        for (int i = 0; i < 10; ++i) {
            run("ring HOST2 Sports 0 " + callerId);
            run("hangup HOST2 Sports 0");
        }
        const Strings heardByBob = bob->drain();
        const Strings heardByAlice = alice->drain();
        if (perBatch == 0)
            perBatch = heardByBob.size();
        // Not ASSERT_EQ: a difference would print megabytes of caller ids.
        ASSERT_EQ(heardByBob.size(), perBatch) << "batch " << batch;
        ASSERT_TRUE(heardByAlice == heardByBob)
            << "batch " << batch << ": alice heard " << heardByAlice.size() << " notices";
        cutOff = sessionCountIs(2);
    }
    EXPECT_TRUE(cutOff);
}

TEST_F(SlowDeskTest, aMembersBurstBesideAFlooderAndAFewChatLinesIsNeitherHeldNorKeptWaiting) {
    auto desk = sleeper();
    auto flooder = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    auto member = joinedDesk("HOST2", "Sports");
    std::vector<std::unique_ptr<DeskClient>> chatters;
    std::vector<DeskClient*> readers{member.get()};
    for (int i = 0; i < 8; ++i) {
        chatters.push_back(joinedDesk("HOST2", "Sports", "", "carol", "cpw"));
        readers.push_back(chatters.back().get());
    }
    // Members of some seconds when the flood begins: a burst the moment a
    // desk has logged in is what each connection of a spread flood sends.
    run("advance 10");
    Flood flood(*flooder, 3000);
    ASSERT_TRUE(waitUntil([&] {
        for (DeskClient* reader : readers)
            reader->drain();
        return isHeld("bob");
    }));
    for (auto& chatter : chatters)
        ASSERT_TRUE(chatter->send(RequestId::PostText, textFields(4, 0, chatLine("carol", "hi"))));
    // Nine caller fields of the largest size: 72 kB, far more than a desk
    // may send the moment it logs in, less than a member of some seconds may.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(member->send(RequestId::PostText, textFields(i % 4, i, floodText(i))));
    EXPECT_TRUE(answered(member->drain()));
    EXPECT_TRUE(hearsText(*chatters.front(), expectedKey(8)));
    EXPECT_EQ(control().heldUsers(), Strings{"bob"});
}

TEST_F(SlowDeskTest, aDesksRepostBesideOneUsersFloodOverManyConnectionsIsNeitherHeldNorKeptWaiting) {
    auto desk = sleeper();
    auto member = joinedDesk("HOST2", "Sports");
    run("advance 10"); // in the show some seconds before the flood comes
    std::vector<std::unique_ptr<DeskClient>> floodDesks;
    std::vector<DeskClient*> readers{member.get()};
    for (int i = 0; i < 10; ++i) {
        floodDesks.push_back(joinedDesk("HOST2", "Sports", "", "bob", "bpw"));
        readers.push_back(floodDesks.back().get());
    }
    ASSERT_TRUE(fillBacklog("s1", 1'200'000, readers));
    // 56 kB from each connection of one user: none of them alone as much as
    // the member's repost, all of them together far more.
    for (auto& floodDesk : floodDesks)
        for (int i = 0; i < 7; ++i)
            ASSERT_TRUE(floodDesk->send(RequestId::PostText, textFields(i % 4, i, floodText(i))));
    for (auto& floodDesk : floodDesks)
        ASSERT_TRUE(answered(floodDesk->drain()));
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(member->send(RequestId::PostText, textFields(i % 4, i, floodText(i))));
    EXPECT_TRUE(answered(member->drain()));
    const Strings held = control().heldUsers();
    EXPECT_EQ(std::count(held.begin(), held.end(), "alice"), 0);
    EXPECT_FALSE(held.empty());
}

TEST_F(SlowDeskTest, aHeldDeskIsAnsweredAtOnceAndItsHangUpEndsItsSessionAtOnce) {
    auto desk = sleeper();
    auto flooder = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    auto bystander = joinedDesk("HOST2", "Sports");
    ASSERT_TRUE(fillBacklog("s1", 600'000, {flooder.get(), bystander.get()}));
    // Held at its second text; the rest, under what a held desk may keep
    // back, is read and waits.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(flooder->send(RequestId::PostText, textFields(i % 4, i, floodText(i))));
    ASSERT_TRUE(waitUntil([&] { return isHeld("bob"); }));
    // Only its texts wait: the heartbeat's probe is answered, the station it
    // asks for is given.
    EXPECT_EQ(flooder->list(RequestId::EnumerateHostsForShow, {{"SHOW", std::string("Sports")}}),
              Strings{"1 'HOST2' last"});
    EXPECT_EQ(flooder->list(RequestId::AttachToDirector,
                            {{"SSN_", 0}, {"DNAM", std::string("Sports-1")}}),
              Strings{"22 7 'Attached to director'"});
    EXPECT_TRUE(isHeld("bob"));
    bystander->drain(); // the flood's texts from before the hold
    EXPECT_EQ(bystander->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              Strings{"2 'Sports-1' producer busy last"});
    flooder.reset();
    EXPECT_TRUE(waitForSessionCount(2));
    EXPECT_EQ(bystander->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              Strings{"2 'Sports-1' producer free last"});
    EXPECT_NE(logText().find("of its messages held back are dropped"), std::string::npos);
}

TEST_F(SlowDeskTest, aReaderThatTakesAnyBytesWithinTheStallLimitIsNotCutForStalling) {
    auto reader = joinedDesk("HOST2", "Sports", "", "carol", "cpw");
    auto member = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    ASSERT_TRUE(fillBacklog("s1", 1'000'000, {member.get()}));
    // It takes all the system keeps for it and a byte more, which the socket
    // passed on only after it had read: the server's own backlog has not
    // moved, but the socket it writes into gave some up.
    const std::size_t kept = reader->readableBytes();
    ASSERT_EQ(reader->readBytes(kept + 1).size(), kept + 1);
    run("advance 30");
    EXPECT_TRUE(sessionCountIs(2)) << "cut although it read";
    // From then on it reads nothing.
    expectCutAtTheStallLimit(2);
}

// A flood over many connections, each of which posts 56 kB and hangs up
// after a few more have come, from one user or from a user each, in front of
// a reader that has stopped: hubsim holds each of them before the reader's
// backlog reaches what it keeps for a desk, so the reader stays.
struct SpreadFlood {
    const char* name;
    int connections;
    bool oneUser;
};

const char* const kOpenWorld = R"(
option sessions-per-user=1000
host HOST2
show HOST2 Sports lines=24 hybrids=2 active=1
)";

std::string spreadText(int desk, int text) {
    std::string body = std::to_string(desk) + "." + std::to_string(text) + ".";
    body.resize(kTextSize, 'x');
    return body;
}

TEST_F(SlowDeskTest, aFloodSpreadOverManyConnectionsIsHeldBeforeTheReaderReachesTheCap) {
    constexpr int kTextsEach = 7;
    constexpr std::size_t kOpenAtOnce = 10;
    const std::vector<SpreadFlood> cases{
        {"160 connections of one user", 160, true},
        {"160 users", 160, false},
        {"250 connections of one user", 250, true},
        {"250 users", 250, false},
    };
    for (const SpreadFlood& c : cases) {
        SCOPED_TRACE(c.name);
        restart(kOpenWorld, {"--manual-clock"});
        auto reader = joinedDesk("HOST2", "Sports", "", "reader", "x");
        std::deque<std::unique_ptr<DeskClient>> open;
        for (int i = 0; i < c.connections; ++i) {
            const std::string user = c.oneUser ? "flood" : "flood" + std::to_string(i);
            open.push_back(joinedDesk("HOST2", "Sports", "", user, "x"));
            for (int t = 0; t < kTextsEach; ++t)
                ASSERT_TRUE(open.back()->send(RequestId::PostText,
                                              textFields(t % 4, t, spreadText(i, t))));
            if (open.size() > kOpenAtOnce) {
                // Taken in before it hangs up: what it sent is relayed or held back.
                ASSERT_TRUE(answered(open.front()->drain()));
                open.pop_front();
            }
        }
        for (auto& desk : open)
            ASSERT_TRUE(answered(desk->drain()));
        open.clear();
        ASSERT_TRUE(waitForSessionCount(1)) << "the reader was let go";
        // Each connection's first texts reach the reader, in order.
        std::map<int, int> texts; // connection, texts heard
        ASSERT_TRUE(reader->send(RequestId::EnumerateHostsForShow, {{"SHOW", std::string("Sports")}}));
        while (auto message = reader->next()) {
            if (message->GetId() == 1)
                break;
            const std::string body = message->GetStringByName("TEXT");
            const int desk = std::stoi(body);
            const int text = std::stoi(body.substr(body.find('.') + 1));
            ASSERT_EQ(text, texts[desk]++) << "from connection " << desk;
        }
        EXPECT_EQ(texts.size(), static_cast<std::size_t>(c.connections));
        EXPECT_TRUE(reader->isConnected() && !reader->receivedEndOfStream());
        // The rest of what the held ones sent went with them.
        EXPECT_NE(logText().find("of its messages held back are dropped"), std::string::npos);
    }
}

// A member typing at a person's pace, a field every 150 ms on the server's
// clock and once a repost of its caller data, beside a flood over many
// connections of one user or of a user each, in front of a reader that has
// stopped or one that reads 1 MB every 20 s. The member is never held and
// its texts reach the others at once; the flood is held for the reader, who
// stays.
struct TypingBesideAFlood {
    const char* name;
    bool oneUser;
    bool readerReads;
};

std::string typedField(int round) {
    std::string text = "Caller " + std::to_string(round) + " ";
    text.resize(200, '.');
    return text;
}

TEST_F(SlowDeskTest, aMemberTypingBesideAFloodSpreadOverManyConnectionsIsNeverHeld) {
    constexpr int kConnections = 120;
    constexpr int kRepostRound = kConnections / 2;
    constexpr std::size_t kOpenAtOnce = 10;
    // What a reader of 1 MB every 20 s takes in a round.
    constexpr std::size_t kReadPerRound = 7'500;
    const std::vector<TypingBesideAFlood> cases{
        {"one user's connections, the reader stopped", true, false},
        {"a user each, the reader stopped", false, false},
        {"one user's connections, the reader reading", true, true},
        {"a user each, the reader reading", false, true},
    };
    for (const TypingBesideAFlood& c : cases) {
        SCOPED_TRACE(c.name);
        restart(kOpenWorld, {"--manual-clock"});
        auto reader = joinedDesk("HOST2", "Sports", "", "reader", "x");
        reader->shrinkReceiveBuffer();
        auto member = joinedDesk("HOST2", "Sports", "", "member", "x");
        auto watcher = joinedDesk("HOST2", "Sports", "", "watcher", "x");
        // Past what the system keeps in its sockets the reader is far
        // behind before the flood comes.
        ASSERT_TRUE(fillBacklog("s1", 1'200'000, {member.get(), watcher.get()}));
        std::deque<std::unique_ptr<DeskClient>> open;
        for (int round = 0; round < kConnections; ++round) {
            const std::string user = c.oneUser ? "flood" : "flood" + std::to_string(round);
            open.push_back(joinedDesk("HOST2", "Sports", "", user, "x"));
            for (int t = 0; t < 7; ++t)
                ASSERT_TRUE(open.back()->send(RequestId::PostText,
                                              textFields(t % 4, t, spreadText(round, t))));
            if (open.size() > kOpenAtOnce) {
                ASSERT_TRUE(answered(open.front()->drain()));
                open.pop_front();
            }
            std::string last =
                "21 T0 L" + std::to_string(round % 24) + " '" + typedField(round) + "'";
            ASSERT_TRUE(
                member->send(RequestId::PostText, textFields(0, round % 24, typedField(round))));
            // 48 caller fields of 1.5 kB.
            for (int field = 0; round == kRepostRound && field < 48; ++field) {
                const std::string text(1'500, static_cast<char>('a' + field % 26));
                ASSERT_TRUE(
                    member->send(RequestId::PostText, textFields(field % 4, field / 4, text)));
                last = "21 T" + std::to_string(field % 4) + " L" + std::to_string(field / 4) +
                       " '" + text + "'";
            }
            run("advance 0.15");
            // What it has at hand: the round does not wait for the socket.
            if (c.readerReads)
                reader->readBytes(std::min(kReadPerRound, reader->readableBytes()));
            ASSERT_TRUE(answered(member->drain())) << "round " << round;
            ASSERT_TRUE(hears(*watcher, last)) << "round " << round;
            ASSERT_FALSE(isHeld("member")) << "round " << round;
        }
        for (auto& desk : open)
            ASSERT_TRUE(answered(desk->drain()));
        open.clear();
        EXPECT_TRUE(waitForSessionCount(3)) << "the reader was let go";
        EXPECT_NE(logText().find(" held: s1 has "), std::string::npos);
    }
}

} // namespace
} // namespace hubsim::test
