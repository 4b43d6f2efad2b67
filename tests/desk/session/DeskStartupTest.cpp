// The desk's start and end, as a screener sees them: what the load step reads,
// opens and logs, the look it leaves, and what the unload step saves, asks,
// says to the other desks, logs and ends with.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/DeskStartup.h"
#include "desk/session/LoginForm.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/DeskState.h"

#include "platform/forms/Color.h"
#include "platform/forms/Program.h"
#include "platform/forms/SessionEnd.h"

#include <QFile>
#include <QTimer>

#include <csignal>
#include <ostream>

namespace {

using desk_testing::AttachAs;

// Common ground for the cases below. A case first stores the settings it needs, because the load
// step reads them, then calls loadDesk() and, where the end matters, closeDesk(). What the desk
// wrote is afterwards read back from the store, the log and the list of boxes shown.
class DeskStartupTest : public desk_testing::DeskTest {
protected:
    // Whether a text from the show that contains `part` reaches the other desk.
    static bool receivesText(hubsim::test::DeskClient& other, const std::string& part) {
        // The five seconds apply to each call of next(), not to the whole search, so other traffic
        // can stretch the wait. Messages that do not match are consumed on the way and are gone
        // for a later call.
        while (const auto message = other.next(std::chrono::seconds(5))) {
            const std::string text = hubsim::test::summary(*message);
            // rfind with position 0 can only match at the very start, so this is a "starts with"
            // test. A summary with "21 " further along does not count.
            if (text.rfind("21 ", 0) == 0 && text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
};

// With no server stored the load has nothing to connect to, so a freshly loaded, unconnected desk
// can be checked in full. The log setting has to be stored before loadDesk(), or the opening of
// the control would not be in the file.
TEST_F(DeskStartupTest, withoutAStoredServerTheDeskOpensTheControlAndShowsTheDisconnectedLook) {
    storeLogToFile();
    loadDesk();
    frmScora& w = desk();
    const SessionState& session = w.state.session;

    // The whole list is compared, so any further call to the control during the load, such as an
    // attempt to connect, fails the test.
    EXPECT_EQ(logMessages(), QStringList{QStringLiteral("Send To Dll - OpenControl")});
    EXPECT_EQ(w.caption(), QStringLiteral("Callwright 3.5  -  Not Connected To A Server"));
    EXPECT_EQ(session.SettingsRoot, HKEY_CURRENT_USER);
    EXPECT_TRUE(w.mnuPerWindowsUser.isChecked());
    EXPECT_FALSE(w.mnuPerMachine.isChecked());
    // The number differs from run to run, so only its range can be checked; both ends, 0 and 1000,
    // are allowed.
    EXPECT_GE(session.DeskId, 0);
    EXPECT_LE(session.DeskId, 1000);
    EXPECT_EQ(session.strAppFolder, workingFolder() + QLatin1Char('/'));
    EXPECT_FALSE(w.DataGrid.isEnabled());
    EXPECT_FALSE(w.LineButtonCol1[0].isEnabled());
    EXPECT_FALSE(w.RecordButton.isEnabled());
    EXPECT_FALSE(w.mnuConnectShow.isEnabled());
    EXPECT_FALSE(w.mnuFullscreen.isEnabled());
    EXPECT_FALSE(w.HeartBeatTimer.isEnabled());
    // The interval is already set while the timer stands still, so whatever starts the heartbeat
    // later only has to enable it.
    EXPECT_EQ(w.HeartBeatTimer.interval(), 3000);
    EXPECT_EQ(w.DataGrid.colKey(2), QStringLiteral("CommentsField"));
    EXPECT_TRUE(w.DataGrid.cell(forms::CellProperty::FontBold, 0, 3).toBool());
    // Centred on the 1024 x 768 screen at 800 x 600 pixels.
    EXPECT_DOUBLE_EQ(w.width(), 12000);
    // Positions are in units of 15 to the pixel: 800 pixels give 12000 and 1024 pixels give 15360.
    // Half of the remaining 3360 leaves a left edge of 1680.
    EXPECT_DOUBLE_EQ(w.left(), (15360 - 12000) / 2);
}

TEST_F(DeskStartupTest, theHeartbeatSettingsFallBackToTheirDefaults) {
    // In this order: each case overwrites the values of the one before.
    const struct {
        // An empty optional means the value is not written at all, which is different from writing
        // 0. Only the first row can test missing values, since closeDesk() leaves the stored
        // numbers in place for the rows after it.
        std::optional<std::int32_t> enabled, retries, interval;
        // The stored number has the opposite sense of the flag: 0 and -1 leave the heartbeat on,
        // and 1 turns it off. Retries and interval fall back to 3 and 3000 when they are zero or
        // negative, so -5 gives the same result as nothing stored.
        bool expectEnabled;
        std::int32_t expectRetries, expectInterval;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, true, 3, 3000},
        {0, 0, 0, true, 3, 3000},
        {-1, -5, -5, true, 3, 3000},
        {1, 7, 12000, false, 7, 12000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectInterval);
        if (c.enabled)
            storeNumber(QStringLiteral("HeartBeatEnabled"), *c.enabled);
        if (c.retries)
            storeNumber(QStringLiteral("HeartBeatRetryCount"), *c.retries);
        if (c.interval)
            storeNumber(QStringLiteral("HeartBeatInterval"), *c.interval);
        // The settings are read while the desk loads, so each row needs a load of its own after
        // its values are stored.
        loadDesk();
        EXPECT_EQ(desk().state.session.HeartbeatEnabled, c.expectEnabled);
        EXPECT_EQ(desk().state.session.HeartbeatRetries, c.expectRetries);
        EXPECT_EQ(desk().state.session.HeartbeatIntervalMs, c.expectInterval);
        EXPECT_EQ(desk().HeartBeatTimer.interval(), c.expectInterval);
        closeDesk();
    }
}

TEST_F(DeskStartupTest, aMachineConfigurationTakesTheSettingsFromTheMachinesHive) {
    // The choice of hive is itself kept in the machine's hive, whichever hive holds the other
    // settings. A 1 there selects the machine; without the value the desk uses the current user's
    // hive.
    RegSaveDword(HKEY_LOCAL_MACHINE, SettingsStore, QStringLiteral("ConfigLocation"), 1);
    loadDesk();
    EXPECT_EQ(desk().state.session.SettingsRoot, HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(desk().mnuPerMachine.isChecked());
    EXPECT_FALSE(desk().mnuPerWindowsUser.isChecked());
}

TEST_F(DeskStartupTest, theMenuCommandsMoveTheRootAndTheLoadStepReadsItAgain) {
    loadDesk();
    desk().state.lineBoard.LineStates[3] = LineState::OnAir;
    desk().mnuPerMachine.choose();
    EXPECT_EQ(desk().state.session.SettingsRoot, HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(desk().mnuPerMachine.isChecked());

    // This desk joined no show, so its end does not save the root just chosen. The next load finds
    // no "ConfigLocation" and goes back to the current user.
    closeDesk();
    loadDesk();
    // The per-line tables live as long as the program; the root comes from the
    // machine's "ConfigLocation", which only the save at the end writes.
    EXPECT_EQ(desk().state.lineBoard.LineStates[3], LineState::OnAir);
    EXPECT_EQ(desk().state.session.SettingsRoot, HKEY_CURRENT_USER);
    EXPECT_TRUE(desk().mnuPerWindowsUser.isChecked());
}

TEST_F(DeskStartupTest, aControlThatCannotBeMadeEndsTheLoadWithTheRunTimesError) {
    // A machine on which the control was never registered.
    QFile::remove(qEnvironmentVariable("CALLWRIGHT_REGISTRY_DIR") + QStringLiteral("/machine.reg"));
    // The form is run directly, since the load is expected to fail. The error ends up in
    // unhandledErrors() and the run still returns 0, so the return value alone would not reveal
    // the failure.
    EXPECT_EQ(forms::runStartupForm(desk()), 0);
    ASSERT_EQ(unhandledErrors().size(), 1u);
    EXPECT_EQ(unhandledErrors()[0].number(), 429);
    // The error was expected and has been checked, so it is taken out of the list and does not
    // linger there as an unexpected one.
    unhandledErrors().clear();
}

// The end has two halves: saving, which depends on a joined show, and letting go of the control,
// which does not. That is why Disconnect and CloseControl are logged here although no connection
// was ever made.
TEST_F(DeskStartupTest, closingADeskThatNeverJoinedSavesAndAsksNothingAndStillClosesTheControl) {
    storeLogToFile();
    loadDesk();
    closeDesk();

    EXPECT_EQ(endedWithCode(), 0);
    EXPECT_TRUE(dialogs().messageBoxes().empty());
    EXPECT_EQ(storedText(QStringLiteral("Server")), QStringLiteral("<missing>"));
    EXPECT_FALSE(storedNumber(QStringLiteral("Flip Controls")));
    // Its last lines are on disk although the program ends without destructors.
    EXPECT_EQ(logMessages(), (QStringList{QStringLiteral("Send To Dll - OpenControl"),
                                          QStringLiteral("Send To Dll - Disconnect"),
                                          QStringLiteral("Send To Dll - CloseControl")}));
}

TEST_F(DeskStartupTest, closingAJoinedDeskSavesTheLayoutAsksAndSaysGoodbyeToTheShow) {
    startServer();
    storeLogToFile();
    loadDesk();
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Station,
                   QStringLiteral("Desk A"));
    // The second desk has to be in the show before the first one closes, or there would be nobody
    // to receive the goodbye.
    auto other = secondDesk("HOST1", "Morning Talk", "bob smith", "bpw");
    // The question comes up inside closeDesk(), which cannot go on without an answer, so the
    // answer is prepared beforehand.
    dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, QStringLiteral("Do you want to save current settings?"));
        EXPECT_EQ(box.title, QStringLiteral("Save Settings"));
        EXPECT_EQ(box.buttons, forms::MsgBoxButtons::YesNo);
        return forms::MsgBoxResult::Yes;
    });
    closeDesk();

