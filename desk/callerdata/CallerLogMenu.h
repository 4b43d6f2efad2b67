#pragma once

// The main window's "Caller Data Logging" commands: "Enable Logging" turns
// caller logging on and off (its check mark is the switch the call close
// reads, LogEnabled the value the settings keep), and "View Caller Log"
// shows the viewer.
//
// Thread: the GUI thread.

struct CallerDataState;
class CallerDataViewer;

namespace forms {
class Menu;
}

// Off when checked; on only with a caller-log file chosen (whether it exists
// is not looked at); without one a box asks the user to choose a file first.
void mnuLogEnable_Click(CallerDataState& callerData, forms::Menu& mnuLogEnable);
// Shows the viewer modeless, loading it first when it is not loaded.
void mnuVCallerLog_Click(CallerDataViewer& viewer);
