// The server's lists and replies as the desk takes them: show and station
// lists with their menus, the session status of SendError, the station's
// mode, a change of show and the show's line count, each sent by hubsim as
// the message a server would send.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/SessionReplies.h"
#include "desk/state/DeskState.h"

#include "platform/forms/MsgBox.h"

#include <QMenu>

#include <string>

namespace {

using desk_testing::AttachAs;

// SetUp runs in a fixed order: the server is up and the log setting stored before the desk loads,
// and the desk connects last. Each test therefore begins with a connected desk that has not joined
// a show through the fixture; tests that need a joined show, or another stored setting, close this
// desk and load a new one.
class SessionRepliesTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        startServer();
        storeLogToFile();
        loadDesk();
        connectDesk();
    }

    SessionState& session() { return desk().state.session; }

    // Builds one entry of the show list, the message with the leading number 0. show("Late", 0, 0,
    // "HOST1", 1) gives: 0 SHOW=s:"Late" PASS=i:0 ACTV=i:0 HOST=s:"HOST1" LAST=i:1. The texts go
    // between quotes unescaped, so a name or host passed here must not contain a double quote.
    // LAST=i:1 belongs on the final entry, as it is what ends the list.
    static std::string show(const std::string& name, int pass, int active, const std::string& host,
                            int last) {
        return "0 SHOW=s:\"" + name + "\" PASS=i:" + std::to_string(pass) +
               " ACTV=i:" + std::to_string(active) + " HOST=s:\"" + host +
               "\" LAST=i:" + std::to_string(last);
    }
    // One entry of the station list, leading number 2. A talent of 1 makes the menu say (Talent)
    // instead of (Producer), and a free of 0 makes the station busy, which disables its menu item.
    static std::string station(const std::string& name, int talent, int free, int last) {
        return "2 SSN_=i:0 DNAM=s:\"" + name + "\" TLNT=i:" + std::to_string(talent) +
               " FREE=i:" + std::to_string(free) + " LAST=i:" + std::to_string(last);
    }
    // The session status, leading number 22. The desk joins the two values in its box as text,
    // then " : ", then number, so status(4001, "Refused") is shown as "Refused : 4001".
    static std::string status(int number, const std::string& text) {
        return "22 SSN_=i:0 ENUM=i:" + std::to_string(number) + " ETXT=s:\"" + text + "\"";
    }

    // Takes the captions of all items in the array, in its order. Comparing the whole list also
    // catches an item left over or added twice, which a check of single indexes would miss.
    QStringList menuCaptions(forms::ControlArray<forms::Menu>& items) {
        QStringList captions;
        items.forEach([&](forms::Menu& item) { captions << item.caption(); });
        return captions;
    }
};

TEST_F(SessionRepliesTest, theConnectShowMenuListsTheActiveShowsAndMapsThemToTheList) {
    // Four entries arrive but three are kept: the one with the empty name is dropped although it
    // is marked active. Of the three, only Morning Talk is active and gets a menu item. It is item
    // 0 in the menu but entry 1 in the list, after Early, and ShowMenuMap holds that step from 0
    // to 1.
    deliver({show("Early", 0, 0, "HOST1", 0), show("Morning Talk", 1, 1, "Studio Two", 0),
             show("", 0, 1, "HOST1", 0), show("Late", 0, 0, "HOST1", 1)});
    EXPECT_TRUE(session().ShowsListed);
    EXPECT_EQ(session().ShowCount, 3);
    EXPECT_EQ(session().ShowMenuCount, 1);
    EXPECT_EQ(session().ShowMenuMap[0], 1);
    EXPECT_EQ(session().ShowList[1].RequiresPassword, 1);
    EXPECT_EQ(menuCaptions(desk().mnuShowNames),
              QStringList{QStringLiteral("Morning Talk : Studio Two")});
    EXPECT_TRUE(desk().mnuConnectShow.isEnabled());
    // The log carries one such line for each entry received, so the first match belongs to Early.
    // An inactive show is logged even though the menu leaves it out.
    EXPECT_EQ(logMessages().filter(QStringLiteral("Enumerate Shows")).first(),
              QStringLiteral("Received From Dll - Enumerate Shows - Show=Early,Pass=0,Active=0,"
                             "host=HOST1,Last=0"));
}

