/*
 * Keeps a grid of cells, sizes and styles in its own vectors and mirrors them into a
 * FlexGridWidget when one exists. The vectors are the reference: setters change them first and
 * then call a show method, which does nothing without a widget, and widgetCreated replays
 * everything. Row 0 is the table's horizontal header, so grid row r is table row r - 1. User
 * actions come back through the user methods, which store the change and raise the events.
 * m_codeCalls tells events caused by code from those caused by the user.
 */
#include "platform/forms/FlexGrid.h"

#include "platform/forms/FlexGridWidget.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/UnhandledError.h"
#include "platform/forms/Units.h"

#include <QHeaderView>
#include <QLineEdit>

#include <algorithm>

namespace forms {

namespace {

Qt::CursorShape cursorShapeOf(MousePointer pointer)
{
    switch (pointer) {
    case MousePointer::Default:
    case MousePointer::Arrow:
        return Qt::ArrowCursor;
    case MousePointer::Cross:
        return Qt::CrossCursor;
    case MousePointer::IBeam:
        return Qt::IBeamCursor;
    case MousePointer::SizeNESW:
        return Qt::SizeBDiagCursor;
    case MousePointer::SizeNS:
        return Qt::SizeVerCursor;
    case MousePointer::SizeNWSE:
        return Qt::SizeFDiagCursor;
    case MousePointer::SizeWE:
        return Qt::SizeHorCursor;
    case MousePointer::UpArrow:
        return Qt::UpArrowCursor;
    case MousePointer::Hourglass:
        return Qt::WaitCursor;
    case MousePointer::NoDrop:
        return Qt::ForbiddenCursor;
    case MousePointer::SizeAll:
        return Qt::SizeAllCursor;
    }
    // Reached only by a value outside the enumeration; the switch covers the named ones.
    return Qt::ArrowCursor;
}

// Position and size of a cell come from the widget's layout, so they can be read but not set.
bool isPlace(CellProperty code)
{
    return code == CellProperty::Left || code == CellProperty::Top || code == CellProperty::Width;
}

} // namespace

FlexGrid::FlexGrid(Form& form, QString name)
    : Control(form, std::move(name))
{
}

FlexGrid::~FlexGrid() = default;

FlexGridWidget* FlexGrid::gridWidget() const
{
    return static_cast<FlexGridWidget*>(widget());
}

void FlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= m_rows)
        raiseError(InvalidIndexError, QStringLiteral("Invalid Row value"));
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= m_cols)
        raiseError(InvalidIndexError, QStringLiteral("Invalid Col value"));
}

