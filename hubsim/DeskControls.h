#pragma once

#include "hubsim/ServerConfig.h"
#include "hubsim/SessionId.h"

#include <string>

namespace hubsim {

// A desk's own switches: they belong to the connection, not to the show.
struct DeskControls {
    bool speaker = false;
    bool mute = false;
    bool transfer = false;
    int selectedLine = -1;  // the line of its last line button
    std::string dialBuffer; // keys dialled since its last seize
};

// Who presses a button of a show: a desk through its session, or a director
// station by itself (from the control port).
struct Actor {
    SessionId session = kNoSession; // where notices for the presser alone go
    StationMode role = StationMode::Talent;
    DeskControls* desk = nullptr; // null for a station acting by itself
};

} // namespace hubsim
