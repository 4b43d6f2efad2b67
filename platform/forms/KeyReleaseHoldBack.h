#pragma once

// Auto-repeat told apart from a key really let go. A held key repeats as
// key-up, key-down pairs that the window system stamps with one time. Under
// X11 the toolkit marks such a key-up as a repeat only when the repeat's
// key-down is queued behind it already; on a busy machine it often is not
// yet, and a held key would seem let go and pressed again at every repeat
// (a held delay dump would pulse). So a key-up that comes from the window
// system unmarked is held back for a moment: a key-down of the same key with
// the same time makes both a repeat (the key-up is dropped, the key-down goes
// on as a repeat's does); any other key event, or the end of the moment,
// lets the key-up go on first, to the widget it was meant for. The window
// system sends a repeat's two events side by side, so any other input that
// comes between them (a mouse button, a change of focus or of the active
// window) shows the key really let go: the key-up goes on before it
// (InputOrder.h settles it so).
//
// Only keys that make no character (function keys, Ctrl with a letter) are
// held back: they are the ones that act on their release, and typing stays
// as it comes. Key events made by the program or a test (no time stamp) pass
// at once.
// Thread: the GUI thread.

class QKeyEvent;
class QWidget;

namespace forms {

// True when the key-up is held back: its routing stops here and it is sent
// to target again when it goes on.
bool holdBackKeyRelease(QWidget* target, const QKeyEvent& release);

// To be called with every key event before it is routed: a key-down that
// repeats the held-back key-up drops it; anything else lets it go on first.
void settleHeldKeyRelease(const QKeyEvent& next);

// To be called before any other input: the held-back key-up goes on first.
void letHeldKeyReleaseGo();

// Forgets a held-back key-up without sending it, and the end of its moment
// (a test's next case starts with none).
void dropHeldKeyRelease();

} // namespace forms
