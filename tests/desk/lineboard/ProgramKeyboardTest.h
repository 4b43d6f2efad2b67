#pragma once

// The fixture of the desk program's tests on an X server: the screener's
// commands (CallControlTest.h) and the server's own keyboard and pointer
// (XTestKeyboard.h). Skipped where the tests do not run on X.

#include "tests/desk/lineboard/CallControlTest.h"
#include "tests/desk/lineboard/XTestKeyboard.h"

namespace desk_testing {

class ProgramKeyboardTest : public CallControlTest {
protected:
    void SetUp() override;

    XTestKeyboard keyboard;
};

} // namespace desk_testing
