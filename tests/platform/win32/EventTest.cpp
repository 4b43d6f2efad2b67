/*
 * Checks the two reset modes of Event: an automatic event is used up by the one wait it releases,
 * a manual one stays set until reset. Single-threaded tests pin down the state changes, and the
 * threaded ones check that waiters wake in the right number. ProgressCounter tells the test thread
 * how far the others have come. Waits that expect a signal are bounded by WaitBoundMs, so a lost
 * wake-up ends as a failure rather than a hang.
 */
#include "platform/win32/Event.h"

#include "tests/platform/win32/ProgressCounter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace win32 {
namespace {

struct TakeCase {
    Event::Reset reset;
    Event::InitialState initial;
    WaitResult firstWait;
    bool setAfterFirstWait;
};

class EventTakeTest : public testing::TestWithParam<TakeCase> {};

// The wait has to come before isSet(), because the wait itself is what clears an automatic event.
// A manual event that starts set therefore stays set, and an automatic one ends clear.
TEST_P(EventTakeTest, zeroTimeoutTestsAndTakesOnlyWhatTheResetModeAllows) {
    const auto& c = GetParam();
    Event event(c.reset, c.initial);
    EXPECT_EQ(event.wait(0), c.firstWait);
    EXPECT_EQ(event.isSet(), c.setAfterFirstWait);
}

INSTANTIATE_TEST_SUITE_P(
    ResetModes, EventTakeTest,
    testing::Values(
        TakeCase{Event::Reset::Manual, Event::InitialState::Set, WaitResult::Signaled, true},
        TakeCase{Event::Reset::Auto, Event::InitialState::Set, WaitResult::Signaled, false},
        TakeCase{Event::Reset::Manual, Event::InitialState::Clear, WaitResult::TimedOut, false},
        TakeCase{Event::Reset::Auto, Event::InitialState::Clear, WaitResult::TimedOut, false}));

TEST(EventTest, resetClearsAManualEventAndAWaitThenTimesOut) {
    Event event(Event::Reset::Manual, Event::InitialState::Set);
    event.reset();
    EXPECT_FALSE(event.isSet());
    EXPECT_EQ(event.wait(5), WaitResult::TimedOut);
}

// An event is a flag, not a counter: the second set() finds it already set and adds nothing, so
// the second wait times out.
TEST(EventTest, autoEventSetTwiceBeforeAnyWaitReleasesOnlyOne) {
    Event event(Event::Reset::Auto, Event::InitialState::Clear);
    event.set();
    event.set();
    EXPECT_EQ(event.wait(0), WaitResult::Signaled);
    EXPECT_EQ(event.wait(0), WaitResult::TimedOut);
}

// The set may come before or after the waiter starts waiting. Either way it must be signaled,
// because an automatic event stays set until a wait takes it.
TEST(EventTest, timedWaitEndsAsSoonAsAnotherThreadSets) {
    Event event(Event::Reset::Auto, Event::InitialState::Clear);
    WaitResult result = WaitResult::TimedOut;
    std::thread waiter([&] { result = event.wait(test::WaitBoundMs); });
    event.set();
    waiter.join();
    EXPECT_EQ(result, WaitResult::Signaled);
    EXPECT_FALSE(event.isSet());
}

TEST(EventTest, autoEventReleasesExactlyOneWaiterPerSet) {
    constexpr int waiters = 8;
    Event event(Event::Reset::Auto, Event::InitialState::Clear);
    test::ProgressCounter started;
    test::ProgressCounter released;
    std::vector<std::jthread> threads;
    for (int i = 0; i < waiters; ++i) {
        // A thread reports itself just before it waits, so "started" doesn't prove that it is
        // blocked already. That's enough here, as a set() that comes early is kept for the next
        // wait.
        threads.emplace_back([&] {
            started.add();
            if (event.wait(test::WaitBoundMs) == WaitResult::Signaled)
                released.add();
        });
    }
    ASSERT_TRUE(started.waitForAtLeast(waiters));

    for (int set = 1; set <= waiters; ++set) {
        event.set();
        // Waiting for this release before the next set() is essential: two sets in a row could
        // merge into one and leave a waiter behind. The exact comparison after it catches a set
        // that let two threads through.
        ASSERT_TRUE(released.waitForAtLeast(set));
        EXPECT_EQ(released.value(), set);
    }
    // Destroying the jthreads joins them, so no late release can change the count checked next.
    threads.clear();
    EXPECT_EQ(released.value(), waiters);
    EXPECT_FALSE(event.isSet());
}

// One set() must let all eight through, including a thread that only reaches its wait afterwards,
// and the event must still be set once they have finished.
TEST(EventTest, manualEventReleasesEveryWaiterAndStaysSet) {
    constexpr int waiters = 8;
    Event event(Event::Reset::Manual, Event::InitialState::Clear);
    test::ProgressCounter started;
    test::ProgressCounter released;
    std::vector<std::jthread> threads;
    for (int i = 0; i < waiters; ++i) {
        threads.emplace_back([&] {
            started.add();
            if (event.wait(test::WaitBoundMs) == WaitResult::Signaled)
                released.add();
        });
    }
    ASSERT_TRUE(started.waitForAtLeast(waiters));

    event.set();
    EXPECT_TRUE(released.waitForAtLeast(waiters));
    threads.clear();
    EXPECT_TRUE(event.isSet());
}

// Each round hands control over and back, so one lost wake-up stalls both sides. Then the waits
// time out, both loops stop early, and the two totals show how many of the 2000 rounds were
// finished.
TEST(EventTest, pingPongBetweenTwoThreadsLosesNoWakeUp) {
    constexpr int rounds = 2000;
    Event ping(Event::Reset::Auto, Event::InitialState::Clear);
    Event pong(Event::Reset::Auto, Event::InitialState::Clear);
    int answered = 0;
    std::thread partner([&] {
        for (int i = 0; i < rounds; ++i) {
            if (ping.wait(test::WaitBoundMs) != WaitResult::Signaled)
                return;
            // Incremented before pong is set; the test thread reads the total only after the join.
            ++answered;
            pong.set();
        }
    });
    int completed = 0;
    for (; completed < rounds; ++completed) {
        ping.set();
        if (pong.wait(test::WaitBoundMs) != WaitResult::Signaled)
            break;
    }
    partner.join();
    EXPECT_EQ(completed, rounds);
    EXPECT_EQ(answered, rounds);
}

} // namespace
} // namespace win32
