#pragma once

// Waiting a moment for another thread by looking rather than by sleeping.
// Putting a thread to sleep and waking it again costs tens of microseconds
// (more on a virtual machine, whose idle processors wake slowly), more than
// some waits last. For a wait that is mostly that short: the caller sleeps
// as usual once the bound has passed.

#include <chrono>
#include <thread>

namespace win32 {

// Whether condition() became true within the bound. Gives the processor up
// now and then, so that on a machine with one free processor the thread
// looked for can run.
template <class Condition>
bool spinUntil(Condition condition, std::chrono::microseconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    for (unsigned look = 1;; ++look) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        if (look % 16 == 0)
            std::this_thread::yield();
    }
}

} // namespace win32
