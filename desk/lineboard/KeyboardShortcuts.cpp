/*
 * Translates the window's key events into the line board's click operations. Shortcuts run when a
 * key comes up, where the shift value picks the handler; only the delay dump also acts on
 * key-down, since its press must last as long as the key is held. Two flags carry that hold from
 * KeyDown to the KeyUp or Deactivate that ends it.
 */
#include "desk/lineboard/KeyboardShortcuts.h"

#include "desk/callerdata/CallerGridFields.h"
#include "desk/lineboard/HoldDropButtons.h"
#include "desk/lineboard/LineButtons.h"
#include "desk/lineboard/StudioButtons.h"
#include "desk/session/ConnectionStates.h"
#include "desk/session/DeskContext.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/KeyCodes.h"
#include "platform/forms/RuntimeError.h"

namespace {

constexpr int KeyF1 = 112;
constexpr int KeyF10 = 121;
constexpr int KeyF12 = 123;

constexpr int ShiftAlone = forms::ShiftMask;
constexpr int CtrlAlone = forms::CtrlMask;
constexpr int CtrlAndShift = forms::CtrlMask | forms::ShiftMask;

// A letter's key code is its capital's character code.
constexpr int keyOf(char letter) {
    return letter;
}

// The keys that Ctrl alone makes shortcuts of; each is kept from the focused
// control, also when its shortcut does nothing.
bool isCtrlShortcut(int keyCode) {
    // P is listed although ctrlKey does nothing for it: being here gets its key code cleared.
    for (char letter : {'D', 'H', 'N', 'S', 'R', 'B', 'P', 'L', 'F', 'M', 'U', 'Q'}) {
        if (keyCode == keyOf(letter))
            return true;
    }
    return false;
}

// Whatever else fails inside a shortcut is dropped: the desk goes on.
template <typename Shortcut> void runShortcut(Shortcut&& shortcut) {
    try {
        shortcut();
    } catch (const forms::RuntimeError&) {
    }
}

} // namespace

KeyboardShortcuts::KeyboardShortcuts(DeskContext& desk, DialForm& dialPad)
    : m_desk(desk)
    , m_dialPad(dialPad) {}

void KeyboardShortcuts::KeyDown(int& KeyCode, int Shift) {
    if (m_desk.state.session.PassiveMode || KeyCode != keyOf('P') || Shift != CtrlAlone)
        return;
    if (m_delayDumpKeyHeld)
        return;
    // Set before the press goes out, so that auto-repeat sends no second press even when the first
    // one did not succeed.
    m_delayDumpKeyHeld = true;
    m_delayDumpPressed = ProfaneButton_Press(m_desk);
}

void KeyboardShortcuts::KeyUp(int& KeyCode, int Shift) {
    runShortcut([&] {
        // Comes before the passive mode test and the shift switch, so a press made earlier is
        // still released if passive mode began meanwhile or Ctrl is already up.
        if (KeyCode == keyOf('P'))
            releaseDelayDump();
        if (m_desk.state.session.PassiveMode) {
            if (KeyCode == keyOf('Q') && Shift == CtrlAlone) {
                KeyCode = 0;
                EmptyChatHistory(m_desk);
            }
            return;
        }
        switch (Shift) {
        case ShiftAlone:
            functionKey(KeyCode, 1);
            return;
        case CtrlAlone:
            ctrlKey(KeyCode);
            return;
        case CtrlAndShift:
            ctrlShiftKey(KeyCode);
            return;
        default:
            // Any other shift value, no shift key included, counts as hybrid column 0.
            functionKey(KeyCode, 0);
            return;
        }
    });
}

void KeyboardShortcuts::Deactivate() {
    runShortcut([this] { releaseDelayDump(); });
}

void KeyboardShortcuts::releaseDelayDump() {
    // Both flags are cleared before the release is sent, so a release that throws is not sent
    // again by a later KeyUp or Deactivate.
    m_delayDumpKeyHeld = false;
    if (!m_delayDumpPressed)
        return;
    m_delayDumpPressed = false;
    ProfaneButton_Release(m_desk);
}

void KeyboardShortcuts::functionKey(int& KeyCode, int column) {
    if (KeyCode < KeyF1 || KeyCode > KeyF12)
        return;
    const int line = KeyCode - KeyF1;
    if (KeyCode == KeyF10)
        KeyCode = 0;
    if (line < m_desk.state.session.LineCount)
        LineButton_Click(m_desk, m_dialPad, column, line);
}

void KeyboardShortcuts::ctrlKey(int& KeyCode) {
    if (!isCtrlShortcut(KeyCode))
        return;
    // The switch needs this copy, because KeyCode is cleared first so that the key stays swallowed
    // even if the shortcut throws.
    const int key = KeyCode;
    KeyCode = 0;
    ScoraWindow& w = m_desk.window;
    switch (key) {
    case keyOf('D'):
        DropButton_Click(m_desk, m_dialPad, 0);
        return;
    case keyOf('H'):
        HoldButton_Click(m_desk, 0);
        return;
    case keyOf('N'):
        NextButton_Click(m_desk);
        return;
    case keyOf('S'):
        // The screened hold: only where hybrid 2 has no drop button (a producer's desk).
        if (!w.DropButtCol2.isVisible())
            HoldButton_Click(m_desk, 1);
        return;
    case keyOf('R'):
        RecordButton_Click(m_desk);
        return;
    case keyOf('B'):
        BusyAllButton_Click(m_desk);
        return;
    case keyOf('L'):
        // The click operation is called directly, so the button's disabled state has to be tested
        // here.
        if (w.DialButton.isEnabled())
            DialButton_Click(w, m_dialPad);
        return;
    case keyOf('F'):
        m_desk.fields.FocusOnCell(w, 1, QStringLiteral("NameField"), 0);
        return;
    case keyOf('M'):
        // A box that cannot take the focus (disabled before attaching) refuses it.
        w.MessageWindow.setFocus();
        return;
    case keyOf('U'):
        w.UserText.setFocus();
        return;
    case keyOf('Q'):
        EmptyChatHistory(m_desk);
        return;
    default:
        // P: its release went out above, whatever the shift state.
        return;
    }
}

// Same keys as hold and drop with Ctrl alone, but for column 1; other keys pass through unchanged.
void KeyboardShortcuts::ctrlShiftKey(int& KeyCode) {
    if (KeyCode == keyOf('D')) {
        KeyCode = 0;
        DropButton_Click(m_desk, m_dialPad, 1);
    } else if (KeyCode == keyOf('H')) {
        KeyCode = 0;
        HoldButton_Click(m_desk, 1);
    }
}
