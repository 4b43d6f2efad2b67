// The studio's reports (Busy All, Record, delay dump) and the reports that
// the desk only logs.

#include "tests/desk/lineboard/LineBoardTest.h"

#include <QStringList>

namespace {

using desk_testing::LineBoardTest;

class StudioEventsTest : public LineBoardTest {};

TEST_F(StudioEventsTest, theStudioButtonsShowWhatTheServerReports) {
    joinMorningTalk();
    LineBoardState& board = lines();
    // Both reports go in as one delivery, so the checks below also show that handling the first
    // does not keep the second from its button.
    deliver({"7 SSN_=i:0 ON__=i:1", "11 SSN_=i:0 ON__=i:1"});
    EXPECT_TRUE(board.BusyAllOn);
    EXPECT_EQ(pictureName(desk().BusyAllButton), QStringLiteral("busyall_4.bmp"));
    EXPECT_EQ(pictureName(desk().ProfaneButton), QStringLiteral("profane_2.bmp"));

    // Starting from the on state left above, this shows that the flag and both pictures go back,
    // not merely that they begin as off.
    deliver({"7 SSN_=i:0 ON__=i:0", "11 SSN_=i:0 ON__=i:0"});
    EXPECT_FALSE(board.BusyAllOn);
    EXPECT_EQ(pictureName(desk().BusyAllButton), QStringLiteral("busyall_1.bmp"));
    EXPECT_EQ(pictureName(desk().ProfaneButton), QStringLiteral("profane_1.bmp"));
}

TEST_F(StudioEventsTest, recordingStartsAndStopsTheBlinking) {
    joinMorningTalk();
    // Set by hand so that the check below means something: with the flag already false, it would
    // pass even if the report caused no blink.
    lines().RecordLampLit = true;
    deliver({"6 SSN_=i:0 ON__=i:1"});
    EXPECT_TRUE(desk().RecBlinkTimer.isEnabled());
    EXPECT_FALSE(lines().RecordLampLit) << "the first blink shows the lit picture";

    // The first blink left the flag false, so it is set again to show that the stop report clears
    // it as well as halting the timer.
    lines().RecordLampLit = true;
    deliver({"6 SSN_=i:0 ON__=i:0"});
    EXPECT_FALSE(desk().RecBlinkTimer.isEnabled());
    EXPECT_FALSE(lines().RecordLampLit);
    EXPECT_EQ(pictureName(desk().RecordButton), QStringLiteral("record_1.bmp"));
}

TEST_F(StudioEventsTest, everyReportIsLoggedInItsOwnForm) {
    joinMorningTalk();
    // The reports stand in the same order as the log lines expected below. The number in front
    // selects the wording and the fields fill it in: 20 with KEY_=i:53 gives "Dial Key -
    // Session=0,Key=53". The quoted empty CLID of report 19 must come out as nothing at all,
    // "CallerID=,", not as two quote marks.
    deliver({
        "20 SSN_=i:0 KEY_=i:53",
        "18 SSN_=i:0 CLID=s:555-0142 LINE=i:2 COL_=i:1",
        "19 SSN_=i:0 CLID=s:\"\" LINE=i:4 COL_=i:0",
        "15 SSN_=i:0 LINE=i:4 COL_=i:1",
        "12 SSN_=i:0 ON__=i:1",
        "9 SSN_=i:0 ON__=i:0",
        "10 SSN_=i:0 ON__=i:1",
        "13 SSN_=i:0 ON__=i:1",
        "8 SSN_=i:0 ON__=i:0",
    });
    const QStringList log = logMessages();
    // Each entry must match whole, prefix included, but neither the order of entries nor
    // additional ones in the log are checked.
    for (const char* line : {
             "Dial Key - Session=0,Key=53",
             "Answer Line - Session=0,CallerID=555-0142,Line=2,Column=1",
             "Select Line - Session=0,CallerID=,Line=4,Column=0",
             "Seize Line - Session=0,Line=4,Column=1",
             "Handset - Session=0,On=1",
             "Mute - Session=0,On=0",
             "Ring Mute - Session=0,On=1",
             "Speaker - Session=0,On=1",
             "Transfer - Session=0,On=0",
         })
        EXPECT_TRUE(log.contains(QStringLiteral("Received From Dll - ") + QLatin1String(line)))
            << line;
}

} // namespace
