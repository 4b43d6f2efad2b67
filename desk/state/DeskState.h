#pragma once

// Everything the desk keeps between events: the per-line tables and the
// session, caller-data, layout and schedule values. The main window owns one; the
// procedures of each subsystem take the part they work on, so a test can build
// a desk, drive it and read its state.

#include "desk/state/CallerDataState.h"
#include "desk/state/LayoutState.h"
#include "desk/state/LineBoardState.h"
#include "desk/state/ScheduleState.h"
#include "desk/state/SessionState.h"

struct DeskState {
    SessionState session;
    LineBoardState lineBoard;
    CallerDataState callerData;
    LayoutState layout;
    ScheduleState schedule;
};
