// The stored "Visible Lines" text and the flags' effect on the window.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/appearance/VisibleLines.h"
#include "desk/appearance/frmLineVisible.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/state/DeskState.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTableView>

namespace {

// Joins one copy of the item per line slot, with commas between them and none at the end. That is
// the form GetVisibleLinesString writes, so the result can be compared with it directly.
QString allItems(const char* item) {
    QStringList items;
    for (int k = 0; k < LineSlotCount; ++k)
        items << QLatin1String(item);
    return items.join(QLatin1Char(','));
}

// A new LayoutState has every line shown, so the default text is all ones. Hiding the first and
// last slot then checks both ends of the text.
TEST(VisibleLinesStringTest, writesTwentyFourFlagsAndReadsThemBack) {
    LayoutState layout;
    EXPECT_EQ(GetVisibleLinesString(layout), allItems("1"));
    layout.LineVisible[0] = false;
    layout.LineVisible[23] = false;
    const QString text = GetVisibleLinesString(layout);
    // 24 flags of one digit and 23 commas make 47 characters, so a trailing comma or a missing
    // flag would show here.
    EXPECT_EQ(text.size(), 47);
    EXPECT_TRUE(text.startsWith(QStringLiteral("0,1,")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(",1,0")));

    // The second layout starts with every flag set, so its two hidden lines can come from nowhere
    // but the text.
    LayoutState restored;
    ReadVisibleLinesString(restored, text);
    EXPECT_EQ(restored.LineVisible, layout.LineVisible);
}

TEST(VisibleLinesStringTest, onlyAZeroHidesALineAndUnreachedLinesKeepTheirFlag) {
    LayoutState layout;
    // Starting from all hidden makes each flag that turns true proof that an item was read for
    // that line.
    layout.LineVisible.fill(false);
    // Six items for seven checked lines: " 0 " hides its line despite the spaces, while "2",
    // "word" and the empty item all show theirs. The seventh line has no item and keeps the false
    // it had.
    ReadVisibleLinesString(layout, QStringLiteral("1, 0 ,2,word,,0"));
    const bool expected[] = {true, false, true, true, true, false, false};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(layout.LineVisible[static_cast<std::size_t>(k)], expected[k]) << "line " << k;
}

TEST(VisibleLinesStringTest, anEmptyTextKeepsEveryFlagAndItemsPastTheTwentyFourthAreIgnored) {
    LayoutState layout;
    layout.LineVisible[4] = false;
    // An empty text is not the same as an empty item. An empty item shows its line, as the test
    // above expects, but an empty text has no item for any line, so the hidden fifth line stays
    // hidden.
    ReadVisibleLinesString(layout, {});
    EXPECT_FALSE(layout.LineVisible[4]);

    // 27 items for 24 flags: the three zeros at the end have no slot and must not disturb the
    // flags before them.
    ReadVisibleLinesString(layout, allItems("1") + QStringLiteral(",0,0,0"));
    EXPECT_EQ(GetVisibleLinesString(layout), allItems("1"));
}

TEST(VisibleLinesStringTest, noVisibleLineOfTheShowShowsThemAll) {
    // One stored text and one show size; allShown tells whether EnsureSomeLineVisible has to give
    // up the stored flags and show all 24 lines.
    struct Case {
        const char* stored;
        std::int32_t lineCount;
        bool allShown;
    };
    // Twelve hidden, twelve shown: a 12-line show has none, a 24-line show has some.
    const QString firstTwelveHidden = QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0");
    const Case cases[] = {
        {"all", 12, true}, {"all", 0, true}, {"first", 12, true}, {"first", 24, false}};
    for (const Case& c : cases) {
        LayoutState layout;
        // The shorter text has twelve items, so slots 12 to 23 keep the default and stay visible.
        ReadVisibleLinesString(layout, QLatin1String(c.stored) == QLatin1String("all")
                                           ? allItems("0")
                                           : firstTwelveHidden);
        EnsureSomeLineVisible(layout, c.lineCount);
        EXPECT_EQ(GetVisibleLinesString(layout) == allItems("1"), c.allShown)
            << c.stored << " of " << c.lineCount;
    }
}

// The desk is loaded but not shown on the screen here, so the tests read the visibility and the
// sizes kept by its controls.
class VisibleLinesWindowTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
    }
    DeskServices& services() { return desk().desk().services; }
};

