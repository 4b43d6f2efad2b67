// The server login and the small windows around the waits for a show, on a
// whole desk against hubsim: Choose Server with its Connect, refusal and
// Cancel, the connecting notice, the show-password prompt, the waiting notice
// and the relisting timer.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/SessionDialogs.h"
#include "desk/state/DeskState.h"

#include "platform/forms/Control.h"
#include "platform/forms/Screen.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

using desk_testing::AttachAs;
using namespace std::chrono_literals;

enum class SavePassword { Cleared, Checked };
enum class Submit { Click, EnterKey };

// The texts are typed exactly as given, blanks included. An initialiser with three values leaves
// save at Cleared, so the password box stays unticked unless a test asks otherwise.
struct LoginInput {
    QString server;
    QString user;
    QString password;
    SavePassword save = SavePassword::Cleared;
};

// A test starts from a loaded desk with hubsim running but nobody logged in. Most tests drive the
// real menu and dialog through chooseServer(), then compare three views of the result: the desk's
// session state, the commands in its log and the sessions hubsim reports.
class LoginDialogsTest : public desk_testing::DeskTest {
protected:
    // The order matters: the log is set up before loadDesk() so that it also holds what loading
    // sends. The relisting timer test relies on this when it expects OpenControl as the one
    // command in the log.
    void SetUp() override {
        DeskTest::SetUp();
        startServer();
        storeLogToFile();
        loadDesk();
    }

    SessionState& session() { return desk().state.session; }
    SessionDialogs& sessionDialogs() { return desk().sessionDialogs(); }

    // Server > Choose Server, typed and submitted as a user would.
    void chooseServer(const LoginInput& input, Submit submit = Submit::Click) {
        // The answer has to be in place before the menu is chosen, because the modal dialog holds
        // up choose() until it is closed. The handler runs while the dialog is open and reaches
        // the typed controls through sessionDialogs(), since it is handed a plain Form.
        dialogs().answerModal([this, input, submit](forms::Form& shown) {
            EXPECT_EQ(shown.name(), QStringLiteral("LoginForm"));
            LoginForm& form = sessionDialogs().loginForm;
            form.txtServer.setText(input.server);
            form.txtUser.setText(input.user);
            form.txtPassword.setText(input.password);
            // The box is set both ways, not just ticked, since a reopened dialog comes up ticked
            // when a password was kept earlier.
            form.chckSavePass.setValue(input.save == SavePassword::Checked ? 1 : 0);
            if (submit == Submit::EnterKey)
                QTest::keyClick(form.txtPassword.widget(), Qt::Key_Return);
            else
                form.cmdConnect.setValue(true);
        });
        // This returns after the dialog has closed and the login has succeeded or failed, so
        // callers can check the session at once. The list of shows is not there yet;
        // showListArrived() waits for it.
        desk().mnuLogin.choose();
    }

    // alice's login with blanks around every field.
    LoginInput paddedLogin(SavePassword save = SavePassword::Cleared) {
        // The blanks differ in number and side from field to field, so a field that is left
        // untrimmed shows up in the comparison with the plain address, alice or apw.
        return {QStringLiteral("  ") + serverAddress() + QStringLiteral(" "),
                QStringLiteral(" alice  "), QStringLiteral(" apw "), save};
    }

    // The commands the desk logged for the link control since the count given.
    QStringList sentSince(qsizetype before) {
        // Only link commands are collected, so other log messages do not shift the count. The
        // prefix "Send To Dll - " is 14 characters long, and mid(14) leaves just the command, such
        // as EnumerateShows.
        QStringList sent;
        for (const QString& message : logMessages()) {
            if (message.startsWith(QStringLiteral("Send To Dll - ")))
                sent << message.mid(14);
        }
        // Skips the commands that were there before. With OpenControl, Connect and EnumerateShows
        // collected and a count of 1, the last two remain; a count equal to the size gives an
        // empty list.
        return sent.mid(before);
    }
    // Take this count just before the action under test and hand it to sentSince() afterwards. It
    // counts commands, not log messages, so it must not be used as an index into logMessages().
    qsizetype sentCount() { return sentSince(0).size(); }

