#include "hubsim/server/BacklogShares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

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

// Desks from kCrowd on are all one user's; the others each a user of its own.
constexpr SessionId kMember = 4;
constexpr SessionId kCrowd = 1000;


using Queued = std::vector<std::pair<SessionId, std::size_t>>;

// Each of `desks` desks from `first` on relays `each` bytes, in turns of one
// text, the way connections flooding side by side come in.
Queued sideBySide(SessionId first, int desks, std::size_t each) {
    Queued queued;
    for (std::size_t sent = 0; sent < each; sent += kLargestText)
        for (int i = 0; i < desks; ++i)
            queued.emplace_back(first + static_cast<SessionId>(i),
                                std::min(kLargestText, each - sent));
    return queued;
}

Queued operator+(Queued first, const Queued& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

struct ShareCase {
    std::string name;
    Queued queued; // in order; all of it waits for the reader
    SessionId desk;
    bool large;
    // What each of the crowd's desks holds back, held.
    std::size_t crowdHeldBack = 0;
};

TEST(BacklogSharesTest, onlyTheSendersWhoseTextsFillTheBacklogHaveALargeShare) {
    const Queued eightChatLines = sideBySide(10, 8, 80);
    const Queued flood{{kFlooder, 520'000}};
    const std::vector<ShareCase> cases{
        {"one text alone", {{kBystander, kLargestText}}, kBystander, false},
        {"one text behind a backlog of notices",
         {{kNoSession, 600'000}, {kBystander, kLargestText}},
         kBystander,
         false},
        {"one text behind a pressed backlog of notices",
         {{kNoSession, 3'000'000}, {kBystander, kLargestText}},
         kBystander,
         false},
        {"a flood not yet past the busy mark", {{kFlooder, 500'000}}, kFlooder, false},
        {"a flood alone", {{kFlooder, 560'000}}, kFlooder, true},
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
        {"a member's 70 kB beside a flood and eight chat lines",
         flood + eightChatLines + Queued{{kMember, 70'000}},
         kMember,
         false},
        {"a flood beside a member's 70 kB and eight chat lines",
         flood + eightChatLines + Queued{{kMember, 70'000}},
         kFlooder,
         true},
        {"a desk's 72 kB beside one user's flood over 120 connections",
         sideBySide(kCrowd, 120, 56'000) + Queued{{kMember, 72'000}},
         kMember,
         false},
        {"one of 120 connections of one user's flood, each under the least held share",
         sideBySide(kCrowd, 120, 56'000) + Queued{{kMember, 72'000}},
         kCrowd + 7,
         true},
        {"a desk's 72 kB beside one user's flood held at two texts a connection",
         Queued{{kNoSession, 1'200'000}} + sideBySide(kCrowd, 10, 2 * kLargestText) +
             Queued{{kMember, 72'000}},
         kMember,
         false,
         40'000},
        {"a desk's 72 kB beside one user's two texts a connection, nothing held back",
         Queued{{kNoSession, 1'200'000}} + sideBySide(kCrowd, 10, 2 * kLargestText) +
             Queued{{kMember, 72'000}},
         kMember,
         true},
        {"one of a few connections of one user, together past the busy mark",
         sideBySide(kCrowd, 10, 56'000),
         kCrowd + 3,
         true},
        {"one of 160 users flooding side by side, each under the least held share",
         sideBySide(20, 160, 56'000),
         99,
         true},
        {"one of 160 users each with one text in a pressed backlog",
         Queued{{kNoSession, 2'000'000}} + sideBySide(20, 160, kLargestText),
         99,
         false},
        {"a member's 20 kB beside 160 users' flood of 120 kB each",
         sideBySide(20, 160, 120'000) + Queued{{kMember, 20'000}},
         kMember,
         false},
        {"many lines behind a backlog of notices",
         {{kNoSession, 600'000}, {kBystander, 70'000}},
         kBystander,
         true},
        {"two floods of one size", {{kFlooder, 300'000}, {kBystander, 300'000}}, kBystander, true},
    };
    for (const ShareCase& c : cases) {
        BacklogShares shares;
        std::size_t waiting = 0;
        const auto senderOf = [&c](SessionId desk) {
            if (desk >= kCrowd)
                return BacklogShares::Sender{"crowd", c.crowdHeldBack};
            return BacklogShares::Sender{"user" + std::to_string(desk), 0};
        };
        const auto keyOf = [&senderOf](SessionId desk) {
            return std::hash<std::string>{}(senderOf(desk).name);
        };
        for (const auto& [sender, length] : c.queued) {
            shares.queued(length, sender, sender == kNoSession ? 0 : keyOf(sender));
            waiting += length;
        }
        EXPECT_EQ(shares.isLargeShare(c.desk, keyOf(c.desk), waiting, senderOf), c.large)
            << c.name;
    }
}

} // namespace
} // namespace hubsim
