/*
 * Opening stores the current time of day as text, and closing adds the seconds from that start
 * until now to the slot's running total. The start text doubles as the open mark: empty means not
 * open.
 */
#include "desk/lineboard/LinePeriods.h"

#include "desk/timeofday/TimeOfDay.h"

namespace {

void closePeriod(QString& start, std::int32_t& seconds) {
    if (start.isEmpty())
        return;
    if (const auto period = SecondsFromTo(start, NowTimeOfDayText()))
        seconds += *period;
    // Emptied even when no span could be computed, so a second close of the same period adds
    // nothing.
    start.clear();
}

} // namespace

void openHoldPeriod(LineBoardState& lineBoard, int slot) {
    lineBoard.HoldStart.at(static_cast<std::size_t>(slot)) = NowTimeOfDayText();
}

void openOnAirPeriod(LineBoardState& lineBoard, int slot) {
    lineBoard.OnAirStart.at(static_cast<std::size_t>(slot)) = NowTimeOfDayText();
}

void closeHoldPeriod(LineBoardState& lineBoard, int slot) {
    const auto s = static_cast<std::size_t>(slot);
    closePeriod(lineBoard.HoldStart.at(s), lineBoard.HoldSeconds.at(s));
}

void closeOnAirPeriod(LineBoardState& lineBoard, int slot) {
    const auto s = static_cast<std::size_t>(slot);
    closePeriod(lineBoard.OnAirStart.at(s), lineBoard.OnAirSeconds.at(s));
}

void closeEveryPeriod(LineBoardState& lineBoard, int slot) {
    closeHoldPeriod(lineBoard, slot);
    closeOnAirPeriod(lineBoard, slot);
}
