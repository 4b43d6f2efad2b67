// The chat line read back into sender and body whatever its numbers, refused
// without its separators; its tag; and the names and lines that control
// characters cannot break.

#include "desk/callerdata/ChatLine.h"

#include <gtest/gtest.h>

namespace {

TEST(ChatLineTest, aReceivedLineGivesSenderAndBodyOrNothingWithoutItsSeparators) {
    // The separators alone decide: two \x02 and then a \x03. With just those three, sender and
    // body are empty but valid. The numbers are not checked, so twenty digits or an x will do, and
    // after the first \x03 any further separators belong to the body.
    const struct {
        const char* text;
        bool valid;
        const char* sender;
        const char* body;
    } cases[] = {
        {"bob\x02"
         "0\x02"
         "0\x03hello",
         true, "bob", "hello"},
        {"\x02\x02\x03", true, "", ""},
        {"bob\x02"
         "99999999999999999999\x02x\x03"
         "body\x03with\x02more",
         true, "bob", "body\x03with\x02more"},
        {"bob", false, "", ""},
        {"bob\x02"
         "0",
         false, "", ""},
        {"bob\x02"
         "0\x02"
         "0",
         false, "", ""},
        {"bob\x03"
         "0\x02"
         "0\x02",
         false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<ChatLineParts> parts = ParseChatLine(QString::fromLatin1(c.text));
        // Stops the test on a mismatch, so the parts are read only where the line was expected to
        // parse and did.
        ASSERT_EQ(parts.has_value(), c.valid);
        if (!parts)
            continue;
        EXPECT_EQ(parts->sender, QString::fromLatin1(c.sender));
        EXPECT_EQ(parts->body, QString::fromLatin1(c.body));
    }
}

TEST(ChatLineTest, theTagIsTheBodyUpToItsFirstClosingBracketComparedWithoutCase) {
    EXPECT_EQ(ChatTag(QStringLiteral("<U>fire")), QStringLiteral("<U>"));
    // The first closing bracket ends the tag, so "<r>42>" gives "<r>". A text that does not start
    // with the bracket has no tag, even if only a blank comes before it.
    EXPECT_EQ(ChatTag(QStringLiteral("<r>42>")), QStringLiteral("<r>"));
    EXPECT_EQ(ChatTag(QStringLiteral("<no end")), QString());
    EXPECT_EQ(ChatTag(QStringLiteral(" <u>")), QString());
    EXPECT_TRUE(HasChatTag(QStringLiteral("<U>fire"), QStringLiteral("<u>")));
    EXPECT_FALSE(HasChatTag(QStringLiteral("<u >fire"), QStringLiteral("<u>")));
    EXPECT_FALSE(HasChatTag(QStringLiteral("<no end"), QStringLiteral("<u>")));
}

TEST(ChatLineTest, controlCharactersLeaveANameAndBecomeBlanksInAHistoryLine) {
    // The length is given because the text holds a NUL, which would otherwise end it after four
    // characters.
    const QString name = QString::fromLatin1("al\x02i\0c\te\r\n", 10);
    EXPECT_EQ(WithoutControlCodes(name), QStringLiteral("alice"));
    // One blank for each control character, so the closing \r\n leaves two.
    EXPECT_EQ(AsOneHistoryLine(name), QStringLiteral("al i c e  "));
    // Two Unicode line breaks and two noncharacters, four in all, become four blanks; accented
    // letters and signs stay.
    const QString separators = QString(QChar::LineSeparator) + QChar(QChar::ParagraphSeparator) +
                               QChar(0xFDD0) + QChar(0xFDD1);
    EXPECT_EQ(AsOneHistoryLine(QStringLiteral("a") + separators + QStringLiteral("b")),
              QStringLiteral("a    b"));
    EXPECT_EQ(AsOneHistoryLine(QStringLiteral("caf\u00e9 \u00bb ok")),
              QStringLiteral("caf\u00e9 \u00bb ok"));
}

} // namespace
