#pragma once

// The bound data grid: shows the recordset of its data control, one row per
// record with the field names as column headers, and lets the user change
// existing values in place (written through the data control's recordset).
// Rows are neither added nor deleted here. A record that code adds through
// the same recordset appears at once. Before its data control has a
// recordset the grid is empty.
//
// Thread: the GUI thread.

#include "platform/forms/Control.h"

#include <memory>

namespace forms {

class DataControl;
class RecordsetModel;

class DBGrid final : public Control {
public:
    DBGrid(Form& form, QString name);
    ~DBGrid() override;

    // Design: the data control the grid shows.
    void setDataSource(DataControl& source);

    // What the grid shows (for tests and the desk's checks).
    int visibleRows() const;
    QString cellText(int row, int col) const;
    QStringList columnHeaders() const;

    // --- used by the data control ---
    void dataSourceRefreshed();
    void dataSourceGone();

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;

private:
    void showModel();

    DataControl* m_source = nullptr;
    std::unique_ptr<RecordsetModel> m_model;
};

} // namespace forms
