// Joining, changing and attaching from the Connection menu on a logged-in
// desk against hubsim: only an acknowledged request changes the desk, a
// refusal leaves it as it was (its heartbeat included), a busy station's
// refusal leaves the desk in Passive Mode, and Change Show finds the show on
// the joined show's host.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/AfterLinkEvents.h"
#include "desk/session/ScoraLink.h"
#include "desk/session/ShowJoining.h"
#include "desk/session/frmShowLogin.h"
#include "desk/session/frmStartShow.h"
#include "desk/state/DeskState.h"

#include "platform/forms/MsgBox.h"

#include <QListWidget>

#include <algorithm>

namespace {

using desk_testing::AttachAs;
using namespace std::chrono_literals;

// "Evening" on two hosts, the other host's listed first.
const char* const JoiningWorld = R"(
user alice apw
user bob bpw
host "Studio Two"
host HOST1
show "Studio Two" Evening lines=12 hybrids=2 active=1
show HOST1 "Morning Talk" lines=12 hybrids=4 active=1
station HOST1 "Morning Talk" "Desk A" producer
station HOST1 "Morning Talk" Booth talent
show HOST1 Evening lines=24 hybrids=2 active=0 password=pw1
show HOST1 Late lines=12 hybrids=2 active=1 password=pw2
)";

// Every test starts logged in, with the show list received and no show joined. Menu choices and
// button presses run their handlers at once, so plain expectations can follow them, while whatever
// the server sends later needs pumpUntil. An answer to a modal form or message box has to be
// queued before the action that opens it.
class ShowJoiningTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        startServer(JoiningWorld);
        storeLogToFile();
        // With 1 the desk closes without asking whether to save the settings. The test about the
        // end sets it to 0 to get that question.
        storeNumber(QStringLiteral("SaveReminderEnable"), 1);
        loadDesk();
        connectDesk();
        // Cleared before the request, so that the wait ends only on a list arriving from now on
        // and not on a flag left from the login.
        session().ShowsListed = false;
        desk().Scora().EnumerateShows(QStringLiteral("EnumerateShows"));
        ASSERT_TRUE(pumpUntil([&] { return session().ShowsListed; }));
    }

    SessionState& session() { return desk().state.session; }

    // Compares the whole caption, "show : host", because Evening exists on two hosts. It returns
    // -1 when nothing matches, and most callers index the menu with the result directly, so they
    // must pass a caption the menu holds.
    int menuItemOf(const QString& caption) {
        for (int item = 0; item < session().ShowMenuCount; ++item)
            if (desk().mnuShowNames[item].caption() == caption)
                return item;
        return -1;
    }

    // Queues the answer for the next modal form, so it must come before the choice that opens the
    // prompt. The cast to a reference throws if some other form opens, which fails the test
    // instead of typing into the wrong one.
    void answerShowPassword(const QString& password) {
        dialogs().answerModal([password](forms::Form& form) {
            auto& prompt = dynamic_cast<frmShowLogin&>(form);
            prompt.txtPassword.setText(password);
            prompt.cmdOK.setValue(true);
        });
    }
};

TEST_F(ShowJoiningTest, aShowFromTheMenuIsJoinedInPassiveModeWithTheFillerPassword) {
    const int item = menuItemOf(QStringLiteral("Morning Talk : HOST1"));
    // Evening on Studio Two takes item 0, as the world lists it first. The assertion also keeps a
    // -1 from being used as an index below.
    ASSERT_EQ(item, 1);
    desk().mnuShowNames[item].choose();

    EXPECT_EQ(session().CurrentShowName, QStringLiteral("Morning Talk"));
    EXPECT_EQ(session().CurrentHostName, QStringLiteral("HOST1"));
    EXPECT_EQ(session().ShowMenuIndex, item);
    EXPECT_TRUE(desk().mnuShowNames[item].isChecked());
    // In Passive Mode an arrow stands between show and host. A desk attached to a station shows
    // "show : host : station as role" instead.
    EXPECT_EQ(desk().caption(),
              QStringLiteral("Callwright 3.5  -  Morning Talk -> HOST1 : Passive Mode"));
    EXPECT_TRUE(session().PassiveMode);
    EXPECT_TRUE(desk().mnuNoDirector[1].isChecked());
    EXPECT_TRUE(desk().mnuConnection.isEnabled());
    EXPECT_TRUE(desk().HeartBeatTimer.isEnabled());
    // The list's contains compares whole entries, so this also proves that the log masks the
    // password.
    EXPECT_TRUE(logMessages().contains(QStringLiteral(
        "Send To Dll - ConnectToShow - Session=0,ShowName=Morning Talk,ShowPassword=****,"
        "HostName=HOST1")));
}

