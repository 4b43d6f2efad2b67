#pragma once

// The caller-log file: one table, "Caller Records", of twelve text fields as
// wide as the engine allows, one row per logged call. No index, no key, no
// other table. The file is opened shared, so several desks may log into one.

#include <QString>
#include <QStringList>

inline const QString CallerRecordsTable = QStringLiteral("Caller Records");

// The twelve field names in the table's order.
const QStringList& CallerLogFieldNames();

// Creates a new caller-log file at `path` in the engine's default workspace
// and releases it again. The engine's errors go to the caller: 3204 for a
// file that exists (it stays untouched), 3044 for a folder that does not.
void CreateCallerLogDatabase(const QString& path);
