// The registry calls' semantics: what they store, give back and refuse.

#include "platform/registry/HiveKey.h"
#include "platform/registry/HiveText.h"
#include "platform/registry/Registry.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace std::string_literals;

// Gives 253 bytes: 1 to 255 without the two line breaks. The counter is an int because an 8-bit
// one could not pass 255 and end the loop.
std::string everyByteButNulAndLineBreaks()
{
    std::string bytes;
    for (int c = 1; c < 256; ++c) {
        if (c != '\r' && c != '\n')
            bytes += static_cast<char>(c);
    }
    return bytes;
}

// How a value is stored, and the form it must take in the hive file.
struct ValueCase {
    // The label also becomes part of the test's name, so two labels must still differ once their
    // punctuation and spaces have turned into underscores.
    const char* label;
    DWORD type;
    // A std::string rather than a C string, since the data may hold NULs and its length is part of
    // what must come back.
    std::string data;
    // A piece that must occur somewhere in the file, not always a whole line: for the text of
    // every byte it is only the start, for the wrapped binary only the place of the wrap.
    std::string fileLine;
};

std::vector<ValueCase> valueCases()
{
    // Text goes to the file in quotes unless it holds a NUL, CR or LF; then its bytes are written
    // as hex(1). The file is UTF-8 while the calls take Windows-1252, so byte 0xEB becomes C3 AB.
    // A dword gets its short form only at four bytes; three bytes fall back to hex(4). Literals
    // with a NUL need the s suffix, or they would end at the first one. The two empty hex cases
    // include the newline to show that nothing follows the colon.
    return {
        {"text without NUL", REG_SZ, "Scora_EN.exe", R"("V"="Scora_EN.exe")"},
        {"text with a terminating NUL", REG_SZ, "abc\0"s, "\"V\"=hex(1):61,62,63,00"},
        {"text with a NUL inside", REG_SZ, "ab\0cd"s, "\"V\"=hex(1):61,62,00,63,64"},
        {"empty text", REG_SZ, "", R"("V"="")"},
        {"text with a line break", REG_SZ, "a\r\nb", "\"V\"=hex(1):61,0d,0a,62"},
        {"quotes and backslashes", REG_SZ, R"(C:\"x"\)", R"("V"="C:\\\"x\"\\")"},
        {"Windows-1252 letters", REG_SZ, "Zo\xEB \x80", "\"V\"=\"Zo\xC3\xAB \xE2\x82\xAC\""},
        {"every byte but NUL, CR and LF", REG_SZ, everyByteButNulAndLineBreaks(), "\"V\"=\""},
        {"dword", REG_DWORD, dwordBytes(10), "\"V\"=dword:0000000a"},
        {"dword with all bits set", REG_DWORD, dwordBytes(0xFFFFFFFF), "\"V\"=dword:ffffffff"},
        {"dword of three bytes", REG_DWORD, "\x01\x02\x03", "\"V\"=hex(4):01,02,03"},
        {"binary", REG_BINARY, "\0\xff"s, "\"V\"=hex:00,ff"},
        {"empty binary", REG_BINARY, "", "\"V\"=hex:\n"},
        {"multi-string", REG_MULTI_SZ, "a\0b\0\0"s, "\"V\"=hex(7):61,00,62,00,00"},
        {"qword", REG_QWORD, "\x01\0\0\0\0\0\0\x80"s, "\"V\"=hex(b):01,00,00,00,00,00,00,80"},
        {"no type", REG_NONE, "", "\"V\"=hex(0):\n"},
        {"unknown type", 0x12345678, "x", "\"V\"=hex(12345678):78"},
        {"long binary, wrapped", REG_BINARY, std::string(100, '\x5a'), "5a,5a,\\\n  5a,"},
    };
}

