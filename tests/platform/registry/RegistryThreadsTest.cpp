// Threads of one process calling the registry at once.

#include "platform/registry/Registry.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Four writers store 60 differently named values each, 240 in all, under one key, while two
// readers poll a value that doesn't change. Worker threads only count failures; the test thread
// asserts, and finally reads back each value, which catches a write that reported success but was
// overwritten by another thread's.
TEST_F(RegistryTest, threadsWritingAndReadingAtOnceLoseNothing)
{
    constexpr int kWriters = 4;
    constexpr int kEach = 60;
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kKey, "Shared", 1), ERROR_SUCCESS);

    std::atomic<int> failures{0};
    std::atomic<bool> writing{true};
    std::vector<std::thread> threads;
    for (int t = 0; t < kWriters; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < kEach; ++i) {
                // Thread and index together make the name unique, for example "t2-17", so no
                // writer can hide another's lost value.
                const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i);
                if (setDword(HKEY_CURRENT_USER, kKey, name, static_cast<DWORD>(i)) !=
                    ERROR_SUCCESS)
                    ++failures;
            }
        });
    }
    // Readers open, query and close throughout: the shared value is always there.
    for (int r = 0; r < 2; ++r) {
        threads.emplace_back([&failures, &writing] {
            while (writing) {
                if (queryValue(HKEY_CURRENT_USER, kKey, "Shared") !=
                    StoredValue{REG_DWORD, dwordBytes(1)})
                    ++failures;
            }
        });
    }
    // Writers occupy the first kWriters slots. They're joined before the flag drops, so the
    // readers stay active for as long as anything is written; clearing it afterwards is what ends
    // their loops.
    for (int t = 0; t < kWriters; ++t)
        threads[static_cast<std::size_t>(t)].join();
    writing = false;
    for (std::size_t t = kWriters; t < threads.size(); ++t)
        threads[t].join();

    EXPECT_EQ(failures, 0);
    for (int t = 0; t < kWriters; ++t) {
        for (int i = 0; i < kEach; ++i) {
            const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i);
            EXPECT_EQ(queryValue(HKEY_CURRENT_USER, kKey, name),
                      (StoredValue{REG_DWORD, dwordBytes(static_cast<DWORD>(i))}))
                << name;
        }
    }
}

// Races a query against the close of the same handle, 200 times over to hit different
// interleavings.
TEST_F(RegistryTest, closingAHandleWhileAnotherThreadUsesItIsSafe)
{
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kKey, "V", 1), ERROR_SUCCESS);
    for (int round = 0; round < 200; ++round) {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_READ, &key),
                  ERROR_SUCCESS);
        // Starts at -1, which is neither accepted result, so a query that never stored its outcome
        // would fail the check.
        std::atomic<LONG> queried{-1};
        std::thread user([key, &queried] {
            queried = RegQueryValueExA(key, "V", nullptr, nullptr, nullptr, nullptr);
        });
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        user.join();
        // Both orders are legitimate: the query got in before the close, or it found the handle
        // already gone.
        EXPECT_TRUE(queried == ERROR_SUCCESS || queried == ERROR_INVALID_HANDLE) << queried;
    }
}

} // namespace
