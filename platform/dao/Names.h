#pragma once

// Table and field names as the engine takes them: 1 to 64 characters, no
// leading blank, no control character and none of . ! ` [ ]; compared without
// regard to case. In SQL they are always quoted, so any other character is kept.

#include <QString>

namespace dao {

bool isValidObjectName(const QString& name);
// Raises 3125 for a name the engine refuses.
void checkObjectName(const QString& name);
// "name" with inner double quotes doubled.
QString quoted(const QString& name);
bool sameName(const QString& a, const QString& b);

} // namespace dao
