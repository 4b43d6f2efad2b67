#pragma once

#include "hubsim/world/ServerConfig.h"
#include "hubsim/world/SessionId.h"

#include <cstddef>
#include <string>

namespace hubsim {

// How many dialled keys a desk's dial buffer, and so an outgoing call's caller
// id, holds; keys beyond it are echoed but not dialled.
inline constexpr std::size_t kMaxDialledDigits = 30;

// A desk's own switches: they belong to the connection, not to the show.
struct DeskControls {
    bool speaker = false;
    bool mute = false;
    bool transfer = false;
    int selectedLine = -1;  // the line of its last line button
    std::string dialBuffer; // pad keys (0-9, * and #) dialled since its last seize
};

// Who presses a button of a show: a desk through its session, or a director
// station by itself (from the control port).
struct Actor {
    SessionId session = kNoSession; // where notices for the presser alone go
    StationMode role = StationMode::Talent;
    DeskControls* desk = nullptr; // null for a station acting by itself
};

} // namespace hubsim
