/*
 * Reads and writes a schedule file's tables directly, so a test can check what the desk's code
 * stored without going through that code. Each function opens the file, does its work and closes
 * it again, and no connection is kept between calls. Records are turned into fields and back by
 * two parallel lists, one of struct members and one of field names.
 */
#include "tests/desk/scheduler/ScheduleFiles.h"

#include "desk/scheduler/ScheduleDatabase.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <ostream>

namespace scheduler_testing {

namespace {

// The record's members in the table's field order.
QString StoredRecord::*const members[] = {&StoredRecord::schedulerEnabled,
                                          &StoredRecord::showStart,
                                          &StoredRecord::showStop,
                                          &StoredRecord::start,
                                          &StoredRecord::stop,
                                          &StoredRecord::text};

// Must keep the order of `members` above: index i in one list belongs to index i in the other.
const QString fieldNames[] = {fldSchedulerEnabled, fldShowStartTime, fldShowStopTime,
                              fldEventStart,       fldEventStop,     fldEventDescription};

} // namespace

std::vector<StoredRecord> storedRecords(const QString& path, const QString& table) {
    const auto database = dao::DBEngine::workspaces(0).openDatabase(path);
    const auto records = database->openRecordset(table);
    std::vector<StoredRecord> result;
    for (; !records->eof(); records->moveNext()) {
        StoredRecord record;
        // A null field becomes an empty string here.
        for (int i = 0; i < 6; ++i)
            record.*members[i] = records->value(fieldNames[i]).toString();
        result.push_back(record);
    }
    database->close();
    return result;
}

void appendRecords(const QString& path, const QString& table,
                   const std::vector<StoredRecord>& records) {
    const auto database = dao::DBEngine::workspaces(0).openDatabase(path);
    const auto recordset = database->openRecordset(table);
    for (const StoredRecord& record : records) {
        recordset->addNew();
        for (int i = 0; i < 6; ++i) {
            // An empty member is left unset, so the field stays null and reads back as empty.
            if (!(record.*members[i]).isEmpty())
                recordset->setValue(fieldNames[i], record.*members[i]);
        }
        recordset->update();
    }
    database->close();
}

QStringList tableNames(const QString& path) {
    const auto database = dao::DBEngine::workspaces(0).openDatabase(path);
    QStringList names = database->tableDefs().names();
    database->close();
    return names;
}

// GoogleTest finds this by its name and the record's namespace, and prints the six values when a
// comparison fails.
void PrintTo(const StoredRecord& record, std::ostream* out) {
    *out << '{';
    for (int i = 0; i < 6; ++i)
        *out << '"' << (record.*members[i]).toStdString() << "\" ";
    *out << '}';
}

} // namespace scheduler_testing