TEST_F(SessionRepliesTest, aListWithoutAnActiveShowSaysSo) {
    // The only show is inactive, so the list ends with nothing to choose. Item 0 then carries the
    // notice and is disabled, so that it cannot be picked as a show.
    deliver({show("Late", 0, 0, "HOST1", 1)});
    EXPECT_EQ(desk().mnuShowNames[0].caption(), QStringLiteral("No Active Shows Available"));
    EXPECT_FALSE(desk().mnuShowNames[0].isEnabled());
}

TEST_F(SessionRepliesTest, moreShowsThanTheListHoldsAreDroppedAndTheLastStillEndsTheList) {
    std::vector<std::string> many;
    // Shows 0 to 200 fill the list and 201 to 209 are dropped. The end mark sits on show 209, one
    // of the dropped ones, so the desk has to read LAST even from an entry it has no room for;
    // otherwise ShowsListed would stay false and a wait for the list would not end.
    for (int i = 0; i < 210; ++i)
        many.push_back(show("Show " + std::to_string(i), 0, 1, "HOST1", i == 209 ? 1 : 0));
    deliver(many);
    EXPECT_TRUE(session().ShowsListed);
    EXPECT_EQ(session().ShowCount, ShowListSize);
    EXPECT_EQ(session().ShowMenuCount, ShowListSize);
    EXPECT_EQ(desk().mnuShowNames[200].caption(), QStringLiteral("Show 200 : HOST1"));
    EXPECT_FALSE(desk().mnuShowNames.exists(201));
}

TEST_F(SessionRepliesTest, theStationMenuNamesEachRoleLocksBusyStationsAndSkipsOtherDesks) {
    // Scora2 is skipped as another desk and the unnamed entry is not stored, yet its LAST=i:1
    // still ends the list. Skipped entries take no slot: Booth arrives third but becomes index 1
    // in both DirectorList and the menu, which lets one index serve for both.
    deliver({station("Desk A", 0, 1, 0), station("Scora2", 0, 1, 0), station("Booth", 1, 0, 0),
             station("", 0, 1, 1)});
    EXPECT_TRUE(session().DirectorsListed);
    EXPECT_EQ(session().DirectorCount, 2);
    EXPECT_EQ(menuCaptions(desk().mnuDirectorNames),
              (QStringList{QStringLiteral("Desk A (Producer)"), QStringLiteral("Booth (Talent)")}));
    EXPECT_TRUE(desk().mnuDirectorNames[0].isEnabled());
    EXPECT_FALSE(desk().mnuDirectorNames[1].isEnabled());
    // The role is held as text, so it is compared with "1" and not with a number.
    EXPECT_EQ(session().DirectorList[1].IsTalent, QStringLiteral("1"));
    EXPECT_TRUE(desk().mnuDirector.isEnabled());
}

TEST_F(SessionRepliesTest, aStationListOfSkippedNamesOrMoreThanTheListHolds) {
    // The single entry is skipped and also ends the list. The menu must then show its notice,
    // disabled, rather than stay empty or keep an older station.
    deliver({station("Scora2", 0, 1, 1)});
    EXPECT_EQ(desk().mnuDirectorNames[0].caption(),
              QStringLiteral("No Director Attached to Selected Show"));
    EXPECT_FALSE(desk().mnuDirectorNames[0].isEnabled());

    // Cleared by hand because the list above has already ended; without this the check after the
    // second list could pass on the old value.
    session().DirectorsListed = false;
    std::vector<std::string> many;
    // As with the shows, the end mark is on the last of the 30 entries, S29, which lies beyond the
    // capacity. The count has to stop at DirectorListSize while the list still counts as complete.
    for (int i = 0; i < 30; ++i)
        many.push_back(station("S" + std::to_string(i), 0, 1, i == 29 ? 1 : 0));
    deliver(many);
    EXPECT_TRUE(session().DirectorsListed);
    EXPECT_EQ(session().DirectorCount, DirectorListSize);
}

