// The window's place and size, the grid's height and column widths, as stored
// and as restored.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/appearance/WindowGeometry.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/RegSetInit.h"
#include "desk/state/DeskState.h"

#include "platform/forms/Screen.h"

namespace {

// Each test starts from a known place and from a grid of 200 pixels, because the grid's height
// decides how low the window may become.
class WindowGeometryTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
        desk().DataGrid.setHeight(200);
        // The arguments are left, top, width and height. All four are multiples of 15 twips, so no
        // rounding to whole pixels disturbs the values expected later.
        desk().move(990, 990, 12300, 7995);
    }
    DeskServices& services() { return desk().desk().services; }
};

TEST_F(WindowGeometryTest, thePositionIsTopLeftHeightWidthInTwips) {
    // The text puts top before left and height before width, the reverse of move in each pair.
    // Four different numbers make any mix-up visible.
    desk().move(480, 600, 12300, 9750);
    EXPECT_EQ(GetPositionString(desk(), QStringLiteral("stored")),
              QStringLiteral("600,480,9750,12300"));
}

TEST_F(WindowGeometryTest, aMinimisedWindowKeepsTheStoredPosition) {
    // A minimised window has no useful place of its own, so the text passed in comes back as it
    // is, including an empty one.
    desk().setWindowState(forms::WindowState::Minimized);
    EXPECT_EQ(GetPositionString(desk(), QStringLiteral("1,2,3,4")), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(GetPositionString(desk(), {}), QString());
}

// The screen is 15360 x 11520 twips; the grid of 200 pixels asks for a window
// of at least 6000 twips. The window stands on whole pixels of 15 twips.
TEST_F(WindowGeometryTest, aStoredPositionIsRestoredItemByItemAndKeptOnTheScreen) {
    struct Case {
        const char* stored;
        double top, left, height, width;
    };
    // An item that is missing, empty, not a number or far too large, like 1e10, keeps the window's
    // present value. A height of 2000 is raised to 6000 and a width of 9000 to 12300. A place
    // outside the screen, -5 or 99999, becomes 0, but one on the very edge is pulled in: 11520
    // less the height 9750 gives 1770, and 15360 less the width 12300 gives 3060. The empty text
    // moves left to 165, which is 15360 less 15195.
    const Case cases[] = {
        // No stored place: the first one gives the profile's height and the
        // hybrid modes' width of 15200 twips (on whole pixels), on the screen.
        {"", 990, 165, 9600, 15195},
        {"600,480,9750,12300", 600, 480, 9750, 12300},
        {"600,,9750", 600, 990, 9750, 12300},
        {"600,480,2000,9000", 600, 480, 6000, 12300},
        {"-5,99999", 0, 0, 7995, 12300},
        {"word,480, 7005.4 ", 990, 480, 7005, 12300},
        {"1e10,480", 990, 480, 7995, 12300},
        {"600,480,9750,12300,77,88", 600, 480, 9750, 12300},
        // Beyond 16 bits: read, then brought inside the screen.
        {"600,480,40000,12300", 0, 480, 11520, 12300},
        {"600,3000,9750,40000", 600, 0, 9750, 15360},
        // A place on the screen's very edge leaves the window on it.
        {"11520,15360,9750,12300", 1770, 3060, 9750, 12300},
    };
    for (const Case& c : cases) {
        // Puts the window back before each case, since the items a text leaves out are expected to
        // keep these very values.
        desk().move(990, 990, 12300, 7995);
        services().SetPositionFromString(QLatin1String(c.stored));
        EXPECT_DOUBLE_EQ(desk().top(), c.top) << c.stored;
        EXPECT_DOUBLE_EQ(desk().left(), c.left) << c.stored;
        EXPECT_DOUBLE_EQ(desk().height(), c.height) << c.stored;
        EXPECT_DOUBLE_EQ(desk().width(), c.width) << c.stored;
    }
}

TEST_F(WindowGeometryTest, onAnEightHundredPixelScreenTheSmallestWidthGivesWayToTheScreen) {
    // 800 pixels of 15 twips are 12000, less than the smallest width of 12300. The stored 9000 is
    // therefore widened as far as the screen allows, which leaves no room beside the window.
    forms::Screen::setMetricsForTesting(forms::ScreenMetrics{QSize(800, 600), 15, 15});
    services().SetPositionFromString(QStringLiteral("0,0,7000,9000"));
    EXPECT_DOUBLE_EQ(desk().width(), 12000);
    EXPECT_DOUBLE_EQ(desk().left(), 0);
}

TEST_F(WindowGeometryTest, theGridIsNeverLowerThanItsVisibleRowsAndHeader) {
    // A stored height with the number of lines hidden from the top, and the height in pixels the
    // grid should end up with.
    struct Case {
        std::int32_t lineCount;
        int hidden;
        std::int32_t stored;
        double height;
    };
    const LayoutState& layout = desk().state.layout;
    // The stored height holds between two limits: the visible rows with 20 pixels more, and 568,
    // which is 768 less 200. Row height depends on the visible lines, not on the show: 24 lines
    // with 8 hidden leave 16 dense rows, while 9 hidden leave 15 rows of normal height.
    const Case cases[] = {
        {12, 0, 0, 12.0 * layout.RowPixelsNormal + 20},
        {12, 0, 500, 500},
        // On a 768-pixel screen the window keeps 200 pixels under the grid.
        {12, 0, 1000, 568},
        {12, 0, 99999, 568},
        {12, 4, 0, 8.0 * layout.RowPixelsNormal + 20},
        {24, 8, 0, 16.0 * layout.RowPixelsDense + 20},
        {24, 9, 0, 15.0 * layout.RowPixelsNormal + 20},
    };
    for (const Case& c : cases) {
        desk().state.session.LineCount = c.lineCount;
        // The flags outlive a case, so all are set again before the first few are cleared.
        desk().state.layout.LineVisible.fill(true);
        for (int k = 0; k < c.hidden; ++k)
            desk().state.layout.LineVisible[static_cast<std::size_t>(k)] = false;
        // Unlike a change of the visible lines, this call can also lower the grid: the case after
        // the two that end at 568 expects just eight rows.
        services().SetGridHeight(c.stored);
        EXPECT_DOUBLE_EQ(desk().DataGrid.height(), c.height) << c.lineCount << "/" << c.hidden;
    }
}

TEST_F(WindowGeometryTest, columnWidthsAreRestoredItemByItem) {
    forms::FlexGrid& grid = desk().DataGrid;
    // The expected results count on four columns: the items 50 and 60 are the fifth and sixth and
    // must be ignored.
    ASSERT_EQ(grid.cols(), 4);
    const double third = grid.colWidth(2);
    // 0 is raised to the smallest width of 5, 123.6 is rounded to 124, and "word" leaves the third
    // column alone. 40000 is accepted although it exceeds 16 bits.
    services().SetColumnWidthsFromString(QStringLiteral("0,123.6,word,40000,50,60"));
    EXPECT_DOUBLE_EQ(grid.colWidth(0), 5);
    EXPECT_DOUBLE_EQ(grid.colWidth(1), 124);
    EXPECT_DOUBLE_EQ(grid.colWidth(2), third);
    EXPECT_DOUBLE_EQ(grid.colWidth(3), 40000);
    // The third width is cut to a whole number for the comparison, as the stored text holds no
    // fractions.
    EXPECT_EQ(GetColumnWidthsString(grid),
              QStringLiteral("5,124,%1,40000").arg(static_cast<qint64>(third)));

    // The second column falls from 124 to the smallest width, as -3 lies below it, while 1e12 must
    // not make the first column any wider than its 5.
    services().SetColumnWidthsFromString(QStringLiteral("1e12,-3"));
    EXPECT_DOUBLE_EQ(grid.colWidth(0), 5);
    EXPECT_DOUBLE_EQ(grid.colWidth(1), 5);
}

TEST_F(WindowGeometryTest, theEndOfTheDeskStoresLinesPlaceGridAndColumns) {
    desk().state.layout.LineVisible[2] = false;
    desk().move(480, 600, 12300, 9750);
    // Half a pixel is set on purpose: the stored number is whole, and 300 is expected for 300.5.
    desk().DataGrid.setHeight(300.5);
    desk().DataGrid.setColWidth(0, 2000);
    services().SaveVisibleLinesAndGeometry();
    EXPECT_TRUE(storedText(QStringLiteral("Visible Lines")).startsWith(QStringLiteral("1,1,0,1,")));
    EXPECT_EQ(storedText(QStringLiteral("Position")), QStringLiteral("600,480,9750,12300"));
    EXPECT_EQ(storedNumber(QStringLiteral("Grid Height")), 300);
    EXPECT_TRUE(storedText(QStringLiteral("Column Widths")).startsWith(QStringLiteral("2000,")));
}

// The store lays the window out at the run's first attach; a reconnect or
// another attach later in the run keeps what the screener made of it.
TEST_F(WindowGeometryTest, aLaterAttachOfTheRunKeepsTheLayoutTheScreenerMade) {
    // These stored values all differ from what the screener sets further down, so a second reading
    // of the store would be noticed in each of them.
    desk().state.session.LineCount = 12;
    storeText(QStringLiteral("Visible Lines"), QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1"));
    storeNumber(QStringLiteral("Grid Height"), 500);
    storeText(QStringLiteral("Position"), QStringLiteral("600,480,10500,12300"));
    storeText(QStringLiteral("Column Widths"), QStringLiteral("1455,1875,3330,960"));
    storeNumber(QStringLiteral("Flip Controls"), 0);
    // The first attach of the run: position and grid height must now be those of the store.
    RegSetInit(desk().desk());
    EXPECT_EQ(GetPositionString(desk(), {}), QStringLiteral("600,480,10500,12300"));
    EXPECT_DOUBLE_EQ(desk().DataGrid.height(), 500);

    // Changing the flag alone does not touch the window; SetVisibleLines applies it. The changes
    // after it stand for what a screener does by hand during the run.
    desk().state.layout.LineVisible[10] = false;
    desk().SetVisibleLines();
    services().mnuFlipLineControls_Click();
    desk().DataGrid.setColWidth(0, 2600);
    desk().move(300, 195, 13005, 10500);
    desk().DataGrid.setHeight(460);
    desk().PositionControls();

    RegSetInit(desk().desk());
    EXPECT_FALSE(desk().state.layout.LineVisible[10]);
    EXPECT_TRUE(desk().state.layout.FlipControls);
    EXPECT_DOUBLE_EQ(desk().DataGrid.colWidth(0), 2600);
    EXPECT_EQ(GetPositionString(desk(), {}), QStringLiteral("195,300,10500,13005"));
    EXPECT_DOUBLE_EQ(desk().DataGrid.height(), 460);
}

} // namespace

namespace {

// Tests on the part of the screen that a task bar leaves free, which can be smaller than the
// screen and need not begin at its top.
class WorkAreaTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
    }
};

