#include "launcher/Launcher.h"

#include "LauncherFolder.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Runs = std::vector<std::string>;

const std::vector<std::string> allDesks = {"Scora_EN", "Scora_SP", "Scora_GR", "Scora_FR"};

class LauncherTest : public ::testing::Test {
protected:
    // The recorder takes the warnings from here on, so a failing launch can be checked instead of
    // opening a box.
    void SetUp() override { win32::setMessageBoxPresenter(m_boxes); }
    void TearDown() override { win32::setMessageBoxPresenter(nullptr); }

    // Without a path the folder's own launcher path is used. An empty path still counts as given
    // and reaches WinMain as it is, which is how a missing program location is tested. With
    // maxStarts at 0 the launcher keeps its own limit.
    int launch(std::optional<std::filesystem::path> ownPath = std::nullopt, int maxStarts = 0) {
        Launcher launcher([this](milliseconds pause) { m_pauses.push_back(pause); });
        if (maxStarts > 0)
            launcher.setMaxStarts(maxStarts);
        return launcher.WinMain(ownPath.value_or(m_folder.launcherPath()));
    }

    // The size is asserted first because requests[0] may not be read when nothing was recorded.
    // The check wants exactly one warning since the recorder was last cleared.
    void expectOneWarning(const char* text) const {
        auto requests = m_boxes->requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].text, text);
        EXPECT_EQ(requests[0].caption, "RunScora");
        EXPECT_EQ(requests[0].type, win32::MB_OK | win32::MB_ICONWARNING);
    }

    LauncherFolder m_folder;
    std::shared_ptr<win32::MessageBoxRecorder> m_boxes =
        std::make_shared<win32::MessageBoxRecorder>();
    // Pauses the launcher asked for, in order, summed over all launches of a test.
    std::vector<milliseconds> m_pauses;
};

// Looking for a choice leaves an empty language key for the user, without an APP value, and
// nothing under the machine's root. The 1 in the log is the desk's argument count, so it got its
// own name and no arguments.
TEST_F(LauncherTest, freshInstallationStartsTheEnglishBuildAndCreatesOnlyTheUserKey) {
    m_folder.addDesks(allDesks);

    EXPECT_EQ(launch(), 0);

    EXPECT_EQ(m_folder.runs(), Runs{"Scora_EN 1"});
    EXPECT_TRUE(LauncherFolder::languageKeyExists(HKEY_CURRENT_USER));
    EXPECT_FALSE(LauncherFolder::appValueExists(HKEY_CURRENT_USER));
    EXPECT_FALSE(LauncherFolder::languageKeyExists(HKEY_LOCAL_MACHINE));
    EXPECT_TRUE(m_boxes->requests().empty());
}

// RunOther leads to Other_en.exe and Scora to Scora_en.exe; the latter finds Scora_EN because case
// is ignored.
TEST_F(LauncherTest, defaultFollowsTheLaunchersName) {
    m_folder.addDesks(allDesks);
    m_folder.addDesk("Other_en");

    EXPECT_EQ(launch(m_folder.bin() / "Scora"), 0);
    EXPECT_EQ(launch(m_folder.bin() / "RunOther"), 0);

    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(m_folder.runs(), (Runs{"Scora_EN 1", "Other_en 1"}));
}

