// Telling a live link from a dead one, on a desk against hubsim with the
// desk's clock advanced by hand: a heartbeat whose answer waits behind other
// traffic is no miss, a silent server ends the heartbeat and every wait of
// the roads, and a desk that gives its link up lets the server free its
// station and shows nothing of the dead connection any more.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/LoginForm.h"
#include "desk/session/ScoraLink.h"
#include "desk/session/frmShowLogin.h"
#include "desk/state/DeskState.h"

#include "platform/com/Apartment.h"

#include "platform/forms/DeskClock.h"
#include "platform/forms/MessagePump.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using desk_testing::AttachAs;
using namespace std::chrono_literals;

const QString CaptionPrefix = QStringLiteral("Callwright 3.5  -  ");
const QString LinkDownPrompt = QStringLiteral("Link to server is down!");
const QString NotConnected = CaptionPrefix + QStringLiteral("Not Connected To A Server");

// Five allowances of three default ticks: how long the desk waits for any one
// answer of a server that keeps sending other things.
constexpr std::chrono::milliseconds UnansweredLimit = 45s;

QString pictureFile(const forms::Image& image) {
    return QFileInfo(image.picture().path()).fileName();
}

// The desk clock of a desk whose link-event handlers take time at their work
// (a slow machine, a heavy board): the handlers of each step's events take
// `perStep` of the clock in all, from the moment the first of them reads the
// clock on. The timers underneath see the time once the test settles the
// step, after the handlers.
class HandlersAtWorkClock final : public forms::DeskClock {
public:
    HandlersAtWorkClock(forms::testing::ManualClock& clock, ScoraLink& link,
                        std::chrono::milliseconds perStep)
        : m_clock(clock)
        , m_link(link)
        , m_perStep(static_cast<std::uint32_t>(perStep.count())) {}

    QDateTime now() const override { return m_clock.now(); }
    std::uint32_t tickCount() const override {
        const std::uint32_t now = m_clock.tickCount() + m_unsettled;
        // The work begins as the first handler of the step first looks at the clock.
        if (m_link.afterEvents().isHandlingEvent() && !m_charged) {
            m_charged = true;
            m_unsettled += m_perStep;
        }
        return now;
    }
    std::unique_ptr<forms::ClockTimer> createTimer(std::function<void()> tick) override {
        return m_clock.createTimer(std::move(tick));
    }

    // Outside every handler, once the step's events have come: the manual
    // clock takes on the handlers' time, its timers ticking as it passes.
    void settle() {
        const std::uint32_t spent = m_unsettled + (m_charged ? 0 : m_perStep);
        m_unsettled = 0;
        m_charged = false;
        m_clock.advance(std::chrono::milliseconds(spent));
    }

private:
    forms::testing::ManualClock& m_clock;
    ScoraLink& m_link;
    std::uint32_t m_perStep;
    mutable bool m_charged = false;
    mutable std::uint32_t m_unsettled = 0;
};

// Something on 127.0.0.1 that takes the connection and answers in no
// language of the link (as a proxy in front of an address that leads nowhere
// does): the link control's login fails on the bytes, and then reports them.
class GarbledAnswerServer {
public:
    GarbledAnswerServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_listener < 0 || ::pipe2(m_stop, O_CLOEXEC) != 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_listener, 1) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~GarbledAnswerServer() {
        if (m_thread.joinable()) {
            [[maybe_unused]] const ssize_t written = ::write(m_stop[1], "x", 1);
            m_thread.join();
        }
        for (const int fd : {m_listener, m_stop[0], m_stop[1]})
            if (fd >= 0)
                ::close(fd);
    }
    GarbledAnswerServer(const GarbledAnswerServer&) = delete;
    GarbledAnswerServer& operator=(const GarbledAnswerServer&) = delete;

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

