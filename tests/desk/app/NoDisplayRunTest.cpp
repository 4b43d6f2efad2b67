// A desk started where no display can be opened ends with one clear line and
// its own exit code, not with the toolkit's abort.

#include "platform/forms/DisplayStart.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

TEST(NoDisplayRunTest, theDeskEndsWithOneLineAndItsOwnCodeWhenNoDisplayOpens) {
    const struct {
        const char* name;
        const char* display; // nullptr: unset
    } cases[] = {{"no DISPLAY", nullptr}, {"a display nobody serves", ":97"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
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
        EXPECT_FALSE(said.contains(QLatin1Char('\n'))) << said.toStdString();
    }
}

} // namespace