// RegistryTest is already a complete fixture, so the parameter is mixed in through
// WithParamInterface instead of TestWithParam, which would bring in a second Test base.
class ValueRoundTrip : public RegistryTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueRoundTrip, comesBackExactlyAndTakesItsFileForm)
{
    const ValueCase& c = GetParam();
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, kKey, "V", c.type, c.data), ERROR_SUCCESS);
    // Compares the type along with the bytes, so data that returns intact under another type still
    // fails.
    EXPECT_EQ(queryValue(HKEY_CURRENT_USER, kKey, "V"), (StoredValue{c.type, c.data}));

    // Read directly after the calls, with no flush or close of the registry in between: a stored
    // value must already be in the file.
    const std::string text = readWholeFile(m_dir.file("user.reg"));
    EXPECT_NE(text.find(c.fileLine), std::string::npos) << text;

    // What another process would read from the file.
    auto parsed = registry::parseHive("HKEY_CURRENT_USER", text);
    ASSERT_TRUE(std::holds_alternative<registry::HiveKey>(parsed));
    // The path is looked up below the root, whose name went to parseHive separately.
    const registry::HiveKey* key =
        std::get<registry::HiveKey>(parsed).find(registry::splitKeyPath(kKey));
    // The fatal check keeps the next line from following a null pointer; the same goes for the
    // value below.
    ASSERT_NE(key, nullptr);
    const registry::HiveValue* value = key->values.find("V");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->type, c.type);
    EXPECT_EQ(value->data, c.data);
}

