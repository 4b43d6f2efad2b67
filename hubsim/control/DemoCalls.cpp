/*
 * Rings made-up callers on the lines of running shows, driven by timers. One timer at a time
 * drives the ringing: when it fires, a call is tried and the next pause is drawn. A call that
 * rings goes through the show's line board, and the resulting events are passed to the hub, which
 * tells the desks. Each such call also gets its own patience timer, which hangs it up if it is
 * still ringing.
 */
#include "hubsim/control/DemoCalls.h"

#include "hubsim/base/Log.h"
#include "hubsim/hub/Hub.h"
#include "hubsim/world/World.h"

#include <chrono>
#include <cstdio>

namespace hubsim {
namespace {

using std::chrono::seconds;

constexpr int kShortestPause = 6;
constexpr int kLongestPause = 20;
constexpr seconds kPatience{45};

} // namespace

DemoCalls::DemoCalls(Hub& hub, TimerQueue& timers, std::uint32_t seed)
    : m_hub(hub)
    , m_timers(timers)
    , m_random(seed) {}

// The timer callbacks hold this object's pointer, so the pending ring and every waiting give-up
// are cancelled before it goes.
DemoCalls::~DemoCalls() {
    m_timers.cancel(m_next);
    for (const auto& [key, id] : m_giveUps)
        m_timers.cancel(id);
}

void DemoCalls::start() {
    scheduleNext();
}

// The callback schedules its successor after ringing, so the chain goes on even when no call could
// be placed.
void DemoCalls::scheduleNext() {
    std::uniform_int_distribution<int> pause(kShortestPause, kLongestPause);
    m_next = m_timers.schedule(seconds(pause(m_random)), [this] {
        ringSomewhere();
        scheduleNext();
    });
}

void DemoCalls::ringSomewhere() {
    std::vector<Show*> watched;
    for (const auto& host : m_hub.world().hosts()) {
        if (!host->isUp())
            continue;
        for (const auto& show : host->shows()) {
            if (show->isActive() && !show->members().empty())
                watched.push_back(show.get());
        }
    }
    if (watched.empty())
        return;
    // The show is drawn first and the line second, so a show with one idle line is as likely as
    // one with ten. If the drawn show has no idle line, this round places no call.
    Show& show =
        *watched[std::uniform_int_distribution<std::size_t>(0, watched.size() - 1)(m_random)];
    std::vector<int> idle;
    for (int line = 0; line < show.lineCount(); ++line) {
        if (show.board().line(line).state == LineState::Idle)
            idle.push_back(line);
    }
    if (idle.empty())
        return;
    const int line = idle[std::uniform_int_distribution<std::size_t>(0, idle.size() - 1)(m_random)];
    const std::string callerId = makeCallerId();
    LineBoard::Events events;
    if (!show.board().ring(line, callerId, events))
        return;
    Log::line("demo call on " + show.name() + " line " + std::to_string(line) + " from " +
              callerId);
    m_hub.deliver(show, events);
    giveUpLater(show, line, callerId);
}

// The timer id is known only after schedule returns, so the callback finds its own entry by a key
// drawn beforehand. The show is held by reference and must outlive the timer.
void DemoCalls::giveUpLater(Show& show, int line, const std::string& callerId) {
    const std::uint64_t key = m_nextGiveUp++;
    m_giveUps[key] = m_timers.schedule(kPatience, [this, key, &show, line, callerId] {
        m_giveUps.erase(key);
        // In 45 seconds the call may have been answered, or dropped and the line rung by someone
        // else. Only a line still ringing with this caller id is hung up.
        const Line& current = show.board().line(line);
        if (current.state != LineState::Ringing || current.callerId != callerId)
            return;
        LineBoard::Events events;
        if (show.board().hangup(line, events))
            m_hub.deliver(show, events);
    });
}

// Numbers of the range kept for fiction, so no real telephone is named.
std::string DemoCalls::makeCallerId() {
    // Gives 555-0100 to 555-0199; a draw of 7 becomes 555-0107. Eight characters and the NUL fit
    // the buffer.
    char text[16];
    std::snprintf(text, sizeof text, "555-01%02d",
                  std::uniform_int_distribution<int>(0, 99)(m_random));
    return text;
}

} // namespace hubsim
