/*
 * Exercises the registry key holder: which handles it owns, what closing does to them, and what
 * creating and opening report back. Root keys are wrapped but not owned, while created keys belong
 * to the holder passed in.
 */
#include "launcher/LauncherRegKey.h"

#include "LauncherFolder.h"
#include "launcher/LanguageChoice.h"

#include <gtest/gtest.h>

namespace {

class LauncherRegKeyTest : public ::testing::Test {
protected:
    // Gives each test an empty registry, on which the checks for new and missing keys depend.
    LauncherFolder m_folder;
};

TEST_F(LauncherRegKeyTest, rootKeysAreNeverClosed) {
    LauncherRegKey root(HKEY_CURRENT_USER);
    root.Close();
    EXPECT_EQ(root.handle(), HKEY_CURRENT_USER);
    EXPECT_FALSE(root.isOwned());
}

TEST_F(LauncherRegKeyTest, createHandsTheKeyToItsHolderAndTellsWhetherItIsNew) {
    LauncherRegKey hive;
    // A null subkey opens the root itself with the right to create subkeys.
    ASSERT_TRUE(hive.Open(LauncherRegKey(HKEY_CURRENT_USER), nullptr, KEY_CREATE_SUB_KEY));

    LauncherRegKey key;
    bool created = false;
    ASSERT_TRUE(hive.Create(LanguageKey, &key, KEY_READ, &created));
    EXPECT_TRUE(created);
    EXPECT_TRUE(key.isOwned());
    EXPECT_NE(key.handle(), nullptr);

    // The flag is still true from the first call, so Create must write it for an existing key too.
    // The holder also still has its first key when it is passed again.
    ASSERT_TRUE(hive.Create(LanguageKey, &key, KEY_READ, &created));
    EXPECT_FALSE(created);

    key.Close();
    EXPECT_EQ(key.handle(), nullptr);
    EXPECT_FALSE(key.isOwned());
}

TEST_F(LauncherRegKeyTest, createdKeysCarryTheLaunchersKeyClass) {
    LauncherRegKey hive(HKEY_CURRENT_USER);
    // Both the holder and the flag may be null when the caller only wants the key to exist.
    ASSERT_TRUE(hive.Create(LanguageKey, nullptr, KEY_READ, nullptr));

    HKEY parent = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Orvane Systems", 0, KEY_READ, &parent),
              ERROR_SUCCESS);
    char name[64] = {};
    DWORD nameSize = sizeof name;
    char keyClass[64] = {};
    DWORD classSize = sizeof keyClass;
    // Index 0 is the one subkey here, as the registry started empty. The class is read through the
    // parent because enumeration returns it with the name.
    EXPECT_EQ(RegEnumKeyExA(parent, 0, name, &nameSize, nullptr, keyClass, &classSize, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(parent);
    EXPECT_STREQ(name, "Scora_Language");
    EXPECT_STREQ(keyClass, "cls?");
}

TEST_F(LauncherRegKeyTest, failedOpenRecordsItsReturnCodeAndHoldsNothing) {
    LauncherRegKey key;
    EXPECT_FALSE(key.Open(LauncherRegKey(HKEY_LOCAL_MACHINE), LanguageKey, KEY_READ));
    EXPECT_EQ(key.lastResult(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.handle(), nullptr);
    // A failed open must not leave the key behind as Create would.
    EXPECT_FALSE(LauncherFolder::languageKeyExists(HKEY_LOCAL_MACHINE));
}

} // namespace
