// The schedule file: made with a show's table, tables added for other shows,
// opened, a missing file, and show names that the engine refuses as table
// names.

#include "tests/desk/scheduler/ScheduleFiles.h"
#include "tests/platform/forms/FormsTest.h"

#include "desk/scheduler/ScheduleDatabase.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Database.h"
#include "platform/dao/Names.h"
#include "platform/dao/Workspace.h"
#include "platform/forms/RuntimeError.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

using scheduler_testing::StoredRecord;
using scheduler_testing::storedRecords;
using scheduler_testing::tableNames;

// Gives each test an empty folder of its own, so file names can repeat between tests and a missing
// file is really missing.
class ScheduleDatabaseTest : public forms::testing::FormsTest {
protected:
    QString file(const QString& name) const { return m_folder.path() + QLatin1Char('/') + name; }

private:
    // Qt removes the folder with its contents when the fixture is destroyed.
    QTemporaryDir m_folder;
};

// What opening puts into a show's table that has no records: the first field is null, which reads
// back as an empty string, and the others hold a single blank.
const StoredRecord BlankRecord{{}, " ", " ", " ", " ", " "};

TEST_F(ScheduleDatabaseTest, aNewFileHoldsTheShowsTableWithItsSixTextFields) {
    const QString path = file(QStringLiteral("shows.db"));
    ScheduleDatabase::CreateDB(path, QStringLiteral("Morning Talk"));
    EXPECT_EQ(tableNames(path), QStringList{QStringLiteral("Morning Talk")});
    const auto database = dao::DBEngine::workspaces(0).openDatabase(path);
    const dao::TableDef table = database->tableDefs().item(QStringLiteral("Morning Talk"));
    QStringList names;
    QList<int> sizes;
    // The order of the fields is checked along with their sizes, since both lists are gathered in
    // the table's own order.
    for (const dao::Field& field : table.fields()) {
        names << field.name();
        sizes << field.size();
        EXPECT_EQ(field.type(), dao::dbText);
    }
    database->close();
    EXPECT_EQ(names, (QStringList{"SchedulerEnabled", "ShowStartTime", "ShowStopTime", "EventStart",
                                  "EventStop", "EventDescription"}));
    // These sizes bound what can be saved: 15 characters for an event's start and stop, 20 for its
    // description. The editor's boxes have the same limits.
    EXPECT_EQ(sizes, (QList<int>{dao::MaxTextSize, 20, 20, 15, 15, 20}));
    // Creating leaves the table without records. The blank one found at the end of the test comes
    // from OpenDB.
    EXPECT_TRUE(storedRecords(path, QStringLiteral("Morning Talk")).empty());

    ScheduleDatabase schedule;
    EXPECT_EQ(schedule.OpenDB(path, QStringLiteral("Morning Talk")), OpenOutcome::Opened);
    EXPECT_TRUE(schedule.FileOpen());
    EXPECT_EQ(schedule.FilePath(), path);
    // Closed before the helper opens the same file by itself to look at the records.
    schedule.close();
    EXPECT_EQ(storedRecords(path, QStringLiteral("Morning Talk")),
              std::vector<StoredRecord>{BlankRecord});
}

TEST_F(ScheduleDatabaseTest, openingAddsTheJoinedShowsTableBesideTheOthers) {
    const QString path = file(QStringLiteral("shows.db"));
    ScheduleDatabase::CreateDB(path, QStringLiteral("Evening"));
    // Another show's record with real times. If opening took the wrong table, the show start read
    // below would be 20:00:00 and not a blank.
    scheduler_testing::appendRecords(
        path, QStringLiteral("Evening"),
        {{"True", "20:00:00", "21:00:00", "20:00:00", "21:00:00", "Calls"}});
    ScheduleDatabase schedule;
    EXPECT_EQ(schedule.OpenDB(path, QStringLiteral("Sports")), OpenOutcome::Opened);
    EXPECT_EQ(schedule.read().rows.size(), 1u);
    EXPECT_EQ(schedule.read().showStart, QStringLiteral(" "));
    schedule.close();
    QStringList tables = tableNames(path);
    // Sorted, so the test does not depend on the order in which the engine lists its tables.
    tables.sort();
    EXPECT_EQ(tables, (QStringList{"Evening", "Sports"}));
    EXPECT_EQ(storedRecords(path, QStringLiteral("Evening")).size(), 1u);
}

TEST_F(ScheduleDatabaseTest, aMissingFileIsReportedAndAnUnusableOneIsNot) {
    const QString missing = file(QStringLiteral("gone.db"));
    // OpenDB itself reports a missing file. For a file that exists but is no database it returns
    // Failed without a box, and the editor then words the message.
    dialogs().answerMessageBox([&](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, "The Show Schedule file '" + missing + "' could not be opened.");
        EXPECT_EQ(box.buttons, forms::MsgBoxButtons::OkOnly);
        return forms::MsgBoxResult::Ok;
    });
    ScheduleDatabase schedule;
    EXPECT_EQ(schedule.OpenDB(missing, QStringLiteral("Sports")), OpenOutcome::FileMissing);
    EXPECT_FALSE(schedule.FileOpen());
    // A failed opening must not leave a new, empty file behind under the missing name.
    EXPECT_FALSE(QFile::exists(missing));

    const QString notes = file(QStringLiteral("notes.txt"));
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a schedule\n");
    text.close();
    EXPECT_EQ(schedule.OpenDB(notes, QStringLiteral("Sports")), OpenOutcome::Failed);
    EXPECT_FALSE(schedule.isOpen());
}

