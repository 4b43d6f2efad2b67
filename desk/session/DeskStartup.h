#pragma once

// The start and the end of the desk: the main window's load step, which puts
// the window and the desk-wide values into their start state, reads what the
// rest of the desk needs, opens the link control and either goes back to the
// remembered show or shows the disconnected look; and its unload step, which
// saves the layout and, after asking, the session settings, says goodbye to
// the other desks, and closes the link control.
//
// The load step traps nothing: a failure (a control that cannot be made or
// opened) ends the program with the run-time's message. The unload step never
// fails and never skips the link control's close: whatever goes wrong on the
// way (the farewell refused on a link that is down), the desk disconnects,
// closes the control and flushes its log before the program ends.
//
// Thread: the GUI thread.

#include <QString>

struct DeskContext;
class ApplicationLogSettings;

namespace forms {
class Menu;
}

// The menu items that show the settings root.
struct ConfigLocationItems {
    forms::Menu& mnuPerMachine;
    forms::Menu& mnuPerWindowsUser;
};

// commandLine: the program's arguments joined by blanks ("24").
void LoadDesk(DeskContext& desk, ApplicationLogSettings& logSettings,
              ConfigLocationItems configLocation, const QString& commandLine);

// Everything up to the log's flush; the caller then handles the waiting
// messages and ends the program with exit code 0.
void UnloadDesk(DeskContext& desk, ApplicationLogSettings& logSettings);

// What an end keeps of a run in which a show was joined: the layout and
// appearance without asking, then, when the session settings differ from the
// store and the reminder is on, "Do you want to save current settings?" and
// on Yes the session settings. The heartbeat stops first. Nothing without a
// joined show. Errors (E_FAIL, the registry's) go to the caller.
void SaveSettingsOnEnd(DeskContext& desk, ApplicationLogSettings& logSettings);

// Puts on disk what the application log holds: the program ends without the
// logger's own end, so its last lines would be lost.
void FlushApplicationLog();

// What the unload step compares with the store and saves only after asking.
// True when any of the session settings differs from its stored value.
bool SessionSettingsChanged(const DeskContext& desk);
void SaveSessionSettings(const DeskContext& desk);
