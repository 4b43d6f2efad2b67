/*
 * Reads a caller-log database back as plain text, and makes files that are no caller log. Each
 * function takes a path, opens a connection or file of its own and lets it go on return, so no
 * state carries over between calls.
 */
#include "tests/desk/callerdata/CallerLogFile.h"

#include "desk/callerdata/CallerLogDatabase.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QFile>

namespace desk_testing {

std::vector<CallerLogRow> callerLogRows(const QString& path) {
    const auto database = dao::DBEngine::workspaces(0).openDatabase(path);
    const auto log = database->openRecordset(CallerRecordsTable);
    std::vector<CallerLogRow> rows;
    // Values come back in field order, so index i pairs each value with its field's name; a null
    // or a missing value turns into an empty string.
    for (const qint64 record : log->bookmarks()) {
        const QVariantList values = log->values(record);
        CallerLogRow row;
        for (int i = 0; i < log->fields().count(); ++i)
            row[log->fields()[i].name()] = values.value(i).toString();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string describe(const CallerLogRow& row) {
    std::string text;
    // The map iterates in key order, so two equal rows give the same text whatever the order of
    // their fields in the table.
    for (const auto& [field, value] : row)
        text += field.toStdString() + "=" + value.toStdString() + "\n";
    return text;
}

void createDatabaseWithoutCallerRecords(const QString& path) {
    const auto database = dao::DBEngine::workspaces(0).createDatabase(path);
    dao::TableDef table = database->createTableDef(QStringLiteral("Other"));
    table.fields().append(table.createField(QStringLiteral("Text"), dao::dbText));
    database->tableDefs().append(table);
}

void writeTextFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

} // namespace desk_testing