    // The expected line carries the mask in place of the password, so each comparison with it also
    // checks that the log hides what was typed. The user is the trimmed name.
    QString connectLine(const QString& user) {
        return QStringLiteral("Connect - Host=") + serverAddress() + QStringLiteral(",User=") +
               user + QStringLiteral(",Password=****");
    }

    // hubsim's sessions, one row each ("s1 127.0.0.1:... user=alice show=- ...").
    std::vector<std::string> serverSessions() { return control().command("sessions").lines; }
    // The number of rows must match as well as their order, so a leftover session makes this fail
    // even when the expected one is present. Each part needs to occur somewhere in its row. The
    // server is asked once, without waiting; wrap the call in pumpUntil() where a session ends
    // with some delay.
    bool serverSessionsAre(const std::vector<std::string>& parts) {
        const std::vector<std::string> rows = serverSessions();
        if (rows.size() != parts.size())
            return false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].find(parts[i]) == std::string::npos)
                return false;
        }
        return true;
    }

    // The flag is not reset here. A test that waits for a second list must clear ShowsListed
    // first, or the wait can end at once on the first list.
    bool showListArrived() {
        return pumpUntil([&] { return session().ShowsListed; });
    }

    // The look of a desk without a show: line, call and chat controls locked,
    // both lists empty.
    void expectDisconnectedLook() {
        frmScora& w = desk();
        EXPECT_FALSE(w.DataGrid.isEnabled());
        // The first button of the first column stands in for the line buttons here.
        EXPECT_FALSE(w.LineButtonCol1[0].isEnabled());
        EXPECT_FALSE(w.RecordButton.isEnabled());
        EXPECT_FALSE(w.MessageWindow.isEnabled());
        EXPECT_FALSE(w.UserText.isEnabled());
        EXPECT_FALSE(w.mnuDirector.isEnabled());
        EXPECT_FALSE(w.LineStateTimer.isEnabled());
        EXPECT_EQ(session().DirectorCount, 0);
        // Entry 0 of the menu array remains when there are no directors, so emptiness shows as a
        // blank caption and not as a missing entry.
        EXPECT_TRUE(w.mnuDirectorNames[0].caption().isEmpty());
    }

    void expectEmptyShowMenu() {
        frmScora& w = desk();
        // An empty list still has entry 0, blank and unchecked, while entry 1 must be gone. The
        // existence of entry 0 therefore says nothing about whether there is a show; the two
        // counts do.
        EXPECT_TRUE(w.mnuShowNames[0].caption().isEmpty());
        EXPECT_FALSE(w.mnuShowNames[0].isChecked());
        EXPECT_FALSE(w.mnuShowNames.exists(1));
        EXPECT_EQ(session().ShowCount, 0);
        EXPECT_EQ(session().ShowMenuCount, 0);
    }
};

TEST_F(LoginDialogsTest, chooseServerLogsInWithTheTrimmedFieldsAndNeverLogsThePassword) {
    // Loading the desk has already sent OpenControl, and this count keeps it out of the comparison
    // below.
    const qsizetype before = sentCount();
    chooseServer(paddedLogin());
    frmScora& w = desk();

    EXPECT_FALSE(sessionDialogs().loginForm.isLoaded());
    EXPECT_EQ(session().ServerAddress, serverAddress());
    EXPECT_EQ(session().UserName, QStringLiteral("alice"));
    EXPECT_FALSE(session().ServerLoginCancelled);
    // The whole list is compared, so an extra command, such as a Disconnect with no session to
    // end, fails the test as surely as a missing or misplaced one.
    EXPECT_EQ(sentSince(before), (QStringList{connectLine(QStringLiteral("alice")),
                                              QStringLiteral("EnumerateShows")}));
    EXPECT_EQ(w.caption(), QStringLiteral("Callwright 3.5  -  Not Attached To A Show"));
    EXPECT_EQ(w.UserText.text(), QStringLiteral("alice"));
    EXPECT_FALSE(session().ShowJoined);
    EXPECT_EQ(session().SelectedDirector, 0);
    EXPECT_TRUE(dialogs().messageBoxes().empty());
    // In hubsim's row show=- stands for a session that is logged in but attached to no show.
    EXPECT_TRUE(serverSessionsAre({"user=alice show=-"}));

    // The shows come once the dialog has closed and the desk handles events.
    EXPECT_FALSE(w.mnuShowNames[0].isEnabled());
    ASSERT_TRUE(showListArrived());
    EXPECT_EQ(w.mnuShowNames[0].caption(), QStringLiteral("Morning Talk : HOST1"));
    EXPECT_TRUE(w.mnuShowNames[0].isEnabled());
    // The whole log is searched, from the loading of the desk onwards. The trimmed text apw is
    // also found inside the padded one, so either form would be caught.
    for (const QString& message : logMessages())
        EXPECT_FALSE(message.contains(QStringLiteral("apw"))) << message.toStdString();
}

