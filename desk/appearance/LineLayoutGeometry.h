#pragma once

// The window's size and the caller grid's height that each line layout (12
// and 24 lines) had when the desk last left it in this run. A show of the
// other line count, and the way back, leave each layout as the screener had
// it: the way back from a 24-line show gives the 12-line window its size and
// its grid its height again, and a reconnect to the 24-line show finds the
// 24-line window as it was.
//
// Thread: the GUI thread.

#include "desk/appearance/ScreenProfile.h"

#include <array>
#include <cstdint>
#include <optional>

struct LayoutState;
class ScoraWindow;

class LineLayoutGeometry {
public:
    // The layout being left: its window size and grid height, kept for the
    // way back. A minimised or maximised window keeps nothing.
    void leave(LineLayout lines, const ScoraWindow& window);

    // The layout entered gets its kept grid height and window size back
    // (the grid never lower than its rows, the window within the screen).
    // A layout never left in this run keeps the window's size: the 24 lines
    // take the grid's height or more, the 12 lines get a grid of their rows.
    void enter(LineLayout lines, ScoraWindow& window, const LayoutState& layout,
               std::int32_t lineCount) const;

private:
    struct Kept {
        double width = 0;
        double height = 0;
        double gridHeight = 0;
    };
    std::array<std::optional<Kept>, 2> m_kept;
};
