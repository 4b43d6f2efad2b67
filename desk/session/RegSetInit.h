#pragma once

// Puts the desk back the way the user left it, once it is attached to a show:
// caller log, schedule, line names, status colours, clock or logo, the user
// permissions and the layout, each read from the settings store and handed
// to the subsystem that owns it. Runs at every attach through the road back
// to the remembered show and after an attach to a station from the menu.
//
// The clock or logo choice comes before the scheduler, which is then set to
// its stored state: the choice stops a running scheduler, and a scheduler
// switched on before it would never stay on. A logo file that cannot be read
// shows no logo and stops nothing.
//
// Thread: the GUI thread.

struct DeskContext;

void RegSetInit(DeskContext& desk);
