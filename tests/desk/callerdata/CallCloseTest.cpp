// The end of a call on a whole desk against hubsim: the row that a finished
// call leaves in the caller log (or does not), what the close clears, the
// double pass of the drop event and the Idle report, calls across midnight,
// a caller log that cannot be written, and the calls a lost link takes.

#include "tests/desk/callerdata/CallerLogFile.h"
#include "tests/desk/lineboard/LineBoardTest.h"

#include "desk/callerdata/CallerDataViewer.h"
#include "desk/callerdata/CallerLogDatabase.h"
#include "desk/session/LinkLoss.h"
#include "desk/timeofday/TimeOfDay.h"

#include "platform/forms/DBGrid.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>

#include <optional>
#include <unistd.h>

namespace {

using desk_testing::CallerLogRow;
using desk_testing::callerLogRows;
using desk_testing::describe;
using desk_testing::LineBoardTest;
using namespace std::chrono_literals;

// Lines count from 0 in the code and from 1 in the caller log, so this line appears there as "4".
constexpr int Line = 3;

// Adds to the line board's fixture what the end of a call needs: a caller log in the test's
// working folder, a clock moved by hand, a hangup from the server and the check that nothing of a
// call remains.
class CallCloseTest : public LineBoardTest {
protected:
    QString file(const QString& name) const { return workingFolder() + QLatin1Char('/') + name; }

    // Caller logging on, into the file, as the user switches it on.
    void logTo(const QString& path) {
        // The path is set before logging goes on. The menu item toggles, so logging that is
        // already on is first switched off; a single choice would otherwise leave it off. Nothing
        // here requires the file to exist, which the tests with unusable logs depend on.
        desk().state.callerData.CallerLogPath = path;
        if (desk().mnuLogEnable.isChecked())
            desk().mnuLogEnable.choose();
        desk().mnuLogEnable.choose();
        ASSERT_TRUE(desk().mnuLogEnable.isChecked());
    }
    // Creates the file and its table but does not log into it; a test calls logTo when its calls
    // are to be recorded.
    QString newCallerLog(const QString& name = QStringLiteral("calls.mdb")) {
        const QString path = file(name);
        CreateCallerLogDatabase(path);
        return path;
    }

    // Moves the test's clock without really waiting, so the durations in the log come out exact to
    // the second.
    void wait(std::chrono::seconds seconds) { clock().advance(seconds); }
    // The server ends the call, and the desk has to have handled the drop when this returns, since
    // the tests read the log straight afterwards.
    void hangup(int line) {
        serverCommand("hangup HOST1 \"Morning Talk\" " + std::to_string(line));
        deliver({});
    }
    // The log holds dates in the short format of the system's locale. The expected text is built
    // the same way, because a fixed one would fail under another locale.
    QString shortDate(int daysLater = 0) {
        return QLocale::system().toString(QDate(2024, 3, 14).addDays(daysLater),
                                          QLocale::ShortFormat);
    }

