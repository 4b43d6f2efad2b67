// The line board for a 24-line show and back for a 12-line one: lines 13 to
// 24 made at run time and removed again, and the grid and line count kept in
// step with them.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/SessionReplies.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/DeskState.h"

#include "platform/forms/App.h"
#include "platform/forms/Screen.h"

#include <cmath>
#include <ostream>
#include <string>

namespace {

using desk_testing::AttachAs;

// A 24-line show that asks for no show password.
const std::string kLateShowWorld = std::string(desk_testing::kDeskWorld) +
                                   "host HOST3\n"
                                   "show HOST3 Late lines=24 hybrids=2 active=1\n";

class TwentyFourLineLayoutTest : public desk_testing::DeskTest {
protected:
    SessionState& session() { return desk().state.session; }
    DeskServices& services() { return desk().desk().services; }
    void showInfo(int lines) { SendShowInfo(desk().desk(), 0, lines, 2); }

    // Every per-line control of the slot, in the order the layout makes them.
    std::vector<forms::Control*> slotControls(int slot) {
        frmScora& w = desk();
        std::vector<forms::Control*> controls;
        const auto add = [&](auto& array) {
            if (array.exists(slot))
                controls.push_back(&array[slot]);
        };
        add(w.TimeField);
        add(w.LEDIcon);
        add(w.LEDIcon2);
        add(w.LineNum_1);
        add(w.LineButtonCol1);
        add(w.LineNum_2);
        add(w.LineButtonCol2);
        add(w.LineNum_3);
        add(w.LineButtonCol3);
        add(w.LineNum_4);
        add(w.LineButtonCol4);
        return controls;
    }
    static constexpr std::size_t ArraysPerLine = 11;

