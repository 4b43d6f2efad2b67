#pragma once

// The fixture of the forms tests: a 1024 x 768 screen at 15 twips per pixel,
// a manual desk clock, scripted dialogs, the application title, and untrapped
// errors recorded instead of ending the process (a test that does not expect
// one fails).

#include "tests/platform/forms/ManualClock.h"
#include "tests/platform/forms/ScriptedDialogs.h"

#include "platform/forms/RuntimeError.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace forms::testing {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ManualClock& clock() { return *m_clock; }
    ScriptedDialogs& dialogs() { return *m_dialogs; }
    // Untrapped errors so far; a test that expects them clears the list.
    std::vector<RuntimeError>& unhandledErrors() { return m_unhandled; }

    // Handles the events waiting now, deferred deletions included.
    static void settle();

private:
    std::shared_ptr<ManualClock> m_clock;
    std::shared_ptr<ScriptedDialogs> m_dialogs;
    std::vector<RuntimeError> m_unhandled;
};

} // namespace forms::testing
