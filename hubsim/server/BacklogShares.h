#pragma once

#include "hubsim/world/SessionId.h"

#include <cstddef>
#include <deque>
#include <map>

namespace hubsim {

// Who put what in front of one desk: of the output waiting for it, the bytes
// of the texts each other desk had relayed to it, counted down as the desk
// takes them. A desk held for this one goes on once its own texts here are
// nearly all taken. Event-loop thread only.
class BacklogShares {
public:
    // Bytes added behind everything waiting: a text relayed from `sender`, or
    // with kNoSession what no desk answers for (answers, notices, the control
    // port's messages).
    void queued(std::size_t length, SessionId sender = kNoSession);
    // The desk took this many bytes from the front of what waits.
    void taken(std::size_t length);

    std::size_t of(SessionId sender) const;
    // All relayed bytes waiting, of every sender.
    std::size_t relayedTotal() const { return m_relayedTotal; }

private:
    // Consecutive bytes of one sender (or of none), in the order they wait.
    struct Run {
        SessionId sender;
        std::size_t length;
    };

    std::deque<Run> m_runs;
    std::map<SessionId, std::size_t> m_bySender;
    std::size_t m_relayedTotal = 0;
};

} // namespace hubsim
