#pragma once

#include "hubsim/world/ServerConfig.h"
#include "hubsim/world/SessionId.h"

#include <string>

namespace hubsim {

// A Helmboard director station of a show. At most one desk is attached to it.
// A station that went away stays known (absent) so that it can come back.
struct Station {
    std::string name;
    StationMode mode = StationMode::Producer;
    bool present = true;
    SessionId attached = kNoSession;

    bool isFree() const { return attached == kNoSession; }
};

} // namespace hubsim
