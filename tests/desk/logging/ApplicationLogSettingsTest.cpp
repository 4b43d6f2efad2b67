// The logging settings string, the three output items of the menu and the
// syslog receiver dialog, on a logger of the test's own.

#include "desk/logging/ApplicationLogSettings.h"

#include "desk/session/SettingsStore.h"

#include "tests/desk/logging/LoggingTestSupport.h"
#include "tests/platform/registry/RegistryTestSupport.h"

namespace {

using logging_testing::LoggerTest;
using logging_testing::SysLogReceiver;

// Ties a settings object to the base fixture's session, menu items and logger, with a receiver
// listening for the logger's syslog datagrams. The tests drive it through strings, menu clicks or
// the dialog, then compare the logger's switches with the menu's check marks.
class ApplicationLogSettingsTest : public LoggerTest {
protected:
    void SetUp() override {
        LoggerTest::SetUp();
        makeLogger();
        // The port belongs to the logger just made, so this must follow makeLogger; otherwise the
        // datagrams would not reach the receiver.
        logger->setSysLogRemotePort(receiver.port());
        // The callback looks the logger up at each call, so it follows the fixture's logger
        // pointer even if that is replaced.
        settings = std::make_unique<ApplicationLogSettings>(
            session, menus.mnuLogToFile, menus.mnuLogToPort, menus.mnuLogToUDPSysLog,
            [this]() -> clsSysLogger& { return *logger; });
    }
    void TearDown() override {
        // Goes before the base fixture is torn down, because its callback dereferences the
        // inherited logger.
        settings.reset();
        LoggerTest::TearDown();
    }

    // The three switches in the order file, port, syslog. Comparing them as one value also catches
    // an output that was switched by mistake.
    struct Outputs {
        bool file;
        bool port;
        bool sysLog;
        friend bool operator==(const Outputs&, const Outputs&) = default;
    };
    // What the logger really does, while checks reads what the menu shows; the tests compare both,
    // since one could change without the other.
    Outputs outputs() const {
        return {logger->LogToFile(), logger->LogToPort(), logger->SysLogUDP()};
    }
    Outputs checks() const {
        return {menus.mnuLogToFile.isChecked(), menus.mnuLogToPort.isChecked(),
                menus.mnuLogToUDPSysLog.isChecked()};
    }

