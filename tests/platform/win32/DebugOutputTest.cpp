#include "platform/win32/DebugOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace win32 {
namespace {

// Restores the default sink and the switch in the environment after each test.
class DebugOutputTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* value = std::getenv(s_switch))
            m_savedSwitch = value;
    }
    void TearDown() override {
        setDebugOutputSink({});
        if (m_savedSwitch)
            setenv(s_switch, m_savedSwitch->c_str(), 1);
        else
            unsetenv(s_switch);
    }

    static constexpr const char* s_switch = "CALLWRIGHT_DEBUG_OUTPUT";

private:
    std::optional<std::string> m_savedSwitch;
};

TEST_F(DebugOutputTest, aSinkGetsEachTextExactlyAsSent) {
    std::vector<std::string> received;
    setDebugOutputSink([&](std::string_view text) { received.emplace_back(text); });
    OutputDebugString("Connect(127.0.0.1)\n");
    OutputDebugString("no newline");
    OutputDebugString(std::string_view("a\0b", 3));
    EXPECT_EQ(received, (std::vector<std::string>{"Connect(127.0.0.1)\n", "no newline",
                                                  std::string("a\0b", 3)}));
}

TEST_F(DebugOutputTest, aSinkTakesPrecedenceOverStderr) {
    setenv(s_switch, "1", 1);
    int calls = 0;
    setDebugOutputSink([&](std::string_view) { ++calls; });
    testing::internal::CaptureStderr();
    OutputDebugString("text\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(calls, 1);
}

struct SwitchCase {
    const char* value; // nullptr: not set
    bool toStderr;
};

class DebugOutputSwitchTest : public DebugOutputTest,
                              public testing::WithParamInterface<SwitchCase> {};

TEST_P(DebugOutputSwitchTest, withoutASinkOnlyTheValueOneSendsToStderr) {
    if (GetParam().value)
        setenv(s_switch, GetParam().value, 1);
    else
        unsetenv(s_switch);
    setDebugOutputSink([](std::string_view) {});
    setDebugOutputSink({});
    testing::internal::CaptureStderr();
    OutputDebugString("trace line\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().toStderr ? "trace line\n" : "");
}

INSTANTIATE_TEST_SUITE_P(Environment, DebugOutputSwitchTest,
                         testing::Values(SwitchCase{nullptr, false}, SwitchCase{"0", false},
                                         SwitchCase{"", false}, SwitchCase{"yes", false},
                                         SwitchCase{"1", true}));

TEST_F(DebugOutputTest, sinksSwappedWhileOtherThreadsWriteLoseAndDuplicateNothing) {
    // Default output stays off, so every text lands in exactly one of the sinks.
    unsetenv(s_switch);
    constexpr int writers = 4;
    constexpr int textsPerWriter = 500;
    std::mutex mutex;
    int inFirst = 0;
    int inSecond = 0;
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
