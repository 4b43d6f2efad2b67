// How deep and how long keys may be through the calls. Paths far past the
// depth limit once overflowed the stack in the walks over a key tree.

#include "platform/registry/HiveText.h"
#include "platform/registry/Registry.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

// Checks the limits on key depth and name length through the registry calls, at the last allowed
// value and just past it. Refused calls are judged by their error code and by the hive files,
// whose text must stay the same. The second test goes on to parse the saved file directly, so that
// the deepest tree is confirmed on disk and not only through the calls that wrote it.
class KeyLimitsTest : public RegistryTest {
protected:
    // Joins the text of both hives, so one comparison notices a change in either of them whichever
    // root a case uses.
    std::string hiveTexts() const
    {
        return readWholeFile(m_dir.file("user.reg")) + readWholeFile(m_dir.file("machine.reg"));
    }
};

TEST_F(KeyLimitsTest, pathsPastTheDeepestLevelAndNewNamesPastTheLongestAreRefused)
{
    // 255 characters is the longest name a new key may have; the last case below adds one more.
    const std::string longName(255, 'n');
    // The limit counts levels from the root of the hive, not from the handle passed in: 500 + 12 =
    // 512 is allowed and 500 + 13 = 513 is not. For the classes root, 510 + 2 = 512 is the last
    // that fits. The name limit applies to creation alone, so opening or deleting a name of 256
    // characters merely finds nothing.
    const struct {
        const char* label;
        HKEY root;
        std::string base; // created first; the path is taken below it
        std::string path;
        LONG created; // RegCreateKeyExA
        LONG opened;  // RegOpenKeyExA, once RegCreateKeyExA answered
        LONG deleted; // RegDeleteKeyA, then
    } cases[] = {
        {"512 levels", HKEY_CURRENT_USER, "", repeatedKeyPath(512), ERROR_SUCCESS, ERROR_SUCCESS,
         ERROR_SUCCESS},
        {"513 levels", HKEY_CURRENT_USER, "", repeatedKeyPath(513), ERROR_INVALID_PARAMETER,
         ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER},
        {"100000 levels", HKEY_CURRENT_USER, "", repeatedKeyPath(100000), ERROR_INVALID_PARAMETER,
         ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER},
        {"12 levels below a key 500 deep", HKEY_LOCAL_MACHINE, repeatedKeyPath(500),
         repeatedKeyPath(12), ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS},
        {"13 levels below a key 500 deep", HKEY_LOCAL_MACHINE, repeatedKeyPath(500),
         repeatedKeyPath(13), ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER,
         ERROR_INVALID_PARAMETER},
        // The classes key lies two levels down in its hive.
        {"510 classes levels", HKEY_CLASSES_ROOT, "", repeatedKeyPath(510), ERROR_SUCCESS,
         ERROR_SUCCESS, ERROR_SUCCESS},
        {"511 classes levels", HKEY_CLASSES_ROOT, "", repeatedKeyPath(511),
         ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER},
        {"a name of 255 characters", HKEY_CURRENT_USER, "", "Software\\" + longName,
         ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS},
        {"a name of 256 characters", HKEY_CURRENT_USER, "", "Software\\" + longName + "n",
         ERROR_INVALID_PARAMETER, ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        ScopedKey base;
        // An empty base path stands for the root itself, so the cases without a base take the same
        // route as the others.
        ASSERT_EQ(RegCreateKeyExA(c.root, c.base.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &base, nullptr),
                  ERROR_SUCCESS)
            << c.label;
        // Taken after the base key exists, so that creating the base does not count as a change
        // made by the refused calls.
        const std::string before = hiveTexts();
        ScopedKey created;
        EXPECT_EQ(RegCreateKeyExA(base, c.path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &created, nullptr),
                  c.created)
            << c.label;
        ScopedKey opened;
        EXPECT_EQ(RegOpenKeyExA(base, c.path.c_str(), 0, KEY_READ, &opened), c.opened) << c.label;
        // Removes only the last key of the path; the keys above it stay for the cases that follow.
        // After the 512-level case, 511 levels remain, so a refused 513-level path that still
        // created part of itself would add level 512 again and change the text.
        EXPECT_EQ(RegDeleteKeyA(base, c.path.c_str()), c.deleted) << c.label;
        if (c.created != ERROR_SUCCESS) {
            // Deleting a tree follows the same rules as deleting one key, so it has to give the
            // same error. The allowed cases skip this, as their key has just been deleted.
            EXPECT_EQ(RegDeleteTreeA(base, c.path.c_str()), c.deleted) << c.label;
            EXPECT_EQ(hiveTexts(), before) << c.label;
        }
    }
}

// Writing, copying, reading back and deleting the deepest tree that may exist.
TEST_F(KeyLimitsTest, theDeepestTreeIsWrittenReadBackAndDeleted)
{
    const std::string path = repeatedKeyPath(512);
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, path, "V", REG_SZ, "bottom"), ERROR_SUCCESS);
    // The second write starts from a hive that already holds all 512 levels, so the existing tree
    // has to survive being loaded and saved again.
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, path, "W", REG_SZ, "again"), ERROR_SUCCESS);

    // parseHive returns either the root key or an error with its line. Reading the file's text
    // here bypasses whatever the registry calls keep in memory.
    const auto parsed = registry::parseHive("HKEY_CURRENT_USER",
                                            readWholeFile(m_dir.file("user.reg")));
    const auto* root = std::get_if<registry::HiveKey>(&parsed);
    ASSERT_NE(root, nullptr);
    const registry::HiveKey* bottom = root->find(registry::splitKeyPath(path));
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->values.size(), 2u);

    // Deleting the topmost key of the chain takes the 511 levels below it along.
    EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "k"), ERROR_SUCCESS);
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "k"));
}

} // namespace
