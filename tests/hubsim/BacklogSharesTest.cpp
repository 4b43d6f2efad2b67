#include "hubsim/server/BacklogShares.h"

#include <gtest/gtest.h>

namespace hubsim {
namespace {

constexpr SessionId kFlooder = 2;
constexpr SessionId kBystander = 3;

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

} // namespace
} // namespace hubsim
