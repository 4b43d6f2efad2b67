// The heartbeat and the station-loss watch on a desk joined to a show on
// hubsim, tick by tick on the desk's clock: what the server's answers (or
// their absence) lead to, the reconnect to the same show and station after a
// host came back, the link-down report, the fall-back to Passive Mode when
// the station goes away, and the Configure Heartbeat dialog.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/SessionDialogs.h"
#include "desk/session/SessionReplies.h"
#include "desk/state/DeskState.h"

#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using desk_testing::AttachAs;
using namespace std::chrono_literals;

// Captions are compared whole, so a case gives only the part after this prefix, and leftovers of
// an earlier caption cannot slip through.
const QString Prefix = QStringLiteral("Callwright 3.5  -  ");
const QString LinkDown = QStringLiteral("Link to server is down!");

class HeartbeatTest : public desk_testing::DeskTest {
protected:
    // The order matters: the server has to run and the settings have to be stored before the desk
    // loads and reads them. The 1 switches the save reminder off, so the boxes a case counts are
    // those of the heartbeat and the link, not the question at the end.
    void SetUp() override {
        DeskTest::SetUp();
        startServer();
        storeLogToFile();
        storeNumber(QStringLiteral("SaveReminderEnable"), 1);
        loadDesk();
    }

    SessionState& session() { return desk().state.session; }

    // Joined as the road would leave the desk: the heartbeat started afresh.
    void joinWithHeartbeat(AttachAs attach, const QString& station = {}) {
        // The join comes first and the timer last, so the first tick finds a joined show and a
        // counter at 0. That gives each case the same starting point for counting its ticks.
        connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), attach, station);
        session().HeartbeatCounter = 0;
        desk().HeartBeatTimer.setEnabled(true);
    }

    // One heartbeat on the desk's clock, without real waiting. What a tick sets off, including a
    // whole reconnect, has run by the time this returns, so cases can check right after it.
    void tick() { clock().advance(std::chrono::milliseconds(desk().HeartBeatTimer.interval())); }

    // Waits for the server's whole answer to the probe just sent.
    void awaitAnswer() {
        // Real messages from the server are handled here while the desk's clock stands still.
        // Waiting for an answer therefore does not use up any of the heartbeat's patience.
        ASSERT_TRUE(pumpUntil([&] { return session().HostProbeDone; })) << "no host list";
    }

    // Counts the log lines that contain the command anywhere after the prefix, over the whole test
    // so far. To see what a single step did, take the count before it and compare.
    qsizetype logged(const QString& command) {
        return logMessages().filter(QStringLiteral("Send To Dll - ") + command).size();
    }

    // While the road back to the show waits for it to be offered, the host
    // comes back and the relisting's seven seconds pass; never while a list is
    // on its way, which would be a server silent for that long.
    void bringTheHostBackWhenTheRoadWaits() {
        // The timer lives on the heap because it has to outlast this call. The raw pointer stays
        // valid when ownership moves into m_steps, since only the unique_ptr moves and not the
        // timer.
        auto timer = std::make_unique<QTimer>();
        QTimer* raw = timer.get();
        raw->setInterval(5);
        QObject::connect(raw, &QTimer::timeout, raw, [this] {
            // The timer keeps firing until the fixture is destroyed, also after the desk was
            // closed, so the form is checked first. It is not stopped after use either: one call
            // serves every later loss of the host in the same test.
            if (!desk().isLoaded() || !desk().WaitForShowTimer.isEnabled() ||
                !session().ShowsListed)
                return;
            serverCommand("host-up HOST1");
            clock().advance(7s);
        });
        raw->start();
        m_steps.push_back(std::move(timer));
    }

private:
    // Members are destroyed before the base class, so no timer can fire into a desk that the base
    // fixture has already taken apart.
    std::vector<std::unique_ptr<QTimer>> m_steps;
};

enum class Answers {
    WithTheHost,    // the server answers every probe, naming the host
    WithoutTheHost, // the host is down: complete answers without it
    None,           // the server is frozen
    Partial,        // frozen; the host's entry came, the list's end never does
};
enum class End { None, Reconnect, LinkDown };