TEST_F(LauncherTest, userValueThenMachineValueThenDefaultChooseTheBuild) {
    struct Value {
        DWORD type;
        std::string bytes;
    };
    struct Case {
        const char* what;
        // Without a value nothing is stored, which differs from storing an empty text; the cases
        // show that both pass the choice on to the next source.
        std::optional<Value> user;
        std::optional<Value> machine;
        const char* started;
    };
    // With the 8 characters of Scora_SP this makes 259, which is accepted. One more d in front
    // makes 260, and the user's value is passed over for the machine's.
    const std::string folder251 = std::string(250, 'd') + "/"; // 251 characters
    // The NUL case gives its length, 8 + 1 + 8 + 1 = 18, because a string built from the literal
    // alone would stop at the first NUL.
    const Case cases[] = {
        {"user's wins", Value{REG_SZ, "Scora_SP"}, Value{REG_SZ, "Scora_GR"}, "Scora_SP"},
        {"machine's without the user's", std::nullopt, Value{REG_SZ, "Scora_GR"}, "Scora_GR"},
        {"machine's after an empty user's", Value{REG_SZ, ""}, Value{REG_SZ, "Scora_GR"},
         "Scora_GR"},
        {"default after empty values", Value{REG_SZ, ""}, Value{REG_SZ, ""}, "Scora_EN"},
        {"folder and drive dropped", Value{REG_SZ, "C:\\Program Files\\Scora\\Scora_FR.exe"},
         std::nullopt, "Scora_FR"},
        {"Linux folder dropped", Value{REG_SZ, "/usr/local/bin/Scora_SP"}, std::nullopt,
         "Scora_SP"},
        {"any type", Value{REG_BINARY, "Scora_GR"}, std::nullopt, "Scora_GR"},
        {"text ends at its NUL", Value{REG_SZ, std::string("Scora_SP\0Scora_FR\0", 18)},
         std::nullopt, "Scora_SP"},
        {"Windows name in another case", Value{REG_SZ, "scora_fr.EXE"}, std::nullopt, "Scora_FR"},
        {"259 characters fit", Value{REG_SZ, folder251 + "Scora_SP"}, Value{REG_SZ, "Scora_GR"},
         "Scora_SP"},
        {"260 characters do not", Value{REG_SZ, "d" + folder251 + "Scora_SP"},
         Value{REG_SZ, "Scora_GR"}, "Scora_GR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps its log down to that case's single start. The second
        // case also relies on the first one's user value being gone.
        LauncherFolder folder;
        folder.addDesks(allDesks);
        if (c.user)
            LauncherFolder::setApp(HKEY_CURRENT_USER, c.user->type, c.user->bytes);
        if (c.machine)
            LauncherFolder::setApp(HKEY_LOCAL_MACHINE, c.machine->type, c.machine->bytes);

        EXPECT_EQ(launch(folder.launcherPath()), 0);
        EXPECT_EQ(folder.runs(), Runs{std::string(c.started) + " 1"});
    }
    EXPECT_TRUE(m_boxes->requests().empty());
}

// Death by a signal counts as a failure like any other code but 0. Three failures are still
// restarted without a pause, and the empty list shows that the callback is not called for a pause
// of zero.
TEST_F(LauncherTest, restartsWhileTheDeskEndsWithANonZeroCode) {
    m_folder.addDesks(allDesks);
    m_folder.plan("Scora_EN", {"exit=1", "signal=9", "exit=255", "exit=0"});

    EXPECT_EQ(launch(), 0);

    EXPECT_EQ(m_folder.runs(), Runs(4, "Scora_EN 1"));
    EXPECT_TRUE(m_pauses.empty());
}

// The choice is read again before every start, so a desk changes the language by storing a build
// and ending with a non-zero code. Scora_FR has no plan, ends with 0 and so ends the chain.
TEST_F(LauncherTest, changeOfLanguageStartsTheNewlyChosenBuildAtOnce) {
    m_folder.addDesks(allDesks);
    m_folder.plan("Scora_EN", {"set-app=Scora_SP exit=1"});
    m_folder.plan("Scora_SP", {"set-app=Scora_FR exit=1"});

    EXPECT_EQ(launch(), 0);

    EXPECT_EQ(m_folder.runs(), (Runs{"Scora_EN 1", "Scora_SP 1", "Scora_FR 1"}));
    EXPECT_TRUE(m_pauses.empty());
}

// Eight starts have seven restarts between them: the first three come at once, the other four
// after 1, 2, 4 and 8 seconds. The plan's single line is repeated at every run, and the last run's
// code 3 is returned.
TEST_F(LauncherTest, deskThatKeepsFailingIsRestartedWithGrowingPauses) {
    m_folder.addDesks(allDesks);
    m_folder.plan("Scora_EN", {"exit=3"});

    EXPECT_EQ(launch(std::nullopt, 8), 3);

    EXPECT_EQ(m_folder.runs(), Runs(8, "Scora_EN 1"));
    EXPECT_EQ(m_pauses,
              (std::vector<milliseconds>{seconds(1), seconds(2), seconds(4), seconds(8)}));
}

TEST_F(LauncherTest, missingOwnPathWarnsAndEnds) {
    m_folder.addDesks(allDesks);

    EXPECT_EQ(launch(std::filesystem::path()), 1);

    expectOneWarning("Unable to get program location!");
    EXPECT_TRUE(m_folder.runs().empty());
}

// A stored choice that matches no program does not fall back to the default build.
TEST_F(LauncherTest, missingProgramWarnsAndEnds) {
    m_folder.addDesks(allDesks);
    LauncherFolder::setApp(HKEY_CURRENT_USER, REG_SZ, "Scora_XX");

    EXPECT_EQ(launch(), 1);

    expectOneWarning("Unable to run application!");
    EXPECT_TRUE(m_folder.runs().empty());
}

// The first run itself stores the missing name, so the failure comes at the restart and the log
// keeps the one good start.
TEST_F(LauncherTest, programThatCannotBeStartedAgainWarnsAndEnds) {
    m_folder.addDesks(allDesks);
    m_folder.plan("Scora_EN", {"set-app=Scora_XX.exe exit=1"});

    EXPECT_EQ(launch(), 1);

    expectOneWarning("Unable to run application!");
    EXPECT_EQ(m_folder.runs(), Runs{"Scora_EN 1"});
}

TEST_F(LauncherTest, aChoiceThatNamesTheLauncherItselfWarnsInsteadOfStartingIt) {
    m_folder.addDesks(allDesks);
    // The launcher's own program file; started, it would log a run as a desk does.
    m_folder.addDesk("RunScora");
    const char* const choices[] = {"RunScora", "runscora.EXE",
                                   "C:\\Program Files\\Scora\\RunScora.exe"};
    for (const char* choice : choices) {
        SCOPED_TRACE(choice);
        // One recorder serves all three choices, and expectOneWarning would count the earlier
        // warnings too.
        m_boxes->clear();
        LauncherFolder::setApp(HKEY_CURRENT_USER, REG_SZ, choice);

        EXPECT_EQ(launch(), 1);

        expectOneWarning("Unable to run application!");
        EXPECT_TRUE(m_folder.runs().empty());
    }
}

} // namespace
