#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hubsim {

// The line states of the link protocol ("STAT"). The desk compares whole codes.
enum class LineState : std::int32_t {
    Invalid = 0x000,
    Idle = 0x100,
    Reserved = 0x200,
    Ringing = 0x301,
    Hold = 0x402,
    ReadyHold = 0x504,
    ReadyNext = 0x604,
    TalentHold = 0x702,
    OnAir = 0x808,
    OnAirLocked = 0x908,
    Handset = 0xA10,
    HandsetLocked = 0xB10,
    Speaker = 0xC10,
    SpeakerLocked = 0xD10,
    Elsewhere = 0xE20,
    BusyAll = 0xF20,
    NoInit = 0xFFF,
    SharedUnavailable = 0x1020,
};

constexpr std::int32_t code(LineState state) {
    return static_cast<std::int32_t>(state);
}

// The state of a code, or none for a code that is not one of the eighteen.
std::optional<LineState> lineStateFromCode(std::int32_t code);
// The state of a name such as "OnAir", compared without regard to case.
std::optional<LineState> lineStateFromName(std::string_view name);
const char* lineStateName(LineState state);

// A call is connected to a hybrid in these states; hold and drop act on them.
constexpr bool isConnected(LineState s) {
    return s == LineState::OnAir || s == LineState::Handset || s == LineState::Speaker;
}

constexpr bool isHeld(LineState s) {
    return s == LineState::Hold || s == LineState::ReadyHold || s == LineState::ReadyNext;
}

// No call on the line: nothing to hang up, and a report carries no elapsed time.
constexpr bool isCallFree(LineState s) {
    return s == LineState::Idle || s == LineState::BusyAll || s == LineState::Invalid;
}

} // namespace hubsim
