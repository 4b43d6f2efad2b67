#pragma once

// Who shows the desk's modal things: message boxes, modal forms, common
// dialogs and pop-up menus. The Qt presenter shows real dialogs; a test
// installs a presenter that answers from a script, so no test ever waits for
// a person.
//
// Thread: the GUI thread.

#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"

#include <cstdint>
#include <memory>

namespace forms {

class Form;
class Menu;

class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    // The request's title is filled in (App::title() for an empty one).
    virtual MsgBoxResult messageBox(const MsgBoxRequest& request) = 0;
    // Shows the loaded form modally and returns once it is hidden or unloaded.
    virtual void runModal(Form& form) = 0;
    // Shows a dialog seeded from `dialog` and writes the results into it;
    // false when cancelled (the values are then left as they were).
    virtual bool commonDialog(CommonDialog& dialog, CommonDialogAction action) = 0;
    // Pops the menu's items up at the pointer and returns when it has closed.
    virtual void popupMenu(Form& form, Menu& menu) = 0;
};

DialogPresenter& dialogPresenter();

// Installs a presenter for the whole process and returns the one it replaces;
// nullptr restores the Qt presenter.
std::shared_ptr<DialogPresenter> setDialogPresenter(std::shared_ptr<DialogPresenter> presenter);

// Whether one of the program's modal dialogs (a message box, a modal form or a
// common dialog) is open now, whichever presenter shows it. While one is open,
// whatever opened it waits for it: an event handler that shows a box holds
// back the events that would follow its own.
bool isModalDialogOpen();

// How many of them are open now, one inside the other.
int openModalDialogs();

// Milliseconds of the desk clock (DeskClock.h) during which more than `depth`
// modal dialogs were open, so far: the time something that began with `depth`
// open spent waiting for dialogs of its own, read at its start and its end.
std::uint64_t modalDialogMsAbove(int depth);

// Counts a modal dialog as open while it lives; the layer makes one around
// every presenter call that shows one.
class OpenModalDialog {
public:
    OpenModalDialog();
    ~OpenModalDialog();
    OpenModalDialog(const OpenModalDialog&) = delete;
    OpenModalDialog& operator=(const OpenModalDialog&) = delete;
};

} // namespace forms
