// The road back to the remembered show, as a desk started with remembered
// settings takes it against hubsim: where it ends for each stored choice and
// each answer of the server, what it logs and sends, and that none of its
// waits outlives a lost link or a cancel.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/LoginForm.h"
#include "desk/session/frmShowLogin.h"
#include "desk/session/frmWaitForShow.h"
#include "desk/state/DeskState.h"

#include "platform/forms/MsgBox.h"

#include <QTimer>

#include <string>

namespace {

using namespace std::chrono_literals;

// Loads the desk with a remembered session in the store and lets the load itself log in to hubsim,
// list the shows, join one and attach. Tests then judge the result by the window caption, the
// session state, the application log and what the server reports. What the load will read or ask
// must be ready before loadDesk: the stored session, the server's refusals, and the answers to
// dialogs. Anything that has to happen in the middle of the load goes through duringLoad, whose
// timers fire from the event loop the load keeps running.
class RememberedShowTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        startServer();
        storeLogToFile();
        storeNumber(QStringLiteral("SaveReminderEnable"), 1);
    }

    void remember(const QString& show, const QString& host, const QString& director,
                  const QString& password = QStringLiteral("apw")) {
        storeRememberedSession(show, host, director, password);
    }

    // Runs `step` on the GUI thread, again and again while the desk loads,
    // until it says it is done (or the test ends).
    void duringLoad(std::function<bool()> step) {
        // The fixture keeps the timer in m_steps, so it survives this function; moving the
        // unique_ptr leaves the QTimer where it is, and raw stays valid. The step is copied into
        // the connection, but locals it captures by reference must live until it is done.
        auto timer = std::make_unique<QTimer>();
        QTimer* raw = timer.get();
        raw->setInterval(5);
        // A step must not touch a window that has unloaded: that would load it again.
        QObject::connect(raw, &QTimer::timeout, raw, [this, raw, step] {
            if (!desk().isLoaded() || step())
                raw->stop();
        });
        // A QTimer fires only from a running event loop, so a step started before loadDesk gets
        // its first turn once the load waits for something. A tick that finds the desk not loaded
        // ends the step for good.
        raw->start();
        m_steps.push_back(std::move(timer));
    }

    SessionState& session() { return desk().state.session; }
    static const QString Prefix;

private:
    std::vector<std::unique_ptr<QTimer>> m_steps;
};

// The part shared by the captions compared here. Followed by nothing, it is itself the caption
// expected after a cancelled show password.
const QString RememberedShowTest::Prefix = QStringLiteral("Callwright 3.5  -  ");

TEST_F(RememberedShowTest, aRememberedStationBringsTheDeskBackAttachedAndGreetsTheShow) {
    // A second user is on the same show before the desk loads, so that someone is there to receive
    // the greeting checked at the end.
    auto other = secondDesk("HOST1", "Morning Talk", "bob smith", "bpw");
    remember(QStringLiteral("Morning Talk"), QStringLiteral("HOST1"), QStringLiteral("Desk A"));
    loadDesk();

    EXPECT_EQ(desk().caption(),
              Prefix + QStringLiteral("Morning Talk : HOST1 : Desk A as Producer"));
    // An index into the stations as listed: Desk A is 0, Booth is 1, and -1 means that no station
    // is selected.
    EXPECT_EQ(session().SelectedDirector, 0);
    EXPECT_TRUE(desk().mnuDirectorNames[0].isChecked());
    EXPECT_TRUE(desk().mnuShowNames[session().ShowMenuIndex].isChecked());
    EXPECT_TRUE(session().ServerSessionUp);
    EXPECT_TRUE(desk().HeartBeatTimer.isEnabled());
    EXPECT_FALSE(desk().WaitForShowTimer.isEnabled());
    EXPECT_FALSE(desk().sessionDialogs().waitForShow.isLoaded());
    EXPECT_FALSE(desk().sessionDialogs().connectServer.isLoaded());
    const QString server = serverAddress();
    // Filtering keeps the order of the log, so the first seven requests are compared as a
    // sequence: shows are listed before the join, stations before the attach, and the update is
    // asked for after the attach. Passwords must appear masked.
    EXPECT_EQ(logMessages().filter(QStringLiteral("Send To Dll")).mid(0, 7),
              (QStringList{
                  QStringLiteral("Send To Dll - OpenControl"),
                  QStringLiteral("Send To Dll - Connect - Host=") + server +
                      QStringLiteral(",User=alice,Password=****"),
                  QStringLiteral("Send To Dll - EnumerateShows"),
                  QStringLiteral("Send To Dll - ConnectToShow - Session=0,Show=Morning Talk,"
                                 "ShowPassword=****,Host=HOST1"),
                  QStringLiteral("Send To Dll - EnumerateDirectors - Session=0"),
                  QStringLiteral("Send To Dll - AttachToDirector - Session=0,DirectorName=Desk A"),
                  QStringLiteral("Send To Dll - PostUpdateAll - Session=0"),
              }));
    bool greeted = false;
    // Other messages may come before the greeting and are skipped. The loop gives up when next has
    // nothing to return within 5 seconds, which leaves greeted false.
    while (const auto message = other->next(5s)) {
        const std::string text = hubsim::test::summary(*message);
        if (text.find("<b>Hi. I have joined the Show.") != std::string::npos) {
            greeted = true;
            break;
        }
    }
    EXPECT_TRUE(greeted);
}

