#include "hubsim/server/BacklogShares.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace hubsim {
namespace {

constexpr SessionId kFlooder = 2;
constexpr SessionId kBystander = 3;
// One text of the largest size the server relays, with its frame header.
constexpr std::size_t kLargestText = 8198;

TEST(BacklogSharesTest, eachSendersBytesAreCountedDownAsTheDeskTakesThemAndNothingElseCounts) {
    BacklogShares shares;
    shares.queued(100); // an answer
    shares.queued(300, kFlooder);
    shares.queued(200, kBystander);
    shares.queued(100, kFlooder);
    EXPECT_EQ(shares.of(kFlooder), 400u);
    EXPECT_EQ(shares.of(kBystander), 200u);
    EXPECT_EQ(shares.relayedTotal(), 600u);

    shares.taken(150); // the answer and part of a text
    EXPECT_EQ(shares.of(kFlooder), 350u);
    shares.taken(250);
    EXPECT_EQ(shares.of(kFlooder), 100u);
    EXPECT_EQ(shares.of(kBystander), 200u);
    shares.taken(300);
    shares.taken(10); // more than waits: nothing is left to count down
    EXPECT_EQ(shares.of(kFlooder), 0u);
    EXPECT_EQ(shares.of(kBystander), 0u);
    EXPECT_EQ(shares.relayedTotal(), 0u);

    shares.queued(50, kBystander);
    EXPECT_EQ(shares.of(kBystander), 50u);
    EXPECT_EQ(shares.relayedTotal(), 50u);
}

struct ShareCase {
    std::string name;
    std::vector<std::pair<SessionId, std::size_t>> queued; // in order
    SessionId sender;
    bool large;
};

TEST(BacklogSharesTest, onlyTheSendersWhoseTextsFillTheBacklogHaveALargeShare) {
    const std::vector<ShareCase> cases{
        {"one text alone", {{kBystander, kLargestText}}, kBystander, false},
        {"one text behind a backlog of notices",
         {{kNoSession, 600'000}, {kBystander, kLargestText}},
         kBystander,
         false},
        {"a flood alone", {{kFlooder, 520'000}}, kFlooder, true},
        {"a flood beside a few lines",
         {{kFlooder, 520'000}, {kBystander, 80}, {kFlooder, 8000}, {kBystander, 80}},
         kFlooder,
         true},
        {"a few lines beside a flood",
         {{kFlooder, 520'000}, {kBystander, 80}, {kFlooder, 8000}, {kBystander, 80}},
         kBystander,
         false},
        {"many lines, far less than the flood beside them",
         {{kFlooder, 520'000}, {kBystander, 160'000}},
         kBystander,
         false},
        {"many lines behind a backlog of notices",
         {{kNoSession, 600'000}, {kBystander, 70'000}},
         kBystander,
         true},
        {"two floods of one size", {{kFlooder, 300'000}, {kBystander, 300'000}}, kBystander, true},
    };
    for (const ShareCase& c : cases) {
        BacklogShares shares;
        for (const auto& [sender, length] : c.queued)
            shares.queued(length, sender);
        EXPECT_EQ(shares.isLargeShare(c.sender), c.large) << c.name;
    }
}

} // namespace
} // namespace hubsim
