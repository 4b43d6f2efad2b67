#pragma once

// What the procedures of the session work on: the main window's controls, the
// desk's state, the link control, the caller grid's fields and rows, the
// other subsystems and the session's dialogs. The main window owns all of it and outlives every
// user.

class CallerGridFields;
class DeskServices;
class LineStyleProperties;
class ScoraLink;
class ScoraWindow;
struct SessionDialogs;
struct DeskState;

struct DeskContext {
    ScoraWindow& window;
    DeskState& state;
    ScoraLink& link;
    CallerGridFields& fields;
    LineStyleProperties& lineStyles;
    DeskServices& services;
    SessionDialogs& dialogs;
};
