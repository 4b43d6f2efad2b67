// The "2 Hybrids" and "4 Hybrids" commands and the flip of the line controls.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/RegSetInit.h"
#include "desk/state/DeskState.h"

#include "platform/forms/Screen.h"

#include <QWidget>

namespace {

// The window stands on whole pixels: a width in twips reads back within one pixel.
constexpr double OnePixel = 15;

// Switches the desk between two and four hybrid columns and flips its line controls, then checks
// the mode, the frame and window widths, the menu ticks and which controls are shown and enabled.
// Each test starts on a freshly loaded desk without a show, so line count, passive mode and
// 24-line mode are written straight into the session state before the command that reads them.
// Index 1 of the hybrid menu asks for four columns and index 0 for two. Tests on enabling first
// disable the buttons, so that an enabled one is the command's doing.
class HybridColumnsTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
    }
    DeskServices& services() { return desk().desk().services; }
    void disableFourColumnButtons() {
        for (forms::Control* button : fourColumnButtons())
            button->setEnabled(false);
    }
    // A sample of the controls belonging to columns three and four, not the full set: one line
    // button, one number label and the hold and drop buttons.
    std::vector<forms::Control*> fourColumnButtons() {
        return {&desk().LineButtonCol3[0], &desk().LineNum_4[0], &desk().HoldButtCol3,
                &desk().HoldButtCol4,      &desk().DropButtCol3, &desk().DropButtCol4};
    }
    bool fourColumnsShown() {
        // True only if all four sampled controls are visible, so a false result means at least one
        // is hidden, not that each of them is. Line button 11 is the last of a twelve-line show.
        return desk().LineButtonCol3[11].isVisible() && desk().LEDIcon2[0].isVisible() &&
               desk().lnExtSep.isVisible() && desk().DropButtCol4.isVisible();
    }
};

TEST_F(HybridColumnsTest, fourHybridsWidenTheFramesShowAndEnableColumnsTwoAndThree) {
    desk().state.session.LineCount = 12;
    disableFourColumnButtons();
    desk().mnuHybrid[1].choose();
    EXPECT_TRUE(desk().state.layout.FourHybridMode);
    EXPECT_DOUBLE_EQ(desk().frameLineButtons.width(), 425);
    EXPECT_DOUBLE_EQ(desk().frameHoldDrop.width(), 369);
    EXPECT_TRUE(desk().mnuHybrid[1].isChecked());
    EXPECT_FALSE(desk().mnuHybrid[0].isChecked());
    EXPECT_TRUE(fourColumnsShown());
    for (forms::Control* button : fourColumnButtons())
        EXPECT_TRUE(button->isEnabled()) << button->name().toStdString();
    // 15200 twips is not a whole number of 15-twip pixels (1013.3), so the width can't read back
    // exactly.
    EXPECT_NEAR(desk().width(), 15200, OnePixel);
}

TEST_F(HybridColumnsTest, onFourHybridsOnlyTheVisibleLinesShowTheirColumnsTwoAndThree) {
    desk().state.session.LineCount = 12;
    // One flag for each line: the first two lines are visible, and the lines in slots 2 and 3 are
    // hidden.
    services().SetVisibleLinesFromString(QStringLiteral("1,1,0,0"));
    desk().mnuHybrid[1].choose();
    // Called once more after the menu command, since showing the columns again must not bring the
    // hidden lines back.
    services().ShowHybridColumns();
    for (int slot : {2, 3}) {
        for (forms::Control* control : std::initializer_list<forms::Control*>{
                 &desk().LineButtonCol3[slot], &desk().LineNum_3[slot],
                 &desk().LineButtonCol4[slot], &desk().LineNum_4[slot], &desk().LEDIcon2[slot]})
            EXPECT_FALSE(control->isVisible()) << control->name().toStdString() << slot;
    }
    // The pointer on the second row's Hybrid 3 button meets that line's own
    // button or number, not a hidden line's laid over it.
    QWidget* button = desk().LineButtonCol3[1].widget();
    // childAt gives the topmost visible child at a point in the parent's coordinates, which are
    // also those of geometry(). The number label may lie over the button, so either of the two is
    // accepted.
    QWidget* hit = button->parentWidget()->childAt(button->geometry().center());
    EXPECT_TRUE(hit == button || hit == desk().LineNum_3[1].widget());
}

TEST_F(HybridColumnsTest, aPassiveDeskShowsTheColumnsButEnablesNoButton) {
    desk().state.session.LineCount = 12;
    desk().state.session.PassiveMode = true;
    disableFourColumnButtons();
    // The mode still changes on a passive desk; only the enabling is held back.
    services().mnuHybrid_Click(1);
    EXPECT_TRUE(fourColumnsShown());
    for (forms::Control* button : fourColumnButtons())
        EXPECT_FALSE(button->isEnabled()) << button->name().toStdString();
}

TEST_F(HybridColumnsTest, withNoShowOnlyTheHoldAndDropButtonsAreEnabled) {
    disableFourColumnButtons();
    services().mnuHybrid_Click(1);
    // No line count was set, so there is no line for this button to act on, while the hold and
    // drop buttons don't depend on one.
    EXPECT_FALSE(desk().LineButtonCol3[0].isEnabled());
    EXPECT_TRUE(desk().HoldButtCol3.isEnabled());
    EXPECT_TRUE(desk().DropButtCol4.isEnabled());
}

