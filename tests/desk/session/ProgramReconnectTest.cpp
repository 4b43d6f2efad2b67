// The desk program across a reconnect, on an X server of its own with a
// window manager (openbox on Xvfb), driven through the server's keyboard and
// judged from outside: the caller-log file, the registry's hives, hubsim.
//
// What the screener set up during the run (caller logging, the scheduler,
// line names, status colours, four hybrids) holds across a later attach of
// the same run, whichever road led there, and the end saves it as it is; a
// call after that attach leaves its row. A call that is up when the link goes
// leaves its row too, with what was typed for it. Skipped where the tests do
// not run on X.

#include "tests/desk/callerdata/CallerLogFile.h"
#include "tests/desk/fixture/ApplicationLogMessages.h"
#include "tests/desk/fixture/DeskProgram.h"
#include "tests/desk/lineboard/ProgramKeyboardTest.h"

#include "desk/callerdata/CallerLogDatabase.h"
#include "desk/scheduler/ScheduleDatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <memory>

#include <string>
#include <xcb/xcb.h>

namespace {

using namespace std::chrono_literals;

const char* const AttachedToBooth = "Callwright 3.5  -  Morning Talk : HOST1 : Booth";

// The pop-up windows (menus) mapped on the X server now: override-redirect
// windows on the root that are viewable.
class PopupWindows {
public:
    PopupWindows()
        : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~PopupWindows() { xcb_disconnect(m_connection); }
    PopupWindows(const PopupWindows&) = delete;
    PopupWindows& operator=(const PopupWindows&) = delete;

    int count() {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr),
            &std::free);
        if (!tree)
            return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        int popups = 0;
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)>
                attributes(xcb_get_window_attributes_reply(
                               m_connection, xcb_get_window_attributes(m_connection, children[i]),
                               nullptr),
                           &std::free);
            if (attributes && attributes->override_redirect &&
                attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                ++popups;
        }
        return popups;
    }

private:
    xcb_connection_t* m_connection;
};

class ReconnectProgramFixture : public desk_testing::ProgramKeyboardTest {
protected:
    void SetUp() override {
        ProgramKeyboardTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        storeShowToJoinAtStart(QStringLiteral("Booth"));
        storeLogToFile();
        callerLog = workingFolder() + QStringLiteral("/calls.mdb");
        CreateCallerLogDatabase(callerLog);
        serverCommand("trace on");
    }

    // The program, once its window attached to Booth has the keyboard and it
    // has settled after the attach.
    void startAttachedDesk() {
        program.emplace(SCORA_EN_PROGRAM);
        ASSERT_TRUE(program->isRunning());
        ASSERT_TRUE(attachedWindowHasKeyboard());
        ASSERT_TRUE(deskFallsQuiet());
    }
    bool attachedWindowHasKeyboard(const char* title = AttachedToBooth) {
        return pumpUntil([&] { return keyboard.focusedWindowTitle().rfind(title, 0) == 0; }, 60s);
    }

    void press(std::uint32_t key, int times = 1) {
        for (int i = 0; i < times; ++i)
            keyboard.press(key);
    }
    void ctrl(std::uint32_t letter) {
        keyboard.down(keysym::Control);
        keyboard.press(letter);
        keyboard.up(keysym::Control);
    }
    // A menu of the menu bar opened by its letter, the item counted from its
    // end (the menu wraps), and in a submenu the item counted from its top.
    // Each key that opens or closes a menu is waited for, as a screener
    // looks before pressing on.
    void choose(std::uint32_t menuLetter, int fromEnd, int inSubmenu = -1) {
        const int before = popups.count();
        keyboard.down(keysym::Alt);
        keyboard.press(menuLetter);
        keyboard.up(keysym::Alt);
        ASSERT_TRUE(pumpUntil([&] { return popups.count() == before + 1; }, 10s));
        press(keysym::Up, fromEnd);
        if (inSubmenu >= 0) {
            press(keysym::Right);
            ASSERT_TRUE(pumpUntil([&] { return popups.count() == before + 2; }, 10s));
            press(keysym::Down, inSubmenu);
        }
        keyboard.press(keysym::Return);
        ASSERT_TRUE(pumpUntil([&] { return popups.count() == before; }, 10s));
    }

    // hubsim's sessions, one line each ("s1 127.0.0.1:... user=alice show=...").
    bool attachedAs(const std::string& station) {
        return pumpUntil(
            [&] {
                for (const std::string& session : control().command("sessions").lines) {
                    if (session.find("attach=station:" + station) != std::string::npos)
                        return true;
                }
                return false;
            },
            60s);
    }

    QStringList programLog() { return desk_testing::applicationLogMessages(workingFolder()); }
    // The application log holds the message at least so many times; it
    // reaches its file every 2.5 seconds.
    bool logged(const QString& message, qsizetype times = 1) {
        return pumpUntil(
            [&] {
                const QStringList log = programLog();
                return std::count_if(log.begin(), log.end(), [&](const QString& line) {
                           return line.startsWith(message);
                       }) >= times;
            },
            60s);
    }

