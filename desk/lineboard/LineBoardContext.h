#pragma once

// What the line board's event handlers work on: the main window's controls,
// the desk's state, the caller grid's fields and row looks, and the two
// procedures of the caller data that a line's events end in.
//
// Thread: the GUI thread; the main window owns everything and outlives every user.

#include <QString>

#include <cstdint>

class CallerGridFields;
class LineStyleProperties;
class ScoraWindow;
struct DeskState;

// The caller data's side of a call's end and of a new call.
class CallerDataHooks {
public:
    virtual ~CallerDataHooks() = default;
    // The drop-line handling: closes the call on the line, logs it and clears its caller data.
    virtual void SendDropLine(std::int32_t nSession, const QString& strCallerId,
                              std::int32_t nLine) = 0;
    // Writes the comment pop-up's text into its cell and hides the pop-up.
    virtual void CloseCommentPopup() = 0;
};

struct LineBoardContext {
    ScoraWindow& window;
    DeskState& state;
    CallerGridFields& fields;
    LineStyleProperties& lineStyles;
    CallerDataHooks& callerData;
};