private:
    // Answers each connection at once and holds it open until the end.
    void serve() {
        std::vector<int> taken;
        for (;;) {
            pollfd ready[] = {{m_listener, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
            if (::poll(ready, 2, -1) < 0 || ready[1].revents != 0)
                break;
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            static constexpr char answer[] = "HTTP/1.1 400 Bad Request\r\n\r\n";
            [[maybe_unused]] const ssize_t written =
                ::send(connection, answer, sizeof answer - 1, MSG_NOSIGNAL);
            taken.push_back(connection);
        }
        for (const int connection : taken)
            ::close(connection);
    }

    int m_listener = -1;
    int m_stop[2] = {-1, -1};
    std::uint16_t m_port = 0;
    std::thread m_thread;
};

class LinkLossTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        startServer();
        storeLogToFile();
        storeNumber(QStringLiteral("SaveReminderEnable"), 1);
    }

    SessionState& session() { return desk().state.session; }

    // The show the start-up road goes back to: it asks for the show's password.
    void storeTheSportsShow() {
        storeRememberedSession(QStringLiteral("Sports"), QStringLiteral("Studio Two"),
                               QStringLiteral("Sports-1"));
    }

    void joinWithHeartbeat(AttachAs attach, const QString& station = {}) {
        loadDesk();
        connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), attach, station);
        session().HeartbeatCounter = 0;
        desk().HeartBeatTimer.setEnabled(true);
    }

    void tick() { clock().advance(std::chrono::milliseconds(desk().HeartBeatTimer.interval())); }

    // Choose Server, Connect to `address` as bob smith.
    void chooseServer(const QString& address) {
        dialogs().answerModal([this, address](forms::Form& shown) {
            EXPECT_EQ(shown.name(), QStringLiteral("LoginForm"));
            LoginForm& form = desk().sessionDialogs().loginForm;
            form.txtServer.setText(address);
            form.txtUser.setText(QStringLiteral("bob smith"));
            form.txtPassword.setText(QStringLiteral("bpw"));
            form.cmdConnect.setValue(true);
        });
        desk().mnuLogin.choose();
    }

    // Whether an event of the link control comes to wait for the desk's
    // thread within the bound; the thread handles nothing meanwhile.
    static bool linkEventWaits(std::chrono::milliseconds bound) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (!CoHasIncomingCalls() && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        return CoHasIncomingCalls();
    }

    qsizetype logged(const QString& command) {
        return logMessages().filter(QStringLiteral("Send To Dll - ") + command).size();
    }

    // A caller rings on line 3; the desk shows it ringing with its time.
    void ringLineThree() {
        serverCommand("ring HOST1 \"Morning Talk\" 2 555-0142");
        ASSERT_TRUE(pumpUntil([&] {
            return desk().state.lineBoard.LineStates[2] == LineState::Ringing &&
                   desk().RingTimer.isEnabled();
        }));
        clock().advance(1s);
        ASSERT_FALSE(desk().TimeField[2].caption().isEmpty());
    }

    // Until the box that says so: the desk clock moves on by a second every
    // few milliseconds of the test, whatever the desk is waiting in.
    void letTimePassUntilTheLinkIsGivenUp() {
        m_linkDownBoxes = 0;
        dialogs().answerMessageBox([this](const forms::MsgBoxRequest& box) {
            EXPECT_EQ(box.prompt, LinkDownPrompt);
            EXPECT_EQ(box.icon, forms::MsgBoxIcon::Critical);
            m_linkDownBoxes += 1;
            return forms::MsgBoxResult::Ok;
        });
        m_passingTime = std::make_unique<QTimer>();
        m_passingTime->setInterval(5);
        QObject::connect(m_passingTime.get(), &QTimer::timeout, m_passingTime.get(), [this] {
            if (m_linkDownBoxes == 0)
                clock().advance(1s);
        });
        m_passingTime->start();
    }
    int linkDownBoxes() const { return m_linkDownBoxes; }

    // What a server that reads nothing sends of its own while the desk waits.
    enum class Traffic {
        HostListings, // for a desk whose heartbeat is off
        Rings,        // line 3 rings, then its caller hangs up, and so on
    };

    // Until the box "Link to server is down!": every few milliseconds of the
    // test the server sends the desk one event, and once the desk has it
    // the desk clock has moved on by two seconds, of which the event's
    // handler took `handlerTakes` at its work.
    void keepTheServerTalkingUntilTheLinkIsGivenUp(Traffic traffic,
                                                   std::chrono::milliseconds handlerTakes = 0ms) {
        m_linkDownBoxes = 0;
        m_busyFor = 0s;
        if (handlerTakes > 0ms) {
            m_handlersAtWork =
                std::make_shared<HandlersAtWorkClock>(clock(), desk().Scora(), handlerTakes);
            forms::setDeskClock(m_handlersAtWork);
        }
        dialogs().answerMessageBox([this](const forms::MsgBoxRequest& box) {
            EXPECT_EQ(box.prompt, LinkDownPrompt);
            m_linkDownBoxes += 1;
            return forms::MsgBoxResult::Ok;
        });
        m_passingTime = std::make_unique<QTimer>();
        m_passingTime->setInterval(5);
        QObject::connect(m_passingTime.get(), &QTimer::timeout, m_passingTime.get(),
                         [this, traffic, handlerTakes] {
                             if (m_linkDownBoxes != 0)
                                 return;
                             sendOneEvent(traffic);
                             if (m_handlersAtWork)
                                 m_handlersAtWork->settle();
                             if (m_linkDownBoxes != 0)
                                 return;
                             clock().advance(2s - handlerTakes);
                             if (m_linkDownBoxes == 0)
                                 m_busyFor += 2s;
                         });
        m_passingTime->start();
    }
    // Given up once the answer waited for was five allowances old, give or
    // take one step of the clock or one wake-up of the wait.
    void expectGivenUpAfterTheLimit() const {
        EXPECT_GE(m_busyFor, UnansweredLimit - 3s);
        EXPECT_LE(m_busyFor, UnansweredLimit + 3s);
    }

    // The whole look of a desk that has given its link up.
    void expectLinkGivenUpLook() {
        frmScora& w = desk();
        EXPECT_EQ(w.caption(), NotConnected);
        EXPECT_EQ(pictureFile(w.StatusIcon), QStringLiteral("NetOff.bmp"));
        EXPECT_EQ(w.StatusIcon.toolTipText(), QStringLiteral("Not Connected To a Server!"));
        EXPECT_FALSE(w.HeartBeatTimer.isEnabled());
        EXPECT_FALSE(w.DataGrid.isEnabled());
        EXPECT_FALSE(w.RingTimer.isEnabled());
        EXPECT_FALSE(w.LineStateTimer.isEnabled());
        for (int line = 0; line < 12; ++line) {
            SCOPED_TRACE(line);
            EXPECT_EQ(desk().state.lineBoard.LineStates[static_cast<std::size_t>(line)],
                      LineState::Idle);
            EXPECT_TRUE(pictureFile(w.LEDIcon[line]).endsWith(QStringLiteral("off.bmp")));
            EXPECT_TRUE(w.TimeField[line].caption().isEmpty());
        }
        EXPECT_EQ(logged(QStringLiteral("Disconnect")), 1);
    }

    // Once the server reads again it finds the desk gone: no session of it is
    // left, and no station is held for it.
    bool serverLetTheDeskGo() {
        return pumpUntil([&] { return control().command("sessions").lines.empty(); });
    }

