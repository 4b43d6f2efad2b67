// The joining handshake: every desk answers a join with its number, a desk
// picks the first answer after it announced itself, and the picked desk posts
// the caller data it holds again; end to end between two real desks, the one
// that joins later receives what the earlier one holds, and a desk whose grid
// was cleared wipes nothing on the others.

#include "tests/desk/callerdata/CallerDataTest.h"

#include "desk/callerdata/CallerDataSync.h"
#include "desk/session/ConnectionStates.h"

#include "platform/forms/MsgBox.h"

#include <QDir>
#include <QProcess>

#include <algorithm>
#include <functional>

namespace {

using callerdata_testing::CallerDataTest;
using namespace std::chrono_literals;

const std::string FromAlice = std::string("21 T4 L0 'alice\x02") + "0\x02" + "0\x03";

class CallerDataSyncTest : public CallerDataTest {
protected:
    void SetUp() override {
        CallerDataTest::SetUp();
        joinWithOtherDesk();
        desk().state.session.DeskId = 42;
    }
};

TEST_F(CallerDataSyncTest, aJoinIsAnsweredWithTheDeskIdAndShownWithoutItsTag) {
    chatFromOther("<B>Hi. I have joined the Show.");
    syncWithOther();
    EXPECT_EQ(postedToOther(), std::vector<std::string>{FromAlice + "<r>42'"});
    EXPECT_EQ(desk().MessageWindow.text(),
              QStringLiteral("bob smith> Hi. I have joined the Show.\r\n"));

    // A desk whose history is off still answers.
    desk().MessageWindow.setEnabled(false);
    chatFromOther("<b>again");
    syncWithOther();
    EXPECT_EQ(postedToOther(), std::vector<std::string>{FromAlice + "<r>42'"});
    EXPECT_EQ(desk().state.callerData.ChatLineCount, 1);
}

TEST_F(CallerDataSyncTest, theFirstAnswerIsPickedAndLaterOnesAreIgnored) {
    EXPECT_FALSE(desk().state.callerData.SyncReplyTaken);
    chatFromOther("<r>17");
    chatFromOther("<R>23");
    syncWithOther();
    EXPECT_EQ(postedToOther(), std::vector<std::string>{FromAlice + "<m>17'"});
    EXPECT_TRUE(desk().state.callerData.SyncReplyTaken);
    EXPECT_TRUE(desk().MessageWindow.text().isEmpty());
}

TEST_F(CallerDataSyncTest, announcingItselfAgainLetsTheDeskPickAgain) {
    desk().state.callerData.SyncReplyTaken = true;
    OnAttached(desk().desk());
    chatFromOther("<r>9");
    syncWithOther();
    const std::vector<std::string> posted = postedToOther();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], FromAlice + "<b>Hi. I have joined the Show.'");
    EXPECT_EQ(posted[1], FromAlice + "<m>9'");
}

TEST_F(CallerDataSyncTest, aPickOfThisDeskRepostsWhatTheRecordsHoldAndNoBlank) {
    record(2).Name = QStringLiteral("Ann");
    record(2).Phone = QStringLiteral("555");
    record(0).Location = QStringLiteral("  ");
    record(5).Comments = QStringLiteral("call back");
    // A line past the show's lines is not the show's.
    record(12).Name = QStringLiteral("old show");
    // The grid cleared as after a reconnect: one blank in every cell.
    for (int line = 0; line < 12; ++line) {
        for (CallerField field : CallerFieldsInOrder)
            desk().fields().setField(field, line, QString());
    }
    chatFromOther("<b>Hi. I have joined the Show.");
    chatFromOther("<m>7");
    chatFromOther("<m>042");
    syncWithOther();
    EXPECT_EQ(postedToOther(), std::vector<std::string>{FromAlice + "<r>42'"});

    chatFromOther("<M>42");
    syncWithOther();
    EXPECT_EQ(postedToOther(), (std::vector<std::string>{"21 T0 L2 'Ann'", "21 T3 L2 '555'",
                                                         "21 T2 L5 'call back'"}));
    EXPECT_EQ(desk().MessageWindow.text(),
              QStringLiteral("bob smith> Hi. I have joined the Show.\r\n"));
    EXPECT_TRUE(logLines().contains(QStringLiteral(
        "Send To Dll - PostText - Session=0,TextType=Comments,Line=5,Text=call back")));
}

TEST_F(CallerDataSyncTest, aPickOfThisDeskIsAnsweredOncePerJoinItAnswered) {
    record(1).Name = QStringLiteral("Ann");
    // Picks that follow no join of this show, as a faulty desk may send them.
    for (int pick = 0; pick < 5; ++pick)
        chatFromOther("<m>42");
    syncWithOther();
    EXPECT_TRUE(postedToOther().empty());

    const std::vector<std::string> answerAndRepost{FromAlice + "<r>42'", "21 T0 L1 'Ann'"};
    for (int join = 0; join < 2; ++join) {
        chatFromOther("<b>Hi. I have joined the Show.");
        chatFromOther("<m>42");
        chatFromOther("<m>42");
        syncWithOther();
        EXPECT_EQ(postedToOther(), answerAndRepost) << "join " << join;
    }

    // Announcing itself in another show closes the answers of this one.
    chatFromOther("<b>Hi. I have joined the Show.");
    syncWithOther();
    OnAttached(desk().desk());
    chatFromOther("<m>42");
    syncWithOther();
    const std::vector<std::string> posted = postedToOther();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1], FromAlice + "<b>Hi. I have joined the Show.'");
}

