// A change of language from end to end: the desk records the chosen build and
// ends with exit code 1, then the real launcher RunScora starts that build,
// the real Spanish desk, which ends with 0 when its session ends and so ends
// the launcher with 0.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;

class LanguageChoiceRunTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        desk().endProgram = [this](int exitCode) {
            m_exitCodes.push_back(exitCode);
        };
    }

    std::vector<int> m_exitCodes;
};

// The process of that program file whose parent is parent, if one runs.
std::optional<pid_t> childRunning(qint64 parent, const QString& programFile) {
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const pid_t pid = static_cast<pid_t>(entry.toInt(&numeric));
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...: the name may hold blanks, so read after its ')'.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2 || fields[1].toLongLong() != parent)
            continue;
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid))
                .symLinkTarget()
                .endsWith(QLatin1Char('/') + programFile))
            return pid;
    }
    return std::nullopt;
}

// The program has taken SIGTERM as the end of its session: its main window's
// load has begun, and the signal unloads it from there on.
bool catchesTerminate(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1U;
    }
    return false;
}

TEST_F(LanguageChoiceRunTest, theDeskEndsWithCodeOneAndTheLauncherStartsTheChosenBuild) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(LANGUAGE_LIST_PATH),
                            workingFolder() + QStringLiteral("/Scora_LANG.txt")));
    loadDesk();
    ASSERT_EQ(desk().mnuLangTypes[1].caption(), QStringLiteral(u"Espa\u00f1ol"));

    desk().mnuLangTypes[1].choose();

    EXPECT_EQ(m_exitCodes, std::vector<int>{1});
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, LanguageKey, QStringLiteral("APP"), {}),
              QStringLiteral("Scora_SP"));

    QProcess launcher;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    launcher.setProcessEnvironment(environment);
    launcher.setWorkingDirectory(workingFolder());
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    launcher.start(QStringLiteral(RUNSCORA_PATH), {});
    ASSERT_TRUE(launcher.waitForStarted());

    std::optional<pid_t> started;
    const bool running = pumpUntil(
        [&] {
            started = childRunning(launcher.processId(), QStringLiteral("Scora_SP"));
            return started && catchesTerminate(*started);
        },
        60s);
    EXPECT_TRUE(running) << "the Spanish desk did not come up";
    if (running) {
        ::kill(*started, SIGTERM);
    } else {
        // The launcher first, so that nothing starts the desk again.
        launcher.kill();
        if (started)
            ::kill(*started, SIGKILL);
    }
    EXPECT_TRUE(pumpUntil([&] { return launcher.state() == QProcess::NotRunning; }, 60s));
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launcher.exitCode(), 0);
}

} // namespace
