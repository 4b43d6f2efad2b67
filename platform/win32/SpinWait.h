#pragma once

// Waiting a moment for another thread by looking rather than by sleeping.
// Putting a thread to sleep and waking it again costs tens of microseconds
// (more on a virtual machine, whose idle processors wake slowly), more than
// some waits last: a thread handed call after call by another (the link
// control's received messages) would spend its time there. Looking pays only
// while the thread looked for is running on another processor meanwhile, so
// it is done only where that is likely (see HandOverRun), and the caller
// sleeps as usual once it has come to nothing.

#include "platform/win32/Futex.h"

#include <algorithm>
#include <chrono>

namespace win32 {

// Whether hand-overs may look before they sleep at all: never where the
// process has one usable processor, on which the thread looked for cannot run
// meanwhile; nor while looking is turned off for the process, as benchmarks
// do to measure the plain wait beside it.
bool handOverSpinAllowed();
void setHandOverSpinAllowed(bool allowed);

// Whether condition() became true within the bound. Never gives the processor
// away: beside busy programs a thread that yields waits for their time slices
// rather than for the thread it looks for. Gives up as soon as it finds that
// it did not run for a while (the processor went to another thread), as its
// partner is then likely not running either.
template <class Condition> bool spinUntil(Condition condition, std::chrono::microseconds bound) {
    using Clock = std::chrono::steady_clock;
    // Far longer than a round of looks takes on a running thread.
    constexpr auto Descheduled = std::chrono::microseconds(20);
    constexpr int LooksPerClockRead = 16;
    auto last = Clock::now();
    const auto until = last + bound;
    for (;;) {
        for (int look = 0; look < LooksPerClockRead; ++look) {
            if (condition())
                return true;
            detail::cpuRelax();
        }
        const auto now = Clock::now();
        if (now >= until || now - last > Descheduled)
            return condition();
        last = now;
    }
}

// One place where a thread waits again and again for another: for the next
// call of a run, for the result of a call. A wait there looks first only
// while the waits follow each other quickly (the one before it ended within
// the bound) and looking has paid of late. A look in vain costs its whole
// bound, and the thread that would have ended it may well have been waiting
// for this very processor meanwhile; one that finds spares a sleep and a
// wake-up. So each look in vain puts the next look off for about twice as
// many waits as before, and each look that finds shortens that by a
// quarter: a partner that comes only once this thread has gone to sleep (a
// lone call, processors shared with busy programs) is soon waited for the
// plain way, and looking comes back once it finds again.
//
// Thread: one thread's waits at one place (thread_local, or the GUI thread's).
class HandOverRun {
public:
    explicit HandOverRun(std::chrono::microseconds bound)
        : m_bound(bound) {}

    // Whether the next wait should look before it sleeps.
    bool shouldSpin() const { return m_quick && m_waitsPutOff == 0 && handOverSpinAllowed(); }

    // The wait looked for that long, and found what it waited for or not.
    // Only a find within about a wake-up's cost paid: a partner that came
    // later was most likely waiting for a processor meanwhile, perhaps this
    // one, and the sleep would have cost no more.
    void looked(bool found, std::chrono::steady_clock::duration took) {
        if (found && took <= PayingLook) {
            m_quick = true;
            m_putOff = m_putOff * 3 / 4;
            return;
        }
        m_quick = found;
        m_putOff = std::min(2 * m_putOff + 1, MaxPutOff);
        m_waitsPutOff = m_putOff;
    }
    // The wait did not look; it took that long.
    void slept(std::chrono::steady_clock::duration took) {
        if (m_waitsPutOff > 0)
            --m_waitsPutOff;
        m_quick = took <= m_bound;
    }
    // The waits no longer follow each other: the waiter paused between them.
    void interrupt() { m_quick = false; }

private:
    static constexpr int MaxPutOff = 255;
    static constexpr auto PayingLook = std::chrono::microseconds(20);

    std::chrono::microseconds m_bound;
    bool m_quick = false;
    // How many waits a look in vain puts the next look off for now, and how
    // many of them are left.
    int m_putOff = 0;
    int m_waitsPutOff = 0;
};

} // namespace win32
