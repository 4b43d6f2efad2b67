// The main window's three output items drive the desk's one logger, which
// writes where the window's session says.

#include "desk/logging/clsXceedSend.h"
#include "desk/logging/objSysLogger.h"

#include "tests/desk/fixture/DeskTest.h"
#include "tests/desk/logging/LoggingTestSupport.h"

#include <QFile>

namespace {

using logging_testing::StreamClient;
using logging_testing::waitUntil;

// The logger is shared by the whole process and would outlive a test, so TearDown releases it
// while the desk and the folder still exist.
class MainWindowLogMenuTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
        ASSERT_TRUE(folder.isValid());
        desk.state.session.strAppFolder = folder.path() + QLatin1Char('/');
        desk.state.session.ServerAddress = QStringLiteral("127.0.0.1:9998");
    }
    void TearDown() override {
        releaseSysLogger();
        DeskTest::TearDown();
    }

    QTemporaryDir folder;
    // The base must be named in the call, because this member hides the accessor of the same name.
    frmScora& desk = DeskTest::desk();
};

TEST_F(MainWindowLogMenuTest, theFileItemMakesTheLoggerAndSwitchesTheDailyFileOnAndOff) {
    // Begins without a logger, so that the one found after choose() is the menu item's doing.
    releaseSysLogger();
    EXPECT_FALSE(sysLoggerExists());
    desk.mnuLogToFile.choose();
    ASSERT_TRUE(sysLoggerExists());
    EXPECT_TRUE(objSysLogger().LogToFile());
    EXPECT_TRUE(desk.mnuLogToFile.isChecked());
    objSysLogger().QuickLog_SendToDll(QStringLiteral("OpenControl"));
    desk.mnuLogToFile.choose();
    EXPECT_FALSE(desk.mnuLogToFile.isChecked());

    QFile file(folder.path() + QStringLiteral("/ScoraSysLogs/20240314.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Only the middle and the end of the text are compared; what stands before the server address
    // and between the source and the message is left open.
    EXPECT_TRUE(text.contains("\t127.0.0.1:9998\t6\t2002\tScora35Client:UserEvents\t"));
    EXPECT_TRUE(text.endsWith("\tSend To Dll - OpenControl\r\n"));
}

TEST_F(MainWindowLogMenuTest, thePortItemStartsTheStream) {
    // Address and port are set before the item is chosen, so the stream starts on loopback at a
    // port the system picks, which listeningPort() then tells.
    objSysLogger().setStreamListenAddress(QHostAddress::LocalHost);
    objSysLogger().setSysLogPort(0);
    desk.mnuLogToPort.choose();
    EXPECT_TRUE(desk.mnuLogToPort.isChecked());
    StreamClient client(objSysLogger().stream()->listeningPort());
    // A client's connect can finish before the server side has accepted it, so the entry is logged
    // only once the stream counts the client.
    ASSERT_TRUE(waitUntil([] { return objSysLogger().stream()->connectionCount() == 1; }));
    objSysLogger().QuickLog_ReceivedFromDll(
        QStringLiteral("Ring Line - Session=0,CallerID=,Line=3"));
    const QStringList lines = client.waitForLines(1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(
        QLatin1String("\tReceived From Dll - Ring Line - Session=0,CallerID=,Line=3")));
    desk.mnuLogToPort.choose();
    EXPECT_FALSE(desk.mnuLogToPort.isChecked());
}

} // namespace
