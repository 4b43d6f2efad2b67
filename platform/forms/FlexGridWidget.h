#pragma once

// The Qt side of the caller grid: a table whose horizontal header is the
// fixed row 0 (so it stays in view and its section borders resize columns)
// and whose rows are the data rows 1 and on. Mouse events of the header and
// the cells reach the grid's handlers with the cell under the pointer known
// and the position taken from the grid's top-left corner; keys typed into the
// cell editor reach the grid's key handlers before the editor. An open editor
// keeps what the user typed when code changes its cell's text or looks.

#include "platform/forms/ControlWidget.h"

#include <QModelIndex>
#include <QPoint>
#include <QTableWidget>

class QLineEdit;

namespace forms {

class FlexGrid;

class FlexGridWidget final : public ControlWidget<QTableWidget> {
public:
    FlexGridWidget(FlexGrid& control, QWidget* parent);
    using QTableWidget::edit;

    // The grid row and column at a point of the widget, -1 when none.
    std::pair<int, int> cellAt(QPoint widgetPixels) const;
    // A cell's place in the widget's pixels (row 0 is the header).
    QRect cellRect(int row, int col) const;

    QLineEdit* editor() const;
    bool isEditing() const { return m_editIndex.isValid() && editor() != nullptr; }
    void endEdit(bool commit);
    // Lays the header and rows out again after sizes changed.
    void relayout() { updateGeometries(); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override;
    bool focusNextPrevChild(bool next) override;

private:
    FlexGrid* grid() const;
    void routeMouse(QWidget* source, QEvent* event);

    QModelIndex m_editIndex;
    bool m_abandoning = false;
};

} // namespace forms
