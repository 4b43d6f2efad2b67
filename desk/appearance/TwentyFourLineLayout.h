#pragma once

// The line board for 24 lines and back for 12. The window is designed for
// twelve lines; a 24-line show gets the elements 12 to 23 of every per-line
// control array, made at run time as copies of element 0, and loses them
// again when a 12-line show follows or the server is given up.
//
// Both procedures can run again on a layout that is already (or only half)
// in place: an element is made only where it is missing and removed only
// where it exists.
//
// Thread: the GUI thread.

#include <QString>

#include <functional>

struct LayoutState;
struct SessionState;
class ScoraWindow;

// What the building asks of the rest of the window once the elements exist.
struct TwentyFourLineSteps {
    // The stored styles, now for 24 lines.
    std::function<void()> loadDisplayStyles;
    // The screen profile (the 24-line one) and the placement of every control.
    std::function<void()> resizeScora;
};

// "Mode" and "Toggle Screen Size" disabled, the four-column controls hidden,
// lines 13 to 24 on the line board, the 640x480 lamp pictures, the styles,
// the layout.
void BuildTwentyFourLineLayout(ScoraWindow& window, LayoutState& layout,
                               const QString& programFolder, const TwentyFourLineSteps& steps);

// "Mode" and "Toggle Screen Size" enabled, lines 13 to 24 removed, and the
// grid's rows and the line count back to 12 lines, so that whatever lays the
// window out next finds them in step with the line board. The window keeps
// its size; the caller lays it out.
void RestoreTwelveLineLayout(ScoraWindow& window, SessionState& session);
