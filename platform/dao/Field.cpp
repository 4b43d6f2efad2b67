/*
 * Holds a text column's width and applies it in two places: as a CHECK inside the table and as a
 * test before a value enters an edit buffer. declaration() writes the width into the column's SQL
 * type, and fromDeclaration() recovers it from there when a table is read back.
 */
#include "platform/dao/Field.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/Names.h"

#include <QRegularExpression>

namespace dao {

Field::Field(QString name, FieldType type, int size)
    : m_name(std::move(name))
    , m_type(type)
    , m_size(MaxTextSize)
{
    checkObjectName(m_name);
    if (size != 0)
        setSize(size);
}

void Field::setSize(int size)
{
    if (size < 1 || size > MaxTextSize)
        raiseDaoError(errors::InvalidArgument);
    m_size = size;
}

QString Field::declaration() const
{
    // SQLite does not enforce the length in VARCHAR(n), so the CHECK does it for whoever writes to
    // the file. Code with size 10 becomes "Code" VARCHAR(10) CHECK (length("Code") <= 10).
    return QStringLiteral("%1 VARCHAR(%2) CHECK (length(%1) <= %2)")
        .arg(quoted(m_name))
        .arg(m_size);
}

Field Field::fromDeclaration(const QString& name, const QString& declaredType)
{
    static const QRegularExpression sized(QStringLiteral("^VARCHAR\\((\\d+)\\)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A file made elsewhere may name its columns freely; only new fields are checked.
    Field field(QStringLiteral("f"), FieldType::Text);
    field.m_name = name;
    const QRegularExpressionMatch match = sized.match(declaredType.trimmed());
    // VARCHAR(40) gives 40. TEXT does not match, VARCHAR(300) is out of range and a number too big
    // for int converts to 0, so these three end with size 0, which checkFits() treats as no limit.
    const int size = match.hasMatch() ? match.captured(1).toInt() : 0;
    field.m_size = size >= 1 && size <= MaxTextSize ? size : 0;
    return field;
}

void Field::checkFits(const QString& text) const
{
    if (m_size > 0 && text.size() > m_size)
        raiseDaoError(errors::FieldTooSmall);
}

void Fields::append(const Field& field)
{
    if (indexOf(field.name()) >= 0)
        raiseDaoError(errors::FieldDefinedTwice);
    m_fields.push_back(field);
}

const Field& Fields::operator[](int index) const
{
    if (index < 0 || index >= count())
        raiseDaoError(errors::ItemNotFound);
    return m_fields[static_cast<std::size_t>(index)];
}

int Fields::indexOf(const QString& name) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (sameName(m_fields[i].name(), name))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace dao
