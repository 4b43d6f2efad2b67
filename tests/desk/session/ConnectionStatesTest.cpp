// The looks of the main window for each state of the session, on a desk
// joined to a show on hubsim: producer, talent, no station, passive, between
// shows and disconnected.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/ConnectionStates.h"
#include "desk/state/DeskState.h"

#include <string>
#include <vector>

namespace {

using desk_testing::AttachAs;

// Each test begins with a running server and a loaded desk that has not joined a show. The test
// picks the way of joining through join(), then looks at the window and its state.
class ConnectionStatesTest : public desk_testing::DeskTest {
protected:
    // The setting is stored before the desk is loaded, so it is already in place when the desk
    // starts.
    void SetUp() override {
        DeskTest::SetUp();
        startServer();
        storeNumber(QStringLiteral("SaveReminderEnable"), 1);
        loadDesk();
    }

    // Host and show are the same for every test. The station stays empty for the ways of attaching
    // that name none.
    void join(AttachAs attach, const QString& station = {}) {
        connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), attach, station);
    }

    // The texts the other desk receives, until `count` came or nothing comes for a while.
    static std::vector<std::string> textsReceived(hubsim::test::DeskClient& other,
                                                  std::size_t count) {
        std::vector<std::string> texts;
        // The five seconds start afresh with each message, so unrelated traffic can stretch the
        // whole wait. On a timeout the list comes back shorter than `count`, and the caller has to
        // check its size before indexing.
        while (texts.size() < count) {
            const auto message = other.next(std::chrono::seconds(5));
            if (!message)
                break;
            const std::string text = hubsim::test::summary(*message);
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. Messages with another prefix are consumed and dropped.
            if (text.rfind("21 T", 0) == 0)
                texts.push_back(text);
        }
        return texts;
    }

    // True only when all four controls of the line are enabled; a single disabled one gives false.
    bool lineControlsEnabled(int line) {
        return desk().LineButtonCol1[line].isEnabled() && desk().LineButtonCol2[line].isEnabled() &&
               desk().LineNum_1[line].isEnabled() && desk().LineNum_2[line].isEnabled();
    }
};

TEST_F(ConnectionStatesTest, aProducerStationPutsCallersOnScreenedHoldAndHidesTheSecondDrops) {
    // The second desk joins first, so that it is already in the show when this desk's greeting
    // goes out.
    auto other = secondDesk("HOST1", "Morning Talk", "bob smith", "bpw");
    join(AttachAs::Station, QStringLiteral("Desk A"));
    frmScora& w = desk();

    EXPECT_EQ(w.caption(),
              QStringLiteral("Callwright 3.5  -  Morning Talk : HOST1 : Desk A as Producer"));
    EXPECT_FALSE(w.state.session.TalentMode);
    EXPECT_TRUE(w.state.session.ServerSessionUp);
    EXPECT_EQ(w.HoldButtCol2.toolTipText(), QStringLiteral("Click to Put Caller On Screened Hold"));
    EXPECT_EQ(w.HoldButtCol1.toolTipText(), QStringLiteral("Click to Put Caller On Hold"));
    EXPECT_FALSE(w.DropButtCol2.isVisible());
    // Lines count from 0, so 11 is the last of a 12-line show.
    EXPECT_TRUE(lineControlsEnabled(11));
    EXPECT_TRUE(w.RecordButton.isEnabled());
    EXPECT_FALSE(w.DialButton.isEnabled());
    EXPECT_TRUE(w.DataGrid.isEnabled());
    EXPECT_TRUE(w.LineStateTimer.isEnabled());
    EXPECT_EQ(w.UserText.text(), QStringLiteral("alice"));
    EXPECT_EQ(w.StatusIcon.toolTipText(),
              QStringLiteral("Connected to Server:  ") + serverAddress());

    const std::vector<std::string> texts = textsReceived(*other, 1);
    // Has to be an ASSERT: with no text received, the checks below would index an empty vector.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("T4 L0"), std::string::npos);
    // The literal is split because a hex escape takes in every hex digit that follows. Written
    // together, \x02 and the 0 after it would be read as the single escape \x020.
    EXPECT_NE(texts[0].find("alice\x02"
                            "0\x02"
                            "0\x03<b>Hi. I have joined the Show."),
              std::string::npos);
}

