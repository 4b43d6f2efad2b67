/*
 * Starts a program with posix_spawn and blocks until it ends, reporting how it ended. Two small
 * owner classes prepare the signal settings and the descriptor closing, and release them when
 * runToEnd returns. SIGCHLD is set to its default before the start, and that setting stays in
 * force for the whole process afterwards.
 */
#include "launcher/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace {

class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&m_attributes);
        sigset_t all;
        sigfillset(&all);
        sigset_t none;
        sigemptyset(&none);
        // Default handling is set for all signals and the mask is emptied, since ignored and
        // blocked signals would otherwise pass through to the program.
        posix_spawnattr_setsigdefault(&m_attributes, &all);
        posix_spawnattr_setsigmask(&m_attributes, &none);
        // The two settings above take effect only when their flags are set.
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&m_attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes;
};

// Only the standard descriptors reach the program: the launcher's handles are
// not inherited.
class SpawnFileActions {
public:
    SpawnFileActions() {
        posix_spawn_file_actions_init(&m_actions);
        // Closes descriptor 3 and everything above it in the child, leaving 0, 1 and 2.
        posix_spawn_file_actions_addclosefrom_np(&m_actions, 3);
    }
    ~SpawnFileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;

    const posix_spawn_file_actions_t* get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

constexpr int signalExitBase = 128;

} // namespace

ChildResult runToEnd(const std::filesystem::path& program) {
    // With SIGCHLD ignored, as a launcher may inherit it, the system would reap
    // the program itself and its exit code would be lost.
    std::signal(SIGCHLD, SIG_DFL);

    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    SpawnAttributes attributes;
    SpawnFileActions actions;
    pid_t pid = 0;
    // The result is an error number, not -1 with errno. The path is used as given, without a
    // search through PATH.
    if (posix_spawn(&pid, path.c_str(), actions.get(), attributes.get(), argv, environ) != 0)
        return {ChildEnd::NotStarted, 0};

    int status = 0;
    pid_t waited = 0;
    do {
        // A signal handled by the launcher can interrupt the wait; the program is still running
        // then, so the wait is taken up again.
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid)
        return {ChildEnd::WaitFailed, 0};
    if (WIFEXITED(status))
        return {ChildEnd::Exited, WEXITSTATUS(status)};
    // A program ended by SIGKILL, signal 9, gives 128 + 9 = 137, which cannot be mistaken for a
    // normal end with 0.
    if (WIFSIGNALED(status))
        return {ChildEnd::Exited, signalExitBase + WTERMSIG(status)};
    return {ChildEnd::ExitCodeUnknown, 0};
}
