/*
 * Counts quick failures in a row and works out the next wait from that count.
 */
#include "launcher/RestartPacer.h"

#include <algorithm>

std::chrono::milliseconds
RestartPacer::pauseBeforeRestart(std::chrono::steady_clock::duration lastRun) {
    if (lastRun >= quickRun) {
        m_rapidFailures = 0;
        return std::chrono::milliseconds::zero();
    }
    // Capped so that the count cannot overflow however long the failures go on.
    m_rapidFailures = std::min(m_rapidFailures + 1, freeRestarts + 32);
    if (m_rapidFailures <= freeRestarts)
        return std::chrono::milliseconds::zero();
    // The fourth failure waits 1 s, the fifth 2 s; the tenth reaches 64 s and is cut to 60 s.
    std::chrono::milliseconds pause = firstPause;
    for (int i = freeRestarts + 1; i < m_rapidFailures && pause < maxPause; ++i)
        pause *= 2;
    return std::min<std::chrono::milliseconds>(pause, maxPause);
}
