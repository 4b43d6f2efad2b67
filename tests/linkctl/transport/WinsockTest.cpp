/*
 * Checks the Winsock reference count, which the whole process shares: a live InetSocket or
 * InetSocketConnector adds one, its destruction takes one away, and a surplus cleanup leaves the
 * count at zero. Since the count is shared, the tests compare it with a value read first or assert
 * that it starts at zero.
 */
#include "linkctl/transport/Winsock.h"

#include "linkctl/transport/InetSocket.h"
#include "linkctl/transport/InetSocketConnector.h"
#include "tests/linkctl/transport/BoundedWait.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace linkctl {
namespace {

TEST(WinsockTest, everyLiveSocketCountsOnce) {
    const LONG before = WinsockRefCount();
    {
        InetSocket plain;
        InetSocketConnector connector;
        EXPECT_EQ(WinsockRefCount(), before + 2);
    }
    EXPECT_EQ(WinsockRefCount(), before);
}

TEST(WinsockTest, cleanupNeverCountsBelowZero) {
    ASSERT_EQ(WinsockRefCount(), 0) << "no socket is alive here";
    WinsockCleanup();
    EXPECT_EQ(WinsockRefCount(), 0);
    // Had the surplus cleanup left a debt of -1, this startup would only bring the count back to
    // 0.
    EXPECT_EQ(WinsockStartup(), 0);
    EXPECT_EQ(WinsockRefCount(), 1);
    WinsockCleanup();
    EXPECT_EQ(WinsockRefCount(), 0);
}

// The write threads of an ending and of a new connection make and destroy their
// sockets at the same time.
TEST(WinsockTest, socketsMadeOnManyThreadsAtOnceLeaveTheCountExact) {
    constexpr int Threads = 8;
    constexpr int SocketsPerThread = 500;
    const LONG before = WinsockRefCount();

    std::vector<std::future<bool>> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.push_back(std::async(std::launch::async, [&] {
            bool neverBelow = true;
            for (int i = 0; i < SocketsPerThread; ++i) {
                InetSocketConnector socket;
                // This thread's own socket is alive here, so the count must exceed the starting
                // value whatever the other threads do.
                neverBelow = neverBelow && WinsockRefCount() > before;
            }
            return neverBelow;
        }));
    }
    for (auto& thread : threads) {
        ASSERT_TRUE(test::isReadyWithinBound(thread));
        EXPECT_TRUE(thread.get()) << "a live socket was not counted";
    }
    EXPECT_EQ(WinsockRefCount(), before);
}

} // namespace
} // namespace linkctl
