// What an attach restores from the store, on a loaded desk.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/scheduler/ScheduleDatabase.h"
#include "desk/session/RegSetInit.h"
#include "desk/state/DeskState.h"

#include <QFile>

namespace {

class RegSetInitTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
    }
};

TEST_F(RegSetInitTest, withNothingStoredTheDeskShowsLineNumbersAndNoStatusColours) {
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

TEST_F(RegSetInitTest, storedValuesReachTheirOwnersAndALoggingSwitchedOffKeepsItsCheckMark) {
    storeText(QStringLiteral("Caller Log"), QStringLiteral("/data/calls.db"));
    storeNumber(QStringLiteral("Log Enabled"), -1);
    storeNumber(QStringLiteral("Line Name Enable"), 1);
    storeNumber(QStringLiteral("Line Color Enable"), 1);
    // The scheduler switches on only with a schedule file to read.
    const QString schedule = workingFolder() + QStringLiteral("/shows.db");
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

    storeNumber(QStringLiteral("Log Enabled"), 0);
    RegSetInit(desk().desk());
    EXPECT_FALSE(desk().state.callerData.LogEnabled);
    EXPECT_TRUE(desk().mnuLogEnable.isChecked());
}

TEST_F(RegSetInitTest, aLogoFileThatIsGoneOrNoPictureShowsNoLogoAndStopsNothing) {
    QFile notAPicture(workingFolder() + QStringLiteral("/logo.bmp"));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();
    for (const QString& path :
         {workingFolder() + QStringLiteral("/gone.bmp"), notAPicture.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        storeNumber(QStringLiteral("Logo Enabled"), -1);
        storeText(QStringLiteral("Logo Path"), path);
        storeNumber(QStringLiteral("Line Color Enable"), 1);
        EXPECT_NO_THROW(RegSetInit(desk().desk()));
        EXPECT_TRUE(desk().imgUserLogo.picture().isEmpty());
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
