// The profile chosen from the screen, and what resizing and Reset Size make of it.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/appearance/ScreenProfile.h"
#include "desk/state/DeskState.h"

#include "platform/forms/App.h"
#include "platform/forms/Screen.h"

#include <algorithm>

namespace {

// Each height goes in as twips with the twips per pixel, so the band has to follow from pixels:
// 768 at 12 is 9216 twips, which at 15 would be only 614 pixels and one band lower.
TEST(ScreenBandTest, theBandsStartAt600And768Pixels) {
    struct Case {
        int pixels;
        double twipsPerPixel;
        ScreenBand band;
    };
    // The pairs 599/600 and 767/768 sit on either side of each limit, so the lower bound belongs
    // to the band it opens.
    const Case cases[] = {
        {480, 15, ScreenBand::Under600},     {599, 15, ScreenBand::Under600},
        {600, 15, ScreenBand::From600To767}, {767, 15, ScreenBand::From600To767},
        {768, 15, ScreenBand::From768},      {1200, 15, ScreenBand::From768},
        {599, 12, ScreenBand::Under600},     {768, 12, ScreenBand::From768},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screenBand(c.pixels * c.twipsPerPixel, c.twipsPerPixel), c.band)
            << c.pixels << " px at " << c.twipsPerPixel;
}

TEST(ScreenProfileTableTest, eachBandAndLineLayoutSetsItsRow) {
    struct Case {
        ScreenBand band;
        LineLayout lines;
        const char* folder;
        const char* setNumber;
        int normal;
        int dense;
        float scale;
        int width;
        int height;
    };
    // 99: the 24-line rows leave RowPixelsNormal as it was.
    const Case cases[] = {
        {ScreenBand::Under600, LineLayout::TwelveLines, "640x480", "1", 23, 23, 0.8f, 9600, 6700},
        {ScreenBand::From600To767, LineLayout::TwelveLines, "800x600", "2", 26, 21, 1.0f, 12000,
         8300},
        {ScreenBand::From768, LineLayout::TwelveLines, "1024x768", "3", 35, 21, 1.0f, 12300, 9600},
        {ScreenBand::From600To767, LineLayout::TwentyFourLines, "640x480", "1", 99, 18, 0.6f, 12000,
         8300},
        {ScreenBand::From768, LineLayout::TwentyFourLines, "640x480", "1", 99, 21, 0.8f, 12600,
         10600},
    };
    for (const Case& c : cases) {
        // A fresh layout for each row, so that no value set by the row before can satisfy a check.
        LayoutState layout;
        layout.RowPixelsNormal = 99;
        ASSERT_EQ(ApplyScreenProfile(layout, c.band, c.lines, QStringLiteral("/opt/desk")),
                  ProfileOutcome::Applied);
        EXPECT_EQ(layout.IconFolder, QStringLiteral("/opt/desk\\icons\\") +
                                         QLatin1String(c.folder) + QStringLiteral("\\"));
        EXPECT_EQ(layout.IconSetNumber, QLatin1String(c.setNumber));
        EXPECT_EQ(layout.RowPixelsNormal, c.normal) << c.folder;
        EXPECT_EQ(layout.RowPixelsDense, c.dense) << c.folder;
        EXPECT_FLOAT_EQ(layout.LineControlScale, c.scale);
        EXPECT_EQ(layout.DefaultWidth, c.width);
        EXPECT_EQ(layout.DefaultHeight, c.height);
    }
}

// The refusal comes back as an outcome, and the icon folder and default width keep the values they
// had before the call.
TEST(ScreenProfileTableTest, twentyFourLinesBelow600PixelsHaveNoProfile) {
    LayoutState layout;
    const LayoutState before = layout;
    EXPECT_EQ(ApplyScreenProfile(layout, ScreenBand::Under600, LineLayout::TwentyFourLines, {}),
              ProfileOutcome::ScreenTooSmall);
    EXPECT_EQ(layout.IconFolder, before.IconFolder);
    EXPECT_EQ(layout.DefaultWidth, before.DefaultWidth);
}

// The width is in twips too: 1023 * 15 = 15345 stays at 8 points, while 1024 * 15 and 1280 * 12
// both come to 15360 and give 10.
TEST(ScreenProfileTableTest, elapsedTimeFontIsTenPointsFrom1024PixelsWide) {
    EXPECT_EQ(TimeFieldFontSizeFor(1023 * 15, 15), 8);
    EXPECT_EQ(TimeFieldFontSizeFor(1024 * 15, 15), 10);
    EXPECT_EQ(TimeFieldFontSizeFor(1280 * 12, 12), 10);
}

// A line count of 0 is taken as twelve lines. Index 15 lies beyond those, so only index 3 is
// missed there (12 - 1 = 11); with 24 lines both are (24 - 2 = 22).
TEST(VisibleLineCountTest, countsOnlyTheShowsLines) {
    LayoutState layout;
    layout.LineVisible[3] = false;  // a line of every show
    layout.LineVisible[15] = false; // only of a 24-line show
    EXPECT_EQ(GetVisibleLineCount(layout, 0), 11);
    EXPECT_EQ(GetVisibleLineCount(layout, 12), 11);
    EXPECT_EQ(GetVisibleLineCount(layout, 24), 22);
}

class ScreenProfileWindowTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
    }
    // A reference into the desk's own state: what a test writes here is what the desk's next
    // layout pass reads.
    LayoutState& layout() { return desk().state.layout; }
};

