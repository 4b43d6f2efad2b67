// The main window's wiring of the screener's commands: the line board's
// buttons and labels, the hold, drop and studio buttons, and the keys the
// window previews.

#include "desk/app/frmScora.h"

#include "desk/lineboard/HoldDropButtons.h"
#include "desk/lineboard/HybridColumnControls.h"
#include "desk/lineboard/LineButtons.h"
#include "desk/lineboard/PressedPictures.h"
#include "desk/lineboard/StudioButtons.h"

#include <functional>

namespace {

using MouseHandler = forms::Event<int, int, double, double>::IndexedHandler;

// The handlers of a mouse button going down and coming up on a control (or an
// element of an array), whichever button and shift keys.
struct PressAndRelease {
    MouseHandler press;
    MouseHandler release;
};

// Both handlers hold their own copy of moved, so the function passed in may be a temporary.
// Button, shift state and position are dropped here; only the element's index and the direction of
// the move go on.
PressAndRelease pressAndRelease(const std::function<void(int, ButtonMove)>& moved) {
    return {[moved](int Index, int, int, double, double) { moved(Index, ButtonMove::Press); },
            [moved](int Index, int, int, double, double) {
                moved(Index, ButtonMove::Release);
            }};
}

void wire(forms::Control& control, const PressAndRelease& handlers) {
    control.mouseDown = handlers.press;
    control.mouseUp = handlers.release;
}

// For an array, the handler's Index tells which element was pressed, so one pair of handlers
// serves the whole array.
template <typename T> void wire(forms::ControlArray<T>& controls, const PressAndRelease& handlers) {
    controls.setHandler(&T::mouseDown, handlers.press);
    controls.setHandler(&T::mouseUp, handlers.release);
}

} // namespace

// Handlers capture column by value because the loop variable is gone by the time an event fires.
// They also hold this, so they must not be called after the window is destroyed. The lookups by
// column are dereferenced unchecked: each must return a control for every column from 0 to
// HybridColumnCount - 1.
void frmScora::wireCallControls() {
    for (int column = 0; column < HybridColumnCount; ++column) {
        // Two numbers identify a line button: column is fixed at wiring, Index arrives with the
        // event. A click on element 3 in column 1 calls LineButton_Click with 1 and 3.
        const auto click = forms::Event<>::IndexedHandler(
            [this, column](int Index) { LineButton_Click(m_desk, m_dialForm, column, Index); });
        const PressAndRelease moves = pressAndRelease([this, column](int Index, ButtonMove move) {
            ShowLineButtonMove(*this, column, Index, move);
        });
        // A label over a line button acts as the button under it.
        forms::ControlArray<forms::Image>& buttons = *lineButtonsOfColumn(*this, column);
        forms::ControlArray<forms::Label>& labels = *lineNumbersOfColumn(*this, column);
        buttons.setHandler(&forms::Image::click, click);
        labels.setHandler(&forms::Label::click, click);
        wire(buttons, moves);
        wire(labels, moves);

        forms::Image& hold = *holdButtonOfColumn(*this, column);
        forms::Image& drop = *dropButtonOfColumn(*this, column);
        hold.click = [this, column] {
            HoldButton_Click(m_desk, column);
        };
        drop.click = [this, column] {
            DropButton_Click(m_desk, m_dialForm, column);
        };
        // A column has a single hold button, so the index is ignored. TalentMode is read at each
        // press and release, not at wiring, so a later change of mode takes effect without
        // rewiring.
        wire(hold, pressAndRelease([this, column](int, ButtonMove move) {
                 ShowHoldButtonMove(*this, state.session.TalentMode, column, move);
             }));
        wire(drop, pressAndRelease([this, column](int, ButtonMove move) {
                 ShowDropButtonMove(*this, column, move);
             }));
    }

    const struct {
        forms::Image& button;
        StudioButton kind;
    } studioButtons[] = {
        {RecordButton, StudioButton::Record},
        {BusyAllButton, StudioButton::BusyAll},
        {NextButton, StudioButton::Next},
        {DialButton, StudioButton::Dial},
    };
    // The table is local to this function, so kind is copied into the handler; capturing studio by
    // reference would leave it dangling once wiring ends.
    for (const auto& studio : studioButtons) {
        wire(studio.button, pressAndRelease([this, kind = studio.kind](int, ButtonMove move) {
                 ShowStudioButtonMove(*this, state.lineBoard, kind, move);
             }));
    }
    RecordButton.click = [this] {
        RecordButton_Click(m_desk);
    };
    BusyAllButton.click = [this] {
        BusyAllButton_Click(m_desk);
    };
    NextButton.click = [this] {
        NextButton_Click(m_desk);
    };
    DialButton.click = [this] {
        DialButton_Click(*this, m_dialForm);
    };
    // This button acts on press and again on release, through two separate procedures, where the
    // other buttons act on click.
    ProfaneButton.mouseDown = [this](int, int, double, double) {
        ProfaneButton_Press(m_desk);
    };
    ProfaneButton.mouseUp = [this](int, int, double, double) {
        ProfaneButton_Release(m_desk);
    };
    for (forms::Image* hovered : {&RecordButton, &DialButton}) {
        hovered->mouseMove = [this](int, int, double, double) {
            HideCommentPopupOnHover();
        };
    }
}

void frmScora::onKeyDown(int& KeyCode, int Shift) {
    m_shortcuts.KeyDown(KeyCode, Shift);
}

void frmScora::onKeyUp(int& KeyCode, int Shift) {
    m_shortcuts.KeyUp(KeyCode, Shift);
}

// When the window loses the focus, the release of a key still held down can go elsewhere, so the
// object that tracks KeyDown and KeyUp is told of this too.
void frmScora::onDeactivate() {
    m_shortcuts.Deactivate();
}
