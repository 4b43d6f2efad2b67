/*
 * Sends hold and drop presses for session 0 through RunLineBoardCommand, which catches a
 * forms::RuntimeError, so a refused press does not throw into the click handler.
 */
#include "desk/lineboard/HoldDropButtons.h"

#include "desk/lineboard/DialForm.h"
#include "desk/lineboard/LineBoardCommand.h"
#include "desk/session/DeskContext.h"
#include "desk/session/ScoraLink.h"

void HoldButton_Click(DeskContext& desk, std::int32_t column) {
    RunLineBoardCommand(desk.window, [&] {
        desk.link.PostHoldButton(QStringLiteral("PostHoldButton - Session=0,Column=%1").arg(column),
                                 0, column);
    });
}

void DropButton_Click(DeskContext& desk, DialForm& dialPad, std::int32_t column) {
    RunLineBoardCommand(desk.window, [&] {
        desk.link.PostDropButton(QStringLiteral("PostDropButton - Session=0,Column=%1").arg(column),
                                 0, column);
        // Reached only when the post did not throw; a refused drop stores no number.
        if (dialPad.DialPadOpen())
            dialPad.StoreNumber();
    });
}
