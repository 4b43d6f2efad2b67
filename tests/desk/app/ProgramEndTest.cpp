// The desk program ended by the end of the user's session (SIGTERM) wherever
// it stands: in a dialog or wait of the start-up road, under a box raised from
// a link-control event, attached to a show. Each end is the main window's
// orderly unload: the farewell when a show was joined, Disconnect and
// CloseControl, the application log on disk, exit code 0; a question the
// unload asks is answered without a box, as nobody is there to answer it, and
// with the answer that changes nothing: the store keeps the session the user
// saved, while the layout is saved as at every end. A wait of the start-up
// road for an answer that never comes (the login, the show list, the join, the
// attach) holds the end up no more than any other place does. The program runs
// against hubsim on an X server of its own (Xvfb), where the test sees which
// window has the keyboard; skipped where the tests do not run on X.
//
// A desk whose X server goes away ends as well, by the toolkit's exit, with a
// code that has the launcher start it again; it runs on a second X server that
// the test starts and kills.

#include "tests/desk/fixture/ApplicationLogMessages.h"
#include "tests/desk/fixture/DeskProgram.h"
#include "tests/desk/fixture/DeskTest.h"
#include "tests/desk/lineboard/XTestKeyboard.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr auto ProgramTitle = "Callwright 3.5";
constexpr auto AttachedTitle = "Callwright 3.5  -  Morning Talk : HOST1 : Booth as Talent";
constexpr auto PassiveTitle = "Callwright 3.5  -  Morning Talk -> HOST1 : Passive Mode";

// Where the desk stands when its session ends.
struct EndCase {
    const char* name;
    // The remembered session: no password makes the road ask for the login.
    const char* password;
    const char* show;
    const char* host;
    // Sent to the attached desk once it shows; nothing when empty.
    const char* serverCommand;
    // The window that has the keyboard at that point.
    const char* focusedTitle;
    bool loggedIn;
    bool joined;
};

const EndCase kEndCases[] = {
    {"loginDialog", "", "Morning Talk", "HOST1", "", ProgramTitle, false, false},
    // Evening is not running: the road waits for it.
    {"waitingNotice", "apw", "Evening", "HOST1", "", ProgramTitle, true, false},
    {"showPasswordPrompt", "apw", "Sports", "Studio Two", "", ProgramTitle, true, false},
    {"boxForAnUnknownMessageId", "apw", "Morning Talk", "HOST1", "send all 100",
     "Linkbox2 Internal Error", true, true},
    {"boxForAServerStatus", "apw", "Morning Talk", "HOST1", "status all 1001 \"Line is busy\"",
     ProgramTitle, true, true},
    {"attachedDesk", "apw", "Morning Talk", "HOST1", "", AttachedTitle, true, true},
};

void PrintTo(const EndCase& where, std::ostream* out) {
    *out << where.name;
}

// The desk program against hubsim on an X server of its own.
class ProgramEndFixture : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X server (run under Xvfb)";
        ASSERT_TRUE(keyboard.isReady()) << "no X server";
        startServer();
    }

    void storeSession(const char* password, const char* show, const char* host,
                      const char* station = "Booth") {
        storeLogToFile();
        storeRememberedSession(QString::fromUtf8(show), QString::fromUtf8(host),
                               QString::fromUtf8(station), QString::fromUtf8(password));
        // Read as -1: a session setting that differs, so the unload of a
        // joined desk asks whether to save. Logging has a file to write to.
        storeText(QStringLiteral("Caller Log"), workingFolder() + QStringLiteral("/calls.mdb"));
        storeNumber(QStringLiteral("Log Enabled"), 1);
    }

    bool focusedWindowIs(const std::string& title) {
        return pumpUntil([&] { return keyboard.focusedWindowTitle() == title; }, 60s);
    }

    // hubsim's sessions, one line each ("s1 127.0.0.1:... user=alice show=...").
    std::vector<std::string> sessions() { return control().command("sessions").lines; }

    QStringList logMessages() { return desk_testing::applicationLogMessages(workingFolder()); }

    // Where a message stands in the log; the log's size when it is not there.
    static qsizetype position(const QStringList& log, const QString& message) {
        return std::find_if(log.begin(), log.end(),
                            [&](const QString& line) { return line.startsWith(message); }) -
               log.begin();
    }

    XTestKeyboard keyboard;
};

