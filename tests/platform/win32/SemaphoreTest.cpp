/*
 * Tests a counting semaphore through its release, wait and count calls, first on one thread and
 * then under contention. The single-threaded cases fix the arithmetic: a release adds its whole
 * amount or nothing, and a wait that succeeds takes one. The threaded cases share one semaphore
 * among several threads and tally the outcomes in counters, whose final values are read once the
 * threads have been joined.
 */
#include "platform/win32/Semaphore.h"

#include "tests/platform/win32/ProgressCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

namespace win32 {
namespace {

constexpr LONG s_longMax = std::numeric_limits<LONG>::max();

struct ReleaseCase {
    LONG initial;
    LONG maximum;
    LONG releaseCount;
    bool succeeds;
    LONG countAfter;
};

class SemaphoreReleaseTest : public testing::TestWithParam<ReleaseCase> {};

TEST_P(SemaphoreReleaseTest, releaseAddsUpToTheMaximumAndFailsPastIt) {
    const auto& c = GetParam();
    Semaphore semaphore(c.initial, c.maximum);
    // No case starts at -1, so the check below shows that release reports the previous count even
    // when it fails.
    LONG previous = -1;
    EXPECT_EQ(semaphore.release(c.releaseCount, &previous), c.succeeds);
    EXPECT_EQ(previous, c.initial);
    EXPECT_EQ(semaphore.count(), c.countAfter);
}

// From 2 of at most 5, releasing 3 just fits, while releasing 4 would make 6 and must leave the
// count at 2. In the case that starts at 1 and releases s_longMax, the sum does not even fit in a
// LONG, and the release must still be refused.
INSTANTIATE_TEST_SUITE_P(
    Counts, SemaphoreReleaseTest,
    testing::Values(ReleaseCase{0, 1, 1, true, 1}, ReleaseCase{1, 1, 1, false, 1},
                    ReleaseCase{2, 5, 3, true, 5}, ReleaseCase{2, 5, 4, false, 2},
                    ReleaseCase{0, 3, 0, false, 0}, ReleaseCase{0, 3, -1, false, 0},
                    ReleaseCase{1, s_longMax, s_longMax, false, 1},
                    ReleaseCase{0, s_longMax, s_longMax, true, s_longMax}));

TEST(SemaphoreTest, countsThatWindowsRefusesAreRejected) {
    EXPECT_THROW(Semaphore(0, 0), std::invalid_argument);
    EXPECT_THROW(Semaphore(-1, 3), std::invalid_argument);
    EXPECT_THROW(Semaphore(4, 3), std::invalid_argument);
}

TEST(SemaphoreTest, eachWaitTakesOneUntilTheCountIsZero) {
    Semaphore semaphore(2, 2);
    EXPECT_EQ(semaphore.wait(0), WaitResult::Signaled);
    EXPECT_EQ(semaphore.wait(0), WaitResult::Signaled);
    EXPECT_EQ(semaphore.wait(5), WaitResult::TimedOut);
    EXPECT_EQ(semaphore.count(), 0);
}

TEST(SemaphoreTest, releasingSeveralWakesAsManyBlockedWaiters) {
    constexpr int waiters = 6;
    Semaphore semaphore(0, waiters);
    test::ProgressCounter started;
    test::ProgressCounter released;
    std::vector<std::jthread> threads;
    for (int i = 0; i < waiters; ++i) {
        threads.emplace_back([&] {
            started.add();
            if (semaphore.wait(test::WaitBoundMs) == WaitResult::Signaled)
                released.add();
        });
    }
    ASSERT_TRUE(started.waitForAtLeast(waiters));

    ASSERT_TRUE(semaphore.release(2));
    ASSERT_TRUE(released.waitForAtLeast(2));
    EXPECT_EQ(released.value(), 2);
    ASSERT_TRUE(semaphore.release(waiters - 2));
    threads.clear();
    EXPECT_EQ(released.value(), waiters);
    EXPECT_EQ(semaphore.count(), 0);
}

TEST(SemaphoreTest, manyThreadsThroughASemaphoreNeverExceedItsCount) {
    constexpr LONG slots = 3;
    constexpr int workers = 12;
    constexpr int passes = 300;
    Semaphore semaphore(slots, slots);
    std::atomic<int> inside = 0;
    std::atomic<int> mostInside = 0;
    std::atomic<int> failures = 0;
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < workers; ++i) {
            threads.emplace_back([&] {
                for (int pass = 0; pass < passes; ++pass) {
                    if (semaphore.wait(test::WaitBoundMs) != WaitResult::Signaled) {
                        ++failures;
                        return;
                    }
                    const int now = ++inside;
                    int most = mostInside.load();
                    // A failed exchange reloads most, so the loop ends when this value is stored
                    // or when a maximum at least as high is seen.
                    while (now > most && !mostInside.compare_exchange_weak(most, now)) {
                    }
                    // Comes before the release: in the other order the next thread could enter
                    // while this one is still counted, and mostInside could reach 4 with 3 slots.
                    --inside;
                    if (!semaphore.release())
                        ++failures;
                }
            });
        }
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_LE(mostInside.load(), slots);
    EXPECT_EQ(semaphore.count(), slots);
}

} // namespace
} // namespace win32
