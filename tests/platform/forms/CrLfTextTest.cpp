// Text positions that count CR LF as two characters against an editor's,
// which counts a line end as one: the text box rounds a position between CR
// and LF up to the next line, the rich-text box down to the line end.

#include "platform/forms/CrLfText.h"

#include <gtest/gtest.h>

namespace forms::testing {
namespace {

const QString EditorText = QStringLiteral("one\ntwo\n");

TEST(CrLfTextTest, lineEndsTravelBothWays) {
    EXPECT_EQ(toEditorText(QStringLiteral("one\r\ntwo\r\n")), EditorText);
    EXPECT_EQ(toCrLfText(EditorText), QStringLiteral("one\r\ntwo\r\n"));
}

TEST(CrLfTextTest, editorPositionsGainOneForEveryLineEndBeforeThem) {
    struct Case {
        int editor;
        int text;
    };
    const Case cases[] = {{0, 0}, {3, 3}, {4, 5}, {7, 8}, {8, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(toTextPosition(EditorText, c.editor), c.text) << c.editor;
}

TEST(CrLfTextTest, aTextPositionBetweenCrAndLfLandsWhereTheCallerChooses) {
    struct Case {
        int text;
        int before;
        int after;
    };
    // "one\r\ntwo\r\n": 4 and 9 fall between a CR and its LF; past the end is the end.
    const Case cases[] = {{0, 0, 0}, {3, 3, 3},  {4, 3, 4}, {5, 4, 4},
                          {9, 7, 8}, {10, 8, 8}, {99, 8, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(toEditorPosition(EditorText, c.text, InsideCrLf::Before), c.before) << c.text;
        EXPECT_EQ(toEditorPosition(EditorText, c.text, InsideCrLf::After), c.after) << c.text;
    }
}

} // namespace
} // namespace forms::testing
