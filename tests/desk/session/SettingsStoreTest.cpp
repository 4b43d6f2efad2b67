/*
 * Checks how settings are read from and written to the registry through RegGetString, RegGetDword,
 * RegSaveString and RegSaveDword. The tests of reading plant raw bytes with setValue and read them
 * through the wrappers; most tests of writing save through the wrappers and look at the raw value
 * with queryValue, so that a mistake made alike in both directions cannot cancel itself out. The
 * wrappers report no errors: a value that is missing or of the wrong type reads as the caller's
 * default. The tests therefore choose defaults that differ from the stored data wherever the two
 * could be confused.
 */
#include "desk/session/SettingsStore.h"

#include "tests/platform/registry/RegistryTestSupport.h"

#include <QString>

#include <filesystem>
#include <string>

namespace {

// Written out here rather than built from SettingsStore, so a change to that path makes the tests
// fail instead of moving along with it. It ends in a backslash, which lets a subkey be appended
// directly.
const std::string settingsKey = "SOFTWARE\\Orvane Systems\\Scora\\";

class SettingsStoreTest : public RegistryTest {};

// What a stored value of each kind reads as through the text wrapper.
struct StringCase {
    const char* what;
    DWORD type;
    // The raw bytes as stored. A std::string can hold NULs, but only if built with an explicit
    // length, as in std::string("pass\0word", 9); from the bare literal it would stop after
    // "pass".
    std::string data;
    QString expected;
};

// Only REG_SZ counts as text; expandable text, multi-text, binary and numbers give the fallback. A
// text that starts with NUL is still a text, so it reads as empty and not as the fallback. Bytes
// are taken as Windows-1252: E9 becomes é and 80 the euro sign.
TEST_F(SettingsStoreTest, textsReadAsStoredCutAtTheirFirstNulOrAsTheDefault) {
    const QString fallback = QStringLiteral("fallback");
    const StringCase cases[] = {
        {"text without NUL", REG_SZ, "Morning Show", QStringLiteral("Morning Show")},
        {"text with terminating NUL", REG_SZ, std::string("HOST1\0", 6), QStringLiteral("HOST1")},
        {"NUL in the middle", REG_SZ, std::string("pass\0word", 9), QStringLiteral("pass")},
        {"NUL first", REG_SZ, std::string("\0abc", 4), QString()},
        {"empty text", REG_SZ, "", QString()},
        {"Windows-1252 bytes", REG_SZ, "Caf\xe9 \x80", QStringLiteral(u"Caf\u00e9 \u20ac")},
        {"expandable text", REG_EXPAND_SZ, "%HOME%", fallback},
        {"multi-text", REG_MULTI_SZ, std::string("a\0b\0\0", 5), fallback},
        {"binary", REG_BINARY, "abc", fallback},
        {"number", REG_DWORD, dwordBytes(1), fallback},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(setValue(HKEY_CURRENT_USER, settingsKey, "Server", c.type, c.data),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, SettingsStore, "Server", fallback), c.expected);
    }
}

struct DwordCase {
    const char* what;
    DWORD type;
    std::string data;
    std::int32_t expected;
};

// The type decides, not the size: four binary bytes that would make a 5 still give the default 77.
// A REG_DWORD is read as signed, so FFFFFFFF comes back as -1.
TEST_F(SettingsStoreTest, numbersReadSignedOnlyFromDwordValues) {
    const DwordCase cases[] = {
        {"true as -1", REG_DWORD, dwordBytes(0xFFFFFFFF), -1},
        {"two", REG_DWORD, dwordBytes(2), 2},
        {"zero", REG_DWORD, dwordBytes(0), 0},
        {"largest positive", REG_DWORD, dwordBytes(0x7FFFFFFF), 0x7FFFFFFF},
        {"text \"1\" under a number's name", REG_SZ, "1", 77},
        {"long text", REG_SZ, "12345678", 77},
        {"four binary bytes", REG_BINARY, dwordBytes(5), 77},
        {"short binary", REG_BINARY, "\x01", 77},
    };
    for (const DwordCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(setValue(HKEY_CURRENT_USER, settingsKey, "Log Enabled", c.type, c.data),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, SettingsStore, "Log Enabled", 77), c.expected);
    }
}

TEST_F(SettingsStoreTest, missingKeysAndValuesGiveTheDefaultAndCreateNothing) {
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, SettingsStore, "Server", "x"), QStringLiteral("x"));
    EXPECT_EQ(RegGetDword(HKEY_LOCAL_MACHINE, SettingsStore, "ConfigLocation", -5), -5);
    // Reading must not create the key on its way to the default. This has to be checked before the
    // setDword below, which makes the key.
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, settingsKey));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, settingsKey));

    // From here the key exists but the value does not, the second way to reach the default. The
    // read under Permissions then covers a missing subkey of an existing key.
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, settingsKey, "Other", 1), ERROR_SUCCESS);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, SettingsStore, "Server", QString()), QString());
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, SettingsStore, "Hybrid Mode", 0), 0);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, SettingsStore + "Permissions", "Mode", "d"),
              QStringLiteral("d"));
}

