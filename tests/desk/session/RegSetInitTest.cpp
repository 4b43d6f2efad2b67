// What an attach restores from the store, on a loaded desk.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/scheduler/ScheduleDatabase.h"
#include "desk/session/RegSetInit.h"
#include "desk/state/DeskState.h"

#include <QFile>

namespace {

// Calls RegSetInit directly on a loaded desk and compares the desk's state with the check marks on
// its menus. A test writes the store after the load and before the call, since the first call of a
// run is the one that takes the stored values. Later calls in the same run must leave the desk as
// it stands; the session's StoredSettingsRead flag separates the two cases, and clearing it makes
// a further call read the store again. Answers to message boxes are set up before the call that
// raises them.
class RegSetInitTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
    }
};

TEST_F(RegSetInitTest, withNothingStoredTheDeskShowsLineNumbersAndNoStatusColours) {
    // Both marks start opposite to the expected result, so the checks below pass only if
    // RegSetInit itself takes them off.
    desk().mnuLineNames.setChecked(true);
    desk().mnuLineColors.setChecked(true);
    RegSetInit(desk().desk());
    EXPECT_FALSE(desk().mnuLineNames.isChecked());
    EXPECT_TRUE(desk().mnuLineNumbers.isChecked());
    EXPECT_FALSE(desk().mnuLineColors.isChecked());
    EXPECT_FALSE(desk().state.layout.LineColorsOn);
    EXPECT_FALSE(desk().state.callerData.LogEnabled);
    EXPECT_TRUE(desk().state.callerData.CallerLogPath.isEmpty());
    EXPECT_FALSE(desk().state.schedule.SchedulerOn);
}

TEST_F(RegSetInitTest, storedValuesReachTheirOwnersAtTheFirstAttach) {
    storeText(QStringLiteral("Caller Log"), QStringLiteral("/data/calls.db"));
    // The switches are not stored alike: logging and the scheduler are on as -1, line names and
    // status colours as 1. ProgramReconnectTest expects the same numbers when the program saves at
    // its end.
    storeNumber(QStringLiteral("Log Enabled"), -1);
    storeNumber(QStringLiteral("Line Name Enable"), 1);
    storeNumber(QStringLiteral("Line Color Enable"), 1);
    // The scheduler switches on only with a schedule file to read.
    const QString schedule = workingFolder() + QStringLiteral("/shows.db");
    // The schedule is created for the show name the desk holds now, and before the call that reads
    // it. The caller log differs: nothing is created at its path, and logging is still expected to
    // come on.
    ScheduleDatabase::CreateDB(schedule, desk().state.session.CurrentShowName);
    storeText(QStringLiteral("Show Schedule"), schedule);
    storeNumber(QStringLiteral("Schedule Enable"), -1);
    RegSetInit(desk().desk());
    EXPECT_EQ(desk().state.schedule.ScheduleFilePath, schedule);
    EXPECT_EQ(desk().state.callerData.CallerLogPath, QStringLiteral("/data/calls.db"));
    EXPECT_TRUE(desk().state.callerData.LogEnabled);
    EXPECT_TRUE(desk().mnuLogEnable.isChecked());
    EXPECT_TRUE(desk().mnuLineNames.isChecked());
    EXPECT_FALSE(desk().mnuLineNumbers.isChecked());
    EXPECT_TRUE(desk().state.layout.LineColorsOn);
    EXPECT_TRUE(desk().state.schedule.SchedulerOn);
    EXPECT_TRUE(desk().mnuSchedulerEnable.isChecked());
}