    EXPECT_EQ(endedWithCode(), 0);
    // The literal is cut into pieces because a hex escape takes in every hex digit that follows
    // it. Written in one piece, "\x02" would swallow the 0 after it, and "\x03" the B of "Bye".
    EXPECT_TRUE(receivesText(*other, "alice\x02"
                                     "0\x02"
                                     "0\x03"
                                     "Bye. I am leaving the Show."));
    EXPECT_EQ(storedText(QStringLiteral("Server")), serverAddress());
    EXPECT_EQ(storedText(QStringLiteral("Host")), QStringLiteral("HOST1"));
    EXPECT_EQ(storedText(QStringLiteral("Show")), QStringLiteral("Morning Talk"));
    EXPECT_EQ(storedText(QStringLiteral("Director")), QStringLiteral("Desk A"));
    EXPECT_EQ(storedText(QStringLiteral("User Name")), QStringLiteral("alice"));
    EXPECT_EQ(storedText(QStringLiteral("Password")), QStringLiteral("apw"));
    EXPECT_EQ(storedNumber(QStringLiteral("Log Enabled")), 0);
    EXPECT_EQ(storedNumber(QStringLiteral("Line Color Enable")), 0);
    EXPECT_EQ(storedText(QStringLiteral("Logo Path")), QStringLiteral("<missing>"));
    // The 9 is what the call returns when the value is missing, so a result of 0 proves that the
    // end really stored a 0, the choice of the current user's hive.
    EXPECT_EQ(RegGetDword(HKEY_LOCAL_MACHINE, SettingsStore, QStringLiteral("ConfigLocation"), 9),
              0);
    EXPECT_EQ(storedNumber(QStringLiteral("Flip Controls")), 0);
    EXPECT_TRUE(storedText(QStringLiteral("ApplicationLogging"))
                    .startsWith(QStringLiteral("LogToFile=True,")));
    const QStringList log = logMessages();
    // Guards the indexes below, which count back from the end and would be negative in a shorter
    // log. The order of the three lines matters: the goodbye travels over the link, so it has to
    // be posted before Disconnect, and the control is closed last.
    ASSERT_GE(log.size(), 3);
    EXPECT_TRUE(log[log.size() - 3].startsWith(
        QStringLiteral("Send To Dll - PostText - Session=0,TextType=Message,Line=0,Text=alice")));
    EXPECT_TRUE(log[log.size() - 3].contains(QStringLiteral("Bye. I am leaving the Show.")));
    EXPECT_EQ(log[log.size() - 2], QStringLiteral("Send To Dll - Disconnect"));
    EXPECT_EQ(log[log.size() - 1], QStringLiteral("Send To Dll - CloseControl"));
}

TEST_F(DeskStartupTest, answeringNoKeepsTheStoredSessionButTheLayoutIsSavedAnyway) {
    startServer();
    // Only the show is stored beforehand, so a session saved against the answer would betray
    // itself twice: "Old Show" would be replaced, and a server would appear where there was none.
    storeText(QStringLiteral("Show"), QStringLiteral("Old Show"));
    loadDesk();
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Talent);
    dialogs().answerMessageBox(forms::MsgBoxResult::No);
    closeDesk();
    EXPECT_EQ(storedText(QStringLiteral("Show")), QStringLiteral("Old Show"));
    EXPECT_EQ(storedText(QStringLiteral("Server")), QStringLiteral("<missing>"));
    // The layout does not depend on the answer, only on a show having been joined: the same value
    // stays missing after a desk that never joined.
    EXPECT_EQ(storedNumber(QStringLiteral("Flip Controls")), 0);
    EXPECT_EQ(endedWithCode(), 0);
}

