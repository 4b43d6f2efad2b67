/*
 * Decides what a button press or a caller's action does to a line, without touching the line
 * itself. situationOf reduces the line's state to a situation as seen from one hybrid column, and
 * outcomeOf looks up that situation together with the trigger in a constant table. The outcome is
 * only an answer: carrying it out is left to the caller. No state is kept, so equal input gives
 * equal results.
 */
#include "hubsim/world/LineTransitions.h"

#include <array>

namespace hubsim {
namespace {

struct Transition {
    Trigger trigger;
    Situation situation;
    Outcome outcome;
};

// Anything not listed: Ignore for a button, Refuse for a caller's doing. Hold and
// drop act on the call connected to the column pressed, so they only ever see
// ConnectedHere.
constexpr std::array kTransitions{
    Transition{Trigger::LineButton, Situation::Idle, Outcome::Seize},
    Transition{Trigger::LineButton, Situation::Ringing, Outcome::Answer},
    Transition{Trigger::LineButton, Situation::Held, Outcome::PickUp},
    Transition{Trigger::LineButton, Situation::ConnectedElsewhere, Outcome::Move},
    Transition{Trigger::LineButton, Situation::ConnectedHere, Outcome::Rereport},
    Transition{Trigger::HoldButton, Situation::ConnectedHere, Outcome::Hold},
    Transition{Trigger::DropButton, Situation::ConnectedHere, Outcome::Drop},
    Transition{Trigger::Ring, Situation::Idle, Outcome::Ring},
    Transition{Trigger::Hangup, Situation::Ringing, Outcome::Hangup},
    Transition{Trigger::Hangup, Situation::Held, Outcome::Hangup},
    Transition{Trigger::Hangup, Situation::ConnectedHere, Outcome::Hangup},
    Transition{Trigger::Hangup, Situation::ConnectedElsewhere, Outcome::Hangup},
    Transition{Trigger::Hangup, Situation::Other, Outcome::Hangup},
};

// Picks the default for a pair without a row. A new button trigger has to be added here too, or
// its unlisted presses would be refused instead of ignored.
bool isButton(Trigger trigger) {
    return trigger == Trigger::LineButton || trigger == Trigger::HoldButton ||
           trigger == Trigger::DropButton;
}

} // namespace

Situation situationOf(LineState state, int hybrid, int column) {
    if (state == LineState::Idle)
        return Situation::Idle;
    if (state == LineState::Ringing)
        return Situation::Ringing;
    if (isHeld(state))
        return Situation::Held;
    // The column matters only for connected calls: one on hybrid 0 is ConnectedHere for column 0
    // and ConnectedElsewhere for column 1.
    if (isConnected(state))
        return hybrid == column ? Situation::ConnectedHere : Situation::ConnectedElsewhere;
    if (isCallFree(state))
        return Situation::NoCall;
    return Situation::Other;
}

Outcome outcomeOf(Trigger trigger, Situation situation) {
    for (const auto& transition : kTransitions) {
        // The first matching row wins, so a second row for the same pair would have no effect.
        // LineButton with ConnectedElsewhere gives Move; Ring with Held has no row and ends in
        // Refuse.
        if (transition.trigger == trigger && transition.situation == situation)
            return transition.outcome;
    }
    return isButton(trigger) ? Outcome::Ignore : Outcome::Refuse;
}

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Seize:
        return "Seize";
    case Outcome::Answer:
        return "Answer";
    case Outcome::PickUp:
        return "PickUp";
    case Outcome::Move:
        return "Move";
    case Outcome::Rereport:
        return "Rereport";
    case Outcome::Hold:
        return "Hold";
    case Outcome::Drop:
        return "Drop";
    case Outcome::Ring:
        return "Ring";
    case Outcome::Hangup:
        return "Hangup";
    case Outcome::Ignore:
        return "Ignore";
    case Outcome::Refuse:
        return "Refuse";
    }
    // Reached only by a value outside the enumerators. Without a default label the compiler can
    // warn when a new outcome has no case.
    return "?";
}

} // namespace hubsim
