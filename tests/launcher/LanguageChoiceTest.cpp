/*
 * Checks which stored language name a read yields when the user's and the machine's hives hold
 * different, missing, oversized or unreadable values. Tests write values through LauncherFolder's
 * static helpers, which reach whichever registry the innermost living folder has put in the
 * environment. A LanguageChoice keeps its last finding between reads, so the order of writes,
 * reads and breaking the hive matters.
 */
#include "launcher/LanguageChoice.h"

#include "LauncherFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class LanguageChoiceTest : public ::testing::Test {
protected:
    // Declared ahead of the choice so that the private registry is in place before the choice is
    // built and until after it is destroyed.
    LauncherFolder m_folder;
    LanguageChoice m_choice;
};

TEST_F(LanguageChoiceTest, eachReadTakesTheStoredValuesAfresh) {
    LauncherFolder::setApp(HKEY_LOCAL_MACHINE, REG_SZ, "Scora_GR");
    LauncherFolder::setApp(HKEY_CURRENT_USER, REG_SZ, "Scora_SP");
    EXPECT_EQ(m_choice.read(), "Scora_SP");

    LauncherFolder::setApp(HKEY_CURRENT_USER, REG_SZ, "Scora_FR");
    EXPECT_EQ(m_choice.read(), "Scora_FR");

    LauncherFolder::setApp(HKEY_CURRENT_USER, REG_SZ, "");
    EXPECT_EQ(m_choice.read(), "Scora_GR");
}

// While the current user's hive cannot be reached, the previous finding stands
// and the machine is asked only when there was none.
TEST_F(LanguageChoiceTest, previousFindingStandsWhileTheUserHiveIsUnreachable) {
    // A null pointer means that no value is stored in that hive before the first read.
    struct Case {
        const char* what;
        const char* userBefore;
        const char* machineBefore;
        const char* machineAfter;
        std::optional<std::string> first;
        std::optional<std::string> second;
    };
    const Case cases[] = {
        {"user's value stands", "Scora_SP", "Scora_GR", "Scora_GR", "Scora_SP", "Scora_SP"},
        {"machine's value stands", nullptr, "Scora_GR", "Scora_FR", "Scora_GR", "Scora_GR"},
        {"machine asked when nothing was found", nullptr, nullptr, "Scora_FR", std::nullopt,
         "Scora_FR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nested inside the fixture's folder and made anew for each case, so neither values nor a
        // broken hive carry over to the next one.
        LauncherFolder folder;
        if (c.userBefore)
            LauncherFolder::setApp(HKEY_CURRENT_USER, REG_SZ, c.userBefore);
        if (c.machineBefore)
            LauncherFolder::setApp(HKEY_LOCAL_MACHINE, REG_SZ, c.machineBefore);
        LanguageChoice choice;
        EXPECT_EQ(choice.read(), c.first);

        folder.breakUserHive();
        // Changing the machine's value shows whether it was asked again: in the second case the
        // answer must stay Scora_GR although Scora_FR is now stored.
        LauncherFolder::setApp(HKEY_LOCAL_MACHINE, REG_SZ, c.machineAfter);
        EXPECT_EQ(choice.read(), c.second);
    }
}

TEST_F(LanguageChoiceTest, valuesThatDoNotFitTheBufferCountAsMissing) {
    LauncherFolder::setApp(HKEY_LOCAL_MACHINE, REG_SZ, "Scora_GR");
    struct Case {
        std::string user;
        std::optional<std::string> expected;
    };
    // The longest value that fits is 259 characters, with or without a stored terminator. At 260
    // characters the user's value counts as missing and the machine's is taken.
    const Case cases[] = {
        {std::string(259, 'a'), std::string(259, 'a')},
        {std::string(259, 'a') + '\0', std::string(259, 'a')},
        {std::string(260, 'a'), "Scora_GR"},
        {std::string(300, 'a'), "Scora_GR"},
    };
    for (const Case& c : cases) {
        LauncherFolder::setApp(HKEY_CURRENT_USER, REG_SZ, c.user);
        EXPECT_EQ(m_choice.read(), c.expected) << c.user.size() << " bytes";
    }
}

} // namespace
