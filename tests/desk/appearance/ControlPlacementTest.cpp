// Every control placed for the window's size: the grid, the line board fitted
// to its rows, the chat boxes, the clock and the logo.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/appearance/LineStyleProperties.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/state/DeskState.h"

#include "platform/forms/Screen.h"
#include "platform/forms/StdFont.h"

#include <QFontMetricsF>

#include <QRectF>

namespace {

// Puts the grid, the window or the screen into a known state, lets the desk place its controls,
// and checks where they end up. Most checks follow a direct call of PositionControls(); others
// rely on a resize or a menu choice to lead to it. Two units are in use: the window, the grid's
// rows and columns and the controls inside the line board are measured in twips, the frames and
// the grid itself in pixels, at 15 twips to the pixel. The helper here therefore suits only the
// frames and the grid, and the window's size is divided by 15 before it is compared with them.
QRectF pixels(const forms::Control& control) {
    return {control.left(), control.top(), control.width(), control.height()};
}

class ControlPlacementTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
    }
    DeskServices& services() { return desk().desk().services; }
    void placeOnDesignGrid() {
        // The grid is set to 425 pixels, or 6375 twips, which the row heights below are worked out
        // from. It has to be sized before PositionControls(), which reads that height.
        desk().DataGrid.move(0, 0, desk().DataGrid.width(), 425);
        desk().PositionControls();
    }
};

TEST_F(ControlPlacementTest, twelveLinesOnTheDesignGridFollowTheWorkedExample) {
    placeOnDesignGrid();
    EXPECT_DOUBLE_EQ(desk().DataGrid.rowHeight(0), 400);
    EXPECT_DOUBLE_EQ(desk().DataGrid.rowHeight(1), 498);
    EXPECT_DOUBLE_EQ(desk().DataGrid.rowHeight(12), 498);
    struct Place {
        const forms::Control& control;
        double left, top;
    };
    const Place places[] = {
        {desk().LEDIcon[0], 1770, 414},        {desk().LEDIcon2[0], 4530, 414},
        {desk().LEDIcon[1], 1770, 414 + 498},  {desk().LineButtonCol1[0], 840, 457},
        {desk().LineButtonCol2[0], 2455, 457}, {desk().LineButtonCol3[0], 3600, 457},
        {desk().LineButtonCol4[0], 5215, 457}, {desk().LineNum_1[0], 885, 502},
        {desk().LineNum_4[0], 5260, 502},      {desk().LEDIcon[11], 1770, 414 + 11 * 498},
    };
    for (const Place& p : places) {
        EXPECT_DOUBLE_EQ(p.control.left(), p.left) << p.control.name().toStdString();
        EXPECT_DOUBLE_EQ(p.control.top(), p.top) << p.control.name().toStdString();
    }
    EXPECT_DOUBLE_EQ(desk().LEDIcon[0].height(), 465);
    // The time stands left of the first button, as wide as its longest text
    // needs: from the frame's edge, at most 60 twips off the button.
    const forms::Label& time = desk().TimeField[0];
    EXPECT_DOUBLE_EQ(time.top(), 477);
    EXPECT_GE(time.left(), 0);
    EXPECT_GE(time.width(), 765);
    // 840 is the left edge of the first button column, so at least 15 twips, one pixel, stay free
    // between the time and the button.
    EXPECT_LE(time.left() + time.width() + 15, 840);
    // The same left edge as the second button column.
    EXPECT_DOUBLE_EQ(desk().lblHybrid2.left(), 2455);
}

TEST_F(ControlPlacementTest, thePhoneColumnFitsItsHeadingAndANumberInTheRowsFont) {
    LineStyleProperties& rows = desk().lineStyles();
    for (int line = 0; line < 12; ++line) {
        rows.setLineFontName(line, QStringLiteral("Arial"));
        rows.setLineFontSize(line, 12);
        rows.setLineFontBold(line, true);
    }
    // A long heading with accented letters, so that the width cannot come from a fixed text or
    // from the numbers alone.
    desk().DataGrid.setTextMatrix(0, 3, QStringLiteral("N\u00b0 de t\u00e9l\u00e9phone"));
    desk().PositionControls();
    // colWidth() is in twips and the font metrics are in pixels, hence the division by 15.
    const double width = desk().DataGrid.colWidth(3) / 15;
    forms::StdFont rowFont;
    rowFont.name = QStringLiteral("Arial");
    rowFont.size = 12;
    rowFont.bold = true;
    EXPECT_GT(
        width,
        QFontMetricsF(forms::toQFont(rowFont)).horizontalAdvance(QStringLiteral("555-555-5555")));
    forms::StdFont heading;
    // The heading's font is read from its own cell, since the styles set above are those of the
    // lines and not of the header row.
    heading.name = desk().DataGrid.cell(forms::CellProperty::FontName, 0, 3).toString();
    heading.size = desk().DataGrid.cell(forms::CellProperty::FontSize, 0, 3).toFloat();
    heading.bold = true;
    EXPECT_GT(
        width,
        QFontMetricsF(forms::toQFont(heading)).horizontalAdvance(desk().DataGrid.textMatrix(0, 3)));
}

TEST_F(ControlPlacementTest, hiddenLinesGiveTheirRoomToTheOthersWithoutGaps) {
    desk().state.session.LineCount = 12;
    desk().state.layout.LineVisible[2] = false;
    desk().state.layout.LineVisible[3] = false;
    placeOnDesignGrid();
    // Ten visible rows of (6375 - 400) / 10 = 597.5 twips would show as 40
    // pixels each, past the grid's 423 inside: 39 pixels, 585; lamp margin 60.
    EXPECT_DOUBLE_EQ(desk().DataGrid.rowHeight(3), 585);
    // The margin grows with the row: (585 - 465) / 2 = 60. The second line therefore stands at 585
    // + 60 + 398 = 1043.
    EXPECT_DOUBLE_EQ(desk().LEDIcon[1].top(), 585 + 60 + 398);
    // Two hidden lines come before this one, so it moves up to the third place, two row heights
    // down instead of four.
    EXPECT_DOUBLE_EQ(desk().LEDIcon[4].top(), 2 * 585 + 60 + 398);
}

