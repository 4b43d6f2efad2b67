// The main window's animation timers on a loaded desk: the lamp cadences of
// ringing, held and ready-next lines, the blinking Record button, the time
// of each line in its state, and the seconds ring. The tables are set as the
// line-state machine would leave them and the desk's clock is advanced.

#include "tests/desk/fixture/DeskTest.h"
#include "tests/desk/fixture/SecondsRingColours.h"
#include "tests/platform/forms/PaintedRegions.h"

#include "desk/lineboard/SecondsRing.h"
#include "desk/state/DeskState.h"
#include "desk/timeofday/TimeOfDay.h"

#include "platform/forms/App.h"

#include <QFileInfo>
#include <QImage>
#include <QTime>
#include <QWidget>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using forms::RGB;

class LampAnimationsTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
        session().LineCount = 12;
    }

    SessionState& session() { return desk().state.session; }
    LineBoardState& lineBoard() { return desk().state.lineBoard; }
    LayoutState& layout() { return desk().state.layout; }

    void setState(int slot, LineState state) {
        lineBoard().LineStates[static_cast<std::size_t>(slot)] = state;
    }
    void setStartTime(int slot, const QString& time) {
        lineBoard().LineStateTimes[static_cast<std::size_t>(slot)] = time;
    }

    // The lamp picture a lamp shows, by the name it was loaded under ("ring4.bmp").
    std::string lampShown(const forms::Image& lamp) {
        const QString file = QFileInfo(lamp.picture().path()).fileName();
        const QString set = layout().IconSetNumber;
        return (file.startsWith(set) ? file.mid(set.size()) : file).toStdString();
    }

    // The icons/ picture the Record button shows ("record_3.bmp").
    static std::string buttonShown(const forms::Image& button) {
        return QFileInfo(button.picture().path()).fileName().toStdString();
    }

    // Seconds after midnight of the desk clock.
    int secondOfDay() { return clock().now().time().msecsSinceStartOfDay() / 1000; }
};

TEST_F(LampAnimationsTest, aRingingLineRunsTheRingCadenceWithItsPauseInStepWithTheOthers) {
    setState(3, LineState::Ringing);
    desk().RingTimer.setEnabled(true);
    const std::vector<std::string> cadence = {"ring4.bmp", "ring1.bmp", "ring2.bmp", "ring3.bmp",
                                              "ring4.bmp", "ring4.bmp", "ring1.bmp", "ring2.bmp",
                                              "ring3.bmp", "ring4.bmp",
                                              // The pause: nothing is painted, ring4 stays up.
                                              "ring4.bmp", "ring4.bmp", "ring4.bmp", "ring4.bmp",
                                              // The next cycle.
                                              "ring4.bmp", "ring1.bmp"};
    std::vector<std::string> line3;
    std::vector<std::string> line7;
    for (std::size_t tick = 0; tick < cadence.size(); ++tick) {
        // Line 7 starts ringing later and joins the cadence where it stands.
        if (tick == 5)
            setState(7, LineState::Ringing);
        clock().advance(100ms);
        line3.push_back(lampShown(desk().LEDIcon[3]));
        if (tick >= 5)
            line7.push_back(lampShown(desk().LEDIcon[7]));
    }
    EXPECT_EQ(line3, cadence);
    EXPECT_EQ(line7, std::vector<std::string>(cadence.begin() + 5, cadence.end()));
    EXPECT_EQ(lampShown(desk().LEDIcon[4]), "off.bmp");
    EXPECT_TRUE(desk().RingTimer.isEnabled());
}

TEST_F(LampAnimationsTest, aRingTimerStoppedInThePauseKeepsTheCycleSoTheNextRingStartsQuiet) {
    setState(3, LineState::Ringing);
    desk().RingTimer.setEnabled(true);
    clock().advance(1100ms); // into the pause
    setState(3, LineState::Idle);
    clock().advance(100ms);
    EXPECT_FALSE(desk().RingTimer.isEnabled());
    EXPECT_EQ(lineBoard().RingFrame, 0);
    EXPECT_EQ(lineBoard().RingCycle, 2);

    setState(5, LineState::Ringing);
    desk().RingTimer.setEnabled(true);
    std::vector<std::string> line5;
    for (int tick = 0; tick < 6; ++tick) {
        clock().advance(100ms);
        line5.push_back(lampShown(desk().LEDIcon[5]));
    }
    EXPECT_EQ(line5, (std::vector<std::string>{"off.bmp", "off.bmp", "off.bmp", "off.bmp",
                                               "ring4.bmp", "ring1.bmp"}));
}

