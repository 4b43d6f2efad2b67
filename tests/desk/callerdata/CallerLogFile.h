#pragma once

// The caller-log files of the desk's tests, read and made as another program
// would: through a connection of their own.

#include <QString>

#include <map>
#include <string>
#include <vector>

namespace desk_testing {

using CallerLogRow = std::map<QString, QString>;

// Every row of the file's "Caller Records", field name to text, in table order.
std::vector<CallerLogRow> callerLogRows(const QString& path);

// "field=value" lines, for comparisons that read well when they fail.
std::string describe(const CallerLogRow& row);

// A database file that is no caller log: one table "Other" of one field.
void createDatabaseWithoutCallerRecords(const QString& path);
// A file of plain text.
void writeTextFile(const QString& path, const QByteArray& content);

} // namespace desk_testing