TEST_F(CallerDataSyncTest, aRefusedRepostIsReportedOnceAndStops) {
    record(0).Name = QStringLiteral("Ann");
    record(1).Name = QStringLiteral("Bea");
    desk().Scora().Disconnect(QStringLiteral("Disconnect"));
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    callerData().state.callerData.JoinAnswerOpen = true;
    TakePick(callerData(), QStringLiteral("42"));
    EXPECT_TRUE(unhandledErrors().empty());
    ASSERT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_EQ(dialogs().messageBoxes()[0].prompt, QStringLiteral("Link to server is down!"));
}

// Another real desk: the desk program in a process of its own, working in a
// folder of its own and starting from the test's stored settings; killed at
// the end.
class DeskProgram {
public:
    explicit DeskProgram(const QString& folder) {
        QDir().mkpath(folder);
        m_process.setWorkingDirectory(folder);
        m_process.setStandardOutputFile(folder + QStringLiteral("/output.txt"));
        m_process.setStandardErrorFile(folder + QStringLiteral("/errors.txt"));
        m_process.start(QStringLiteral(SCORA_EN_PROGRAM), {});
    }
    ~DeskProgram() {
        m_process.kill();
        m_process.waitForFinished();
    }

    bool started() { return m_process.waitForStarted(); }

private:
    QProcess m_process;
};

// Two real desks: this one and the desk program in a process of its own, both
// starting from the same stored settings; bob's bare link watches the show.
class TwoDesksTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        startServer();
        storeNumber(QStringLiteral("SaveReminderEnable"), 1);
        storeRememberedSession(QStringLiteral("Morning Talk"), QStringLiteral("HOST1"), QStringLiteral("No Director"));
        watcher = secondDesk("HOST1", "Morning Talk", "bob smith", "bpw");
    }

    // The texts the watcher reads, up to and including the first that `last`
    // accepts (the desk pumped meanwhile).
    std::vector<std::string> watchUntil(const std::function<bool(const std::string&)>& last) {
        std::vector<std::string> texts;
        const bool seen = pumpUntil(
            [&] {
                while (auto message = watcher->next(std::chrono::milliseconds(10))) {
                    const std::string text = hubsim::test::summary(*message);
                    if (text.rfind("21 ", 0) != 0)
                        continue;
                    texts.push_back(text);
                    if (last(text))
                        return true;
                }
                return false;
            },
            30s);
        EXPECT_TRUE(seen) << "the awaited text did not come";
        return texts;
    }

    static bool isJoinLine(const std::string& text) {
        return text.find("<b>Hi. I have joined the Show.") != std::string::npos;
    }

    void postFromWatcher(int type, int line, const std::string& text) {
        ASSERT_TRUE(watcher->send(hubsim::RequestId::PostText,
                                  {{"SSN_", 0}, {"TTYP", type}, {"LINE", line}, {"TEXT", text}}));
    }

    std::unique_ptr<hubsim::test::DeskClient> watcher;
};

TEST_F(TwoDesksTest, theDeskThatJoinsLaterReceivesWhatTheEarlierDeskHolds) {
    DeskProgram earlier(workingFolder() + QStringLiteral("/earlier"));
    ASSERT_TRUE(earlier.started());
    watchUntil(isJoinLine);
    postFromWatcher(0, 3, "Ann");
    postFromWatcher(3, 3, "555-0142");
    postFromWatcher(2, 7, "called twice");

    loadDesk();
    ASSERT_TRUE(desk().state.session.ServerSessionUp);
    ASSERT_TRUE(pumpUntil(
        [&] { return desk().fields().fldComments(7) == QStringLiteral("called twice"); }, 30s));
    CallerGridFields& fields = desk().fields();
    EXPECT_EQ(fields.fldName(3), QStringLiteral("Ann"));
    EXPECT_EQ(fields.fldPhoneNo(3), QStringLiteral("555-0142"));
    EXPECT_EQ(desk().state.callerData.CallerRecords[3].Name, QStringLiteral("Ann"));
    EXPECT_TRUE(desk().state.callerData.SyncReplyTaken);
}

TEST_F(TwoDesksTest, aDeskWhoseGridWasClearedWipesNothingWhenItIsPicked) {
    loadDesk();
    ASSERT_TRUE(desk().state.session.ServerSessionUp);
    watchUntil(isJoinLine);
    postFromWatcher(0, 1, "Ann");
    postFromWatcher(3, 1, "555");
    ASSERT_TRUE(pumpUntil(
        [&] { return desk().state.callerData.CallerRecords[1].Phone == QStringLiteral("555"); }));
    // The grid blanked as a lost link leaves it, then usable again.
    ResetToDisconnected(desk().desk());
    EnableCallControls(desk().desk());
    ASSERT_EQ(desk().fields().fldName(1), QStringLiteral(" "));

    DeskProgram later(workingFolder() + QStringLiteral("/later"));
    ASSERT_TRUE(later.started());
    const std::vector<std::string> texts =
        watchUntil([](const std::string& text) { return text == "21 T3 L1 '555'"; });
    EXPECT_NE(std::find(texts.begin(), texts.end(), "21 T0 L1 'Ann'"), texts.end());
    for (const std::string& text : texts) {
        const bool blankField = text.rfind("21 T4 ", 0) != 0 && text.ends_with(" ' '");
        EXPECT_FALSE(blankField) << text;
    }
}

} // namespace