    // Nothing of the call is left on the slot and the line's cells are blank.
    void expectCallGone(int line, int slot) {
        // Line and slot are passed separately because they differ on the second pair of hybrids:
        // the record, the seconds and the direction belong to the slot, but the grid cells, the
        // state and the lamp belong to the line.
        const CallerRecord& call = record(slot);
        for (const QString* text :
             {&call.Name, &call.Location, &call.Phone, &call.Comments, &call.TimeReceived,
              &call.TimeAnswered, &call.TimeOnHold, &call.TimeOnAir, &call.TotalElapsed})
            EXPECT_TRUE(text->isEmpty()) << text->toStdString();
        EXPECT_EQ(lines().HoldSeconds.at(slot), 0);
        EXPECT_EQ(lines().OnAirSeconds.at(slot), 0);
        EXPECT_TRUE(lines().HoldStart.at(slot).isEmpty());
        EXPECT_TRUE(lines().OnAirStart.at(slot).isEmpty());
        EXPECT_TRUE(lines().LineDirection.at(slot).isEmpty());
        const CallerGridFields& f = desk().fields();
        // A blank cell holds one space and not an empty text, whereas the fields of the record
        // above must be truly empty.
        for (const QString& cell :
             {f.fldName(line), f.fldLocation(line), f.fldComments(line), f.fldPhoneNo(line)})
            EXPECT_EQ(cell, QStringLiteral(" "));
        EXPECT_EQ(stateOf(line), LineState::Idle);
        EXPECT_TRUE(lines().LineStateTimes.at(line).isEmpty());
        EXPECT_EQ(pictureName(desk().LEDIcon[line]), lampName("available.bmp"));
    }
};

// One step of a call as the server reports it.
struct Step {
    // Which of the other fields matter depends on the kind: a report uses state and column, a wait
    // uses seconds, and ring and hangup use none. The defaults let the table below leave the rest
    // out.
    enum Kind { Ring, Report, Wait, Hangup } kind;
    const char* state = "";
    int column = 0;
    int seconds = 0;
};
Step callRings() {
    return {Step::Ring};
}
// Column is the hybrid column the state is reported for, with 0 and 1 on the first pair and 2 and
// 3 on the second.
Step serverReports(const char* state, int column = 0) {
    return {Step::Report, state, column};
}
Step secondsPass(int seconds) {
    return {Step::Wait, "", 0, seconds};
}
Step callerHangsUp() {
    return {Step::Hangup};
}

// Holds the fields that vary between the cases. Date, line number, location and comments are the
// same for all and are filled in where the rows are compared.
struct ExpectedRow {
    const char* direction;
    // Counted in seconds from the start of the case, because the time of day depends on how long
    // the earlier cases took.
    std::optional<int> answeredAfter; // none: "00:00:00"
    const char* hold;
    const char* air;
    const char* total;
    const char* name;
    const char* phone;
};

TEST_F(CallCloseTest, aFinishedCallLeavesOneRowWhenItIsIncomingOrLongEnough) {
    joinMorningTalk();
    const QString log = newCallerLog();
    logTo(log);
    // An incoming call leaves a row however short it was, an outgoing one from 15 seconds on. A
    // call is outgoing when its line is taken without having rung. In the call ended on hold, 5
    // seconds of ringing, 5 at the station, 10 on air and 20 on hold make the total of 40; the
    // time at the station counts as neither air nor hold, but it does set the time answered. An
    // Idle report closes a call just as a hangup does.
    const struct {
        const char* call;
        std::vector<Step> steps;
        std::optional<ExpectedRow> row;
    } cases[] = {
        {"incoming, answered",
         {callRings(), secondsPass(10), serverReports("OnAir"), secondsPass(30), callerHangsUp()},
         ExpectedRow{"In", 10, "00:00:00", "00:00:30", "00:00:40", "Unscreened Caller",
                     "555-0142"}},
        {"incoming, never answered",
         {callRings(), secondsPass(3), callerHangsUp()},
         ExpectedRow{"In", std::nullopt, "00:00:00", "00:00:00", "00:00:03", "Unscreened Caller",
                     "555-0142"}},
        {"taken at a station, ended on hold",
         {callRings(), secondsPass(5), serverReports("Handset", 1), secondsPass(5),
          serverReports("OnAir"), secondsPass(10), serverReports("Hold"), secondsPass(20),
          callerHangsUp()},
         ExpectedRow{"In", 5, "00:00:20", "00:00:10", "00:00:40", "Unscreened Caller", "555-0142"}},
        {"on hold when its line is reported idle",
         {callRings(), secondsPass(10), serverReports("OnAir"), secondsPass(25),
          serverReports("Hold"), secondsPass(15), serverReports("Idle")},
         ExpectedRow{"In", 10, "00:00:15", "00:00:25", "00:00:50", "Unscreened Caller",
                     "555-0142"}},
        {"outgoing, 15 seconds",
         {serverReports("Handset", 1), secondsPass(15), callerHangsUp()},
         ExpectedRow{"Out", std::nullopt, "00:00:00", "00:00:00", "00:00:15", "<Empty>",
                     "<Empty>"}},
        {"outgoing, 14 seconds",
         {serverReports("Handset", 1), secondsPass(14), callerHangsUp()},
         std::nullopt},
        {"an idle line reported again, no call recorded", {serverReports("Idle")}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // All the cases write into one log, so each is judged by how many rows it adds.
        const std::size_t rowsBefore = callerLogRows(log).size();
        // Taken before the first step. Just the waits move the clock, so a ring that opens the
        // case falls on this same second.
        const QString start = NowTimeOfDayText();
        const int startSeconds = *SecondsOfDay(start);
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Ring:
                ring(Line, "555-0142");
                break;
            case Step::Report:
                lineState(Line, step.column, step.state);
                break;
            case Step::Wait:
                wait(std::chrono::seconds(step.seconds));
                break;
            case Step::Hangup:
                hangup(Line);
                break;
            }
        }
        const std::vector<CallerLogRow> rows = callerLogRows(log);
        // Stops the test if the count is wrong, so that the row compared below is sure to be the
        // one this case wrote.
        ASSERT_EQ(rows.size(), rowsBefore + (c.row ? 1 : 0));
        // Checked before the cases without a row are left, because a call too short to log must be
        // cleared as well.
        expectCallGone(Line, Line);
        if (!c.row)
            continue;
        const ExpectedRow& e = *c.row;
        const CallerLogRow expected = {
            {"Date", shortDate()},
            {"Time Received", start},
            {"Line Number", "4"},
            {"Inbound/Outbound", e.direction},
            {"Caller Name", e.name},
            {"Caller Location", "<Empty>"},
            {"Caller Comments", "<Empty>"},
            {"Phone Number", e.phone},
            {"Time Answered",
             e.answeredAfter ? TimeOfDayText(startSeconds + *e.answeredAfter) : "00:00:00"},
            {"Time On Hold", e.hold},
            {"Time On Air", e.air},
            {"Total Elapsed Time", e.total},
        };
        EXPECT_EQ(describe(rows.back()), describe(expected));
    }
    // The viewer that carries the rows was loaded for them, unseen.
    CallerDataViewer& viewer = desk().callerDataViewer();
    // Nobody opened the viewer in this test; writing the first row loaded it, and its caption
    // names the log it holds.
    EXPECT_TRUE(viewer.isLoaded());
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_EQ(viewer.caption(), QStringLiteral("Caller Data -") + log);
}