    SysLogReceiver receiver;
    std::unique_ptr<ApplicationLogSettings> settings;
};

TEST_F(ApplicationLogSettingsTest, theStringOfTheDefaultsWithTheFileOn) {
    logger->setLogToFile(true);
    EXPECT_EQ(
        settings->GetLoggingString(),
        QStringLiteral("LogToFile=True,LogToPort=False,LogToSysLog=False,SysLogUDPIP=127.0.0.1,"
                       "AutoCleanDays=30"));
    EXPECT_EQ(settings->SysLogDestIP, QStringLiteral("127.0.0.1"));
}

// An item counts only as a key, one equals sign and a value: LogToPort=True=x, a bare LogToFile,
// the unknown Colour and the empty item between two commas are passed over, and the LogToFile=True
// after them still applies. 2.5 days become 2, where rounding halves up would give 3.
TEST_F(ApplicationLogSettingsTest, readingAStringSwitchesTheOutputsItNames) {
    const struct {
        const char* what;
        const char* text;
        Outputs on;
        const char* receiver;
        std::int16_t autoCleanDays;
    } cases[] = {
        {"all on, in capitals",
         "LogToFile=TRUE,LogToPort=True,LogToSysLog=tRuE,SysLogUDPIP=127.0.0.1,AutoCleanDays=7",
         {true, true, true},
         "127.0.0.1",
         7},
        {"lower-case keys with blanks around",
         "  logtofile = true , logtosyslog= true  ",
         {true, false, true},
         "127.0.0.1",
         30},
        {"yes and 1 are not true",
         "LogToFile=yes,LogToPort=1,LogToSysLog=-1",
         {false, false, false},
         "127.0.0.1",
         30},
        {"bad items are skipped, later ones apply",
         "LogToPort=True=x,LogToFile,Colour=True,,LogToFile=True,AutoCleanDays=soon",
         {true, false, false},
         "127.0.0.1",
         30},
        {"an empty receiver", "SysLogUDPIP=,LogToSysLog=False", {false, false, false}, "", 30},
        {"a receiver with blanks",
         "SysLogUDPIP=  10.1.2.3 ",
         {false, false, false},
         "10.1.2.3",
         30},
        {"halves round to even", "AutoCleanDays=2.5", {false, false, false}, "127.0.0.1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings->SetLoggingFromString(
            QStringLiteral("LogToFile=False,LogToPort=False,LogToSysLog=False"));
        logger->AutoCleanDays = 30;
        settings->SetLoggingFromString(QString::fromLatin1(c.text));
        EXPECT_EQ(outputs(), c.on);
        EXPECT_EQ(checks(), c.on);
        EXPECT_EQ(settings->SysLogDestIP, QString::fromLatin1(c.receiver));
        EXPECT_EQ(logger->AutoCleanDays, c.autoCleanDays);
    }
}

TEST_F(ApplicationLogSettingsTest, aBlankStringChangesNothing) {
    // An address other than the default shows that a blank string is not parsed at all: a parse
    // without SysLogUDPIP would have replaced it with the loopback address.
    settings->SysLogDestIP = QStringLiteral("10.0.0.9");
    settings->SetLoggingFromString(QStringLiteral("   "));
    settings->SetLoggingFromString(QString());
    EXPECT_EQ(settings->SysLogDestIP, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(outputs(), (Outputs{false, false, false}));
}

// 40000 is above 32767, the largest 16-bit signed value. LogToFile stands before it and stays
// applied; the items after it are lost, and the receiver does not even get its loopback default.
TEST_F(ApplicationLogSettingsTest, anAutoCleanDaysBeyond16BitsEndsTheParseThere) {
    settings->SetLoggingFromString(QStringLiteral(
        "LogToFile=True,AutoCleanDays=40000,LogToPort=True,LogToSysLog=True,SysLogUDPIP=10.1.1.1"));
    EXPECT_EQ(outputs(), (Outputs{true, false, false}));
    EXPECT_FALSE(menus.mnuLogToUDPSysLog.isChecked());
    EXPECT_TRUE(settings->SysLogDestIP.isEmpty());
    EXPECT_EQ(logger->AutoCleanDays, 30);
}

TEST_F(ApplicationLogSettingsTest, syslogOnWithoutAReceiverSendsToTheLoopbackAddress) {
    settings->SetLoggingFromString(QStringLiteral("LogToSysLog=True"));
    EXPECT_TRUE(menus.mnuLogToUDPSysLog.isChecked());
    logger->QuickLog_SendToDll(QStringLiteral("hello"));
    const auto datagrams = receiver.waitForDatagrams(1);
    ASSERT_EQ(datagrams.size(), 1u);
    // Compares the end alone, because other text may precede the message in a datagram.
    EXPECT_TRUE(datagrams[0].endsWith("Send To Dll - hello"));
}

TEST_F(ApplicationLogSettingsTest, theStoredStringIsReadUnderTheRootThatConfigLocationNames) {
    TemporaryRegistryDir registry;
    const std::string key = "SOFTWARE\\Orvane Systems\\Scora\\";
    // The two roots hold different strings, so the output that goes on tells which one was read:
    // file for the current user, port for the local machine.
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, key, "ApplicationLogging", REG_SZ, "LogToFile=True"),
              ERROR_SUCCESS);
    ASSERT_EQ(setValue(HKEY_LOCAL_MACHINE, key, "ApplicationLogging", REG_SZ, "LogToPort=True"),
              ERROR_SUCCESS);
    settings->CheckLogging();
    EXPECT_EQ(outputs(), (Outputs{true, false, false}));

    // Switches the file output off again, so that the second check sees nothing left over from the
    // first read.
    settings->SetLoggingFromString(QStringLiteral("LogToFile=False"));
    ASSERT_EQ(setDword(HKEY_LOCAL_MACHINE, key, "ConfigLocation", 1), ERROR_SUCCESS);
    settings->CheckLogging();
    EXPECT_EQ(outputs(), (Outputs{false, true, false}));
}

