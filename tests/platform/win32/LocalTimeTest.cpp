/*
 * Checks GetLocalTime() against the C library's local time.
 */
#include "platform/win32/LocalTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace win32 {
namespace {

// tm counts years from 1900 and months from 0, so 2024 is stored as 124 and January as 0. Weekdays
// start at Sunday as 0 in both.
bool sameSecond(const SYSTEMTIME& time, const tm& local) {
    return time.wYear == local.tm_year + 1900 && time.wMonth == local.tm_mon + 1 &&
           time.wDay == local.tm_mday && time.wDayOfWeek == local.tm_wday &&
           time.wHour == local.tm_hour && time.wMinute == local.tm_min &&
           time.wSecond == local.tm_sec;
}

tm localNow() {
    const std::time_t now = std::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return local;
}

// The second may change during the call, so the result may match the reading taken before or the
// one after.
TEST(LocalTimeTest, isTheLocalCalendarTimeWithMilliseconds) {
    const tm before = localNow();
    SYSTEMTIME time{};
    GetLocalTime(&time);
    const tm after = localNow();

    EXPECT_TRUE(sameSecond(time, before) || sameSecond(time, after))
        << time.wYear << '-' << time.wMonth << '-' << time.wDay << ' ' << time.wHour << ':'
        << time.wMinute << ':' << time.wSecond;
    EXPECT_LT(time.wMilliseconds, 1000);
}

} // namespace
} // namespace win32
