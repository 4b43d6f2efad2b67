#pragma once

// The schedule file: a database with one table per show, each holding one
// record per editor row in row order (ScheduleRecord: SchedulerEnabled,
// ShowStartTime, ShowStopTime, EventStart, EventStop, EventDescription, all
// text). The show-level fields are written into every record and read from
// the first. A blank field is stored as one space.
//
// A show's table is named after the show; a show name that the engine
// refuses as a table name gets a table name derived from it, the same for
// the same show every time.
//
// Lifetime: owned by the schedule editor; one open database and one
// recordset on the joined show's table at a time, closed with close() or
// when the next open succeeds. Thread: the GUI thread.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dao {
class Database;
class Recordset;
} // namespace dao

inline const QString fldSchedulerEnabled = QStringLiteral("SchedulerEnabled");
inline const QString fldShowStartTime = QStringLiteral("ShowStartTime");
inline const QString fldShowStopTime = QStringLiteral("ShowStopTime");
inline const QString fldEventStart = QStringLiteral("EventStart");
inline const QString fldEventStop = QStringLiteral("EventStop");
inline const QString fldEventDescription = QStringLiteral("EventDescription");

// The fields' sizes in characters (SchedulerEnabled keeps the engine's default).
inline constexpr int ShowTimeFieldSize = 20;
inline constexpr int EventTimeFieldSize = 15;
inline constexpr int EventDescriptionFieldSize = 20;

inline constexpr int ScheduleRowCount = 40;
inline const QString BlankField = QStringLiteral(" ");

// The table of a show in the schedule file.
QString ScheduleTableName(const QString& showName);

struct ScheduleRow {
    QString start;
    QString stop;
    QString text;
};

// What a schedule table holds, as the editor shows it: the first record's
// show-level fields and at most the first 40 records' rows.
struct ScheduleSheet {
    QString schedulerEnabled; // "True", "False" or empty (null)
    QString showStart;
    QString showStop;
    std::vector<ScheduleRow> rows;
};

enum class OpenOutcome { Opened, FileMissing, Failed };

class ScheduleDatabase {
public:
    ScheduleDatabase();
    ~ScheduleDatabase();
    ScheduleDatabase(const ScheduleDatabase&) = delete;
    ScheduleDatabase& operator=(const ScheduleDatabase&) = delete;

    // A new schedule file at `path` holding the show's empty table. The
    // engine's errors reach the caller (3204 over an existing file, which
    // stays untouched); a file made before the table failed is removed again.
    static void CreateDB(const QString& path, const QString& showName);
    // The show's empty table added to the file at `path`; errors reach the caller.
    static void DBAddTable(const QString& path, const QString& showName);

    // Opens the show's table of the file at `path`, adding the table (once)
    // when the file has none for the show, and one blank record when the
    // table is empty. A missing file is reported ("The Show Schedule file
    // '...' could not be opened.") and answers FileMissing; any other failure
    // answers Failed without a word. On failure the database open before, if
    // any, stays open and current.
    OpenOutcome OpenDB(const QString& path, const QString& showName);

    // The path of the open database; empty before the first open.
    const QString& FilePath() const { return m_filePath; }
    // Set by the first successful open and never cleared.
    bool FileOpen() const { return m_fileOpen; }
    bool isOpen() const { return m_recordset != nullptr; }

    ScheduleSheet read() const;
    // The records of the open table now.
    int recordCount() const;

    // Writing a save: rows from the first record on; a record is added
    // whenever the writing moves past the last one. The records after the
    // last row written are blanked, so that deleted rows stay deleted.
    void beginSave();
    void writeRow(const QString& schedulerEnabled, const QString& showStart,
                  const QString& showStop, const ScheduleRow& row);
    void blankRemainingRecords();

    void close();

private:
    // A blank record (SchedulerEnabled left null), made the current one.
    static void AddRecord(dao::Recordset& records);

    std::shared_ptr<dao::Database> m_database;
    std::shared_ptr<dao::Recordset> m_recordset;
    QString m_filePath;
    bool m_fileOpen = false;
};

// The message of a schedule file that is missing or cannot be opened.
QString ScheduleFileNotOpenedText(const QString& path);
