#pragma once

// The desk's one logger. objSysLogger() makes it at its first use (reading the
// settings files then) and it lives until the program ends: its file is
// closed, with every line on disk, when the application object goes away.
//
// The main window tells it, before or after it exists, where the working
// folder, the server address and the output menu items are (bindSysLoggerDesk).
//
// Thread: the GUI thread.

#include "desk/logging/clsSysLogger.h"

clsSysLogger& objSysLogger();

// Whether the logger has been made.
bool sysLoggerExists();

// The desk the logger reads from now and after it is made; {} unbinds.
void bindSysLoggerDesk(SysLoggerDesk desk);

// Ends the logger (the program's end; tests start afresh with it).
void releaseSysLogger();
