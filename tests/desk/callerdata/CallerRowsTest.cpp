// The caller grid's rows as the rest of the desk reaches them: the field
// properties with their blank rule and bounds, the header captions, the
// focus on a line's cell, the column names of the edit log, and the look of
// each row.

#include "desk/appearance/LineStyleProperties.h"
#include "desk/callerdata/CallerGridFields.h"
#include "desk/callerdata/ChatLine.h"
#include "desk/state/LayoutState.h"
#include "desk/state/SessionState.h"
#include "desk/window/ScoraWindow.h"

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/Color.h"

namespace {

// Works on a loaded window without joining a show. The session is the fixture's own, so a test can
// change LineCount or TalentMode directly and see how the two helpers over the grid respond.
class CallerRowsTest : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        window.load();
        // The field properties look their columns up by these keys, so the keys must be in place
        // before any field is read or written.
        const char* const keys[] = {"NameField", "LocationField", "CommentsField", "PhoneNoField"};
        for (int col = 0; col < 4; ++col)
            window.DataGrid.setColKey(col, QString::fromLatin1(keys[col]));
        session.LineCount = 12;
    }
    void TearDown() override {
        window.unload();
        FormsTest::TearDown();
    }

    // Members are built in this order, and the two helpers below are bound to the window's grid
    // and the session, so those must come first.
    ScoraWindow window;
    SessionState session;
    CallerGridFields fields{window.DataGrid, session};
    LineStyleProperties rows{window.DataGrid};
};

TEST_F(CallerRowsTest, anEmptyFieldIsStoredAsOneBlankAndTextsAsTheyAre) {
    fields.setFldComments(3, QString());
    EXPECT_EQ(fields.fldComments(3), QStringLiteral(" "));
    // Only empty text is replaced by the blank; blanks around a text stay as given.
    fields.setFldName(3, QStringLiteral("  Ann  "));
    EXPECT_EQ(fields.fldName(3), QStringLiteral("  Ann  "));
    EXPECT_EQ(window.DataGrid.textMatrix(4, 0), QStringLiteral("  Ann  "));
}

TEST_F(CallerRowsTest, aLineOutsideTheShowReadsEmptyAndTakesNoWrite) {
    for (std::int32_t lineCount : {0, 12, 24}) {
        session.LineCount = lineCount;
        window.DataGrid.setRows(lineCount + 1);
        // The first line past the end is lineCount itself: with 12 lines, 11 is the last that
        // counts. With 0 no line does. The read gives empty text, not the one blank of a cleared
        // cell.
        for (std::int32_t line : {lineCount, -1, 1000}) {
            SCOPED_TRACE(testing::Message() << lineCount << "/" << line);
            fields.setFldPhoneNo(line, QStringLiteral("555"));
            EXPECT_EQ(fields.fldPhoneNo(line), QString());
        }
    }
    // Still the 24 + 1 rows set in the last round: a refused write must not make the grid grow.
    EXPECT_EQ(window.DataGrid.rows(), 25);
}

TEST_F(CallerRowsTest, headerCaptionsAreSetAsGivenAndColumnsAreFoundByKey) {
    window.DataGrid.setColKey(0, QStringLiteral("PhoneNoField"));
    window.DataGrid.setColKey(3, QStringLiteral("NameField"));
    // A caption may be empty; the blank rule holds for the lines' cells alone.
    fields.setColumnLabel(CallerField::Comments, QString());
    EXPECT_EQ(fields.columnLabel(CallerField::Comments), QString());
    fields.setFldName(0, QStringLiteral("Ann"));
    EXPECT_EQ(window.DataGrid.textMatrix(1, 3), QStringLiteral("Ann"));
    EXPECT_EQ(fields.GetFieldName(0), QStringLiteral("PhoneNo"));
    EXPECT_EQ(fields.GetFieldName(1), QStringLiteral("Location"));
    EXPECT_EQ(fields.GetFieldName(-1), QStringLiteral("Unknown"));
}

TEST_F(CallerRowsTest, focusOnACellFollowsTheRoleAndOnlyAVisibleEnabledGrid) {
    window.show();
    const struct {
        bool talent;
        std::int32_t mode;
        bool moves;
    } cases[] = {{false, 0, true}, {false, 1, false}, {true, 1, true},
                 {true, 2, false}, {false, 2, true},  {false, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.talent << "/" << c.mode);
        // Each case starts from the same cell, so a focus that did not move is told apart from one
        // moved by the case before.
        window.DataGrid.setRow(1);
        window.DataGrid.setCol(0);
        session.TalentMode = c.talent;
        fields.FocusOnCell(window, 5, QStringLiteral("CommentsField"), c.mode);
        EXPECT_EQ(window.DataGrid.row(), c.moves ? 6 : 1);
        EXPECT_EQ(window.DataGrid.col(), c.moves ? 2 : 0);
    }
    // The last case left TalentMode off, and with it off mode 0 moved the focus above, so now only
    // the disabled grid can hold it at row 1.
    window.DataGrid.setEnabled(false);
    fields.FocusOnCell(window, 5, QStringLiteral("CommentsField"), 0);
    EXPECT_EQ(window.DataGrid.row(), 1);
}

TEST_F(CallerRowsTest, aRowsLookIsSetOnEveryCellAndReadFromItsNameCell) {
    rows.setLineBackColor(3, forms::RGB(255, 0, 0));
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(window.DataGrid.cell(forms::CellProperty::BackColor, 4, col).toInt(),
                  forms::RGB(255, 0, 0));
    EXPECT_NE(window.DataGrid.cell(forms::CellProperty::BackColor, 5, 0).toInt(),
              forms::RGB(255, 0, 0));
    // Bold is set on the location cell alone. The line still reads as not bold, because its look
    // is taken from column 0.
    window.DataGrid.setCell(forms::CellProperty::FontBold, 4, 1, 4, 1, true);
    EXPECT_FALSE(rows.LineFontBold(3));
    rows.setLineFontName(3, QStringLiteral("Arial"));
    rows.setLineFontSize(3, 12.5f);
    rows.setLineFontItalic(3, true);
    EXPECT_EQ(rows.LineFontName(3), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(rows.LineFontSize(3), 12.5f);
    EXPECT_TRUE(rows.LineFontItalic(3));
}

TEST_F(CallerRowsTest, theStatusColoursSwitchTurnsOverAndRepaintsNothing) {
    LayoutState layout;
    // Painted before the switch is touched, so the last check shows that two clicks left the
    // colour of a line alone.
    rows.setLineBackColor(0, forms::RGB(255, 0, 0));
    mnuLineColors_Click(layout, window.mnuLineColors);
    EXPECT_TRUE(layout.LineColorsOn);
    EXPECT_TRUE(window.mnuLineColors.isChecked());
    mnuLineColors_Click(layout, window.mnuLineColors);
    EXPECT_FALSE(layout.LineColorsOn);
    EXPECT_FALSE(window.mnuLineColors.isChecked());
    EXPECT_EQ(rows.LineBackColor(0), forms::RGB(255, 0, 0));
}

TEST(ChatLineTest, carriesTheSenderTwoZeroNumbersTheBodyAndAClosingNul) {
    // The literals are split after each \x02 because a hex escape takes in every hex digit that
    // follows it, and the 0 would become part of the code. The H after \x03 is no hex digit and
    // needs no split.
    EXPECT_EQ(MakeChatLine(QStringLiteral("bob smith"), QStringLiteral("Hi")),
              QStringLiteral("bob smith\x02"
                             "0\x02"
                             "0\x03Hi") +
                  QChar(0));
}

} // namespace
