#pragma once

// What a form's window asks of the window manager's frame: the border, the
// title bar and which of move, resize, minimise, maximise and close it
// offers. The toolkit says this only through its window flags, and a window
// without any of the three buttons then offers them all; here the frame is
// stated as designed, so that a form without a control box gets no close
// button and one without minimise or maximise buttons gets none of those.
//
// Under X11 these are the Motif window-manager hints; elsewhere (offscreen, no
// window system) nothing. Window managers differ in how far they follow them:
// openbox, for one, keeps the minimise and maximise buttons of any title bar
// of a normal window or dialog, so under openbox (the running window manager
// names itself on the root window) a window with a fixed border that offers
// neither is announced as a toolbar too, which openbox frames with its title
// and a close button alone; under any other window manager it stays a dialog,
// as a toolbar there may lose its title, its focus or its place above its
// owner. openbox keeps that close button whatever the hints say: a form
// without a control box refuses it where it must (Form::onQueryUnload).
// Thread: the GUI thread.

class QWidget;

namespace forms {

struct FrameDesign {
    bool border = true;
    bool titleBar = true;
    bool sizable = true;
    bool systemMenu = true;
    bool closeButton = true;
    bool minimizeButton = true;
    bool maximizeButton = true;
};

// Writes the design onto the window's native window, creating that window
// (unmapped) first when it does not exist yet.
void applyFrameDesign(QWidget& window, const FrameDesign& design);

} // namespace forms
