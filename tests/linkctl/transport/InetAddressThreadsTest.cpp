/*
 * Parses three texts on one thread to get the expected outcomes, then has six threads parse them
 * 30 times each and compare result, address and port. The expected values are complete before the
 * first thread starts and are only read afterwards, so they need no lock.
 */
#include "linkctl/transport/InetAddress.h"

#include "tests/linkctl/transport/BoundedWait.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace linkctl {
namespace {

// Several write threads may resolve their server texts at the same time.
TEST(InetAddressThreadsTest, severalThreadsResolveAtOnceWithTheSameOutcome) {
    const char* const texts[] = {"localhost:9998", "10.1:7000", "LOCALHOST"};
    std::vector<InetAddress> expected(std::size(texts));
    std::vector<int> expectedResults;
    for (std::size_t i = 0; i < std::size(texts); ++i)
        expectedResults.push_back(expected[i].Parse(texts[i], 9998));

    // Declared after the data the threads refer to: a future from std::async waits for its thread
    // when destroyed, so an early return cannot leave one using dead locals.
    std::vector<std::future<bool>> threads;
    for (int t = 0; t < 6; ++t) {
        threads.push_back(std::async(std::launch::async, [&] {
            bool same = true;
            for (int round = 0; round < 30; ++round) {
                for (std::size_t i = 0; i < std::size(texts); ++i) {
                    InetAddress address;
                    // After the first mismatch the thread parses nothing more.
                    same = same && address.Parse(texts[i], 9998) == expectedResults[i] &&
                           address.address() == expected[i].address() &&
                           address.port() == expected[i].port();
                }
            }
            return same;
        }));
    }
    for (auto& thread : threads) {
        ASSERT_TRUE(test::isReadyWithinBound(thread));
        EXPECT_TRUE(thread.get());
    }
}

} // namespace
} // namespace linkctl
