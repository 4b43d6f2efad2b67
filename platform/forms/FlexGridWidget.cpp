#include "platform/forms/FlexGridWidget.h"

#include "platform/forms/AnsiTextValidator.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/GridHeader.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidgetItem>

#include <algorithm>

namespace forms {

namespace {

bool isMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

bool isKeyEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

} // namespace

FlexGridWidget::FlexGridWidget(FlexGrid& control, QWidget* parent)
    : ControlWidget<QTableWidget>(control, parent)
{
    setHorizontalHeader(new GridHeader(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // A double click on a header border is the desk's (it widens narrow
    // columns), not the table's fit-to-contents.
    QObject::disconnect(horizontalHeader(), SIGNAL(sectionHandleDoubleClicked(int)), this, nullptr);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    // A single line round the grid: a sunken box would take two pixels a side
    // from the rows that the desk sizes to fill the grid.
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setWordWrap(false);
    for (QWidget* surface : {viewport(), horizontalHeader()->viewport()}) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }

    QObject::connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (FlexGrid* g = grid())
            g->userChangedCell(item->row() + 1, item->column(), item->text());
    });
    QObject::connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (FlexGrid* g = grid(); g != nullptr && row >= 0 && col >= 0)
            g->userMovedCurrentCell(row + 1, col);
    });
    QObject::connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                     [this](int col, int, int size) {
                         if (FlexGrid* g = grid())
                             g->userResizedColumn(col, size);
                     });
}

FlexGrid* FlexGridWidget::grid() const
{
    return static_cast<FlexGrid*>(boundControl());
}

std::pair<int, int> FlexGridWidget::cellAt(QPoint widgetPixels) const
{
    const QHeaderView* header = horizontalHeader();
    if (header->isVisible()) {
        const QPoint inHeader = header->viewport()->mapFrom(this, widgetPixels);
        if (header->viewport()->rect().contains(inHeader))
            return {0, header->logicalIndexAt(inHeader.x())};
    }
    const QPoint inCells = viewport()->mapFrom(this, widgetPixels);
    if (!viewport()->rect().contains(inCells))
        return {-1, -1};
    const int row = rowAt(inCells.y());
    return {row < 0 ? -1 : row + 1, columnAt(inCells.x())};
}

QRect FlexGridWidget::cellRect(int row, int col) const
{
    if (row == 0) {
        const QHeaderView* header = horizontalHeader();
        const QPoint origin = header->viewport()->mapTo(this, QPoint(0, 0));
        return QRect(origin.x() + header->sectionViewportPosition(col), origin.y(),
                     header->sectionSize(col), header->height());
    }
    // The whole cell, its grid line included (visualRect leaves the line out).
    const QRect inCells(columnViewportPosition(col), rowViewportPosition(row - 1), columnWidth(col),
                        rowHeight(row - 1));
    return inCells.translated(viewport()->mapTo(this, QPoint(0, 0)));
}

QLineEdit* FlexGridWidget::editor() const
{
    if (!m_editIndex.isValid())
        return nullptr;
    return qobject_cast<QLineEdit*>(indexWidget(m_editIndex));
}

void FlexGridWidget::endEdit(bool commit)
{
    QLineEdit* open = editor();
    if (open == nullptr)
        return;
    if (commit) {
        commitData(open);
        closeEditor(open, QAbstractItemDelegate::NoHint);
        return;
    }
    m_abandoning = true;
    closeEditor(open, QAbstractItemDelegate::RevertModelCache);
    m_abandoning = false;
}

bool FlexGridWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (isEditing())
        return QTableWidget::edit(index, trigger, event);
    // The key that opens an editor was routed at the table already.
    const QModelIndex previous = m_editIndex;
    m_editIndex = index;
    if (!QTableWidget::edit(index, trigger, event)) {
        m_editIndex = previous;
        return false;
    }
    if (QLineEdit* opened = editor()) {
        opened->installEventFilter(this);
        opened->setValidator(new AnsiTextValidator(0, opened));
        // The editor took the focus before it was watched: the input method
        // learns again that the box takes none.
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    }
    return true;
}

void FlexGridWidget::closeEditor(QWidget* editorWidget, QAbstractItemDelegate::EndEditHint hint)
{
    const QModelIndex ended = m_editIndex;
    m_editIndex = QModelIndex();
    const bool raise = !m_abandoning;
    QTableWidget::closeEditor(editorWidget, hint);
    if (FlexGrid* g = grid(); g != nullptr && ended.isValid())
        g->userEndedEdit(ended.row() + 1, ended.column(), raise);
}

void FlexGridWidget::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles)
{
    // The table would put the cell's data into its open editor again, over
    // what the user has typed so far: the cell only shows anew, and the
    // user's text goes into it when the edit ends.
    if (isEditing() && topLeft == m_editIndex && bottomRight == m_editIndex) {
        viewport()->update(visualRect(topLeft));
        return;
    }
    QTableWidget::dataChanged(topLeft, bottomRight, roles);
}

bool FlexGridWidget::focusNextPrevChild(bool next)
{
    if (isEditing())
        return QTableWidget::focusNextPrevChild(next);
    // Tab stays inside the grid: past the last cell it wraps to the first.
    const int cols = columnCount();
    const int cells = rowCount() * cols;
    if (cells == 0)
        return true;
    int position = std::max(currentRow(), 0) * cols + std::max(currentColumn(), 0);
    for (int step = 0; step < cells; ++step) {
        position = (position + (next ? 1 : cells - 1)) % cells;
        if (!isRowHidden(position / cols) && !isColumnHidden(position % cols)) {
            setCurrentCell(position / cols, position % cols);
            break;
        }
    }
    return true;
}

bool FlexGridWidget::event(QEvent* event)
{
    // Mouse events are routed where they happen (the cells, the header); what
    // reaches the table itself is their propagation and must not be raised twice.
    if (isMouseEvent(event->type())) {
        QTableWidget::event(event);
        event->accept();
        return true;
    }
    // A key the editor did not want was routed already at the editor.
    if (isKeyEvent(event->type()) && isEditing() && window()->focusWidget() == editor())
        return QTableWidget::event(event);
    return ControlWidget<QTableWidget>::event(event);
}

bool FlexGridWidget::eventFilter(QObject* watched, QEvent* event)
{
    FlexGrid* g = grid();
    if (g == nullptr)
        return QTableWidget::eventFilter(watched, event);
    if (isMouseEvent(event->type()) &&
        (watched == viewport() || watched == horizontalHeader()->viewport())) {
        routeMouse(static_cast<QWidget*>(watched), event);
        return QTableWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::InputMethodQuery && watched == editor()) {
        answerWithoutInputMethod(*editor(), *static_cast<QInputMethodQueryEvent*>(event));
        return true;
    }
    const bool typed = isKeyEvent(event->type()) || event->type() == QEvent::InputMethod;
    if (typed && watched == editor()) {
        if (routeControlEventBefore(*g, static_cast<QWidget*>(watched), event))
            return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void FlexGridWidget::routeMouse(QWidget* source, QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF here = source->mapTo(this, mouse->position().toPoint());
    QMouseEvent mapped(mouse->type(), here, mouse->scenePosition(), mouse->globalPosition(),
                       mouse->button(), mouse->buttons(), mouse->modifiers(),
                       mouse->pointingDevice());
    const auto [row, col] = cellAt(here.toPoint());
    FlexGrid* g = grid();
    g->pointerAt(row, col);
    routeControlEventBefore(*g, this, &mapped);
}

} // namespace forms