// The first three flags prepare the store and the desk, and `asked` is the expected outcome.
// `name` becomes part of the test's name, so it may hold only letters, digits and underscores.
struct SaveQuestionCase {
    const char* name;
    bool reminderOff;
    bool storeTheSession;
    bool logEnabledStoredAsOne;
    bool asked;
};

class SaveQuestionTest : public DeskStartupTest,
                         public ::testing::WithParamInterface<SaveQuestionCase> {};

TEST_P(SaveQuestionTest, comesOnlyForAChangeAndNeverWithTheReminderSwitchedOff) {
    const SaveQuestionCase& c = GetParam();
    startServer();
    // Another setting with the opposite sense: storing 1 switches the reminder off. It is stored
    // ahead of loadDesk() so that it is in place whenever the desk reads it.
    if (c.reminderOff)
        storeNumber(QStringLiteral("SaveReminderEnable"), 1);
    loadDesk();
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Passive);
    desk().state.callerData.LogEnabled = c.logEnabledStoredAsOne;
    if (c.storeTheSession) {
        // Saving what the desk holds at this moment makes store and desk agree, so the end finds
        // no change. Writing 1 over "Log Enabled" afterwards breaks that agreement again, even
        // though logging is on in the desk, and the question is expected.
        SaveSessionSettings(desk().desk());
        if (c.logEnabledStoredAsOne)
            storeNumber(QStringLiteral("Log Enabled"), 1);
    }
    if (c.asked)
        dialogs().answerMessageBox(forms::MsgBoxResult::No);
    closeDesk();
    EXPECT_EQ(dialogs().messageBoxes().size(), c.asked ? 1u : 0u);
    // No row ever answers Yes, so the end itself must not store the session. "Passive Mode" can
    // only come from the test's own save above, and without that save the value stays missing,
    // also when no question is asked.
    EXPECT_EQ(storedText(QStringLiteral("Director")),
              c.storeTheSession ? QStringLiteral("Passive Mode") : QStringLiteral("<missing>"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveQuestionTest,
    ::testing::Values(SaveQuestionCase{"changedSession", false, false, false, true},
                      SaveQuestionCase{"reminderSwitchedOff", true, false, false, false},
                      SaveQuestionCase{"nothingChanged", false, true, false, false},
                      SaveQuestionCase{"logEnabledStoredAsOneByHand", false, true, true, true}),
    [](const ::testing::TestParamInfo<SaveQuestionCase>& info) { return info.param.name; });

TEST_F(DeskStartupTest, aLinkThatIsDownAtTheEndStillLetsTheDeskCloseItsControlAndLog) {
    startServer();
    storeLogToFile();
    loadDesk();
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Talent);
    // Whichever of the link's threads meets the closed socket first reports it.
    dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
        EXPECT_TRUE(box.prompt == QStringLiteral("Socket read failed : 98002") ||
                    box.prompt == QStringLiteral("Socket write failed : 98003"))
            << box.prompt.toStdString();
        return forms::MsgBoxResult::Ok;
    });
    serverCommand("kill all");
    // The failure has to be handled before the desk closes. Otherwise the end might still find the
    // link up, and the answer meant for the save question could meet the socket's box.
    ASSERT_TRUE(pumpUntil([&] { return desk().state.session.LinkFailureCount > 0; }));
    dialogs().answerMessageBox(forms::MsgBoxResult::No);
    closeDesk();
    EXPECT_EQ(endedWithCode(), 0);
    const QStringList log = logMessages();
    ASSERT_GE(log.size(), 2);
    // Only the last line is fixed. What the end still manages to log before it depends on the
    // broken link and is left open.
    EXPECT_EQ(log.back(), QStringLiteral("Send To Dll - CloseControl"));
}

