#pragma once

// The definition of a table: its name and its fields in their order. A new
// definition is built with createField and fields().append and becomes a
// table when it is appended to a database's tableDefs().

#include "platform/dao/Field.h"

#include <QString>

namespace dao {

class TableDef {
public:
    // 3125 for a name the engine refuses.
    explicit TableDef(QString name);

    const QString& name() const { return m_name; }
    Field createField(const QString& name, FieldType type, int size = 0) const;
    Fields& fields() { return m_fields; }
    const Fields& fields() const { return m_fields; }

    // CREATE TABLE for the definition; 3264 when it has no field.
    QString createStatement() const;

private:
    QString m_name;
    Fields m_fields;
};

} // namespace dao
