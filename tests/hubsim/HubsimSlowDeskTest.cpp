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
#include <functional>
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

} // namespace
} // namespace hubsim::test