TEST_F(DeskStartupTest, aServerFallingSilentWhileTheEndAsksToSaveDoesNotStopTheEnd) {
    startServer();
    loadDesk();
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Station,
                   QStringLiteral("Desk A"));
    desk().state.session.HeartbeatCounter = 0;
    desk().HeartBeatTimer.setEnabled(true);
    serverCommand("freeze on");
    // The screener takes the heartbeat's whole patience to answer; a second
    // box over this one would hold the end until someone clicks it too.
    dialogs().answerMessageBox([&](const forms::MsgBoxRequest&) {
        // With three retries a silent server is reported at the fourth tick. Six ticks of 3000 ms,
        // 18 seconds on the desk's clock, go well past that while the question is still open.
        for (int tick = 0; tick < 6; ++tick)
            clock().advance(std::chrono::milliseconds(desk().HeartBeatTimer.interval()));
        return forms::MsgBoxResult::No;
    });
    closeDesk();
    serverCommand("freeze off");

    EXPECT_EQ(endedWithCode(), 0);
    // Exactly one box: the link-down report must not have joined the save question.
    ASSERT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_EQ(dialogs().messageBoxes()[0].prompt,
              QStringLiteral("Do you want to save current settings?"));
}

// What follows a lost link before the screener closes the desk.
enum class AfterTheLoss {
    Nothing,
    // Choose Server with a password the server refuses.
    FailedLogin,
    // The heartbeat's road back, its link lost while it waits for the show.
    FailedRoadBack,
};