INSTANTIATE_TEST_SUITE_P(Values, ValueRoundTrip, ::testing::ValuesIn(valueCases()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name once. "quotes and backslashes" becomes
                             // "quotes_and_backslashes".
                             std::string name;
                             // The cast to unsigned char below matters because isalnum is
                             // undefined for negative char values.
                             for (char c : std::string(info.param.label))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(RegistryTest, queryGivesTypeAndSizeOrDataOrTheSizeNeeded)
{
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, kKey, "Server", REG_SZ, "hello"), ERROR_SUCCESS);
    ScopedKey key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);

    DWORD type = 0;
    // With no data buffer the size going in does not count: zero still succeeds and comes back as
    // 5, the stored length of "hello" with no NUL added.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Server", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 5u);

    char small[3] = {};
    // The size is both input and output, so it is set again before every call that passes a
    // buffer. Here 3 goes in and the 5 bytes needed come out, together with the error.
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExA(key, "Server", nullptr, &type, reinterpret_cast<BYTE*>(small),
                               &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 5u);

    // Exactly five bytes are enough, since the call asks no room for a terminator that was not
    // stored. The result therefore has no NUL and must be read by its size.
    char exact[5] = {};
    size = sizeof exact;
    EXPECT_EQ(RegQueryValueExA(key, "Server", nullptr, nullptr, reinterpret_cast<BYTE*>(exact),
                               &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(exact, size), "hello");

    // With neither data nor size the call only tells whether the value exists. A buffer without a
    // size is refused, as the call could not know how much fits.
    EXPECT_EQ(RegQueryValueExA(key, "Server", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(key, "Server", nullptr, nullptr, reinterpret_cast<BYTE*>(exact),
                               nullptr),
              ERROR_INVALID_PARAMETER);
    // The reserved argument must be a null pointer; a pointer to a zero is refused as well.
    DWORD reserved = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Server", &reserved, nullptr, nullptr, nullptr),
              ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, failingCallsAnswerWindowsErrorsAndChangeNothing)
{
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, kKey, "V", REG_SZ, "x"), ERROR_SUCCESS);
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, kKey + "\\Child", "V", REG_SZ, "x"), ERROR_SUCCESS);
    // Taken after both values are stored, so any difference at the end comes from the calls that
    // should fail.
    const std::string before = readWholeFile(m_dir.file("user.reg"));

    // Each call opens what it needs with the rights named, and closes it.
    auto withKey = [](REGSAM access, std::function<LONG(HKEY)> call) {
        // Captures by copy, because the returned function runs long after withKey has ended. A
        // failed open is returned as the case's result, so it cannot pass unnoticed unless it is
        // the very error expected.
        return [access, call] {
            ScopedKey key;
            const LONG opened = RegOpenKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, access, &key);
            return opened != ERROR_SUCCESS ? opened : call(key);
        };
    };
    const BYTE one[4] = {1, 0, 0, 0};
    char name[64];
    // Shared by the enumeration cases through a reference. The calls write to it, so each case
    // sets it anew before use.
    DWORD nameSize = sizeof name;
    const struct {
        const char* label;
        std::function<LONG()> call;
        LONG expected;
    } cases[] = {
        {"open a missing key",
         [] {
             ScopedKey key;
             return RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Missing", 0, KEY_READ, &key);
         },
         ERROR_FILE_NOT_FOUND},
        {"query a missing value", withKey(KEY_READ, [](HKEY k) {
             return RegQueryValueExA(k, "Missing", nullptr, nullptr, nullptr, nullptr);
         }),
         ERROR_FILE_NOT_FOUND},
        {"delete a missing value",
         withKey(KEY_ALL_ACCESS, [](HKEY k) { return RegDeleteValueA(k, "Missing"); }),
         ERROR_FILE_NOT_FOUND},
        {"delete a missing key",
         [] { return RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Missing"); },
         ERROR_FILE_NOT_FOUND},
        {"delete a key with subkeys",
         [] { return RegDeleteKeyA(HKEY_CURRENT_USER, kKey.c_str()); }, ERROR_ACCESS_DENIED},
        {"delete a root key", [] { return RegDeleteKeyA(HKEY_CURRENT_USER, ""); },
         ERROR_ACCESS_DENIED},
        {"set a value through a key opened for reading", withKey(KEY_READ, [&](HKEY k) {
             // "V" already holds the text "x", so a write that slipped through would show in the
             // comparison of the file at the end.
             return RegSetValueExA(k, "V", 0, REG_DWORD, one, 4);
         }),
         ERROR_ACCESS_DENIED},
        {"delete a value through a key opened for reading",
         withKey(KEY_READ, [](HKEY k) { return RegDeleteValueA(k, "V"); }), ERROR_ACCESS_DENIED},
        {"create a subkey through a key opened for reading", withKey(KEY_READ, [](HKEY k) {
             ScopedKey child;
             return RegCreateKeyExA(k, "New", 0, nullptr, 0, KEY_READ, nullptr, &child, nullptr);
         }),
         ERROR_ACCESS_DENIED},
        {"delete a tree through a key opened for reading",
         withKey(KEY_READ, [](HKEY k) { return RegDeleteTreeA(k, "Child"); }),
         ERROR_ACCESS_DENIED},
        {"query through a key opened for setting only", withKey(KEY_SET_VALUE, [](HKEY k) {
             return RegQueryValueExA(k, "V", nullptr, nullptr, nullptr, nullptr);
         }),
         ERROR_ACCESS_DENIED},
        {"list subkeys without the right to", withKey(KEY_QUERY_VALUE, [&](HKEY k) {
             nameSize = sizeof name;
             return RegEnumKeyExA(k, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
         }),
         ERROR_ACCESS_DENIED},
        {"list past the end", withKey(KEY_READ, [&](HKEY k) {
             nameSize = sizeof name;
             // The key has one subkey, "Child", at index 0, which makes 1 the first index past the
             // end.
             return RegEnumKeyExA(k, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
         }),
         ERROR_NO_MORE_ITEMS},
        {"a null handle",
         [] { return RegQueryValueExA(nullptr, "V", nullptr, nullptr, nullptr, nullptr); },
         ERROR_INVALID_HANDLE},
        {"a closed handle",
         [] {
             // A plain HKEY, because the case closes it by hand and then needs the stale value
             // twice more.
             HKEY key = nullptr;
             RegOpenKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_READ, &key);
             RegCloseKey(key);
             const LONG closedAgain = RegCloseKey(key);
             const LONG query = RegQueryValueExA(key, "V", nullptr, nullptr, nullptr, nullptr);
             // Both the second close and the query must refuse the handle. If their answers
             // differ, ERROR_SUCCESS is returned, which cannot match the expected error.
             return closedAgain == query ? query : ERROR_SUCCESS;
         },
         ERROR_INVALID_HANDLE},
        {"a root this registry has no hive for",
         [] {
             // Root handles are fixed numbers cast to a pointer, not results of an open, so the
             // call has to recognise this one by its value to refuse it.
             const HKEY performanceData = reinterpret_cast<HKEY>(std::uintptr_t{0x80000004});
             ScopedKey key;
             return RegOpenKeyExA(performanceData, "X", 0, KEY_READ, &key);
         },
         ERROR_INVALID_HANDLE},
        {"a value name with a line break", withKey(KEY_ALL_ACCESS, [&](HKEY k) {
             // Data with a line break can be written as hex, but a name in a .reg file has no such
             // form, so the call has to turn it down.
             return RegSetValueExA(k, "A\nB", 0, REG_DWORD, one, 4);
         }),
         ERROR_INVALID_PARAMETER},
        {"a key name with a line break",
         [] {
             ScopedKey key;
             return RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\A\r\nB", 0, nullptr, 0,
                                    KEY_ALL_ACCESS, nullptr, &key, nullptr);
         },
         ERROR_INVALID_PARAMETER},
        {"no place for the new handle",
         [] { return RegOpenKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_READ, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"data missing for its size", withKey(KEY_ALL_ACCESS, [](HKEY k) {
             return RegSetValueExA(k, "V", 0, REG_BINARY, nullptr, 4);
         }),
         ERROR_INVALID_PARAMETER},
    };
    // The cases share one hive and run in order. Each relies on the earlier ones having left the
    // key, its value and its subkey in place.
    for (const auto& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.label;
    // The whole text is compared, so even a change to a key that no case names would be found.
    EXPECT_EQ(readWholeFile(m_dir.file("user.reg")), before);
}

TEST_F(RegistryTest, createMakesEveryMissingKeyAndKeepsTheClassOfTheNewOne)
{
    ScopedKey key;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\A\\B\\C", 0, "cls?",
                              REG_OPTION_NON_VOLATILE, KEY_READ, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    // The disposition speaks of the last key in the path, though its two parents were made by the
    // same call.
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\A"));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\A\\B"));

    ScopedKey again;
    // Asks for the class "other" on a key that exists. The call opens it and the class stays
    // "cls?", as checked below.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\A\\B\\C", 0, "other", 0, KEY_READ,
                              nullptr, &again, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

    auto classOfFirstSubkey = [](const char* parentPath) {
        ScopedKey parent;
        RegOpenKeyExA(HKEY_CURRENT_USER, parentPath, 0, KEY_READ, &parent);
        char name[32];
        DWORD nameSize = sizeof name;
        char keyClass[32];
        DWORD classSize = sizeof keyClass;
        const LONG result = RegEnumKeyExA(parent, 0, name, &nameSize, nullptr, keyClass,
                                          &classSize, nullptr);
        // On success classSize holds the length without the NUL. The word "error" matches neither
        // expected class, so a failed call fails the check.
        return result == ERROR_SUCCESS ? std::string(keyClass, classSize) : "error";
    };
    EXPECT_EQ(classOfFirstSubkey("Software\\A\\B"), "cls?");
    // "A" was made only on the way to "C", so it gets no class: the one passed belongs to the last
    // key alone.
    EXPECT_EQ(classOfFirstSubkey("Software"), "");
    // The class is kept in a line starting with a semicolon, which .reg files treat as a comment.
    // The search spans the line break, so that line must come directly after the key's header.
    EXPECT_NE(readWholeFile(m_dir.file("user.reg")).find("[HKEY_CURRENT_USER\\Software\\A\\B\\C]\n"
                                                         ";Class=\"cls?\"\n"),
              std::string::npos);
}

