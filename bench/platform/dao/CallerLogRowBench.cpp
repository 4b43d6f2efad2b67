// The cost of one caller-log row as the desk writes it when a call closes:
// AddNew, the twelve fields, Update, one commit that is in the file on disk
// when it returns. The file lies in CALLWRIGHT_BENCH_DIR when that is set (to
// measure the disk a caller log will live on), else in the temporary folder.

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Names.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Workspace.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace {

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

// A new caller-log file, in a folder of its own that goes with it.
class CallerLogFile {
public:
    CallerLogFile()
        : m_folder(benchFolder())
    {
        const auto db =
            dao::DBEngine::workspaces(0).createDatabase(path(), QLatin1String(dao::dbLangGeneral));
        dao::TableDef table = db->createTableDef(QStringLiteral("Caller Records"));
        for (const QString& name : CallerLogFields)
            table.fields().append(table.createField(name, dao::dbText));
        db->tableDefs().append(table);
        db->close();
    }

    QString path() const { return m_folder.filePath(QStringLiteral("calls.db")); }

private:
    static QString benchFolder()
    {
        const QByteArray base = qgetenv("CALLWRIGHT_BENCH_DIR");
        return (base.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(base)) +
               QStringLiteral("/callwright-dao-bench-XXXXXX");
    }

    QTemporaryDir m_folder;
};

// The values of a typical finished call.
void writeRow(dao::Recordset& log, int n)
{
    log.addNew();
    log.setValue(QStringLiteral("Date"), QStringLiteral("3/14/2024"));
    log.setValue(QStringLiteral("Time Received"), QStringLiteral("09:12:07"));
    log.setValue(QStringLiteral("Line Number"), QString::number(n % 12 + 1));
    log.setValue(QStringLiteral("Inbound/Outbound"), QStringLiteral("In"));
    log.setValue(QStringLiteral("Caller Name"), QStringLiteral("Caller %1").arg(n));
    log.setValue(QStringLiteral("Caller Location"), QStringLiteral("Springfield"));
    log.setValue(QStringLiteral("Caller Comments"),
                 QStringLiteral("wants to talk about the new bridge and the traffic it brings"));
    log.setValue(QStringLiteral("Phone Number"), QStringLiteral("555-0100"));
    log.setValue(QStringLiteral("Time Answered"), QStringLiteral("09:12:31"));
    log.setValue(QStringLiteral("Time On Hold"), QStringLiteral("00:02:10"));
    log.setValue(QStringLiteral("Time On Air"), QStringLiteral("00:04:55"));
    log.setValue(QStringLiteral("Total Elapsed Time"), QStringLiteral("00:07:29"));
    log.update();
}

// One row per iteration; the viewer's connection is the desk's data control,
// a second one stands for another desk logging into the same file.
void appendOneCallerLogRow(benchmark::State& state)
{
    const CallerLogFile file;
    const auto desk = dao::DBEngine::workspaces(0).openDatabase(file.path());
    std::shared_ptr<dao::Database> otherDesk;
    if (state.range(0) != 0)
        otherDesk = dao::DBEngine::workspaces(0).openDatabase(file.path());
    const auto log = desk->openRecordset(QStringLiteral("Caller Records"));
    int n = 0;
    for (auto _ : state)
        writeRow(*log, n++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(appendOneCallerLogRow)
    ->ArgName("otherDeskOpen")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