TEST_F(ShowJoiningTest, aRefusedJoinChangesNothingAndKeepsTheHeartbeatRunning) {
    desk().mnuShowNames[menuItemOf(QStringLiteral("Morning Talk : HOST1"))].choose();
    // The heartbeat has to be running before the refused join, or the check at the end would say
    // nothing about keeping it.
    ASSERT_TRUE(desk().HeartBeatTimer.isEnabled());
    const QString caption = desk().caption();

    // Late needs a password, so the choice opens two windows one after the other: first the
    // prompt, which gets a wrong password, then the box with the refusal. Both answers are queued
    // beforehand, since choose() returns only after both have closed.
    answerShowPassword(QStringLiteral("wrong"));
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok); // the server's refusal, 5001
    desk().mnuShowNames[menuItemOf(QStringLiteral("Late : HOST1"))].choose();

    EXPECT_EQ(desk().caption(), caption);
    EXPECT_EQ(session().CurrentShowName, QStringLiteral("Morning Talk"));
    EXPECT_TRUE(desk().HeartBeatTimer.isEnabled());
    EXPECT_TRUE(desk().mnuConnection.isEnabled());
}

TEST_F(ShowJoiningTest, aStationChosenFromTheMenuAttachesAndRestoresTheSettings) {
    desk().mnuShowNames[menuItemOf(QStringLiteral("Morning Talk : HOST1"))].choose();
    // The stations arrive after the join, so the test waits for both, Desk A and Booth, before it
    // picks a menu item.
    ASSERT_TRUE(pumpUntil([&] { return session().DirectorCount == 2; }));
    // Stored after the passive join and before the attach, so the tick and the layout flag checked
    // below can only come from the settings restored by the attach.
    storeNumber(QStringLiteral("Line Color Enable"), 1);
    // Items follow the order of the stations in the world: 0 is Desk A, a producer, and 1 is
    // Booth, a talent station.
    desk().mnuDirectorNames[0].choose();
    EXPECT_EQ(session().SelectedDirector, 0);
    EXPECT_TRUE(desk().mnuDirectorNames[0].isChecked());
    EXPECT_FALSE(desk().mnuNoDirector[1].isChecked());
    EXPECT_FALSE(session().PassiveMode);
    EXPECT_EQ(desk().caption(),
              QStringLiteral("Callwright 3.5  -  Morning Talk : HOST1 : Desk A as Producer"));
    EXPECT_TRUE(desk().mnuLineColors.isChecked());
    EXPECT_TRUE(desk().state.layout.LineColorsOn);
}

