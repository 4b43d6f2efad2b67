#pragma once

#include "hubsim/base/TimerQueue.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace hubsim {

class Hub;
class Show;

// Callers for a demonstration: now and then someone rings an idle line of a
// running show that has desks, with a made-up caller id, and gives up if no
// one answers for a while. Lives as long as the event loop; event-loop thread.
class DemoCalls {
public:
    DemoCalls(Hub& hub, TimerQueue& timers, std::uint32_t seed);
    ~DemoCalls();

    DemoCalls(const DemoCalls&) = delete;
    DemoCalls& operator=(const DemoCalls&) = delete;

    void start();

private:
    void scheduleNext();
    void ringSomewhere();
    void giveUpLater(Show& show, int line, const std::string& callerId);
    std::string makeCallerId();

    Hub& m_hub;
    TimerQueue& m_timers;
    std::mt19937 m_random;
    TimerId m_next = 0;
    std::map<std::uint64_t, TimerId> m_giveUps; // callers still waiting for an answer
    std::uint64_t m_nextGiveUp = 1;
};

} // namespace hubsim
