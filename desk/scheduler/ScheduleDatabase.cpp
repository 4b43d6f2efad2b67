/*
 * Stores show schedules in database files, one table per show, and reads and writes them through a
 * single open recordset. OpenDB prepares the new database and recordset in locals and moves them
 * into the members at the end, so a failed open leaves the earlier pair in use. A save is a fixed
 * sequence: beginSave, writeRow for each row, then blankRemainingRecords, each going on from the
 * record where the last one stopped. Reading and saving use the recordset without a null test, so
 * they need a successful OpenDB with no close since.
 */
#include "desk/scheduler/ScheduleDatabase.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Database.h"
#include "platform/dao/Names.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdint>

namespace {

constexpr int MaxTableNameLength = 64;

bool isRefusedInName(QChar c) {
    return c.category() == QChar::Other_Control || c == QLatin1Char('.') || c == QLatin1Char('!') ||
           c == QLatin1Char('`') || c == QLatin1Char('[') || c == QLatin1Char(']');
}

// FNV-1a over the name's UTF-16 units: the same on every run and machine.
QString stableHash(const QString& text) {
    std::uint32_t hash = 2166136261u;
    for (const QChar c : text) {
        // Each 16-bit unit goes in whole, and the unsigned product wraps at 32 bits. Any change
        // here renames the derived tables: OpenDB would no longer find a show's old table and
        // would add an empty one beside it.
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return QStringLiteral("%1").arg(hash, 8, 16, QLatin1Char('0'));
}

void appendScheduleTable(dao::Database& database, const QString& showName) {
    dao::TableDef table = database.createTableDef(ScheduleTableName(showName));
    const struct {
        const QString& name;
        int size;
    } fields[] = {
        {fldSchedulerEnabled, 0},
        {fldShowStartTime, ShowTimeFieldSize},
        {fldShowStopTime, ShowTimeFieldSize},
        {fldEventStart, EventTimeFieldSize},
        {fldEventStop, EventTimeFieldSize},
        {fldEventDescription, EventDescriptionFieldSize},
    };
    for (const auto& field : fields) {
        dao::Field created = table.createField(field.name, dao::dbText);
        if (field.size != 0)
            created.setSize(field.size);
        table.fields().append(created);
    }
    database.tableDefs().append(table);
}

QString textOf(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// The suffix takes 9 characters, a tilde and eight hex digits, so 55 remain for the name: a
// refused name of 70 characters gives 55 + 9 = 64. The hash is taken from the name before any
// replacement, so "A.B" and "A!B" both turn into "A_B" but end in different suffixes.
QString ScheduleTableName(const QString& showName) {
    if (dao::isValidObjectName(showName))
        return showName;
    QString base = showName;
    for (QChar& c : base) {
        if (isRefusedInName(c))
            c = QLatin1Char('_');
    }
    for (QChar& c : base) {
        if (c != QLatin1Char(' '))
            break;
        c = QLatin1Char('_');
    }
    // The engine keeps names of that start for itself.
    if (base.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        base.prepend(QLatin1Char('_'));
    // Another show whose name differs only in the replaced characters gets a
    // table of its own.
    const QString suffix = QLatin1Char('~') + stableHash(showName);
    return base.left(MaxTableNameLength - suffix.size()) + suffix;
}

QString ScheduleFileNotOpenedText(const QString& path) {
    return QCoreApplication::translate("ShowScheduler", "The Show Schedule file '") + path +
           QCoreApplication::translate("ShowScheduler", "' could not be opened.");
}

ScheduleDatabase::ScheduleDatabase() = default;

ScheduleDatabase::~ScheduleDatabase() {
    close();
}

void ScheduleDatabase::CreateDB(const QString& path, const QString& showName) {
    // Creation stays outside the try: when it fails because a file is already there, the handler
    // below must not run, or it would delete that file.
    const auto database =
        dao::DBEngine::workspaces(0).createDatabase(path, QString::fromLatin1(dao::dbLangGeneral));
    try {
        appendScheduleTable(*database, showName);
    } catch (const forms::RuntimeError&) {
        // A file without the show's table is of no use to anyone.
        database->close();
        QFile::remove(path);
        throw;
    }
    database->close();
}

void ScheduleDatabase::DBAddTable(const QString& path, const QString& showName) {
    const auto database = dao::DBEngine::workspaces(0).openDatabase(path);
    appendScheduleTable(*database, showName);
    database->close();
}

OpenOutcome ScheduleDatabase::OpenDB(const QString& path, const QString& showName) {
    const QString table = ScheduleTableName(showName);
    try {
        auto database = dao::DBEngine::workspaces(0).openDatabase(path);
        std::shared_ptr<dao::Recordset> recordset;
        try {
            recordset = database->openRecordset(table, dao::dbOpenTable);
        } catch (const forms::RuntimeError& error) {
            if (error.number() != dao::errors::ObjectNotFound)
                throw;
            // Once only: a table that cannot be added is a failure, not a loop.
            DBAddTable(path, showName);
            recordset = database->openRecordset(table, dao::dbOpenTable);
        }
        if (recordset->bof() && recordset->eof())
            AddRecord(*recordset);
        recordset->moveFirst();
        // Should openDatabase hand back the database already held, closing it here would also
        // close the one the new recordset works on.
        if (m_database && m_database != database)
            m_database->close();
        m_database = std::move(database);
        m_recordset = std::move(recordset);
        m_filePath = path;
        m_fileOpen = true;
        return OpenOutcome::Opened;
    } catch (const forms::RuntimeError& error) {
        if (error.number() == dao::errors::FileNotFound) {
            forms::MsgBox(ScheduleFileNotOpenedText(path), forms::MsgBoxButtons::OkOnly);
            return OpenOutcome::FileMissing;
        }
        // Deliberately silent: the caller says what the failure means to it.
        return OpenOutcome::Failed;
    }
}

void ScheduleDatabase::AddRecord(dao::Recordset& records) {
    records.addNew();
    for (const QString& field :
         {fldShowStartTime, fldShowStopTime, fldEventStart, fldEventStop, fldEventDescription})
        records.setValue(field, BlankField);
    records.update();
    // After update the new record is not yet the current one; this move is what lets writeRow go
    // on and edit it.
    records.moveLast();
}

// Moves the shared current record although it is const, and leaves it on the first one. Called in
// the middle of a save, it would make the next writeRow overwrite the first row.
ScheduleSheet ScheduleDatabase::read() const {
    ScheduleSheet sheet;
    dao::Recordset& records = *m_recordset;
    records.moveFirst();
    if (records.eof())
        return sheet;
    sheet.schedulerEnabled = textOf(records.value(fldSchedulerEnabled));
    sheet.showStart = textOf(records.value(fldShowStartTime));
    sheet.showStop = textOf(records.value(fldShowStopTime));
    // A table can hold more records than the editor has rows: saving all 40 rows leaves at least a
    // 41st, blank record, which is cut off here.
    const int count = std::min(records.recordCount(), ScheduleRowCount);
    for (int i = 0; i < count && !records.eof(); ++i) {
        sheet.rows.push_back({textOf(records.value(fldEventStart)),
                              textOf(records.value(fldEventStop)),
                              textOf(records.value(fldEventDescription))});
        records.moveNext();
    }
    records.moveFirst();
    return sheet;
}

int ScheduleDatabase::recordCount() const {
    return m_recordset->recordCount();
}

void ScheduleDatabase::beginSave() {
    m_recordset->moveFirst();
    if (m_recordset->eof())
        AddRecord(*m_recordset);
}

// Fills the current record and steps on, so the next call needs no positioning. A record is added
// as soon as the end is reached, which leaves a spare one: a table with one record has four after
// three rows are written.
void ScheduleDatabase::writeRow(const QString& schedulerEnabled, const QString& showStart,
                                const QString& showStop, const ScheduleRow& row) {
    dao::Recordset& records = *m_recordset;
    records.edit();
    records.setValue(fldShowStartTime, showStart);
    records.setValue(fldShowStopTime, showStop);
    records.setValue(fldSchedulerEnabled, schedulerEnabled);
    records.setValue(fldEventStart, row.start);
    records.setValue(fldEventStop, row.stop);
    records.setValue(fldEventDescription, row.text);
    records.update();
    records.moveNext();
    if (records.eof())
        AddRecord(records);
}

// Records are emptied rather than deleted, so recordCount does not fall, and SchedulerEnabled
// keeps its old value. The loop ends past the last record; beginSave or read moves back to the
// first.
void ScheduleDatabase::blankRemainingRecords() {
    dao::Recordset& records = *m_recordset;
    for (; !records.eof(); records.moveNext()) {
        records.edit();
        for (const QString& field :
             {fldShowStartTime, fldShowStopTime, fldEventStart, fldEventStop, fldEventDescription})
            records.setValue(field, BlankField);
        records.update();
    }
}

// The recordset is let go before its database is closed. The path and m_fileOpen keep their
// values, and a second call, such as the destructor's after an explicit close, finds nothing to
// do.
void ScheduleDatabase::close() {
    m_recordset.reset();
    if (m_database)
        m_database->close();
    m_database.reset();
}
