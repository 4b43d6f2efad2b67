#pragma once

// RunScora's work: start the desk build chosen under LanguageKey from the
// launcher's own folder, wait for it, and start it again while it ends with a
// non-zero exit code; exit code 0 ends the launcher too. A choice that names
// the launcher's own program file is refused as a program it cannot run. Its
// only output is two warnings through win32::MessageBox.
//
// Restarts are paced by a RestartPacer; the waiting goes through the pause
// given here, so that tests do not wait.
//
// One thread; WinMain blocks while the desk runs.

#include "launcher/RestartPacer.h"

#include <chrono>
#include <filesystem>
#include <functional>

class Launcher {
public:
    using Pause = std::function<void(std::chrono::milliseconds)>;

    explicit Launcher(Pause pause);

    // For tests only: end after this many starts, with the last exit code. The
    // launcher itself restarts without limit.
    void setMaxStarts(int maxStarts) { m_maxStarts = maxStarts; }

    // ownPath is the launcher's program file, empty when it could not be found.
    // Returns the launcher's exit code.
    int WinMain(const std::filesystem::path& ownPath);

private:
    Pause m_pause;
    RestartPacer m_pacer;
    int m_maxStarts = 0;
};