// One course of ticks. The case fails if the end comes earlier or later than atTick, so each row
// pins down the exact tick.
struct BeatCase {
    const char* name;
    Answers answers;
    std::int32_t retries;
    // After this tick the retry count is lowered to lowerTo (0: never).
    int lowerAfterTick;
    std::int32_t lowerTo;
    End end;
    int atTick; // the tick that ends it; with End::None, how many ticks pass
};

class HeartbeatTickTest : public HeartbeatTest, public ::testing::WithParamInterface<BeatCase> {};

TEST_P(HeartbeatTickTest, endsAtTheTickTheAnswersCallFor) {
    const BeatCase& c = GetParam();
    joinWithHeartbeat(AttachAs::Talent);
    // Set directly in the session after the join, so the count applies from the first tick without
    // going through the store or the dialog.
    session().HeartbeatRetries = c.retries;
    if (c.answers == Answers::WithoutTheHost)
        serverCommand("host-down HOST1");
    if (c.answers == Answers::None || c.answers == Answers::Partial)
        serverCommand("freeze on");
    if (c.end == End::Reconnect)
        bringTheHostBackWhenTheRoadWaits();
    if (c.end == End::LinkDown)
        dialogs().answerMessageBox(forms::MsgBoxResult::Ok);

    int endedAt = 0;
    for (int t = 1; t <= c.atTick && endedAt == 0; ++t) {
        // A tick counts as the end if it logged a further Disconnect or left a box. The reconnect
        // also disconnects first, so this catches both kinds of end, and the switch below tells
        // them apart.
        const qsizetype disconnects = logged(QStringLiteral("Disconnect"));
        tick();
        if (logged(QStringLiteral("Disconnect")) != disconnects ||
            !dialogs().messageBoxes().empty())
            endedAt = t;
        if (endedAt != 0)
            break;
        // Each probe is answered before the next tick; without the host, the
        // first one is the last sent.
        if (c.answers == Answers::WithTheHost || (t == 1 && c.answers == Answers::WithoutTheHost))
            awaitAnswer();
        // The frozen server sends nothing, so the test hands the desk the host's entry itself,
        // without the end of the list. It does so once, yet all six ticks have to pass without a
        // report.
        if (t == 1 && c.answers == Answers::Partial)
            EnumerateHostsCallback(desk().desk(), QStringLiteral("HOST1"), 0);
        // Lowered only after the tick and its answer, so the next tick is the first one to meet
        // the smaller number.
        if (t == c.lowerAfterTick)
            session().HeartbeatRetries = c.lowerTo;
    }

    switch (c.end) {
    case End::None:
        EXPECT_EQ(endedAt, 0);
        EXPECT_TRUE(desk().HeartBeatTimer.isEnabled());
        EXPECT_EQ(desk().caption(),
                  Prefix + QStringLiteral("Morning Talk -> HOST1 : No Director as Talent"));
        break;
    case End::Reconnect:
        EXPECT_EQ(endedAt, c.atTick);
        EXPECT_TRUE(dialogs().messageBoxes().empty());
        // Back on the same show, heartbeat running again from its start.
        EXPECT_EQ(desk().caption(),
                  Prefix + QStringLiteral("Morning Talk -> HOST1 : No Director as Talent"));
        EXPECT_TRUE(desk().HeartBeatTimer.isEnabled());
        // A counter at 0 shows that the reconnect started the heartbeat anew. Had the old count
        // been kept, the next short loss would end the link too early.
        EXPECT_EQ(session().HeartbeatCounter, 0);
        break;
    case End::LinkDown:
        EXPECT_EQ(endedAt, c.atTick);
        ASSERT_EQ(dialogs().messageBoxes().size(), 1u);
        EXPECT_EQ(dialogs().messageBoxes()[0].prompt, LinkDown);
        EXPECT_EQ(dialogs().messageBoxes()[0].icon, forms::MsgBoxIcon::Critical);
        // The report disconnects once. A second Disconnect would mean that the link had been taken
        // down again after it was already gone.
        EXPECT_EQ(logged(QStringLiteral("Disconnect")), 1);
        EXPECT_EQ(desk().caption(), Prefix + QStringLiteral("Not Connected To A Server"));
        EXPECT_FALSE(desk().HeartBeatTimer.isEnabled());
        EXPECT_FALSE(desk().DataGrid.isEnabled());
        break;
    }
    if (c.answers == Answers::None || c.answers == Answers::Partial)
        serverCommand("freeze off");
}

