// The desk's answer to the server's line reports: lamps, recorded states,
// the times of a call, row colours, the Dial button, and reports that do not
// belong to the joined show.

#include "tests/desk/lineboard/LineBoardTest.h"

#include <QStringList>
#include <QTableWidget>

namespace {

using desk_testing::LineBoardTest;
using namespace std::chrono_literals;

// The four colours must differ from one another, since a test tells from the colour alone whether
// a row got its own colour, got a status colour or was not painted.
constexpr forms::OleColor OwnColor = forms::RGB(10, 20, 30);
constexpr forms::OleColor Untouched = forms::RGB(1, 2, 3);
constexpr forms::OleColor Red = forms::RGB(255, 0, 0);
constexpr forms::OleColor Green = forms::RGB(0, 255, 0);

class LineStateMachineTest : public LineBoardTest {
protected:
    // Every row and lamp marked, so that what a report leaves alone shows.
    void markEveryLine() {
        // OwnColor goes only into the stored style, while the row itself is painted Untouched. A
        // row that later reads OwnColor was therefore repainted from its style by a report, and
        // one that reads Untouched was left alone. Lamps are emptied for the same reason.
        for (int line = 0; line < desk().state.session.LineCount; ++line) {
            desk().state.layout.LineStyles.at(static_cast<std::size_t>(line)).BackColor = OwnColor;
            desk().lineStyles().setLineBackColor(line, Untouched);
            if (desk().LEDIcon.exists(line))
                desk().LEDIcon[line].setPicture({});
            if (desk().LEDIcon2.exists(line))
                desk().LEDIcon2[line].setPicture({});
        }
    }
};

TEST_F(LineStateMachineTest, eachStateShowsItsLampRecordsItsStateAndColoursTheRow) {
    joinMorningTalk();
    // Joining a show with four hybrids does not switch the desk to four-hybrid mode, so it is set
    // by hand here. Without it the reports on columns 2 and 3 would be ignored.
    desk().state.layout.FourHybridMode = true;
    desk().state.layout.LineColorsOn = true;
    // The slot is the line for columns 0 and 1 and the line plus 12 for 2 and 3, so "OnAir" on 4,2
    // is recorded in slot 16. That leaves slot 4 idle for the last three cases, whose states are
    // not recorded at all. "Invalid" is recorded as Idle but has a lamp of its own.
    const struct {
        int line;
        int column;
        const char* state;
        int slot;
        const char* lamp; // on LEDIcon for columns 0 and 1, LEDIcon2 for 2 and 3; "" unchanged
        LineState recorded;
        forms::OleColor row;
    } cases[] = {
        {2, 0, "Invalid", 2, "off.bmp", LineState::Idle, OwnColor},
        {3, 1, "OnAir", 3, "onairc.bmp", LineState::OnAir, Red},
        {4, 2, "OnAir", 16, "onairm.bmp", LineState::OnAir, Red},
        {5, 0, "OnAirLocked", 5, "lockmain.bmp", LineState::OnAirLocked, Untouched},
        {5, 3, "HandsetLocked", 17, "lockcon.bmp", LineState::HandsetLocked, Untouched},
        {6, 1, "Handset", 6, "handset.bmp", LineState::Handset, OwnColor},
        {7, 0, "Speaker", 7, "speaker.bmp", LineState::Speaker, OwnColor},
        {8, 0, "Elsewhere", 8, "elsewhere.bmp", LineState::Elsewhere, OwnColor},
        {9, 0, "BusyAll", 9, "busyout.bmp", LineState::BusyAll, OwnColor},
        {10, 0, "SharedUnavailable", 10, "elsewhere.bmp", LineState::SharedUnavailable, Untouched},
        {11, 0, "ReadyHold", 11, "readyhold.bmp", LineState::ReadyHold, OwnColor},
        {1, 0, "Hold", 1, "", LineState::Hold, OwnColor},
        {2, 3, "ReadyNext", 14, "", LineState::ReadyNext, Green},
        {0, 0, "Ringing", 0, "", LineState::Ringing, Untouched},
        {4, 0, "Reserved", 4, "", LineState::Idle, Untouched},
        {4, 0, "TalentHold", 4, "", LineState::Idle, Untouched},
        {4, 0, "0x300", 4, "", LineState::Idle, Untouched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " on " + std::to_string(c.line) + "," +
                     std::to_string(c.column));
        // Marking again before each case removes what earlier cases painted, as several of them
        // use the same line.
        markEveryLine();
        lineState(c.line, c.column, c.state);
        const forms::Image& lamp = c.column >= 2 ? desk().LEDIcon2[c.line] : desk().LEDIcon[c.line];
        // An empty lamp name expects no picture: the lamp was emptied by the marking, and a state
        // without a picture must not fill it.
        EXPECT_EQ(pictureName(lamp), *c.lamp ? lampName(c.lamp) : QString());
        EXPECT_EQ(stateOf(c.slot), c.recorded);
        EXPECT_EQ(desk().lineStyles().LineBackColor(c.line), c.row);
    }
}

TEST_F(LineStateMachineTest, withoutStatusColoursNoRowChanges) {
    joinMorningTalk();
    markEveryLine();
    // Line colours are left at their default, off, so even the two states with a status colour,
    // and the two that would restore the row's own colour, paint nothing.
    for (const char* state : {"OnAir", "ReadyNext", "Idle", "Hold"})
        lineState(3, 0, state);
    EXPECT_EQ(desk().lineStyles().LineBackColor(3), Untouched);
}

TEST_F(LineStateMachineTest, aCallsTimesAndPeriodsFollowItsStates) {
    joinMorningTalk();
    ring(3, "555-0142");
    EXPECT_EQ(stateOf(3), LineState::Ringing);
    EXPECT_EQ(lines().LineStateTimes[3], QStringLiteral("09:00:00"));
    EXPECT_EQ(record(3).TimeReceived, QStringLiteral("09:00:00"));
    EXPECT_EQ(lines().LineDirection[3], QStringLiteral("In"));

    clock().advance(10s);
    lineState(3, 0, "OnAir");
    EXPECT_EQ(record(3).TimeAnswered, QStringLiteral("09:00:10"));
    EXPECT_EQ(lines().LineStateTimes[3], QStringLiteral("09:00:10"));
    EXPECT_EQ(lines().OnAirStart[3], QStringLiteral("09:00:10"));
    clock().advance(5s);
    lineState(3, 0, "OnAir");
    // Reporting the same state again without an elapsed time must not restart anything. The on-air
    // period still counts from 09:00:10, which gives the 30 seconds found when the call goes on
    // hold at 09:00:40.
    EXPECT_EQ(lines().OnAirStart[3], QStringLiteral("09:00:10")) << "a repeated report";
    EXPECT_EQ(lines().LineStateTimes[3], QStringLiteral("09:00:10"));

    clock().advance(25s);
    lineState(3, 0, "Hold");
    EXPECT_EQ(lines().OnAirSeconds[3], 30);
    EXPECT_EQ(lines().HoldStart[3], QStringLiteral("09:00:40"));
    clock().advance(30s);
    lineState(3, 0, "ReadyHold");
    clock().advance(20s);
    lineState(3, 0, "OnAir");
    // The call was held from 09:00:40 and marked ready at 09:01:10, then went on air at 09:01:30.
    // Only the last 20 seconds count, not the whole 50.
    EXPECT_EQ(lines().HoldSeconds[3], 20) << "marking ready starts the hold period again";

    // A call that ends on hold closes its last hold period; the call close
    // then takes the call's counters (the caller log's rows show them).
    lineState(3, 0, "Hold");
    // This hold lasts 15 seconds, but the total reads 0 after Idle because closing the call resets
    // its counters along with the period's start and the state time.
    clock().advance(15s);
    lineState(3, 0, "Idle");
    EXPECT_EQ(lines().HoldSeconds[3], 0);
    EXPECT_TRUE(lines().HoldStart[3].isEmpty());
    EXPECT_TRUE(lines().LineStateTimes[3].isEmpty());
    EXPECT_EQ(stateOf(3), LineState::Idle);
    EXPECT_EQ(pictureName(desk().LEDIcon[3]), lampName("available.bmp"));
}

TEST_F(LineStateMachineTest, aStationKeepsOrRestartsTheStateTimeByWhereTheCallCameFrom) {
    joinMorningTalk();
    lineState(5, 0, "Speaker");
    clock().advance(10s);
    lineState(5, 0, "Handset");
    // The order of the two stations matters: going from speaker to handset keeps the first time,
    // while going back from handset to speaker starts a new one.
    EXPECT_EQ(lines().LineStateTimes[5], QStringLiteral("09:00:00")) << "handset after speaker";
    clock().advance(10s);
    lineState(5, 0, "Speaker");
    EXPECT_EQ(lines().LineStateTimes[5], QStringLiteral("09:00:20")) << "speaker after handset";

    lineState(6, 0, "OnAir");
    clock().advance(10s);
    lineState(6, 0, "OnAirLocked");
    clock().advance(10s);
    lineState(6, 0, "OnAir");
    // The line went on air at 09:00:20, was locked at 09:00:30 and unlocked at 09:00:40. Locking
    // does not take the call off the air, so neither the period nor the state time restarts.
    EXPECT_EQ(lines().OnAirStart[6], QStringLiteral("09:00:20")) << "the call was on air already";
    EXPECT_EQ(lines().LineStateTimes[6], QStringLiteral("09:00:20"));
}

TEST_F(LineStateMachineTest, theServersElapsedTimeSetsTheStartOfTheState) {
    // The start is the clock, 09:00:00, less the elapsed seconds: 75 gives 08:58:45. Nine hours
    // and a minute reach back past midnight to 23:59:00, and whole days fall out, so 86400 + 75
    // gives 08:58:45 again.
    joinMorningTalk();
    const struct {
        int elapsed;
        const char* start;
    } cases[] = {
        {0, "09:00:00"},          {75, "08:58:45"},         {9 * 3600 + 60, "23:59:00"},
        {86400 + 75, "08:58:45"}, {86400 * 30, "09:00:00"},
    };
    for (const auto& c : cases) {
        // Going idle first ends the previous call, so each elapsed time is tried on a line that is
        // just going on air.
        lineState(0, 0, "Idle");
        lineState(0, 0, "OnAir", c.elapsed);
        EXPECT_EQ(lines().LineStateTimes[0], QLatin1String(c.start)) << c.elapsed;
    }
    EXPECT_EQ(lines().LineTimeHours[0], 9);
    // The line is already on air here. Unlike a repeat with elapsed time 0, a repeat that carries
    // a time moves the start, here from 09:00:00 to 08:58:45 in the three number fields.
    lineState(0, 0, "OnAir", 75);
    EXPECT_EQ(lines().LineTimeHours[0], 8);
    EXPECT_EQ(lines().LineTimeMinutes[0], 58);
    EXPECT_EQ(lines().LineTimeSeconds[0], 45);
}

TEST_F(LineStateMachineTest, aRingClearsTheCallersFieldsAndShowsItsNumber) {
    joinMorningTalk();
    for (const auto& [callerId, cell, stored] :
         {std::tuple{"", "unknown", ""}, std::tuple{"555-0142", "555-0142", "555-0142"}}) {
        SCOPED_TRACE(callerId);
        // The second round finds the line still ringing from the first, so the call is ended
        // before the fields are filled again.
        lineState(2, 0, "Idle");
        desk().fields().setFldName(2, QStringLiteral("Ann"));
        desk().fields().setFldComments(2, QStringLiteral("about the bridge"));
        record(2).Name = QStringLiteral("Ann");
        record(2).Comments = QStringLiteral("about the bridge");
        ring(2, callerId);
        EXPECT_EQ(desk().fields().fldName(2).trimmed(), QString());
        EXPECT_EQ(desk().fields().fldComments(2).trimmed(), QString());
        // The cell and the record differ when no number came: the cell shows "unknown", but the
        // record stays empty, so the placeholder is not stored as a phone number.
        EXPECT_EQ(desk().fields().fldPhoneNo(2), QLatin1String(cell));
        EXPECT_EQ(record(2).Phone, QLatin1String(stored));
        EXPECT_TRUE(record(2).Name.isEmpty());
    }
}

TEST_F(LineStateMachineTest, withFourHybridsARingClearsTheCallerOfTheSecondPair) {
    joinMorningTalk();
    desk().state.layout.FourHybridMode = true;
    record(14).TimeReceived = QStringLiteral("08:50:00");
    record(14).Name = QStringLiteral("Bea");
    record(2).Name = QStringLiteral("Ann");
    ring(2, "555-0100");
    EXPECT_TRUE(record(14).Name.isEmpty());
    EXPECT_EQ(record(14).Phone, QStringLiteral("555-0100"));
    EXPECT_EQ(record(2).Name, QStringLiteral("Ann"));
    EXPECT_EQ(stateOf(2), LineState::Ringing) << "the ringing state is the line's own";
}

TEST_F(LineStateMachineTest, theDialButtonIsUsableWhileACallIsAtAStation) {
    joinMorningTalk();
    desk().state.layout.FourHybridMode = true;
    lineState(0, 0, "OnAir");
    EXPECT_TRUE(desk().DialButton.isEnabled());
    lineState(0, 0, "Idle");
    EXPECT_FALSE(desk().DialButton.isEnabled());
    lineState(4, 2, "Handset");
    EXPECT_TRUE(desk().DialButton.isEnabled()) << "a station on the second pair";
    desk().state.session.DialAllowed = false;
    lineState(5, 0, "Hold");
    EXPECT_FALSE(desk().DialButton.isEnabled()) << "the Dial Button lock";
    desk().state.session.DialAllowed = true;
    desk().state.session.CallControlsAllowed = false;
    lineState(5, 0, "OnAir");
    EXPECT_FALSE(desk().DialButton.isEnabled()) << "a passive desk";
}

TEST_F(LineStateMachineTest, reportsOutsideTheJoinedShowAreLoggedAndChangeNothing) {
    joinMorningTalk();
    const auto statesBefore = lines().LineStates;
    const auto timesBefore = lines().LineStateTimes;
    // -5 in column 2 is there because -5 + 12 = 7 would look like a good slot if only the sum were
    // checked. 12 in column 2 gives 24, past the end of the tables.
    const std::pair<int, int> badPlaces[] = {{-1, 0}, {-5, 2}, {12, 0},  {3, 4},
                                             {3, -1}, {12, 2}, {100, 3}, {-2147483647, 1}};
    for (const auto& [line, column] : badPlaces)
        lineState(line, column, "OnAir");
    // Ring messages are handed to the desk directly, with one line below the range and the first
    // one above it on a show of 12 lines.
    deliver({"16 SSN_=i:0 CLID=s:555 LINE=i:-1", "16 SSN_=i:0 CLID=s:555 LINE=i:12"});
    EXPECT_EQ(lines().LineStates, statesBefore);
    EXPECT_EQ(lines().LineStateTimes, timesBefore);
    EXPECT_TRUE(logMessages().contains(QStringLiteral(
        "Received From Dll - Line State - Session=0,Line=-1,Column=0,State=OnAir,Time=0")));

    // A good ring at the end shows that the desk still handles reports after the ones it ignored.
    ring(2, "555-0142");
    EXPECT_EQ(stateOf(2), LineState::Ringing);
    EXPECT_EQ(desk().fields().fldPhoneNo(2), QStringLiteral("555-0142"));
}

// A four-hybrid show on a desk with two: the server follows each report on
// the first pair with one on the second, which the desk does not show.
TEST_F(LineStateMachineTest, onTwoHybridsTheSecondPairsReportsTouchNeitherTablesNorLamps) {
    joinMorningTalk();
    ASSERT_FALSE(desk().state.layout.FourHybridMode);
    desk().state.layout.LineColorsOn = true;
    markEveryLine();
    const auto statesBefore = lines().LineStates;
    const auto timesBefore = lines().LineStateTimes;

    lineState(3, 0, "OnAir");
    // With the second pair not shown, this must not repaint row 3. Elsewhere would otherwise give
    // the row its own colour back and hide the red of the live call.
    lineState(3, 2, "Elsewhere");
    EXPECT_EQ(desk().lineStyles().LineBackColor(3), Red);
    lineState(4, 0, "ReadyNext");
    lineState(4, 3, "Elsewhere");
    EXPECT_EQ(desk().lineStyles().LineBackColor(4), Green);
    const auto drops = [&] {
        return logMessages().filter(QStringLiteral("Drop Line")).size();
    };
    const qsizetype dropsBefore = drops();
    lineState(6, 2, "Idle");
    lineState(7, 3, "OnAir");

    for (int slot = 12; slot < 24; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(stateOf(slot), statesBefore.at(static_cast<std::size_t>(slot)));
        EXPECT_EQ(lines().LineStateTimes.at(static_cast<std::size_t>(slot)),
                  timesBefore.at(static_cast<std::size_t>(slot)));
        EXPECT_EQ(pictureName(desk().LEDIcon2[slot - 12]), QString());
    }
    EXPECT_EQ(desk().lineStyles().LineBackColor(7), Untouched);
    EXPECT_EQ(drops(), dropsBefore) << "no drop of line 6";
}

TEST_F(LineStateMachineTest, onATwentyFourLineShowTheSecondPairsColumnsBelongToNoLine) {
    joinLateNight();
    ASSERT_EQ(desk().state.session.LineCount, 24);
    lineState(3, 2, "OnAir");
    EXPECT_EQ(stateOf(15), LineState::Idle) << "line 15 is not line 3";
    lineState(15, 0, "OnAir");
    lineState(23, 1, "Hold");
    EXPECT_EQ(stateOf(15), LineState::OnAir);
    EXPECT_EQ(stateOf(23), LineState::Hold);
}

TEST_F(LineStateMachineTest, theCallsOfLinesThirteenToTwentyFourGoWithTheirLayout) {
    joinLateNight();
    ring(15, "555-0115");
    lineState(15, 0, "OnAir");
    ASSERT_EQ(stateOf(15), LineState::OnAir);
    deliver({"3 SSN_=i:0 NLIN=i:12 NHYB=i:4"});
    ASSERT_EQ(desk().state.session.LineCount, 12);
    EXPECT_EQ(stateOf(15), LineState::Idle);
    EXPECT_TRUE(lines().LineStateTimes[15].isEmpty());
    EXPECT_TRUE(lines().OnAirStart[15].isEmpty());
    EXPECT_TRUE(record(15).TimeReceived.isEmpty()) << "no call for line 3's second pair";
    EXPECT_TRUE(record(15).Phone.isEmpty());
}

TEST_F(LineStateMachineTest, theCallerIdIsLoggedAsItCame) {
    joinMorningTalk();
    // The ID looks like QString::arg placeholders. If the log text were built by chained arg
    // calls, a later value would replace the %1 inside the ID.
    deliver({"16 SSN_=i:0 CLID=s:\"%1 %2 100%\" LINE=i:4"});
    EXPECT_TRUE(logMessages().contains(
        QStringLiteral("Received From Dll - Ring Line - Session=0,CallerID=%1 %2 100%,Line=4")));
}

} // namespace