// The desk is already passive when it picks the station, so PassiveMode alone would not show that
// the fall-back ran. The wait below therefore also needs PassiveFallbackPending to be cleared.
TEST_F(ShowJoiningTest, aStationTakenMeanwhileIsNeverSelectedAndTheDeskStaysPassive) {
    desk().mnuShowNames[menuItemOf(QStringLiteral("Morning Talk : HOST1"))].choose();
    ASSERT_TRUE(pumpUntil([&] { return session().DirectorCount == 2; }));
    auto holder = secondDesk("HOST1", "Morning Talk", "bob", "bpw");
    // Bob has to hold Desk A before alice picks it, otherwise her attach would succeed and no
    // refusal would come.
    holder->send(hubsim::RequestId::AttachToDirector,
                 {{"SSN_", 0}, {"DNAM", std::string("Desk A")}});
    holder->drain();

    // The refusal's box stays open a while, as a screener reads it: whatever
    // runs in its loop meanwhile must not wait for the server there.
    answerMessageBoxAfter(300ms);
    desk().mnuDirectorNames[0].choose();
    // The fall-back to Passive Mode runs once the refusal's event is through.
    ASSERT_TRUE(
        pumpUntil([&] { return !session().PassiveFallbackPending && session().PassiveMode; }));
    ASSERT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_EQ(dialogs().messageBoxes()[0].prompt, QStringLiteral("Director is not free : 7002"));
    EXPECT_EQ(session().SelectedDirector, -1);
    EXPECT_FALSE(desk().mnuDirectorNames[0].isChecked());
    EXPECT_TRUE(desk().mnuNoDirector[1].isChecked());
    EXPECT_EQ(desk().caption(),
              QStringLiteral("Callwright 3.5  -  Morning Talk -> HOST1 : Passive Mode"));

    // From outside: the server holds the desk as talent, the log goes on past
    // the fall-back, and the desk still hears the show.
    const auto sessions = control().command("sessions").lines;
    // Both texts must be in the same row, because bob's session is listed too. Passive Mode on the
    // desk is a talent attach on the server.
    EXPECT_TRUE(std::any_of(sessions.begin(), sessions.end(), [](const std::string& row) {
        return row.find("user=alice") != std::string::npos &&
               row.find("attach=talent") != std::string::npos;
    }));
    const QStringList log = logMessages();
    const qsizetype refused = log.indexOf(QStringLiteral(
        "Received From Dll - ErrorStatus - Session=0,ErrorNumber=7002,Text=Director is not free"));
    // The search starts at the refusal, because joining the show passively may have logged the
    // same request earlier. A missing refusal gives -1, which indexOf would take as the last
    // entry, so it is raised to 0 and the assertion below reports it.
    const qsizetype fallback =
        log.indexOf(QStringLiteral("Send To Dll - AttachAsTalent - Session=0"),
                    std::max<qsizetype>(refused, 0));
    ASSERT_GE(refused, 0);
    ASSERT_GT(fallback, refused);
    // At least one entry must follow the fall-back: with the fall-back at index 20, the log needs
    // 22 entries or more.
    EXPECT_GT(log.size(), fallback + 1);
    // A call rung in from the server's side shows that the desk still receives the show's events
    // after the refusal. The filter matches part of an entry, so the line and caller details do
    // not matter.
    serverCommand("ring HOST1 \"Morning Talk\" 2 555-0142");
    EXPECT_TRUE(pumpUntil([&] {
        return logMessages().filter(QStringLiteral("Received From Dll - Ring Line")).size() == 1;
    }));
}

