#include "platform/win32/ObjectLock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace win32::detail {
namespace {

// Threads that keep taking the lock, so that it is often contended and its
// holders often sleep: no increment is lost, and each holder sees the last
// one's (ThreadSanitizer checks that the lock orders them).
TEST(ObjectLockTest, contendedLockKeepsEveryIncrement) {
    constexpr int threads = 4;
    constexpr int increments = 20'000;
    ObjectLock lock;
    long counter = 0;
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                for (int i = 0; i < increments; ++i) {
                    std::lock_guard guard(lock);
                    ++counter;
                }
            });
        }
    }
    std::lock_guard guard(lock);
    EXPECT_EQ(counter, long{threads} * increments);
}

} // namespace
} // namespace win32::detail