TEST_F(LoginDialogsTest, enterInThePasswordBoxConnects) {
    chooseServer(paddedLogin(), Submit::EnterKey);
    EXPECT_FALSE(sessionDialogs().loginForm.isLoaded());
    EXPECT_EQ(session().UserName, QStringLiteral("alice"));
    EXPECT_TRUE(showListArrived());
    EXPECT_TRUE(dialogs().messageBoxes().empty());
}

TEST_F(LoginDialogsTest, thePasswordOutlivesTheLoginOnlyWhenSavePasswordIsChecked) {
    const struct {
        SavePassword save;
        const char* kept;
        int boxOnReopening;
    } cases[] = {
        {SavePassword::Cleared, "", 0},
        {SavePassword::Checked, "apw", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxOnReopening);
        // Starts each pass without a password, so what is found afterwards can only come from the
        // login of that pass.
        session().UserPassword.clear();
        chooseServer(paddedLogin(c.save));
        EXPECT_EQ(session().UserPassword, QString::fromLatin1(c.kept));
        // On the second pass this also shows that the new login replaced the first one, since two
        // rows for alice would fail the count.
        EXPECT_TRUE(serverSessionsAre({"user=alice"}));

        // The next opening shows what is kept.
        dialogs().answerModal([&](forms::Form&) {
            LoginForm& form = sessionDialogs().loginForm;
            EXPECT_EQ(form.txtServer.text(), serverAddress());
            EXPECT_EQ(form.txtUser.text(), QStringLiteral("alice"));
            EXPECT_EQ(form.txtPassword.text(), QString::fromLatin1(c.kept));
            EXPECT_EQ(form.txtPassword.passwordChar(), QStringLiteral("*"));
            EXPECT_EQ(form.chckSavePass.value(), c.boxOnReopening);
            // Leaving by Cancel keeps this second opening from logging in again, so it merely
            // shows what the dialog was filled with.
            form.cmdCancel.setValue(true);
        });
        desk().mnuLogin.choose();
    }
}

TEST_F(LoginDialogsTest,
       chooseServerWhileAShowIsJoinedDisconnectsFirstAndShowsTheDisconnectedLook) {
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Station,
                   QStringLiteral("Desk A"));
    // The Disconnect expected below depends on a session being up, so without this the test would
    // have nothing to prove.
    ASSERT_TRUE(session().ServerSessionUp);
    // The field and the chat text are filled so that there is something to clear. Otherwise the
    // checks for blank contents below could pass on a desk that clears nothing.
    desk().fields().setFldName(2, QStringLiteral("Ann"));
    desk().MessageWindow.setText(QStringLiteral("chat"));
    const qsizetype before = sentCount();

    // The blank inside the name must survive, as trimming takes blanks from the ends alone. hubsim
    // puts such a name in quotes, hence the quoted form in the last check.
    chooseServer({serverAddress(), QStringLiteral("bob smith"), QStringLiteral("bpw")});
    frmScora& w = desk();

    // Disconnect has to come before Connect, as the old session is ended before the new one
    // begins.
    EXPECT_EQ(sentSince(before),
              (QStringList{QStringLiteral("Disconnect"), connectLine(QStringLiteral("bob smith")),
                           QStringLiteral("EnumerateShows")}));
    expectDisconnectedLook();
    expectEmptyShowMenu();
    // A cleared field holds a single blank, not an empty string, so code that looks for unused
    // fields cannot rely on isEmpty().
    EXPECT_EQ(w.fields().fldName(2), QStringLiteral(" "));
    EXPECT_TRUE(w.MessageWindow.text().isEmpty());
    EXPECT_EQ(w.caption(), QStringLiteral("Callwright 3.5  -  Not Attached To A Show"));
    EXPECT_FALSE(session().ShowJoined);
    EXPECT_EQ(session().ShowMenuIndex, 0);
    EXPECT_EQ(session().SelectedDirector, 0);
    EXPECT_EQ(w.UserText.text(), QStringLiteral("bob smith"));
    // The old session has left the show; only the new login is on the server.
    EXPECT_TRUE(pumpUntil([&] { return serverSessionsAre({"user=\"bob smith\" show=-"}); }))
        << serverSessions().size();
}

