/*
 * Checks that the lock is recursive for its owner and closed to other threads until enters and
 * leaves balance.
 */
#include "platform/win32/CriticalSection.h"

#include <gtest/gtest.h>

#include <thread>

namespace win32 {
namespace {

// Needs a second thread, since the owner's own tryEnter() succeeds. It gives back what it took,
// leaving the section unchanged.
bool otherThreadCanEnter(CriticalSection& section) {
    bool entered = false;
    std::thread([&] {
        entered = section.tryEnter();
        if (entered)
            section.leave();
    }).join();
    return entered;
}

TEST(CriticalSectionTest, theOwnerEntersAgainAndOthersWaitUntilItLeftAsOftenAsItEntered) {
    CriticalSection section;
    section.enter();
    ASSERT_TRUE(section.tryEnter());
    EXPECT_FALSE(otherThreadCanEnter(section));
    section.leave();
    EXPECT_FALSE(otherThreadCanEnter(section));
    section.leave();
    EXPECT_TRUE(otherThreadCanEnter(section));
}

} // namespace
} // namespace win32
