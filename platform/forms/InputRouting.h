#pragma once

// Keyboard, mouse and focus events on their way from Qt to the desk's
// handlers, with the run-time's order:
//
// Key press: the form's KeyDown when it previews keys (KeyPreview) or has the
// focus itself, then the control's KeyDown; a KeyCode set to 0 consumes the
// key (the control sees nothing of it); a key without a code (an accented
// letter) cannot be consumed so. Then Enter on a command button clicks it;
// Enter elsewhere clicks the default button (a multi-line text box keeps its
// Enter); Escape clicks the cancel button. Then, for a key that makes a
// character, the form's and the control's KeyPress: KeyAscii 0 swallows the
// key, another value is inserted in its place, and an unchanged one is left
// to the control, which inserts it at its caret as usual. Alt with a
// character key, where no menu took it, types nothing. A character that
// the ANSI code page (Windows-1252) cannot carry is refused: no KeyPress, and
// nothing goes into the box. What an input method commits goes through
// KeyPress character by character as well.
// A dead key waits for the next character and goes with it through KeyPress
// as the accented letter (or as the accent and the character where they do
// not combine). The desk's boxes take no input method for it: the window
// system's one delivers what it composes ahead of keys still queued before
// it, and to the widget that had the focus when it composed, so a quick
// typist's accented letter would land early or in another box.
// Key release: the form's KeyUp (preview), then the control's; a release that
// may be an auto-repeat's waits for a moment (KeyReleaseHoldBack.h).
//
// Mouse: MouseDown, MouseUp, then Click (labels, images, picture boxes and
// frames make Click from a left press and release inside them; buttons click
// as Qt says); a disabled control raises nothing; events stop at the control
// under the pointer and never reach its container.
//
// Focus: a control that gets the focus from the user becomes the form's
// focused control, and the LostFocus handler of the one that had it runs.
//
// Handlers run guarded (UnhandledError.h). Thread: the GUI thread.

class QEvent;
class QInputMethodQueryEvent;
class QWidget;

namespace forms {

class Control;
class Form;

// Before the widget sees the event; true when the event is consumed.
bool routeControlEventBefore(Control& control, QWidget* widget, QEvent* event);
// After the widget saw it; keeps key and mouse events from reaching the container.
bool routeControlEventAfter(QEvent* event, bool handledByWidget);
// A widget of a control's own (a grid's cell editor) tells that it takes no
// input method, and answers every other question as usual.
void answerWithoutInputMethod(const QWidget& widget, QInputMethodQueryEvent& query);
// Events that reach the form's window or client area itself.
bool routeFormEvent(Form& form, QWidget* widget, QEvent* event);

// Forgets the keyboard's and the mouse's state across events: a dead key
// waiting for its character, the target of a left press waiting for its
// release (a test's next case starts with neither).
void resetInputRouting();

} // namespace forms
