#pragma once

// Puts the desk back the way the user left it, once it is attached to a show:
// caller log, schedule, line names, status colours, clock or logo, the user
// permissions and the layout, each handed to the subsystem that owns it. Runs
// at every attach through the road back to the remembered show and after an
// attach to a station from the menu.
//
// The caller log, schedule, line labels, status colours and clock or logo are
// read from the settings store at the run's first such attach only. A later
// attach (a reconnect, a station chosen again) applies what the run holds,
// which the screener may have changed without saving it yet; the shut-down
// then saves those true values.
//
// "Enable Logging" is checked only while a finished call can write its row:
// a switch stored on without a caller-log file stays off, and a box says why.
//
// The clock or logo choice comes before the scheduler, which is then set to
// its stored state: the choice stops a running scheduler, and a scheduler
// switched on before it would never stay on. A logo file that cannot be read
// shows no logo and stops nothing.
//
// Thread: the GUI thread.

struct DeskContext;

void RegSetInit(DeskContext& desk);
