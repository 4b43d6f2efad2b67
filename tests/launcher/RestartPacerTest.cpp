/*
 * Feeds run lengths to a RestartPacer and checks the pause it gives before each restart. The pacer
 * counts from call to call, so every test needs its own and the order of the runs matters.
 */
#include "launcher/RestartPacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr auto rapid = milliseconds(50);
constexpr auto lasting = seconds(600);

// The cast drops fractions, so a pause below one second would show as 0.
std::vector<long long>
pausesInSeconds(RestartPacer& pacer, const std::vector<std::chrono::steady_clock::duration>& runs) {
    std::vector<long long> pauses;
    for (auto run : runs)
        pauses.push_back(
            std::chrono::duration_cast<seconds>(pacer.pauseBeforeRestart(run)).count());
    return pauses;
}

TEST(RestartPacerTest, rapidFailuresRestartAtOnceThenWithGrowingPauses) {
    RestartPacer pacer;
    std::vector<std::chrono::steady_clock::duration> runs(12, rapid);
    EXPECT_EQ(pausesInSeconds(pacer, runs),
              (std::vector<long long>{0, 0, 0, 1, 2, 4, 8, 16, 32, 60, 60, 60}));
}

// The long run breaks the series and is not counted itself: three more rapid runs are free before
// the pause is 1 again.
TEST(RestartPacerTest, aRunThatLastedStartsTheCountAfresh) {
    RestartPacer pacer;
    EXPECT_EQ(pausesInSeconds(
                  pacer, {rapid, rapid, rapid, rapid, rapid, lasting, rapid, rapid, rapid, rapid}),
              (std::vector<long long>{0, 0, 0, 1, 2, 0, 0, 0, 0, 1}));
}

// A run of exactly quickRun already counts as lasting; one millisecond less is still rapid.
TEST(RestartPacerTest, aRunCountsAsRapidUpToTheQuickRunLength) {
    RestartPacer pacer;
    auto almost = RestartPacer::quickRun - milliseconds(1);
    EXPECT_EQ(pausesInSeconds(pacer, {almost, almost, almost, almost, RestartPacer::quickRun,
                                      almost, almost, almost, almost}),
              (std::vector<long long>{0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

// A pause that kept doubling without a cap would overflow long before the last round.
TEST(RestartPacerTest, endlessFailuresKeepTheLongestPause) {
    RestartPacer pacer;
    milliseconds pause{};
    for (int i = 0; i < 100000; ++i)
        pause = pacer.pauseBeforeRestart(rapid);
    EXPECT_EQ(pause, RestartPacer::maxPause);
}

} // namespace