    std::size_t callerLogRowCount() { return desk_testing::callerLogRows(callerLog).size(); }

    QString callerLog;
    PopupWindows popups;
    std::optional<desk_testing::DeskProgram> program;
};

// How the desk comes to attach again in the same run.
enum class Road { HeartbeatReconnect, HostUp, HelmboardAttach };

struct RoadCase {
    const char* name;
    Road road;
};

void PrintTo(const RoadCase& road, std::ostream* out) {
    *out << road.name;
}

class RunSettingsProgramTest : public ReconnectProgramFixture,
                               public ::testing::WithParamInterface<RoadCase> {
protected:
    void SetUp() override {
        ReconnectProgramFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The end asks whether to save what the run changed.
        storeNumber(QStringLiteral("SaveReminderEnable"), 0);
        const QString schedule = workingFolder() + QStringLiteral("/shows.db");
        ScheduleDatabase::CreateDB(schedule, QStringLiteral("Morning Talk"));
        {
            // A schedule with a show time, or the countdown switches itself off.
            ScheduleDatabase shows;
            ASSERT_EQ(shows.OpenDB(schedule, QStringLiteral("Morning Talk")), OpenOutcome::Opened);
            shows.beginSave();
            shows.writeRow(QStringLiteral("True"), QStringLiteral("10:00:00"),
                           QStringLiteral("11:00:00"), {"10:05:00", "10:06:00", "News"});
            shows.blankRemainingRecords();
        }
        // Files the screener chose once, every switch off.
        storeText(QStringLiteral("Caller Log"), callerLog);
        storeText(QStringLiteral("Show Schedule"), schedule);
        for (const char* name : {"Log Enabled", "Schedule Enable", "Line Name Enable",
                                 "Line Color Enable", "Hybrid Mode"})
            storeNumber(QString::fromLatin1(name), 0);
    }

    // Options > Mode > 4 Hybrids, Caller Data Logging > Enable Logging, Show
    // Scheduler > Enable Scheduler, Line Labeling > Line Names, and Enable
    // Line Status Colors, counted from the menu's end.
    void switchEverythingOn() {
        for (const auto& [fromEnd, inSubmenu] :
             {std::pair{17, 1}, {16, 0}, {15, 0}, {14, 0}, {9, -1}}) {
            choose('o', fromEnd, inSubmenu);
            if (HasFatalFailure())
                return;
        }
    }

    void attachAgain(Road road) {
        switch (road) {
        case Road::HeartbeatReconnect:
            // The host is back before the reconnect's road has to wait for it.
            serverCommand("host-down HOST1");
            ASSERT_TRUE(logged(QStringLiteral("Send To Dll - Disconnect")))
                << programLog().join(QLatin1Char('\n')).toStdString();
            serverCommand("host-up HOST1");
            break;
        case Road::HostUp:
            // The road lists the shows again until the host is back.
            serverCommand("host-down HOST1");
            ASSERT_TRUE(logged(QStringLiteral("Send To Dll - Disconnect")));
            ASSERT_TRUE(logged(QStringLiteral("Send To Dll - EnumerateShows"), 3))
                << programLog().join(QLatin1Char('\n')).toStdString();
            serverCommand("host-up HOST1");
            break;
        case Road::HelmboardAttach:
            // Connection > Helmboard, its first station: Desk A.
            choose('c', 1, 0);
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(attachedAs("\"Desk A\""));
            ASSERT_TRUE(deskFallsQuiet());
            return;
        }
        ASSERT_TRUE(attachedWindowHasKeyboard());
        ASSERT_TRUE(attachedAs("Booth"));
        ASSERT_TRUE(deskFallsQuiet());
    }
};

TEST_P(RunSettingsProgramTest, whatTheRunSwitchedOnHoldsAfterTheAttachAndTheEndSavesIt) {
    startAttachedDesk();
    switchEverythingOn();
    if (HasFatalFailure())
        return;

    attachAgain(GetParam().road);
    if (HasFatalFailure())
        return;

    // A call after the attach leaves its row.
    serverCommand("ring " + Show + " 4 555-0100");
    serverCommand("hangup " + Show + " 4");
    EXPECT_TRUE(pumpUntil([&] { return callerLogRowCount() == 1; }, 30s))
        << callerLogRowCount() << " rows";

    // The end asks, and Yes stores what the run holds.
    keyboard.down(keysym::Alt);
    keyboard.press(keysym::F4);
    keyboard.up(keysym::Alt);
    ASSERT_TRUE(pumpUntil([&] { return keyboard.focusedWindowTitle() == "Save Settings"; }, 30s))
        << keyboard.focusedWindowTitle();
    // Yes is the box's default button.
    keyboard.press(keysym::Return);
    ASSERT_TRUE(program->waitForEnd(30s)) << program->describeEnd();
    EXPECT_EQ(program->exitCode(), 0) << program->describeEnd();
    EXPECT_EQ(storedNumber(QStringLiteral("Log Enabled")), -1);
    EXPECT_EQ(storedNumber(QStringLiteral("Schedule Enable")), -1);
    EXPECT_EQ(storedNumber(QStringLiteral("Line Name Enable")), 1);
    EXPECT_EQ(storedNumber(QStringLiteral("Line Color Enable")), 1);
    EXPECT_EQ(storedNumber(QStringLiteral("Hybrid Mode")), -1);
    EXPECT_EQ(storedText(QStringLiteral("Caller Log")), callerLog);
}