TEST_F(ControlPlacementTest, aMinimisedWindowOnlyGetsItsHeaderRowBack) {
    placeOnDesignGrid();
    // This height and the lamp position in the next line are wrong on purpose: what
    // PositionControls() puts right changes, what it leaves alone keeps its odd value.
    desk().DataGrid.setRowHeight(0, 300);
    desk().LEDIcon[0].setTop(5);
    desk().setWindowState(forms::WindowState::Minimized);
    desk().PositionControls();
    EXPECT_DOUBLE_EQ(desk().DataGrid.rowHeight(0), 400);
    EXPECT_DOUBLE_EQ(desk().LEDIcon[0].top(), 5);
}

TEST_F(ControlPlacementTest, aWindowTooLowForTheChatLeavesItNoRoomAndStopsNothing) {
    desk().DataGrid.setHeight(425);
    // The window is 400 pixels high and the grid alone 425, so the room below the grid would come
    // out negative. The chat frame stops at 0 and MsgBgr at 1. Setting the height is enough to
    // have everything placed again.
    desk().setHeight(400 * 15);
    EXPECT_DOUBLE_EQ(desk().frameCenterBottom.height(), 0);
    EXPECT_DOUBLE_EQ(desk().MsgBgr.height(), 1);
}

TEST_F(ControlPlacementTest, everyModeAndFlipAtEveryProfileKeepsTheFramesApartAndInside) {
    struct Case {
        QSize screen;
        int hybrids;
        bool flipped;
    };
    // All eight cases run on one desk, so each starts from the size, mode and flip that the case
    // before left.
    std::vector<Case> cases;
    for (bool flipped : {false, true}) {
        cases.push_back({QSize(1024, 768), 0, flipped});
        cases.push_back({QSize(1024, 768), 1, flipped});
        cases.push_back({QSize(800, 600), 0, flipped});
        cases.push_back({QSize(640, 480), 0, flipped});
    }
    for (const Case& c : cases) {
        forms::Screen::setMetricsForTesting(forms::ScreenMetrics{c.screen, 15, 15});
        // A change of resolution reaches the desk as a resize.
        desk().ResizeScora();
        // Without the reset, the window would keep the size it had on the previous screen.
        desk().mnuResetSize.choose();
        services().mnuHybrid_Click(c.hybrids);
        // The menu item toggles, so it is chosen only when the desk is not yet as the case wants
        // it.
        if (desk().state.layout.FlipControls != c.flipped)
            desk().mnuFlipLineControls.choose();
        const std::string where = std::to_string(c.screen.width()) + " " +
                                  std::to_string(c.hybrids) + (c.flipped ? " flipped" : "");
        const QRectF window(0, 0, desk().width() / 15, desk().height() / 15);
        EXPECT_LE(desk().width(), forms::Screen::width()) << where;
        EXPECT_LE(desk().height(), forms::Screen::height()) << where;
        const QRectF grid = pixels(desk().DataGrid);
        const QRectF board = pixels(desk().frameLineButtons);
        const QRectF holdDrop = pixels(desk().frameHoldDrop);
        const QRectF chat = pixels(desk().frameCenterBottom);
        const QRectF clock = pixels(desk().frameClock);
        // contains() allows a shared edge but fails for a frame without width or height. A frame
        // squeezed to nothing is therefore caught here, while it would pass the intersects()
        // checks below.
        for (const QRectF& frame : {grid, board, holdDrop, chat, clock})
            EXPECT_TRUE(window.contains(frame))
                << where << " " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                << frame.height() << " in " << window.width() << "x" << window.height();
        // Frames that only touch along an edge do not count as intersecting.
        EXPECT_FALSE(grid.intersects(board)) << where;
        EXPECT_FALSE(grid.intersects(holdDrop)) << where;
        EXPECT_FALSE(grid.intersects(clock)) << where;
        EXPECT_FALSE(chat.intersects(board)) << where;
        EXPECT_FALSE(chat.intersects(holdDrop)) << where;
        // Each line's lamp below the one before: on a profile whose rows are
        // lower than the lamp's box the boxes may touch, the order holds.
        for (int s = 0; s + 1 < 12; ++s)
            EXPECT_LT(desk().LEDIcon[s].top(), desk().LEDIcon[s + 1].top())
                << where << " line " << s;
    }
}

TEST_F(ControlPlacementTest, flippedTheBoardStandsLeftAndTheGridBeginsWhereItEnds) {
    desk().mnuFlipLineControls.choose();
    EXPECT_DOUBLE_EQ(desk().frameLineButtons.left(), 6);
    EXPECT_DOUBLE_EQ(desk().DataGrid.left(), desk().frameLineButtons.width() + 6);
    // The window's width is in twips and is rounded to whole pixels first; the clock then ends 20
    // pixels from the right edge.
    EXPECT_DOUBLE_EQ(desk().frameClock.left(),
                     std::nearbyint(desk().width() / 15) - desk().frameClock.width() - 20);
    // The second choice undoes the first, and the grid and the clock return to the left edge.
    desk().mnuFlipLineControls.choose();
    EXPECT_DOUBLE_EQ(desk().DataGrid.left(), 0);
    EXPECT_DOUBLE_EQ(desk().frameClock.left(), 0);
}

} // namespace
