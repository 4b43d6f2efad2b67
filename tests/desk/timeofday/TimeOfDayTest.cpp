// The desk's time-of-day texts: one form whatever the locale, and periods
// that may cross midnight.

#include "desk/timeofday/TimeOfDay.h"

#include <QLocale>
#include <QTime>

#include <gtest/gtest.h>

namespace {

// The default locale belongs to the whole process, so it is put back at the end. The checks are
// EXPECTs, which carry on after a failure and so always reach that line.
TEST(TimeOfDayTest, writesTwoDigitsOnTheTwentyFourHourClockWhateverTheLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TimeOfDayText(QTime(14, 3, 7)), QStringLiteral("14:03:07"));
    EXPECT_EQ(TimeOfDayText(QTime(0, 0, 0)), QStringLiteral("00:00:00"));
    QLocale::setDefault(previous);
}

// Whole days drop out in both directions: three days and 61 seconds give 00:01:01, and -10 counts
// back from midnight to 23:59:50.
TEST(TimeOfDayTest, secondsOfADayWrapAroundMidnightBothWays) {
    const struct {
        long long seconds;
        const char* text;
    } cases[] = {
        {3725, "01:02:05"},        {86399, "23:59:59"}, {86400, "00:00:00"},
        {86400 * 3 + 61, "00:01:01"}, {-10, "23:59:50"},  {-86400 - 1, "23:59:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeOfDayText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

// Single digits and outer blanks are accepted, and seconds may be left out: "14:30" is 52200. An
// hour alone is refused.
TEST(TimeOfDayTest, readsOnlyTimesOfDay) {
    EXPECT_EQ(SecondsOfDay(QStringLiteral("01:02:05")), 3725);
    EXPECT_EQ(SecondsOfDay(QStringLiteral(" 9:5:3 ")), 9 * 3600 + 5 * 60 + 3);
    EXPECT_EQ(SecondsOfDay(QStringLiteral("14:30")), 14 * 3600 + 30 * 60);
    for (const char* bad : {"", "14", "14:3x", "25:00:00", "12:60:00", "12:00:60", "-1:00:00",
                            "1:2:3:4", "123:00:00", "\xd9\xa1:00:00"})
        EXPECT_FALSE(SecondsOfDay(QString::fromUtf8(bad))) << bad;
}

// From 86390 to 5 is -86385 seconds, and adding a day of 86400 gives 15. Equal times are 0, not a
// full day.
TEST(TimeOfDayTest, aPeriodAcrossMidnightCountsForward) {
    EXPECT_EQ(SecondsFromTo(QStringLiteral("10:00:00"), QStringLiteral("10:00:50")), 50);
    EXPECT_EQ(SecondsFromTo(QStringLiteral("23:59:50"), QStringLiteral("00:00:05")), 15);
    EXPECT_EQ(SecondsFromTo(QStringLiteral("10:00:00"), QStringLiteral("10:00:00")), 0);
    EXPECT_FALSE(SecondsFromTo(QString(), QStringLiteral("10:00:00")));
}

} // namespace