// The launcher's way to the language key: HKEY_CURRENT_USER itself opened
// only to create subkeys, the key created for reading, then queried.
TEST_F(RegistryTest, launcherCreatesTheLanguageKeyThroughTheOpenedHive)
{
    ScopedKey hive;
    // A null subkey opens the root itself as an ordinary handle with just the rights asked for.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, nullptr, 0, KEY_CREATE_SUB_KEY, &hive),
              ERROR_SUCCESS);
    ScopedKey language;
    DWORD disposition = 0;
    // The right to create subkeys on the parent is enough. The new handle's KEY_READ comes from
    // this call, not from the parent's rights, which do not include reading.
    ASSERT_EQ(RegCreateKeyExA(hive, "Software\\Orvane Systems\\Scora_Language", 0, "cls?",
                              REG_OPTION_NON_VOLATILE, KEY_READ, nullptr, &language, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    char buffer[260];
    DWORD size = sizeof buffer;
    // The key was created a moment ago and is empty, so the error is about the missing value and
    // not the key.
    EXPECT_EQ(RegQueryValueExA(language, "APP", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                               &size),
              ERROR_FILE_NOT_FOUND);
    // Closing a predefined root succeeds and has no effect: the next line goes on using it.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "SOFTWARE\\orvane systems\\SCORA_LANGUAGE"));
}

TEST_F(RegistryTest, namesMatchWithoutRegardToCaseAndKeepTheirFirstCase)
{
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, "Software\\Orvane Systems", "Server", REG_SZ, "a"),
              ERROR_SUCCESS);
    // Finds the key and value made above under another spelling, and replaces "a" with "b" instead
    // of adding a second entry.
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, "SOFTWARE\\ORVANE SYSTEMS", "SERVER", REG_SZ, "b"),
              ERROR_SUCCESS);
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, "software\\orvane systems", "Zo\xEB", REG_SZ, "c"),
              ERROR_SUCCESS);

    EXPECT_EQ(queryValue(HKEY_CURRENT_USER, "sOFTWARE\\oRVANE sYSTEMS", "server"),
              (StoredValue{REG_SZ, "b"}));
    // Windows-1252 letters fold too: e diaeresis (0xEB) and its capital (0xCB).
    EXPECT_EQ(queryValue(HKEY_CURRENT_USER, "Software\\Orvane Systems", "ZO\xCB"),
              (StoredValue{REG_SZ, "c"}));

    const std::string text = readWholeFile(m_dir.file("user.reg"));
    // Header, name and data are matched in one piece: the first spelling of both names with the
    // latest data.
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Orvane Systems]\n\"Server\"=\"b\"\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("ORVANE"), std::string::npos) << text;
}