// One stored station choice and where it must end. In the captions a colon before the host marks
// an attached station and an arrow marks a show joined without one. Being without a station is not
// the same as being passive: "No Director" still works as Talent with passive false.
struct AttachCase {
    // More than a label: the test compares it with "busyStation" to occupy Desk A and with
    // "station" to expect a selected index, so renaming a case changes what is tested.
    const char* name;
    const char* director;
    const char* caption; // after the prefix
    const char* box;     // empty: none
    bool passive;
};

class RememberedAttachTest : public RememberedShowTest,
                             public ::testing::WithParamInterface<AttachCase> {};

TEST_P(RememberedAttachTest, endsAsTheStoredChoiceAndTheServerAllow) {
    const AttachCase& c = GetParam();
    // The desk that holds the station stays for the whole test.
    std::unique_ptr<hubsim::test::DeskClient> holder;
    // Desk A is taken before the desk loads, so the station list can already show it as busy and
    // the desk gives up with its own message. The test further down covers a station that is lost
    // only when the attach arrives.
    if (std::string(c.name) == "busyStation") {
        holder = secondDesk("HOST1", "Morning Talk", "bob smith", "bpw");
        holder->send(hubsim::RequestId::AttachToDirector,
                     {{"SSN_", 0}, {"DNAM", std::string("Desk A")}});
        holder->drain();
    }
    // A case with an empty text sets up no answer. The text is copied into the handler because the
    // handler runs later, inside loadDesk.
    if (*c.box)
        dialogs().answerMessageBox([box = QString::fromUtf8(c.box)](const forms::MsgBoxRequest& r) {
            EXPECT_EQ(r.prompt, box);
            EXPECT_EQ(r.icon, forms::MsgBoxIcon::Critical);
            return forms::MsgBoxResult::Ok;
        });
    remember(QStringLiteral("Morning Talk"), QStringLiteral("HOST1"),
             QString::fromUtf8(c.director));
    loadDesk();
    EXPECT_EQ(desk().caption(), Prefix + QString::fromUtf8(c.caption));
    EXPECT_EQ(session().PassiveMode, c.passive);
    // Booth is the second station, hence 1. The four other cases end without a station, whether by
    // choice or because the attach was not possible.
    EXPECT_EQ(session().SelectedDirector, std::string(c.name) == "station" ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RememberedAttachTest,
    ::testing::Values(
        AttachCase{"station", "Booth", "Morning Talk : HOST1 : Booth as Talent", "", false},
        AttachCase{"noDirector", "No Director", "Morning Talk -> HOST1 : No Director as Talent", "",
                   false},
        AttachCase{"passive", "Passive Mode", "Morning Talk -> HOST1 : Passive Mode", "", true},
        AttachCase{"stationNotListed", "Gone", "Morning Talk -> HOST1 : Passive Mode",
                   "Could not attach to desired director!", true},
        AttachCase{"busyStation", "Desk A", "Morning Talk -> HOST1 : Passive Mode",
                   "Could not attach to desired director! Director is not free.", true}),
    [](const ::testing::TestParamInfo<AttachCase>& info) { return info.param.name; });

TEST_F(RememberedShowTest, aRememberedStationTakenBeforeTheAttachLeavesTheDeskPassiveAndListening) {
    remember(QStringLiteral("Morning Talk"), QStringLiteral("HOST1"), QStringLiteral("Desk A"));
    // Listed free, taken by the time the attach arrives.
    serverCommand("refuse AttachToDirector 7002 \"Director is not free\"");
    // The refusal's box stays open a while, its loop running, as a screener reads it.
    answerMessageBoxAfter(300ms);
    loadDesk();
    // Both conditions are needed: the pending flag is also false before the fallback has begun,
    // and passive mode alone does not say that the fallback is finished.
    ASSERT_TRUE(
        pumpUntil([&] { return !session().PassiveFallbackPending && session().PassiveMode; }));
    ASSERT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_EQ(dialogs().messageBoxes()[0].prompt, QStringLiteral("Director is not free : 7002"));
    EXPECT_EQ(desk().caption(), Prefix + QStringLiteral("Morning Talk -> HOST1 : Passive Mode"));
    EXPECT_EQ(session().SelectedDirector, -1);
    EXPECT_FALSE(desk().mnuDirectorNames[0].isChecked());

    // Seen from the server, a passive desk is still attached, as talent. That attachment is what
    // lets the ring at the end of the test reach it.
    const std::vector<std::string> sessions = control().command("sessions").lines;
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_NE(sessions[0].find("attach=talent"), std::string::npos) << sessions[0];
    const QStringList log = logMessages();
    const qsizetype fallback =
        log.lastIndexOf(QStringLiteral("Send To Dll - AttachAsTalent - Session=0"));
    // The fallback has to follow the refusal in the log; an attach as talent sent earlier would
    // not be an answer to it.
    EXPECT_GT(fallback, log.indexOf(QStringLiteral("Received From Dll - ErrorStatus - Session=0,"
                                                   "ErrorNumber=7002,Text=Director is not free")));
    // The server confirms the fallback as an ErrorStatus too: number 8 here reports success,
    // unlike 7002 above. The search starts at the fallback request so that an earlier status
    // cannot satisfy it.
    EXPECT_TRUE(log.mid(fallback).contains(QStringLiteral(
        "Received From Dll - ErrorStatus - Session=0,ErrorNumber=8,Text=Attached as talent")));
    serverCommand("ring HOST1 \"Morning Talk\" 2 555-0142");
    EXPECT_TRUE(pumpUntil([&] {
        return !logMessages().filter(QStringLiteral("Received From Dll - Ring Line")).isEmpty();
    }));
}

TEST_F(RememberedShowTest, aShowWithAPasswordAsksForItAndACancelLeavesTheDeskWithoutAShow) {
    remember(QStringLiteral("Sports"), QStringLiteral("Studio Two"), QStringLiteral("Sports-1"));
    dialogs().answerModal([](forms::Form& form) {
        // The cast to a reference throws std::bad_cast if the dialog that opens is not the
        // password prompt.
        auto& prompt = dynamic_cast<frmShowLogin&>(form);
        EXPECT_EQ(prompt.lblMess.caption(),
                  QStringLiteral("Please enter the password for show Sports on host Studio Two."));
        prompt.txtPassword.setText(QStringLiteral("secret"));
        prompt.cmdOK.setValue(true);
    });
    loadDesk();
    EXPECT_EQ(desk().caption(),
              Prefix + QStringLiteral("Sports : Studio Two : Sports-1 as Producer"));
}

TEST_F(RememberedShowTest, cancellingTheShowPasswordLeavesTheDeskConnectedWithoutAShow) {
    // Cancel and the close box must end alike. A password is typed in both passes, so a prompt
    // that handed over its text without OK would go on to join the show, and the check for
    // ConnectToShow in the log would catch it.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        remember(QStringLiteral("Sports"), QStringLiteral("Studio Two"),
                 QStringLiteral("Sports-1"));
        dialogs().answerModal([closeBox](forms::Form& form) {
            auto& prompt = dynamic_cast<frmShowLogin&>(form);
            prompt.txtPassword.setText(QStringLiteral("secret"));
            if (closeBox)
                prompt.window()->close();
            else
                prompt.cmdCancel.setValue(true);
        });
        loadDesk();
        EXPECT_EQ(desk().caption(), Prefix);
        EXPECT_FALSE(session().ShowJoined);
        EXPECT_FALSE(desk().WaitForShowTimer.isEnabled());
        EXPECT_FALSE(desk().sessionDialogs().waitForShow.isLoaded());
        EXPECT_TRUE(logMessages().filter(QStringLiteral("ConnectToShow")).isEmpty());
        closeDesk();
    }
}