TEST_F(VisibleLinesWindowTest, aHiddenLineLosesItsRowAndItsLineBoardControls) {
    // Four hybrids are switched on so that the controls of column 4 and LEDIcon2 would be visible
    // for a shown line. Without that, their being hidden would say nothing about the flag.
    desk().state.session.LineCount = 12;
    desk().state.layout.FourHybridMode = true;
    // Row 0 of the grid is its heading, so 12 lines need 13 rows and the line with index 1 stands
    // in row 2.
    desk().DataGrid.setRows(13);
    services().SetVisibleLinesFromString(QStringLiteral("1,0"));
    EXPECT_FALSE(desk().DataGrid.rowHidden(1));
    EXPECT_TRUE(desk().DataGrid.rowHidden(2));
    EXPECT_TRUE(desk().LineButtonCol1[0].isVisible());
    for (forms::Control* control : std::initializer_list<forms::Control*>{
             &desk().LineButtonCol1[1], &desk().LineNum_1[1], &desk().LineButtonCol4[1],
             &desk().LineNum_4[1], &desk().LEDIcon[1], &desk().LEDIcon2[1], &desk().TimeField[1]})
        EXPECT_FALSE(control->isVisible()) << control->name().toStdString();

    // Showing the line again proves that the flag hid the controls above, and that hiding can be
    // undone on the same window.
    services().SetVisibleLinesFromString(QStringLiteral("1,1"));
    EXPECT_FALSE(desk().DataGrid.rowHidden(2));
    EXPECT_TRUE(desk().LEDIcon2[1].isVisible());
    EXPECT_TRUE(desk().TimeField[1].isVisible());
}

TEST_F(VisibleLinesWindowTest, onTwoHybridsTheColumnsOfHybridsThreeAndFourStayHidden) {
    // FourHybridMode is left at its default of two hybrids, so making a line visible must not
    // bring up the controls of the second pair.
    desk().state.session.LineCount = 12;
    services().SetVisibleLinesFromString(QStringLiteral("1,1"));
    for (forms::Control* control : std::initializer_list<forms::Control*>{
             &desk().LineButtonCol3[1], &desk().LineNum_3[1], &desk().LineButtonCol4[1],
             &desk().LineNum_4[1], &desk().LEDIcon2[1]})
        EXPECT_FALSE(control->isVisible()) << control->name().toStdString();
    EXPECT_TRUE(desk().LineButtonCol2[1].isVisible());
}

TEST_F(VisibleLinesWindowTest, theRemainingLinesAreLaidOutAtOnceWithoutGaps) {
    desk().state.session.LineCount = 12;
    services().SetVisibleLinesFromString(QStringLiteral("1,1,0,0"));
    // The ten visible rows share the grid, in whole pixels that it shows without scrolling.
    const double row = desk().DataGrid.rowHeight(1);
    // The grid's height is in pixels and the row height in twips, hence the factor of 15. The
    // first bound is the rounded tenth of what remains after 400 twips; the second demands that
    // ten such rows and the 400 still fit in a grid two pixels lower.
    EXPECT_LE(row, std::nearbyint((desk().DataGrid.height() * 15 - 400) / 10));
    EXPECT_LE(10 * row + 400, (desk().DataGrid.height() - 2) * 15);
    EXPECT_DOUBLE_EQ(desk().LEDIcon[4].top() - desk().LEDIcon[1].top(), row);
}

TEST_F(VisibleLinesWindowTest, showingLinesGrowsTheGridAndHidingThemNeverShrinksIt) {
    desk().state.session.LineCount = 12;
    const LayoutState& layout = desk().state.layout;
    // A low grid to begin with, so that even three visible lines make it grow to three normal rows
    // and 20 pixels.
    desk().DataGrid.setHeight(100);
    services().SetVisibleLinesFromString(QStringLiteral("1,1,1,0,0,0,0,0,0,0,0,0"));
    EXPECT_DOUBLE_EQ(desk().DataGrid.height(), 3 * layout.RowPixelsNormal + 20);

    services().SetVisibleLinesFromString(allItems("1"));
    EXPECT_DOUBLE_EQ(desk().DataGrid.height(), 12 * layout.RowPixelsNormal + 20);
    services().SetVisibleLinesFromString(QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(desk().DataGrid.height(), 12 * layout.RowPixelsNormal + 20);
}

} // namespace

namespace {

class LineVisibleDialogTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
    }
    frmLineVisible& dialog() { return desk().lineVisibleDialog(); }
    // The line count is set before the menu opens the dialog, because the dialog shows as many
    // choices as the show has lines. A failed ASSERT here leaves this helper but not the test that
    // called it.
    void openWith(std::int32_t lineCount) {
        desk().state.session.LineCount = lineCount;
        desk().mnuVisibleLines.choose();
        ASSERT_TRUE(dialog().isLoaded());
    }
};

