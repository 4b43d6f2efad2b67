/*
 * Runs a line button click as one guarded command: select the line, post the press, move the
 * grid's cursor, store the dialled number. A post that throws skips the last two steps, but
 * SelectedLine was set before it and keeps the new line.
 */
#include "desk/lineboard/LineButtons.h"

#include "desk/callerdata/CallerGridFields.h"
#include "desk/lineboard/DialForm.h"
#include "desk/lineboard/LineBoardCommand.h"
#include "desk/session/DeskContext.h"
#include "desk/session/ScoraLink.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

void LineButton_Click(DeskContext& desk, DialForm& dialPad, std::int32_t column,
                      std::int32_t line) {
    RunLineBoardCommand(desk.window, [&] {
        desk.state.lineBoard.SelectedLine = line;
        desk.link.PostLineButton(
            QStringLiteral("PostLineButton - Session=0,Line=%1,Column=%2").arg(line).arg(column), 0,
            line, column);
        desk.fields.FocusOnCell(desk.window, line, QStringLiteral("NameField"), 0);
        if (dialPad.DialPadOpen())
            dialPad.StoreNumber();
    });
}