struct LostLinkCase {
    const char* name;
    AfterTheLoss after;
};

// GoogleTest finds this function by its name and argument type and uses it to print the parameter.
// Without it, the raw bytes of the struct would be shown.
void PrintTo(const LostLinkCase& c, std::ostream* out) {
    *out << c.name;
}

class LostLinkEndTest : public DeskStartupTest, public ::testing::WithParamInterface<LostLinkCase> {
protected:
    // Moves the desk's clock on by exactly one heartbeat. The interval is read each time, so the
    // step follows a changed setting.
    void tick() { clock().advance(std::chrono::milliseconds(desk().HeartBeatTimer.interval())); }

    void freezeUntilTheLinkIsDown() {
        serverCommand("freeze on");
        dialogs().answerMessageBox(forms::MsgBoxResult::Ok); // "Link to server is down!"
        // The default of three retries needs four ticks to give up. The stopped timer is the sign
        // that the link was reported down, and the loop ends with it rather than ticking on.
        for (int t = 0; t < 4 && desk().HeartBeatTimer.isEnabled(); ++t)
            tick();
        ASSERT_FALSE(desk().HeartBeatTimer.isEnabled());
        serverCommand("freeze off");
    }

    void failTheLogin() {
        // Choosing the menu opens a modal form that holds choose() until it is closed, so the
        // filling-in is prepared first. The password "wrong" differs from alice's "apw", and
        // setting the button's value presses it.
        dialogs().answerModal([this](forms::Form&) {
            LoginForm& form = desk().sessionDialogs().loginForm;
            form.txtServer.setText(serverAddress());
            form.txtUser.setText(QStringLiteral("alice"));
            form.txtPassword.setText(QStringLiteral("wrong"));
            form.cmdConnect.setValue(true);
        });
        // "A connection to the server could not be established!"
        dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
        desk().mnuLogin.choose();
        ASSERT_FALSE(desk().sessionDialogs().loginForm.isLoaded());
    }

