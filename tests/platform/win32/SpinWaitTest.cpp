// When a thread handed work by another looks for it before it sleeps: only
// while the waits follow each other quickly and looking has paid, never
// where the process cannot spin, and for fewer and fewer waits while looks
// come to nothing.

#include "platform/win32/SpinWait.h"

#include <gtest/gtest.h>

#include <chrono>

namespace win32 {
namespace {

using namespace std::chrono_literals;

constexpr auto Bound = std::chrono::microseconds(100);

// The looks that `run` makes over `waits` further waits that each slept for
// `took` whenever they did not look, and whose looks all come to nothing
// (found: false) or all find (found: true).
int looksOver(HandOverRun& run, int waits, std::chrono::microseconds took, bool found) {
    int looks = 0;
    for (int i = 0; i < waits; ++i) {
        if (!run.shouldSpin()) {
            run.slept(took);
            continue;
        }
        ++looks;
        run.looked(found, 2us);
    }
    return looks;
}

class SpinWaitTest : public ::testing::Test {
protected:
    // Looking is what is tested; a machine with one processor never looks.
    void SetUp() override {
        setHandOverSpinAllowed(true);
        if (!handOverSpinAllowed())
            GTEST_SKIP() << "this process has one usable processor";
    }
    void TearDown() override { setHandOverSpinAllowed(true); }
};

TEST_F(SpinWaitTest, aWaitLooksOnlyAfterOneThatEndedWithinTheBound) {
    struct Case {
        const char* name;
        std::chrono::microseconds took;
        bool looks;
    };
    for (const Case& c : {Case{"quick", 20us, true}, Case{"at the bound", Bound, true},
                          Case{"slow", 2 * Bound, false}}) {
        HandOverRun run(Bound);
        EXPECT_FALSE(run.shouldSpin()) << "a first wait has nothing to go by";
        run.slept(c.took);
        EXPECT_EQ(run.shouldSpin(), c.looks) << c.name;
    }
}

TEST_F(SpinWaitTest, aPauseOfTheWaiterOrTheProcessesSwitchEndsTheLooking) {
    HandOverRun run(Bound);
    run.slept(10us);
    run.interrupt();
    EXPECT_FALSE(run.shouldSpin());

    run.slept(10us);
    setHandOverSpinAllowed(false);
    EXPECT_FALSE(run.shouldSpin());
    setHandOverSpinAllowed(true);
    EXPECT_TRUE(run.shouldSpin());
}

TEST_F(SpinWaitTest, looksInVainBecomeRareAndLooksThatFindComeBack) {
    HandOverRun run(Bound);
    run.slept(10us);
    // Quick waits whose looks never find: after the first few, one look in
    // a few hundred waits.
    EXPECT_LE(looksOver(run, 1000, 10us, false), 12);
    EXPECT_LE(looksOver(run, 1000, 10us, false), 5);
    // Once looking finds again, every wait looks.
    looksOver(run, 1000, 10us, true);
    EXPECT_EQ(looksOver(run, 100, 10us, true), 100);
}

TEST_F(SpinWaitTest, aLookEndsWithItsConditionOrItsBound) {
    EXPECT_TRUE(spinUntil([] { return true; }, Bound));
    EXPECT_FALSE(spinUntil([] { return false; }, Bound));
}

} // namespace
} // namespace win32