TEST_F(ScreenProfileWindowTest, aResizeOnA1024By768ScreenPicksTheLargestTwelveLineProfile) {
    desk().setWidth(desk().width() + 150);
    EXPECT_EQ(layout().IconFolder, forms::App::path() + QStringLiteral("\\icons\\1024x768\\"));
    EXPECT_EQ(layout().IconSetNumber, QStringLiteral("3"));
    EXPECT_EQ(layout().TimeFieldFontSize, 10);

    // No size changes here, only the session's mode, so the resize handler is called directly.
    desk().state.session.TwentyFourLineMode = true;
    desk().ResizeScora();
    EXPECT_EQ(layout().IconFolder, forms::App::path() + QStringLiteral("\\icons\\640x480\\"));
    EXPECT_EQ(layout().IconSetNumber, QStringLiteral("1"));
    // Still the twelve-line profile's 35, because the 24-line profile sets no normal row height.
    EXPECT_EQ(layout().RowPixelsNormal, 35);
}

TEST_F(ScreenProfileWindowTest, twentyFourLinesOnA640By480ScreenEndTheProgramAfterTheMessage) {
    forms::Screen::setMetricsForTesting(forms::ScreenMetrics{QSize(640, 480), 15, 15});
    desk().state.session.TwentyFourLineMode = true;
    // The answer has to be in place before ResizeScora, which raises the message box during the
    // call.
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    desk().ResizeScora();
    ASSERT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_EQ(
        dialogs().messageBoxes()[0].prompt,
        QStringLiteral("Callwright in 24 line mode requires at least 800x600 screen resolution"));
    EXPECT_EQ(endedWithCode(), 0);
}

TEST_F(ScreenProfileWindowTest, resetSizeSizesTheGridByItsRowsAndHeaderAndRestoresTheDefaultSize) {
    struct Case {
        int hiddenOfTwentyFour;
        int visible;
        bool dense;
    };
    // 24 - 9 = 15 visible lines still get normal rows; 24 - 8 = 16 is the first count with dense
    // ones.
    const Case cases[] = {{9, 15, false}, {8, 16, true}};
    for (const Case& c : cases) {
        desk().state.session.LineCount = 24;
        // Shows every line again, so that the lines hidden by the case before don't add to this
        // one's.
        layout().LineVisible.fill(true);
        for (int k = 0; k < c.hiddenOfTwentyFour; ++k)
            layout().LineVisible[static_cast<std::size_t>(k)] = false;
        // Starts from a maximized window, so that the Normal state checked below can only come
        // from Reset Size.
        desk().setWindowState(forms::WindowState::Maximized);
        desk().mnuResetSize.choose();
        // Read after the reset, so that the expected height uses the row heights in force then.
        const int row = c.dense ? layout().RowPixelsDense : layout().RowPixelsNormal;
        // Rows plus 20 pixels of header: at 35 pixels 15 rows give 545, at 21 pixels 16 rows give
        // 356. In twips with the 3000 below, that is 11175, above a default height of 9600, and
        // 8340, where the default wins.
        EXPECT_DOUBLE_EQ(desk().DataGrid.height(), c.visible * row + 20) << c.visible;
        EXPECT_EQ(desk().windowState(), forms::WindowState::Normal);
        // The hybrid modes' floor of 15200 twips is wider than the profile's default.
        EXPECT_NEAR(desk().width(), 15200, 15);
        // The window holds the grid and the 200 pixels under it.
        EXPECT_DOUBLE_EQ(desk().height(), std::max<double>(layout().DefaultHeight,
                                                           (c.visible * row + 20) * 15 + 3000));
    }
}

} // namespace
