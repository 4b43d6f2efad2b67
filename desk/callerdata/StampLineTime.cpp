/*
 * Overwrites one slot's time text, checking the range before the index becomes unsigned.
 */
#include "desk/callerdata/StampLineTime.h"

#include "desk/timeofday/TimeOfDay.h"

void StampLineTime(LineBoardState& lineBoard, int slot) {
    if (slot < 0 || slot >= LineSlotCount)
        return;
    lineBoard.LineStateTimes[static_cast<std::size_t>(slot)] = NowTimeOfDayText();
}
