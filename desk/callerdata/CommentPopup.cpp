/*
 * Lays an edit box over a line's comment cell and, on closing, writes its text back to the grid,
 * the caller record and the other desks. HoverLine is the line the pointer asks for, PopupLine the
 * line the box was opened on; a box counts as open only while it is visible and PopupLine is not
 * negative. Hiding the box can raise its loss of focus, which calls CloseCommentPopup again, so
 * the order of steps there matters. Rows may disappear meanwhile, so hasCommentCell is asked again
 * before the cell is used.
 */
#include "desk/callerdata/CommentPopup.h"

#include "desk/callerdata/CallerDataDesk.h"
#include "desk/callerdata/CallerGridFields.h"
#include "desk/callerdata/CallerTextPost.h"
#include "desk/logging/objSysLogger.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/Screen.h"

namespace {

constexpr int TicksBeforeOpening = 3;

int commentsColumn(const forms::FlexGrid& grid) {
    return grid.colIndex(CallerFieldKey(CallerField::Comments));
}

// The line's Comments cell exists: the grid's rows change with the show.
bool hasCommentCell(const CallerDataDesk& desk, int line) {
    const forms::FlexGrid& grid = desk.window.DataGrid;
    return line >= 0 && line < LineSlotCount && line + 1 < grid.rows() && commentsColumn(grid) >= 0;
}

void placeOverCell(CallerDataDesk& desk, int row, int col) {
    ScoraWindow& w = desk.window;
    const forms::FlexGrid& grid = w.DataGrid;
    const double twipsX = forms::Screen::twipsPerPixelX();
    const double twipsY = forms::Screen::twipsPerPixelY();
    const double cellLeft = grid.cell(forms::CellProperty::Left, row, col).toDouble();
    const double cellTop = grid.cell(forms::CellProperty::Top, row, col).toDouble();
    const double cellWidth = grid.cell(forms::CellProperty::Width, row, col).toDouble();
    // The cell's place is in twips and relative to the grid, the box's in pixels: at 15 twips per
    // pixel a cell left of 1500 lands 100 pixels right of the grid's left edge.
    w.PopUpText.move(grid.left() + cellLeft / twipsX, grid.top() + cellTop / twipsY);
    w.PopUpText.setWidth(cellWidth / twipsX);
}

void applyLineStyle(forms::TextBox& box, const LineStyle& style) {
    // A style never loaded has no font: the box keeps its own then.
    if (!style.FontName.isEmpty())
        box.setFontName(style.FontName);
    if (style.FontSize > 0)
        box.setFontSize(style.FontSize);
    box.setFontBold(style.FontBold);
    box.setFontItalic(style.FontItalic);
    box.setForeColor(style.ForeColor);
    box.setBackColor(style.BackColor);
}

} // namespace

void MouseTimer_Timer(CallerDataDesk& desk) {
    int& ticks = desk.state.callerData.HoverTicks;
    ++ticks;
    if (ticks <= TicksBeforeOpening)
        return;
    ShowCommentPopup(desk);
    // Reset and stopped even when ShowCommentPopup found no cell to open on, so the next hover
    // counts from zero.
    ticks = 0;
    desk.window.MouseTimer.setEnabled(false);
}

void ShowCommentPopup(CallerDataDesk& desk) {
    ScoraWindow& w = desk.window;
    CallerDataState& callerData = desk.state.callerData;
    // Must come before PopupLine is overwritten below, or the old box's text would be committed to
    // the new line.
    if (w.PopUpText.isVisible())
        CloseCommentPopup(desk);
    if (!hasCommentCell(desk, callerData.HoverLine))
        return;
    // A copy, so that the pointer moving on to another line doesn't change where the edit is
    // written.
    callerData.PopupLine = callerData.HoverLine;
    const int row = callerData.PopupLine + 1;
    const int col = commentsColumn(w.DataGrid);
    placeOverCell(desk, row, col);
    w.PopUpText.setText(w.DataGrid.textMatrix(row, col));
    applyLineStyle(w.PopUpText,
                   desk.state.layout.LineStyles[static_cast<std::size_t>(callerData.PopupLine)]);
    w.PopUpText.setSelStart(0);
    w.PopUpText.zOrder(forms::ZOrderPosition::BringToFront);
    // Shown last, once the box is placed, filled and styled.
    w.PopUpText.setVisible(true);
}

void CloseCommentPopup(CallerDataDesk& desk) {
    ScoraWindow& w = desk.window;
    CallerDataState& callerData = desk.state.callerData;
    const int line = callerData.PopupLine;
    // This also stops re-entry: the call made from PopUpText_LostFocus during the hiding below
    // finds the box invisible and returns.
    if (!w.PopUpText.isVisible() || line < 0)
        return;
    // Hidden first: the loss of focus that hiding causes finds the pop-up closed.
    w.PopUpText.setVisible(false);
    const QString typed = w.PopUpText.text();
    // Closed before the post, whose error box lets other events (a new hover) run.
    callerData.PopupLine = -1;
    w.PopUpText.setText(QString());
    if (!hasCommentCell(desk, line))
        return;
    const int col = commentsColumn(w.DataGrid);
    // Written and read back, so the comparison, the record and the post all use the text as the
    // grid holds it.
    w.DataGrid.setTextMatrix(line + 1, col, typed);
    const QString comment = w.DataGrid.textMatrix(line + 1, col);
    QString& told = callerData.CallerRecords[static_cast<std::size_t>(line)].Comments;
    // The cell is compared with the record, so opening and closing the box without a change sends
    // nothing.
    if (told == comment)
        return;
    told = comment;
    objSysLogger().QuickLog_DataEdited(line, QStringLiteral("Comments"), comment);
    PostCallerField(desk, CallerField::Comments, line, comment);
}

void PopUpText_LostFocus(CallerDataDesk& desk) {
    CloseCommentPopup(desk);
}

void FollowCommentCell(CallerDataDesk& desk) {
    ScoraWindow& w = desk.window;
    const int line = desk.state.callerData.PopupLine;
    if (!w.PopUpText.isVisible() || line < 0)
        return;
    if (!hasCommentCell(desk, line)) {
        CloseCommentPopup(desk);
        return;
    }
    placeOverCell(desk, line + 1, commentsColumn(w.DataGrid));
}

void HideCommentPopupOnHover(CallerDataDesk& desk) {
    ScoraWindow& w = desk.window;
    w.MouseTimer.setEnabled(false);
    const int line = desk.state.callerData.PopupLine;
    // The order of the tests matters: hasCommentCell rejects a PopupLine of -1 or a vanished row
    // before textMatrix is asked for that cell.
    const bool edited =
        w.PopUpText.isVisible() && hasCommentCell(desk, line) &&
        w.PopUpText.text() != w.DataGrid.textMatrix(line + 1, commentsColumn(w.DataGrid));
    if (edited) {
        CloseCommentPopup(desk);
        return;
    }
    // Nothing to commit. PopupLine keeps its value, but with the box hidden CloseCommentPopup and
    // FollowCommentCell return at once, and the next opening sets it anew.
    w.PopUpText.setVisible(false);
}