TEST_F(CallCloseTest, callsAcrossMidnightCountTheirSecondsForward) {
    // Nothing of the desk ticks before a show is joined.
    wait(14h + 59min + 50s);
    // The clock stood at 09:00:00, so the wait above has brought it to 23:59:50, and the show is
    // joined ten seconds before midnight.
    joinMorningTalk();
    const QString log = newCallerLog();
    logTo(log);
    ring(Line, "555-0142"); // 23:59:50
    wait(5s);
    lineState(5, 1, "Handset"); // 23:59:55, taken from idle: an outgoing call
    wait(10s);
    lineState(Line, 0, "OnAir"); // 00:00:05
    wait(15s);
    // The first call came at 23:59:50 and ends at 00:00:20. Plain subtraction gives -86370
    // seconds; adding the 86400 of a day gives the 30 expected in the log.
    hangup(Line); // 00:00:20
    hangup(5);    // 00:00:20, 25 seconds on
    const std::vector<CallerLogRow> rows = callerLogRows(log);
    // The rows stand in the order in which the calls ended, so row 0 is the incoming call and row
    // 1 the outgoing one.
    ASSERT_EQ(rows.size(), 2u);
    const auto field = [&](std::size_t row, const char* name) {
        return rows[row].at(QLatin1String(name));
    };
    EXPECT_EQ(field(0, "Time Received"), QStringLiteral("23:59:50"));
    EXPECT_EQ(field(0, "Time Answered"), QStringLiteral("00:00:05"));
    EXPECT_EQ(field(0, "Time On Air"), QStringLiteral("00:00:15"));
    EXPECT_EQ(field(0, "Total Elapsed Time"), QStringLiteral("00:00:30"));
    // The date is that of the end of the call, the next day, although the time received beside it
    // still belongs to the evening before.
    EXPECT_EQ(field(0, "Date"), shortDate(1));
    EXPECT_EQ(field(1, "Time Received"), QStringLiteral("23:59:55"));
    EXPECT_EQ(field(1, "Inbound/Outbound"), QStringLiteral("Out"));
    EXPECT_EQ(field(1, "Total Elapsed Time"), QStringLiteral("00:00:25"));
}