// Two ways to the same look: a station that is itself talent, and joining as talent with no
// station. They differ in the caption, where the second has an arrow in place of the colon before
// the host.
TEST_F(ConnectionStatesTest, talentAndNoStationShowEveryHoldAndDropButton) {
    const struct {
        AttachAs attach;
        const char* station;
        const char* caption;
    } cases[] = {
        {AttachAs::Station, "Booth", "Callwright 3.5  -  Morning Talk : HOST1 : Booth as Talent"},
        {AttachAs::Talent, "", "Callwright 3.5  -  Morning Talk -> HOST1 : No Director as Talent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        join(c.attach, QString::fromLatin1(c.station));
        frmScora& w = desk();
        EXPECT_EQ(w.caption(), QString::fromLatin1(c.caption));
        EXPECT_TRUE(w.state.session.TalentMode);
        EXPECT_TRUE(w.DropButtCol2.isVisible());
        EXPECT_EQ(w.HoldButtCol2.toolTipText(), QStringLiteral("Click to Put Caller On Hold"));
        EXPECT_EQ(w.DropButtCol1.toolTipText(), QStringLiteral("Click to Drop Caller"));
        EXPECT_TRUE(lineControlsEnabled(0));
        // A fresh desk for the next row, so that nothing from the last join carries over. The
        // reference w belongs to the closed desk and is taken anew in each pass.
        closeDesk();
        loadDesk();
    }
}

TEST_F(ConnectionStatesTest, passiveModeLocksTheLinesButKeepsCallerDataAndChatOpen) {
    join(AttachAs::Passive);
    frmScora& w = desk();
    EXPECT_EQ(w.caption(),
              QStringLiteral("Callwright 3.5  -  Morning Talk -> HOST1 : Passive Mode"));
    EXPECT_TRUE(w.state.session.PassiveMode);
    // Passive mode sets TalentMode as well, so TalentMode alone does not tell a passive desk from
    // a talent one.
    EXPECT_TRUE(w.state.session.TalentMode);
    for (int line = 0; line < 12; ++line)
        EXPECT_FALSE(lineControlsEnabled(line)) << line;
    EXPECT_FALSE(w.LineButtonCol3[0].isEnabled());
    EXPECT_FALSE(w.RecordButton.isEnabled());
    EXPECT_FALSE(w.HoldButtCol1.isEnabled());
    EXPECT_FALSE(w.NextButton.isEnabled());
    EXPECT_TRUE(w.DataGrid.isEnabled());
    EXPECT_TRUE(w.MessageWindow.isEnabled());
    EXPECT_TRUE(w.txtChatSend.isEnabled());
    EXPECT_TRUE(w.mnuLineColors.isEnabled());
}

// Plants a caller name, line times and chat text in a joined desk, then calls ClearShowState
// directly and checks what went and what stayed.
TEST_F(ConnectionStatesTest, betweenShowsTheOldShowIsClearedButItsListStays) {
    join(AttachAs::Station, QStringLiteral("Desk A"));
    frmScora& w = desk();
    w.fields().setFldName(3, QStringLiteral("Ann"));
    w.state.lineBoard.LineStateTimes[3] = QStringLiteral("09:00:00");
    w.state.lineBoard.LineStateTimes[15] = QStringLiteral("09:00:01");
    w.MessageWindow.setText(QStringLiteral("chat"));

    ClearShowState(w.desk());
    EXPECT_FALSE(w.DataGrid.isEnabled());
    // A cleared name is a single space, while a cleared line time is an empty string. Code that
    // looks for blank fields has to allow for both.
    EXPECT_EQ(w.fields().fldName(3), QStringLiteral(" "));
    EXPECT_TRUE(w.state.lineBoard.LineStateTimes[3].isEmpty());
    // A 12-line show clears its own lines' times only.
    EXPECT_EQ(w.state.lineBoard.LineStateTimes[15], QStringLiteral("09:00:01"));
    EXPECT_TRUE(w.MessageWindow.text().isEmpty());
    EXPECT_FALSE(w.mnuMode.isEnabled());
    EXPECT_FALSE(w.LineStateTimer.isEnabled());
    EXPECT_EQ(w.state.session.DirectorCount, 0);
    EXPECT_TRUE(w.mnuDirectorNames[0].caption().isEmpty());
    // Only the show list keeps its entry; the director entry checked above has lost its caption.
    EXPECT_EQ(w.mnuShowNames[0].caption(), QStringLiteral("Morning Talk : HOST1"));
    EXPECT_EQ(w.state.session.SelectedDirector, 0);
}

TEST_F(ConnectionStatesTest, theDisconnectedLookRemembersTheStationAndEmptiesBothMenus) {
    join(AttachAs::Station, QStringLiteral("Booth"));
    frmScora& w = desk();
    w.fields().setFldPhoneNo(0, QStringLiteral("555-0142"));

    ResetToDisconnected(w.desk());
    // The number of the joined station moves here before SelectedDirector goes back to 0, which is
    // how the station outlives the reset.
    EXPECT_EQ(w.state.session.PreviousDirector, 1);
    EXPECT_EQ(w.state.session.SelectedDirector, 0);
    EXPECT_EQ(w.state.session.ShowCount, 0);
    EXPECT_EQ(w.state.session.ShowMenuCount, 0);
    // The menu array shrinks to its element 0, which stays in place with no caption and no check
    // mark.
    EXPECT_FALSE(w.mnuShowNames.exists(1));
    EXPECT_TRUE(w.mnuShowNames[0].caption().isEmpty());
    EXPECT_FALSE(w.mnuShowNames[0].isChecked());
    EXPECT_EQ(w.fields().fldPhoneNo(0), QStringLiteral(" "));
    // Compared with the colour held in the session state, not a fixed one, so the test holds under
    // any colour scheme.
    EXPECT_EQ(w.lineStyles().LineBackColor(0), w.state.session.MenuColor);
    EXPECT_FALSE(w.mnuConnectShow.isEnabled());
    EXPECT_FALSE(w.txtChatSend.isEnabled());
    // The caption and the session flags are the callers' to change.
    EXPECT_TRUE(w.state.session.ServerSessionUp);
    EXPECT_EQ(w.caption(),
              QStringLiteral("Callwright 3.5  -  Morning Talk : HOST1 : Booth as Talent"));
}

} // namespace