    // Lines 13 to 24 on the line board, each numbered, or none of them.
    void expectLinesBeyondTwelve(bool present) {
        for (int slot = 12; slot < 24; ++slot) {
            SCOPED_TRACE(slot);
            const std::vector<forms::Control*> controls = slotControls(slot);
            ASSERT_EQ(controls.size(), present ? ArraysPerLine : 0u);
            // A 24-line show runs on two hybrids: columns 2 and 3 stay hidden.
            for (forms::Control* control : controls) {
                const QString name = control->name();
                const bool fourColumn =
                    name == QLatin1String("LEDIcon2") || name.endsWith('3') || name.endsWith('4');
                EXPECT_EQ(control->isVisible(), !fourColumn) << name.toStdString();
            }
            if (!present)
                continue;
            for (forms::ControlArray<forms::Label>* labels :
                 {&desk().LineNum_1, &desk().LineNum_2, &desk().LineNum_3, &desk().LineNum_4})
                EXPECT_EQ((*labels)[slot].caption(), QString::number(slot + 1));
        }
    }
};

TEST_F(TwentyFourLineLayoutTest, joiningATwentyFourLineShowBuildsLinesThirteenToTwentyFour) {
    for (int line = 0; line < 24; ++line)
        RegSaveString(HKEY_CURRENT_USER, SettingsStore + QStringLiteral("Color\\Line%1").arg(line),
                      QStringLiteral("FontName"), QStringLiteral("Arial"));
    RegSaveString(HKEY_CURRENT_USER, SettingsStore + QStringLiteral("Color\\Line Button"),
                  QStringLiteral("FontName"), QStringLiteral("Verdana"));
    storeNumber(QStringLiteral("SaveReminderEnable"), 1);
    startServer(kLateShowWorld);
    loadDesk();
    // Before a show only the designed twelve lines are read.
    EXPECT_TRUE(desk().state.layout.LineStyles[12].FontName.isEmpty());

    connectAndJoin(QStringLiteral("HOST3"), QStringLiteral("Late"), AttachAs::Talent);
    ASSERT_EQ(session().LineCount, 24);
    EXPECT_TRUE(session().TwentyFourLineMode);
    expectLinesBeyondTwelve(true);
    frmScora& w = desk();
    // Copies of element 0, placed one under the other by the layout.
    EXPECT_DOUBLE_EQ(w.LineButtonCol1[23].width(), w.LineButtonCol1[0].width());
    EXPECT_GT(w.LEDIcon[23].top(), w.LEDIcon[22].top());
    EXPECT_FALSE(w.lnExtSep.isVisible());
    EXPECT_FALSE(w.mnuMode.isEnabled());
    EXPECT_FALSE(w.mnuFullscreen.isEnabled());
    const LayoutState& layout = w.state.layout;
    EXPECT_EQ(layout.IconFolder, forms::App::path() + QStringLiteral("\\icons\\640x480\\"));
    EXPECT_EQ(layout.IconSetNumber, QStringLiteral("1"));
    EXPECT_FLOAT_EQ(layout.LineControlScale, 0.8f);
    // The styles are read again for all 24 lines.
    EXPECT_EQ(layout.LineStyles[23].FontName, QStringLiteral("Arial"));
    EXPECT_EQ(w.lineStyles().LineFontName(23), QStringLiteral("Arial"));
    EXPECT_EQ(w.LineNum_1[23].font().name, QStringLiteral("Verdana"));
    EXPECT_EQ(w.LineNum_2[12].font().name, QStringLiteral("Verdana"));
}

TEST_F(TwentyFourLineLayoutTest, showsOfTwentyFourAndTwelveLinesBuildAndRemoveTheLinesEachTime) {
    loadDesk();
    const double width = desk().width();
    const double height = desk().height();
    struct Step {
        int lines;
        bool built;
    };
    const Step steps[] = {{24, true}, {12, false}, {24, true}, {24, true}, {12, false}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(i);
        // A 24-line show on the 24-line layout builds nothing: a name given
        // to line 13 stays.
        const bool again = step.built && desk().LineNum_1.exists(12);
        if (again)
            desk().LineNum_1[12].setCaption(QStringLiteral("Phone-in"));
        showInfo(step.lines);
        if (again) {
            EXPECT_EQ(desk().LineNum_1[12].caption(), QStringLiteral("Phone-in"));
        } else {
            ASSERT_NO_FATAL_FAILURE(expectLinesBeyondTwelve(step.built));
        }
        EXPECT_EQ(desk().LineNum_1.count(), step.built ? 24 : 12);
        EXPECT_EQ(session().LineCount, step.lines);
        EXPECT_EQ(desk().DataGrid.rows(), step.lines + 1);
        EXPECT_EQ(desk().mnuMode.isEnabled(), !step.built);
        EXPECT_EQ(desk().mnuFullscreen.isEnabled(), !step.built);
    }
    // Back on twelve lines the grid is as high as its twelve rows need, and
    // the window keeps its size where it holds that grid.
    const LayoutState& layout = desk().state.layout;
    EXPECT_DOUBLE_EQ(desk().DataGrid.height(), 12.0 * layout.RowPixelsNormal + 20);
    EXPECT_DOUBLE_EQ(desk().width(), width);
    EXPECT_DOUBLE_EQ(desk().height(), std::max(height, desk().DataGrid.height() * 15 + 3000));
    EXPECT_TRUE(unhandledErrors().empty());
}

TEST_F(TwentyFourLineLayoutTest, aTwentyFourLineShowOnFourHybridsGoesToTwoFirst) {
    forms::Screen::setMetricsForTesting(forms::ScreenMetrics{QSize(1280, 1024), 15, 15});
    loadDesk();
    session().LineCount = 12;
    services().mnuHybrid_Click(1);
    ASSERT_TRUE(desk().state.layout.FourHybridMode);

    showInfo(24);
    frmScora& w = desk();
    EXPECT_FALSE(w.state.layout.FourHybridMode);
    EXPECT_TRUE(w.mnuHybrid[0].isChecked());
    EXPECT_DOUBLE_EQ(w.frameLineButtons.width(), 225);
    EXPECT_DOUBLE_EQ(w.frameHoldDrop.width(), 178);
    EXPECT_FALSE(w.mnuMode.isEnabled());
    for (const int slot : {0, 11})
        EXPECT_FALSE(w.LEDIcon2[slot].isVisible() || w.LineButtonCol3[slot].isVisible() ||
                     w.LineNum_4[slot].isVisible());
    EXPECT_FALSE(w.HoldButtCol3.isVisible() || w.DropButtCol4.isVisible() ||
                 w.lnExtSep2.isVisible());
    // The new lines of columns 2 and 3 are hidden like the designed ones.
    EXPECT_FALSE(w.LineButtonCol3[12].isVisible());
}

TEST_F(TwentyFourLineLayoutTest, afterTheServerIsGivenUpTheTwelveLinesAreLaidOutAndModesWork) {
    loadDesk();
    showInfo(24);
    ASSERT_TRUE(desk().LEDIcon.exists(23));
    const double width = desk().width();

    // What the heartbeat does when it gives up on the server.
    services().RestoreTwelveLineLayout();
    session().TwentyFourLineMode = false;
    EXPECT_EQ(session().LineCount, 12);
    EXPECT_EQ(desk().DataGrid.rows(), 13);
    EXPECT_FALSE(desk().LEDIcon.exists(12));
    EXPECT_DOUBLE_EQ(desk().width(), width);

    // The reconnect's mode change and the layout pass reach only the twelve lines.
    services().mnuHybrid_Click(1);
    frmScora& w = desk();
    EXPECT_TRUE(w.state.layout.FourHybridMode);
    EXPECT_TRUE(w.LineButtonCol4[11].isEnabled());
    w.PositionControls();
    const double rowTwips =
        std::nearbyint((w.DataGrid.height() * 15 - w.DataGrid.rowHeight(0)) / 12);
    EXPECT_DOUBLE_EQ(w.DataGrid.rowHeight(12), rowTwips);
    EXPECT_DOUBLE_EQ(w.LEDIcon[11].top() - w.LEDIcon[10].top(), rowTwips);
    EXPECT_DOUBLE_EQ(w.frameLineButtons.height(), w.DataGrid.height() + 10);
    EXPECT_TRUE(unhandledErrors().empty());
}

TEST_F(TwentyFourLineLayoutTest, buildingOrRestoringAgainLeavesOneLayoutAndTheDeskRunning) {
    loadDesk();
    // A restore with nothing to remove, a build over lines that exist.
    EXPECT_NO_THROW(services().RestoreTwelveLineLayout());
    EXPECT_EQ(desk().LEDIcon.count(), 12);
    session().TwentyFourLineMode = true;
    session().LineCount = 24;
    desk().DataGrid.setRows(25);
    EXPECT_NO_THROW(services().BuildTwentyFourLineLayout());
    EXPECT_NO_THROW(services().BuildTwentyFourLineLayout());
    EXPECT_EQ(desk().LEDIcon.count(), 24);
    EXPECT_EQ(desk().LineNum_3[23].caption(), QStringLiteral("24"));
    EXPECT_NO_THROW(services().RestoreTwelveLineLayout());
    EXPECT_NO_THROW(services().RestoreTwelveLineLayout());
    EXPECT_EQ(desk().LineButtonCol2.count(), 12);
}

} // namespace