// The server tells of one ended call twice, and each message runs the close. The first pass writes
// the row and empties the record, so the second finds no call to write.
TEST_F(CallCloseTest, theDropEventAndTheIdleReportOfOneCallWriteOneRow) {
    joinMorningTalk();
    const QString log = newCallerLog();
    logTo(log);
    constexpr forms::OleColor OwnColor = forms::RGB(10, 20, 30);
    desk().state.layout.LineColorsOn = true;
    // A colour of the line's own, so that a return to the idle look can be told from the colour
    // the state gives it.
    desk().state.layout.LineStyles.at(Line).BackColor = OwnColor;
    ring(Line, "555-0142");
    wait(5s);
    lineState(Line, 0, "OnAir");
    // Makes sure the line shows another colour while on air; otherwise the check after the drop
    // would pass without any change.
    ASSERT_NE(desk().lineStyles().LineBackColor(Line), OwnColor);
    wait(15s);
    // The drop event is fed in directly, without the Idle reports that go with a real hangup, so
    // that its effect can be seen by itself.
    deliver({"17 SSN_=i:0 CLID=s:555-0142 LINE=i:3"});
    ASSERT_EQ(callerLogRows(log).size(), 1u);
    // The drop event alone shows the line idle in its own colour.
    EXPECT_EQ(stateOf(Line), LineState::Idle);
    EXPECT_TRUE(lines().LineStateTimes.at(Line).isEmpty());
    EXPECT_EQ(pictureName(desk().LEDIcon[Line]), lampName("available.bmp"));
    EXPECT_EQ(desk().lineStyles().LineBackColor(Line), OwnColor);
    // Now the reports for columns 0 and 2. The first runs the close again on an empty record, and
    // the second must be passed over on two hybrids.
    lineState(Line, 0, "Idle");
    lineState(Line, 2, "Idle");
    EXPECT_EQ(callerLogRows(log).size(), 1u);
    const QStringList messages = logMessages();
    const qsizetype dropEvent = messages.indexOf(
        QStringLiteral("Received From Dll - Drop Line - Session=0,CallerID=555-0142,Line=3"));
    // A position of -1 would make the part cut out below begin at the start of the log, so the
    // message has to be found first.
    ASSERT_GE(dropEvent, 0);
    // The Idle of hybrid column 2 is no part of a two-hybrid desk's board.
    const QStringList after = messages.mid(dropEvent + 1);
    // The pass started by the Idle report logs a drop of its own, with no caller ID because the
    // record is already empty. Exactly one such message shows that column 0 caused a pass and
    // column 2 did not.
    EXPECT_EQ(
        after.count(QStringLiteral("Received From Dll - Drop Line - Session=0,CallerID=,Line=3")),
        1);
}

// The link goes with calls up: no drop will come for them, yet each leaves
// its row once, with what was typed for it and the loss as its end, however
// short; on four hybrids a call on the second pair too.
TEST_F(CallCloseTest, callsUpWhenTheLinkIsGivenUpLeaveTheirRowsWithWhatWasTypedForThem) {
    // Set before the show is joined, so the desk has both pairs of hybrids when the server's full
    // update arrives.
    desk().state.layout.FourHybridMode = true;
    joinMorningTalk();
    const QString log = newCallerLog();
    logTo(log);
    // Letters outside ASCII have to come back from the database unchanged.
    const QString name = QStringLiteral("\u00D1o\u00F1o G\u00FCell");
    const QString place = QStringLiteral("Bilbao");
    const QString comment = QStringLiteral("quiere hablar del f\u00FAtbol");
    const QString received = NowTimeOfDayText();
    const int start = *SecondsOfDay(received);
    ring(Line, "555-0142");
    wait(5s);
    lineState(Line, 0, "OnAir");
    desk().fields().setFldName(Line, name);
    // The leading space imitates typing into a blank cell, which holds one space. The row is
    // expected to have the place without it.
    desk().fields().setFldLocation(Line, QStringLiteral(" ") + place);
    desk().fields().setFldComments(Line, comment);
    wait(20s);
    // Taken at a station on the second pair of line 8 a moment before the loss.
    constexpr int OtherLine = 7;
    // Line index 7 in column 2 uses slot 19, 12 above the line. It is an outgoing call of 3
    // seconds, which a normal drop would leave out of the log; at the loss of the link it gets its
    // row all the same.
    lineState(OtherLine, 2, "Handset");
    wait(3s);

    // Prepared in advance because GiveLinkUp puts up its message while it runs.
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok); // "Link to server is down!"
    GiveLinkUp(desk().desk());

    const std::vector<CallerLogRow> rows = callerLogRows(log);
    ASSERT_EQ(rows.size(), 2u);
    // The call was answered after 5 seconds and then stayed on air for 20 and 3 more, so the loss
    // ends it with 23 seconds on air and 28 in all.
    const CallerLogRow onAir = {
        {"Date", shortDate()},
        {"Time Received", received},
        {"Line Number", "4"},
        {"Inbound/Outbound", "In"},
        {"Caller Name", name},
        {"Caller Location", place},
        {"Caller Comments", comment},
        {"Phone Number", "555-0142"},
        {"Time Answered", TimeOfDayText(start + 5)},
        {"Time On Hold", "00:00:00"},
        {"Time On Air", "00:00:23"},
        {"Total Elapsed Time", "00:00:28"},
    };
    EXPECT_EQ(describe(rows[0]), describe(onAir));
    EXPECT_EQ(rows[1].at("Line Number"), QStringLiteral("8"));
    // The second call began after the first one's 5 and 20 seconds, hence 25 after the start.
    EXPECT_EQ(rows[1].at("Time Received"), TimeOfDayText(start + 25));
    EXPECT_EQ(rows[1].at("Inbound/Outbound"), QStringLiteral("Out"));
    EXPECT_EQ(rows[1].at("Total Elapsed Time"), QStringLiteral("00:00:03"));
    // Nothing of the calls is left for a later pass to log again.
    for (const int slot : {Line, OtherLine + 12})
        EXPECT_TRUE(record(slot).TimeReceived.isEmpty()) << slot;
    EXPECT_TRUE(desk().mnuLogEnable.isChecked());
    // The single box is the one about the link; a failure to write the log would have added
    // another.
    EXPECT_EQ(dialogs().messageBoxes().size(), 1u);
}