// A reconnect or a station chosen again attaches anew in the same run: what
// the screener changed meanwhile holds, saved or not, and the check marks
// still say what the desk does.
TEST_F(RegSetInitTest, aLaterAttachOfTheRunKeepsWhatTheScreenerChangedSinceTheFirst) {
    // The explicit zeros contradict what is chosen further down. If the second call read the store
    // again, it would switch logging, line names and colours off and the checks after it would
    // fail.
    storeNumber(QStringLiteral("Log Enabled"), 0);
    storeNumber(QStringLiteral("Line Name Enable"), 0);
    storeNumber(QStringLiteral("Line Color Enable"), 0);
    RegSetInit(desk().desk());
    ASSERT_FALSE(desk().mnuLogEnable.isChecked());

    const QString schedule = workingFolder() + QStringLiteral("/shows.db");
    ScheduleDatabase::CreateDB(schedule, desk().state.session.CurrentShowName);
    // Both paths go into the state, not the store, and before the items are chosen, because
    // logging and the scheduler need a file to switch on.
    desk().state.callerData.CallerLogPath = workingFolder() + QStringLiteral("/calls.db");
    desk().state.schedule.ScheduleFilePath = schedule;
    for (forms::Menu* item : {&desk().mnuShowLogo, &desk().mnuLogEnable, &desk().mnuSchedulerEnable,
                              &desk().mnuLineNames, &desk().mnuLineColors})
        item->choose();

    RegSetInit(desk().desk());
    EXPECT_EQ(desk().state.callerData.CallerLogPath, workingFolder() + QStringLiteral("/calls.db"));
    EXPECT_TRUE(desk().state.callerData.LogEnabled);
    EXPECT_TRUE(desk().mnuLogEnable.isChecked());
    EXPECT_EQ(desk().state.schedule.ScheduleFilePath, schedule);
    EXPECT_TRUE(desk().state.schedule.SchedulerOn);
    EXPECT_TRUE(desk().mnuSchedulerEnable.isChecked());
    EXPECT_TRUE(desk().mnuLineNames.isChecked());
    EXPECT_FALSE(desk().mnuLineNumbers.isChecked());
    EXPECT_TRUE(desk().mnuLineColors.isChecked());
    EXPECT_TRUE(desk().state.layout.LineColorsOn);
    EXPECT_TRUE(desk().state.layout.LogoEnabled);
    EXPECT_TRUE(desk().mnuShowLogo.isChecked());
    // No box in the whole test so far: neither choosing the items nor attaching again complained
    // about a file.
    EXPECT_TRUE(dialogs().messageBoxes().empty());

    // Switched off in the run, it stays off.
    desk().mnuLogEnable.choose();
    RegSetInit(desk().desk());
    EXPECT_FALSE(desk().state.callerData.LogEnabled);
    EXPECT_FALSE(desk().mnuLogEnable.isChecked());
}

// A switch stored on without a file would log nothing under a check mark.
TEST_F(RegSetInitTest, aLoggingSwitchStoredOnWithoutAFileIsReportedAndStaysOff) {
    storeNumber(QStringLiteral("Log Enabled"), -1);
    desk().mnuLogEnable.setChecked(true);
    dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.title, QStringLiteral("Caller Logging Error"));
        EXPECT_EQ(box.icon, forms::MsgBoxIcon::Critical);
        return forms::MsgBoxResult::Ok;
    });
    RegSetInit(desk().desk());
    // The expectations inside the answer run only if a box opens, so the count is what proves that
    // one did, and that it was not repeated.
    EXPECT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_FALSE(desk().state.callerData.LogEnabled);
    EXPECT_FALSE(desk().mnuLogEnable.isChecked());
}

TEST_F(RegSetInitTest, aLogoFileThatIsGoneOrNoPictureShowsNoLogoAndStopsNothing) {
    // This file exists but holds plain text, so it fails at decoding, while gone.bmp fails at
    // opening. It is closed before the loop so that its bytes are on disk when the logo is read.
    QFile notAPicture(workingFolder() + QStringLiteral("/logo.bmp"));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();
    for (const QString& path :
         {workingFolder() + QStringLiteral("/gone.bmp"), notAPicture.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        // Each path as a run of its own reads it.
        desk().state.session.StoredSettingsRead = false;
        storeNumber(QStringLiteral("Logo Enabled"), -1);
        storeText(QStringLiteral("Logo Path"), path);
        storeNumber(QStringLiteral("Line Color Enable"), 1);
        EXPECT_NO_THROW(RegSetInit(desk().desk()));
        EXPECT_TRUE(desk().imgUserLogo.picture().isEmpty());
        // The switch and the path stay as stored although no picture could be shown; just the
        // image is left empty.
        EXPECT_TRUE(desk().state.layout.LogoEnabled);
        EXPECT_EQ(desk().state.layout.LogoPath, path);
    }
}

TEST_F(RegSetInitTest, aSchedulerStoredOnWithoutAFileIsReportedAndStaysOff) {
    storeNumber(QStringLiteral("Schedule Enable"), -1);
    dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.title, QStringLiteral("Scheduler Error"));
        return forms::MsgBoxResult::Ok;
    });
    RegSetInit(desk().desk());
    EXPECT_FALSE(desk().state.schedule.SchedulerOn);
    EXPECT_FALSE(desk().mnuSchedulerEnable.isChecked());
}

} // namespace
