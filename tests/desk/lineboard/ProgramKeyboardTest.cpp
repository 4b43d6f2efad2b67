/*
 * Runs the base set-up first, then skips off X before asking for XTEST; derived set-ups must check
 * IsSkipped() themselves.
 */
#include "tests/desk/lineboard/ProgramKeyboardTest.h"

#include <QGuiApplication>

namespace desk_testing {

void ProgramKeyboardTest::SetUp() {
    CallControlTest::SetUp();
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X server (run under Xvfb)";
    ASSERT_TRUE(keyboard.isReady()) << "the X server offers no XTEST";
}

} // namespace desk_testing
