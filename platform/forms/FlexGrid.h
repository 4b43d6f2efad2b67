#pragma once

// The caller grid: a grid of text cells with one fixed header row (row 0) and
// no fixed column, columns found by key, per-cell fonts and colours, hidden
// rows, an in-place editor and the user's column resizing.
//
// Units: column widths, row heights, cell places (Cell 22/23/24) and the X
// and Y of the mouse events are twips from the grid's top-left corner,
// whatever the container's scale; the grid's own Left, Top, Width and Height
// are in its container's units. Widths and heights read back as set, even
// those too small to show (a column of 5 twips reads 5).
//
// Events. CellChanged(Row, Col) follows every change of a cell's text, by the
// user's edit or by code (setTextMatrix, inside that call); setting the text
// a cell already has raises nothing. AfterEdit(Row, Col) follows the end of
// every edit the user made in the cell editor, committed or abandoned with
// Escape, after its CellChanged. finishEditing(true), the method the desk
// calls by dispatch id 211, throws an open edit away and raises nothing, so
// that a half-typed field is not sent just before its row is cleared.
// Keys typed into the cell editor are the grid's KeyDown and KeyPress (and
// the form's, when it previews keys): the editor is part of the grid.
//
// Indexes outside the grid raise error 381.
//
// Thread: the GUI thread.

#include "platform/forms/Control.h"

#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

namespace forms {

class FlexGridWidget;

// The cell settings of Cell(code, ...), with the grid's numbers.
enum class CellProperty {
    BackColor = 6,
    ForeColor = 7,
    FontName = 11,
    FontSize = 12,
    FontBold = 13,
    FontItalic = 14,
    FontUnderline = 15,
    FontStrikethru = 16,
    Left = 22,
    Top = 23,
    Width = 24,
};

// Pointer shapes, with the run-time's numbers.
enum class MousePointer {
    Default = 0,
    Arrow = 1,
    Cross = 2,
    IBeam = 3,
    SizeNESW = 6,
    SizeNS = 7,
    SizeNWSE = 8,
    SizeWE = 9,
    UpArrow = 10,
    Hourglass = 11,
    NoDrop = 12,
    SizeAll = 15,
};

class FlexGrid final : public Control {
public:
    // The dispatch id of finishEditing, through which the desk ends an edit.
    static constexpr int FinishEditingDispatchId = 211;
    // A row or column outside the grid ("Invalid property array index").
    static constexpr std::int32_t InvalidIndexError = 381;

    FlexGrid(Form& form, QString name);
    ~FlexGrid() override;

    // At least 1 (the header row); new rows are empty, removed rows are gone.
    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    int fixedRows() const { return 1; }
    int fixedCols() const { return 0; }

    QString colKey(int col) const;
    void setColKey(int col, const QString& key);
    // The column whose key is key (exact comparison), -1 when none has it.
    int colIndex(const QString& key) const;

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // The current cell.
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int col);
    // The cell under the pointer at its last move, -1 when none.
    int mouseRow() const;
    int mouseCol() const;

    double colWidth(int col) const;
    void setColWidth(int col, double twips);
    double rowHeight(int row) const;
    void setRowHeight(int row, double twips);
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);

    // Cell(code, row1, col1): the setting of that cell (its own, or the grid's
    // font and colours when it has none). Colours are OleColor (int), the font
    // size a float, the styles bool, places double twips.
    QVariant cell(CellProperty code, int row1, int col1) const;
    // Cell(code, row1, col1, row2, col2) = value: every cell of the range.
    // The places (22 to 24) cannot be set (error 380).
    void setCell(CellProperty code, int row1, int col1, int row2, int col2, const QVariant& value);

    MousePointer mousePointer() const;
    void setMousePointer(MousePointer pointer);

    // Opens the editor on the current cell (a data cell), its text selected.
    void editCell();
    // Whether a cell editor is open.
    bool isEditing() const;
    // The editor's caret and selection, in characters; 0 when none is open.
    int editSelStart() const;
    void setEditSelStart(int start);
    int editSelLength() const;
    void setEditSelLength(int length);
    QString editText() const;
    // Ends an open edit: cancel keeps the cell as it was and raises nothing;
    // otherwise the text is stored (CellChanged) and AfterEdit raised.
    void finishEditing(bool cancel);

    Event<int, int> afterEdit;   // Row, Col
    Event<int, int> cellChanged; // Row, Col

    QPointF mouseUnits(QPointF widgetPixels) const override;

    // --- used by the grid's widget ---
    void userChangedCell(int row, int col, const QString& text);
    void userEndedEdit(int row, int col, bool raise);
    void userMovedCurrentCell(int row, int col);
    void userResizedColumn(int col, int pixels);
    void pointerAt(int row, int col);

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;
    void widgetCreated() override;
    void applyFont() override;

private:
    struct CellStyle {
        std::optional<OleColor> back;
        std::optional<OleColor> fore;
        std::optional<QString> fontName;
        std::optional<float> fontSize;
        std::optional<bool> bold;
        std::optional<bool> italic;
        std::optional<bool> underline;
        std::optional<bool> strikethrough;
    };
    struct Cell {
        QString text;
        CellStyle style;
    };

    FlexGridWidget* gridWidget() const;
    QLineEdit* openEditor() const;
    void checkRow(int row) const;
    void checkCol(int col) const;
    Cell& at(int row, int col);
    const Cell& at(int row, int col) const;
    StdFont cellFont(const Cell& cell) const;
    void showCell(int row, int col);
    void showStructure();
    void showAll();
    void showColumnWidth(int col);
    void showRowHeight(int row);
    void showCurrentCell();
    void showPointer();
    void raiseFromWidget(const std::function<void()>& raise);

    int m_rows = 2;
    int m_cols = 2;
    std::vector<std::vector<Cell>> m_cells;
    std::vector<QString> m_colKeys;
    std::vector<std::optional<double>> m_colWidths;
    std::vector<std::optional<double>> m_rowHeights;
    std::vector<bool> m_rowHidden;
    int m_row = 1;
    int m_col = 0;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    MousePointer m_pointer = MousePointer::Default;
    int m_codeCalls = 0;
};

} // namespace forms
