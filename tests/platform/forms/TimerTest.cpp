// Timer controls on the desk clock: Interval and Enabled, no restart when
// switched on again, ticks that do not pile up, ticks inside modal dialogs.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/MessagePump.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/SystemClock.h"
#include "platform/forms/Timer.h"

#include <QElapsedTimer>

#include <time.h>

namespace forms::testing {
namespace {

using namespace std::chrono_literals;

class TimersForm final : public Form {
public:
    TimersForm()
        : Form(QStringLiteral("frmScora"))
    {
        RingTimer.timer = [this] { ticks.push_back(clockNow()); };
        HeartBeatTimer.timer = [this] {
            ++heartbeats;
            if (boxOnTick)
                MsgBox(QStringLiteral("Link to server is down!"), MsgBoxButtons::OkOnly, MsgBoxIcon::Critical);
            // "The timer is switched off only after the box has been closed."
            HeartBeatTimer.setEnabled(false);
        };
    }

    Timer RingTimer{*this, QStringLiteral("RingTimer")};
    Timer HeartBeatTimer{*this, QStringLiteral("HeartBeatTimer")};
    Timer Idle{*this, QStringLiteral("Idle")};

    std::vector<qint64> ticks; // ms since the clock started
    int heartbeats = 0;
    bool boxOnTick = false;
    std::function<qint64()> clockNow;

protected:
    void design() override
    {
        RingTimer.setInterval(100);
        RingTimer.setEnabled(false);
        HeartBeatTimer.setInterval(3000);
        HeartBeatTimer.setEnabled(false);
    }
};

class TimerTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        start = clock().now();
        form.clockNow = [this] { return start.msecsTo(clock().now()); };
        form.load();
    }
    QDateTime start;
    TimersForm form;
};

TEST_F(TimerTest, anEnabledTimerTicksEveryIntervalAtItsTime)
{
    form.RingTimer.setEnabled(true);
    clock().advance(350ms);
    EXPECT_EQ(form.ticks, (std::vector<qint64>{100, 200, 300}));
}

TEST_F(TimerTest, switchingOnARunningTimerDoesNotRestartIt)
{
    form.RingTimer.setEnabled(true);
    clock().advance(60ms);
    form.RingTimer.setEnabled(true);
    clock().advance(60ms);
    EXPECT_EQ(form.ticks, (std::vector<qint64>{100}));
}

TEST_F(TimerTest, offSetIntervalOnStartsTheCountAfresh)
{
    form.RingTimer.setEnabled(true);
    clock().advance(60ms);
    form.RingTimer.setEnabled(false);
    form.RingTimer.setInterval(2500);
    form.RingTimer.setEnabled(true);
    clock().advance(2500ms);
    EXPECT_EQ(form.ticks, (std::vector<qint64>{2560}));
}

TEST_F(TimerTest, intervalZeroGivesNoTicksAndNegativeIsError380)
{
    form.Idle.setEnabled(true);
    clock().advance(10s);
    EXPECT_FALSE(form.Idle.isRunning());
    EXPECT_THROW(form.Idle.setInterval(-1), RuntimeError);
}

TEST_F(TimerTest, aTickIsNotReenteredAndLateTicksDoNotPileUp)
{
    int nested = 0;
    int depth = 0;
    form.RingTimer.timer = [&] {
        ++depth;
        nested = std::max(nested, depth);
        form.ticks.push_back(form.clockNow());
        if (form.ticks.size() == 1)
            clock().advance(1s); // a handler busy for a second (as in a message box)
        --depth;
    };
    form.RingTimer.setEnabled(true);
    clock().advance(1300ms);
    EXPECT_EQ(nested, 1);
    // The first tick ran 100..1100; the next comes once at 1200, not ten at once.
    EXPECT_EQ(form.ticks, (std::vector<qint64>{100, 1200, 1300}));
}

TEST_F(TimerTest, ticksRunWhileAMessageBoxIsOpenAndTheTimerStopsAfterItCloses)
{
    form.boxOnTick = true;
    form.HeartBeatTimer.setEnabled(true);
    form.RingTimer.setEnabled(true);
    int ringTicksDuringBox = 0;
    dialogs().answerMessageBox([&](const MsgBoxRequest&) {
        const auto before = form.ticks.size();
        clock().advance(7s); // the screener reads the box for seven seconds
        ringTicksDuringBox = static_cast<int>(form.ticks.size() - before);
        return MsgBoxResult::Ok;
    });
    clock().advance(3s);
    EXPECT_EQ(form.heartbeats, 1); // no second heartbeat while its box was open
    // The ring ticks due at 3.0 s (after the heartbeat's) up to 10.0 s.
    EXPECT_EQ(ringTicksDuringBox, 71);
    EXPECT_FALSE(form.HeartBeatTimer.isRunning());
}

TEST_F(TimerTest, anUntrappedErrorInATickIsFatal)
{
    form.RingTimer.timer = [] { raiseError(errors::Overflow); };
    form.RingTimer.setEnabled(true);
    clock().advance(100ms);
    ASSERT_EQ(unhandledErrors().size(), 1u);
    EXPECT_EQ(unhandledErrors().front().number(), errors::Overflow);
    unhandledErrors().clear();
}

TEST_F(TimerTest, theSystemClockTicksOnTheEventLoop)
{
    setDeskClock(std::make_shared<SystemClock>());
    TimersForm real;
    int ticks = 0;
    real.RingTimer.timer = [&] { ++ticks; };
    real.RingTimer.setInterval(5);
    real.RingTimer.setEnabled(true);
    waitUntil([&] { return ticks >= 3; });
    EXPECT_GE(ticks, 3);
    real.unload();
}

// The log reads the system clock for every entry, so it must read the
// zone's local time without Qt's local-time path; what it reads is the same.
TEST_F(TimerTest, theSystemClockGivesTheLocalDateAndTimeOfTheZone)
{
    const QByteArray previous = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    for (const char* zone : {"Asia/Kolkata", "America/St_Johns", "UTC"}) {
        qputenv("TZ", zone);
        tzset();
        const QDateTime expected = QDateTime::currentDateTime();
        const QDateTime now = SystemClock().now();
        EXPECT_LE(qAbs(QDateTime(now.date(), now.time()).secsTo(expected)), 2) << zone;
        EXPECT_EQ(now.offsetFromUtc(), expected.offsetFromUtc()) << zone;
    }
    if (hadZone)
        qputenv("TZ", previous);
    else
        qunsetenv("TZ");
    tzset();
}

TEST_F(TimerTest, theDeskClockGivesTimeAndTickCountTogether)
{
    const std::uint32_t before = clock().tickCount();
    clock().advance(1500ms);
    EXPECT_EQ(clock().tickCount() - before, 1500u);
    EXPECT_EQ(start.msecsTo(deskClock().now()), 1500);
}

} // namespace
} // namespace forms::testing