TEST_F(RegistryTest, emptyPathPartsNameTheSameKey)
{
    // Trailing, doubled and leading backslashes each leave an empty part in the path, which is
    // skipped. All three spellings therefore reach one key.
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, "Software\\Orvane Systems\\Scora\\", "V", REG_SZ, "x"),
              ERROR_SUCCESS);
    EXPECT_TRUE(queryValue(HKEY_CURRENT_USER, "Software\\\\Orvane Systems\\Scora", "V"));
    EXPECT_TRUE(queryValue(HKEY_CURRENT_USER, "\\Software\\Orvane Systems\\Scora", "V"));
}

// Any result other than success ends the list, so a failing handle looks the same as an empty key.
// Names must fit 31 characters plus the NUL.
std::vector<std::string> valueNames(HKEY key)
{
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        char name[32];
        // Must be set on every turn: the call replaces the buffer's size with the length of the
        // name, which would be too small for a longer name next.
        DWORD size = sizeof name;
        if (RegEnumValueA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            return names;
        names.emplace_back(name, size);
    }
}

// Works like valueNames, with the same name limit and the same silence about errors.
std::vector<std::string> subkeyNames(HKEY key)
{
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        char name[32];
        DWORD size = sizeof name;
        if (RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            return names;
        names.emplace_back(name, size);
    }
}