// The indexing itself is unchecked and relies on both checks raising an error for a bad row or
// column.
FlexGrid::Cell& FlexGrid::at(int row, int col)
{
    checkRow(row);
    checkCol(col);
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

const FlexGrid::Cell& FlexGrid::at(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

int FlexGrid::rows() const
{
    touch();
    return m_rows;
}

void FlexGrid::setRows(int rows)
{
    touch();
    // One row is the least, because row 0, the header, is always there.
    if (rows < 1)
        raiseError(errors::InvalidPropertyValue);
    // The open edit is cancelled while its cell still exists; after the resize its row could be
    // gone.
    finishEditing(true);
    m_rows = rows;
    // New rows arrive with m_cols empty cells, and all three row vectors must keep the length
    // m_rows, since the show methods index them unchecked.
    m_cells.resize(static_cast<std::size_t>(rows),
                   std::vector<Cell>(static_cast<std::size_t>(m_cols)));
    m_rowHeights.resize(static_cast<std::size_t>(rows));
    m_rowHidden.resize(static_cast<std::size_t>(rows), false);
    // Shrinking pulls the current row back inside: from 5 rows to 3, current row 4 becomes 2. With
    // one row left it becomes 0, the header.
    m_row = std::min(m_row, rows - 1);
    showStructure();
}

int FlexGrid::cols() const
{
    touch();
    return m_cols;
}

void FlexGrid::setCols(int cols)
{
    touch();
    if (cols < 1)
        raiseError(errors::InvalidPropertyValue);
    finishEditing(true);
    m_cols = cols;
    // Every row is resized, as at() checks a column against m_cols and not against the row's own
    // length.
    for (std::vector<Cell>& cells : m_cells)
        cells.resize(static_cast<std::size_t>(cols));
    m_colKeys.resize(static_cast<std::size_t>(cols));
    m_colWidths.resize(static_cast<std::size_t>(cols));
    m_col = std::min(m_col, cols - 1);
    showStructure();
}

QString FlexGrid::colKey(int col) const
{
    touch();
    checkCol(col);
    return m_colKeys[static_cast<std::size_t>(col)];
}

void FlexGrid::setColKey(int col, const QString& key)
{
    touch();
    checkCol(col);
    m_colKeys[static_cast<std::size_t>(col)] = key;
}

int FlexGrid::colIndex(const QString& key) const
{
    touch();
    // The match is exact and case-sensitive. When columns share a key, the leftmost wins.
    const auto found = std::find(m_colKeys.begin(), m_colKeys.end(), key);
    return found == m_colKeys.end() ? -1 : static_cast<int>(found - m_colKeys.begin());
}

QString FlexGrid::textMatrix(int row, int col) const
{
    touch();
    return at(row, col).text;
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    touch();
    Cell& cell = at(row, col);
    // Writing the same text again raises no cellChanged, which also ends the loop of a handler
    // that writes its own cell back.
    if (cell.text == text)
        return;
    cell.text = text;
    showCell(row, col);
    // Raised last, once both the store and the table hold the new text. The cell reference is not
    // used afterwards, as a handler may resize the grid and leave it dangling.
    cellChanged.raise(index(), row, col);
}

int FlexGrid::row() const
{
    touch();
    return m_row;
}

void FlexGrid::setRow(int row)
{
    touch();
    checkRow(row);
    m_row = row;
    showCurrentCell();
}

int FlexGrid::col() const
{
    touch();
    return m_col;
}

void FlexGrid::setCol(int col)
{
    touch();
    checkCol(col);
    m_col = col;
    showCurrentCell();
}

int FlexGrid::mouseRow() const
{
    touch();
    return m_mouseRow;
}

int FlexGrid::mouseCol() const
{
    touch();
    return m_mouseCol;
}

double FlexGrid::colWidth(int col) const
{
    touch();
    checkCol(col);
    // A stored width is returned in the twips it was set with, free of pixel rounding. Only a
    // column without one is measured on the widget, and without a widget it reads as 0.
    if (const auto& width = m_colWidths[static_cast<std::size_t>(col)])
        return *width;
    const FlexGridWidget* table = gridWidget();
    return table == nullptr ? 0.0 : pixelsToTwipsX(table->horizontalHeader()->sectionSize(col));
}

void FlexGrid::setColWidth(int col, double twips)
{
    touch();
    checkCol(col);
    if (twips < 0)
        raiseError(errors::InvalidPropertyValue);
    m_colWidths[static_cast<std::size_t>(col)] = twips;
    showColumnWidth(col);
}

double FlexGrid::rowHeight(int row) const
{
    touch();
    checkRow(row);
    if (const auto& height = m_rowHeights[static_cast<std::size_t>(row)])
        return *height;
    const FlexGridWidget* table = gridWidget();
    if (table == nullptr)
        return 0.0;
    // The header's height stands for row 0; the other rows are shifted by one, so grid row 3 is
    // table row 2.
    return pixelsToTwipsY(row == 0 ? table->horizontalHeader()->height()
                                   : table->rowHeight(row - 1));
}

void FlexGrid::setRowHeight(int row, double twips)
{
    touch();
    checkRow(row);
    if (twips < 0)
        raiseError(errors::InvalidPropertyValue);
    m_rowHeights[static_cast<std::size_t>(row)] = twips;
    showRowHeight(row);
}

bool FlexGrid::rowHidden(int row) const
{
    touch();
    checkRow(row);
    return m_rowHidden[static_cast<std::size_t>(row)];
}

void FlexGrid::setRowHidden(int row, bool hidden)
{
    touch();
    checkRow(row);
    // The flag is kept even without a widget; showStructure applies it later by calling this
    // method with the stored value.
    m_rowHidden[static_cast<std::size_t>(row)] = hidden;
    FlexGridWidget* table = gridWidget();
    if (table == nullptr)
        return;
    if (row == 0)
        table->horizontalHeader()->setVisible(!hidden);
    else
        table->setRowHidden(row - 1, hidden);
}

// Each font attribute falls back to the grid's font on its own, so a cell set only to bold still
// follows a later change of the grid's font name or size.
StdFont FlexGrid::cellFont(const Cell& cell) const
{
    StdFont font = Control::font();
    const CellStyle& style = cell.style;
    font.name = style.fontName.value_or(font.name);
    font.size = style.fontSize.value_or(font.size);
    font.bold = style.bold.value_or(font.bold);
    font.italic = style.italic.value_or(font.italic);
    font.underline = style.underline.value_or(font.underline);
    font.strikethrough = style.strikethrough.value_or(font.strikethrough);
    return font;
}

QVariant FlexGrid::cell(CellProperty code, int row1, int col1) const
{
    touch();
    const Cell& cell = at(row1, col1);
    const StdFont font = cellFont(cell);
    switch (code) {
    case CellProperty::BackColor:
        // A cell without a colour of its own reports the grid's, so the caller cannot tell from
        // the value which of the two it got.
        return QVariant::fromValue(cell.style.back.value_or(backColor()));
    case CellProperty::ForeColor:
        return QVariant::fromValue(cell.style.fore.value_or(foreColor()));
    case CellProperty::FontName:
        return font.name;
    case CellProperty::FontSize:
        return font.size;
    case CellProperty::FontBold:
        return font.bold;
    case CellProperty::FontItalic:
        return font.italic;
    case CellProperty::FontUnderline:
        return font.underline;
    case CellProperty::FontStrikethru:
        return font.strikethrough;
    case CellProperty::Left:
    case CellProperty::Top:
    case CellProperty::Width:
        break;
    }
    const FlexGridWidget* table = gridWidget();
    // Without a widget the empty rectangle makes left, top and width all come out as 0.
    const QRect place = table == nullptr ? QRect() : table->cellRect(row1, col1);
    if (code == CellProperty::Left)
        return pixelsToTwipsX(place.left());
    if (code == CellProperty::Top)
        return pixelsToTwipsY(place.top());
    return pixelsToTwipsX(place.width());
}

void FlexGrid::setCell(CellProperty code, int row1, int col1, int row2, int col2,
                       const QVariant& value)
{
    touch();
    if (isPlace(code))
        raiseError(errors::InvalidPropertyValue);
    // All four corners are checked before the first cell is touched, so a bad index changes
    // nothing instead of half the block.
    checkRow(row1);
    checkRow(row2);
    checkCol(col1);
    checkCol(col2);
    // A value that is not a number converts to 0 and is refused here as well.
    if (code == CellProperty::FontSize && value.toFloat() <= 0)
        raiseError(errors::InvalidPropertyValue);
    // The corners may come in any order and both ends are included: rows 3 and 1 cover rows 1, 2
    // and 3.
    for (int row = std::min(row1, row2); row <= std::max(row1, row2); ++row) {
        for (int col = std::min(col1, col2); col <= std::max(col1, col2); ++col) {
            CellStyle& style = at(row, col).style;
            switch (code) {
            case CellProperty::BackColor:
                style.back = value.toInt();
                break;
            case CellProperty::ForeColor:
                style.fore = value.toInt();
                break;
            case CellProperty::FontName:
                style.fontName = value.toString();
                break;
            case CellProperty::FontSize:
                style.fontSize = value.toFloat();
                break;
            case CellProperty::FontBold:
                style.bold = value.toBool();
                break;
            case CellProperty::FontItalic:
                style.italic = value.toBool();
                break;
            case CellProperty::FontUnderline:
                style.underline = value.toBool();
                break;
            case CellProperty::FontStrikethru:
                style.strikethrough = value.toBool();
                break;
            // isPlace has already turned these codes away; they are listed to keep the switch
            // complete.
            case CellProperty::Left:
            case CellProperty::Top:
            case CellProperty::Width:
                break;
            }
            showCell(row, col);
        }
    }
}

MousePointer FlexGrid::mousePointer() const
{
    touch();
    return m_pointer;
}

void FlexGrid::setMousePointer(MousePointer pointer)
{
    touch();
    m_pointer = pointer;
    showPointer();
}

void FlexGrid::editCell()
{
    touch();
    FlexGridWidget* table = gridWidget();
    // Row 0 is the header and has no table cell to edit.
    if (table == nullptr || m_row < 1)
        return;
    ++m_codeCalls;
    table->edit(table->model()->index(m_row - 1, m_col));
    --m_codeCalls;
}

QLineEdit* FlexGrid::openEditor() const
{
    const FlexGridWidget* table = gridWidget();
    return table == nullptr ? nullptr : table->editor();
}

bool FlexGrid::isEditing() const
{
    touch();
    return openEditor() != nullptr;
}

int FlexGrid::editSelStart() const
{
    touch();
    const QLineEdit* editor = openEditor();
    if (editor == nullptr)
        return 0;
    // With a selection the cursor may stand at either end of it, so the start is taken from the
    // selection and not from the cursor.
    return editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
}

void FlexGrid::setEditSelStart(int start)
{
    touch();
    // Moving the cursor drops any selection, so code that wants a range sets the start first and
    // the length after it. A start past the end lands at the end.
    if (QLineEdit* editor = openEditor())
        editor->setCursorPosition(
            std::clamp<int>(start, 0, static_cast<int>(editor->text().size())));
}

int FlexGrid::editSelLength() const
{
    touch();
    const QLineEdit* editor = openEditor();
    return editor == nullptr ? 0 : static_cast<int>(editor->selectedText().size());
}

void FlexGrid::setEditSelLength(int length)
{
    touch();
    QLineEdit* editor = openEditor();
    if (editor == nullptr)
        return;
    const int start = editSelStart();
    // The length is cut at the end of the text: with 10 characters and a start of 7, a length of 9
    // selects 3. The upper bound cannot be negative, as the start lies within the text.
    editor->setSelection(
        start, std::clamp<int>(length, 0, static_cast<int>(editor->text().size()) - start));
}

QString FlexGrid::editText() const
{
    touch();
    const QLineEdit* editor = openEditor();
    return editor == nullptr ? QString() : editor->text();
}

void FlexGrid::finishEditing(bool cancel)
{
    touch();
    FlexGridWidget* table = gridWidget();
    if (table == nullptr || !table->isEditing())
        return;
    // Marks events raised during endEdit as caused by code, so raiseFromWidget lets their errors
    // through to the caller. It is a count and not a flag because a handler may call finishEditing
    // again.
    ++m_codeCalls;
    try {
        table->endEdit(!cancel);
    } catch (...) {
        // Without this an error from a handler would leave the count raised, and later events of
        // the user would run unguarded.
        --m_codeCalls;
        throw;
    }
    --m_codeCalls;
}

QPointF FlexGrid::mouseUnits(QPointF widgetPixels) const
{
    return QPointF(pixelsToTwipsX(widgetPixels.x()), pixelsToTwipsY(widgetPixels.y()));
}

// Events raised while code works the grid (finishEditing) run inside that
// call and their errors reach the caller; the user's run guarded.
void FlexGrid::raiseFromWidget(const std::function<void()>& raise)
{
    if (m_codeCalls > 0)
        raise();
    else
        runGuarded(raise);
}

void FlexGrid::userChangedCell(int row, int col, const QString& text)
{
    // Row 0 is excluded along with indexes out of range: header text changes only through
    // setTextMatrix. A bad index is ignored, where at() would raise an error.
    if (row < 1 || row >= m_rows || col < 0 || col >= m_cols)
        return;
    Cell& cell = at(row, col);
    // Closing an editor without a change raises nothing.
    if (cell.text == text)
        return;
    cell.text = text;
    raiseFromWidget([this, row, col] { cellChanged.raise(index(), row, col); });
}

void FlexGrid::userEndedEdit(int row, int col, bool raise)
{
    if (!raise)
        return;
    raiseFromWidget([this, row, col] { afterEdit.raise(index(), row, col); });
}

void FlexGrid::userMovedCurrentCell(int row, int col)
{
    // Only stored, not shown: the table has already moved, and calling setRow or setCol would send
    // the move back to it.
    m_row = row;
    m_col = col;
}

void FlexGrid::userResizedColumn(int col, int pixels)
{
    if (col < 0 || col >= m_cols)
        return;
    // Only a size the user dragged replaces the stored one: ours keep their twips.
    const FlexGridWidget* table = gridWidget();
    if (table == nullptr)
        return;
    const auto& stored = m_colWidths[static_cast<std::size_t>(col)];
    // Tells our own resize from a drag. If a stored 1000 twips shows as 67 pixels, a report of 67
    // keeps the 1000, while a report of 80 replaces it with the twips of 80 pixels.
    if (stored && twipsToPixelsX(*stored) == pixels)
        return;
    m_colWidths[static_cast<std::size_t>(col)] = pixelsToTwipsX(pixels);
}

void FlexGrid::pointerAt(int row, int col)
{
    m_mouseRow = row;
    m_mouseCol = col;
}

QWidget* FlexGrid::createWidget(QWidget* parent)
{
    return new FlexGridWidget(*this, parent);
}

void FlexGrid::widgetCreated()
{
    // Brings a new widget up to date with whatever was set before it existed.
    showAll();
}

void FlexGrid::showCell(int row, int col)
{
    FlexGridWidget* table = gridWidget();
    if (table == nullptr)
        return;
    // Indexed without a check, so callers pass only rows and columns inside the grid.
    const Cell& cell = m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    QTableWidgetItem* item =
        row == 0 ? table->horizontalHeaderItem(col) : table->item(row - 1, col);
    if (item == nullptr)
        return;
    // Keeps the table from signalling these writes, which could otherwise be taken for changes by
    // the user.
    const QSignalBlocker quiet(table);
    item->setText(cell.text);
    item->setFont(toQFont(cellFont(cell)));
    // An invalid QVariant clears the role, so a cell without its own colour goes back to the one
    // the table draws by default.
    item->setData(Qt::BackgroundRole,
                  cell.style.back ? QVariant(QBrush(toQColor(*cell.style.back))) : QVariant());
    item->setData(Qt::ForegroundRole,
                  cell.style.fore ? QVariant(QBrush(toQColor(*cell.style.fore))) : QVariant());
    if (row == 0)
        table->horizontalHeader()->viewport()->update();
}

void FlexGrid::showStructure()
{
    FlexGridWidget* table = gridWidget();
    if (table == nullptr)
        return;
    {
        const QSignalBlocker quiet(table);
        // The header is not a table row: 5 grid rows make 4 table rows.
        table->setRowCount(m_rows - 1);
        table->setColumnCount(m_cols);
        for (int col = 0; col < m_cols; ++col) {
            // Items are created only where missing, so existing ones survive a resize. They must
            // exist before the loop below, because showCell skips a cell without an item.
            if (table->horizontalHeaderItem(col) == nullptr)
                table->setHorizontalHeaderItem(col, new QTableWidgetItem);
            for (int row = 1; row < m_rows; ++row) {
                if (table->item(row - 1, col) == nullptr)
                    table->setItem(row - 1, col, new QTableWidgetItem);
            }
        }
    }
    for (int row = 0; row < m_rows; ++row) {
        for (int col = 0; col < m_cols; ++col)
            showCell(row, col);
        showRowHeight(row);
        setRowHidden(row, m_rowHidden[static_cast<std::size_t>(row)]);
    }
    for (int col = 0; col < m_cols; ++col)
        showColumnWidth(col);
    // Comes last, since the current cell can be set only once its row and column exist in the
    // table.
    showCurrentCell();
}

void FlexGrid::showAll()
{
    showStructure();
    showPointer();
}

void FlexGrid::showColumnWidth(int col)
{
    FlexGridWidget* table = gridWidget();
    const auto& width = m_colWidths[static_cast<std::size_t>(col)];
    // A column without a stored width keeps whatever size the widget gave it.
    if (table == nullptr || !width)
        return;
    table->horizontalHeader()->resizeSection(col, twipsToPixelsX(*width));
}

void FlexGrid::showRowHeight(int row)
{
    FlexGridWidget* table = gridWidget();
    const auto& height = m_rowHeights[static_cast<std::size_t>(row)];
    if (table == nullptr || !height)
        return;
    const int pixels = twipsToPixelsY(*height);
    if (row == 0) {
        table->horizontalHeader()->setFixedHeight(pixels);
        // The header's height is not a row section of the table, so the table is asked to lay
        // itself out again around it.
        table->relayout();
        return;
    }
    table->verticalHeader()->resizeSection(row - 1, pixels);
}

void FlexGrid::showCurrentCell()
{
    FlexGridWidget* table = gridWidget();
    // With the header as current row, the table keeps the current cell it had.
    if (table == nullptr || m_row < 1)
        return;
    // Blocked so that a move made by code is not signalled like one the user made.
    const QSignalBlocker quiet(table);
    table->setCurrentCell(m_row - 1, m_col);
}

void FlexGrid::showPointer()
{
    FlexGridWidget* table = gridWidget();
    if (table == nullptr)
        return;
    // The header draws on a viewport of its own, so the cursor has to be set on both surfaces.
    for (QWidget* surface : {table->viewport(), table->horizontalHeader()->viewport()}) {
        if (m_pointer == MousePointer::Default)
            surface->unsetCursor();
        else
            surface->setCursor(cursorShapeOf(m_pointer));
    }
}

void FlexGrid::applyFont()
{
    Control::applyFont();
    if (gridWidget() == nullptr)
        return;
    // Each item holds a complete font with the grid's attributes already merged in, so a new grid
    // font reaches the cells only when they are written again.
    for (int row = 0; row < m_rows; ++row) {
        for (int col = 0; col < m_cols; ++col)
            showCell(row, col);
    }
}

void FlexGrid::resetKindProperties()
{
    setDefaultSize(4800, 3000);
    setDefaultColors(vbWindowBackground, vbWindowText);
    // The counts and the five vectors must agree: two rows, one of them the header, and two
    // columns.
    m_rows = 2;
    m_cols = 2;
    m_cells.assign(2, std::vector<Cell>(2));
    m_colKeys.assign(2, QString());
    m_colWidths.assign(2, std::nullopt);
    m_rowHeights.assign(2, std::nullopt);
    m_rowHidden.assign(2, false);
    // The first row under the header is current.
    m_row = 1;
    m_col = 0;
    // -1 means that the pointer has not been over a cell yet.
    m_mouseRow = -1;
    m_mouseCol = -1;
    m_pointer = MousePointer::Default;
}

void FlexGrid::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const FlexGrid&>(first);
    // Counts and vectors are taken over together so that their lengths still match. Event handlers
    // come along as well, and this grid raises them with its own index.
    m_rows = source.m_rows;
    m_cols = source.m_cols;
    m_cells = source.m_cells;
    m_colKeys = source.m_colKeys;
    m_colWidths = source.m_colWidths;
    m_rowHeights = source.m_rowHeights;
    m_rowHidden = source.m_rowHidden;
    m_pointer = source.m_pointer;
    afterEdit = source.afterEdit;
    cellChanged = source.cellChanged;
}

} // namespace forms
