#pragma once

// The looks of the main window for each connection state and operator role:
// which line, call and studio buttons, menus, timers and chat boxes are
// usable, what the caption says, and how the hold and drop buttons look.
// They keep no state of their own beyond the session's values; the roads
// that connect, join, attach and reconnect call them at fixed points.
//
// None traps errors: a PostText that the link control refuses (the join line
// of OnAttached) raises the run-time error to the caller.
//
// Thread: the GUI thread.

#include <QString>

#include <cstdint>

class ScoraWindow;
struct DeskContext;
struct SessionState;

// The prefix of every caption of the main window.
QString MainCaptionPrefix();
// The main window's caption without a server: "Callwright 3.5  -  Not Connected To A Server".
void ShowNotConnectedCaption(ScoraWindow& window);

// The attach choice as the store's "Director" keeps it: the name of the
// station at `director` in DirectorList, or without one "No Director" or
// "Passive Mode" as NoDirectorChoice says.
QString AttachChoiceName(const SessionState& session, std::int32_t director);

// Caption, hold and drop pictures and tool tips and TalentMode for the role
// the desk is attached in; producer and talent also enable the call controls.
void UpdateRoleDisplay(DeskContext& desk);
// The attached look: line-time timer, connection picture, role display, the
// grid's rows in the lines' own colours and the join line to the other desks.
// Runs for every attach the server acknowledged, which it keeps as the
// session's AttachedChoice.
void OnAttached(DeskContext& desk);
// Every line, call and studio button locked; caller grid and chat open.
void EnterPassiveMode(DeskContext& desk);
void EnableCallControls(DeskContext& desk);
// The disconnected look: everything cleared and locked, show and station menus emptied.
void ResetToDisconnected(DeskContext& desk);
// The look between two shows: the old show's lines, times, caller fields,
// chat and station menu cleared, the scheduler off.
void ClearShowState(DeskContext& desk);
// The chat history emptied here only; its line count starts again with it.
void EmptyChatHistory(DeskContext& desk);