TEST_F(ApplicationLogSettingsTest, theFileAndPortItemsToggleTheirOutputs) {
    settings->mnuLogToFile_Click();
    settings->mnuLogToPort_Click();
    EXPECT_EQ(outputs(), (Outputs{true, true, false}));
    EXPECT_EQ(checks(), (Outputs{true, true, false}));
    settings->mnuLogToFile_Click();
    settings->mnuLogToPort_Click();
    EXPECT_EQ(outputs(), (Outputs{false, false, false}));
    EXPECT_EQ(checks(), (Outputs{false, false, false}));
}

TEST_F(ApplicationLogSettingsTest,
       theSysLogItemAsksForTheReceiverWithoutBlockingAndConnectSwitchesItOn) {
    // The click must return with the dialog still open, as the rest of the test fills it in from
    // the same thread. The menu item stays unchecked until Connect is pressed.
    settings->mnuLogToUDPSysLog_Click();
    frmSysLogIP& dialog = settings->sysLogIPDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.caption(), QStringLiteral("Form1"));
    EXPECT_TRUE(dialog.txtIPAddress.text().isEmpty()) << "no receiver known yet";
    EXPECT_FALSE(menus.mnuLogToUDPSysLog.isChecked());

    dialog.txtIPAddress.setText(QStringLiteral(" 127.0.0.1 "));
    // Setting the button's value stands for a click: it runs the connect step, which trims the
    // address, switches syslog on and unloads the dialog.
    dialog.butConnect.setValue(true);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(settings->SysLogDestIP, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(menus.mnuLogToUDPSysLog.isChecked());
    EXPECT_TRUE(logger->SysLogUDP());
    logger->QuickLog_SendToDll(QStringLiteral("via the dialog"));
    EXPECT_EQ(receiver.waitForDatagrams(1).size(), 1u);

    // Off from the menu; the next click shows the last receiver.
    settings->mnuLogToUDPSysLog_Click();
    EXPECT_FALSE(menus.mnuLogToUDPSysLog.isChecked());
    EXPECT_FALSE(logger->SysLogUDP());
    settings->mnuLogToUDPSysLog_Click();
    EXPECT_EQ(dialog.txtIPAddress.text(), QStringLiteral("127.0.0.1"));
    // Cancel must leave syslog off, although the box already held a usable address.
    dialog.butCancel.setValue(true);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_FALSE(menus.mnuLogToUDPSysLog.isChecked());
    EXPECT_FALSE(logger->SysLogUDP());
}

TEST_F(ApplicationLogSettingsTest, theReceiverDialogHoldsItsButtonsWholeInItsClientArea) {
    settings->mnuLogToUDPSysLog_Click();
    frmSysLogIP& dialog = settings->sysLogIPDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_DOUBLE_EQ(dialog.scaleWidth(), 3885);
    EXPECT_DOUBLE_EQ(dialog.scaleHeight(), 2340);
    const QRect client = dialog.clientWidget()->rect();
    for (forms::CommandButton* button : {&dialog.butConnect, &dialog.butCancel}) {
        const QRect place = button->widget()->geometry();
        // contains holds only when the whole button rectangle lies inside the client area, so a
        // button cut off at an edge fails.
        EXPECT_TRUE(client.contains(place))
            << button->name().toStdString() << " reaches " << place.bottom() << " in a client area "
            << client.height() << " high";
    }
    dialog.butCancel.setValue(true);
}

TEST_F(ApplicationLogSettingsTest,
       connectWithAnEmptyBoxTakesTheLoopbackAndWithBlanksAnEmptyReceiver) {
    const struct {
        const char* box;
        const char* receiver;
    } cases[] = {{"", "127.0.0.1"}, {"   ", ""}};
    for (const auto& c : cases) {
        // The menu item is a toggle. With syslog still on from the first case, the click would
        // switch it off instead of asking for a receiver.
        settings->StopUDPSysLog();
        settings->mnuLogToUDPSysLog_Click();
        settings->sysLogIPDialog().txtIPAddress.setText(QString::fromLatin1(c.box));
        settings->sysLogIPDialog().butConnect.setValue(true);
        EXPECT_EQ(settings->SysLogDestIP, QString::fromLatin1(c.receiver));
        EXPECT_TRUE(logger->SysLogUDP());
    }
    EXPECT_EQ(
        settings->GetLoggingString(),
        QStringLiteral("LogToFile=False,LogToPort=False,LogToSysLog=True,SysLogUDPIP=127.0.0.1,"
                       "AutoCleanDays=30"));
}

} // namespace
