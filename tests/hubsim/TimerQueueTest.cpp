/*
 * Timers here run on a ManualClock that moves only when a test advances it, and a later runDue
 * call is where the tests look for fired callbacks. The last test asks a SystemClock how long a
 * real wait would be.
 */
#include "hubsim/base/TimerQueue.h"

#include <gtest/gtest.h>

namespace hubsim {
namespace {

using namespace std::chrono_literals;

TEST(TimerQueueTest, runsDueTimersInDeadlineOrderOnlyWhenTheClockGetsThere) {
    ManualClock clock;
    TimerQueue timers(clock);
    std::vector<int> fired;
    timers.schedule(2s, [&] { fired.push_back(2); });
    timers.schedule(1s, [&] { fired.push_back(1); });
    const TimerId cancelled = timers.schedule(1500ms, [&] { fired.push_back(15); });
    timers.cancel(cancelled);
    timers.runDue();
    EXPECT_TRUE(fired.empty());
    // Two timers are still pending, so nextDeadline holds a value to dereference. A manual clock
    // has no real wait to offer for it.
    EXPECT_FALSE(clock.realDelayUntil(*timers.nextDeadline()).has_value());
    clock.advance(1s);
    timers.runDue();
    EXPECT_EQ(fired, std::vector<int>{1});
    clock.advance(5s);
    // The clock now stands at 6 s, past the cancelled timer's 1500 ms too, so a missing 15 proves
    // the cancel.
    timers.runDue();
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    EXPECT_TRUE(timers.empty());
}

TEST(TimerQueueTest, aCallbackMayScheduleAndCancel) {
    ManualClock clock;
    TimerQueue timers(clock);
    int count = 0;
    // Declared before the first callback, which captures it by reference and reads the id only
    // when it runs, after the assignment below.
    TimerId later = 0;
    timers.schedule(1s, [&] {
        ++count;
        timers.cancel(later);
        // Due at once, so the same runDue call must pick it up: 1 + 1 gives 2, whereas the
        // cancelled timer would have added 100.
        timers.schedule(0s, [&] { ++count; });
    });
    later = timers.schedule(1s, [&] { count += 100; });
    clock.advance(1s);
    timers.runDue();
    EXPECT_EQ(count, 2);
}

TEST(TimerQueueTest, theSystemClockAsksTheLoopToWaitUntilTheDeadline) {
    SystemClock clock;
    const auto delay = clock.realDelayUntil(clock.now() + 10s);
    ASSERT_TRUE(delay.has_value());
    EXPECT_GT(*delay, 9s);
    EXPECT_EQ(*clock.realDelayUntil(clock.now() - 1s), 0ms);
}

} // namespace
} // namespace hubsim