// Attached to Booth on Morning Talk, then Evening on Studio Two joined from
// the menu, where the passive attach is refused: Booth is none of Evening's,
// and the end saves Evening with the choice every join from the menu starts
// with.
TEST_F(ShowJoiningTest, theEndSavesNoStationOfAnotherShowWithTheJoinedShow) {
    desk().mnuShowNames[menuItemOf(QStringLiteral("Morning Talk : HOST1"))].choose();
    ASSERT_TRUE(pumpUntil([&] { return session().DirectorCount == 2; }));
    desk().mnuDirectorNames[1].choose();
    ASSERT_EQ(desk().caption(),
              QStringLiteral("Callwright 3.5  -  Morning Talk : HOST1 : Booth as Talent"));

    // Only the attach is refused, not the join before it. Evening therefore becomes the current
    // show although the desk gets no place on it.
    serverCommand("refuse AttachAsTalent 7001 \"Attach refused\"");
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok); // the refusal
    // The host in the caption picks the Evening that has no password, so the refusal is the only
    // window to answer.
    desk().mnuShowNames[menuItemOf(QStringLiteral("Evening : Studio Two"))].choose();
    ASSERT_EQ(session().CurrentShowName, QStringLiteral("Evening"));
    ASSERT_EQ(dialogs().messageBoxes().size(), 1u);

    // Turns the question at closing back on. Answering Yes is what makes the desk write Show, Host
    // and Director.
    storeNumber(QStringLiteral("SaveReminderEnable"), 0);
    dialogs().answerMessageBox(forms::MsgBoxResult::Yes); // "Do you want to save current settings?"
    closeDesk();
    EXPECT_EQ(storedText(QStringLiteral("Show")), QStringLiteral("Evening"));
    EXPECT_EQ(storedText(QStringLiteral("Host")), QStringLiteral("Studio Two"));
    EXPECT_EQ(storedText(QStringLiteral("Director")), QStringLiteral("Passive Mode"));
}

TEST_F(ShowJoiningTest, startShowWithNothingChosenDoesNothing) {
    desk().mnuShowNames[menuItemOf(QStringLiteral("Morning Talk : HOST1"))].choose();
    // A marker that differs from the desk's present state. A show change stores "Passive Mode"
    // here, so finding "Desk A" afterwards proves that nothing was written.
    storeText(QStringLiteral("Director"), QStringLiteral("Desk A"));
    const QString caption = desk().caption();
    mnuChangeShow_Click(desk().desk());
    frmStartShow& dialog = desk().sessionDialogs().startShow;
    ASSERT_TRUE(dialog.isVisible());
    // The list gets the focus, which puts its focus frame on the first show.
    auto* list = qobject_cast<QListWidget*>(dialog.lstShows.widget());
    ASSERT_NE(list, nullptr);
    list->setFocus();
    // NoUpdate moves the current row without selecting it. The list then has a current first show
    // but no chosen one, and Start Show must not take the one for the other.
    list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // Counted only after the dialog is open, so that entries logged while opening it do not
    // matter.
    const qsizetype logged = logMessages().size();

    dialog.cmdStartShow.setValue(true);
    // Gives a start that was merely put off the chance to run, so that the checks below would
    // catch it.
    settle();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(logMessages().size(), logged);
    EXPECT_EQ(desk().caption(), caption);
    EXPECT_EQ(storedText(QStringLiteral("Director")), QStringLiteral("Desk A"));
    EXPECT_FALSE(session().PassiveFallbackPending);
    dialog.unload();
}

