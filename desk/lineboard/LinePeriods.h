#pragma once

// The hold and on-air periods of the call on a line slot: opened when the
// call goes on hold or on air, closed when it leaves, the whole seconds of
// each closed period added to the slot's counters that the caller log reads.
// A period runs across midnight when it closes at an earlier time of day
// than it opened.

#include "desk/state/LineBoardState.h"

void openHoldPeriod(LineBoardState& lineBoard, int slot);
void openOnAirPeriod(LineBoardState& lineBoard, int slot);
// Adds the open period's seconds to its counter and empties its start; a
// period that is not open (or whose start is no time of day) adds nothing.
void closeHoldPeriod(LineBoardState& lineBoard, int slot);
void closeOnAirPeriod(LineBoardState& lineBoard, int slot);
// Both, for a call that ends in whatever state it was.
void closeEveryPeriod(LineBoardState& lineBoard, int slot);