TEST_F(LoginDialogsTest, aSecondChooseServerWithoutASessionSendsNoDisconnectButEmptiesTheShowList) {
    chooseServer(paddedLogin());
    ASSERT_TRUE(showListArrived());
    ASSERT_TRUE(desk().mnuShowNames.exists(1)); // Morning Talk and Sports
    const qsizetype before = sentCount();

    chooseServer(paddedLogin());
    EXPECT_EQ(sentSince(before), (QStringList{connectLine(QStringLiteral("alice")),
                                              QStringLiteral("EnumerateShows")}));
    // The old list is gone as soon as the login returns, although the new one has not arrived.
    // Until it does, the menu offers no show from the earlier login.
    expectEmptyShowMenu();
    EXPECT_FALSE(desk().mnuShowNames[0].isEnabled());

    // The flag may still be set from the first list, so it is cleared to make the wait below end
    // on the new one.
    session().ShowsListed = false;
    ASSERT_TRUE(showListArrived());
    // Two entries and not four: the second list replaces the first and is not added to it.
    EXPECT_EQ(session().ShowMenuCount, 2);
}

TEST_F(LoginDialogsTest, aRefusedLoginSaysSoShowsTheDisconnectedLookAndCountsAsCancelled) {
    const struct {
        SavePassword save;
        const char* kept;
    } cases[] = {
        {SavePassword::Cleared, ""},
        {SavePassword::Checked, "wrong"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        // Both values are set afresh for each pass. The password "stored" matches neither expected
        // result, so finding an empty text or "wrong" proves that the refused login overwrote it.
        session().ServerLoginCancelled = false;
        session().UserPassword = QStringLiteral("stored");
        // Registered ahead of the login because the box comes up while chooseServer() is still
        // running.
        dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
            EXPECT_EQ(box.prompt,
                      QStringLiteral("A connection to the server could not be established!"));
            EXPECT_EQ(box.icon, forms::MsgBoxIcon::Critical);
            EXPECT_EQ(box.buttons, forms::MsgBoxButtons::OkOnly);
            EXPECT_EQ(box.title, QStringLiteral("Callwright 3.5"));
            return forms::MsgBoxResult::Ok;
        });
        chooseServer({QStringLiteral(" ") + serverAddress(), QStringLiteral("alice"),
                      QStringLiteral(" wrong "), c.save});

        EXPECT_FALSE(sessionDialogs().loginForm.isLoaded());
        // A refusal raises the same flag as the Cancel button, so the flag alone does not tell the
        // two apart.
        EXPECT_TRUE(session().ServerLoginCancelled);
        EXPECT_EQ(desk().caption(), QStringLiteral("Callwright 3.5  -  Not Connected To A Server"));
        expectDisconnectedLook();
        expectEmptyShowMenu();
        EXPECT_FALSE(desk().mnuConnectShow.isEnabled());
        // What was typed is taken over; the password only when it is to be saved.
        EXPECT_EQ(session().ServerAddress, serverAddress());
        EXPECT_EQ(session().UserName, QStringLiteral("alice"));
        // The password was typed as " wrong " and is kept as "wrong", so trimming comes before
        // storing, even when the login fails.
        EXPECT_EQ(session().UserPassword, QString::fromLatin1(c.kept));
    }
    // One box for each of the two passes; a second message about the same refusal would raise the
    // count.
    EXPECT_EQ(dialogs().messageBoxes().size(), 2u);
}

