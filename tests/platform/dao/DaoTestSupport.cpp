/*
 * Builds the caller log and schedule tables through the engine's own calls, fills the log with
 * numbered rows and reads names back from a lone copy of a file. Databases are reached through
 * workspace 0. createCallerLog closes the file it made, while the helpers that take a Database
 * leave it open for the caller.
 */
#include "tests/platform/dao/DaoTestSupport.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QFile>
#include <QTemporaryDir>

namespace dao::testing {

const QStringList CallerLogFields = {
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

void createCallerLog(const QString& path)
{
    const std::shared_ptr<Database> db =
        DBEngine::workspaces(0).createDatabase(path, QLatin1String(dbLangGeneral));
    TableDef table = db->createTableDef(QStringLiteral("Caller Records"));
    for (const QString& name : CallerLogFields)
        table.fields().append(table.createField(name, dbText));
    // The fields go in first: appending a table that has none raises NoFieldDefined.
    db->tableDefs().append(table);
    db->close();
}

void addScheduleTable(Database& database, const QString& show)
{
    TableDef table = database.createTableDef(show);
    const struct {
        const char* name;
        int size;
    } fields[] = {{"SchedulerEnabled", 0}, {"ShowStartTime", 20}, {"ShowStopTime", 20},
                  {"EventStart", 15},      {"EventStop", 15},     {"EventDescription", 20}};
    for (const auto& field : fields) {
        Field created = table.createField(QLatin1String(field.name), dbText);
        // Size 0 means setSize is skipped, so SchedulerEnabled keeps the default width of
        // createField.
        if (field.size != 0)
            created.setSize(field.size);
        table.fields().append(created);
    }
    database.tableDefs().append(table);
}

void appendCallerRows(Database& database, const QString& prefix, int rows)
{
    const auto log = database.openRecordset(QStringLiteral("Caller Records"));
    for (int n = 0; n < rows; ++n) {
        log->addNew();
        log->setValue(QStringLiteral("Caller Name"), QStringLiteral("%1-%2").arg(prefix).arg(n));
        // Line numbers run from 1 to 12 and start over: n = 11 gives 12, n = 12 gives 1.
        log->setValue(QStringLiteral("Line Number"), QString::number(n % 12 + 1));
        log->update();
    }
}

QStringList callerNamesInCopyOf(const QString& file)
{
    // A folder of its own keeps the original's journal or log away from the copy. It is declared
    // first, so it is removed after the recordset and database are gone.
    const QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("copy.db"));
    if (!QFile::copy(file, copy)) {
        ADD_FAILURE() << "cannot copy " << file.toStdString();
        return {};
    }
    QStringList names;
    const auto db = DBEngine::workspaces(0).openDatabase(copy);
    const auto log = db->openRecordset(QStringLiteral("Caller Records"));
    for (; !log->eof(); log->moveNext())
        names.append(log->value(QStringLiteral("Caller Name")).toString());
    db->close();
    return names;
}

} // namespace dao::testing
