#include "tests/platform/dao/DaoTestSupport.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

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
        if (field.size != 0)
            created.setSize(field.size);
        table.fields().append(created);
    }
    database.tableDefs().append(table);
}

} // namespace dao::testing