TEST_F(CallCloseTest, aDropOutsideTheShowIsLoggedShowsTheLinkAndChangesNothing) {
    joinMorningTalk();
    const QString log = newCallerLog();
    logTo(log);
    ring(Line, "555-0142");
    // A text that does not belong there, so the check below can tell that even a drop with a
    // useless line number refreshes the icon's text.
    desk().StatusIcon.setToolTipText(QStringLiteral("marked"));
    deliver({"17 SSN_=i:0 CLID=s:x LINE=i:12", "17 SSN_=i:0 CLID=s:x LINE=i:30",
             "17 SSN_=i:0 CLID=s:x LINE=i:-1"});
    EXPECT_EQ(desk().StatusIcon.toolTipText(),
              QStringLiteral("Connected to Server:  ") + serverAddress());
    EXPECT_EQ(stateOf(Line), LineState::Ringing);
    EXPECT_EQ(record(Line).TimeReceived, QStringLiteral("09:00:00"));
    EXPECT_TRUE(callerLogRows(log).empty());
    // The message is logged with the number as it came, before anything is decided about the line.
    EXPECT_TRUE(logMessages().contains(
        QStringLiteral("Received From Dll - Drop Line - Session=0,CallerID=x,Line=30")));
}

TEST_F(CallCloseTest, anUnscreenedCallerIsNamedAndLongFieldsAreCutToTheField) {
    joinMorningTalk();
    const QString log = newCallerLog();
    logTo(log);
    ring(Line, "555-0142");
    // 300 characters are too many for the field: the row keeps 251 of them and adds three dots,
    // 254 in all.
    const QString comment300 = QString(300, QLatin1Char('c'));
    const QString location254 = QString(254, QLatin1Char('l'));
    desk().fields().setFldComments(Line, comment300);
    // With the spaces around it the location has 257 characters, without them 254. It must be
    // trimmed first and measured afterwards, or a text that fits would lose its end.
    desk().fields().setFldLocation(Line, QStringLiteral("  ") + location254 + QStringLiteral(" "));
    hangup(Line);
    const std::vector<CallerLogRow> rows = callerLogRows(log);
    ASSERT_EQ(rows.size(), 1u);
    // No name was entered for the call, so the close supplies this one for the row. It must not
    // stay in the cell, which is blank again below.
    EXPECT_EQ(rows[0].at("Caller Name"), QStringLiteral("Unscreened Caller"));
    EXPECT_EQ(rows[0].at("Caller Comments"), QString(251, QLatin1Char('c')) + "...");
    EXPECT_EQ(rows[0].at("Caller Location"), location254);
    EXPECT_EQ(desk().fields().fldName(Line), QStringLiteral(" "));

    // The name is given with logging off too, and cleared again.
    desk().mnuLogEnable.choose();
    // A second call with logging now off: the cell ends up blank again and the log stays at one
    // row.
    ring(Line, "555-0199");
    hangup(Line);
    EXPECT_EQ(desk().fields().fldName(Line), QStringLiteral(" "));
    EXPECT_EQ(callerLogRows(log).size(), 1u);
}