TEST_F(RegistryTest, enumerationsFollowTheOrderOfCreation)
{
    for (const char* name : {"c", "a", "b"}) {
        ASSERT_EQ(setDword(HKEY_CURRENT_USER, kKey, name, 1), ERROR_SUCCESS);
        ASSERT_EQ(setDword(HKEY_CURRENT_USER, kKey + "\\" + name, "v", 1), ERROR_SUCCESS);
    }
    // Matches "a" and changes it in place, so it neither adds a name nor moves one. The values
    // stay c, a, b.
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kKey, "A", 2), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, (kKey + "\\c").c_str()), ERROR_SUCCESS);
    ScopedKey key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    // Removes the value "c", again by another case. What is left is a, b; then "d" is added at the
    // end, giving a, b, d.
    ASSERT_EQ(RegDeleteValueA(key, "C"), ERROR_SUCCESS);
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kKey, "d", 1), ERROR_SUCCESS);

    EXPECT_EQ(valueNames(key), (std::vector<std::string>{"a", "b", "d"}));
    // Only the tree under "c" was deleted, and the handle opened after that sees the other two in
    // the order they were made.
    EXPECT_EQ(subkeyNames(key), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RegistryTest, enumerationReportsTheSizesOfNamesAndData)
{
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, kKey, "LongName", REG_SZ, "0123456789"), ERROR_SUCCESS);
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, kKey + "\\Subkey", "", REG_SZ, ""), ERROR_SUCCESS);
    ScopedKey key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);

    char name[8];
    DWORD nameSize = 8; // "LongName" needs 9 with its NUL
    EXPECT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    // On failure the size counts the NUL, 9 for "LongName"; on success, further down, it does not
    // and is 8.
    EXPECT_EQ(nameSize, 9u);

    char longName[9];
    nameSize = sizeof longName;
    // The name fits this time but the ten bytes of data do not, so the same error now comes from
    // the data, and dataSize tells what is needed.
    BYTE data[4];
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    EXPECT_EQ(RegEnumValueA(key, 0, longName, &nameSize, nullptr, &type, data, &dataSize),
              ERROR_MORE_DATA);
    EXPECT_EQ(dataSize, 10u);
    nameSize = sizeof longName;
    // Without a data buffer the call succeeds and gives just the name, the type and the data's
    // size.
    EXPECT_EQ(RegEnumValueA(key, 0, longName, &nameSize, nullptr, &type, nullptr, &dataSize),
              ERROR_SUCCESS);
    // Built without a length on purpose: it equals the name only if the call wrote the terminating
    // NUL.
    EXPECT_EQ(std::string(longName), "LongName");
    EXPECT_EQ(nameSize, 8u);
    EXPECT_EQ(type, REG_SZ);

    // Six bytes hold the letters of "Subkey" but not its NUL, so 7 are asked for.
    char subkey[6];
    nameSize = sizeof subkey;
    EXPECT_EQ(RegEnumKeyExA(key, 0, subkey, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    EXPECT_EQ(nameSize, 7u);
    char subkey7[7];
    nameSize = sizeof subkey7;
    // Filled with ones, so that the zeros expected below can only have been written by the call.
    // The registry reports a zero time of last write.
    unsigned char lastWrite[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(RegEnumKeyExA(key, 0, subkey7, &nameSize, nullptr, nullptr, nullptr, lastWrite),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(subkey7), "Subkey");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(lastWrite), 8), std::string(8, '\0'));
}

// What a handle to a key that is gone answers, whoever deleted it.
void expectKeyDeleted(HKEY key)
{
    // Both callers open the handle with all rights, so none of the answers below can be due to a
    // missing right.
    const BYTE one[4] = {1, 0, 0, 0};
    char name[16];
    DWORD size = sizeof name;
    ScopedKey child;
    EXPECT_EQ(RegQueryValueExA(key, "V", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegSetValueExA(key, "V", 0, REG_DWORD, one, 4), ERROR_KEY_DELETED);
    EXPECT_EQ(RegEnumValueA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr),
              ERROR_KEY_DELETED);
    EXPECT_EQ(RegCreateKeyExA(key, "New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
              ERROR_KEY_DELETED);
    // On a live key a missing subkey would give ERROR_FILE_NOT_FOUND. The deleted key has to be
    // noticed before the name is looked up.
    EXPECT_EQ(RegOpenKeyExA(key, "Missing", 0, KEY_READ, &child), ERROR_KEY_DELETED);
}

TEST_F(RegistryTest, aHandleToADeletedKeyAnswersKeyDeleted)
{
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, kKey + "\\Child", "V", REG_SZ, "x"), ERROR_SUCCESS);
    // A plain handle, because the test checks the result of closing it: a handle to a deleted key
    // must still be closed, and that succeeds.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (kKey + "\\Child").c_str(), 0, KEY_ALL_ACCESS,
                            &key),
              ERROR_SUCCESS);
    // Deletes from further up, so the open key goes as part of a tree and is never named itself.
    // This relies on kKey being this key or one below it.
    ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Orvane Systems"), ERROR_SUCCESS);
    expectKeyDeleted(key);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, aKeyDeletedByAnotherProcessAnswersKeyDeleted)
{
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, kKey, "V", REG_SZ, "x"), ERROR_SUCCESS);
    ScopedKey key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    // Shows that the handle works, and makes this process read the hive before the other one
    // changes it. An answer from a copy kept in memory would be out of date afterwards.
    ASSERT_EQ(RegQueryValueExA(key, "V", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child leaves through _exit, which skips the destructors and exit handlers it inherited
    // from the test, and its exit code is its only report.
    if (child == 0)
        _exit(RegDeleteKeyA(HKEY_CURRENT_USER, kKey.c_str()) == ERROR_SUCCESS ? 0 : 1);
    int status = 0;
    // Waiting also sets the order: the deletion is complete before the handle is tried.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    expectKeyDeleted(key);
}

TEST_F(RegistryTest, deleteTreeWithoutSubkeyEmptiesTheKeyAndKeepsIt)
{
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, kKey, "V", REG_SZ, "x"), ERROR_SUCCESS);
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, kKey + "\\A\\B", "V", REG_SZ, "x"), ERROR_SUCCESS);
    ScopedKey key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    // With a null subkey the contents go but the key itself stays, and the handle remains usable.
    ASSERT_EQ(RegDeleteTreeA(key, nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(valueNames(key).empty());
    EXPECT_TRUE(subkeyNames(key).empty());
    // Needed beside the two empty lists, which a deleted key would give as well.
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kKey));
}

