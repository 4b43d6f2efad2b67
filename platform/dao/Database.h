#pragma once

// An open database file: its table definitions and the table-type
// recordsets opened on its tables. Opened shared: other connections and other
// processes may use the file at the same time.
//
// Held by shared pointer, as the desk holds object references; close() (or
// the workspace's close) ends it for every holder, and its recordsets with
// it: using them afterwards raises 3420.
//
// Thread: the thread that opened it.

#include "platform/dao/TableDef.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace dao {

class Connection;
class Recordset;

enum class RecordsetType { Table = 1 };
inline constexpr RecordsetType dbOpenTable = RecordsetType::Table;

class Database;

// The tables of a database.
class TableDefs {
public:
    // Creates the table in the file: 3010 when one of that name exists (names
    // compare without regard to case), 3264 without fields.
    void append(const TableDef& tableDef);
    bool contains(const QString& name) const;
    // The table's definition as stored; 3265 when there is no such table.
    TableDef item(const QString& name) const;
    QStringList names() const;

private:
    friend class Database;
    explicit TableDefs(Database& database)
        : m_database(database)
    {
    }
    Database& m_database;
};

class Database {
public:
    explicit Database(std::shared_ptr<Connection> connection);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The file's path.
    QString name() const;
    TableDef createTableDef(const QString& name) const;
    TableDefs& tableDefs() { return m_tableDefs; }
    const TableDefs& tableDefs() const { return m_tableDefs; }
    // A table-type recordset on the named table: 3011 when the file has no
    // such table. Its current record is the first, if any.
    std::shared_ptr<Recordset> openRecordset(const QString& name,
                                             RecordsetType type = RecordsetType::Table);
    void close();
    bool isOpen() const;

    // --- used by the layer ---
    const Connection& connection() const;
    // The stored table's real name (as created) or an empty text.
    QString storedTableName(const QString& name) const;
    Fields storedFields(const QString& tableName) const;

private:
    std::shared_ptr<Connection> m_connection;
    TableDefs m_tableDefs{*this};
};

} // namespace dao
