#pragma once

// Input handled in the order the screener gave it, across the whole
// application (an event filter on it, before any window sees an event).
//
// A key-up held back for a repeat (KeyReleaseHoldBack.h) goes on before any
// later input from the window system: a mouse button, a move, the wheel, a
// change of the focus window.
//
// Keys typed after a click that the window system still holds back wait for
// that click. A window manager that takes the clicks on its windows first (to
// raise or focus the window) freezes the pointer until it lets the click go
// on, while the keys go on meanwhile. Behind on its own work it lets the click
// come late: a remote-desktop client or an on-screen keyboard sends every sign
// that the keyboard map lacks by remapping a spare key, and every remapping
// has the window manager bind its keys anew; openbox let a click into the chat
// entry come a second or more after the keys typed behind it, and they went
// into the box left behind. Under X11 every key carries the pointer buttons
// that were down when it was typed: a key that shows a button down whose press
// the application has not had waits, with the keys after it, until that press
// has come and gone to its widget; then they go on in their order, to wherever
// the click put the focus. Text that an input method commits takes the same
// order: behind the keys that wait, and itself waiting while a button is down
// that the application has not had.
//
// Keys go on at once when the press is not coming: the pointer is over
// another program's window (an on-screen keyboard that takes no focus presses
// the button on itself for every key it sends) or a window manager's frame.
// They go on without the click when a later key shows no such button, and
// after HeldClickBoundMs once the window system no longer shows the button
// down over this application (while it does, a window manager far behind
// still holds the press); then to the window they were typed into, whose own
// focus keeps the box they were typed into, wherever the focus window went
// meanwhile. A change of the focus window does not end the wait:
// openbox focuses a form before it lets the click on it go on, and a window
// shown meanwhile (a box, a dialog) is not where they were typed. Held keys
// never go into a window in the middle of its activation, and never into a
// box opened after them: while a modal box blocks their window they wait for
// it to close. So do keys that the window system delivered to a window
// before a box shown over it had the keyboard, which the toolkit would drop
// as typed into a blocked window (a busy application reads them after it has
// shown the box): they are caught on their way (CaughtKeys.h) and go to that
// window when the box has closed. Only keys wait: a shortcut (Ctrl+T on a
// menu) acts as it comes, before the keys reach a window.
//
// Thread: the GUI thread.

namespace forms {

// How long keys wait for a click that the window system holds back, unless
// it still shows the button down: openbox on a loaded machine was seen to
// hold one for three seconds, and on a starved one for more than ten.
constexpr int HeldClickBoundMs = 10000;

// Puts the order on the running application; again does nothing.
void installInputOrder();

// Forgets keys waiting for a click without sending them (a test's next case
// starts with none).
void resetInputOrder();

} // namespace forms
