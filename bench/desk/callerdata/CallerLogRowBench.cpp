// Writing one caller-log row into a local file, as the call close does at
// the end of every logged call: AddNew, the twelve fields, Update, the row
// on disk when it returns. The screen waits for it, so the median must stay
// under 5 ms.

#include "desk/callerdata/CallerLogDatabase.h"
#include "desk/callerdata/CallerLogRow.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "desk_callerlog_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

CallerLogRow typicalRow() {
    CallerLogRow row;
    row.lineNumber = 4;
    row.callerName = QStringLiteral("Ann Smith");
    row.callerLocation = QStringLiteral("Springfield");
    row.callerComments = CallerLogText(QString(300, QLatin1Char('c')));
    row.phoneNumber = QStringLiteral("555-0142");
    row.date = QDate(2024, 3, 14);
    row.timeReceived = QStringLiteral("09:00:00");
    row.timeAnswered = QStringLiteral("09:00:10");
    row.timeOnHold = DurationText(20);
    row.timeOnAir = DurationText(95);
    row.totalElapsed = DurationText(125);
    row.direction = QStringLiteral("In");
    return row;
}

void WriteOneCallerLogRow(benchmark::State& state) {
    application();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("calls.mdb"));
    CreateCallerLogDatabase(path);
    const auto database = dao::DBEngine::workspaces(0).openDatabase(path);
    const auto recordset = database->openRecordset(CallerRecordsTable);
    const CallerLogRow row = typicalRow();
    for (auto _ : state)
        AddCallerLogRow(*recordset, row);
    state.counters["rows"] = recordset->recordCount();
}

BENCHMARK(WriteOneCallerLogRow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
