// A desk started where no display can be opened ends with one clear line that
// quotes the toolkit's reason, and its own exit code, not with the toolkit's
// abort; the demo stops there.

#include "platform/forms/DisplayStart.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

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
TEST(NoDisplayRunTest, theDemoStopsAtTheDesksFirstEndForAMissingDisplay) {
    // The demo's server listens on its fixed ports: in a network of its own it
    // meets no other server of the machine.
    if (QProcess::execute(QStringLiteral("unshare"),
                          {QStringLiteral("-rn"), QStringLiteral("true")}) != 0)
        GTEST_SKIP() << "needs a network namespace of its own (unshare -rn)";
    const QTemporaryDir demoFolder;
    QProcessEnvironment environment = withoutDisplay();
    environment.insert(QStringLiteral("CALLWRIGHT_DEMO_DIR"), demoFolder.path());
    QProcess demo;
    demo.setProcessEnvironment(environment);
    demo.start(QStringLiteral("unshare"),
               {QStringLiteral("-rn"), QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("ip link set lo up && exec \"$0\""), QStringLiteral(RUN_DEMO_PATH)});
    ASSERT_TRUE(demo.waitForFinished(90000)) << "the demo goes on after the desk's end";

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

} // namespace
