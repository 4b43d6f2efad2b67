#include "launcher/ChildProcess.h"

#include "LauncherFolder.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(ChildProcessTest, reportsHowTheProgramEnded) {
    struct Case {
        const char* plan;
        int exitCode;
    };
    // A death by signal is reported as 128 plus the signal's number, so signal 15 gives 143.
    const Case cases[] = {
        {"exit=0", 0},
        {"exit=7", 7},
        {"signal=15", 128 + SIGTERM},
        {"signal=9", 128 + SIGKILL},
    };
    LauncherFolder folder;
    folder.addDesk("Scora_EN");
    for (const Case& c : cases) {
        folder.plan("Scora_EN", {c.plan});
        ChildResult result = runToEnd(folder.bin() / "Scora_EN");
        EXPECT_EQ(result.end, ChildEnd::Exited) << c.plan;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.plan;
    }
    // The path is the whole command line: no arguments.
    EXPECT_EQ(folder.runs(), std::vector<std::string>(std::size(cases), "Scora_EN 1"));
}

TEST(ChildProcessTest, programsThatCannotRunAreNotStarted) {
    LauncherFolder folder;
    EXPECT_EQ(runToEnd(folder.bin() / "Scora_EN").end, ChildEnd::NotStarted);
    // The folder exists but is no program, unlike the missing file above.
    EXPECT_EQ(runToEnd(folder.bin()).end, ChildEnd::NotStarted);
}

} // namespace
