#pragma once

// The board without calls: what the line board shows once the connection
// that had the calls has ended (the link given up, a host gone, a new login).
// No report of those calls will come any more, so none is waited for.
//
// Thread: the GUI thread.

class ScoraWindow;
struct DeskState;

// Every line idle, its lamp off and still, no line times, the studio buttons
// unlit; the calls' times, periods, direction and caller data forgotten.
void ShowBoardWithoutCalls(ScoraWindow& window, DeskState& state);
