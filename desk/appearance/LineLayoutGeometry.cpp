#include "desk/appearance/LineLayoutGeometry.h"

#include "desk/appearance/WindowGeometry.h"
#include "desk/window/ScoraWindow.h"

namespace {

std::size_t slotOf(LineLayout lines) {
    return lines == LineLayout::TwelveLines ? 0 : 1;
}

} // namespace

void LineLayoutGeometry::leave(LineLayout lines, const ScoraWindow& window) {
    std::optional<Kept>& kept = m_kept[slotOf(lines)];
    if (window.windowState() != forms::WindowState::Normal) {
        kept.reset();
        return;
    }
    kept = Kept{window.width(), window.height(), window.DataGrid.height()};
}

void LineLayoutGeometry::enter(LineLayout lines, ScoraWindow& window, const LayoutState& layout,
                               std::int32_t lineCount) const {
    const std::optional<Kept>& kept = m_kept[slotOf(lines)];
    // Never left: twelve rows in the grid of 24 would stand twice as high as
    // their lamps, so that grid goes down to its rows; 24 rows take the room
    // the grid has, or more where they need it.
    const double unkept = lines == LineLayout::TwelveLines ? 0 : window.DataGrid.height();
    SetGridHeight(window, layout, lineCount, kept ? kept->gridHeight : unkept);
    if (!kept || window.windowState() != forms::WindowState::Normal)
        return;
    window.setHeight(WindowHeightHoldingGrid(window, kept->height));
    window.setWidth(kept->width);
    KeepWindowOnScreen(window);
}