TEST_F(LampAnimationsTest, heldAndReadyNextLinesBlinkInStepAndTheTimerStopsWithTheLastOne) {
    const struct {
        LineState state;
        forms::Timer& timer;
        int& frame;
        const char* prefix;
        int first;
        int second;
    } cases[] = {
        {LineState::Hold, desk().HoldTimer, lineBoard().HoldFrame, "hold", 2, 9},
        {LineState::ReadyNext, desk().NextTimer, lineBoard().NextFrame, "next", 4, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        const auto picture = [&](int n) {
            return c.prefix + std::to_string(n) + ".bmp";
        };
        setState(c.first, c.state);
        c.timer.setEnabled(true);
        std::vector<std::string> first;
        std::vector<std::string> second;
        for (int tick = 0; tick < 7; ++tick) {
            // The second line gets there later and shows the frame the first one shows.
            if (tick == 2)
                setState(c.second, c.state);
            clock().advance(200ms);
            first.push_back(lampShown(desk().LEDIcon[c.first]));
            second.push_back(lampShown(desk().LEDIcon[c.second]));
        }
        EXPECT_EQ(first, (std::vector<std::string>{picture(3), picture(1), picture(2), picture(3),
                                                   picture(1), picture(2), picture(3)}));
        EXPECT_EQ(second, (std::vector<std::string>{"off.bmp", "off.bmp", picture(2), picture(3),
                                                    picture(1), picture(2), picture(3)}));

        setState(c.first, LineState::OnAir);
        setState(c.second, LineState::Idle);
        clock().advance(200ms);
        EXPECT_FALSE(c.timer.isEnabled());
        EXPECT_EQ(c.frame, 0);
        EXPECT_EQ(lampShown(desk().LEDIcon[c.first]), picture(3));
    }
}

TEST_F(LampAnimationsTest, fourHybridsAnimateBothLampsOfALineButNotTheOuterColumnsOwnSlots) {
    layout().FourHybridMode = true;
    setState(3, LineState::Ringing);
    setState(5, LineState::Hold);
    // Line 6 held on hybrid column 2 only.
    setState(18, LineState::Hold);
    desk().RingTimer.setEnabled(true);
    desk().HoldTimer.setEnabled(true);
    clock().advance(200ms);
    EXPECT_EQ(lampShown(desk().LEDIcon[3]), "ring1.bmp");
    EXPECT_EQ(lampShown(desk().LEDIcon2[3]), "ring1.bmp");
    EXPECT_EQ(lampShown(desk().LEDIcon[5]), "hold3.bmp");
    EXPECT_EQ(lampShown(desk().LEDIcon2[5]), "hold3.bmp");
    EXPECT_EQ(lampShown(desk().LEDIcon2[6]), "off.bmp");

    setState(5, LineState::Idle);
    clock().advance(200ms);
    EXPECT_FALSE(desk().HoldTimer.isEnabled());
    EXPECT_EQ(lampShown(desk().LEDIcon2[6]), "off.bmp");
}

TEST_F(LampAnimationsTest, lampTimersLookOnlyAtTheShowsLinesAndPassOverLampsTheLayoutLacks) {
    const struct {
        const char* name;
        std::int32_t lineCount;
        int slot;
        bool keepsRunning;
    } cases[] = {
        // No show joined: a timer that is started stops at its first tick.
        {"no show", 0, 0, false},
        // A 24-line show before its lamps 12 to 23 are built: the lines go on
        // animating, and nothing touches a lamp that is not there.
        {"24 lines on the 12-line layout", 24, 20, true},
        {"a line count beyond the tables", 1000, 23, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session().LineCount = c.lineCount;
        const struct {
            LineState state;
            forms::Timer& timer;
        } timers[] = {{LineState::Ringing, desk().RingTimer},
                      {LineState::Hold, desk().HoldTimer},
                      {LineState::ReadyNext, desk().NextTimer}};
        for (const auto& t : timers) {
            SCOPED_TRACE(t.timer.name().toStdString());
            setState(c.slot, t.state);
            t.timer.setEnabled(true);
            clock().advance(200ms);
            EXPECT_EQ(t.timer.isEnabled(), c.keepsRunning);
            EXPECT_EQ(lampShown(desk().LEDIcon[0]), "off.bmp");
            t.timer.setEnabled(false);
            setState(c.slot, LineState::Idle);
        }
    }
    EXPECT_FALSE(desk().LEDIcon.exists(12));
}

TEST_F(LampAnimationsTest, aLampWhosePictureIsMissingKeepsThePictureItHad) {
    setState(3, LineState::Ringing);
    desk().RingTimer.setEnabled(true);
    clock().advance(100ms);
    ASSERT_EQ(lampShown(desk().LEDIcon[3]), "ring4.bmp");
    const QString shown = desk().LEDIcon[3].picture().path();
    // A picture set that the installation lacks.
    layout().IconSetNumber = QStringLiteral("9");
    clock().advance(300ms);
    EXPECT_EQ(desk().LEDIcon[3].picture().path(), shown);
    EXPECT_FALSE(desk().LEDIcon[3].picture().isEmpty());
    EXPECT_TRUE(desk().RingTimer.isEnabled());
}

TEST_F(LampAnimationsTest, theRecordButtonBlinksLitFirstEveryFourHundredMilliseconds) {
    desk().RecBlinkTimer.setEnabled(true);
    std::vector<std::string> shown;
    for (int tick = 0; tick < 3; ++tick) {
        clock().advance(400ms);
        shown.push_back(buttonShown(desk().RecordButton));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"record_3.bmp", "record_1.bmp", "record_3.bmp"}));
    EXPECT_TRUE(lineBoard().RecordLampLit);
    EXPECT_EQ(
        QFileInfo(desk().RecordButton.picture().path()).canonicalFilePath(),
        QFileInfo(forms::App::path() + QStringLiteral("/icons/record_3.bmp")).canonicalFilePath());
}

