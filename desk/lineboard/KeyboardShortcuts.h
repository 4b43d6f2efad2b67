#pragma once

// The main window's keyboard shortcuts. The window sees every key before the
// control with the focus, so these work wherever the focus is: F1 to F12
// press the line buttons of lines 1 to 12 on hybrid 1 (with Shift on hybrid
// 2), Ctrl with a letter presses the hold, drop, next, record, busy-all and
// dial buttons and moves the focus, and Ctrl+P holds the delay dump down
// while P is held. They run the buttons' own click operations, so they log,
// send and report a refusal as the mouse does, but show no pressed picture.
// In passive mode only Ctrl+Q, which empties the chat history, works.
//
// The delay dump is pressed once per hold of Ctrl+P, whatever the key's
// auto-repeat does, and a press that went out is released when P comes up in
// any shift state (Ctrl may be let go first) or when the window loses the
// keyboard while P is down: the Hubline's button never stays held.
//
// Lifetime: owned by the main window. Thread: the GUI thread.

class DialForm;
struct DeskContext;

class KeyboardShortcuts {
public:
    KeyboardShortcuts(DeskContext& desk, DialForm& dialPad);

    // The window's key events; setting KeyCode to 0 keeps the key from the
    // control with the focus.
    void KeyDown(int& KeyCode, int Shift);
    void KeyUp(int& KeyCode, int Shift);
    // The window stopped being the active window.
    void Deactivate();

private:
    void functionKey(int& KeyCode, int column);
    void ctrlKey(int& KeyCode);
    void ctrlShiftKey(int& KeyCode);
    void releaseDelayDump();

    DeskContext& m_desk;
    DialForm& m_dialPad;
    // P is held since a Ctrl+P key-down; its repeats press nothing more.
    bool m_delayDumpKeyHeld = false;
    // The press of that hold went out and its release is owed.
    bool m_delayDumpPressed = false;
};
