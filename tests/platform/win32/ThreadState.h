#pragma once

// Whether another thread of this process is asleep, for tests that need a
// waiter to be blocked in the kernel before they signal it: only a waiter that
// already sleeps needs a wake-up.

#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace win32::test {

// True once the thread tid is asleep, false when the bound passed first.
inline bool isAsleepWithinBound(pid_t tid, std::chrono::milliseconds bound) {
    const std::string path = "/proc/self/task/" + std::to_string(tid) + "/stat";
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream stat(path);
        std::string line;
        std::getline(stat, line);
        // "tid (name) S ...": the state follows the name's closing parenthesis.
        const auto close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S')
            return true;
        std::this_thread::yield();
    }
    return false;
}

} // namespace win32::test