// The end comes at the tick after the retries: 3 retries give tick 4, and 1 gives tick 2. With 0
// it is still tick 2, because the first tick only sends the probe. In the lowered row, 5 becomes 2
// after tick 3, when the end for 2 is already past, so tick 4 must end it at once; a check for the
// exact number would miss it.
INSTANTIATE_TEST_SUITE_P(
    Answers, HeartbeatTickTest,
    ::testing::Values(
        BeatCase{"hostListed", Answers::WithTheHost, 3, 0, 0, End::None, 6},
        BeatCase{"hostGoneThreeRetries", Answers::WithoutTheHost, 3, 0, 0, End::Reconnect, 4},
        BeatCase{"hostGoneOneRetry", Answers::WithoutTheHost, 1, 0, 0, End::Reconnect, 2},
        BeatCase{"hostGoneNoRetries", Answers::WithoutTheHost, 0, 0, 0, End::Reconnect, 2},
        BeatCase{"retriesLoweredBelowTheCount", Answers::WithoutTheHost, 5, 3, 2, End::Reconnect,
                 4},
        BeatCase{"noAnswer", Answers::None, 3, 0, 0, End::LinkDown, 4},
        BeatCase{"partialAnswer", Answers::Partial, 3, 0, 0, End::None, 6}),
    [](const ::testing::TestParamInfo<BeatCase>& info) { return std::string(info.param.name); });

TEST_F(HeartbeatTest, aHostThatGoesAndComesBackFindsTheDeskOnItsStationEveryTime) {
    joinWithHeartbeat(AttachAs::Station, QStringLiteral("Desk A"));
    bringTheHostBackWhenTheRoadWaits();
    const QString attached = Prefix + QStringLiteral("Morning Talk : HOST1 : Desk A as Producer");
    // One round could succeed on state left from the first join. Three rounds show that each
    // reconnect leaves the desk ready for the next loss.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        serverCommand("host-down HOST1");
        const qsizetype disconnects = logged(QStringLiteral("Disconnect"));
        tick();
        awaitAnswer();
        // The tick above and these three make the four that the default of three retries needs, so
        // the road back runs inside the last of them.
        for (int t = 0; t < 3; ++t)
            tick();
        EXPECT_EQ(logged(QStringLiteral("Disconnect")), disconnects + 1);
        // The log is counted from the start of the test, so the total equals the round: one attach
        // for each road back, and no repeated tries.
        EXPECT_EQ(logged(QStringLiteral("AttachToDirector - Session=0,DirectorName=Desk A")),
                  round);
        EXPECT_EQ(desk().caption(), attached);
        // The selection is a signed number and becomes an index below. A negative one, cast to
        // size_t, would reach far outside the list, so the test stops here instead.
        ASSERT_GE(session().SelectedDirector, 0);
        EXPECT_EQ(session()
                      .DirectorList[static_cast<std::size_t>(session().SelectedDirector)]
                      .DirectorName,
                  QStringLiteral("Desk A"));
        EXPECT_TRUE(desk().RecordButton.isEnabled());
        EXPECT_TRUE(desk().HeartBeatTimer.isEnabled());
    }
    EXPECT_TRUE(dialogs().messageBoxes().empty());
}

// What the screener sees of the board and the Mode menu once attached.
struct BoardLook {
    std::vector<forms::OleColor> rowColours;
    bool modeMenu = false;
    bool twoHybridsChecked = false;
    bool fourHybridsChecked = false;
    bool fourHybridsOffered = false;

