#pragma once

// The ticks of the main window's six animation timers: the ringing, held and
// ready-next lamps, the blinking Record button, the time each line has been
// in its state with the time of day, and the seconds ring of the clock.
//
// The line-state machine and the studio events start the lamp and blink
// timers and record the states and start times read here; each lamp timer
// stops itself at the first tick that finds no line in its state. The ticks
// touch only the lamps and time fields that the layout in force has: a slot
// without its control is passed over. A picture that cannot be read leaves
// the lamp or button as it was.
//
// Thread: the GUI thread, as the timers' events.

struct DeskState;
struct LayoutState;
struct LineBoardState;
class ScoraWindow;

// Every 100 ms while a line rings: four ring pictures and a pause, in step on every ringing lamp.
void RingTimer_Timer(ScoraWindow& window, DeskState& state);
// Every 200 ms while a line is on hold: hold3, hold1, hold2, in step on every held lamp.
void HoldTimer_Timer(ScoraWindow& window, DeskState& state);
// Every 200 ms while a line is ready next: next3, next1, next2.
void NextTimer_Timer(ScoraWindow& window, DeskState& state);
// Every 400 ms while the studio records: the Record button lit and unlit in turn.
void RecBlinkTimer_Timer(ScoraWindow& window, LineBoardState& lineBoard);
// Every second while a show is attached: the clock on, the time of day, and
// each line's time in its state ("mm:ss", or "hh:nn:ss" from an hour on).
void LineStateTimer_Timer(ScoraWindow& window, const DeskState& state);
// Every 2.5 s: lights the seconds ring up to the current second, or clears it
// to black once it is full.
void ClockTimer_Timer(ScoraWindow& window, LayoutState& layout);
