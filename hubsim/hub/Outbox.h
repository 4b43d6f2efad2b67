#pragma once

#include "hubsim/world/SessionId.h"

#include <vector>

namespace linkctl {
class CMsg2;
}

namespace hubsim {

// Where the hub's messages go: the network side frames them into each
// session's output. Sending to a session that is gone does nothing.
class Outbox {
public:
    virtual ~Outbox() = default;

    virtual void send(SessionId session, const linkctl::CMsg2& message) = 0;
    virtual void sendToMany(const std::vector<SessionId>& sessions,
                            const linkctl::CMsg2& message) = 0;
    // A text of `sender` passed on to others: the one kind of message that
    // may hold its sender back while a reader is slow to take it.
    virtual void relayToMany(SessionId sender, const std::vector<SessionId>& readers,
                             const linkctl::CMsg2& message) = 0;
};

} // namespace hubsim
