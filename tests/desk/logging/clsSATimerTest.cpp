// Window-less timers on the desk clock: the interval cap, enabling that does
// not restart, the process-wide registry, one-shot use and released owners.

#include "desk/logging/clsSATimer.h"
#include "desk/logging/modSATimer.h"

#include "tests/platform/forms/FormsTest.h"

namespace {

using namespace std::chrono_literals;
using forms::testing::FormsTest;

// Runs window-less timers on the test clock that FormsTest supplies: clock().advance() moves the
// time and delivers the ticks that fall due, so the tests compare exact milliseconds instead of
// waiting. A timer reports through its Timer callback, and most tests only count or record those
// calls. Running timers are held in a registry shared by the whole process, so a test has to
// disable each timer it enables before it ends. TearDown checks this after every test.
class SATimerTest : public FormsTest {
protected:
    void TearDown() override {
        // This comes before the base class tears down, and as an EXPECT it lets that teardown run
        // even when a timer was left on.
        EXPECT_FALSE(TimerRegistryExists()) << "a test left a timer running";
        FormsTest::TearDown();
    }

    // A timer that records the times of its ticks, in ms since the test began.
    std::shared_ptr<clsSATimer> recordingTimer(std::vector<qint64>& ticks) {
        auto timer = clsSATimer::create();
        const QDateTime start = clock().now();
        // The list is captured by reference and has to outlive the running timer; the start time
        // is a copy, so it stays valid after this function returns.
        timer->Timer = [this, start, &ticks] {
            ticks.push_back(start.msecsTo(clock().now()));
        };
        return timer;
    }
};

TEST_F(SATimerTest, intervalsAboveTwoBillionAreCappedAndOthersStoredAsGiven) {
    // The timer is never enabled here, so zero and negative intervals are only stored and read
    // back. Both 2'000'000'001 and the largest 32-bit value come back as 2'000'000'000.
    const struct {
        std::int32_t written;
        std::int32_t stored;
    } cases[] = {{3000, 3000},
                 {2'147'483'647, 2'000'000'000},
                 {2'000'000'001, 2'000'000'000},
                 {0, 0},
                 {-5, -5}};
    auto timer = clsSATimer::create();
    EXPECT_EQ(timer->Interval(), 1000);
    for (const auto& c : cases) {
        timer->setInterval(c.written);
        EXPECT_EQ(timer->Interval(), c.stored) << c.written;
    }
}

TEST_F(SATimerTest, aRunningTimerKeepsItsPeriodWhenEnabledAgainOrGivenANewInterval) {
    std::vector<qint64> ticks;
    auto timer = recordingTimer(ticks);
    timer->setInterval(100);
    timer->setEnabled(true);
    const std::int32_t id = timer->ID();
    EXPECT_GT(id, 0);
    clock().advance(60ms);
    // At 60 ms a restart would move the first tick to 160, and the new interval would bring one at
    // 90. Neither happens: the ticks stay at 100 and 200.
    timer->setEnabled(true);
    timer->setInterval(30);
    clock().advance(150ms);
    EXPECT_EQ(timer->ID(), id);
    EXPECT_EQ(ticks, (std::vector<qint64>{100, 200}));

    // Off and on again: a new system timer with the interval of now.
    timer->setEnabled(false);
    EXPECT_EQ(timer->ID(), 0);
    EXPECT_FALSE(timer->Enabled());
    // The time is now 210 ms, so the interval of 30 gives ticks at 240 and 270.
    timer->setEnabled(true);
    EXPECT_NE(timer->ID(), id);
    clock().advance(60ms);
    EXPECT_EQ(ticks, (std::vector<qint64>{100, 200, 240, 270}));
    timer->setEnabled(false);
}

TEST_F(SATimerTest, theRegistryExistsWhileAnyTimerRunsAndTheTimersTickIndependently) {
    std::vector<qint64> first;
    std::vector<qint64> second;
    auto a = recordingTimer(first);
    auto b = recordingTimer(second);
    a->setInterval(100);
    b->setInterval(150);
    EXPECT_FALSE(TimerRegistryExists());
    a->setEnabled(true);
    b->setEnabled(true);
    EXPECT_EQ(TimerRegistryCount(), 2);
    clock().advance(300ms);
    EXPECT_EQ(first, (std::vector<qint64>{100, 200, 300}));
    EXPECT_EQ(second, (std::vector<qint64>{150, 300}));

    a->setEnabled(false);
    EXPECT_TRUE(TimerRegistryExists());
    EXPECT_EQ(TimerRegistryCount(), 1);
    clock().advance(150ms);
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(second, (std::vector<qint64>{150, 300, 450}));
    b->setEnabled(false);
    EXPECT_FALSE(TimerRegistryExists());
}

TEST_F(SATimerTest, aTimerThatDisablesItselfTicksOncePerEnable) {
    auto timer = clsSATimer::create();
    timer->setInterval(2500);
    int ticks = 0;
    timer->Timer = [&] {
        // Ten seconds would hold four periods of 2500 ms; disabling within the first tick leaves
        // the count at one.
        timer->setEnabled(false);
        ++ticks;
    };
    timer->setEnabled(true);
    clock().advance(10s);
    EXPECT_EQ(ticks, 1);
    timer->setEnabled(true);
    clock().advance(10s);
    EXPECT_EQ(ticks, 2);
    timer->Timer = nullptr;
}

TEST_F(SATimerTest, aRunningTimerWhoseOwnerReleasedItRunsUntilDisabled) {
    int ticks = 0;
    std::weak_ptr<clsSATimer> watch;
    {
        auto timer = clsSATimer::create();
        timer->setInterval(100);
        timer->Timer = [&ticks] {
            ++ticks;
        };
        timer->setEnabled(true);
        watch = timer;
    }
    clock().advance(250ms);
    EXPECT_EQ(ticks, 2);
    ASSERT_FALSE(watch.expired());

    // The pointer from lock() lives only to the end of this statement, so the timer is gone on the
    // next line if disabling gave up the last other reference.
    watch.lock()->setEnabled(false);
    EXPECT_TRUE(watch.expired());
    clock().advance(250ms);
    EXPECT_EQ(ticks, 2);
}

TEST_F(SATimerTest, aTickForAnIdThatIsNotRegisteredRaisesNothing) {
    int ticks = 0;
    auto timer = clsSATimer::create();
    timer->Timer = [&ticks] {
        ++ticks;
    };
    timer->setEnabled(true);
    const std::int32_t id = timer->ID();
    // Raises the tick directly, without moving the clock. The same id is refused once the timer is
    // disabled.
    SATimer_Occurred(id);
    EXPECT_EQ(ticks, 1);
    timer->setEnabled(false);
    SATimer_Occurred(id);
    SATimer_Occurred(id + 1000);
    EXPECT_EQ(ticks, 1);
}

} // namespace