TEST_F(WorkAreaTest, aWindowLargerThanTheWorkAreaIsBroughtInsideItAtEveryResize) {
    struct Case {
        QSize screen;
        QRect workArea;
    };
    // The smaller profiles' screens, one with a task bar of 40 pixels at the bottom.
    const Case cases[] = {
        {QSize(640, 480), QRect(0, 0, 640, 480)},
        {QSize(800, 600), QRect(0, 0, 800, 560)},
        {QSize(1024, 768), QRect(0, 30, 1024, 738)},
    };
    for (const Case& c : cases) {
        forms::Screen::setMetricsForTesting(forms::ScreenMetrics{c.screen, 15, 15});
        forms::Screen::setWorkAreaForTesting(c.workArea);
        // 20000 by 15000 twips is more than even the largest screen here, 15360 by 11520, so the
        // window has to be both shrunk and moved in each case. No call but the move itself is made
        // to bring that about.
        desk().move(3000, 3000, 20000, 15000);
        const QRectF area = forms::Screen::workArea();
        EXPECT_LE(desk().width(), area.width()) << c.screen.width();
        EXPECT_LE(desk().height(), area.height()) << c.screen.width();
        EXPECT_GE(desk().left(), area.left());
        EXPECT_GE(desk().top(), area.top());
        EXPECT_LE(desk().left() + desk().width(), area.left() + area.width());
        EXPECT_LE(desk().top() + desk().height(), area.top() + area.height());
    }
}

TEST_F(WorkAreaTest, aRestoredHeightStopsAtTheTaskBar) {
    forms::Screen::setMetricsForTesting(forms::ScreenMetrics{QSize(1024, 768), 15, 15});
    forms::Screen::setWorkAreaForTesting(QRect(0, 0, 1024, 728));
    desk().DataGrid.setHeight(200);
    desk().desk().services.SetPositionFromString(QStringLiteral("600,480,40000,12300"));
    // The stored 40000 is cut to the 728 pixels of the work area, 10920 twips, and not to the
    // 11520 of the screen. A window that high has room at the top only, so the stored 600 gives
    // way to 0.
    EXPECT_DOUBLE_EQ(desk().height(), 728 * 15);
    EXPECT_DOUBLE_EQ(desk().top(), 0);
}

} // namespace
