#pragma once

// Keeps a desk that fails at once from being restarted in a tight loop.
//
// The launcher restarts the desk without limit. A run that ends with a non-zero
// exit code sooner than quickRun after its start is a rapid failure. The first
// freeRestarts rapid failures in a row restart at once, so that a change of
// language just after start-up does not wait; from then on each restart waits,
// firstPause at first and twice as long each time, up to maxPause. A run that
// lasted quickRun or longer starts the count afresh.
//
// Pure arithmetic: the launcher does the waiting, through its pause seam.

#include <chrono>

class RestartPacer {
public:
    static constexpr std::chrono::seconds quickRun{10};
    static constexpr int freeRestarts = 3;
    static constexpr std::chrono::seconds firstPause{1};
    static constexpr std::chrono::seconds maxPause{60};

    // The wait before starting the program again after a run of this length
    // that ended with a non-zero exit code.
    std::chrono::milliseconds pauseBeforeRestart(std::chrono::steady_clock::duration lastRun);

private:
    int m_rapidFailures = 0;
};
