#pragma once

// The studio buttons: Record, Busy All, Next and the delay dump press the
// Hubline's button of the same name; Dial opens the dial pad. What Record,
// Busy All and the delay dump then show is the server's to say.
//
// Thread: the GUI thread.

class DialForm;
struct DeskContext;

namespace forms {
class Form;
}

void BusyAllButton_Click(DeskContext& desk);
void NextButton_Click(DeskContext& desk);
void RecordButton_Click(DeskContext& desk);

// The delay dump has no click: its press goes out when a mouse button (or
// Ctrl+P) goes down and its release when it comes up, so the Hubline's button
// is held as long as the screener holds it. True when the link control took
// the command.
bool ProfaneButton_Press(DeskContext& desk);
bool ProfaneButton_Release(DeskContext& desk);

// Shows the one dial pad, loading it first when it is closed, owned by the
// main window so that it stays above it.
void DialButton_Click(forms::Form& mainWindow, DialForm& dialPad);
