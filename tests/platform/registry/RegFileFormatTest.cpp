// The registry editor's export format, as hive files and import files use it.

#include "platform/registry/HiveText.h"
#include "platform/registry/RegFileParser.h"
#include "platform/registry/RegFileWriter.h"
#include "platform/registry/Registry.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using namespace std::string_literals;
using registry::HiveKey;
using registry::RegFileError;

// Feeds text straight to the hive parser and trees to the writer, without the registry calls.
// parseHive gives a variant that holds either the root key or an error with line and message, and
// the tests take out the side they expect. Accepted text is checked key by key, and written trees
// are parsed again, to show that reader and writer agree on order, classes, value types and the
// depth limit.
const std::string kSignature = "Windows Registry Editor Version 5.00\n";

TEST(RegFileFormat, wrongLinesAreNamedByNumber)
{
    const struct {
        std::string text;
        int line;
        // Only a telling part of the message, so that its wording around that part may change.
        std::string message;
    } cases[] = {
        {"hello\n", 1, "does not begin with"},
        {kSignature + "\n\"x\"=\"y\"\n", 3, "before the first key"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\"x\"=\"open\n", 3, "no closing quote"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\"x\"=\"a\\nb\"\n", 3, "backslash"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\"x\"=dword:xyz\n", 3, "hexadecimal digits"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\"x\"=dword:123456789\n", 3, "hexadecimal digits"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\"x\"=hex:01,1g\n", 3, "hexadecimal bytes"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\"x\"=hex:01,,02\n", 3, "hexadecimal bytes"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\"x\"=hex:01,\\\n", 3, "ends inside a value"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\"x\"=hex(zz):01\n", 3, "the value's type"},
        {kSignature + "[-HKEY_CURRENT_USER\\A]\n", 2, "deleting keys"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\"x\"=-\n", 3, "deleting values"},
        {kSignature + "[HKEY_CURRENT_USER\\A\n", 2, "must end with"},
        {kSignature + "[HKEY_CURRENT_USER\\\\A]\n", 2, "empty part"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\"x\"=\"\xFF\"\n", 3, "not UTF-8"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\nfoo\n", 3, "neither a key"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\"x\"=\"y\" z\n", 3, "unexpected text"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\"x\"\n", 3, "expected '='"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\"\"=\"y\"\n", 3, "default value is written @"},
        {kSignature + "[HKEY_LOCAL_MACHINE\\A]\n", 2, "not under HKEY_CURRENT_USER"},
        {kSignature + "[HKEY_CURRENT_USER\\" + repeatedKeyPath(513) + "]\n", 2,
         "more than 512 levels below its root"},
        {kSignature + "[HKEY_CURRENT_USER\\A]\n\n[HKEY_CURRENT_USER\\" + repeatedKeyPath(60000) +
             "]\n",
         4, "more than 512 levels below its root"},
    };
    for (const auto& c : cases) {
        const auto parsed = registry::parseHive("HKEY_CURRENT_USER", c.text);
        const auto* error = std::get_if<RegFileError>(&parsed);
        // Null here means the text was accepted. The assertion ends the test, because the checks
        // below use the pointer.
        ASSERT_NE(error, nullptr) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text;
        EXPECT_NE(error->message.find(c.message), std::string::npos)
            << c.text << " gave: " << error->message;
    }
}

// Returns a reference into the variant it is given, so the caller must keep that variant in a
// variable of its own; the reference from a temporary would dangle.
const HiveKey& parsedHive(const std::variant<HiveKey, RegFileError>& parsed)
{
    // Records the failure with its line but lets the test go on, as ADD_FAILURE does not return
    // from the test.
    if (const auto* error = std::get_if<RegFileError>(&parsed))
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
    // Static because a reference to it is returned. It stands in for the tree after a parse error,
    // so callers need no null check.
    static const HiveKey empty;
    const auto* root = std::get_if<HiveKey>(&parsed);
    return root ? *root : empty;
}

TEST(RegFileFormat, readsFilesAsTheRegistryEditorAndPeopleWriteThem)
{
    // One text collects the liberties a file may take: a byte order mark, CRLF line ends, a
    // comment, spaces around a name and its equals sign, an upper-case type with a single digit, a
    // value continued on the next line, and a key that appears twice in different case.
    const std::string text = "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
                             "\r\n"
                             "; written by hand\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Orvane Systems\\Scora]\r\n"
                             "\"Server\"=\"127.0.0.1:9998\"\r\n"
                             "  \"Hybrid Mode\" = DWORD:1\r\n"
                             "@=\"default\"\r\n"
                             "\"Blob\"=hex:01,02,\\\r\n"
                             "    03,04\r\n"
                             "\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Orvane Systems\\Scora\\Color]\r\n"
                             "\r\n"
                             "[hkey_current_user\\software\\orvane systems\\scora]\r\n"
                             "\"Show\"=\"Morning\"\r\n";
    const auto parsed = registry::parseHive("HKEY_CURRENT_USER", text);
    const HiveKey& root = parsedHive(parsed);
    const HiveKey* key = root.find(registry::splitKeyPath("Software\\Orvane Systems\\Scora"));
    ASSERT_NE(key, nullptr);
    // The key keeps the spelling of its first appearance, although the later section writes it in
    // lower case.
    EXPECT_EQ(key->name, "Scora");
    // Four values come from the first section and "Show" from the repeated one, so the count
    // proves that both sections fill the same key.
    ASSERT_EQ(key->values.size(), 5u);
    EXPECT_EQ(key->values[0], (registry::HiveValue{"Server", REG_SZ, "127.0.0.1:9998"}));
    // Numbers are kept as four bytes, lowest first, so 1 becomes 01 00 00 00. The s suffix is
    // needed because a plain literal would end at its first zero byte.
    EXPECT_EQ(key->values[1], (registry::HiveValue{"Hybrid Mode", REG_DWORD, "\1\0\0\0"s}));
    // The value written as @ is stored under the empty name, which is why the format refuses a
    // quoted empty name.
    EXPECT_EQ(key->values[2], (registry::HiveValue{"", REG_SZ, "default"}));
    EXPECT_EQ(key->values[3], (registry::HiveValue{"Blob", REG_BINARY, "\1\2\3\4"}));
    EXPECT_EQ(key->values[4], (registry::HiveValue{"Show", REG_SZ, "Morning"}));
    EXPECT_EQ(key->subkeys.size(), 1u);
}

