/*
 * Shows a data control's recordset in a table view. The grid and its DataControl point at each
 * other, so setDataSource and the destructor register and unregister the grid, and dataSourceGone
 * clears the link when the data control goes first. Each refresh with a recordset builds a new
 * RecordsetModel, which the grid owns and the view only borrows; without a recordset there is no
 * model and the grid reads as empty.
 */
#include "platform/forms/DBGrid.h"

#include "platform/forms/ControlWidget.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/RecordsetModel.h"

#include <QHeaderView>
#include <QTableView>

namespace forms {

DBGrid::DBGrid(Form& form, QString name)
    : Control(form, std::move(name))
{
}

DBGrid::~DBGrid()
{
    if (m_source != nullptr)
        m_source->unbind(*this);
}

void DBGrid::setDataSource(DataControl& source)
{
    touch();
    // Leaves the old source first, or its later refreshes would still reach this grid.
    if (m_source != nullptr)
        m_source->unbind(*this);
    m_source = &source;
    source.bind(*this);
    dataSourceRefreshed();
}

int DBGrid::visibleRows() const
{
    touch();
    return m_model ? m_model->rowCount() : 0;
}

QString DBGrid::cellText(int row, int col) const
{
    touch();
    if (!m_model)
        return {};
    return m_model->data(m_model->index(row, col), Qt::DisplayRole).toString();
}

QStringList DBGrid::columnHeaders() const
{
    touch();
    QStringList headers;
    for (int col = 0; m_model && col < m_model->columnCount(); ++col)
        headers.append(m_model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
    return headers;
}

void DBGrid::dataSourceRefreshed()
{
    // hasRecordset is asked first because recordset() raises an error when nothing is open.
    if (m_source != nullptr && m_source->hasRecordset())
        m_model = std::make_unique<RecordsetModel>(m_source->recordset());
    else
        m_model.reset();
    showModel();
}

void DBGrid::dataSourceGone()
{
    m_source = nullptr;
    m_model.reset();
    showModel();
}

void DBGrid::showModel()
{
    if (auto* view = qobject_cast<QTableView*>(widget()))
        view->setModel(m_model.get());
}

QWidget* DBGrid::createWidget(QWidget* parent)
{
    auto* view = new ControlWidget<QTableView>(*this, parent);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->setModel(m_model.get());
    return view;
}

void DBGrid::resetKindProperties()
{
    setDefaultSize(4800, 2400);
    setDefaultColors(vbWindowBackground, vbWindowText);
}

void DBGrid::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const DBGrid&>(first);
    // Goes through setDataSource so that the copy is registered with the data control too.
    if (source.m_source != nullptr)
        setDataSource(*source.m_source);
}

} // namespace forms