TEST_F(LineVisibleDialogTest, aTwelveLineShowOffersTwelveChoicesSetFromTheFlags) {
    desk().state.layout.LineVisible[1] = false;
    openWith(12);
    EXPECT_EQ(dialog().caption(), QStringLiteral("Visible Lines"));
    // Index 11 is the last line of the show and 12 the first beyond it, so both sides of the limit
    // are checked.
    EXPECT_TRUE(dialog().cmbVisible[11].isVisible());
    EXPECT_FALSE(dialog().cmbVisible[12].isVisible());
    EXPECT_FALSE(dialog().Label1[12].isVisible());
    EXPECT_EQ(dialog().Label1[11].caption(), QStringLiteral("Line 12"));
    EXPECT_EQ(dialog().cmbVisible[0].listIndex(), 0);
    EXPECT_EQ(dialog().cmbVisible[1].listIndex(), 1);
}

TEST_F(LineVisibleDialogTest, okAppliesTheChoicesAndMakesTheLinesBeyondTheShowVisible) {
    desk().state.layout.LineVisible[20] = false;
    openWith(12);
    dialog().cmbVisible[3].setListIndex(1);
    dialog().btnOK.setValue(true);
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_FALSE(desk().state.layout.LineVisible[3]);
    EXPECT_TRUE(desk().state.layout.LineVisible[20]);
    EXPECT_TRUE(desk().DataGrid.rowHidden(4));
}

TEST_F(LineVisibleDialogTest, everyLineHiddenOrNoShowGivesTheMessageAndChangesNothing) {
    // With 12 lines each choice is set to hidden. With none, the inner loop does nothing and there
    // is no line that could count as visible, so both rounds must end in the same refusal.
    for (std::int32_t lineCount : {12, 0}) {
        openWith(lineCount);
        for (int k = 0; k < lineCount; ++k)
            dialog().cmbVisible[k].setListIndex(1);
        // The answer is prepared before OK is pressed, since the message box comes up while the
        // click is still being handled.
        dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
        dialog().btnOK.setValue(true);
        ASSERT_FALSE(dialogs().messageBoxes().empty());
        EXPECT_EQ(dialogs().messageBoxes().back().prompt,
                  QStringLiteral("At least one line must be visible"));
        EXPECT_TRUE(dialog().isLoaded()) << lineCount;
        EXPECT_EQ(GetVisibleLinesString(desk().state.layout), allItems("1"));
        // The refusal leaves the dialog open for another choice, so it is cancelled here for the
        // next round to open it afresh.
        dialog().btnCancel.setValue(true);
        EXPECT_FALSE(dialog().isLoaded());
    }
}

} // namespace

namespace {

// Here the desk is really shown, because scroll bars and row positions of the Qt table can be
// relied on only once it is laid out on the screen.
class VisibleLinesOnScreenTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
        desk().state.session.LineCount = 12;
        desk().DataGrid.setRows(13);
        desk().show();
    }
    // Relies on the grid being drawn by a QTableView: with another kind of widget the cast would
    // give null and there would be nothing to dereference.
    QTableView& table() { return *qobject_cast<QTableView*>(desk().DataGrid.widget()); }
};

TEST_F(VisibleLinesOnScreenTest, theShownRowsFitTheGridWithoutAScrollBarWhateverLinesAreHidden) {
    // These leave 11, 8, 6, 2 and 12 lines visible, with gaps of different lengths. They run on
    // one window, so each layout starts from the one before it.
    const char* const choices[] = {"1,1,0,1,1,1,1,1,1,1,1,1", "1,1,0,1,0,0,0,1,1,1,1,1",
                                   "0,1,0,1,0,1,0,1,0,1,0,1", "1,0,0,0,0,0,0,0,0,0,0,1",
                                   "1,1,1,1,1,1,1,1,1,1,1,1"};
    for (const char* stored : choices) {
        SCOPED_TRACE(stored);
        desk().desk().services.SetVisibleLinesFromString(QLatin1String(stored));
        // Qt finishes layout through queued events, so they have to run before the scroll bar and
        // the row positions are read.
        QCoreApplication::processEvents();
        EXPECT_FALSE(table().verticalScrollBar()->isVisible());
        // The last line may itself be hidden, so the last visible row is searched for. The -1
        // remains if no row is shown, and the assertion below stops before it is used as a row.
        int last = -1;
        for (int row = 0; row < table().model()->rowCount(); ++row) {
            if (!table().isRowHidden(row))
                last = row;
        }
        ASSERT_GE(last, 0);
        EXPECT_EQ(table().rowViewportPosition(0), 0) << "the grid scrolled";
        EXPECT_LE(table().rowViewportPosition(last) + table().rowHeight(last),
                  table().viewport()->height())
            << "the last row is cut";
    }
}

} // namespace