TEST_F(ScheduleDatabaseTest, creatingOverAnExistingFileLeavesItAlone) {
    const QString path = file(QStringLiteral("shows.db"));
    ScheduleDatabase::CreateDB(path, QStringLiteral("Evening"));
    // The exception is caught by hand because its number matters: the caller has to be able to
    // tell an existing file from other failures.
    try {
        ScheduleDatabase::CreateDB(path, QStringLiteral("Sports"));
        ADD_FAILURE() << "made over an existing file";
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.number(), dao::errors::DatabaseExists);
    }
    EXPECT_EQ(tableNames(path), QStringList{QStringLiteral("Evening")});
}

TEST_F(ScheduleDatabaseTest, everyShowNameGetsATableOfItsOwn) {
    // Names that could end up the same once unfit characters are replaced stand side by side, such
    // as 'Dr. Joe' and 'Dr_ Joe', along with brackets, a leading blank, a tab and a name of 80
    // letters.
    const QStringList shows = {QStringLiteral("Dr. Joe"),      QStringLiteral("Dr_ Joe"),
                               QStringLiteral("Hello!"),       QStringLiteral("[Late]"),
                               QStringLiteral(" Lead"),        QStringLiteral("Tab\tShow"),
                               QStringLiteral("Back`tick"),    QString(80, QLatin1Char('L')),
                               QStringLiteral("Morning Talk"), QStringLiteral("SQLite_talk"),
                               QStringLiteral("sqlite_Talk!")};
    QSet<QString> tables;
    for (const QString& show : shows) {
        const QString table = ScheduleTableName(show);
        EXPECT_TRUE(dao::isValidObjectName(table)) << table.toStdString();
        EXPECT_EQ(ScheduleTableName(show), table) << "the same show, the same table";
        // Compared in lower case, so two tables that differ only in case count as a clash; the
        // last two shows are there for this.
        tables.insert(table.toLower());
    }
    EXPECT_EQ(tables.size(), shows.size());
    // A name that is already fit is used unchanged.
    EXPECT_EQ(ScheduleTableName(QStringLiteral("Morning Talk")), QStringLiteral("Morning Talk"));

    const QString path = file(QStringLiteral("shows.db"));
    ScheduleDatabase::CreateDB(path, QStringLiteral("Dr. Joe"));
    ScheduleDatabase schedule;
    // The same object is opened for one show after another without a close between. Creating made
    // the first table and the openings add the other ten, so the file ends with eleven.
    for (const QString& show : shows)
        EXPECT_EQ(schedule.OpenDB(path, show), OpenOutcome::Opened) << show.toStdString();
    schedule.close();
    EXPECT_EQ(tableNames(path).size(), shows.size());
}

TEST_F(ScheduleDatabaseTest, aSaveWritesRowsAndBlanksTheRecordsAfterThem) {
    const QString path = file(QStringLiteral("shows.db"));
    ScheduleDatabase::CreateDB(path, QStringLiteral("Dr. Joe"));
    ScheduleDatabase schedule;
    ASSERT_EQ(schedule.OpenDB(path, QStringLiteral("Dr. Joe")), OpenOutcome::Opened);
    // A save has a fixed order: begin at the first record, write the rows one after another, then
    // blank what is left over from a longer schedule.
    const auto save = [&](int rows) {
        schedule.beginSave();
        for (int i = 0; i < rows; ++i) {
            const QString n = QString::number(i);
            schedule.writeRow(QStringLiteral("True"), QStringLiteral("10:00:00"),
                              QStringLiteral("11:00:00"), {"s" + n, "e" + n, "t" + n});
        }
        schedule.blankRemainingRecords();
    };
    save(3);
    // Three rows and one blank record after them, which marks the end of the list.
    EXPECT_EQ(schedule.recordCount(), 4);
    // The shorter save keeps the four records and blanks the last three. They are not removed from
    // the table, so a reader must stop at a blank start and not rely on the number of records.
    save(1);
    const ScheduleSheet sheet = schedule.read();
    EXPECT_EQ(sheet.schedulerEnabled, QStringLiteral("True"));
    EXPECT_EQ(sheet.showStart, QStringLiteral("10:00:00"));
    ASSERT_EQ(sheet.rows.size(), 4u);
    EXPECT_EQ(sheet.rows[0].text, QStringLiteral("t0"));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(sheet.rows[i].start, QStringLiteral(" ")) << "row " << i << " deleted";
    schedule.close();
}

} // namespace