namespace {

// The colour the screen shows in the middle of the line's Comments cell.
QColor shownRowColor(frmScora& w, int line) {
    // The colour is read from the painted viewport, not from the line styles, so it also proves
    // that the table draws what was set. visualRect gives viewport coordinates, which is why the
    // viewport is grabbed and not the whole table.
    auto* table = qobject_cast<QTableWidget*>(w.DataGrid.widget());
    const QRect cell = table->visualRect(table->model()->index(line, 2));
    return table->viewport()->grab().toImage().pixelColor(cell.center());
}

} // namespace

TEST_F(LineStateMachineTest, statusColoursSwitchedOnFromTheMenuShowOnTheRows) {
    joinMorningTalk();
    // The window is shown so that the rows are laid out and painted before their pixels are read.
    desk().show();
    desk().mnuLineColors.click.raise(-1);
    ASSERT_TRUE(desk().mnuLineColors.isChecked());
    lineState(3, 0, "OnAir");
    lineState(4, 0, "ReadyNext");
    EXPECT_EQ(shownRowColor(desk(), 3), QColor(255, 0, 0));
    EXPECT_EQ(shownRowColor(desk(), 4), QColor(0, 255, 0));
    lineState(3, 0, "Hold");
    EXPECT_EQ(shownRowColor(desk(), 3), QColor(255, 255, 255));
}

TEST_F(LineStateMachineTest, onFourHybridsTheOtherPairsElsewhereKeepsTheStatusColour) {
    joinMorningTalk();
    desk().state.layout.FourHybridMode = true;
    desk().state.layout.LineColorsOn = true;
    markEveryLine();
    // The server reports the line on both pairs, the live pair first or last.
    lineState(3, 0, "OnAir");
    lineState(3, 2, "Elsewhere");
    EXPECT_EQ(desk().lineStyles().LineBackColor(3), Red);
    lineState(5, 2, "Elsewhere");
    lineState(5, 3, "ReadyNext");
    lineState(5, 0, "Elsewhere");
    EXPECT_EQ(desk().lineStyles().LineBackColor(5), Green);
    // Once the call has left the air, Elsewhere gives the row its own colour back.
    lineState(3, 0, "Hold");
    // Slot 3 is on hold and slot 15 elsewhere, so neither has a status colour left to keep.
    lineState(3, 2, "Elsewhere");
    EXPECT_EQ(desk().lineStyles().LineBackColor(3), OwnColor);
}