private:
    void sendOneEvent(Traffic traffic) {
        SessionState& state = session();
        if (traffic == Traffic::HostListings) {
            state.HostProbeDone = false;
            serverCommand("send all 1 HOST=s:elsewhere LAST=i:1");
            ASSERT_TRUE(pumpUntil([&] { return state.HostProbeDone || m_linkDownBoxes != 0; }));
            return;
        }
        const auto& lines = desk().state.lineBoard.LineStates;
        const bool ring = lines[2] != LineState::Ringing;
        serverCommand(ring ? "ring HOST1 \"Morning Talk\" 2" : "hangup HOST1 \"Morning Talk\" 2");
        ASSERT_TRUE(pumpUntil(
            [&] { return (lines[2] == LineState::Ringing) == ring || m_linkDownBoxes != 0; }));
    }

    int m_linkDownBoxes = 0;
    std::chrono::milliseconds m_busyFor{0};
    std::unique_ptr<QTimer> m_passingTime;
    std::shared_ptr<HandlersAtWorkClock> m_handlersAtWork;
};

struct TrafficCase {
    const char* name;
    bool textsKeepComing; // what the server sends of its own while the probe waits
    int ticks;            // after the probe
    bool givenUp;
};

class HeartbeatTrafficTest : public LinkLossTest,
                             public ::testing::WithParamInterface<TrafficCase> {};

