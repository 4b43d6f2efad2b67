/*
 * Checks that the tick count advances in milliseconds alongside steady_clock; the unsigned
 * subtraction gives the right difference even if the count wraps between the readings.
 */
#include "platform/win32/TickCount.h"

#include <gtest/gtest.h>

#include <chrono>

namespace win32 {
namespace {

TEST(TickCountTest, advancesWithTheClockInMilliseconds) {
    const DWORD before = GetTickCount();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(30)) {
    }
    const DWORD elapsed = GetTickCount() - before;
    EXPECT_GE(elapsed, 29u);
    EXPECT_LT(elapsed, 5000u);
}

} // namespace
} // namespace win32