    // The defaulted comparison covers every member, also one added later. PrintTo below does not
    // follow by itself and has to be extended by hand, or a difference would not show in the
    // message.
    bool operator==(const BoardLook&) const = default;
};

void PrintTo(const BoardLook& look, std::ostream* out) {
    *out << "rows";
    // std::hex stays in force on the stream, so it is switched back after each colour; otherwise
    // later numbers in the same message would come out in hex.
    for (const forms::OleColor colour : look.rowColours)
        *out << ' ' << std::hex << colour << std::dec;
    *out << ", Mode menu " << look.modeMenu << ", 2 Hybrids checked " << look.twoHybridsChecked
         << ", 4 Hybrids checked " << look.fourHybridsChecked << ", 4 Hybrids enabled "
         << look.fourHybridsOffered;
}

struct ReconnectCase {
    const char* name;
    const char* show;
    const char* station;
    const char* caption; // after the prefix
    // Has to agree with the lines= entry of the same show in the server script below, since the
    // board's rows are counted against it.
    int lines;
};

void PrintTo(const ReconnectCase& c, std::ostream* out) {
    *out << c.name;
}

// The desk goes back to its show by the road, first at its start, then after
// the show's host went away and came back.
class ReconnectLookTest : public HeartbeatTest,
                          public ::testing::WithParamInterface<ReconnectCase> {
protected:
    // Calls the base fixture's SetUp and passes over the one of HeartbeatTest. That one would
    // start the server without this script and load the desk before the remembered session is
    // stored, so the road at the start would not be taken.
    void SetUp() override {
        DeskTest::SetUp();
        const ReconnectCase& c = GetParam();
        startServer(R"(
user alice apw
host HOST1
show HOST1 "Morning Talk" lines=12 hybrids=4 active=1
station HOST1 "Morning Talk" "Desk A" producer
show HOST1 "Late Night" lines=24 hybrids=2 active=1
station HOST1 "Late Night" "Desk B" producer
)");
        storeLogToFile();
        storeNumber(QStringLiteral("SaveReminderEnable"), 1);
        storeRememberedSession(QString::fromUtf8(c.show), QStringLiteral("HOST1"), QString::fromUtf8(c.station));
        loadDesk();
    }

    BoardLook look() {
        BoardLook seen;
        for (int line = 0; line + 1 < desk().DataGrid.rows(); ++line)
            seen.rowColours.push_back(desk().lineStyles().LineBackColor(line));
        seen.modeMenu = desk().mnuMode.isEnabled();
        seen.twoHybridsChecked = desk().mnuHybrid[0].isChecked();
        seen.fourHybridsChecked = desk().mnuHybrid[1].isChecked();
        seen.fourHybridsOffered = desk().mnuHybrid[1].isEnabled();
        return seen;
    }

    // Attached, and the server's full update handled.
    void awaitTheShow() {
        // The caption shows only that the desk is attached. The probe is sent after that, so its
        // complete answer serves as the mark that the update before it has been handled too.
        const QString attached = Prefix + QString::fromUtf8(GetParam().caption);
        ASSERT_TRUE(pumpUntil([&] { return desk().caption() == attached; }))
            << desk().caption().toStdString();
        tick();
        awaitAnswer();
    }
};