TEST_P(HeartbeatTrafficTest, aProbeIsMissedOnlyWhenNothingAtAllCameMeanwhile) {
    const TrafficCase& c = GetParam();
    joinWithHeartbeat(AttachAs::Station, QStringLiteral("Desk A"));
    ringLineThree();
    // The probe waits unread, as behind a backlog of other desks' texts.
    serverCommand("stall on");
    tick();
    ASSERT_EQ(logged(QStringLiteral("EnumerateHostsForShow - Show=Morning Talk")), 1);
    if (c.givenUp)
        dialogs().answerMessageBox(forms::MsgBoxResult::Ok);

    for (int t = 1; t <= c.ticks; ++t) {
        SCOPED_TRACE(t);
        if (c.textsKeepComing) {
            const QString name = QStringLiteral("Caller %1").arg(t);
            serverCommand("text all 0 5 \"" + name.toStdString() + "\"");
            ASSERT_TRUE(pumpUntil([&] { return desk().fields().fldName(5) == name; }));
        }
        tick();
        if (!c.givenUp) {
            EXPECT_EQ(session().HeartbeatMisses, c.textsKeepComing ? 0 : t);
            EXPECT_TRUE(dialogs().messageBoxes().empty());
        }
    }

    if (!c.givenUp) {
        EXPECT_TRUE(desk().HeartBeatTimer.isEnabled());
        EXPECT_EQ(desk().caption(),
                  CaptionPrefix + QStringLiteral("Morning Talk : HOST1 : Desk A as Producer"));
        EXPECT_EQ(logged(QStringLiteral("Disconnect")), 0);
        // The answer comes once the server reads again; the next tick probes afresh.
        serverCommand("stall off");
        ASSERT_TRUE(pumpUntil([&] { return session().HostProbeDone; }));
        tick();
        EXPECT_EQ(logged(QStringLiteral("EnumerateHostsForShow - Show=Morning Talk")), 2);
        return;
    }
    ASSERT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_EQ(dialogs().messageBoxes()[0].prompt, LinkDownPrompt);
    expectLinkGivenUpLook();
    serverCommand("stall off");
    EXPECT_TRUE(serverLetTheDeskGo());
    // Nothing of the dead connection reaches the board any more.
    for (int t = 0; t < 3; ++t)
        tick();
    EXPECT_EQ(desk().caption(), NotConnected);
    EXPECT_EQ(pictureFile(desk().StatusIcon), QStringLiteral("NetOff.bmp"));
    EXPECT_EQ(dialogs().messageBoxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Traffic, HeartbeatTrafficTest,
    ::testing::Values(TrafficCase{"textsKeepComing", true, 6, false},
                      TrafficCase{"silentServer", false, 3, true},
                      TrafficCase{"silenceShorterThanThreeTicks", false, 2, false}),
    [](const ::testing::TestParamInfo<TrafficCase>& info) { return std::string(info.param.name); });

TEST_F(LinkLossTest, aFrozenServerIsGivenUpAndFreesTheStationOnceItReadsAgain) {
    joinWithHeartbeat(AttachAs::Station, QStringLiteral("Desk A"));
    ringLineThree();
    serverCommand("freeze on");
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    for (int t = 0; t < 4; ++t)
        tick();
    ASSERT_EQ(dialogs().messageBoxes().size(), 1u);
    expectLinkGivenUpLook();
    serverCommand("freeze off");
    EXPECT_TRUE(serverLetTheDeskGo());
}

// Whether the server's status boxes are muted (a show picked from the
// Connect Show menu was not found, 5002) when the socket fails.
class LostSocketTest : public LinkLossTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LostSocketTest, givesTheLinkUpAtOnceUnderTheLinkControlsOneBox) {
    joinWithHeartbeat(AttachAs::Station, QStringLiteral("Desk A"));
    if (GetParam()) {
        dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
        serverCommand("status all 5002 \"Show not found\"");
        ASSERT_TRUE(pumpUntil([&] { return session().ErrorBoxesMuted; }));
        ASSERT_EQ(dialogs().messageBoxes().size(), 1u);
    }
    ringLineThree();
    struct Shown {
        QString prompt;
        QString caption;
        QString picture;
        LineState lineThree;
        bool lampsRunning;
        bool heartbeatOn;
    };
    std::vector<Shown> boxes;
    // One answer: a second box would find none and fail the test.
    dialogs().answerMessageBox([&](const forms::MsgBoxRequest& shown) {
        boxes.push_back({shown.prompt, desk().caption(), pictureFile(desk().StatusIcon),
                         desk().state.lineBoard.LineStates[2], desk().RingTimer.isEnabled(),
                         desk().HeartBeatTimer.isEnabled()});
        return forms::MsgBoxResult::Ok;
    });
    serverCommand("kill all");
    ASSERT_TRUE(pumpUntil([&] { return !boxes.empty(); }));

