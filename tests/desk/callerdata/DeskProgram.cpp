/*
 * Runs the desk program as a child process and ends it with the object. The constructor spawns it
 * without waiting for it to be ready, and m_pid carries the result to the destructor: above 0 for
 * a child to stop, -1 after a failed spawn.
 */
#include "tests/desk/callerdata/DeskProgram.h"

#include <QDir>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace callerdata_testing {

namespace {

constexpr int StopBoundMs = 10'000;

} // namespace

DeskProgram::DeskProgram(const QString& folder) {
    QDir().mkpath(folder);
    const std::string workingFolder = folder.toStdString();
    const std::string output = workingFolder + "/output.txt";
    std::string program = SCORA_EN_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in the order they were added, so standard output must already be the file
    // when standard error is copied from it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv, environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

DeskProgram::~DeskProgram() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    // A pidfd becomes readable when its process ends, which lets poll() wait with a bound.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
    if (pidfd >= 0) {
        pollfd entry{pidfd, POLLIN, 0};
        poll(&entry, 1, StopBoundMs);
        close(pidfd);
    }
    int status = 0;
    // With WNOHANG a child still running gives 0, not its pid; it is then killed, and the second
    // wait collects it.
    if (waitpid(m_pid, &status, WNOHANG) != m_pid) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
    }
}

} // namespace callerdata_testing
