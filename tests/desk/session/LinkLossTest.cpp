// Telling a live link from a dead one, on a desk against hubsim with the
// desk's clock advanced by hand: a heartbeat whose answer waits behind other
// traffic is no miss, a silent server ends the heartbeat and every wait of
// the roads, and a desk that gives its link up lets the server free its
// station and shows nothing of the dead connection any more.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/LoginForm.h"
#include "desk/session/frmShowLogin.h"
#include "desk/state/DeskState.h"

#include "platform/forms/MessagePump.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using desk_testing::AttachAs;
using namespace std::chrono_literals;

const QString CaptionPrefix = QStringLiteral("Callwright 3.5  -  ");
const QString LinkDownPrompt = QStringLiteral("Link to server is down!");
const QString NotConnected = CaptionPrefix + QStringLiteral("Not Connected To A Server");

QString pictureFile(const forms::Image& image) {
    return QFileInfo(image.picture().path()).fileName();
}

class LinkLossTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        startServer();
        storeLogToFile();
        storeNumber(QStringLiteral("SaveReminderEnable"), 1);
    }

    SessionState& session() { return desk().state.session; }

    void joinWithHeartbeat(AttachAs attach, const QString& station = {}) {
        loadDesk();
        connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), attach, station);
        session().HeartbeatCounter = 0;
        desk().HeartBeatTimer.setEnabled(true);
    }

    void tick() { clock().advance(std::chrono::milliseconds(desk().HeartBeatTimer.interval())); }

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
    int m_linkDownBoxes = 0;
    std::unique_ptr<QTimer> m_passingTime;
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

TEST_F(LinkLossTest, theLinkControlsOwnReportsOfALostSocketAreNoWordFromTheServer) {
    joinWithHeartbeat(AttachAs::Station, QStringLiteral("Desk A"));
    ringLineThree();
    std::vector<QString> boxes;
    std::vector<QString> picturesUnderTheBoxes;
    for (int box = 0; box < 2; ++box)
        dialogs().answerMessageBox([&](const forms::MsgBoxRequest& shown) {
            boxes.push_back(shown.prompt);
            picturesUnderTheBoxes.push_back(pictureFile(desk().StatusIcon));
            return forms::MsgBoxResult::Ok;
        });
    const std::uint32_t failures = session().LinkFailureCount;
    serverCommand("kill all");
    ASSERT_TRUE(pumpUntil([&] { return session().LinkFailureCount != failures; }));

    for (int t = 0; t < 4 && boxes.size() < 2; ++t) {
        tick();
        forms::DoEvents();
    }

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes.front(), QStringLiteral("Socket read failed : 98002"));
    EXPECT_EQ(boxes.back(), LinkDownPrompt);
    // The failed socket never shows as a live link, not even under its own box.
    EXPECT_EQ(picturesUnderTheBoxes,
              (std::vector<QString>{QStringLiteral("NetOff.bmp"), QStringLiteral("NetOff.bmp")}));
    EXPECT_EQ(desk().caption(), NotConnected);
    EXPECT_EQ(pictureFile(desk().StatusIcon), QStringLiteral("NetOff.bmp"));
    EXPECT_EQ(desk().state.lineBoard.LineStates[2], LineState::Idle);
}

TEST_F(LinkLossTest, chooseServerEndsTheOldSessionsHeartbeatAndItsCalls) {
    joinWithHeartbeat(AttachAs::Talent);
    ringLineThree();
    dialogs().answerModal([this](forms::Form& shown) {
        EXPECT_EQ(shown.name(), QStringLiteral("LoginForm"));
        LoginForm& form = desk().sessionDialogs().loginForm;
        form.txtServer.setText(serverAddress());
        form.txtUser.setText(QStringLiteral("bob smith"));
        form.txtPassword.setText(QStringLiteral("bpw"));
        form.cmdConnect.setValue(true);
    });
    desk().mnuLogin.choose();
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

TEST_F(LinkLossTest, aServerSilentAfterTheShowPasswordEndsTheRoadWithTheLinkDown) {
    storeText(QStringLiteral("Server"), serverAddress());
    storeText(QStringLiteral("User Name"), QStringLiteral("alice"));
    storeText(QStringLiteral("Password"), QStringLiteral("apw"));
    storeText(QStringLiteral("Show"), QStringLiteral("Sports"));
    storeText(QStringLiteral("Host"), QStringLiteral("Studio Two"));
    storeText(QStringLiteral("Director"), QStringLiteral("Sports-1"));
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

} // namespace