TEST_F(RememberedShowTest, aShowNotOfferedYetIsJoinedAtTheRelistingThatOffersIt) {
    remember(QStringLiteral("Evening"), QStringLiteral("HOST1"), QStringLiteral("Passive Mode"));
    dialogs().answerModal([](forms::Form& form) {
        auto& prompt = dynamic_cast<frmShowLogin&>(form);
        prompt.txtPassword.setText(QStringLiteral("pw1"));
        prompt.cmdOK.setValue(true);
    });
    // Seven seconds pass at each step while the desk waits, but not while a
    // list is on its way (a server silent for that long is given up); the
    // show starts after the first relisting.
    int relistings = 0;
    // Before the wait begins the step idles, as relistings is still 0. The first listed turn makes
    // it 1 and moves the clock 7 seconds; the second makes it 2, starts the show and moves the
    // clock again, to 14 seconds, so a later list offers Evening. Once the wait timer is off after
    // that, the step is done.
    duringLoad([&] {
        if (!desk().WaitForShowTimer.isEnabled())
            return relistings > 0;
        if (!session().ShowsListed)
            return false;
        ++relistings;
        if (relistings == 2)
            serverCommand("show-active HOST1 Evening 1");
        clock().advance(7s);
        return false;
    });
    loadDesk();
    EXPECT_EQ(desk().caption(), Prefix + QStringLiteral("Evening -> HOST1 : Passive Mode"));
    // A lower bound, because the number of relistings depends on how the step's ticks fall between
    // the server's replies.
    EXPECT_GE(logMessages().filter(QStringLiteral("Send To Dll - EnumerateShows")).size(), 2);
}