TEST_F(LampAnimationsTest, theLineTimeShowsMinutesAndSecondsOrHoursFromTheFirstHour) {
    const struct {
        int elapsed;
        const char* caption;
    } cases[] = {
        {0, "00:00"},       {59, "00:59"},      {425, "07:05"},      {3599, "59:59"},
        {3600, "01:00:00"}, {3690, "01:01:30"}, {86399, "23:59:59"},
    };
    layout().TimeFieldFontSize = 13;
    desk().LineStateTimer.setEnabled(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // The time of day at the next tick, less the time in the state.
        setStartTime(0, TimeOfDayText(secondOfDay() + 1 - c.elapsed));
        clock().advance(1s);
        EXPECT_EQ(desk().TimeField[0].caption().toStdString(), c.caption);
        EXPECT_FLOAT_EQ(desk().TimeField[0].font().size, 13);
    }
    EXPECT_EQ(desk().TimeLabel.caption(), NowTimeOfDayText());
    EXPECT_TRUE(desk().ClockTimer.isEnabled());

    // The schedule's countdown keeps the label while it is switched on.
    desk().mnuSchedulerEnable.setChecked(true);
    const QString before = desk().TimeLabel.caption();
    clock().advance(1s);
    EXPECT_EQ(desk().TimeLabel.caption(), before);
}

