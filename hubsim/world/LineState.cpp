/*
 * Translates line states to and from protocol codes and names by searching one table, so a state
 * added to the enum is known to the lookups only once it has a row here.
 */
#include "hubsim/world/LineState.h"

#include <array>
#include <strings.h>
#include <utility>

namespace hubsim {
namespace {

// The count must equal the number of rows: a larger one would add entries with a null name, which
// lineStateFromName would turn into a string_view.
constexpr std::array<std::pair<LineState, const char*>, 18> kNames{{
    {LineState::Invalid, "Invalid"},
    {LineState::Idle, "Idle"},
    {LineState::Reserved, "Reserved"},
    {LineState::Ringing, "Ringing"},
    {LineState::Hold, "Hold"},
    {LineState::ReadyHold, "ReadyHold"},
    {LineState::ReadyNext, "ReadyNext"},
    {LineState::TalentHold, "TalentHold"},
    {LineState::OnAir, "OnAir"},
    {LineState::OnAirLocked, "OnAirLocked"},
    {LineState::Handset, "Handset"},
    {LineState::HandsetLocked, "HandsetLocked"},
    {LineState::Speaker, "Speaker"},
    {LineState::SpeakerLocked, "SpeakerLocked"},
    {LineState::Elsewhere, "Elsewhere"},
    {LineState::BusyAll, "BusyAll"},
    {LineState::NoInit, "NoInit"},
    {LineState::SharedUnavailable, "SharedUnavailable"},
}};

} // namespace

std::optional<LineState> lineStateFromCode(std::int32_t value) {
    for (const auto& [state, name] : kNames) {
        if (code(state) == value)
            return state;
    }
    return std::nullopt;
}

std::optional<LineState> lineStateFromName(std::string_view text) {
    for (const auto& [state, name] : kNames) {
        std::string_view candidate(name);
        // The sizes are compared first because strncasecmp looks only at the length of the text,
        // and "On" would otherwise match "OnAir".
        if (candidate.size() == text.size() &&
            strncasecmp(candidate.data(), text.data(), text.size()) == 0)
            return state;
    }
    return std::nullopt;
}

const char* lineStateName(LineState state) {
    for (const auto& [candidate, name] : kNames) {
        if (candidate == state)
            return name;
    }
    // Reached by a value cast to LineState that has no row.
    return "?";
}

} // namespace hubsim