// The stored data has no terminating NUL, so "Morning Show" takes exactly 12 bytes. The euro sign
// becomes the single byte 80, and a character that Windows-1252 lacks is stored as a question
// mark, so it cannot be read back.
TEST_F(SettingsStoreTest, textsAreStoredWithExactlyTheirCharactersAndNoNul) {
    const struct {
        QString text;
        std::string bytes;
    } cases[] = {
        {QStringLiteral("Morning Show"), "Morning Show"},
        {QString(), ""},
        {QStringLiteral(u"Caf\u00e9 \u20ac"), "Caf\xe9 \x80"},
        {QStringLiteral(u"\u4e2d"), "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        RegSaveString(HKEY_CURRENT_USER, SettingsStore, "Show", c.text);
        EXPECT_EQ(queryValue(HKEY_CURRENT_USER, settingsKey, "Show"),
                  (StoredValue{REG_SZ, c.bytes}));
    }
}

TEST_F(SettingsStoreTest, savingCreatesEveryMissingKeyOfThePath) {
    // Neither path exists yet, and each is more than one level deep. One ends in a backslash and
    // the other does not; both forms have to work.
    RegSaveString(HKEY_CURRENT_USER, SettingsStore + "Morning\\Hyb3\\", "Line4", "Desk");
    RegSaveDword(HKEY_CURRENT_USER, SettingsStore + "Color\\Line7", "BackColor", 0x00C0C0C0);

    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, SettingsStore + "Morning\\Hyb3\\", "Line4", {}),
              QStringLiteral("Desk"));
    EXPECT_EQ(queryValue(HKEY_CURRENT_USER, settingsKey + "Color\\Line7", "BackColor"),
              (StoredValue{REG_DWORD, dwordBytes(0x00C0C0C0)}));
}

TEST_F(SettingsStoreTest, numbersAreStoredAsTheirFourBytes) {
    // The signed number and its stored bits are checked separately: -1 is stored as FFFFFFFF and
    // must read back as -1. The default 9 is not among the numbers, so a failed read cannot pass.
    for (std::int32_t number : {-1, 0, 1, 3000, INT32_MIN}) {
        SCOPED_TRACE(number);
        RegSaveDword(HKEY_CURRENT_USER, SettingsStore, "HeartBeatInterval", number);
        EXPECT_EQ(queryValue(HKEY_CURRENT_USER, settingsKey, "HeartBeatInterval"),
                  (StoredValue{REG_DWORD, dwordBytes(static_cast<DWORD>(number))}));
        EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, SettingsStore, "HeartBeatInterval", 9), number);
    }
}

TEST_F(SettingsStoreTest, theTwoRootsKeepTheirOwnValues) {
    RegSaveString(HKEY_CURRENT_USER, SettingsStore, "Server", "user-server");
    RegSaveString(HKEY_LOCAL_MACHINE, SettingsStore, "Server", "machine-server");
    RegSaveDword(HKEY_LOCAL_MACHINE, SettingsStore, "ConfigLocation", 1);

    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, SettingsStore, "Server", {}), "user-server");
    EXPECT_EQ(RegGetString(HKEY_LOCAL_MACHINE, SettingsStore, "Server", {}), "machine-server");
    // The value exists only under the machine root. The read from the user root gives its default
    // 0 and does not fall through to the 1 stored there.
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, SettingsStore, "ConfigLocation", 0), 0);
    EXPECT_EQ(RegGetDword(HKEY_LOCAL_MACHINE, SettingsStore, "ConfigLocation", 0), 1);
}

TEST_F(SettingsStoreTest, theLanguageKeySharesItsParentWithTheSettingsKey) {
    RegSaveString(HKEY_CURRENT_USER, LanguageKey, "APP", "Scora_GR");
    RegSaveString(HKEY_CURRENT_USER, SettingsStore, "User Name", "alice");

    // The language key is a sibling of the settings key, not a subkey. This path and the next
    // differ in case from the ones written, as does the value name "user name", so both reads also
    // show that case is ignored.
    EXPECT_EQ(queryValue(HKEY_CURRENT_USER, "SOFTWARE\\ORVANE SYSTEMS\\Scora_Language", "APP"),
              (StoredValue{REG_SZ, "Scora_GR"}));
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "software\\orvane systems\\scora", "user name", {}),
              "alice");
}

TEST_F(SettingsStoreTest, aWriteToAnUnwritableHiveFailsSilentlyAndChangesNothing) {
    // This first save has to succeed: it provides the old value and the hive file, which must
    // exist before its permissions can be changed.
    RegSaveString(HKEY_LOCAL_MACHINE, SettingsStore, "AdminPass", "old");
    const std::string machineHive = m_dir.file("machine.reg");
    std::filesystem::permissions(machineHive, std::filesystem::perms::owner_read);

    RegSaveString(HKEY_LOCAL_MACHINE, SettingsStore, "AdminPass", "new");
    RegSaveDword(HKEY_LOCAL_MACHINE, SettingsStore + "Permissions", "Mode", 1);

    // The old text is still there, and Mode reads as its default 0 instead of the 1 just saved.
    // Neither failed save threw or returned anything the caller could test.
    EXPECT_EQ(RegGetString(HKEY_LOCAL_MACHINE, SettingsStore, "AdminPass", {}), "old");
    EXPECT_EQ(RegGetDword(HKEY_LOCAL_MACHINE, SettingsStore + "Permissions", "Mode", 0), 0);
}

} // namespace