TEST_P(ReconnectLookTest, theBoardAndTheModeMenuAreAsAtTheFirstAttach) {
    const ReconnectCase& c = GetParam();
    awaitTheShow();
    ASSERT_EQ(session().LineCount, c.lines);
    // The look after the first attach is the yardstick; nothing is compared with fixed colours.
    // Its size is checked first, because two empty boards would also be equal.
    const BoardLook first = look();
    ASSERT_EQ(first.rowColours.size(), static_cast<std::size_t>(c.lines));
    // Four hybrids have no room beside 24 lines.
    EXPECT_EQ(first.modeMenu, c.lines == 12);

    // A menu colour of its own, which no line's style has.
    session().MenuColor = forms::RGB(1, 2, 3);
    bringTheHostBackWhenTheRoadWaits();
    serverCommand("host-down HOST1");
    tick();
    awaitAnswer();
    const qsizetype attaches = logged(QStringLiteral("AttachToDirector"));
    // Stops at the tick that attaches again. A further tick would already belong to the new
    // heartbeat and would blur what awaitTheShow() waits for.
    for (int t = 0; t < 3 && logged(QStringLiteral("AttachToDirector")) == attaches; ++t)
        tick();
    ASSERT_EQ(logged(QStringLiteral("AttachToDirector")), attaches + 1);
    awaitTheShow();

    EXPECT_EQ(look(), first);
    EXPECT_TRUE(dialogs().messageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Shows, ReconnectLookTest,
    ::testing::Values(ReconnectCase{"twelveLines", "Morning Talk", "Desk A",
                                    "Morning Talk : HOST1 : Desk A as Producer", 12},
                      ReconnectCase{"twentyFourLines", "Late Night", "Desk B",
                                    "Late Night : HOST1 : Desk B as Producer", 24}),
    [](const ::testing::TestParamInfo<ReconnectCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(HeartbeatTest, aBoxLeftOpenByAnEventHandlerIsNoSilenceOfTheLink) {
    joinWithHeartbeat(AttachAs::Talent);
    tick();
    awaitAnswer();
    // The server's status box holds the events back while time passes.
    bool boxShown = false;
    dialogs().answerMessageBox([&](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, QStringLiteral("Maintenance at noon : 1000"));
        // Five ticks are more than the four that would report a silent server. The answers are
        // held back by the open box and not by the link, so no miss may be counted.
        for (int t = 0; t < 5; ++t)
            tick();
        EXPECT_EQ(session().HeartbeatMisses, 0);
        boxShown = true;
        return forms::MsgBoxResult::Ok;
    });
    serverCommand("status all 1000 \"Maintenance at noon\"");
    // The box opens from an event, so its handler runs only while the test pumps. The flag also
    // proves that the checks inside it were reached.
    ASSERT_TRUE(pumpUntil([&] { return boxShown; }));

    // Once it is closed the answers come again.
    awaitAnswer();
    tick();
    awaitAnswer();
    EXPECT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_TRUE(desk().HeartBeatTimer.isEnabled());
    EXPECT_EQ(desk().caption(),
              Prefix + QStringLiteral("Morning Talk -> HOST1 : No Director as Talent"));
}

// With no show joined and no connection, the control turns the probe down at once. Such a refusal
// is not a missing answer: the first tick reports the link down, without using up any retries.
TEST_F(HeartbeatTest, aProbeTheLinkControlRefusesReportsTheLinkDownWithTheDisconnectedLook) {
    // Saved while no show is joined, the heartbeat starts all the same.
    desk().mnuHeartbeat.choose();
    desk().sessionDialogs().heartBeat.cmdSave.setValue(true);
    ASSERT_TRUE(desk().HeartBeatTimer.isEnabled());
    dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, LinkDown);
        EXPECT_EQ(box.icon, forms::MsgBoxIcon::Critical);
        return forms::MsgBoxResult::Ok;
    });

    tick();

    EXPECT_EQ(desk().StatusIcon.toolTipText(), QStringLiteral("Not Connected To a Server!"));
    EXPECT_EQ(desk().caption(), Prefix + QStringLiteral("Not Connected To A Server"));
    EXPECT_FALSE(desk().HeartBeatTimer.isEnabled());
    EXPECT_EQ(session().HeartbeatCounter, 0);
    // One call to the control, logged although it was refused. A second would mean that the desk
    // had tried again after the report.
    EXPECT_EQ(logged(QStringLiteral("EnumerateHostsForShow - Show=")), 1);
}

struct StationLossCase {
    const char* name;
    AttachAs attach;
    const char* command;
    // An empty optional makes the case install no answer and expect no box, so silence is checked
    // as strictly as the text.
    std::optional<QString> box; // none: nothing is said
    const char* caption;        // after the prefix
};