TEST_F(SessionRepliesTest, theSessionStatusAcknowledgesTheWaitsByRangeAndShowsItsBoxes) {
    // Each row gives the flags expected after one status number. 4 and 5 answer the first wait
    // with success and 4001 with refusal; 7 and 8 do the same for the attach wait and 7001 refuses
    // it; 6001 ends the wait for stations. 3000 and 9000 end no wait and only show a box, while 98
    // does neither.
    const struct {
        int number;
        bool reply, replyOk, attachReply, attachOk, directorsListed;
        const char* box; // empty: none
    } cases[] = {
        {4, true, true, false, false, false, ""},
        {5, true, true, false, false, false, ""},
        {7, false, false, true, true, false, ""},
        {8, false, false, true, true, false, ""},
        {98, false, false, false, false, false, ""},
        {4001, true, false, false, false, false, "Refused : 4001"},
        {6001, false, false, false, false, true, "Refused : 6001"},
        {7001, false, false, true, false, false, "Refused : 7001"},
        {3000, false, false, false, false, false, "Refused : 3000"},
        {9000, false, false, false, false, false, "Refused : 9000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // All five flags are cleared before each row, as a status only sets those of its own
        // range. A flag left from the row before would otherwise look like an effect of this one.
        session().ReplyReceived = session().ReplyOk = false;
        session().AttachReplyReceived = session().AttachReplyOk = false;
        session().DirectorsListed = false;
        const QString expectedBox = QString::fromLatin1(c.box);
        // An answer is prepared only for rows that expect a box, so the handler of one row cannot
        // be left waiting and meet the box of a later one.
        if (!expectedBox.isEmpty())
            dialogs().answerMessageBox([expectedBox](const forms::MsgBoxRequest& box) {
                EXPECT_EQ(box.prompt, expectedBox);
                EXPECT_EQ(box.icon, forms::MsgBoxIcon::Critical);
                return forms::MsgBoxResult::Ok;
            });
        // The record of boxes grows over the whole loop, so each row is judged by the difference:
        // 0 for a row without a box, 1 for a refusal.
        const std::size_t boxesBefore = dialogs().messageBoxes().size();
        deliver({status(c.number, "Refused")});
        EXPECT_EQ(session().ReplyReceived, c.reply);
        EXPECT_EQ(session().ReplyOk, c.replyOk);
        EXPECT_EQ(session().AttachReplyReceived, c.attachReply);
        EXPECT_EQ(session().AttachReplyOk, c.attachOk);
        EXPECT_EQ(session().DirectorsListed, c.directorsListed);
        EXPECT_EQ(dialogs().messageBoxes().size() - boxesBefore, expectedBox.isEmpty() ? 0u : 1u);
    }
    EXPECT_TRUE(session().ShowJoined);
    EXPECT_TRUE(logMessages().contains(QStringLiteral(
        "Received From Dll - ErrorStatus - Session=0,ErrorNumber=4001,Text=Refused")));

    // A number of the link control's own reports of a failed socket takes
    // their road: the link is given up first, then the one box.
    QString captionUnderTheBox;
    // The caption is read inside the handler, while the box is open. That is what proves the
    // order: had the box come first, the caption here would not yet say that the desk is
    // unconnected.
    dialogs().answerMessageBox([&](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, QStringLiteral("Refused : 98003"));
        captionUnderTheBox = desk().caption();
        return forms::MsgBoxResult::Ok;
    });
    serverCommand("send all " + status(98003, "Refused"));
    // The string starts empty and is filled only by the handler, so this wait ends once the box
    // has been answered. The ASSERT keeps the checks below from running on an empty caption.
    ASSERT_TRUE(pumpUntil([&] { return !captionUnderTheBox.isEmpty(); }));
    EXPECT_EQ(captionUnderTheBox, QStringLiteral("Callwright 3.5  -  Not Connected To A Server"));
    EXPECT_TRUE(logMessages().contains(QStringLiteral("Send To Dll - Disconnect")));
}

