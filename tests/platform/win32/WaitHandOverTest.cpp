// How a signal reaches the threads that wait for it: taken for one waiter at
// the moment it is given, never lost to a time-out that races with it, never
// taken twice, and safe to destroy the object as soon as the wait returns.

#include "platform/win32/Event.h"
#include "platform/win32/Semaphore.h"
#include "platform/win32/WaitableObject.h"
#include "tests/platform/win32/ProgressCounter.h"
#include "tests/platform/win32/ThreadState.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace win32 {
namespace {

// An object of one kind, signalled once, and whether it still is.
struct Kind {
    std::string name;
    std::function<std::unique_ptr<WaitableObject>()> make;
    std::function<void(WaitableObject&)> signal;
    std::function<bool(WaitableObject&)> isSignalled;
};

std::vector<Kind> takenKinds() {
    return {
        {"autoEvent",
         [] { return std::make_unique<Event>(Event::Reset::Auto, Event::InitialState::Clear); },
         [](WaitableObject& o) { static_cast<Event&>(o).set(); },
         [](WaitableObject& o) {
             return static_cast<Event&>(o).isSet();
         }},
        {"semaphore", [] { return std::make_unique<Semaphore>(0, 1); },
         [](WaitableObject& o) { static_cast<Semaphore&>(o).release(); },
         [](WaitableObject& o) {
             return static_cast<Semaphore&>(o).count() > 0;
         }},
    };
}

class WaitHandOverTest : public testing::TestWithParam<Kind> {};

// A waiter that keeps waiting with a time-out of a millisecond, and signals
// that land at every point of those waits, its time-outs included: each signal
// is either taken by a wait that says so or still there at the end. One
// handed to a waiter that had already given up would be in neither place.
TEST_P(WaitHandOverTest, aSignalThatRacesATimeOutIsNeverLost) {
    const Kind& kind = GetParam();
    const auto object = kind.make();
    WaitableObject* const objects[] = {object.get()};
    std::atomic<bool> stop = false;
    int taken = 0;
    std::thread waiter([&] {
        while (!stop.load())
            taken += waitForAny(objects, 1) == WaitResult::Signaled;
    });
    int signals = 0;
    for (int round = 0; round < 300; ++round) {
        const auto signalAt =
            std::chrono::steady_clock::now() + std::chrono::microseconds(round % 23 * 50);
        while (std::chrono::steady_clock::now() < signalAt)
            std::this_thread::yield();
        // Only this thread signals, so a clear object stays clear until then.
        if (!kind.isSignalled(*object)) {
            kind.signal(*object);
            ++signals;
        }
    }
    stop = true;
    waiter.join();
    EXPECT_EQ(taken + (kind.isSignalled(*object) ? 1 : 0), signals);
}

// An object may go the moment the wait for it has returned, while the thread
// that signalled it may still be on its way out of the signal (as a call's
// record in its caller's frame does). The sanitizers see any touch after that.
TEST_P(WaitHandOverTest, anObjectMayBeDestroyedAsSoonAsItsWaitReturns) {
    const Kind& kind = GetParam();
    constexpr int rounds = 500;
    int signalled = 0;
    for (int round = 0; round < rounds; ++round) {
        auto object = kind.make();
        WaitableObject& signalledObject = *object;
        std::thread waiter([&, owned = std::move(object)]() mutable {
            if (owned->wait(test::WaitBoundMs) == WaitResult::Signaled)
                ++signalled;
            owned.reset();
        });
        kind.signal(signalledObject);
        waiter.join();
    }
    EXPECT_EQ(signalled, rounds);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WaitHandOverTest, testing::ValuesIn(takenKinds()),
                         [](const testing::TestParamInfo<Kind>& info) { return info.param.name; });

// All three signalled at once from three threads: the waiter takes exactly one
// and leaves the others signalled, round after round.
TEST(WaitAcrossObjectsTest, aWaiterTakesExactlyOneOfObjectsSignalledTogether) {
    constexpr int rounds = 300;
    for (int round = 0; round < rounds; ++round) {
        Event first(Event::Reset::Auto, Event::InitialState::Clear);
        Event second(Event::Reset::Auto, Event::InitialState::Clear);
        Semaphore third(0, 1);
        WaitableObject* const objects[] = {&first, &second, &third};
        std::size_t index = 99;
        WaitResult result = WaitResult::TimedOut;
        {
            std::jthread waiter([&] { result = waitForAny(objects, test::WaitBoundMs, &index); });
            std::jthread a([&] { first.set(); });
            std::jthread b([&] { second.set(); });
            std::jthread c([&] { third.release(); });
        }
        ASSERT_EQ(result, WaitResult::Signaled) << round;
        ASSERT_LT(index, 3u) << round;
        const std::array<bool, 3> stillSet{first.isSet(), second.isSet(), third.count() == 1};
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(stillSet[i], i != index) << "round " << round << ", object " << i;
    }
}

// A manual event that is set and at once reset still releases every thread
// that was waiting when it was set: the set hands it to each of them.
TEST(WaitHandOverOrderTest, aSetFollowedAtOnceByAResetReleasesEveryWaiter) {
    constexpr int waiters = 4;
    Event event(Event::Reset::Manual, Event::InitialState::Clear);
    test::ProgressCounter released;
    std::vector<pid_t> tids(waiters);
    test::ProgressCounter started;
    std::vector<std::jthread> threads;
    for (int i = 0; i < waiters; ++i) {
        threads.emplace_back([&, i] {
            tids[i] = gettid();
            started.add();
            if (event.wait(test::WaitBoundMs) == WaitResult::Signaled)
                released.add();
        });
    }
    ASSERT_TRUE(started.waitForAtLeast(waiters));
    for (const pid_t tid : tids)
        ASSERT_TRUE(test::isAsleepWithinBound(tid, std::chrono::milliseconds(test::WaitBoundMs)));
    event.set();
    event.reset();
    EXPECT_TRUE(released.waitForAtLeast(waiters));
    threads.clear();
    EXPECT_EQ(released.value(), waiters);
}

// An auto event goes to the waiter that has waited longest, so a steady
// stream of later waiters cannot starve an earlier one.
TEST(WaitHandOverOrderTest, theWaiterThatWaitedLongestTakesAnAutoEvent) {
    Event event(Event::Reset::Auto, Event::InitialState::Clear);
    std::atomic<int> firstToTake = -1;
    std::array<pid_t, 2> tids{};
    test::ProgressCounter started;
    test::ProgressCounter taken;
    std::vector<std::jthread> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&, i] {
            tids[i] = gettid();
            started.add();
            if (event.wait(test::WaitBoundMs) == WaitResult::Signaled) {
                int none = -1;
                firstToTake.compare_exchange_strong(none, i);
                taken.add();
            }
        });
        // The second starts waiting only once the first sleeps.
        ASSERT_TRUE(started.waitForAtLeast(i + 1));
        ASSERT_TRUE(
            test::isAsleepWithinBound(tids[i], std::chrono::milliseconds(test::WaitBoundMs)));
    }
    event.set();
    ASSERT_TRUE(taken.waitForAtLeast(1));
    EXPECT_EQ(firstToTake.load(), 0);
    event.set(); // frees the second
}