    // The host goes; the road back waits for its show, and loses its link there.
    void failTheRoadBack() {
        SessionState& session = desk().state.session;
        serverCommand("host-down HOST1");
        QTimer cut;
        cut.setInterval(5);
        QObject::connect(&cut, &QTimer::timeout, &cut, [&] {
            // The road back runs inside a tick, where the test cannot step in, so this timer
            // watches from the event loop. Both conditions are needed: the desk must be waiting
            // for the show, and no list of shows may still be on its way.
            if (!desk().WaitForShowTimer.isEnabled() || !session.ShowsListed)
                return;
            // Stopped before the command, so that the links are cut once and no second shot
            // follows while the command is being carried out.
            cut.stop();
            serverCommand("kill all");
        });
        cut.start();
        // Whichever of the link's threads meets the closed socket first reports it.
        dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
        // The counter is compared with its value from before, so only a loss during the road back
        // counts.
        const std::uint32_t failures = session.LinkFailureCount;
        tick();
        ASSERT_TRUE(pumpUntil([&] { return session.HostProbeDone; }));
        // The first tick sent the probe that finds the host gone. With three retries the road back
        // starts by the third tick after it, and the loop stops as soon as the link has failed.
        for (int t = 0; t < 3 && session.LinkFailureCount == failures; ++t)
            tick();
        ASSERT_NE(session.LinkFailureCount, failures);
        ASSERT_FALSE(desk().WaitForShowTimer.isEnabled());
        ASSERT_EQ(desk().caption(), QStringLiteral("Callwright 3.5  -  Not Connected To A Server"));
    }
};

