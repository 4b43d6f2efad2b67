// The dial pad's rules apart from its window: the keys of the keypad, the
// characters that dial, the numbers the box keeps and the redial list.

#include "desk/lineboard/DialPad.h"

#include <gtest/gtest.h>

namespace {

TEST(DialPadTest, theKeypadsButtonsAreTheDigitsThenStarAndHash) {
    EXPECT_EQ(DialKeyOfButton(0), QChar(u'0'));
    // 53, 42 and 35 are the character codes of 5, * and #, the numbers a PostDialKey request
    // carries.
    EXPECT_EQ(DialKeyOfButton(5).unicode(), 53);
    EXPECT_EQ(DialKeyOfButton(9), QChar(u'9'));
    EXPECT_EQ(DialKeyOfButton(10).unicode(), 42);
    EXPECT_EQ(DialKeyOfButton(11).unicode(), 35);
    // An index outside 0 to 11 gives the null character.
    EXPECT_TRUE(DialKeyOfButton(12).isNull());
    EXPECT_TRUE(DialKeyOfButton(-1).isNull());
}

TEST(DialPadTest, onlyDigitsStarAndHashDialAndANumberKeepsThirtyOfThem) {
    // Other characters are dropped before the limit counts: in the last case three groups of ten
    // digits fill the thirty and the final 12 is cut.
    const struct {
        const char* text;
        const char* number;
    } cases[] = {
        {"555-0142", "5550142"},
        {"+1 (555) 0142 *7#", "15550142*7#"},
        {"abc", ""},
        {"", ""},
        {"1234567890123456789012345678901234", "123456789012345678901234567890"},
        {"1234567890-1234567890-1234567890-12", "123456789012345678901234567890"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialableNumber(QString::fromLatin1(c.text)), QString::fromLatin1(c.number))
            << c.text;
    // Backspace and Ctrl+V arrive as the control characters 8 and 22.
    EXPECT_FALSE(IsDialCharacter(QChar(8)));
    EXPECT_FALSE(IsDialCharacter(QChar(22)));
    // QChar::isDigit accepts this one, so that call alone could not decide what dials.
    EXPECT_FALSE(IsDialCharacter(QChar(u'\u0663'))); // an Arabic-Indic three
}

TEST(DialPadTest, theRedialListKeepsTheLastTenMostRecentFirstTwiceIfStoredTwice) {
    RedialList list;
    // Eleven pushes into ten places: 1 falls off the end, leaving 11 first and 2 last.
    for (int n = 1; n <= 11; ++n)
        PushRedialNumber(list, QString::number(n));
    EXPECT_EQ(list[0], QStringLiteral("11"));
    EXPECT_EQ(list[9], QStringLiteral("2"));

    // A repeat is not merged but takes a second place, and places not yet filled read as empty.
    RedialList twice;
    PushRedialNumber(twice, QStringLiteral("555"));
    PushRedialNumber(twice, QStringLiteral("555"));
    EXPECT_EQ(twice[0], QStringLiteral("555"));
    EXPECT_EQ(twice[1], QStringLiteral("555"));
    EXPECT_TRUE(twice[2].isEmpty());
}

} // namespace
