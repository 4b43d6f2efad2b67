#pragma once

// What the caller data's handlers work on: the main window's controls, the
// desk's state, the link control, the caller grid's fields and rows, and the
// one call into a part of the desk that has its own home elsewhere. The main
// window owns all of it and outlives every user.
//
// Thread: the GUI thread.

#include <functional>

class CallerGridFields;
class LineStyleProperties;
class ScoraLink;
class ScoraWindow;
struct DeskState;

struct CallerDataDesk {
    ScoraWindow& window;
    DeskState& state;
    ScoraLink& link;
    CallerGridFields& fields;
    LineStyleProperties& lineStyles;
    // The server said that the Helmboard station this desk is attached to has
    // gone away: the station-loss notice runs shortly after, from its timer.
    std::function<void()> ArmStationLossWatch;
};