class StationLossTest : public HeartbeatTest,
                        public ::testing::WithParamInterface<StationLossCase> {};

TEST_P(StationLossTest, aLostStationFallsBackToPassiveModeOnce) {
    const StationLossCase& c = GetParam();
    joinWithHeartbeat(c.attach,
                      c.attach == AttachAs::Station ? QStringLiteral("Desk A") : QString());
    if (c.box)
        dialogs().answerMessageBox([&](const forms::MsgBoxRequest& box) {
            EXPECT_EQ(box.prompt, *c.box);
            EXPECT_EQ(box.icon, forms::MsgBoxIcon::None);
            EXPECT_EQ(box.modality, forms::MsgBoxModality::System);
            return forms::MsgBoxResult::Ok;
        });

    serverCommand(c.command);
    // The loss is handled in two steps: the server's message only starts this timer, and the
    // fall-back happens when it fires. The clock may move on only once the timer runs, or the 50
    // ms would pass before it was started.
    ASSERT_TRUE(pumpUntil([&] { return desk().HB_Disconnect_Timer.isEnabled(); }));
    clock().advance(50ms);
    ASSERT_TRUE(pumpUntil([&] {
        return desk().caption() == Prefix + QString::fromUtf8(c.caption);
    })) << desk().caption().toStdString();

    EXPECT_FALSE(desk().HB_Disconnect_Timer.isEnabled());
    EXPECT_EQ(dialogs().messageBoxes().size(), c.box ? 1u : 0u);
    // Another 50 ms give a timer that was left running the chance to fire again. The number of
    // boxes must stay the same, which is the "once" of the test's name.
    clock().advance(50ms);
    EXPECT_EQ(dialogs().messageBoxes().size(), c.box ? 1u : 0u);
}

// The first station is really attached, so its loss is announced and the desk turns passive. The
// talent desk holds no station: the text naming "Desk A" starts the same timer, but the caption
// stays and nothing is said.
INSTANTIATE_TEST_SUITE_P(
    Stations, StationLossTest,
    ::testing::Values(
        StationLossCase{"attachedStation", AttachAs::Station,
                        "station-remove HOST1 \"Morning Talk\" \"Desk A\"",
                        QStringLiteral("The connection to the Helmboard Desk A has been lost!\r"
                                       "Callwright is changing to Passive Mode."),
                        "Morning Talk -> HOST1 : Passive Mode"},
        StationLossCase{"talentWithoutStation", AttachAs::Talent, "text all 5 0 \"Desk A\"",
                        std::nullopt, "Morning Talk -> HOST1 : No Director as Talent"}),
    [](const ::testing::TestParamInfo<StationLossCase>& info) {
        return std::string(info.param.name);
    });

struct DialogCase {
    const char* name;
    bool enable;
    int intervalSeconds;
    int retries;
    bool joined;
};

class HeartbeatDialogTest : public HeartbeatTest,
                            public ::testing::WithParamInterface<DialogCase> {};