TEST_F(RegistryTest, theRegistryFolderIsReadAtEachCall)
{
    ASSERT_EQ(setValue(HKEY_LOCAL_MACHINE, kKey, "V", REG_SZ, "first"), ERROR_SUCCESS);
    {
        // While this object lives the calls use its folder, and at the end of the block they are
        // back at the fixture's. Nothing is reopened or reset in between, so the folder must be
        // looked up on each call.
        TemporaryRegistryDir other;
        EXPECT_FALSE(queryValue(HKEY_LOCAL_MACHINE, kKey, "V"));
        ASSERT_EQ(setValue(HKEY_LOCAL_MACHINE, kKey, "V", REG_SZ, "second"), ERROR_SUCCESS);
        EXPECT_EQ(queryValue(HKEY_LOCAL_MACHINE, kKey, "V"), (StoredValue{REG_SZ, "second"}));
    }
    EXPECT_EQ(queryValue(HKEY_LOCAL_MACHINE, kKey, "V"), (StoredValue{REG_SZ, "first"}));
}

TEST_F(RegistryTest, eachRootHasItsOwnHiveFile)
{
    const struct {
        HKEY root;
        const char* file;
        const char* rootName;
    } roots[] = {
        {HKEY_CURRENT_USER, "user.reg", "HKEY_CURRENT_USER"},
        {HKEY_LOCAL_MACHINE, "machine.reg", "HKEY_LOCAL_MACHINE"},
        {HKEY_USERS, "users.reg", "HKEY_USERS"},
        {HKEY_CURRENT_CONFIG, "config.reg", "HKEY_CURRENT_CONFIG"},
    };
    for (const auto& root : roots) {
        // The data is the name of the file it belongs in, so a value written to another root's
        // file would be recognised.
        ASSERT_EQ(setValue(root.root, "Key", "V", REG_SZ, root.file), ERROR_SUCCESS);
        const std::string text = readWholeFile(m_dir.file(root.file));
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the file begins with the header line.
        EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\n", 0), 0u) << root.file;
        EXPECT_NE(text.find("[" + std::string(root.rootName) + "\\Key]\n\"V\"=\"" + root.file),
                  std::string::npos)
            << text;
    }
}

TEST_F(RegistryTest, storingWhatIsAlreadyThereLeavesTheFileAlone)
{
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kKey, "V", 7), ERROR_SUCCESS);
    struct stat before {};
    ASSERT_EQ(stat(m_dir.file("user.reg").c_str(), &before), 0);
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kKey, "V", 7), ERROR_SUCCESS);
    struct stat after {};
    ASSERT_EQ(stat(m_dir.file("user.reg").c_str(), &after), 0);
    // A changed hive is written to a temporary file and renamed over the old one, which gives the
    // path a new inode. The same inode therefore means that the second call wrote nothing.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

} // namespace