TEST_F(HybridColumnsTest, leavingFourHybridsNarrowsTheWindowByTheScreensWidth) {
    struct Case {
        int screenPixels;
        double width;
    };
    // 1024 pixels on a screen of exactly 1280, else 800 pixels raised to the floor.
    const Case cases[] = {{1280, 15360}, {1920, 15200}, {1024, 15200}};
    // At 15 twips a pixel, 1024 pixels make 15360. On the other screens 800 pixels make 12000,
    // which is under the floor of 15200.
    for (const Case& c : cases) {
        forms::Screen::setMetricsForTesting(
            forms::ScreenMetrics{QSize(c.screenPixels, 1024), 15, 15});
        services().mnuHybrid_Click(1);
        ASSERT_TRUE(desk().state.layout.FourHybridMode);
        // Wider than any expected result, so the narrowing can be seen in each case.
        desk().setWidth(18000);
        services().mnuHybrid_Click(0);
        EXPECT_FALSE(desk().state.layout.FourHybridMode);
        EXPECT_FALSE(fourColumnsShown());
        EXPECT_DOUBLE_EQ(desk().frameLineButtons.width(), 225);
        EXPECT_DOUBLE_EQ(desk().frameHoldDrop.width(), 178);
        EXPECT_TRUE(desk().mnuHybrid[0].isChecked());
        EXPECT_NEAR(desk().width(), c.width, OnePixel) << c.screenPixels;
    }
}

TEST_F(HybridColumnsTest, twoHybridsWhenAlreadyTwoHideNothingAndKeepAWideWindow) {
    // 15300 is exactly 1020 pixels and so reads back without rounding. It also differs from the
    // 15200 and 15360 that leaving four hybrids gives.
    desk().setWidth(15300);
    services().mnuHybrid_Click(0);
    EXPECT_DOUBLE_EQ(desk().width(), 15300);
    EXPECT_TRUE(desk().mnuHybrid[0].isChecked());
}

TEST_F(HybridColumnsTest, fourHybridsWhereTheyCannotWorkGiveTwo) {
    struct Case {
        const char* where;
        QSize screen;
        bool twentyFourLines;
        double width;
    };
    // 1023 is one pixel short of 1024. The last case has the full 1024 pixels, so only its 24
    // lines can be the reason for refusing. On the 800-pixel screen the window takes the full
    // 12000 twips.
    const Case cases[] = {
        {"800x600 screen", QSize(800, 600), false, 12000},
        {"1023 pixels wide", QSize(1023, 768), false, 15200},
        {"24-line show", QSize(1024, 768), true, 15200},
    };
    for (const Case& c : cases) {
        forms::Screen::setMetricsForTesting(forms::ScreenMetrics{c.screen, 15, 15});
        desk().state.session.TwentyFourLineMode = c.twentyFourLines;
        // Narrower than each expected width, so the refused command must still resize the window.
        desk().setWidth(9000);
        services().mnuHybrid_Click(1);
        EXPECT_FALSE(desk().state.layout.FourHybridMode) << c.where;
        EXPECT_TRUE(desk().mnuHybrid[0].isChecked()) << c.where;
        EXPECT_FALSE(fourColumnsShown()) << c.where;
        EXPECT_NEAR(desk().width(), c.width, OnePixel) << c.where;
    }
}

TEST_F(HybridColumnsTest, aTwentyFourLineShowInFourHybridModeFallsBackToTwo) {
    services().mnuHybrid_Click(1);
    // Called directly, without the menu: the fallback has to reset the mode, the frame, the ticks
    // and the columns by itself.
    services().SetTwoHybridLayout();
    EXPECT_FALSE(desk().state.layout.FourHybridMode);
    EXPECT_DOUBLE_EQ(desk().frameLineButtons.width(), 225);
    EXPECT_TRUE(desk().mnuHybrid[0].isChecked());
    EXPECT_FALSE(desk().mnuHybrid[1].isChecked());
    EXPECT_FALSE(fourColumnsShown());
}

TEST_F(HybridColumnsTest, flippingTwiceGivesBackThePlainLayout) {
    desk().mnuFlipLineControls.choose();
    EXPECT_TRUE(desk().state.layout.FlipControls);
    EXPECT_TRUE(desk().mnuFlipLineControls.isChecked());
    desk().mnuFlipLineControls.choose();
    EXPECT_FALSE(desk().state.layout.FlipControls);
    EXPECT_FALSE(desk().mnuFlipLineControls.isChecked());
}

TEST_F(HybridColumnsTest, theStoredFlipIsAppliedOnlyWhenItAsksForTheOtherState) {
    struct Case {
        std::optional<std::int32_t> stored;
        bool flippedBefore;
        bool flippedAfter;
    };
    // A stored 1 ends flipped from either state and 0 takes a flipped desk back to plain, while 2
    // leaves either state as it was.
    const Case cases[] = {{2, false, false}, {2, true, true},  {1, true, true},
                          {1, false, true},  {0, true, false}, {std::nullopt, true, false}};
    for (const Case& c : cases) {
        if (c.stored)
            storeNumber(QStringLiteral("Flip Controls"), *c.stored);
        // The menu item toggles, so it is chosen only when the desk isn't yet in the starting
        // state of the case.
        if (desk().state.layout.FlipControls != c.flippedBefore)
            desk().mnuFlipLineControls.choose();
        // Each case the first attach of a run, which lays the window out as stored.
        desk().state.session.StoredSettingsRead = false;
        RegSetInit(desk().desk());
        EXPECT_EQ(desk().state.layout.FlipControls, c.flippedAfter) << c.stored.value_or(-1);
        EXPECT_EQ(desk().mnuFlipLineControls.isChecked(), c.flippedAfter);
    }
}

} // namespace