TEST_F(LampAnimationsTest, eachSecondRepaintsTheClocksChangedDigitsAloneAndNothingElse) {
    desk().show();
    desk().refresh();
    // The ring lights nothing until second 56 of the minute.
    layout().ClockDots = 23;
    desk().LineStateTimer.setEnabled(true);
    QWidget* timeLabel = desk().TimeLabel.widget();
    // Far from the clock: its paint says that those asked for before it are made.
    QWidget& mark = *desk().RecordButton.widget();
    ASSERT_TRUE(mark.isVisible());
    forms::testing::PaintedRegions painted(desk().window());
    clock().advance(1s);
    ASSERT_TRUE(painted.paintPendingWith(mark));

    for (int second = 2; second <= 4; ++second) {
        SCOPED_TRACE(second);
        painted.clear();
        clock().advance(1s);
        ASSERT_TRUE(painted.paintPendingWith(mark));
        EXPECT_EQ(desk().TimeLabel.caption(), TimeOfDayText(QTime(9, 0, second)));
        const QRect timeInWindow(timeLabel->mapTo(desk().window(), QPoint(0, 0)), timeLabel->size());
        EXPECT_FALSE(painted.of(timeLabel).isEmpty());
        EXPECT_LT(painted.of(timeLabel).boundingRect().width(), timeLabel->width());
        EXPECT_TRUE((painted.inWindow(&mark) - timeInWindow).isEmpty());
        EXPECT_TRUE(painted.of(desk().frameClock.widget()).isEmpty());
    }

    // The schedule's countdown has the label: the tick changes nothing on screen.
    desk().mnuSchedulerEnable.setChecked(true);
    painted.clear();
    clock().advance(1s);
    ASSERT_TRUE(painted.paintPendingWith(mark));
    EXPECT_TRUE(painted.inWindow(&mark).isEmpty());
}

TEST_F(LampAnimationsTest, aStateThatBeganBeforeMidnightCountsOnAcrossIt) {
    ASSERT_EQ(clock().activeTimers(), 0);
    clock().advance(std::chrono::seconds(SecondsPerDay - secondOfDay() + 4));
    ASSERT_EQ(NowTimeOfDayText(), QStringLiteral("00:00:04"));
    setStartTime(0, QStringLiteral("23:59:50"));
    desk().LineStateTimer.setEnabled(true);
    clock().advance(1s);
    EXPECT_EQ(desk().TimeField[0].caption(), QStringLiteral("00:15"));
}

TEST_F(LampAnimationsTest, linesSharingATimeFieldShowTheOuterColumnsTimeAndEmptyItTogether) {
    // Each step sets the start times of slots 3 and 15, then the fields 3 and
    // 15 show after one tick ("-" where the field is not looked at).
    struct Step {
        const char* slot3;
        const char* slot15;
        const char* field3;
        const char* field15;
    };
    const struct {
        const char* name;
        bool fourHybrids;
        std::int32_t lineCount;
        std::vector<Step> steps;
    } cases[] = {
        {"24 lines",
         false,
         24,
         {{"-65", "-120", "01:05", "02:00"},
          {"", "-120", "", "02:00"},
          {"a time of no day", "", "", ""}}},
        {"four hybrids",
         true,
         12,
         {{"", "-120", "02:00", "-"},
          {"-65", "-120", "02:00", "-"},
          {"-65", "", "01:05", "-"},
          {"-65", "25:61:00", "01:05", "-"},
          {"", "", "", "-"}}},
    };
    // The 24-line layout's fields, as that layout builds them.
    for (int line = 12; line < 24; ++line)
        desk().TimeField.load(line);
    desk().LineStateTimer.setEnabled(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layout().FourHybridMode = c.fourHybrids;
        session().LineCount = c.lineCount;
        desk().TimeField[15].setCaption(QStringLiteral("-"));
        for (const Step& step : c.steps) {
            SCOPED_TRACE(std::string(step.slot3) + " / " + step.slot15);
            // "-65": 65 seconds before the next tick.
            const auto startTime = [&](const char* text) {
                const QString value = QString::fromLatin1(text);
                if (!value.startsWith(QLatin1Char('-')))
                    return value;
                return TimeOfDayText(secondOfDay() + 1 + value.toInt());
            };
            setStartTime(3, startTime(step.slot3));
            setStartTime(15, startTime(step.slot15));
            clock().advance(1s);
            EXPECT_EQ(desk().TimeField[3].caption().toStdString(), step.field3);
            EXPECT_EQ(desk().TimeField[15].caption().toStdString(), step.field15);
        }
    }
}

