#pragma once

// The start of a line slot's current state, as the line's elapsed time counts it.

#include "desk/state/LineBoardState.h"

// LineStateTimes[slot] := the desk clock's time of day, "hh:nn:ss" on the
// 24-hour clock. A slot outside the table is ignored.
void StampLineTime(LineBoardState& lineBoard, int slot);
