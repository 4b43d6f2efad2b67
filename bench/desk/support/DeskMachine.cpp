#include "bench/desk/support/DeskMachine.h"

#include "desk/session/SettingsStore.h"

#include "platform/com/Apartment.h"
#include "platform/forms/ComApartmentHook.h"
#include "platform/forms/DisplayStart.h"

#include <QDir>

#include <sched.h>
#include <unistd.h>

namespace {

// hubsim stands for a server on another machine: the processors that the
// desk is given (taskset), and the busy programs pinned to them, are not its.
// Where the system keeps it to them all the same, it runs there.
void runOnEveryProcessor(pid_t process) {
    if (process <= 0)
        return;
    cpu_set_t every;
    CPU_ZERO(&every);
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    for (long cpu = 0; cpu < processors && cpu < CPU_SETSIZE; ++cpu)
        CPU_SET(static_cast<int>(cpu), &every);
    // Each of its threads: those it starts later take the affinity of theirs.
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(process));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sched_setaffinity(task.toInt(), sizeof every, &every);
}

} // namespace

DeskMachine::DeskMachine(const RememberedSession& session) {
    // Offscreen unless told otherwise: under a display (QT_QPA_PLATFORM=xcb)
    // the repaints' traffic with the server is measured too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the desk's program makes its display connection.
    forms::keepPixelsOffSharedMemory();
    qputenv("CALLWRIGHT_REGISTRY_DIR", m_registry.path().toLocal8Bit());
    QDir::setCurrent(m_folder.path());
    static int argc = 1;
    static char name[] = "desk_bench";
    static char* argv[] = {name, nullptr};
    m_application = std::make_unique<QApplication>(argc, argv);
    CoInitialize();
    forms::installApartmentHook();
    m_registered = hubsim::test::runProgram({CALLWRIGHT_REGSVR, LINKBOX2A_PATH}) == 0;
    m_server = std::make_unique<hubsim::test::HubsimProcess>(session.world);
    runOnEveryProcessor(m_server->pid());
    const QString address = QStringLiteral("127.0.0.1:%1").arg(m_server->hubPort());
    const auto store = [](const char* name, const QString& value) {
        RegSaveString(HKEY_CURRENT_USER, SettingsStore, QString::fromLatin1(name), value);
    };
    store("Server", address);
    store("User Name", QStringLiteral("alice"));
    store("Password", QStringLiteral("apw"));
    store("Show", session.show);
    store("Host", session.host);
    store("Director", session.director);
    RegSaveDword(HKEY_CURRENT_USER, SettingsStore, QStringLiteral("SaveReminderEnable"), 1);
}

bool DeskMachine::isReady() const {
    return m_registered && m_server->isRunning();
}
