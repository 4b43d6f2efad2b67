/*
 * Checks the return values of the interlocked operations and that concurrent increments add up.
 */
#include "platform/win32/Interlocked.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace win32 {
namespace {

// Increment and decrement return the new value, exchange the old one. Arguments run target, new
// value, comparand: with 9 stored, comparing to 7 leaves it alone, and comparing to 9 stores 1.
TEST(InterlockedTest, eachOperationReturnsWhatWindowsReturns) {
    std::atomic<LONG> value = 5;
    EXPECT_EQ(InterlockedIncrement(value), 6);
    EXPECT_EQ(InterlockedDecrement(value), 5);
    EXPECT_EQ(InterlockedExchange(value, 9), 5);
    EXPECT_EQ(value.load(), 9);
    // Compare-exchange returns the value it found, whether it swapped or not.
    EXPECT_EQ(InterlockedCompareExchange(value, 1, 7), 9);
    EXPECT_EQ(value.load(), 9);
    EXPECT_EQ(InterlockedCompareExchange(value, 1, 9), 9);
    EXPECT_EQ(value.load(), 1);
}

TEST(InterlockedTest, incrementsFromManyThreadsAreNeverLost) {
    constexpr int threads = 8;
    constexpr int increments = 10'000;
    std::atomic<LONG> value = 0;
    {
        // Leaving this scope joins the workers, so the load below sees the finished total, 8 times
        // 10,000.
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                for (int i = 0; i < increments; ++i)
                    InterlockedIncrement(value);
            });
        }
    }
    EXPECT_EQ(value.load(), threads * increments);
}

} // namespace
} // namespace win32
