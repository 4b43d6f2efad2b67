/*
 * Runs the chosen desk build in a loop until it ends with 0 or cannot be run. Each round reads the
 * choice, builds the path beside the launcher's own file, runs the program to its end and lets the
 * pacer turn its running time into a pause. Reading inside the loop makes a new choice count at
 * the next restart.
 */
#include "launcher/Launcher.h"

#include "launcher/ChildProcess.h"
#include "launcher/LanguageChoice.h"
#include "launcher/LauncherPath.h"
#include "launcher/ProgramFileMapping.h"
#include "platform/win32/CodePage.h"
#include "platform/win32/MessageBox.h"

#include <utility>

namespace {

constexpr int failureExitCode = 1;

int warn(const char* text) {
    win32::MessageBox(text, "RunScora", win32::MB_OK | win32::MB_ICONWARNING);
    return failureExitCode;
}

std::filesystem::path programToStart(const LauncherPath& ownPath, const std::string& fileName) {
    LauncherPath program = ownPath;
    // Only the file name of the choice is taken: "C:\x\Scora_SP.exe" with a launcher in /opt/s
    // gives /opt/s/Scora_SP.exe, which linuxProgramPath then maps.
    program.ReplaceFileName(LauncherPath(fileName));
    return linuxProgramPath(program.text());
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // The error_code form does not throw. A missing program counts as a different file here, and
    // starting it then reports the failure.
    return std::filesystem::equivalent(a, b, error) && !error;
}

} // namespace

Launcher::Launcher(Pause pause)
    : m_pause(std::move(pause)) {}

int Launcher::WinMain(const std::filesystem::path& ownPath) {
    if (ownPath.empty())
        return warn("Unable to get program location!");
    LauncherPath own(ownPath.string());
    std::string defaultFile = defaultProgramFile(own.GetBaseName().text());
    // Declared outside the loop, because it remembers the previous find.
    LanguageChoice choice;

    for (int starts = 1;; ++starts) {
        std::optional<std::string> chosen = choice.read();
        std::string fileName = chosen ? win32::ansiToUtf8(*chosen) : defaultFile;

        std::filesystem::path program = programToStart(own, fileName);
        // The launcher named as its own desk would start itself again and again.
        if (isSameFile(program, ownPath))
            return warn("Unable to run application!");
        auto startedAt = std::chrono::steady_clock::now();
        ChildResult result = runToEnd(program);
        switch (result.end) {
        case ChildEnd::NotStarted:
        case ChildEnd::ExitCodeUnknown:
            return warn("Unable to run application!");
        // Ends without a warning and without a restart, as the program may still be running.
        case ChildEnd::WaitFailed:
            return failureExitCode;
        case ChildEnd::Exited:
            break;
        }
        // starts begins at 1, so the default limit of 0 is never met and restarts go on.
        if (result.exitCode == 0 || starts == m_maxStarts)
            return result.exitCode;

        auto pause = m_pacer.pauseBeforeRestart(std::chrono::steady_clock::now() - startedAt);
        if (pause > std::chrono::milliseconds::zero())
            m_pause(pause);
    }
}
