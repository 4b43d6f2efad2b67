#include "desk/callerdata/StampLineTime.h"

#include "platform/forms/DeskClock.h"

void StampLineTime(LineBoardState& lineBoard, int slot) {
    if (slot < 0 || slot >= LineSlotCount)
        return;
    lineBoard.LineStateTimes[static_cast<std::size_t>(slot)] =
        forms::deskClock().now().time().toString(QStringLiteral("HH:mm:ss"));
}
