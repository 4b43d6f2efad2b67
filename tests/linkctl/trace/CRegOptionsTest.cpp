// Reading options with defaults from a registry key.

#include "linkctl/trace/CRegOptions.h"

#include "tests/linkctl/trace/TestRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace linkctl {
namespace {

using test::TestRegistry;

constexpr char Key[] = "Software\\Test\\Options";
constexpr char Sub[] = "Software\\Test\\Options\\Sub";

class CRegOptionsTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each one starts with a registry folder of its
    // own.
    TestRegistry m_registry;
};

// A hive name at the start of the path decides, in upper or lower case, and outranks preferUser;
// without one, preferUser chooses. The first two rows set the flag against the named hive to prove
// it.
TEST_F(CRegOptionsTest, openCreatesAMissingKeyInTheHiveItsPathNames) {
    const struct {
        const char* path;
        bool preferUser;
        HKEY hive;
    } cases[] = {
        {"HKEY_LOCAL_MACHINE\\Software\\Test\\A", true, HKEY_LOCAL_MACHINE},
        {"hkey_current_user\\Software\\Test\\B", false, HKEY_CURRENT_USER},
        {"Software\\Test\\C", true, HKEY_CURRENT_USER},
        {"Software\\Test\\D", false, HKEY_LOCAL_MACHINE},
    };
    for (const auto& c : cases) {
        CRegOptions options;
        EXPECT_TRUE(options.Open(c.path, false, c.preferUser)) << c.path;
        // The registry calls take the hive as a handle, so the path is cut back to its part from
        // Software on.
        const std::string rest = std::string(c.path).substr(std::string(c.path).find("Software"));
        EXPECT_TRUE(TestRegistry::keyExists(c.hive, rest.c_str())) << c.path;
        const HKEY other = c.hive == HKEY_CURRENT_USER ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        EXPECT_FALSE(TestRegistry::keyExists(other, rest.c_str())) << c.path;
    }
}

TEST_F(CRegOptionsTest, dwordsReadFourBytesOfAnyTypeAndDefaultOtherwise) {
    ASSERT_TRUE(TestRegistry::setDword(HKEY_CURRENT_USER, Sub, "Five", 5));
    // Size 4 counts the terminator, which makes the text as long as a DWORD.
    ASSERT_TRUE(TestRegistry::setValue(HKEY_CURRENT_USER, Sub, "Text", REG_SZ, "abc", 4));
    ASSERT_TRUE(TestRegistry::setValue(HKEY_CURRENT_USER, Sub, "Long", REG_BINARY, "12345", 5));
    CRegOptions options;
    ASSERT_TRUE(options.Open(Key, false, true));

    EXPECT_EQ(options.GetDword("Sub", "Five", 7), 5u);
    EXPECT_EQ(options.GetDword("Sub", "Text", 7), 0x00636261u); // "abc\0", little-endian
    EXPECT_EQ(options.GetDword("Sub", "Long", 7), 7u);          // five bytes: missing
    EXPECT_EQ(options.GetDword("Sub", "None", 7), 7u);
    EXPECT_EQ(options.GetDword("NoSub", "Five", 7), 7u);
    // Storing defaults is off here, so looking in a missing subkey must not create it.
    EXPECT_FALSE(TestRegistry::keyExists(HKEY_CURRENT_USER, "Software\\Test\\Options\\NoSub"));
}

TEST_F(CRegOptionsTest, stringsReadTheBytesOfAnyTypeUpToTheFirstNul) {
    ASSERT_TRUE(TestRegistry::setString(HKEY_CURRENT_USER, Sub, "Path", "/var/log/x.log"));
    ASSERT_TRUE(TestRegistry::setValue(HKEY_CURRENT_USER, Sub, "Bare", REG_SZ, "bare", 4));
    // Size 4 stores the zero and the c behind it; reading ends at the zero and gives "/b".
    ASSERT_TRUE(TestRegistry::setValue(HKEY_CURRENT_USER, Sub, "Bin", REG_BINARY, "/b\0c", 4));
    // A stored value of no bytes reads as empty text and not as the default, which is for values
    // that are missing.
    ASSERT_TRUE(TestRegistry::setValue(HKEY_CURRENT_USER, Sub, "Empty", REG_SZ, "", 0));
    CRegOptions options;
    ASSERT_TRUE(options.Open(Key, false, true));

    EXPECT_STREQ(options.GetString("Sub", "Path", "def"), "/var/log/x.log");
    EXPECT_STREQ(options.GetString("Sub", "Bare", "def"), "bare"); // stored without a NUL
    EXPECT_STREQ(options.GetString("Sub", "Bin", "def"), "/b");
    EXPECT_STREQ(options.GetString("Sub", "Empty", "def"), "");
    EXPECT_STREQ(options.GetString("Sub", "None", "def"), "def");
    EXPECT_STREQ(options.GetString("NoSub", "Path", "def"), "def");
}

TEST_F(CRegOptionsTest, writeDefaultsStoresWhatWasMissing) {
    CRegOptions options;
    // The second argument turns on storing defaults: a read that finds nothing writes the default
    // it returns.
    ASSERT_TRUE(options.Open(Key, true, true));
    EXPECT_EQ(options.GetDword("Sub", "Count", 3), 3u);
    EXPECT_STREQ(options.GetString("Sub", "Name", "x"), "x");

    CRegOptions reader;
    ASSERT_TRUE(reader.Open(Key, false, true));
    // This second object asks with other defaults, 9 and y, so it can get 3 and x only from the
    // registry.
    EXPECT_EQ(reader.GetDword("Sub", "Count", 9), 3u);
    EXPECT_STREQ(reader.GetString("Sub", "Name", "y"), "x");
    EXPECT_FALSE(reader.WriteString("Sub", "Name", nullptr));
}

} // namespace
} // namespace linkctl