const RoadCase kRoads[] = {
    {"heartbeatReconnect", Road::HeartbeatReconnect},
    {"hostUp", Road::HostUp},
    {"helmboardAttach", Road::HelmboardAttach},
};

INSTANTIATE_TEST_SUITE_P(EveryRoadBack, RunSettingsProgramTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<RoadCase>& info) {
                             return std::string(info.param.name);
                         });

// A caller on air with what the screener typed for them when the server
// stops answering: the desk gives the link up and clears its board, and the
// call's row is in the caller log with the texts as typed.
class LinkLossProgramLogTest : public ReconnectProgramFixture {};

TEST_F(LinkLossProgramLogTest, aCallUpWhenTheLinkGoesLeavesItsRowWithItsTexts) {
    storeText(QStringLiteral("Caller Log"), callerLog);
    storeNumber(QStringLiteral("Log Enabled"), -1);
    startAttachedDesk();

    // Line 2, whose name cell Ctrl+F goes to.
    serverCommand("ring " + Show + " 1 555-0142");
    // A ring clears the line's cells: typing waits until the desk has had it.
    ASSERT_TRUE(logged(
        QStringLiteral("Received From Dll - Ring Line - Session=0,CallerID=555-0142,Line=1")))
        << programLog().join(QLatin1Char('\n')).toStdString();
    press(keysym::F2);
    ASSERT_TRUE(pumpUntil([&] { return lineRow(1).rfind("L1 OnAir", 0) == 0; }, 20s)) << lineRow(1);
    // The report of the call on air moves the keyboard to the line's row:
    // typing waits until the desk has had it, as it waits for the ring.
    ASSERT_TRUE(pumpUntil(
        [&] {
            const QStringList log = programLog();
            return std::any_of(log.begin(), log.end(), [](const QString& line) {
                return line.startsWith(
                           QStringLiteral("Received From Dll - Line State - Session=0,Line=1,")) &&
                       line.contains(QStringLiteral(",State=OnAir,"));
            });
        },
        60s))
        << programLog().join(QLatin1Char('\n')).toStdString();
    const std::u32string name = U"\u00D1o\u00F1o G\u00FCell";
    const std::u32string place = U"Bilbao";
    const std::u32string comment = U"quiere hablar del f\u00FAtbol";
    // The name cell, then the next two cells of the row, each typed once the
    // desk has posted the cell before, as a screener looks before typing on.
    std::string seen;
    ctrl('f');
    keyboard.type(name);
    press(keysym::Tab);
    ASSERT_TRUE(hubsimReceived({"PostText", "G\\xFCell"}, seen)) << seen;
    keyboard.type(place);
    press(keysym::Tab);
    ASSERT_TRUE(hubsimReceived({"PostText", "Bilbao"}, seen)) << seen;
    keyboard.type(comment);
    keyboard.press(keysym::Return);
    ASSERT_TRUE(hubsimReceived({"PostText", "del f\\xFAtbol"}, seen)) << seen;

    serverCommand("freeze on");
    EXPECT_TRUE(pumpUntil([&] { return callerLogRowCount() == 1; }, 60s))
        << callerLogRowCount() << " rows";
    serverCommand("freeze off");
    const std::vector<desk_testing::CallerLogRow> rows = desk_testing::callerLogRows(callerLog);
    ASSERT_EQ(rows.size(), 1u);
    const auto text = [](const std::u32string& typed) {
        return QString::fromUcs4(typed.data(), static_cast<qsizetype>(typed.size()));
    };
    EXPECT_EQ(rows[0].at("Line Number"), QStringLiteral("2"));
    EXPECT_EQ(rows[0].at("Caller Name"), text(name));
    EXPECT_EQ(rows[0].at("Caller Location"), text(place));
    EXPECT_EQ(rows[0].at("Caller Comments"), text(comment));
    EXPECT_EQ(rows[0].at("Phone Number"), QStringLiteral("555-0142"));
    EXPECT_EQ(rows[0].at("Inbound/Outbound"), QStringLiteral("In"));
    program->stop();
}

} // namespace
