#include "hubsim/server/SenderAllowances.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hubsim {
namespace {

using std::chrono::milliseconds;

// One text of the largest size the server relays, with its frame header.
constexpr std::size_t kLargestRelayed = 8198;
// A caller field of a repost and a field or chat line as a person types it,
// framed.
constexpr std::size_t kRepostField = 1500;
constexpr std::size_t kTypedField = 240;

struct Spend {
    milliseconds at;
    std::size_t sender;
    std::size_t length;
    milliseconds since; // when the sending desk logged in
};
using Spends = std::vector<Spend>;

Spends operator+(Spends first, const Spends& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

Spends texts(std::size_t sender, milliseconds at, int count, std::size_t length,
             milliseconds since = milliseconds(0)) {
    return Spends(static_cast<std::size_t>(count), Spend{at, sender, length, since});
}

Spends repost(std::size_t sender, milliseconds at) {
    return texts(sender, at, 48, kRepostField);
}

// A person typing a field every `every` from `from` for `count` fields.
Spends typing(std::size_t sender, milliseconds from, milliseconds every, int count) {
    Spends spends;
    for (int i = 0; i < count; ++i)
        spends.push_back(Spend{from + i * every, sender, kTypedField, milliseconds(0)});
    return spends;
}

// Each of `senders` senders from `first` on (or one sender over as many
// desks) logs in at `at` and posts seven of the largest texts, side by side
// the way connections flooding at once come in.
Spends sideBySide(std::size_t first, int senders, bool oneSender, milliseconds at) {
    Spends spends;
    for (int text = 0; text < 7; ++text)
        for (int i = 0; i < senders; ++i)
            spends.push_back(Spend{at, oneSender ? first : first + static_cast<std::size_t>(i),
                                   kLargestRelayed, at});
    return spends;
}

Spends typingBesideARepost(milliseconds every) {
    return typing(1, milliseconds(0), every, 300) + repost(1, milliseconds(30'000)) +
           typing(1, milliseconds(30'000), every, 300);
}

struct AllowanceCase {
    std::string name;
    Spends spends;      // in order
    int firstOverdrawn; // index of the first spend past the allowance, -1 for none
    int overdrawn;      // how many spends were past it
};

TEST(SenderAllowancesTest, onlyASenderAddingFasterThanItEarnsOverdrawsItsAllowance) {
    using namespace std::chrono_literals;
    const std::vector<AllowanceCase> cases{
        {"one text of the largest size from a desk that has just logged in",
         texts(1, 0ms, 1, kLargestRelayed), -1, 0},
        {"two of them at once", texts(1, 0ms, 2, kLargestRelayed), 1, 1},
        {"a repost by a member of ten seconds", repost(1, 10'000ms), -1, 0},
        {"a repost the moment the member logged in", repost(1, 0ms), 8, 40},
        {"a field every 100 ms for a minute with a repost halfway", typingBesideARepost(100ms), -1,
         0},
        {"a field every 300 ms for a minute with a repost halfway", typingBesideARepost(300ms), -1,
         0},
        {"a field every 10 ms, faster than anybody types", typing(1, 0ms, 10ms, 3000), 159, 2841},
        {"one user's flood over 120 connections shares one allowance",
         sideBySide(100, 120, true, 0ms), 1, 839},
        {"120 users' floods get no more than the first allowance each",
         sideBySide(100, 120, false, 0ms), 120, 720},
        {"a repost beside 120 users' floods",
         typing(1, 0ms, 200ms, 50) + sideBySide(100, 120, false, 10'000ms) + repost(1, 10'000ms),
         170, 720},
        {"an hour's quiet saves no more than the most", texts(1, 3'600'000ms, 17, 8192), 16, 1},
        {"a flooder earns again while it waits",
         texts(1, 0ms, 3, kLargestRelayed) + texts(1, 5'000ms, 9, 8000), 1, 2},
        {"a flooder overdraws again at once",
         texts(1, 0ms, 3, kLargestRelayed) + texts(1, 0ms, 1, 100), 1, 3},
    };
    for (const AllowanceCase& c : cases) {
        SenderAllowances allowances;
        int first = -1;
        int overdrawn = 0;
        for (std::size_t i = 0; i < c.spends.size(); ++i) {
            const Spend& spend = c.spends[i];
            if (!allowances.spend(spend.sender, spend.length, spend.at, spend.since))
                continue;
            ++overdrawn;
            if (first < 0)
                first = static_cast<int>(i);
        }
        EXPECT_EQ(first, c.firstOverdrawn) << c.name;
        EXPECT_EQ(overdrawn, c.overdrawn) << c.name;
    }
}

TEST(SenderAllowancesTest, aSenderWithAllowanceSpentIsRememberedAmongManyThatAreForgotten) {
    using namespace std::chrono_literals;
    SenderAllowances allowances;
    constexpr std::size_t kFlooding = 1;
    for (int i = 0; i < 3; ++i)
        allowances.spend(kFlooding, 8000, 0ms, 0ms);
    // Two thousand members with a line each, a millisecond apart, each back
    // at its most a few milliseconds later.
    for (std::size_t i = 0; i < 2000; ++i)
        allowances.spend(100 + i, 100, milliseconds(i), -3'600'000ms);
    EXPECT_LT(allowances.remembered(), 200u);
    // Two seconds after it overdrew, the flooder has earned 32 KiB, not the
    // 44 KiB of a sender met anew.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(allowances.spend(kFlooding, 8000, 2000ms, 0ms)) << i;
    EXPECT_TRUE(allowances.spend(kFlooding, 8000, 2000ms, 0ms));
}

} // namespace
} // namespace hubsim