TEST_F(RememberedShowTest, cancellingTheWaitLeavesTheDeskConnectedWithTheShowsListed) {
    remember(QStringLiteral("Evening"), QStringLiteral("HOST1"), QStringLiteral("No Director"));
    duringLoad([&] {
        if (!desk().WaitForShowTimer.isEnabled())
            return false;
        // Sets the flag the waiting load looks at, without going through the notice's Cancel
        // button; the next test presses the button itself.
        session().WaitForShowCancelled = true;
        return true;
    });
    loadDesk();
    EXPECT_EQ(desk().caption(), Prefix + QStringLiteral("Not Attached To A Show"));
    EXPECT_TRUE(session().ServerSessionUp);
    EXPECT_FALSE(session().ShowJoined);
    // Connected but without a show: a show can be chosen, while the station menu stays off because
    // stations belong to a joined show.
    EXPECT_TRUE(desk().mnuConnectShow.isEnabled());
    EXPECT_FALSE(desk().mnuDirector.isEnabled());
    // The end lists the shows again, without waiting for them.
    ASSERT_TRUE(pumpUntil([&] { return session().ShowMenuCount > 0; }));
    EXPECT_EQ(desk().mnuShowNames[0].caption(), QStringLiteral("Morning Talk : HOST1"));
    EXPECT_FALSE(desk().WaitForShowTimer.isEnabled());
}

TEST_F(RememberedShowTest, cancellingBeforeTheFirstListCameEndsTheWaitToo) {
    remember(QStringLiteral("Morning Talk"), QStringLiteral("HOST1"), QStringLiteral("Desk A"));
    // The first show list never comes: a status no one waits for answers it.
    serverCommand("refuse EnumerateShows 9 quiet");
    duringLoad([&] {
        // With no list arriving, the step watches for the notice window instead of the wait timer.
        // It asks isLoaded before touching the button, since touching an unloaded window would
        // load it.
        frmWaitForShow& notice = desk().sessionDialogs().waitForShow;
        if (!notice.isLoaded())
            return false;
        notice.cmdCancel.setValue(true);
        return true;
    });
    loadDesk();
    EXPECT_EQ(desk().caption(), Prefix + QStringLiteral("Not Attached To A Show"));
    EXPECT_FALSE(session().ShowJoined);
    EXPECT_FALSE(desk().WaitForShowTimer.isEnabled());
    EXPECT_FALSE(desk().sessionDialogs().waitForShow.isLoaded());
    EXPECT_TRUE(logMessages().filter(QStringLiteral("ConnectToShow")).isEmpty());
}

