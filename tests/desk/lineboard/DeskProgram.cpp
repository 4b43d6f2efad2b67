/*
 * Runs a program as a child process and sees that it is ended and reaped, m_pid being above zero
 * only while there is a child to stop.
 */
#include "tests/desk/lineboard/DeskProgram.h"

#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

DeskProgram::DeskProgram(const char* path) {
    char* argv[] = {const_cast<char*>(path), nullptr};
    if (posix_spawn(&m_pid, path, nullptr, nullptr, argv, environ) != 0)
        m_pid = -1;
}

DeskProgram::~DeskProgram() {
    stop();
}

void DeskProgram::stop() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    if (!waitForExit(20'000)) {
        kill(m_pid, SIGKILL);
        waitForExit(-1);
    }
    m_pid = -1;
}

bool DeskProgram::waitForExit(int timeoutMs) {
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
    if (pidfd >= 0) {
        pollfd entry{pidfd, POLLIN, 0};
        poll(&entry, 1, timeoutMs);
        close(pidfd);
    }
    int status = 0;
    // With WNOHANG a child still running after the timeout gives 0, hence false; a negative
    // timeout blocks until it is reaped.
    return waitpid(m_pid, &status, timeoutMs < 0 ? 0 : WNOHANG) == m_pid;
}
