// The comment pop-up on the desk's manual clock: a long comment opens after
// four ticks of the hover timer, over its cell and in its line's style; a
// changed comment goes into the cell, the record and to the other desks
// however the box is put away; an unchanged one goes nowhere.

#include "tests/desk/callerdata/CallerDataTest.h"

#include "desk/callerdata/CallerGridFields.h"
#include "desk/callerdata/CommentPopup.h"

#include "platform/forms/Color.h"
#include "platform/forms/MsgBox.h"

#include <functional>

namespace {

using callerdata_testing::CallerDataTest;
using namespace std::chrono_literals;

// 37 characters, so it can be cut to either side of the limit: left(35) stays closed and left(36)
// opens.
const QString LongComment = QStringLiteral("wants to talk about the bypass, again");
const QString Edited = QStringLiteral("wants to talk about the new bypass and the bridge");

class CommentPopupTest : public CallerDataTest {
protected:
    void SetUp() override {
        CallerDataTest::SetUp();
        joinWithOtherDesk();
    }

    forms::TextBox& box() { return desk().PopUpText; }
    // Looked up by the field's key, so the tests do not depend on where the column stands.
    int commentsColumn() { return desk().DataGrid.colIndex(CallerFieldKey(CallerField::Comments)); }
    // A comment every desk has been told.
    void setComment(int line, const QString& comment) {
        // Cell and record get the same text without a post, so what postedToOther() later returns
        // comes from the box alone.
        desk().fields().setFldComments(line, comment);
        record(line).Comments = comment;
    }
    // The pointer moves over a cell of the grid, well above its bottom edge.
    void pointAt(int line, int col) {
        desk().DataGrid.pointerAt(line + 1, col);
        desk().DataGrid.mouseMove.raise(0, 0, 0, 300.0, 300.0);
    }
    void openOn(int line) {
        pointAt(line, commentsColumn());
        // Four ticks of 100 ms on the manual clock.
        clock().advance(400ms);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(box().isVisible());
    }
};

TEST_F(CommentPopupTest, aCommentOf36CharactersOpensOnTheFourthTickAndOneOf35Never) {
    const struct {
        int length;
        bool opens;
    } cases[] = {{35, false}, {36, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        setComment(2, LongComment.left(c.length));
        // Three ticks must leave the box closed for both lengths; the fourth opens it for 36
        // characters only.
        pointAt(2, commentsColumn());
        clock().advance(300ms);
        EXPECT_FALSE(box().isVisible());
        clock().advance(100ms);
        EXPECT_EQ(box().isVisible(), c.opens);
    }
    EXPECT_EQ(desk().state.callerData.PopupLine, 2);
    EXPECT_EQ(box().text(), LongComment.left(36));
    EXPECT_EQ(box().selStart(), 0);
    // Opening stops the timer and clears the ticks, so the next hover starts from zero.
    EXPECT_FALSE(desk().MouseTimer.isEnabled());
    EXPECT_EQ(desk().state.callerData.HoverTicks, 0);
    // Over the cell, as wide as it.
    const forms::FlexGrid& grid = desk().DataGrid;
    EXPECT_DOUBLE_EQ(box().left(),
                     grid.left() + grid.cell(forms::CellProperty::Left, 3, 2).toDouble() / 15);
    EXPECT_DOUBLE_EQ(box().top(),
                     grid.top() + grid.cell(forms::CellProperty::Top, 3, 2).toDouble() / 15);
    // 3330 twips are 222 pixels.
    EXPECT_DOUBLE_EQ(box().width(), 3330.0 / 15);
    // Opening does not take the focus, so a hover leaves the keyboard where it was.
    EXPECT_FALSE(box().hasFocus());
}

// Flip Line Controls moves the grid to the other side of the buttons: an
// open pop-up goes along with its cell, the screener's edit in it, and both
// ways back again.
TEST_F(CommentPopupTest, anOpenPopupMovesWithItsCellWhenTheLineControlsFlip) {
    setComment(2, LongComment);
    openOn(2);
    // An edit not yet committed: closing or refilling the box during the flip would lose it from
    // the box.
    box().setText(Edited);
    const forms::FlexGrid& grid = desk().DataGrid;
    for (const bool flipped : {true, false}) {
        SCOPED_TRACE(flipped);
        const double gridLeft = grid.left();
        desk().mnuFlipLineControls.choose();
        ASSERT_EQ(desk().state.layout.FlipControls, flipped);
        // Without this check, a flip that moved nothing would pass the position checks below.
        ASSERT_NE(grid.left(), gridLeft) << "the grid stayed where it was";
        EXPECT_TRUE(box().isVisible());
        EXPECT_EQ(box().text(), Edited);
        EXPECT_DOUBLE_EQ(box().left(),
                         grid.left() + grid.cell(forms::CellProperty::Left, 3, commentsColumn()).toDouble() / 15);
        EXPECT_DOUBLE_EQ(box().top(),
                         grid.top() + grid.cell(forms::CellProperty::Top, 3, commentsColumn()).toDouble() / 15);
    }
}

// Two ticks, then a second over column 0 in which nothing is counted, then two more make the four.
// Leaving the cell stops the counting but does not clear it.
TEST_F(CommentPopupTest, ticksLeftByAnEarlierHoverCountTowardsTheNextOpening) {
    setComment(4, LongComment);
    pointAt(4, commentsColumn());
    clock().advance(200ms);
    pointAt(4, 0);
    clock().advance(1s);
    pointAt(4, commentsColumn());
    clock().advance(100ms);
    EXPECT_FALSE(box().isVisible());
    clock().advance(100ms);
    EXPECT_TRUE(box().isVisible());
}

TEST_F(CommentPopupTest, everyWayOfPuttingTheBoxAwayCommitsAChangedComment) {
    desk().show();
    const struct {
        const char* way;
        std::function<void()> putAway;
    } ways[] = {
        {"the box loses the focus",
         [&] {
             // The box opens without the focus, so it must be given it before it can lose it.
             box().setFocus();
             desk().DataGrid.setFocus();
         }},
        {"the line rings or its call ends",
         [&] {
             CloseCommentPopup(callerData());
         }},
        {"the pointer moves to the Name column",
         [&] {
             pointAt(2, 0);
         }},
        {"the pointer moves onto the window",
         [&] {
             desk().raiseMouseMove(0, 0, 5, 5);
         }},
        {"the pointer moves onto the dial or record button",
         [&] {
             HideCommentPopupOnHover(callerData());
         }},
    };
    // The number makes each round's text different, so what an earlier round left cannot satisfy a
    // later one.
    int n = 0;
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // Puts the line back to the unedited comment, so that each way starts from the same state.
        setComment(2, LongComment);
        openOn(2);
        const QString typed = Edited + QString::number(++n);
        box().setText(typed);
        w.putAway();
        EXPECT_FALSE(box().isVisible());
        EXPECT_EQ(desk().fields().fldComments(2), typed);
        EXPECT_EQ(record(2).Comments, typed);
        // postedToOther() gives what came since its last call, hence one entry per round. T2 is
        // the comments type and L2 the line.
        EXPECT_EQ(postedToOther(),
                  std::vector<std::string>{"21 T2 L2 '" + typed.toStdString() + "'"});
        // A commit also forgets the line and empties the box, so the same edit cannot be committed
        // twice.
        EXPECT_EQ(desk().state.callerData.PopupLine, -1);
        EXPECT_TRUE(box().text().isEmpty());
    }
    const QStringList log = logLines();
    EXPECT_TRUE(log.contains(QStringLiteral("Data Field Edited - Line_2:Field_Comments=\"") +
                             Edited + QStringLiteral("1\"")));
    EXPECT_TRUE(log.contains(QStringLiteral("Send To Dll - PostText - "
                                            "Session=0,TextType=Comments,Line=2,Text=") +
                             Edited + QStringLiteral("1")));
}

// The box text is compared with the comment it opened with, so losing the focus alone posts
// nothing.
TEST_F(CommentPopupTest, anUnchangedCommentGoesNowhereAndAnEmptiedOneGoesAsOneBlank) {
    desk().show();
    setComment(2, LongComment);
    openOn(2);
    box().setFocus();
    desk().DataGrid.setFocus();
    EXPECT_TRUE(postedToOther().empty());
    EXPECT_TRUE(logLines().filter(QStringLiteral("Data Field Edited")).isEmpty());

    openOn(2);
    box().setText(QString());
    box().setFocus();
    desk().DataGrid.setFocus();
    // An emptied comment travels as one blank, while this desk's own record and cell are truly
    // empty.
    EXPECT_EQ(postedToOther(), std::vector<std::string>{"21 T2 L2 ' '"});
    EXPECT_TRUE(record(2).Comments.isEmpty());
    EXPECT_TRUE(desk().DataGrid.textMatrix(3, commentsColumn()).isEmpty());
}

TEST_F(CommentPopupTest, anUnchangedCommentIsOnlyHiddenWhenThePointerMovesAway) {
    setComment(2, LongComment);
    openOn(2);
    pointAt(2, 0);
    EXPECT_FALSE(box().isVisible());
    // Unlike after a commit, which sets -1, the line and the text stay in place; the box is merely
    // invisible.
    EXPECT_EQ(desk().state.callerData.PopupLine, 2);
    // Hidden, the box has nothing left to close.
    CloseCommentPopup(callerData());
    EXPECT_EQ(box().text(), LongComment);
    EXPECT_TRUE(postedToOther().empty());
}

TEST_F(CommentPopupTest, anotherLongCommentCommitsTheOpenOneAndOpensInItsLinesStyle) {
    LineStyle& red = desk().state.layout.LineStyles[5];
    red = LineStyle{QStringLiteral("Arial"), 12, true, false, forms::RGB(255, 255, 255),
                    forms::RGB(255, 0, 0)};
    setComment(3, LongComment);
    setComment(5, LongComment + QStringLiteral(" (five)"));
    openOn(3);
    box().setText(Edited);
    pointAt(5, commentsColumn());
    clock().advance(400ms);
    EXPECT_EQ(record(3).Comments, Edited);
    EXPECT_EQ(postedToOther(), std::vector<std::string>{"21 T2 L3 '" + Edited.toStdString() + "'"});
    EXPECT_TRUE(box().isVisible());
    EXPECT_EQ(desk().state.callerData.PopupLine, 5);
    EXPECT_EQ(box().text(), LongComment + QStringLiteral(" (five)"));
    EXPECT_EQ(box().backColor(), forms::RGB(255, 0, 0));
    EXPECT_EQ(box().foreColor(), forms::RGB(255, 255, 255));
    EXPECT_EQ(box().font().name, QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(box().font().size, 12);
    EXPECT_TRUE(box().font().bold);
}

TEST_F(CommentPopupTest, aShortCommentOfAnotherLineClosesTheOpenPopup) {
    setComment(3, LongComment);
    setComment(6, QStringLiteral("short"));
    openOn(3);
    box().setText(Edited);
    // The move alone closes the box and commits the edit, with no tick of the clock. The timer
    // stays off because "short" is under the limit.
    pointAt(6, commentsColumn());
    EXPECT_FALSE(box().isVisible());
    EXPECT_FALSE(desk().MouseTimer.isEnabled());
    EXPECT_EQ(record(3).Comments, Edited);
}

TEST_F(CommentPopupTest, aRefusedCommentIsReportedAndKept) {
    desk().show();
    setComment(2, LongComment);
    openOn(2);
    box().setText(Edited);
    // The link goes down only after the edit is in the box, so it is the commit's post that is
    // refused.
    desk().Scora().Disconnect(QStringLiteral("Disconnect"));
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    CloseCommentPopup(callerData());
    EXPECT_TRUE(unhandledErrors().empty());
    ASSERT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_EQ(dialogs().messageBoxes()[0].prompt, QStringLiteral("Link to server is down!"));
    // Cell and record keep the edit although the post failed, so this desk then shows a comment
    // the others have not received.
    EXPECT_EQ(record(2).Comments, Edited);
    EXPECT_EQ(desk().fields().fldComments(2), Edited);
}

} // namespace