class ProgramEndTest : public ProgramEndFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ProgramEndTest, theSessionsEndUnloadsTheDeskInOrderAndEndsItWithCodeZero) {
    const EndCase& where = GetParam();
    storeSession(where.password, where.show, where.host);

    desk_testing::DeskProgram program(SCORA_EN_PROGRAM);
    ASSERT_TRUE(program.isRunning());
    if (*where.serverCommand) {
        ASSERT_TRUE(focusedWindowIs(AttachedTitle)) << keyboard.focusedWindowTitle();
        serverCommand(where.serverCommand);
    }
    ASSERT_TRUE(focusedWindowIs(where.focusedTitle)) << keyboard.focusedWindowTitle();
    if (where.loggedIn) {
        ASSERT_TRUE(pumpUntil([&] { return sessions().size() == 1; }));
    }

    // A bound for a desk that hangs, not a measure of its speed.
    EXPECT_TRUE(program.terminate(5s)) << program.describeEnd();
    EXPECT_EQ(program.exitCode(), 0) << program.describeEnd();

    const QStringList log = logMessages();
    const qsizetype farewell =
        std::find_if(log.begin(), log.end(),
                     [](const QString& line) {
                         return line.contains(QStringLiteral("Bye. I am leaving the Show."));
                     }) -
        log.begin();
    const qsizetype disconnect = position(log, QStringLiteral("Send To Dll - Disconnect"));
    const qsizetype close = position(log, QStringLiteral("Send To Dll - CloseControl"));
    EXPECT_LT(close, log.size()) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(disconnect, close);
    if (where.joined) {
        EXPECT_LT(farewell, disconnect) << log.join(QLatin1Char('\n')).toStdString();
    } else {
        EXPECT_EQ(farewell, log.size());
    }
    EXPECT_TRUE(pumpUntil([&] { return sessions().empty(); })) << "the server still holds the desk";
    // Nobody answers at a session's end: the question counts as answered No.
    EXPECT_EQ(storedNumber(QStringLiteral("Log Enabled")), 1);
    EXPECT_EQ(storedText(QStringLiteral("Director")), QStringLiteral("Booth"));
    if (where.joined) {
        EXPECT_EQ(storedNumber(QStringLiteral("Flip Controls")), 0);
    } else {
        EXPECT_FALSE(storedNumber(QStringLiteral("Flip Controls")));
    }
}

// The remembered station is taken: the server refuses the attach as busy
// (7002), the screener closes the refusal's box and the desk goes on in
// Passive Mode. The session's end keeps the station the user stored.
class RefusedStationProgramEndTest : public ProgramEndFixture {};

TEST_F(RefusedStationProgramEndTest, theStoreKeepsTheStationAfterTheSessionsEnd) {
    storeSession("apw", "Morning Talk", "HOST1");
    serverCommand("refuse AttachToDirector 7002 \"Director is not free\"");

    desk_testing::DeskProgram program(SCORA_EN_PROGRAM);
    ASSERT_TRUE(program.isRunning());
    // The refusal is logged before its box shows, the only window left then
    // with the program's title.
    ASSERT_TRUE(pumpUntil(
        [&] {
            return !logMessages()
                        .filter(QStringLiteral(
                            "Received From Dll - ErrorStatus - Session=0,ErrorNumber=7002,"))
                        .isEmpty();
        },
        60s))
        << logMessages().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(focusedWindowIs(ProgramTitle)) << keyboard.focusedWindowTitle();
    keyboard.press(keysym::Return);
    ASSERT_TRUE(focusedWindowIs(PassiveTitle)) << keyboard.focusedWindowTitle();
    ASSERT_TRUE(pumpUntil([&] {
        const std::vector<std::string> now = sessions();
        return now.size() == 1 && now[0].find("attach=talent") != std::string::npos;
    }));

    EXPECT_TRUE(program.terminate(5s)) << program.describeEnd();
    EXPECT_EQ(program.exitCode(), 0) << program.describeEnd();
    EXPECT_EQ(storedText(QStringLiteral("Director")), QStringLiteral("Booth"));
    EXPECT_EQ(storedNumber(QStringLiteral("Log Enabled")), 1);
    EXPECT_EQ(storedNumber(QStringLiteral("Flip Controls")), 0);
}

