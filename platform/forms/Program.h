#pragma once

// The program's run: the start-up form and the message loop. The program ends
// when its last form unloads (or at ExitProcess).
//
// Thread: the GUI thread (the thread that made the QApplication).

namespace forms {

class Form;

// Shows the start-up form (its Load runs first, and may show dialogs of its
// own), then runs the message loop until no form is loaded. An untrapped error
// in the Load ends the program with the run-time's message
// (UnhandledError.h). The end of the user's session unloads the forms from
// the start, also while the Load runs (SessionEnd.h). Returns the exit code.
int runStartupForm(Form& form);

// Runs the message loop until no form is loaded; returns 0. The end of the
// user's session unloads the forms meanwhile (SessionEnd.h).
int runMessageLoop();

// Called by a form that has unloaded.
void noteFormUnloaded();

} // namespace forms