TEST_F(CallCloseTest, aCallClosedWithoutARowLeavesNothingForALaterIdleReportToLog) {
    joinMorningTalk();
    // Logging off: the call is closed all the same.
    ring(Line, "555-0142");
    // The name is put both in the cell and in the record, so the check after the hangup shows that
    // the close empties both.
    desk().fields().setFldName(Line, QStringLiteral("Ann"));
    record(Line).Name = QStringLiteral("Ann");
    wait(5s);
    lineState(Line, 0, "OnAir");
    wait(10s);
    lineState(Line, 0, "Hold");
    wait(10s);
    // No log has been chosen yet, so this close writes no row, but it must still clear the times
    // of the air and hold phases.
    hangup(Line);
    expectCallGone(Line, Line);

    // With logging on, the Idle of every line after an attach finds no call.
    const QString log = newCallerLog();
    logTo(log);
    // 30 seconds is more than the 15 an outgoing call needs. If a start time had been left behind,
    // the messages below would turn it into a row.
    wait(30s);
    // Both ways of closing a line are tried, the drop event and the Idle report, and neither may
    // log anything.
    deliver({"17 SSN_=i:0 CLID=s:x LINE=i:3"});
    lineState(Line, 0, "Idle");
    EXPECT_TRUE(callerLogRows(log).empty());
}

TEST_F(CallCloseTest, withFourHybridsACallOnTheSecondPairIsLoggedFromItsSlotAndLeavesItEmpty) {
    // On four hybrids from the attach on, so the full update fills the second pair.
    desk().state.layout.FourHybridMode = true;
    joinMorningTalk();
    const QString log = newCallerLog();
    // Logging off: a call on hybrid column 2 (slot 15) ends without a row.
    lineState(Line, 2, "OnAir");
    // Confirms that the call was recorded in slot 15. Without a call there, finding the slot empty
    // after the hangup would prove nothing.
    ASSERT_FALSE(record(Line + 12).TimeReceived.isEmpty());
    wait(20s);
    hangup(Line);
    // The line is given as 3 and the slot as 15: the cells and the lamp of the line must be
    // cleared although the call was kept in the second pair.
    expectCallGone(Line, Line + 12);

    // The next call of the line rings on the first pair: its drop finds its own slot.
    logTo(log);
    wait(60s);
    // A ring is recorded in slot 3. The drop names just the line, so the desk has to find out
    // which of the two slots holds the call.
    ring(Line, "555-0142");
    wait(5s);
    lineState(Line, 0, "OnAir");
    wait(10s);
    hangup(Line);
    std::vector<CallerLogRow> rows = callerLogRows(log);
    ASSERT_EQ(rows.size(), 1u);
    // 09:00:00 with the 20 seconds of the first call and the 60 of the pause. A time left over
    // from slot 15 would show as 09:00:00 instead.
    EXPECT_EQ(rows[0].at("Time Received"), QStringLiteral("09:01:20"));
    EXPECT_EQ(rows[0].at("Inbound/Outbound"), QStringLiteral("In"));

    // A call on the second pair with logging on is logged from slot 15 as line 4.
    lineState(Line, 2, "OnAir"); // 09:01:35
    wait(20s);
    // This call was on the second pair without a ring, so its row says "Out", and its 20 seconds
    // are above the limit. The line number must be 4, taken from the line and not from slot 15.
    hangup(Line);
    rows = callerLogRows(log);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].at("Line Number"), QStringLiteral("4"));
    EXPECT_EQ(rows[1].at("Time Received"), QStringLiteral("09:01:35"));
    EXPECT_EQ(rows[1].at("Time On Air"), QStringLiteral("00:00:20"));
    EXPECT_EQ(rows[1].at("Inbound/Outbound"), QStringLiteral("Out"));
    expectCallGone(Line, Line + 12);
}

