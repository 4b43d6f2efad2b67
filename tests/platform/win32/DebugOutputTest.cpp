/*
 * Checks where debug text goes: to the installed sink alone, or to stderr when there is none. The
 * sink is process-wide state, so the fixture clears it after each test. Texts must arrive
 * unaltered, and replacing the sink while other threads write must neither drop nor repeat one.
 */
#include "platform/win32/DebugOutput.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace win32 {
namespace {

// Restores the default sink after each test.
class DebugOutputTest : public testing::Test {
protected:
    // The sinks capture locals of the test body by reference, so they mustn't stay installed once
    // it has returned.
    void TearDown() override { setDebugOutputSink({}); }
};

TEST_F(DebugOutputTest, aSinkGetsEachTextExactlyAsSent) {
    std::vector<std::string> received;
    setDebugOutputSink([&](std::string_view text) { received.emplace_back(text); });
    OutputDebugString("Connect(127.0.0.1)\n");
    OutputDebugString("no newline");
    // The length is given explicitly so that the text reaches past its embedded NUL.
    OutputDebugString(std::string_view("a\0b", 3));
    EXPECT_EQ(received, (std::vector<std::string>{"Connect(127.0.0.1)\n", "no newline",
                                                  std::string("a\0b", 3)}));
}

TEST_F(DebugOutputTest, aSinkTakesPrecedenceOverStderr) {
    int calls = 0;
    setDebugOutputSink([&](std::string_view) { ++calls; });
    testing::internal::CaptureStderr();
    OutputDebugString("text\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(calls, 1);
}

TEST_F(DebugOutputTest, withoutASinkTheTextGoesToStderrAsItIs) {
    // Installs a sink and removes it again, so the test covers the return to stderr and not just
    // the initial state.
    setDebugOutputSink([](std::string_view) {});
    setDebugOutputSink({});
    testing::internal::CaptureStderr();
    OutputDebugString("trace line\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "trace line\n");
}

TEST_F(DebugOutputTest, sinksSwappedWhileOtherThreadsWriteLoseAndDuplicateNothing) {
    // A sink is installed throughout, so every text lands in exactly one of them.
    constexpr int writers = 4;
    constexpr int textsPerWriter = 500;
    std::mutex mutex;
    int inFirst = 0;
    int inSecond = 0;
    // Sinks may run on several writer threads at once, and both share one mutex to guard the plain
    // int counters.
    const DebugOutputSink first = [&](std::string_view) {
        std::lock_guard guard(mutex);
        ++inFirst;
    };
    const DebugOutputSink second = [&](std::string_view) {
        std::lock_guard guard(mutex);
        ++inSecond;
    };
    setDebugOutputSink(first);
    {
        // The jthreads join when this block ends, after the swapping loop. Only then are the
        // counters final and readable without the mutex: 4 writers times 500 texts must add up to
        // 2000 over both sinks.
        std::vector<std::jthread> threads;
        for (int w = 0; w < writers; ++w) {
            threads.emplace_back([] {
                for (int i = 0; i < textsPerWriter; ++i)
                    OutputDebugString("x");
            });
        }
        for (int swap = 0; swap < 200; ++swap)
            setDebugOutputSink(swap % 2 ? first : second);
    }
    EXPECT_EQ(inFirst + inSecond, writers * textsPerWriter);
}

} // namespace
} // namespace win32