TEST_F(LoginDialogsTest, aFailureOtherThanARefusalHasItsOwnMessage) {
    // A link control that is gone fails the call with the run-time's own error.
    desk().Scora().CloseControl(QStringLiteral("CloseControl"));
    desk().Scora().release();
    dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, QStringLiteral("Error connecting to the server"));
        EXPECT_EQ(box.icon, forms::MsgBoxIcon::Critical);
        return forms::MsgBoxResult::Ok;
    });
    chooseServer(paddedLogin());
    EXPECT_TRUE(session().ServerLoginCancelled);
    // The Save Password box was left unticked, and this way out of the login has to respect that
    // just as a refusal does.
    EXPECT_TRUE(session().UserPassword.isEmpty());
    EXPECT_EQ(desk().caption(), QStringLiteral("Callwright 3.5  -  Not Connected To A Server"));
    // Creates the control again and then opens it, in that order, so that the desk does not end
    // the test without one.
    desk().Scora().create();
    desk().Scora().OpenControl(QStringLiteral("OpenControl"));
}

TEST_F(LoginDialogsTest, aPasswordThatIsNotToBeSavedIsNotStoredAfterARefusedLogin) {
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Passive);
    // Clears what the first login may have left, so a password found in the settings later would
    // have to come from the mistyped login.
    session().UserPassword.clear();
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    chooseServer({serverAddress(), QStringLiteral("alice"), QStringLiteral("apw-typo")});
    ASSERT_TRUE(session().ServerLoginCancelled);

    // The show counts as joined still, so the end asks to save the session.
    dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, QStringLiteral("Do you want to save current settings?"));
        return forms::MsgBoxResult::Yes;
    });
    closeDesk();
    // The server address proves that the settings were really written. Without it, the empty
    // password below would also pass if nothing had been saved at all.
    EXPECT_EQ(storedText(QStringLiteral("Server")), serverAddress());
    EXPECT_TRUE(storedText(QStringLiteral("Password")).isEmpty());
}

TEST_F(LoginDialogsTest, cancelChangesNothingButTheCancelledFlag) {
    storeNumber(QStringLiteral("SaveReminderEnable"), 1);
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Passive);
    frmScora& w = desk();
    session().UserPassword = QStringLiteral("apw");
    const QString caption = w.caption();
    const qsizetype before = sentCount();

    dialogs().answerModal([&](forms::Form&) {
        LoginForm& form = sessionDialogs().loginForm;
        // Each field gets something other than the session's own value, and the box is unticked,
        // so any part of the dialog that was taken over despite Cancel shows up in the checks
        // below.
        form.txtServer.setText(QStringLiteral("elsewhere:1"));
        form.txtUser.setText(QStringLiteral("bob smith"));
        form.txtPassword.setText(QStringLiteral("bpw"));
        form.chckSavePass.setValue(0);
        form.cmdCancel.setValue(true);
    });
    w.mnuLogin.choose();

    EXPECT_FALSE(sessionDialogs().loginForm.isLoaded());
    EXPECT_TRUE(session().ServerLoginCancelled);
    EXPECT_TRUE(sentSince(before).isEmpty());
    EXPECT_EQ(session().ServerAddress, serverAddress());
    EXPECT_EQ(session().UserName, QStringLiteral("alice"));
    EXPECT_EQ(session().UserPassword, QStringLiteral("apw"));
    EXPECT_EQ(w.caption(), caption);
    // Cancel must leave the joined show running: the desk still counts it as joined, its grid
    // stays usable and hubsim still lists the session as attached.
    EXPECT_TRUE(session().ShowJoined);
    EXPECT_TRUE(w.DataGrid.isEnabled());
    EXPECT_EQ(w.mnuShowNames[0].caption(), QStringLiteral("Morning Talk : HOST1"));
    EXPECT_TRUE(serverSessionsAre({"user=alice show=\"HOST1:Morning Talk\""}));
}

TEST_F(LoginDialogsTest, theConnectingNoticeNamesTheServerAndIsOnScreenBeforeTheCallBlocks) {
    // The address is written straight into the session and no login follows, so nothing has to
    // answer there. It serves as the text for the notice.
    session().ServerAddress = QStringLiteral("10.0.0.7:9998");
    frmConnectServer& notice = sessionDialogs().connectServer;
    notice.showNow();
    EXPECT_TRUE(notice.isVisible());
    // isVisible() can be true before the window system has put anything on the screen, so
    // isExposed() is asked too. The test handles no events in between: showNow() must do this
    // itself, as a blocking call afterwards would leave no chance to.
    EXPECT_TRUE(notice.window()->windowHandle()->isExposed());
    EXPECT_EQ(notice.Label1.caption(), QStringLiteral("Connectiong to Server 10.0.0.7:9998 ..."));
    notice.unload();
    EXPECT_FALSE(notice.isLoaded());
}

