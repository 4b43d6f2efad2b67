// A desk that reads nothing is let go once its unread output passes the
// server's bound. That moment can come in the middle of an answer to the desk
// itself or of a notice to its whole show; either must finish for everyone
// else as if the desk had never been there.

#include "tests/hubsim/HubsimFixture.h"

namespace hubsim::test {
namespace {

using Strings = std::vector<std::string>;

class SlowDeskTest : public HubsimTest {
protected:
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
};

TEST_F(SlowDeskTest, aDeskCutOffInTheMiddleOfItsOwnFullUpdateLeavesTheServerSound) {
    auto desk = sleeper();
    auto bystander = joinedDesk("HOST2", "Sports");
    // Every full update it asks for stays at the server, unread.
    bool cutOff = false;
    for (int batch = 0; batch < 40 && !cutOff; ++batch) {
        for (int i = 0; i < 500; ++i)
            desk->send(RequestId::PostUpdateAll, {{"SSN_", 0}});
        cutOff = sessionCountIs(1);
    }
    ASSERT_TRUE(cutOff);
    EXPECT_EQ(bystander->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              Strings{"2 'Sports-1' producer free last"});
    bystander->send(RequestId::PostUpdateAll, {{"SSN_", 0}});
    EXPECT_EQ(bystander->drain().size(), 28u); // show info, 24 lines, 3 switches
}

TEST_F(SlowDeskTest, theOtherMembersMissNothingAndGetNothingTwiceWhenOneIsCutOff) {
    auto desk = sleeper();
    auto bob = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    auto alice = joinedDesk("HOST2", "Sports");
    // Notices to the whole show, each close to the largest frame a desk takes.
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
