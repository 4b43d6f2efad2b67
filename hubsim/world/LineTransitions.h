#pragma once

#include "hubsim/world/LineState.h"

namespace hubsim {

// What happens to a line: the presses of a desk or station, and the caller's own doing.
enum class Trigger { LineButton, HoldButton, DropButton, Ring, Hangup };

// A line's state as a trigger on a given hybrid column sees it.
enum class Situation {
    Idle,
    Ringing,
    Held,               // Hold, ReadyHold, ReadyNext
    ConnectedHere,      // OnAir, Handset or Speaker on the column pressed
    ConnectedElsewhere, // OnAir, Handset or Speaker on another column
    NoCall,             // BusyAll, Invalid
    Other,              // Elsewhere, locked, Reserved, TalentHold, NoInit, SharedUnavailable
};

enum class Outcome {
    Seize,    // take an idle line out on the column
    Answer,   // take a ringing call on the column
    PickUp,   // take a held call on the column
    Move,     // move a connected call to the column
    Rereport, // the call is already there: tell the desks again
    Hold,     // put the call on the column on hold (screened hold for a producer)
    Drop,     // end the call on the column
    Ring,     // a caller rings in
    Hangup,   // the caller hangs up
    Ignore,   // nothing happens and nothing is said
    Refuse,   // nothing happens; the control port answers ERR
};

Situation situationOf(LineState state, int hybrid, int column);

// The transition table: one outcome per trigger and situation.
Outcome outcomeOf(Trigger trigger, Situation situation);

const char* outcomeName(Outcome outcome);

} // namespace hubsim