class SecondsRingTest : public LampAnimationsTest {
protected:
    void SetUp() override {
        LampAnimationsTest::SetUp();
        desk().show();
        settle();
    }

    // The colour shown at the centre of each ring position 0 to 23.
    std::vector<QColor> ringShown() { return desk_testing::secondsRingShown(desk().pbxClock); }

    static std::vector<QColor> ring(int lit, const QColor& litColour, const QColor& rest) {
        return desk_testing::secondsRing(lit, litColour, rest);
    }

    QColor back() { return forms::toQColor(desk().pbxClock.backColor()); }

    // Until the desk clock stands at `second` of its minute.
    void advanceToSecond(int second) {
        const int now = clock().now().time().second();
        clock().advance(std::chrono::seconds((second - now + 60) % 60));
    }
};

TEST(SecondsRingGeometry, dotsStandFifteenDegreesApartClockwiseFromTheTop) {
    EXPECT_EQ(SecondsRingPoint(0), (RingPoint{0, 165}));
    EXPECT_EQ(SecondsRingPoint(6), (RingPoint{165, 0}));
    EXPECT_EQ(SecondsRingPoint(12), (RingPoint{0, -165}));
    EXPECT_EQ(SecondsRingPoint(18), (RingPoint{-165, 0}));
    EXPECT_EQ(SecondsRingPoint(1), (RingPoint{43, 159}));
    EXPECT_EQ(SecondsRingPoint(24), SecondsRingPoint(0));
    const int positions[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {48, 19}, {49, 20}, {59, 24}};
    for (const auto& p : positions)
        EXPECT_EQ(SecondsRingPositionOf(p[0]), p[1]) << p[0];
}

TEST_F(SecondsRingTest, theRingFillsWithTheSecondsThenClearsToBlackAndStartsAgain) {
    const QColor green(101, 239, 101);
    const QColor black(0, 0, 0);
    desk().ClockTimer.setEnabled(true);
    // The designed quick first tick, at second 0: position 0.
    clock().advance(100ms);
    EXPECT_EQ(desk().ClockTimer.interval(), 2500);
    EXPECT_EQ(layout().ClockDots, 1);
    EXPECT_EQ(ringShown(), ring(1, green, back()));

    // Every 2.5 s up to second 57 of the minute, one position more.
    std::vector<int> dots;
    for (int tick = 0; tick < 23; ++tick) {
        clock().advance(2500ms);
        dots.push_back(layout().ClockDots);
    }
    EXPECT_EQ(dots, (std::vector<int>{2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                      14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(ringShown(), ring(24, green, back()));

    // A full ring goes back to black.
    clock().advance(2500ms);
    EXPECT_EQ(layout().ClockDots, 0);
    EXPECT_EQ(ringShown(), ring(0, green, black));
    EXPECT_EQ(layout().ClockColor, RGB(101, 239, 101));

    // The next minute lights in the colour set meanwhile, several positions at once.
    layout().ClockColor = RGB(255, 0, 0);
    clock().advance(2500ms);
    ASSERT_EQ(clock().now().time().second(), 2);
    EXPECT_EQ(layout().ClockDots, 2);
    EXPECT_EQ(ringShown(), ring(2, QColor(255, 0, 0), black));
}

TEST_F(SecondsRingTest, aRingAheadOfTheClockWaitsUntilTheSecondsCatchUp) {
    advanceToSecond(39);
    clock().advance(900ms);
    layout().ClockDots = 20;
    desk().ClockTimer.setEnabled(true);
    std::vector<int> dots;
    for (int tick = 0; tick < 5; ++tick) {
        clock().advance(tick == 0 ? 100ms : 2500ms);
        dots.push_back(layout().ClockDots);
    }
    // Seconds 40, 42.5, 45 and 47.5 light nothing; second 50 lights position 20.
    EXPECT_EQ(dots, (std::vector<int>{20, 20, 20, 20, 21}));
    const std::vector<QColor> shown = ringShown();
    EXPECT_EQ(shown[20], QColor(101, 239, 101));
    EXPECT_EQ(shown[19], back());
    EXPECT_EQ(shown[21], back());
}

} // namespace
