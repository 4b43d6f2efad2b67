/*
 * Serves the grid from a cache of rows, filled at construction and later changed only by the
 * recordset's write notifications. An edit in a cell goes to the recordset, not to the cache; the
 * notification of that write then reloads the row and tells the views. Bookmarks tie the cached
 * rows to their records.
 */
#include "platform/forms/RecordsetModel.h"

#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"

namespace forms {

RecordsetModel::RecordsetModel(std::shared_ptr<dao::Recordset> recordset, QObject* parent)
    : QAbstractTableModel(parent)
    , m_recordset(std::move(recordset))
{
    // The order of the bookmarks becomes the row order. The recordset must not be null, as it is
    // used at once.
    for (const qint64 bookmark : m_recordset->bookmarks())
        m_rows.push_back(Row{bookmark, m_recordset->values(bookmark)});
    // Changes other than Added are handled as a rewrite of a row already held.
    m_subscription = m_recordset->subscribe([this](dao::RecordChange change, qint64 bookmark) {
        recordWritten(change == dao::RecordChange::Added, bookmark);
    });
}

RecordsetModel::~RecordsetModel()
{
    // The recordset is shared and may outlive the model, while the subscribed callback holds a
    // plain pointer to it.
    m_recordset->unsubscribe(m_subscription);
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_recordset->fields().count();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant& value = m_rows[static_cast<std::size_t>(index.row())].values.at(index.column());
    // Cells are handed out as text, and a null field reads as an empty string.
    return value.isNull() ? QString() : value.toString();
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString();
    return m_recordset->fields()[section].name();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    // Compared as shown: leaving a null field's editor empty counts as no change, so the null is
    // not overwritten with an empty string.
    if (value.toString() == data(index, Qt::EditRole).toString())
        return false;
    try {
        // Editing acts on the current record, so the row's record is made current first; it is not
        // moved back afterwards.
        m_recordset->setBookmark(row.bookmark);
        m_recordset->edit();
        m_recordset->setValue(m_recordset->fields()[index.column()].name(), value.toString());
        m_recordset->update();
    } catch (const RuntimeError& error) {
        // The database refused the value (too long, locked, gone): the user
        // is told and the cell keeps what the file holds.
        if (m_recordset->editMode() != dao::EditMode::None)
            m_recordset->cancelUpdate();
        MsgBox(QStringLiteral("%1 - %2").arg(error.number()).arg(error.description()),
               MsgBoxButtons::OkOnly, MsgBoxIcon::Critical);
        return false;
    }
    // No dataChanged is emitted here, since showRecord does that when the write is notified.
    return true;
}

void RecordsetModel::recordWritten(bool added, qint64 bookmark)
{
    // The write has succeeded whatever happens here: a record that cannot be
    // read back (another connection deleted it already) is simply not shown.
    try {
        showRecord(added, bookmark);
    } catch (const RuntimeError&) {
    }
}

void RecordsetModel::showRecord(bool added, qint64 bookmark)
{
    if (added) {
        // The new row's index is the old row count: with three rows, it is 3.
        const int at = static_cast<int>(m_rows.size());
        beginInsertRows({}, at, at);
        m_rows.push_back(Row{bookmark, m_recordset->values(bookmark)});
        endInsertRows();
        return;
    }
    // A bookmark that no row holds changes nothing.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].bookmark != bookmark)
            continue;
        m_rows[i].values = m_recordset->values(bookmark);
        // The whole row is reported, because all its values were read again and not just the
        // edited one.
        emit dataChanged(index(static_cast<int>(i), 0),
                         index(static_cast<int>(i), columnCount() - 1));
        return;
    }
}

} // namespace forms