    // The board is given up before the box says why.
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("Socket read failed : 98002"));
    EXPECT_EQ(boxes[0].caption, NotConnected);
    EXPECT_EQ(boxes[0].picture, QStringLiteral("NetOff.bmp"));
    EXPECT_EQ(boxes[0].lineThree, LineState::Idle);
    EXPECT_FALSE(boxes[0].lampsRunning);
    EXPECT_FALSE(boxes[0].heartbeatOn);
    // No heartbeat is left to report the link down a second time.
    for (int t = 0; t < 4; ++t) {
        tick();
        forms::DoEvents();
    }
    EXPECT_EQ(boxes.size(), 1u);
    expectLinkGivenUpLook();
}

INSTANTIATE_TEST_SUITE_P(StatusBoxes, LostSocketTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "muted" : "shown");
                         });

TEST_F(LinkLossTest, chooseServerEndsTheOldSessionsHeartbeatAndItsCalls) {
    joinWithHeartbeat(AttachAs::Talent);
    ringLineThree();
    chooseServer(serverAddress());
    ASSERT_EQ(desk().caption(), CaptionPrefix + QStringLiteral("Not Attached To A Show"));

    EXPECT_FALSE(desk().HeartBeatTimer.isEnabled());
    EXPECT_FALSE(desk().RingTimer.isEnabled());
    EXPECT_EQ(desk().state.lineBoard.LineStates[2], LineState::Idle);
    EXPECT_TRUE(pictureFile(desk().LEDIcon[2]).endsWith(QStringLiteral("off.bmp")));
    EXPECT_TRUE(desk().TimeField[2].caption().isEmpty());
    // The old show stopping is none of the new login's business.
    const qsizetype probes = logged(QStringLiteral("EnumerateHostsForShow"));
    serverCommand("show-active HOST1 \"Morning Talk\" 0");
    for (int t = 0; t < 5; ++t)
        tick();
    EXPECT_EQ(logged(QStringLiteral("EnumerateHostsForShow")), probes);
    EXPECT_EQ(desk().caption(), CaptionPrefix + QStringLiteral("Not Attached To A Show"));
    EXPECT_EQ(logged(QStringLiteral("Disconnect")), 1);
    EXPECT_TRUE(dialogs().messageBoxes().empty());
}