TEST_F(LoginDialogsTest, thePasswordPromptNamesTheEntryAtThePendingIndexAndSetsTheShowPassword) {
    // Each row is show first, host second, while ShowEntry takes the host first; that is why the
    // loop below passes [1] before [0].
    const char* const names[][2] = {{"Morning Talk", "HOST1"},
                                    {"Evening", "HOST1"},
                                    {"Sports", "Studio Two"},
                                    {"Late", "HOST9"}};
    for (int i = 0; i < 4; ++i)
        session().ShowList[static_cast<std::size_t>(i)] =
            ShowEntry{QString::fromLatin1(names[i][1]), QString::fromLatin1(names[i][0]), 1, 1};
    // Another show is joined: the prompt goes by the index alone.
    session().ShowMenuIndex = 0;
    session().CurrentShowName = QStringLiteral("Morning Talk");

    enum class Answer { Ok, EnterKey, Cancel };
    // An empty password is accepted as an answer and is not treated as Cancel. Blanks are kept, so
    // " s p " arrives unchanged, unlike the password of the server login, which is trimmed.
    const struct {
        const char* typed;
        Answer answer;
        const char* password;
        bool cancelled;
    } cases[] = {
        {"", Answer::Ok, "", false},
        {" s p ", Answer::Ok, " s p ", false},
        {"secret", Answer::EnterKey, "secret", false},
        {"typed", Answer::Cancel, "before", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A known old value tells the two outcomes apart: OK and Return must replace it, even with
        // an empty text, and Cancel must leave it.
        session().ShowPassword = QStringLiteral("before");
        session().ShowLoginCancelled = false;
        // Index 3 is the fourth row, Late on HOST9, while index 0 is the joined show. A prompt
        // that used the menu index would name Morning Talk.
        session().PendingShowIndex = 3;
        dialogs().answerModal([&](forms::Form& shown) {
            EXPECT_EQ(shown.name(), QStringLiteral("frmShowLogin"));
            frmShowLogin& prompt = sessionDialogs().showLogin;
            EXPECT_EQ(prompt.lblMess.caption(),
                      QStringLiteral("Please enter the password for show Late on host HOST9."));
            // The box starts empty on each opening, although the session holds "before" and the
            // previous pass typed something else.
            EXPECT_TRUE(prompt.txtPassword.text().isEmpty());
            prompt.txtPassword.setText(QString::fromLatin1(c.typed));
            switch (c.answer) {
            case Answer::Ok:
                prompt.cmdOK.setValue(true);
                break;
            case Answer::EnterKey:
                QTest::keyClick(prompt.txtPassword.widget(), Qt::Key_Return);
                break;
            case Answer::Cancel:
                prompt.cmdCancel.setValue(true);
                break;
            }
        });
        // The modal show() returns once the handler has closed the prompt, so the handler may
        // refer to the loop's case by reference.
        sessionDialogs().showLogin.show(forms::ShowMode::Modal);
        EXPECT_FALSE(sessionDialogs().showLogin.isLoaded());
        EXPECT_EQ(session().ShowPassword, QString::fromLatin1(c.password));
        EXPECT_EQ(session().ShowLoginCancelled, c.cancelled);
    }
}

TEST_F(LoginDialogsTest, thePasswordPromptForAnIndexOutsideTheListNamesNothing) {
    // Valid indexes run from 0 to ShowListSize - 1, so this is the first one past the end. The
    // prompt must check it before reading the list.
    session().PendingShowIndex = ShowListSize;
    frmShowLogin& prompt = sessionDialogs().showLogin;
    // Loading is enough to fill in the label. The prompt is never shown, so no modal answer is
    // needed.
    prompt.load();
    // Both names come out empty, which leaves the two blanks between "show" and "on".
    EXPECT_EQ(prompt.lblMess.caption(),
              QStringLiteral("Please enter the password for show  on host ."));
    prompt.unload();
}

TEST_F(LoginDialogsTest, cancelInTheWaitingNoticeRaisesTheFlagAndLeavesTheNoticeToItsOpener) {
    frmWaitForShow& notice = sessionDialogs().waitForShow;
    notice.showWaitingFor(QStringLiteral("Morning Talk"), QStringLiteral("HOST1"));
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.lblCap.caption(),
              QStringLiteral("Waiting for show Morning Talk on host HOST1..."));

    // Cancel only raises the flag. The notice stays up until its opener has seen the flag and
    // unloads it, so an opener that ignores the flag would leave the window standing.
    notice.cmdCancel.setValue(true);
    EXPECT_TRUE(session().WaitForShowCancelled);
    EXPECT_TRUE(notice.isVisible());
    // Giving up the wait and asking for a new list are separate flags, and Cancel must not touch
    // the second.
    EXPECT_FALSE(session().RelistShows);

    notice.unload();
    EXPECT_FALSE(notice.isLoaded());
    // The opener may close it on every way out, whether it is open or not.
    EXPECT_TRUE(notice.unload());
}