namespace {

struct WindowAndGrid {
    double width;
    double height;
    double grid;
    bool operator==(const WindowAndGrid&) const = default;
};

void PrintTo(const WindowAndGrid& g, std::ostream* out) {
    *out << g.width << " x " << g.height << ", grid " << g.grid;
}

class LineLayoutRoundTripTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
    }
    void showInfo(int lines) { SendShowInfo(desk().desk(), 0, lines, 2); }
    WindowAndGrid geometry() {
        return {desk().width(), desk().height(), desk().DataGrid.height()};
    }
};

// Lines 11 and 12 hidden on a 12-line show, the grid taller than its rows;
// then a 24-line show, a reconnect to it (the heartbeat gives the server up
// and the show comes back) and the way back to the 12-line show.
TEST_F(LineLayoutRoundTripTest, aTwentyFourLineShowAndItsReconnectLeaveEachLayoutAsItWas) {
    showInfo(12);
    desk().state.layout.LineVisible[10] = false;
    desk().state.layout.LineVisible[11] = false;
    desk().SetVisibleLines();
    desk().DataGrid.setHeight(440);
    desk().move(600, 600, 15200, 9600);
    desk().PositionControls();
    const WindowAndGrid twelve = geometry();

    showInfo(24);
    const WindowAndGrid twentyFour = geometry();
    // 22 rows at the dense height and the header.
    EXPECT_GE(twentyFour.grid, 22 * desk().state.layout.RowPixelsDense + 20);

    // What the heartbeat does when it gives the server up, then the same show again.
    desk().desk().services.RestoreTwelveLineLayout();
    desk().state.session.TwentyFourLineMode = false;
    showInfo(24);
    EXPECT_EQ(geometry(), twentyFour);

    showInfo(12);
    EXPECT_EQ(geometry(), twelve);
    EXPECT_FALSE(desk().LEDIcon[10].isVisible());
    EXPECT_TRUE(desk().LEDIcon[9].isVisible());
}

} // namespace