TEST_F(LinkLossTest, aLostSocketsReportStillQueuedAtANewLoginLeavesTheNewConnectionUp) {
    joinWithHeartbeat(AttachAs::Talent);
    forms::DoEvents();
    ASSERT_FALSE(CoHasIncomingCalls());
    serverCommand("kill all");
    // The report of the lost socket waits for the desk's thread, which does
    // not handle it before it has connected anew.
    ASSERT_TRUE(linkEventWaits(10s));
    chooseServer(serverAddress());
    ASSERT_EQ(desk().caption(), CaptionPrefix + QStringLiteral("Not Attached To A Show"));

    // The new connection lists the shows; the old one's report is gone.
    EXPECT_TRUE(pumpUntil([&] { return session().ShowsListed; }));
    forms::DoEvents();
    EXPECT_TRUE(dialogs().messageBoxes().empty());
    EXPECT_EQ(desk().caption(), CaptionPrefix + QStringLiteral("Not Attached To A Show"));
    EXPECT_EQ(pictureFile(desk().StatusIcon), QStringLiteral("NetOn.bmp"));
    EXPECT_EQ(logged(QStringLiteral("Disconnect")), 1);
    EXPECT_EQ(control().command("sessions").lines.size(), 1u);
}

TEST_F(LinkLossTest, aServerThatCannotBeReachedIsSaidOnceWhateverTheConnectionReportsLater) {
    GarbledAnswerServer unreachable;
    loadDesk();
    std::vector<QString> boxes;
    dialogs().answerMessageBox([&](const forms::MsgBoxRequest& box) {
        boxes.push_back(box.prompt);
        return forms::MsgBoxResult::Ok;
    });
    chooseServer(unreachable.address());
    ASSERT_EQ(boxes, std::vector<QString>{
                         QStringLiteral("A connection to the server could not be established!")});

    // The connection's own report of the bytes it could not read comes after
    // the box: it waits for the desk's thread, or has been handled already.
    linkEventWaits(5s);
    for (int pass = 0; pass < 3; ++pass)
        forms::DoEvents();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(desk().caption(), NotConnected);
    EXPECT_EQ(pictureFile(desk().StatusIcon), QStringLiteral("NetOff.bmp"));
}

TEST_F(LinkLossTest, aServerSilentAfterTheShowPasswordEndsTheRoadWithTheLinkDown) {
    storeTheSportsShow();
    dialogs().answerModal([this](forms::Form& form) {
        auto& prompt = dynamic_cast<frmShowLogin&>(form);
        prompt.txtPassword.setText(QStringLiteral("secret"));
        serverCommand("freeze on");
        letTimePassUntilTheLinkIsGivenUp();
        prompt.cmdOK.setValue(true);
    });

    loadDesk();

    EXPECT_EQ(linkDownBoxes(), 1);
    EXPECT_EQ(logged(QStringLiteral("ConnectToShow - Session=0,Show=Sports")), 1);
    EXPECT_EQ(logged(QStringLiteral("EnumerateDirectors")), 0);
    expectLinkGivenUpLook();
    serverCommand("freeze off");
    EXPECT_TRUE(serverLetTheDeskGo());
}

TEST_F(LinkLossTest, aServerSilentWhileAMenuCommandWaitsGivesTheLinkUpOnce) {
    joinWithHeartbeat(AttachAs::Station, QStringLiteral("Desk A"));
    desk().HeartBeatTimer.setEnabled(false);
    serverCommand("freeze on");
    letTimePassUntilTheLinkIsGivenUp();

    desk().mnuNoDirector[1].choose();

    EXPECT_EQ(linkDownBoxes(), 1);
    EXPECT_EQ(desk().caption(), NotConnected);
    EXPECT_FALSE(desk().HeartBeatTimer.isEnabled());
    EXPECT_FALSE(desk().mnuNoDirector[1].isChecked());
    expectLinkGivenUpLook();
    serverCommand("freeze off");
    EXPECT_TRUE(serverLetTheDeskGo());
}

// How long the desk's handler of each line report takes at its work while a
// server that reads nothing floods the desk with them: the probe is given up
// at the same age whatever share of the time the handlers keep the desk busy.
class FloodedProbeTest : public LinkLossTest,
                         public ::testing::WithParamInterface<std::chrono::milliseconds> {};

