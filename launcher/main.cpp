// RunScora: starts the desk build of the chosen interface language and starts it
// again while it ends with a non-zero exit code.

#include "launcher/Launcher.h"
#include "platform/win32/ModulePath.h"

#include <thread>

namespace {

void pauseBeforeRestart(std::chrono::milliseconds pause) {
    std::this_thread::sleep_for(pause);
}

} // namespace

int main() {
    Launcher launcher(pauseBeforeRestart);
    return launcher.WinMain(win32::programPath());
}
