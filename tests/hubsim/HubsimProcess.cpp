/*
 * Runs hubsim, or another program, as a child process and ties its lifetime to an object of the
 * test. The constructor writes the configuration to a temporary file, spawns the child with its
 * standard output on a pipe and waits there for the line that names the ports. A failure on the
 * way is kept as an error text instead of thrown, so callers ask isRunning() and error() before
 * they connect. m_pid says who still has to be reaped: the spawn sets it and the first stop(),
 * which the destructor calls too, clears it.
 */
#include "tests/hubsim/HubsimProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hubsim::test {
namespace {

constexpr int kStartTimeoutMs = 20'000;
constexpr int kStopTimeoutMs = 10'000;

// Waits for the child to end, at most the given time; true when it has.
bool waitForExit(pid_t pid, int timeoutMs, int& status) {
    // waitpid has no time limit, but a pidfd turns readable when the process ends, so poll can do
    // the bounded wait.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd entry{pidfd, POLLIN, 0};
        poll(&entry, 1, timeoutMs);
        close(pidfd);
    }
    return waitpid(pid, &status, WNOHANG) == pid;
}

} // namespace

int runProgram(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string hubsimExecutable() {
    return HUBSIM_EXECUTABLE;
}

HubsimProcess::HubsimProcess(const std::string& configText,
                             const std::vector<std::string>& extraArguments,
                             const std::string& logPath) {
    std::vector<std::string> arguments{hubsimExecutable(), "--listen",    "127.0.0.1:0",
                                       "--control",        "127.0.0.1:0", "--print-ports",
                                       "--no-stdin"};
    if (!configText.empty()) {
        char path[] = "/tmp/hubsim-test-XXXXXX";
        const int fd = mkstemp(path);
        if (fd < 0) {
            m_error = "cannot write a configuration file";
            return;
        }
        const ssize_t written = write(fd, configText.data(), configText.size());
        close(fd);
        // Kept before the length check, so the destructor removes the file after a short write
        // too.
        m_configPath = path;
        if (written != static_cast<ssize_t>(configText.size())) {
            m_error = "cannot write a configuration file";
            return;
        }
        arguments.push_back("--config");
        arguments.push_back(m_configPath);
    }
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    // These pointers go into the strings of arguments, so the list must be complete by now: a
    // later push_back could move them.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // Both ends close in the child on exec; the copy that dup2 puts on standard output does not
    // inherit the flag and stays open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        m_error = "pipe failed";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!logPath.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end open, read would never report the end of the stream
    // when hubsim dies early.
    close(pipeFds[1]);
    if (spawned != 0) {
        m_pid = -1;
        m_error = std::string("cannot start hubsim: ") + std::strerror(spawned);
        close(pipeFds[0]);
        return;
    }
    if (!readPorts(pipeFds[0]) && m_error.empty())
        m_error = "hubsim did not say where it listens";
    close(pipeFds[0]);
}

HubsimProcess::~HubsimProcess() {
    stop();
    if (!m_configPath.empty())
        unlink(m_configPath.c_str());
}

int HubsimProcess::stop(int signal) {
    if (m_pid <= 0)
        return -1;
    const pid_t pid = m_pid;
    // Cleared before the signal, so a second stop() returns -1 and cannot hit a reaped pid that
    // the system has given to another process.
    m_pid = -1;
    kill(pid, signal);
    int status = 0;
    if (!waitForExit(pid, kStopTimeoutMs, status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HubsimProcess::readPorts(int fd) {
    std::string text;
    // The line may come in pieces; the 20 s bound starts anew with each.
    while (text.find('\n') == std::string::npos) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, kStartTimeoutMs) <= 0)
            return false;
        char bytes[256];
        const ssize_t count = read(fd, bytes, sizeof bytes);
        if (count <= 0)
            return false;
        text.append(bytes, static_cast<std::size_t>(count));
    }
    unsigned hub = 0;
    unsigned control = 0;
    if (std::sscanf(text.c_str(), "hubsim ports hub=%u control=%u", &hub, &control) != 2)
        return false;
    m_hubPort = static_cast<std::uint16_t>(hub);
    m_controlPort = static_cast<std::uint16_t>(control);
    return true;
}

} // namespace hubsim::test
