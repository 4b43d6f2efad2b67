#pragma once

// Schedule files as a test sees them: their tables' records read and
// written straight through the database layer, beside the desk's own code.

#include <QString>
#include <QStringList>

#include <iosfwd>
#include <vector>

namespace scheduler_testing {

struct StoredRecord {
    QString schedulerEnabled; // empty for a null field
    QString showStart;
    QString showStop;
    QString start;
    QString stop;
    QString text;

    friend bool operator==(const StoredRecord&, const StoredRecord&) = default;
};

std::vector<StoredRecord> storedRecords(const QString& path, const QString& table);
void appendRecords(const QString& path, const QString& table,
                   const std::vector<StoredRecord>& records);
QStringList tableNames(const QString& path);
void PrintTo(const StoredRecord& record, std::ostream* out);

} // namespace scheduler_testing