TEST_F(SessionRepliesTest, status5002MutesTheBoxesThatFollowAndServerTextIsShownAsItCame) {
    // One answer is enough for three statuses: 5002 still shows its own box and mutes those of
    // 4001 and 6001. The prompt must hold the tags and the ampersand unchanged.
    dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, QStringLiteral("<b>Show & host</b> : 5002"));
        return forms::MsgBoxResult::Ok;
    });
    deliver(
        {status(5002, "<b>Show & host</b>"), status(4001, "Refused"), status(6001, "No stations")});
    EXPECT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_TRUE(session().ErrorBoxesMuted);
    // Muting hides the box only. 6001 still ends the wait for the station list.
    EXPECT_TRUE(session().DirectorsListed);
}

TEST_F(SessionRepliesTest, theShowInformationLaysOutTwelveOrTwentyFourLines) {
    // Only 12 without the force gives twelve lines; 24, 1000 and -3 all give twenty-four. The grid
    // has one row more than the line count, hence 13 or 25. The second plain 12 follows a forced
    // one, so it shows that the grid shrinks again from 25 rows to 13.
    const struct {
        int lines;
        bool force24;
        int lineCount;
        int rows;
    } cases[] = {
        {12, false, 12, 13}, {24, false, 24, 25},   {12, true, 24, 25},
        {12, false, 12, 13}, {1000, false, 24, 25}, {-3, false, 24, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        session().Force24Lines = c.force24;
        deliver({"3 SSN_=i:0 NLIN=i:" + std::to_string(c.lines) + " NHYB=i:2"});
        EXPECT_EQ(session().LineCount, c.lineCount);
        EXPECT_EQ(session().TwentyFourLineMode, c.lineCount == 24);
        EXPECT_EQ(desk().DataGrid.rows(), c.rows);
    }
}

TEST_F(SessionRepliesTest, aModeWithoutAStationRefreshesTheRoleAndAChangeOfShowKeepsTheHost) {
    // The state is set by hand instead of by joining. With SelectedDirector at -1 there is no
    // station to take the role from, so the caption follows NoDirectorChoice and reads Passive
    // Mode although the message says TLNT=i:1.
    session().CurrentShowName = QStringLiteral("Morning Talk");
    session().CurrentHostName = QStringLiteral("HOST1");
    session().SelectedDirector = -1;
    session().NoDirectorChoice = NoDirectorPassive;
    deliver({"4 SSN_=i:0 TLNT=i:1"});
    EXPECT_EQ(desk().caption(),
              QStringLiteral("Callwright 3.5  -  Morning Talk -> HOST1 : Passive Mode"));

    // The message names the new and the old show but no host, so HOST1 has to be carried over from
    // the session.
    deliver({"5 SSN_=i:0 NEWS=s:\"Evening\" OLDS=s:\"Morning Talk\""});
    EXPECT_EQ(session().CurrentShowName, QStringLiteral("Evening"));
    EXPECT_EQ(desk().caption(),
              QStringLiteral("Callwright 3.5  -  Evening -> HOST1 : Passive Mode"));

    // Desk A is listed as a producer, then chosen as index 0. The mode message that follows must
    // change its list entry from 0 to 1 as well as the caption, which now names the station.
    deliver({station("Desk A", 0, 1, 1)});
    session().SelectedDirector = 0;
    deliver({"4 SSN_=i:0 TLNT=i:1"});
    EXPECT_EQ(session().DirectorList[0].IsTalent, QStringLiteral("1"));
    EXPECT_EQ(desk().caption(),
              QStringLiteral("Callwright 3.5  -  Evening : HOST1 : Desk A as Talent"));
    EXPECT_TRUE(session().TalentMode);
}

// A change of show that names no new show, with or without its fields: the
// desk stays in its show, under its caption, and its heartbeat goes on
// finding the show's host rather than giving the show up.
TEST_F(SessionRepliesTest, aChangeOfShowWithoutAShowNameIsIgnored) {
    closeDesk();
    storeNumber(QStringLiteral("SaveReminderEnable"), 1);
    loadDesk();
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Passive);
    const QString caption = desk().caption();
    ASSERT_EQ(caption, QStringLiteral("Callwright 3.5  -  Morning Talk -> HOST1 : Passive Mode"));
    session().HeartbeatCounter = 0;
    desk().HeartBeatTimer.setEnabled(true);

    // The first message lacks the name field and the second has it empty. Both must end the same
    // way, each with its own log line, which is why two are counted below.
    deliver({"5 SSN_=i:0", "5 SSN_=i:0 NEWS=s:\"\" OLDS=s:\"Morning Talk\""});
    // A show given up would be waited for inside the heartbeat's tick below.
    ASSERT_EQ(session().CurrentShowName, QStringLiteral("Morning Talk"));
    EXPECT_EQ(desk().caption(), caption);
    EXPECT_EQ(
        logMessages()
            .filter(QStringLiteral("Received From Dll - Show Change ignored - no new show name"))
            .size(),
        2);

    const auto disconnects = [&] {
        return logMessages().count(QStringLiteral("Send To Dll - Disconnect"));
    };
    const qsizetype before = disconnects();
    // Runs for twice HeartbeatRetries + 1 ticks; with 2 retries that would be 6. A desk that had
    // lost its show's host would have time to use up its retries and disconnect, which the count
    // of Disconnect lines would reveal.
    for (int beat = 0; beat < 2 * (session().HeartbeatRetries + 1); ++beat) {
        clock().advance(std::chrono::milliseconds(desk().HeartBeatTimer.interval()));
        ASSERT_TRUE(pumpUntil([&] { return session().HostProbeDone; })) << "no host list";
    }
    EXPECT_EQ(desk().caption(), caption);
    // The probe asks for hosts by show name, so this line shows that the heartbeat still used the
    // name the ignored messages left in place.
    EXPECT_TRUE(logMessages().contains(
        QStringLiteral("Send To Dll - EnumerateHostsForShow - Show=Morning Talk")));
    EXPECT_EQ(disconnects(), before);
}

