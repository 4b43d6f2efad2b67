/*
 * Tests waiting on several events and semaphores at once: which object satisfies the wait, what is
 * taken from it, and what stays untouched when the wait times out. A fixture gives each test fresh
 * objects in known states, and the simple cases mostly poll them with a zero time-out. The later
 * cases block real threads, signal from others, and check the outcome after a join or through
 * counters with a bounded wait. The last one signals inside nested DeferredWakeUps scopes while
 * its waiters are asleep.
 */
#include "platform/win32/WaitableObject.h"

#include "platform/win32/Event.h"
#include "platform/win32/Semaphore.h"
#include "tests/platform/win32/ProgressCounter.h"
#include "tests/platform/win32/ThreadState.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace win32 {
namespace {

// Larger than any index the lists in these tests can give, so a write to the index shows.
constexpr std::size_t s_untouched = 99;

class WaitForAnyTest : public testing::Test {
protected:
    Event m_clear{Event::Reset::Auto, Event::InitialState::Clear};
    Event m_autoSet{Event::Reset::Auto, Event::InitialState::Set};
    Event m_manualSet{Event::Reset::Manual, Event::InitialState::Set};
    Semaphore m_semaphore{2, 2};
};

TEST_F(WaitForAnyTest, takesOnlyTheFirstSignalledObject) {
    const std::array<WaitableObject*, 3> objects{&m_clear, &m_autoSet, &m_semaphore};
    std::size_t index = s_untouched;
    EXPECT_EQ(waitForAny(objects, 0, &index), WaitResult::Signaled);
    EXPECT_EQ(index, 1u);
    EXPECT_FALSE(m_autoSet.isSet());
    // The semaphore was signalled too, but the event stands earlier in the list. Only the second
    // call, which finds the auto event used up, takes one from the semaphore.
    EXPECT_EQ(m_semaphore.count(), 2);

    EXPECT_EQ(waitForAny(objects, 0, &index), WaitResult::Signaled);
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(m_semaphore.count(), 1);
}

TEST_F(WaitForAnyTest, aManualEventStaysSetWhenTaken) {
    const std::array<WaitableObject*, 2> objects{&m_manualSet, &m_semaphore};
    std::size_t index = s_untouched;
    EXPECT_EQ(waitForAny(objects, 0, &index), WaitResult::Signaled);
    EXPECT_EQ(index, 0u);
    EXPECT_TRUE(m_manualSet.isSet());
    EXPECT_EQ(m_semaphore.count(), 2);
}

TEST_F(WaitForAnyTest, timesOutWithoutTouchingTheIndexWhenNothingIsSignalled) {
    Semaphore empty(0, 1);
    const std::array<WaitableObject*, 2> objects{&m_clear, &empty};
    for (const DWORD timeoutMs : {0u, 5u}) {
        std::size_t index = s_untouched;
        EXPECT_EQ(waitForAny(objects, timeoutMs, &index), WaitResult::TimedOut) << timeoutMs;
        EXPECT_EQ(index, s_untouched);
    }
}

TEST_F(WaitForAnyTest, anEmptyListTimesOutAtOnceEvenWithoutATimeOut) {
    // INFINITE makes this the strictest case: with nothing to signal it, a wait that blocked here
    // would hang the test.
    EXPECT_EQ(waitForAny({}, INFINITE), WaitResult::TimedOut);
}

TEST_F(WaitForAnyTest, aBlockedWaiterWakesForTheObjectThatIsSignalled) {
    Event first(Event::Reset::Auto, Event::InitialState::Clear);
    Event second(Event::Reset::Auto, Event::InitialState::Clear);
    const std::array<WaitableObject*, 2> objects{&first, &second};
    std::size_t index = s_untouched;
    WaitResult result = WaitResult::TimedOut;
    std::thread waiter([&] { result = waitForAny(objects, INFINITE, &index); });
    // May run before the waiter blocks or after. The auto event keeps the signal until a wait
    // takes it, so the test needs no ordering between the two threads.
    second.set();
    waiter.join();
    EXPECT_EQ(result, WaitResult::Signaled);
    EXPECT_EQ(index, 1u);
    EXPECT_FALSE(second.isSet());
    EXPECT_FALSE(first.isSet());
}

TEST_F(WaitForAnyTest, anObjectListedTwiceIsUnlistedCleanlyAfterTheWait) {
    Event event(Event::Reset::Auto, Event::InitialState::Clear);
    const std::array<WaitableObject*, 2> objects{&event, &event};
    WaitResult result = WaitResult::TimedOut;
    std::thread waiter([&] { result = waitForAny(objects, test::WaitBoundMs); });
    event.set();
    waiter.join();
    EXPECT_EQ(result, WaitResult::Signaled);
    // A waiter left behind in the object's list would be touched here after
    // its thread has gone.
    event.set();
    // The waiter used up the first set, so this success can come only from the second one.
    EXPECT_EQ(event.wait(0), WaitResult::Signaled);
}

TEST_F(WaitForAnyTest, everyReleaseUnderContentionIsTakenExactlyOnce) {
    constexpr int producers = 2;
    constexpr int consumers = 4;
    constexpr int releasesPerProducer = 500;
    constexpr int total = producers * releasesPerProducer;
    // Each semaphore gets 500 units against a maximum of 1000, so no release is refused even if
    // the consumers have not run yet.
    Semaphore left(0, total);
    Semaphore right(0, total);
    const std::array<WaitableObject*, 2> objects{&left, &right};
    std::array<std::atomic<int>, 2> taken{};
    std::atomic<int> remaining = total;
    std::atomic<int> timeouts = 0;
    {
        std::vector<std::jthread> threads;
        for (int c = 0; c < consumers; ++c) {
            threads.emplace_back([&] {
                // A consumer claims a unit before it waits for one. fetch_sub returns the old
                // value, so exactly 1000 claims see more than 0, matching the 2 x 500 releases.
                // Without the claim, consumers would go on waiting after the last unit was gone
                // and count time-outs.
                while (remaining.fetch_sub(1) > 0) {
                    std::size_t index = s_untouched;
                    if (waitForAny(objects, test::WaitBoundMs, &index) != WaitResult::Signaled) {
                        ++timeouts;
                        return;
                    }
                    ++taken[index];
                }
            });
        }
        for (int p = 0; p < producers; ++p) {
            Semaphore& target = p == 0 ? left : right;
            threads.emplace_back([&target] {
                for (int i = 0; i < releasesPerProducer; ++i)
                    target.release();
            });
        }
    }
    EXPECT_EQ(timeouts.load(), 0);
    EXPECT_EQ(taken[0].load(), releasesPerProducer);
    EXPECT_EQ(taken[1].load(), releasesPerProducer);
    EXPECT_EQ(left.count(), 0);
    EXPECT_EQ(right.count(), 0);
}

// Waiters asleep while wake-ups are deferred, on objects signalled in an inner
// and an outer scope: the signals count at once, and every waiter is woken by
// the time the scopes have gone. A wake-up lost on the way strands its waiter.
TEST_F(WaitForAnyTest, wakeUpsHeldBackByDeferredScopesAllArrive) {
    Event manual(Event::Reset::Manual, Event::InitialState::Clear);
    Semaphore semaphore(0, 4); // room for the second release below
    struct Case {
        WaitableObject* object;
        int waiters;
    };
    // Three waiters on the event and two on the semaphore; total below has to equal their sum.
    const std::array<Case, 2> cases{{{&manual, 3}, {&semaphore, 2}}};
    constexpr int total = 5;
    std::mutex tidsLock;
    std::vector<pid_t> tids;
    test::ProgressCounter started;
    test::ProgressCounter signalled;
    std::vector<std::jthread> threads;
    for (const Case& c : cases) {
        for (int i = 0; i < c.waiters; ++i) {
            // The pointer is copied into the closure because the loop's c may be out of scope by
            // the time the thread runs.
            threads.emplace_back([&, object = c.object] {
                {
                    std::lock_guard guard(tidsLock);
                    tids.push_back(gettid());
                }
                // Counted only after the id is stored, since the main thread reads tids without
                // the lock once all five have been counted.
                started.add();
                // Without a time-out: one that ran out would hide a lost wake-up.
                if (object->wait(INFINITE) == WaitResult::Signaled)
                    signalled.add();
            });
        }
    }
    // Not asserted: the threads must be freed below however this goes.
    EXPECT_TRUE(started.waitForAtLeast(total) && std::ranges::all_of(tids, [](pid_t tid) {
                    return test::isAsleepWithinBound(tid,
                                                     std::chrono::milliseconds(test::WaitBoundMs));
                }));
    {
        DeferredWakeUps outer;
        {
            DeferredWakeUps inner;
            semaphore.release(2);
        }
        manual.set();
        EXPECT_EQ(manual.wait(0), WaitResult::Signaled);
    }
    EXPECT_TRUE(signalled.waitForAtLeast(total));
    // Frees the stranded waiters of a failed run, so that they can be joined.
    manual.set();
    // In a good run the count goes from 0 to 2 here. If the first two units were still untaken it
    // would reach 4, which the maximum allows.
    semaphore.release(2);
}

} // namespace
} // namespace win32