TEST_P(FloodedProbeTest, aProbeLeftUnansweredByABusyServerGivesTheLinkUpOnceItIsTooOld) {
    joinWithHeartbeat(AttachAs::Station, QStringLiteral("Desk A"));
    serverCommand("stall on");
    tick();
    ASSERT_EQ(logged(QStringLiteral("EnumerateHostsForShow - Show=Morning Talk")), 1);

    keepTheServerTalkingUntilTheLinkIsGivenUp(Traffic::Rings, GetParam());
    ASSERT_TRUE(pumpUntil([&] { return linkDownBoxes() != 0; }, 60s));

    // Ticks come every three seconds: the one that finds the probe too old.
    expectGivenUpAfterTheLimit();
    EXPECT_EQ(session().HeartbeatMisses, 0);
    EXPECT_EQ(linkDownBoxes(), 1);
    expectLinkGivenUpLook();
    serverCommand("stall off");
    EXPECT_TRUE(serverLetTheDeskGo());
}

INSTANTIATE_TEST_SUITE_P(HandlerAtWork, FloodedProbeTest, ::testing::Values(0ms, 1000ms, 1900ms),
                         [](const ::testing::TestParamInfo<std::chrono::milliseconds>& info) {
                             return std::to_string(info.param.count()) + "msOfEveryTwoSeconds";
                         });

TEST_F(LinkLossTest, theConnectionMenuWaitingOnABusyServerGivesTheLinkUpAndOpensAfterwards) {
    joinWithHeartbeat(AttachAs::Station, QStringLiteral("Desk A"));
    desk().HeartBeatTimer.setEnabled(false);
    serverCommand("stall on");
    keepTheServerTalkingUntilTheLinkIsGivenUp(Traffic::HostListings);

    ASSERT_TRUE(desk().mnuConnection.submenu());
    Q_EMIT desk().mnuConnection.submenu()->aboutToShow();

    EXPECT_EQ(linkDownBoxes(), 1);
    expectGivenUpAfterTheLimit();
    expectLinkGivenUpLook();
    // The menu opens at once now: nothing is asked of a link given up.
    const qsizetype listings = logged(QStringLiteral("EnumerateShows"));
    Q_EMIT desk().mnuConnection.submenu()->aboutToShow();
    EXPECT_EQ(logged(QStringLiteral("EnumerateShows")), listings);
    EXPECT_EQ(linkDownBoxes(), 1);
    serverCommand("stall off");
    EXPECT_TRUE(serverLetTheDeskGo());
}

TEST_F(LinkLossTest, theStartUpRoadWaitingOnABusyServerEndsWithTheLinkGivenUp) {
    storeTheSportsShow();
    dialogs().answerModal([this](forms::Form& form) {
        auto& prompt = dynamic_cast<frmShowLogin&>(form);
        prompt.txtPassword.setText(QStringLiteral("secret"));
        serverCommand("stall on");
        keepTheServerTalkingUntilTheLinkIsGivenUp(Traffic::HostListings);
        prompt.cmdOK.setValue(true);
    });

    loadDesk();

    EXPECT_EQ(linkDownBoxes(), 1);
    expectGivenUpAfterTheLimit();
    EXPECT_EQ(logged(QStringLiteral("EnumerateDirectors")), 0);
    expectLinkGivenUpLook();
    EXPECT_TRUE(desk().isLoaded());
}

TEST_F(LinkLossTest, aJoinAnsweredLateIsWaitedForTheHeartbeatsAllowanceWhateverItsRetryCount) {
    storeNumber(QStringLiteral("HeartBeatRetryCount"), 1);
    storeTheSportsShow();
    dialogs().answerModal([this](forms::Form& form) {
        auto& prompt = dynamic_cast<frmShowLogin&>(form);
        prompt.txtPassword.setText(QStringLiteral("secret"));
        serverCommand("stall on");
        // The join waits six seconds unread: more than one retry of the
        // interval, less than its three ticks.
        QTimer::singleShot(0, [this] {
            clock().advance(6s);
            serverCommand("stall off");
        });
        prompt.cmdOK.setValue(true);
    });

    loadDesk();

    EXPECT_TRUE(dialogs().messageBoxes().empty());
    EXPECT_EQ(desk().caption(),
              CaptionPrefix + QStringLiteral("Sports : Studio Two : Sports-1 as Producer"));
    EXPECT_EQ(logged(QStringLiteral("Disconnect")), 0);
}

