/*
 * Checks the conversions between Windows-1252 bytes, UTF-16 and UTF-8. Valid text must come back
 * unchanged, while anything that can't be represented or decoded turns into question marks without
 * stopping the conversion. The parameterized suites put input and expected output side by side in
 * tables, and byte() builds the one-character strings for the tests that walk the whole byte
 * range.
 */
#include "platform/win32/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace win32 {
namespace {

std::string byte(unsigned value) {
    return std::string(1, static_cast<char>(value));
}

// Covers all 256 values, including NUL and the bytes without an assigned character. One byte must
// give exactly one UTF-16 unit, and the direct route and the detour through UTF-8 must agree.
TEST(CodePageTest, everyByteSurvivesTheRoundTripThroughUtf16AndUtf8) {
    for (unsigned value = 0; value < 256; ++value) {
        const std::string ansi = byte(value);
        const std::u16string wide = ansiToWide(ansi);
        ASSERT_EQ(wide.size(), 1u) << value;
        EXPECT_EQ(wideToAnsi(wide), ansi) << value;
        EXPECT_EQ(utf8ToAnsi(ansiToUtf8(ansi)), ansi) << value;
        EXPECT_EQ(utf8ToWide(ansiToUtf8(ansi)), wide) << value;
    }
}

struct Mapping {
    unsigned ansi;
    char16_t wide;
};

class CodePageMappingTest : public testing::TestWithParam<Mapping> {};

TEST_P(CodePageMappingTest, byteAndCharacterMapToEachOther) {
    const auto& m = GetParam();
    EXPECT_EQ(ansiToWide(byte(m.ansi)), std::u16string(1, m.wide));
    EXPECT_EQ(wideToAnsi(std::u16string(1, m.wide)), byte(m.ansi));
}

// Most of 0x80 to 0x9F differs from Unicode's numbering, for example 0x80 is U+20AC, whereas 0x41
// and 0xE9 keep their value. The unassigned bytes map to the control character of the same number,
// which is what keeps the round trip lossless.
INSTANTIATE_TEST_SUITE_P(
    Windows1252, CodePageMappingTest,
    testing::Values(Mapping{0x00, u'\0'}, Mapping{0x41, u'A'}, Mapping{0x7F, u'\u007F'},
                    Mapping{0x80, u'\u20AC'}, Mapping{0x82, u'\u201A'}, Mapping{0x83, u'\u0192'},
                    Mapping{0x8A, u'\u0160'}, Mapping{0x8C, u'\u0152'}, Mapping{0x8E, u'\u017D'},
                    Mapping{0x92, u'\u2019'}, Mapping{0x96, u'\u2013'}, Mapping{0x99, u'\u2122'},
                    Mapping{0x9C, u'\u0153'}, Mapping{0x9F, u'\u0178'}, Mapping{0xA0, u'\u00A0'},
                    Mapping{0xE9, u'\u00E9'}, Mapping{0xFF, u'\u00FF'},
                    // The five bytes the code page leaves unassigned.
                    Mapping{0x81, u'\u0081'}, Mapping{0x8D, u'\u008D'}, Mapping{0x8F, u'\u008F'},
                    Mapping{0x90, u'\u0090'}, Mapping{0x9D, u'\u009D'}));

struct Unmappable {
    const char* name;
    std::u16string wide;
    std::string ansi;
};

class CodePageUnmappableTest : public testing::TestWithParam<Unmappable> {};

TEST_P(CodePageUnmappableTest, becomesOneQuestionMarkPerCharacter) {
    EXPECT_EQ(wideToAnsi(GetParam().wide), GetParam().ansi);
}

INSTANTIATE_TEST_SUITE_P(
    Windows1252, CodePageUnmappableTest,
    testing::Values(Unmappable{"latinExtended", u"\u0100", "?"},
                    Unmappable{"c1ControlWithAGlyphByte", u"\u0080\u0099", "??"},
                    Unmappable{"cjk", u"a\u4E2Db", "a?b"},
                    Unmappable{"surrogatePair", u"\U0001F600", "?"},
                    Unmappable{"loneHighSurrogate", std::u16string{u'\xD83D', u'A'}, "?A"},
                    Unmappable{"loneLowSurrogate", std::u16string{u'\xDE00'}, "?"},
                    Unmappable{"highSurrogateAtEnd", std::u16string{u'x', u'\xD83D'}, "x?"}),
    [](const auto& info) { return std::string(info.param.name); });

struct InvalidUtf8 {
    const char* name;
    std::string utf8;
    std::string ansi;
};

class CodePageInvalidUtf8Test : public testing::TestWithParam<InvalidUtf8> {};

// Decoding straight to the code page and going by way of UTF-16 must give the same replacements.
TEST_P(CodePageInvalidUtf8Test, becomesQuestionMarksAndDecodingGoesOn) {
    const auto& c = GetParam();
    EXPECT_EQ(utf8ToAnsi(c.utf8), c.ansi);
    EXPECT_EQ(wideToAnsi(utf8ToWide(c.utf8)), c.ansi);
}

// A sequence that is merely cut short counts as one error: E2 82 before "z" gives "?z". Where the
// second byte can't follow the lead byte, each byte is an error of its own, so ED A0 80 gives
// three marks and F4 90 80 80 gives four. In the last case the valid neighbours of FF still
// decode, to E9 and 80.
INSTANTIATE_TEST_SUITE_P(
    Utf8, CodePageInvalidUtf8Test,
    testing::Values(InvalidUtf8{"strayContinuation", "a\x80z", "a?z"},
                    InvalidUtf8{"overlongSlash", "\xC0\xAF", "??"},
                    InvalidUtf8{"overlongThreeBytes", "\xE0\x80\xAF", "???"},
                    InvalidUtf8{"cutShortAtEnd", "a\xE2\x82", "a?"},
                    InvalidUtf8{"cutShortBeforeAscii", "\xE2\x82z", "?z"},
                    InvalidUtf8{"encodedSurrogate", "\xED\xA0\x80", "???"},
                    InvalidUtf8{"pastLastCodePoint", "\xF4\x90\x80\x80", "????"},
                    InvalidUtf8{"invalidLeadBytes", "\xF8\xFF", "??"},
                    InvalidUtf8{"validAroundInvalid", "\xC3\xA9\xFF\xE2\x82\xAC", "\xE9?\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePageTest, theCodePageHoldsItsOwnCharactersAndNoOthers) {
    for (unsigned value = 0; value < 256; ++value)
        EXPECT_TRUE(isAnsiCharacter(ansiToWide(byte(value)).front())) << value;
    // U+0080 and U+0099 are the tricky ones: they're below 256, yet a plain range check would
    // wrongly accept them.
    for (const char32_t other :
         {U'\u0080', U'\u0099', U'\u0100', U'\u4E2D', U'\U0001F600', U'\xD83D'})
        EXPECT_FALSE(isAnsiCharacter(other)) << static_cast<unsigned>(other);
}

TEST(CodePageTest, utf8AndUtf16CarryCharactersOutsideTheBasicPlane) {
    const std::string utf8 = "\xF0\x9F\x98\x80 \xE2\x82\xAC";
    const std::u16string wide = u"\U0001F600 \u20AC";
    EXPECT_EQ(utf8ToWide(utf8), wide);
    EXPECT_EQ(wideToUtf8(wide), utf8);
    // The four-byte character becomes a single "?", while the euro sign after it still finds its
    // byte 0x80.
    EXPECT_EQ(utf8ToAnsi(utf8), "? \x80");
}

TEST(CodePageTest, unpairedSurrogatesBecomeQuestionMarksInUtf8) {
    EXPECT_EQ(wideToUtf8(std::u16string{u'\xDC00', u'a', u'\xD800'}), "?a?");
}

TEST(CodePageTest, embeddedNulsAreKept) {
    // The explicit length matters: built from the bare literal, the string would end at the NUL
    // and the test would check only "a".
    const std::string ansi("a\0b", 3);
    EXPECT_EQ(ansiToUtf8(ansi), ansi);
    EXPECT_EQ(wideToAnsi(ansiToWide(ansi)), ansi);
}

} // namespace
} // namespace win32
