/*
 * Puts the line board back to its idle look in one pass: call data first, then timers, captions,
 * flags and pictures. Flags and pictures are set separately, so a change to one needs the other.
 */
#include "desk/lineboard/BoardWithoutCalls.h"

#include "desk/lineboard/LineStateMachine.h"
#include "desk/state/DeskState.h"
#include "desk/window/DesignPicture.h"
#include "desk/window/ScoraWindow.h"

void ShowBoardWithoutCalls(ScoraWindow& window, DeskState& state) {
    ForgetCallsFromSlot(state, 0);
    for (forms::Timer* animation :
         {&window.RingTimer, &window.HoldTimer, &window.NextTimer, &window.RecBlinkTimer})
        animation->setEnabled(false);
    for (int line = 0; line <= window.TimeField.uBound(); ++line) {
        // The control array may have gaps, so each index is checked before use.
        if (window.TimeField.exists(line))
            window.TimeField[line].setCaption(QString());
    }
    LineBoardState& board = state.lineBoard;
    board.BusyAllOn = false;
    board.RecordLampLit = false;
    showDesignPicture(window.BusyAllButton, QStringLiteral("busyall_1.bmp"));
    showDesignPicture(window.RecordButton, QStringLiteral("record_1.bmp"));
    showDesignPicture(window.ProfaneButton, QStringLiteral("profane_1.bmp"));
}
