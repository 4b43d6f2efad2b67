// A desk that sends faster than the others of its show read is held back,
// not the reader cut off; only a desk that takes nothing at all for the stall
// limit is let go. When that moment comes in the middle of a notice to the
// whole show, the notice must finish for everyone else as if the desk had
// never been there.

#include "tests/hubsim/HubsimFixture.h"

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
            if (!m_desk.send(
                    RequestId::PostText,
                    {{"SSN_", 0}, {"TTYP", i % 4}, {"LINE", i % 24}, {"TEXT", floodText(i)}})) {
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
        const std::string marker = " user=" + user + " ";
        for (const std::string& row : control().command("sessions").lines)
            if (row.find(marker) != std::string::npos)
                return row.ends_with(" held");
        return false;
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

TEST_F(SlowDeskTest, aDeskAskingForMoreThanItReadsIsHeldThenCutAndTheServerStaysSound) {
    auto desk = sleeper();
    auto bystander = joinedDesk("HOST2", "Sports");
    // Every full update it asks for stays at the server, unread, until the
    // server reads no more of its requests.
    for (int batch = 0; batch < 200 && !isHeld("carol"); ++batch)
        for (int i = 0; i < 100; ++i)
            desk->send(RequestId::PostUpdateAll, {{"SSN_", 0}});
    ASSERT_TRUE(isHeld("carol"));
    bystander->send(RequestId::PostUpdateAll, {{"SSN_", 0}});
    EXPECT_EQ(bystander->drain().size(), 28u); // show info, 24 lines, 3 switches
    expectCutAtTheStallLimit(2);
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
