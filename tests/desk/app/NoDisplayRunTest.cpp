// A desk started where no display can be opened ends with one clear line that
// quotes the toolkit's reason, and its own exit code, not with the toolkit's
// abort; the demo stops there, having named a way to control its server.

#include "platform/forms/DisplayStart.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Where no display can be opened, whatever the test's own environment has.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DISPLAY"));
    return environment;
}

TEST(NoDisplayRunTest, theDeskEndsWithOneLineWithTheToolkitsReasonAndItsOwnCode) {
    const struct {
        const char* name;
        const char* display; // nullptr: unset
        const char* reason;
    } cases[] = {{"no DISPLAY", nullptr, "could not connect to display"},
                 {"a display nobody serves", ":97", "could not connect to display :97"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment = withoutDisplay();
        if (c.display)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        QProcess desk;
        desk.setProcessEnvironment(environment);
        desk.start(QStringLiteral(SCORA_EN_PATH), {});
        ASSERT_TRUE(desk.waitForFinished(60000));

        EXPECT_EQ(desk.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(desk.exitCode(), forms::NoDisplayExitCode);
        const QString said = QString::fromLocal8Bit(desk.readAllStandardError()).trimmed();
        EXPECT_TRUE(said.startsWith(QStringLiteral("Scora_EN: cannot open a display")))
            << said.toStdString();
        EXPECT_TRUE(
            said.contains(QStringLiteral("(the toolkit says: ") + QString::fromLatin1(c.reason)))
            << said.toStdString();
        EXPECT_FALSE(said.contains(QLatin1Char('\n'))) << said.toStdString();
    }
}

// The launcher starts a desk that ended with an error again and again, as an
// installation wants it; the demo (run-demo: hubsim, and the desk through the
// launcher) stops at the desk's first end for a missing display instead, and
// takes its server down with it.
// Whether the demo can run: its server listens on its fixed ports, so in a
// network of its own, where it meets no other server of the machine.
bool demoCanRun() {
    return QProcess::execute(QStringLiteral("unshare"),
                             {QStringLiteral("-rn"), QStringLiteral("true")}) == 0;
}

// The demo run to its end where no display can be opened, in a network of its own.
void runDemoWithoutDisplay(QProcess& demo, const QTemporaryDir& demoFolder) {
    QProcessEnvironment environment = withoutDisplay();
    environment.insert(QStringLiteral("CALLWRIGHT_DEMO_DIR"), demoFolder.path());
    demo.setProcessEnvironment(environment);
    demo.start(QStringLiteral("unshare"),
               {QStringLiteral("-rn"), QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("ip link set lo up && exec \"$0\""), QStringLiteral(RUN_DEMO_PATH)});
    ASSERT_TRUE(demo.waitForFinished(90000)) << "the demo goes on after the desk's end";
}

TEST(NoDisplayRunTest, theDemoStopsAtTheDesksFirstEndForAMissingDisplay) {
    if (!demoCanRun())
        GTEST_SKIP() << "needs a network namespace of its own (unshare -rn)";
    const QTemporaryDir demoFolder;
    QProcess demo;
    ASSERT_NO_FATAL_FAILURE(runDemoWithoutDisplay(demo, demoFolder));

    const QString said = QString::fromLocal8Bit(demo.readAllStandardError());
    EXPECT_EQ(demo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(demo.exitCode(), forms::NoDisplayExitCode) << said.toStdString();
    EXPECT_EQ(said.count(QStringLiteral("Scora_EN: cannot open a display")), 1)
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("run-demo: the desk found no display")))
        << said.toStdString();
    QFile serverLog(demoFolder.filePath(QStringLiteral("hubsim.log")));
    ASSERT_TRUE(serverLog.open(QIODevice::ReadOnly));
    EXPECT_TRUE(serverLog.readAll().contains("stopping")) << "the server still runs";
}

// The demo names a way to reach its server's control port; it works with what
// a fresh machine has (no network tool is installed there): the command, sent
// to a server of the test's own, takes commands and hears the answers.
TEST(NoDisplayRunTest, theWayTheDemoNamesToControlItsServerWorksOnAFreshMachine) {
    if (!demoCanRun())
        GTEST_SKIP() << "needs a network namespace of its own (unshare -rn)";
    const QTemporaryDir demoFolder;
    QProcess demo;
    ASSERT_NO_FATAL_FAILURE(runDemoWithoutDisplay(demo, demoFolder));
    const QString said = QString::fromLocal8Bit(demo.readAllStandardOutput());
    const QRegularExpression control(
        QStringLiteral("control=(\\d+)\\).*\\nrun-demo: control it with: ([^\\n]+)\\n"));
    const QRegularExpressionMatch named = control.match(said);
    ASSERT_TRUE(named.hasMatch()) << said.toStdString();
    const QString demoPort = named.captured(1);
    QString command = named.captured(2);
    ASSERT_TRUE(command.contains(QStringLiteral("127.0.0.1/") + demoPort) ||
                command.contains(QStringLiteral("127.0.0.1 ") + demoPort))
        << command.toStdString();

    QProcess server;
    server.start(QStringLiteral(HUBSIM_PATH),
                 {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--control"),
                  QStringLiteral("127.0.0.1:0"), QStringLiteral("--no-stdin"),
                  QStringLiteral("--print-ports")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.canReadLine(); }, 30000));
    const QRegularExpressionMatch ports =
        QRegularExpression(QStringLiteral("control=(\\d+)"))
            .match(QString::fromLatin1(server.readLine()));
    ASSERT_TRUE(ports.hasMatch());
    command.replace(QStringLiteral("127.0.0.1/") + demoPort,
                    QStringLiteral("127.0.0.1/") + ports.captured(1));
    command.replace(QStringLiteral("127.0.0.1 ") + demoPort,
                    QStringLiteral("127.0.0.1 ") + ports.captured(1));

    QProcessEnvironment fresh = QProcessEnvironment::systemEnvironment();
    fresh.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    QProcess user;
    user.setProcessEnvironment(fresh);
    user.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    ASSERT_TRUE(user.waitForStarted());
    user.write("help\nquit\n");
    user.closeWriteChannel();
    ASSERT_TRUE(user.waitForFinished(30000)) << "the command goes on after the server's end";
    const QString heard = QString::fromLocal8Bit(user.readAllStandardOutput());
    EXPECT_TRUE(heard.contains(QStringLiteral("quit"))) << heard.toStdString();
    EXPECT_TRUE(heard.contains(QStringLiteral("OK bye"))) << heard.toStdString()
        << QString::fromLocal8Bit(user.readAllStandardError()).toStdString();
    EXPECT_TRUE(server.waitForFinished(30000)) << "the server heard no quit";
}

} // namespace
