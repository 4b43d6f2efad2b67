#pragma once

// Where the window system has the pointer at this moment, asked of it
// directly and not of the toolkit's view: whether a window of this
// application is under it, and which buttons are down. A press goes to the
// window under the pointer (or to a window manager holding it there), so a
// button down over another program's window is a press this application will
// not get.
//
// A key is judged by where the pointer was when it was typed, which the X
// server writes into every key event: by the time the application reads the
// key the pointer may have gone on to another window.
//
// Under X11 the server is asked; elsewhere (offscreen, no window system)
// nothing is known.
// Thread: the GUI thread.

#include <QPoint>
#include <Qt>

namespace forms {

struct PointerPlace {
    // False where the window system cannot be asked: the rest says nothing.
    bool known = false;
    // The window under the pointer, or one of its parents, is this application's.
    bool overThisApplication = false;
    Qt::MouseButtons buttonsDown;
};

// Where the pointer is now.
PointerPlace pointerPlace();

// The pointer buttons in a state as X11 gives it with every key event and
// pointer query (Button1Mask, Button2Mask, Button3Mask).
inline Qt::MouseButtons buttonsOfX11State(unsigned state)
{
    Qt::MouseButtons buttons;
    if (state & (1U << 8))
        buttons |= Qt::LeftButton;
    if (state & (1U << 9))
        buttons |= Qt::MiddleButton;
    if (state & (1U << 10))
        buttons |= Qt::RightButton;
    return buttons;
}

// Where it was when the window system made the key event of that time stamp
// and key code; where it is now when that key is not known (made by a test,
// or long gone).
PointerPlace pointerPlaceOfKey(unsigned long long timestamp, unsigned keycode);

// Where a point of the screen is (a key's place as the window system gave
// it); the buttons are not told.
PointerPlace pointerPlaceAt(QPoint onScreen);

// Starts noting where the pointer was at every key the window system
// delivers; again does nothing.
void noteKeyPointerPlaces();

} // namespace forms
