/*
 * Turns raw mouse and key events on the caller grid into edge dragging, comment hovering, line
 * selection and cell editing. The handlers keep nothing themselves: what must last from one event
 * to the next lives in desk.state.callerData. A mouse move first serves a drag in progress, and
 * only without one does it look at the comments column.
 */
#include "desk/callerdata/CallerGridInteraction.h"

#include "desk/appearance/ControlPlacement.h"
#include "desk/appearance/ScreenProfile.h"
#include "desk/callerdata/CallerDataDesk.h"
#include "desk/callerdata/CallerGridFields.h"
#include "desk/callerdata/CommentPopup.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/Screen.h"

#include <cmath>

namespace {

constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int BackspaceKeyCode = 8;
constexpr double NarrowestColumn = 100;
// The band above the grid's bottom edge in which the edge can be dragged, in twips.
constexpr double ResizeBand = 150;
// Pixels kept below the smallest grid and above the clock panel.
constexpr int ResizeMargin = 20;
// A comment this long or longer does not fit its cell: resting on it opens the pop-up.
constexpr int LongComment = 36;

bool isDataRow(int row) {
    return row > 0;
}

// Runs for each move while GridResizing is set. The drag ends at the first move whose Button is
// not exactly the left one, since the mouse-up handler does not touch the flag.
void followDraggedEdge(CallerDataDesk& desk, int Button, double Y) {
    ScoraWindow& w = desk.window;
    const LayoutState& layout = desk.state.layout;
    const SessionState& session = desk.state.session;
    if (Button != LeftButton) {
        desk.state.callerData.GridResizing = false;
        w.DataGrid.setMousePointer(forms::MousePointer::Default);
        return;
    }
    const std::int32_t visible = GetVisibleLineCount(layout, session.LineCount);
    // The smallest height in pixels: if 5 lines are visible and RowPixelsFor gives 30, it is 5 *
    // 30 + 20 = 170, and a pointer at 170 or above it changes nothing.
    const double smallest = visible * RowPixelsFor(layout, visible) + ResizeMargin;
    const double y = Y / forms::Screen::twipsPerPixelY();
    if (y <= smallest)
        return;
    if (std::lround(y) < w.frameClock.top() - ResizeMargin)
        w.DataGrid.setHeight(y);
    PositionControls(w, layout, session);
}

void hoverOnComments(CallerDataDesk& desk, int row) {
    ScoraWindow& w = desk.window;
    CallerDataState& callerData = desk.state.callerData;
    // The line as the window's 16-bit numbers hold it.
    const auto line = static_cast<std::int16_t>(row - 1);
    // The header row gives line -1 and stops here. A row past the joined show goes on, but its
    // comment reads as empty and takes the short path below.
    if (line < 0)
        return;
    // 35 characters disarm the timer, 36 arm it. A pop-up open for another line is closed, while
    // one for this same line stays.
    if (desk.fields.fldComments(line).size() < LongComment) {
        w.MouseTimer.setEnabled(false);
        if (callerData.PopupLine >= 0 && callerData.PopupLine != line)
            CloseCommentPopup(desk);
        return;
    }
    callerData.HoverLine = line;
    w.MouseTimer.setEnabled(true);
}

} // namespace

void DataGrid_DblClick(CallerDataDesk& desk) {
    forms::FlexGrid& grid = desk.window.DataGrid;
    if (grid.mouseRow() != 0)
        return;
    // Hidden columns of width 0 come back too: 0 or 40 becomes 100, and 250 stays.
    for (int col = 0; col < grid.cols(); ++col) {
        if (grid.colWidth(col) < NarrowestColumn)
            grid.setColWidth(col, NarrowestColumn);
    }
}

void DataGrid_KeyDown(CallerDataDesk& desk, int& KeyCode, int) {
    forms::FlexGrid& grid = desk.window.DataGrid;
    if (KeyCode != BackspaceKeyCode || grid.isEditing())
        return;
    // KeyCode is a reference, so zeroing it tells the caller that the key is used up. The editor
    // has to be open before the caret is set; for "Anna" the caret goes to 4, after the last
    // letter.
    KeyCode = 0;
    grid.editCell();
    grid.setEditSelStart(static_cast<int>(grid.textMatrix(grid.row(), grid.col()).size()));
}

void DataGrid_MouseDown(CallerDataDesk& desk, int Button, int, double, double) {
    forms::FlexGrid& grid = desk.window.DataGrid;
    const int row = grid.mouseRow();
    if (Button != RightButton || !isDataRow(row))
        return;
    // Past the last column there is no cell to make current.
    if (grid.mouseCol() >= 0)
        grid.setCol(grid.mouseCol());
    grid.setRow(row);
    desk.state.callerData.ContextLine = row - 1;
}

// Only checks that the release is over a data row. The menu's line stays the one stored at the
// press, even if the pointer has moved to another row.
void DataGrid_MouseUp(CallerDataDesk& desk, int Button, int, double, double) {
    if (Button != RightButton || !isDataRow(desk.window.DataGrid.mouseRow()))
        return;
    desk.window.popupMenu(desk.window.mnuLineProps);
}

void DataGrid_MouseMove(CallerDataDesk& desk, int Button, int, double, double Y) {
    ScoraWindow& w = desk.window;
    forms::FlexGrid& grid = w.DataGrid;
    bool& resizing = desk.state.callerData.GridResizing;
    if (resizing) {
        followDraggedEdge(desk, Button, Y);
        return;
    }
    // The height is in pixels and Y in twips: at 15 twips per pixel a grid 300 high ends at 4500,
    // and the band is every Y above 4350.
    if (Y > grid.height() * forms::Screen::twipsPerPixelY() - ResizeBand) {
        grid.setMousePointer(forms::MousePointer::SizeNS);
        // Writes through the reference into GridResizing, so the next move goes to
        // followDraggedEdge.
        resizing = Button == LeftButton;
    } else {
        grid.setMousePointer(forms::MousePointer::Default);
    }
    if (resizing)
        return;
    if (grid.mouseCol() == grid.colIndex(CallerFieldKey(CallerField::Comments))) {
        hoverOnComments(desk, grid.mouseRow());
        return;
    }
    HideCommentPopupOnHover(desk);
}