// Past the listings that a wait keeps in its own frame.
TEST(WaitAcrossObjectsTest, aWaitOnManyObjectsWakesForTheOneSignalled) {
    constexpr std::size_t count = 12;
    std::vector<std::unique_ptr<Event>> events;
    std::vector<WaitableObject*> objects;
    for (std::size_t i = 0; i < count; ++i) {
        events.push_back(std::make_unique<Event>(Event::Reset::Auto, Event::InitialState::Clear));
        objects.push_back(events.back().get());
    }
    for (const std::size_t signalled : {std::size_t{10}, std::size_t{0}, count - 1}) {
        std::size_t index = 99;
        WaitResult result = WaitResult::TimedOut;
        std::thread waiter([&] { result = waitForAny(objects, test::WaitBoundMs, &index); });
        events[signalled]->set();
        waiter.join();
        EXPECT_EQ(result, WaitResult::Signaled);
        EXPECT_EQ(index, signalled);
        EXPECT_FALSE(events[signalled]->isSet());
    }
    // Each object left unlisted: destroying one with a listing left asserts.
    events.clear();
}

// A timed wait never returns early, and one that timed out leaves nothing
// behind: a later signal stays with its object.
TEST(WaitAcrossObjectsTest, aTimedWaitTimesOutNoSoonerThanAskedAndLeavesNothingListed) {
    for (const DWORD timeoutMs : {1u, 15u}) {
        Event event(Event::Reset::Auto, Event::InitialState::Clear);
        Semaphore semaphore(0, 1);
        WaitableObject* const objects[] = {&event, &semaphore};
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(waitForAny(objects, timeoutMs), WaitResult::TimedOut);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(timeoutMs));
        event.set();
        semaphore.release();
        EXPECT_TRUE(event.isSet());
        EXPECT_EQ(semaphore.count(), 1);
    }
}

} // namespace
} // namespace win32
