#pragma once

// A table-type recordset as a Qt table model, for the bound grid: one row per
// record in table order, one column per field, the field names as headers.
// It reads the records once and then follows what the recordset writes (a
// record added through it appears at the end). An edit in a cell is written
// back through the recordset (Edit, the field, Update); a value the database
// refuses is reported in a message box and the cell keeps its old value.
//
// Thread: the GUI thread.

#include <QAbstractTableModel>
#include <QVariantList>

#include <memory>
#include <vector>

namespace dao {
class Recordset;
}

namespace forms {

class RecordsetModel final : public QAbstractTableModel {
public:
    explicit RecordsetModel(std::shared_ptr<dao::Recordset> recordset, QObject* parent = nullptr);
    ~RecordsetModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    struct Row {
        qint64 bookmark;
        QVariantList values;
    };
    void recordWritten(bool added, qint64 bookmark);
    void showRecord(bool added, qint64 bookmark);

    std::shared_ptr<dao::Recordset> m_recordset;
    std::vector<Row> m_rows;
    int m_subscription = 0;
};

} // namespace forms