// An X server of the test's own, for a desk whose display the test takes
// away: Xvfb on the first free display, killed at will or at the end.
class OwnXServer {
public:
    OwnXServer() {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        const std::string fd = std::to_string(pipe[1]);
        const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                              "1024x768x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        // The server writes its display's number once it takes connections.
        std::string number;
        pollfd readable{pipe[0], POLLIN, 0};
        char byte = 0;
        while (m_pid > 0 && ::poll(&readable, 1, 30000) == 1 && ::read(pipe[0], &byte, 1) == 1 &&
               byte != '\n')
            number += byte;
        ::close(pipe[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~OwnXServer() { kill(); }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // ":N" once it runs; empty when it did not start.
    const std::string& display() const { return m_display; }

    void kill() {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// A variable of the environment that programs started meanwhile inherit.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value)
        : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// The display goes away under an attached desk (the X server ends): the desk
// ends by itself, with a code that has the launcher start it again, and
// neither aborts nor leaves a sanitizer's report; the server sees its
// connection go, and the application log keeps on disk what reached it.
class DisplayLossProgramEndTest : public ProgramEndFixture {};

TEST_F(DisplayLossProgramEndTest, theDeskEndsWithANonZeroCodeWhenItsXServerGoes) {
    storeSession("apw", "Morning Talk", "HOST1");
    OwnXServer xServer;
    ASSERT_FALSE(xServer.display().empty()) << "Xvfb did not start";

    // A sanitizer's report ends the desk with a code of its own.
    constexpr int SanitizerExitCode = 86;
    const auto withSanitizerCode = [](const char* name, const char* more) {
        const char* old = std::getenv(name);
        return std::string(old ? old : "") + ":exitcode=" + std::to_string(SanitizerExitCode) +
               more;
    };
    std::optional<desk_testing::DeskProgram> program;
    {
        const ScopedVariable display("DISPLAY", xServer.display());
        const ScopedVariable address("ASAN_OPTIONS", withSanitizerCode("ASAN_OPTIONS", ""));
        const ScopedVariable undefined("UBSAN_OPTIONS",
                                       withSanitizerCode("UBSAN_OPTIONS", ":halt_on_error=1"));
        program.emplace(SCORA_EN_PROGRAM);
    }
    ASSERT_TRUE(program->isRunning());
    ASSERT_TRUE(pumpUntil(
        [&] {
            const std::vector<std::string> now = sessions();
            return now.size() == 1 && now[0].find("attach=station:Booth") != std::string::npos;
        },
        60s));
    // The log reaches its file every 2.5 seconds.
    const QString attach = QStringLiteral("Send To Dll - AttachToDirector");
    ASSERT_TRUE(pumpUntil(
        [&] {
            const QStringList log = logMessages();
            return position(log, attach) < log.size();
        },
        30s))
        << logMessages().join(QLatin1Char('\n')).toStdString();

    xServer.kill();

    // A bound for a desk that hangs, not a measure of its speed.
    ASSERT_TRUE(program->waitForEnd(20s)) << program->describeEnd();
    ASSERT_TRUE(program->exitCode().has_value()) << program->describeEnd();
    EXPECT_NE(*program->exitCode(), 0);
    EXPECT_NE(*program->exitCode(), SanitizerExitCode) << "a sanitizer reported";
    EXPECT_TRUE(pumpUntil([&] { return sessions().empty(); })) << "the server still holds the desk";
    const QStringList log = logMessages();
    EXPECT_LT(position(log, attach), log.size()) << log.join(QLatin1Char('\n')).toStdString();
}

// A server that reads nothing more while it floods the attached desk with
// line reports: however busy the reports keep the desk, its heartbeat's probe
// is given up at its age limit (45 seconds, noticed at a tick of 3), and the
// box "Link to server is down!" (the program's title) takes the keyboard.
class DeafServerProgramTest : public ProgramEndFixture {
protected:
    // Far below the most the server keeps waiting for a desk (8 MiB).
    static constexpr std::size_t FloodBacklog = 1024 * 1024;

    // What the server has waiting for the one desk, from its session's row.
    std::size_t bytesWaitingForTheDesk() {
        const std::vector<std::string> rows = sessions();
        if (rows.empty())
            return 0;
        const std::size_t at = rows.front().find(" waiting=");
        if (at == std::string::npos)
            return 0;
        return std::stoul(rows.front().substr(at + std::strlen(" waiting=")));
    }
};

TEST_F(DeafServerProgramTest, aFloodOfLineReportsDoesNotPutTheGivingUpOff) {
    storeSession("apw", "Morning Talk", "HOST1");
    // The flood's calls write no rows: a box about the log would take the keyboard first.
    storeNumber(QStringLiteral("Log Enabled"), 0);
    desk_testing::DeskProgram program(SCORA_EN_PROGRAM);
    ASSERT_TRUE(program.isRunning());
    ASSERT_TRUE(focusedWindowIs(AttachedTitle)) << keyboard.focusedWindowTitle();

    serverCommand("stall on");
    const auto stalled = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::steady_clock::now() - stalled;
    };
    bool ringing = false;
    bool givenUp = false;
    std::chrono::steady_clock::duration givenUpAfter{};
    // The flood goes on for a minute at most; the keyboard is looked at now and then.
    // It is kept to what the desk takes in: a desk that falls behind by more
    // than the server keeps is cut off, and would be given up for its lost
    // socket, not for the probe the server never answered.
    for (int turn = 0; !givenUp && elapsed() < 60s; ++turn) {
        if (bytesWaitingForTheDesk() < FloodBacklog) {
            serverCommand(ringing ? "hangup HOST1 \"Morning Talk\" 2"
                                  : "ring HOST1 \"Morning Talk\" 2");
            ringing = !ringing;
        }
        if (turn % 5 == 0 && keyboard.focusedWindowTitle() == ProgramTitle) {
            givenUp = true;
            givenUpAfter = elapsed();
        }
    }
    ASSERT_TRUE(givenUp) << "still attached a minute after the server stopped reading";
    // 45 s of age, at most a tick before the probe and one after the limit:
    // 51 s; a loaded machine's timers come a few seconds late besides.
    EXPECT_LE(givenUpAfter, 51s + 4s)
        << std::chrono::duration_cast<std::chrono::milliseconds>(givenUpAfter).count() << " ms";
    std::printf("given up %lld ms after the server stopped reading\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(givenUpAfter).count()));
    keyboard.press(keysym::Return);
    // The desk let the connection go (the log reaches its file every 2.5 seconds).
    EXPECT_TRUE(pumpUntil(
        [&] {
            const QStringList log = logMessages();
            return position(log, QStringLiteral("Send To Dll - Disconnect")) < log.size();
        },
        30s))
        << logMessages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(program.terminate(5s)) << program.describeEnd();
    EXPECT_EQ(program.exitCode(), 0) << program.describeEnd();
}

// The end of the session comes while the desk is still starting: whatever it
// has got to, the end is the orderly one, with code 0, never the signal's
// default action.
struct StartSignalCase {
    const char* name;
    int signal;
    std::chrono::milliseconds afterExec;
};

const StartSignalCase kStartSignalCases[] = {
    {"termAt50ms", SIGTERM, 50ms},
    {"termAt200ms", SIGTERM, 200ms},
    {"termAt500ms", SIGTERM, 500ms},
    {"hangUpAt200ms", SIGHUP, 200ms},
};

void PrintTo(const StartSignalCase& when, std::ostream* out) {
    *out << when.name;
}

class StartSignalProgramEndTest : public ProgramEndFixture,
                                  public ::testing::WithParamInterface<StartSignalCase> {
protected:
    // Whether the process has a handler of its own for the signal (SigCgt).
    static bool catchesSignal(pid_t pid, int signal) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("SigCgt:"))
                return ((line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1) != 0;
        }
        return false;
    }
};

TEST_P(StartSignalProgramEndTest, aSignalDuringTheStartEndsTheDeskWithCodeZero) {
    const StartSignalCase& when = GetParam();
    storeSession("apw", "Morning Talk", "HOST1");

    const auto started = std::chrono::steady_clock::now();
    desk_testing::DeskProgram program(SCORA_EN_PROGRAM);
    ASSERT_TRUE(program.isRunning());
    // The moment is what the case is about: the test's own loop runs
    // meanwhile. Before the system's loader and the sanitizers' runtime have
    // handed over to the program (0.4 s and more on a busy machine) nothing
    // of it runs that could take a signal: the signal never comes before the
    // program has a handler for it.
    ASSERT_TRUE(pumpUntil(
        [&] {
            return std::chrono::steady_clock::now() - started >= when.afterExec &&
                   catchesSignal(program.pid(), when.signal);
        },
        20s));
    ASSERT_TRUE(program.isRunning()) << program.describeEnd();
    ::kill(program.pid(), when.signal);

    // A bound for a desk that hangs, not a measure of its speed.
    EXPECT_TRUE(program.waitForEnd(20s)) << program.describeEnd();
    EXPECT_EQ(program.exitCode(), 0) << program.describeEnd();
    EXPECT_TRUE(pumpUntil([&] { return sessions().empty(); })) << "the server still holds the desk";
}

// Whether the process has loaded Qt's platform plugin, which the desk's
// application object does first thing when main has begun.
bool hasLoadedAPlatformPlugin(pid_t pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/platforms/libq");
}

// Not a moment on the clock but one in the start: the display is being
// opened, well before the main window exists. A desk that watches for the end
// of the session only once its window is made dies of the signal here.
TEST_F(StartSignalProgramEndTest, aSignalAsTheDisplayIsOpenedEndsTheDeskWithCodeZero) {
    storeSession("apw", "Morning Talk", "HOST1");
    desk_testing::DeskProgram program(SCORA_EN_PROGRAM);
    ASSERT_TRUE(program.isRunning());
    ASSERT_TRUE(pumpUntil([&] { return hasLoadedAPlatformPlugin(program.pid()); }, 20s))
        << program.describeEnd();
    ASSERT_TRUE(program.isRunning()) << program.describeEnd();
    ::kill(program.pid(), SIGTERM);

    EXPECT_TRUE(program.waitForEnd(20s)) << program.describeEnd();
    EXPECT_EQ(program.exitCode(), 0) << program.describeEnd();
    EXPECT_TRUE(pumpUntil([&] { return sessions().empty(); })) << "the server still holds the desk";
}

INSTANTIATE_TEST_SUITE_P(WhileStarting, StartSignalProgramEndTest,
                         ::testing::ValuesIn(kStartSignalCases),
                         [](const ::testing::TestParamInfo<StartSignalCase>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(WhereverItStands, ProgramEndTest, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.name);
                         });

// A wait of the start-up road for a server that reads nothing more: where the
// desk stands when the server stops reading, and the request it then waits on.
struct StartWaitCase {
    const char* name;
    const char* show;
    const char* host;
    const char* station;
    // Said to hubsim before the desk starts.
    const char* before;
    // Logged (a pattern) once the desk stands where the server stops reading;
    // empty when it reads nothing from the start.
    const char* standsAfter;
    // Typed then, and Enter, to the window that has the keyboard.
    const char* typed;
    // Logged once the desk waits (the last of `times`); empty for the login,
    // which blocks the desk, its log included, until its outcome.
    const char* waitsAfter;
    qsizetype times;
};

const char* const ShowListed = "Received From Dll - Enumerate Shows - .*,Last=1";

const StartWaitCase kStartWaitCases[] = {
    {"login", "Morning Talk", "HOST1", "Booth", "stall on", "", "", "", 0},
    // Evening is not running: the road lists the shows again after 7 seconds.
    {"showList", "Evening", "HOST1", "Booth", "", ShowListed, "", "Send To Dll - EnumerateShows",
     2},
    {"join", "Sports", "Studio Two", "Sports-1", "", ShowListed, "secret",
     "Send To Dll - ConnectToShow - Session=0,Show=Sports", 1},
    // The station is refused as busy: once its box is closed the road falls
    // back to Passive Mode.
    {"attach", "Morning Talk", "HOST1", "Booth", "refuse AttachToDirector 7002 Busy",
     "ErrorNumber=7002", "", "Send To Dll - AttachAsTalent - Session=0", 1},
};

void PrintTo(const StartWaitCase& where, std::ostream* out) {
    *out << where.name;
}

class StartWaitEndTest : public ProgramEndFixture,
                         public ::testing::WithParamInterface<StartWaitCase> {
protected:
    // The log reaches its file every 2.5 seconds.
    bool logged(const QString& pattern, qsizetype times = 1) {
        const QRegularExpression expression(pattern);
        return pumpUntil([&] { return logMessages().filter(expression).size() >= times; }, 30s);
    }
};

TEST_P(StartWaitEndTest, aSignalWhileTheStartWaitsForANeverAnsweringServerEndsTheDeskInOrder) {
    const StartWaitCase& where = GetParam();
    storeSession("apw", where.show, where.host, where.station);
    if (*where.before)
        serverCommand(where.before);

    desk_testing::DeskProgram program(SCORA_EN_PROGRAM);
    ASSERT_TRUE(program.isRunning());
    if (*where.standsAfter) {
        ASSERT_TRUE(logged(QString::fromUtf8(where.standsAfter)))
            << logMessages().join(QLatin1Char('\n')).toStdString();
        serverCommand("stall on");
        keyboard.type(std::u32string(where.typed, where.typed + std::strlen(where.typed)));
        keyboard.press(keysym::Return);
    }
    if (*where.waitsAfter) {
        ASSERT_TRUE(logged(QString::fromUtf8(where.waitsAfter), where.times))
            << logMessages().join(QLatin1Char('\n')).toStdString();
    } else {
        ASSERT_TRUE(pumpUntil([&] { return sessions().size() == 1; }));
    }

    // A bound for a desk that waits the server out, not a measure of its speed.
    EXPECT_TRUE(program.terminate(5s)) << program.describeEnd();
    EXPECT_EQ(program.exitCode(), 0) << program.describeEnd();
    const QStringList log = logMessages();
    const qsizetype close = position(log, QStringLiteral("Send To Dll - CloseControl"));
    EXPECT_LT(close, log.size()) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(position(log, QStringLiteral("Send To Dll - Disconnect")), close);
    serverCommand("stall off");
    EXPECT_TRUE(pumpUntil([&] { return sessions().empty(); })) << "the server still holds the desk";
}

INSTANTIATE_TEST_SUITE_P(EveryWaitOfTheStart, StartWaitEndTest,
                         ::testing::ValuesIn(kStartWaitCases),
                         [](const ::testing::TestParamInfo<StartWaitCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