TEST_P(LostLinkEndTest, theEndSavesTheStationThatWasLastAttached) {
    startServer();
    loadDesk();
    // Booth is the second station listed: the first is Desk A.
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Station,
                   QStringLiteral("Booth"));
    SessionState& session = desk().state.session;
    session.HeartbeatCounter = 0;
    desk().HeartBeatTimer.setEnabled(true);
    switch (GetParam().after) {
    case AfterTheLoss::Nothing:
        freezeUntilTheLinkIsDown();
        break;
    case AfterTheLoss::FailedLogin:
        freezeUntilTheLinkIsDown();
        failTheLogin();
        break;
    case AfterTheLoss::FailedRoadBack:
        failTheRoadBack();
        break;
    }
    // A lost link does not undo the join. The end relies on this: without it, the desk would count
    // as one that never joined and would save nothing.
    ASSERT_TRUE(session.ShowJoined);

    dialogs().answerMessageBox(forms::MsgBoxResult::Yes); // "Do you want to save current settings?"
    closeDesk();
    EXPECT_EQ(endedWithCode(), 0);
    // Neither the loss nor the failed attempts after it may clear the station or move it to the
    // first in the list, which would be saved as "Desk A".
    EXPECT_EQ(storedText(QStringLiteral("Director")), QStringLiteral("Booth"));
    EXPECT_EQ(storedText(QStringLiteral("Show")), QStringLiteral("Morning Talk"));
    EXPECT_EQ(storedText(QStringLiteral("Host")), QStringLiteral("HOST1"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LostLinkEndTest,
    ::testing::Values(LostLinkCase{"thenNothing", AfterTheLoss::Nothing},
                      LostLinkCase{"thenAFailedLogin", AfterTheLoss::FailedLogin},
                      LostLinkCase{"thenAFailedRoadBack", AfterTheLoss::FailedRoadBack}),
    [](const ::testing::TestParamInfo<LostLinkCase>& info) {
        return std::string(info.param.name);
    });

// A logout or shut-down (SIGTERM) ends the desk with nobody to answer. Here the
// remembered station was busy, so the desk is passive: the store keeps the
// station, and the rest of the session, as the user left them.
TEST_F(DeskStartupTest, anEndThatNobodyAnswersKeepsTheStoredSessionAndSavesTheLayout) {
    startServer();
    // Stored before the load, since the load step itself goes back to the remembered show. The
    // refusal and the answer to its box have to be ready for the same reason.
    storeRememberedSession(QStringLiteral("Morning Talk"), QStringLiteral("HOST1"), QStringLiteral("Booth"));
    storeNumber(QStringLiteral("Log Enabled"), 1);
    serverCommand("refuse AttachToDirector 7002 \"Director is not free\"");
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok); // the refusal's box
    loadDesk();
    SessionState& session = desk().state.session;
    ASSERT_TRUE(pumpUntil([&] { return !session.PassiveFallbackPending && session.PassiveMode; }));
    // A condition for the rest: the passive desk differs from the stored "Booth", so an ordinary
    // close would ask. Were nothing changed, the missing question would prove nothing.
    ASSERT_TRUE(SessionSettingsChanged(desk().desk()));

    {
        // The watch is needed only around the signal, hence the block. The desk is not closed by
        // raise() itself but from the event loop, so the test pumps until the form is unloaded.
        const forms::SessionEndWatch watch;
        std::raise(SIGTERM);
        ASSERT_TRUE(pumpUntil([&] { return !desk().isLoaded(); }));
    }
    EXPECT_EQ(endedWithCode(), 0);
    EXPECT_EQ(dialogs().messageBoxes().size(), 1u) << "a box shown at the end";
    EXPECT_EQ(storedText(QStringLiteral("Director")), QStringLiteral("Booth"));
    EXPECT_EQ(storedNumber(QStringLiteral("Log Enabled")), 1);
    EXPECT_EQ(storedText(QStringLiteral("Password")), QStringLiteral("apw"));
    // Here the 9 comes back because the value is missing: the choice of hive belongs to what is
    // saved on a Yes, and nobody gave one.
    EXPECT_EQ(RegGetDword(HKEY_LOCAL_MACHINE, SettingsStore, QStringLiteral("ConfigLocation"), 9),
              9);
    // What the end saves without a question is saved.
    EXPECT_EQ(storedNumber(QStringLiteral("Flip Controls")), 0);
    EXPECT_NE(storedText(QStringLiteral("Position")), QStringLiteral("<missing>"));
}

} // namespace
