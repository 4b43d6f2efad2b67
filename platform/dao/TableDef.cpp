/*
 * Collects a table's name and fields in memory and renders them as a single CREATE TABLE
 * statement. Nothing reaches a file until TableDefs::append runs it.
 */
#include "platform/dao/TableDef.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/Names.h"

#include <QStringList>

namespace dao {

TableDef::TableDef(QString name)
    : m_name(std::move(name))
{
    checkObjectName(m_name);
}

Field TableDef::createField(const QString& name, FieldType type, int size) const
{
    // The field is returned, not added; the caller sets it up and appends it to fields().
    return Field(name, type, size);
}

QString TableDef::createStatement() const
{
    if (m_fields.count() == 0)
        raiseDaoError(errors::NoFieldDefined);
    QStringList columns;
    for (const Field& field : m_fields)
        columns.append(field.declaration());
    // Log with one field Code of size 5 gives CREATE TABLE "Log" ("Code" VARCHAR(5) CHECK
    // (length("Code") <= 5)).
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(quoted(m_name), columns.join(QLatin1String(", ")));
}

} // namespace dao