TEST_P(HeartbeatDialogTest, saveStoresTheSettingsAndRestartsTheTimerWithThem) {
    const DialogCase& c = GetParam();
    if (c.joined)
        joinWithHeartbeat(AttachAs::Talent);
    frmHeartBeat& dialog = desk().sessionDialogs().heartBeat;
    // The dialog does not hold the test up: choose() returns while it is open, so its controls can
    // be read and set here directly, with no answer prepared in advance.
    desk().mnuHeartbeat.choose();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.caption(), QStringLiteral("Configure Heartbeat"));
    EXPECT_TRUE(dialog.optEnable.value());
    EXPECT_EQ(dialog.sldrInterval.value(), 3);
    EXPECT_EQ(dialog.lblSec.caption(), QStringLiteral("3"));
    EXPECT_EQ(dialog.sldrRetry.value(), 3);

    (c.enable ? dialog.optEnable : dialog.optDisable).setValue(true);
    dialog.sldrInterval.setValue(c.intervalSeconds);
    dialog.sldrRetry.setValue(c.retries);
    EXPECT_EQ(dialog.lblSec.caption(), QString::number(c.intervalSeconds));
    EXPECT_EQ(dialog.lblRetries.caption(), QString::number(c.retries));
    // Taken before Save and compared at the end: new settings restart the timer, but they must not
    // wipe out what the heartbeat has counted so far.
    const std::int32_t counter = session().HeartbeatCounter;
    dialog.cmdSave.setValue(true);

    EXPECT_FALSE(dialog.isLoaded());
    // Stored with the opposite sense of the option: 0 for enabled, 1 for disabled, as the load
    // step reads it. The interval is stored in milliseconds, so 10 on the slider becomes 10000.
    EXPECT_EQ(storedNumber(QStringLiteral("HeartBeatEnabled")), c.enable ? 0 : 1);
    EXPECT_EQ(storedNumber(QStringLiteral("HeartBeatRetryCount")), c.retries);
    EXPECT_EQ(storedNumber(QStringLiteral("HeartBeatInterval")), c.intervalSeconds * 1000);
    EXPECT_EQ(session().HeartbeatEnabled, c.enable);
    EXPECT_EQ(session().HeartbeatRetries, c.retries);
    EXPECT_EQ(desk().HeartBeatTimer.interval(), c.intervalSeconds * 1000);
    // Follows the option alone. In the row without a show the timer runs after Save as well.
    EXPECT_EQ(desk().HeartBeatTimer.isEnabled(), c.enable);
    EXPECT_EQ(session().HeartbeatCounter, counter);
}

INSTANTIATE_TEST_SUITE_P(Settings, HeartbeatDialogTest,
                         ::testing::Values(DialogCase{"enabledWhileJoined", true, 10, 5, true},
                                           DialogCase{"disabledWhileJoined", false, 3, 3, true},
                                           DialogCase{"enabledWithoutAShow", true, 60, 1, false}),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HeartbeatTest, theDialogKeepsIntervalAndRetriesAtLeastOneAndShowsStoredValuesInRange) {
    frmHeartBeat& dialog = desk().sessionDialogs().heartBeat;
    // The slider shows whole seconds: 2500 ms is 2.5 and shows 2, while 3500 ms is 3.5 and shows
    // 4. 400 ms would round to 0 and is raised to 1; 90 seconds and 25 retries are cut to the
    // upper ends, 60 and 10.
    const struct {
        std::int32_t intervalMs;
        std::int32_t retries;
        bool enabled;
        int shownSeconds;
        int shownRetries;
    } cases[] = {
        {2500, 3, true, 2, 3}, // halves to the even second
        {3500, 3, true, 4, 3}, // likewise
        {400, 0, false, 1, 1}, // below the sliders' start
        {90000, 25, true, 60, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intervalMs);
        session().HeartbeatIntervalMs = c.intervalMs;
        session().HeartbeatRetries = c.retries;
        session().HeartbeatEnabled = c.enabled;
        desk().mnuHeartbeat.choose();
        EXPECT_EQ(dialog.sldrInterval.value(), c.shownSeconds);
        EXPECT_EQ(dialog.sldrRetry.value(), c.shownRetries);
        EXPECT_EQ(dialog.optDisable.value(), !c.enabled);
        dialog.cmdCancel.setValue(true);
        EXPECT_FALSE(dialog.isLoaded());
        // Showing a value within the slider's range must not change the setting itself: after
        // Cancel the session still holds 90000 although the slider stood at 60.
        EXPECT_EQ(session().HeartbeatIntervalMs, c.intervalMs);
    }
    desk().mnuHeartbeat.choose();
    EXPECT_EQ(dialog.sldrInterval.min(), 1);
    EXPECT_EQ(dialog.sldrRetry.min(), 1);
    dialog.cmdCancel.setValue(true);
    // Every opening in this test ended with Cancel, so nothing may have reached the store.
    EXPECT_FALSE(storedNumber(QStringLiteral("HeartBeatInterval")).has_value());
}

} // namespace
