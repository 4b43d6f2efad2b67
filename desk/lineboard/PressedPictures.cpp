/*
 * Chooses and loads the picture for a button going down or coming up. The line, hold and drop
 * buttons are looked up by column first, and a move on one that does not exist is ignored. Plain
 * buttons have two pictures; Record and Busy All have four, since they also show a state read from
 * LineBoardState, which is not changed here.
 */
#include "desk/lineboard/PressedPictures.h"

#include "desk/lineboard/HybridColumnControls.h"
#include "desk/state/LineBoardState.h"
#include "desk/window/DesignPicture.h"
#include "desk/window/ScoraWindow.h"

namespace {

// "<name>_1.bmp" at rest, "<name>_2.bmp" pressed.
QString restOrPressed(const char* name, ButtonMove move) {
    return QString::fromLatin1(name) +
           (move == ButtonMove::Press ? QStringLiteral("_2.bmp") : QStringLiteral("_1.bmp"));
}

} // namespace

void ShowLineButtonMove(ScoraWindow& window, std::int32_t column, std::int32_t line,
                        ButtonMove move) {
    forms::ControlArray<forms::Image>* buttons = lineButtonsOfColumn(window, column);
    // The column may have no line buttons at all, or none for this line.
    if (!buttons || !buttons->exists(line))
        return;
    showDesignPicture((*buttons)[line], restOrPressed("green_but", move));
}

void ShowHoldButtonMove(ScoraWindow& window, bool talentMode, std::int32_t column,
                        ButtonMove move) {
    forms::Image* button = holdButtonOfColumn(window, column);
    if (!button)
        return;
    // Column 1 pressed outside talent mode gives scrhold_2.bmp; in talent mode it gives
    // holdbut_2.bmp.
    const bool screenedHold = (column == 1 || column == 3) && !talentMode;
    showDesignPicture(*button, restOrPressed(screenedHold ? "scrhold" : "holdbut", move));
}

void ShowDropButtonMove(ScoraWindow& window, std::int32_t column, ButtonMove move) {
    forms::Image* button = dropButtonOfColumn(window, column);
    if (!button)
        return;
    showDesignPicture(*button, restOrPressed("dropbut", move));
}

void ShowStudioButtonMove(ScoraWindow& window, const LineBoardState& lineBoard, StudioButton button,
                          ButtonMove move) {
    const bool pressed = move == ButtonMove::Press;
    switch (button) {
    // A lit lamp gives 3 + 0 at rest and 3 + 1 while pressed.
    case StudioButton::Record: {
        // 1 unlit, 2 unlit and pressed, 3 lit, 4 lit and pressed.
        const int number = (lineBoard.RecordLampLit ? 3 : 1) + (pressed ? 1 : 0);
        showDesignPicture(window.RecordButton, QStringLiteral("record_%1.bmp").arg(number));
        return;
    }
    // The numbers of the on state run the other way round, 4 at rest and 3 pressed, so the sum
    // used for Record does not work here.
    case StudioButton::BusyAll: {
        // 1 off, 2 off and pressed, 3 on and pressed, 4 on.
        const int number = lineBoard.BusyAllOn ? (pressed ? 3 : 4) : (pressed ? 2 : 1);
        showDesignPicture(window.BusyAllButton, QStringLiteral("busyall_%1.bmp").arg(number));
        return;
    }
    case StudioButton::Next:
        showDesignPicture(window.NextButton, restOrPressed("nextbut", move));
        return;
    case StudioButton::Dial:
        showDesignPicture(window.DialButton, restOrPressed("dial", move));
        return;
    }
}
