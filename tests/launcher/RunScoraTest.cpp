// The built programs as an installation holds them: RunScora itself, and the
// language list beside it.

#include "LauncherFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace {

// A file that cannot be opened gives an empty string, so the comparison fails without an
// exception.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the command through the shell; its exit code.
int run(const std::string& command) {
    int status = std::system(command.c_str());
    // The exit status means something only after a normal exit; -1 matches no code that the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RunScoraTest, startsTheEnglishDeskFromItsFolderUntilItEndsWithZero) {
    LauncherFolder folder;
    std::filesystem::copy_file(RUNSCORA_PATH, folder.launcherPath());
    folder.addDesk("Scora_EN");
    folder.plan("Scora_EN", {"exit=1", "exit=0"});

    // The quotes keep a folder name with spaces as one word for the shell.
    EXPECT_EQ(run("'" + folder.launcherPath().string() + "'"), 0);

    EXPECT_EQ(folder.runs(), (std::vector<std::string>{"Scora_EN 1", "Scora_EN 1"}));
}

// The folder holds no desk, so the start fails and the launcher ends with 1. Its standard error
// goes to a file, where the warning's text must appear.
TEST(RunScoraTest, warnsOnStandardErrorWithoutADisplay) {
    LauncherFolder folder;
    std::filesystem::copy_file(RUNSCORA_PATH, folder.launcherPath());
    std::filesystem::path errors = folder.bin() / "errors.txt";

    EXPECT_EQ(run("'" + folder.launcherPath().string() + "' 2>'" + errors.string() + "'"), 1);

    EXPECT_NE(readFile(errors).find("Unable to run application!"), std::string::npos);
}

// In Windows-1252 each accented letter is a single byte, F1 and E7 here, so a list saved as UTF-8
// would fail. The last name is split after \xE7 because a hex escape takes every hex digit that
// follows, and the a of "ais" is one.
TEST(RunScoraTest, languageListNamesTheFourBuildsInWindows1252) {
    EXPECT_EQ(readFile(LANGUAGE_LIST_PATH), "English,Scora_EN\n"
                                            "Espa\xF1ol,Scora_SP\n"
                                            "Deutsch,Scora_GR\n"
                                            "Fran\xE7"
                                            "ais,Scora_FR\n");
}

} // namespace
