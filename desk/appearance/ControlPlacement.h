#pragma once

// The placement of every control of the main window for its present size:
// the caller grid and the line board beside it, each line's lamps, buttons and
// labels on that line's grid row, the hold and drop buttons, the Next button,
// the clock, the logo and the chat boxes under the grid. It keeps no state and
// never changes the window's own size, so it raises no resize.
//
// Thread: the GUI thread.

struct LayoutState;
struct SessionState;
class ScoraWindow;

void PositionControls(ScoraWindow& window, const LayoutState& layout, const SessionState& session);

// The window's width in twips at which the placement leaves the grid room for
// every column beside the line board, so that the grid needs no scroll bar.
double WindowWidthHoldingColumns(const ScoraWindow& window, const LayoutState& layout);
