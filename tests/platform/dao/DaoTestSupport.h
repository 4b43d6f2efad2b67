#pragma once

// What the database tests share: a temporary folder per test, the two table
// layouts the desk makes (the caller log and a show's schedule), and a check
// that a call raises a given engine error.

#include "platform/forms/RuntimeError.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace dao {
class Database;
}

namespace dao::testing {

extern const QStringList CallerLogFields;

// Creates the caller-log file (table "Caller Records", twelve text fields).
void createCallerLog(const QString& path);
// Adds a show's schedule table (six text fields, sizes 20, 20, 15, 15, 20).
void addScheduleTable(Database& database, const QString& show);
// Appends caller-log rows named "<prefix>-0", "<prefix>-1", ... as the desk
// closing calls does, one AddNew/Update each.
void appendCallerRows(Database& database, const QString& prefix, int rows);
// The caller names in a copy of the file alone, without whatever lies beside
// it (journal, write-ahead log), as a backup or a mail attachment carries it.
QStringList callerNamesInCopyOf(const QString& file);

// The number of the run-time error the call raises, 0 when it raises none.
template <typename Call> std::int32_t errorNumberOf(Call&& call)
{
    try {
        call();
    } catch (const forms::RuntimeError& error) {
        return error.number();
    }
    return 0;
}

class DaoTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

} // namespace dao::testing
