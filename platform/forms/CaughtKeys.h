#pragma once

// Keys the window system delivers to a window of this application while a
// modal window blocks it. The toolkit hands no key to a blocked window and
// drops them; but a box shown while the application was still behind on its
// input blocks the window those keys were typed into before the box came (a
// word and Return typed into the chat, then a server's box: the word was
// gone). Such keys are offered to a handler before the toolkit sees them; a
// key it takes is sent again to its window through the window system later,
// and comes back as any key does, with the toolkit's own reading of it.
//
// Under X11 only; elsewhere nothing is caught.
// Thread: the GUI thread.

#include "platform/forms/PointerPlace.h"

#include <QEvent>
#include <QPointer>
#include <QWindow>

#include <array>
#include <functional>

class QKeyEvent;

namespace forms {

struct CaughtKey {
    // The window the window system delivered it to.
    QPointer<QWindow> window;
    QEvent::Type type = QEvent::KeyPress;
    unsigned long long timestamp = 0;
    unsigned keycode = 0;
    // The modifiers and pointer buttons down at the key, as X11 gives them.
    unsigned nativeState = 0;
    // Where the pointer stood at the key (its buttons are in nativeState).
    PointerPlace place;
    // The key as the window system delivered it, sent again as it was.
    std::array<unsigned char, 32> native{};
    // True when this is a key sent again coming back.
    bool sentAgain = false;
};

// Offers every key delivered to a window of this application while a modal
// window is shown; a key the handler takes (returns true for) the toolkit
// never sees. Again replaces the handler.
void catchKeysWhileModal(std::function<bool(const CaughtKey&)> handler);

// Sends the key again to its window; false when the window is gone.
bool sendKeyAgain(const CaughtKey& key);

// True when the toolkit's key event is that key come back.
bool isKeyComeBack(const CaughtKey& key, const QKeyEvent& event);

} // namespace forms
