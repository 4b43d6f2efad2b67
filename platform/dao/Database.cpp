/*
 * Answers questions about tables by querying SQLite's catalogue on every call, so no table list is
 * cached here. openRecordset and TableDefs::item first turn the caller's spelling into the stored
 * name, then read the columns under that name. A Database and its recordsets share one Connection,
 * which is why closing it here ends them as well.
 */
#include "platform/dao/Database.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Names.h"
#include "platform/dao/Recordset.h"

namespace dao {

Database::Database(std::shared_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
}

Database::~Database() = default;

QString Database::name() const
{
    return m_connection->path();
}

TableDef Database::createTableDef(const QString& name) const
{
    return TableDef(name);
}

std::shared_ptr<Recordset> Database::openRecordset(const QString& name, RecordsetType type)
{
    if (type != RecordsetType::Table)
        raiseDaoError(errors::InvalidArgument);
    // From here on the stored spelling is used: asking for "orders" when the table was created as
    // "Orders" gives a recordset named "Orders".
    const QString table = storedTableName(name);
    if (table.isEmpty())
        raiseDaoError(errors::ObjectNotFound, name);
    return std::make_shared<Recordset>(m_connection, table, storedFields(table));
}

void Database::close()
{
    m_connection->close();
}

bool Database::isOpen() const
{
    return m_connection->isOpen();
}

const Connection& Database::connection() const
{
    return *m_connection;
}

QString Database::storedTableName(const QString& name) const
{
    // An invalid result is taken as no such table and becomes an empty text, which the callers
    // test with isEmpty() before raising their own error number.
    const QVariant stored = m_connection->scalar(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? "
                       "COLLATE NOCASE"),
        {name});
    return stored.isValid() ? stored.toString() : QString();
}

Fields Database::storedFields(const QString& tableName) const
{
    Fields fields;
    QSqlQuery columns = m_connection->run(
        QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tableName});
    while (columns.next())
        fields.append(
            Field::fromDeclaration(columns.value(0).toString(), columns.value(1).toString()));
    return fields;
}

void TableDefs::append(const TableDef& tableDef)
{
    // Checked before the CREATE runs, so that a duplicate gets 3010 and not a translated SQLite
    // failure. A definition without fields raises 3264 in createStatement(), before the file is
    // touched.
    if (contains(tableDef.name()))
        raiseDaoError(errors::TableAlreadyExists, tableDef.name());
    m_database.connection().run(tableDef.createStatement());
}

bool TableDefs::contains(const QString& name) const
{
    return !m_database.storedTableName(name).isEmpty();
}

TableDef TableDefs::item(const QString& name) const
{
    const QString stored = m_database.storedTableName(name);
    if (stored.isEmpty())
        raiseDaoError(errors::ItemNotFound);
    TableDef tableDef(stored);
    for (const Field& field : m_database.storedFields(stored))
        tableDef.fields().append(field);
    return tableDef;
}

QStringList TableDefs::names() const
{
    QStringList names;
    QSqlQuery tables = m_database.connection().run(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    while (tables.next())
        names.append(tables.value(0).toString());
    return names;
}

} // namespace dao
