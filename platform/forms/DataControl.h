#pragma once

// The data control: binds a form to one table of a database file. Refresh
// opens the file named by DatabaseName (shared, for reading and writing) and
// a table-type recordset on RecordSource; grids bound to the control then
// show that recordset. Code may write through the same recordset (AddNew,
// fields, Update), and the bound grids show what it writes at once.
//
// The control itself is a small bar with the four moves (first, previous,
// next, last) and its caption; the desk keeps it under its grid.
//
// Errors of Refresh are the database layer's (3024 no file, 3011 no table,
// 3343 no database, ...); the previous recordset stays bound when it fails.
//
// Thread: the GUI thread.

#include "platform/forms/Control.h"

#include <memory>
#include <vector>

namespace dao {
class Database;
class Recordset;
} // namespace dao

namespace forms {

class DBGrid;

class DataControl final : public Control {
public:
    DataControl(Form& form, QString name);
    ~DataControl() override;

    QString databaseName() const;
    void setDatabaseName(const QString& path);
    QString recordSource() const;
    void setRecordSource(const QString& table);
    QString caption() const;
    void setCaption(const QString& caption);

    void refresh();
    // The bound recordset; error 91 before a successful Refresh.
    std::shared_ptr<dao::Recordset> recordset() const;
    bool hasRecordset() const;

    // --- used by bound grids ---
    void bind(DBGrid& grid);
    void unbind(DBGrid& grid);

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;

private:
    void step(void (dao::Recordset::*move)());
    void showCaption();

    QString m_databaseName;
    QString m_recordSource;
    QString m_caption;
    std::shared_ptr<dao::Database> m_database;
    std::shared_ptr<dao::Recordset> m_recordset;
    std::vector<DBGrid*> m_grids;
};

} // namespace forms