TEST_F(RememberedShowTest, aLinkLostWhileWaitingEndsTheWaitWithTheDisconnectedLook) {
    remember(QStringLiteral("Evening"), QStringLiteral("HOST1"), QStringLiteral("No Director"));
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok); // the link control's own report
    duringLoad([&] {
        if (!desk().WaitForShowTimer.isEnabled())
            return false;
        // Returning true right after this sends the command once; the load must then notice the
        // lost link by itself and leave its wait.
        serverCommand("kill all");
        return true;
    });
    loadDesk();
    EXPECT_EQ(desk().caption(), Prefix + QStringLiteral("Not Connected To A Server"));
    EXPECT_FALSE(desk().WaitForShowTimer.isEnabled());
    EXPECT_FALSE(desk().DataGrid.isEnabled());
}

TEST_F(RememberedShowTest, aRefusedLoginOrAnUnreachableServerShowsTheDisconnectedLook) {
    // Two different failures, a password the server rejects and an address where hubsim does not
    // listen, must give the same box and the same look. Unlike after a cancelled wait, choosing a
    // show is disabled because there is no connection.
    for (const bool unreachable : {false, true}) {
        SCOPED_TRACE(unreachable);
        remember(QStringLiteral("Morning Talk"), QStringLiteral("HOST1"),
                 QStringLiteral("No Director"), QStringLiteral("wrong"));
        if (unreachable)
            storeText(QStringLiteral("Server"), QStringLiteral("127.0.0.1:1"));
        dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
            EXPECT_EQ(box.prompt,
                      QStringLiteral("A connection to the server could not be established!"));
            return forms::MsgBoxResult::Ok;
        });
        loadDesk();
        EXPECT_EQ(desk().caption(), Prefix + QStringLiteral("Not Connected To A Server"));
        EXPECT_FALSE(desk().mnuConnectShow.isEnabled());
        closeDesk();
    }
}

TEST_F(RememberedShowTest, withoutAStoredPasswordTheChooseServerDialogDecides) {
    // One row for each way the dialog can end. Just the last row, which connects to the stored
    // server, carries on to the remembered show; connecting elsewhere drops it even though the
    // password is right.
    const struct {
        const char* name;
        bool cancel;
        bool closeBox;
        bool otherServer;
        const char* caption;
    } cases[] = {
        {"cancelled", true, false, false, "Not Connected To A Server"},
        {"closedByItsCloseBox", false, true, false, "Not Connected To A Server"},
        {"anotherServer", false, false, true, "Not Connected To A Server"},
        {"theStoredServer", false, false, false, "Morning Talk -> HOST1 : No Director as Talent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        remember(QStringLiteral("Morning Talk"), QStringLiteral("HOST1"),
                 QStringLiteral("No Director"), QString());
        const QString stored = serverAddress();
        const QString otherName = QStringLiteral(" 127.0.0.1:0%1 ").arg(server().hubPort());
        dialogs().answerModal([&c, stored, otherName](forms::Form& form) {
            auto& login = dynamic_cast<LoginForm&>(form);
            EXPECT_EQ(login.txtServer.text(), stored);
            if (c.cancel) {
                login.cmdCancel.setValue(true);
                // Returning here and after the close box keeps the handler from going on to press
                // Connect on a dialog that has already been dismissed.
                return;
            }
            if (c.closeBox) {
                // The right password is typed before closing, so a close taken for Connect would
                // log in and show up in the server's session list, which is checked to be empty.
                login.txtPassword.setText(QStringLiteral("apw"));
                login.window()->close();
                return;
            }
            // Another server, as far as the road can tell: the same one written otherwise.
            if (c.otherServer)
                login.txtServer.setText(otherName);
            login.txtPassword.setText(QStringLiteral("apw"));
            login.cmdConnect.setValue(true);
        });
        loadDesk();
        EXPECT_EQ(desk().caption(), Prefix + QString::fromLatin1(c.caption));
        // However the dialog closed, no wait of the road outlives the load.
        EXPECT_FALSE(desk().WaitForShowTimer.isEnabled());
        EXPECT_FALSE(desk().sessionDialogs().waitForShow.isLoaded());
        if (c.cancel || c.closeBox) {
            EXPECT_TRUE(control().command("sessions").lines.empty());
        }
        // Ends this run, so the next case loads a desk that reads the store afresh.
        closeDesk();
    }
}

} // namespace
