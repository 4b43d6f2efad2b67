// Every suite runs its cases in a shuffled order, so that a case that depends
// on what an earlier one left behind in the process shows itself. The order's
// seed is written out before the cases run, where a failing run's output shows
// it: --gtest_random_seed=<seed> runs the cases in that order again.

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class ShuffleSeedNote final : public ::testing::EmptyTestEventListener {
    void OnTestIterationStart(const ::testing::UnitTest& unitTest, int /*iteration*/) override {
        if (!GTEST_FLAG_GET(shuffle))
            return;
        std::printf("Cases shuffled: --gtest_random_seed=%d runs them in this order again\n",
                    unitTest.random_seed());
        std::fflush(stdout);
    }
};

// Registered when the suite's program starts, whichever main it has.
const bool s_seedNoted = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShuffleSeedNote);
    return true;
}();

} // namespace