// Intervals shorter than a second, as the registry may hold them: every wait
// leaves the server three seconds at least, and the heartbeat the same.
struct IntervalCase {
    const char* name;
    std::int32_t storedMs;
};

class OddIntervalTest : public LinkLossTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(OddIntervalTest, aShortStoredHeartbeatIntervalStillLetsTheDeskAttachAndStay) {
    storeNumber(QStringLiteral("HeartBeatInterval"), GetParam().storedMs);
    storeRememberedSession(QStringLiteral("Morning Talk"), QStringLiteral("HOST1"),
                           QStringLiteral("Desk A"));
    // The desk clock runs fast, twice the test's: the stored interval alone
    // would leave the server milliseconds of it to answer in. It follows the
    // time that passed rather than the timer's turns, which a busy machine
    // makes rare; a step stays far below the three seconds a wait is given.
    QTimer fast;
    fast.setInterval(1);
    auto last = std::chrono::steady_clock::now();
    QObject::connect(&fast, &QTimer::timeout, &fast, [this, &last] {
        const auto now = std::chrono::steady_clock::now();
        const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last);
        last = now;
        clock().advance(std::min(2 * passed, std::chrono::milliseconds(100)));
    });
    fast.start();

    loadDesk();
    ASSERT_EQ(desk().caption(),
              CaptionPrefix + QStringLiteral("Morning Talk : HOST1 : Desk A as Producer"));
    ASSERT_TRUE(desk().HeartBeatTimer.isEnabled());
    // Ticks of a second at least: five of them take some seconds of the test.
    EXPECT_TRUE(pumpUntil(
        [&] { return logged(QStringLiteral("EnumerateHostsForShow - Show=Morning Talk")) >= 5; },
        30s));

    EXPECT_TRUE(dialogs().messageBoxes().empty());
    EXPECT_EQ(desk().caption(),
              CaptionPrefix + QStringLiteral("Morning Talk : HOST1 : Desk A as Producer"));
    EXPECT_EQ(logged(QStringLiteral("Disconnect")), 0);
}

TEST_P(OddIntervalTest, theHeartbeatTicksNoMoreThanOnceASecondWhileTheStoredIntervalIsKept) {
    storeNumber(QStringLiteral("HeartBeatInterval"), GetParam().storedMs);
    storeRememberedSession(QStringLiteral("Morning Talk"), QStringLiteral("HOST1"),
                           QStringLiteral("Desk A"));
    auto fast = std::make_unique<QTimer>();
    fast->setInterval(1);
    QObject::connect(fast.get(), &QTimer::timeout, fast.get(), [this] { clock().advance(2ms); });
    fast->start();
    loadDesk();
    fast.reset();
    ASSERT_EQ(desk().caption(),
              CaptionPrefix + QStringLiteral("Morning Talk : HOST1 : Desk A as Producer"));
    const QString probe = QStringLiteral("EnumerateHostsForShow - Show=Morning Talk");
    const qsizetype before = logged(probe);

    // Ten seconds of the desk clock in steps of a tenth, each probe's answer
    // let in before the clock moves on.
    for (int step = 0; step < 100; ++step) {
        clock().advance(100ms);
        ASSERT_TRUE(pumpUntil([&] { return session().HostProbeDone || logged(probe) == before; }));
    }

    EXPECT_LE(logged(probe) - before, 10);
    EXPECT_EQ(desk().HeartBeatTimer.interval(), 1000);
    EXPECT_EQ(session().HeartbeatIntervalMs, GetParam().storedMs);
    EXPECT_TRUE(dialogs().messageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Stored, OddIntervalTest,
                         ::testing::Values(IntervalCase{"oneMillisecond", 1},
                                           IntervalCase{"halfASecond", 500}),
                         [](const ::testing::TestParamInfo<IntervalCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