TEST_F(SessionRepliesTest, openingTheConnectionMenuRelistsBothListsAndKeepsTheChoices) {
    closeDesk();
    storeNumber(QStringLiteral("SaveReminderEnable"), 1);
    loadDesk();
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Station,
                   QStringLiteral("Booth"));
    // The screener opens the Connection menu.
    ASSERT_TRUE(desk().mnuConnection.submenu());
    // Emitting the signal runs what is tied to the opening of the menu without showing it. Both
    // lists are fetched anew, and the earlier choices have to be found again in them and checked.
    Q_EMIT desk().mnuConnection.submenu()->aboutToShow();
    EXPECT_TRUE(desk().mnuChangeShow.isEnabled());
    EXPECT_EQ(session().ShowMenuIndex, 0);
    EXPECT_TRUE(desk().mnuShowNames[0].isChecked());
    EXPECT_EQ(desk().mnuShowNames[0].caption(), QStringLiteral("Morning Talk : HOST1"));
    // Booth is entry 1 of the station list, and the menu uses the same index. The ASSERT guards
    // the next line, which reads that item.
    ASSERT_EQ(session().SelectedDirector, 1);
    EXPECT_TRUE(desk().mnuDirectorNames[1].isChecked());
    EXPECT_EQ(desk().caption(),
              QStringLiteral("Callwright 3.5  -  Morning Talk : HOST1 : Booth as Talent"));
}

} // namespace
