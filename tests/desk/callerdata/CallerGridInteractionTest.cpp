// The caller grid under the mouse and the keys: narrow columns restored from
// the header, Backspace into the editor, the "Line" menu on a right click, the
// bottom edge dragged within its bounds, the comment hover; and the hidden
// legacy panel, which follows the headings and never takes the focus.

#include "tests/desk/callerdata/CallerDataTest.h"

#include "desk/appearance/ScreenProfile.h"
#include "desk/callerdata/CallerGridFields.h"

#include "platform/forms/FlexGridWidget.h"
#include "platform/forms/Menu.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using callerdata_testing::CallerDataTest;

class CallerGridInteractionTest : public CallerDataTest {
protected:
    void SetUp() override {
        CallerDataTest::SetUp();
        joinWithOtherDesk();
    }

    forms::FlexGrid& grid() { return desk().DataGrid; }
    void mouse(forms::Event<int, int, double, double>& event, int row, int col, int button,
               double yPixels = 20) {
        grid().pointerAt(row, col);
        event.raise(0, button, 0, 100.0, yPixels * 15);
    }
    // A key as the screener types it: into the cell editor while one is open.
    void key(Qt::Key key) {
        auto* table = static_cast<forms::FlexGridWidget*>(grid().widget());
        QWidget* target = grid().isEditing() ? static_cast<QWidget*>(table->editor()) : table;
        QTest::keyClick(target, key);
        settle();
    }
};

TEST_F(CallerGridInteractionTest, aDoubleClickOnTheHeaderWidensOnlyColumnsNarrowerThan100Twips) {
    // The phone column as the layout fitted it to its heading and a number.
    const double phone = grid().colWidth(3);
    ASSERT_GE(phone, 960);
    grid().setColWidth(0, 5);
    grid().setColWidth(1, 100);
    grid().setColWidth(2, 99.5);
    grid().pointerAt(2, 0);
    grid().dblClick.raise(0);
    EXPECT_EQ(grid().colWidth(0), 5);
    grid().pointerAt(0, 3);
    grid().dblClick.raise(0);
    EXPECT_EQ(grid().colWidth(0), 100);
    EXPECT_EQ(grid().colWidth(1), 100);
    EXPECT_EQ(grid().colWidth(2), 100);
    EXPECT_EQ(grid().colWidth(3), phone);
}

TEST_F(CallerGridInteractionTest, backspaceOpensTheEditorAfterTheTextAndOnlyThenDeletes) {
    desk().show();
    desk().fields().setFldName(1, QStringLiteral("Smith"));
    grid().setRow(2);
    grid().setCol(0);
    grid().setFocus();
    settle();
    key(Qt::Key_Backspace);
    ASSERT_TRUE(grid().isEditing());
    EXPECT_EQ(grid().editText(), QStringLiteral("Smith"));
    EXPECT_EQ(grid().editSelStart(), 5);
    key(Qt::Key_Backspace);
    EXPECT_EQ(grid().editText(), QStringLiteral("Smit"));
}

TEST_F(CallerGridInteractionTest, aRightClickOnALineRowPopsUpTheLineMenuForThatLine) {
    QString popped;
    dialogs().answerPopupMenu([&](forms::Menu& menu) {
        popped = menu.name();
        return nullptr;
    });
    mouse(grid().mouseDown, 5, 2, 2);
    EXPECT_EQ(grid().row(), 5);
    EXPECT_EQ(grid().col(), 2);
    EXPECT_EQ(desk().state.callerData.ContextLine, 4);
    mouse(grid().mouseUp, 5, 2, 2);
    EXPECT_EQ(popped, QStringLiteral("mnuLineProps"));

    // Not on the header, and not with the left button.
    mouse(grid().mouseDown, 0, 1, 2);
    mouse(grid().mouseUp, 0, 1, 2);
    mouse(grid().mouseDown, 3, 1, 1);
    mouse(grid().mouseUp, 3, 1, 1);
    EXPECT_EQ(grid().row(), 5);
    EXPECT_EQ(grid().col(), 2);
    EXPECT_EQ(desk().state.callerData.ContextLine, 4);
}

TEST_F(CallerGridInteractionTest, theBottomEdgeFollowsTheDragWithinItsBounds) {
    desk().setHeight(740 * 15);
    const LayoutState& layout = desk().state.layout;
    const double smallest = 12 * RowPixelsFor(layout, 12) + 20;
    const double clockTop = desk().frameClock.top();
    ASSERT_GT(clockTop - 20, smallest + 10);
    const double start = grid().height();

    // Pressed within 150 twips of the bottom edge: the drag begins.
    grid().mouseMove.raise(0, 1, 0, 100.0, start * 15 - 100);
    EXPECT_TRUE(desk().state.callerData.GridResizing);
    EXPECT_EQ(grid().mousePointer(), forms::MousePointer::SizeNS);
    grid().mouseMove.raise(0, 1, 0, 100.0, (smallest - 1) * 15);
    EXPECT_EQ(grid().height(), start);
    grid().mouseMove.raise(0, 1, 0, 100.0, (smallest + 5) * 15);
    EXPECT_EQ(grid().height(), smallest + 5);
    grid().mouseMove.raise(0, 1, 0, 100.0, (clockTop - 10) * 15);
    EXPECT_EQ(grid().height(), smallest + 5);
    EXPECT_GE(desk().frameClock.top(), grid().height());
    // The button is let go: noticed at the next move.
    grid().mouseMove.raise(0, 0, 0, 100.0, 300.0);
    EXPECT_FALSE(desk().state.callerData.GridResizing);
    EXPECT_EQ(grid().mousePointer(), forms::MousePointer::Default);
    EXPECT_EQ(grid().height(), smallest + 5);
}

TEST_F(CallerGridInteractionTest, restingOnALongCommentArmsTheHoverAndAShortOneDoesNot) {
    const int comments = grid().colIndex(QStringLiteral("CommentsField"));
    desk().fields().setFldComments(4, QString(36, QLatin1Char('c')));
    desk().fields().setFldComments(5, QString(35, QLatin1Char('c')));
    const struct {
        int row;
        bool armed;
    } cases[] = {{5, true}, {6, false}, {0, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        desk().MouseTimer.setEnabled(false);
        desk().state.callerData.HoverLine = -1;
        mouse(grid().mouseMove, c.row, comments, 0);
        EXPECT_EQ(desk().MouseTimer.isEnabled(), c.armed);
        EXPECT_EQ(desk().state.callerData.HoverLine, c.armed ? 4 : -1);
    }
}

// The panel's labels follow the headings: FieldLabelsTest.
TEST_F(CallerGridInteractionTest, theLegacyPanelNeverTakesTheFocus) {
    desk().show();
    grid().setFocus();
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Down, Qt::Key_Tab,
                      Qt::Key_Backtab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}) {
        if (QWidget* focused = QApplication::focusWidget())
            QTest::keyClick(focused, k);
        settle();
        const forms::Control* active = desk().activeControl();
        for (int line = 0; line < 12; ++line) {
            EXPECT_NE(active, &desk().NameField[line]);
            EXPECT_NE(active, &desk().LocationField[line]);
            EXPECT_NE(active, &desk().CommentField[line]);
            EXPECT_NE(active, &desk().PhoneNoField[line]);
        }
    }
    EXPECT_FALSE(desk().frameOldDataGrid.isVisible());
    EXPECT_GE(desk().frameOldDataGrid.left(), desk().scaleWidth());
}

} // namespace