// Start Show pressed while an event handler of the link control runs (from a
// timer behind the handler's box) waits for the handler; it then starts the
// show selected at the press, whatever the list shows by then, and closes the
// dialog.
TEST_F(ShowJoiningTest, startShowPressedWhileAnEventHandlerRunsStartsTheShowSelectedAtThePress) {
    desk().mnuShowNames[menuItemOf(QStringLiteral("Morning Talk : HOST1"))].choose();
    mnuChangeShow_Click(desk().desk());
    frmStartShow& dialog = desk().sessionDialogs().startShow;
    ASSERT_TRUE(dialog.isVisible());
    int late = -1;
    // The dialog lists bare show names without the host, unlike the menu, and the position of Late
    // is looked up rather than assumed.
    for (int item = 0; item < dialog.lstShows.listCount(); ++item) {
        if (dialog.lstShows.list(item) == QStringLiteral("Late"))
            late = item;
    }
    ASSERT_GE(late, 0);
    dialog.lstShows.setListIndex(late);

    {
        // The object marks a link event handler as running until the end of the block. The press
        // falls inside that time, and the selection is cleared right after it, so only a show
        // remembered at the press can still be started.
        const AfterLinkEvents::Handling handling(desk().Scora().afterEvents());
        dialog.cmdStartShow.setValue(true);
        dialog.lstShows.setListIndex(-1);
    }
    // The end of the handler does not start the show on the spot. That happens once events are
    // pumped, which is why the password answer can still be queued below.
    EXPECT_EQ(session().CurrentShowName, QStringLiteral("Morning Talk"));
    EXPECT_TRUE(dialog.isVisible());

    answerShowPassword(QStringLiteral("pw2"));
    EXPECT_TRUE(pumpUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(session().CurrentShowName, QStringLiteral("Late"));
    EXPECT_EQ(storedText(QStringLiteral("Show")), QStringLiteral("Late"));
}

TEST_F(ShowJoiningTest, startShowFindsTheNameOnTheJoinedShowsHostAndStoresTheChange) {
    desk().mnuShowNames[menuItemOf(QStringLiteral("Morning Talk : HOST1"))].choose();
    ASSERT_EQ(session().CurrentHostName, QStringLiteral("HOST1"));
    mnuChangeShow_Click(desk().desk());
    // Morning Talk, Evening and Late on HOST1 make three. The stopped Evening counts, the one on
    // Studio Two does not.
    ASSERT_EQ(session().ShowsForHostCount, 3);

    dialogs().answerModal([](forms::Form& form) {
        auto& prompt = dynamic_cast<frmShowLogin&>(form);
        // The prompt itself shows that the right Evening was found, as the one on Studio Two has
        // no password.
        EXPECT_EQ(prompt.lblMess.caption(),
                  QStringLiteral("Please enter the password for show Evening on host HOST1."));
        prompt.txtPassword.setText(QStringLiteral("pw1"));
        prompt.cmdOK.setValue(true);
    });
    EXPECT_TRUE(StartShow(desk().desk(), QStringLiteral("Evening")));
    EXPECT_EQ(session().CurrentShowName, QStringLiteral("Evening"));
    EXPECT_EQ(session().CurrentHostName, QStringLiteral("HOST1"));
    EXPECT_EQ(desk().caption(),
              QStringLiteral("Callwright 3.5  -  Evening -> HOST1 : Passive Mode"));
    EXPECT_TRUE(logMessages().contains(
        QStringLiteral("Send To Dll - ChangeShow - Session=0,ShowName=Evening,ShowPassword=****")));
    EXPECT_EQ(storedText(QStringLiteral("Show")), QStringLiteral("Evening"));
    EXPECT_EQ(storedText(QStringLiteral("Director")), QStringLiteral("Passive Mode"));

    // An empty name and a name the host does not have are both turned down with false. No answer
    // is queued for a box here.
    EXPECT_FALSE(StartShow(desk().desk(), QString()));
    EXPECT_FALSE(StartShow(desk().desk(), QStringLiteral("Nowhere")));
}

TEST_F(ShowJoiningTest, changingToAStoppedShowWithCallsUpAsksFirst) {
    desk().mnuShowNames[menuItemOf(QStringLiteral("Morning Talk : HOST1"))].choose();
    mnuChangeShow_Click(desk().desk());
    // The call is set directly in the desk's state, without the server. This held line is what
    // brings up the warning: the test above changes to the same stopped show with no line in use
    // and queues no answer for one.
    desk().state.lineBoard.LineStates[5] = LineState::Hold;
    dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt,
                  QStringLiteral("Warning: Changing to show Evening may result in the "
                                 "loss of current phone calls. Do you want to continue?"));
        EXPECT_EQ(box.buttons, forms::MsgBoxButtons::YesNo);
        return forms::MsgBoxResult::No;
    });
    // No ends the change before the password prompt, for which no answer is queued, and before any
    // request goes out.
    EXPECT_FALSE(StartShow(desk().desk(), QStringLiteral("Evening")));
    EXPECT_EQ(session().CurrentShowName, QStringLiteral("Morning Talk"));
    EXPECT_FALSE(logMessages().filter(QStringLiteral("ChangeShow")).size() > 0);
}

} // namespace
