/*
 * Decides which names new tables and fields may have, and makes names ready for SQL and for
 * comparison. TableDef and Field check a name when they are constructed; quoted() does no
 * checking, so it also serves names read from an existing file.
 */
#include "platform/dao/Names.h"

#include "platform/dao/DaoErrors.h"

#include <algorithm>

namespace dao {

namespace {

constexpr qsizetype MaxNameLength = 64;

bool isRefusedCharacter(QChar c)
{
    return c.unicode() < 32 || c == QLatin1Char('.') || c == QLatin1Char('!') ||
           c == QLatin1Char('`') || c == QLatin1Char('[') || c == QLatin1Char(']');
}

} // namespace

bool isValidObjectName(const QString& name)
{
    if (name.isEmpty() || name.size() > MaxNameLength || name.startsWith(QLatin1Char(' ')))
        return false;
    // SQLite keeps these names for itself.
    if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return false;
    return std::none_of(name.begin(), name.end(), isRefusedCharacter);
}

void checkObjectName(const QString& name)
{
    if (!isValidObjectName(name))
        raiseDaoError(errors::InvalidName, name);
}

QString quoted(const QString& name)
{
    QString inner = name;
    // Doubling keeps an inner quote from ending the identifier: a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

bool sameName(const QString& a, const QString& b)
{
    // Fields::indexOf relies on this both to refuse duplicates and to find a field by name.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace dao
