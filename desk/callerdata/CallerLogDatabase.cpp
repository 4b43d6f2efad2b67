/*
 * Creates the caller-log file and its single table, whose columns follow the order of the list in
 * CallerLogFieldNames.
 */
#include "desk/callerdata/CallerLogDatabase.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

const QStringList& CallerLogFieldNames() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. A name added or moved here changes only files created afterwards.
    static const QStringList names = {
        QStringLiteral("Date"),
        QStringLiteral("Time Received"),
        QStringLiteral("Line Number"),
        QStringLiteral("Inbound/Outbound"),
        QStringLiteral("Caller Name"),
        QStringLiteral("Caller Location"),
        QStringLiteral("Caller Comments"),
        QStringLiteral("Phone Number"),
        QStringLiteral("Time Answered"),
        QStringLiteral("Time On Hold"),
        QStringLiteral("Time On Air"),
        QStringLiteral("Total Elapsed Time"),
    };
    return names;
}

void CreateCallerLogDatabase(const QString& path) {
    // The database is released when `database` goes, whether or not the table was made.
    const auto database =
        dao::DBEngine::workspaces(0).createDatabase(path, QString::fromLatin1(dao::dbLangGeneral));
    dao::TableDef table = database->createTableDef(CallerRecordsTable);
    for (const QString& name : CallerLogFieldNames())
        table.fields().append(table.createField(name, dao::dbText));
    // DAO saves the table at this append and refuses one without fields, so the loop has to come
    // first.
    database->tableDefs().append(table);
}