TEST_F(CallCloseTest, withTheViewerOnAnotherFileRowsGoThereAndShowInItsGrid) {
    joinMorningTalk();
    const QString log = newCallerLog();
    const QString other = newCallerLog(QStringLiteral("other.mdb"));
    logTo(log);
    // Opening the viewer from the menu loads the desk's own log first; the other file is then
    // chosen inside it.
    desk().mnuVCallerLog.choose();
    CallerDataViewer& viewer = desk().callerDataViewer();
    ASSERT_TRUE(viewer.isVisible());
    // Stands in for the user in the file dialog: it sets a name and returns true for a confirmed
    // choice. It has to be in place before the menu opens the dialog.
    dialogs().answerCommonDialog([&](forms::CommonDialog& dialog, forms::CommonDialogAction) {
        dialog.setFileName(other);
        return true;
    });
    viewer.mnuOpen.choose();
    ring(Line, "555-0142");
    hangup(Line);
    // Rows are written to the file the viewer has open, not to the path the desk keeps. The
    // viewer's grid shows the new row without being reopened.
    EXPECT_TRUE(callerLogRows(log).empty());
    EXPECT_EQ(callerLogRows(other).size(), 1u);
    EXPECT_EQ(viewer.DBGrid1.visibleRows(), 1);
    EXPECT_EQ(desk().state.callerData.CallerLogPath, log) << "until the viewer closes";
}

// Another desk of the show, as a program of its own, logs into the same file:
// each desk writes its row of the call.
TEST_F(CallCloseTest, twoDesksLogTheSameCallIntoOneSharedFile) {
    joinMorningTalk();
    const QString log = newCallerLog();
    logTo(log);
    // A further client in the same show, used here to notice when the other program has joined.
    auto watcher = secondDesk("HOST1", "Morning Talk");
    const std::pair<const char*, QString> settings[] = {
        {"Server", serverAddress()},
        {"User Name", QStringLiteral("alice")},
        {"Password", QStringLiteral("apw")},
        {"Show", QStringLiteral("Morning Talk")},
        {"Host", QStringLiteral("HOST1")},
        {"Director", QStringLiteral("Passive Mode")},
        {"Caller Log", log}};
    // The other program reads its settings from the store when it starts, so all of them,
    // including the switch for logging, must be there before the process is launched.
    for (const auto& [name, value] : settings)
        storeText(QLatin1String(name), value);
    // Switched on is stored as -1, where switched off is 0.
    storeNumber(QStringLiteral("Log Enabled"), -1);
    const QString otherFolder = file(QStringLiteral("other-desk"));
    ASSERT_TRUE(QDir().mkpath(otherFolder));
    QProcess otherDesk;
    otherDesk.setWorkingDirectory(otherFolder);
    otherDesk.start(QStringLiteral(CALLWRIGHT_SCORA_EN), {});
    // Ends the other program however the test is left, including by a failed assertion. It is
    // declared after the QProcess and so destroyed before it, while the reference it holds is
    // still valid.
    const struct Ended {
        QProcess& process;
        ~Ended() {
            process.kill();
            process.waitForFinished();
        }
    } ended{otherDesk};

    // Its greeting follows its attach, and its stored settings are read
    // before it handles anything more of the server's.
    bool greeted = false;
    // Real time is needed here, because the test's own clock does not move the other process. Each
    // turn waits up to a second for a chat summary, and a minute ends the search.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!greeted && std::chrono::steady_clock::now() < deadline)
        greeted = watcher->nextSummary(1s).find("I have joined the Show.") != std::string::npos;
    ASSERT_TRUE(greeted) << otherDesk.readAllStandardError().toStdString();

    // Both desks must know of the call from its ring on. The 20 seconds pass on this test's clock
    // alone, so for the other desk the call is very short; as an incoming call it is logged
    // regardless.
    ring(Line, "555-0142");
    wait(20s);
    hangup(Line);
    // The other desk writes its row at a moment of its own, so the file is read again and again
    // while this desk's events keep running.
    ASSERT_TRUE(pumpUntil([&] { return callerLogRows(log).size() == 2; }, 30s))
        << otherDesk.readAllStandardError().toStdString();
    // The rows can come in either order and the two programs run on different clocks, so just the
    // fields that must agree are compared, and no times.
    for (const CallerLogRow& row : callerLogRows(log)) {
        EXPECT_EQ(row.at("Line Number"), QStringLiteral("4"));
        EXPECT_EQ(row.at("Phone Number"), QStringLiteral("555-0142"));
        EXPECT_EQ(row.at("Inbound/Outbound"), QStringLiteral("In"));
    }
}

