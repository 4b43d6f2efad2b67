/*
 * Passes the studio buttons' clicks on to the link control. Each command is a small function
 * handed to RunLineBoardCommand together with the main window, and no button picture or line table
 * is touched here. Dial sends nothing and opens a window instead.
 */
#include "desk/lineboard/StudioButtons.h"

#include "desk/lineboard/DialForm.h"
#include "desk/lineboard/LineBoardCommand.h"
#include "desk/session/DeskContext.h"
#include "desk/session/ScoraLink.h"

namespace {

// Press and release share this path and differ only in the flag, which must agree in the text and
// in the argument.
bool postDelayDump(DeskContext& desk, bool down) {
    return RunLineBoardCommand(desk.window, [&] {
        desk.link.PostDelayDumpButton(QStringLiteral("PostDelayDumpButton - Session=0,Down=") +
                                          (down ? QStringLiteral("True") : QStringLiteral("False")),
                                      0, down);
    });
}

} // namespace

void BusyAllButton_Click(DeskContext& desk) {
    RunLineBoardCommand(desk.window, [&] {
        desk.link.PostBusyAllButton(QStringLiteral("PostBusyAllButton - Session=0"), 0);
    });
}

void NextButton_Click(DeskContext& desk) {
    RunLineBoardCommand(desk.window, [&] {
        desk.link.PostNextButton(QStringLiteral("PostNextButton - Session=0"), 0);
    });
}

void RecordButton_Click(DeskContext& desk) {
    RunLineBoardCommand(desk.window, [&] {
        desk.link.PostRecordButton(QStringLiteral("PostRecordButton - Session=0"), 0);
    });
}

bool ProfaneButton_Press(DeskContext& desk) {
    return postDelayDump(desk, true);
}

bool ProfaneButton_Release(DeskContext& desk) {
    return postDelayDump(desk, false);
}

void DialButton_Click(forms::Form& mainWindow, DialForm& dialPad) {
    // Modeless, so the main window can still be used while the pad is open.
    dialPad.show(forms::ShowMode::Modeless, mainWindow);
}
