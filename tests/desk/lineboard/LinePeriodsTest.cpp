// The hold and on-air periods of a call, on the desk clock, also across midnight.

#include "desk/lineboard/LinePeriods.h"

#include "tests/platform/forms/ManualClock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class LinePeriodsTest : public ::testing::Test {
protected:
    // The desk clock is set globally, so the destructor takes the manual one out again for the
    // tests that follow. m_clock is declared further down but is already built when this body
    // runs.
    LinePeriodsTest() { forms::setDeskClock(m_clock); }
    ~LinePeriodsTest() override { forms::setDeskClock(nullptr); }

    std::shared_ptr<forms::testing::ManualClock> m_clock =
        std::make_shared<forms::testing::ManualClock>(
            QDateTime(QDate(2024, 3, 14), QTime(23, 59, 50)));
    LineBoardState m_lines;
};

TEST_F(LinePeriodsTest, aPeriodAcrossMidnightAddsItsSeconds) {
    openHoldPeriod(m_lines, 4);
    openOnAirPeriod(m_lines, 5);
    m_clock->advance(25s);
    closeHoldPeriod(m_lines, 4);
    closeOnAirPeriod(m_lines, 5);
    // The clock went from 23:59:50 to 00:00:15. Plain subtraction gives 15 - 86390 = -86375
    // seconds; adding a day of 86400 makes it 25.
    EXPECT_EQ(m_lines.HoldSeconds[4], 25);
    EXPECT_EQ(m_lines.OnAirSeconds[5], 25);
    EXPECT_TRUE(m_lines.HoldStart[4].isEmpty());
    EXPECT_TRUE(m_lines.OnAirStart[5].isEmpty());
}

TEST_F(LinePeriodsTest, closingWhatIsNotOpenAddsNothing) {
    m_lines.HoldSeconds[2] = 7;
    closeEveryPeriod(m_lines, 2);
    // A start that cannot be read as a time adds no seconds, but closing still empties it, so it
    // does not stay behind as an open period.
    m_lines.OnAirStart[2] = QStringLiteral("not a time");
    closeEveryPeriod(m_lines, 2);
    EXPECT_EQ(m_lines.HoldSeconds[2], 7);
    EXPECT_EQ(m_lines.OnAirSeconds[2], 0);
    EXPECT_TRUE(m_lines.OnAirStart[2].isEmpty());
}

TEST_F(LinePeriodsTest, theEndOfACallClosesBothPeriods) {
    openHoldPeriod(m_lines, 0);
    openOnAirPeriod(m_lines, 0);
    m_clock->advance(3s);
    closeEveryPeriod(m_lines, 0);
    EXPECT_EQ(m_lines.HoldSeconds[0], 3);
    EXPECT_EQ(m_lines.OnAirSeconds[0], 3);
}

} // namespace