TEST_F(LoginDialogsTest, theRelistingTimerAsksForOneRelistingEverySevenSeconds) {
    forms::Timer& timer = desk().WaitForShowTimer;
    // The timer is off on a freshly loaded desk; whoever waits for a show has to switch it on.
    EXPECT_FALSE(timer.isEnabled());
    timer.setEnabled(true);
    // The test's own clock is moved, so no real time passes. 6999 ms is one short of the interval,
    // and the next single millisecond completes the 7000.
    clock().advance(6999ms);
    EXPECT_FALSE(session().RelistShows);
    clock().advance(1ms);
    EXPECT_TRUE(session().RelistShows);
    // A tick while a relisting is pending leaves it pending.
    clock().advance(7000ms);
    EXPECT_TRUE(session().RelistShows);
    // Once the waiting procedure has listed the shows and cleared the flag, the next tick raises
    // it.
    session().RelistShows = false;
    clock().advance(7000ms);
    EXPECT_TRUE(session().RelistShows);
    // After three ticks, at 7, 14 and 21 seconds, the log still holds just the OpenControl from
    // loading. The timer sends nothing itself: it raises the flag and leaves the listing to the
    // waiting procedure.
    EXPECT_TRUE(sentSince(0) == QStringList{QStringLiteral("OpenControl")});
}

TEST_F(LoginDialogsTest, everyDialogIsCaptionedCentredAndKeepsItsControlsInsideWithAMargin) {
    const struct {
        forms::Form& form;
        bool inTaskbar;
        bool controlBox;
    } cases[] = {
        {sessionDialogs().loginForm, false, true},
        {sessionDialogs().connectServer, true, false},
        {sessionDialogs().showLogin, false, true},
        {sessionDialogs().waitForShow, false, false},
    };
    // In the same units as the positions and sizes of forms and controls below.
    constexpr double margin = 120;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.name().toStdString());
        // Shown without the modal mode, so the loop goes on while the form is open and no answer
        // has to be registered.
        c.form.show();
        EXPECT_EQ(c.form.caption(), QStringLiteral("Callwright 3.5"));
        EXPECT_EQ(c.form.showInTaskbar(), c.inTaskbar);
        EXPECT_EQ(c.form.controlBox(), c.controlBox);
        // Centred means half of the space left over: on a screen 15000 wide, a form 5000 wide
        // belongs at 5000.
        EXPECT_DOUBLE_EQ(c.form.left(), (forms::Screen::width() - c.form.width()) / 2);
        EXPECT_DOUBLE_EQ(c.form.top(), (forms::Screen::height() - c.form.height()) / 2);
        for (const forms::Control* control : c.form.controls()) {
            SCOPED_TRACE(control->name().toStdString());
            EXPECT_GE(control->left(), margin);
            EXPECT_GE(control->top(), margin);
            // The right and bottom edges are measured against the inner area, scaleWidth() and
            // scaleHeight(), because width() and height() of a form include its frame and title
            // bar.
            EXPECT_LE(control->left() + control->width(), c.form.scaleWidth() - margin);
            EXPECT_LE(control->top() + control->height(), c.form.scaleHeight() - margin);
        }
        // Each form is unloaded before the next pass, so none stays open for the next form or for
        // the end of the test.
        c.form.unload();
    }
}

} // namespace