TEST(RegFileFormat, anEmptyFileIsAnEmptyHive)
{
    for (const std::string& text : {""s, "\n\n"s, kSignature}) {
        const auto parsed = registry::parseHive("HKEY_CURRENT_USER", text);
        const HiveKey& root = parsedHive(parsed);
        EXPECT_TRUE(root.subkeys.empty());
        EXPECT_TRUE(root.values.empty());
    }
}

TEST(RegFileFormat, aWrittenTreeReadsBackWithItsOrderAndClasses)
{
    HiveKey root;
    root.name = "HKEY_LOCAL_MACHINE";
    bool createdAny = false;
    bool createdLast = false;
    // The names are out of alphabetical order on purpose, so a writer or parser that sorted them
    // would be caught below. ensure makes the missing keys of a path, and its two flags are not of
    // interest here.
    for (const char* path : {"SOFTWARE\\Zeta", "SOFTWARE\\Alpha\\Deep", "SOFTWARE\\Mid"})
        root.ensure(registry::splitKeyPath(path), createdAny, createdLast);
    HiveKey& alpha = *root.find(registry::splitKeyPath("SOFTWARE\\Alpha"));
    // The quotes inside the class have to be escaped on writing and restored on reading.
    alpha.keyClass = "cls \"quoted\"";
    alpha.values.ensure("b").first = {"b", REG_SZ, "2"};
    // The zero bytes separate and end the texts of a REG_MULTI_SZ value and belong to the data, so
    // the literal needs the s suffix to keep its full length.
    alpha.values.ensure("a").first = {"a", REG_MULTI_SZ, "x\0y\0\0"s};
    root.values.ensure("").first = {"", REG_DWORD, "\xff\xff\xff\xff"};

    const std::string text = registry::RegFileWriter::write("HKEY_LOCAL_MACHINE", root);
    const auto parsed = registry::parseHive("HKEY_LOCAL_MACHINE", text);
    const HiveKey& back = parsedHive(parsed);
    // Equal text alone is not enough: something the writer left out would be missing from both
    // texts. The checks below therefore look at the parsed keys themselves.
    EXPECT_EQ(registry::RegFileWriter::write("HKEY_LOCAL_MACHINE", back), text);

    const HiveKey* software = back.find({"SOFTWARE"});
    ASSERT_NE(software, nullptr);
    ASSERT_EQ(software->subkeys.size(), 3u);
    EXPECT_EQ(software->subkeys[0].name, "Zeta");
    EXPECT_EQ(software->subkeys[1].name, "Alpha");
    EXPECT_EQ(software->subkeys[1].keyClass, "cls \"quoted\"");
    EXPECT_EQ(software->subkeys[1].values[0].name, "b");
    EXPECT_EQ(software->subkeys[2].name, "Mid");
    EXPECT_EQ(back.values[0].data, "\xff\xff\xff\xff");
}

TEST(RegFileFormat, aKeyMayLie512LevelsBelowTheRoot)
{
    const std::string path = repeatedKeyPath(512);
    // The bare root section adds no level: the count starts with the first key below the root, so
    // 512 keys still fit.
    const std::string text =
        kSignature + "\n[HKEY_CURRENT_USER]\n\n[HKEY_CURRENT_USER\\" + path + "]\n\"v\"=\"deep\"\n";
    const auto parsed = registry::parseHive("HKEY_CURRENT_USER", text);
    const HiveKey& root = parsedHive(parsed);
    const HiveKey* deepest = root.find(registry::splitKeyPath(path));
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(deepest->values.size(), 1u);
    const std::string written = registry::RegFileWriter::write("HKEY_CURRENT_USER", root);
    // Searching for the key line together with its value shows that the value was written under
    // the deepest key and not under one of its parents.
    EXPECT_NE(written.find("[HKEY_CURRENT_USER\\" + path + "]\n\"v\"=\"deep\"\n"),
              std::string::npos);
}

TEST(RegFileFormat, onlyTheCommentRightBelowAKeyCarriesItsClass)
{
    // The class line of A comes after a value and is an ordinary comment there, so A has no class.
    // The one of B follows its key line directly and is taken as its class.
    const std::string text = kSignature + "[HKEY_CURRENT_USER\\A]\n"
                                          "\"v\"=\"1\"\n"
                                          ";Class=\"late\"\n"
                                          "[HKEY_CURRENT_USER\\B]\n"
                                          ";Class=\"early\"\n";
    const auto parsed = registry::parseHive("HKEY_CURRENT_USER", text);
    const HiveKey& root = parsedHive(parsed);
    ASSERT_EQ(root.subkeys.size(), 2u);
    EXPECT_EQ(root.subkeys[0].keyClass, "");
    EXPECT_EQ(root.subkeys[1].keyClass, "early");
}

} // namespace