// A caller log that cannot be written: the line is cleared, logging goes off,
// the user is told once, and the viewer still chooses another file.
TEST_F(CallCloseTest, aCallerLogThatCannotBeWrittenSwitchesLoggingOffAndTheLineIsStillCleared) {
    joinMorningTalk();
    const QString notADatabase = file(QStringLiteral("notes.mdb"));
    desk_testing::writeTextFile(notADatabase, "Caller notes, not a database\n");
    const QString withoutTable = file(QStringLiteral("other.mdb"));
    desk_testing::createDatabaseWithoutCallerRecords(withoutTable);
    // Three ways for a log to fail: no file, a file that is no database, and a database without
    // the table for callers. Each has its own error number, which the message must contain
    // together with the path.
    const struct {
        const char* file;
        QString path;
        const char* error;
    } cases[] = {
        {"missing", file(QStringLiteral("missing.mdb")), "3024 - "},
        {"not a database", notADatabase, "3343 - "},
        {"without the table", withoutTable, "3011 - "},
    };
    CallerDataViewer& viewer = desk().callerDataViewer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Rows go through the file the viewer has open, so it is unloaded to make it take up the
        // path of this case instead of the last one.
        viewer.unload();
        // Switching logging on succeeds even for an unusable file; the failure comes with the
        // first row. It has to be done in each round, because the failure before has switched
        // logging off.
        logTo(c.path);
        const std::size_t boxes = dialogs().messageBoxes().size();
        // One answer for one message box. The count taken just before lets the test see that the
        // first call brings up exactly one more.
        dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
        ring(Line, "555-0142");
        hangup(Line);
        ASSERT_EQ(dialogs().messageBoxes().size(), boxes + 1);
        const forms::MsgBoxRequest& box = dialogs().messageBoxes().back();
        EXPECT_EQ(box.title, QStringLiteral("Caller Logging Error"));
        EXPECT_EQ(box.icon, forms::MsgBoxIcon::Critical);
        EXPECT_TRUE(box.prompt.contains(c.path)) << box.prompt.toStdString();
        EXPECT_TRUE(box.prompt.contains(QLatin1String(c.error))) << box.prompt.toStdString();
        EXPECT_FALSE(desk().mnuLogEnable.isChecked());
        EXPECT_FALSE(desk().state.callerData.LogEnabled);
        // The failed write must not stop the rest of the close: the record, the cells and the lamp
        // are reset as after a logged call.
        expectCallGone(Line, Line);

        // Told once: the next call closes without a word.
        ring(Line, "555-0143");
        wait(20s);
        // Logging is off by now, so this close does not try the file again and the number of boxes
        // stays the same.
        hangup(Line);
        EXPECT_EQ(dialogs().messageBoxes().size(), boxes + 1);
    }
    // The database errors must be caught where the row is written and must not reach the handler
    // of last resort.
    EXPECT_TRUE(unhandledErrors().empty());

    // The viewer opens without a file, and New gives it one to log into.
    desk().mnuVCallerLog.choose();
    EXPECT_EQ(viewer.caption(), QStringLiteral("Caller Data Database"));
    EXPECT_FALSE(viewer.DBGrid1.isVisible());
    const QString fresh = file(QStringLiteral("fresh.mdb"));
    dialogs().answerCommonDialog([&](forms::CommonDialog& dialog, forms::CommonDialogAction) {
        dialog.setFileName(fresh);
        return true;
    });
    // New creates the chosen file with its table, so that it can take rows at once.
    viewer.mnuNew.choose();
    // Closing the viewer hands its file to the desk as the new log path, which is why the path is
    // checked after this and not after New.
    viewer.mnuExit.choose();
    EXPECT_EQ(desk().state.callerData.CallerLogPath, fresh);
    // Logging has been off since the last failure, so one choice switches it on, now with the
    // fresh file.
    desk().mnuLogEnable.choose();
    ring(Line, "555-0144");
    hangup(Line);
    EXPECT_EQ(callerLogRows(fresh).size(), 1u);
}

TEST_F(CallCloseTest, aReadOnlyCallerLogSwitchesLoggingOff) {
    joinMorningTalk();
    const QString log = newCallerLog();
    // The permissions are taken away after the database has been created, so it is whole and
    // readable and just the writing fails.
    QFile::setPermissions(log, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Some users, root for one, may write whatever the permission bits say. The failure cannot be
    // brought about for them, so the test is skipped.
    if (::access(log.toLocal8Bit().constData(), W_OK) == 0)
        GTEST_SKIP() << "this user writes read-only files";
    logTo(log);
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    ring(Line, "555-0142");
    hangup(Line);
    // As with an unusable file, there is one message, logging goes off and the line is still
    // cleared.
    EXPECT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_FALSE(desk().mnuLogEnable.isChecked());
    expectCallGone(Line, Line);
}

} // namespace
